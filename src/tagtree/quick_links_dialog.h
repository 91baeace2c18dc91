#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class TagTreeView;

// The quick-links editor: the whole list as plain text, one link a line. It
// has no buttons; closing it (close box or Esc) saves the text. The running
// tree is not changed.
class FavesEditor : public QDialog
{
    Q_OBJECT
public:
    explicit FavesEditor(QWidget *owner = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *Label1;
    QLabel *Label2;
    QPlainTextEdit *Text1;
    bool m_saved = false;
};

// "Edit Links...": FavesEditor, modal over owner.
void EditQuickLinks(QWidget *owner);

// "Add Link...": asks for a file with the program's file dialog; an existing
// file's path is appended to the quick-links file and becomes a node under
// "Favourites" (a path already in the tree adds no second node).
void AddQuickLink(TagTreeView &tree, QWidget *owner);
