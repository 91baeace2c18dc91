#include "ui/page_check_ui.h"

#include "editor/text_area.h"
#include "tools/pagecheck/page_check.h"
#include "tools/pagecheck/page_check_widget.h"
#include "ui/main_window.h"
#include "widgets/ui_helpers.h"

#include <QAction>
#include <QThread>

PageCheckUi::PageCheckUi(Form1 &window)
    : QObject(&window), m_window(window), m_generation(std::make_shared<quint64>(0))
{
    MenuTools_CheckPage = NamedAction(this, "MenuTools_CheckPage", QStringLiteral("Check &Page"),
                                      QKeySequence(Qt::Key_F7));
    connect(MenuTools_CheckPage, &QAction::triggered, this, &PageCheckUi::checkPage);
    window.text()->addChangeListener([generation = m_generation]() { ++*generation; });
}

PageCheckUi::~PageCheckUi()
{
    // The thread holds only its own copy of the text; it is bounded by the
    // size limit, so waiting for it keeps nothing running past the window.
    if (m_thread) {
        m_thread->disconnect(this);
        m_thread->wait();
        delete m_thread;
    }
}

PageCheckWidget *PageCheckUi::ensurePane()
{
    if (!m_pane) {
        m_pane = new PageCheckWidget(&m_window);
        m_window.addDockWidget(Qt::BottomDockWidgetArea, m_pane);
        connect(m_pane, &PageCheckWidget::problemActivated, this, &PageCheckUi::goTo);
    }
    return m_pane;
}

void PageCheckUi::checkPage()
{
    ensurePane()->show();
    m_pane->raise();
    if (m_thread) {
        m_pending = true;
        return;
    }
    start();
}

void PageCheckUi::start()
{
    m_pending = false;
    TextArea *text = m_window.text();
    // The length, not byteView(): that would move the widget's gap.
    if (text->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) > kMaxCheckedBytes) {
        m_pane->showRefusal(PageTooLargeMessage());
        emit checked();
        return;
    }
    QByteArray copy;
    text->copyBytes(&copy);
    const bool utf8 = text->isUtf8();
    const quint64 generation = *m_generation;
    auto result = std::make_shared<PageCheckResult>();
    m_thread = QThread::create(
        [copy = std::move(copy), utf8, result]() { *result = CheckPage(copy, utf8); });
    connect(m_thread, &QThread::finished, this, [this, result, generation]() {
        m_thread->deleteLater();
        m_thread = nullptr;
        finish(*result, generation);
    });
    m_pane->showChecking();
    m_thread->start();
}

void PageCheckUi::finish(const PageCheckResult &result, quint64 generation)
{
    m_pane->showResult(result, generation != *m_generation);
    emit checked();
    if (m_pending) start();
}

void PageCheckUi::goTo(int line, int column)
{
    TextArea *text = m_window.text();
    text->setCursorPosition(line - 1, column - 1);
    text->ensureLineVisible(line - 1);
    text->setFocus();
}
