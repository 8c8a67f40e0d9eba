/*
 * Compares, stores and publishes the settings of one form field. The same four members pass
 * through all three methods, while the field's texts are no part of the record: the caller hands
 * them to writeDataXml.
 */
#include "components/form/FormFieldProperties.h"

#include "core/xml/XmlRangedFields.h"
#include "model/generation/GenerationStream.h"

bool FormFieldProperties::operator==(const FormFieldProperties &other) const
{
    // A member added to the record belongs here too; otherwise two fields that differ in it alone
    // would count as equal.
    return type == other.type && height == other.height && isMandatory == other.isMandatory
           && maxChar == other.maxChar;
}

void FormFieldProperties::map(XmlMappingContext &ctx)
{
    // The kinds the form sheet offers; a field is never taller than a page
    // can be (the sheet offers 10 to 250 pixels, a field grows with its text).
    XmlRanged::mapChoice(ctx, QStringLiteral("type"), type, Label, TextArea, EditText);
    mapInt(ctx, QStringLiteral("height"), height, 0, 10000);
    mapBool(ctx, QStringLiteral("is_mandatory"), isMandatory);
    mapInt(ctx, QStringLiteral("max_char"), maxChar, 0, 10000);
}

void FormFieldProperties::writeDataXml(GenerationStream *stream, const QString &name,
                                       const QString &label, const QString &value,
                                       const QString &defaultValue) const
{
    stream->writeDataLine(QLatin1Char('<') + name + QStringLiteral(" class='ItemFormularyData'>"));
    stream->writeInt(QStringLiteral("type"), type);
    stream->writeInt(QStringLiteral("height"), height);
    stream->writeText(QStringLiteral("label"), label);
    stream->writeText(QStringLiteral("def_value"), defaultValue);
    stream->writeText(QStringLiteral("value"), value);
    // The page data calls this "maxchars" while the stored record calls it "max_char", so the two
    // names change independently.
    stream->writeInt(QStringLiteral("maxchars"), maxChar);
    stream->writeBool(QStringLiteral("is_mandatory"), isMandatory);
    stream->writeDataLine(QStringLiteral("</") + name + QLatin1Char('>'));
}
