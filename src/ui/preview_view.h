#pragma once
#include <QUrl>
#include <QWidget>

class QWebEngineView;
class QVBoxLayout;

// The preview's browser `Browser`. The web engine costs start-up time and two
// helper processes, so this placeholder creates it on the first navigation.
class PreviewView : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewView(QWidget *parent = nullptr);

    // Shows the local file at `localPath`, reloading it when it is already
    // shown (the preview file is rewritten under the same name).
    void navigateTo(const QString &localPath);
    // Goes back one page; does nothing when there is none.
    void goBack();

    // The browser, or nullptr before the first navigation.
    QWebEngineView *browser() const { return m_browser; }
    // The page shown (empty before the first navigation).
    QUrl url() const;

signals:
    // A navigation (or going back) finished loading.
    void loadFinished(bool ok);

private:
    QWebEngineView *ensureBrowser();

    QVBoxLayout *m_layout = nullptr;
    QWebEngineView *m_browser = nullptr;
};
