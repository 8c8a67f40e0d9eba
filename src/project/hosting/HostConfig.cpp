/*
 * Loads the list of hosting definitions through the XML mapping and searches it in order by code
 * or by publication server. The shared instance fills itself on its first request, while readFile
 * can refill any instance.
 */
#include "project/hosting/HostConfig.h"

#include "core/installation/InstallationData.h"

#include <QDebug>

HostConfig &HostConfig::instance()
{
    static HostConfig config;
    static bool read = false;
    if (!read) {
        read = true;
        QString error;
        const QString path = InstallationData::path(QStringLiteral("datas/products/") + fileName());
        if (!config.readFile(path, &error))
            qDebug() << "hosting catalogue not read:" << error;
    }
    return config;
}

bool HostConfig::readFile(const QString &path, QString *error)
{
    m_hosts.clear();
    if (!loadFile(path, rootTagName(), error)) {
        // Drops whatever a failing load may already have added.
        m_hosts.clear();
        return false;
    }
    return true;
}

void HostConfig::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("host_items"), m_hosts);
}

bool HostConfig::findHost(const QString &code, HostDefinition *host) const
{
    for (const HostDefinition &definition : m_hosts) {
        if (definition.code() == code) {
            // Without a host the call only tests existence; when nothing matches, host is left
            // untouched.
            if (host)
                *host = definition;
            return true;
        }
    }
    return false;
}

bool HostConfig::findHostByServer(const QString &server, HostDefinition *host) const
{
    for (const HostDefinition &definition : m_hosts) {
        QString stored = definition.publicationServer();
        stored.remove(QLatin1String("ftp://"));
        if (stored == server) {
            if (host)
                *host = definition;
            return true;
        }
    }
    return false;
}
