#include "help/what_they_said_window.h"

#include "widgets/ui_helpers.h"

#include <QStringList>

namespace
{
struct Comment {
    const char *words;
    const char *author;
};

const Comment Comments[] = {
    {"I built our club's whole site in one weekend, and the tag tree did half the typing.",
     "Marta, Lisbon"},
    {"Finally an editor that leaves my markup alone and still saves me keystrokes.",
     "Devin, a web designer in Leeds"},
    {"The table creator alone was worth the download.", "Priya, a student in Pune"},
    {"Small, quick and it starts before my coffee cools down.", "Tomasz, Gdansk"},
    {"I wrote a plugin for our image optimiser in ten minutes. Lovely idea.",
     "Helen, a webmaster in Auckland"},
};
} // namespace

QString WhatTheySaidText()
{
    QStringList lines{QStringLiteral("A few of the comments I received about Veltrano:"),
                      QString()};
    for (const Comment &c : Comments) {
        lines << QLatin1Char('"') + QString::fromUtf8(c.words) + QLatin1Char('"')
              << QLatin1Char('(') + QString::fromUtf8(c.author) + QLatin1Char(')') << QString();
    }
    lines << QString()
          << QStringLiteral("Thanks to everyone who has supported, tested and commented on this "
                            "program... see you next version!");
    return lines.join(QLatin1Char('\n'));
}

void ShowWhatTheySaid(QWidget *owner)
{
    ShowPlainMessage(owner, QMessageBox::Information, QStringLiteral("What They Said"),
                     WhatTheySaidText());
}
