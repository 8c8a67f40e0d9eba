#pragma once

// What the publisher needs of the site it publishes: the build of the site
// into the output folder (which registers every file it writes in the output
// folder's state), and the few project facts the publication reads. The
// program's implementation drives the site generation over the open project;
// a test gives its own, which fills the output folder itself.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class KeptTargetRecords;
class PageFootprints;

class PublisherSiteBuild : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~PublisherSiteBuild() override = default;

    // Start of a build (first phase, in the publication's worker thread).
    virtual bool prepare() = 0;
    // The whole build (second phase, in the worker thread). False when
    // stopped, or when it failed (failure() says why): its files are then
    // not recorded, and the next build writes them again.
    virtual bool build() = 0;
    // Why the build failed, in the user's words; empty when it did not.
    virtual QString failure() const { return {}; }
    // Relative names of the build's output files.
    virtual QStringList generatedFiles() const = 0;
    // The files to record in the output folder's state once built: all of
    // them, or only those the build listed when it took the others over
    // from the last build (they stand in the state as that build left them).
    virtual QStringList filesToRecord() const { return generatedFiles(); }
    virtual qint64 generatedSize() const = 0;
    // Files of the site this build could not write (not recorded, so the next
    // build tries them again): a publication with any does not succeed.
    virtual QStringList failedFiles() const { return {}; }
    // What the user must know of the site the build made (a file it could
    // not have, and why); shown with the publication's result.
    virtual QStringList notices() const { return {}; }
    virtual bool isStopped() const = 0;
    // What the open site keeps of its builds (the output folder's
    // publication state among them); null when it keeps nothing.
    virtual PageFootprints *footprints() const { return nullptr; }
    // What the open site keeps of its targets' publication records; null
    // when it keeps nothing (each record is then read from its file).
    virtual KeptTargetRecords *targetRecords() const { return nullptr; }
    // Asks the build to stop at its next check; from any thread.
    virtual void stopTask() = 0;
    // Lets go of what the build holds per file of the site, on the calling
    // thread (the publication's worker, once it is over); what the box reads
    // afterwards (the size, the notices) stays.
    virtual void releaseWork() {}

    // The project's "$synchro/" folder, its files folder (both ending with
    // "/"), its modification id, and the stamp of one of the user's files
    // (false when the registry has no such file).
    virtual QString synchroFolder() const = 0;
    virtual QString filesFolder() const = 0;
    virtual QString projectModificationId() const = 0;
    virtual bool userFileStamp(const QString &key, QString *stamp) const = 0;
    // The comment by which the site's pages name it (GeneratedPageMark::
    // siteMark); empty when the site has none, and then no page on a
    // target is shown to be its own by its mark.
    virtual QByteArray siteMark() const { return {}; }
    // The comments by which the pages the site published before it got its
    // present identifier name it (an imported site's): they are its own too.
    virtual QList<QByteArray> earlierSiteMarks() const { return {}; }

signals:
    void generalInformations(QString msg);
    void informations(QString msg);
    void consoleInformations(QString msg);
    void progressBarMaximumChanged(int max);
    void progressBarValueChanged(int value);
    void progressMessageChanged(QString message);
};
