#include <QtTest>

#include "document/document_codec.h"
#include "document/document_file.h"
#include "document/preview_file.h"
#include "document/string_text_model.h"
#include "failing_writes.h"
#include "profiles/profile.h"
#include "projects/project_file.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"

#include <QDir>

#include <functional>

// Every writer of the program against a read-only folder, a folder where the
// file should be, a full disk and a folder that vanished: it reports the
// system's reason, and the old file keeps every byte.
using Writer = std::function<bool(const QString &dir, const QString &name, QString *error)>;
Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(WriteFailure)

class TestFailedWrites : public QObject
{
    Q_OBJECT
private slots:
    void oldFileSurvives_data();
    void oldFileSurvives();
};

namespace
{

// Larger than the full disk allows, so that mode really fails.
QByteArray bigText()
{
    return QByteArray("<p>new text</p>\r\n").repeated(kOverDiskFullLimit / 17 + 1);
}

QList<QPair<const char *, Writer>> writers()
{
    return {
        {"document",
         [](const QString &dir, const QString &name, QString *error) {
             return WriteFileAtomically(JoinPath(dir, name), EncodeDocument(bigText(), LineEnd::CrLf),
                                        error);
         }},
        {"settings file",
         [](const QString &dir, const QString &name, QString *error) {
             return WriteTextLines(JoinPath(dir, name), {QString::fromUtf8(bigText())}, error);
         }},
        {"profile",
         [](const QString &dir, const QString &name, QString *error) {
             Profile profile;
             profile.CustomCode[0] = QString::fromUtf8(bigText());
             return PrintProfileToFile(JoinPath(dir, name), profile, error);
         }},
        {"project",
         [](const QString &dir, const QString &name, QString *error) {
             ProjectFile project = NewProjectFile(dir);
             project.name = QString::fromUtf8(bigText()).simplified();
             return WriteProjectFile(JoinPath(dir, name), project, ProjectFlagForm::Padded, error);
         }},
    };
}

} // namespace

void TestFailedWrites::oldFileSurvives_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<WriteFailure>("mode");
    const QList<QPair<const char *, WriteFailure>> modes = {
        {"read-only folder", WriteFailure::ReadOnlyDirectory},
        {"folder in its place", WriteFailure::TargetIsDirectory},
        {"disk full", WriteFailure::DiskFull},
        {"folder vanished", WriteFailure::VanishedDirectory},
    };
    for (const auto &writer : writers())
        for (const auto &mode : modes)
            QTest::addRow("%s, %s", writer.first, mode.first) << writer.second << mode.second;
}

void TestFailedWrites::oldFileSurvives()
{
    QFETCH(Writer, writer);
    QFETCH(WriteFailure, mode);
    Sandbox box;
    const QString dir = box.root() + QStringLiteral("/site");
    const QByteArray old("old bytes\r\n\xff\x00 kept", 17);
    const QString oldPath = box.writeFile(QStringLiteral("site/page.dat"), old);
    QString error;
    bool written;
    {
        FailingWrite failure(mode, dir, QStringLiteral("page.dat"));
        failure.prepare();
        written = writer(dir, QStringLiteral("page.dat"), &error);
        QVERIFY2(error.contains(failure.expectedReason(), Qt::CaseInsensitive),
                 qPrintable(error));
    }
    QVERIFY(!written);
    if (mode == WriteFailure::VanishedDirectory) {
        QVERIFY(!QFileInfo::exists(dir));
        return;
    }
    if (mode == WriteFailure::TargetIsDirectory) {
        QVERIFY(QFileInfo(oldPath).isDir());
    } else {
        QCOMPARE(ReadAll(oldPath), old);
    }
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("page.dat")});
}

QTEST_GUILESS_MAIN(TestFailedWrites)
#include "test_failed_writes.moc"
