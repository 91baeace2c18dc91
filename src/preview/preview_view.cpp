#include "preview/preview_view.h"

#include "preview/browser_engine.h"
#include "preview/browser_module.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

PreviewView::PreviewView(QWidget *parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

PreviewView::~PreviewView()
{
    // The browser goes with this widget's children; a page that reports its
    // end on the way must not reach a half-destroyed view.
    if (m_browser) m_browser->setLoadFinishedHandler({});
}

BrowserEngine *PreviewView::ensureBrowser()
{
    if (m_browser || m_unavailable) return m_browser;
    QString reason;
    BrowserEngineFactory *factory = LoadBrowserModule(&reason);
    if (!factory) {
        showUnavailable(reason);
        return nullptr;
    }
    m_browser = factory->createBrowser(this);
    m_browser->widget()->setObjectName(QStringLiteral("Browser"));
    m_browser->setLoadFinishedHandler([this](bool ok) { emit loadFinished(ok); });
    m_layout->addWidget(m_browser->widget());
    return m_browser;
}

// Without its engine the preview says why, and the editor goes on working.
void PreviewView::showUnavailable(const QString &reason)
{
    m_unavailable = true;
    auto *label = new QLabel(QStringLiteral("The preview is not available.\n\n") + reason, this);
    label->setObjectName(QStringLiteral("PreviewUnavailable"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_layout->addWidget(label);
}

void PreviewView::navigateTo(const QString &localPath)
{
    const QUrl target = QUrl::fromLocalFile(localPath);
    BrowserEngine *browser = ensureBrowser();
    if (!browser) {
        // Whoever waits for the page learns that it will not come.
        QTimer::singleShot(0, this, [this] { emit loadFinished(false); });
        return;
    }
    // The same address again must show the file's new content, not the cache.
    if (browser->url() == target)
        browser->reload();
    else
        browser->load(target);
}

void PreviewView::goBack()
{
    if (m_browser && m_browser->canGoBack()) m_browser->back();
}

QWidget *PreviewView::browser() const
{
    return m_browser ? m_browser->widget() : nullptr;
}

QUrl PreviewView::url() const
{
    return m_browser ? m_browser->url() : QUrl();
}

QString PreviewView::title() const
{
    return m_browser ? m_browser->title() : QString();
}

void PreviewView::runJavaScript(const QString &script, std::function<void(const QVariant &)> done)
{
    if (m_browser) m_browser->runJavaScript(script, std::move(done));
}
