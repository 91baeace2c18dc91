#pragma once
#include "tools/imagemap/image_map.h"

#include <QDialog>

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolBar;
class MapPictureWidget;
class TextModel;

// The image-map creator window: open a GIF or JPEG image, draw circles,
// rectangles and polygons on it, and collect the <img> and <map> code in the
// output box, to be saved, copied, or inserted into the document by "&Done"
// (or Esc) at whatever the document's selection is then. Closing it any
// other way discards the code.
class ImgMapper : public QDialog
{
    Q_OBJECT
public:
    explicit ImgMapper(TextModel &text, QWidget *owner = nullptr);

    // The output box's text with CR LF line ends.
    QString code() const;
    const ImgMapperState &shapes() const { return m_state; }

    // The toolbar commands and buttons, as their clicks run them.
    void openImage();
    void chooseShape(MapShape shape);
    void saveCode();
    void copyCode();
    void shapeDone();
    void clearPolygon();
    void insertAndClose();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QAction *addToolButton(const char *key, const QString &text, const QString &tip,
                           bool checkable);
    void chooseFile(QAction *button, const QString &caption, const QString &fileName,
                    const QString &pattern, const QString &typeText, const QString &buttonText);
    void insertCode(const QString &crlfText);
    void draw(const Drawing &steps);

    TextModel &m_text;
    ImgMapperState m_state;

    QToolBar *Toolbar1;
    QAction *bOpen, *bCircle, *bRect, *bPoly, *bSave, *bCopy;
    QPushButton *Command2;
    QPushButton *Command3;
    QScrollArea *m_pictureFrame;
    MapPictureWidget *Picture1;
    QPlainTextEdit *Text;
    QPushButton *Command1;
    QLabel *Label1;
};

// The entry point of the Tools menu item and the lower pane's "Insert
// ImageMap" button: shows the window over `owner` without making it modal,
// or brings the open one to the front. `text` is the document; it must
// outlive the window (the owner's destruction closes it).
ImgMapper *ShowImageMapCreator(TextModel &text, QWidget *owner);
