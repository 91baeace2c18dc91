#pragma once
#include <QChar>
#include <QString>

#include <vector>

// One entry of the symbol list: the character shown and the named character
// reference a double click inserts ("&copy;").
struct SymbolEntry {
    QChar character;
    QString entity;
};

// The double quote, "&", "<", ">", then Latin-1 160 to 255 without 227 (small
// a with tilde), in that order.
const std::vector<SymbolEntry> &SymbolEntries();
