/*
 * Drives the image-map creator window as a user would, through toolbar clicks, mouse events on the
 * picture widget and keys. Modal dialogs are answered by callbacks registered with OnNextModal
 * before the click that opens them, and message boxes by AnswerMessageBox. Each test starts from a
 * sandbox folder holding a 240×160 JPEG, shared program values reset and pointed at that folder,
 * and a text model whose selection covers "HERE". Checks then read the generated code, the painted
 * overlay layer, saved files, the clipboard and the document after the window closes.
 */
#include <QtTest>

#include "document/string_text_model.h"
#include "filepane/volumes.h"
#include "sandbox.h"
#include "state/editor_state.h"
#include "tools/imagemap/img_mapper_window.h"
#include "tools/imagemap/map_picture_widget.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

// The image-map creator window driven as a user drives it: real clicks on
// the toolbar and real mouse drags on the picture.
class TestImageMapWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlsAtStart();
    void drawnAreasInsertedIntoTheDocument();
    void detailsDialogDefaults();
    void unreadableImageIsReported_data();
    void unreadableImageIsReported();
    void cancelledOpenChangesNothing();
    void saveReplacesAnExistingFile();
    void failedSaveIsReported();
    void copyPutsTheCodeOnTheClipboard();
    void closeBoxDiscardsTheCode();
    void secondCallShowsTheSameWindow();

private:
    // Looks a child up by object name; returns null when no such child exists.
    template <typename T> T *child(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }
    QToolButton *toolButton(const char *key) const { return child<QToolButton>(key); }
    // Answers the file dialog with `name` in the sandbox folder (or cancels).
    void answerFileDialog(const QString &name, bool accept = true);
    void openImage(const QString &name);
    void drag(QPoint from, QPoint to);
    void clickAt(QPoint at);
    // "Shape &Done", answered with the link and target, or cancelled.
    void shapeDone(const QString &href, const QString &target, bool set = true);

    // Owns the temporary folder; cleanup deletes it last, after the window and the text model.
    Sandbox *m_box = nullptr;
    QString m_dir;
    StringTextModel *m_text = nullptr;
    // Turns null when the window deletes itself on close, which tests check with QTRY_VERIFY;
    // deleting a null pointer in cleanup then does nothing.
    QPointer<ImgMapper> m_window;
};

namespace
{

// Expected code box contents right after opening photo.jpg; the caret for new areas is 8
// characters from its end.
const QString PhotoCode =
    QStringLiteral("<img src=\"photo.jpg\" usemap=\"#PHOTO.JPG\" border=0 alt=\"photo.jpg\">\r\n"
                   "\r\n<map name=\"PHOTO.JPG\">\r\n\r\n</map>");

} // namespace

// A QVERIFY failure here aborts the test before it runs.
void TestImageMapWindow::init()
{
    m_box = new Sandbox;
    m_dir = m_box->root() + QStringLiteral("/site");
    QDir().mkpath(m_dir);
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(QColor(0x30, 0x80, 0xc0));
    QVERIFY(image.save(m_dir + QStringLiteral("/photo.jpg"), "JPG"));
    // Fresh program values, so dialog folders from an earlier test do not carry over.
    Shared() = ProgramValues();
    // Points the file dialogs at the sandbox folder so a bare file name resolves there.
    Shared().DialogDir = m_dir;
    Shared().DialogDrive = DriveForPath(m_dir);
    m_text = new StringTextModel(QStringLiteral("<body>\r\nHERE\r\n</body>"));
    // "<body>" plus CRLF is 8 characters, so the selection covers exactly "HERE", which "&Done"
    // replaces.
    m_text->setSelection(8, 4);
    m_window = ShowImageMapCreator(*m_text, nullptr);
    // Mouse events sent before the window is exposed could be lost.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestImageMapWindow::cleanup()
{
    delete m_window;
    delete m_text;
    delete m_box;
}

void TestImageMapWindow::answerFileDialog(const QString &name, bool accept)
{
    // The callback fills the name box Text1 and clicks Command1 to accept or Command2 to cancel;
    // it must be in place before the click that opens the blocking dialog.
    OnNextModal(
        [name, accept](QWidget *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(name);
            const char *button = accept ? "Command1" : "Command2";
            dialog->findChild<QPushButton *>(QLatin1String(button))->click();
        },
        QStringLiteral("UCDialog"));
}

void TestImageMapWindow::openImage(const QString &name)
{
    answerFileDialog(name);
    QTest::mouseClick(toolButton("bOpen"), Qt::LeftButton);
}

// Sends at least one move between press and release, which circle and rectangle need to record a
// shape; from (100,50) to (140,50) the midpoint is (120,50).
void TestImageMapWindow::drag(QPoint from, QPoint to)
{
    auto *picture = child<MapPictureWidget>("Picture1");
    QTest::mousePress(picture, Qt::LeftButton, {}, from);
    const QPoint middle = (from + to) / 2;
    QTest::mouseMove(picture, middle);
    QTest::mouseMove(picture, to);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
}

void TestImageMapWindow::clickAt(QPoint at)
{
    QTest::mouseClick(child<MapPictureWidget>("Picture1"), Qt::LeftButton, {}, at);
}

// Registers the answer for the details dialog, then clicks "Shape &Done" to open it: Text1 takes
// the link, Combo1's edit text the target, Command1 sets and Command2 cancels.
void TestImageMapWindow::shapeDone(const QString &href, const QString &target, bool set)
{
    OnNextModal(
        [=](QWidget *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(href);
            dialog->findChild<QComboBox *>(QStringLiteral("Combo1"))->setEditText(target);
            const char *button = set ? "Command1" : "Command2";
            dialog->findChild<QPushButton *>(QLatin1String(button))->click();
        },
        QStringLiteral("ImgMapperDetails"));
    QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
}

// Checks the window starts non-modal and without min/max buttons, with six unchecked toolbar
// buttons and their tips, "Shape &Done" as default button, Clear Polygon disabled and an empty,
// read-only, fixed-pitch code box.
void TestImageMapWindow::controlsAtStart()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("ImageMap Creator - [Veltrano]"));
    QVERIFY(!m_window->isModal());
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMinMaxButtonsHint));
    const QStringList keys{"bOpen", "bCircle", "bRect", "bPoly", "bSave", "bCopy"};
    const QStringList tips{"Opens an image to make an imagemap of.",
                           "Adds a new circular area.",
                           "Adds a new rectangular area.",
                           "Adds a new polygonal area.",
                           "Saves the code to a file.",
                           "Copies the code to the clipboard."};
    for (int i = 0; i < keys.size(); ++i) {
        QToolButton *button = toolButton(keys[i].toLatin1());
        QVERIFY2(button, qPrintable(keys[i]));
        QCOMPARE(button->toolTip(), tips[i]);
        QVERIFY(!button->isChecked());
    }
    QCOMPARE(child<QPushButton>("Command2")->text(), QStringLiteral("Shape &Done"));
    QVERIFY(child<QPushButton>("Command2")->isDefault());
    QCOMPARE(child<QPushButton>("Command3")->text(), QStringLiteral("&Clear Polygon"));
    QVERIFY(!child<QPushButton>("Command3")->isEnabled());
    QCOMPARE(child<QPushButton>("Command1")->text(), QStringLiteral("&Done"));
    QCOMPARE(child<QLabel>("Label1")->text(),
             QStringLiteral("First, open an image, then select a shape - circle, rectangle or "
                            "polygon. Draw the shape onto the image and click 'Shape &Done' to "
                            "create the code for that shape."));
    auto *code = child<QPlainTextEdit>("Text");
    QVERIFY(code->isReadOnly());
    QVERIFY(code->toPlainText().isEmpty());
    QVERIFY(QFontInfo(code->font()).fixedPitch());

    // One shape button at a time; a second click keeps it pressed.
    QTest::mouseClick(toolButton("bPoly"), Qt::LeftButton);
    QVERIFY(child<QPushButton>("Command3")->isEnabled());
    QTest::mouseClick(toolButton("bCircle"), Qt::LeftButton);
    // A second click on the same shape button does not uncheck it.
    QTest::mouseClick(toolButton("bCircle"), Qt::LeftButton);
    QVERIFY(toolButton("bCircle")->isChecked());
    QVERIFY(!toolButton("bPoly")->isChecked());
    QVERIFY(!child<QPushButton>("Command3")->isEnabled());
    QCOMPARE(m_window->shapes().tool(), MapShape::Circle);
}

void TestImageMapWindow::drawnAreasInsertedIntoTheDocument()
{
    // Opening fills the picture with the 240×160 image and the code box with the skeleton.
    openImage(QStringLiteral("photo.jpg"));
    auto *picture = child<MapPictureWidget>("Picture1");
    QCOMPARE(picture->image().size(), QSize(240, 160));
    QCOMPARE(m_window->code(), PhotoCode);

    QTest::mouseClick(toolButton("bCircle"), Qt::LeftButton);
    // Radius 40 about (100,50): black ring at x = 140, yellow just outside at 141.
    drag({100, 50}, {140, 50});
    QCOMPARE(picture->layer().pixelColor(140, 50), MapBlack);
    QCOMPARE(picture->layer().pixelColor(141, 50), MapYellow);
    shapeDone(QStringLiteral("one.html"), QStringLiteral("_blank"));
    // Finishing a shape clears the layer.
    QCOMPARE(picture->layer().pixelColor(140, 50).alpha(), 0);

    QTest::mouseClick(toolButton("bRect"), Qt::LeftButton);
    drag({10, 20}, {110, 80});
    QCOMPARE(picture->layer().pixelColor(110, 80), MapBlack);
    shapeDone(QStringLiteral("two.html"), QString());

    // A cancelled polygon inserts nothing but is cleared all the same.
    QTest::mouseClick(toolButton("bPoly"), Qt::LeftButton);
    for (QPoint at : {QPoint(5, 5), QPoint(5, 60)})
        clickAt(at);
    // The edge from (5,5) to (5,60) is black at x = 5 with the yellow copy one pixel right at x =
    // 6.
    QCOMPARE(picture->layer().pixelColor(5, 30), MapBlack);
    QCOMPARE(picture->layer().pixelColor(6, 30), MapYellow);
    shapeDone(QStringLiteral("lost.html"), QStringLiteral("_top"), false);
    QCOMPARE(m_window->shapes().PolyCoords, QString());
    QCOMPARE(picture->layer().pixelColor(5, 30).alpha(), 0);

    // After the cancel these three clicks start a new polygon from scratch.
    for (QPoint at : {QPoint(1, 1), QPoint(50, 1), QPoint(25, 40)})
        clickAt(at);
    shapeDone(QStringLiteral("three.html"), QStringLiteral("_self"));

    const QString areas = QStringLiteral(
        "<area shape=circle coords=100,50,40 href=\"one.html\" target=\"_blank\">\r\n"
        "<area shape=rect coords=10,20,110,80 href=\"two.html\" target=\"\">\r\n"
        "<area shape=polygon coords=1,1,50,1,25,40 href=\"three.html\" "
        "target=\"_self\">\r\n");
    QString expected = PhotoCode;
    // The areas go where the caret sits, just before the final "\r\n</map>".
    expected.insert(expected.size() - 8, areas);
    QCOMPARE(m_window->code(), expected);

    // Esc is "&Done": the code replaces the document's selection, no undo point.
    // Esc reaches the window from the output box too.
    QTest::keyClick(child<QPlainTextEdit>("Text"), Qt::Key_Escape);
    // "HERE" is replaced by the code, leaving the CRLFs around it.
    QCOMPARE(m_text->text(),
             QStringLiteral("<body>\r\n") + expected + QStringLiteral("\r\n</body>"));
    // The window disappears only after events are processed, so the check polls.
    QTRY_VERIFY(!m_window);
}

void TestImageMapWindow::detailsDialogDefaults()
{
    QString title, combo;
    QStringList items;
    bool modal = false;
    // Values are copied out inside the callback because the dialog is gone once it returns; Esc
    // cancels it.
    OnNextModal(
        [&](QWidget *dialog) {
            title = dialog->windowTitle();
            modal = dialog->isModal();
            auto *box = dialog->findChild<QComboBox *>(QStringLiteral("Combo1"));
            combo = box->currentText();
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            QTest::keyClick(dialog, Qt::Key_Escape);
        },
        QStringLiteral("ImgMapperDetails"));
    QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Shape Details - [Veltrano]"));
    QVERIFY(modal);
    QCOMPARE(combo, QStringLiteral("_self"));
    // The default target is "_self", and the list holds an empty entry second.
    QCOMPARE(items, (QStringList{"_self", "", "_parent", "_blank", "_top"}));
    // Cancelling the details leaves the creator open.
    QVERIFY(m_window->isVisible());
}

void TestImageMapWindow::unreadableImageIsReported_data()
{
    QTest::addColumn<QString>("name");
    // The rows are a text file under a .gif name, a few bytes under a .jpg name and a file never
    // written.
    QTest::addColumn<QByteArray>("bytes"); // empty: no such file
    QTest::newRow("text named .gif") << "notes.gif" << QByteArray("just some text\r\n");
    QTest::newRow("truncated jpeg") << "broken.jpg" << QByteArray("\xff\xd8\xff\xe0", 4);
    QTest::newRow("missing file") << "gone.gif" << QByteArray();
}

void TestImageMapWindow::unreadableImageIsReported()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    // A good image is opened first so the failed open can be shown to keep it and its code.
    openImage(QStringLiteral("photo.jpg"));
    if (!bytes.isEmpty()) m_box->writeFile(QStringLiteral("site/") + name, bytes);

    QString title, text;
    // Registered before the open so the report is answered with Ok and its title and text
    // captured.
    AnswerMessageBox(QMessageBox::Ok, &title, &text);
    openImage(name);
    QVERIFY(text.contains(name));
    QVERIFY(!title.isEmpty());
    QCOMPARE(m_window->code(), PhotoCode);
    QCOMPARE(child<MapPictureWidget>("Picture1")->image().size(), QSize(240, 160));
}

// Cancelling the file dialog loads nothing, leaves the code empty and does not leave the Open
// button pressed.
void TestImageMapWindow::cancelledOpenChangesNothing()
{
    answerFileDialog(QStringLiteral("photo.jpg"), false);
    QTest::mouseClick(toolButton("bOpen"), Qt::LeftButton);
    QVERIFY(child<MapPictureWidget>("Picture1")->image().isNull());
    QCOMPARE(m_window->code(), QString());
    QVERIFY(!toolButton("bOpen")->isDown());
}

void TestImageMapWindow::saveReplacesAnExistingFile()
{
    openImage(QStringLiteral("photo.jpg"));
    const QString path = m_box->writeFile(QStringLiteral("site/code1.html"), "old contents");
    bool openDown = false;
    // The Save button is sampled while the dialog is up: it shows pressed then and released
    // afterwards. The name box is expected to hold "code1.html".
    OnNextModal(
        [&](QWidget *dialog) {
            openDown = toolButton("bSave")->isDown();
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Save Code As..."));
            QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(),
                     QStringLiteral("code1.html"));
            dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        },
        QStringLiteral("UCDialog"));
    QTest::mouseClick(toolButton("bSave"), Qt::LeftButton);
    QVERIFY(openDown);
    QVERIFY(!toolButton("bSave")->isDown());
    // The saved file is the code plus a final CRLF, as UTF-8, replacing the old contents.
    QCOMPARE(ReadAll(path), (PhotoCode + QStringLiteral("\r\n")).toUtf8());
}

// A folder named code1.html with a child in it stands where the file would go.
void TestImageMapWindow::failedSaveIsReported()
{
    openImage(QStringLiteral("photo.jpg"));
    // A folder of that name cannot be replaced by a file.
    QDir().mkpath(m_dir + QStringLiteral("/code1.html/inside"));
    answerFileDialog(QStringLiteral("code1.html"));
    QString title, text;
    AnswerMessageBox(QMessageBox::Ok, &title, &text);
    QTest::mouseClick(toolButton("bSave"), Qt::LeftButton);
    QVERIFY2(text.contains(QStringLiteral("code1.html")), qPrintable(text));
    // The folder survives and the window stays open after the report.
    QVERIFY(QFileInfo(m_dir + QStringLiteral("/code1.html/inside")).isDir());
    QVERIFY(m_window->isVisible());
}

void TestImageMapWindow::copyPutsTheCodeOnTheClipboard()
{
    openImage(QStringLiteral("photo.jpg"));
    QTest::mouseClick(toolButton("bCopy"), Qt::LeftButton);
    // Unlike a save, the clipboard gets the code without a trailing CRLF.
    QCOMPARE(QGuiApplication::clipboard()->text(), PhotoCode);
}

// Closing the window, unlike "&Done", writes nothing into the document and still deletes the
// window.
void TestImageMapWindow::closeBoxDiscardsTheCode()
{
    openImage(QStringLiteral("photo.jpg"));
    m_window->close();
    QTRY_VERIFY(!m_window);
    QCOMPARE(m_text->text(), QStringLiteral("<body>\r\nHERE\r\n</body>"));
}

void TestImageMapWindow::secondCallShowsTheSameWindow()
{
    // A second call returns the window already open rather than a new one.
    QCOMPARE(ShowImageMapCreator(*m_text, nullptr), m_window.data());
}

QTEST_MAIN(TestImageMapWindow)
#include "test_imagemap_window.moc"
