/*
 * Exercises the rollover button maker (JSRollover) through its window, picking each image through
 * the program's file dialog (UCDialog) with a nested OnNextModal hook. For each test, init builds
 * a fresh Sandbox with a 40 x 30 red JPEG, a GIF and a file that is not an image. It also resets
 * the Shared() values and points the dialog folder and drive at that site folder, and cleanup
 * deletes the sandbox. The tests check the markup inserted at the selection, the undo step, the
 * demo picture swapping under the mouse, and the message boxes for a missing file or a missing
 * second image.
 */
#include <QtTest>

#include "document/string_text_model.h"
#include "document/undo_store.h"
#include "filepane/volumes.h"
#include "sandbox.h"
#include "state/editor_state.h"
#include "tools/javascript/js_rollover_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

// The rollover button maker driven through its controls, its images chosen
// through the program's file dialog.
class TestJsRolloverDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void freshWindow();
    void rolloverFromTwoChosenImages();
    void missingFileReported();
    void unreadableImageStillMakesTheRollover();
    void okWithoutBothImagesStaysOpen_data();
    void okWithoutBothImagesStaysOpen();
    void cancelInsertsNothing_data();
    void cancelInsertsNothing();

private:
    // Created in init and deleted in cleanup, so each test function starts from its own set of
    // files.
    Sandbox *m_box = nullptr;
    // The absolute path of the site folder; expected image paths are built from it.
    QString m_dir;
};

namespace
{

// 1 x 1 pixels, blue; Qt cannot write GIF files.
const QByteArray BlueGif = QByteArray::fromHex("474946383961010001008000000000ffffffff"
                                               "2c00000000010001000002024401003b");

template <typename T> T *Child(QWidget *window, const char *name)
{
    T *child = window->findChild<T *>(QLatin1String(name));
    if (!child) qWarning("no control %s", name);
    return child;
}

// Same pattern as the event wizard runner, but the window is cast to JSRollover so steps can read
// defaultImagePath and overImagePath.
void RunRollover(TextModel &text, UndoStore &undo, std::function<void(JSRollover *)> steps)
{
    OnNextModal(
        [steps](QWidget *w) {
            auto *window = qobject_cast<JSRollover *>(w);
            steps(window);
            // Rejecting a window the steps left open lets ShowJSRollover return even after a
            // failed check.
            if (window->isVisible()) window->reject();
        },
        QStringLiteral("JSRollover"));
    ShowJSRollover(text, undo, nullptr);
}

// What the file dialog showed when it opened.
struct Offer {
    // caption is the file dialog's title, fileName the name prefilled in its Text1 box, typeText
    // the content of its Text2 box, and button the caption of its Command1.
    QString caption, fileName, typeText, button;
};

// Clicks the row's select button ("Command1" default, "Command2" over) and
// answers the file dialog with `name`, or cancels it when `name` is empty.
Offer PickImage(QWidget *window, const char *button, const QString &name)
{
    Offer offer;
    // The hook must be set before the click below, because that click opens the file dialog. offer
    // is captured by reference and is filled by the time the click returns.
    OnNextModal(
        [&](QWidget *dialog) {
            offer.caption = dialog->windowTitle();
            auto *box = Child<QLineEdit>(dialog, "Text1");
            offer.fileName = box->text();
            offer.typeText = Child<QLineEdit>(dialog, "Text2")->text();
            offer.button = Child<QPushButton>(dialog, "Command1")->text();
            box->setText(name);
            // On cancel the empty name is still written into Text1, but Command2 is clicked, so
            // the empty name is never submitted.
            Child<QPushButton>(dialog, name.isEmpty() ? "Command2" : "Command1")->click();
        },
        QStringLiteral("UCDialog"));
    QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton);
    return offer;
}

// The demo's picture: its size and the colour of its middle.
QPair<QSize, QColor> Shown(QWidget *window)
{
    // A label showing text instead of a picture gives a null pixmap. The null image then yields an
    // invalid QColor rather than a pixel read.
    const QPixmap picture = Child<QLabel>(window, "Image1")->pixmap();
    const QImage image = picture.toImage();
    return {picture.size(), image.isNull() ? QColor() : image.pixelColor(image.rect().center())};
}

} // namespace

void TestJsRolloverDialog::init()
{
    m_box = new Sandbox;
    m_dir = m_box->root() + QStringLiteral("/site");
    // The folder is made first, because QImage::save does not create missing directories;
    // writeFile paths are relative to the sandbox root, which is the same folder.
    QDir().mkpath(m_dir);
    QImage lit(40, 30, QImage::Format_RGB32);
    lit.fill(Qt::red);
    QVERIFY(lit.save(m_dir + QStringLiteral("/lit.jpg"), "JPG"));
    m_box->writeFile(QStringLiteral("site/idle.gif"), BlueGif);
    m_box->writeFile(QStringLiteral("site/broken.gif"), "not a picture");
    // Resetting Shared() keeps values left by an earlier test from carrying over. DialogDir and
    // DialogDrive then make the file dialog resolve bare names such as idle.gif inside m_dir.
    Shared() = ProgramValues();
    Shared().DialogDir = m_dir;
    Shared().DialogDrive = DriveForPath(m_dir);
}

void TestJsRolloverDialog::cleanup()
{
    delete m_box;
}

void TestJsRolloverDialog::freshWindow()
{
    StringTextModel text;
    UndoStore undo(text);
    // Constructed straight from the undo store, without the runner or a text model.
    JSRollover window(undo);
    QCOMPARE(window.windowTitle(), QStringLiteral("Rollover Button Maker"));
    QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(Child<QGroupBox>(&window, "Frame1")->title(), QStringLiteral("Rollover"));
    QCOMPARE(Child<QGroupBox>(&window, "Frame2")->title(), QStringLiteral("Demo"));
    const std::pair<const char *, const char *> labels[] = {
        {"Label1", "Default image (displays when button is 'idle'):"},
        {"Label2", "If mouse moves over button, change image to:"},
        {"Label3", "Button target (HREF):"}};
    for (const auto &[name, caption] : labels)
        QCOMPARE(Child<QLabel>(&window, name)->text(), QLatin1String(caption));
    for (const char *name : {"Text1", "Text2"}) {
        auto *box = Child<QLineEdit>(&window, name);
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->text(), QString());
        // The read-only name boxes use the button colour as their base colour.
        QCOMPARE(box->palette().color(QPalette::Base), box->palette().color(QPalette::Button));
    }
    // WhereTo starts as index.html; its text becomes the href of the inserted link.
    QCOMPARE(Child<QLineEdit>(&window, "WhereTo")->text(), QStringLiteral("index.html"));
    // The two select buttons differ only in their mnemonic: S&elect for the default image row and
    // &Select for the over image row.
    const std::pair<const char *, const char *> buttons[] = {{"Command1", "S&elect"},
                                                             {"Command2", "&Select"},
                                                             {"Command3", "&OK"},
                                                             {"Command4", "&Cancel"}};
    for (const auto &[name, caption] : buttons)
        QCOMPARE(Child<QPushButton>(&window, name)->text(), QLatin1String(caption));
    QVERIFY(Child<QPushButton>(&window, "Command3")->isDefault());
    // The demo picture stays hidden until an over image is chosen.
    QVERIFY(!Child<QLabel>(&window, "Image1")->isVisible());
}

void TestJsRolloverDialog::rolloverFromTwoChosenImages()
{
    StringTextModel text(QStringLiteral("<p>OLD</p>"));
    // Selects OLD inside <p>OLD</p>, which the inserted rollover replaces.
    text.setSelection(3, 3);
    UndoStore undo(text);
    RunRollover(text, undo, [&](JSRollover *window) {
        const Offer first = PickImage(window, "Command1", QStringLiteral("idle.gif"));
        QCOMPARE(first.caption, QStringLiteral("Select Image"));
        // The file dialog prefills image2.gif for the default row and image1.gif for the over row.
        // The boxes then show bare names, while the path accessors return full paths under m_dir.
        QCOMPARE(first.fileName, QStringLiteral("image2.gif"));
        QCOMPARE(first.typeText, QStringLiteral("*.GIF *.JPG Images"));
        QCOMPARE(first.button, QStringLiteral("&Select"));
        QCOMPARE(Child<QLineEdit>(window, "Text1")->text(), QStringLiteral("idle.gif"));
        QCOMPARE(window->defaultImagePath(), m_dir + QStringLiteral("/idle.gif"));
        // Only the over image is shown as soon as it is chosen.
        auto *image = Child<QLabel>(window, "Image1");
        QVERIFY(!image->isVisible());

        QCOMPARE(PickImage(window, "Command2", QStringLiteral("lit.jpg")).fileName,
                 QStringLiteral("image1.gif"));
        QCOMPARE(Child<QLineEdit>(window, "Text2")->text(), QStringLiteral("lit.jpg"));
        QCOMPARE(window->overImagePath(), m_dir + QStringLiteral("/lit.jpg"));
        QVERIFY(image->isVisible());
        // The JPEG is shown at its own 40 x 30 size, not scaled.
        QCOMPARE(Shown(window).first, QSize(40, 30));

        // A second choice offers the current name; cancelling keeps it.
        QCOMPARE(PickImage(window, "Command1", QString()).fileName, QStringLiteral("idle.gif"));
        QCOMPARE(Child<QLineEdit>(window, "Text1")->text(), QStringLiteral("idle.gif"));

        // The demo swaps the pictures under the mouse.
        auto *demo = Child<QGroupBox>(window, "Frame2");
        // A point inside Frame2 near its bottom-left corner, off the picture, shows the 1 x 1
        // default image. Moving onto Image1 shows the over image, and moving to Frame1 brings the
        // default back.
        QTest::mouseMove(demo, QPoint(4, demo->height() - 4));
        QCOMPARE(Shown(window), qMakePair(QSize(1, 1), QColor(Qt::blue)));
        QTest::mouseMove(image, QPoint(0, 0));
        QCOMPARE(Shown(window).first, QSize(40, 30));
        // Red above 200 rather than exactly 255 allows for JPEG compression shifting the pure red.
        QVERIFY(Shown(window).second.red() > 200);
        auto *frame = Child<QGroupBox>(window, "Frame1");
        QTest::mouseMove(frame, QPoint(2, frame->height() - 2));
        QCOMPARE(Shown(window).first, QSize(1, 1));

        auto *target = Child<QLineEdit>(window, "WhereTo");
        target->clear();
        QTest::keyClicks(target, QStringLiteral("home.html"));
        // The typed home.html becomes the href of the inserted link.
        QTest::mouseClick(Child<QPushButton>(window, "Command3"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
    });
    QVERIFY(!QTest::currentTestFailed());

    // The name is random, so it is read back from the inserted img tag and substituted into the
    // expected markup.
    const QRegularExpressionMatch named =
        QRegularExpression(QStringLiteral("<img src=idle.gif name=\"([A-Z]*)\""))
            .match(text.text());
    QVERIFY(named.hasMatch());
    const QString n = named.captured(1);
    // Six letters, each from F to Y.
    QVERIFY2(QRegularExpression(QStringLiteral("^[F-Y]{6}$")).match(n).hasMatch(), qPrintable(n));
    // Lines end in CRLF, and three of them separate the script block from the link. The src values
    // in the script are quoted; href and the img src are not.
    const QString inserted = QStringLiteral("<!-- Section A: Put this anywhere: -->\r\n"
                                            "<script><!--\r\n"
                                            "%1on = new Image();\r\n"
                                            "%1on.src = \"lit.jpg\";\r\n"
                                            "%1off = new Image();\r\n"
                                            "%1off.src = \"idle.gif\";\r\n"
                                            "//--></script>\r\n"
                                            "<!-- End Section A -->\r\n\r\n\r\n"
                                            "<!-- Rollover Button Code -->\r\n"
                                            "<a href=home.html onmouseover=\"%1.src=%1on.src\" "
                                            "onmouseout=\"%1.src=%1off.src\">\r\n"
                                            "<img src=idle.gif name=\"%1\" border=0></a>\r\n"
                                            "<!-- End Rollover Button Code -->\r\n")
                                 .arg(n);
    QCOMPARE(text.text(), QStringLiteral("<p>") + inserted + QStringLiteral("</p>"));
    // The caret lands just after the inserted block, which replaced the three selected characters.
    QCOMPARE(text.selStart(), 3 + inserted.size());
    QCOMPARE(undo.undoCaption(), QStringLiteral("&Undo Rollover Button"));
    undo.undo();
    // A single undo restores <p>OLD</p>, so the rollover was one step.
    QCOMPARE(text.text(), QStringLiteral("<p>OLD</p>"));

    // Each rollover gets its own name.
    RunRollover(text, undo, [&](JSRollover *window) {
        PickImage(window, "Command1", QStringLiteral("idle.gif"));
        PickImage(window, "Command2", QStringLiteral("lit.jpg"));
        Child<QPushButton>(window, "Command3")->click();
    });
    QVERIFY(text.text().contains(QStringLiteral("name=\"")));
    // The second run must draw a new name. With 20 letters in 6 places there are 64 million names,
    // so a repeat is very unlikely.
    QVERIFY(!text.text().contains(n));
}

void TestJsRolloverDialog::missingFileReported()
{
    StringTextModel text(QStringLiteral("keep"));
    UndoStore undo(text);
    QString title, message;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    RunRollover(text, undo, [&](JSRollover *window) {
        // Two nested hooks: the outer one answers the file dialog with a name that is not in the
        // folder. Before clicking, it sets the inner hook, which catches the message box raised
        // during that click and records its title, text, icon and format.
        OnNextModal([&](QWidget *dialog) {
            OnNextModal([&](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                QVERIFY(box);
                title = box->windowTitle();
                message = box->text();
                icon = box->icon();
                format = box->textFormat();
                box->accept();
            });
            // The name contains <1>, so plain-text format can be told from rich text in the
            // message.
            Child<QLineEdit>(dialog, "Text1")->setText(QStringLiteral("gone <1>.gif"));
            Child<QPushButton>(dialog, "Command1")->click();
        });
        QTest::mouseClick(Child<QPushButton>(window, "Command2"), Qt::LeftButton);
        // After the error the wizard stays open, with the over row still empty and no demo
        // picture.
        QVERIFY(window->isVisible());
        QCOMPARE(Child<QLineEdit>(window, "Text2")->text(), QString());
        QCOMPARE(window->overImagePath(), QString());
        QVERIFY(!Child<QLabel>(window, "Image1")->isVisible());
        Child<QPushButton>(window, "Command4")->click();
    });
    QCOMPARE(title, QStringLiteral("Rollover"));
    QCOMPARE(message, QStringLiteral("File not found - gone <1>.gif."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(format, Qt::PlainText); // the name is not read as markup
    QCOMPARE(text.text(), QStringLiteral("keep"));
    // No undo step here, because the wizard was cancelled rather than OK'd.
    QVERIFY(!undo.canUndo());
}

void TestJsRolloverDialog::unreadableImageStillMakesTheRollover()
{
    StringTextModel text;
    UndoStore undo(text);
    RunRollover(text, undo, [&](JSRollover *window) {
        PickImage(window, "Command1", QStringLiteral("idle.gif"));
        // broken.gif holds no image data; the label shows a message in place of a picture.
        PickImage(window, "Command2", QStringLiteral("broken.gif"));
        auto *image = Child<QLabel>(window, "Image1");
        QVERIFY(image->isVisible());
        QVERIFY(image->pixmap().isNull());
        QCOMPARE(image->text(), QStringLiteral("Cannot show broken.gif"));
        Child<QPushButton>(window, "Command3")->click();
    });
    // OK still writes the unreadable file's name into the script.
    QVERIFY(text.text().contains(QStringLiteral("on.src = \"broken.gif\";")));
}

void TestJsRolloverDialog::okWithoutBothImagesStaysOpen_data()
{
    QTest::addColumn<QString>("defaultImage");
    QTest::addColumn<QString>("overImage");
    // Each row leaves at least one image unset; an empty name skips its PickImage.
    QTest::newRow("none") << QString() << QString();
    QTest::newRow("default only") << "idle.gif" << QString();
    QTest::newRow("over only") << QString() << "lit.jpg";
}

void TestJsRolloverDialog::okWithoutBothImagesStaysOpen()
{
    QFETCH(QString, defaultImage);
    QFETCH(QString, overImage);
    StringTextModel text(QStringLiteral("keep"));
    UndoStore undo(text);
    QString title, message;
    RunRollover(text, undo, [&](JSRollover *window) {
        if (!defaultImage.isEmpty()) PickImage(window, "Command1", defaultImage);
        if (!overImage.isEmpty()) PickImage(window, "Command2", overImage);
        // The answer is set up before OK is clicked, because the click raises the box. The title
        // and message are checked after the run.
        AnswerMessageBox(QMessageBox::Ok, &title, &message);
        QTest::mouseClick(Child<QPushButton>(window, "Command3"), Qt::LeftButton);
        QVERIFY(window->isVisible());
        // Both boxes still hold what was chosen, or stay empty if nothing was.
        QCOMPARE(Child<QLineEdit>(window, "Text1")->text(), defaultImage);
        QCOMPARE(Child<QLineEdit>(window, "Text2")->text(), overImage);
        // The undo step is taken before the check.
        QCOMPARE(undo.undoCaption(), QStringLiteral("&Undo Rollover Button"));
        Child<QPushButton>(window, "Command4")->click();
    });
    // A failed check inside the hook returns only from the lambda, so this catches it before the
    // outer comparisons run.
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(title, QStringLiteral("Rollover"));
    QCOMPARE(message, QStringLiteral("Could not make rollover - a rollover requires two images."));
    QCOMPARE(text.text(), QStringLiteral("keep"));
}

void TestJsRolloverDialog::cancelInsertsNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Esc") << true;
}

void TestJsRolloverDialog::cancelInsertsNothing()
{
    QFETCH(bool, escape);
    StringTextModel text(QStringLiteral("keep"));
    UndoStore undo(text);
    RunRollover(text, undo, [&](JSRollover *window) {
        // Both images are chosen first, so dismissal is tested on a window that could have
        // inserted a rollover.
        PickImage(window, "Command1", QStringLiteral("idle.gif"));
        PickImage(window, "Command2", QStringLiteral("lit.jpg"));
        if (escape)
            QTest::keyClick(window, Qt::Key_Escape);
        else
            Child<QPushButton>(window, "Command4")->click();
        QVERIFY(!window->isVisible());
    });
    QCOMPARE(text.text(), QStringLiteral("keep"));
    // Neither Cancel nor Esc leaves an undo step, whereas OK takes one even when the check fails.
    QVERIFY(!undo.canUndo());
}

QTEST_MAIN(TestJsRolloverDialog)
#include "test_js_rollover_dialog.moc"
