/*
 * Carries the name, key and password flag of one field through map(); there are no setters, so
 * other code can change a field only by mapping it or by assigning another one to it.
 */
#pragma once

#include "core/xml/XmlMapping.h"

#include <QString>

// One account field that a hosting provider asks the user for.
class HostCustomField : public XmlMapping
{
public:
    HostCustomField() = default;
    HostCustomField(const HostCustomField &) = default;
    HostCustomField &operator=(const HostCustomField &) = default;

    void map(XmlMappingContext &ctx) override;
    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }

    QString name() const { return m_name; }
    QString key() const { return m_key; }
    bool isPassword() const { return m_isPassword; }

private:
    QString m_name;
    QString m_key;
    bool m_isPassword = false;
};
