#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QsciScintillaBase;

// Syntax colouring that never holds a keystroke. The widget's own idle
// styling colours up to the view in slices of 20 ms, and a key pressed
// meanwhile waits for them: right after a large document opens, typing at
// its end cost 15-18 ms a key for seconds. Here the text is coloured in
// order in slices of about a millisecond while the window is idle; and when
// the view jumps far beyond what is coloured, the lines in view are coloured
// at once from a nearby place where the colouring can start afresh (the
// start of a script, style block or comment that is still open, else a few
// lines up), to be coloured again in order when the slices reach them.
class BackgroundStyler : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundStyler(QsciScintillaBase *editor);

    // Colouring came on, or a new text came in: everything is to colour.
    void start();
    void stop();
    // The text changed at `position`: what follows is to colour again.
    void editedAt(qsizetype position);
    // Before the view is painted: its lines are coloured if they are far
    // beyond what is.
    void beforePaint();
    // The user pressed a key: the slices wait until the typing pauses, so
    // that no key ever waits for one.
    void userInput();

    // Bytes coloured in order from the start (for tests).
    qsizetype done() const { return m_done; }

private:
    void step();
    // Where colouring may start afresh for a view starting at `position`.
    qsizetype restartBefore(qsizetype position) const;
    qsizetype lineStartOf(qsizetype position) const;
    long send(unsigned int message, qsizetype wParam = 0, qsizetype lParam = 0) const;

    QsciScintillaBase *m_editor;
    QTimer m_timer;
    QElapsedTimer m_sinceInput;
    bool m_active = false;
    qsizetype m_done = 0; // coloured in order before this
    // Colours from a fresh start stand from here on, up to where the widget
    // counts the text as coloured.
    bool m_island = false;
    qsizetype m_islandFrom = 0;
    qsizetype m_slice = 32 * 1024;
};
