#pragma once
#include <QWidget>

class QTimer;

// The window shown while the program starts: picture, version, disclaimer,
// "Loading..." and a full progress bar. The start-up sequence closes it, its
// one-second timer at the latest.
class frmAbout2 : public QWidget
{
    Q_OBJECT
public:
    frmAbout2();
    QTimer *timer() const { return Timer1; }

private:
    QTimer *Timer1;
};
