#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QGroupBox;
class QListWidget;
class TextModel;

// The style-sheet editor: the 70 property names (`listItems`) beside their
// values (`listProperties`) in the frame "Properties". A double click opens
// the editing box `Text1` over the value row with the property's suggestions,
// and the colour mixer first for colour properties. What is typed reaches the
// value list when another row is clicked or on "&Done". Each opening starts
// with every row empty.
class StylesEdit : public QDialog
{
    Q_OBJECT
public:
    explicit StylesEdit(QWidget *owner = nullptr);

    // The declarations of the filled rows as they stand in the value list.
    QString declarations() const;
    // "&Done": stores an open editing box, then accepts.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QListWidget *buildList(const QString &name, const QStringList &rows);
    void ConstructText1Items(const QString &name);
    void DisplayEditingBox();
    void UpdateEditingBox();
    void UpdateListProperty();
    void HideEditingBox();
    void nameClicked();
    void valueClicked();

    QGroupBox *Frame1 = nullptr;
    QListWidget *listItems = nullptr;
    QListWidget *listProperties = nullptr;
    QComboBox *Text1 = nullptr;
    int m_rowHeight = 0; // pixels
    bool Text1PhysicallyVisible = false;
    int EditingWhichItem = -1;
    bool m_placed = false;
};

// Runs the style-sheet editor modally over `owner` for Shared().StyleEditTarget:
// - 0 (the main window's "CSS Editor..." button): "&Done" replaces the
//   document's selection with the <style> block of the declarations
//   (InsertStyleBlock, no undo point); returns nothing.
// - 1..10 (the tag attribute dialog's "CSS..." of that row): returns the
//   declarations text for the row after "&Done", which the caller writes
//   into the row.
// Any other target, "&Cancel" or the close box: nothing is written or
// returned.
std::optional<QString> RunStyleEditor(TextModel &text, QWidget *owner);
