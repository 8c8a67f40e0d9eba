/*
 * Looks up a button's text in the platform theme's translations first, then in those of
 * QDialogButtonBox.
 */
#include "widgets/styled/StandardButtonText.h"

#include <QCoreApplication>

QString standardButtonText(const char *source)
{
    const QString platform = QCoreApplication::translate("QPlatformTheme", source);
    // translate returns the source text when it finds no translation, so equality means trying the
    // next context.
    if (platform != QLatin1String(source))
        return platform;
    return QCoreApplication::translate("QDialogButtonBox", source);
}
