#pragma once

#include "model/reference/ImageTransformation.h"
#include "model/sync/SynchronizedElement.h"

// A source image of the project's images folder, with the transformation that
// makes its published copy and the preferred output format. A name read from
// a file that would lead out of the project folder is dropped.
class ImageReference : public SynchronizedElement
{
public:
    ImageReference();
    explicit ImageReference(const QString &ref);
    ImageReference(const ImageReference &) = default;
    ImageReference &operator=(const ImageReference &) = default;

    QString ref() const { return m_ref; }
    bool hasRef() const { return !m_ref.isEmpty(); }
    // Always raises the modified flag; an empty ref also empties the publication name.
    void setRef(const QString &ref);

    const ImageTransformation &transformation() const { return m_transformation; }
    // Raises the modified flag when the transformation differs.
    void setTransformation(const ImageTransformation &transformation);
    // A new published size (no longer known to exceed the source), applied at once.
    void setSize(const QSize &size);

    QString preferedPubFormat() const { return m_preferedPubFormat; }
    void setPreferedPubFormat(const QString &format);
    // The output format: the preferred format, or for "JPG_PNG" one chosen by
    // the source's extension ("PNG" for gif and png, "JPEG" for jpg and jpeg).
    QString publicationFormat() const;

    // The same source: type codes and refs only.
    bool operator==(const ImageReference &other) const;
    bool operator!=(const ImageReference &other) const { return !(*this == other); }

    // "<img border=0 src="published url">".
    QString imgTag(const GenerationStream *stream) const;

    QString reference() const override { return m_ref; }
    void clearReference() override { setRef(QString()); }
    void setReference(const QString &reference) override { setRef(reference); }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    ImageTransformation m_transformation;
    QString m_ref;
    QString m_preferedPubFormat;
};
