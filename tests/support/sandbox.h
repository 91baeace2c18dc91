#pragma once
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// Points the settings and temporary directories at a fresh folder of its own
// for the life of the object, so no test sees the user's (or another test's)
// files.
class Sandbox
{
public:
    Sandbox();
    ~Sandbox();
    QString root() const { return m_dir.path(); }
    QString configDir() const; // what GetWinPath() returns
    QString tmpDir() const;    // what GetTmpPath() returns
    // Writes bytes into root()/name (creating folders) and returns its path.
    QString writeFile(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldConfig, m_oldTmp;
};

QByteArray ReadAll(const QString &path);

// Runs `action` on the next modal window that appears (or the active window
// of the given object name), from the event loop, polling up to 5 seconds.
void OnNextModal(std::function<void(QWidget *)> action, const QString &objectName = QString());

// Answers the next message box with `button`, recording its title and text.
void AnswerMessageBox(QMessageBox::StandardButton button, QString *title = nullptr,
                      QString *text = nullptr);
