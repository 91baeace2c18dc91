/*
 * Runs What's This mode. The Help menu action starts the mode, and a press on a covered control
 * shows that control's help text and ends it. WhatsThisON sets the shared flag and puts the
 * question-mark pointer on the pointer controls, recording each control's own cursor first.
 * WhatsThisOFF clears the flag and restores those cursors. The object filters events for every
 * covered control and acts only while Shared().WhatsThisMode is set.
 */
#include "ui/whats_this_ui.h"

#include "state/editor_state.h"
#include "widgets/bundled_pictures.h"
#include "widgets/whats_this_popup.h"
#include "ui/whats_this_texts.h"

#include <QAction>
#include <QMouseEvent>
#include <QWidget>

WhatsThisUi::WhatsThisUi(QWidget *window) : QObject(window), m_window(window)
{
    MenuHelp_WhatsThis = new QAction(QStringLiteral("&What's This?"), this);
    MenuHelp_WhatsThis->setObjectName(QStringLiteral("MenuHelp_WhatsThis"));
    connect(MenuHelp_WhatsThis, &QAction::triggered, this, &WhatsThisUi::WhatsThisON);

    pAbout = new QAction(QIcon(BundledPixmap("icons/toolbar/pAbout")),
                         QStringLiteral("What's This?"), this);
    pAbout->setToolTip(QStringLiteral("What's This?"));
    // The check mark only mirrors the mode; the toolbar's dispatch sets it.
    pAbout->setCheckable(true);
}

void WhatsThisUi::WhatsThisON()
{
    Shared().WhatsThisMode = true;
    pAbout->setChecked(true);
    // Saved cursors mean the pointers have already been swapped; a second pass would record the
    // question mark as each control's own cursor and leave it there after the mode ends.
    if (!m_savedCursors.isEmpty()) return;
    for (const QPointer<QWidget> &control : m_pointerControls) {
        // The QPointer becomes null for a control destroyed since setPointerControls, so such a
        // control is skipped.
        if (!control) continue;
        // The flag records whether the control had set a cursor itself, so WhatsThisOFF can unset
        // an inherited one rather than pinning it.
        m_savedCursors.append(
            {control, control->testAttribute(Qt::WA_SetCursor), control->cursor()});
        control->setCursor(Qt::WhatsThisCursor);
    }
}

void WhatsThisUi::WhatsThisOFF()
{
    Shared().WhatsThisMode = false;
    pAbout->setChecked(false);
    for (const SavedCursor &saved : m_savedCursors) {
        if (!saved.widget) continue;
        if (saved.own)
            saved.widget->setCursor(saved.cursor);
        else
            saved.widget->unsetCursor();
    }
    m_savedCursors.clear();
}

void WhatsThisUi::showWhatItIs(const QString &text)
{
    ShowWhatItIs(text, m_window);
    // Ending the mode after each text means one press of the button answers one question.
    WhatsThisOFF();
}

void WhatsThisUi::cover(QWidget *control, const QString &text, bool leftButtonOnly)
{
    m_covered.insert(control, {text, leftButtonOnly});
    control->installEventFilter(this);
    // Removing a destroyed control stops its stale address from matching a new object that later
    // takes the same address.
    connect(control, &QObject::destroyed, this, [this](QObject *gone) { m_covered.remove(gone); });
}

void WhatsThisUi::setPointerControls(const QList<QWidget *> &controls)
{
    m_pointerControls.clear();
    for (QWidget *control : controls)
        m_pointerControls << control;
}

bool WhatsThisUi::eventFilter(QObject *watched, QEvent *event)
{
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!press || !Shared().WhatsThisMode) return QObject::eventFilter(watched, event);
    const auto it = m_covered.constFind(watched);
    if (it == m_covered.constEnd()) return QObject::eventFilter(watched, event);
    // A right-button press on a left-button-only control reaches the control as usual, and the
    // mode stays on.
    if (it->leftButtonOnly && static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    // A press that reached a parent (the lower pane) from one of its covered
    // controls was already judged by that control's own rule.
    auto *control = static_cast<QWidget *>(watched);
    const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
    for (QWidget *hit = control->childAt(at); hit && hit != control; hit = hit->parentWidget())
        if (m_covered.contains(hit)) return false;
    // The text is copied out before the pop-up is shown, so it no longer depends on the hash
    // iterator.
    const QString text = it->text;
    showWhatItIs(text);
    // Returning true swallows the press, so the control itself never acts on it.
    return true;
}
