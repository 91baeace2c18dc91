#pragma once
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>

class BrowserEngine;
class QVBoxLayout;

// The preview's browser `Browser`. The web engine costs start-up time, its
// libraries and two helper processes, so this placeholder loads the engine
// module and creates the browser on the first navigation.
class PreviewView : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewView(QWidget *parent = nullptr);
    ~PreviewView() override;

    // Shows the local file at `localPath`, reloading it when it is already
    // shown (the preview file is rewritten under the same name).
    void navigateTo(const QString &localPath);
    // Goes back one page; does nothing when there is none.
    void goBack();

    // The browser widget, or nullptr before the first navigation or when the
    // engine could not be loaded.
    QWidget *browser() const;
    // The page shown and its title (empty before the first navigation).
    QUrl url() const;
    QString title() const;
    // Runs `script` in the page shown; `done` gets its result from the event
    // loop. Does nothing (and `done` is not called) before the first
    // navigation, so it never loads the engine.
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> done = {});

signals:
    // A navigation (or going back) finished loading.
    void loadFinished(bool ok);

private:
    BrowserEngine *ensureBrowser();
    void showUnavailable(const QString &reason);

    QVBoxLayout *m_layout = nullptr;
    BrowserEngine *m_browser = nullptr;
    bool m_unavailable = false;
};
