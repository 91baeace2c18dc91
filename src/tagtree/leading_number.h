#pragma once
#include <QString>

// The value of the number a text begins with, the way typed answers are
// read: blanks, tabs and line feeds anywhere are ignored, reading stops at
// the first character that cannot continue the number, and a text that does
// not begin with a number is 0. "3x" is 3, " 2.5" is 2.5, "x" is 0.
double LeadingNumber(const QString &text);
