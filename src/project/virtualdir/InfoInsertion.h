#pragma once

#include <QString>

// One image to bring into a site's images folder: the caller fills the source
// file and the target folder, the insertion fills in the name the image has
// there and whether an image already in the site was reused.
struct InfoInsertion
{
    QString sourceFilePath;
    QString targetFolder;
    // The name to give the new file; empty for the source file's own name.
    QString targetName;

    QString fileName;
    bool reused = false;
};
