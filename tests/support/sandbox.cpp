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
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void OnNextModal(std::function<void(QWidget *)> action, const QString &objectName)
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [=]() {
        QWidget *w = QApplication::activeModalWidget();
        if (w && !objectName.isEmpty() && w->objectName() != objectName)
            w = nullptr;
        if (w && w->isVisible()) {
            action(w);
            return;
        }
        if (timer->elapsed() < 5000)
            QTimer::singleShot(10, *poll);
        else
            qWarning("OnNextModal: no modal window appeared");
    };
    QTimer::singleShot(0, *poll);
}

void AnswerMessageBox(QMessageBox::StandardButton button, QString *title, QString *text)
{
    OnNextModal([=](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box) {
            qWarning("AnswerMessageBox: the modal window is not a message box");
            return;
        }
        if (title)
            *title = box->windowTitle();
        if (text)
            *text = box->text();
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            qWarning("AnswerMessageBox: the box has no such button");
    });
}
