#pragma once

// What the web-space browser removes from a publication target is written
// to the open site's record of that target before it goes: each file at or
// below the removed path that the record shows published loses its id. It
// stays known as the site's own (the next publication replaces whatever
// stands there without asking), and, no longer published, it is sent again
// by the next publication: a page removed by hand does not stay offline
// while the record says it is online.
//
// A record is a value made on the interface thread; forget() reads and
// rewrites the record file whole and syncs it, in the browser's worker.

#include <QString>

class PublicationProfile;
class WebSiteEntry;

namespace RemovedFromTarget {

struct Record
{
    QString path;       // the record's file; empty when the site has none for the target
    QString remoteRoot; // where the site's files lie on the target
    int accessKind = 0; // the account's access kind, which names the files there
};

// The record of the target the account and the site publish to, in the
// open site's records folder (empty: none).
Record recordOf(const QString &recordsFolder, const PublicationProfile &profile, const WebSiteEntry &site);

// Marks unpublished what the record holds at removedPath (a folder ends
// with "/": everything below it). False, with the reason, when the record
// holds some and could not be rewritten: nothing is then to be removed.
bool forget(const Record &record, const QString &removedPath, QString *reason);

} // namespace RemovedFromTarget
