#include "ui/find_ui.h"

#include "document/undo_store.h"
#include "ui/editing_services.h"
#include "editor/find_bar.h"
#include "editor/text_area.h"
#include "widgets/ui_helpers.h"

#include <QAction>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

// A longer selection is no pattern anyone means to type.
constexpr qsizetype kPatternLimit = 1000;

} // namespace

FindUi::FindUi(TextArea &text, UndoStore &undo, EditingServices &editing, QWidget *window)
    : QObject(window), m_text(text), m_undo(undo), m_editing(editing), m_place(new QWidget)
{
    (new QVBoxLayout(m_place))->setContentsMargins(0, 0, 0, 0);
    m_place->hide();
    MenuFormat_Find = NamedAction(window, "MenuFormat_Find", QStringLiteral("Fin&d..."),
                                  QKeySequence(Qt::CTRL | Qt::Key_F));
    MenuFormat_Replace =
        NamedAction(window, "MenuFormat_Replace", QStringLiteral("Find and Replace..."),
                    QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(MenuFormat_Find, &QAction::triggered, this, [this]() { open(false); });
    connect(MenuFormat_Replace, &QAction::triggered, this, [this]() { open(true); });
}

FindBar *FindUi::bar()
{
    if (m_bar) return m_bar;
    m_bar = new FindBar;
    m_place->layout()->addWidget(m_bar);
    connect(m_bar, &FindBar::findNext, this, [this]() { find(false); });
    connect(m_bar, &FindBar::findPrevious, this, [this]() { find(true); });
    connect(m_bar, &FindBar::replaceOne, this, &FindUi::replaceOne);
    connect(m_bar, &FindBar::replaceAll, this, &FindUi::replaceAll);
    connect(m_bar, &FindBar::closeRequested, this, &FindUi::close);
    return m_bar;
}

void FindUi::open(bool withReplace)
{
    QString pattern;
    if (m_text.selectionByteLength() <= kPatternLimit) {
        pattern = m_text.selectedText();
        if (pattern.contains(QLatin1Char('\r')) || pattern.contains(QLatin1Char('\n')))
            pattern.clear();
        else if (bar()->options().regex)
            pattern = QRegularExpression::escape(pattern);
    }
    // The bar's tab comes to the front (the command may come from the preview).
    for (QWidget *page = m_place; page->parentWidget(); page = page->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget()))
            tabs->setCurrentWidget(page);
    m_place->show();
    bar()->open(withReplace, pattern);
}

void FindUi::close()
{
    m_place->hide();
    m_text.setFocus();
}

std::optional<TextFinder> FindUi::finder()
{
    bar()->setStatus(QString());
    if (bar()->pattern().isEmpty()) return std::nullopt;
    TextFinder finder(bar()->pattern(), bar()->options(), m_text.isUtf8());
    if (!finder.isValid()) {
        bar()->setStatus(QStringLiteral("Invalid regular expression: ") + finder.errorString());
        return std::nullopt;
    }
    return finder;
}

std::optional<TextFinder> FindUi::replacer()
{
    std::optional<TextFinder> found = finder();
    if (found && !found->canReplaceWith(bar()->replacement())) {
        bar()->setStatus(QStringLiteral("This document is Latin-1, which cannot hold the "
                                        "replacement's characters"));
        return std::nullopt;
    }
    return found;
}

void FindUi::show(const FindResult &result, bool backward)
{
    if (!result.match.found()) {
        bar()->setStatus(QStringLiteral("Not found"));
        return;
    }
    m_text.selectBytes(result.match.start, result.match.end);
    if (result.wrapped)
        bar()->setStatus(backward ? QStringLiteral("Wrapped to the end")
                                  : QStringLiteral("Wrapped to the start"));
}

void FindUi::find(bool backward)
{
    const std::optional<TextFinder> finder = this->finder();
    if (!finder) return;
    const qsizetype from = backward ? m_text.selectionStartByte() : m_text.selectionEndByte();
    show(finder->find(m_text.byteView(), from, backward), backward);
}

void FindUi::replaceOne()
{
    const std::optional<TextFinder> finder = replacer();
    if (!finder) return;
    const ByteSpan selected{m_text.selectionStartByte(), m_text.selectionEndByte()};
    if (const auto bytes =
            finder->replacementFor(m_text.byteView(), selected, bar()->replacement())) {
        m_undo.UndoAvailable(QStringLiteral("Replace"));
        m_editing.editWithoutCorrections(
            [&]() { m_text.replaceBytes(selected.start, selected.end, *bytes); });
    }
    show(finder->find(m_text.byteView(), m_text.selectionEndByte(), false), false);
}

void FindUi::replaceAll()
{
    const std::optional<TextFinder> finder = replacer();
    if (!finder) return;
    const ReplaceAllResult result =
        finder->replaceAll(m_text.byteView(), bar()->replacement(), m_text.selectionStartByte());
    if (result.count == 0) {
        bar()->setStatus(QStringLiteral("Not found"));
        return;
    }
    m_undo.UndoAvailable(QStringLiteral("Replace All"));
    m_editing.editWithoutCorrections(
        [&]() { m_text.replaceBytes(result.span.start, result.span.end, result.bytes); });
    m_text.selectBytes(result.caret, result.caret);
    bar()->setStatus(QStringLiteral("%1 replaced").arg(result.count));
}
