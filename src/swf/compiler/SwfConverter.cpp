/*
 * Turns XML text into a SWF file, or into the swfml text between the two, by running a built-in
 * XSLT stylesheet over it. convert parses the input, transforms it, loads the result into a
 * SwfFile and saves that; swfmlOf stops after the transformation. Registration with libxslt
 * happens in the constructor and must precede any stylesheet use. Once the output is open, each
 * failure in convert cancels it and returns -1, so the target is replaced only on success.
 */
#include "swf/compiler/SwfConverter.h"

#include "core/files/CheckedSave.h"
#include "swf/compiler/SwfFile.h"
#include "swf/compiler/SwftModule.h"
#include "swf/core/PrebuiltRecords.h"

#include <QFile>
#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>
#include <memory>

using namespace swfml;

namespace {
// These deleters let unique_ptr release libxml2 and libxslt objects on each early return.
struct DocFree
{
    void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};
struct SheetFree
{
    void operator()(xsltStylesheetPtr sheet) const { xsltFreeStylesheet(sheet); }
};
struct TransformFree
{
    void operator()(xsltTransformContextPtr ctxt) const { xsltFreeTransformContext(ctxt); }
};
struct PrefsFree
{
    void operator()(xsltSecurityPrefsPtr prefs) const { xsltFreeSecurityPrefs(prefs); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;
} // namespace

SwfConverter::SwfConverter()
{
    SwftModule::registerModule();
    exsltRegisterAll();
}

SwfConverter &SwfConverter::instance()
{
    // Built on the first call and shared from then on.
    static SwfConverter converter;
    return converter;
}

void SwfConverter::appendLog(const QString &text)
{
    m_log += text;
    m_log += QLatin1Char('\n');
}

// For code that has no converter at hand: the line goes to the shared instance's log, which
// convert() clears when it starts on that instance.
void SwfConverter::log(const QString &text)
{
    instance().appendLog(text);
}

QByteArray SwfConverter::frontStylesheet()
{
    QFile file(QStringLiteral(":/swf/front-stylesheet.xsl"));
    // An empty result is the failure sign: it does not parse as XML, so loadStylesheet then
    // returns null and the callers stop.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

xsltStylesheet *SwfConverter::loadStylesheet(const QByteArray &text)
{
    xmlDocPtr doc = xmlReadMemory(text.constData(), int(text.size()), "front-stylesheet.xsl", nullptr, XML_PARSE_NONET);
    if (!doc)
        return nullptr;
    xsltStylesheetPtr sheet = xsltParseStylesheetDoc(doc);
    // A parsed stylesheet takes over the document and frees it with itself. Only after a failed
    // parse does the document still belong to this function, so freeing it in both cases would
    // free it twice.
    if (!sheet)
        xmlFreeDoc(doc);
    return sheet;
}

xmlDoc *SwfConverter::transform(xsltStylesheet *sheet, xmlDoc *input, bool quiet,
                                swfml::PrebuiltRecords *prebuilt)
{
    // The stylesheet may read local files but never writes files, makes folders
    // or touches the network.
    std::unique_ptr<xsltSecurityPrefs, PrefsFree> prefs(xsltNewSecurityPrefs());
    xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);

    std::unique_ptr<xsltTransformContext, TransformFree> context(xsltNewTransformContext(sheet, input));
    if (!context)
        return nullptr;
    // The context keeps only a pointer to the preferences. They are declared before it and so are
    // destroyed after it.
    xsltSetCtxtSecurityPrefs(prefs.get(), context.get());
    context->_private = prebuilt; // read by the font import of the swft module
    // Parameter values are XPath expressions, so the inner quotes make this a string; without them
    // it would select elements named true or false.
    const QByteArray quietValue = quiet ? "\"true\"" : "\"false\"";
    const char *params[] = {"quiet", quietValue.constData(), nullptr};
    xmlDocPtr result = xsltApplyStylesheetUser(sheet, input, params, nullptr, nullptr, context.get());
    // libxslt can return a partial tree after an error or a stop, so the state is checked as well
    // as the pointer.
    if (result && context->state != XSLT_STATE_OK) {
        xmlFreeDoc(result);
        result = nullptr;
    }
    return result;
}

QByteArray SwfConverter::swfmlOf(const QString &xmlText)
{
    // Called for its side effect: the extension functions must be registered before the stylesheet
    // runs.
    SwfConverter::instance();
    const QByteArray utf8 = xmlText.toUtf8();
    Doc input(xmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8", XML_PARSE_NONET));
    std::unique_ptr<xsltStylesheet, SheetFree> sheet(loadStylesheet(frontStylesheet()));
    if (!input || !sheet)
        return QByteArray();
    Doc result(transform(sheet.get(), input.get(), m_quiet));
    if (!result)
        return QByteArray();
    xmlChar *text = nullptr;
    int size = 0;
    xmlDocDumpFormatMemory(result.get(), &text, &size, 1);
    // Copies the text, since the dump buffer belongs to libxml2 and is freed next.
    const QByteArray swfml(reinterpret_cast<const char *>(text), size);
    xmlFree(text);
    return swfml;
}

int SwfConverter::convert(const QString &xmlText, const QString &outputPath)
{
    m_log.clear();
    SwfFile file;
    SwfContext context;

    // Written beside the target and renamed over it only once the SWF is complete.
    CheckedSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly)) {
        appendLog(QStringLiteral("ERROR: could not open file %1 for writing").arg(outputPath));
        return -1;
    }
    if (!m_quiet)
        appendLog(QStringLiteral("Reading from source"));
    context.trace = m_verbose;

    // The text is handed over as UTF-8 whatever its declaration says; no network,
    // no external entities.
    const QByteArray utf8 = xmlText.toUtf8();
    Doc input(xmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8", XML_PARSE_NONET));
    if (!input) {
        appendLog(QStringLiteral("ERROR: input document could not be read."));
        output.cancelWriting();
        return -1;
    }

    std::unique_ptr<xsltStylesheet, SheetFree> sheet(loadStylesheet(frontStylesheet()));
    if (!sheet) {
        appendLog(QStringLiteral("ERROR: internal stylesheet could not be read."));
        output.cancelWriting();
        return -1;
    }

    // Imported fonts go straight from the import to the movie's records.
    PrebuiltRecords prebuilt;
    // The import fills prebuilt while the stylesheet runs, and setXML reads it afterwards, so it
    // has to outlive the transformation.
    Doc result(transform(sheet.get(), input.get(), m_quiet, &prebuilt));
    if (!result) {
        appendLog(QStringLiteral("ERROR: transformation failed."));
        output.cancelWriting();
        return -1;
    }
    // The result is a document of its own, so the input's memory can go before the records are
    // built.
    input.reset();

    SwfContext reading;
    reading.prebuilt = &prebuilt;
    file.setXML(xmlDocGetRootElement(result.get()), &reading);
    if (reading.refused) {
        // Written, the movie would not read back: nothing replaces the target.
        appendLog(QStringLiteral("ERROR: the movie cannot be written as a SWF file."));
        output.cancelWriting();
        return -1;
    }
    if (m_dump)
        file.dump();
    if (!m_quiet)
        appendLog(QStringLiteral("Writing SWF to %1").arg(outputPath));
    int written = file.save(output, &context);
    // A save of 0 bytes means failure. A failed commit is turned into 0 too, so one test below
    // covers both for the cancel and the return value.
    if (written != 0 && !CheckedSave::commit(output))
        written = 0;
    if (written == 0)
        output.cancelWriting();
    if (!m_quiet)
        appendLog(QStringLiteral("SWF saved to %1 (%2 bytes).").arg(outputPath).arg(written));
    return written != 0 ? 0 : -1;
}
