#pragma once

#include <QString>

// The 16-bit checksum (CRC-16 of ISO 3309) of a whole file; false, with the
// checksum untouched, when the file cannot be read.
bool imageFileChecksum(const QString &path, quint16 &checksum);
