#pragma once

#include "model/sync/SynchronizedElement.h"

// A reference to another element of the project by its name (a page, the
// home page…). It is published once per site language. A name read from a
// file that would lead out of the project folder is dropped.
class ElementReference : public SynchronizedElement
{
public:
    ElementReference();
    explicit ElementReference(const QString &ref);
    ElementReference(const ElementReference &) = default;
    ElementReference &operator=(const ElementReference &) = default;

    QString ref() const { return m_ref; }
    // Raises the modified flag when the text differs; an empty ref also
    // empties the publication name.
    void setRef(const QString &ref);

    bool operator==(const ElementReference &other) const;
    bool operator!=(const ElementReference &other) const { return !(*this == other); }

    QString reference() const override { return m_ref; }
    void clearReference() override { setRef(QString()); }
    void setReference(const QString &reference) override { setRef(reference); }
    bool isMultilang() const override { return true; }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    QString m_ref;
};
