#pragma once

#include "core/xml/XmlMapping.h"

#include <QString>

// Default texts that the link editor puts into an empty link field. The record
// stores no field, so whatever "custom_settings.xml" holds, the texts are fixed.
class CustomSettings : public XmlMapping
{
public:
    static CustomSettings &instance();
    static QString fileName() { return QStringLiteral("custom_settings.xml"); }

    QString rootTag() const override { return QStringLiteral("custom_settings"); }
    void map(XmlMappingContext &ctx) override;

    // Reads the file from the current folder; true in every case.
    bool load();

    QString defaultWebLink() const { return QStringLiteral("https://www.example.com/"); }
    QString defaultFileLink() const { return QStringLiteral("https://www.example.net/my_file.pdf"); }
    QString defaultEmail() const { return QStringLiteral("someone@example.org"); }
};
