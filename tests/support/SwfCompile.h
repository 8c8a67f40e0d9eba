#pragma once

#include "swf/compiler/SwfFile.h"

#include <QBuffer>
#include <QByteArray>
#include <libxml/parser.h>

// swfml into SWF bytes, as the compiler's last steps and the fromxml command
// do; empty when the document or the movie is refused. Large documents are
// allowed: the hostile-input tests feed the compiler's own limits, not
// libxml's.
inline QByteArray compileSwfml(const QByteArray &swfml)
{
    xmlDocPtr doc = xmlReadMemory(swfml.constData(), int(swfml.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    if (!doc)
        return QByteArray();
    SwfFile file;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const bool ok = file.setXML(xmlDocGetRootElement(doc)) > 0 && file.save(buffer) > 0;
    xmlFreeDoc(doc);
    return ok ? buffer.data() : QByteArray();
}
