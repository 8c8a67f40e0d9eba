#pragma once

#include "project/publication/PublicationProfile.h"
#include "project/publication/WebSiteEntry.h"

#include <QString>

class WebProject;

// The current profile's selection: its login, its resolved publication target
// and the chosen site. The application holds one.
class UserWebSite
{
public:
    // False for a member web space (access kind 1): no back-end can reach it,
    // so such an account is refused and the selection stays as it was.
    bool assign(const QString &login, const PublicationProfile &profile);
    // The selected entry is left as it was.
    void clear();
    bool selectSite(int index);

    QString login() const { return m_login; }
    PublicationProfile &profile() { return m_profile; }
    const PublicationProfile &profile() const { return m_profile; }
    int siteIndex() const { return m_siteIndex; }
    WebSiteEntry &site() { return m_site; }
    const WebSiteEntry &site() const { return m_site; }

    QString projectFilePath() const;
    QString rootUrl() const;
    // The preview folder when previewing, else the site's public address.
    QString siteBase(const WebProject &project, bool preview) const;
    QString siteUrl(const WebProject &project, bool preview, const QString &fileName) const;
    QString homePageUrl(const WebProject &project, bool preview) const;

private:
    QString withMemberName(const QString &text) const;

    QString m_login;
    PublicationProfile m_profile;
    WebSiteEntry m_site;
    int m_siteIndex = -1;
    QString m_memberName;
};
