#pragma once
#include <QObject>
#include <QTimer>

class Form1;
class PreviewView;
class QAction;
class QLabel;
class QSplitter;
class QWidget;

// View > "Preview Beside": the Code tab's text with a live preview of it on
// its right, in a splitter whose widths are remembered with the switch.
// Typing only restarts a timer; once it pauses, the text is written to a
// private copy of its own and the preview shows it, scrolled near the caret.
class PreviewBesideUi : public QObject
{
    Q_OBJECT
public:
    explicit PreviewBesideUi(Form1 &window);
    // The copy goes with the window.
    ~PreviewBesideUi() override;

    QAction *MenuView_PreviewBeside;

    // The splitter holding `text` and the preview, to stand where the text did.
    QWidget *wrap(QWidget *text);
    // Another document is shown: the preview follows it.
    void documentShown();
    PreviewView *view() const { return m_view; }

    // Larger documents wait for a longer pause; above the limit the preview
    // is not written at all (the browser would take seconds and hundreds of
    // megabytes for each update).
    static constexpr qsizetype SlowSize = 5 * 1024 * 1024;
    static constexpr qsizetype MaxSize = 32 * 1024 * 1024;
    static constexpr int PauseMs = 500;
    static constexpr int SlowPauseMs = 2000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setOn(bool on);
    void restoreSizes();
    void restoreSizesLater();
    void onTextChanged();
    void update();
    void showNote(const QString &note);
    void scrollNearCaret();
    void rememberSizes();

    Form1 &m_window;
    QSplitter *m_splitter = nullptr;
    QWidget *m_pane = nullptr;
    PreviewView *m_view = nullptr;
    QLabel *m_note = nullptr;
    QTimer m_timer, m_sizesTimer;
    bool m_sizesPending = false; // to be set once the splitter has its width
    bool m_stale = true;         // the text changed while the preview was not shown
    double m_caretFraction = 0;
};
