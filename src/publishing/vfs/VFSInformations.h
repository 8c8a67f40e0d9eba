#pragma once

// What a file system knows about the account behind it (mail, disk, hosting,
// sizes). Numbers are -1 where the back-end has no value. A plain value that
// travels in queued signals.

#include <QMetaType>
#include <QString>

class VFSInformations
{
public:
    QString UserName;
    bool Valid = false;
    int DaysLeft = -1;
    bool HaveEmail = false;
    bool HaveDisk = false;
    qint64 DiskSpace = -1;
    qint64 UsedDiskSpace = -1;
    bool HaveWebHosting = false;
    bool HaveDiskSync = false;
    QString BuyMoreSpaceLink;

    QString userName() const { return UserName; }
    bool isValid() const { return Valid; }
    int daysLeft() const { return DaysLeft; }
    bool haveEmail() const { return HaveEmail; }
    bool haveDisk() const { return HaveDisk; }
    qint64 diskSpace() const { return DiskSpace; }
    qint64 usedDiskSpace() const { return UsedDiskSpace; }
    bool haveWebHosting() const { return HaveWebHosting; }
    bool haveDiskSync() const { return HaveDiskSync; }
    QString buyMoreSpaceLink() const { return BuyMoreSpaceLink; }

    bool operator==(const VFSInformations &other) const = default;
};

Q_DECLARE_METATYPE(VFSInformations)
