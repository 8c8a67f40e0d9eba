#pragma once

#include "swf/core/SwfContext.h"

#include <QByteArray>
#include <libxml/tree.h>
#include <memory>

namespace swfml {
class Header;
}
class QIODevice;

// The movie as a whole: version, compression and the Header record tree. Loaded
// from a swfml document and written as a "FWS" (plain) or "CWS" (zlib) file.
class SwfFile
{
public:
    SwfFile();
    ~SwfFile();

    // Reads a swfml document (root "swf"); body length + 8, or 0.
    int setXML(xmlNodePtr root, swfml::SwfContext *ctx = nullptr);
    // Writes the SWF file; body length + 8 (the uncompressed figure), or 0.
    int save(QIODevice &out, swfml::SwfContext *ctx = nullptr);
    void dump();

    bool compressed() const { return m_compressed; }
    int version() const { return m_version; }
    int length() const { return m_length; }
    swfml::Header *header() const { return m_header.get(); }

    // zlib (deflate, level 9) of the body into the device; false on any failure.
    static bool compress(const QByteArray &body, QIODevice &out);

private:
    std::unique_ptr<swfml::Header> m_header;
    bool m_compressed = false;
    uint8_t m_version = 7;
    int m_length = 0;
};
