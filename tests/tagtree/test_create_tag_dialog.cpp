#include <QtTest>

#include "fake_host.h"
#include "sandbox.h"
#include "tagtree/create_tag_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

template <typename T> T *Child(QWidget *dialog, const QString &name)
{
    T *child = dialog->findChild<T *>(name);
    if (!child) qWarning("no child %s", qPrintable(name));
    return child;
}

QLabel *Label(QWidget *d, int n)
{
    return Child<QLabel>(d, "Label" + QString::number(n));
}
QComboBox *Combo(QWidget *d, int n)
{
    return Child<QComboBox>(d, "Combo" + QString::number(n));
}
QPushButton *CssButton(QWidget *d, int n)
{
    return Child<QPushButton>(d, "btnCSSEdit" + QString::number(n));
}

// The rows' state once Timer1 has finished them: for each row "hidden", or
// the label text with "*" for bold, "+" for the marker and "C" for "CSS...".
QStringList Rows(QWidget *d)
{
    QStringList rows;
    for (int n = 1; n <= 10; ++n) {
        if (!Label(d, n)->isVisibleTo(d)) {
            rows << (Combo(d, n)->isVisibleTo(d) ? "combo without label" : "hidden");
            continue;
        }
        QString row = Label(d, n)->text();
        if (Label(d, n)->font().bold()) row += '*';
        if (Label(d, n + 10)->text() == "++") row += '+';
        if (CssButton(d, n)->isVisibleTo(d)) row += 'C';
        rows << row;
    }
    return rows;
}

bool WaitForTimer(QWidget *d)
{
    auto *timer = d->findChild<QTimer *>("Timer1");
    return timer && QTest::qWaitFor([timer] { return !timer->isActive(); }, 2000);
}

} // namespace

class TestCreateTagDialog : public QObject
{
    Q_OBJECT
private slots:
    void anchorFilledAndAccepted();
    void pluginRowsWithStyleEditor();
    void enterAcceptsEscapeCancels();
};

void TestCreateTagDialog::anchorFilledAndAccepted()
{
    FakeHost host;
    host.text.setText("<p></p>");
    host.text.setSelection(3, 0);
    QStringList rows, items;
    QString title;
    Qt::WindowFlags flags;
    OnNextModal([&](QWidget *d) {
        QVERIFY(WaitForTimer(d));
        title = d->windowTitle();
        flags = d->windowFlags();
        rows = Rows(d);
        for (int i = 0; i < Combo(d, 2)->count(); ++i)
            items << Combo(d, 2)->itemText(i);
        Combo(d, 1)->setEditText("index.html");
        Combo(d, 2)->setCurrentIndex(1); // "_blank" chosen from the list
        QTest::mouseClick(Child<QPushButton>(d, "Command2"), Qt::LeftButton);
    });
    RunCatalogueEntry(host, *FindTagEntry("a"));

    QCOMPARE(title, QStringLiteral("<a>"));
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QCOMPARE(rows, (QStringList{"href*+", "target*+", "accesskey", "charset", "coords", "dir+",
                                "hreflang", "rel+", "shape+", "type+"}));
    QCOMPARE(items, (QStringList{"_self", "_blank", "_top", "_parent"}));
    const QString tag = "<a href=\"index.html\" target=\"_blank\"></a>";
    QCOMPARE(host.text.text(), "<p>" + tag + "</p>");
    QCOMPARE(host.text.selStart(), 3 + tag.size() - 4);
    QCOMPARE(host.undo.undoCaption(), QStringLiteral("&Undo <a>"));
    QCOMPARE(host.calls, QStringList{"focus"});
}

void TestCreateTagDialog::pluginRowsWithStyleEditor()
{
    // A plugin-style tag: any names, gaps, a main tenth row.
    TagDialogRequest request;
    request.names = {"%style", "Style", "Color", "", "", "", "", "", "", "%tenth"};
    request.defaults[9] = "10";
    request.caption = "<my>";
    request.FirstBit = "<my";
    request.LastBit = "/>";
    FakeHost host;
    host.styleText = "color:red;";
    QStringList rows;
    OnNextModal([&](QWidget *d) {
        QVERIFY(WaitForTimer(d));
        rows = Rows(d);
        QCOMPARE(Combo(d, 10)->currentText(), QStringLiteral("10"));
        CssButton(d, 2)->click();
        QCOMPARE(Combo(d, 2)->currentText(), QStringLiteral("color:red;"));
        host.styleText.reset(); // the editor left without Done
        CssButton(d, 1)->click();
        QCOMPARE(Combo(d, 1)->currentText(), QString());
        Child<QPushButton>(d, "Command2")->click();
    });
    ShowTagDialog(host, request);
    QCOMPARE(rows, (QStringList{"style*C", "StyleC", "Color", "hidden", "hidden", "hidden",
                                "hidden", "hidden", "hidden", "tenth*"}));
    QCOMPARE(host.calls, (QStringList{"style 2", "style 1", "focus"}));
    QCOMPARE(host.text.text(), QStringLiteral("<my Style=\"color:red;\" tenth=\"10\"/>"));
}

void TestCreateTagDialog::enterAcceptsEscapeCancels()
{
    FakeHost host;
    OnNextModal([&](QWidget *d) {
        QLineEdit *edit = Combo(d, 1)->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, "a");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    RunCatalogueEntry(host, *FindTagEntry("b"));
    QCOMPARE(host.text.text(), QStringLiteral("<b class=\"a\"></b>"));

    host.text.setText("keep");
    host.text.setSelection(0, 4);
    host.calls.clear();
    OnNextModal([&](QWidget *d) {
        Combo(d, 1)->setEditText("x");
        QTest::keyClick(Combo(d, 1)->lineEdit(), Qt::Key_Escape);
    });
    RunCatalogueEntry(host, *FindTagEntry("b"));
    QCOMPARE(host.text.text(), QStringLiteral("keep"));
    QCOMPARE(host.calls, QStringList{"focus"});
}

QTEST_MAIN(TestCreateTagDialog)
#include "test_create_tag_dialog.moc"
