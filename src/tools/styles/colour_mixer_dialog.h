#pragma once
#include "tools/snippets/colour_channels_widget.h"
#include <QDialog>
#include <QString>

class QFrame;
class QGridLayout;
class QLineEdit;
class QScrollBar;

// The style-sheet editor's colour mixer: red, green and blue scroll bars
// (0 to 255), each with a decimal box, a ">" button that applies the box, and
// a swatch of the pure channel colour; the mixed colour in `ResultBox` and
// its hex value in `txtHex`. Every opening starts from black.
// "&Select" accepts the dialog; hexValue() is then what the editing box gets.
class ClrPicNMix : public QDialog
{
    Q_OBJECT
public:
    explicit ClrPicNMix(QWidget *owner = nullptr);

    // Six upper-case hexadecimal digits, red first, no "#".
    QString hexValue() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    using Channel = ColourChannel;
    // One row of `grid`: decimal box, ">", scroll bar and swatch, named by
    // `name` ("Red": txtRed, btnRed, scrRed, picRed).
    Channel addChannel(QGridLayout *grid, int row, const QString &name, const QColor &colour,
                       const QColor &text);
    // The result swatch, the hex box and the decimal boxes after any scroll
    // bar changed.
    void ChangeCommonValues();
    void applyBox(const Channel &channel);

    Channel m_red, m_green, m_blue;
    QFrame *ResultBox = nullptr;
    QLineEdit *txtHex = nullptr;
    bool m_placed = false;
};
