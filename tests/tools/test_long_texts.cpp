/*
 * Checks that every text box the program's windows build keeps a 40,000-character text whole, and
 * that the modal input box returns such a text. Windows() maps each window's name to a factory,
 * which serves both as the data table, one row per name, and as the way to build the window under
 * test. A fresh Sandbox is made before each test function and dropped after it, so every test
 * starts from a new one.
 */
#include <QtTest>

#include "document/string_text_model.h"
#include "document/undo_store.h"
#include "projects/project_window.h"
#include "sandbox.h"
#include "state/editor_state.h"
#include "tagtree/create_tag_dialog.h"
#include "tools/imagemap/img_mapper_details_dialog.h"
#include "tools/javascript/js_event_dialog.h"
#include "tools/javascript/js_rollover_dialog.h"
#include "tools/javascript/js_writer_dialog.h"
#include "tools/snippets/asp_tab_widget.h"
#include "tools/snippets/colour_mixer_widget.h"
#include "tools/styles/colour_mixer_dialog.h"
#include "tools/styles/styles_edit_dialog.h"
#include "tools/tables/insert_table_dialog.h"
#include "editor/find_bar.h"
#include "filepane/uc_dialog.h"
#include "widgets/uc_input_box.h"
#include "help/user_details_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <map>
#include <memory>

// What is typed or pasted into the text boxes of the program's windows is
// taken whole, however long: a text box would otherwise cut it at 32,767
// characters without a word.
class TestLongTexts : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and cleanup after it.
    void init() { m_box = std::make_unique<Sandbox>(); }
    void cleanup() { m_box.reset(); }
    void everyBoxTakesALongText_data();
    void everyBoxTakesALongText();
    void inputBoxGivesTheWholeText();

private:
    std::unique_ptr<Sandbox> m_box;
};

namespace
{

// Longer than QLineEdit's default maxLength of 32767, so a box left at the default would cut it
// short.
const QString Long = QStringLiteral("0123456789abcdef").repeated(2500); // 40,000 characters

// The windows with text boxes, made as the program makes them.
std::map<QString, std::function<std::unique_ptr<QWidget>()>> Windows()
{
    // Static, so the model and the undo store outlive every widget built from them, including
    // those built on a later call.
    static StringTextModel text;
    static UndoStore undo(text);
    // The host is copied into the two lambdas that use it. It refers to the static model and undo
    // store, not to temporaries.
    const SnippetHost host{text, undo, [] {}};
    return {
        {"UCInputBox", [] { return std::make_unique<UCInputBox>(); }},
        {"UCDialog", [] { return std::make_unique<UCDialog>(); }},
        {"frmUserDetails", [] { return std::make_unique<frmUserDetails>(); }},
        {"FindBar", [] { return std::make_unique<FindBar>(); }},
        {"frmProject", [] { return std::make_unique<frmProject>(); }},
        {"CreateTag", [] { return std::make_unique<CreateTag>(); }},
        {"InsertTable", [] { return std::make_unique<InsertTable>(); }},
        {"StylesEdit", [] { return std::make_unique<StylesEdit>(); }},
        {"ClrPicNMix", [] { return std::make_unique<ClrPicNMix>(); }},
        {"JSRollover", [] { return std::make_unique<JSRollover>(undo); }},
        {"JSWriter", [] { return std::make_unique<JSWriter>(); }},
        {"JSEvent", [] { return std::make_unique<JSEvent>(); }},
        {"ColourMixerWidget", [host] { return std::make_unique<ColourMixerWidget>(host); }},
        {"AspTabWidget", [host] { return std::make_unique<AspTabWidget>(host); }},
        {"ImgMapperDetails", [] { return std::make_unique<ImgMapperDetails>(nullptr); }},
    };
}

} // namespace

// Windows() is called here only for the names, and the test function builds its window again from
// a fresh map.
void TestLongTexts::everyBoxTakesALongText_data()
{
    QTest::addColumn<QString>("window");
    for (const auto &[name, make] : Windows())
        QTest::newRow(qPrintable(name)) << name;
}

// Typed at the caret, as keys and Paste put text into a box.
void TestLongTexts::everyBoxTakesALongText()
{
    QFETCH(QString, window);
    // The widget is built but never shown, since the boxes take text without being on screen.
    const std::unique_ptr<QWidget> shown = Windows().at(window)();
    const QList<QLineEdit *> boxes = shown->findChildren<QLineEdit *>();
    QVERIFY(!boxes.isEmpty());
    for (QLineEdit *box : boxes) {
        // Inserting into a cleared box puts the text at the caret, as typing or Paste would,
        // instead of setting it with setText.
        box->clear();
        // If a box kept less than the whole text, the failure message names the box, the window
        // and the number of characters it kept.
        box->insert(Long);
        QVERIFY2(box->text() == Long, qPrintable(QStringLiteral("%1 in %2 kept %3 characters")
                                                     .arg(box->objectName(), window)
                                                     .arg(box->text().size())));
    }
}

// The callback fills the box and clicks OK on the modal input box that AskValue opens.
void TestLongTexts::inputBoxGivesTheWholeText()
{
    OnNextModal(
        [](QWidget *box) {
            box->findChild<QLineEdit *>(QStringLiteral("Text1"))->insert(Long);
            box->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        },
        QStringLiteral("UCInputBox"));
    QCOMPARE(AskValue(nullptr, QStringLiteral("alt="), QString()), Long);
    // AskValue also leaves the same whole text in the shared state's GetSetValue.
    QCOMPARE(Shared().GetSetValue, Long);
}

QTEST_MAIN(TestLongTexts)
#include "test_long_texts.moc"
