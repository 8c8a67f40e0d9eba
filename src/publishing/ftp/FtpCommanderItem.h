#pragma once

// One high-level command of the FTP queue: send a local file or bytes, remove
// a file, remove an empty folder, rename a folder or file (to a name the
// server does not hold), list a folder, list a folder's names only
// (NLST), fetch a file, or ask the server about one name (SIZE, else MLST,
// else MDTM), or only log in (to learn whether the account is usable before
// anything is built for it), named by its full remote path. It carries its results (listed
// entries, received bytes, what the server told of the name) until the queue
// reports it finished.

#include "publishing/vfs/VirtualFile.h"

#include <QByteArray>
#include <QString>

class FtpCommanderItem
{
public:
    enum Kind { None = 0, Put = 1, Remove = 2, RemoveFolder = 3, List = 4, Get = 6, Size = 7, NameList = 8, Login = 9,
                Rename = 10 };
    enum SizeAnswer { SizeUnknown = 0, SizeKnown = 1, SizeMissing = 2, SizePresent = 3 };
    enum State { Queued = 0, Running = 1, Finished = 2, Started = 3 };

    FtpCommanderItem() = default;
    // For a folder removal a final "/" is dropped from the path.
    FtpCommanderItem(int kind, const QString &path);

    int kind() const { return m_kind; }
    int state() const { return m_state; }
    void setState(int state) { m_state = state; }
    QString path() const { return m_path; }
    // The path up to its last "/"; empty for "/index.html" and "index.html".
    QString folder() const;
    // The text after the last "/".
    QString name() const;

    QString errorText() const { return m_errorText; }
    void setErrorText(const QString &text) { m_errorText = text; }
    QString localFile() const { return m_localFile; }
    void setLocalFile(const QString &path) { m_localFile = path; }
    QByteArray data() const { return m_data; }
    void setData(const QByteArray &data) { m_data = data; }
    // A rename's new full remote path.
    QString renamedTo() const { return m_renamedTo; }
    void setRenamedTo(const QString &path) { m_renamedTo = path; }

    // Listed entries, named by their bare names; the group holds the entry's
    // location relative to the base folder.
    const VirtualFileList &entries() const { return m_entries; }
    void setEntries(const VirtualFileList &entries) { m_entries = entries; }
    // Whether every line of a List answer was read: where not, a name the
    // listing does not show may still be there.
    bool listingWhole() const { return m_listingWhole; }
    void setListingWhole(bool whole) { m_listingWhole = whole; }
    // A listing that failed because the folder could not be entered: the
    // folder is not there (or is no folder), so it holds nothing.
    bool folderMissing() const { return m_folderMissing; }
    void setFolderMissing(bool missing) { m_folderMissing = missing; }
    // Whether the entry a Size command asked about is a folder (as MLST tells).
    bool isFolder() const { return m_isFolder; }
    void setFolder(bool folder) { m_isFolder = folder; }
    QByteArray received() const { return m_received; }
    void setReceived(const QByteArray &data) { m_received = data; }
    // A Size command's answer: the file's size on the server (SizeKnown),
    // no such entry (SizeMissing), an entry whose size is not told
    // (SizePresent), or nothing learnt (SizeUnknown).
    int sizeAnswer() const { return m_sizeAnswer; }
    qint64 size() const { return m_size; }
    void setSize(int answer, qint64 size)
    {
        m_sizeAnswer = answer;
        m_size = size;
    }

private:
    int m_kind = None;
    int m_state = Queued;
    QString m_path;
    QString m_errorText;
    QString m_localFile;
    QString m_renamedTo;
    QByteArray m_data;
    VirtualFileList m_entries;
    bool m_listingWhole = false;
    bool m_folderMissing = false;
    bool m_isFolder = false;
    QByteArray m_received;
    int m_sizeAnswer = SizeUnknown;
    qint64 m_size = -1;
};
