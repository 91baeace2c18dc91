#include "plugins/select_plugins_dialog.h"

#include "filepane/dir_list_widget.h"
#include "filepane/drive_list_widget.h"
#include "filepane/file_list_widget.h"
#include "plugins/startup_plugins.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "filepane/list_browser_widget.h"
#include "widgets/twips.h"
#include "widgets/ui_helpers.h"
#include "filepane/uc_dialog.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

const QString Caption = QStringLiteral("Select plugins to load on running Veltrano");

} // namespace

SelectPlugins::SelectPlugins(const QString &startDirectory, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("SelectPlugins"));
    setWindowTitle(Caption);
    setModal(true);

    PluginsDialog = new QGroupBox(QStringLiteral("Local Machine"), this);
    PluginsDialog->setObjectName(QStringLiteral("PluginsDialog"));
    Drive1 = new DriveListWidget(PluginsDialog);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new DirListWidget(PluginsDialog);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new FileListWidget(PluginsDialog);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setPattern(QStringLiteral("*.vlp"));
    Command1 = new QPushButton(QStringLiteral("&Add >"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("&Remove"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setEnabled(false);
    Frame2 = new QGroupBox(QStringLiteral("Selected Plugins"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    List1 = new QListWidget(Frame2);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    Command3 = new QPushButton(QStringLiteral("&OK"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setDefault(true);

    // Drawn in twips for a font with 13-pixel lines; scaling by the actual
    // line height keeps the lists about six rows high on larger fonts.
    const double scale = qMax(1.0, fontMetrics().height() / 13.0);
    const auto scaled = [&](int twips) { return qRound(Twips::toPixels(this, twips) * scale); };
    for (QWidget *list : {static_cast<QWidget *>(Dir1), static_cast<QWidget *>(File1),
                          static_cast<QWidget *>(List1)}) {
        // Long names scroll instead of widening the fixed-size window.
        list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        list->setMinimumHeight(scaled(1440));
    }
    PluginsDialog->setMinimumWidth(scaled(3000));
    // Full paths are long: the chosen list gets the wider column.
    Frame2->setMinimumWidth(scaled(4500));

    auto *browse = new QVBoxLayout(PluginsDialog);
    browse->addWidget(Drive1);
    browse->addWidget(Dir1, 1);
    browse->addWidget(File1, 1);
    auto *chosen = new QVBoxLayout(Frame2);
    chosen->addWidget(List1, 1);
    auto *middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(Command1);
    middle->addWidget(Command2);
    middle->addStretch(1);
    auto *columns = new QHBoxLayout;
    columns->addWidget(PluginsDialog);
    columns->addLayout(middle);
    columns->addWidget(Frame2);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(Command3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttonRow);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Unlike the file dialog this window says nothing of a drive it cannot
    // show: the drive list simply goes back to the drive still shown.
    m_browser = new ListBrowser(Drive1, Dir1, File1, this);
    connect(Drive1, &DriveListWidget::driveChanged, m_browser, &ListBrowser::changeDrive);
    connect(File1, &FileListWidget::fileClicked, this, [this] { Command1->setEnabled(true); });
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!List1->selectedItems().isEmpty()) Command2->setEnabled(true);
    });
    connect(Command1, &QPushButton::clicked, this, &SelectPlugins::addPlugin);
    connect(Command2, &QPushButton::clicked, this, &SelectPlugins::removePlugin);
    connect(Command3, &QPushButton::clicked, this, &SelectPlugins::accept);

    List1->addItems(StartupPluginEntries());
    // A directory that has gone gives way to the nearest one still there.
    m_browser->showPlace(QString(), startDirectory.isEmpty() ? QDir::homePath() : startDirectory);
}

void SelectPlugins::addPlugin()
{
    const QString entry = PluginEntryFor(File1->directory(), File1->selectedFile());
    if (!entry.isEmpty()) List1->addItem(entry);
}

void SelectPlugins::removePlugin()
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    if (!selected.isEmpty()) delete selected.first();
}

void SelectPlugins::accept()
{
    QStringList entries;
    for (int i = 0; i < List1->count(); ++i)
        entries << List1->item(i)->text();
    QString error;
    if (!WriteStartupPlugins(entries, &error)) {
        ShowPlainMessage(this, QMessageBox::Warning, Caption,
                         QStringLiteral("The list of start-up plugins could not be saved to ") +
                             SettingsFilePath(SettingsFiles::StartupPlugins) +
                             QStringLiteral(": ") + error);
    }
    QDialog::accept();
}

void SelectPlugins::showEvent(QShowEvent *event)
{
    PlaceAboveScreenCentre(this, 0);
    QDialog::showEvent(event);
}

void ShowSelectPlugins(const QString &startDirectory, QWidget *owner)
{
    SelectPlugins dialog(startDirectory, owner);
    dialog.exec();
}
