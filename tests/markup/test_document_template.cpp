/*
 * Checks the builder of new HTML documents and of their author comment, head and body sections.
 * The text functions AuthorDetailsText, HeadSectionText and BodySectionText are compared with
 * exact strings. DocumentTemplate is run on a StringTextModel with an UndoStore to check that each
 * Construct_ call replaces the selection, places the caret and can be undone. The helpers in the
 * anonymous namespace set TemplateOptions flags by name through flag(), as the rows name them.
 */
#include <QtTest>

#include "document/string_text_model.h"
#include "document/undo_store.h"
#include "markup/document_template.h"
#include "markup/template_options.h"

namespace
{

// Every generated line ends in CRLF, so expected texts are built by joining lines with it.
const QString NL = QStringLiteral("\r\n");

QString Lines(const QStringList &lines)
{
    // join puts no separator after the last line, so callers add a final NL where the section ends
    // with one.
    return lines.join(NL);
}

// Values unlike the start values, so a field read for the wrong attribute shows.
EditorState DistinctBodyValues()
{
    EditorState state;
    // One margin value feeds all six margin attributes, so every margin row expects "7".
    state.Var_Body_margins = QStringLiteral("7");
    state.Var_Body_text = QStringLiteral("111111");
    state.Var_Body_alink = QStringLiteral("222222");
    state.Var_Body_vlink = QStringLiteral("333333");
    state.Var_Body_link = QStringLiteral("444444");
    state.Var_Body_background = QStringLiteral("bg.gif");
    state.Var_Body_bgcolor = QStringLiteral("555555");
    return state;
}

TemplateOptions Only(const QString &item, TemplateOptions options)
{
    // flag gives no pointer for a name it does not know. The options then come back unchanged,
    // which the "none" rows rely on.
    bool *flag = options.flag(item);
    if (flag) *flag = true;
    return options;
}

TemplateOptions NoHeadOptions()
{
    TemplateOptions options;
    // Clears only the head item flags; AddHead and the other section switches keep their start
    // values.
    options.head.fill(false);
    return options;
}

TemplateOptions NoBodyAttributes()
{
    TemplateOptions options;
    // Turns every body attribute off, so the tag is a bare "<body>", as bodySelectors confirms.
    options.BA_Changer(false);
    return options;
}

} // namespace

class TestDocumentTemplate : public QObject
{
    Q_OBJECT
private slots:
    void newDocumentWithStartOptions();
    void newDocumentWithNothingChecked();
    void newDocumentWithHeadOnly();
    void authorDetails_data();
    void authorDetails();
    void headOption_data();
    void headOption();
    void headWithEverythingKeepsItsOrder();
    void bodyAttribute_data();
    void bodyAttribute();
    void bodySelectors();
    void bodyInsertedIntoExistingDocument();
    void optionLookupByName();
};

void TestDocumentTemplate::newDocumentWithStartOptions()
{
    EditorState state;
    state.Users_Name = QStringLiteral("Ann Example");
    state.Users_Org = QStringLiteral("Example Org");
    state.Users_URL = QStringLiteral("http://www.example.org/");
    // Start options give the author comment, a head with generator, description, keywords and
    // title, and a body with twelve attributes.
    const TemplateOptions options;
    StringTextModel text;
    UndoStore undo(text);
    DocumentTemplate(options, state, undo).buildNewDocument(text);

    // Here the name line " Ann Example (Example Org)" is 26 characters, so "<!" and " >" are
    // padded with 24 dashes to match it.
    const QString rule(24, QLatin1Char('-'));
    const QStringList lines = {
        QStringLiteral("<!") + rule,
        QStringLiteral(" Ann Example (Example Org)"),
        QStringLiteral(" http://www.example.org/"),
        QStringLiteral(" ") + rule + QStringLiteral(">"),
        QStringLiteral("<html>"),
        QString(),
        QStringLiteral("<head>"),
        QStringLiteral("<meta name=generator content=\"Palverin Veltrano (") +
            QLatin1String(kMakerHost) + QStringLiteral(")\">"),
        QStringLiteral("<meta name=description content=\"\">"),
        QStringLiteral("<meta name=keywords content=\"\">"),
        QStringLiteral("<title></title>"),
        QStringLiteral("</head>"),
        QString(),
        QStringLiteral("<body alink=808000 background=\"\" bgcolor=ffffff bottommargin=10 "
                       "leftmargin=10 link=0000ff marginwidth=10 marginheight=10 rightmargin=10 "
                       "text=000000 topmargin=10 vlink=808000>"),
        QString(),
        QString(),
        QString(),
        QStringLiteral("</body>"),
        QString(),
        QStringLiteral("</html>"),
    };
    QCOMPARE(text.text(), Lines(lines));
    // lines.mid(0, 15) ends with the first empty line after <body>; one more NL puts the caret at
    // the start of the middle one of the three empty lines.
    QCOMPARE(text.selStart(), Lines(lines.mid(0, 15)).size() + NL.size());
    QCOMPARE(text.selLength(), 0);

    // The last section inserted is what Undo takes back.
    QCOMPARE(undo.undoCaption(), QStringLiteral("&Undo <body>"));
    undo.undo();
    // Only the body section goes: the text keeps everything up to the blank line after </head>,
    // then the blank line and </html>.
    QCOMPARE(text.text(),
             Lines(lines.mid(0, 13) + QStringList{QString(), QStringLiteral("</html>")}));
}

void TestDocumentTemplate::newDocumentWithNothingChecked()
{
    TemplateOptions options;
    // With every section off only the bare skeleton is written.
    options.AddAuthorDetails = options.AddHead = options.AddBody = false;
    EditorState state;
    StringTextModel text;
    UndoStore undo(text);
    DocumentTemplate(options, state, undo).buildNewDocument(text);
    QCOMPARE(text.text(), QStringLiteral("<html>\r\n\r\n\r\n</html>"));
    // 10 is "<html>" (6) plus two CRLFs (4).
    QCOMPARE(text.selStart(), 10); // start of the second empty line
    // Writing the skeleton itself leaves nothing to undo.
    QVERIFY(!undo.canUndo());
}

void TestDocumentTemplate::newDocumentWithHeadOnly()
{
    TemplateOptions options = NoHeadOptions();
    options.AddAuthorDetails = options.AddBody = false;
    EditorState state;
    StringTextModel text;
    UndoStore undo(text);
    DocumentTemplate(options, state, undo).buildNewDocument(text);
    // With every head item off, the <head></head> pair and the blank line after it are still
    // written, and the caret follows that blank line.
    const QString before = QStringLiteral("<html>\r\n\r\n<head>\r\n</head>\r\n\r\n");
    QCOMPARE(text.text(), before + QStringLiteral("\r\n</html>"));
    QCOMPARE(text.selStart(), before.size());
    QCOMPARE(undo.undoCaption(), QStringLiteral("&Undo <head>"));
}

void TestDocumentTemplate::authorDetails_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("org");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("comment");
    // The blank before the empty name and the one before "(" both stay, so the
    // three framing lines keep one length.
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "<!--\r\n  ()\r\n \r\n -->\r\n";
    // An empty organisation still gives an empty "()", and the URL line is written as it stands.
    QTest::newRow("name only") << "Bo"
                               << ""
                               << "x"
                               << "<!----\r\n Bo ()\r\n x\r\n ---->\r\n";
    QTest::newRow("non-ASCII counts characters")
        << QStringLiteral("J\u00f6rg") << "Z"
        << "" << QStringLiteral("<!-------\r\n J\u00f6rg (Z)\r\n \r\n ------->\r\n");
}

void TestDocumentTemplate::authorDetails()
{
    QFETCH(QString, name);
    QFETCH(QString, org);
    QFETCH(QString, url);
    QFETCH(QString, comment);
    // The text function is checked on its own first, then the same text as inserted by the
    // builder.
    QCOMPARE(AuthorDetailsText(name, org, url), comment);

    // Construct_AuthorDetails replaces the selection.
    EditorState state;
    state.Users_Name = name;
    state.Users_Org = org;
    state.Users_URL = url;
    const TemplateOptions options;
    StringTextModel text(QStringLiteral("a[sel]b"));
    UndoStore undo(text);
    // Start 1, length 5: the selection is "[sel]".
    text.setSelection(1, 5);
    DocumentTemplate(options, state, undo).Construct_AuthorDetails(text);
    QCOMPARE(text.text(), QStringLiteral("a") + comment + QStringLiteral("b"));
    // The caret ends just after the inserted comment.
    QCOMPARE(text.selStart(), 1 + comment.size());
}

void TestDocumentTemplate::headOption_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("lines");
    QTest::newRow("none") << ""
                          << ""
                          << "";
    QTest::newRow("MT_Generator") << "MT_Generator"
                                  << ""
                                  << QStringLiteral(
                                         "<meta name=generator content=\"Palverin Veltrano (") +
                                         QLatin1String(kMakerHost) + QStringLiteral(")\">\r\n");
    QTest::newRow("MT_Description") << "MT_Description"
                                    << ""
                                    << "<meta name=description content=\"\">\r\n";
    QTest::newRow("MT_Keywords") << "MT_Keywords"
                                 << ""
                                 << "<meta name=keywords content=\"\">\r\n";
    // This content is fixed text and does not depend on the state.
    QTest::newRow("MT_Expires")
        << "MT_Expires"
        << ""
        << "<meta name=expires content=\"Mon, 31 Jan 2000 00:00:00 GMT\">\r\n";
    // The refresh content is "0;" followed by Users_URL exactly as it stands, so an empty URL
    // leaves just "0;".
    QTest::newRow("MT_Refresh default URL")
        << "MT_Refresh"
        << "http://"
        << "<meta http-equiv=refresh content=\"0;http://\">\r\n";
    QTest::newRow("MT_Refresh empty URL") << "MT_Refresh"
                                          << ""
                                          << "<meta http-equiv=refresh content=\"0;\">\r\n";
    QTest::newRow("HT_Title") << "HT_Title"
                              << ""
                              << "<title></title>\r\n";
    QTest::newRow("HT_Isindex") << "HT_Isindex"
                                << ""
                                << "<isindex action=\"\" prompt=\"\" title=\"\">\r\n";
    QTest::newRow("HT_Link") << "HT_Link"
                             << ""
                             << "<link rel=\"\" href=\"\" media=\"\" methods=\"\">\r\n";
    // Script and style each bring a blank line before and after, and an empty line inside the
    // comment markers.
    QTest::newRow("HT_Script") << "HT_Script"
                               << ""
                               << "\r\n<script><!--\r\n\r\n//--></script>\r\n\r\n";
    QTest::newRow("HT_Style") << "HT_Style"
                              << ""
                              << "\r\n<style><!--\r\n\r\n--></style>\r\n\r\n";
}

void TestDocumentTemplate::headOption()
{
    QFETCH(QString, item);
    QFETCH(QString, url);
    QFETCH(QString, lines);
    EditorState state;
    state.Users_URL = url;
    // Exactly one head item is turned on, or none when item names nothing.
    const TemplateOptions options = Only(item, NoHeadOptions());
    const QString head = QStringLiteral("<head>\r\n") + lines + QStringLiteral("</head>\r\n\r\n");
    QCOMPARE(HeadSectionText(options, state), head);

    StringTextModel text(QStringLiteral("ab"));
    UndoStore undo(text);
    // An empty selection at 1, so the head is only inserted; after undo the caret is back at 1.
    text.setSelection(1, 0);
    DocumentTemplate(options, state, undo).Construct_HEAD(text);
    QCOMPARE(text.text(), QStringLiteral("a") + head + QStringLiteral("b"));
    QCOMPARE(text.selStart(), 1 + head.size());
    QCOMPARE(undo.undoCaption(), QStringLiteral("&Undo <head>"));
    undo.undo();
    QCOMPARE(text.text(), QStringLiteral("ab"));
    QCOMPARE(text.selStart(), 1);
}

void TestDocumentTemplate::headWithEverythingKeepsItsOrder()
{
    TemplateOptions options;
    options.head.fill(true);
    EditorState state;
    state.Users_URL = QStringLiteral("http://u/");
    const QString head = HeadSectionText(options, state);
    const QStringList starts = {"<head>",
                                "<meta name=generator",
                                "<meta name=description",
                                "<meta name=keywords",
                                "<meta name=expires",
                                "<meta http-equiv=refresh",
                                "<title>",
                                "<isindex",
                                "<link",
                                "<script>",
                                "<style>",
                                "</head>"};
    // Starting at -1 lets "<head>" at offset 0 pass. A missing piece gives -1 from indexOf and
    // fails, as does one found before its predecessor.
    qsizetype at = -1;
    for (const QString &start : starts) {
        const qsizetype next = head.indexOf(start);
        QVERIFY2(next > at, qPrintable(start));
        at = next;
    }
    // Style is the last item, and its trailing blank line sits just before </head>.
    QVERIFY(head.endsWith(QStringLiteral("--></style>\r\n\r\n</head>\r\n\r\n")));
}

void TestDocumentTemplate::bodyAttribute_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("tag");
    QTest::newRow("none") << ""
                          << "<body>";
    // Each row turns on one attribute. DistinctBodyValues shows which state field feeds it.
    // Attributes without a state field get fixed values such as "fixed" and "auto", or an empty
    // quoted string.
    QTest::newRow("BA_Alink") << "BA_Alink"
                              << "<body alink=222222>";
    QTest::newRow("BA_Background") << "BA_Background"
                                   << "<body background=\"bg.gif\">";
    QTest::newRow("BA_Bgcolor") << "BA_Bgcolor"
                                << "<body bgcolor=555555>";
    QTest::newRow("BA_Bgproperties") << "BA_Bgproperties"
                                     << "<body bgproperties=fixed>";
    QTest::newRow("BA_Bottommargin") << "BA_Bottommargin"
                                     << "<body bottommargin=7>";
    QTest::newRow("BA_Class") << "BA_Class"
                              << "<body class=\"\">";
    QTest::newRow("BA_Id") << "BA_Id"
                           << "<body id=\"\">";
    QTest::newRow("BA_lang") << "BA_lang"
                             << "<body lang=\"\">";
    QTest::newRow("BA_language") << "BA_language"
                                 << "<body language=\"\">";
    QTest::newRow("BA_Leftmargin") << "BA_Leftmargin"
                                   << "<body leftmargin=7>";
    QTest::newRow("BA_Link") << "BA_Link"
                             << "<body link=444444>";
    QTest::newRow("BA_Marginwidth") << "BA_Marginwidth"
                                    << "<body marginwidth=7>";
    QTest::newRow("BA_Marginheight") << "BA_Marginheight"
                                     << "<body marginheight=7>";
    QTest::newRow("BA_Rightmargin") << "BA_Rightmargin"
                                    << "<body rightmargin=7>";
    QTest::newRow("BA_scroll") << "BA_scroll"
                               << "<body scroll=auto>";
    QTest::newRow("BA_Style") << "BA_Style"
                              << "<body style=\"\">";
    QTest::newRow("BA_Text") << "BA_Text"
                             << "<body text=111111>";
    QTest::newRow("BA_Title") << "BA_Title"
                              << "<body title=\"\">";
    QTest::newRow("BA_Topmargin") << "BA_Topmargin"
                                  << "<body topmargin=7>";
    QTest::newRow("BA_Vlink") << "BA_Vlink"
                              << "<body vlink=333333>";
    QTest::newRow("BA_Onload") << "BA_Onload"
                               << "<body onload=\"\">";
    QTest::newRow("BA_Onmouseover") << "BA_Onmouseover"
                                    << "<body onmouseover=\"\">";
    QTest::newRow("BA_Onclick") << "BA_Onclick"
                                << "<body onclick=\"\">";
}

void TestDocumentTemplate::bodyAttribute()
{
    QFETCH(QString, item);
    QFETCH(QString, tag);
    const TemplateOptions options = Only(item, NoBodyAttributes());
    QCOMPARE(BodySectionText(options, DistinctBodyValues()),
             tag + QStringLiteral("\r\n\r\n\r\n\r\n</body>\r\n"));
}

void TestDocumentTemplate::bodySelectors()
{
    const EditorState state = DistinctBodyValues();
    TemplateOptions options;
    // Turns all 23 attributes on; section(NL, 0, 0) keeps only the first line, the <body> tag.
    options.BA_Changer(true);
    QCOMPARE(
        BodySectionText(options, state).section(NL, 0, 0),
        QStringLiteral("<body alink=222222 background=\"bg.gif\" bgcolor=555555 bgproperties=fixed "
                       "bottommargin=7 class=\"\" id=\"\" lang=\"\" language=\"\" leftmargin=7 "
                       "link=444444 marginwidth=7 marginheight=7 rightmargin=7 scroll=auto "
                       "style=\"\" text=111111 title=\"\" topmargin=7 vlink=333333 onload=\"\" "
                       "onmouseover=\"\" onclick=\"\">"));

    options.BA_Changer(false);
    QCOMPARE(BodySectionText(options, state).section(NL, 0, 0), QStringLiteral("<body>"));

    options.SelectDefaults();
    // SelectDefaults must bring every flag back to the value a new TemplateOptions has.
    QCOMPARE(options, TemplateOptions());

    // Values are written as they stand: no quotes added, no "#" removed.
    EditorState hash;
    hash.Var_Body_bgcolor = QStringLiteral("#FF0000");
    // The surrounding spaces show that bgcolor is neither the first nor the last attribute in the
    // start tag.
    QVERIFY(BodySectionText(options, hash).contains(QStringLiteral(" bgcolor=#FF0000 ")));
}

void TestDocumentTemplate::bodyInsertedIntoExistingDocument()
{
    const TemplateOptions options = NoBodyAttributes();
    const EditorState state;
    StringTextModel text(QStringLiteral("<p>one</p>"));
    UndoStore undo(text);
    // Start 3, length 3 covers "one".
    text.setSelection(3, 3); // "one" is replaced
    DocumentTemplate(options, state, undo).Construct_BODY(text);
    QCOMPARE(text.text(), QStringLiteral("<p><body>\r\n\r\n\r\n\r\n</body>\r\n</p>"));
    // On the middle one of the three empty lines.
    QCOMPARE(text.selStart(), QStringLiteral("<p><body>\r\n\r\n").size());
    // 23 characters are inserted and the caret lands 10 into them, so kBodyCaretBack must count 13
    // back from the section's end.
    QCOMPARE(text.selStart(), 3 + BodySectionText(options, state).size() - kBodyCaretBack);

    QCOMPARE(undo.undoCaption(), QStringLiteral("&Undo <body>"));
    undo.undo();
    // Undo restores the replaced "one" along with removing the section.
    QCOMPARE(text.text(), QStringLiteral("<p>one</p>"));
}

void TestDocumentTemplate::optionLookupByName()
{
    TemplateOptions options;
    // Names that match no option give a null pointer, and isChecked reports false for them.
    QVERIFY(!options.flag("BA_Nonexistent"));
    QVERIFY(!options.flag("MenuSUBAT_bgcolor"));
    QVERIFY(!options.isChecked("BA_Nonexistent"));
    // Names are exact, as in profiles: BA_Link is not BA_link.
    QVERIFY(!options.flag("BA_link"));
    QVERIFY(options.flag("BA_lang") != options.flag("BA_language"));

    *options.flag("MenuFile_NewFileSetup_AddHead") = false;
    QVERIFY(!options.AddHead);
    QVERIFY(options.isChecked("MT_Keywords"));
    QVERIFY(!options.isChecked("MT_Expires"));
    // Changing one field makes the options compare unequal to fresh ones.
    QVERIFY(options != TemplateOptions());
}

// Creates a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(TestDocumentTemplate)
#include "test_document_template.moc"
