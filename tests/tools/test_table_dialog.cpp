/*
 * Drives the table creator window and the CSV import through their named controls and checks what
 * ends up in a StringTextModel and its UndoStore. A modal window is handled by registering a
 * callback with OnNextModal before the call that opens it. The callback acts on the window while
 * it is up and must leave it closed so the opening call can return. init resets the shared editor
 * state and the file dialog's starting place before each test, and the CSV tests point that place
 * at a Sandbox folder.
 */
#include <QtTest>

#include "document/string_text_model.h"
#include "document/undo_store.h"
#include "filepane/volumes.h"
#include "sandbox.h"
#include "state/editor_state.h"
#include "tools/tables/csv_import_dialog.h"
#include "tools/tables/insert_table_dialog.h"
#include "filepane/uc_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

// The table creator window and the CSV import, driven through their controls
// as the user would.
class TestTableDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void freshWindow();
    void shapedTableInsertedOnDone();
    void deletingTheLastRowOrColumnKeepsIt_data();
    void deletingTheLastRowOrColumnKeepsIt();
    void changeTintsTheGrid_data();
    void changeTintsTheGrid();
    void closeBoxInsertsNothing();
    void csvImportThroughTheFileDialog();
    void csvMissingFileReported();
};

namespace
{

// Finds a control by object name anywhere below the window; if the control is missing, its name is
// logged and null is returned.
template <typename T> T *Child(QWidget *window, const char *name)
{
    T *child = window->findChild<T *>(QLatin1String(name));
    if (!child) qWarning("no control %s", name);
    return child;
}

// The click goes through QTest, so the button's clicked signal fires as it would for a real mouse
// press.
void Click(QWidget *window, const char *button)
{
    QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton);
}

// Label1 is the dimension label, which each shape button rewrites.
QString LabelText(QWidget *window)
{
    return Child<QLabel>(window, "Label1")->text();
}

// Runs `steps` on the table creator once it is up; a window the steps left
// open (a failed check) is closed so the test cannot hang.
void RunTableCreator(TextModel &text, UndoStore &undo, std::function<void(QDialog *)> steps)
{
    OnNextModal(
        [steps](QWidget *w) {
            // The callback receives a QWidget; casting to QDialog gives access to reject.
            auto *window = qobject_cast<QDialog *>(w);
            steps(window);
            // The window is rejected only if it is still visible, so a window the steps already
            // closed is left alone.
            if (window->isVisible()) window->reject();
        },
        QStringLiteral("InsertTable"));
    // This call does not return while the creator is open, and the callback above runs inside it.
    ShowTableCreator(text, undo, nullptr);
}

} // namespace

void TestTableDialog::init()
{
    // Runs before every test, so no test inherits shared values or a file dialog starting place
    // from another.
    Shared() = ProgramValues();
    SetFileDialogHome(nullptr);
}

void TestTableDialog::freshWindow()
{
    InsertTable window;
    QCOMPARE(window.objectName(), QStringLiteral("InsertTable"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Insert Table - [Veltrano]"));
    // There are no minimise or maximise buttons but there is a close box, and since the minimum
    // and maximum sizes are equal, the window cannot be resized.
    QVERIFY(!(window.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.minimumSize(), window.maximumSize());

    // Refreshed on load, so it already ends in a full stop.
    auto *label = Child<QLabel>(&window, "Label1");
    QCOMPARE(label->text(), QStringLiteral("Current dimensions: 1 x 1."));
    QCOMPARE(label->font().pointSize(), 12);
    QVERIFY(label->alignment() & Qt::AlignHCenter);

    auto *grid = Child<QTableWidget>(&window, "Flex1");
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->columnCount(), 1);
    // Both headers are hidden, so the grid shows only its cells.
    QVERIFY(!grid->horizontalHeader()->isVisible());
    QVERIFY(!grid->verticalHeader()->isVisible());

    const std::pair<const char *, const char *> buttons[] = {
        {"Command1", "Add &Row"},       {"Command2", "Add &Column"}, {"Command3", "&Delete Row"},
        {"Command4", "De&lete Column"}, {"Command5", "Done"},        {"Command6", "&Change"}};
    for (const auto &[name, caption] : buttons)
        QCOMPARE(Child<QPushButton>(&window, name)->text(), QLatin1String(caption));
    // Done is the default button, so pressing Enter in the window presses it.
    QVERIFY(Child<QPushButton>(&window, "Command5")->isDefault());

    // The frame's doubled ampersand shows as one.
    auto *shape = Child<QPushButton>(&window, "Command1")->parentWidget();
    QCOMPARE(qobject_cast<QGroupBox *>(shape)->title(), QStringLiteral("Rows && Columns"));
    // The other three shape buttons share the Add Row button's frame.
    for (const char *name : {"Command2", "Command3", "Command4"})
        QCOMPARE(Child<QPushButton>(&window, name)->parentWidget(), shape);
    auto *background =
        qobject_cast<QGroupBox *>(Child<QComboBox>(&window, "Combo1")->parentWidget());
    QVERIFY(background);
    QCOMPARE(background->title(), QStringLiteral("Background"));

    const std::pair<const char *, const char *> combos[] = {
        {"Combo1", "Transparent"}, {"Combo2", "100%"}, {"Combo3", "100%"}};
    for (const auto &[name, text] : combos) {
        auto *combo = Child<QComboBox>(&window, name);
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->currentText(), QLatin1String(text));
    }
    // Combo1 holds the 14 background choices; item 8 of the width and height lists is the largest
    // pixel size, 1024 and 768.
    QCOMPARE(Child<QComboBox>(&window, "Combo1")->count(), 14);
    QCOMPARE(Child<QComboBox>(&window, "Combo2")->itemText(8), QStringLiteral("1024"));
    QCOMPARE(Child<QComboBox>(&window, "Combo3")->itemText(8), QStringLiteral("768"));

    const std::pair<const char *, const char *> captions[] = {
        {"Label2", "Table Width:"},
        {"Label3", "Table Height:"},
        {"Label4", "Add this text in every cell:"}};
    for (const auto &[name, text] : captions)
        QCOMPARE(Child<QLabel>(&window, name)->text(), QLatin1String(text));
    // The caption's buddy is the cell-text field, so its mnemonic focuses that field.
    QCOMPARE(Child<QLabel>(&window, "Label4")->buddy(), Child<QLineEdit>(&window, "Additional"));
    QCOMPARE(Child<QLineEdit>(&window, "Additional")->text(), QString());
    auto *check = Child<QCheckBox>(&window, "Check1");
    QCOMPARE(check->text(), QStringLiteral("&GridRef cells (eg: <!-- 1,5 -->)"));
    QVERIFY(!check->isChecked());

    // Left unchanged, the window's markup is the 1 x 1 table with no cell text.
    QCOMPARE(window.tableMarkup(), QStringLiteral("<table>\r\n<tr><td>\r\n</td></tr></table>\r\n"));
}

void TestTableDialog::shapedTableInsertedOnDone()
{
    StringTextModel text(QStringLiteral("[OLD]"));
    // Selects OLD inside the brackets, so the table must replace it and keep both brackets.
    text.setSelection(1, 3);
    UndoStore undo(text);
    QStringList labels;
    RunTableCreator(text, undo, [&](QDialog *window) {
        const QRect screen = window->screen()->availableGeometry();
        // The window must be centred across to within one pixel and sit above the screen's middle
        // down.
        QVERIFY(qAbs(window->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(window->frameGeometry().center().y() < screen.center().y());

        // Traced as columns x rows: add column gives 2 x 1, add column 3 x 1, add row 3 x 2, add
        // column 4 x 2, and delete column 3 x 2, the grid checked below.
        for (const char *button : {"Command2", "Command2", "Command1", "Command2", "Command4"}) {
            Click(window, button);
            labels << LabelText(window);
        }
        auto *grid = Child<QTableWidget>(window, "Flex1");
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->columnCount(), 3);
        // The typed entity becomes the text of every cell, placed after the cell's grid reference.
        QTest::keyClicks(Child<QLineEdit>(window, "Additional"), QStringLiteral("&nbsp;"));
        // Ticking the box makes each cell start with a comment giving its row and column.
        Child<QCheckBox>(window, "Check1")->click();
        // Width and height are offered but do not reach the markup.
        Child<QComboBox>(window, "Combo2")->setEditText(QStringLiteral("640"));
        Click(window, "Command5");
        // Done closes the window itself, so the helper's reject is never reached.
        QVERIFY(!window->isVisible());
    });
    // A failing check inside the callback only returns from the lambda, so the test's failure flag
    // is checked here before going on.
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(labels, QStringList({"Current dimensions: 2 x 1.", "Current dimensions: 3 x 1.",
                                  "Current dimensions: 3 x 2.", "Current dimensions: 4 x 2.",
                                  "Current dimensions: 3 x 2."}));
    // Rebuilds the expected markup row by row; grid references count from 1 and give the row
    // first.
    QString cells[2];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            cells[i] +=
                QStringLiteral("<td>\r\n<!-- %1, %2 -->\r\n&nbsp;\r\n</td>").arg(i + 1).arg(j + 1);
    const QString table = QStringLiteral("<table>\r\n<tr>") + cells[0] +
                          QStringLiteral("</tr><tr>") + cells[1] +
                          QStringLiteral("</tr></table>\r\n");
    QCOMPARE(text.text(), QStringLiteral("[") + table + QStringLiteral("]"));
    // The caret ends just after the inserted table, one character in because of the opening
    // bracket.
    QCOMPARE(text.selStart(), 1 + table.size());
    // The insert is a single undo step, and undoing it brings back the selected text.
    QCOMPARE(undo.undoCaption(), QStringLiteral("&Undo Insert Table"));
    undo.undo();
    QCOMPARE(text.text(), QStringLiteral("[OLD]"));
}

void TestTableDialog::deletingTheLastRowOrColumnKeepsIt_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("Delete Row") << QByteArray("Command3");
    QTest::newRow("Delete Column") << QByteArray("Command4");
}

void TestTableDialog::deletingTheLastRowOrColumnKeepsIt()
{
    QFETCH(QByteArray, button);
    InsertTable window;
    window.show();
    auto *label = Child<QLabel>(&window, "Label1");
    // The stale text shows that the click rewrites the label even when nothing can be deleted.
    label->setText(QStringLiteral("stale"));
    Click(&window, button.constData());
    // Deleting from a 1 x 1 grid keeps one row and one column.
    QCOMPARE(window.rows(), 1);
    QCOMPARE(window.columns(), 1);
    QCOMPARE(label->text(), QStringLiteral("Current dimensions: 1 x 1."));
}

void TestTableDialog::changeTintsTheGrid_data()
{
    QTest::addColumn<QStringList>("typed"); // each followed by "&Change"
    QTest::addColumn<QColor>("tint");
    QTest::newRow("listed red") << QStringList{"ff0000"} << QColor(255, 0, 0);
    QTest::newRow("typed olive") << QStringList{"808000"} << QColor(128, 128, 0);
    // Only the last Change counts: a known entry replaces the tint, while text GridTintFor does
    // not know, such as upper case or a blank, leaves the earlier tint in place.
    QTest::newRow("Transparent is white")
        << QStringList{"000080", "Transparent"} << QColor(255, 255, 255);
    QTest::newRow("unknown text keeps the tint")
        << QStringList{"008000", "FF0000"} << QColor(0, 128, 0);
    QTest::newRow("blank keeps the tint") << QStringList{"c0c0c0", ""} << QColor(192, 192, 192);
}

void TestTableDialog::changeTintsTheGrid()
{
    QFETCH(QStringList, typed);
    QFETCH(QColor, tint);
    InsertTable window;
    window.show();
    auto *combo = Child<QComboBox>(&window, "Combo1");
    for (const QString &text : typed) {
        combo->setEditText(text);
        Click(&window, "Command6");
    }
    // The tint is read from the grid's Base palette colour.
    QCOMPARE(Child<QTableWidget>(&window, "Flex1")->palette().color(QPalette::Base), tint);
}

void TestTableDialog::closeBoxInsertsNothing()
{
    StringTextModel text(QStringLiteral("keep"));
    UndoStore undo(text);
    RunTableCreator(text, undo, [&](QDialog *window) {
        Click(window, "Command1");
        // close() acts like the close box, unlike Done, so nothing is inserted and no undo step is
        // recorded.
        window->close();
    });
    QCOMPARE(text.text(), QStringLiteral("keep"));
    QVERIFY(!undo.canUndo());
}

void TestTableDialog::csvImportThroughTheFileDialog()
{
    Sandbox box;
    const QString dir = box.root() + QStringLiteral("/data");
    // The second header is quoted and holds a comma, and the expected cells show that the import
    // splits it at that comma anyway.
    box.writeFile(QStringLiteral("data/prices.csv"), "item,\"price, EUR\"\r\npen,2\r\n");
    // Makes the file dialog open in the sandbox's data folder.
    SetFileDialogHome([&] { return FileDialogPlace{DriveForPath(dir), dir}; });
    StringTextModel text;
    UndoStore undo(text);
    QString caption, buttonText, title, question;
    OnNextModal(
        [&](QWidget *dialog) {
            caption = dialog->windowTitle();
            buttonText = Child<QPushButton>(dialog, "Command1")->text();
            auto *name = Child<QLineEdit>(dialog, "Text1");
            // The name field offers table1.csv before the test replaces it.
            QCOMPARE(name->text(), QStringLiteral("table1.csv"));
            name->setText(QStringLiteral("prices.csv"));
            // Queues a Yes for the border question that the Import click raises, and records the
            // question's title and text.
            AnswerMessageBox(QMessageBox::Yes, &title, &question);
            Child<QPushButton>(dialog, "Command1")->click();
        },
        QStringLiteral("UCDialog"));
    // Returns only after the file dialog and the question are both done.
    ImportCsvAsTable(text, undo, nullptr);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(caption, QStringLiteral("Import CSV Table..."));
    QCOMPARE(buttonText, QStringLiteral("&Import"));
    QCOMPARE(title, QStringLiteral("Import CSV File"));
    QCOMPARE(question, QStringLiteral("Do you want a border on the table?"));
    // Answering Yes adds border=1; each cell and row ends in CRLF, but nothing follows the closing
    // table tag.
    QCOMPARE(text.text(),
             QStringLiteral("<table border=1>"
                            "<tr><td>item</td>\r\n<td>\"price</td>\r\n<td> EUR\"</td>\r\n"
                            "</tr>\r\n<tr><td>pen</td>\r\n<td>2</td>\r\n</tr>\r\n"
                            "</table>"));
    QCOMPARE(undo.undoCaption(), QStringLiteral("&Undo Import CSV File"));
}

void TestTableDialog::csvMissingFileReported()
{
    Sandbox box;
    SetFileDialogHome([&] { return FileDialogPlace{DriveForPath(box.root()), box.root()}; });
    StringTextModel text(QStringLiteral("keep"));
    UndoStore undo(text);
    QString title, message;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    OnNextModal(
        [&](QWidget *dialog) {
            // This callback is registered inside the file dialog's callback, so it catches the
            // error box that the Import click opens rather than the file dialog itself.
            OnNextModal([&](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                QVERIFY(box);
                title = box->windowTitle();
                message = box->text();
                icon = box->icon();
                box->accept();
            });
            Child<QLineEdit>(dialog, "Text1")->setText(QStringLiteral("gone.csv"));
            Child<QPushButton>(dialog, "Command1")->click();
        },
        QStringLiteral("UCDialog"));
    ImportCsvAsTable(text, undo, nullptr);
    QCOMPARE(title, QStringLiteral("Import CSV File"));
    // The message repeats the file name as typed and ends with a full stop.
    QCOMPARE(message, QStringLiteral("File not found - gone.csv."));
    QCOMPARE(icon, QMessageBox::Critical);
    // Nothing is inserted and no undo step is recorded after the error.
    QCOMPARE(text.text(), QStringLiteral("keep"));
    QVERIFY(!undo.canUndo());
}

QTEST_MAIN(TestTableDialog)
#include "test_table_dialog.moc"
