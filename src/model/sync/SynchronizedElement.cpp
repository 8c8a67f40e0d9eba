/*
 * Tracks the modification stamp and publication name of a site element and derives its published
 * path and URL from them. A raised flag becomes a new stamp in applyModification(), which also
 * forgets the publication name; map() stores both beside the type. The URL is built from the
 * publication name, while the element's reference only decides whether there is a URL at all.
 */
#include "model/sync/SynchronizedElement.h"

#include "core/xml/XmlRangedFields.h"
#include "model/generation/GenerationStream.h"
#include "model/paths/ProjectRelativePath.h"
#include "model/sync/SynchroElement.h"
#include "model/sync/StampText.h"

#include <QDebug>

SynchronizedElement::SynchronizedElement(int type)
    : m_type(type)
    , m_ownerId(StampText::nextOwnerId())
{
}

SynchronizedElement::~SynchronizedElement() = default;

bool SynchronizedElement::isMultilang() const
{
    return false;
}

void SynchronizedElement::applyModification()
{
    if (!m_modified)
        return;
    m_synchroModification = newStamp(this);
    m_synchroPublication.clear();
    m_modified = false;
}

QString SynchronizedElement::newStamp(const SynchronizedElement *owner)
{
    return StampText::newStamp(owner ? owner->m_ownerId : 0);
}

QString SynchronizedElement::publishedPath(const QString &publicationName,
                                           const GenerationStream *stream, bool withPreviewPrefix)
{
    static const char hex[] = "0123456789abcdef";
    QString path;
    const QByteArray bytes = publicationName.toUtf8();
    path.reserve(bytes.size());
    for (const char c : bytes) {
        // A plain char may be signed: without the cast a byte such as 0xc3 could turn negative and
        // index outside hex.
        const uchar u = uchar(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.') {
            path += QLatin1Char(c);
        } else {
            // Each other byte becomes three characters, high half first: "a/é" gives "a%2f%c3%a9",
            // so even a slash in the name is encoded.
            path += QLatin1Char('%');
            path += QLatin1Char(hex[u >> 4]);
            path += QLatin1Char(hex[u & 0xf]);
        }
    }
    // Added after the loop so that its slashes and dollar sign stay unencoded; an empty name stays
    // empty instead of becoming a bare prefix.
    if (withPreviewPrefix && stream && stream->isPreview() && !publicationName.isEmpty())
        path.prepend(QStringLiteral("../$preview/"));
    return path;
}

QString SynchronizedElement::publishedUrl(const GenerationStream *stream, bool withPreviewPrefix,
                                          bool withStamp) const
{
    const QString target = reference();
    if (target.isEmpty() || !ProjectRelativePath::isSafe(target))
        return QString();
    QString url = publishedPath(m_synchroPublication, stream, withPreviewPrefix);
    // A new stamp changes the query and so the URL, which keeps a copy cached under the old URL
    // from being reused.
    if (withStamp)
        url += QStringLiteral("?t=") + m_synchroModification;
    return url;
}

void SynchronizedElement::map(XmlMappingContext &ctx)
{
    // Writing leaves out a plain type and empty strings, while reading asks for every field.
    const bool reading = ctx.isReading();
    // An unknown type keeps the one the element has: the kind of reference
    // it was made as.
    if (reading || m_type != PlainElement)
        XmlRanged::mapChoice(ctx, QStringLiteral("type"), m_type, PlainElement, ResourceReferenceType, m_type);
    if (reading || !m_synchroModification.isEmpty())
        mapString(ctx, QStringLiteral("synchro_modification"), m_synchroModification);
    if (reading || !m_synchroPublication.isEmpty())
        mapString(ctx, QStringLiteral("synchro_publication"), m_synchroPublication);
    if (reading && !m_synchroPublication.isEmpty() && !SynchroElement::isAcceptableName(m_synchroPublication)) {
        // A build joins this name to its output folder: one that leaves it,
        // or that no build could have chosen, is forgotten, and the next
        // build chooses a new name.
        qWarning().noquote() << "publication name leaving the site dropped:" << m_synchroPublication;
        m_synchroPublication.clear();
    }
}
