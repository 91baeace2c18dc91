/*
 * Builds a find-and-replace bar from two text fields, three option boxes, four buttons, a close
 * button and a status label, all in one grid. The buttons forward to the bar's signals, and Enter
 * or Shift+Enter in either field emits findNext or findPrevious through an event filter. Callers
 * read pattern(), replacement() and options() when a signal arrives, and report the result through
 * setStatus(). Editing a field or toggling a box clears that status. open() shows or hides the
 * replacement row and puts the caret in the find field.
 */
#include "editor/find_bar.h"

#include "widgets/ui_helpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace
{

// Used twice: as the replacement field's tooltip, and appended to the Regex box's tooltip.
const QString kReplacementHelp =
    QStringLiteral("With Regex on, \\0 or $0 puts in the whole match and \\1 to \\9 or $1 to $9 "
                   "its groups; \\\\ and \\$ put in a backslash and a dollar sign.");

// Returns the same pointer, so a freshly made widget can be named in the expression that makes it;
// an empty toolTip leaves the widget with none.
template <class T> T *named(T *widget, const char *name, const QString &toolTip = QString())
{
    widget->setObjectName(QLatin1String(name));
    widget->setToolTip(toolTip);
    return widget;
}

// Buttons and boxes are reached with Tab; a click leaves the focus in the
// field, so Enter goes on finding.
template <class T> T *button(const char *name, const QString &caption, const QString &toolTip)
{
    // The widget is made without a parent; the grid in the constructor adopts it once it is added.
    T *widget = named(new T, name, toolTip);
    widget->setText(caption);
    widget->setFocusPolicy(Qt::TabFocus);
    return widget;
}

} // namespace

FindBar::FindBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FindBar"));
    m_find = named(TakeAnyLength(new QLineEdit), "FindText");
    m_replace = named(TakeAnyLength(new QLineEdit), "ReplaceText", kReplacementHelp);
    m_find->setPlaceholderText(QStringLiteral("Find"));
    m_replace->setPlaceholderText(QStringLiteral("Replace with"));
    // Match case gets an empty tooltip, so it shows none.
    m_matchCase = button<QCheckBox>("FindMatchCase", QStringLiteral("Match case"), QString());
    m_wholeWord = button<QCheckBox>("FindWholeWord", QStringLiteral("Whole word"),
                                    QStringLiteral("No letter, digit or _ just before or after"));
    m_regex = button<QCheckBox>("FindRegex", QStringLiteral("Regex"),
                                QStringLiteral("A regular expression (PCRE): ^ and $ stand at "
                                               "line ends, . takes no line end. ") +
                                    kReplacementHelp);
    auto *previous = button<QPushButton>("FindPrevious", QStringLiteral("Previous"),
                                         QStringLiteral("Previous match (Shift+Enter)"));
    auto *next = button<QPushButton>("FindNext", QStringLiteral("Next"),
                                     QStringLiteral("Next match (Enter)"));
    auto *replaceOne =
        button<QPushButton>("ReplaceOne", QStringLiteral("Replace"),
                            QStringLiteral("Replace the selected match and find the next one"));
    auto *replaceAll = button<QPushButton>("ReplaceAll", QStringLiteral("Replace All"),
                                           QStringLiteral("Replace every match in the document"));
    auto *close = button<QToolButton>("FindClose", QStringLiteral("\u00d7"),
                                      QStringLiteral("Close (Escape)"));
    close->setAutoRaise(true);
    // Plain text, so a status built from user input is never read as rich text.
    m_status = named(new QLabel, "FindStatus");
    m_status->setTextFormat(Qt::PlainText);
    // Room for the longer messages from the start, so the bar does not shift.
    m_status->setMinimumWidth(m_status->fontMetrics().horizontalAdvance(
        QStringLiteral("Wrapped to the start 0000")));

    // One grid, so the two fields line up and so do their buttons.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setVerticalSpacing(2);
    grid->addWidget(m_find, 0, 0);
    grid->addWidget(previous, 0, 1);
    grid->addWidget(next, 0, 2);
    auto *options = new QHBoxLayout;
    // The casts give the initializer list a single element type, since the boxes and the label
    // differ.
    for (QWidget *w : {static_cast<QWidget *>(m_matchCase), static_cast<QWidget *>(m_wholeWord),
                       static_cast<QWidget *>(m_regex), static_cast<QWidget *>(m_status)})
        options->addWidget(w);
    // The status label takes the spare width of the options row, after the three boxes.
    options->setStretchFactor(m_status, 1);
    grid->addLayout(options, 0, 3);
    grid->addWidget(close, 0, 4);
    grid->addWidget(m_replace, 1, 0);
    grid->addWidget(replaceOne, 1, 1);
    grid->addWidget(replaceAll, 1, 2);
    // Of the spare width, the field column gets twice what the options column gets; the button
    // columns get none.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(3, 1);
    // Kept together so open() can show or hide the whole second row at once.
    m_replaceRow = {m_replace, replaceOne, replaceAll};
    // From the find field Tab goes to the replacement, as in other editors.
    setTabOrder(m_find, m_replace);
    // This continues the chain, so Tab from the replacement goes on to the Previous button.
    setTabOrder(m_replace, previous);

    // The filter turns Enter in either field into a search; see eventFilter.
    for (QLineEdit *field : {m_find, m_replace})
        field->installEventFilter(this);
    // New input makes the last result's status stale.
    for (QLineEdit *field : {m_find, m_replace})
        connect(field, &QLineEdit::textEdited, this, [this]() { setStatus(QString()); });
    for (QCheckBox *box : {m_matchCase, m_wholeWord, m_regex})
        connect(box, &QCheckBox::toggled, this, [this]() { setStatus(QString()); });
    connect(previous, &QPushButton::clicked, this, &FindBar::findPrevious);
    connect(next, &QPushButton::clicked, this, &FindBar::findNext);
    connect(replaceOne, &QPushButton::clicked, this, &FindBar::replaceOne);
    connect(replaceAll, &QPushButton::clicked, this, &FindBar::replaceAll);
    connect(close, &QToolButton::clicked, this, &FindBar::closeRequested);
}

QString FindBar::pattern() const
{
    return m_find->text();
}

QString FindBar::replacement() const
{
    return m_replace->text();
}

FindOptions FindBar::options() const
{
    return {m_matchCase->isChecked(), m_wholeWord->isChecked(), m_regex->isChecked()};
}

void FindBar::open(bool withReplace, const QString &pattern)
{
    // An empty pattern keeps whatever the field already holds.
    if (!pattern.isEmpty()) m_find->setText(pattern);
    // When withReplace is false, the whole second row is hidden, not just disabled.
    for (QWidget *w : m_replaceRow)
        w->setVisible(withReplace);
    setStatus(QString());
    m_find->setFocus();
    // Selected, so typing at once replaces the old pattern.
    m_find->selectAll();
}

void FindBar::setStatus(const QString &text)
{
    m_status->setText(text);
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Key_Return is the main Enter key and Key_Enter the keypad one; both search.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                emit findPrevious();
            else
                emit findNext();
            // Consumed, so the field does nothing more with the key.
            return true;
        }
    }
    // Every other event goes on to the field as usual.
    return QWidget::eventFilter(watched, event);
}

void FindBar::keyPressEvent(QKeyEvent *event)
{
    // Escape from any control of the bar: the fields leave it to their parent.
    if (event->key() == Qt::Key_Escape) {
        emit closeRequested();
        return;
    }
    // Other keys take QWidget's default path, which ignores them and so lets them reach the
    // parent.
    QWidget::keyPressEvent(event);
}
