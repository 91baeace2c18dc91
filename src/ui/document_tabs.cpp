#include "ui/document_tabs.h"

#include "document/document_controller.h"
#include "document/undo_store.h"
#include "editor/text_area.h"
#include "state/document_lists.h"
#include "state/paths.h"
#include "ui/main_window.h"
#include "ui/recovery_ui.h"
#include "widgets/ui_helpers.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTabBar>

#include <algorithm>

struct DocumentTabs::Tab {
    // Empty while the tab is shown: its state is the window's then.
    struct Parked {
        TextArea::Parked text;
        UndoStore::History history;
        DocumentController::Identity identity;
        RecoveryUi::ParkedCopy copy;
    } parked;
    int line = 0, column = 0; // the caret, as the tab was last shown
    // The edit count of its history when the template had made it, to tell
    // an untouched new document (closed or replaced without a question)
    // from an edited one.
    bool pristineKnown = false;
    quint64 pristineEdits = 0;
};

namespace
{

QString tabPath(const QString &dir, const QString &name)
{
    return QFileInfo(JoinPath(dir, name)).absoluteFilePath();
}

bool untitled(const QString &dir, const QString &name)
{
    return name == UntitledFileName && dir == GetTmpPath();
}

// Middle clicks close tabs, as in every browser and editor.
class MiddleClickCloser : public QObject
{
public:
    MiddleClickCloser(QTabBar *bar, std::function<void(int)> close)
        : QObject(bar), m_bar(bar), m_close(std::move(close))
    {
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::MiddleButton) return false;
        const int index = m_bar->tabAt(mouse->position().toPoint());
        if (index >= 0) m_close(index);
        return index >= 0;
    }

private:
    QTabBar *m_bar;
    std::function<void(int)> m_close;
};

} // namespace

DocumentTabs::DocumentTabs(Form1 &window) : QObject(&window), m_window(window)
{
    m_bar = new QTabBar;
    m_bar->setObjectName(QStringLiteral("DocumentTabs"));
    m_bar->setTabsClosable(true);
    m_bar->setMovable(true);
    m_bar->setDocumentMode(true);
    m_bar->setExpanding(false);
    m_bar->setUsesScrollButtons(true);
    m_bar->setElideMode(Qt::ElideMiddle);
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_tabs.push_back(std::make_unique<Tab>());
    m_bar->addTab(QString());
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_switching) switchTo(index);
    });
    connect(m_bar, &QTabBar::tabCloseRequested, this, [this](int index) { closeTab(index); });
    connect(m_bar, &QTabBar::tabMoved, this, &DocumentTabs::onTabMoved);
    new MiddleClickCloser(m_bar, [this](int index) { closeTab(index); });

    MenuFile_NewTab = NamedAction(&window, "MenuFile_NewTab", QStringLiteral("New &Tab"),
                                  QKeySequence(Qt::CTRL | Qt::Key_T));
    MenuFile_OpenInNewTab =
        NamedAction(&window, "MenuFile_OpenInNewTab", QStringLiteral("Open in New Tab..."),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    MenuFile_CloseTab = NamedAction(&window, "MenuFile_CloseTab", QStringLiteral("&Close Tab"),
                                    QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(MenuFile_NewTab, &QAction::triggered, this, &DocumentTabs::newTab);
    connect(MenuFile_OpenInNewTab, &QAction::triggered, this, [this]() {
        // The program's own file dialog, as Open shows it.
        m_window.chooseFile(FileDialogUses::Open, QStringLiteral("pOpen"));
        const QString dir = Shared().ChosenPath, file = Shared().ChosenFile;
        if (!dir.isEmpty() && !file.isEmpty()) openInNewTab(JoinPath(dir, file));
        m_window.focusText();
    });
    connect(MenuFile_CloseTab, &QAction::triggered, this, [this]() { closeTab(m_current); });

    const auto moving = [this, &window](const char *name, QList<QKeySequence> keys, int step) {
        QAction *action = NamedAction(&window, name, QString());
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
        connect(action, &QAction::triggered, this,
                [this, step]() { switchTo((m_current + step + count()) % count()); });
        movingActions << action;
    };
    moving("NextTab", {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
           1);
    moving("PreviousTab",
           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
            QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
           -1);

    m_window.text()->addChangeListener([self = QPointer<DocumentTabs>(this)]() {
        if (self) self->refreshCurrentLabel();
    });
}

DocumentTabs::~DocumentTabs() = default;

void DocumentTabs::swapShown(Tab &with)
{
    // The copy first: it reads the saved flag of the document shown.
    m_window.recovery()->swapCopy(with.parked.copy);
    m_window.undoStore().swapHistory(with.parked.history);
    m_window.text()->swapDocument(with.parked.text);
    m_window.document().swapIdentity(with.parked.identity);
}

void DocumentTabs::switchTo(int index)
{
    if (index < 0 || index >= count() || index == m_current || m_switching) return;
    m_switching = true;
    Tab &from = *m_tabs[m_current];
    m_window.text()->getCursorPosition(&from.line, &from.column);
    Tab &to = *m_tabs[index];
    swapShown(to);
    std::swap(from.parked, to.parked);
    m_current = index;
    m_bar->setCurrentIndex(index);
    m_switching = false;
    for (int i = 0; i < count(); ++i)
        refreshLabel(i);
    emit documentShown();
}

void DocumentTabs::newTab()
{
    auto tab = std::make_unique<Tab>();
    tab->parked.text = TextArea::blankDocument(*m_window.text());
    tab->parked.identity.filesPath = GetTmpPath();
    const int index = m_current + 1;
    m_tabs.insert(m_tabs.begin() + index, std::move(tab));
    m_switching = true;
    m_bar->insertTab(index, QString());
    m_switching = false;
    switchTo(index);
    m_window.document().iFileNew();
    markPristine();
    refreshCurrentLabel();
}

void DocumentTabs::markPristine()
{
    Tab &tab = *m_tabs[m_current];
    m_window.text()->completeEdits();
    tab.pristineKnown = true;
    tab.pristineEdits = m_window.undoStore().editCount();
}

bool DocumentTabs::isPristine(int index) const
{
    const Tab &tab = *m_tabs[index];
    if (!tab.pristineKnown) return false;
    if (index != m_current) return false; // only the shown one is ever asked
    m_window.text()->completeEdits(); // typing not yet counted
    const EditorState &state = m_window.state();
    return untitled(state.FilesPath, state.FilesName) &&
           m_window.undoStore().editCount() == tab.pristineEdits;
}

bool DocumentTabs::isModified(int index) const
{
    return index == m_current ? !m_window.state().SavedTF : !m_tabs[index]->parked.identity.saved;
}

int DocumentTabs::findTab(const QString &path) const
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (int i = 0; i < count(); ++i) {
        const bool shown = i == m_current;
        const QString dir = shown ? m_window.state().FilesPath : m_tabs[i]->parked.identity.filesPath;
        const QString name =
            shown ? m_window.state().FilesName : m_tabs[i]->parked.identity.filesName;
        if (!untitled(dir, name) && tabPath(dir, name) == wanted) return i;
    }
    return -1;
}

bool DocumentTabs::openInNewTab(const QString &path)
{
    const int open = findTab(path);
    if (open >= 0) {
        switchTo(open);
        return true;
    }
    const QFileInfo info(path);
    const int previous = m_current;
    const bool reuse = isPristine(m_current);
    if (!reuse) newTab();
    const bool opened = m_window.document().OpenASCII(WithTrailingSlash(info.absolutePath()),
                                                        info.fileName());
    if (opened) {
        m_window.state().SavedTF = true;
        m_tabs[m_current]->pristineKnown = false;
    } else if (!reuse) {
        m_window.state().SavedTF = true; // the new tab's template goes unasked
        removeTab(m_current);
        switchTo(previous);
    }
    refreshCurrentLabel();
    return opened;
}

bool DocumentTabs::closeTab(int index)
{
    if (index < 0 || index >= count()) return false;
    switchTo(index);
    if (isModified(m_current) && !isPristine(m_current) &&
        !m_window.document().ConfirmNoSave(QStringLiteral("Close Tab")))
        return false;
    if (count() == 1) {
        // The last tab stays, with a new document.
        m_window.state().SavedTF = true;
        m_window.document().iFileNew();
        markPristine();
        refreshCurrentLabel();
        return true;
    }
    removeTab(m_current);
    return true;
}

// The shown tab goes; its neighbour is shown. Its text was saved or the
// user chose to lose it.
void DocumentTabs::removeTab(int index)
{
    m_window.state().SavedTF = true;
    m_window.recovery()->dropCopy();
    const int next = index + 1 < count() ? index + 1 : index - 1;
    switchTo(next);
    m_window.recovery()->discardCopy(m_tabs[index]->parked.copy);
    m_tabs.erase(m_tabs.begin() + index);
    m_switching = true;
    m_bar->removeTab(index);
    m_switching = false;
    if (m_current > index) --m_current;
    m_bar->setCurrentIndex(m_current);
}

bool DocumentTabs::confirmQuit(const QString &title)
{
    const int start = m_current;
    for (int step = 0; step < count(); ++step) {
        const int index = (start + step) % count();
        if (!isModified(index)) continue;
        switchTo(index);
        if (!m_window.document().ConfirmNoSave(title)) return false;
    }
    rememberOpenTabs();
    for (int i = 0; i < count(); ++i)
        if (i != m_current) m_window.recovery()->discardCopy(m_tabs[i]->parked.copy);
    return true;
}

void DocumentTabs::rememberOpenTabs()
{
    OpenTabs open;
    m_window.text()->getCursorPosition(&m_tabs[m_current]->line, &m_tabs[m_current]->column);
    for (int i = 0; i < count(); ++i) {
        const bool shown = i == m_current;
        const DocumentController::Identity &id = m_tabs[i]->parked.identity;
        const QString dir = shown ? m_window.state().FilesPath : id.filesPath;
        const QString name = shown ? m_window.state().FilesName : id.filesName;
        if (untitled(dir, name)) continue;
        if (shown) open.current = int(open.tabs.size());
        open.tabs.push_back({tabPath(dir, name), m_tabs[i]->line, m_tabs[i]->column});
    }
    WriteOpenTabs(open); // a failure costs the next start its tabs, nothing more
}

void DocumentTabs::restoreOpenTabs(int *missing)
{
    const OpenTabs open = ReadOpenTabs();
    int shown = -1;
    for (int i = 0; i < int(open.tabs.size()); ++i) {
        const OpenTab &tab = open.tabs[i];
        if (!QFileInfo(tab.path).isFile()) {
            ++*missing;
            continue;
        }
        if (!openInNewTab(tab.path)) continue;
        m_window.text()->setCursorPosition(tab.line, tab.column);
        m_window.text()->ensureLineVisible(tab.line);
        if (i == open.current) shown = m_current;
    }
    if (shown >= 0) switchTo(shown);
}

void DocumentTabs::refreshCurrentLabel()
{
    refreshLabel(m_current);
}

void DocumentTabs::refreshLabel(int index)
{
    const bool shown = index == m_current;
    const DocumentController::Identity &id = m_tabs[index]->parked.identity;
    const QString dir = shown ? m_window.state().FilesPath : id.filesPath;
    const QString name = shown ? m_window.state().FilesName : id.filesName;
    const bool isUntitled = untitled(dir, name);
    const QString label = (isModified(index) ? QStringLiteral("*") : QString()) +
                          (isUntitled ? QStringLiteral("Untitled") : QFileInfo(name).fileName());
    if (m_bar->tabText(index) != label) m_bar->setTabText(index, label);
    const QString tip = isUntitled ? QStringLiteral("Untitled") : tabPath(dir, name);
    if (m_bar->tabToolTip(index) != tip) m_bar->setTabToolTip(index, tip);
}

void DocumentTabs::onTabMoved(int from, int to)
{
    std::unique_ptr<Tab> moved = std::move(m_tabs[from]);
    m_tabs.erase(m_tabs.begin() + from);
    m_tabs.insert(m_tabs.begin() + to, std::move(moved));
    m_current = m_bar->currentIndex();
}
