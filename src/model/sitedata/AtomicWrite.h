#pragma once

// Generated files replace their earlier copy only once written in full: a
// failure leaves the old copy and reports false, so the build does not record
// the new one and tries again next time.

#include <QByteArray>
#include <QString>

bool writeFileAtomically(const QString &path, const QByteArray &bytes);
