#include "document/string_text_model.h"

#include <algorithm>

StringTextModel::StringTextModel(const QString &text) : m_text(text) {}

void StringTextModel::setText(const QString &text)
{
    m_text = text;
    m_selStart = m_selLength = 0;
    notifyChanged();
}

QByteArray StringTextModel::bytes() const
{
    return m_utf8 ? m_text.toUtf8() : m_text.toLatin1();
}

void StringTextModel::setBytes(const QByteArray &bytes, bool utf8)
{
    m_utf8 = utf8;
    setText(utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes));
}

void StringTextModel::setSelection(qsizetype start, qsizetype length)
{
    m_selStart = std::clamp<qsizetype>(start, 0, m_text.size());
    m_selLength = std::clamp<qsizetype>(length, 0, m_text.size() - m_selStart);
}

void StringTextModel::replaceSelection(const QString &text)
{
    m_text.replace(m_selStart, m_selLength, text);
    m_selStart += text.size();
    m_selLength = 0;
    notifyChanged();
}

void StringTextModel::moveCaret(qsizetype delta)
{
    setSelection(m_selStart + delta, 0);
}

QString StringTextModel::textBeforeCaret(int n) const
{
    const qsizetype from = std::max<qsizetype>(0, m_selStart - n);
    return m_text.mid(from, m_selStart - from);
}

void StringTextModel::replaceBeforeCaret(int n, const QString &with)
{
    const qsizetype from = std::max<qsizetype>(0, m_selStart - n);
    m_text.replace(from, m_selStart - from, with);
    m_selStart = from + with.size();
    m_selLength = 0;
    notifyChanged();
}

TextModel::Snapshot StringTextModel::snapshot() const
{
    return {bytes(), m_utf8, m_selStart};
}

void StringTextModel::restore(const Snapshot &state)
{
    setBytes(state.bytes, state.utf8);
    setSelection(state.caret, 0);
}
