#include "state/paths.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Makes or checks a private folder. Returns why it cannot be used ("" when
// it can): someone else may have put it there first, or may write into it.
// Others' read access alone is taken away rather than refused.
QString privateDirProblem(const QByteArray &path)
{
    struct stat st;
    if (::lstat(path.constData(), &st) != 0) {
        if (errno != ENOENT) return QStringLiteral("could not be examined: ") + systemReason(errno);
        if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
            return QStringLiteral("could not be created: ") + systemReason(errno);
        if (::lstat(path.constData(), &st) != 0)
            return QStringLiteral("could not be examined: ") + systemReason(errno);
    }
    if (S_ISLNK(st.st_mode)) return QStringLiteral("is a symbolic link");
    if (!S_ISDIR(st.st_mode)) return QStringLiteral("is not a folder");
    if (st.st_uid != ::getuid()) return QStringLiteral("belongs to another user");
    // Others may have left files (or links) in it already.
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return QStringLiteral("is writable by other users");
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return QStringLiteral("could not be made private: ") + systemReason(errno);
    return QString();
}

QString absoluteEnv(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? value : QString();
}

// The usual place, $TMPDIR/veltrano-<uid> (or /tmp/...).
QString usualTmpDir()
{
    QString base = absoluteEnv("TMPDIR");
    if (base.isEmpty()) base = QStringLiteral("/tmp");
    return QDir::cleanPath(base + QStringLiteral("/veltrano-") + QString::number(::getuid()));
}

// Where the folder goes when the usual place is refused: the user's runtime
// folder, else the cache folder, neither of which other users can write.
QString fallbackTmpDir(QString *problem)
{
    QStringList tried;
    const QString runtime = absoluteEnv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        const QString dir = QDir::cleanPath(runtime + QStringLiteral("/veltrano-tmp"));
        const QString why = privateDirProblem(QFile::encodeName(dir));
        if (why.isEmpty()) return dir;
        tried << dir + QLatin1Char(' ') + why;
    }
    QString cache = absoluteEnv("XDG_CACHE_HOME");
    if (cache.isEmpty()) cache = QDir::homePath() + QStringLiteral("/.cache");
    const QString dir = QDir::cleanPath(cache + QStringLiteral("/veltrano-tmp"));
    QDir().mkpath(QDir::cleanPath(cache));
    const QString why = privateDirProblem(QFile::encodeName(dir));
    if (why.isEmpty()) return dir;
    tried << dir + QLatin1Char(' ') + why;
    if (problem) *problem = tried.join(QStringLiteral("; "));
    return QString();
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

TmpDirChoice ChooseTmpDir()
{
    TmpDirChoice choice;
    const QString usual = usualTmpDir();
    const QString why = privateDirProblem(QFile::encodeName(usual));
    if (why.isEmpty()) {
        choice.path = WithTrailingSlash(usual);
        return choice;
    }
    choice.problem = usual + QLatin1Char(' ') + why;
    const QString fallback = fallbackTmpDir(&choice.fallbackProblem);
    if (!fallback.isEmpty()) choice.path = WithTrailingSlash(fallback);
    return choice;
}

QString GetTmpPath()
{
    return ChooseTmpDir().path;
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
