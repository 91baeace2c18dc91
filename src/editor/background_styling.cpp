#include "editor/background_styling.h"

#include <Qsci/qsciscintillabase.h>

#include <QByteArrayView>
#include <QElapsedTimer>

#include <algorithm>
#include <initializer_list>

namespace
{

using Sci = QsciScintillaBase;

// A gap the widget colours quickly enough itself when the view needs it.
constexpr qsizetype kNearGap = 128 * 1024;
// How far back a fresh start is looked for.
constexpr qsizetype kLookBack = 1024 * 1024;
// Lines of margin above the view for a fresh start outside any block.
constexpr qsizetype kMarginBytes = 4096;
constexpr qint64 kSliceNs = 1000 * 1000;
constexpr qsizetype kLeastSlice = 4 * 1024, kLargestSlice = 256 * 1024;
// Slices wait this long after a key, and look again this often.
constexpr int kTypingPauseMs = 300;

struct Block {
    const char *open;
    const char *close;
};

// What the HTML colouring carries from line to line: a fresh start must not
// fall inside one of these.
const Block kBlocks[] = {{"<!--", "-->"},       {"<script", "</script"}, {"<SCRIPT", "</SCRIPT"},
                         {"<style", "</style"}, {"<STYLE", "</STYLE"},   {"<?", "?>"},
                         {"<%", "%>"},          {"<![CDATA[", "]]>"}};

} // namespace

BackgroundStyler::BackgroundStyler(QsciScintillaBase *editor) : QObject(editor), m_editor(editor)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &BackgroundStyler::step);
}

long BackgroundStyler::send(unsigned int message, qsizetype wParam, qsizetype lParam) const
{
    return m_editor->SendScintilla(message, static_cast<unsigned long>(wParam),
                                   static_cast<long>(lParam));
}

void BackgroundStyler::start()
{
    m_active = true;
    m_done = 0;
    m_island = false;
    m_timer.start();
}

void BackgroundStyler::stop()
{
    m_active = false;
    m_island = false;
    m_timer.stop();
}

void BackgroundStyler::userInput()
{
    m_sinceInput.start();
}

void BackgroundStyler::editedAt(qsizetype position)
{
    if (!m_active) return;
    m_done = std::min(m_done, lineStartOf(position));
    // The widget colours again from the edit: fresh-start colours before it
    // are gone from what it counts as coloured.
    if (m_island && position <= m_islandFrom) m_island = false;
    m_timer.start();
}

qsizetype BackgroundStyler::lineStartOf(qsizetype position) const
{
    return send(Sci::SCI_POSITIONFROMLINE, send(Sci::SCI_LINEFROMPOSITION, position));
}

qsizetype BackgroundStyler::restartBefore(qsizetype position) const
{
    const qsizetype from = std::max(m_done, position - kLookBack);
    if (from == m_done) return m_done;
    const QByteArrayView before(
        reinterpret_cast<const char *>(send(Sci::SCI_GETRANGEPOINTER, from, position - from)),
        position - from);
    // The outermost block still open before the view, if any.
    qsizetype open = -1;
    for (const Block &block : kBlocks) {
        const qsizetype o = before.lastIndexOf(QByteArrayView(block.open));
        if (o >= 0 && o > before.lastIndexOf(QByteArrayView(block.close)))
            open = open < 0 ? o : std::min(open, o);
    }
    const qsizetype at = open >= 0 ? from + open : std::max(from, position - kMarginBytes);
    return std::max(m_done, lineStartOf(at));
}

void BackgroundStyler::beforePaint()
{
    if (!m_active) return;
    const qsizetype styled = send(Sci::SCI_GETENDSTYLED);
    const qsizetype firstLine =
        send(Sci::SCI_DOCLINEFROMVISIBLE, send(Sci::SCI_GETFIRSTVISIBLELINE));
    const qsizetype lastLine =
        send(Sci::SCI_DOCLINEFROMVISIBLE,
             send(Sci::SCI_GETFIRSTVISIBLELINE) + send(Sci::SCI_LINESONSCREEN));
    const qsizetype viewEnd = send(Sci::SCI_GETLINEENDPOSITION, lastLine);
    if (viewEnd - styled <= kNearGap) return;
    const qsizetype from = restartBefore(send(Sci::SCI_POSITIONFROMLINE, firstLine));
    if (from > styled) {
        m_islandFrom = m_island ? std::min(m_islandFrom, from) : from;
        m_island = true;
    }
    // From the colours that stand when they reach that far, else afresh.
    send(Sci::SCI_COLOURISE, std::max(from, styled), viewEnd);
    m_timer.start();
}

// One slice of colouring in order, about a millisecond long.
void BackgroundStyler::step()
{
    if (!m_active) return;
    if (m_sinceInput.isValid() && m_sinceInput.elapsed() < kTypingPauseMs) {
        m_timer.start(kTypingPauseMs - int(m_sinceInput.elapsed()));
        return;
    }
    m_timer.setInterval(0);
    const qsizetype length = send(Sci::SCI_GETLENGTH);
    const qsizetype styled = send(Sci::SCI_GETENDSTYLED);
    if (!m_island) m_done = std::max(m_done, std::min(styled, length));
    if (m_done >= length) return;
    // Whole lines: the colouring carries its state from line to line.
    const qsizetype line = send(Sci::SCI_LINEFROMPOSITION, std::min(length, m_done + m_slice));
    const qsizetype end =
        line + 1 < send(Sci::SCI_GETLINECOUNT) ? send(Sci::SCI_POSITIONFROMLINE, line + 1) : length;
    QElapsedTimer timer;
    timer.start();
    send(Sci::SCI_COLOURISE, m_done, end);
    const qint64 ns = std::max<qint64>(timer.nsecsElapsed(), 1000);
    const bool whole = end - m_done >= m_slice;
    m_done = end;
    if (m_island && m_done >= styled) m_island = false;
    // The widget counts the fresh-start colours beyond as coloured again.
    if (m_island && styled > m_done) send(Sci::SCI_STARTSTYLING, styled, 0);
    // Towards a millisecond, by no more than half or double at a time, and
    // only from slices that were whole.
    if (whole)
        m_slice = std::clamp<qsizetype>(
            std::clamp<qsizetype>(m_slice * kSliceNs / ns, m_slice / 2, m_slice * 2), kLeastSlice,
            kLargestSlice);
    if (m_done < length) m_timer.start();
}
