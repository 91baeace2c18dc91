#pragma once
#include "tools/findinfiles/find_in_files.h"
#include "tools/findinfiles/find_in_files_settings.h"

#include <QWidget>

#include <functional>

class FindInFilesRunner;
class FindResultsModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeView;

// The pane of Find in Files: what to look for and where, the search's
// progress and its matches. A search runs off the window's thread; its
// matches are added a batch at a time. A match chosen (double click or
// Enter) is asked for through openRequested.
class FindInFilesWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FindInFilesWidget(QWidget *parent = nullptr);

    void setSettings(const FindInFilesSettings &settings);
    FindInFilesSettings settings() const;
    void setFolder(const QString &folder);
    void setPattern(const QString &text);
    // The open project's files (none while no project is open), searched
    // instead of the folder while "Project files only" is ticked.
    void setProjectSource(std::function<QStringList()> files);
    // Reads the project's files again: no files disable the box; `suggest`
    // ticks it when a project has appeared since.
    void refreshProject(bool suggest);
    // Puts the focus in the pattern box, its text selected.
    void focusPattern();

    void start();
    void cancel();
    bool isSearching() const;
    FindResultsModel *results() const { return m_model; }
    QString progressText() const;

signals:
    void openRequested(const QString &path, int line, int column);
    void searchStarted();

private:
    void buildControls();
    void pickFolder();
    void onFound(const std::vector<FindHit> &hits, const FindProgress &progress);
    void onFinished(const FindProgress &progress);
    void showProgress(const FindProgress &progress, bool running);
    void setSearching(bool searching);

    QLineEdit *FindText;
    QLineEdit *FindFolder;
    QToolButton *FindFolderPick;
    QLineEdit *FindFiles;
    QCheckBox *FindMatchCase;
    QCheckBox *FindWholeWord;
    QCheckBox *FindRegex;
    QCheckBox *FindInProject;
    QPushButton *FindStart;
    QLabel *FindProgressLabel;
    QTreeView *FindResults;
    FindResultsModel *m_model;
    FindInFilesRunner *m_runner;
    std::function<QStringList()> m_projectSource;
    QStringList m_projectFiles;
};
