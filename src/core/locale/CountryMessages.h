#pragma once

#include <QObject>

// Translation context of the language and country display names: catalogues
// carry them under "CountryMessages" with the keys "<code>_language" and
// "<code>_country". Never instantiated.
class CountryMessages : public QObject
{
    Q_OBJECT
};
