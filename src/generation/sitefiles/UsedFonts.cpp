#include "generation/sitefiles/UsedFonts.h"

#include <QString>

UsedFonts::UsedFonts() = default;

UsedFonts::~UsedFonts() = default;

bool UsedFonts::build(const PublicationRequest &, const QString &)
{
    // TODO(owner): write the file's content
    return false;
}
