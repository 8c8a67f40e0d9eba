#pragma once

// The lock that lets one publication at a time run on a target, whichever
// process of the program runs it: two sites (two profiles, two processes)
// sent at once to one FTP account or one folder would each overwrite the
// other's files while each recorded its own as published there. The lock is a
// file in the user's run-time folder (the one every process of this user
// sees, where the single-instance lock lives), named by the digest of the
// target's identity, and held with the system's lock on that file for as long
// as the publication runs: the system lets go of it when its process ends,
// however it ends, so a lock left by a process that died is never held. The
// file names who holds it (site, profile, process), so that a publication
// refused can tell the user which one is running.

#include <QString>
#include <QtGlobal>

#include <memory>

class PublicationTarget;

class PublicationTargetLock
{
public:
    // Who runs a publication: told to a publication refused meanwhile.
    struct Holder
    {
        qint64 pid = 0;
        QString host;    // the machine's name
        QString site;    // the site's name
        QString profile; // the profile that publishes it
    };

    struct Taking
    {
        std::unique_ptr<PublicationTargetLock> lock; // set when taken
        bool heldElsewhere = false;                  // another publication runs on the target
        Holder holder;                               // that one, as far as its file tells
        QString error;                               // why no lock could be made (neither of the above)
    };

    // Any thread: it only touches the lock file. self is written into the
    // file for the publications refused while this one runs.
    static Taking take(const PublicationTarget &target, const Holder &self);
    static QString lockFilePath(const PublicationTarget &target);

    // Lets go of the lock; its file goes.
    ~PublicationTargetLock();
    PublicationTargetLock(const PublicationTargetLock &) = delete;
    PublicationTargetLock &operator=(const PublicationTargetLock &) = delete;

private:
    PublicationTargetLock(const QString &path, int fd);

    QString m_path;
    int m_fd = -1;
};
