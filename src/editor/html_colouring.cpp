#include "editor/html_colouring.h"

#include <Qsci/qscilexerhtml.h>

#include <QColor>
#include <QFont>

#include <initializer_list>

namespace
{

// The lexer knows far more styles than there are colours here; whatever is
// not named stays black, so ASP, PHP and the like read as plain text.
constexpr int kLastStyle = 127;

const QColor kTag(0x1f, 0x4e, 0x8c);
const QColor kAttribute(0x8c, 0x4a, 0x10);
const QColor kValue(0x2e, 0x6b, 0x2e);
const QColor kComment(0x80, 0x80, 0x80);
const QColor kEntity(0x7a, 0x3e, 0x8f);
const QColor kDeclaration(0x55, 0x5a, 0x80);

void colour(QsciLexerHTML *lexer, const QColor &colour, std::initializer_list<int> styles)
{
    for (int style : styles)
        lexer->setColor(colour, style);
}

} // namespace

QsciLexerHTML *MakeHtmlLexer(QObject *parent, const QFont &font)
{
    using L = QsciLexerHTML;
    auto *lexer = new QsciLexerHTML(parent);
    lexer->setDefaultPaper(Qt::white);
    lexer->setDefaultColor(Qt::black);
    lexer->setDefaultFont(font);
    lexer->setFont(font, -1);
    lexer->setPaper(Qt::white, -1);
    lexer->setColor(Qt::black, -1);
    for (int style = 0; style <= kLastStyle; ++style)
        lexer->setEolFill(false, style);
    colour(lexer, kTag,
           {L::Tag, L::UnknownTag, L::XMLTagEnd, L::Script, L::XMLStart, L::XMLEnd,
            L::JavaScriptKeyword, L::ASPJavaScriptKeyword, L::VBScriptKeyword,
            L::ASPVBScriptKeyword});
    colour(lexer, kAttribute,
           {L::Attribute, L::UnknownAttribute, L::JavaScriptNumber, L::ASPJavaScriptNumber,
            L::VBScriptNumber, L::ASPStart, L::ASPAtStart, L::PHPStart});
    colour(lexer, kValue,
           {L::HTMLDoubleQuotedString, L::HTMLSingleQuotedString, L::HTMLValue, L::HTMLNumber,
            L::JavaScriptDoubleQuotedString, L::JavaScriptSingleQuotedString,
            L::JavaScriptUnclosedString, L::ASPJavaScriptDoubleQuotedString,
            L::ASPJavaScriptSingleQuotedString, L::VBScriptString, L::ASPVBScriptString,
            L::SGMLDoubleQuotedString, L::SGMLSingleQuotedString});
    colour(lexer, kComment,
           {L::HTMLComment, L::SGMLComment, L::ASPXCComment, L::JavaScriptComment,
            L::JavaScriptCommentLine, L::JavaScriptCommentDoc, L::ASPJavaScriptComment,
            L::ASPJavaScriptCommentLine, L::ASPJavaScriptCommentDoc, L::VBScriptComment,
            L::ASPVBScriptComment});
    colour(lexer, kEntity, {L::Entity, L::SGMLEntity, L::JavaScriptRegex, L::ASPJavaScriptRegex});
    colour(lexer, kDeclaration, {L::SGMLDefault, L::SGMLCommand, L::SGMLParameter, L::CDATA});
    return lexer;
}
