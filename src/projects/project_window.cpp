#include "projects/project_window.h"

#include "projects/project_file.h"
#include "widgets/twips.h"
#include "widgets/ui_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace
{

// Twips from the screen's right and bottom edges.
constexpr int RightMargin = 200;
constexpr int BottomMargin = 500;
constexpr int FieldWidth = 2400;
constexpr int ListHeight = 1700;

template <typename T> T *Named(T *widget, const char *name, const QString &tip = QString())
{
    widget->setObjectName(QString::fromLatin1(name));
    if (!tip.isEmpty()) widget->setToolTip(tip);
    return widget;
}

void MakeWhite(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
}

QStringList Texts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

frmProject::frmProject(QWidget *owner)
    : QWidget(owner,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmProject"));
    QPalette teal = palette();
    teal.setColor(QPalette::Window, QColor(0, 128, 128));
    setPalette(teal);
    setAutoFillBackground(true);

    Label1 = Named(new QLabel(QStringLiteral("Name:")), "Label1");
    Text1 = Named(TakeAnyLength(new QLineEdit), "Text1",
                  QStringLiteral("A brief description of the project."));
    Label2 = Named(new QLabel(QStringLiteral("Default URL:")), "Label2");
    Text2 = Named(TakeAnyLength(new QLineEdit(QStringLiteral("http://"))), "Text2",
                  QStringLiteral("Type the default URL (address) of your site here."));
    Label3 = Named(new QLabel(QStringLiteral("Local Dir:")), "Label3");
    Text3 = Named(TakeAnyLength(new QLineEdit), "Text3",
                  QStringLiteral("This is the directory where the project's files are stored."));
    Check1 = Named(new QCheckBox(QStringLiteral("Mixed")), "Check1",
                   QStringLiteral("When this box is checked, there is no default directory "
                                  "(Local Dir)."));
    List2 = Named(new QListWidget, "List2", QStringLiteral("A list of files in this project."));
    List1 = Named(new QListWidget(this), "List1");
    List1->hide();
    Command2 = Named(new QPushButton(QStringLiteral("&Add File...")), "Command2",
                     QStringLiteral("Adds a file to the project."));
    Command1 = Named(new QPushButton(QStringLiteral("&Remove")), "Command1",
                     QStringLiteral("Removes the selected file from the project."));
    Command3 = Named(new QPushButton(QStringLiteral("&Upload Selected File...")), "Command3",
                     QStringLiteral("Uploads the file currently selected in the file list above."));
    Check2 = Named(new QCheckBox(QStringLiteral("&Save Upload Settings into project")), "Check2",
                   QStringLiteral("Check this box if you want to save the username, server etc "
                                  "you're using as part of the project."));
    for (QWidget *widget : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Label2),
                            static_cast<QWidget *>(Label3), static_cast<QWidget *>(Check1),
                            static_cast<QWidget *>(Check2)})
        MakeWhite(widget);
    setFileCommandsEnabled(false);

    List2->setSelectionMode(QAbstractItemView::SingleSelection);
    // Long paths scroll instead of widening the fixed-size window.
    List2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    List2->setFixedHeight(Twips::toPixels(this, ListHeight));
    Text1->setMinimumWidth(Twips::toPixels(this, FieldWidth));

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Text1, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Text2, 1, 1);
    fields->addWidget(Label3, 2, 0);
    fields->addWidget(Text3, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(fields);
    layout->addWidget(Check1);
    layout->addWidget(List2);
    layout->addLayout(buttons);
    layout->addWidget(Command3);
    layout->addWidget(Check2);
    buildMenu();
    layout->setMenuBar(m_menuBar);

    connect(Command2, &QPushButton::clicked, this, &frmProject::addFileClicked);
    connect(Command1, &QPushButton::clicked, this, &frmProject::removeClicked);
    connect(Command3, &QPushButton::clicked, this, &frmProject::uploadClicked);
    connect(List2, &QListWidget::itemSelectionChanged, this, &frmProject::fileClicked);
    connect(List2, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { emit fileDoubleClicked(List2->row(item)); });
}

void frmProject::buildMenu()
{
    m_menuBar = new QMenuBar(this);
    // The teal is the window's, not its menu bar's.
    m_menuBar->setPalette(QApplication::palette(m_menuBar));
    MenuProject = m_menuBar->addMenu(QString());
    MenuProject->setObjectName(QStringLiteral("MenuProject"));
    MenuProject_SwitchToEditor = MenuProject->addAction(QStringLiteral("&Switch to Editor"));
    MenuProject_SwitchToEditor->setObjectName(QStringLiteral("MenuProject_SwitchToEditor"));
    MenuProject_SwitchToEditor->setShortcut(QKeySequence(Qt::Key_F9));
    MenuProject_WhatDoes = MenuProject->addAction(QStringLiteral("&What does a project do?"));
    MenuProject_WhatDoes->setObjectName(QStringLiteral("MenuProject_WhatDoes"));
    MenuProject_Close = MenuProject->addAction(QStringLiteral("&Close Project"));
    MenuProject_Close->setObjectName(QStringLiteral("MenuProject_Close"));
    connect(MenuProject_SwitchToEditor, &QAction::triggered, this,
            &frmProject::switchToEditorTriggered);
    connect(MenuProject_WhatDoes, &QAction::triggered, this, &frmProject::whatDoesTriggered);
    connect(MenuProject_Close, &QAction::triggered, this, &frmProject::closeProjectTriggered);
}

void frmProject::placeOnScreen()
{
    QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    adjustSize();
    const QRect area = screen->geometry();
    const QSize size = frameGeometry().size();
    move(area.x() + area.width() - Twips::toPixels(this, RightMargin) - size.width(),
         area.y() + area.height() - Twips::toPixels(this, BottomMargin) - size.height());
}

ProjectFile frmProject::contents() const
{
    ProjectFile project;
    project.name = Text1->text();
    project.defaultUrl = Text2->text();
    project.localDir = Text3->text();
    project.mixed = Check1->isChecked();
    project.saveUpload = Check2->isChecked();
    project.paths = Texts(List1);
    project.displayNames = Texts(List2);
    return project;
}

void frmProject::setContents(const ProjectFile &project)
{
    Text1->setText(project.name);
    Text2->setText(project.defaultUrl);
    Text3->setText(project.localDir);
    Check1->setChecked(project.mixed);
    Check2->setChecked(project.saveUpload);
    List1->clear();
    List1->addItems(project.paths);
    List2->clear();
    List2->addItems(project.displayNames);
    setFileCommandsEnabled(false);
}

void frmProject::setTitle(const QString &title)
{
    setWindowTitle(title);
    MenuProject->setTitle(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void frmProject::appendFile(const QString &path, const QString &displayName)
{
    List1->addItem(path);
    List2->addItem(displayName);
}

void frmProject::removeFile(int row)
{
    delete List1->takeItem(row);
    delete List2->takeItem(row);
    List2->clearSelection();
}

int frmProject::selectedFile() const
{
    const QList<QListWidgetItem *> selected = List2->selectedItems();
    return selected.isEmpty() ? -1 : List2->row(selected.first());
}

void frmProject::setFileCommandsEnabled(bool enabled)
{
    Command1->setEnabled(enabled);
    Command3->setEnabled(enabled);
}

bool frmProject::isShown() const
{
    return isVisible();
}

void frmProject::showAgain()
{
    // A save in the editor brings the list back without taking the focus
    // from the text.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void frmProject::activate()
{
    show();
    raise();
    activateWindow();
}

void frmProject::closeEvent(QCloseEvent *event)
{
    emit closing();
    event->accept();
}
