/*
 * Makes the listing entry and its list known to Qt's meta-type system by name.
 */
#include "publishing/vfs/VirtualFile.h"

void VirtualFile::registerMetaTypes()
{
    qRegisterMetaType<VirtualFile>("VirtualFile");
    qRegisterMetaType<VirtualFileList>("VirtualFileList");
}
