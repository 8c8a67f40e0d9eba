/*
 * Turns publication data into connection parameters, choosing by access kind which fields are
 * filled; settings are first resolved into a profile.
 */
#include "publishing/vfs/VFSConnectionParameters.h"

#include "project/account/PublicationSettings.h"
#include "project/publication/PublicationProfile.h"

#include <QDebug>

VFSConnectionParameters VFSConnectionParameters::fromProfile(const PublicationProfile &profile)
{
    VFSConnectionParameters parameters{QString(), QString()};
    switch (profile.accessKind()) {
    case 0:
        parameters.path = profile.internetRoot();
        break;
    case 1:
        parameters.path = profile.remotePath();
        break;
    case 2:
        parameters.login = profile.login();
        parameters.password = profile.password();
        // The port has to lie between 0 and 65535, as the cast keeps only the low 16 bits.
        parameters.setHost(profile.ftpHost(), quint16(profile.ftpConfig().port()));
        parameters.path = profile.remotePath();
        parameters.passive = profile.ftpConfig().isPassive();
        break;
    // An unknown kind gets no login or host, only the "/" set below.
    default:
        break;
    }
    if (parameters.path.isEmpty())
        parameters.path = QStringLiteral("/");
    return parameters;
}

VFSConnectionParameters VFSConnectionParameters::fromSettings(const PublicationSettings &settings,
                                                              const HostConfig *catalogue)
{
    PublicationProfile profile;
    if (profile.build(settings, catalogue))
        return fromProfile(profile);
    // The path stays empty here, whereas fromProfile() gives at least "/", so a caller can tell
    // the two apart.
    qWarning() << "can't read customsettings";
    return VFSConnectionParameters(QString(), QString());
}
