#include <QtTest>

#include "document/preview_file.h"
#include "sandbox.h"
#include "ui/application.h"
#include "preview/browser_module.h"
#include "preview/preview_view.h"

#include <QApplication>
#include <QImage>
#include <QLabel>

// The preview in the real browser engine: relative names resolve in the side
// pane's directory, a rewritten preview file is shown anew, and Back works.
class TestPreview : public QObject
{
    Q_OBJECT
private slots:
    void engineWaitsForFirstNavigation();
    void missingEngineModuleIsExplained();
    void previewResolvesNamesInBaseDirectory();
    void goBackReturnsToPreviousPage();

private:
    // Navigates and waits until the page has loaded.
    static bool load(PreviewView &view, const QString &path);
    // A page whose script puts the natural width of `image` into the title.
    static QString widthReporter(const QString &image);
    static void writePng(const QString &path, int width);
};

bool TestPreview::load(PreviewView &view, const QString &path)
{
    QSignalSpy finished(&view, &PreviewView::loadFinished);
    view.navigateTo(path);
    return finished.wait(20000) && finished.first().first().toBool();
}

QString TestPreview::widthReporter(const QString &image)
{
    return QStringLiteral("<html><body><img id=\"pic\" src=\"") + image +
           QStringLiteral(
               "\">\r\n<script>window.onload = function () {\r\n"
               "  document.title = 'w' + document.getElementById('pic').naturalWidth;\r\n"
               "};</script></body></html>");
}

void TestPreview::writePng(const QString &path, int width)
{
    QImage image(width, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path, "PNG"));
}

void TestPreview::engineWaitsForFirstNavigation()
{
    PreviewView view;
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.goBack(); // nothing to go back to, and no reason to start the engine
    QCoreApplication::processEvents();
    QVERIFY(!view.findChild<QWidget *>(QStringLiteral("Browser")));
    QVERIFY(!view.browser());
    QVERIFY(!WebEngineLoaded());
    QVERIFY(view.url().isEmpty());
}

void TestPreview::missingEngineModuleIsExplained()
{
    const QString missing = QStringLiteral("/nonexistent/veltrano-webpreview.so");
    SetBrowserModuleCandidates({missing});
    PreviewView view;
    view.show();
    QSignalSpy finished(&view, &PreviewView::loadFinished);
    view.navigateTo(QStringLiteral("/tmp/page.html"));
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().first().toBool(), false);
    auto *label = view.findChild<QLabel *>(QStringLiteral("PreviewUnavailable"));
    QVERIFY(label && label->isVisible());
    QVERIFY(label->text().contains(missing));
    QVERIFY(!view.browser());
    QVERIFY(!WebEngineLoaded());
    SetBrowserModuleCandidates({}); // the real module again for the next tests
}

void TestPreview::previewResolvesNamesInBaseDirectory()
{
    Sandbox box;
    // A directory name the base address has to encode.
    const QString site = box.root() + QStringLiteral("/my site #2 \u00e9t\u00e9");
    QVERIFY(QDir().mkpath(site));
    writePng(site + QStringLiteral("/logo.png"), 37);
    writePng(site + QStringLiteral("/banner.png"), 53);

    PreviewView view;
    view.resize(400, 300);
    view.show();
    QVERIFY(SaveTemp(site, widthReporter(QStringLiteral("logo.png")).toUtf8()));
    QVERIFY(load(view, PreviewFilePath()));
    QCOMPARE(view.browser()->objectName(), QStringLiteral("Browser"));
    QVERIFY(WebEngineLoaded());
    QTRY_COMPARE_WITH_TIMEOUT(view.title(), QStringLiteral("w37"), 10000);

    // The document changed and the preview tab is shown again: same file name,
    // new content.
    QVERIFY(SaveTemp(site, widthReporter(QStringLiteral("banner.png")).toUtf8()));
    QVERIFY(load(view, PreviewFilePath()));
    QTRY_COMPARE_WITH_TIMEOUT(view.title(), QStringLiteral("w53"), 10000);
    QCOMPARE(view.findChildren<QWidget *>(QStringLiteral("Browser")).size(), 1);
}

void TestPreview::goBackReturnsToPreviousPage()
{
    Sandbox box;
    const QString first = box.writeFile(QStringLiteral("first.html"),
                                        "<html><head><title>first</title></head></html>");
    const QString second = box.writeFile(QStringLiteral("second.html"),
                                         "<html><head><title>second</title></head></html>");
    PreviewView view;
    view.show();
    QVERIFY(load(view, first));
    view.goBack(); // the first page has no previous one: ignored
    QCOMPARE(view.url(), QUrl::fromLocalFile(first));

    QVERIFY(load(view, second));
    QCOMPARE(view.url(), QUrl::fromLocalFile(second));
    QSignalSpy finished(&view, &PreviewView::loadFinished);
    view.goBack();
    QVERIFY(finished.wait(20000));
    QCOMPARE(view.url(), QUrl::fromLocalFile(first));
    QTRY_COMPARE(view.title(), QStringLiteral("first"));
}

int main(int argc, char *argv[])
{
    PrepareApplication(); // the engine needs shared GL contexts set first
    QApplication app(argc, argv);
    TestPreview test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_preview.moc"
