#include "sandbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "state/paths.h"

Sandbox::Sandbox()
{
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    m_oldTmp = qgetenv("TMPDIR");
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    QDir(m_dir.path()).mkpath(QStringLiteral("tmp"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/config")));
    qputenv("TMPDIR", QFile::encodeName(m_dir.path() + QStringLiteral("/tmp")));
}

Sandbox::~Sandbox()
{
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
    qputenv("TMPDIR", m_oldTmp);
}

QString Sandbox::configDir() const
{
    return GetWinPath();
}

QString Sandbox::tmpDir() const
{
    return GetTmpPath();
}

QString Sandbox::writeFile(const QString &name, const QByteArray &bytes) const
{
    const QString path = m_dir.path() + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace
{

// Polls the event loop until a modal window satisfying `match` is visible.
// Each timer holds its own copy of the poll, so nothing refers to itself and
// the last copy goes with the last timer.
struct ModalPoll {
    std::function<bool(QWidget *)> match;
    std::function<void(QWidget *)> action;
    QElapsedTimer started;

    void operator()() const
    {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->isVisible() && match(w)) {
            action(w);
            return;
        }
        if (started.elapsed() < 5000)
            QTimer::singleShot(10, *this);
        else
            qWarning("no matching modal window appeared");
    }
};

void whenModal(std::function<bool(QWidget *)> match, std::function<void(QWidget *)> action)
{
    ModalPoll poll{std::move(match), std::move(action), QElapsedTimer()};
    poll.started.start();
    QTimer::singleShot(0, poll);
}

} // namespace

void OnNextModal(std::function<void(QWidget *)> action, const QString &objectName)
{
    whenModal(
        [objectName](QWidget *w) { return objectName.isEmpty() || w->objectName() == objectName; },
        action);
}

void AnswerMessageBox(QMessageBox::StandardButton button, QString *title, QString *text)
{
    whenModal([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
              [=](QWidget *w) {
                  auto *box = qobject_cast<QMessageBox *>(w);
                  if (title) *title = box->windowTitle();
                  if (text) *text = box->text();
                  if (QAbstractButton *b = box->button(button))
                      b->click();
                  else
                      qWarning("AnswerMessageBox: the box has no such button");
              });
}
