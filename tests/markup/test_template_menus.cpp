#include <QtTest>

#include <QAction>
#include <QMainWindow>
#include <QMenu>

#include "markup/document_template.h"
#include "ui/template_menus.h"

namespace
{

QStringList ItemNames(const QMenu *menu)
{
    QStringList names;
    for (const QAction *action : menu->actions())
        names << (action->menu() ? action->menu()->objectName()
                  : action->isSeparator() && action->objectName().isEmpty() ? QStringLiteral("-")
                                                                            : action->objectName());
    return names;
}

} // namespace

class TestTemplateMenus : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menusInOrder();
    void checkMarksStartFromOptions();
    void toggleChangesGeneratedText();
    void selectorsSetAllMarks();
    void marksFollowOptionsChangedElsewhere();
    void bodyValueAsksAndKeepsCancel();
    void popUpShowsTitleWhileOpen();
    void formatActions();

private:
    QAction *action(const QString &name) const { return m_window->findChild<QAction *>(name); }

    QMainWindow *m_window = nullptr;
    TemplateOptions m_options;
    EditorState m_state;
    TemplateMenus *m_menus = nullptr;
    QStringList m_asked;
    QString m_answer;
};

void TestTemplateMenus::init()
{
    m_window = new QMainWindow;
    m_options = TemplateOptions();
    m_state = EditorState();
    m_asked.clear();
    m_answer.clear();
    m_menus = new TemplateMenus(
        m_options, m_state,
        [this](const QString &label, const QString &current) {
            m_asked << label + current;
            return m_answer;
        },
        m_window);
}

void TestTemplateMenus::cleanup()
{
    delete m_window;
}

void TestTemplateMenus::menusInOrder()
{
    QCOMPARE(m_menus->newFileSetupMenu()->objectName(), QStringLiteral("MenuFile_NewFile"));
    QCOMPARE(m_menus->newFileSetupMenu()->title(), QStringLiteral("New &File Setup"));
    QCOMPARE(ItemNames(m_menus->newFileSetupMenu()),
             QStringList({"MenuFile_NewFileSetup_AddAuthorDetails", "MenuFile_NewFileSetup_AddHead",
                          "MenuFile_NewFileSetup_AddBody"}));
    QCOMPARE(action("MenuFile_NewFileSetup_AddHead")->text(), QStringLiteral("Add <&HEAD>"));

    QCOMPARE(m_menus->structureMenu()->title(), QStringLiteral("&Structure"));
    QCOMPARE(ItemNames(m_menus->structureMenu()),
             QStringList({"HEADTags", "BODYAttributes", "-", "MenuStructure_SUBAttributes"}));

    QCOMPARE(ItemNames(m_menus->headTagsMenu()),
             QStringList({"HT_TitleMenu", "HT_Seperator1", "HT_Isindex", "HT_Link", "METATags",
                          "HT_Script", "HT_Style", "HT_Title"}));
    const QMenu *meta = m_window->findChild<QMenu *>(QStringLiteral("METATags"));
    QVERIFY(meta);
    QCOMPARE(meta->title(), QStringLiteral("<meta>"));
    QCOMPARE(ItemNames(meta), QStringList({"MT_Keywords", "MT_Description", "MT_Expires",
                                           "MT_Generator", "MT_Refresh"}));

    QCOMPARE(ItemNames(m_menus->bodyAttributesMenu()), QStringList({"BA_TitleMenu",
                                                                    "BA_Seperator0",
                                                                    "BA_Alink",
                                                                    "BA_Background",
                                                                    "BA_Bgcolor",
                                                                    "BA_Bgproperties",
                                                                    "BA_Bottommargin",
                                                                    "BA_Class",
                                                                    "BA_Id",
                                                                    "BA_lang",
                                                                    "BA_language",
                                                                    "BA_Leftmargin",
                                                                    "BA_Link",
                                                                    "BA_Marginwidth",
                                                                    "BA_Marginheight",
                                                                    "BA_Rightmargin",
                                                                    "BA_scroll",
                                                                    "BA_Style",
                                                                    "BA_Text",
                                                                    "BA_Title",
                                                                    "BA_Topmargin",
                                                                    "BA_Vlink",
                                                                    "-",
                                                                    "BA_Onload",
                                                                    "BA_Onmouseover",
                                                                    "BA_Onclick",
                                                                    "-",
                                                                    "BA_SelectAll",
                                                                    "BA_SelectNone",
                                                                    "BA_SelectDefaults"}));

    const QMenu *values =
        m_window->findChild<QMenu *>(QStringLiteral("MenuStructure_SUBAttributes"));
    QVERIFY(values);
    QCOMPARE(values->title(), QStringLiteral("&Set Up <BODY> Attributes"));
    QCOMPARE(ItemNames(values),
             QStringList({"MenuSUBAT_bgcolor", "MenuSUBAT_background", "MenuSUBAT_text",
                          "MenuSUBAT_alink", "MenuSUBAT_vlink", "MenuSUBAT_link"}));

    // Titles exist but are hidden and never clickable.
    for (const char *name : {"HT_TitleMenu", "HT_Seperator1", "BA_TitleMenu", "BA_Seperator0"})
        QVERIFY2(!action(name)->isVisible(), name);
    QVERIFY(!action("HT_TitleMenu")->isEnabled());
    QCOMPARE(action("BA_TitleMenu")->text(), QStringLiteral("INCLUDE IN <BODY>:"));
}

void TestTemplateMenus::checkMarksStartFromOptions()
{
    const QStringList checked = {"MenuFile_NewFileSetup_AddAuthorDetails",
                                 "MenuFile_NewFileSetup_AddHead",
                                 "MenuFile_NewFileSetup_AddBody",
                                 "MT_Keywords",
                                 "MT_Description",
                                 "MT_Generator",
                                 "HT_Title",
                                 "BA_Alink",
                                 "BA_Background",
                                 "BA_Bgcolor",
                                 "BA_Bottommargin",
                                 "BA_Leftmargin",
                                 "BA_Link",
                                 "BA_Marginwidth",
                                 "BA_Marginheight",
                                 "BA_Rightmargin",
                                 "BA_Text",
                                 "BA_Topmargin",
                                 "BA_Vlink"};
    int checkable = 0;
    for (const QAction *a : m_window->findChildren<QAction *>()) {
        if (!a->isCheckable()) continue;
        ++checkable;
        QCOMPARE(a->isChecked(), checked.contains(a->objectName()));
    }
    QCOMPARE(checkable, 3 + 10 + 23);
}

void TestTemplateMenus::toggleChangesGeneratedText()
{
    m_state.Users_URL = QStringLiteral("http://");
    QVERIFY(!HeadSectionText(m_options, m_state).contains(QStringLiteral("refresh")));
    action("MT_Refresh")->trigger();
    QVERIFY(action("MT_Refresh")->isChecked());
    QVERIFY(HeadSectionText(m_options, m_state)
                .contains(QStringLiteral("<meta http-equiv=refresh content=\"0;http://\">\r\n")));

    action("BA_Alink")->trigger();
    QVERIFY(!action("BA_Alink")->isChecked());
    QVERIFY(BodySectionText(m_options, m_state).startsWith(QStringLiteral("<body background=")));
    action("BA_Alink")->trigger();
    QVERIFY(BodySectionText(m_options, m_state).startsWith(QStringLiteral("<body alink=808000 ")));

    action("MenuFile_NewFileSetup_AddBody")->trigger();
    QVERIFY(!m_options.AddBody);
    QVERIFY(!action("MenuFile_NewFileSetup_AddBody")->isChecked());
}

void TestTemplateMenus::selectorsSetAllMarks()
{
    action("BA_SelectNone")->trigger();
    QCOMPARE(BodySectionText(m_options, m_state).section(QStringLiteral("\r\n"), 0, 0),
             QStringLiteral("<body>"));
    for (const BodyAttribute &attribute : BodyAttributes())
        QVERIFY(!action(attribute.item.name)->isChecked());
    // Head options are not body attributes.
    QVERIFY(action("HT_Title")->isChecked());

    action("BA_SelectAll")->trigger();
    for (const BodyAttribute &attribute : BodyAttributes())
        QVERIFY(action(attribute.item.name)->isChecked());

    action("BA_SelectDefaults")->trigger();
    QCOMPARE(m_options, TemplateOptions());
    for (const BodyAttribute &attribute : BodyAttributes())
        QCOMPARE(action(attribute.item.name)->isChecked(), attribute.item.start);
}

void TestTemplateMenus::marksFollowOptionsChangedElsewhere()
{
    // As a loaded profile would: the options change, the menus are not told.
    m_options.BA_Changer(false);
    m_options.head.fill(true);
    QMenu *meta = m_window->findChild<QMenu *>(QStringLiteral("METATags"));
    emit meta->aboutToShow();
    QVERIFY(action("MT_Expires")->isChecked());
    QVERIFY(!action("BA_Vlink")->isChecked());

    // A click flips the option as it stands, whatever the mark showed.
    m_options.AddHead = false;
    action("MenuFile_NewFileSetup_AddHead")->trigger();
    QVERIFY(m_options.AddHead);
    QVERIFY(action("MenuFile_NewFileSetup_AddHead")->isChecked());
}

void TestTemplateMenus::bodyValueAsksAndKeepsCancel()
{
    QAction *bgcolor = action("MenuSUBAT_bgcolor");
    QCOMPARE(bgcolor->text(), QStringLiteral("&bgcolor"));

    m_answer.clear();
    bgcolor->trigger();
    QCOMPARE(m_asked, QStringList{"bgcolor=ffffff"});
    QCOMPARE(m_state.Var_Body_bgcolor, QStringLiteral("ffffff"));

    m_answer = QStringLiteral("ff0000");
    bgcolor->trigger();
    QCOMPARE(m_state.Var_Body_bgcolor, QStringLiteral("ff0000"));

    // Taken exactly as typed, and written without quotes.
    m_answer = QStringLiteral("#FF0000");
    bgcolor->trigger();
    QCOMPARE(m_asked.last(), QStringLiteral("bgcolor=ff0000"));
    QVERIFY(BodySectionText(m_options, m_state).contains(QStringLiteral(" bgcolor=#FF0000 ")));

    // Each item edits its own field.
    m_answer = QStringLiteral("v");
    const QList<std::pair<const char *, QString EditorState::*>> items = {
        {"MenuSUBAT_background", &EditorState::Var_Body_background},
        {"MenuSUBAT_text", &EditorState::Var_Body_text},
        {"MenuSUBAT_alink", &EditorState::Var_Body_alink},
        {"MenuSUBAT_vlink", &EditorState::Var_Body_vlink},
        {"MenuSUBAT_link", &EditorState::Var_Body_link}};
    for (const auto &[name, field] : items) {
        const QString label = QString::fromLatin1(name).mid(10) + QLatin1Char('=');
        const QString before = m_state.*field;
        action(name)->trigger();
        QCOMPARE(m_asked.last(), label + before);
        QCOMPARE(m_state.*field, QStringLiteral("v"));
    }
    QCOMPARE(m_state.Var_Body_margins, QStringLiteral("10"));
}

void TestTemplateMenus::popUpShowsTitleWhileOpen()
{
    m_menus->popUpBodyAttributes(QPoint(10, 10));
    QTRY_VERIFY(m_menus->bodyAttributesMenu()->isVisible());
    QVERIFY(action("BA_TitleMenu")->isVisible());
    QVERIFY(action("BA_Seperator0")->isVisible());
    QVERIFY(!action("BA_TitleMenu")->isEnabled());
    QVERIFY(!action("HT_TitleMenu")->isVisible());

    m_menus->bodyAttributesMenu()->hide();
    QVERIFY(!action("BA_TitleMenu")->isVisible());
    QVERIFY(!action("BA_Seperator0")->isVisible());

    m_menus->popUpHeadTags(QPoint(10, 10));
    QTRY_VERIFY(m_menus->headTagsMenu()->isVisible());
    QVERIFY(action("HT_TitleMenu")->isVisible());
    m_menus->headTagsMenu()->hide();
    QVERIFY(!action("HT_TitleMenu")->isVisible());
    QVERIFY(!action("HT_Seperator1")->isVisible());
}

void TestTemplateMenus::formatActions()
{
    QMenu edit;
    edit.addAction(QStringLiteral("&Undo"));
    QStringList ran;
    const QList<QAction *> added =
        AddFormatActions(&edit, [&ran](const FormatCommand &c) { ran << c.operation; });
    QCOMPARE(added.size(), 7);
    QCOMPARE(
        ItemNames(&edit).mid(1),
        QStringList({"MenuFormat_Bold", "MenuFormat_Italic", "MenuFormat_Underline", "-",
                     "MenuFormat_AlignCenter", "MenuFormat_AlignLeft", "MenuFormat_AlignRight"}));

    const QList<std::tuple<int, QString, QString, QString>> expected = {
        {0, "&Bold", "Ctrl+B", "iTextBold"},
        {1, "&Italic", "Ctrl+I", "iTextItalic"},
        {2, "Und&erline", "Ctrl+U", "iTextUnderline"},
        {4, "Align &Center", "Ctrl+E", "iTextCenter"},
        {5, "Align &Left", "Ctrl+L", "iTextLeft"},
        {6, "Align &Right", "Ctrl+R", "iTextRight"}};
    for (const auto &[index, caption, shortcut, operation] : expected) {
        QAction *a = added.at(index);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut(), QKeySequence(shortcut));
        a->trigger();
        QCOMPARE(ran.last(), operation);
    }
    QCOMPARE(ran.size(), 6);
}

QTEST_MAIN(TestTemplateMenus)
#include "test_template_menus.moc"
