#include "tagtree/quick_links.h"

#include "filepane/file_actions.h"
#include "filepane/media_markup.h"
#include "state/atomic_write.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "tagtree/tag_tree_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString QuickLinksPath()
{
    return SettingsFilePath(SettingsFiles::QuickLinks);
}

QString LookUpFileName(const QString &path)
{
    if (path.endsWith(QLatin1Char('/')))
        return QDir(path).entryList(QDir::Files, QDir::Name).value(0);
    const QFileInfo info(path);
    return info.isFile() ? info.fileName() : QString();
}

QString QuickLinkRefusal(const QString &chosenPath, const QString &chosenFile)
{
    if (LookUpFileName(chosenPath + chosenFile) == chosenFile) return QString();
    return QStringLiteral("File not found - ") + chosenFile + QLatin1Char('.');
}

bool AppendQuickLinkLine(const QString &line, QString *error)
{
    // The whole file is written anew, so a full disk cannot leave half a line.
    QByteArray data;
    QFile file(QuickLinksPath());
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            if (error) *error = file.errorString();
            return false;
        }
        data = file.readAll();
        file.close();
    }
    data += line.toUtf8() + "\r\n";
    return WriteBytesAtomically(file.fileName(), data, error);
}

QString QuickLinksEditorText()
{
    QString text;
    for (const QString &line : ReadQuickLinkLines())
        text += line + QLatin1Char('\n');
    return text;
}

bool SaveQuickLinksEditorText(const QString &text, QString *error)
{
    // Each piece, the last (often empty) one included, is written with CR LF.
    return WriteTextLines(QuickLinksPath(), text.split(QLatin1Char('\n')), error);
}

void UseQuickLink(const QString &storedPath, FileActionHost &host)
{
    // Classified by the name found on disk, not by the stored text: a link
    // to a folder stands for the first file in it.
    const QString name = LookUpFileName(storedPath);
    switch (ClassifyMediaFile(name)) {
    case MediaClass::Image:
        host.replaceSelection(ImageMarkup(name));
        return;
    case MediaClass::Flash:
        host.replaceSelection(FlashMarkup(name));
        return;
    case MediaClass::Text:
        break;
    }
    if (!host.isSaved() && !host.confirmNoSave(QStringLiteral("Open File"))) return;
    // The whole path as the name, so the document keeps no folder of its own;
    // a link whose file is gone is reported by the open itself.
    if (host.openASCII(QString(), storedPath)) host.setSaved(true);
}
