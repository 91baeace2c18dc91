#include "ui/editing_services.h"

#include "document/editing_rules.h"
#include "document/undo_store.h"
#include "state/editor_state.h"
#include "state/shell.h"
#include "widgets/fixed_text_label.h"
#include "editor/text_area.h"
#include "widgets/ui_helpers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace
{

const QString kOpenUrlStart = QStringLiteral("&Open URL http://www.example.com/");
constexpr int kOpenUrlCaptionLimit = 80;

QAction *makeCheck(QObject *parent, const char *name, const QString &caption, bool checked)
{
    QAction *action = NamedAction(parent, name, caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace

void SetVerticalCaption(QPushButton *button, const QString &caption)
{
    // A tall narrow button shows its caption one letter a line, a blank as a gap.
    QStringList letters;
    for (const QChar c : caption)
        letters << (c == QLatin1Char(' ') ? QString() : QString(c));
    button->setText(letters.join(QLatin1Char('\n')));
    button->setAccessibleName(caption);
    button->setToolTip(caption);
}

QFont EditorFont(const QString &family)
{
    QFont font(family);
    font.setPointSizeF(9.75);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

QFont TextAreaFont(const QString &family)
{
    QFont font(family);
    font.setPointSizeF(9.75);
    return font;
}

EditingServices::EditingServices(TextArea *text, EditorState &state, UndoStore &undo,
                                 QWidget *window)
    : QObject(window), m_text(text), m_state(state), m_undo(undo)
{
    MenuFormat_Undo = NamedAction(window, "MenuFormat_Undo", QStringLiteral("&Undo"),
                                  QKeySequence(Qt::CTRL | Qt::Key_Z));
    MenuFormat_Redo = NamedAction(window, "MenuFormat_Redo", QStringLiteral("&Redo"),
                                  QKeySequence(Qt::CTRL | Qt::Key_Y));
    MenuFormat_Undo->setEnabled(false);
    MenuFormat_Redo->setEnabled(false);
    MenuFormat_Cut = NamedAction(window, "MenuFormat_Cut", QStringLiteral("Cu&t"),
                                 QKeySequence(Qt::CTRL | Qt::Key_X));
    MenuFormat_Copy = NamedAction(window, "MenuFormat_Copy", QStringLiteral("C&opy"),
                                  QKeySequence(Qt::CTRL | Qt::Key_C));
    MenuFormat_Paste = NamedAction(window, "MenuFormat_Paste", QStringLiteral("&Paste"),
                                   QKeySequence(Qt::CTRL | Qt::Key_V));
    MenuFormat_SelectAll =
        NamedAction(window, "MenuFormat_SelectAll", QStringLiteral("Select &All"),
                    QKeySequence(Qt::CTRL | Qt::Key_A));
    MenuFormat_SelectNone =
        NamedAction(window, "MenuFormat_SelectNone", QStringLiteral("Select &None"),
                    QKeySequence(Qt::ALT | Qt::Key_Backspace));
    MenuFormat_FontCourier =
        makeCheck(window, "MenuFormat_FontCourier", QStringLiteral("Courier"), true);
    MenuFormat_FontFixedsys =
        makeCheck(window, "MenuFormat_FontFixedsys", QStringLiteral("&Fixedsys"), false);
    MenuFormat_AutoReplaceDrives =
        makeCheck(window, "MenuFormat_AutoReplaceDrives",
                  QStringLiteral("Auto-Replace n:\\ with file:///n:/"), true);
    MenuFormat_AutoCorrect = makeCheck(window, "MenuFormat_AutoCorrect",
                                       QStringLiteral("Auto-Correct HTTP:// to http://"), true);
    MenuTools_OpenURL = NamedAction(window, "MenuTools_OpenURL", kOpenUrlStart,
                                    QKeySequence(Qt::CTRL | Qt::Key_F7));
    MenuTools_OpenURL->setEnabled(false);

    Label1 = new FixedTextLabel(QStringLiteral("Document Size = blah"));
    Label1->setObjectName(QStringLiteral("Label1"));
    btnSwitchFont = new QPushButton;
    btnSwitchFont->setObjectName(QStringLiteral("btnSwitchFont"));
    btnSwitchFont->setFocusPolicy(Qt::NoFocus);

    // Undo and Redo put back text as it was: nothing in it is corrected.
    connect(MenuFormat_Undo, &QAction::triggered, this,
            [this]() { editWithoutCorrections([this]() { m_undo.undo(); }); });
    connect(MenuFormat_Redo, &QAction::triggered, this,
            [this]() { editWithoutCorrections([this]() { m_undo.redo(); }); });
    connect(MenuFormat_Cut, &QAction::triggered, m_text, [this]() {
        // The cut text goes to the clipboard, as in every editor.
        QApplication::clipboard()->setText(m_text->selectedText());
        m_undo.beginStep(QStringLiteral("Cut"));
        m_text->replaceSelection(QString());
    });
    connect(MenuFormat_Copy, &QAction::triggered, m_text,
            [this]() { QApplication::clipboard()->setText(m_text->selectedText()); });
    connect(MenuFormat_Paste, &QAction::triggered, m_text, [this]() {
        m_undo.beginStep(QStringLiteral("Paste"));
        m_text->replaceSelection(WithCrLf(QApplication::clipboard()->text()));
    });
    connect(MenuFormat_SelectAll, &QAction::triggered, m_text,
            [this]() { m_text->selectAll(true); });
    connect(MenuFormat_SelectNone, &QAction::triggered, m_text, [this]() { m_text->selectNone(); });
    connect(MenuFormat_FontCourier, &QAction::triggered, this, &EditingServices::useCourier);
    connect(MenuFormat_FontFixedsys, &QAction::triggered, this, &EditingServices::useFixedsys);
    connect(btnSwitchFont, &QPushButton::clicked, this, &EditingServices::switchFont);
    connect(MenuTools_OpenURL, &QAction::triggered, this,
            [this]() { ShellOpen(m_text->selectedText()); });
    connect(m_text, &TextArea::userActivity, this, &EditingServices::updateOpenUrl);

    m_undo.setStateListener([this]() { updateUndoActions(); });
    m_text->addChangeListener([this]() { onTextChanged(); });
    useCourier();
    refreshSizeLine();
}

void EditingServices::refreshSizeLine()
{
    Label1->setText(DocumentSizeText(m_text->length()));
}

void EditingServices::editWithoutCorrections(const std::function<void()> &edit)
{
    const bool correcting = m_correcting;
    m_correcting = true;
    edit();
    m_correcting = correcting;
}

void EditingServices::onTextChanged()
{
    refreshSizeLine();
    m_state.SavedTF = false;
    if (m_correcting) return; // a correction's own change cannot trigger another
    m_correcting = true;
    if (MenuFormat_AutoCorrect->isChecked()) CorrectHttp(*m_text, &m_undo);
    if (MenuFormat_AutoReplaceDrives->isChecked()) CorrectDrive(*m_text, &m_undo);
    m_correcting = false;
}

void EditingServices::updateOpenUrl()
{
    // Only the first characters are looked at, so a huge selection costs nothing.
    const bool openable = m_text->selectionByteLength() > 7 &&
                          IsOpenableUrl(m_text->selectionPrefix(kOpenUrlCaptionLimit + 1));
    MenuTools_OpenURL->setEnabled(openable);
    if (!openable) {
        MenuTools_OpenURL->setText(kOpenUrlStart);
        return;
    }
    QString shown = m_text->selectionPrefix(kOpenUrlCaptionLimit + 1);
    if (shown.size() > kOpenUrlCaptionLimit)
        shown = shown.left(kOpenUrlCaptionLimit) + QChar(0x2026);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    MenuTools_OpenURL->setText(QStringLiteral("&Open URL ") + shown);
}

void EditingServices::updateUndoActions()
{
    MenuFormat_Undo->setEnabled(m_undo.canUndo());
    MenuFormat_Redo->setEnabled(m_undo.canRedo());
    MenuFormat_Undo->setText(m_undo.undoCaption());
    MenuFormat_Redo->setText(m_undo.redoCaption());
}

void EditingServices::useFixedsys()
{
    useFont(true);
}

void EditingServices::useCourier()
{
    useFont(false);
}

// The text takes one face; the switch button shows, in its own face, the
// name of the other.
void EditingServices::useFont(bool fixedsys)
{
    const QString courier = QStringLiteral("Courier"), fixed = QStringLiteral("Fixedsys");
    m_text->setFont(TextAreaFont(fixedsys ? fixed : courier));
    btnSwitchFont->setFont(EditorFont(fixedsys ? courier : fixed));
    SetVerticalCaption(btnSwitchFont,
                       fixedsys ? QStringLiteral("COUR IER") : QStringLiteral("F IXEDSYS"));
    MenuFormat_FontFixedsys->setChecked(fixedsys);
    MenuFormat_FontCourier->setChecked(!fixedsys);
}

void EditingServices::switchFont()
{
    if (Shared().WhatsThisMode) return;
    if (MenuFormat_FontFixedsys->isChecked())
        useCourier();
    else
        useFixedsys();
    m_text->setFocus();
}
