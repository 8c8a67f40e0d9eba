#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The hosting connection settings put into a site backup ("connexion_settings.xml"
// in the site folder). The file holds the enciphered password, so it exists
// only while a backup that the user asked to carry it runs: it is written
// owner-only, and removed when this guard goes, whatever happened meanwhile.
// A copy left in the site folder by an earlier run is removed first, so that a
// backup never carries settings the user did not ask for.
class ConnexionSettingsFile
{
public:
    static QString fileName() { return QStringLiteral("connexion_settings.xml"); }

    // 'settingsXml' is the document with the root "ConnexionSettings".
    ConnexionSettingsFile(const QString &siteFolder, bool include, const QByteArray &settingsXml);
    ~ConnexionSettingsFile();
    ConnexionSettingsFile(const ConnexionSettingsFile &) = delete;
    ConnexionSettingsFile &operator=(const ConnexionSettingsFile &) = delete;

    bool isWritten() const { return m_written; }
    QString path() const { return m_path; }

private:
    void remove();

    QString m_path;
    bool m_written = false;
};

// The proposed name of a site's backup: login, "_site", the site's position
// counted from 1, the date and time, ".zip".
QString siteBackupFileName(const QString &login, int siteIndex, const QDateTime &when);
