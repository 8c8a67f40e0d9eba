#pragma once
// Shared by the swft module tests: runs a template body in a tiny stylesheet
// that uses the module.

#include "swf/compiler/SwfConverter.h"
#include "swf/compiler/SwftModule.h"

#include <QByteArray>
#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

// The serialised result under the given xsl:output element, or "FAILED" when
// the transformation fails.
inline QByteArray runSwftTemplate(const QByteArray &output, const QByteArray &body)
{
    SwfConverter::instance();
    const QByteArray xsl = QByteArray("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" xmlns:swft=\"")
                           + SwftModule::kNamespace
                           + "\" extension-element-prefixes=\"swft\">" + output + "<xsl:template match=\"/\">"
                           + body + "</xsl:template></xsl:stylesheet>";
    xsltStylesheetPtr sheet = SwfConverter::loadStylesheet(xsl);
    if (!sheet)
        return "NO STYLESHEET";
    const QByteArray input = "<r/>";
    xmlDocPtr doc = xmlReadMemory(input.constData(), int(input.size()), nullptr, nullptr, 0);
    xmlDocPtr result = SwfConverter::transform(sheet, doc, true);
    QByteArray text("FAILED");
    if (result) {
        xmlChar *out = nullptr;
        int size = 0;
        xsltSaveResultToString(&out, &size, result, sheet);
        text = QByteArray(reinterpret_cast<const char *>(out), size);
        xmlFree(out);
        xmlFreeDoc(result);
    }
    xmlFreeDoc(doc);
    xsltFreeStylesheet(sheet);
    return text;
}
