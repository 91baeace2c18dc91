#include "editor/text_printer.h"

#include "editor/text_area.h"

#include <QFontMetrics>
#include <QPainter>

TextPrinter::TextPrinter(const QString &documentName, PrinterMode mode)
    : QsciPrinter(mode), m_name(documentName)
{
    setDocName(documentName);
    setWrapMode(QsciScintilla::WrapWord); // nothing is cut at the paper's edge
}

bool TextPrinter::printText(TextArea &area)
{
    // Colours as on screen, on white paper; the line numbers on every page,
    // even when the view hides them.
    area.SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE,
                       static_cast<unsigned long>(QsciScintillaBase::SC_PRINT_COLOURONWHITE));
    const bool numbers = area.lineNumbers();
    if (!numbers) area.setLineNumbers(true);
    const bool printed = printRange(&area) >= 0;
    if (!numbers) area.setLineNumbers(false);
    return printed;
}

void TextPrinter::formatPage(QPainter &painter, bool drawing, QRect &area, int pagenr)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSize(9);
    const QFontMetrics metrics(font, painter.device());
    const int height = metrics.height();
    if (drawing) {
        painter.save();
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRect line(area.left(), area.top(), area.width(), height);
        const QString page = QStringLiteral("Page ") + QString::number(pagenr);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(m_name, Qt::ElideMiddle,
                                            area.width() - metrics.horizontalAdvance(page) - height));
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, page);
        painter.drawLine(area.left(), area.top() + height + height / 4, area.right(),
                         area.top() + height + height / 4);
        painter.restore();
    }
    area.setTop(area.top() + height * 2);
}
