#include "core/locale/CountryMessages.h"

// The class only lends its name as translation context; its meta-object lives here.

#include "moc_CountryMessages.cpp"
