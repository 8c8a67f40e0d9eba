#pragma once

#include <QPoint>
#include <QPointF>
#include <QString>

class GenerationContext;
class HyperLink;
class QvGradient;
class ProjectGeneration;
class TmsrlColor;
class OpenSite;

// The writer of one page language during a build: the page text and the page
// data file in the generated site's data dialect ("<name v="value"/>" lines).
// While disabled (the page is unchanged since the last build) every write is
// dropped, so writers still run and register their files with the build.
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

    void setLanguages(const QString &dataLanguage, const QString &fileLanguage);
    QString dataLanguage() const { return m_dataLanguage; }
    QString fileLanguage() const { return m_fileLanguage; }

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
    const QString &htmlBuffer() const { return m_htmlBuffer; }

    // Script text that components collect while they write (element
    // declarations, drawing calls); the page writes it into its user-interface
    // load function.
    QString &uiLoadScript() { return m_uiLoadScript; }
    const QString &uiLoadScript() const { return m_uiLoadScript; }

    // Data lines, each ending in one line feed.
    void writeDataLine(const QString &text);
    const QString &dataBuffer() const { return m_dataBuffer; }

    // "<name v="value"/>" lines; texts are entity-encoded.
    void writeString(const QString &name, const QString &text);
    void writeText(const QString &name, const QString &text) { writeString(name, text); }
    void writeInt(const QString &name, int value);
    void writeBool(const QString &name, bool value);
    // The colour's text form, or an empty value when it does not resolve.
    void writeColor(const QString &name, const TmsrlColor &color);
    // "<name class='QvPoint'>" with x and y rounded to the nearest integer, halves up.
    void writePoint(const QString &name, const QPointF &point);
    // "<name class='QvGradient'>" with the points, colours and flag.
    void writeGradient(const QString &name, const QvGradient &gradient);
    // The link's page-data block as one data line; nothing for an unset link.
    void writeLink(const QString &name, const HyperLink &link);

private:
    GenerationContext *m_context = nullptr;
    QString m_pageName;
    QString m_dataLanguage;
    QString m_fileLanguage;
    bool m_enabled = true;
    QPoint m_originOffset;
    QString m_pageBuffer;
    QString m_htmlBuffer;
    QString m_uiLoadScript;
    QString m_dataBuffer;
};
