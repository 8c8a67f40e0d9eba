#pragma once

// Where and as whom a file system connects: login, password, server and port,
// the root folder of the space (on the server or the disk) and the FTP transfer
// mode. A plain value whose fields the back-ends and their callers read
// directly; built from a site's publication data by the two builders.

#include <QString>

class HostConfig;
class PublicationProfile;
class PublicationSettings;

class VFSConnectionParameters
{
public:
    VFSConnectionParameters() = default;
    VFSConnectionParameters(const QString &login, const QString &password)
        : login(login), password(password) {}

    void setLogin(const QString &value) { login = value; }
    void setPassword(const QString &value) { password = value; }
    void setHost(const QString &value, quint16 portNumber) { host = value; port = portNumber; }
    void setPath(const QString &value) { path = value; }
    void setPassive(bool on) { passive = on; }

    // The parameters of a resolved publication target; the path is "/" when
    // the target gives none.
    static VFSConnectionParameters fromProfile(const PublicationProfile &profile);
    // The same from the account settings; default parameters (empty path) and
    // a warning when the account names a provider the catalogue lacks. The
    // catalogue defaults to the program's.
    static VFSConnectionParameters fromSettings(const PublicationSettings &settings,
                                                const HostConfig *catalogue = nullptr);

    QString login;
    QString password;
    QString host;
    quint16 port = 0;
    QString path;
    bool passive = true;
};
