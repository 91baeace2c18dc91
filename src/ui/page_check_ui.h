#pragma once
#include <QObject>

#include <memory>

class Form1;
class PageCheckWidget;
class QAction;
class QThread;
struct PageCheckResult;

// Tools > "Check &Page" (F7): checks a copy of the text on a thread of its
// own and lists the problems in a pane under the text, created the first
// time. A result stays shown after the text changes (it is the check of the
// text as it was, and says so); the next check replaces it. While a check
// runs, a new request waits for it and then checks the text as it is then.
class PageCheckUi : public QObject
{
    Q_OBJECT
public:
    explicit PageCheckUi(Form1 &window);
    ~PageCheckUi() override;

    QAction *MenuTools_CheckPage;
    void checkPage();
    PageCheckWidget *pane() const { return m_pane; }
    bool running() const { return m_thread != nullptr; }

signals:
    // A check's result is on show.
    void checked();

private:
    void start();
    void finish(const PageCheckResult &result, quint64 generation);
    void goTo(int line, int column);
    PageCheckWidget *ensurePane();

    Form1 &m_window;
    PageCheckWidget *m_pane = nullptr;
    QThread *m_thread = nullptr;
    bool m_pending = false;
    // Counts the text's changes; shared with the text's change listener,
    // which may outlive this object.
    std::shared_ptr<quint64> m_generation;
};
