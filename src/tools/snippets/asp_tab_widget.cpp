/*
 * Builds the ASP tab and routes each button and menu item to run, which applies the matching
 * insert to the host's text and hands the focus back. Grid row 0 holds the include button and its
 * box. Row 1 holds the other buttons over the heading. The event filter keeps the heading's text
 * fitted to its width, and keeps the frame Command8 drawn around the include box whenever the box
 * moves or resizes.
 */
#include "tools/snippets/asp_tab_widget.h"

#include "widgets/twips.h"
#include "widgets/ui_helpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <utility>

namespace
{

// The heading is as wide as the pane less this much, which is also the room
// the include button takes on the left.
constexpr int HeadingInset = 1300;
// Room between the include frame `Command8` and the pane's right edge, and
// between the frame and the include box on either side.
constexpr int FrameGap = 700;
constexpr int FramePadding = 100;

} // namespace

AspTabWidget::AspTabWidget(SnippetHost host, QWidget *parent)
    : QWidget(parent), m_host(std::move(host))
{
    auto *grid = new QGridLayout(this);
    const int margin = 4;
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setSpacing(3);
    // The include button's width, the grid's two margins and one spacing together make up
    // HeadingInset.
    const int leftColumn = Twips::toPixels(this, HeadingInset) - 2 * margin - grid->spacing();

    // Added first so that it stays behind the buttons of its row.
    Label4 = new QLabel(QStringLiteral("ASP "));
    Label4->setObjectName(QStringLiteral("Label4"));
    QFont heading = Label4->font();
    heading.setPointSize(18);
    heading.setItalic(true);
    heading.setBold(true);
    Label4->setFont(heading);
    Label4->setForegroundRole(QPalette::Mid);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    // With Ignored, the heading takes its cell's size rather than its text's, so a long heading
    // never widens the pane.
    Label4->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The heading shares row 1 with the buttons, which span both columns. Being transparent to the
    // mouse, it lets clicks through to them.
    Label4->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Each resize picks the heading's text in eventFilter.
    Label4->installEventFilter(this);
    grid->addWidget(Label4, 1, 1);

    QPushButton *include = addButton(QStringLiteral("btnASPInclude"), QStringLiteral("Include:"));
    include->setFixedWidth(leftColumn);
    // The include box sits on `Command8`, a disabled caption-less button that
    // frames it: the frame ends FrameGap twips before the pane's right edge
    // and is FramePadding twips wider than the box on either side.
    auto *includeRow = new QWidget;
    auto *rowLayout = new QHBoxLayout(includeRow);
    rowLayout->setContentsMargins(Twips::toPixels(this, FramePadding), 2,
                                  Twips::toPixels(this, FrameGap + FramePadding) - margin, 2);
    // Command8 is a child of the row but is not in its layout: eventFilter alone places it, and
    // lower() keeps it behind the box.
    Command8 = new QPushButton(includeRow);
    Command8->setObjectName(QStringLiteral("Command8"));
    Command8->setEnabled(false);
    Command8->setFocusPolicy(Qt::NoFocus);
    txtASPInclude = TakeAnyLength(new QLineEdit);
    txtASPInclude->setObjectName(QStringLiteral("txtASPInclude"));
    txtASPInclude->installEventFilter(this);
    rowLayout->addWidget(txtASPInclude);
    Command8->lower();
    grid->addWidget(include, 0, 0);
    grid->addWidget(includeRow, 0, 1);
    connect(include, &QPushButton::clicked, this,
            [this]() { run(AspAction::Include, txtASPInclude->text()); });

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(3);
    QPushButton *tag = addButton(QStringLiteral("btnASPTag"), QStringLiteral("% (Tag)"));
    QPushButton *output = addButton(QStringLiteral("btnASPOutput"), QStringLiteral("%= (Output)"));
    QPushButton *ifElse =
        addButton(QStringLiteral("btnASPIfElseEndIf"), QStringLiteral("If/Else/End If"));
    QPushButton *variable =
        addButton(QStringLiteral("Command6"), QStringLiteral("Server &Variable"));
    for (QPushButton *button : {tag, output, ifElse, variable})
        buttons->addWidget(button);
    buttons->addStretch(1);
    // Row 1 takes all the spare height. The buttons keep to its top while the heading sits at its
    // bottom right.
    grid->addLayout(buttons, 1, 0, 1, 2, Qt::AlignTop);
    grid->setRowStretch(1, 1);

    connect(tag, &QPushButton::clicked, this, [this]() { run(AspAction::Tag); });
    connect(output, &QPushButton::clicked, this, [this]() { run(AspAction::Output); });
    buildMenus();
    // The If/Else/End If and Server Variable buttons only open their menus; the menu items do the
    // inserting.
    connect(ifElse, &QPushButton::clicked, this, [this, ifElse]() { popUp(MenuASPIf, ifElse); });
    connect(variable, &QPushButton::clicked, this,
            [this, variable]() { popUp(MenuASP, variable); });
}

QPushButton *AspTabWidget::addButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    // Clicks leave the focus in the text area.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void AspTabWidget::buildMenus()
{
    MenuASP = new QMenu(this);
    MenuASP->setObjectName(QStringLiteral("MenuASP"));
    for (const QString &name : AspServerVariables()) {
        QAction *item = MenuASP->addAction(name);
        // Object names follow the item, for example MenuASP_REMOTE_ADDR, and the item's own text
        // becomes the inserted variable.
        item->setObjectName(QStringLiteral("MenuASP_") + name);
        connect(item, &QAction::triggered, this,
                [this, item]() { run(AspAction::ServerVariable, item->text()); });
    }

    MenuASPIf = new QMenu(this);
    MenuASPIf->setObjectName(QStringLiteral("MenuASPIf"));
    const std::pair<const char *, AspAction> items[] = {
        {"If", AspAction::If}, {"Else", AspAction::Else}, {"End If", AspAction::EndIf}};
    for (const auto &[caption, action] : items) {
        QAction *item = MenuASPIf->addAction(QLatin1String(caption));
        item->setObjectName(QStringLiteral("MenuASPIf_") +
                            QString::fromLatin1(caption).remove(QLatin1Char(' ')));
        // action is copied into the capture because a structured binding cannot itself be captured
        // before C++20.
        connect(item, &QAction::triggered, this, [this, action = action]() { run(action); });
    }
}

void AspTabWidget::popUp(QMenu *menu, QPushButton *under)
{
    // The menu opens with its top left at the button's bottom left.
    menu->popup(under->mapToGlobal(QPoint(0, under->height())));
}

void AspTabWidget::run(AspAction action, const QString &value)
{
    ApplyAspInsert(AspInsertFor(action), m_host.text, m_host.undo, value);
    if (m_host.focusText) m_host.focusText();
}

bool AspTabWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label4 && event->type() == QEvent::Resize)
        Label4->setText(AspHeadingText(Twips::fromPixels(Label4, Label4->width())));
    if (watched == txtASPInclude &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        const int padding = Twips::toPixels(this, FramePadding);
        // The frame is the box's rectangle widened by FramePadding twips on each side and 2 pixels
        // above and below, in the row's coordinates, which both widgets share.
        Command8->setGeometry(txtASPInclude->geometry().adjusted(-padding, -2, padding, 2));
    }
    // Events are only watched, never consumed: returning the base result lets them reach the label
    // and the box.
    return QWidget::eventFilter(watched, event);
}
