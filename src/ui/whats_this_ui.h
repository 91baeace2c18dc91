#pragma once
#include <QCursor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

// What's This mode in the main window: the Help menu item and the toolbar
// button that start it, the question-mark pointer while it is on, and the
// covered controls whose next press shows their help text instead of acting.
// The program-wide flag is Shared().WhatsThisMode.
class WhatsThisUi : public QObject
{
    Q_OBJECT
public:
    explicit WhatsThisUi(QWidget *window);

    QAction *MenuHelp_WhatsThis; // "&What's This?" for the Help menu
    QAction *pAbout;             // the toolbar button, checked while the mode is on

    void WhatsThisON();
    void WhatsThisOFF();
    // Shows `text` in the pop-up over the window, then ends the mode.
    void showWhatItIs(const QString &text);

    // A press on `control` in the mode shows `text` (with the left button
    // only when `leftButtonOnly`) and does nothing else.
    void cover(QWidget *control, const QString &text, bool leftButtonOnly);
    // Controls that show the question-mark pointer while the mode is on.
    void setPointerControls(const QList<QWidget *> &controls);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Help {
        QString text;
        bool leftButtonOnly;
    };
    struct SavedCursor {
        QPointer<QWidget> widget;
        bool own;
        QCursor cursor;
    };

    QWidget *m_window;
    QHash<QObject *, Help> m_covered;
    QList<QPointer<QWidget>> m_pointerControls;
    QList<SavedCursor> m_savedCursors;
};
