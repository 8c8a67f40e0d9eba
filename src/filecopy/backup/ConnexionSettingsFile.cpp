/*
 * Ties the settings file to the guard's lifetime: the constructor writes it, the destructor
 * deletes it. A failed write is only logged, so callers learn of it through isWritten().
 */
#include "filecopy/backup/ConnexionSettingsFile.h"

#include "core/crypto/PrivateXmlFile.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

ConnexionSettingsFile::ConnexionSettingsFile(const QString &siteFolder, bool include, const QByteArray &settingsXml)
    : m_path(QDir(siteFolder).filePath(fileName()))
{
    remove();
    if (!include || settingsXml.isEmpty())
        return;
    QString error;
    m_written = writePrivateFile(m_path, settingsXml, &error);
    if (!m_written)
        qWarning("Can't backup connexion settings: %s - %s", qPrintable(m_path), qPrintable(error));
}

ConnexionSettingsFile::~ConnexionSettingsFile()
{
    remove();
}

void ConnexionSettingsFile::remove()
{
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to catch
    // that too.
    const QFileInfo info(m_path);
    if ((info.exists() || info.isSymLink()) && !QFile::remove(m_path))
        qWarning("Can't remove temp cnnexion settings file: %s", qPrintable(m_path));
}

// For login "demo" and index 0 the name starts with "demo_site1_"; a time of 14:07 ends it with
// "(14h07).zip".
QString siteBackupFileName(const QString &login, int siteIndex, const QDateTime &when)
{
    return login + QStringLiteral("_site%1").arg(siteIndex + 1)
        + when.toString(QStringLiteral("_yyyy-MM-dd-(hh'h'mm)")) + QStringLiteral(".zip");
}
