#include "tools/styles/styles_edit_dialog.h"

#include "state/editor_state.h"
#include "tools/styles/colour_mixer_dialog.h"
#include "tools/styles/style_sheet.h"
#include "widgets/twips.h"
#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace
{
// Room either side of a name inside its row, in pixels.
constexpr int RowPadding = 6;
} // namespace

StylesEdit::StylesEdit(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("StylesEdit"));
    setWindowTitle(QStringLiteral("Style Sheet Editor"));

    Frame1 = new QGroupBox(QStringLiteral("Properties"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    listItems = buildList(QStringLiteral("listItems"), StylePropertyNames());
    listProperties = buildList(QStringLiteral("listProperties"), EmptyStyleValues());
    // One scroll bar for the sheet: the name list follows the value list.
    listItems->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listProperties->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    listProperties->setFixedWidth(listItems->width() +
                                  listProperties->verticalScrollBar()->sizeHint().width());
    auto *lists = new QHBoxLayout(Frame1);
    lists->setSpacing(0);
    lists->addWidget(listItems);
    lists->addWidget(listProperties);

    // Laid over the value list, outside any layout.
    Text1 = new QComboBox(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setEditable(true);
    TakeAnyLength(Text1->lineEdit());
    Text1->setInsertPolicy(QComboBox::NoInsert);
    Text1->setCompleter(nullptr); // what is typed stays as typed
    Text1->setFont(listProperties->font());
    Text1->hide();

    auto *done = new QPushButton(QStringLiteral("&Done"));
    done->setObjectName(QStringLiteral("Command1"));
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("Command2"));
    // Enter in the editing box must not end the editor.
    done->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(done, &QPushButton::clicked, this, &StylesEdit::accept);
    connect(cancel, &QPushButton::clicked, this, &StylesEdit::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(done);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // fixed dialog border
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    for (QListWidget *list : {listItems, listProperties}) {
        connect(list, &QListWidget::doubleClicked, this, &StylesEdit::DisplayEditingBox);
    }
    // A click on the current row changes no row but still counts.
    connect(listItems, &QListWidget::currentRowChanged, this, &StylesEdit::nameClicked);
    connect(listItems, &QListWidget::clicked, this, &StylesEdit::nameClicked);
    connect(listProperties, &QListWidget::currentRowChanged, this, &StylesEdit::valueClicked);
    connect(listProperties, &QListWidget::clicked, this, &StylesEdit::valueClicked);
    connect(listItems->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int first) { listProperties->verticalScrollBar()->setValue(first); });
    connect(listProperties->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int first) {
                UpdateEditingBox();
                listItems->verticalScrollBar()->setValue(first);
            });
}

QListWidget *StylesEdit::buildList(const QString &name, const QStringList &rows)
{
    auto *list = new QListWidget;
    list->setObjectName(name);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(true);
    list->setFont(font);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    const QFontMetrics metrics(font);
    m_rowHeight = qMax(Twips::toPixels(this, StyleRowTwips), metrics.height() + 1);
    int widest = 0;
    for (const QString &row : rows) {
        auto *item = new QListWidgetItem(row, list);
        item->setSizeHint(QSize(0, m_rowHeight));
        widest = qMax(widest, metrics.horizontalAdvance(row));
    }
    const int frame = 2 * list->frameWidth();
    list->setFixedHeight(StyleVisibleRows * m_rowHeight + frame);
    list->setFixedWidth(qMax(widest, metrics.horizontalAdvance(QLatin1Char('x')) * 22) +
                        2 * RowPadding + frame);
    return list;
}

QString StylesEdit::declarations() const
{
    QStringList values;
    for (int row = 0; row < listProperties->count(); ++row)
        values << listProperties->item(row)->text();
    return StyleDeclarations(StylePropertyNames(), values);
}

void StylesEdit::ConstructText1Items(const QString &name)
{
    Text1->clear();
    Text1->addItems(StyleSuggestions(name));
}

void StylesEdit::DisplayEditingBox()
{
    const int row = listProperties->currentRow();
    if (row < 0) return;
    const QString name = listItems->item(row)->text();
    ConstructText1Items(name);
    Text1->setCurrentIndex(-1);
    Text1->setEditText(EditedStyleValue(listProperties->item(row)->text()));
    Text1->lineEdit()->end(false);
    UpdateEditingBox();
    Text1->show();
    Text1->raise();
    Text1PhysicallyVisible = true;
    EditingWhichItem = row;
    Text1->setFocus();

    if (IsColourProperty(StylePropertyName(name))) {
        ClrPicNMix mixer(this);
        if (mixer.exec() == QDialog::Accepted && Text1PhysicallyVisible)
            Text1->setEditText(mixer.hexValue());
        Text1->setFocus();
    }
}

void StylesEdit::UpdateEditingBox()
{
    const int row = listProperties->currentRow();
    const int first = listProperties->verticalScrollBar()->value();
    const int top = EditingBoxTopTwips(row, first);
    // In pixels: the row's place in the list's viewport, centred on the row.
    const QRect viewport(listProperties->viewport()->mapTo(Frame1, QPoint(0, 0)),
                         listProperties->viewport()->size());
    const int height = Text1->sizeHint().height();
    Text1->setGeometry(viewport.x(),
                       viewport.y() + (row - first) * m_rowHeight - (height - m_rowHeight) / 2,
                       viewport.width(), height);
    if (Text1PhysicallyVisible) Text1->setVisible(EditingBoxInBand(top));
}

void StylesEdit::UpdateListProperty()
{
    if (!Text1PhysicallyVisible || EditingWhichItem < 0) return;
    listProperties->item(EditingWhichItem)->setText(StoredStyleValue(Text1->currentText()));
}

void StylesEdit::HideEditingBox()
{
    Text1->hide();
    Text1PhysicallyVisible = false;
    Text1->clearEditText();
}

void StylesEdit::nameClicked()
{
    UpdateListProperty();
    HideEditingBox();
    listProperties->setCurrentRow(listItems->currentRow());
}

void StylesEdit::valueClicked()
{
    UpdateListProperty();
    listItems->setCurrentRow(listProperties->currentRow());
    HideEditingBox();
}

void StylesEdit::accept()
{
    if (Text1PhysicallyVisible) {
        UpdateListProperty();
        listItems->setCurrentRow(listProperties->currentRow());
        HideEditingBox();
    }
    QDialog::accept();
}

void StylesEdit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        PlaceAboveScreenCentre(this, 0);
    }
}

std::optional<QString> RunStyleEditor(TextModel &text, QWidget *owner)
{
    // On the heap: the owner may go away while the editor runs.
    QPointer<StylesEdit> dialog = new StylesEdit(owner);
    const bool done = dialog->exec() == QDialog::Accepted;
    if (!dialog) return std::nullopt;
    const QString declarations = dialog->declarations();
    delete dialog;
    if (!done) return std::nullopt;

    const int target = Shared().StyleEditTarget;
    if (target == 0)
        InsertStyleBlock(text, declarations);
    else if (target >= 1 && target <= 10)
        return declarations;
    return std::nullopt;
}
