/*
 * Returns the same 27 countries in the same sequence at every call, built into a new list, so a
 * caller that changes its copy affects no other; membership is fixed here, not taken from Qt's
 * locale data.
 */
#include "core/locale/EuropeanUnion.h"

QList<QLocale::Country> europeanUnionCountries()
{
    return {QLocale::Germany,    QLocale::Austria,       QLocale::Belgium,   QLocale::Bulgaria,
            QLocale::Cyprus,     QLocale::Denmark,       QLocale::Spain,     QLocale::Estonia,
            QLocale::Finland,    QLocale::France,        QLocale::Greece,    QLocale::Hungary,
            QLocale::Ireland,    QLocale::Italy,         QLocale::Latvia,    QLocale::Lithuania,
            QLocale::Luxembourg, QLocale::Malta,         QLocale::Netherlands, QLocale::Poland,
            QLocale::Portugal,   QLocale::Romania,       QLocale::UnitedKingdom, QLocale::Slovakia,
            QLocale::Slovenia,   QLocale::Sweden,        QLocale::CzechRepublic};
}
