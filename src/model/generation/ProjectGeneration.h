#pragma once

#include "model/generation/HtmlWriteOptions.h"
#include "model/reference/ImageReference.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class GenerationStream;
class ModificationStamp;
class SynchronizedElement;
class OpenSite;

// One build of a site into its output folder.
class ProjectGeneration : public QObject
{
    Q_OBJECT
public:
    ProjectGeneration(OpenSite *project, const QString &outputFolder, bool preview,
                      QObject *parent = nullptr);
    ~ProjectGeneration() override;

    OpenSite *project() const { return m_project; }
    bool isPreview() const { return m_preview; }

    // The output folder followed by a relative file name; empty (nothing can
    // be written there) for a name that is absolute or climbs out with "..".
    QString outputPath(const QString &relativeName) const;
    // Adds a relative file name once to the files this build produced; true.
    bool addGeneratedFile(const QString &relativeName);
    const QStringList &generatedFiles() const { return m_generatedFiles; }
    // A rebuilt resource: counted and announced unless already counted; always
    // added to the generated files.
    void reportResource(const QString &relativeName, bool alreadyCounted);
    int resourceCount() const { return m_resourceCount; }

    // A warning for the build log, given once per key in this build (a
    // component left out is reported once, not once per language).
    void warnOnce(const QString &key, const QString &text);

    // Whether a stamped file is unchanged since the last publication to the
    // target. Without a publication state everything counts as changed.
    bool isStampUnchanged(const ModificationStamp &stamp);
    virtual bool isElementUnchanged(const GenerationStream *stream, const SynchronizedElement &element,
                                    const QString &name = QString());

    // Registers the published file of an image and queues the job that makes
    // it when it changed; false for an image without reference.
    bool queueImage(const GenerationStream *stream, const ImageReference &image,
                    const HtmlWriteOptions &options = HtmlWriteOptions());
    const QList<ImageReference> &queuedImages() const { return m_queuedImages; }

    // "$tmsrl.FTP_LOGIN" becomes the publication account's login, "$tmsrl.LANG"
    // and "$pv_var.LANG" the language code.
    void expandVariables(const QString &language, QString &text) const;
    void setFtpLogin(const QString &login) { m_ftpLogin = login; }

signals:
    void consoleInformations(const QString &text);

private:
    OpenSite *m_project = nullptr;
    QString m_outputFolder;
    bool m_preview = false;
    QString m_ftpLogin;
    QStringList m_generatedFiles;
    int m_resourceCount = 0;
    QList<ImageReference> m_queuedImages;
    QSet<QString> m_warned;
};
