#include <QtTest>

#include "plugins/file_list_style.h"
#include "plugins/plugin_script.h"
#include "sandbox.h"

// Reading plugin files: which lines are commands, what each command takes,
// and the limits that hold over the whole run.
class TestPluginScript : public QObject
{
    Q_OBJECT
private slots:
    void effects_data();
    void effects();
    void hugeLineAndDevicesReadSafely();
    void paletteColour_data();
    void paletteColour();
    void fileStyleSettingsStandAlone();
    void summary();
};

namespace
{

QString Join(const RowTexts &names)
{
    QStringList list(names.begin(), names.end());
    while (!list.isEmpty() && list.last().isEmpty())
        list.removeLast();
    return list.join(QLatin1Char(';'));
}

// One line of text per effect, so a table row can state the expected result.
struct Describe {
    QString operator()(const CaptionEffect &e) const { return "caption|" + e.DefaultCaption; }
    QString operator()(const LinkEffect &e) const
    {
        return QString("link %1|%2|%3").arg(e.index).arg(e.caption, e.command);
    }
    QString operator()(const FileStyleEffect &e) const
    {
        return QStringList{"style", e.fontName, e.fontSize, e.foreground, e.background}.join('|');
    }
    QString operator()(const MessageEffect &e) const
    {
        return QStringList{"message", e.mainLine, e.description, e.caption}.join('|');
    }
    QString operator()(const TagEffect &e) const
    {
        const PluginTagRecord &r = e.record;
        return QStringList{"tag " + QString::number(e.number),
                           e.key(),
                           e.parentKey,
                           e.label(),
                           QString::number(e.picture),
                           Join(r.names),
                           r.caption,
                           r.FirstBit,
                           r.LastBit,
                           r.BackHowManySpaces}
            .join('|');
    }
    QString operator()(const LimitEffect &e) const { return "limit|" + e.text; }
};

QByteArray TagBlock(const QByteArray &parent, const QByteArray &name)
{
    return "set tag\r\n" + parent + "\r\n" + name +
           "\r\n8\r\nhref\r\n%name\r\n\r\n\r\n\r\n\r\n\r\n"
           "\r\n\r\n\r\n<" +
           name + ">\r\n<" + name + "\r\n></" + name + ">\r\n" +
           QByteArray::number(name.size() + 3) + "\r\n";
}

QString TagLine(int number, const QString &parent, const QString &name)
{
    return QString("tag %1|plugin%1|%2|<%3>|8|href;%name|<%3>|<%3|></%3>|%4")
        .arg(number)
        .arg(parent, name)
        .arg(name.size() + 3);
}

} // namespace

void TestPluginScript::effects_data()
{
    QTest::addColumn<QByteArray>("file"); // null: no such file
    QTest::addColumn<int>("linksMade");
    QTest::addColumn<int>("tagsStored");
    QTest::addColumn<QStringList>("expected"); // "{config}" stands for the settings directory
    QTest::addColumn<bool>("stopped");

    QTest::newRow("no keyword lines")
        << QByteArray("# my plugin\r\n\r\nset  caption\r\n") << -1 << 0 << QStringList() << false;
    QTest::newRow("missing file") << QByteArray() << -1 << 0 << QStringList() << false;
    QTest::newRow("empty file") << QByteArray("") << -1 << 0 << QStringList() << false;
    QTest::newRow("caption") << QByteArray("set caption\r\nSite Builder\r\n") << -1 << 0
                             << QStringList{"caption| - Site Builder"} << false;
    QTest::newRow("caption cut at a comma, the rest read as a line")
        << QByteArray("set caption\r\n  Site, set message\r\nset caption\r\nA,set message\r\n"
                      "main\r\ndesc\r\nbox\r\n")
        << -1 << 0 << QStringList{"caption| - Site", "caption| - A", "message|main|desc|box"}
        << false;
    QTest::newRow("quoted caption keeps its comma")
        << QByteArray("set caption\r\n \"Site, Builder\"\r\n") << -1 << 0
        << QStringList{"caption| - Site, Builder"} << false;
    QTest::newRow("keywords with other capitals or a blank are plain lines")
        << QByteArray("Set caption\r\nX\r\nset caption \r\nY\r\nSET TAG\r\n") << -1 << 0
        << QStringList() << false;
    QTest::newRow("argument lines are never commands")
        << QByteArray("set message\r\nset caption\r\nset tag\r\nset out\r\n") << -1 << 0
        << QStringList{"message|set caption|set tag|set out"} << false;
    QTest::newRow("link with {win} in any capitals")
        << QByteArray("set out\r\nEdit in tool\r\n{WiN}tool.sh -x\r\nt\r\n") << -1 << 0
        << QStringList{"link 0|Edit in tool|t{config}/tool.sh -x"} << false;
    QTest::newRow("{win} elsewhere stays") << QByteArray("set out\r\nA\r\nrun {win}\r\nf\r\n") << 4
                                           << 0 << QStringList{"link 5|A|frun {win}"} << false;
    QTest::newRow("long and empty kind lines")
        << QByteArray("set out\r\nA\r\nprog\r\nTx\r\nset out\r\nB\r\nfprog\r\n\r\n") << -1 << 0
        << QStringList{"link 0|A|Txprog", "link 1|B|fprog"} << false;
    QTest::newRow("filestyle lines as written")
        << QByteArray("set filestyle\r\nCourier\r\n10.5\r\n0\r\n15\r\n") << -1 << 0
        << QStringList{"style|Courier|10.5|0|15"} << false;
    QTest::newRow("tag under forms written in small letters")
        << TagBlock("forms", "mytag") << -1 << 0 << QStringList{TagLine(1, "Forms", "mytag")}
        << false;
    QTest::newRow("tag numbers go on from earlier plugins")
        << TagBlock("WebLangs", "x") + TagBlock("PLUGS", "y") << -1 << 41
        << QStringList{TagLine(42, "Weblangs", "x"), TagLine(43, "Plugs", "y")} << false;
    QTest::newRow("block cut short by the end of the file")
        << QByteArray("set tag\r\nlists\r\nli2") << -1 << 0
        << QStringList{"tag 1|plugin1|Lists|<li2>|0|||||"} << false;
    QTest::newRow("link cut short") << QByteArray("set out\r\nOnly a caption") << -1 << 0
                                    << QStringList{"link 0|Only a caption|"} << false;
    QTest::newRow("the 31st link stops the read")
        << QByteArray("set out\r\nA\r\na\r\nf\r\nset out\r\nB\r\nb\r\nf\r\nset caption\r\nX\r\n")
        << 28 << 0 << QStringList{"link 29|A|fa", "limit|" + LinkLimitText} << true;
    QTest::newRow("the 1001st tag stops the read")
        << TagBlock("forms", "a") + TagBlock("forms", "b") << -1 << 999
        << QStringList{TagLine(1000, "Forms", "a"), "limit|" + TagLimitText} << true;
    QTest::newRow("no tag once 1000 are stored")
        << QByteArray("set caption\r\nA\r\n") + TagBlock("forms", "a") << -1 << 1000
        << QStringList{"caption| - A", "limit|" + TagLimitText} << true;
    QTest::newRow("Latin-1 file") << QByteArray("set caption\r\ncaf\xe9 \xbb\r\n") << -1 << 0
                                  << QStringList{QString::fromUtf8("caption| - café »")} << false;
    QTest::newRow("UTF-8 file") << QByteArray("set caption\r\ncaf\xc3\xa9\r\n") << -1 << 0
                                << QStringList{QString::fromUtf8("caption| - café")} << false;
    QTest::newRow("lone LF and lone CR end lines")
        << QByteArray("set caption\nA\rset message\r\nm\nd\rc") << -1 << 0
        << QStringList{"caption| - A", "message|m|d|c"} << false;
    QTest::newRow("binary file") << QByteArray("\x00\x01set tag\x00\xff\xfe", 9) << -1 << 0
                                 << QStringList() << false;
}

void TestPluginScript::effects()
{
    QFETCH(QByteArray, file);
    QFETCH(int, linksMade);
    QFETCH(int, tagsStored);
    QFETCH(QStringList, expected);
    QFETCH(bool, stopped);
    Sandbox box;
    const QString path = file.isNull() ? box.root() + "/none.vlp" : box.writeFile("p.vlp", file);
    expected.replaceInStrings("{config}", box.configDir());

    const PluginScript script = ReadPluginScript(path, linksMade, tagsStored);
    QStringList got;
    for (const PluginEffect &effect : script.effects)
        got << std::visit(Describe(), effect);
    QCOMPARE(got, expected);
    QCOMPARE(script.stopped, stopped);
}

void TestPluginScript::hugeLineAndDevicesReadSafely()
{
    Sandbox box;
    // Lines far longer than a read chunk: one whose CR LF is split between
    // two chunks, one whose last character is.
    const QByteArray head = "set caption\r\n";
    const QByteArray crSplit(64 * 1024 - head.size() - 1, 'x');
    const QByteArray charSplit = QByteArray(64 * 1024 - head.size() - 1, 'y') + "\xc3\xa9";
    for (const QByteArray &caption : {crSplit, charSplit}) {
        const QString path =
            box.writeFile("big.vlp", head + caption + "\r\nset message\r\na\r\nb\r\nc");
        const PluginScript script = ReadPluginScript(path, -1, 0);
        QCOMPARE(script.effects.size(), 2);
        QCOMPARE(std::get<CaptionEffect>(script.effects[0]).DefaultCaption,
                 QStringLiteral(" - ") + QString::fromUtf8(caption));
        QCOMPARE(std::get<MessageEffect>(script.effects[1]).caption, QStringLiteral("c"));
    }
    // A device or a directory is no plugin: reading a device would never end.
    QVERIFY(ReadPluginScript("/dev/zero", -1, 0).effects.isEmpty());
    QVERIFY(ReadPluginScript(box.root(), -1, 0).effects.isEmpty());
}

void TestPluginScript::paletteColour_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("colour"); // "" for none
    QTest::newRow("0 black") << "0"
                             << "#000000";
    QTest::newRow("1 blue") << "1"
                            << "#000080";
    QTest::newRow("7 white") << "7"
                             << "#c0c0c0";
    QTest::newRow("15 bright white") << "15"
                                     << "#ffffff";
    QTest::newRow("blanks around") << " 12 "
                                   << "#ff0000";
    QTest::newRow("rounded") << "6.6"
                             << "#c0c0c0";
    QTest::newRow("16 out of range") << "16"
                                     << "";
    QTest::newRow("negative") << "-1"
                              << "";
    QTest::newRow("not a number") << "red"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPluginScript::paletteColour()
{
    QFETCH(QString, number);
    QFETCH(QString, colour);
    const std::optional<QColor> got = PaletteColour(number);
    QCOMPARE(got ? got->name() : QString(), colour);
}

void TestPluginScript::fileStyleSettingsStandAlone()
{
    const FileListStyle good = ResolveFileListStyle({"Courier", "12", "0", "15"});
    QCOMPARE(good.fontName.value_or(QString()), QStringLiteral("Courier"));
    QCOMPARE(good.fontSize.value_or(0), 12.0);
    QCOMPARE(good.foreground->name(), QStringLiteral("#000000"));
    QCOMPARE(good.background->name(), QStringLiteral("#ffffff"));
    // Each bad line leaves only its own setting out.
    const FileListStyle bad = ResolveFileListStyle({"", "big", "16", "9"});
    QVERIFY(!bad.fontName && !bad.fontSize && !bad.foreground);
    QCOMPARE(bad.background->name(), QStringLiteral("#0000ff"));
    QVERIFY(!ResolveFileListStyle({"A", "-3", "", ""}).fontSize);
}

void TestPluginScript::summary()
{
    Sandbox box;
    const QString path =
        box.writeFile("all.vlp", "set caption\r\n\"Site, Builder\"\r\n"
                                 "set out\r\nTidy\r\n/usr/bin/tidy -m\r\nt\r\n"
                                 "set out\r\nShout\r\n{win}shout\r\nT\r\n"
                                 "set filestyle\r\nCourier\r\n9\r\n1\r\n14\r\n"
                                 "set message\r\nHello\r\nA plugin\r\nGreeting\r\n" +
                                     TagBlock("forms", "one") +
                                     "set tag\r\nforms\r\ntwo\r\n8\r\nset caption\r\nLate\r\n");
    const QStringList expected = {
        "Set caption to: Site, Builder",
        "Add App Link:",
        "   Caption: Tidy",
        "   Command Line: /usr/bin/tidy -m <current file>",
        "Add App Link:",
        "   Caption: Shout",
        // Only a small "t" marks the current file here, though a "T" link runs as one.
        "   Command Line: " + box.configDir() + "/shout",
        "Change scheme:",
        "   Set font to: Courier",
        "   Set font size to: 9",
        "   Set foreground colour to: 1",
        "   Set background colour to: 14",
        "Display dialog: ",
        "   Caption: Greeting",
        "   Main Line: Hello",
        "   Description: A plugin",
        "Create tag: <one>",
        "Create tag: <two>",
        // The summary reads only a tag's first three lines; a keyword among
        // the rest counts.
        "Set caption to: Late",
    };
    QCOMPARE(DescribePluginLines(path), expected);
    QVERIFY(DescribePluginLines(box.root() + "/gone.vlp").isEmpty());
}

QTEST_GUILESS_MAIN(TestPluginScript)
#include "test_plugin_script.moc"
