#include "filepane/file_patterns.h"

QStringList SplitPatternList(const QString &patterns)
{
    QStringList result;
    const QStringList parts = patterns.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const QString pattern = part.trimmed();
        if (!pattern.isEmpty()) result << pattern;
    }
    return result;
}

bool MatchesWildcard(const QString &name, const QString &pattern)
{
    // Greedy scan that falls back to the last "*" on a mismatch: linear in
    // practice, and no pattern can blow up the way a backtracking regex can.
    int n = 0, p = 0;
    int starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] != QLatin1Char('*') &&
            (pattern[p] == QLatin1Char('?') ||
             pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

bool MatchesPatternList(const QString &name, const QString &patterns)
{
    const QStringList list = SplitPatternList(patterns);
    if (list.isEmpty()) return true;
    for (const QString &pattern : list) {
        if (MatchesWildcard(name, pattern)) return true;
    }
    return false;
}
