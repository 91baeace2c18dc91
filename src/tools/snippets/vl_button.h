#pragma once
#include <QByteArray>
#include <QString>

// The link-back button ("V.L. Button" in the tag tree): a small picture that
// users may put on their sites, linking to the maker's site.

// The maker's site as the link-back code names it, ending in "/".
QString MakerSiteAddress();

// The link to the maker's site around the button picture kept there
// ("images/madewith.gif"), unquoted as the rest of the generated markup.
QString LinkBackButtonCode();

// The button picture as the program carries it: an 88 x 31 GIF, written as
// it is when the user saves the button.
const QByteArray &LinkBackButtonGif();
