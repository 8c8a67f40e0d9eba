/*
 * Ties a provider's stored record to the getters that interpret it. map() moves the raw texts and
 * flags, reading or writing as the context directs, and the getters then work on those texts on
 * demand: they split the category list, put a default in place of an empty pattern or search the
 * custom fields. Since no getter stores its result, a later map() still sees the raw values.
 */
#include "project/hosting/HostDefinition.h"

// The element names are the storage format and must match the stored records letter for letter, so
// spellings such as "adress" and "suffixe" have to stay.
void HostDefinition::map(XmlMappingContext &ctx)
{
    mapBool(ctx, QStringLiteral("enabled"), m_enabled);
    mapString(ctx, QStringLiteral("code"), m_code);
    mapString(ctx, QStringLiteral("code_category"), m_categories);
    mapString(ctx, QStringLiteral("display_name"), m_displayName);
    mapBool(ctx, QStringLiteral("host_support_media_streaming"), m_mediaStreaming);
    mapBool(ctx, QStringLiteral("arroba_is_forbidden_in_ftp_login"), m_atSignForbidden);
    mapString(ctx, QStringLiteral("ftp_login_composition"), m_ftpLogin);
    mapString(ctx, QStringLiteral("ftp_password_composition"), m_ftpPassword);
    mapBool(ctx, QStringLiteral("enabled_enter_password"), m_passwordEntry);
    mapBool(ctx, QStringLiteral("ftp_passive_mode"), m_passiveMode);
    mapString(ctx, QStringLiteral("url_root_publication_server"), m_publicationServer);
    mapString(ctx, QStringLiteral("url_root_publication_path"), m_publicationPath);
    mapString(ctx, QStringLiteral("url_root_internet_adress"), m_internetAddress);
    mapString(ctx, QStringLiteral("forbidden_adress_pattern"), m_forbiddenAddress);
    mapObject(ctx, QStringLiteral("custom_fields"), m_customFields);
    mapString(ctx, QStringLiteral("custom_path_validation"), m_customPathValidation);
    mapString(ctx, QStringLiteral("forbidden_login_suffixe"), m_forbiddenLoginSuffix);
    mapString(ctx, QStringLiteral("identifier_validation"), m_identifierValidation);
    mapString(ctx, QStringLiteral("sample_identifier"), m_sampleIdentifier);
    mapString(ctx, QStringLiteral("web_site_root_filename"), m_rootFileName);
    mapObject(ctx, QStringLiteral("dynamic_page_config"), m_dynamicPage);
    mapBool(ctx, QStringLiteral("has_online_help"), m_onlineHelp);
}

QStringList HostDefinition::categories() const
{
    // Empty parts go but spaces stay: "a,,b" gives "a" and "b", while "a, b" gives "a" and " b".
    return m_categories.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

QString HostDefinition::ftpLoginComposition() const
{
    return m_ftpLogin.isEmpty() ? QStringLiteral("($login)") : m_ftpLogin;
}

QString HostDefinition::ftpPasswordComposition() const
{
    return m_ftpPassword.isEmpty() ? QStringLiteral("($password)") : m_ftpPassword;
}

QString HostDefinition::rootFileName() const
{
    return m_rootFileName.isEmpty() ? QStringLiteral("index.html") : m_rootFileName;
}

QString HostDefinition::customPathValidation() const
{
    return m_customPathValidation.isEmpty() ? QStringLiteral("[A-Z|a-z|0-9|\\-|.]+")
                                            : m_customPathValidation;
}

bool HostDefinition::usesCustomPath() const
{
    // The search is case-sensitive, so only this exact spelling of the placeholder counts.
    return m_internetAddress.contains(QLatin1String("($custom_path)"));
}

HostCustomField HostDefinition::customField(const QString &key, bool *found) const
{
    // Keys are compared case-sensitively, and the first match wins if a key is repeated.
    for (const HostCustomField &field : m_customFields) {
        if (field.key() == key) {
            if (found)
                *found = true;
            return field;
        }
    }
    if (found)
        *found = false;
    return HostCustomField();
}

bool HostDefinition::hasCustomField(const QString &key) const
{
    // The flag decides, since customField() returns a default field rather than failing for an
    // unknown key.
    bool found = false;
    customField(key, &found);
    return found;
}
