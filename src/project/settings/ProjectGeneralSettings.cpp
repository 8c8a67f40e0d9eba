/*
 * Maps the site's properties to XML and answers lookups of its texts by language. The title,
 * description and keywords share one helper that finds the record of a language, and a missing
 * record yields an empty string. The order of the calls in map() matters, because two values can
 * each come from two keys and the later read decides.
 */
#include "project/settings/ProjectGeneralSettings.h"

#include "core/locale/Translators.h"
#include "model/language/LanguageDependantDataProject.h"

namespace {

// The cast gives null both for a language without a record and for a record of another type, so
// the callers test one pointer for both cases.
const LanguageDependantDataProject *siteTexts(const ProjectGeneralSettings &settings,
                                              const QString &code)
{
    return dynamic_cast<const LanguageDependantDataProject *>(settings.findLanguageData(code));
}

} // namespace

// The fallback is worked out at each call and not stored, so a file saved meanwhile still holds an
// empty language.
QString ProjectGeneralSettings::defaultMessageLanguage() const
{
    if (!m_defaultMessageLanguage.isEmpty())
        return m_defaultMessageLanguage;
    const QStringList languages = supportedLanguages();
    // With no supported language the member is returned, which is empty at this point.
    return languages.isEmpty() ? m_defaultMessageLanguage : languages.first();
}

QString ProjectGeneralSettings::title(const QString &code) const
{
    const LanguageDependantDataProject *texts = siteTexts(*this, code);
    return texts ? texts->title() : QString();
}

QString ProjectGeneralSettings::description(const QString &code) const
{
    const LanguageDependantDataProject *texts = siteTexts(*this, code);
    return texts ? texts->description() : QString();
}

QString ProjectGeneralSettings::webKeywords(const QString &code) const
{
    const LanguageDependantDataProject *texts = siteTexts(*this, code);
    return texts ? texts->webKeywords() : QString();
}

void ProjectGeneralSettings::map(XmlMappingContext &ctx)
{
    LanguageDependantDataHolder::map(ctx);
    // The key must be in place before mapObject() below writes the password.
    if (ctx.isWriting())
        m_accessPassword.setKey(EncryptedString::fixedKey());
    mapObject(ctx, QStringLiteral("access_password"), m_accessPassword);
    mapBool(ctx, QStringLiteral("block_mouse_right_clic"), m_rightClickBlocked);
    // The sitemap flag goes under its old key and its new one; the new one,
    // read later, wins.
    mapBool(ctx, QStringLiteral("google_sitemap_enabled"), m_sitemapEnabled);
    mapString(ctx, QStringLiteral("global_head_code"), m_globalHeadCode);
    if (ctx.isReading()) {
        // Earlier versions kept the head code under this name; never written.
        QString oldHeadCode;
        mapString(ctx, QStringLiteral("google_sitemaps_code"), oldHeadCode);
        // Runs after "global_head_code" was read, so a file with text under both names ends up
        // with the old one's. Saving then puts that text under the new name, and an empty old
        // value changes nothing.
        if (!oldHeadCode.isEmpty())
            m_globalHeadCode = oldHeadCode;
    }
    mapString(ctx, QStringLiteral("default_message_language"), m_defaultMessageLanguage);
    mapBool(ctx, QStringLiteral("preview_pages_marked_for_the_web"), m_previewPagesMarkedForWeb);
    mapBool(ctx, QStringLiteral("screenshot_enabled"), screenshotEnabled);
    mapBool(ctx, QStringLiteral("screenshot_auto"), screenshotAuto);
    mapBool(ctx, QStringLiteral("sitemap_enabled"), m_sitemapEnabled);
    mapObject(ctx, QStringLiteral("search_indexation_settings"), m_searchIndexation);
    mapBool(ctx, QStringLiteral("use_patch_ff_to_open_link"), usePatchFfToOpenLink);
    mapBool(ctx, QStringLiteral("compress_xml_datas"), compressXmlDatas);
    mapBool(ctx, QStringLiteral("force_text_vectorization"), forceTextVectorization);
    mapObject(ctx, QStringLiteral("img_favicon"), imgFavicon);
    mapBool(ctx, QStringLiteral("has_web_rendering_flash"), hasWebRenderingFlash);
    mapBool(ctx, QStringLiteral("has_mobile_version"), hasMobileVersion);
    mapBool(ctx, QStringLiteral("save_custom_settings_on_backup"), saveCustomSettingsOnBackup);
    mapString(ctx, QStringLiteral("html_page_encoding"), htmlPageEncoding);
}
