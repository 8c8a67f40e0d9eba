#pragma once

#include <QMetaType>
#include <QPair>
#include <QString>

// A promotional code as the list items carry it: (name, value text). A value
// text ending with "%" is a percentage.
using PairPromoCode = QPair<QString, QString>;

Q_DECLARE_METATYPE(PairPromoCode)
