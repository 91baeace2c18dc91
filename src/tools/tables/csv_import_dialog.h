#pragma once

class QWidget;
class TextModel;
class UndoStore;

// "Import CSV File As Table..." (Ctrl+F2) on the Tools menu: asks for a CSV
// file in the program's file dialog over `owner`, reports a file that cannot
// be used, asks whether the table gets a border, records the undo copy
// "Import CSV File" and replaces the selection with the table (see
// csv_table.h for how the file is read).
void ImportCsvAsTable(TextModel &text, UndoStore &undo, QWidget *owner);
