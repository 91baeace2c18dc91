#include "tools/tables/csv_import_dialog.h"

#include "tools/tables/csv_table.h"
#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QMessageBox>

namespace
{

class CsvImportWindows : public CsvImportUi
{
public:
    explicit CsvImportWindows(QWidget *owner) : m_owner(owner) {}

    void chooseFile(const FileDialogArgs &args) override { ShowFileDialog(args, m_owner); }
    bool askYesNo(const QString &title, const QString &text) override
    {
        return ShowPlainMessage(m_owner, QMessageBox::Question, title, text,
                                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    void error(const QString &title, const QString &text) override
    {
        ShowPlainMessage(m_owner, QMessageBox::Critical, title, text);
    }
    void warn(const QString &title, const QString &text) override
    {
        ShowPlainMessage(m_owner, QMessageBox::Warning, title, text);
    }

private:
    QWidget *m_owner;
};

} // namespace

void ImportCsvAsTable(TextModel &text, UndoStore &undo, QWidget *owner)
{
    CsvImportWindows windows(owner);
    ImportCsvFile(text, undo, windows);
}
