#pragma once
#include <QString>

// The markup the file pane (and the quick links) write for a media file. Both
// snippets name the file by its bare name, relative to the document.

// The two addresses inside the Flash markup, kept here so they can be changed
// in one place.
namespace FlashPlayerAddresses
{
// Installation cabinet of the player control; the fragment asks for version 3.
inline const QString ControlCodebase = QStringLiteral(
    "http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=3,0,0,0");
// Where a browser without the player is sent to get it.
inline const QString DownloadPage = QStringLiteral("http://www.macromedia.com/go/getflashplayer");
} // namespace FlashPlayerAddresses

enum class MediaClass { Image, Flash, Text };

// Decided by the last four characters of the name, case ignored: ".gif" and
// ".jpg" are images, ".swf" is Flash, everything else (also "a.gif.txt") text.
MediaClass ClassifyMediaFile(const QString &name);

// CR LF, then <img src="n" alt="n"> with n the name in lower case.
QString ImageMarkup(const QString &name);

// CR LF, then the five-line OBJECT/EMBED block naming the file as given, each
// line ended by CR LF.
QString FlashMarkup(const QString &name);
