#include "ui/encoding_ui.h"

#include "document/document_controller.h"
#include "widgets/ui_helpers.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>

namespace
{

struct Choice {
    TextEncoding encoding;
    const char *name;
    const char *caption;
};

const Choice kChoices[] = {
    {TextEncoding::Utf8, "MenuFile_ReopenUtf8", "&UTF-8"},
    {TextEncoding::Latin1, "MenuFile_ReopenLatin1", "&Latin-1 (ISO 8859-1)"},
    {TextEncoding::Windows1252, "MenuFile_ReopenWindows1252", "&Windows-1252"},
};

} // namespace

EncodingUi::EncodingUi(DocumentController &document, QWidget *window)
    : QObject(window), m_document(document), m_window(window)
{
    m_menu = new QMenu(QStringLiteral("Reopen with &Encoding"), window);
    m_menu->setObjectName(QStringLiteral("MenuFile_ReopenWithEncoding"));
    m_group = new QActionGroup(this);
    for (const Choice &choice : kChoices) {
        QAction *action = AddNamedAction(m_menu, choice.name, QString::fromLatin1(choice.caption));
        action->setCheckable(true);
        action->setData(int(choice.encoding));
        m_group->addAction(action);
        const TextEncoding encoding = choice.encoding;
        connect(action, &QAction::triggered, this, [this, encoding]() { reopen(encoding); });
    }
    m_indicator = new QToolButton;
    m_indicator->setObjectName(QStringLiteral("EncodingIndicator"));
    m_indicator->setAutoRaise(true);
    m_indicator->setFocusPolicy(Qt::NoFocus);
    m_indicator->setPopupMode(QToolButton::InstantPopup);
    m_indicator->setMenu(m_menu);
    // A file of its own is needed to read it again.
    connect(m_menu, &QMenu::aboutToShow, this, [this]() {
        for (QAction *action : m_group->actions())
            action->setEnabled(!m_document.watchedFile().isEmpty());
    });
    m_document.setEncodingListener([this]() { refresh(); });
    refresh();
}

void EncodingUi::refresh()
{
    const TextEncoding encoding = m_document.encoding();
    for (QAction *action : m_group->actions())
        action->setChecked(action->data().toInt() == int(encoding));
    m_indicator->setText(EncodingName(encoding));
    m_indicator->setToolTip(QStringLiteral("The document is saved as ") + EncodingName(encoding) +
                            QStringLiteral(". Reopen it in another encoding from here."));
}

void EncodingUi::reopen(TextEncoding encoding)
{
    m_document.reopenWithEncoding(encoding);
    refresh(); // the choice stays on the encoding in use when nothing changed
}
