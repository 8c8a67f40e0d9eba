#pragma once

#include <QList>
#include <QLocale>

// The member countries used to choose the shop's default currency ("EUR"
// rather than "USD"), in the shop's fixed order; the United Kingdom stays in
// the list as the shop settings have always had it.
QList<QLocale::Country> europeanUnionCountries();
