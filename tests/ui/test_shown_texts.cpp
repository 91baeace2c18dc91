#include <QtTest>

#include "profiles/select_startup_profile_dialog.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "widgets/uc_input_box.h"
#include "window_checks.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

// The X11 platform hands the window manager each window's title through this
// function of Qt's GUI module, which adds the application's display name
// when one is set. It is exported, but its header is private to Qt.
class QPlatformWindow
{
public:
    static QString formatWindowTitle(const QString &title, const QString &separator);
};

// Texts as the user sees them: window titles exactly as the program sets
// them, and message boxes and labels that show names of files, profiles and
// tags as written, never read as markup.
class TestShownTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init() { m_box = std::make_unique<Sandbox>(); }
    void cleanup() { m_box.reset(); }
    void windowTitlesAreTheCaptionsAlone_data();
    void windowTitlesAreTheCaptionsAlone();
    void documentMessagesShowNamesAsWritten_data();
    void documentMessagesShowNamesAsWritten();
    void labelsShowNamesAsWritten_data();
    void labelsShowNamesAsWritten();

private:
    std::unique_ptr<Sandbox> m_box;
};

void TestShownTexts::windowTitlesAreTheCaptionsAlone_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("tidy") << "Tidy Up HTML - [Veltrano]";
    QTest::newRow("quick links") << "Quick Links Editor";
    QTest::newRow("document") << "index.html - Veltrano";
}

void TestShownTexts::windowTitlesAreTheCaptionsAlone()
{
    QFETCH(QString, caption);
    QCOMPARE(QPlatformWindow::formatWindowTitle(caption, QStringLiteral(" \u2014 ")), caption);
}

void TestShownTexts::documentMessagesShowNamesAsWritten_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("shown");
    QTest::newRow("open a missing file")
        << "<b>gone.html" << false << "File not found: %1<b>gone.html; unable to continue.";
    QTest::newRow("save over a file")
        << "<i>page.html" << true << "<i>page.html already exists. Overwrite existing file?";
}

// The document's messages name its files, and a file name may hold "<".
void TestShownTexts::documentMessagesShowNamesAsWritten()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(QString, shown);
    const QString dir = m_box->root() + QLatin1Char('/');
    if (exists) m_box->writeFile(name, "old");
    Form1 window;
    QString seen;
    const auto readTheBox = [&seen]() {
        OnNextModal([&seen](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            seen = ShownText(box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")));
            QTest::keyClick(box, Qt::Key_Escape);
        });
    };
    if (exists) {
        // Save As in the program's file dialog, then the question.
        Shared().DialogDir = m_box->root();
        Shared().DialogDrive = QStringLiteral("/");
        OnNextModal(
            [&](QWidget *dialog) {
                dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(name);
                readTheBox();
                dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
            },
            QStringLiteral("UCDialog"));
        window.document().iFileSaveAs();
    } else {
        readTheBox();
        window.document().OpenASCII(dir, name);
    }
    QCOMPARE(seen, shown.contains(QLatin1String("%1")) ? shown.arg(dir) : shown);
}

void TestShownTexts::labelsShowNamesAsWritten_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("info bar, profile name") << "InfoBarCaption";
    QTest::newRow("input box, attribute") << "UCInputBox";
    QTest::newRow("start-up profile, path") << "SelectStartupProfile";
}

void TestShownTexts::labelsShowNamesAsWritten()
{
    QFETCH(QString, where);
    QString written, seen;
    if (where == QLatin1String("InfoBarCaption")) {
        Form1 window;
        window.state().AnyProfile = QStringLiteral("<b>site</b>.vlf");
        window.InfoBarCaptioneer();
        written = QStringLiteral("[Plugins: 0]   [Profile: <b>site</b>.vlf]");
        seen = ShownText(window.findChild<QLabel *>(where));
    } else if (where == QLatin1String("UCInputBox")) {
        UCInputBox box;
        written = QStringLiteral("<body> background=");
        box.setLabel(written);
        seen = ShownText(box.findChild<QLabel *>(QStringLiteral("Label1")));
    } else {
        written = m_box->writeFile(QStringLiteral("<i>mine</i>.vlf"), "");
        QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::StartupProfile), {written}));
        SelectStartupProfile window;
        seen = ShownText(window.findChild<QLabel *>(QStringLiteral("Label1")));
    }
    QCOMPARE(seen, written);
}

QTEST_MAIN(TestShownTexts)
#include "test_shown_texts.moc"
