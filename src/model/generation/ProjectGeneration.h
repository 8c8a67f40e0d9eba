#pragma once

// One build of the open site into an output folder ("$preview/" or
// "$distant/"), made by the publisher for each publication. It keeps the
// build's state (the list of the site's files, the image jobs, the counters,
// the stop flag) and offers the services every page and component writer
// calls through its stream: output paths, the unchanged test against the
// output folder's publication state, resource reports, image jobs and the
// template variables.
//
// The two phases themselves (font library; then support files, pages, site
// files, images and clean-up) reach the project above the model: they are
// run by the installed SiteBuildDriver.
//
// A state entry is recorded only once its file is written: the unchanged
// tests leave a changed element pending, and the writer confirms it
// (confirmWritten) or drops it (reportFailed). What is still pending when a
// page or the build ends is recorded then, for writers that copy their files
// themselves.

#include "core/files/CheckedSave.h"
#include "core/image/ImageFileHeader.h"
#include "model/generation/GenerationTarget.h"
#include "model/generation/HtmlWriteOptions.h"
#include "model/generation/PageFootprint.h"
#include "model/reference/ImageReference.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QMutex>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

class GenerationStream;
class ModificationStamp;
class OpenSite;
class SitePage;
class SynchronizedElement;
class WebSiteSynchronizationStatus;
struct PublicationRequest;

class ProjectGeneration : public QObject
{
    Q_OBJECT
public:
    // The publisher's build: the request is not owned and must outlive the
    // build; the state is the output folder's (not owned, may be null: then
    // everything counts as changed). Needs an installed SiteBuildDriver to read
    // the request.
    ProjectGeneration(QObject *parent, PublicationRequest *request,
                      WebSiteSynchronizationStatus *state);
    // A build without request (writers' tests, tools).
    ProjectGeneration(const GenerationTarget &target, WebSiteSynchronizationStatus *state,
                      QObject *parent = nullptr);
    ProjectGeneration(OpenSite *project, const QString &outputFolder, bool preview,
                      QObject *parent = nullptr);
    ~ProjectGeneration() override;

    // --- Phases (run by the installed driver) ---
    // First phase: the font library when the site's fonts changed. Always true.
    bool buildModifiedElements();
    // Second phase: false when stopped, and when the files it wrote may not
    // be on the disk (failure() says why): such a build's state is not to
    // be kept, so that the next build writes those files again.
    bool buildSite();
    bool isStopped() const { return m_stopRequested.load(); }

    // --- What the publisher reads afterwards ---
    const QStringList &generatedFiles() const { return m_generatedFiles; }
    // The files the publisher records in the state after the build: every
    // file of the site, or, after takeOverFiles, those this build listed
    // (the others stand in the state as the last build left them).
    const QStringList &filesToRecord() const { return m_takenOver ? m_listedFiles : m_generatedFiles; }
    qint64 siteSize() const { return m_siteSize; }
    void setSiteSize(qint64 size) { m_siteSize = size; }
    int resourceCount() const { return m_resourceCount; }
    // Files of the site that could not be written in this build, each once.
    const QStringList &failedFiles() const { return m_failedFiles; }
    // Why the build failed, in the user's words; empty when it did not fail
    // or was stopped.
    const QString &failure() const { return m_failure; }
    void setFailure(const QString &text) { m_failure = text; }
    // How the files the build wrote are pushed to the disk at its end: the
    // system's own unless set (a test makes it fail).
    void setDiskSync(CheckedSave::DiskSync sync) { m_diskSync = std::move(sync); }
    const CheckedSave::DiskSync &diskSync() const { return m_diskSync; }

    // --- Queries for writers ---
    PublicationRequest *request() const { return m_request; }
    WebSiteSynchronizationStatus *state() const { return m_state; }
    OpenSite *project() const { return m_target.project; }
    const GenerationTarget &target() const { return m_target; }
    bool isPreview() const { return m_target.preview; }
    const QString &outputFolder() const { return m_target.outputFolder; }
    // The output folder followed by a relative file name; empty (nothing can
    // be written there) for a name that is absolute or climbs out with "..".
    QString outputPath(const QString &relativeName) const;
    // Lower-case hexadecimal checksum of the site's internet address.
    const QString &buildId() const { return m_buildId; }
    // Image references queued on the current page (changed or not).
    int imageIndex() const { return m_imageIndex; }
    void resetImageIndex() { m_imageIndex = 0; }

    // "$tmsrl.FTP_LOGIN" becomes the account's login, "$tmsrl.LANG" and
    // "$pv_var.LANG" the language (the stream's file language).
    void expandVariables(const GenerationStream *stream, QString &text) const;
    void expandVariables(const QString &language, QString &text) const;
    void setFtpLogin(const QString &login) { m_target.login = login; }
    void setSiteFlags(bool flashRendering, bool htmlRendering, bool compressData)
    {
        m_target.flashRendering = flashRendering;
        m_target.htmlRendering = htmlRendering;
        m_target.compressData = compressData;
    }

    // --- Services for writers ---
    // Whether the element is unchanged since the last build into this folder;
    // false without a state. name empty: the element's publication name. A
    // changed element stays pending until confirmed (or the page ends).
    virtual bool isElementUnchanged(const GenerationStream *stream,
                                    const SynchronizedElement &element,
                                    const QString &name = QString());
    // The same for a site data file's stamp; the stamp's name is listed as
    // generated.
    bool isFileUnchanged(const ModificationStamp &stamp);
    bool isStampUnchanged(const ModificationStamp &stamp) { return isFileUnchanged(stamp); }
    // The pending element of that name was written: recorded in the state.
    void confirmWritten(const QString &name);
    // The pending element of that name could not be written: nothing new is
    // recorded, so the next build tries again, and the name is listed among
    // the failed files. keepOld keeps an earlier copy as part of the site.
    void reportFailed(const QString &name, bool keepOld);
    // The publication log's lines for a site file written or not written,
    // one wording for every kind of file.
    void consoleUpdated(const QString &name);
    void consoleNotWritten(const QString &name);
    static QString updatedLine(const QString &name);
    // Records every pending element (end of a page or of the build) except
    // queued images, which are recorded once made.
    void confirmPending();
    bool isPending(const QString &name) const { return m_pending.contains(name); }

    // Adds a relative file name once to the files of the site; true.
    bool addGeneratedFile(const QString &relativeName);
    void removeGeneratedFile(const QString &relativeName);
    // The last build's files become this build's, in constant time (the
    // lists are shared until changed): a build that takes the unchanged
    // pages' files from the last build does not list them one by one. The
    // files listed from here on are noted apart (listedFiles). dropTakenOver
    // goes back to the files listed since, as if nothing had been taken.
    void takeOverFiles(QStringList files, QSet<QString> set);
    void dropTakenOver();
    bool hasTakenOverFiles() const { return m_takenOver; }
    const QStringList &listedFiles() const { return m_listedFiles; }
    bool isListed(const QString &relativeName) const { return m_listedSet.contains(relativeName); }
    bool isGenerated(const QString &relativeName) const { return m_generatedSet.contains(relativeName); }
    const QSet<QString> &generatedSet() const { return m_generatedSet; }
    // A file of the site: when not unchanged, counted and announced; always
    // listed.
    void reportResource(const QString &relativeName, bool unchanged);
    // A warning for the build log, given once per key in this build.
    void warnOnce(const QString &key, const QString &text);
    // A warning about the site as a whole (a file it cannot have): in the
    // build log, and listed for the publication's result.
    void notice(const QString &key, const QString &text);
    QStringList notices() const { return m_notices; }

    // Lists the image's published file and queues a copy as a job when it
    // changed; false (nothing listed or counted) without a reference.
    bool queueImage(const GenerationStream *stream, const ImageReference &image,
                    const HtmlWriteOptions &options = HtmlWriteOptions());
    const QList<ImageReference> &imageJobs() const { return m_imageJobs; }
    const QList<ImageReference> &queuedImages() const { return m_imageJobs; }

    // The pixel size of a picture file, read from its header once per build:
    // the pages of a site show the same pictures many times, and an album or
    // a shop asks each picture's size for every page and language it is on.
    QSize imageFileSize(const QString &path);
    // The same through a page's stream; without a build, read each time.
    static QSize imageFileSize(const GenerationStream *stream, const QString &path);
    // The same for a build that may be missing (null: read each time).
    static QSize imageFileSize(ProjectGeneration *generation, const QString &path);
    // What the picture file's header says, read once per build, for the
    // pages that ask whether a picture can be published at all.
    ImageFileHeader imageFileHeader(const QString &path);

    // Runs the page's generation on the stream (through the driver). True.
    bool generatePage(GenerationStream *stream, SitePage *page);

    // Empties the lists and counters (start of the first phase).
    void resetBuild();

    // --- Page footprints (see PageFootprint) ---
    // The kept records of the site for this build's output folder; null for
    // a build that keeps none (no state, no site keeping them).
    PageFootprints *footprints() const { return m_state ? m_footprints : nullptr; }
    void setFootprints(PageFootprints *footprints) { m_footprints = footprints; }
    // Starts recording what the writers leave with the build (one page
    // language at a time); finishFootprint ends it and gives the record.
    void startFootprint(const QString &key);
    PageFootprint finishFootprint();
    // Gives the build what the record says, when the state still holds
    // every entry it names with the same id; false (nothing given) when not.
    bool replayFootprint(const PageFootprint &footprint);
    // Lets go of what the build listed per file of the site (the files
    // written, listed and pending, the pictures' sizes), on the thread that
    // calls it: the publication's worker once the build and the transfer
    // are over. Destroyed with the build instead, on the interface thread,
    // it paused the window in proportion to the site. The size, the notices
    // and the failure stay.
    void releaseWork();

public slots:
    // Safe from any thread; seen before the next page or image.
    void stopTask();

signals:
    void generalInformations(const QString &text);
    void informations(const QString &text);
    void consoleInformations(const QString &text);
    void progressBarMaximumChanged(int maximum);
    void progressBarValueChanged(int value);
    void progressMessageChanged(const QString &text);

private:
    bool pendingOrUnchanged(const QString &key, const QString &id);

    PublicationRequest *m_request = nullptr;
    WebSiteSynchronizationStatus *m_state = nullptr;
    GenerationTarget m_target;
    QString m_buildId;
    int m_imageIndex = 0;
    int m_resourceCount = 0;
    qint64 m_siteSize = 0;
    std::atomic_bool m_stopRequested{false};
    QStringList m_generatedFiles;
    QSet<QString> m_generatedSet;
    bool m_takenOver = false;
    QStringList m_listedFiles;
    QSet<QString> m_listedSet;
    QList<ImageReference> m_imageJobs;
    QHash<QString, QString> m_pending;
    // Names put pending since the last confirmPending (a name may repeat).
    QStringList m_recentPending;
    // Names of queued image jobs: recorded when the image is made, not with
    // the page that queued it.
    QSet<QString> m_jobNames;
    QSet<QString> m_warned;
    // Writers may ask from helper threads of their own: locked.
    QMutex m_imageSizesMutex;
    QHash<QString, QSize> m_imageSizes;
    QHash<QString, ImageFileHeader> m_imageHeaders;
    QStringList m_notices;
    QStringList m_failedFiles;
    QString m_failure;
    CheckedSave::DiskSync m_diskSync;
    PageFootprints *m_footprints = nullptr;
    std::optional<PageFootprint> m_recording;
};
