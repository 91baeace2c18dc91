#pragma once
#include "preview/browser_engine.h"

#include <QObject>

// The web engine module: browser pages backed by Qt WebEngine.
class WebPreviewPlugin : public QObject, public BrowserEngineFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BrowserEngineFactory_iid)
    Q_INTERFACES(BrowserEngineFactory)
public:
    BrowserEngine *createBrowser(QWidget *parent) override;
};
