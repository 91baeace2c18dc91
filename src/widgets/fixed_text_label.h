#pragma once
#include <QWidget>

// A one-line label whose size does not follow its text. QLabel asks its
// layout to recompute on every new text, which makes the main window repaint
// whole; the size line changes at every keystroke, so it must not.
class FixedTextLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit FixedTextLabel(const QString &text = QString(), QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
