#include "ui/editor_view_ui.h"

#include "state/paths.h"
#include "state/settings_files.h"
#include "editor/text_area.h"
#include "widgets/ui_helpers.h"

#include <QAction>
#include <QInputDialog>

namespace
{

QAction *makeSwitch(QObject *parent, const char *name, const QString &caption, bool on)
{
    QAction *action = NamedAction(parent, name, caption);
    action->setCheckable(true);
    action->setChecked(on);
    return action;
}

} // namespace

EditorViewUi::EditorViewUi(TextArea *text, QWidget *window)
    : QObject(window), m_text(text), m_window(window), m_settings(ReadViewSettings())
{
    MenuFormat_SyntaxColouring = makeSwitch(window, "MenuFormat_SyntaxColouring",
                                            QStringLiteral("Syntax &Colouring"),
                                            m_settings.colouring);
    MenuFormat_LineNumbers = makeSwitch(window, "MenuFormat_LineNumbers",
                                        QStringLiteral("Line Nu&mbers"), m_settings.lineNumbers);
    MenuFormat_GoToLine = NamedAction(window, "MenuFormat_GoToLine", QStringLiteral("&Go to Line..."),
                                      QKeySequence(Qt::CTRL | Qt::Key_G));
    MenuFormat_ZoomIn = NamedAction(window, "MenuFormat_ZoomIn", QStringLiteral("Zoom &In"));
    // "+" is a shifted key on most keyboards; "=" is the same key unshifted.
    MenuFormat_ZoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    MenuFormat_ZoomOut = NamedAction(window, "MenuFormat_ZoomOut", QStringLiteral("Zoom &Out"),
                                     QKeySequence(Qt::CTRL | Qt::Key_Minus));
    MenuFormat_ZoomReset =
        NamedAction(window, "MenuFormat_ZoomReset", QStringLiteral("&Normal Size"),
                    QKeySequence(Qt::CTRL | Qt::Key_0));
    MenuView_WordWrap = NamedAction(window, "MenuView_WordWrap", QStringLiteral("&Word Wrap"));
    MenuView_WordWrap->setCheckable(true);
    MenuView_WordWrap->setChecked(m_settings.wordWrap);
    MenuView_Folding = NamedAction(window, "MenuView_Folding", QStringLiteral("Code &Folding"));
    MenuView_Folding->setCheckable(true);
    MenuView_Folding->setChecked(m_settings.folding);
    MenuEdit_CloseTags =
        makeSwitch(window, "MenuEdit_CloseTags", QStringLiteral("Close &Tags Automatically"),
                   m_settings.closeTags);
    MenuEdit_GoToMatchingTag =
        NamedAction(window, "MenuEdit_GoToMatchingTag", QStringLiteral("Go to &Matching Tag"),
                    QKeySequence(Qt::CTRL | Qt::Key_M));
    MenuEdit_SelectElement =
        NamedAction(window, "MenuEdit_SelectElement", QStringLiteral("Select &Element"));
    m_text->setCloseTags(m_settings.closeTags);
    m_text->setWordWrap(m_settings.wordWrap);
    m_text->setCodeFolding(m_settings.folding);
    m_text->setColouring(m_settings.colouring);
    m_text->setLineNumbers(m_settings.lineNumbers);
    m_text->zoomTo(m_settings.zoom);

    // The check mark shows what is in effect: a large document opens without
    // colouring, and that is no change of the user's choice.
    connect(m_text, &TextArea::colouringChanged, MenuFormat_SyntaxColouring,
            &QAction::setChecked);
    connect(MenuFormat_SyntaxColouring, &QAction::triggered, this, [this](bool on) {
        m_text->setColouring(on);
        m_settings.colouring = on;
        remember();
    });
    connect(MenuView_WordWrap, &QAction::triggered, this, [this](bool on) {
        m_text->setWordWrap(on);
        m_settings.wordWrap = on;
        remember();
    });
    connect(MenuView_Folding, &QAction::triggered, this, [this](bool on) {
        m_text->setCodeFolding(on);
        m_settings.folding = on;
        remember();
    });
    connect(MenuFormat_LineNumbers, &QAction::triggered, this, [this](bool on) {
        m_text->setLineNumbers(on);
        m_settings.lineNumbers = on;
        remember();
    });
    connect(MenuEdit_CloseTags, &QAction::triggered, this, [this](bool on) {
        m_text->setCloseTags(on);
        m_settings.closeTags = on;
        remember();
    });
    connect(MenuEdit_GoToMatchingTag, &QAction::triggered, m_text,
            [this]() { m_text->goToMatchingTag(); });
    connect(MenuEdit_SelectElement, &QAction::triggered, m_text,
            [this]() { m_text->selectElement(); });
    connect(MenuFormat_GoToLine, &QAction::triggered, this, &EditorViewUi::goToLine);
    connect(MenuFormat_ZoomIn, &QAction::triggered, m_text, [this]() { m_text->zoomIn(); });
    connect(MenuFormat_ZoomOut, &QAction::triggered, m_text, [this]() { m_text->zoomOut(); });
    connect(MenuFormat_ZoomReset, &QAction::triggered, m_text, [this]() { m_text->zoomTo(0); });
    // The keys, the menu and Ctrl with the wheel all end here.
    connect(m_text, &QsciScintillaBase::SCN_ZOOM, this, &EditorViewUi::zoomChanged);
}

void EditorViewUi::zoomChanged()
{
    const int zoom = int(m_text->SendScintilla(QsciScintillaBase::SCI_GETZOOM));
    if (zoom == m_settings.zoom) return;
    m_settings.zoom = zoom;
    remember();
}

void EditorViewUi::remember()
{
    QString reason;
    if (!WriteViewSettings(m_settings, &reason))
        ShowPlainMessage(m_window, QMessageBox::Warning, QStringLiteral("Settings Not Saved"),
                         QStringLiteral("Unable to remember the view settings in ") +
                             SettingsFilePath(SettingsFiles::View) + QStringLiteral(": ") +
                             reason + QLatin1Char('.'));
}

void EditorViewUi::goToLine()
{
    // Through the widget's messages: its line/index calls hold positions in
    // an int, which a document over 2 GB outgrows.
    const auto send = [this](unsigned int message, long wParam = 0) {
        return m_text->SendScintilla(message, static_cast<unsigned long>(wParam));
    };
    const long line = send(QsciScintillaBase::SCI_LINEFROMPOSITION,
                           send(QsciScintillaBase::SCI_GETCURRENTPOS));
    const int lines = int(send(QsciScintillaBase::SCI_GETLINECOUNT));
    QInputDialog dialog(m_window);
    dialog.setObjectName(QStringLiteral("GoToLine"));
    dialog.setWindowTitle(QStringLiteral("Go to Line"));
    dialog.setLabelText(QStringLiteral("Line number (1-%1):").arg(lines));
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(1, lines);
    dialog.setIntValue(int(line) + 1);
    if (dialog.exec() != QDialog::Accepted) return;
    const int target = dialog.intValue() - 1;
    send(QsciScintillaBase::SCI_GOTOLINE, target);
    m_text->ensureLineVisible(target);
    m_text->setFocus();
}
