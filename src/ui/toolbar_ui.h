#pragma once
#include <QList>
#include <QObject>

#include <functional>

class DocumentController;
class PluginUi;
class QAction;
class QToolBar;
class TemplateMenus;
class WhatsThisUi;
struct FormatCommand;

// The toolbar `StatBar`: the file, formatting, What's This and pop-up
// buttons, each found by its key as objectName, and their dispatch. In What's
// This mode a button shows its help text instead of acting.
class ToolbarUi : public QObject
{
    Q_OBJECT
public:
    struct Commands {
        DocumentController &document;
        TemplateMenus &templateMenus;
        PluginUi &plugins;
        WhatsThisUi &whatsThis;
        std::function<void(const FormatCommand &)> format;
    };

    // Adds the buttons to `bar`; whatever the window puts after them (the
    // info bar, Publish) follows.
    ToolbarUi(QToolBar *bar, Commands commands);

    // The nine formatting buttons, disabled while the preview shows.
    const QList<QAction *> &formatButtons() const { return m_formatButtons; }

    // What a click on the button `key` does.
    void click(const QString &key);

private:
    void run(const QString &key);

    Commands m_commands;
    QList<QAction *> m_formatButtons;
};
