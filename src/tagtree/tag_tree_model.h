#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// One node of the tag tree. Keys are unique and case-sensitive; the label is
// display text only.
struct TreeNode {
    QString parent; // empty for a root
    QString key;
    QString label;
    int icon = 0; // 1..15
};

// The tree's pictures by number.
namespace TreeIcon
{
constexpr int Group = 1; // the quick-links root, "HTML", "Javascript"
constexpr int Hypertext = 2;
constexpr int Graphics = 3;
constexpr int Forms = 4;
constexpr int Tables = 5;
constexpr int Lists = 6;
constexpr int Multimedia = 7;
constexpr int Tag = 8;
constexpr int Command = 9;
constexpr int Link = 10; // quick links, JavaScript events, plugin event logs
constexpr int Button = 12;
constexpr int Plugins = 14;
constexpr int Languages = 15;
constexpr int Count = 15;
} // namespace TreeIcon

// "Quick Links for " + the user's name, or + "User" when it is empty.
QString QuickLinksRootLabel(const QString &userName);

// Every fixed node in adding order, with a quick-link node for each
// non-empty line (key "Fave_" + line); a line whose key is already taken
// adds nothing.
QVector<TreeNode> FixedTreeNodes(const QString &userName, const QStringList &quickLinkLines);

// The lines of the quick-links file, or none when it does not exist.
QStringList ReadQuickLinkLines();

// The nodes made visible after building, in this order; the last decides
// where the tree is scrolled.
QStringList NodesMadeVisible();
