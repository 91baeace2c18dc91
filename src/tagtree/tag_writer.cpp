/*
 * Builds tag text from a dialog's attribute rows and writes it, or a heading pair, over the
 * editor's selection. AssembleTag makes the string that WriteTag then records as an undo step,
 * inserts and backs the caret into. HeadingLevel limits a typed answer before WriteHeading inserts
 * the heading pair.
 */
#include "tagtree/tag_writer.h"

#include "document/text_model.h"
#include "document/undo_store.h"
#include "tagtree/leading_number.h"

QString RowLabel(const QString &name)
{
    return IsMainAttribute(name) ? name.mid(1) : name;
}

bool IsMainAttribute(const QString &name)
{
    return name.startsWith(QLatin1Char('%'));
}

QString AssembleTag(const QString &firstBit, const RowTexts &labels, const RowTexts &values,
                    const QString &lastBit)
{
    QString s = firstBit;
    // Only row 0's label is checked: a comment takes row 0's value as it stands and ignores every
    // other row.
    if (labels[0] == QLatin1String("(comment)")) {
        s += values[0];
    } else {
        for (int i = 0; i < AttributeRowCount; ++i) {
            // An empty value leaves its attribute out altogether rather than writing label="".
            if (values[i].isEmpty()) continue;
            s +=
                QLatin1Char(' ') + labels[i] + QStringLiteral("=\"") + values[i] + QLatin1Char('"');
        }
    }
    return s + lastBit;
}

void WriteTag(TextModel &text, UndoStore &undo, const QString &caption, const QString &tag,
              int backOff)
{
    undo.UndoAvailable(caption);
    text.replaceSelection(tag);
    text.moveCaret(-backOff);
}

QString HeadingLevel(const QString &answer)
{
    if (answer.isEmpty()) return QString();
    QString level = answer;
    // Only the leading number is compared, so "9" becomes "5", "0" becomes "1", and "3x" reads as
    // 3 and keeps its text.
    if (LeadingNumber(level) > 5) level = QStringLiteral("5");
    if (LeadingNumber(level) < 1) level = QStringLiteral("1");
    return level;
}

void WriteHeading(TextModel &text, const QString &level)
{
    const QString endTag = QStringLiteral("</h") + level + QLatin1Char('>');
    text.replaceSelection(QStringLiteral("<h") + level + QStringLiteral(">\r\n") + endTag);
    // Backs over CR LF and the end tag: for level "2", "</h2>" is 5 characters, so the caret moves
    // back 7 and lands just after "<h2>".
    text.moveCaret(-(2 + endTag.size()));
}
