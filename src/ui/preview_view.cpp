#include "ui/preview_view.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineView>

PreviewView::PreviewView(QWidget *parent) : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

QWebEngineView *PreviewView::ensureBrowser()
{
    if (m_browser) return m_browser;
    m_browser = new QWebEngineView(this);
    m_browser->setObjectName(QStringLiteral("Browser"));
    connect(m_browser, &QWebEngineView::loadFinished, this, &PreviewView::loadFinished);
    m_layout->addWidget(m_browser);
    return m_browser;
}

void PreviewView::navigateTo(const QString &localPath)
{
    const QUrl target = QUrl::fromLocalFile(localPath);
    QWebEngineView *browser = ensureBrowser();
    // The same address again must show the file's new content, not the cache.
    if (browser->url() == target)
        browser->reload();
    else
        browser->setUrl(target);
}

void PreviewView::goBack()
{
    if (m_browser && m_browser->history()->canGoBack()) m_browser->back();
}

QUrl PreviewView::url() const
{
    return m_browser ? m_browser->url() : QUrl();
}
