#pragma once

#include "core/xml/XmlMapping.h"

// FTP transport options of a resolved publication target.
class FtpConfig : public XmlMapping
{
public:
    FtpConfig() = default;
    FtpConfig(int port, bool passive) : m_passive(passive), m_port(port) {}
    FtpConfig(const FtpConfig &) = default;
    FtpConfig &operator=(const FtpConfig &) = default;

    QString rootTag() const override { return QStringLiteral("ftp_config"); }
    void map(XmlMappingContext &ctx) override;

    // 21 while no port is set (negative).
    int port() const { return m_port < 0 ? 21 : m_port; }
    bool isPassive() const { return m_passive; }

private:
    bool m_passive = true;
    int m_port = -1;
};
