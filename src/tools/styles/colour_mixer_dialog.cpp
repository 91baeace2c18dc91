/*
 * Builds the colour mixer as one fixed-size grid: three channel rows, then the result swatch, the
 * hex box and the Select/Cancel row. Every scroll bar's valueChanged calls ChangeCommonValues,
 * which passes all three channels, ResultBox and txtHex to ShowMixedColour. Each ">" button passes
 * its own channel to ApplyChannelBox. Every scroll bar starts at 0, and the constructor ends with
 * one ChangeCommonValues call, so each new dialog opens on black. hexValue() reads txtHex after
 * the dialog is accepted.
 */
#include "tools/styles/colour_mixer_dialog.h"

#include "tools/snippets/colour_pane.h"
#include "widgets/twips.h"
#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace
{

// Designed sizes in twips.
constexpr int DecimalBoxWidth = 495;
// These twips widths are turned into pixels per widget through Twips::toPixels.
constexpr int ArrowButtonWidth = 315;
constexpr int ScrollWidth = 2895;
constexpr int SwatchWidth = 375;

// autoFillBackground is what makes the palette's Window colour fill the boxed frame.
QFrame *Swatch(const QString &name, const QColor &colour)
{
    auto *swatch = new QFrame;
    swatch->setObjectName(name);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
    return swatch;
}

} // namespace

ClrPicNMix::ClrPicNMix(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ClrPicNMix"));
    setWindowTitle(QStringLiteral("Style Sheets - Colour - [Veltrano]"));

    // The grid has rows 0 to 2 for the channels, 3 for the result, 4 for hex and 5 for the
    // buttons, across four columns.
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->setSizeConstraint(QLayout::SetFixedSize); // fixed dialog border
    // Each decimal box has the channel colour as its background and the last colour as its text:
    // yellow on red, black on green and white on blue.
    m_red = addChannel(grid, 0, QStringLiteral("Red"), Qt::red, Qt::yellow);
    m_green = addChannel(grid, 1, QStringLiteral("Green"), Qt::green, Qt::black);
    m_blue = addChannel(grid, 2, QStringLiteral("Blue"), Qt::blue, Qt::white);

    auto *result = new QLabel(QStringLiteral("Result:"));
    result->setObjectName(QStringLiteral("lblResult"));
    ResultBox = Swatch(QStringLiteral("ResultBox"), Qt::black);
    auto *hexLabel = new QLabel(QStringLiteral("Hex value:"));
    hexLabel->setObjectName(QStringLiteral("lblHex"));
    txtHex = TakeAnyLength(new QLineEdit(QStringLiteral("000000")));
    txtHex->setObjectName(QStringLiteral("txtHex"));
    txtHex->setReadOnly(true);
    txtHex->setFrame(false);
    // The hex box cannot be typed in or tabbed to, and it is painted with the Button colour
    // instead of Base.
    txtHex->setFocusPolicy(Qt::NoFocus);
    QPalette grey = txtHex->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Button));
    txtHex->setPalette(grey);
    grid->addWidget(result, 3, 0, 1, 2);
    grid->addWidget(ResultBox, 3, 2, 1, 2);
    grid->addWidget(hexLabel, 4, 0, 1, 2);
    grid->addWidget(txtHex, 4, 2, 1, 2);
    // The result swatch is made as tall as the hex box beside it.
    ResultBox->setMinimumHeight(txtHex->sizeHint().height());

    auto *select = new QPushButton(QStringLiteral("&Select"));
    select->setObjectName(QStringLiteral("btnSelect"));
    // Return triggers Select. The ">" buttons turn autoDefault off so they do not take Return from
    // it.
    select->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(select, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 5, 0, 1, 4);

    // This first update fills the result and hex box for 0, 0, 0, which is "000000".
    ChangeCommonValues();
}

ClrPicNMix::Channel ClrPicNMix::addChannel(QGridLayout *grid, int row, const QString &name,
                                           const QColor &colour, const QColor &text)
{
    Channel channel;
    // The box starts at "0" to match the scroll bar's start value.
    channel.box = TakeAnyLength(new QLineEdit(QStringLiteral("0")));
    channel.box->setObjectName(QStringLiteral("txt") + name);
    channel.box->setFixedWidth(Twips::toPixels(this, DecimalBoxWidth));
    QPalette palette = channel.box->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Text, text);
    channel.box->setPalette(palette);
    auto *apply = new QPushButton(QStringLiteral(">"));
    apply->setObjectName(QStringLiteral("btn") + name);
    apply->setAutoDefault(false);
    apply->setFixedWidth(Twips::toPixels(this, ArrowButtonWidth));
    channel.scroll = new QScrollBar(Qt::Horizontal);
    channel.scroll->setObjectName(QStringLiteral("scr") + name);
    // A click in the trough moves by the page step, so 0 becomes 16.
    channel.scroll->setRange(0, 255);
    channel.scroll->setPageStep(16);
    channel.scroll->setFixedWidth(Twips::toPixels(this, ScrollWidth));
    QFrame *swatch = Swatch(QStringLiteral("pic") + name, colour);
    swatch->setFixedWidth(Twips::toPixels(this, SwatchWidth));

    grid->addWidget(channel.box, row, 0);
    grid->addWidget(apply, row, 1);
    grid->addWidget(channel.scroll, row, 2);
    grid->addWidget(swatch, row, 3);

    connect(channel.scroll, &QScrollBar::valueChanged, this, &ClrPicNMix::ChangeCommonValues);
    // The lambda holds a copy of the channel's pointers. The widgets they point to belong to this
    // dialog through the grid, so the pointers stay valid while the dialog exists.
    connect(apply, &QPushButton::clicked, this, [this, channel]() { applyBox(channel); });
    return channel;
}

QString ClrPicNMix::hexValue() const
{
    return txtHex->text();
}

void ClrPicNMix::ChangeCommonValues()
{
    ShowMixedColour(m_red, m_green, m_blue, ResultBox, txtHex);
}

void ClrPicNMix::applyBox(const Channel &channel)
{
    ApplyChannelBox(channel);
}

void ClrPicNMix::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The dialog is placed only on its first show, after the base handling. A later show keeps
    // wherever the user moved it.
    if (!m_placed) {
        m_placed = true;
        PlaceAboveScreenCentre(this, 0);
    }
}
