/*
 * Checks whether a newer program version exists. start() requests the version file and, for a
 * check the user asked for, runs the dialog while the reply is awaited. downloadFinished() then
 * reads the reply with latestVersion(), weighs it against the installed record with isNewer() and
 * fills the dialog. A quiet check creates its dialog at that late point, and only if there is
 * something to announce. The dialog pointer and the two flags m_showDialog and m_dialogShown carry
 * the state between the two halves.
 */
#include "app/update/AppVersionManager.h"

#include "core/xml/XmlDocumentReading.h"
#include "app/start/MakerSite.h"
#include "app/update/UIUpdate.h"
#include "core/installation/VersionInfo.h"
#include "core/modal/ModalSeam.h"
#include "core/net/AsyncUrlDownload.h"
#include "project/settings/ApplicationSettings.h"

#include <QDateTime>
#include <QDomDocument>
#include <QUrl>
#include <QWidget>

AppVersionManager::AppVersionManager(QWidget *parentWindow)
    : QObject(parentWindow)
    , m_parentWindow(parentWindow)
{
}

QString AppVersionManager::versionFileUrl()
{
    return MakerSite::address() + QStringLiteral("/resources/tamsorel3-version.xml");
}

bool AppVersionManager::latestVersion(const QByteArray &data, VersionInfo &latest, bool *isVersionFile)
{
    QByteArray bytes = data;
    // Text ends at the first zero byte; whatever follows it would spoil the XML.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    QDomDocument document;
    const bool parsed = XmlDocumentReading::parse(QString::fromLatin1(bytes), document)
                        && document.documentElement().tagName() == QLatin1String("tamsorel_version");
    // Reported apart from the return value, so the caller can tell a foreign file from a version
    // file without a valid entry.
    if (isVersionFile)
        *isVersionFile = parsed;
    if (!parsed)
        return false;
    bool found = false;
    const QDomElement list = document.documentElement().firstChildElement(QStringLiteral("version_list"));
    // Position decides, not the number: valid entries 3.1.0 and then 3.0.5 give 3.0.5. Invalid
    // entries are passed over and leave the earlier result in place.
    for (QDomElement entry = list.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        VersionInfo candidate;
        XmlMappingContext ctx(entry);
        candidate.map(ctx);
        if (candidate.isValid()) {
            latest = candidate;
            found = true;
        }
    }
    return found;
}

bool AppVersionManager::isNewer(const VersionInfo &installed, const VersionInfo &latest)
{
    // Tuples compare from the left: 2.9.40 is older than 3.0.1 because the major number settles
    // it. Equal versions are not newer.
    const auto key = [](const VersionInfo &v) {
        return std::make_tuple(v.majorNumber(), v.minorNumber(), v.buildNumber());
    };
    return key(installed) < key(latest);
}

void AppVersionManager::start(bool showDialog)
{
    m_showDialog = showDialog;
    auto *download = new AsyncUrlDownload(
        this, [this](bool ok, const QByteArray &data) { downloadFinished(ok, data); }, true);
    download->start(QUrl(versionFileUrl()));
    if (showDialog) {
        createDialog();
        m_dialog->setMessage(tr("Searching available updates."));
        // Set before the dialog runs, so a reply arriving meanwhile does not run it a second time.
        m_dialogShown = true;
        ModalSeam::exec(m_dialog, QStringLiteral("UIUpdate"));
    }
}

void AppVersionManager::createDialog()
{
    // The dialog deletes itself on closing, which empties this QPointer; a later call then makes a
    // new one.
    if (m_dialog)
        return;
    m_dialog = new UIUpdate(m_parentWindow);
    m_dialog->showLoading();
    connect(m_dialog, &QDialog::accepted, this, &AppVersionManager::sig_have_to_close_app);
}

void AppVersionManager::downloadFinished(bool ok, const QByteArray &data)
{
    VersionInfo latest;
    bool isVersionFile = false;
    const bool hasLatest = ok && latestVersion(data, latest, &isVersionFile);
    if (!ok || !isVersionFile) {
        if (m_showDialog && m_dialog) {
            m_dialog->setStatusPicture(QStringLiteral(":/mod_update/warn.png"));
            m_dialog->setMessage(tr("Can't contact update server !"));
            m_dialog->loadChanges(true);
        }
        return;
    }
    VersionInfo installed;
    if (!hasLatest || !installed.loadInstalled())
        return;

    ApplicationSettings &settings = ApplicationSettings::instance();
    // Reached only when both the server's entry and the installed record were read, so a failed
    // check keeps the earlier time.
    settings.setLastUpdateCheck(QDateTime::currentDateTime());
    settings.save();
    const bool newer = isNewer(installed, latest);
    if (!m_showDialog && newer && latest.autoNotification())
        createDialog();
    // Ends a quiet check with nothing to announce, and also a check whose dialog was closed before
    // the reply came.
    if (!m_dialog)
        return;
    m_dialog->setStatusPicture(QStringLiteral(":/mod_backup/ok.png"));
    if (newer) {
        m_dialog->setMessage(tr("A new version is available (%1).\nClick on \"Details\" for more informations.")
                                 .arg(latest.versionText()));
        m_dialog->setDownloadEnabled(true);
        // The cache is bypassed here, as it may hold the changes of an earlier version.
        m_dialog->loadChanges(false);
    } else {
        m_dialog->setMessage(tr("You own the last version of tamsorel!"));
        m_dialog->loadChanges(true);
    }
    if (!m_dialogShown) {
        m_dialogShown = true;
        ModalSeam::exec(m_dialog, QStringLiteral("UIUpdate"));
    }
}

#include "moc_AppVersionManager.cpp"
