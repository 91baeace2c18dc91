/*
 * Builds the side pane's file browser and keeps its drive list, directory list and file list in
 * step. A drive picked in Drive1 goes through Drive1_Change, which shows that drive's remembered
 * directory in Dir1, or reports the failure and puts Drive1 back on the drive held in
 * m_currentDrive. Each directory change in Dir1 moves File1 to that directory and records it for
 * its drive. A left press on File1 starts a copy drag of the selected file. While What's This mode
 * is on, an event filter turns presses on the close button and the two lists into help text.
 * restorePlace and a successful Drive1_Change write the caller's CurrentDrive string through the
 * stored reference.
 */
#include "filepane/side_pane_widget.h"

#include "filepane/dir_list_widget.h"
#include "filepane/directory_listing.h"
#include "filepane/drive_list_widget.h"
#include "filepane/file_actions.h"
#include "filepane/file_list_widget.h"
#include "filepane/volumes.h"
#include "plugins/file_list_style.h"
#include "state/editor_state.h"
#include "widgets/twips.h"
#include "widgets/ui_helpers.h"

#include <QDir>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// These are semicolon-separated wildcards, handed to File1 in the constructor. "*.htm*" and
// "*.php*" also match longer extensions such as .html or .php3.
const QString SidePaneWidget::FilePattern = QStringLiteral(
    "*.htm*;*.css;*.js;*.txt;*.gif;*.jpg;*.pl;*.xml;*.swf;*.java;*.class;*.php*;*.asp");
// The three help texts are not tooltips: eventFilter picks one for the control pressed in What's
// This mode and sends it out through whatsThisRequested.
const QString SidePaneWidget::Command1Help = QStringLiteral(
    "Click this button to close the side-pane which contains the system tree and the tag tree. "
    "You can open it again from the Edit menu.");
const QString SidePaneWidget::Dir1Help =
    QStringLiteral("This is the directory system. Use it to navigate your computer's hard disk.");
const QString SidePaneWidget::File1Help = QStringLiteral(
    "This is the file system. Double click files here to open them or to create code for them if "
    "they're images/movies. You can also drag files from here and drop them in different places "
    "in the program.");

namespace
{

// Designed sizes in twips.
constexpr int PaneWidth = 2895;
// The two lists get fixed heights from these constants, so the tree slot below them takes whatever
// height the pane has left.
constexpr int DirListHeight = 990;
constexpr int FileListHeight = 1455;
// The constructor adds 6 pixels to the converted width when it sizes Command1.
constexpr int CloseButtonWidth = 135;

// White lists with black text. A palette, not a style sheet: style sheets make
// every widget under them slower to set up and to paint.
void MakeWhiteList(QWidget *list)
{
    // Only the Base and Text roles change; every other role keeps the inherited colour.
    // applyListStyle later overwrites these same two roles when a plugin gives colours.
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    list->setPalette(pal);
}

// The pointer shown while a dragged file is over a place that takes it: a
// page with a folded corner and a plus sign.
QPixmap DropCursor()
{
    // The cursor is drawn on a transparent 24x24 pixmap. The polygon leaves out the top-right
    // corner between (12,1) and (16,5), and the two lines draw the fold there. The two rectangles,
    // 8x2 at (15,17) and 2x8 at (18,14), cross near (19,18) to form the plus.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({{2, 1}, {12, 1}, {16, 5}, {16, 19}, {2, 19}}));
    p.drawLine(12, 1, 12, 5);
    p.drawLine(12, 5, 16, 5);
    // The pen is switched off so the plus bars are solid navy with no black outline.
    p.setBrush(QColor(0, 0, 128));
    p.setPen(Qt::NoPen);
    p.drawRect(15, 17, 8, 2);
    p.drawRect(18, 14, 2, 8);
    return pixmap;
}

// Only Unavailable gets its own message. Every other access value that reaches here, including the
// Unreadable that Drive1_Change sets after a failed showDrive, gets the critical-error text.
QString DriveErrorText(DirectoryAccess access)
{
    return access == DirectoryAccess::Unavailable
               ? QStringLiteral("That device is unavailable.")
               : QStringLiteral("Critical device error - unable to continue.");
}

} // namespace

// m_currentDrive binds to the caller's string, so that string must outlive the pane; each
// assignment here writes straight into it.
SidePaneWidget::SidePaneWidget(QString &currentDrive, QWidget *parent)
    : QWidget(parent), m_currentDrive(currentDrive)
{
    setObjectName(QStringLiteral("SidePane"));
    // Twips are converted against this widget, so the pixel width follows the screen's resolution.
    setFixedWidth(Twips::toPixels(this, PaneWidth));

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(Twips::toPixels(this, 45));
    // This has to run before the connect and installEventFilter calls below, because Command1 is
    // created inside it.
    buildTitleBar(m_layout);

    // The lists are created without a parent; adding them to the pane's layout in the loop below
    // reparents them to the pane, which then owns them.
    Drive1 = new DriveListWidget;
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new DirListWidget;
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setFixedHeight(Twips::toPixels(this, DirListHeight));
    File1 = new FileListWidget;
    File1->setObjectName(QStringLiteral("File1"));
    File1->setFixedHeight(Twips::toPixels(this, FileListHeight));
    File1->setPattern(FilePattern);
    for (QWidget *list : {static_cast<QWidget *>(Drive1), static_cast<QWidget *>(Dir1),
                          static_cast<QWidget *>(File1)}) {
        MakeWhiteList(list);
        m_layout->addWidget(list);
    }
    // The empty placeholder holds the tree's position with stretch factor 1; setTree swaps the
    // real tree into the same layout item.
    m_treeSlot = new QWidget;
    m_layout->addWidget(m_treeSlot, 1);

    connect(Drive1, &DriveListWidget::driveChanged, this, &SidePaneWidget::Drive1_Change);
    connect(Dir1, &DirListWidget::directoryChanged, this, &SidePaneWidget::showDirectory);
    // The lambda reads File1->directory() when the signal fires, so the receiver gets the
    // directory shown at the time of the double-click.
    connect(File1, &FileListWidget::fileDoubleClicked, this,
            [this](const QString &name) { emit fileDoubleClicked(File1->directory(), name); });
    connect(File1, &FileListWidget::mousePressed, this, &SidePaneWidget::File1_MouseDown);
    connect(Command1, &QPushButton::clicked, this, &SidePaneWidget::closeRequested);
    // Filters are installed on the lists' viewports because an item view delivers mouse presses on
    // its items to the viewport, not to the view itself.
    for (QObject *covered :
         {static_cast<QObject *>(Command1), static_cast<QObject *>(Dir1->viewport()),
          static_cast<QObject *>(File1->viewport())})
        covered->installEventFilter(this);

    // Until the remembered place is restored. File1 follows Dir1 through
    // directoryChanged.
    restorePlace(QString(), NearestListableDirectory(QDir::homePath()));
}

// The title bar is a navy label with the close button laid out inside it, through a layout on the
// label itself. The button therefore overlays the label's right end instead of taking a row of its
// own in the pane.
void SidePaneWidget::buildTitleBar(QVBoxLayout *layout)
{
    Label3 = new QLabel(QStringLiteral("System and Tag Trees"));
    Label3->setObjectName(QStringLiteral("Label3"));
    QPalette titlePalette = Label3->palette();
    titlePalette.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    Label3->setPalette(titlePalette);
    // Without auto-fill the label paints no background, so the navy Window colour would not show.
    Label3->setAutoFillBackground(true);
    Label3->setIndent(3);
    QFont small = Label3->font();
    // The title font is scaled to 85% of the label's default point size; the button below reuses
    // the same font.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    Label3->setFont(small);

    Command1 = new QPushButton(QStringLiteral("X"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(small);
    // NoFocus keeps a click on X from taking keyboard focus from whichever widget has it.
    Command1->setFocusPolicy(Qt::NoFocus);
    Command1->setFixedWidth(Twips::toPixels(this, CloseButtonWidth) + 6);
    // The button's height is taken from the label's size hint after the smaller font is set, so
    // the button does not make the bar taller.
    Command1->setFixedHeight(Label3->sizeHint().height());
    // The button sits on the right end of the title bar.
    auto *bar = new QHBoxLayout(Label3);
    bar->setContentsMargins(0, 0, 1, 0);
    bar->addStretch(1);
    bar->addWidget(Command1);
    layout->addWidget(Label3);
}

// setTree replaces the placeholder, or a tree passed earlier, and deletes whatever it takes out. A
// previous tree is therefore destroyed when a new one arrives.
void SidePaneWidget::setTree(QWidget *tree)
{
    // The layout hands back the old slot's item, which is ours to delete.
    delete m_layout->replaceWidget(m_treeSlot, tree);
    // replaceWidget gives back only the layout item, not the widget, so the old slot widget is
    // deleted here separately.
    delete m_treeSlot;
    m_treeSlot = tree;
}

QString SidePaneWidget::currentDrive() const
{
    return Drive1->drive();
}

QString SidePaneWidget::currentDirectory() const
{
    return Dir1->directory();
}

// m_currentDrive is re-read from Drive1 even when showPlace fails, so after this call it matches
// the drive the list shows.
bool SidePaneWidget::restorePlace(const QString &drive, const QString &dir)
{
    const bool shown = showPlace(drive, dir);
    m_currentDrive = Drive1->drive();
    return shown;
}

// This fails before touching any list when dir is empty or cannot be listed. The given drive is
// kept only if it is non-empty, contains dir and Drive1 accepts it; otherwise the drive comes from
// dir. For example, an empty drive with dir /media/usb/site gives /media/usb if that is a listed
// volume, else "/".
bool SidePaneWidget::showPlace(const QString &drive, const QString &dir)
{
    if (dir.isEmpty() || CheckDirectoryAccess(dir) != DirectoryAccess::Ok) return false;
    QString root = drive;
    if (root.isEmpty() || !IsWithinDirectory(dir, root) || !Drive1->setDrive(root)) {
        root = DriveForPath(dir);
        Drive1->setDrive(root);
    }
    return Dir1->showDrive(root, dir);
}

void SidePaneWidget::refreshFiles()
{
    File1->refresh();
}

// This runs from driveChanged when a drive is picked. The drive's remembered directory is shown,
// so going back to a drive resumes where it was left. m_currentDrive moves only when Dir1 shows
// the new drive.
bool SidePaneWidget::Drive1_Change(const QString &drive)
{
    DirectoryAccess access = CheckDirectoryAccess(drive);
    if (access == DirectoryAccess::Ok) {
        if (Dir1->showDrive(drive, DriveDirectory(drive))) {
            m_currentDrive = Drive1->drive();
            return true;
        }
        // A drive that passed the access check but that Dir1 could not show is reported with the
        // critical-error text.
        access = DirectoryAccess::Unreadable;
    }
    ShowPlainMessage(this, QMessageBox::Critical, QStringLiteral("Drive Error"),
                     DriveErrorText(access));
    // Dir1 never left the last drive it could show.
    if (!Drive1->setDrive(m_currentDrive)) Drive1->setDrive(DriveForPath(Dir1->directory()));
    return false;
}

// This is connected to Dir1's directoryChanged. It keeps File1 on Dir1's directory and stores that
// directory under Dir1's drive, for DriveDirectory to return later.
void SidePaneWidget::showDirectory(const QString &dir)
{
    File1->setDirectory(dir);
    RememberDriveDirectory(Dir1->drive(), dir);
}

void SidePaneWidget::File1_MouseDown(Qt::MouseButton button)
{
    // Only the left button starts a drag; presses with other buttons are ignored here.
    if (button == Qt::LeftButton) startFileDrag();
}

// Nothing happens when no file is selected. fileDragStarted is emitted before exec, so receivers
// act before the drag begins.
void SidePaneWidget::startFileDrag()
{
    const QString path = File1->selectedFilePath();
    if (path.isEmpty()) return;
    emit fileDragStarted(path);
    auto *drag = new QDrag(File1);
    drag->setMimeData(NewFileListDragData(path));
    // Only the text area takes the file, by copying: its pointer shows there.
    drag->setDragCursor(DropCursor(), Qt::CopyAction);
    drag->exec(Qt::CopyAction);
}

// Only mouse presses made while Shared().WhatsThisMode is on are handled here; everything else
// passes to the base class. Any button on Command1 or Dir1 gives help, but on File1 only the left
// button does. Returning true swallows the press, so the button does not click and the lists do
// not react.
bool SidePaneWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress || !Shared().WhatsThisMode)
        return QWidget::eventFilter(watched, event);
    const auto *press = static_cast<QMouseEvent *>(event);
    QString text;
    if (watched == Command1)
        text = Command1Help;
    else if (watched == Dir1->viewport())
        text = Dir1Help;
    else if (watched == File1->viewport() && press->button() == Qt::LeftButton)
        text = File1Help;
    if (text.isEmpty()) return QWidget::eventFilter(watched, event);
    Shared().WhatsThisMode = false; // one help text per press
    emit whatsThisRequested(text);
    return true;
}

// Each optional field is applied only when it is set. An empty style leaves fonts and colours
// unchanged, and a style with only fontSize keeps each list's font family.
void SidePaneWidget::applyListStyle(const FileListStyle &style)
{
    for (QWidget *list : {static_cast<QWidget *>(Drive1), static_cast<QWidget *>(Dir1),
                          static_cast<QWidget *>(File1)}) {
        QFont font = list->font();
        if (style.fontName) font.setFamily(*style.fontName);
        if (style.fontSize) font.setPointSizeF(*style.fontSize);
        list->setFont(font);
        // The drive list is a drop-down: its closed box is drawn as a button.
        const bool dropDown = list == Drive1;
        QPalette pal = list->palette();
        if (style.foreground) {
            pal.setColor(QPalette::Text, *style.foreground);
            if (dropDown) pal.setColor(QPalette::ButtonText, *style.foreground);
        }
        if (style.background) {
            pal.setColor(QPalette::Base, *style.background);
            if (dropDown) pal.setColor(QPalette::Button, *style.background);
        }
        list->setPalette(pal);
    }
}
