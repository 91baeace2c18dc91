#include "plugins/plugin_summary_dialog.h"

#include "widgets/ui_helpers.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace
{

// A message box this tall and wide still fits a small screen at large fonts.
constexpr int MaxBoxLines = 20;
constexpr int MaxBoxLineLength = 200;

// The window takes at most this part of the screen, leaving room for its frame.
constexpr double ScreenShare = 0.75;

} // namespace

bool SummaryFitsMessageBox(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > MaxBoxLines) return false;
    for (const QString &line : lines) {
        if (line.size() > MaxBoxLineLength) return false;
    }
    return true;
}

void ShowPluginSummary(QWidget *owner, const QString &title, const QString &text)
{
    if (SummaryFitsMessageBox(text)) {
        ShowPlainMessage(owner, QMessageBox::NoIcon, title, text);
        return;
    }
    PluginSummaryDialog dialog(title, text, owner && owner->isVisible() ? owner : nullptr);
    dialog.exec();
}

PluginSummaryDialog::PluginSummaryDialog(const QString &title, const QString &text, QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("PluginSummary"));
    setWindowTitle(title);
    setSizeGripEnabled(true);

    auto *view = new QPlainTextEdit(this);
    view->setObjectName(QStringLiteral("SummaryText"));
    view->setReadOnly(true);
    view->setPlainText(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->addWidget(buttons);

    // As large as the text wants, within the screen the window opens on.
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QFontMetrics metrics(view->font());
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    const QSize wanted(metrics.averageCharWidth() * 80,
                       metrics.lineSpacing() * (lines + 2) + buttons->sizeHint().height());
    resize(qMin(wanted.width(), int(available.width() * ScreenShare)),
           qMin(wanted.height(), int(available.height() * ScreenShare)));
    // Over the owner, as a message box would be, but never past the screen's edges.
    const QPoint centre = owner ? owner->frameGeometry().center() : available.center();
    QRect placed(QPoint(), size());
    placed.moveCenter(centre);
    placed.moveLeft(qBound(available.left(), placed.left(),
                           available.left() + available.width() - placed.width()));
    placed.moveTop(qBound(available.top(), placed.top(),
                          available.top() + available.height() - placed.height()));
    move(placed.topLeft());
}
