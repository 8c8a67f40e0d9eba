#pragma once

#include "core/xml/XmlMapping.h"
#include "core/xml/XmlRecordList.h"
#include "project/hosting/HostDefinition.h"

#include <QList>
#include <QString>

// The hosting-provider catalogue of the installation ("host_config.xml" in the
// products folder). Read once, on first use, and only read afterwards.
class HostConfig : public XmlMapping
{
public:
    HostConfig() = default;

    // The program's catalogue; the first call reads the installation file,
    // whatever comes of it (a failed read leaves the catalogue empty for the run).
    static HostConfig &instance();
    static QString fileName() { return QStringLiteral("host_config.xml"); }
    static QString rootTagName() { return QStringLiteral("host_config"); }

    // Replaces the definitions by those of the file; false when the file is
    // missing or malformed (the catalogue is then empty).
    bool readFile(const QString &path, QString *error = nullptr);

    void map(XmlMappingContext &ctx) override;

    QList<HostDefinition> hosts() const { return m_hosts.records; }
    // The first definition with exactly that code.
    bool findHost(const QString &code, HostDefinition *host = nullptr) const;
    // The first definition whose publication server, without "ftp://", is server.
    bool findHostByServer(const QString &server, HostDefinition *host = nullptr) const;

private:
    XmlRecordList<HostDefinition> m_hosts;
};
