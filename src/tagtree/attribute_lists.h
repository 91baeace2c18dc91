#pragma once
#include "tagtree/tag_catalogue.h"

#include <QStringList>

#include <array>

struct EditorState;

// The suggestion lists of the ten rows of the tag attribute dialog, filled
// before the dialog shows them. Duplicates are kept.
class AttributeLists
{
public:
    // Appends item to row n's list; an empty item clears the list instead.
    // Rows outside 1..10 are ignored.
    void AddToAttributeList(int n, const QString &item);
    // Row n's items (an empty list for rows outside 1..10).
    const QStringList &row(int n) const;

private:
    std::array<QStringList, AttributeRowCount> m_rows;
};

// The fillers: each adds its fixed values to row n. The href, shape,
// language and align fillers clear the row first.
void ListTargetValues(AttributeLists &lists, int n);
void ListHrefValues(AttributeLists &lists, int n, const EditorState &user);
void ListShapeValues(AttributeLists &lists, int n);
void ListTypeValues(AttributeLists &lists, int n);
void ListScrollValues(AttributeLists &lists, int n);
void ListColorValues(AttributeLists &lists, int n);
void ListBorderValues(AttributeLists &lists, int n);
void ListLanguageValues(AttributeLists &lists, int n);
void ListAlignValues(AttributeLists &lists, int n);
void ListFaceValues(AttributeLists &lists, int n);
void ListDirValues(AttributeLists &lists, int n);

// Gives every row the lists its name asks for: the keywords are tried in a
// fixed order against the name as passed (leading "%" included), each as a
// case-sensitive substring, so one name may collect several lists.
void AddListsByName(AttributeLists &lists, const RowTexts &names, const EditorState &user);
