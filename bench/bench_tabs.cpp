// Tabs: switching between two 50 MB documents, and typing with ten of them
// open.
//
//   ./build/bench/bench_tabs [--plain]
//
// The documents are generated HTML files in a temporary folder, opened
// through the window's tabs with syntax colouring on (off with --plain). A
// switch is timed from the command to the end of the events it queued (the
// new text shown, its caption and size line); typing is 1,000 real key
// events at the end of the shown document.
#include "bench_support.h"
#include "editor/text_area.h"
#include "ui/application.h"
#include "ui/document_tabs.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <algorithm>
#include <cstdio>

namespace
{

QString writeDocument(const QString &dir, int number, const QByteArray &bytes)
{
    const QString path = dir + QStringLiteral("/page%1.html").arg(number);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

// Resident memory now, in MB.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

double msOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

double typeAtEnd(TextArea *text)
{
    text->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QApplication::processEvents();
    return msOf([&] {
               for (int i = 0; i < 1000; ++i) {
                   QTest::keyClick(text, char('a' + i % 26));
                   QApplication::processEvents();
               }
           }) /
           1000.0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("TMPDIR", home.path().toUtf8());
    PrepareApplication();
    QApplication app(argc, argv);
    ConfigureApplication();
    Form1 window;
    window.show();
    QApplication::setActiveWindow(&window);
    const bool plain = app.arguments().contains(QStringLiteral("--plain"));
    window.text()->setColouring(!plain);
    window.text()->setFocus();
    QApplication::processEvents();

    const QByteArray page = GenerateHtml(50 * 1024 * 1024);
    std::vector<QString> files;
    for (int i = 0; i < 10; ++i)
        files.push_back(writeDocument(home.path(), i, page));
    const double before = residentMb();
    for (int i = 0; i < 2; ++i)
        window.tabs()->openInNewTab(files[i]);
    QApplication::processEvents();

    std::vector<double> switches;
    for (int i = 0; i < 20; ++i)
        switches.push_back(msOf([&] {
            window.tabs()->switchTo(1 - window.tabs()->current());
            QApplication::processEvents();
        }));
    std::sort(switches.begin(), switches.end());
    double sum = 0;
    for (double ms : switches)
        sum += ms;
    std::printf("switching between two 50 MB tabs (colouring %s), 20 switches:\n",
                plain ? "off" : "on");
    std::printf("  median %7.1f ms, worst %7.1f ms, mean %7.1f ms  (goal <= 50 ms: %s)\n",
                switches[switches.size() / 2], switches.back(), sum / switches.size(),
                switches.back() <= 50 ? "met" : "missed");

    std::printf("typing with one 50 MB tab shown and one parked: %.3f ms per keystroke\n",
                typeAtEnd(window.text()));
    for (size_t i = 2; i < files.size(); ++i)
        window.tabs()->openInNewTab(files[i]);
    QApplication::processEvents();
    const double typed = typeAtEnd(window.text());
    std::printf("typing with ten 50 MB tabs open: %.3f ms per keystroke (goal <= 2 ms: %s)\n",
                typed, typed <= 2 ? "met" : "missed");
    const double after = residentMb();
    std::printf("resident memory: %.0f MB before the documents, %.0f MB with ten open (%.0f MB "
                "a tab for 50 MB of text; peak %.0f MB)\n",
                before, after, (after - before) / 10, PeakMemoryMb());
    window.state().SavedTF = true;
    for (int i = 0; i < window.tabs()->count(); ++i) {
        window.tabs()->switchTo(i);
        window.state().SavedTF = true;
    }
    return 0;
}
