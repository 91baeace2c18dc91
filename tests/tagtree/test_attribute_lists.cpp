#include <QtTest>

#include "state/editor_state.h"
#include "tagtree/attribute_lists.h"
#include "tagtree/tag_catalogue.h"

namespace
{

const QStringList Colours = {"000000", "ffffff", "800000", "008000", "000080", "ff0000", "00ff00",
                             "0000ff", "808000", "008080", "800080", "808080", "ffff00", "00ffff",
                             "ff00ff", "ffffc0", "c0ffff", "ffc0ff", "c0c0c0"};
const QStringList Borders = {"0", "1", "yes", "no", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
const QStringList Types = {"button",   "checkbox", "file",  "hidden", "text",
                           "password", "radio",    "image", "reset",  "submit"};
const QStringList Aligns = {"TOP",       "MIDDLE",   "BOTTOM",    "LEFT",   "RIGHT",
                            "ABSMIDDLE", "BASELINE", "ABSBOTTOM", "TEXTTOP"};
const QStringList Shapes = {"CIRC", "POLY", "RECT"};
const QStringList Targets = {"_self", "_blank", "_top", "_parent"};

// The lists of a catalogue entry as the dialog would show them.
AttributeLists ListsOf(const QString &key, const EditorState &user = EditorState())
{
    const TagEntry *entry = FindTagEntry(key);
    AttributeLists lists;
    for (const ListPreset &preset : entry->presets)
        lists.AddToAttributeList(preset.row, preset.item);
    AddListsByName(lists, entry->names, user);
    return lists;
}

} // namespace

class TestAttributeLists : public QObject
{
    Q_OBJECT
private slots:
    void addToAttributeList();
    void listsByName_data();
    void listsByName();
    void hrefList_data();
    void hrefList();
    void cataloguePresetsComeFirst();
};

void TestAttributeLists::addToAttributeList()
{
    AttributeLists lists;
    lists.AddToAttributeList(1, "x");
    lists.AddToAttributeList(1, "x"); // duplicates are kept
    lists.AddToAttributeList(10, "y");
    for (int outside : {0, 11, -1})
        lists.AddToAttributeList(outside, "z");
    QCOMPARE(lists.row(1), (QStringList{"x", "x"}));
    QCOMPARE(lists.row(10), QStringList{"y"});
    QVERIFY(lists.row(0).isEmpty());
    QVERIFY(lists.row(11).isEmpty());
    lists.AddToAttributeList(1, "");
    QVERIFY(lists.row(1).isEmpty());
    QCOMPARE(lists.row(10), QStringList{"y"});
}

void TestAttributeLists::listsByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("cleared"); // the row's earlier items are gone
    const QStringList href = {"mailto:", "http://www.", "ftp://", "news://"};
    QTest::newRow("no keyword") << "id" << QStringList() << false;
    QTest::newRow("target") << "%target" << Targets << false;
    QTest::newRow("shape") << "shape" << Shapes << true;
    QTest::newRow("type in enctype") << "enctype" << Types << false;
    QTest::newRow("type in valuetype") << "valuetype" << Types << false;
    QTest::newRow("scroll") << "%scrolling" << QStringList{"auto", "yes", "no"} << false;
    QTest::newRow("colour then border") << "bordercolor" << Colours + Borders << false;
    QTest::newRow("frameborder") << "%frameborder" << Borders << false;
    QTest::newRow("language") << "%language" << QStringList{"javascript", "vbscript"} << true;
    QTest::newRow("align in valign") << "valign" << Aligns << true;
    QTest::newRow("face") << "%face" << QStringList{"arial", "times", "veranda"} << false;
    QTest::newRow("dir exactly") << "dir" << QStringList{"LTR", "RTL"} << false;
    QTest::newRow("dir with mark") << "%dir" << QStringList() << false;
    QTest::newRow("dir inside") << "direction" << QStringList() << false;
    QTest::newRow("case-sensitive") << "Color" << QStringList() << false;
    QTest::newRow("href") << "href" << href << true;
    QTest::newRow("href with mark") << "%href" << href << true;
    QTest::newRow("hreflang is too long") << "hreflang" << QStringList() << false;
    // A later clearing list drops what earlier keywords put in.
    QTest::newRow("target then shape") << "targetshape" << Shapes << true;
    QTest::newRow("colour then align") << "coloralign" << Aligns << true;
}

void TestAttributeLists::listsByName()
{
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    QFETCH(bool, cleared);
    RowTexts names;
    names[4] = name;
    AttributeLists lists;
    lists.AddToAttributeList(5, "preset");
    AddListsByName(lists, names, EditorState());
    QCOMPARE(lists.row(5), cleared ? items : QStringList{"preset"} + items);
    for (int n : {4, 6})
        QVERIFY(lists.row(n).isEmpty());
}

void TestAttributeLists::hrefList_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("no details") << ""
                                << "" << QStringList{"mailto:", "http://www.", "ftp://", "news://"};
    QTest::newRow("bare http") << "http://"
                               << ""
                               << QStringList{"http://", "mailto:", "http://www.", "ftp://",
                                              "news://"};
    QTest::newRow("both") << "http://me.example/"
                          << "me@example.org"
                          << QStringList{"http://me.example/", "mailto:me@example.org",
                                         "http://www.", "ftp://", "news://"};
}

void TestAttributeLists::hrefList()
{
    QFETCH(QString, url);
    QFETCH(QString, email);
    QFETCH(QStringList, items);
    EditorState user;
    user.Users_URL = url;
    user.Users_Email = email;
    AttributeLists lists;
    lists.AddToAttributeList(3, "old");
    ListHrefValues(lists, 3, user);
    QCOMPARE(lists.row(3), items);
    QCOMPARE(ListsOf("a", user).row(1), items);
}

void TestAttributeLists::cataloguePresetsComeFirst()
{
    const QStringList listStyles = {"1",    "a",      "A",      "I",
                                    "disc", "circle", "square", "-------------"};
    const AttributeLists li = ListsOf("li");
    QCOMPARE(li.row(8), listStyles + Types);
    QCOMPARE(li.row(8).size(), 18);
    QCOMPARE(ListsOf("ol").row(9), listStyles + Types);
    QCOMPARE(ListsOf("ul").row(9),
             QStringList({"disc", "circle", "square", "-------------"}) + Types);

    const AttributeLists a = ListsOf("a");
    QCOMPARE(a.row(2), Targets);
    QVERIFY(a.row(3).isEmpty());
    QCOMPARE(a.row(6), (QStringList{"LTR", "RTL"}));
    QVERIFY(a.row(7).isEmpty()); // hreflang
    QCOMPARE(a.row(8), (QStringList{"SAME", "NEXT", "PARENT", "PREVIOUS"}));
    QCOMPARE(a.row(9), Shapes);
    QCOMPARE(a.row(10), QStringList({"BUTTON", "RESET", "SUBMIT"}) + Types);

    QCOMPARE(ListsOf("frame").row(5), Colours + Borders);
    QCOMPARE(ListsOf("frame").row(5).size(), 32);
}

QTEST_GUILESS_MAIN(TestAttributeLists)
#include "test_attribute_lists.moc"
