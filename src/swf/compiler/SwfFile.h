#pragma once

#include "swf/core/SwfContext.h"

#include <QByteArray>
#include <libxml/tree.h>
#include <memory>

namespace swfml {
class Header;
}
class QIODevice;
class QString;

// The movie as a whole: version, compression and the Header record tree. Loaded
// from a swfml document and written as a "FWS" (plain) or "CWS" (zlib) file.
class SwfFile
{
public:
    SwfFile();
    ~SwfFile();

    // Reads a swfml document (root "swf"); body length + 8, or 0 (also when it
    // describes a movie the SWF form cannot hold, such as records nested deeper
    // than any reader accepts).
    int setXML(xmlNodePtr root, swfml::SwfContext *ctx = nullptr);
    // Writes the SWF file; body length + 8 (the uncompressed figure), or 0.
    int save(QIODevice &out, swfml::SwfContext *ctx = nullptr);
    void dump();

    // Reads a SWF file ("FWS" plain or "CWS" zlib): body length + 8, or 0 when
    // the file is refused or its bytes end too early or are damaged. Reading
    // stops on any input in time and memory proportional to it.
    int load(const QByteArray &file, swfml::SwfContext *ctx = nullptr);
    // The movie as a swfml document (root "swf"); the caller frees it.
    xmlDocPtr getXML(swfml::SwfContext *ctx = nullptr) const;
    // Writes the swfml document to a file, indented, in UTF-8; false on failure.
    bool saveXML(const QString &path, swfml::SwfContext *ctx = nullptr) const;

    // Largest body a compressed file may announce and inflate to.
    static int maxBodySize();
    static void setMaxBodySize(int bytes);
    // Memory that reading one file and building its swfml may take (the body,
    // the records and the document); past it, load and getXML fail with a
    // message saying so.
    static int64_t memoryBudget();
    static void setMemoryBudget(int64_t bytes);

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
    int64_t m_memoryUsed = 0; // by the records read
};
