/*
 * Looks up addresses by name in one shared map, where setting a name again replaces its address.
 */
#include "widgets/links/NamedUrls.h"

#include <QMap>

namespace {
QMap<QString, QString> &table()
{
    // Created on first use, so it is ready even for calls made during static initialisation.
    static QMap<QString, QString> urls;
    return urls;
}
} // namespace

void setNamedUrl(const QString &name, const QString &address)
{
    table().insert(name, address);
}

QString namedUrl(const QString &name)
{
    return table().value(name);
}

bool hasNamedUrl(const QString &name)
{
    return table().contains(name);
}
