#include "project/virtualdir/AsyncImageInsertion.h"

#include "core/files/FileSystemUtil.h"
#include "project/virtualdir/VirtualDir.h"

#include <QDebug>
#include <QFileInfo>

AsyncImageInsertion::AsyncImageInsertion(QObject *parent, const QList<InfoInsertion> &items,
                                         VirtualDir *tree)
    : QThread(parent)
    , m_items(items)
    , m_tree(tree)
{
}

AsyncImageInsertion::~AsyncImageInsertion() = default;

bool AsyncImageInsertion::insertImageFile(VirtualDir *tree, InfoInsertion &info,
                                          const QString &virtualPlace, bool replace)
{
    Q_UNUSED(replace)
    info.fileName.clear();
    info.reused = false;
    if (!tree)
        return false;
    quint16 crc = 0;
    if (!FileSystemUtil::fileChecksum(info.sourceFilePath, crc)) {
        qDebug() << "computeCRC error" << info.sourceFilePath;
        return false;
    }

    QString folder = info.targetFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // Files listed before their checksum was known carry 0: their content
    // decides as well.
    QList<VirtualDir *> candidates;
    tree->filesWithCrc(candidates, crc);
    if (crc != 0)
        tree->filesWithCrc(candidates, 0);
    const qint64 size = QFileInfo(info.sourceFilePath).size();
    for (const VirtualDir *node : std::as_const(candidates)) {
        const QString name = node->fileName();
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
            || name == QLatin1String("..") || name == QLatin1String("."))
            continue;
        const QString candidate = folder + name;
        if (QFileInfo(candidate).size() == size && FileSystemUtil::equalFiles(info.sourceFilePath, candidate)) {
            info.fileName = node->fileName();
            info.reused = true;
            return false;
        }
    }

    const QString name =
        info.targetName.isEmpty() ? QFileInfo(info.sourceFilePath).fileName() : info.targetName;
    tree->addFile(virtualPlace.isEmpty() ? name : virtualPlace, name, false, crc);
    info.fileName = name;
    return true;
}
