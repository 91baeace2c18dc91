#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// What every fuzz target shares: a check that stops the run (libFuzzer then
// keeps the input as a crash), a private folder for readers that only take a
// path, and the line split that the text readers promise.

[[noreturn]] void FuzzFail(const char *condition, const char *file, int line);

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) FuzzFail(#condition, __FILE__, __LINE__);                                \
    } while (false)

// A folder of this process's own, made on first use in /dev/shm (or $TMPDIR)
// and removed at exit.
QString FuzzDir();

// Writes bytes to FuzzDir()/name and returns the path.
QString WriteFuzzFile(const QString &name, const QByteArray &bytes);

// Points XDG_CONFIG_HOME at a folder inside FuzzDir(), so that the settings
// files the readers look up are the target's own.
void UsePrivateSettings();

// The lines of bytes, ended by CR LF, a lone CR or a lone LF; a last line
// without a line end counts when it is not empty.
QList<QByteArray> SplitLines(const QByteArray &bytes);

// The lines of a text file the user names, as its readers see them: UTF-8
// when the whole file is valid UTF-8, otherwise Latin-1. A byte-order mark is
// dropped at the start of the file only; anywhere else it is text.
QStringList DecodedLines(const QByteArray &file);

// The lines of a settings file: UTF-8, what is not valid UTF-8 shown as
// replacement characters, a byte-order mark dropped at the start only.
QStringList Utf8Lines(const QByteArray &file);
