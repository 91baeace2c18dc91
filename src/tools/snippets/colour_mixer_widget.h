#pragma once
#include "tools/snippets/colour_channels_widget.h"
#include "tools/snippets/snippet_host.h"

#include <QWidget>

class QFrame;
class QLineEdit;
class QScrollBar;

// The lower pane's "Colour &Mixer" tab: red, green and blue scroll bars with
// a decimal box and a ">" button each, the swatch `ResultBox`, the hex box
// `Text1` and "&Add to doc", which inserts the hex box's text as it stands.
class ColourMixerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ColourMixerWidget(SnippetHost host, QWidget *parent = nullptr);

private:
    using Channel = ColourChannel;
    Channel addChannel(int row, const QString &scrollName, const QString &boxName,
                       const QString &buttonName);
    void buildHexRow(int row);
    // Swatch, hex box and decimal boxes after any scroll bar moved.
    void ChangeCommonValues();
    void applyBox(const Channel &channel);
    void addToDocument();

    SnippetHost m_host;
    Channel m_red, m_green, m_blue;
    QFrame *ResultBox = nullptr;
    QLineEdit *Text1 = nullptr;
};
