#include "help/read_me_window.h"

#include "widgets/twips.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

ReadMeNow::ReadMeNow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReadMeNow"));
    setWindowTitle(QStringLiteral("ReadMe"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(Twips::toPixels(this, 8535), Twips::toPixels(this, 5310));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Text1 = new QPlainTextEdit(ReadMeText());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(8);
    font.setBold(true);
    Text1->setFont(font);
    layout->addWidget(Text1);
}

QString ReadMeNow::ReadMeText()
{
    return QStringLiteral("VELTRANO " VELTRANO_VERSION "\n"
                          "==============\n"
                          "\n"
                          "Veltrano is an editor for people who write their HTML by hand. You\n"
                          "edit the markup as plain text; around it Veltrano offers a tree of\n"
                          "some seventy tags with attribute suggestions, formatting commands, a\n"
                          "template for new pages, a table creator, an image-map creator, a\n"
                          "re-indenter, a style-sheet editor, JavaScript wizards and code\n"
                          "snippets. A second tab shows the page as a browser renders it.\n"
                          "Plugin files add your own programs and tags, profiles keep your\n"
                          "settings, projects group your files, and pages can be uploaded by\n"
                          "FTP or fetched over HTTP.\n"
                          "\n"
                          "WHAT'S NEW IN THIS VERSION\n"
                          "--------------------------\n"
                          "- Projects: group the files of a site and reopen them in one go.\n"
                          "- Profiles can be loaded at start-up and saved on exit.\n"
                          "- The HTML tidier re-indents a whole document at once.\n"
                          "- Plugins can add their own tags to the tag tree.\n"
                          "- The preview shows unsaved changes with the right base address.\n"
                          "- Many small fixes to the file pane and the table creator.\n"
                          "\n"
                          "KNOWN PROBLEMS\n"
                          "--------------\n"
                          "- Undo keeps one step only: the last generator or edit command.\n"
                          "- The FTP upload uses active mode; some firewalls block it.\n"
                          "- The HTTP download does not follow redirections.\n"
                          "\n"
                          "REQUIREMENTS\n"
                          "------------\n"
                          "- A desktop with a web browser and a mail program set up, for the\n"
                          "  preview's links and the Online menu.\n"
                          "- Qt 6 and QScintilla 2; the preview also needs Qt WebEngine.\n"
                          "\n"
                          "TERMS OF USE\n"
                          "------------\n"
                          "Veltrano is free to use and to give away, as long as this read-me\n"
                          "goes with it unchanged. It comes with no warranty of any kind; you\n"
                          "use it at your own risk. The pages you make with it are yours.\n");
}

void ReadMeNow::showEvent(QShowEvent *event)
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}
