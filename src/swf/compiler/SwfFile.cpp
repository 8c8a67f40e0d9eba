/*
 * Turns a swfml tree into a Header record tree and that tree into the bytes of a SWF file. setXML
 * has to succeed first: it parses the records and stores their total size in m_length, and save
 * then allocates exactly that many bytes, lets the records write themselves into them and sends
 * the result to the device, through compress when m_compressed is set. Version, compression flag
 * and length stay in the object between the two calls.
 */
#include "swf/compiler/SwfFile.h"

#include "swf/core/SwfLayout.h"
#include "swf/core/SwfMessages.h"
#include "swf/core/SwfWriter.h"
#include "swf/records/Header.h"

#include <QIODevice>
#include <zlib.h>

using namespace swfml;

SwfFile::SwfFile() = default;
SwfFile::~SwfFile() = default;

int SwfFile::setXML(xmlNodePtr root, SwfContext *given)
{
    SwfContext local;
    SwfContext &ctx = given ? *given : local;
    if (!root || root->type != XML_ELEMENT_NODE || xmlStrcmp(root->name, BAD_CAST "swf") != 0) {
        SwfMessages::err("doesn't seem to be a swfml file\n");
        return 0;
    }
    // One object takes one movie: a second load is refused instead of replacing the first. After a
    // refused parse m_header is null again, so another attempt is possible.
    if (m_header) {
        SwfMessages::err("SWF file already in memory, not loading XML\n");
        return 0;
    }
    xmlNodePtr headerNode = SwfXml::firstChildElement(root, "Header");
    if (!headerNode) {
        SwfMessages::err("swfml file is empty\n");
        return 0;
    }
    int64_t v = 0;
    if (SwfXml::toInt(SwfXml::attribute(root, "version"), &v))
        m_version = uint8_t(v);
    v = 0;
    if (SwfXml::toInt(SwfXml::attribute(root, "compressed"), &v))
        m_compressed = v > 0;
    ctx.swfVersion = m_version;

    m_header = std::make_unique<Header>();
    m_header->parseXML(headerNode, ctx);
    if (ctx.refused) {
        // What the binary form cannot hold was reported; nothing is written.
        m_header.reset();
        return 0;
    }
    // getSize counts bits. 8000 bits give a length of 1000 and a result of 1008, the extra 8 being
    // signature, version and size field.
    m_length = m_header->getSize(ctx, 0) / 8;
    return m_length + 8;
}

bool SwfFile::compress(const QByteArray &body, QIODevice &out)
{
    z_stream stream{};
    if (deflateInit(&stream, 9) != Z_OK) {
        SwfMessages::errf("Error compressing SWF: %s\n", stream.msg ? stream.msg : "init");
        return false;
    }
    // All input is handed over at once, so the loop only empties the output buffer. 2,500,000
    // compressed bytes take three rounds, the last leaving avail_out at 500,000.
    static constexpr int kChunk = 1000000;
    QByteArray buffer(kChunk, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(body.constData()));
    stream.avail_in = uInt(body.size());
    int status = Z_OK;
    do {
        stream.next_out = reinterpret_cast<Bytef *>(buffer.data());
        stream.avail_out = kChunk;
        status = deflate(&stream, Z_FINISH);
        if (status == Z_STREAM_ERROR) {
            SwfMessages::errf("Error compressing SWF: %s\n", stream.msg ? stream.msg : "stream");
            deflateEnd(&stream);
            return false;
        }
        const qint64 produced = kChunk - qint64(stream.avail_out);
        if (produced > 0 && out.write(buffer.constData(), produced) != produced) {
            SwfMessages::err("ERROR: could not compress SWF to file\n");
            deflateEnd(&stream);
            return false;
        }
    } while (status != Z_STREAM_END && status != Z_BUF_ERROR);
    // Z_BUF_ERROR also ends the loop, so only Z_STREAM_END counts as a finished stream.
    const bool ended = deflateEnd(&stream) == Z_OK;
    if (status != Z_STREAM_END || !ended) {
        SwfMessages::errf("Error compressing SWF: %s\n", "incomplete stream");
        return false;
    }
    return true;
}

int SwfFile::save(QIODevice &out, SwfContext *given)
{
    SwfContext local;
    SwfContext &ctx = given ? *given : local;
    if (!m_header) {
        SwfMessages::err("no SWF loaded to save\n");
        return 0;
    }
    QByteArray fileHeader(m_compressed ? "CWS" : "FWS");
    fileHeader += char(m_version);
    // The size field is little-endian and gives the uncompressed total even for "CWS": a length of
    // 1000 makes 1008, written as F0 03 00 00.
    const uint32_t total = uint32_t(m_length) + 8;
    for (int i = 0; i < 4; ++i)
        fileHeader += char((total >> (8 * i)) & 0xFF);
    // These bytes go out before the body exists, so after a later failure the device already holds
    // output that the caller must discard.
    if (out.write(fileHeader) != fileHeader.size())
        return 0;

    QByteArray body;
    body.resize(m_length);
    if (body.size() != m_length) {
        SwfMessages::errf("ERROR: cannot save SWF to memory (size %i)\n", m_length);
        return 0;
    }
    // resize leaves new bytes undefined; clearing them gives a fixed value to whatever the records
    // do not write.
    body.fill('\0');
    ctx.swfVersion = m_version;
    SwfWriter writer(reinterpret_cast<uint8_t *>(body.data()), m_length);
    m_header->write(writer, ctx);
    if (writer.error())
        return 0;

    if (m_compressed) {
        if (!compress(body, out))
            return 0;
    } else if (out.write(body) != body.size()) {
        SwfMessages::errf("ERROR: could not compress SWF to file (%i)\n", m_length);
        return 0;
    }
    return m_length + 8;
}

void SwfFile::dump()
{
    if (!m_header) {
        SwfMessages::err("no SWF loaded to save\n");
        return;
    }
    SwfMessages::errf("version %i, size %i, %scompressed\n", m_version, m_length, m_compressed ? "" : "un");
    SwfContext ctx;
    ctx.swfVersion = m_version;
    m_header->dump(2, ctx);
}
