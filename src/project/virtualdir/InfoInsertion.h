#pragma once

#include <QSize>
#include <QString>

// One resource brought into a site's folder and registered in its virtual
// folder. The caller fills the source, the virtual folder and the disk
// folder; the import fills in the rest, which tells the caller what became of
// the resource: a new file, an identical one reused, or a failure.
struct InfoInsertion
{
    // An identical resource already existed; fileName names it.
    bool reused = false;
    // The image could not be read, or not written.
    bool failed = false;
    // Why it could not be written (the system's reason); empty when it
    // could not be read, or did not fail.
    QString error;
    QString sourcePath;
    // The file's name in the folder, new or reused: the resource's key.
    QString fileName;
    // The source's own name, shown in the virtual folder.
    QString sourceName;
    // Virtual folder path receiving the resource: empty for the top level,
    // else ending with "/".
    QString virtualFolder;
    // The file written: folder + its unique name.
    QString destinationPath;
    // Disk folder of the resources, ending with "/".
    QString folder;
    // When set, the file whose checksum identifies the resource (instead of
    // destinationPath).
    QString checksumPath;
    // Pixel size of the imported image.
    QSize size{-1, -1};
};
