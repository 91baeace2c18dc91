#pragma once
#include "document/find_replace.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

// The bar under the text area: a find row (pattern, options, previous and
// next, status, close) and a replace row for Find and Replace. It only
// gathers what to do; FindUi does it. Enter in a field finds the next match,
// Shift+Enter the previous one, Escape closes the bar.
class FindBar : public QWidget
{
    Q_OBJECT
public:
    explicit FindBar(QWidget *parent = nullptr);

    QString pattern() const;
    QString replacement() const;
    FindOptions options() const;

    // Shows or hides the replace row and selects the find field's text for
    // typing over; a non-empty `pattern` replaces it first.
    void open(bool withReplace, const QString &pattern);
    void setStatus(const QString &text);

signals:
    void findNext();
    void findPrevious();
    void replaceOne();
    void replaceAll();
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *m_find;
    QLineEdit *m_replace;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeWord;
    QCheckBox *m_regex;
    QLabel *m_status;
    QList<QWidget *> m_replaceRow; // hidden while only finding
};
