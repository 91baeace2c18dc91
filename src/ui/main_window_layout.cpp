// The arrangement of the main window: the side pane, the text area over the
// lower pane, the font switch, the preview tab, and switching between them.
#include "ui/main_window.h"

#include "document/preview_file.h"
#include "filepane/file_actions.h"
#include "filepane/file_list_widget.h"
#include "filepane/side_pane_widget.h"
#include "state/paths.h"
#include "tagtree/tag_tree_view.h"
#include "tools/snippets/asp_tab_widget.h"
#include "tools/snippets/colour_mixer_widget.h"
#include "tools/snippets/symbols_widget.h"
#include "tools/styles/styles_edit_dialog.h"
#include "ui/editing_services.h"
#include "ui/document_tabs.h"
#include "ui/preview_beside_ui.h"
#include "ui/encoding_ui.h"
#include "ui/find_ui.h"
#include "widgets/fixed_text_label.h"
#include "widgets/lazy_tab.h"
#include "preview/preview_view.h"
#include "editor/text_area.h"
#include "ui/toolbar_ui.h"
#include "widgets/twips.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Lays out the code tab: the side pane on the left, then a column holding the tab bar, the text
// area, the find bar's place and the lower pane, then the font switch on the right. m_tabs,
// m_beside, m_find and m_editing must already exist.
QWidget *Form1::buildCodeTab()
{
    auto *tab = new QWidget;
    auto *row = new QHBoxLayout(tab);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(Twips::toPixels(this, 45));

    m_sidePane = new SidePaneWidget(m_state.CurrentDrive);
    TreeView1 = new TagTreeView;
    // The tag tree calls back into the window through TagTreeHost, for its input boxes and
    // inserts.
    TreeView1->setHost(this);
    m_sidePane->setTree(TreeView1);
    row->addWidget(m_sidePane);
    // connectSidePane wires both m_sidePane and Text, so it must follow their creation.
    connectSidePane();

    // The text area takes all the room the side pane and the font switch
    // leave; the lower pane keeps its height under it.
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(m_tabs->bar());
    // The text area is added through PreviewBesideUi's wrapper, not directly, and gets stretch 1
    // so it takes the height the other rows leave.
    column->addWidget(m_beside->wrap(Text), 1);
    column->addWidget(m_find->place());
    column->addWidget(buildLowerPane());
    row->addLayout(column, 1);
    // The font switch uses the same width formula as GoBack, so the strip at the right keeps its
    // size when the tabs change.
    m_editing->btnSwitchFont->setFixedWidth(Twips::toPixels(this, 255) + 6);
    m_editing->btnSwitchFont->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    row->addWidget(m_editing->btnSwitchFont);
    return tab;
}

QWidget *Form1::buildPreviewTab()
{
    auto *tab = new QWidget;
    auto *row = new QHBoxLayout(tab);
    row->setContentsMargins(4, 4, 4, 4);
    Browser = new PreviewView;
    row->addWidget(Browser, 1);
    GoBack = new QPushButton;
    GoBack->setObjectName(QStringLiteral("GoBack"));
    SetVerticalCaption(GoBack, QStringLiteral("BACK"));
    GoBack->setFixedWidth(Twips::toPixels(this, 255) + 6);
    GoBack->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // GoBack never takes focus, so pressing it leaves focus where it was; it starts hidden and
    // onTabChanged shows it only on the preview tab.
    GoBack->setFocusPolicy(Qt::NoFocus);
    GoBack->setVisible(false);
    connect(GoBack, &QPushButton::clicked, Browser, &PreviewView::goBack);
    row->addWidget(GoBack);
    return tab;
}

QWidget *Form1::buildLowerPane()
{
    Picture1 = new QTabWidget;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->addTab(buildFileOptionsTab(), QStringLiteral("&File Options"));
    // Each tab factory below captures its own copy of host by value, so the widget can be built
    // after this function returns; host holds references to the text and the undo store.
    const SnippetHost host{*Text, *m_undo, [this]() { Text->setFocus(); }};
    Picture1->addTab(new LazyTab([host]() { return new ColourMixerWidget(host); }),
                     QStringLiteral("Colour &Mixer"));
    Picture1->addTab(new LazyTab([host]() { return new SymbolsWidget(host); }),
                     QStringLiteral("&Symbols"));
    Picture1->addTab(new LazyTab([host]() { return new AspTabWidget(host); }),
                     QStringLiteral("&ASP"));
    // The style tab is also built through a factory; it captures this and calls buildStyleTab.
    Picture1->addTab(new LazyTab([this]() { return buildStyleTab(); }), QStringLiteral("&Style"));
    Picture1->setFixedHeight(Twips::toPixels(this, 1470) + 20);
    return Picture1;
}

QWidget *Form1::buildFileOptionsTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    auto *picture2 = new QFrame;
    picture2->setObjectName(QStringLiteral("Picture2"));
    picture2->setFrameShape(QFrame::Box);
    QPalette strip = picture2->palette();
    strip.setColor(QPalette::Window, QColor(0xff, 0xff, 0xe1));
    strip.setColor(QPalette::WindowText, Qt::black);
    picture2->setPalette(strip);
    picture2->setAutoFillBackground(true);
    auto *stripLayout = new QHBoxLayout(picture2);
    stripLayout->setContentsMargins(4, 2, 4, 2);
    stripLayout->addWidget(m_editing->Label1, 1);
    // What the file is written in, and the way to read it in another.
    stripLayout->addWidget(m_encoding->indicator());
    layout->addWidget(picture2);

    auto *options = new QHBoxLayout;
    Option1 = new QRadioButton(QStringLiteral("&Prompt for save"));
    Option1->setObjectName(QStringLiteral("Option1"));
    // Prompting is the starting choice, so promptForSave returns true until the user picks Option2
    // or setPromptForSave changes it.
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("&Don't Prompt - Always Save"));
    Option2->setObjectName(QStringLiteral("Option2"));
    for (QRadioButton *option : {Option1, Option2}) {
        // The options never take focus, and a click hands focus back to the text area.
        option->setFocusPolicy(Qt::NoFocus);
        connect(option, &QRadioButton::clicked, this, [this]() { Text->setFocus(); });
        options->addWidget(option, 1);
    }
    layout->addLayout(options);

    // The two tools' buttons stand under the two options, as wide as they are.
    auto *buttons = new QHBoxLayout;
    auto *btnInsertTable = new QPushButton(QStringLiteral("Insert Table"));
    btnInsertTable->setObjectName(QStringLiteral("btnInsertTable"));
    auto *btnInsertIM = new QPushButton(QStringLiteral("Insert ImageMap"));
    btnInsertIM->setObjectName(QStringLiteral("btnInsertIM"));
    connect(btnInsertTable, &QPushButton::clicked, this, &Form1::showTableCreator);
    connect(btnInsertIM, &QPushButton::clicked, this, &Form1::showImageMapCreator);
    buttons->addWidget(btnInsertTable, 1);
    buttons->addWidget(btnInsertIM, 1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    return tab;
}

QWidget *Form1::buildStyleTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    auto *btnStyleSheets = new QPushButton(QStringLiteral("CSS Editor..."));
    btnStyleSheets->setObjectName(QStringLiteral("btnStyleSheets"));
    connect(btnStyleSheets, &QPushButton::clicked, this, [this]() {
        Shared().StyleEditTarget = 0; // Done writes into the document
        RunStyleEditor(*Text, this);
        Text->setFocus();
    });
    layout->addWidget(btnStyleSheets);
    layout->addStretch(1);
    return tab;
}

void Form1::connectSidePane()
{
    connect(m_sidePane, &SidePaneWidget::closeRequested, this, &Form1::closeTrees);
    connect(
        m_sidePane, &SidePaneWidget::fileDoubleClicked, this,
        [this](const QString &dir, const QString &name) { openFromFileList(dir, name, false); });
    // A file dropped on the text area is split into directory and name and takes the same path as
    // a double-click in the file list, marked as a drop.
    connect(Text, &TextArea::fileDropped, this, [this](const QString &path) {
        const QFileInfo info(path);
        openFromFileList(info.absolutePath(), info.fileName(), true);
    });
}

void Form1::openFromFileList(const QString &dir, const QString &name, bool dropped)
{
    // A fresh action host is made for each call from the window's current state, text, undo store
    // and controller.
    DocumentFileActionHost host(m_state, *Text, *m_undo, *m_doc);
    RunFileAction(dropped ? FileGesture::Drop : FileGesture::DoubleClick, dir, name, host);
    Text->setFocus();
}

void Form1::closeTrees()
{
    // Hiding the pane makes isHidden true, which the Edit menu entry reads to choose between
    // closing and opening.
    m_sidePane->setVisible(false);
    MenuFormat_CloseTrees->setText(QStringLiteral("Open File && Tag Trees"));
}

void Form1::openTrees()
{
    m_sidePane->setVisible(true);
    MenuFormat_CloseTrees->setText(QStringLiteral("Close File && Tag Trees"));
}

void Form1::onTabChanged(int index)
{
    // Index 1 is the QuickView tab added second in the constructor.
    const bool preview = index == 1;
    if (preview) showPreview();
    m_editing->btnSwitchFont->setVisible(!preview);
    GoBack->setVisible(preview);
    // The format buttons are disabled while the preview is shown and enabled again on return to
    // the code tab.
    for (QAction *button : m_toolbar->formatButtons())
        button->setEnabled(!preview);
}

void Form1::showPreview()
{
    // When SavedTF is false the document's bytes go to the temporary preview file, which is then
    // shown; otherwise the saved file at FilesPath and FilesName is shown as it is on disk.
    if (!m_state.SavedTF) {
        // Relative names resolve in the directory the side pane shows.
        QString reason;
        if (!SaveTemp(m_sidePane->fileList()->directory(), m_doc->fileBytes(), &reason)) {
            error(QStringLiteral("Preview"), QStringLiteral("Unable to write the preview file ") +
                                                 PreviewFilePath() + QStringLiteral(": ") + reason);
            // On a failed write the error is shown and the browser stays on the page it had.
            return;
        }
        Browser->navigateTo(PreviewFilePath());
    } else {
        Browser->navigateTo(JoinPath(m_state.FilesPath, m_state.FilesName));
    }
}
