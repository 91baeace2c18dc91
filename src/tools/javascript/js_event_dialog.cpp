#include "tools/javascript/js_event_dialog.h"

#include "document/text_model.h"
#include "document/undo_store.h"
#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

QLineEdit *Box(const char *name)
{
    auto *box = TakeAnyLength(new QLineEdit);
    box->setObjectName(QLatin1String(name));
    return box;
}

QComboBox *Combo(const char *name, const QStringList &choices)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    TakeAnyLength(combo->lineEdit());
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr); // what is typed stays as typed
    combo->addItems(choices);
    return combo;
}

QLabel *Words(const char *name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

void JavascriptEventSubRunner(TextModel &text, UndoStore &undo, const QString &eventName,
                              QWidget *owner)
{
    JSEvent window(owner);
    window.setWindowTitle(JSEventCaption(eventName));
    if (window.exec() != QDialog::Accepted) return;
    undo.UndoAvailable(eventName);
    const QString script = window.script();
    if (!script.isEmpty()) text.replaceSelection(JSEventAttribute(eventName, script));
}

JSEvent::JSEvent(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("JSEvent"));
    setWindowTitle(QStringLiteral("Javascript Event"));

    const char *captions[] = {"Write", "Change",       "Display", "Load document with URL",
                              "Write", "User defined:"};
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        m_options[i] = new QRadioButton(QLatin1String(captions[i]));
        m_options[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        group->addButton(m_options[i], i + 1);
    }
    m_options[0]->setChecked(true);

    Text1 = Box("Text1");
    Text2 = Box("Text2");
    Text3 = Box("Text3");
    Text4 = Box("Text4");
    Text5 = Box("Text5");
    Text6 = Box("Text6");
    Text7 = Box("Text7");
    Combo1 = Combo("Combo1", JSEventProperties());
    Combo1->setEditText(JSEventDefaultProperty);
    Combo2 = Combo("Combo2", JSFramePrefixes());
    Combo2->setCurrentIndex(0);

    const QList<QList<QWidget *>> rows{
        {m_options[0], Text1, Words("Label1", QStringLiteral("to document."))},
        {m_options[1], Combo1, Words("Label2", QStringLiteral("of document")),
         Words("Label3", QStringLiteral("to:")), Text2},
        {m_options[2], Text3, Words("Label4", QStringLiteral("in status bar."))},
        {m_options[3], Text4, Words("Label5", QStringLiteral("into")), Combo2},
        {m_options[4], Text5, Words("Label6", QStringLiteral("to frame with name:")), Text6},
        {m_options[5], Text7},
    };
    auto *layout = new QVBoxLayout(this);
    for (const QList<QWidget *> &row : rows) {
        auto *line = new QHBoxLayout;
        for (QWidget *part : row)
            line->addWidget(part, qobject_cast<QLineEdit *>(part) ? 1 : 0);
        layout->addLayout(line);
    }

    layout->addLayout(AddOkCancelRow(this, "Command1", "Command2").layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

JSEventChoice JSEvent::choice() const
{
    JSEventChoice c;
    for (int i = 0; i < 6; ++i)
        if (m_options[i]->isChecked()) c.option = i + 1;
    c.writeText = Text1->text();
    c.property = Combo1->currentText();
    c.value = Text2->text();
    c.statusText = Text3->text();
    c.url = Text4->text();
    c.framePrefix = Combo2->currentText();
    c.frameText = Text5->text();
    c.frameName = Text6->text();
    c.userScript = Text7->text();
    return c;
}

void JSEvent::showEvent(QShowEvent *event)
{
    PlaceAboveScreenCentre(this, 200);
    QDialog::showEvent(event);
}
