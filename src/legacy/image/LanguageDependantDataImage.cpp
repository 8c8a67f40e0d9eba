/*
 * Maps and compares the tooltip of an old image in one language.
 */
#include "legacy/image/LanguageDependantDataImage.h"

XML_MAPPING_REGISTER(LanguageDependantDataImage);

void LanguageDependantDataImage::map(XmlMappingContext &ctx)
{
    LanguageDependantData::map(ctx);
    mapString(ctx, QStringLiteral("toolip"), tooltip);
}

int LanguageDependantDataImage::differsFrom(const LanguageDependantData *other) const
{
    const auto *image = dynamic_cast<const LanguageDependantDataImage *>(other);
    // A null record or one of another class counts as different.
    if (!image)
        return 1;
    QString theirs = image->tooltip;
    // Works on a copy, so the other record keeps its line breaks.
    theirs.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return tooltip != theirs ? 1 : 0;
}
