#pragma once
// The main window as the program starts it, for tests that drive it by keys
// and commands (header only: these tests link the window's library).
#include "editor/text_area.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QtTest>

#include <memory>

// A window through its start-up sequence, shown, active, the text focused.
// The user details are written first, so start-up asks nothing.
inline std::unique_ptr<Form1> StartMainWindow()
{
    if (!QFileInfo::exists(SettingsFilePath(SettingsFiles::UserDetails)))
        WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""});
    auto window = std::make_unique<Form1>();
    window->StartUp();
    window->show();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("the window did not become active");
    window->text()->setFocus();
    return window;
}

// Types text as keys, with the pause after each that lets the window's
// queued work run, as between a user's keystrokes.
inline void TypeKeys(QWidget *target, const QString &text)
{
    for (const QChar c : text) {
        QTest::keyClick(target, c.toLatin1());
        QCoreApplication::processEvents();
    }
}
