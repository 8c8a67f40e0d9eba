#pragma once

class QComboBox;

// Fills a combo box with the text sizes offered for text styles: 8 to 28, then
// 36 to 96 by 12, each with its size (a double) as item data.
void fillTextSizeCombo(QComboBox *combo);
