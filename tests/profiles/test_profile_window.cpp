#include <QtTest>

#include "profiles/profile.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "ui/application.h"
#include "ui/editing_services.h"
#include "ui/main_window.h"
#include "ui/profile_ui.h"
#include "editor/text_area.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

// Profiles in the running editor: the menu, the start-up profile, the
// start-up choice window and the automatic save at exit.
class TestProfileWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void profilesMenu();
    void startupProfileIsApplied();
    void startupChoiceWindow();
    void savedLoadedAndAutoSaved();
    void saveQuestionOptions_data();
    void saveQuestionOptions();

private:
    // Answers the next file dialog with `name` in the sandbox, or Cancel.
    void answerFileDialog(const QString &name, QString *caption = nullptr)
    {
        Shared().DialogDir = m_box->root();
        Shared().DialogDrive = "/";
        OnNextModal(
            [=](QWidget *d) {
                if (caption) *caption = d->windowTitle();
                if (name.isEmpty()) {
                    d->findChild<QPushButton *>("Command2")->click();
                    return;
                }
                d->findChild<QLineEdit *>("Text1")->setText(name);
                d->findChild<QPushButton *>("Command1")->click();
            },
            "UCDialog");
    }
    std::unique_ptr<Form1> start()
    {
        auto w = std::make_unique<Form1>();
        w->StartUp();
        return w;
    }
    QAction *action(Form1 &w, const char *name) { return w.findChild<QAction *>(name); }
    QString infoBar(Form1 &w) { return w.findChild<QLabel *>("InfoBarCaption")->text(); }

    std::unique_ptr<Sandbox> m_box;
};

namespace
{

// Fixedsys on (and Courier too: the Fixedsys line decides), never a prompt,
// auto-save on, no <head>, and a name.
Profile Ann()
{
    Profile p;
    p.Users_Name = "Ann";
    p.Var_Body_bgcolor = "eeeeee";
    p.PromptForSave = false;
    p.AlwaysSave = true;
    p.AutoSave = true;
    p.options.AddHead = false;
    p.FontCourier = true;
    p.FontFixedsys = true;
    p.AutoCorrect = false;
    p.CustomCode[2] = "<hr>\r\n";
    return p;
}

// A click on the button's own circle and caption, as a user makes it.
void ClickOption(QRadioButton *option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

} // namespace

void TestProfileWindow::init()
{
    m_box = std::make_unique<Sandbox>();
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
}

void TestProfileWindow::cleanup()
{
    m_box.reset();
    Shared().CustomCode = {};
}

void TestProfileWindow::profilesMenu()
{
    auto w = start();
    QStringList titles;
    for (QAction *menu : w->menuBar()->actions())
        titles << menu->text();
    QCOMPARE(titles.mid(titles.indexOf("&Structure"), 3),
             (QStringList{"&Structure", "&Custom Code", "&Profiles"}));
    const QList<QAction *> items = w->profiles()->MenuProfiles->actions();
    QStringList entries;
    for (QAction *item : items)
        entries << (item->isSeparator() ? "-"
                                        : item->objectName() + " " + item->text() + " " +
                                              item->shortcut().toString());
    QCOMPARE(
        entries,
        (QStringList{
            "MenuProfiles_CreateNewUserProfile &Save current settings as profile... Ctrl+Shift+F1",
            "MenuProfiles_OpenProfile &Open User Profile... Ctrl+Shift+F2", "-",
            "MenuProfiles_SelectStartupProfile Select profile to &load at startup... "
            "Ctrl+Shift+F3",
            "MenuProfile_AutoSave &Auto-Save Profile on exit "}));
    QAction *autoSave = items.last();
    QVERIFY(autoSave->isCheckable() && !autoSave->isChecked() && !autoSave->isEnabled());
}

void TestProfileWindow::startupProfileIsApplied()
{
    const QString path = m_box->writeFile("profiles/Ann.vlf", ProfileBytes(Ann()));
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::StartupProfile), {path}));
    auto w = start();
    QCOMPARE(infoBar(*w), QStringLiteral("[Plugins: 0]   [Profile: Ann.vlf]"));
    QCOMPARE(w->state().CurrentProfile, path);
    QVERIFY(!w->promptForSave());
    QVERIFY(w->findChild<QRadioButton *>("Option2")->isChecked());
    EditingServices *editing = w->editing();
    QVERIFY(editing->MenuFormat_FontFixedsys->isChecked());
    QVERIFY(!editing->MenuFormat_FontCourier->isChecked());
    QCOMPARE(editing->btnSwitchFont->accessibleName(), QStringLiteral("COUR IER"));
    QVERIFY(!editing->MenuFormat_AutoCorrect->isChecked());
    QVERIFY(w->profiles()->MenuProfile_AutoSave->isEnabled());
    QVERIFY(w->profiles()->MenuProfile_AutoSave->isChecked());
    QCOMPARE(Shared().CustomCode[2], QStringLiteral("<hr>\r\n"));
    // The start-up's new document is made with the profile's template.
    QVERIFY(!w->templateOptions().AddHead);
    QVERIFY(!w->text()->text().contains("<head>"));
    QVERIFY(w->text()->text().contains("bgcolor=eeeeee"));
    QCOMPARE(w->state().Var_Body_bgcolor, QStringLiteral("eeeeee"));
}

void TestProfileWindow::startupChoiceWindow()
{
    const QString path = m_box->writeFile("Ann.vlf", ProfileBytes(Ann()));
    const QString listFile = SettingsFilePath(SettingsFiles::StartupProfile);
    QVERIFY(WriteTextLines(listFile, {path}));
    auto w = start();
    QAction *select = action(*w, "MenuProfiles_SelectStartupProfile");

    // A stored choice shows, and OK at once keeps it.
    QString label;
    OnNextModal(
        [&](QWidget *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Select Startup Profile"));
            QVERIFY(d->findChild<QRadioButton *>("Option2")->isChecked());
            label = d->findChild<QLabel *>("Label1")->text();
            d->findChild<QPushButton *>("Command1")->click();
        },
        "SelectStartupProfile");
    select->trigger();
    QCOMPARE(label, path);
    QCOMPARE(ReadAll(listFile), path.toUtf8() + "\r\n");

    // "Don't use a profile" writes one empty line; the window then says so.
    OnNextModal(
        [&](QWidget *d) {
            ClickOption(d->findChild<QRadioButton *>("Option1"));
            QTest::keyClick(d, Qt::Key_Escape); // Esc stores the choice too
        },
        "SelectStartupProfile");
    select->trigger();
    QCOMPARE(ReadAll(listFile), QByteArray("\r\n"));

    // Releasing over "Select a profile...": a cancelled dialog goes back to
    // no profile; a missing file is reported and the dialog comes again.
    QString caption, error;
    bool cancelled = false;
    OnNextModal(
        [&](QWidget *d) {
            QCOMPARE(d->findChild<QLabel *>("Label1")->text(),
                     QStringLiteral("No Profile Selected"));
            auto *option2 = d->findChild<QRadioButton *>("Option2");
            answerFileDialog(QString(), &caption);
            ClickOption(option2);
            cancelled = d->findChild<QRadioButton *>("Option1")->isChecked();
            answerFileDialog("missing.vlf");
            AnswerMessageBox(QMessageBox::Ok, nullptr, &error);
            QTimer::singleShot(300, [this] { answerFileDialog("Ann.vlf"); });
            ClickOption(option2);
            QCOMPARE(d->findChild<QLabel *>("Label1")->text(), path);
            QVERIFY(option2->isChecked());
            d->findChild<QPushButton *>("Command1")->click();
        },
        "SelectStartupProfile");
    select->trigger();
    QCOMPARE(caption, QStringLiteral("Select Startup Profile..."));
    QVERIFY(cancelled);
    QCOMPARE(error, QStringLiteral("File not found."));
    QCOMPARE(ReadAll(listFile), path.toUtf8() + "\r\n");
    // The choice counts from the next start; nothing was loaded now.
    QCOMPARE(w->state().AnyProfile, QStringLiteral("Ann.vlf"));
}

void TestProfileWindow::savedLoadedAndAutoSaved()
{
    auto w = start();
    // Save the settings as a profile: it becomes current, auto-save stays off.
    w->state().Users_Name = "Saved";
    answerFileDialog("mine.vlf");
    action(*w, "MenuProfiles_CreateNewUserProfile")->trigger();
    const QString mine = m_box->root() + "/mine.vlf";
    QCOMPARE(infoBar(*w), QStringLiteral("[Plugins: 0]   [Profile: mine.vlf]"));
    QVERIFY(!w->profiles()->MenuProfile_AutoSave->isEnabled());
    Profile saved;
    QVERIFY(ReadProfile(mine, &saved).complete);
    QCOMPARE(saved.Users_Name, QStringLiteral("Saved"));

    // Open another: its settings are in force and auto-save is usable.
    const QString ann = m_box->writeFile("Ann.vlf", ProfileBytes(Ann()));
    answerFileDialog("Ann.vlf");
    action(*w, "MenuProfiles_OpenProfile")->trigger();
    QCOMPARE(w->state().Users_Name, QStringLiteral("Ann"));
    QVERIFY(w->profiles()->MenuProfile_AutoSave->isChecked());

    // Settings changed afterwards reach the profile at exit while auto-save is on...
    w->editing()->MenuFormat_AutoCorrect->setChecked(true);
    w->state().SavedTF = true;
    w->show();
    QVERIFY(w->close());
    Profile back;
    QVERIFY(ReadProfile(ann, &back).complete);
    QVERIFY(back.AutoCorrect);
    QCOMPARE(back.Users_Name, QStringLiteral("Ann"));

    // ...and not when it is off.
    auto second = start();
    answerFileDialog("Ann.vlf");
    action(*second, "MenuProfiles_OpenProfile")->trigger();
    second->profiles()->MenuProfile_AutoSave->trigger(); // now off
    second->state().Users_Name = "Not saved";
    const QByteArray before = ReadAll(ann);
    second->state().SavedTF = true;
    second->show();
    QVERIFY(second->close());
    QCOMPARE(ReadAll(ann), before);
}

void TestProfileWindow::saveQuestionOptions_data()
{
    QTest::addColumn<bool>("alwaysBefore"); // "&Don't Prompt - Always Save" selected before
    QTest::addColumn<QByteArray>("line1");
    QTest::addColumn<QByteArray>("line2");
    QTest::addColumn<bool>("prompts"); // "&Prompt for save" selected after
    QTest::newRow("both False") << false << QByteArray("False") << QByteArray("False") << true;
    QTest::newRow("line 2 True") << false << QByteArray("False") << QByteArray("True") << false;
    QTest::newRow("line 2 garbage after Always Save")
        << true << QByteArray("True") << QByteArray("maybe") << true;
}

void TestProfileWindow::saveQuestionOptions()
{
    QFETCH(bool, alwaysBefore);
    QFETCH(QByteArray, line1);
    QFETCH(QByteArray, line2);
    QFETCH(bool, prompts);
    QByteArray file = ProfileBytes(Profile());
    const qsizetype settings = file.indexOf("[end ct5]\r\n") + 11;
    QList<QByteArray> lines = file.mid(settings).split('\n');
    lines[0] = line1 + '\r';
    lines[1] = line2 + '\r';
    file = file.left(settings) + lines.join('\n');
    m_box->writeFile("p.vlf", file);

    auto w = start();
    auto *option1 = w->findChild<QRadioButton *>("Option1");
    auto *option2 = w->findChild<QRadioButton *>("Option2");
    if (alwaysBefore) ClickOption(option2);
    QCOMPARE(option2->isChecked(), alwaysBefore);
    // A profile read only partly is reported; the question is answered.
    QString warning;
    if (!TruthValue(QString::fromUtf8(line2))) AnswerMessageBox(QMessageBox::Ok, &warning);
    answerFileDialog("p.vlf");
    action(*w, "MenuProfiles_OpenProfile")->trigger();
    QCOMPARE(!warning.isEmpty(), !TruthValue(QString::fromUtf8(line2)).has_value());
    QCOMPARE(option1->isChecked(), prompts);
    QCOMPARE(option2->isChecked(), !prompts);
    QCOMPARE(w->promptForSave(), prompts);
}

QTEST_MAIN(TestProfileWindow)
#include "test_profile_window.moc"
