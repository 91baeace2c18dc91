/*
 * Builds the syntax-colouring lexer for the text area. It first sets black on white in the given
 * font for every style. It then paints groups of the lexer's style numbers in a few fixed colours,
 * one helper call per colour. The lexer belongs to `parent` through Qt's object ownership, and the
 * caller installs it, as TextArea::applyColouring does with setLexer.
 */
#include "editor/html_colouring.h"

#include <Qsci/qscilexerhtml.h>

#include <QColor>
#include <QFont>

#include <initializer_list>

namespace
{

// The lexer knows far more styles than there are colours here; whatever is
// not named stays black. Scripts (JavaScript, VBScript, PHP) share the
// colours of keywords, strings, numbers and comments.
constexpr int kLastStyle = 127;

const QColor kTag(0x1f, 0x4e, 0x8c);
const QColor kAttribute(0x8c, 0x4a, 0x10);
const QColor kValue(0x2e, 0x6b, 0x2e);
const QColor kComment(0x80, 0x80, 0x80);
const QColor kEntity(0x7a, 0x3e, 0x8f);
const QColor kDeclaration(0x55, 0x5a, 0x80);
const QColor kVariable(0x00, 0x6d, 0x77);
const QColor kOperator(0x60, 0x3a, 0x3a);

// Sets one colour on each listed style. A style listed under two colours keeps the later one.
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
    // Style -1 reaches every style. These calls must come before the group colours below, or they
    // would overwrite them.
    lexer->setFont(font, -1);
    lexer->setPaper(Qt::white, -1);
    lexer->setColor(Qt::black, -1);
    // Covers styles 0 to 127, so no style fills its background past the end of a line.
    for (int style = 0; style <= kLastStyle; ++style)
        lexer->setEolFill(false, style);
    colour(lexer, kTag,
           {L::Tag, L::UnknownTag, L::XMLTagEnd, L::Script, L::XMLStart, L::XMLEnd,
            L::JavaScriptKeyword, L::ASPJavaScriptKeyword, L::VBScriptKeyword,
            L::ASPVBScriptKeyword, L::PHPKeyword});
    // Script numbers and the script start markers share the attribute colour.
    colour(lexer, kAttribute,
           {L::Attribute, L::UnknownAttribute, L::JavaScriptNumber, L::ASPJavaScriptNumber,
            L::VBScriptNumber, L::ASPStart, L::ASPAtStart, L::PHPStart, L::PHPNumber});
    colour(lexer, kValue,
           {L::HTMLDoubleQuotedString, L::HTMLSingleQuotedString, L::HTMLValue, L::HTMLNumber,
            L::JavaScriptDoubleQuotedString, L::JavaScriptSingleQuotedString,
            L::JavaScriptUnclosedString, L::ASPJavaScriptDoubleQuotedString,
            L::ASPJavaScriptSingleQuotedString, L::VBScriptString, L::ASPVBScriptString,
            L::SGMLDoubleQuotedString, L::SGMLSingleQuotedString, L::PHPDoubleQuotedString,
            L::PHPSingleQuotedString});
    colour(lexer, kComment,
           {L::HTMLComment, L::SGMLComment, L::ASPXCComment, L::JavaScriptComment,
            L::JavaScriptCommentLine, L::JavaScriptCommentDoc, L::ASPJavaScriptComment,
            L::ASPJavaScriptCommentLine, L::ASPJavaScriptCommentDoc, L::VBScriptComment,
            L::ASPVBScriptComment, L::PHPComment, L::PHPCommentLine});
    // Regular expressions in scripts take the entity colour.
    colour(lexer, kEntity, {L::Entity, L::SGMLEntity, L::JavaScriptRegex, L::ASPJavaScriptRegex});
    colour(lexer, kDeclaration, {L::SGMLDefault, L::SGMLCommand, L::SGMLParameter, L::CDATA});
    colour(lexer, kVariable, {L::PHPVariable, L::PHPDoubleQuotedVariable});
    colour(lexer, kOperator, {L::PHPOperator});
    // The lexer is returned unattached; nothing is coloured until the caller sets it on an editor.
    return lexer;
}
