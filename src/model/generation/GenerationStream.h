#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class CheckedSaveFile;
class ColorPalette;
class SynchronizedElement;

class GenerationContext;
class HyperLink;
class QvGradient;
class ProjectGeneration;
class TmsrlColor;
class OpenSite;

// The writer of one page language during a build: the page file, the page
// data file in the generated site's data dialect ("<name v="value"/>" lines)
// and the page's HTML version, plus the side buffers the page places into its
// wrapper (hidden HTML, load script, CSS declarations). While disabled (the
// page is unchanged since the last build) every write is dropped, so writers
// still run and register their files with the build.
//
// Files are written atomically: each output is replaced only when close()
// succeeds, so a failed or abandoned page leaves the earlier copy intact and
// its state entry unrecorded. Data files are UTF-8; page and HTML-version
// files UTF-8, or ISO-8859-1 with character references for what it lacks.
class GenerationStream
{
public:
    GenerationStream(GenerationContext *context, const QString &pageName);
    virtual ~GenerationStream();

    GenerationStream(const GenerationStream &) = delete;
    GenerationStream &operator=(const GenerationStream &) = delete;

    GenerationContext *context() const { return m_context; }
    QString pageName() const { return m_pageName; }
    // The running build, or null outside a build.
    ProjectGeneration *generation() const;
    // The project being built, or null.
    OpenSite *project() const;
    // False without a build.
    bool isPreview() const;
    // The theme colours the page is written in: the build's site's, else
    // those the writing thread resolves against.
    const ColorPalette &palette() const;

    void setLanguages(const QString &dataLanguage, const QString &fileLanguage);
    QString dataLanguage() const { return m_dataLanguage; }
    QString fileLanguage() const { return m_fileLanguage; }
    void setMessageLanguage(const QString &language) { m_messageLanguage = language; }
    QString messageLanguage() const { return m_messageLanguage; }

    bool isPasswordProtected() const { return m_passwordProtected; }
    void setPasswordProtected(bool on) { m_passwordProtected = on; }

    // The component being written, as the build log names it; empty between
    // components.
    void setComponentLabel(const QString &label) { m_componentLabel = label; }
    QString componentLabel() const { return m_componentLabel; }
    // The component being written as the build log names it; the page's
    // name between components.
    QString logLabel() const;
    // A line for the build log, given once per key in the build (logged when
    // no build runs).
    void warnOnce(const QString &key, const QString &text) const;
    // Tells the build log that an address of the component being written is
    // left out of the page (its scheme may not appear in a page).
    void warnRefusedAddress(const QString &address) const;

    // Component classes and features met on the page ("BLOG", "EMARKET").
    // Writers that only read the stream mark them too (a link to the cart
    // needs the shop's script on its page): what the page loads, like the
    // build's warnings, is a record kept beside what is written.
    void markKindUsed(const QString &name) const { m_usedKinds.insert(name); }
    bool isKindUsed(const QString &name) const { return m_usedKinds.contains(name); }
    QStringList usedKinds() const { return QStringList(m_usedKinds.cbegin(), m_usedKinds.cend()); }

    enum class PageEncoding { Utf8, Latin1 };
    void setPageEncoding(PageEncoding encoding) { m_pageEncoding = encoding; }
    PageEncoding pageEncoding() const { return m_pageEncoding; }

    // Opens the page file (and with data its "_datas.xml" file, whose buffer
    // starts with the XML declaration); false when disabled or on failure.
    bool open(const QString &path, bool withData);
    bool openHtml(const QString &path);
    // Writes the buffers and replaces the open files; false when any could
    // not be written (none of the failed ones is replaced).
    bool close();
    bool isPageOpen() const;
    bool isHtmlOpen() const { return !m_htmlPath.isEmpty(); }
    QString pagePath() const { return m_pagePath; }
    QString dataPath() const { return m_dataPath; }
    QString htmlPath() const { return m_htmlPath; }
    // The data file's name for a page file name: ".html" becomes "_datas.xml".
    static QString dataFileName(const QString &pageFileName);

    // Direct: page lines go to the file as they come; buffered: to the page
    // buffer (emptied each time buffering starts).
    void setDirectWrite(bool direct);
    bool isDirectWrite() const { return m_directWrite; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    QPoint originOffset() const { return m_originOffset; }
    void setOriginOffset(const QPoint &offset) { m_originOffset = offset; }

    // Page text: a line ending in CRLF, or text without line end.
    void writePageLine(const QString &text);
    void writePageText(const QString &text);
    const QString &pageBuffer() const { return m_pageBuffer; }

    // The page's HTML version (the page as plain HTML, beside its player).
    void appendHtml(const QString &text);
    void replaceInHtml(const QString &before, const QString &after);
    const QString &htmlBuffer() const { return m_htmlBuffer; }
    // The whole HTML version becomes the text (a protected page's sealed form).
    void replaceHtml(const QString &text)
    {
        if (m_enabled)
            m_htmlBuffer = text;
    }

    // HTML placed into a hidden block of the page; accepted when disabled.
    void appendHiddenHtml(const QString &text) { m_hiddenHtml += text; }
    const QString &hiddenHtml() const { return m_hiddenHtml; }

    // Script text that components collect while they write (element
    // declarations, drawing calls); the page writes it into its user-interface
    // load function.
    QString &loadScript() { return m_uiLoadScript; }
    const QString &loadScript() const { return m_uiLoadScript; }
    QString &uiLoadScript() { return m_uiLoadScript; }
    const QString &uiLoadScript() const { return m_uiLoadScript; }

    // CSS declarations that components add for the page's style element.
    QString &styleSheet() { return m_styleSheet; }
    const QString &styleSheet() const { return m_styleSheet; }

    // Data lines, each ending in one line feed.
    void writeDataLine(const QString &text);
    const QString &dataBuffer() const { return m_dataBuffer; }
    // Forgets the data lines written after the position (a protected page's
    // components: the player cannot open a sealed page).
    void dropDataFrom(qsizetype position)
    {
        if (m_enabled && position >= 0 && position < m_dataBuffer.size())
            m_dataBuffer.truncate(position);
    }
    // Replaces the data buffer by its packed form.
    void compressData();

    // "<name v="value"/>" lines; texts are entity-encoded.
    void writeString(const QString &name, const QString &text);
    void writeText(const QString &name, const QString &text) { writeString(name, text); }
    void writeInt(const QString &name, int value);
    void writeBool(const QString &name, bool value);
    // Shortest of plain and exponent notation, six significant digits.
    void writeDouble(const QString &name, double value);
    // "<name class='QvRectangle'>" with x, y, lx, ly (sizes inclusive).
    void writeRect(const QString &name, const QRect &rect);
    // The URL of the element's published file (preview prefix, no stamp).
    void writeResourceUrl(const QString &name, const SynchronizedElement &element);
    // The colour's text form, or an empty value when it does not resolve.
    void writeColor(const QString &name, const TmsrlColor &color);
    // "<name class='QvPoint'>" with x and y rounded to the nearest integer, halves up.
    void writePoint(const QString &name, const QPointF &point);
    // "<name class='QvGradient'>" with the points, colours and flag.
    void writeGradient(const QString &name, const QvGradient &gradient);
    // The link's page-data block as one data line; nothing for an unset link.
    void writeLink(const QString &name, const HyperLink &link);

private:
    QByteArray encodePage(const QString &text) const;
    void writeToPageFile(const QString &text);

    GenerationContext *m_context = nullptr;
    QString m_pageName;
    QString m_dataLanguage;
    QString m_fileLanguage;
    QString m_messageLanguage;
    QString m_componentLabel;
    bool m_enabled = true;
    bool m_passwordProtected = false;
    bool m_directWrite = true;
    PageEncoding m_pageEncoding = PageEncoding::Utf8;
    mutable QSet<QString> m_usedKinds;
    std::unique_ptr<CheckedSaveFile> m_pageFile;
    bool m_pageWriteFailed = false;
    QString m_pagePath;
    QString m_dataPath;
    QString m_htmlPath;
    bool m_dataOpen = false;
    QString m_hiddenHtml;
    QString m_styleSheet;
    QPoint m_originOffset;
    QString m_pageBuffer;
    QString m_htmlBuffer;
    QString m_uiLoadScript;
    QString m_dataBuffer;
};
