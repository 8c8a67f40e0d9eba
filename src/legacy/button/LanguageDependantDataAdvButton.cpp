/*
 * Maps one language's tooltip and label, and folds line feeds into blanks in the getters and in
 * setLabel(), so that what was read stays unchanged in the members.
 */
#include "legacy/button/LanguageDependantDataAdvButton.h"

XML_MAPPING_REGISTER(LanguageDependantDataAdvButton);

namespace {

QString advButtonOneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

QString LanguageDependantDataAdvButton::toolTip() const
{
    return advButtonOneLine(m_toolTip);
}

QString LanguageDependantDataAdvButton::label() const
{
    return advButtonOneLine(m_label);
}

void LanguageDependantDataAdvButton::setLabel(const QString &label)
{
    m_label = advButtonOneLine(label);
}

void LanguageDependantDataAdvButton::map(XmlMappingContext &ctx)
{
    LanguageDependantData::map(ctx);
    // Maps the members rather than the getters, so line feeds survive reading and writing.
    mapString(ctx, QStringLiteral("toolip"), m_toolTip);
    mapString(ctx, QStringLiteral("label"), m_label);
}

bool LanguageDependantDataAdvButton::isEmpty() const
{
    return m_toolTip.isEmpty() && m_label.isEmpty();
}

int LanguageDependantDataAdvButton::differsFrom(const LanguageDependantData *other) const
{
    const auto *that = dynamic_cast<const LanguageDependantDataAdvButton *>(other);
    // A null pointer or a record of another class fails the cast and counts as different.
    if (!that)
        return 1;
    return (m_toolTip != that->toolTip() || m_label != that->label()) ? 1 : 0;
}
