/*
 * Turns a byte count into a short text, choosing the unit by size and its spelling by the default
 * locale's language.
 */
#include "filecopy/dialogs/SizeText.h"

#include <QLocale>

QString SizeText::of(qint64 bytes)
{
    const bool french = QLocale().language() == QLocale::French;
    const char *units[] = {french ? "octets" : "B", french ? "Ko" : "kB", french ? "Mo" : "MB",
                           french ? "Go" : "GB"};
    // Limits are inclusive: 1024 gives "1024 B", 1025 gives "1.00 kB". Negative counts also end
    // here.
    if (bytes <= 1024)
        return QString::number(bytes) + QLatin1Char(' ') + QLatin1String(units[0]);
    if (bytes <= 1048576)
        return QString::number(double(bytes) / 1024.0, 'f', 2) + QLatin1Char(' ') + QLatin1String(units[1]);
    if (bytes <= 1073741824)
        return QString::number(double(bytes) / 1048576.0, 'f', 2) + QLatin1Char(' ') + QLatin1String(units[2]);
    return QString::number(double(bytes) / 1073741824.0, 'f', 2) + QLatin1Char(' ') + QLatin1String(units[3]);
}
