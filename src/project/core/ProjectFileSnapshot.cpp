/*
 * Copies the parts of the project file at a save, then turns the copies into the file's text or
 * into a digest of its settings. The constructor puts the copies in m_owned and points m_parts at
 * them; mapProjectFile walks those pointers under the file's tags. Both text() and
 * pagesSettingsDigest() get there through map(), and the digest changes m_parts while it runs, so
 * the two must not run at the same time on one snapshot.
 */
#include "project/core/ProjectFileSnapshot.h"

#include "core/crypto/PrivateXmlFile.h"
#include "model/language/ProjectLanguages.h"
#include "model/sitedata/CommonMessagesFile.h"
#include "model/sitedata/MarketPrintFormFile.h"
#include "model/sitedata/SearchIndex.h"
#include "model/sitedata/SiteGlobalSettingsFile.h"
#include "model/sitedata/SitemapFile.h"
#include "model/sitedata/UsedFonts.h"
#include "model/sync/ModificationStamp.h"
#include "project/core/ProjectContext.h"
#include "project/libraries/WebLibraries.h"
#include "project/settings/ProjectGeneralSettings.h"

#include <QCryptographicHash>

namespace {

// A copy of the part kept by the snapshot; null for a missing part.
template <class T>
XmlMapping *keep(std::vector<std::unique_ptr<XmlMapping>> &owned, const T *part)
{
    if (!part)
        return nullptr;
    // The vector may move its owning pointers as it grows, but the copied object stays put, so the
    // plain pointer returned holds as long as the snapshot.
    owned.push_back(std::make_unique<T>(*part));
    return owned.back().get();
}

// The site files kept by name are of a few kinds, copied as values; one of
// another kind goes through its stored form, whose size does not grow with
// the site either.
XmlMapping *keepElement(std::vector<std::unique_ptr<XmlMapping>> &owned, const SiteDataFile *part)
{
    if (const auto *messages = dynamic_cast<const CommonMessagesFile *>(part))
        return keep(owned, messages);
    if (const auto *printForm = dynamic_cast<const MarketPrintFormFile *>(part))
        return keep(owned, printForm);
    // The part is used without a null test, unlike in keep(): the caller passes only elements that
    // exist.
    owned.push_back(part->clone());
    return owned.back().get();
}

} // namespace

void mapProjectFile(XmlMappingContext &ctx, const ProjectFileParts &parts)
{
    XmlMapping::mapObject(ctx, QStringLiteral("multilanguage"), *parts.languages);
    XmlMapping::mapObject(ctx, QStringLiteral("general_settings"), *parts.generalSettings);
    XmlMapping::mapObject(ctx, QStringLiteral("project_context"), *parts.context);
    XmlMapping::mapObjectPtr(ctx, QStringLiteral("resources_files"), parts.webLibraries);
    XmlMapping::mapObjectPtr(ctx, QStringLiteral("fonts_glyphs"), parts.usedFonts);
    XmlMapping::mapObjectPtr(ctx, QStringLiteral("search_index"), parts.searchIndex);
    XmlMapping::mapObjectPtr(ctx, QStringLiteral("sitemap_index"), parts.sitemap);
    for (const auto &[tag, element] : parts.elements)
        XmlMapping::mapObject(ctx, tag, *element);
    XmlMapping::mapObjectPtr(ctx, QStringLiteral("site_global_settings_container"), parts.siteGlobalSettings);
    // A null stamp leaves its tag out altogether, which the digest relies on.
    if (parts.screenshotStamp)
        XmlMapping::mapObject(ctx, QStringLiteral("synchro_screenshot_ascreen"), *parts.screenshotStamp);
    XmlMapping::mapString(ctx, QStringLiteral("id_modification"), *parts.modificationId);
    XmlMapping::mapString(ctx, QStringLiteral("version_tamsorel_used"), *parts.programVersion);
    XmlMapping::mapInt(ctx, QStringLiteral("version_web_engine"), *parts.webEngineVersion, 0, 1000000);
}

ProjectFileSnapshot::ProjectFileSnapshot(const Live &live)
    : m_modificationId(live.modificationId)
    , m_programVersion(live.programVersion)
    , m_webEngineVersion(live.webEngineVersion)
{
    m_parts.languages = keep(m_owned, &live.languages);
    m_parts.generalSettings = keep(m_owned, &live.generalSettings);
    m_parts.context = keep(m_owned, &live.context);
    m_parts.webLibraries = keep(m_owned, live.webLibraries);
    m_parts.usedFonts = keep(m_owned, live.usedFonts);
    m_parts.searchIndex = keep(m_owned, live.searchIndex);
    m_parts.sitemap = keep(m_owned, live.sitemap);
    for (const auto &[tag, element] : live.elements)
        m_parts.elements.emplace_back(tag, keepElement(m_owned, element.get()));
    m_parts.siteGlobalSettings = keep(m_owned, live.siteGlobalSettings);
    m_parts.screenshotStamp = keep(m_owned, &live.screenshotStamp);
    // These three lead to the snapshot's own members, not to m_owned: a memberwise copy of the
    // snapshot would still point into the first one, hence the deleted copy operations.
    m_parts.modificationId = &m_modificationId;
    m_parts.programVersion = &m_programVersion;
    m_parts.webEngineVersion = &m_webEngineVersion;
}

ProjectFileSnapshot::~ProjectFileSnapshot() = default;

void ProjectFileSnapshot::map(XmlMappingContext &ctx)
{
    mapProjectFile(ctx, m_parts);
}

QByteArray ProjectFileSnapshot::text()
{
    return privateXmlText(*this, rootTag());
}

QByteArray ProjectFileSnapshot::pagesSettingsDigest()
{
    // Only the pointers are set aside: the copies stay in m_owned, so putting the pointers back
    // makes a later text() whole again.
    const ProjectFileParts whole = m_parts;
    m_parts.usedFonts = nullptr;
    m_parts.searchIndex = nullptr;
    m_parts.sitemap = nullptr;
    m_parts.screenshotStamp = nullptr;
    const QByteArray settings = privateXmlText(*this, rootTag());
    m_parts = whole;
    // Hashing an empty text would still give 20 bytes that look like a real digest; an empty
    // result lets the caller tell that no text was made.
    return settings.isEmpty() ? QByteArray() : QCryptographicHash::hash(settings, QCryptographicHash::Sha1);
}
