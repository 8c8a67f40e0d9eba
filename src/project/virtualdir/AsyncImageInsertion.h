#pragma once

#include "project/virtualdir/InfoInsertion.h"

#include <QList>
#include <QThread>

class VirtualDir;

// Brings images into a site's images tree, skipping those the site already
// holds with the same content.
class AsyncImageInsertion : public QThread
{
    Q_OBJECT
public:
    // The tree is not owned and must outlive the object.
    AsyncImageInsertion(QObject *parent, const QList<InfoInsertion> &items, VirtualDir *tree);
    ~AsyncImageInsertion() override;

    // Offers one image to the tree. When the tree already lists a file with
    // the same checksum and the same content (in the target folder), the
    // record gets that file's name and its reused flag, and the answer is
    // false: nothing is to be copied. Otherwise the image is entered at the
    // virtual place ("folder/sub/name"; empty: the tree's top under the file
    // name) and the answer is true: the caller copies the file under
    // info.fileName. An unreadable source gives false with an empty name.
    bool insertImageFile(VirtualDir *tree, InfoInsertion &info, const QString &virtualPlace,
                         bool replace);

    const QList<InfoInsertion> &items() const { return m_items; }

private:
    QList<InfoInsertion> m_items;
    VirtualDir *m_tree = nullptr;
};
