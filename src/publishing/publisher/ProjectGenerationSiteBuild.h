#pragma once

// The program's site build for the publisher: the site generation over the
// request's open project, with the project's folders and file registry.

#include "publishing/publisher/PublisherSiteBuild.h"

class ProjectGeneration;
class WebSiteSynchronizationStatus;
struct PublicationRequest;

class ProjectGenerationSiteBuild : public PublisherSiteBuild
{
    Q_OBJECT

public:
    ProjectGenerationSiteBuild(QObject *parent, PublicationRequest *request, WebSiteSynchronizationStatus *state);
    ~ProjectGenerationSiteBuild() override;

    bool prepare() override;
    bool build() override;
    QStringList generatedFiles() const override;
    QStringList filesToRecord() const override;
    qint64 generatedSize() const override;
    QStringList failedFiles() const override;
    QString failure() const override;
    QStringList notices() const override;
    bool isStopped() const override;
    PageFootprints *footprints() const override;
    KeptTargetRecords *targetRecords() const override { return m_targetRecords; }
    void stopTask() override;
    void releaseWork() override;
    QString synchroFolder() const override;
    QString filesFolder() const override;
    QString projectModificationId() const override;
    bool userFileStamp(const QString &key, QString *stamp) const override;
    QByteArray siteMark() const override { return m_siteMark; }
    QList<QByteArray> earlierSiteMarks() const override { return m_earlierSiteMarks; }

private:
    PublicationRequest *m_request = nullptr;
    ProjectGeneration *m_generation = nullptr; // child
    KeptTargetRecords *m_targetRecords = nullptr; // the open site's
    QByteArray m_siteMark; // taken as the build is made: the build runs in a worker
    QList<QByteArray> m_earlierSiteMarks;
};
