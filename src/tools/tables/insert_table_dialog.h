#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class TextModel;
class UndoStore;

// The table creator, "Table &Creator..." (Ctrl+F1) on the Tools menu and the
// "Insert Table" button of the lower pane: shows InsertTable modally over
// `owner`; on "Done" records the undo copy "Insert Table" and replaces the
// selection with the table. Closing the window inserts nothing.
void ShowTableCreator(TextModel &text, UndoStore &undo, QWidget *owner);

// The window in which the user shapes the table on the grid `Flex1`. It keeps
// no state beyond its controls; tableMarkup() is the text "Done" inserts.
class InsertTable : public QDialog
{
    Q_OBJECT
public:
    explicit InsertTable(QWidget *owner = nullptr);

    int rows() const;
    int columns() const;
    QString tableMarkup() const;

    // Refreshes `Label1` from the grid's shape.
    void DoLabel1();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void tintGrid();
    void paintGrid(const QColor &background);

    QTableWidget *Flex1;
    QComboBox *Combo1;
    QComboBox *Combo2;
    QComboBox *Combo3;
    QLineEdit *Additional;
    QCheckBox *Check1;
    QLabel *Label1;
};
