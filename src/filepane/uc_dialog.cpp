/*
 * Implements the modal file dialog, whose result goes into the shared program state instead of a
 * return value. ShowFileDialog builds a UCDialog, sets its name, type text, pattern and button
 * caption, and runs it. accept checks the name box and writes ChosenPath and ChosenFile, reject
 * clears them, and both record the place shown into DialogDrive and DialogDir for the next dialog.
 * A ListBrowser drives the drive, directory and file lists. Two function-local statics hold the
 * home provider and the closed hook that callers register.
 */
#include "filepane/uc_dialog.h"

#include "filepane/dir_list_widget.h"
#include "filepane/drive_list_widget.h"
#include "filepane/file_list_widget.h"
#include "state/editor_state.h"
#include "state/paths.h"
#include "filepane/list_browser_widget.h"
#include "widgets/twips.h"
#include "widgets/ui_helpers.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace
{

// The provider stays empty until SetFileDialogHome stores one; HomePlace checks for that before
// calling it.
std::function<FileDialogPlace()> &HomeProvider()
{
    static std::function<FileDialogPlace()> provider;
    return provider;
}

std::function<void()> &ClosedHook()
{
    static std::function<void()> hook;
    return hook;
}

// Without a provider, or when the provider gives an empty directory, the place becomes the home
// directory. The drive is cleared in that case so a drive from the provider is never paired with
// the home directory.
FileDialogPlace HomePlace()
{
    FileDialogPlace place;
    if (HomeProvider()) place = HomeProvider()();
    if (place.directory.isEmpty()) {
        place.directory = QDir::homePath();
        place.drive.clear();
    }
    return place;
}

} // namespace

void SetFileDialogHome(std::function<FileDialogPlace()> provider)
{
    HomeProvider() = std::move(provider);
}

void SetFileDialogClosedHook(std::function<void()> hook)
{
    ClosedHook() = std::move(hook);
}

QString FileNameRefusal(const QString &name)
{
    if (name.contains(QLatin1Char('*')))
        return QStringLiteral("Sorry, you can't use wildcards here!");
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("Please use the directory system above the filename box to select a "
                              "path - don't type a path in the filename box.");
    return QString();
}

QString ChosenPathFor(const QString &directory)
{
    return WithTrailingSlash(directory);
}

// The dialog lives on the stack for the length of exec. All texts are set before exec, so
// showEvent places the dialog at its final size.
void ShowFileDialog(const QString &caption, const QString &fileName, const QString &pattern,
                    const QString &typeText, const QString &buttonText, QWidget *owner)
{
    UCDialog dialog(owner);
    dialog.setWindowTitle(caption);
    dialog.setFileName(fileName);
    dialog.setTypeText(typeText);
    dialog.setPattern(pattern);
    dialog.setButtonText(buttonText);
    dialog.exec();
}

void ShowFileDialog(const FileDialogArgs &args, QWidget *owner)
{
    ShowFileDialog(args.caption, args.fileName, args.pattern, args.typeText, args.buttonText,
                   owner);
}

// CustomizeWindowHint with only WindowTitleHint gives a title bar without close or other buttons,
// so only the buttons, Enter or Esc end the dialog.
UCDialog::UCDialog(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("UCDialog"));
    setWindowTitle(QStringLiteral("uncommon dialog"));

    Label1 = new QLabel(QStringLiteral("Drive:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Drive1 = new DriveListWidget(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new DirListWidget(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new FileListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    Text1 = TakeAnyLength(new QLineEdit(this));
    Text1->setObjectName(QStringLiteral("Text1"));
    Label2 = new QLabel(QStringLiteral("Files of type:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text2 = TakeAnyLength(new QLineEdit(this));
    Text2->setObjectName(QStringLiteral("Text2"));
    // Text2 is read-only but keeps ClickFocus, so its text can be selected and scrolled. Its Base
    // colour is set to the Button colour so it looks inactive.
    Text2->setReadOnly(true);
    Text2->setFocusPolicy(Qt::ClickFocus);
    QPalette grey = Text2->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Button));
    Text2->setPalette(grey);
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    // The arrangement was drawn in twips for a smaller font; scaling it by the
    // font's line height (13 pixels there) keeps the lists about six rows high.
    const double scale = qMax(1.0, fontMetrics().height() / 13.0);
    const auto scaled = [&](int twips) { return qRound(Twips::toPixels(this, twips) * scale); };
    // With Ignored size policies the lists' own size hints do not widen the dialog; the minimum
    // sizes below set it instead.
    for (QWidget *list : {static_cast<QWidget *>(Dir1), static_cast<QWidget *>(File1)})
        list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Dir1->setMinimumSize(scaled(2385), scaled(1440));
    File1->setMinimumSize(scaled(2895), scaled(1440));
    Text2->setMinimumWidth(scaled(2095));

    auto *driveRow = new QHBoxLayout;
    driveRow->addWidget(Label1);
    driveRow->addWidget(Drive1, 1);
    auto *listRow = new QHBoxLayout;
    // The stretch factors repeat the designed widths, so any extra width is shared out in the
    // ratio 2385 to 2895.
    listRow->addWidget(Dir1, 2385);
    listRow->addWidget(File1, 2895);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(Label2);
    typeRow->addWidget(Text2, 1);
    typeRow->addWidget(Command1);
    typeRow->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(driveRow);
    layout->addLayout(listRow, 1);
    layout->addWidget(Text1);
    layout->addLayout(typeRow);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Drive1, Dir1);
    setTabOrder(Dir1, File1);
    setTabOrder(File1, Text1);
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);

    m_browser = new ListBrowser(Drive1, Dir1, File1, this);
    connect(Drive1, &DriveListWidget::driveChanged, this, &UCDialog::changeDrive);
    // A single click copies the file name into the name box; a double-click also accepts.
    connect(File1, &FileListWidget::fileClicked, Text1, &QLineEdit::setText);
    connect(File1, &FileListWidget::fileDoubleClicked, this, [this](const QString &name) {
        Text1->setText(name);
        accept();
    });
    connect(Command1, &QPushButton::clicked, this, &UCDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &UCDialog::reject);

    // On the first dialog of a run, DialogDir is filled at once from the directory actually shown,
    // so later dialogs skip the provider even if this one is cancelled.
    ProgramValues &shared = Shared();
    if (shared.DialogDir.isEmpty()) {
        showPlace(HomePlace());
        shared.DialogDir = File1->directory();
    } else {
        showPlace({shared.DialogDrive, shared.DialogDir});
    }

    Text1->setFocus();
}

void UCDialog::setFileName(const QString &name)
{
    Text1->setText(name);
    // Selecting all lets typing replace the suggested name outright.
    Text1->selectAll();
}

void UCDialog::setPattern(const QString &patterns)
{
    File1->setPattern(patterns);
}

void UCDialog::setTypeText(const QString &text)
{
    Text2->setText(text);
    Text2->setCursorPosition(0);
}

void UCDialog::setButtonText(const QString &text)
{
    // The added "&" makes the caption's first letter the shortcut, so "Save" becomes "&Save" and
    // Alt+S presses it.
    Command1->setText(QLatin1Char('&') + text);
}

void UCDialog::showPlace(const FileDialogPlace &place)
{
    m_browser->showPlace(place.drive, place.directory);
}

bool UCDialog::changeDrive(const QString &drive)
{
    if (m_browser->changeDrive(drive)) return true;
    ShowPlainMessage(this, QMessageBox::Critical, QStringLiteral("Drive"),
                     QStringLiteral("An error occurred when trying to change the drive."));
    return false;
}

// Both closing paths store the place shown, so the next dialog of the run reopens there.
void UCDialog::recordPlace()
{
    Shared().DialogDir = File1->directory();
    Shared().DialogDrive = Drive1->drive();
}

// Command1 is the default button, so Enter also lands here. A refused name keeps the dialog open
// and puts focus back in the name box; nothing is recorded.
void UCDialog::accept()
{
    const QString name = Text1->text();
    const QString refusal = FileNameRefusal(name);
    if (!refusal.isEmpty()) {
        ShowPlainMessage(this, QMessageBox::Warning, QStringLiteral("Veltrano"), refusal);
        Text1->setFocus();
        return;
    }
    ProgramValues &shared = Shared();
    shared.ChosenPath = ChosenPathFor(File1->directory());
    shared.ChosenFile = name;
    recordPlace();
    QDialog::accept();
}

// Both results are cleared so callers see two empty strings and treat the dialog as cancelled.
void UCDialog::reject()
{
    recordPlace();
    Shared().ChosenFile.clear();
    Shared().ChosenPath.clear();
    QDialog::reject();
}

// accept and reject both end in done, so the hook runs once per close, after the result is stored
// and the dialog has finished.
void UCDialog::done(int result)
{
    QDialog::done(result);
    if (ClosedHook()) ClosedHook()();
}

void UCDialog::showEvent(QShowEvent *event)
{
    // Placed when shown, once the caller's texts have settled the size.
    PlaceAboveScreenCentre(this, 200);
    QDialog::showEvent(event);
}
