#pragma once

class QFont;
class QObject;
class QsciLexerHTML;

// The text area's syntax colouring: HTML with its scripts, in a few calm
// colours on the white page, every style in the given face.
QsciLexerHTML *MakeHtmlLexer(QObject *parent, const QFont &font);
