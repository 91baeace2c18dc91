#pragma once
#include "tagtree/attribute_lists.h"
#include "tagtree/tag_catalogue.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class TagTreeHost;

// The tag attribute dialog: up to ten attribute rows, each a name and an
// editable value box with suggestions. It only shows the rows and assembles
// the tag text; ShowTagDialog writes that text into the document.
class CreateTag : public QDialog
{
    Q_OBJECT
public:
    explicit CreateTag(QWidget *owner = nullptr);

    // Fills the rows: lists first (so adding items cannot change a box's
    // text), then caption, visibility, bold main attributes, labels and the
    // default values.
    void setup(const TagDialogRequest &request, const AttributeLists &lists);

    // The text OK writes, from the labels and box texts as they are now.
    QString tagText() const;
    // Replaces the text of row n's box (1..10).
    void setRowText(int n, const QString &text);

signals:
    // "CSS..." of row n (1..10) was pressed.
    void styleEditRequested(int n);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildRow(int i);
    void finishRows(); // Timer1: "++" markers and "CSS..." buttons

    TagDialogRequest m_request;
    std::array<QLabel *, AttributeRowCount> m_labels{};
    std::array<QComboBox *, AttributeRowCount> m_combos{};
    std::array<QLabel *, AttributeRowCount> m_markers{};
    std::array<QPushButton *, AttributeRowCount> m_cssButtons{};
    QTimer *m_timer = nullptr;
    bool m_centred = false;
};

// Opens CreateTag modally over owner with the request's rows. The rows' lists
// start with `presets` (see AttributeLists::AddToAttributeList), followed by
// the lists their names ask for. OK records the undo step named by the
// caption, writes the tag at the caret and moves the caret back; OK and
// Cancel give the focus back to the text.
void ShowTagDialog(TagTreeHost &host, const TagDialogRequest &request,
                   const AttributeLists &presets = AttributeLists(), QWidget *owner = nullptr);

// Runs a catalogue entry: its presets and the dialog, or its own action for
// "body", "head" and "h".
void RunCatalogueEntry(TagTreeHost &host, const TagEntry &entry, QWidget *owner = nullptr);
