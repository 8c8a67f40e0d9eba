#pragma once

// A site build for the publisher's tests: it copies a source folder into the
// output folder and registers every file it writes in the output folder's
// state, with the MD5 of its bytes as id, as the real build registers what it
// writes; a second build keeps what is unchanged, as the real build does.
// Given what a site keeps between its publications (keptFootprints,
// keptRecords), the publication uses them as it uses the open site's; with
// marksGiven, the build asks for the marks kept of the output folder's state
// first, as the real build does, and notes whether it was given them.
// Header-only: the publishing tests include it by path.

#include "generation/build/PublicationRequest.h"
#include "model/generation/PageFootprint.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "publishing/publisher/PublicationFiles.h"
#include "publishing/publisher/PublisherSiteBuild.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <atomic>

#include <sys/stat.h>

class KeptTargetRecords;

class FakeSiteBuild : public PublisherSiteBuild
{
public:
    FakeSiteBuild(QObject *parent, PublicationRequest *request, WebSiteSynchronizationStatus *state,
                  const QString &source, const QString &synchro, const QString &projectId)
        : PublisherSiteBuild(parent)
        , m_request(request)
        , m_state(state)
        , m_source(source)
        , m_synchro(synchro)
        , m_projectId(projectId)
    {
    }

    bool prepare() override { return true; }
    bool build() override
    {
        m_files.clear();
        m_size = 0;
        if (marksGiven && keptFootprints) {
            if (!m_state->isNotingMarks())
                m_state->beginMarks();
            marksGiven->append(keptFootprints->takeKeptMarks(
                m_request->workPath, m_request->workPath + PublicationFiles::outputStateFileName(), *m_state));
        }
        QDirIterator it(m_source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList names;
        while (it.hasNext())
            names << QDir(m_source).relativeFilePath(it.next());
        names.sort();
        for (const QString &name : std::as_const(names)) {
            if (m_stop)
                return false;
            // Like the real build, an output already written from an unchanged
            // source is kept with its recorded id, neither read nor written.
            // One stat per file: QFileInfo asks the system again for each
            // property, which would make the fake, not the publisher, the cost
            // of a publication with nothing changed.
            const QString target = m_request->workPath + name;
            struct stat sourceStat, targetStat;
            SynchroElement recorded;
            if (::stat(QFile::encodeName(m_source + "/" + name).constData(), &sourceStat) == 0
                && ::stat(QFile::encodeName(target).constData(), &targetStat) == 0
                && targetStat.st_size == sourceStat.st_size && targetStat.st_mtim.tv_sec >= sourceStat.st_mtim.tv_sec
                && m_state->element(name, recorded) && m_state->markElement(name, recorded.id(), true)) {
                m_files << name;
                m_size += sourceStat.st_size;
                continue;
            }
            QFile in(m_source + "/" + name);
            if (!in.open(QIODevice::ReadOnly))
                return false;
            const QByteArray bytes = in.readAll();
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile out(target);
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
                return false;
            out.close();
            m_state->markElement(name, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()), true);
            m_files << name;
            m_size += bytes.size();
        }
        m_files << extraGenerated;
        // A build whose files may not have reached the disk ends so.
        return failing.isEmpty();
    }
    QStringList generatedFiles() const override { return m_files; }
    qint64 generatedSize() const override { return m_size; }
    QStringList failedFiles() const override { return failed; }
    QString failure() const override { return failing; }
    bool isStopped() const override { return m_stop; }
    PageFootprints *footprints() const override { return keptFootprints; }
    KeptTargetRecords *targetRecords() const override { return keptRecords; }
    void stopTask() override { m_stop = true; }
    QString synchroFolder() const override { return m_synchro; }
    QString filesFolder() const override { return m_filesFolder; }
    QString projectModificationId() const override { return m_projectId; }
    QByteArray siteMark() const override { return ownMark; }
    bool userFileStamp(const QString &key, QString *stamp) const override
    {
        if (!userFiles.contains(key))
            return false;
        *stamp = userFiles.value(key);
        return true;
    }

    QString m_filesFolder;
    QMap<QString, QString> userFiles;
    QStringList extraGenerated;
    QStringList failed; // names the build reports it could not write
    QString failing; // why the whole build fails, after writing its files
    PageFootprints *keptFootprints = nullptr; // the site's, living longer than the build
    KeptTargetRecords *keptRecords = nullptr;
    QList<bool> *marksGiven = nullptr; // one entry per build
    QByteArray ownMark; // the comment naming the site on its pages

private:
    PublicationRequest *m_request;
    WebSiteSynchronizationStatus *m_state;
    QString m_source;
    QString m_synchro;
    QString m_projectId;
    QStringList m_files;
    qint64 m_size = 0;
    std::atomic<bool> m_stop{false};
};
