#pragma once

#include "project/virtualdir/InfoInsertion.h"

#include <QImage>
#include <QMutex>
#include <QSize>
#include <QStringList>
#include <QThread>
#include <QVector>

class QMimeData;
class QWidget;
class VirtualDir;

// Brings images into a site's images folder and registers them in a virtual
// folder. Each image gets a web-safe, unique file name, is converted to a web
// format and scaled down to the configured pixel budget; when the folder
// already holds a resource with the same bytes, the new copy is deleted and
// that resource is reused.
//
// A batch runs in this worker thread while exec() shows a progress box with a
// Close button. Pasted or dropped image data (no file) is written at once, in
// the calling thread, after an optional choice of format. The static
// operations (name normalisation, registration with reuse of identical files)
// serve other callers directly.
//
// Use: construct, exec(), read results(), destroy. The virtual folder is not
// owned; while exec() runs only the worker changes it.
class AsyncImageInsertion : public QThread
{
    Q_OBJECT
public:
    AsyncImageInsertion(QObject *parent, const QVector<InfoInsertion> &items, VirtualDir *root);
    // From dropped or pasted data: its image files become the batch, placed
    // in the virtual folder pattern (its "%1" replaced by the name of the
    // files' folder); without files, an image it carries is written at once
    // into folder.
    AsyncImageInsertion(QObject *parent, const QMimeData *data, const QString &folder,
                        const QString &virtualFolderPattern, VirtualDir *root, QWidget *dialogParent);
    // Stops the worker and waits for the image in progress.
    ~AsyncImageInsertion() override;

    // Runs the batch under the progress box. True when it ran to its end (or
    // results were already there); false for an empty batch or when the
    // user stopped it.
    bool exec(QWidget *parent);
    QVector<InfoInsertion> results() const;

    static bool acceptsMimeData(const QMimeData *data);
    static QStringList imageFilesOf(const QMimeData *data);
    // Letters, digits and "-._~" kept; every other UTF-8 byte as "_" and two
    // hexadecimal digits; dots inside the base name (but of ".php" files)
    // become "_"; base cut to 100 characters; never starts with "-" or ".".
    static QString normalizeFileName(const QString &name);
    // Registers a file lying in the folder (record.destinationPath) under
    // virtualPath, unless an identical resource exists: then the record names
    // it (reused) and, with removeIfIdentical, the new file is deleted. True
    // when a node was added.
    static bool insertImageFile(VirtualDir *root, InfoInsertion &record, const QString &virtualPath,
                                bool removeIfIdentical);
    // The file name of the first resource of root with that checksum whose
    // bytes equal record.destinationPath; empty when none.
    static QString findIdenticalResource(VirtualDir *root, InfoInsertion &record, quint16 checksum,
                                         bool removeIfIdentical);
    // The folder of the first file, as the batch's virtual folder names it:
    // the pattern's "%1" replaced by that folder's name.
    static QString batchFolderName(const QString &pattern, const QString &firstFile);

    // Tells the user which pictures of a batch's results were not imported
    // and why (cannot be read, or the disk's reason), with what to do; a
    // batch where none failed says nothing. Whether anything was told.
    static bool tellFailures(QWidget *parent, const QVector<InfoInsertion> &results);

    // Converts, writes and registers one image; returns record.fileName.
    QString importImage(InfoInsertion &record);
    QString finishImport(InfoInsertion &record, bool loaded);
    bool insertImageData(QWidget *parent, const QImage &image, InfoInsertion &record);

    bool processAll();
    int insertedCount() const;
    bool isStopped() const;

public slots:
    void stopTask();

protected:
    void run() override;

private:
    QVector<InfoInsertion> m_items;
    QVector<InfoInsertion> m_results;
    VirtualDir *m_root = nullptr;
    QSize m_sizeLimit;
    const QMimeData *m_mimeData = nullptr;
    QString m_dataFolder;
    bool m_stop = false;
    mutable QMutex m_mutex;
};
