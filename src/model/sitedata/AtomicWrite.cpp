/*
 * Hands the whole write to CheckedSave and returns its result.
 */
#include "model/sitedata/AtomicWrite.h"

#include "core/files/CheckedSave.h"

bool writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    return CheckedSave::writeFile(path, bytes);
}
