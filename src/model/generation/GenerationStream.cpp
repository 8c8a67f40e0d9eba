/*
 * Collects what the writers produce for one page and turns it into up to three files. Page text
 * goes straight to the open save file or into a buffer, while data lines and the HTML version stay
 * in memory until close() writes them. The typed writers, such as those for numbers, points and
 * gradients, all end in writeDataLine(), which drops the line while the stream is disabled. open()
 * and openHtml() come before the writes they serve, since they reset the buffers, and close()
 * comes last. Build-wide answers such as the project, preview flag and palette are read through
 * the context, with fallbacks when there is none.
 */
#include "model/generation/GenerationStream.h"

#include "core/files/CheckedSave.h"
#include "core/general/GeometryFunctions.h"
#include "core/web/HtmlText.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/ProjectGeneration.h"
#include "model/color/ColorPalette.h"
#include "model/color/TmsrlColor.h"
#include "model/gradient/QvGradient.h"
#include "model/link/HyperLink.h"
#include "model/sync/SynchronizedElement.h"
#include "core/files/FileSystemUtil.h"
#include "core/general/TextPacker.h"
#include "core/locale/Translators.h"

#include <QDebug>

#include <cmath>

namespace {

// The value goes between the quotes as it stands, so a caller with free text must encode it first,
// as writeString() does.
QString valueLine(const QString &name, const QString &value)
{
    return QLatin1Char('<') + name + QStringLiteral(" v=\"") + value + QStringLiteral("\"/>");
}

QString roundedHalfUp(double value)
{
    return QString::number(roundHalfUpToInt(value));
}

const QString dataDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");


} // namespace

GenerationStream::GenerationStream(GenerationContext *context, const QString &pageName)
    : m_context(context)
    , m_pageName(pageName)
{
}

// An abandoned stream replaces none of its files (the save file discards).
GenerationStream::~GenerationStream() = default;

QString GenerationStream::dataFileName(const QString &pageFileName)
{
    QString name = pageFileName;
    return name.replace(QStringLiteral(".html"), QStringLiteral("_datas.xml"));
}

bool GenerationStream::isPageOpen() const
{
    return m_pageFile != nullptr;
}

// Both paths are recorded before the enabled check, so pagePath() and dataPath() also answer for
// an unchanged page whose files are not opened.
bool GenerationStream::open(const QString &path, bool withData)
{
    m_pagePath = path;
    m_dataPath = dataFileName(path);
    if (!m_enabled || path.isEmpty())
        return false;
    QString folderError;
    if (!FileSystemUtil::createPathFolders(path, &folderError)) {
        qWarning().noquote() << "page file cannot be written:" << folderError;
        return false;
    }
    auto file = std::make_unique<CheckedSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        return false;
    // Kept only once it has opened: isPageOpen() and the direct writes take a non-null file as one
    // ready for writing.
    m_pageFile = std::move(file);
    m_pageWriteFailed = false;
    if (withData) {
        m_dataOpen = true;
        // Assigned, not appended: data lines written before open() are lost. The data file itself
        // is not touched until close().
        m_dataBuffer = dataDeclaration;
    }
    return true;
}

bool GenerationStream::openHtml(const QString &path)
{
    if (!m_enabled || path.isEmpty())
        return false;
    // Its folders are made when it is written, at close, which tells a failure.
    m_htmlPath = path;
    m_htmlBuffer.clear();
    return true;
}

// Each output is tried even after another has failed, because the call stands to the left of "&&
// ok"; the result is true only if all of them succeeded. With nothing open it returns true.
bool GenerationStream::close()
{
    bool ok = true;
    if (m_dataOpen && !m_dataBuffer.isEmpty())
        ok = CheckedSave::writeFile(m_dataPath, m_dataBuffer.toUtf8()) && ok;
    m_dataOpen = false;
    if (!m_htmlPath.isEmpty())
        ok = CheckedSave::writeFile(m_htmlPath, encodePage(m_htmlBuffer)) && ok;
    // An empty path means that no HTML version is open, so a second close() does not write it
    // again.
    m_htmlPath.clear();
    if (m_pageFile) {
        // After a failed write the file is incomplete; committing it would replace the earlier
        // good page, so it is cancelled and the failure reported.
        if (m_pageWriteFailed) {
            m_pageFile->cancelWriting();
            ok = false;
        } else {
            ok = CheckedSave::commit(*m_pageFile) && ok;
        }
        m_pageFile.reset();
    }
    return ok;
}

// In Latin-1 mode, units below 0x100 become one byte each and the rest decimal references: U+00E9
// gives the byte E9, U+20AC gives "&#8364;". Markup characters are not escaped here, as the text
// is already HTML.
QByteArray GenerationStream::encodePage(const QString &text) const
{
    if (m_pageEncoding == PageEncoding::Utf8)
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit < 0x100) {
            bytes.append(char(unit));
            continue;
        }
        char32_t code = unit;
        // A character beyond U+FFFF takes two units but needs one reference: D83D DE00 joins to
        // U+1F600 and gives "&#128512;". The extra step of i skips the low half, which would
        // otherwise be written again.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size()
            && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            code = QChar::surrogateToUcs4(unit, text.at(i + 1).unicode());
            ++i;
        }
        bytes.append("&#" + QByteArray::number(quint32(code)) + ';');
    }
    return bytes;
}

void GenerationStream::writeToPageFile(const QString &text)
{
    if (!m_pageFile)
        return;
    // The count is compared with the encoded bytes, not the text's length, as one character may
    // take several bytes. A short write is only noted here; close() acts on it.
    const QByteArray bytes = encodePage(text);
    if (m_pageFile->write(bytes) != bytes.size())
        m_pageWriteFailed = true;
}

void GenerationStream::setDirectWrite(bool direct)
{
    m_directWrite = direct;
    // Going back to direct writing leaves the buffer alone, so the collected text can still be
    // read from pageBuffer(). The space reserved saves repeated growth while a page is collected.
    if (!direct) {
        m_pageBuffer.clear();
        m_pageBuffer.reserve(80000);
    }
}

void GenerationStream::replaceInHtml(const QString &before, const QString &after)
{
    if (m_enabled)
        m_htmlBuffer.replace(before, after);
}

// Belongs after the last data line: lines added later would stand unpacked behind the packed text,
// and positions taken earlier for dropDataFrom() would no longer fit.
void GenerationStream::compressData()
{
    if (!m_enabled || m_dataBuffer.isEmpty())
        return;
    const QString packed = compressText(m_dataBuffer);
    // No free escape character: the plain text stays, which the player reads too.
    if (!packed.isEmpty())
        m_dataBuffer = packed;
}

void GenerationStream::writeDouble(const QString &name, double value)
{
    // For example, 0.5 gives "0.5" and 1234567 gives "1.23457e+06".
    writeDataLine(valueLine(name, QString::asprintf("%g", value)));
}

void GenerationStream::writeRect(const QString &name, const QRect &rect)
{
    writeDataLine(QLatin1Char('<') + name + QStringLiteral(" class='QvRectangle'>"));
    writeDataLine(valueLine(QStringLiteral("x"), QString::number(rect.left())));
    writeDataLine(valueLine(QStringLiteral("y"), QString::number(rect.top())));
    // QRect's right() is left + width - 1, so the 1 is added back: left 10 and right 109 give lx
    // 100.
    writeDataLine(valueLine(QStringLiteral("lx"), QString::number(rect.right() - rect.left() + 1)));
    writeDataLine(valueLine(QStringLiteral("ly"), QString::number(rect.bottom() - rect.top() + 1)));
    writeDataLine(QStringLiteral("</") + name + QLatin1Char('>'));
}

void GenerationStream::writeResourceUrl(const QString &name, const SynchronizedElement &element)
{
    writeString(name, element.publishedUrl(this, true, false));
}

QString GenerationStream::logLabel() const
{
    return m_componentLabel.isEmpty() ? m_pageName : m_componentLabel;
}

// Only the build remembers keys; without one, repeated calls log the text each time.
void GenerationStream::warnOnce(const QString &key, const QString &text) const
{
    if (ProjectGeneration *build = generation())
        build->warnOnce(key, text);
    else
        qWarning("%s", qPrintable(text));
}

void GenerationStream::warnRefusedAddress(const QString &address) const
{
    const QString component = logLabel();
    const QString text = translateText("ProjectGeneration",
                                       "%1: the address \"%2\" is left out of the page: only web "
                                       "(http, https), mail and the site's own addresses are written")
                             .arg(component, address.left(200));
    // The key holds the component and the whole address, though the message shows at most 200
    // characters: long addresses that differ only at the end are still told apart, and each
    // component using an address gets its own line.
    warnOnce(QStringLiteral("refused-address:") + component + QLatin1Char('\n') + address, text);
}

ProjectGeneration *GenerationStream::generation() const
{
    return m_context ? m_context->generation() : nullptr;
}

const ColorPalette &GenerationStream::palette() const
{
    if (m_context && m_context->palette)
        return *m_context->palette;
    return ColorPalette::inScope();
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
    writePageText(text + QStringLiteral("\r\n"));
}

void GenerationStream::writePageText(const QString &text)
{
    if (!m_enabled)
        return;
    // Without an open file (writers' tests, a site without a player page) the
    // text is kept in the buffer, where it can be read back.
    if (m_directWrite && m_pageFile)
        writeToPageFile(text);
    else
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

// The points are written as nested QvPoint blocks, and both colours are written even when
// has_gradient is false.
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
