#pragma once
#include "tools/snippets/snippet_host.h"

#include <QWidget>

class QTableWidget;
class QTableWidgetItem;

// The lower pane's "&Symbols" tab: the symbol list `Symbols1` in 20 columns;
// a double click inserts the chosen character's entity.
class SymbolsWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Columns = 20;

    explicit SymbolsWidget(SnippetHost host, QWidget *parent = nullptr);

    QTableWidget *list() const { return Symbols1; }

private:
    void fill();
    void insertSymbol(QTableWidgetItem *item);

    SnippetHost m_host;
    QTableWidget *Symbols1 = nullptr;
};
