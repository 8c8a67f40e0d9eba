#include "model/generation/GenerationStream.h"

#include "core/general/GeometryFunctions.h"
#include "core/web/HtmlText.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/ProjectGeneration.h"
#include "model/color/TmsrlColor.h"
#include "model/gradient/QvGradient.h"
#include "model/link/HyperLink.h"

#include <cmath>

namespace {

QString valueLine(const QString &name, const QString &value)
{
    return QLatin1Char('<') + name + QStringLiteral(" v=\"") + value + QStringLiteral("\"/>");
}

QString roundedHalfUp(double value)
{
    return QString::number(roundHalfUpToInt(value));
}

} // namespace

GenerationStream::GenerationStream(GenerationContext *context, const QString &pageName)
    : m_context(context)
    , m_pageName(pageName)
{
}

GenerationStream::~GenerationStream() = default;

ProjectGeneration *GenerationStream::generation() const
{
    return m_context ? m_context->generation() : nullptr;
}

OpenSite *GenerationStream::project() const
{
    ProjectGeneration *build = generation();
    return build ? build->project() : nullptr;
}

bool GenerationStream::isPreview() const
{
    ProjectGeneration *build = generation();
    return build && build->isPreview();
}

void GenerationStream::setLanguages(const QString &dataLanguage, const QString &fileLanguage)
{
    m_dataLanguage = dataLanguage;
    m_fileLanguage = fileLanguage;
}

void GenerationStream::writePageLine(const QString &text)
{
    if (m_enabled)
        m_pageBuffer += text + QStringLiteral("\r\n");
}

void GenerationStream::writePageText(const QString &text)
{
    if (m_enabled)
        m_pageBuffer += text;
}

void GenerationStream::appendHtml(const QString &text)
{
    if (m_enabled)
        m_htmlBuffer += text;
}

void GenerationStream::writeDataLine(const QString &text)
{
    if (m_enabled)
        m_dataBuffer += text + QLatin1Char('\n');
}

void GenerationStream::writeString(const QString &name, const QString &text)
{
    writeDataLine(valueLine(name, htmlEntities(text)));
}

void GenerationStream::writeInt(const QString &name, int value)
{
    writeDataLine(valueLine(name, QString::number(value)));
}

void GenerationStream::writeBool(const QString &name, bool value)
{
    writeDataLine(valueLine(name, value ? QStringLiteral("1") : QStringLiteral("0")));
}

void GenerationStream::writeColor(const QString &name, const TmsrlColor &color)
{
    writeDataLine(valueLine(name, color.isValid() ? color.toString() : QString()));
}

void GenerationStream::writePoint(const QString &name, const QPointF &point)
{
    writeDataLine(QLatin1Char('<') + name + QStringLiteral(" class='QvPoint'>"));
    writeDataLine(valueLine(QStringLiteral("x"), roundedHalfUp(point.x())));
    writeDataLine(valueLine(QStringLiteral("y"), roundedHalfUp(point.y())));
    writeDataLine(QStringLiteral("</") + name + QLatin1Char('>'));
}

void GenerationStream::writeLink(const QString &name, const HyperLink &link)
{
    if (link.isDefined())
        writeDataLine(link.toDataXml(this, name, project()));
}

void GenerationStream::writeGradient(const QString &name, const QvGradient &gradient)
{
    writeDataLine(QLatin1Char('<') + name + QStringLiteral(" class='QvGradient'>"));
    writePoint(QStringLiteral("pt1"), gradient.pt1);
    writePoint(QStringLiteral("pt2"), gradient.pt2);
    writeColor(QStringLiteral("col1"), gradient.col1);
    writeColor(QStringLiteral("col2"), gradient.col2);
    writeBool(QStringLiteral("has_gradient"), gradient.has_gradient);
    writeDataLine(QStringLiteral("</") + name + QLatin1Char('>'));
}
