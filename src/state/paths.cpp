#include "state/paths.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Makes or checks the private temporary folder; false when it is unsafe.
bool ensurePrivateDir(const QByteArray &path)
{
    struct stat st;
    if (::lstat(path.constData(), &st) != 0) {
        if (::mkdir(path.constData(), 0700) != 0) return false;
        if (::lstat(path.constData(), &st) != 0) return false;
    }
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) return false;
    return true;
}

} // namespace

QString GetWinPath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    const QString dir = QDir::cleanPath(base + QStringLiteral("/veltrano"));
    if (!QDir().mkpath(dir)) return QString();
    return dir;
}

QString GetTmpPath()
{
    QString base = qEnvironmentVariable("TMPDIR");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QStringLiteral("/tmp");
    const QString dir =
        QDir::cleanPath(base + QStringLiteral("/veltrano-") + QString::number(::getuid()));
    if (!ensurePrivateDir(QFile::encodeName(dir))) return QString();
    return WithTrailingSlash(dir);
}

QString WithTrailingSlash(const QString &dir)
{
    if (dir.endsWith(QLatin1Char('/'))) return dir;
    return dir + QLatin1Char('/');
}

QString JoinPath(const QString &dir, const QString &name)
{
    if (dir.isEmpty()) return name;
    return WithTrailingSlash(dir) + name;
}

QString SettingsFilePath(const QString &fileName)
{
    return JoinPath(GetWinPath(), fileName);
}
