#include "document/preview_file.h"

#include "document/document_file.h"
#include "document/text_model.h"
#include "state/editor_state.h"
#include "state/paths.h"

#include <QCoreApplication>
#include <QUrl>

QByteArray DirectoryBaseUrl(const QString &dir)
{
    // QUrl encodes "#", "?", "%", blanks, quotes and non-ASCII in a local path.
    return QUrl::fromLocalFile(WithTrailingSlash(dir)).toEncoded();
}

QByteArray BaseHrefLine(const QString &dir)
{
    return "<BASE HREF=\"" + DirectoryBaseUrl(dir) + "\">\r\n";
}

QByteArray PreviewFileBytes(const QString &baseDir, const QByteArray &documentBytes)
{
    return BaseHrefLine(baseDir) + documentBytes + "\r\n";
}

QString PreviewFilePath()
{
    const QString dir = GetTmpPath();
    return dir.isEmpty() ? QString() : dir + UntitledFileName;
}

namespace
{

bool savePreviewCopy(const QString &path, const QString &baseDir, const QByteArray &documentBytes,
                     QString *error)
{
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("no private temporary directory");
        return false;
    }
    return WriteFileAtomically(path, PreviewFileBytes(baseDir, documentBytes), error);
}

} // namespace

bool SaveTemp(const QString &baseDir, const QByteArray &documentBytes, QString *error)
{
    return savePreviewCopy(PreviewFilePath(), baseDir, documentBytes, error);
}

QString PreviewBesideFilePath()
{
    const QString dir = GetTmpPath();
    return dir.isEmpty()
               ? QString()
               : dir + QStringLiteral("veltrside-%1.html").arg(QCoreApplication::applicationPid());
}

bool SaveBesideCopy(const QString &baseDir, const QByteArray &documentBytes, QString *error)
{
    return savePreviewCopy(PreviewBesideFilePath(), baseDir, documentBytes, error);
}
