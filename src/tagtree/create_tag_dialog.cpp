/*
 * Builds and runs the Create Tag dialog, one label and editable combo per attribute row.
 * ShowTagDialog merges preset lists with those AddListsByName derives from the row names, has
 * setup label, fill and prefill the rows, and runs the dialog modally. A single-shot timer from
 * the constructor then marks rows holding suggestions and shows the CSS button on style rows.
 * styleEditRequested and setRowText carry style edits to the host and back, and on acceptance
 * tagText goes to WriteTag.
 */
#include "tagtree/create_tag_dialog.h"

#include "tagtree/tag_actions.h"
#include "tagtree/tag_tree_host.h"
#include "tagtree/tag_writer.h"
#include "widgets/ui_helpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
constexpr int ComboWidth = 225; // 3375 twips
constexpr int LabelWidth = 57;  // 855 twips, widened by longer names

void KeepPlaceWhenHidden(QWidget *widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}
} // namespace

CreateTag::CreateTag(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("CreateTag"));
    setWindowTitle(QStringLiteral("Create Tag"));

    auto *rows = new QGridLayout;
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(4);
    for (int i = 0; i < AttributeRowCount; ++i) {
        buildRow(i);
        rows->addWidget(m_labels[i], i, 0);
        rows->addWidget(m_combos[i], i, 1);
        // "CSS..." covers the marker's place, as a style row has no list.
        rows->addWidget(m_markers[i], i, 2, Qt::AlignLeft | Qt::AlignVCenter);
        rows->addWidget(m_cssButtons[i], i, 2);
    }
    rows->setColumnStretch(1, 1);

    QHBoxLayout *buttons = AddOkCancelRow(this, "Command2", "Command3").layout;

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(rows);
    outer->addSpacing(8);
    outer->addLayout(buttons);
    // The dialog is held at its layout's size hint and the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // Finishing the rows waits until they are filled and the dialog is up.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    // 100 ms after construction; ShowTagDialog calls setup before exec, so by the time the timer
    // fires the combos hold their items and the labels their final text.
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &CreateTag::finishRows);
    m_timer->start();
}

void CreateTag::buildRow(int i)
{
    const QString number = QString::number(i + 1);
    auto *label = new QLabel(QStringLiteral("Attribute ") + number + QLatin1Char(':'));
    label->setObjectName(QStringLiteral("Label") + number);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(LabelWidth);
    KeepPlaceWhenHidden(label); // unused rows keep the layout, buttons stay put
    m_labels[i] = label;

    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("Combo") + number);
    // Editable so any value can be typed; NoInsert keeps typed text out of the suggestion list.
    combo->setEditable(true);
    TakeAnyLength(combo->lineEdit());
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr); // values stay exactly as typed
    combo->setMinimumWidth(ComboWidth);
    KeepPlaceWhenHidden(combo);
    m_combos[i] = combo;

    auto *marker = new QLabel;
    marker->setObjectName(QStringLiteral("Label") + QString::number(i + 11));
    marker->setTextFormat(Qt::PlainText);
    // Wide enough for "++" before it is set, so the marker appearing does not shift the layout.
    marker->setMinimumWidth(marker->fontMetrics().horizontalAdvance(QStringLiteral("++")) + 2);
    m_markers[i] = marker;

    auto *css = new QPushButton(QStringLiteral("CSS..."));
    css->setObjectName(QStringLiteral("btnCSSEdit") + number);
    css->setAutoDefault(false);
    css->setFixedWidth(css->fontMetrics().horizontalAdvance(css->text()) + 16);
    css->hide();
    KeepPlaceWhenHidden(css); // no jump when the timer shows it
    // Emits the 1-based row number, the numbering setRowText and the host use.
    connect(css, &QPushButton::clicked, this, [this, i] { emit styleEditRequested(i + 1); });
    m_cssButtons[i] = css;
}

void CreateTag::setup(const TagDialogRequest &request, const AttributeLists &lists)
{
    m_request = request;
    setWindowTitle(request.caption);
    for (int i = 0; i < AttributeRowCount; ++i) {
        const QString &name = request.names[i];
        // addItems appends to whatever the combo holds; rows with an empty name are hidden but
        // still receive their items.
        m_combos[i]->addItems(lists.row(i + 1));
        m_labels[i]->setVisible(!name.isEmpty());
        m_combos[i]->setVisible(!name.isEmpty());
        QFont font = m_labels[i]->font();
        font.setBold(IsMainAttribute(name));
        m_labels[i]->setFont(font);
        m_labels[i]->setText(RowLabel(name));
        // Set after the items, so the row shows its default rather than the first suggestion.
        m_combos[i]->setEditText(request.defaults[i]);
    }
}

QString CreateTag::tagText() const
{
    RowTexts labels, values;
    for (int i = 0; i < AttributeRowCount; ++i) {
        // The label text as set by RowLabel in setup, not the raw name, is what AssembleTag gets.
        labels[i] = m_labels[i]->text();
        values[i] = m_combos[i]->currentText();
    }
    return AssembleTag(m_request.FirstBit, labels, values, m_request.LastBit);
}

void CreateTag::setRowText(int n, const QString &text)
{
    if (n >= 1 && n <= AttributeRowCount) m_combos[n - 1]->setEditText(text);
}

void CreateTag::finishRows()
{
    for (int i = 0; i < AttributeRowCount; ++i) {
        if (m_combos[i]->count() > 0) m_markers[i]->setText(QStringLiteral("++"));
        // Compared case-insensitively, so "Style" or "STYLE" rows also get the button.
        if (m_labels[i]->text().toLower() == QLatin1String("style")) m_cssButtons[i]->show();
    }
}

void CreateTag::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres only on the first show; later shows keep wherever the dialog was moved.
    if (m_centred) return;
    m_centred = true;
    QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (screen) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void ShowTagDialog(TagTreeHost &host, const TagDialogRequest &request,
                   const AttributeLists &presets, QWidget *owner)
{
    // A copy, so the caller's presets stay unchanged; name-based values are appended after the
    // preset ones.
    AttributeLists lists = presets;
    AddListsByName(lists, request.names, host.editorState());

    // On the heap: the owner may go away while the dialog runs.
    QPointer<CreateTag> dialog = new CreateTag(owner);
    dialog->setup(request, lists);
    // dialog is rechecked after editStyle returns, as the dialog can be destroyed while it runs;
    // host is captured by reference and must outlive the dialog.
    QObject::connect(dialog, &CreateTag::styleEditRequested, dialog, [&host, dialog](int n) {
        const std::optional<QString> declarations = host.editStyle(n);
        if (declarations && dialog) dialog->setRowText(n, *declarations);
    });
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The QPointer is null if the dialog was destroyed during exec; then nothing is written and
    // focus is left alone.
    if (!dialog) return;
    const QString tag = dialog->tagText();
    delete dialog;
    if (accepted)
        WriteTag(host.textModel(), host.undoStore(), request.caption, tag,
                 request.BackHowManySpaces);
    host.focusText();
}

void RunCatalogueEntry(TagTreeHost &host, const TagEntry &entry, QWidget *owner)
{
    // Entries that RunSpecialEntry handles need no dialog.
    if (RunSpecialEntry(entry, host)) return;
    AttributeLists presets;
    // Presets apply in entry order; an empty item clears its row.
    for (const ListPreset &preset : entry.presets)
        presets.AddToAttributeList(preset.row, preset.item);
    ShowTagDialog(host, DialogRequestFor(entry), presets, owner);
}
