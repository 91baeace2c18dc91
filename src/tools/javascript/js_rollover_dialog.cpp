#include "tools/javascript/js_rollover_dialog.h"

#include "document/text_model.h"
#include "document/undo_store.h"
#include "state/editor_state.h"
#include "tools/javascript/js_wizards.h"
#include "widgets/twips.h"
#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

const QString MessageTitle = QStringLiteral("Rollover");

QLabel *Caption(const char *name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLineEdit *NameBox(const char *name)
{
    auto *box = TakeAnyLength(new QLineEdit);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus); // Tab goes to the buttons that fill it
    QPalette grey = box->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Button));
    box->setPalette(grey);
    return box;
}

QPushButton *Button(const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

void ShowJSRollover(TextModel &text, UndoStore &undo, QWidget *owner)
{
    JSRollover window(undo, owner);
    if (window.exec() != QDialog::Accepted) return;
    text.replaceSelection(window.markup());
}

JSRollover::JSRollover(UndoStore &undo, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_undo(undo)
{
    setObjectName(QStringLiteral("JSRollover"));
    setWindowTitle(QStringLiteral("Rollover Button Maker"));

    Text1 = NameBox("Text1");
    Text2 = NameBox("Text2");
    QPushButton *selectDefault = Button("Command1", QStringLiteral("S&elect"));
    QPushButton *selectOver = Button("Command2", QStringLiteral("&Select"));
    WhereTo = TakeAnyLength(new QLineEdit(QStringLiteral("index.html")));
    WhereTo->setObjectName(QStringLiteral("WhereTo"));

    Frame1 = new QGroupBox(QStringLiteral("Rollover"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *rows = new QGridLayout(Frame1);
    rows->addWidget(
        Caption("Label1", QStringLiteral("Default image (displays when button is 'idle'):")), 0, 0,
        1, 2);
    rows->addWidget(Text1, 1, 0);
    rows->addWidget(selectDefault, 1, 1);
    rows->addWidget(
        Caption("Label2", QStringLiteral("If mouse moves over button, change image to:")), 2, 0, 1,
        2);
    rows->addWidget(Text2, 3, 0);
    rows->addWidget(selectOver, 3, 1);
    auto *target = new QHBoxLayout;
    target->addWidget(Caption("Label3", QStringLiteral("Button target (HREF):")));
    target->addWidget(WhereTo, 1);
    rows->addLayout(target, 4, 0, 1, 2);
    rows->setColumnStretch(0, 1);

    // The picture sits in a fixed area so that the frame keeps room around
    // it: moving there brings the default image back.
    Frame2 = new QGroupBox(QStringLiteral("Demo"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    m_demoArea = new QWidget;
    m_demoArea->setFixedSize(Twips::toPixels(this, 2400), Twips::toPixels(this, 1800));
    Image1 = new QLabel(m_demoArea);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setTextFormat(Qt::PlainText);
    Image1->hide();
    auto *demo = new QVBoxLayout(Frame2);
    demo->addWidget(m_demoArea);
    // A widget without mouse tracking swallows plain moves, so every part of
    // the demo's surroundings tracks them.
    for (QWidget *w : {static_cast<QWidget *>(Frame1), static_cast<QWidget *>(Frame2), m_demoArea,
                       static_cast<QWidget *>(Image1)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    QPushButton *ok = Button("Command3", QStringLiteral("&OK"));
    ok->setDefault(true);
    QPushButton *cancel = Button("Command4", QStringLiteral("&Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *frames = new QHBoxLayout;
    frames->addWidget(Frame1, 1);
    frames->addWidget(Frame2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(selectDefault, &QPushButton::clicked, this, &JSRollover::selectDefaultImage);
    connect(selectOver, &QPushButton::clicked, this, &JSRollover::selectOverImage);
    connect(ok, &QPushButton::clicked, this, &JSRollover::makeRollover);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void JSRollover::selectDefaultImage()
{
    selectImage(Text1, m_default, QStringLiteral("image2.gif"));
}

void JSRollover::selectOverImage()
{
    selectImage(Text2, m_over, QStringLiteral("image1.gif"));
    if (!m_over.path.isEmpty()) showInDemo(m_over);
}

void JSRollover::selectImage(QLineEdit *box, Choice &choice, const QString &offered)
{
    ShowFileDialog(QStringLiteral("Select Image"), box->text().isEmpty() ? offered : box->text(),
                   QStringLiteral("*.gif;*.jpg"), QStringLiteral("*.GIF *.JPG Images"),
                   QStringLiteral("Select"), this);
    const QString dir = Shared().ChosenPath;
    const QString name = Shared().ChosenFile;
    if (dir.isEmpty() && name.isEmpty()) return;
    if (name.isEmpty() || !QFileInfo(dir + name).isFile()) {
        ShowPlainMessage(this, QMessageBox::Critical, MessageTitle,
                         QStringLiteral("File not found - ") + name + QLatin1Char('.'));
        return;
    }
    box->setText(name);
    choice.path = dir + name;
    // Read once here, not at every mouse move; pictures larger than the
    // demo are shrunk to fit it.
    const QImage image = QImageReader(choice.path).read();
    const QSize room = m_demoArea->size();
    choice.picture =
        QPixmap::fromImage(image.width() > room.width() || image.height() > room.height()
                               ? image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                               : image);
    // The same choice again must still be redrawn.
    if (m_shown == &choice) m_shown = nullptr;
}

void JSRollover::showInDemo(const Choice &choice)
{
    if (m_shown == &choice) return;
    m_shown = &choice;
    if (choice.picture.isNull()) {
        Image1->setText(QStringLiteral("Cannot show ") + QFileInfo(choice.path).fileName());
        Image1->setWordWrap(true);
        Image1->setFixedWidth(m_demoArea->width());
    } else {
        Image1->setWordWrap(false);
        Image1->setPixmap(choice.picture);
        Image1->setFixedWidth(choice.picture.width());
    }
    Image1->adjustSize();
    Image1->move((m_demoArea->width() - Image1->width()) / 2,
                 (m_demoArea->height() - Image1->height()) / 2);
    Image1->show();
}

bool JSRollover::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseMove) return QDialog::eventFilter(watched, event);
    if (watched == Image1) {
        if (!m_over.path.isEmpty()) showInDemo(m_over);
        return true; // not passed on to the frame around it
    }
    if (!m_default.path.isEmpty()) showInDemo(m_default);
    return QDialog::eventFilter(watched, event);
}

void JSRollover::makeRollover()
{
    // Recorded before the check, so a refused OK still leaves an undo step.
    m_undo.UndoAvailable(QStringLiteral("Rollover Button"));
    if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
        ShowPlainMessage(
            this, QMessageBox::Critical, MessageTitle,
            QStringLiteral("Could not make rollover - a rollover requires two images."));
        return;
    }
    m_markup = RolloverMarkup(RolloverName(), Text1->text(), Text2->text(), WhereTo->text());
    accept();
}

void JSRollover::showEvent(QShowEvent *event)
{
    PlaceAboveScreenCentre(this, 200);
    QDialog::showEvent(event);
}
