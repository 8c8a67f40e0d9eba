/*
 * Appends the sizes in rising order, each with a whole-number label and the double itself as data;
 * existing items stay.
 */
#include "widgets/misc/TextSizeCombo.h"

#include <QComboBox>
#include <QList>
#include <QVariant>

#include <cmath>

void fillTextSizeCombo(QComboBox *combo)
{
    if (!combo)
        return;
    QList<double> sizes;
    for (int size = 8; size <= 28; ++size)
        sizes << size;
    sizes << 36 << 48 << 60 << 72 << 84 << 96;
    for (const double size : sizes)
        combo->addItem(QStringLiteral("%1").arg(std::floor(size + 0.5)), QVariant(size));
}
