/*
 * Builds the modal About box: the product heading, a line naming the registered user, the maker's
 * web address as a clickable label, a disclaimer and an OK button. The window has no title bar
 * buttons and draws its own grey border. It is sized once in the constructor to a fixed width and
 * the height its wrapped text needs, and it is placed a little above the screen's centre when
 * shown.
 */
#include "help/about_window.h"

#include "state/editor_state.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "state/shell.h"
#include "help/help_menus.h"
#include "help/product_labels.h"
#include "widgets/twips.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace
{
const QColor BorderColour(112, 112, 112);
}

frmAbout::frmAbout(const EditorState &state, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    // Fixed border, no title bar buttons: only "&OK" (or Escape) closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setModal(true);
    MakeWhiteWindow(this);

    auto *layout = new QVBoxLayout(this);
    AddProductHeading(layout);

    Label2 = new QLabel(userLine(state));
    Label2->setObjectName(QStringLiteral("Label2"));
    // Plain text format shows names containing "<" or "&" literally instead of as markup.
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label2);

    lblURL = new QLabel(MakerLinks::WebSite());
    lblURL->setObjectName(QStringLiteral("lblURL"));
    lblURL->setTextFormat(Qt::PlainText);
    lblURL->setAlignment(Qt::AlignCenter);
    lblURL->setCursor(Qt::PointingHandCursor);
    QFont link = lblURL->font();
    link.setUnderline(true);
    lblURL->setFont(link);
    QPalette linkPal = lblURL->palette();
    linkPal.setColor(QPalette::WindowText, Qt::blue);
    lblURL->setPalette(linkPal);
    // The filter set up here opens the address on a left-button release, as a link does.
    lblURL->installEventFilter(this);
    layout->addWidget(lblURL);

    layout->addWidget(SmallPrintLabel(
        QStringLiteral("This program is provided as is, without warranty of any kind, either "
                       "expressed or implied. The author is not liable for any loss or damage "
                       "that comes from its use."),
        "Label3"));

    // A QDialog treats Escape as Cancel, so the one button is both.
    cmdOK = new QPushButton(QStringLiteral("&OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(cmdOK, 0, Qt::AlignCenter);

    // The wrapped lines take the height they need at the window's width.
    ensurePolished();
    const int width = Twips::toPixels(this, 4815);
    setFixedSize(width, heightForWidth(width));
}

// Only whether the user details file exists is checked; its contents are not read here. The name
// and organisation come from the state passed in.
QString frmAbout::userLine(const EditorState &state)
{
    if (!QFileInfo::exists(SettingsFilePath(SettingsFiles::UserDetails)))
        return QStringLiteral("This copy has not been given a user's name yet.");
    return QStringLiteral("This copy is used by ") + state.Users_Name + QStringLiteral(" of ") +
           state.Users_Org;
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblURL && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        ShellOpen(MakerLinks::WebSite());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // Without a title bar the window manager draws no frame, and the white
    // box would have no edge over the white text area.
    QPainter painter(this);
    // The rectangle is shrunk by one pixel on the right and bottom, so all four edges fall inside
    // the widget instead of two being clipped.
    painter.setPen(BorderColour);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void frmAbout::showEvent(QShowEvent *event)
{
    // Centred across, a little above the middle.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // availableGeometry leaves out panels and task bars. The dialog is raised 200 twips above
        // the exact centre.
        const QRect area = screen->availableGeometry();
        move(area.center().x() - width() / 2,
             area.center().y() - height() / 2 - Twips::toPixels(this, 200));
    }
    QDialog::showEvent(event);
}
