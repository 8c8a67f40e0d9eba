#pragma once

// The id of the site a build is made for: part of the id of every page the
// build records, so that a new site address rebuilds every page.

#include <QString>

// The lower-case hexadecimal CRC-16/X-25 of the address in UTF-8, without
// leading zeros ("123456789" gives "906e").
QString siteBuildId(const QString &internetAddress);
