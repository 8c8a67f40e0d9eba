// The reading half of SwfFile: a SWF file into the record tree, and the tree
// into a swfml document.
#include "swf/compiler/SwfFile.h"

#include "core/files/CheckedSave.h"

#include "swf/core/SwfMemory.h"
#include "swf/core/SwfMessages.h"
#include "swf/records/Header.h"
#include "swf/core/SwfReader.h"

#include <QString>
#include <atomic>
#include <climits>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <zlib.h>

using namespace swfml;

namespace {

std::atomic<int> g_maxBodySize{256 * 1024 * 1024};
std::atomic<int64_t> g_memoryBudget{SwfMemory::kDefaultBudget};

void reportBudget(const char *what)
{
    SwfMessages::errf("ERROR: %s would take more than %lld MB of memory\n", what,
                      static_cast<long long>(SwfFile::memoryBudget() >> 20));
}

// Inflates at most limit bytes; what was inflated before damage or the limit
// is kept (damage is reported here).
QByteArray inflateBody(const char *data, qint64 size, qint64 limit)
{
    QByteArray out;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        SwfMessages::errf("Error decompressing SWF: %s\n", stream.msg ? stream.msg : "init");
        return out;
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    stream.avail_in = uInt(qMin<qint64>(size, 0x7FFFFFFF));
    static constexpr int kChunk = 64 * 1024;
    int status = Z_OK;
    while (status == Z_OK && out.size() < limit) {
        const qint64 room = qMin<qint64>(kChunk, limit - out.size());
        const qsizetype before = out.size();
        out.resize(before + room);
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + before);
        stream.avail_out = uInt(room);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(before + (room - qint64(stream.avail_out)));
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    if (status != Z_STREAM_END && status != Z_OK)
        SwfMessages::errf("Error decompressing SWF: %s\n", stream.msg ? stream.msg : "damaged data");
    inflateEnd(&stream);
    return out;
}

} // namespace

int SwfFile::maxBodySize()
{
    return g_maxBodySize;
}

void SwfFile::setMaxBodySize(int bytes)
{
    g_maxBodySize = qMax(0, bytes);
}

int64_t SwfFile::memoryBudget()
{
    return g_memoryBudget;
}

void SwfFile::setMemoryBudget(int64_t bytes)
{
    g_memoryBudget = qMax<int64_t>(1, bytes);
}

int SwfFile::load(const QByteArray &file, SwfContext *given)
{
    SwfContext local;
    SwfContext &ctx = given ? *given : local;
    if (m_header) {
        SwfMessages::err("SWF file already in memory, not loading\n");
        return 0;
    }
    if (file.size() < 8) {
        SwfMessages::err("ERROR: file too short for a SWF header\n");
        return 0;
    }
    const bool compressed = file.startsWith("CWS");
    if (!compressed && !file.startsWith("FWS")) {
        SwfMessages::err("ERROR: input is no SWF\n");
        return 0;
    }
    const auto byteAt = [&file](int i) { return uint32_t(uint8_t(file.at(i))); };
    const uint32_t declared = byteAt(4) | byteAt(5) << 8 | byteAt(6) << 16 | byteAt(7) << 24;
    if (declared < 8) {
        SwfMessages::errf("ERROR: SWF length %u is shorter than its header\n", declared);
        return 0;
    }
    qint64 bodyLength = qint64(declared) - 8;
    if (!compressed && bodyLength > file.size() - 8) {
        SwfMessages::errf("WARNING: size specified in SWF (%i) != filesize (%i), using filesize-8.\n",
                          int(qMin<qint64>(bodyLength, INT_MAX)), int(qMin<qint64>(file.size(), INT_MAX)));
        bodyLength = file.size() - 8;
    }
    if (bodyLength > maxBodySize()) {
        SwfMessages::errf("ERROR: SWF body of %lld bytes is larger than %i\n", bodyLength, maxBodySize());
        return 0;
    }
    // The body is held while its records are read.
    ctx.memoryBudget = memoryBudget();
    ctx.memoryUsed = 0;
    if (!ctx.spend(SwfMemory::bytesCost(bodyLength))) {
        reportBudget("reading this SWF file");
        return 0;
    }
    m_version = uint8_t(file.at(3));
    m_compressed = compressed;
    m_length = int(bodyLength);

    QByteArray body;
    if (compressed) {
        // A damaged stream was reported; what it gave is parsed.
        body = inflateBody(file.constData() + 8, file.size() - 8, bodyLength);
    } else {
        // Bytes past the declared length are not part of the movie.
        body = QByteArray::fromRawData(file.constData() + 8, qsizetype(qMin<qint64>(bodyLength, file.size() - 8)));
    }

    // The reader covers exactly the bytes present; the header is read to the
    // declared end, so a compressed body that inflates short fails through
    // the reader's error flag.
    SwfReader reader(reinterpret_cast<const uint8_t *>(body.constData()), int32_t(body.size()));
    ctx.swfVersion = m_version;
    m_header = std::make_unique<Header>();
    m_header->parse(reader, int(bodyLength), ctx);
    if (ctx.overBudget()) {
        // Nothing of it is kept: what was read would be a movie cut short.
        m_header.reset();
        reportBudget("reading this SWF file");
        return 0;
    }
    m_memoryUsed = ctx.memoryUsed - SwfMemory::bytesCost(bodyLength);
    if (reader.error()) {
        SwfMessages::err("ERROR: SWF data is damaged or ends too early\n");
        return 0;
    }
    return m_length + 8;
}

xmlDocPtr SwfFile::getXML(SwfContext *given) const
{
    SwfContext local;
    SwfContext &ctx = given ? *given : local;
    if (!m_header)
        return nullptr;
    // The records read are still held while their document is built.
    ctx.memoryBudget = memoryBudget();
    ctx.memoryUsed = m_memoryUsed;
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr root = xmlNewDocNode(doc, nullptr, BAD_CAST "swf", nullptr);
    xmlDocSetRootElement(doc, root);
    xmlSetProp(root, BAD_CAST "version", BAD_CAST QByteArray::number(m_version).constData());
    xmlSetProp(root, BAD_CAST "compressed", BAD_CAST(m_compressed ? "1" : "0"));
    ctx.swfVersion = m_version;
    m_header->writeXML(root, ctx);
    if (ctx.overBudget()) {
        xmlFreeDoc(doc);
        reportBudget("the swfml document of this SWF file");
        return nullptr;
    }
    return doc;
}

bool SwfFile::saveXML(const QString &path, SwfContext *ctx) const
{
    if (!m_header) {
        SwfMessages::err("no SWF loaded to save\n");
        return false;
    }
    xmlDocPtr doc = getXML(ctx);
    if (!doc)
        return false;
    // Written beside the target and renamed over it only once complete; the
    // text goes straight to the file, never whole into memory.
    CheckedSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        const auto put = [](void *device, const char *bytes, int length) -> int {
            auto *out = static_cast<CheckedSaveFile *>(device);
            return out->write(bytes, length) == length ? length : -1;
        };
        xmlSaveCtxtPtr save = xmlSaveToIO(put, nullptr, &file, "UTF-8", XML_SAVE_FORMAT);
        written = save && xmlSaveDoc(save, doc) >= 0;
        if (save)
            written = xmlSaveClose(save) >= 0 && written;
        written = written && file.error() == QFileDevice::NoError && CheckedSave::commit(file);
    }
    xmlFreeDoc(doc);
    if (!written)
        SwfMessages::errf("ERROR: could not write %s\n", qPrintable(path));
    return written;
}
