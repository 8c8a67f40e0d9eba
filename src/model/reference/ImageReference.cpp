/*
 * Keeps the name of a source image with its transformation and output format, and records changes
 * in the modified flag. The setters raise that flag, and setSize() goes through
 * setTransformation() before it applies the change. Reading in map() fills the fields directly
 * instead.
 */
#include "model/reference/ImageReference.h"

#include "model/paths/ProjectRelativePath.h"

#include <QDebug>

ImageReference::ImageReference()
    : SynchronizedElement(ImageReferenceType)
{
}

ImageReference::ImageReference(const QString &ref)
    : SynchronizedElement(ImageReferenceType)
    , m_ref(ref)
{
}

void ImageReference::setRef(const QString &ref)
{
    setModified(true);
    m_ref = ref;
    if (m_ref.isEmpty())
        setSynchroPublication(QString());
}

void ImageReference::setTransformation(const ImageTransformation &transformation)
{
    if (transformation != m_transformation)
        setModified(true);
    // Assigned even when equal, since equality overlooks small differences, such as a crop x of
    // 10.001 against 10.004.
    m_transformation = transformation;
}

void ImageReference::setSize(const QSize &size)
{
    // The change is made on a copy so that setTransformation() still has the old value to compare
    // with. With the bigger flag cleared, that comparison takes in the sizes, unless a
    // discriminant decides it first.
    ImageTransformation changed = m_transformation;
    changed.setSize(size);
    changed.setBiggerThanOriginal(false);
    setTransformation(changed);
    applyModification();
}

void ImageReference::setPreferedPubFormat(const QString &format)
{
    if (format == m_preferedPubFormat)
        return;
    setModified(true);
    m_preferedPubFormat = format;
}

QString ImageReference::publicationFormat() const
{
    if (m_preferedPubFormat != QLatin1String("JPG_PNG"))
        return m_preferedPubFormat;
    // Lower case makes "Photo.JPG" give "JPEG"; an ending not listed here gives a null text.
    const QString name = m_ref.toLower();
    if (name.endsWith(QLatin1String("gif")))
        return QStringLiteral("PNG");
    if (name.endsWith(QLatin1String("jpg")) || name.endsWith(QLatin1String("jpeg")))
        return QStringLiteral("JPEG");
    if (name.endsWith(QLatin1String("png")))
        return QStringLiteral("PNG");
    return QString();
}

bool ImageReference::operator==(const ImageReference &other) const
{
    return type() == other.type() && m_ref == other.m_ref;
}

QString ImageReference::imgTag(const GenerationStream *stream) const
{
    return QStringLiteral("<img border=0 src=\"") + publishedUrl(stream, true, false)
           + QStringLiteral("\">");
}

void ImageReference::map(XmlMappingContext &ctx)
{
    SynchronizedElement::map(ctx);
    mapString(ctx, QStringLiteral("ref"), m_ref);
    mapObject(ctx, QStringLiteral("transformation"), m_transformation);
    if (ctx.isReading() || !m_preferedPubFormat.isEmpty())
        mapString(ctx, QStringLiteral("prefered_pub_format"), m_preferedPubFormat);
    // The check must follow the reading of the ref. The fields are emptied directly, because
    // setRef() would also raise the modified flag.
    if (ctx.isReading() && !ProjectRelativePath::isSafe(m_ref)) {
        qWarning() << "image reference outside the project dropped:" << m_ref;
        m_ref.clear();
        setSynchroPublication(QString());
    }
}
