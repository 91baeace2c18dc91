#pragma once
#include <QString>
#include <QStringList>

#include <vector>

// The lists of documents the program keeps between runs: the tabs open when
// it last closed, and the files opened or saved most recently. Both are
// small text files in the settings folder; what they name is checked when
// used, never trusted.

// A tab as it was left: its file and the caret's line and column (from 0).
struct OpenTab {
    QString path;
    int line = 0;
    int column = 0;
};
struct OpenTabs {
    std::vector<OpenTab> tabs;
    int current = 0;
};
// At most this many tabs are remembered, and as many files as recent.
constexpr int kMostOpenTabs = 100;
constexpr int kMostRecentFiles = 10;

OpenTabs ReadOpenTabs();
bool WriteOpenTabs(const OpenTabs &open, QString *error = nullptr);

// Newest first, each file once, absolute paths.
QStringList ReadRecentFiles();
bool WriteRecentFiles(const QStringList &files, QString *error = nullptr);
// `files` with `path` first, without its older entry, cut to kMostRecentFiles.
QStringList WithRecentFile(QStringList files, const QString &path);
