/*
 * Provides the Qt WebEngine implementation of BrowserEngine. createBrowser wraps a new
 * QWebEngineView in an adapter that forwards each call to the view or its history. The adapter is
 * a child of the view, so deleting the view also deletes the adapter. Load results and script
 * results reach callers through the stored handlers.
 */
#include "web_preview_plugin.h"

#include <QPointer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace
{

// The page lives as long as its view: the view owns it as a child object.
class WebEngineBrowser : public QObject, public BrowserEngine
{
public:
    explicit WebEngineBrowser(QWidget *parent) : m_view(new QWebEngineView(parent))
    {
        // Parenting to the view rather than to `parent` ties the adapter's lifetime to the view's.
        setParent(m_view);
        connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
            // A load that finishes before any handler is set is simply not reported.
            if (m_finished) m_finished(ok);
        });
    }

    QWidget *widget() override { return m_view; }
    void load(const QUrl &url) override { m_view->setUrl(url); }
    void reload() override { m_view->reload(); }
    bool canGoBack() const override { return m_view->history()->canGoBack(); }
    void back() override { m_view->back(); }
    QUrl url() const override { return m_view->url(); }
    QString title() const override { return m_view->title(); }
    void setLoadFinishedHandler(std::function<void(bool)> handler) override
    {
        m_finished = std::move(handler);
    }
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> done) override
    {
        // The engine may answer while the page is being destroyed.
        QPointer<QObject> alive(this);
        // `alive` turns null once the adapter is deleted, so a result that arrives afterwards is
        // dropped instead of calling into a destroyed object.
        m_view->page()->runJavaScript(script, [alive, done](const QVariant &result) {
            if (alive && done) done(result);
        });
    }

private:
    QWebEngineView *m_view;
    std::function<void(bool)> m_finished;
};

} // namespace

BrowserEngine *WebPreviewPlugin::createBrowser(QWidget *parent)
{
    // The caller receives the adapter, but ownership follows the view's parent chain.
    return new WebEngineBrowser(parent);
}
