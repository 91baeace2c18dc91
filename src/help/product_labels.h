#pragma once
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

// The pieces the splash window and the about box share: a white window, the
// product picture, the version line and the small print.

// White background with black text.
void MakeWhiteWindow(QWidget *window);
// The product picture (Image1) and the version line (Label1), centred.
void AddProductHeading(QVBoxLayout *layout);
// Centred, word-wrapped text in a smaller font.
QLabel *SmallPrintLabel(const QString &text, const char *objectName);
