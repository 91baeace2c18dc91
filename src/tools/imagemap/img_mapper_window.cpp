/*
 * Builds the image-map creator window and joins its widgets to an ImgMapperState. The picture
 * widget's press, move and release signals go to the state, and each Drawing it returns goes back
 * to the picture to paint. Opening an image writes the skeleton into the read-only output box and
 * places its caret; "Shape Done" asks for link and frame, inserts the area line at that caret and
 * then clears the polygon. Save, Copy and "&Done" read the box back with CR LF ends, and "&Done"
 * replaces the document's selection and closes. ShowImageMapCreator keeps at most one window at a
 * time.
 */
#include "tools/imagemap/img_mapper_window.h"

#include "document/document_file.h"
#include "document/text_model.h"
#include "state/editor_state.h"
#include "tools/imagemap/img_mapper_details_dialog.h"
#include "tools/imagemap/map_picture_widget.h"
#include "widgets/twips.h"
#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

const QString Title = QStringLiteral("ImageMap Creator - [Veltrano]");

// The picture area's visible part; larger images scroll inside it.
constexpr int PictureWidthTwips = 9000;
constexpr int PictureHeightTwips = 5400;

// Toolbar pictures drawn here, so the tool needs no picture files.
QIcon ToolIcon(const char *key)
{
    // Each icon is a 20 by 20 picture painted on transparency; a key that matches no branch gives
    // a blank icon.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QByteArray k(key);
    p.setPen(QPen(Qt::black, 1.4));
    if (k == "bOpen") {
        p.setBrush(QColor(0xf0, 0xc8, 0x50));
        QPainterPath folder;
        folder.moveTo(2, 5);
        folder.lineTo(7, 5);
        folder.lineTo(9, 7);
        folder.lineTo(17, 7);
        folder.lineTo(17, 16);
        folder.lineTo(2, 16);
        folder.closeSubpath();
        p.drawPath(folder);
    } else if (k == "bCircle") {
        p.setBrush(QColor(0xff, 0xff, 0x00));
        p.drawEllipse(QPointF(10, 10), 7, 7);
    } else if (k == "bRect") {
        p.setBrush(QColor(0xff, 0xff, 0x00));
        p.drawRect(QRectF(3, 5, 14, 10));
    } else if (k == "bPoly") {
        p.setBrush(QColor(0xff, 0xff, 0x00));
        const QPointF points[] = {{3, 16}, {6, 3}, {17, 7}, {12, 12}, {16, 17}};
        p.drawPolygon(points, 5);
    } else if (k == "bSave") {
        p.setBrush(QColor(0x40, 0x60, 0xc0));
        p.drawRect(QRectF(3, 3, 14, 14));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 3, 8, 5));
    } else if (k == "bCopy") {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 2, 9, 12));
        p.drawRect(QRectF(8, 6, 9, 12));
    }
    return QIcon(pixmap);
}

// The output text uses CR LF, but the text widget holds plain \n line ends, so each CR LF becomes
// \n before display or insertion.
QString ToWidgetText(const QString &crlfText)
{
    QString text = crlfText;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

ImgMapper::ImgMapper(TextModel &text, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_text(text)
{
    setObjectName(QStringLiteral("ImgMapper"));
    setWindowTitle(Title);
    setModal(false);

    Toolbar1 = new QToolBar;
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(20, 20));
    bOpen = addToolButton("bOpen", QStringLiteral("Open"),
                          QStringLiteral("Opens an image to make an imagemap of."), false);
    Toolbar1->addSeparator();
    bCircle = addToolButton("bCircle", QStringLiteral("Circle"),
                            QStringLiteral("Adds a new circular area."), true);
    bRect = addToolButton("bRect", QStringLiteral("Rectangle"),
                          QStringLiteral("Adds a new rectangular area."), true);
    bPoly = addToolButton("bPoly", QStringLiteral("Polygon"),
                          QStringLiteral("Adds a new polygonal area."), true);
    Toolbar1->addSeparator();
    bSave = addToolButton("bSave", QStringLiteral("Save"),
                          QStringLiteral("Saves the code to a file."), false);
    bCopy = addToolButton("bCopy", QStringLiteral("Copy"),
                          QStringLiteral("Copies the code to the clipboard."), false);
    Toolbar1->addSeparator();
    // At most one shape button is pressed, and a second click keeps it so.
    auto *shapes = new QActionGroup(this);
    shapes->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction *shape : {bCircle, bRect, bPoly})
        shapes->addAction(shape);

    Command2 = new QPushButton(QStringLiteral("Shape &Done"));
    Command2->setObjectName(QStringLiteral("Command2"));
    // Default, so Enter finishes the shape.
    Command2->setDefault(true);
    Command3 = new QPushButton(QStringLiteral("&Clear Polygon"));
    Command3->setObjectName(QStringLiteral("Command3"));
    // Off until chooseShape picks the polygon tool.
    Command3->setEnabled(false);
    Toolbar1->addWidget(Command2);
    Toolbar1->addWidget(Command3);

    Picture1 = new MapPictureWidget;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    m_pictureFrame = new QScrollArea;
    m_pictureFrame->setObjectName(QStringLiteral("PictureFrame"));
    m_pictureFrame->setWidget(Picture1);
    m_pictureFrame->setWidgetResizable(true);
    m_pictureFrame->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The frame's size is fixed from twips, so the window does not grow with the image; larger
    // images scroll inside it.
    m_pictureFrame->setFixedSize(Twips::toPixels(this, PictureWidthTwips),
                                 Twips::toPixels(this, PictureHeightTwips));

    auto *frame = new QGroupBox(QStringLiteral("Output Code"));
    frame->setObjectName(QStringLiteral("Frame1"));
    Text = new QPlainTextEdit;
    Text->setObjectName(QStringLiteral("Text"));
    Text->setReadOnly(true);
    Text->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Read-only, yet the caret shows where the next area line goes.
    Text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette grey = Text->palette();
    // Base takes the button colour, greying the box to show it cannot be typed in.
    grey.setColor(QPalette::Base, grey.color(QPalette::Button));
    Text->setPalette(grey);
    // Eight lines of text, plus the horizontal scroll bar and 8 pixels of margin.
    Text->setFixedHeight(Text->fontMetrics().lineSpacing() * 8 +
                         Text->horizontalScrollBar()->sizeHint().height() + 8);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(Text);

    Label1 = new QLabel(QStringLiteral(
        "First, open an image, then select a shape - circle, rectangle or polygon. Draw the "
        "shape onto the image and click 'Shape &Done' to create the code for that shape."));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Command1 = new QPushButton(QStringLiteral("&Done"));
    Command1->setObjectName(QStringLiteral("Command1"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label1, 1);
    bottom->addWidget(Command1, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Toolbar1);
    layout->addWidget(m_pictureFrame);
    layout->addWidget(frame);
    layout->addLayout(bottom);
    // The window keeps the fixed size its layout asks for.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(bOpen, &QAction::triggered, this, &ImgMapper::openImage);
    connect(bCircle, &QAction::triggered, this, [this]() { chooseShape(MapShape::Circle); });
    connect(bRect, &QAction::triggered, this, [this]() { chooseShape(MapShape::Rectangle); });
    connect(bPoly, &QAction::triggered, this, [this]() { chooseShape(MapShape::Polygon); });
    connect(bSave, &QAction::triggered, this, &ImgMapper::saveCode);
    connect(bCopy, &QAction::triggered, this, &ImgMapper::copyCode);
    connect(Command2, &QPushButton::clicked, this, &ImgMapper::shapeDone);
    connect(Command3, &QPushButton::clicked, this, &ImgMapper::clearPolygon);
    connect(Command1, &QPushButton::clicked, this, &ImgMapper::insertAndClose);
    // Each picture event goes to the state first and the picture paints what the state returns;
    // the state, not the widget, decides what a press, move or release draws.
    connect(Picture1, &MapPictureWidget::pressed, this,
            [this](QPoint at) { draw(m_state.mouseDown(at)); });
    connect(Picture1, &MapPictureWidget::moved, this,
            [this](QPoint at) { draw(m_state.mouseMove(at)); });
    connect(Picture1, &MapPictureWidget::released, this,
            [this](QPoint at) { draw(m_state.mouseUp(at)); });
}

QAction *ImgMapper::addToolButton(const char *key, const QString &text, const QString &tip,
                                  bool checkable)
{
    // The action and its toolbar button both take the key as their object name.
    QAction *action = Toolbar1->addAction(ToolIcon(key), text);
    action->setObjectName(QString::fromLatin1(key));
    action->setToolTip(tip);
    action->setCheckable(checkable);
    Toolbar1->widgetForAction(action)->setObjectName(QString::fromLatin1(key));
    return action;
}

QString ImgMapper::code() const
{
    QString text = Text->toPlainText();
    // Every \n becomes CR LF, so the skeleton's and the area lines' CR LF ends come back as
    // written.
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void ImgMapper::draw(const Drawing &steps)
{
    Picture1->draw(steps);
}

void ImgMapper::chooseFile(QAction *button, const QString &caption, const QString &fileName,
                           const QString &pattern, const QString &typeText,
                           const QString &buttonText)
{
    // The button stays drawn down while the file dialog runs; callers read the choice from
    // Shared() afterwards.
    auto *shown = qobject_cast<QToolButton *>(Toolbar1->widgetForAction(button));
    if (shown) shown->setDown(true);
    ShowFileDialog(caption, fileName, pattern, typeText, buttonText, this);
    if (shown) shown->setDown(false);
}

void ImgMapper::openImage()
{
    chooseFile(bOpen, QStringLiteral("Open Image for Mapping..."), QStringLiteral("image1.gif"),
               QStringLiteral("*.gif;*.jpg"), QStringLiteral("GIFs and JPGs"),
               QStringLiteral("Open"));
    const QString dir = Shared().ChosenPath;
    const QString name = Shared().ChosenFile;
    // Either part empty means nothing was chosen, and the window stays as it was.
    if (dir.isEmpty() || name.isEmpty()) return;

    QImageReader reader(dir + name);
    const QImage image = reader.read();
    // A failed read leaves picture, output and caret unchanged.
    if (image.isNull()) {
        ShowPlainMessage(this, QMessageBox::Critical, QStringLiteral("Open Image"),
                         QStringLiteral("\"%1\" could not be opened as a GIF or JPEG image "
                                        "(%2). The window is left as it was.")
                             .arg(name, reader.errorString()));
        return;
    }
    Picture1->setImage(image);

    const MapSkeleton skeleton = ImageMapSkeleton(name);
    // Any code made for an earlier image is replaced by the new skeleton.
    Text->setPlainText(ToWidgetText(skeleton.text));
    // The widget counts a line break as one character.
    const qsizetype breaks = skeleton.text.left(skeleton.caret).count(QLatin1Char('\r'));
    QTextCursor caret = Text->textCursor();
    // Example: three CR LF pairs lie before the skeleton's caret, so the widget position is the
    // caret minus 3.
    caret.setPosition(int(skeleton.caret - breaks));
    Text->setTextCursor(caret);
}

void ImgMapper::chooseShape(MapShape shape)
{
    draw(m_state.chooseTool(shape));
    // Checks the matching button, so a call made without a click still shows the chosen tool;
    // MapShape::None finds no button and checks nothing.
    const QHash<MapShape, QAction *> buttons{
        {MapShape::Circle, bCircle}, {MapShape::Rectangle, bRect}, {MapShape::Polygon, bPoly}};
    if (QAction *pressed = buttons.value(shape)) pressed->setChecked(true);
    // Clear Polygon follows the tool and is on only for the polygon.
    Command3->setEnabled(m_state.clearPolygonEnabled());
}

void ImgMapper::saveCode()
{
    chooseFile(bSave, QStringLiteral("Save Code As..."), QStringLiteral("code1.html"),
               QStringLiteral("*.htm*;*.txt"), QStringLiteral("*.HTM*; *.TXT Files"),
               QStringLiteral("Save"));
    const QString dir = Shared().ChosenPath;
    const QString name = Shared().ChosenFile;
    if (dir.isEmpty() || name.isEmpty()) return;
    QString reason;
    const QString path = dir + name;
    // A final CR LF ends the file after </map>, and the code is written as UTF-8.
    if (!WriteFileAtomically(path, (code() + QStringLiteral("\r\n")).toUtf8(), &reason))
        ShowPlainMessage(
            this, QMessageBox::Critical, QStringLiteral("Save Code"),
            QStringLiteral("The code could not be saved to \"%1\": %2").arg(path, reason));
}

void ImgMapper::copyCode()
{
    // Copies without the final CR LF that saving adds.
    QApplication::clipboard()->setText(code());
}

void ImgMapper::insertCode(const QString &crlfText)
{
    QTextCursor caret = Text->textCursor();
    // The cursor is a copy, so it is set back to keep the caret after the inserted line, where the
    // next area line then follows.
    caret.insertText(ToWidgetText(crlfText));
    Text->setTextCursor(caret);
}

void ImgMapper::shapeDone()
{
    // The details dialog is modal and lives only for this call; its fields are read before it
    // goes.
    ImgMapperDetails details(this);
    if (details.exec() == QDialog::Accepted) {
        const QString line = m_state.areaLine(details.href(), details.target());
        // With nothing drawn yet the line is empty and nothing is inserted.
        if (!line.isEmpty()) insertCode(line);
    }
    // The vertex list is cleared whether the dialog was accepted or cancelled, so the next polygon
    // starts afresh.
    draw(m_state.clearPolygon());
}

void ImgMapper::clearPolygon()
{
    draw(m_state.clearPolygon());
}

void ImgMapper::insertAndClose()
{
    // The code replaces whatever the document's selection is at this moment.
    m_text.replaceSelection(code());
    // With WA_DeleteOnClose set by ShowImageMapCreator, closing also deletes the window.
    close();
}

void ImgMapper::keyPressEvent(QKeyEvent *event)
{
    // Esc is "&Done": it inserts the code. Only the close box discards it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The click runs insertAndClose through the button's signal instead of QDialog's own Esc
        // handling, which would reject the dialog.
        Command1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

ImgMapper *ShowImageMapCreator(TextModel &text, QWidget *owner)
{
    // The QPointer turns null once the window is deleted on close, so the next call builds a new
    // one; while one is open, later text and owner arguments are not used.
    static QPointer<ImgMapper> open;
    if (!open) {
        open = new ImgMapper(text, owner);
        open->setAttribute(Qt::WA_DeleteOnClose);
    }
    // show, raise and activateWindow also bring an already open window to the front.
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}
