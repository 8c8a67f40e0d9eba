/*
 * Keeps a colour as a fixed QColor or as a reference into the current palette; m_paletteIndex
 * decides which, and a negative index means fixed. The text form is also the stored form, so map()
 * goes through toString() when writing and fromString() when reading. The alpha percent is applied
 * only when a reference is resolved, because a fixed colour carries its alpha in the QColor
 * itself.
 */
#include "model/colors/TmsrlColor.h"

#include "core/general/ColorText.h"
#include "widgets/colors/ColorPalette.h"

#include <QRegularExpression>
#include <cmath>

TmsrlColor::TmsrlColor(const QColor &color)
{
    setColor(color);
}

void TmsrlColor::setColor(const QColor &color)
{
    m_paletteIndex = -1;
    if (color.isValid()) {
        m_color = color;
        // Rounds to the nearest percent: an alpha of 128 out of 255 is 50.2 percent and gives 50.
        m_alphaPercent = int(std::floor(color.alphaF() * 100.0 + 0.5));
    } else {
        m_color = QColor(0, 0, 0, 0);
        m_alphaPercent = 0;
    }
}

void TmsrlColor::setDynamicColor(int index, QPalette::ColorRole role, int alphaPercent)
{
    m_paletteIndex = index;
    m_paletteRole = role;
    m_alphaPercent = qBound(0, alphaPercent, 100);
}

QColor TmsrlColor::toQColor() const
{
    // A fixed colour is returned with its exact alpha, not the rounded percent.
    if (m_paletteIndex < 0)
        return m_color;
    QColor c = ColorPalette::current().dynamicColor(m_paletteIndex, m_paletteRole);
    c.setAlphaF(alphaF());
    return c;
}

QString TmsrlColor::toString() const
{
    if (isDynamic()) {
        QString text = QLatin1Char('@') + QString::number(m_paletteIndex);
        if (m_paletteRole != QPalette::NoRole)
            text += QLatin1Char('-') + QString::number(int(m_paletteRole));
        if (m_alphaPercent <= 99)
            text += QLatin1Char(':') + QString::number(m_alphaPercent);
        return text;
    }
    return m_color.isValid() ? colorToString(m_color, true) : QString();
}

void TmsrlColor::fromString(const QString &text)
{
    static const QRegularExpression reference(
        QRegularExpression::anchoredPattern(QStringLiteral("@(\\d+)(?:-(\\d+))?(?::(\\d+))?")));
    const QRegularExpressionMatch m = reference.match(text);
    if (m.hasMatch()) {
        // A missing part takes its default, so "@3" means index 3, NoRole and 100 percent, while
        // "@5-10:50" means index 5, role 10 and 50 percent.
        const int role = m.captured(2).isEmpty() ? int(QPalette::NoRole) : m.captured(2).toInt();
        const int alpha = m.captured(3).isEmpty() ? 100 : m.captured(3).toInt();
        m_color = QColor();
        setDynamicColor(m.captured(1).toInt(),
                        QPalette::ColorRole(qBound(0, role, int(QPalette::NColorRoles) - 1)), alpha);
        return;
    }
    m_paletteIndex = -1;
    m_color = colorFromString(text);
    // Invalid text gives 100 here, where setColor() gives 0.
    m_alphaPercent = m_color.isValid() ? int(std::floor(m_color.alphaF() * 100.0 + 0.5)) : 100;
}

void TmsrlColor::map(XmlMappingContext &ctx)
{
    QString text;
    if (ctx.isWriting()) {
        text = toString();
        mapString(ctx, QStringLiteral("col"), text);
    } else if (mapString(ctx, QStringLiteral("col"), text)) {
        fromString(text);
    }
}

bool TmsrlColor::operator==(const TmsrlColor &other) const
{
    // References are compared by index, role and alpha, so two that happen to resolve to the same
    // colour still differ.
    if (m_paletteIndex != other.m_paletteIndex || m_alphaPercent != other.m_alphaPercent)
        return false;
    if (m_paletteIndex >= 0)
        return m_paletteRole == other.m_paletteRole;
    return m_color == other.m_color;
}
