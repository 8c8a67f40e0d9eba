/*
 * Cleans typed names and maps a variable to its stored form.
 */
#include "components/flashvars/FlashVariable.h"

QString FlashVariable::cleanName(const QString &typed)
{
    // Runs of blanks shrink first: " a  b&c " becomes "a b&c", then "a_b_c".
    QString name = typed.simplified();
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    name.replace(QLatin1Char('&'), QLatin1Char('_'));
    name.replace(QLatin1Char('<'), QLatin1Char('_'));
    name.replace(QLatin1Char('>'), QLatin1Char('_'));
    return name;
}

void FlashVariable::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("name"), name);
    mapString(ctx, QStringLiteral("value"), value);
}
