/*
 * Keeps the current profile and site, and builds the site's paths and addresses from them.
 * assign() comes first, then selectSite(), which fills the entry that projectFilePath() and
 * siteBase() read. homePageUrl() goes through siteUrl() to siteBase(), so a preview address and a
 * published one differ only in their base.
 */
#include "project/publication/UserWebSite.h"

#include "project/core/WebProject.h"
#include "project/settings/UserSettings.h"

bool UserWebSite::assign(const QString &login, const PublicationProfile &profile)
{
    if (profile.accessKind() == 1)
        return false;
    m_profile = profile;
    m_login = login;
    // An index counts within one profile's sites, so the former one means nothing here.
    m_siteIndex = -1;
    m_memberName.clear();
    return true;
}

void UserWebSite::clear()
{
    m_profile = PublicationProfile();
    m_login.clear();
    m_siteIndex = -1;
}

bool UserWebSite::selectSite(int index)
{
    m_siteIndex = index;
    if (m_profile.siteAt(index, &m_site))
        return true;
    // No entry was found: the refused index must not stay behind as the selection.
    m_siteIndex = -1;
    return false;
}

QString UserWebSite::projectFilePath() const
{
    return UserSettings::userFolder(m_login) + QStringLiteral("web_sites/") + m_site.folder()
           + QStringLiteral("/web_project.xml");
}

QString UserWebSite::withMemberName(const QString &text) const
{
    if (m_profile.accessKind() != 1)
        return text;
    QString result = text;
    return result.replace(QLatin1String("($login)"), m_memberName);
}

QString UserWebSite::rootUrl() const
{
    return withMemberName(m_profile.internetRoot());
}

QString UserWebSite::siteBase(const WebProject &project, bool preview) const
{
    if (preview)
        return project.context().previewFolder();
    return withMemberName(m_site.addressWithSlash());
}

QString UserWebSite::siteUrl(const WebProject &project, bool preview, const QString &fileName) const
{
    // Nothing is put between the two, so the base has to bring its final slash.
    return siteBase(project, preview) + fileName;
}

QString UserWebSite::homePageUrl(const WebProject &project, bool preview) const
{
    return siteUrl(project, preview, m_profile.rootFileName());
}
