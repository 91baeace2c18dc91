/*
 * Reads the number a text begins with. The text is squeezed into bytes without blanks, tabs or
 * line feeds, NumberPrefix measures the part that forms a decimal number, and strtod converts only
 * that part.
 */
#include "tagtree/leading_number.h"

#include <QByteArray>

#include <cstdlib>

namespace
{

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the longest prefix of s that reads as a decimal number with an
// optional sign, fraction and exponent.
int NumberPrefix(const QByteArray &s)
{
    int i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int digits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++digits;
    }
    // A sign or point with no digit, as in "-" or "+.", is no number, so the result is 0.
    if (digits == 0) return 0;
    int end = i;
    // The exponent counts only when a digit follows the e and its sign: for "2e+", end stays at 1
    // and the value is 2.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i < s.size() && IsDigit(s[i])) {
            while (i < s.size() && IsDigit(s[i]))
                ++i;
            end = i;
        }
    }
    return end;
}

} // namespace

double LeadingNumber(const QString &text)
{
    QByteArray compact;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) continue;
        // Any non-ASCII character becomes '?', which no rule accepts, so reading stops there.
        compact.append(c.unicode() < 128 ? char(c.unicode()) : '?');
    }
    const int length = NumberPrefix(compact);
    if (length == 0) return 0;
    return std::strtod(compact.left(length).constData(), nullptr);
}
