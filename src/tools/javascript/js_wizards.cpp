#include "tools/javascript/js_wizards.h"

#include "document/text_model.h"

#include <QRandomGenerator>

namespace
{
const QString CrLf = QStringLiteral("\r\n");
const QChar Quote = QLatin1Char('"');
} // namespace

QString JSEventScript(const JSEventChoice &choice)
{
    switch (choice.option) {
    case 1:
        return QStringLiteral("document.write('") + choice.writeText + QStringLiteral("');");
    case 2:
        return QStringLiteral("document.") + choice.property + QStringLiteral("='") + choice.value +
               QStringLiteral("';");
    case 3:
        return QStringLiteral("window.status='") + choice.statusText + QStringLiteral("';");
    case 4:
        return choice.framePrefix + QStringLiteral("location.href='") + choice.url +
               QStringLiteral("';");
    case 5:
        return QStringLiteral("parent.") + choice.frameName + QStringLiteral(".document.write('") +
               choice.frameText + QStringLiteral("');");
    case 6:
        return choice.userScript;
    }
    return QString();
}

QString JSEventAttribute(const QString &eventName, const QString &script)
{
    return eventName + QLatin1Char('=') + Quote + script + Quote;
}

QString JSEventCaption(const QString &eventName)
{
    return QStringLiteral("Javascript Event: ") + eventName + QStringLiteral(" = ...");
}

const QStringList &JSEventProperties()
{
    static const QStringList list{"body.bgColor",      "body.background", "body.bgProperties",
                                  "body.clientTop",    "body.clientLeft", "body.clientWidth",
                                  "body.clientHeight", "body.dir",        "body.leftMargin",
                                  "body.rightMargin",  "body.topMargin",  "body.bottomMargin",
                                  "body.text",         "body.link",       "body.alink",
                                  "body.vlink",        "body.scroll",     "title"};
    return list;
}

const QStringList &JSFramePrefixes()
{
    static const QStringList list{QString(), "parent.FRAMENAME.", "parent."};
    return list;
}

QString QuickScriptBlock()
{
    return QStringLiteral("<script><!--") + CrLf + CrLf + CrLf + CrLf +
           QStringLiteral("//--></script>");
}

void QuickScriptTag(TextModel &text)
{
    text.replaceSelection(QuickScriptBlock());
    text.moveCaret(-QuickScriptBackOff);
}

const QStringList &JSWriterExpressions()
{
    static const QStringList list{"document.title",
                                  "document.bgColor",
                                  "document.body.background",
                                  "document.body.bgColor",
                                  "document.body.clientTop",
                                  "document.body.clientLeft",
                                  "document.body.clientWidth",
                                  "document.body.clientHeight",
                                  "document.body.leftMargin",
                                  "document.body.rightMargin",
                                  "document.body.topMargin",
                                  "document.body.bottomMargin",
                                  "document.body.text",
                                  "document.body.link",
                                  "document.body.alink",
                                  "document.body.vlink",
                                  "document.body.scroll",
                                  "document.body.title",
                                  "document.fileSize",
                                  "document.fileCreatedDate",
                                  "document.fileUpdatedDate",
                                  "document.fileModifiedDate",
                                  "document.lastModified",
                                  "document.linkColor",
                                  "document.URL",
                                  "location.href"};
    return list;
}

QString JSWriterScript(const QString &expression, bool customText, const QString &before,
                       const QString &after)
{
    if (!customText) return QStringLiteral("document.write(") + expression + QStringLiteral(");");
    return QStringLiteral("document.write('") + before + QStringLiteral("'+") + expression +
           QStringLiteral("+'") + after + QStringLiteral("');");
}

QString RolloverName()
{
    QString name;
    for (int i = 0; i < 6; ++i)
        name += QChar(char16_t(QRandomGenerator::global()->bounded(int('F'), int('Y') + 1)));
    return name;
}

QString RolloverMarkup(const QString &name, const QString &defaultImage, const QString &overImage,
                       const QString &href)
{
    const QString on = name + QStringLiteral("on");
    const QString off = name + QStringLiteral("off");
    const QStringList lines{
        QStringLiteral("<!-- Section A: Put this anywhere: -->"),
        QStringLiteral("<script><!--"),
        on + QStringLiteral(" = new Image();"),
        on + QStringLiteral(".src = ") + Quote + overImage + Quote + QLatin1Char(';'),
        off + QStringLiteral(" = new Image();"),
        off + QStringLiteral(".src = ") + Quote + defaultImage + Quote + QLatin1Char(';'),
        QStringLiteral("//--></script>"),
        QStringLiteral("<!-- End Section A -->"),
        QString(),
        QString(),
        QStringLiteral("<!-- Rollover Button Code -->"),
        QStringLiteral("<a href=") + href + QStringLiteral(" onmouseover=") + Quote + name +
            QStringLiteral(".src=") + on + QStringLiteral(".src") + Quote +
            QStringLiteral(" onmouseout=") + Quote + name + QStringLiteral(".src=") + off +
            QStringLiteral(".src") + Quote + QLatin1Char('>'),
        QStringLiteral("<img src=") + defaultImage + QStringLiteral(" name=") + Quote + name +
            Quote + QStringLiteral(" border=0></a>"),
        QStringLiteral("<!-- End Rollover Button Code -->"),
    };
    return lines.join(CrLf) + CrLf;
}
