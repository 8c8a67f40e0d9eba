#pragma once

#include "model/sync/SynchronizedElement.h"

// A reference to a resource file of the project, optionally one file per site
// language. A name read from a file that would lead out of the project folder
// is dropped.
class ResourceReference : public SynchronizedElement
{
public:
    ResourceReference();
    explicit ResourceReference(const QString &ref);
    ResourceReference(const ResourceReference &) = default;
    ResourceReference &operator=(const ResourceReference &) = default;

    QString ref() const { return m_ref; }
    // Raises the modified flag when the text changes; the publication name stays.
    void setRef(const QString &ref);
    void setMultilang(bool on) { m_multilang = on; }

    QString reference() const override { return m_ref; }
    void clearReference() override { setRef(QString()); }
    void setReference(const QString &reference) override { setRef(reference); }
    bool isMultilang() const override { return m_multilang; }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    QString m_ref;
    bool m_multilang = false;
};
