#pragma once
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtPlugin>

#include <functional>

class QWidget;

// A browser page shown in the preview tab. The web engine behind it is a
// loadable module, so the editor starts without loading it; this header is
// all the two sides share, so it holds pure interfaces only.
class BrowserEngine
{
public:
    virtual ~BrowserEngine() = default;

    // The widget that shows the page; the preview owns it.
    virtual QWidget *widget() = 0;
    virtual void load(const QUrl &url) = 0;
    // Loads the page shown again, bypassing the cache.
    virtual void reload() = 0;
    virtual bool canGoBack() const = 0;
    virtual void back() = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    // Called whenever a page finished loading (true) or failed (false).
    virtual void setLoadFinishedHandler(std::function<void(bool)> handler) = 0;
    // Runs `script` in the page shown; `done` (may be empty) gets its result
    // later, from the event loop, unless the page has gone by then.
    virtual void runJavaScript(const QString &script,
                               std::function<void(const QVariant &)> done) = 0;
};

// What the module exports: makes browser pages.
class BrowserEngineFactory
{
public:
    virtual ~BrowserEngineFactory() = default;
    // A new page whose widget has `parent`; the widget owns the page object.
    virtual BrowserEngine *createBrowser(QWidget *parent) = 0;
};

#define BrowserEngineFactory_iid "org.veltrano.BrowserEngineFactory/2"
Q_DECLARE_INTERFACE(BrowserEngineFactory, BrowserEngineFactory_iid)
