/*
 * Keeps one language's form labels in XML as a single joined string.
 */
#include "legacy/form/LanguageDependantDataForm.h"

XML_MAPPING_REGISTER(LanguageDependantDataForm);

void LanguageDependantDataForm::map(XmlMappingContext &ctx)
{
    LanguageDependantData::map(ctx);
    const QString key = QStringLiteral("labels");
    if (ctx.isWriting()) {
        QString joined = m_labels.join(QLatin1Char(';'));
        mapString(ctx, key, joined);
        return;
    }
    QString joined;
    // "Name;;City" gives three labels. An empty string is tested apart, because splitting it would
    // give one empty label.
    if (mapString(ctx, key, joined))
        m_labels = joined.isEmpty() ? QStringList() : joined.split(QLatin1Char(';'), Qt::KeepEmptyParts);
}
