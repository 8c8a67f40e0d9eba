#pragma once

#include "project/account/PublicationSettings.h"

#include <QString>

// One site of a profile: its sub-folder on the web space, public address,
// display name and project folder.
class WebSiteEntry
{
public:
    int number() const { return m_number; }
    QString remoteFolder() const { return m_remoteFolder; }
    QString address() const { return m_address; }
    QString folder() const { return m_folder; }
    QString name() const { return m_name; }
    // The address, ending with "/".
    QString addressWithSlash() const;
    const PublicationSettings &publicationSettings() const { return m_settings; }

private:
    friend class PublicationProfile;

    QString m_remoteFolder;
    QString m_address;
    QString m_name;
    QString m_folder;
    int m_number = 0;
    PublicationSettings m_settings;
};
