#pragma once
#include <QObject>

class Form1;
class QAction;
class SiteCheckRun;
class SiteCheckWidget;
struct SiteCheckRequest;

// Tools > "Check Site": checks the open project's pages, or without a
// project the site under a folder the user picks, in the pane at the bottom
// of the window (made on first use). A row opens its page at its place.
class SiteCheckUi : public QObject
{
    Q_OBJECT
public:
    explicit SiteCheckUi(Form1 &window);

    QAction *MenuTools_CheckSite;

    void checkSite();
    SiteCheckWidget *pane() const { return m_pane; } // nullptr until first used

private:
    void start(const SiteCheckRequest &request);
    void makePane();

    Form1 &m_window;
    SiteCheckWidget *m_pane = nullptr; // owned by the window
    SiteCheckRun *m_run = nullptr;
};
