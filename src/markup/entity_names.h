#pragma once
#include <QByteArrayView>

// Whether `reference` ("&copy;", "&#169;", "&#xA9;", with its '&' and ';') is
// a character reference HTML 4 knows: a named one (the symbol list's names
// and HTML 4's other ones, as they are capitalised, and "&apos;"), or a
// number of a character that exists.
bool IsValidCharacterReference(QByteArrayView reference);
