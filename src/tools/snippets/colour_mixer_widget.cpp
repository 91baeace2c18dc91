/*
 * Builds the mixer tab and keeps its parts in step. Any scroll bar move calls ChangeCommonValues,
 * which repaints the swatch and rewrites the hex and decimal boxes from the three bars. A
 * channel's ">" works the other way, from its box to its bar, and the bar's change then redraws
 * everything else. "Add to doc" inserts the hex box's text into the host's text.
 */
#include "tools/snippets/colour_mixer_widget.h"

#include "document/text_model.h"
#include "tools/snippets/colour_pane.h"
#include "widgets/twips.h"
#include "widgets/ui_helpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <utility>

namespace
{

// Designed sizes in twips.
constexpr int SwatchWidth = 700;
constexpr int DecimalBoxWidth = 500;
constexpr int ArrowButtonWidth = 300;

} // namespace

ColourMixerWidget::ColourMixerWidget(SnippetHost host, QWidget *parent)
    : QWidget(parent), m_host(std::move(host))
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 3, 4, 3);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);

    m_red = addChannel(0, QStringLiteral("RedScroll"), QStringLiteral("Text2"),
                       QStringLiteral("Command2"));
    m_green = addChannel(1, QStringLiteral("GreenScroll"), QStringLiteral("Text3"),
                         QStringLiteral("Command3"));
    m_blue = addChannel(2, QStringLiteral("BlueScroll"), QStringLiteral("Text4"),
                        QStringLiteral("Command4"));

    ResultBox = new QFrame;
    ResultBox->setObjectName(QStringLiteral("ResultBox"));
    ResultBox->setFrameShape(QFrame::Box);
    ResultBox->setAutoFillBackground(true);
    ResultBox->setFixedWidth(Twips::toPixels(this, SwatchWidth));
    // The swatch spans the three channel rows in column 1, between the bars in column 0 and the
    // boxes in column 2.
    grid->addWidget(ResultBox, 0, 1, 3, 1);

    buildHexRow(3);
    // Only the bars' column stretches, so extra width goes to the bars while the swatch, boxes and
    // buttons keep their twip sizes.
    grid->setColumnStretch(0, 1);
    // Runs once so that the starting state, with all bars at 0, shows a black swatch and the hex
    // text "000000".
    ChangeCommonValues();
}

ColourMixerWidget::Channel ColourMixerWidget::addChannel(int row, const QString &scrollName,
                                                         const QString &boxName,
                                                         const QString &buttonName)
{
    // This relies on the constructor having already installed the grid, which layout() returns.
    auto *grid = static_cast<QGridLayout *>(layout());
    Channel channel;
    channel.scroll = new QScrollBar(Qt::Horizontal);
    channel.scroll->setObjectName(scrollName);
    channel.scroll->setRange(0, 255);
    channel.scroll->setPageStep(16);
    channel.box = TakeAnyLength(new QLineEdit(QStringLiteral("0")));
    channel.box->setObjectName(boxName);
    channel.box->setFixedWidth(Twips::toPixels(this, DecimalBoxWidth));
    auto *apply = new QPushButton(QStringLiteral(">"));
    apply->setObjectName(buttonName);
    apply->setFixedWidth(Twips::toPixels(this, ArrowButtonWidth));
    apply->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(channel.scroll, row, 0);
    grid->addWidget(channel.box, row, 2);
    grid->addWidget(apply, row, 3);

    connect(channel.scroll, &QScrollBar::valueChanged, this,
            &ColourMixerWidget::ChangeCommonValues);
    // The channel is captured by copy; it holds only two widget pointers.
    connect(apply, &QPushButton::clicked, this, [this, channel]() { applyBox(channel); });
    return channel;
}

void ColourMixerWidget::buildHexRow(int row)
{
    auto *hexRow = new QHBoxLayout;
    hexRow->setSpacing(4);
    auto *label = new QLabel(QStringLiteral("Hex value:"));
    label->setObjectName(QStringLiteral("Label2"));
    Text1 = TakeAnyLength(new QLineEdit);
    Text1->setObjectName(QStringLiteral("Text1"));
    auto *add = new QPushButton(QStringLiteral("&Add to doc"));
    add->setObjectName(QStringLiteral("Command5"));
    add->setFocusPolicy(Qt::NoFocus);
    hexRow->addWidget(label);
    hexRow->addWidget(Text1, 1);
    hexRow->addWidget(add);
    static_cast<QGridLayout *>(layout())->addLayout(hexRow, row, 0, 1, 4);
    connect(add, &QPushButton::clicked, this, &ColourMixerWidget::addToDocument);
}

void ColourMixerWidget::ChangeCommonValues()
{
    ShowMixedColour(m_red, m_green, m_blue, ResultBox, Text1);
}

void ColourMixerWidget::applyBox(const Channel &channel)
{
    // Example: "300" becomes "255" and moves the bar to 255. The bar's valueChanged then runs
    // ChangeCommonValues.
    ApplyChannelBox(channel);
}

void ColourMixerWidget::addToDocument()
{
    // A plain insert, like typing: no undo point.
    m_host.text.replaceSelection(Text1->text());
    // The hex text goes in unchecked, so whatever the user typed into the box is inserted.
    if (m_host.focusText) m_host.focusText();
}
