#pragma once
#include <Qsci/qsciprinter.h>

#include <QString>

class TextArea;

// Prints the text as it is shown, in its colours on white, with line numbers
// and a header on every page: the document's name at the left and the page
// number at the right.
class TextPrinter : public QsciPrinter
{
public:
    explicit TextPrinter(const QString &documentName, PrinterMode mode = ScreenResolution);

    // All of the text of `area`; false when nothing could be printed.
    bool printText(TextArea &area);

    void formatPage(QPainter &painter, bool drawing, QRect &area, int pagenr) override;

private:
    QString m_name;
};
