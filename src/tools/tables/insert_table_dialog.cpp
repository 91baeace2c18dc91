#include "tools/tables/insert_table_dialog.h"

#include "document/text_model.h"
#include "document/undo_store.h"
#include "tools/tables/table_markup.h"
#include "widgets/twips.h"
#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

QPushButton *Button(const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    return button;
}

QComboBox *Combo(const char *name, const QStringList &choices)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    TakeAnyLength(combo->lineEdit());
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(choices);
    combo->setCurrentIndex(0);
    return combo;
}

QLabel *Caption(const char *name, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
}

} // namespace

void ShowTableCreator(TextModel &text, UndoStore &undo, QWidget *owner)
{
    InsertTable window(owner);
    if (window.exec() != QDialog::Accepted) return;
    undo.UndoAvailable(QStringLiteral("Insert Table"));
    text.replaceSelection(window.tableMarkup());
}

InsertTable::InsertTable(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("InsertTable"));
    setWindowTitle(QStringLiteral("Insert Table - [Veltrano]"));

    // A preview of the shape only: the cells share the grid's area, no
    // headers, nothing to select or type into.
    Flex1 = new QTableWidget(1, 1);
    Flex1->setObjectName(QStringLiteral("Flex1"));
    Flex1->horizontalHeader()->hide();
    Flex1->verticalHeader()->hide();
    for (QHeaderView *header : {Flex1->horizontalHeader(), Flex1->verticalHeader()}) {
        header->setMinimumSectionSize(6);
        header->setSectionResizeMode(QHeaderView::Stretch);
    }
    Flex1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Flex1->setSelectionMode(QAbstractItemView::NoSelection);
    Flex1->setFocusPolicy(Qt::NoFocus);
    paintGrid(Qt::white);
    Flex1->setFixedSize(Twips::toPixels(this, 4200), Twips::toPixels(this, 2700));

    QPushButton *addRow = Button("Command1", QStringLiteral("Add &Row"));
    QPushButton *addColumn = Button("Command2", QStringLiteral("Add &Column"));
    QPushButton *deleteRow = Button("Command3", QStringLiteral("&Delete Row"));
    QPushButton *deleteColumn = Button("Command4", QStringLiteral("De&lete Column"));
    auto *shape = new QGroupBox(QStringLiteral("Rows && Columns"));
    shape->setObjectName(QStringLiteral("Frame1"));
    auto *shapeGrid = new QGridLayout(shape);
    shapeGrid->addWidget(addRow, 0, 0);
    shapeGrid->addWidget(addColumn, 0, 1);
    shapeGrid->addWidget(deleteRow, 1, 0);
    shapeGrid->addWidget(deleteColumn, 1, 1);

    Combo1 = Combo("Combo1", BackgroundChoices());
    QPushButton *change = Button("Command6", QStringLiteral("&Change"));
    auto *background = new QGroupBox(QStringLiteral("Background"));
    background->setObjectName(QStringLiteral("Frame2"));
    auto *backgroundRow = new QHBoxLayout(background);
    backgroundRow->addWidget(Combo1, 1);
    backgroundRow->addWidget(change);

    auto *side = new QVBoxLayout;
    side->addWidget(shape);
    side->addWidget(background);
    side->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addWidget(Flex1, 0, Qt::AlignTop);
    top->addLayout(side);

    Label1 = new QLabel(QStringLiteral("Current dimensions: 1 x 1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont big = Label1->font();
    big.setPointSize(12);
    Label1->setFont(big);

    Combo2 = Combo("Combo2", TableWidthChoices());
    Combo3 = Combo("Combo3", TableHeightChoices());
    Additional = TakeAnyLength(new QLineEdit);
    Additional->setObjectName(QStringLiteral("Additional"));
    auto *sizes = new QHBoxLayout;
    sizes->addWidget(Caption("Label2", QStringLiteral("Table Width:"), Combo2));
    sizes->addWidget(Combo2, 1);
    sizes->addSpacing(Twips::toPixels(this, 240));
    sizes->addWidget(Caption("Label3", QStringLiteral("Table Height:"), Combo3));
    sizes->addWidget(Combo3, 1);
    auto *cellText = new QHBoxLayout;
    cellText->addWidget(
        Caption("Label4", QStringLiteral("Add this text in every cell:"), Additional));
    cellText->addWidget(Additional, 1);

    Check1 = new QCheckBox(QStringLiteral("&GridRef cells (eg: <!-- 1,5 -->)"));
    Check1->setObjectName(QStringLiteral("Check1"));
    QPushButton *done = Button("Command5", QStringLiteral("Done"));
    done->setDefault(true);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Check1);
    bottom->addStretch(1);
    bottom->addWidget(done);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Label1);
    layout->addLayout(sizes);
    layout->addLayout(cellText);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(addRow, &QPushButton::clicked, this, [this]() {
        Flex1->setRowCount(Flex1->rowCount() + 1);
        DoLabel1();
    });
    connect(addColumn, &QPushButton::clicked, this, [this]() {
        Flex1->setColumnCount(Flex1->columnCount() + 1);
        DoLabel1();
    });
    connect(deleteRow, &QPushButton::clicked, this, [this]() {
        if (Flex1->rowCount() > 1) Flex1->setRowCount(Flex1->rowCount() - 1);
        DoLabel1();
    });
    connect(deleteColumn, &QPushButton::clicked, this, [this]() {
        if (Flex1->columnCount() > 1) Flex1->setColumnCount(Flex1->columnCount() - 1);
        DoLabel1();
    });
    connect(change, &QPushButton::clicked, this, &InsertTable::tintGrid);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);

    DoLabel1();
}

int InsertTable::rows() const
{
    return Flex1->rowCount();
}

int InsertTable::columns() const
{
    return Flex1->columnCount();
}

QString InsertTable::tableMarkup() const
{
    return InsertTableMarkup(rows(), columns(), Additional->text(), Check1->isChecked());
}

void InsertTable::DoLabel1()
{
    Label1->setText(DimensionsText(columns(), rows()));
}

void InsertTable::tintGrid()
{
    const std::optional<QColor> tint = GridTintFor(Combo1->currentText());
    if (!tint) return;
    paintGrid(*tint);
}

void InsertTable::paintGrid(const QColor &background)
{
    // Grey lines still show on the darker tints; a style sheet because the
    // styles take the line colour from their own palette.
    Flex1->setStyleSheet(
        QStringLiteral("QTableWidget { gridline-color: #808080; background-color: %1; }")
            .arg(background.name()));
}

void InsertTable::showEvent(QShowEvent *event)
{
    PlaceAboveScreenCentre(this, 100);
    QDialog::showEvent(event);
}
