#include "projects/project_file.h"

#include "state/settings_files.h"

#include <QFile>

namespace
{

const QString Dummy = QStringLiteral("dummy");
const QString BeginList1 = QStringLiteral("[begin list1]");
const QString EndList1 = QStringLiteral("[end list1]");
const QString BeginList2 = QStringLiteral("[begin list2]");
const QString EndList2 = QStringLiteral("[end list2]");

QString FlagLine(bool checked, ProjectFlagForm form)
{
    const QString digit = checked ? QStringLiteral("1") : QStringLiteral("0");
    return form == ProjectFlagForm::Padded ? QLatin1Char(' ') + digit + QLatin1Char(' ') : digit;
}

// The leading number of the line, blanks anywhere ignored; what is no number
// counts as 0.
bool FlagValue(const QString &line)
{
    QString text = line;
    text.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) ++i;
    for (; i < text.size() && text.at(i).isDigit(); ++i)
        if (text.at(i) != QLatin1Char('0')) return true;
    return false;
}

// Hands out the lines in order; past the end every line is empty.
class Lines
{
public:
    explicit Lines(const QStringList &lines) : m_lines(lines) {}
    bool atEnd() const { return m_next >= m_lines.size(); }
    QString next() { return atEnd() ? QString() : m_lines.at(m_next++); }
    QStringList until(const QString &marker)
    {
        QStringList items;
        while (!atEnd()) {
            const QString line = next();
            if (line == marker) break;
            items << line;
        }
        return items;
    }

private:
    const QStringList &m_lines;
    qsizetype m_next = 0;
};

} // namespace

bool ProjectFile::operator==(const ProjectFile &other) const
{
    return name == other.name && defaultUrl == other.defaultUrl && localDir == other.localDir &&
           mixed == other.mixed && saveUpload == other.saveUpload &&
           uploadHost == other.uploadHost && uploadUser == other.uploadUser &&
           uploadRemoteDir == other.uploadRemoteDir && paths == other.paths &&
           displayNames == other.displayNames;
}

ProjectFile NewProjectFile(const QString &dir)
{
    ProjectFile project;
    project.name = QStringLiteral("Untitled");
    project.defaultUrl = QStringLiteral("http://");
    project.localDir = dir;
    return project;
}

QString ProjectDisplayName(const QString &dir, const QString &name)
{
    if (dir.size() > 25) return QStringLiteral("...") + dir.right(22) + name;
    return dir + name;
}

QString ProjectDisplayName(const QString &path)
{
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/')) + 1;
    return ProjectDisplayName(path.left(cut), path.mid(cut));
}

QStringList ProjectFileLines(const ProjectFile &project, ProjectFlagForm form)
{
    QStringList lines{project.name, project.defaultUrl, project.localDir,
                      FlagLine(project.mixed, form), FlagLine(project.saveUpload, form)};
    if (project.saveUpload)
        lines << project.uploadHost << project.uploadUser << project.uploadRemoteDir;
    else
        lines << Dummy << Dummy << Dummy;
    lines << BeginList1 << project.paths << EndList1;
    lines << BeginList2 << project.displayNames << EndList2;
    return lines;
}

ProjectFile ParseProjectFile(const QStringList &lines)
{
    Lines in(lines);
    ProjectFile project;
    project.name = in.next();
    project.defaultUrl = in.next();
    project.localDir = in.next();
    project.mixed = FlagValue(in.next());
    project.saveUpload = FlagValue(in.next());
    const QString host = in.next();
    const QString user = in.next();
    const QString remoteDir = in.next();
    if (project.saveUpload) {
        project.uploadHost = host;
        project.uploadUser = user;
        project.uploadRemoteDir = remoteDir;
    }
    // The begin markers are taken as read, whatever they say.
    in.next();
    project.paths = in.until(EndList1);
    in.next();
    project.displayNames = in.until(EndList2);
    // Entries are removed and opened by position: the two lists must match.
    if (project.displayNames.size() > project.paths.size())
        project.displayNames.resize(project.paths.size());
    for (qsizetype i = project.displayNames.size(); i < project.paths.size(); ++i)
        project.displayNames << ProjectDisplayName(project.paths.at(i));
    return project;
}

bool ReadProjectFile(const QString &path, ProjectFile *project, QString *error)
{
    QFile file(path);
    // ReadTextLines does not say why it failed; the open does.
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    file.close();
    QStringList lines;
    if (!ReadTextLines(path, &lines)) {
        if (error) *error = file.errorString();
        return false;
    }
    *project = ParseProjectFile(lines);
    return true;
}

bool WriteProjectFile(const QString &path, const ProjectFile &project, ProjectFlagForm form,
                      QString *error)
{
    return WriteTextLines(path, ProjectFileLines(project, form), error);
}
