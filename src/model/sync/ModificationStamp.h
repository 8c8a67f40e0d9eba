#pragma once

#include "core/xml/XmlMapping.h"

// A stand-alone modification stamp with an unsaved name (a generated file's
// relative output name, the project, a page). An object loaded without a
// stamp gets a fresh one, so it counts as modified.
class ModificationStamp : public XmlMapping
{
public:
    ModificationStamp();
    explicit ModificationStamp(const QString &name);
    ModificationStamp(const ModificationStamp &) = default;
    ModificationStamp &operator=(const ModificationStamp &) = default;

    QString stamp() const { return m_stamp; }
    void setStamp(const QString &stamp) { m_stamp = stamp; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    // A raised flag becomes a new stamp.
    void applyModification();
    // A new stamp at once.
    void touch();

    static QString newStamp(const ModificationStamp *owner);

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    QString m_stamp;
    bool m_modified = false;
    QString m_name;
    quint32 m_ownerId;
};
