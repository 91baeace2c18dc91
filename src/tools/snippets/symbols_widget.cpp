/*
 * Shows the symbol list as a grid with Columns columns and inserts the chosen entity on a double
 * click. fill() lays the entries out row by row and stores each entity text in its item under
 * EntityRole. insertSymbol reads that text back and puts it in place of the selection through the
 * host's TextModel. The grid stretches to fit the pane and never scrolls.
 */
#include "tools/snippets/symbols_widget.h"

#include "document/text_model.h"
#include "tools/snippets/symbol_list.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace
{

// Qt::UserRole is the first role that Qt leaves free for application data.
constexpr int EntityRole = Qt::UserRole;

} // namespace

SymbolsWidget::SymbolsWidget(SnippetHost host, QWidget *parent)
    : QWidget(parent), m_host(std::move(host))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 3, 4, 3);
    Symbols1 = new QTableWidget;
    Symbols1->setObjectName(QStringLiteral("Symbols1"));
    // With editing off, a double click only emits itemDoubleClicked.
    Symbols1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Symbols1->setSelectionMode(QAbstractItemView::SingleSelection);
    Symbols1->horizontalHeader()->hide();
    Symbols1->verticalHeader()->hide();
    // Every cell shows at the pane's size; the columns share the width.
    Symbols1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Symbols1->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The minimum of 1 lets stretched rows shrink below Qt's default height, so every row still
    // fits with the scroll bars turned off.
    Symbols1->verticalHeader()->setMinimumSectionSize(1);
    Symbols1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Symbols1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(Symbols1);
    fill();
    connect(Symbols1, &QTableWidget::itemDoubleClicked, this, &SymbolsWidget::insertSymbol);
}

void SymbolsWidget::fill()
{
    const auto &entries = SymbolEntries();
    const int count = int(entries.size());
    Symbols1->setColumnCount(Columns);
    // This is rounding-up division: 99 entries in 20 columns give (99 + 19) / 20 = 5 rows. The
    // last row has 19 items, and its final cell stays empty.
    Symbols1->setRowCount((count + Columns - 1) / Columns);
    for (int i = 0; i < count; ++i) {
        auto *item = new QTableWidgetItem(QString(entries[i].character));
        item->setTextAlignment(Qt::AlignCenter);
        item->setData(EntityRole, entries[i].entity);
        // The blank-looking characters (no-break space, soft hyphen) are
        // told apart by their names.
        item->setToolTip(entries[i].entity);
        // Entries run row-major: i = 45 lands in row 2, column 5.
        Symbols1->setItem(i / Columns, i % Columns, item);
    }
}

// The empty grid cell has no item, so it can never reach this slot.
void SymbolsWidget::insertSymbol(QTableWidgetItem *item)
{
    // Symbols are inserted without an undo point, like typing.
    m_host.text.replaceSelection(item->data(EntityRole).toString());
}
