#pragma once

#include <QDomElement>
#include <QString>

#include <memory>

class QFileInfo;
class QSaveFile;
class QTextStream;

// The state of one load or one save of XmlMapping objects. Reading walks a DOM
// element; writing produces indented text into a file or a string. Which of the
// two happens is what a class's map() asks of the context.
class XmlMappingContext
{
public:
    enum Mode { None = 0, Reading = 1, WritingFile = 2, WritingText = 3 };

    XmlMappingContext();
    explicit XmlMappingContext(const QDomElement &element);
    virtual ~XmlMappingContext();

    XmlMappingContext(const XmlMappingContext &) = delete;
    XmlMappingContext &operator=(const XmlMappingContext &) = delete;

    // Back to a fresh context; a file save that was not finished is dropped.
    void reset();

    // Opens the file for an atomic save and writes the header line. The file on
    // disk is replaced only by finish() (or the destructor) when every write
    // succeeded; on failure the error text names the file.
    bool saveToFile(const QString &path, QString *error = nullptr);
    // Completes a file save: true when the new file replaced the old one. On
    // failure the previous file is left as it was.
    bool finish(QString *error = nullptr);

    // Appends to *output (not cleared first); always true.
    bool openString(QString *output, bool withHeader);

    Mode mode() const { return m_mode; }
    bool isReading() const { return m_mode == Reading; }
    // A fresh context counts as writing; its output goes nowhere.
    bool isWriting() const { return m_mode != Reading; }

    QDomElement element() const { return m_element; }
    void setElement(const QDomElement &element) { m_element = element; }

    // Reading: the bytes the document was parsed from, when known (a file or
    // a text; empty for a document built otherwise). Readers that keep an
    // element they cannot interpret take its exact text from here.
    QByteArray source() const { return m_source; }
    void setSource(const QByteArray &source) { m_source = source; }
    // Reading: where the document came from (a file's path), named by the
    // warnings about values read out of their range.
    QString origin() const { return m_origin; }
    void setOrigin(const QString &origin) { m_origin = origin; }
    // One warning for a stored value that was out of its field's range (or no
    // number at all): the file, the field (within the element being read),
    // what was stored and what is used instead.
    void warnOutOfRange(const QString &field, const QString &stored, const QString &used) const;

    int level() const { return m_level; }
    void indent() { ++m_level; }
    void unindent() { --m_level; }

    void write(const QString &text);
    void writeLine(const QString &text);
    void writeIndentation();
    void writeIndented(const QString &text);
    void writeIndentedLine(const QString &text);

    static QString xmlHeader();
    // False (error filled when given) for a file the user marked read-only:
    // an atomic save renames a new file over the old one, which the file's own
    // permissions would not stop, so it is refused here.
    static bool mayReplace(const QFileInfo &info, QString *error);

private:
    Mode m_mode = None;
    int m_level = 0;
    QDomElement m_element;
    QByteArray m_source;
    QString m_origin;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QTextStream> m_stream;
    QString *m_output = nullptr;
};
