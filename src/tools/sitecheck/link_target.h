#pragma once
#include <QString>

#include <optional>

// The file part of a link as the server would look it up: query and
// fragment cut off, %-escapes decoded (as UTF-8), surrounding blanks
// trimmed. nullopt for what names no local file: an address with a scheme
// (http:, mailto:, javascript:, data:, ...), one starting with "//" (another
// host), and a link within the page itself ("", "#top", "?page=2").
std::optional<QString> LocalLinkPath(const QString &value);

// The absolute, cleaned path `linkPath` (from LocalLinkPath) names, seen
// from a page in `pageDir`: a path starting with "/" is taken from the
// site's root `siteRoot`, any other from the page's folder.
QString ResolveLinkPath(const QString &pageDir, const QString &siteRoot, const QString &linkPath);
