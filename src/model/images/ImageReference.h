#pragma once

#include "core/xml/XmlMapping.h"

#include <QString>

// The transformation applied to a referenced image before publication. Its
// fields belong to the data model; the picker only carries it along.
class ImageTransformation : public XmlMapping
{
public:
    ImageTransformation() = default;
    ImageTransformation(const ImageTransformation &) = default;
    ImageTransformation &operator=(const ImageTransformation &) = default;
    void map(XmlMappingContext &) override {}
};

// A reference to an image of the project's resource library (type 1 of the
// published elements): its key relative to the images folder, its
// transformation and its publication stamps.
class ImageReference : public XmlMapping
{
public:
    ImageReference() = default;
    explicit ImageReference(const QString &ref) : m_ref(ref) {}
    ImageReference(const ImageReference &) = default;
    ImageReference &operator=(const ImageReference &) = default;

    void map(XmlMappingContext &ctx) override;

    QString ref() const { return m_ref; }
    bool hasRef() const { return !m_ref.isEmpty(); }
    QString synchroModification() const { return m_synchroModification; }
    void setSynchroModification(const QString &stamp) { m_synchroModification = stamp; }
    QString synchroPublication() const { return m_synchroPublication; }
    void setSynchroPublication(const QString &name) { m_synchroPublication = name; }

    void setModified(bool modified) { m_modified = modified; }
    bool isModified() const { return m_modified; }
    // A modified element gets a new stamp and loses its publication name.
    void applyModification();

    static QString newStamp(const void *owner);

private:
    int m_type = 1;
    QString m_synchroModification;
    QString m_synchroPublication;
    QString m_ref;
    ImageTransformation m_transformation;
    QString m_preferedPubFormat;
    bool m_modified = false;
};
