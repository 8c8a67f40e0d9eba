#pragma once

#include "core/crypto/EncryptedString.h"
#include "model/language/LanguageDependantDataHolder.h"
#include "model/reference/ImageReference.h"
#include "model/site/SearchIndexationSettings.h"

// The site's properties: rendering, protection, head code, sitemap,
// screenshot, encoding, favicon, search indexation, and per language the
// site's title, description and keywords.
class ProjectGeneralSettings : public LanguageDependantDataHolder
{
public:
    ProjectGeneralSettings() = default;
    ProjectGeneralSettings(const ProjectGeneralSettings &) = default;
    ProjectGeneralSettings &operator=(const ProjectGeneralSettings &) = default;

    const char *perLanguageClassName() const override { return "LanguageDependantDataProject"; }

    bool isSitemapEnabled() const { return m_sitemapEnabled; }
    void setSitemapEnabled(bool on) { m_sitemapEnabled = on; }
    // The password of the protected pages; they ask for it only when it is set.
    // Stored enciphered, as the profiles' passwords are (a plain one of an
    // older file still reads).
    QString accessPassword() const { return m_accessPassword.text(); }
    void setAccessPassword(const QString &password) { m_accessPassword.setText(password); }
    bool isRightClickBlocked() const { return m_rightClickBlocked; }
    void setRightClickBlocked(bool on) { m_rightClickBlocked = on; }
    bool previewPagesMarkedForWeb() const { return m_previewPagesMarkedForWeb; }
    void setPreviewPagesMarkedForWeb(bool on) { m_previewPagesMarkedForWeb = on; }
    QString globalHeadCode() const { return m_globalHeadCode; }
    void setGlobalHeadCode(const QString &code) { m_globalHeadCode = code; }
    // The stored language, else the program's first interface language.
    QString defaultMessageLanguage() const;
    void setDefaultMessageLanguage(const QString &code) { m_defaultMessageLanguage = code; }

    SearchIndexationSettings &searchIndexation() { return m_searchIndexation; }
    const SearchIndexationSettings &searchIndexation() const { return m_searchIndexation; }

    // The site's texts in a language; empty when the language has none (and
    // nothing is created).
    QString title(const QString &code) const;
    QString description(const QString &code) const;
    QString webKeywords(const QString &code) const;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

    // Read directly by their users.
    bool hasMobileVersion = false;
    // The main rendering is the Flash player; otherwise HTML.
    bool hasWebRenderingFlash = true;
    bool screenshotEnabled = false;
    bool screenshotAuto = true;
    bool usePatchFfToOpenLink = true;
    bool forceTextVectorization = false;
    bool compressXmlDatas = true;
    ImageReference imgFavicon;
    bool saveCustomSettingsOnBackup = false;
    QString htmlPageEncoding = QStringLiteral("utf-8");

private:
    EncryptedString m_accessPassword;
    bool m_rightClickBlocked = false;
    QString m_globalHeadCode;
    bool m_previewPagesMarkedForWeb = true;
    QString m_defaultMessageLanguage;
    SearchIndexationSettings m_searchIndexation;
    bool m_sitemapEnabled = true;
};
