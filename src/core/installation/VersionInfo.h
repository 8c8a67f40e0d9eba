#pragma once

#include "core/xml/XmlMapping.h"

#include <QString>

// One program version as the version files describe it ("edition",
// "auto_notification", "os", "number"). The installed program's own record
// lies in "datas/products/version_changes/tamsorel3-version.xml".
class VersionInfo : public XmlMapping
{
public:
    VersionInfo() = default;

    // Fills the record from the first valid entry of the installed version
    // file; false, record unchanged, when there is none.
    bool loadInstalled();
    // The installed program's record, read once and kept (read again only
    // when the data folder moves); an empty record when there is no
    // readable one.
    static VersionInfo installed();
    // Its version number ("number" of its record); empty when there is no
    // readable record.
    static QString installedNumber();

    bool isValid() const { return m_valid; }
    QString number() const { return m_number; }
    int majorNumber() const { return m_major; }
    int minorNumber() const { return m_minor; }
    int buildNumber() const { return m_build; }
    bool autoNotification() const { return m_autoNotification; }
    // "<major>.<minor>.<build>".
    QString versionText() const;

    static QString installedFilePath();
    // The "os" a record must name, when it names one, to be for this build.
    static QString platformTag();

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    bool m_valid = false;
    QString m_number;
    int m_major = 0;
    int m_minor = 0;
    int m_build = 0;
    bool m_autoNotification = false;
};
