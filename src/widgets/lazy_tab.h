#pragma once
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

// A tab page whose content is made the first time it is shown, so that the
// tabs nobody opens cost nothing at start-up.
class LazyTab : public QWidget
{
public:
    explicit LazyTab(std::function<QWidget *()> make, QWidget *parent = nullptr)
        : QWidget(parent), m_make(std::move(make))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    // The content, made now if it was not yet.
    QWidget *content()
    {
        if (m_make) {
            m_content = m_make();
            m_make = nullptr;
            layout()->addWidget(m_content);
        }
        return m_content;
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        content();
        QWidget::showEvent(event);
    }

private:
    std::function<QWidget *()> m_make;
    QWidget *m_content = nullptr;
};
