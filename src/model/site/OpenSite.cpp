/*
 * Gives the OpenSite interface its virtual destructor, outside the header.
 */
#include "model/site/OpenSite.h"

OpenSite::~OpenSite() = default;
