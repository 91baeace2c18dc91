// Check Page on a generated 10 MB page: the check's time and peak memory
// (goal < 1 s), and what the window's thread pays: starting a check (one
// copy of the text) and keystrokes typed while it runs.
#include "bench_support.h"
#include "editor/text_area.h"
#include "tools/pagecheck/page_check.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/page_check_ui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace
{

// A page with some faults of every kind the check looks for, spread through it.
QByteArray GeneratePage(qsizetype bytes)
{
    QByteArray page = "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><title>Bench</title>"
                      "</head><body>\r\n";
    const QByteArray good = "<div class=\"row\"><p>Plain paragraph text with <b>bold</b>, "
                            "<a href=\"x.html\">a link</a> &amp; an <img src=\"a.png\" "
                            "alt=\"a\"> picture.</p></div>\r\n";
    const QByteArray bad = "<div><p id=\"dup\">An &bogus; <font>old</font>"
                           " <img src=\"b.png\"> <span foo=\"1\">x</span></div>\r\n";
    for (int n = 0; page.size() < bytes; ++n)
        page += n % 50 == 0 ? bad : good;
    return page + "</body></html>\r\n";
}

double CpuMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double VmHwmMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv("TMPDIR", home.path().toUtf8());
    QApplication app(argc, argv);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    ConfigureApplication();

    const QByteArray page = GeneratePage(10 << 20);
    std::printf("page: %.1f MB\n", page.size() / 1048576.0);
    const double before = VmHwmMb();
    double best = 1e9, bestCpu = 1e9;
    PageCheckResult result;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        const double cpu = CpuMs();
        result = CheckPage(page);
        best = std::min(best, timer.nsecsElapsed() / 1e6);
        bestCpu = std::min(bestCpu, CpuMs() - cpu);
    }
    std::printf("check of 10 MB (best of 3): %.0f ms, %.0f ms of processor time (goal < 1000 "
                "ms); %s\n",
                best, bestCpu, qPrintable(PageCheckSummary(result)));
    std::printf("peak memory added by the check: %.0f MB (%.1fx the page)\n", VmHwmMb() - before,
                (VmHwmMb() - before) / (page.size() / 1048576.0));

    Form1 window;

    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    window.text()->setText(QString::fromUtf8(page));
    window.text()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    window.text()->setFocus();
    QApplication::processEvents();
    PageCheckUi *ui = window.findChild<PageCheckUi *>();
    const auto typeKeys = [&](int count, const std::function<bool()> &more) {
        QElapsedTimer key;
        double worst = 0, total = 0;
        int keys = 0;
        while (keys < count && more()) {
            key.restart();
            QTest::keyClick(window.text(), Qt::Key_A);
            QApplication::processEvents();
            const double ms = key.nsecsElapsed() / 1e6;
            worst = std::max(worst, ms);
            total += ms;
            ++keys;
            QTest::qWait(5);
        }
        std::printf("%d keys, average %.2f ms, worst %.2f ms (goal <= 2 ms)\n", keys,
                    keys ? total / keys : 0.0, worst);
    };
    std::printf("keystrokes at the end of the page, no check running: ");
    typeKeys(100, []() { return true; });
    QElapsedTimer timer;
    timer.start();
    ui->checkPage();
    std::printf("window's thread to start the check (copy of the text): %.1f ms\n",
                timer.nsecsElapsed() / 1e6);
    std::printf("keystrokes while the check runs: ");
    typeKeys(200, [ui]() { return ui->running(); });
    while (ui->running())
        QTest::qWait(10);
    std::printf("peak memory %.0f MB\n", PeakMemoryMb());
    return 0;
}
