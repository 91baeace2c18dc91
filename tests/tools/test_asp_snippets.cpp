#include <QtTest>

#include "document/string_text_model.h"
#include "document/undo_store.h"
#include "tools/snippets/asp_snippets.h"

#include <set>

Q_DECLARE_METATYPE(AspAction)

class TestAspSnippets : public QObject
{
    Q_OBJECT
private slots:
    void insert_data();
    void insert();
    void tableFollowsTheActions();
    void undoBringsBackTheSelection();
    void serverVariables();
    void heading_data();
    void heading();
};

void TestAspSnippets::insert_data()
{
    QTest::addColumn<AspAction>("action");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("label");

    using A = AspAction;
    QTest::newRow("tag around selection") << A::Tag << "x" << 0 << 1 << ""
                                          << "<% x %>" << 7 << "ASP Tag";
    QTest::newRow("tag, caret between the blanks") << A::Tag << "" << 0 << 0 << ""
                                                   << "<%  %>" << 3 << "ASP Tag";
    QTest::newRow("output around selection") << A::Output << "[ab]" << 1 << 2 << ""
                                             << "[<%= ab %>]" << 10 << "ASP Output";
    QTest::newRow("output at caret") << A::Output << "ab" << 1 << 0 << ""
                                     << "a<%=  %>b" << 5 << "ASP Output";
    QTest::newRow("if, caret just after the selection") << A::If << "c" << 0 << 1 << ""
                                                        << "<% If c %>" << 7 << "ASP If";
    QTest::newRow("if, three blanks") << A::If << "" << 0 << 0 << ""
                                      << "<% If   %>" << 7 << "ASP If";
    QTest::newRow("else, caret just after the selection") << A::Else << "c" << 0 << 1 << ""
                                                          << "<% Else c %>" << 9 << "ASP Else";
    QTest::newRow("else, three blanks") << A::Else << "" << 0 << 0 << ""
                                        << "<% Else   %>" << 9 << "ASP Else";
    QTest::newRow("end if replaces the selection") << A::EndIf << "xyz" << 1 << 1 << ""
                                                   << "x<% End If %>z" << 13 << "ASP End If";
    QTest::newRow("end if at caret") << A::EndIf << "" << 0 << 0 << ""
                                     << "<% End If %>" << 12 << "ASP End If";
    QTest::newRow("server variable replaces the selection")
        << A::ServerVariable << "[sel]" << 1 << 3 << "REMOTE_ADDR"
        << "[<%= Request.ServerVariables(\"REMOTE_ADDR\") %>\r\n]" << 48 << "ASP Server Variable";
    QTest::newRow("include: selection before the box")
        << A::Include << "a.inc" << 0 << 5 << "box.inc"
        << "<!--#include file=\"a.inc\"-->" << 28 << "ASP Include";
    QTest::newRow("include: empty box, caret between the quotes")
        << A::Include << "" << 0 << 0 << ""
        << "<!--#include file=\"\"-->" << 19 << "ASP Include";
    QTest::newRow("include: the box's file")
        << A::Include << "" << 0 << 0 << "top.inc"
        << "<!--#include file=\"top.inc\"-->" << 30 << "ASP Include";
    QTest::newRow("selection over lines kept whole") << A::Tag << "a\r\nb" << 0 << 4 << ""
                                                     << "<% a\r\nb %>" << 10 << "ASP Tag";
}

void TestAspSnippets::insert()
{
    QFETCH(AspAction, action);
    QFETCH(QString, before);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, value);
    QFETCH(QString, after);
    QFETCH(int, caret);
    QFETCH(QString, label);

    StringTextModel text(before);
    UndoStore undo(text);
    text.setSelection(selStart, selLength);
    ApplyAspInsert(AspInsertFor(action), text, undo, value);

    QCOMPARE(text.text(), after);
    QCOMPARE(text.selStart(), caret);
    QCOMPARE(text.selLength(), 0);
    QVERIFY(undo.canUndo());
    QCOMPARE(undo.undoCaption(), QStringLiteral("&Undo ") + label);
}

void TestAspSnippets::tableFollowsTheActions()
{
    for (AspAction action : {AspAction::Tag, AspAction::Output, AspAction::If, AspAction::Else,
                             AspAction::EndIf, AspAction::ServerVariable, AspAction::Include})
        QCOMPARE(int(AspInsertFor(action).action), int(action));
}

void TestAspSnippets::undoBringsBackTheSelection()
{
    StringTextModel text("say hello");
    UndoStore undo(text);
    text.setSelection(4, 5);
    ApplyAspInsert(AspInsertFor(AspAction::Output), text, undo);
    undo.undo();
    QCOMPARE(text.text(), QStringLiteral("say hello"));
}

void TestAspSnippets::serverVariables()
{
    const QStringList &names = AspServerVariables();
    QCOMPARE(names.size(), 20);
    QCOMPARE(names.first(), QStringLiteral("ALL_HTTP"));
    QCOMPARE(names.last(), QStringLiteral("SERVER_SOFTWARE"));
    QCOMPARE(std::set<QString>(names.begin(), names.end()).size(), size_t(20));
    QStringList sorted = names;
    sorted.sort();
    QCOMPARE(names, sorted);
}

void TestAspSnippets::heading_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<QString>("heading");
    QTest::newRow("wide") << 20000 << "Active Server Pages ";
    QTest::newRow("just over 7000") << 7001 << "Active Server Pages ";
    QTest::newRow("7000") << 7000 << "ASP ";
    QTest::newRow("just over 4500") << 4501 << "ASP ";
    QTest::newRow("4500") << 4500 << "";
    QTest::newRow("negative on a tiny window") << -300 << "";
}

void TestAspSnippets::heading()
{
    QFETCH(int, twips);
    QFETCH(QString, heading);
    QCOMPARE(AspHeadingText(twips), heading);
}

QTEST_GUILESS_MAIN(TestAspSnippets)
#include "test_asp_snippets.moc"
