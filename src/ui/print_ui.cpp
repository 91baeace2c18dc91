#include "ui/print_ui.h"

#include "document/document_controller.h"
#include "editor/text_area.h"
#include "editor/text_printer.h"
#include "state/paths.h"
#include "ui/main_window.h"
#include "widgets/ui_helpers.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

PrintUi::PrintUi(Form1 &window) : QObject(&window), m_window(window)
{
    MenuFile_Print = NamedAction(&window, "MenuFile_Print", QStringLiteral("&Print..."));
    MenuFile_PrintPreview =
        NamedAction(&window, "MenuFile_PrintPreview", QStringLiteral("Print Pre&view..."));
    connect(MenuFile_Print, &QAction::triggered, this, &PrintUi::print);
    connect(MenuFile_PrintPreview, &QAction::triggered, this, &PrintUi::preview);
}

QString PrintUi::documentName() const
{
    const EditorState &state = m_window.state();
    return IsUntitled(state) ? QStringLiteral("Untitled") : JoinPath(state.FilesPath, state.FilesName);
}

void PrintUi::print()
{
    TextPrinter printer(documentName(), QPrinter::HighResolution);
    QPrintDialog dialog(&printer, &m_window);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() == QDialog::Accepted && !printer.printText(*m_window.text()))
        ShowPlainMessage(&m_window, QMessageBox::Warning, QStringLiteral("Print"),
                         QStringLiteral("The document could not be printed."));
    m_window.focusText();
}

void PrintUi::preview()
{
    TextPrinter printer(documentName(), QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, &m_window);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this, &printer]() { printer.printText(*m_window.text()); });
    dialog.resize(m_window.size() * 3 / 4);
    dialog.exec();
    m_window.focusText();
}
