#pragma once
#include "tools/javascript/js_wizards.h"

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QLineEdit;
class QRadioButton;
class TextModel;
class UndoStore;

// A JavaScript event node of the tag tree: shows JSEvent captioned for
// `eventName` (the node's key in lower case, e.g. "onclick") modally over
// `owner`. "&OK" records the undo copy labelled with the event name and, when
// the script is not empty, replaces the selection with name="script".
// "&Cancel" (or Esc) changes nothing.
void JavascriptEventSubRunner(TextModel &text, UndoStore &undo, const QString &eventName,
                              QWidget *owner);

// The event-handler wizard: six option rows, each reading as a sentence with
// its boxes standing in the gaps of the caption. No close box: "&OK" or
// "&Cancel" end it.
class JSEvent : public QDialog
{
    Q_OBJECT
public:
    explicit JSEvent(QWidget *owner = nullptr);

    JSEventChoice choice() const;
    // The script "&OK" hands back.
    QString script() const { return JSEventScript(choice()); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::array<QRadioButton *, 6> m_options{};
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7;
    QComboBox *Combo1, *Combo2;
};
