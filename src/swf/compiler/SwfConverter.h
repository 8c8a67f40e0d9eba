#pragma once

#include <QString>

typedef struct _xsltStylesheet xsltStylesheet;
typedef struct _xmlDoc xmlDoc;

namespace swfml {
class PrebuiltRecords;
}

// The one entry point of the SWF compiler: applies the front stylesheet to an XML
// movie description, loads the resulting swfml and writes the SWF file. Messages
// of the last conversion are kept in its log. One conversion at a time.
class SwfConverter
{
public:
    static SwfConverter &instance();

    // 0 on success, -1 on failure. The file at the path is replaced only by a
    // complete SWF; on failure a previous file stays as it was.
    int convert(const QString &xmlText, const QString &outputPath);

    void appendLog(const QString &text);
    static void log(const QString &text);
    QString logText() const { return m_log; }

    // Parses and compiles a stylesheet text; null when either step fails.
    static xsltStylesheet *loadStylesheet(const QByteArray &text);
    // The program's front stylesheet.
    static QByteArray frontStylesheet();
    // Applies a stylesheet with the parameter quiet, under security preferences
    // that forbid writing files, creating folders and any network access. The
    // result document belongs to the caller; null when the transformation fails.
    // With prebuilt, imported fonts are kept there and the result only names
    // them (for a reading with the same store); without, it holds them whole.
    static xmlDoc *transform(xsltStylesheet *sheet, xmlDoc *input, bool quiet,
                             swfml::PrebuiltRecords *prebuilt = nullptr);
    // The swfml the front stylesheet makes of a description (indented text);
    // empty when the description cannot be read or transformed.
    QByteArray swfmlOf(const QString &xmlText);

    void setQuiet(bool quiet) { m_quiet = quiet; }
    bool quiet() const { return m_quiet; }
    void setVerbose(bool verbose) { m_verbose = verbose; }
    bool verbose() const { return m_verbose; }
    void setDump(bool dump) { m_dump = dump; }
    bool dump() const { return m_dump; }

private:
    SwfConverter();

    QString m_log;
    bool m_quiet = false;
    bool m_verbose = false;
    bool m_dump = false;
};
