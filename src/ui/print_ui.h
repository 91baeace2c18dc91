#pragma once
#include <QObject>

class Form1;
class QAction;

// File > "&Print..." and "Print Pre&view...": the document's text with its
// colours, line numbers and its name in each page's header.
class PrintUi : public QObject
{
    Q_OBJECT
public:
    explicit PrintUi(Form1 &window);

    QAction *MenuFile_Print;
    QAction *MenuFile_PrintPreview;

private:
    QString documentName() const;
    void print();
    void preview();

    Form1 &m_window;
};
