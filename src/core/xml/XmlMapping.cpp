/*
 * Stores objects as XML and reads them back through one method, map(), which serves both
 * directions; the context says which way it runs. Writing goes through writeXml() into a string.
 * Loading parses bytes into a DOM tree, and readParsed() points a context at the root before map()
 * runs. Copying, cloning and comparing use the same text, so a field that map() leaves out is
 * neither copied nor compared. Composite fields move the context's current element while they read
 * and must put it back afterwards.
 */
#include "core/xml/XmlMapping.h"

#include "core/files/CheckedSave.h"
#include "core/files/TemporaryNames.h"
#include "core/xml/CopyConstruction.h"
#include "core/xml/XmlRangedFields.h"

#include <cmath>
#include <limits>

#include "core/xml/XmlAttributeWhitespace.h"
#include "core/xml/XmlDocumentReading.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Raw line breaks and tabs in attribute values must become references before the parse, or the
// parser turns them into blanks. The nesting bound is checked on the rewritten bytes.
bool parseDocument(const QByteArray &bytes, QDomDocument &document, QString *message = nullptr,
                   int *line = nullptr, int *column = nullptr)
{
    return XmlDocumentReading::parse(XmlAttributeWhitespace::protect(bytes), document, message, line,
                                     column);
}

} // namespace

XmlMapping::~XmlMapping() = default;

QString XmlMapping::rootTag() const
{
    return QStringLiteral("undefined");
}

// clone() looks this name up in the class registry, so a class that is to be cloned needs its own
// name here, the same one it is registered under.
QString XmlMapping::className() const
{
    return QStringLiteral("XmlMapping");
}

// Copies only between objects of exactly the same dynamic type; a base or derived class does not
// count. For null or another type the object stays as it is, and nothing tells the caller.
XmlMapping *XmlMapping::copyFrom(const XmlMapping *other)
{
    if (other && typeid(*other) == typeid(*this))
        copyFromXml(other);
    return this;
}

// When reading, the context already stands on this object's element, so tag and withType play no
// part. When writing, the fields land one level deeper between the start and end tag.
void XmlMapping::writeXml(XmlMappingContext &ctx, const QString &tag, bool withType)
{
    if (ctx.isReading()) {
        map(ctx);
        return;
    }
    if (withType)
        ctx.writeIndentedLine(QLatin1Char('<') + tag + QStringLiteral(" type=\"") + className()
                              + QStringLiteral("\">"));
    else
        ctx.writeIndentedLine(QLatin1Char('<') + tag + QLatin1Char('>'));
    ctx.indent();
    map(ctx);
    ctx.unindent();
    ctx.writeIndentedLine(QStringLiteral("</") + tag + QLatin1Char('>'));
}

bool XmlMapping::loadFile(const QString &path, const QString &tag, QString *error)
{
    const QString rootName = tag.isEmpty() ? rootTag() : tag;
    QFile file(path);
    if (!file.exists()) {
        if (error)
            *error = QStringLiteral("file %1 no exists !").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!parseDocument(bytes, document, &message, &line, &column)) {
        // DamagedFiles splits this text at "#" and expects exactly four parts, beginning with
        // "error parsing:". A change to the form must be made there too.
        if (error)
            *error = QStringLiteral("error parsing:\"") + path + QStringLiteral("\"#") + message
                     + QStringLiteral("#line ") + QString::number(line)
                     + QStringLiteral("#column ") + QString::number(column);
        return false;
    }
    // A root element of another name is only logged: the object keeps its values and the load
    // still counts as done. StrictXmlFile is the way to have such a file refused.
    if (!readParsed(document, rootName, bytes, path))
        qDebug() << "error reading xml file:" << path;
    return true;
}

bool XmlMapping::saveFile(const QString &path, const QString &tag, QString *error)
{
    if (path.isEmpty())
        return false;
    if (!XmlMappingContext::mayReplace(QFileInfo(path), error))
        return false;
    // Written through the checked save, whose temporary name the next
    // start's sweep knows for ours: a save file's six random letters can
    // look like a name the user gave, and what a failed or killed save left
    // under them would stay.
    QString text;
    // The whole text is built in memory first, so the old file is not touched until the object has
    // been written out completely.
    XmlMappingContext ctx;
    ctx.openString(&text, true);
    writeTo(ctx, tag.isEmpty() ? rootTag() : tag);
    QString why;
    if (CheckedSave::writeFile(path, text.toUtf8(), &why))
        return true;
    // Told with the file's name, also when its folder was what failed.
    const QString name = QStringLiteral(" (") + QFileInfo(path).fileName() + QLatin1Char(')');
    // The name is added only when the reason does not already end with it, so "(page.xml)" does
    // not appear twice.
    if (error)
        *error = why.endsWith(name) ? why : why + name;
    return false;
}

// Replaces the file as saveFile() does, but asks for no sync to disk: other programs see the old
// or the new file, while a power cut may still lose the new text.
bool XmlMapping::saveFileUnsynced(const QString &path, const QString &tag, QString *error)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!XmlMappingContext::mayReplace(info, error))
        return false;
    QString text;
    XmlMappingContext ctx;
    ctx.openString(&text, true);
    writeTo(ctx, tag.isEmpty() ? rootTag() : tag);
    QDir().mkpath(info.absolutePath());

    // The new text goes beside the file, then replaces it in one rename.
    const QString part = TemporaryNames::unsyncedPartOf(path);
    QFile file(part);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = file.errorString() + QStringLiteral(" (") + info.fileName() + QLatin1Char(')');
        return false;
    }
    // write() may only fill QFile's buffer; a full disk can show up as late as the flush, so both
    // are checked before the old file is replaced.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        if (error)
            *error = file.errorString() + QStringLiteral(" (") + info.fileName() + QLatin1Char(')');
        file.close();
        QFile::remove(part);
        return false;
    }
    file.close();
    // std::rename() replaces an existing target on POSIX systems, where QFile::rename() refuses
    // one. errno is read right after it, before another call can change it.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(" (") + info.fileName()
                     + QLatin1Char(')');
        QFile::remove(part);
        return false;
    }
    return true;
}

bool XmlMapping::readDocument(const QDomDocument &document, const QString &tag,
                              const QByteArray &source)
{
    return readParsed(document, tag, source);
}

// The common end of loading, parsing from text and copying. An empty document, as a failed parse
// leaves it, has a null root and is refused here before any field is touched.
bool XmlMapping::readParsed(const QDomDocument &document, const QString &tag, const QByteArray &source,
                            const QString &origin)
{
    const QString rootName = tag.isEmpty() ? rootTag() : tag;
    const QDomElement root = document.documentElement();
    if (root.isNull() || root.tagName() != rootName)
        return false;
    XmlMappingContext ctx(root);
    // Source and origin are set before map() runs, so that they are there for fields that ask the
    // context for them.
    ctx.setSource(source);
    ctx.setOrigin(origin);
    writeXml(ctx, rootName, false);
    return true;
}

bool XmlMapping::fromXml(const QString &xml, const QString &tag)
{
    QDomDocument document;
    const QByteArray bytes = xml.toUtf8();
    // The result needs no check: a failed parse leaves the document empty, and readParsed() then
    // returns false.
    parseDocument(bytes, document);
    return readParsed(document, tag, bytes);
}

// The tag is written as given; an empty one is not replaced by rootTag() as it is in saveFile().
QString XmlMapping::toXml(const QString &tag, bool withHeader)
{
    QString result;
    XmlMappingContext ctx;
    ctx.openString(&result, withHeader);
    writeXml(ctx, tag, false);
    return result;
}

bool XmlMapping::writeTo(XmlMappingContext &ctx, const QString &tag)
{
    writeXml(ctx, tag, false);
    return true;
}

// Compares the two objects as text, so only what map() writes counts. The class is not part of the
// dump, and a ranged number is compared after clamping: with a range of 0 to 100, 120 equals 100.
// The casts are needed because map() also reads and so is not const; mapTrimmedString() does trim
// its field during such a dump.
bool XmlMapping::isEqual(const XmlMapping &other) const
{
    const QString dump = QStringLiteral("dump");
    return const_cast<XmlMapping *>(this)->toXml(dump, false)
           == const_cast<XmlMapping &>(other).toXml(dump, false);
}

namespace {

// Characters written as they stand: everything from the space up, except the
// five markup characters, the surrogate halves (checked in pairs) and the two
// non-characters.
inline bool isPlainXmlChar(char16_t u)
{
    // Tab, line feed and carriage return fall under this too: escapeXml() writes those three as
    // references and drops the other control characters.
    if (u < 0x20)
        return false;
    switch (u) {
    case '&': case '<': case '>': case '"': case '\'':
        return false;
    default:
        return u < 0xd800 || (u > 0xdfff && u < 0xfffe);
    }
}

} // namespace

// Serves attribute values and element text alike. For "a<b" the first loop stops at index 1, "a"
// is copied, "&lt;" is added, and "b" follows as the next run.
QString XmlMapping::escapeXml(const QString &text)
{
    // Dumps of large texts (an HTML code, a long description) are written at
    // every edit: runs of plain characters are copied at once, and a text
    // without anything to escape is shared rather than copied.
    const char16_t *data = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    qsizetype first = 0;
    while (first < size && isPlainXmlChar(data[first]))
        ++first;
    if (first == size)
        return text;
    QString result;
    // Leaves an eighth for escapes, 900 characters for a text of 800; a text that needs more makes
    // the string grow.
    result.reserve(size + size / 8);
    result.append(text.constData(), first);
    for (qsizetype i = first; i < size;) {
        qsizetype run = i;
        while (run < size && isPlainXmlChar(data[run]))
            ++run;
        if (run > i) {
            result.append(text.constData() + i, run - i);
            i = run;
            continue;
        }
        const QChar c = text.at(i);
        // Here the character is known not to be plain. Each case must advance i itself, and its
        // "continue" goes on with the for loop; without the step the loop would never end.
        switch (c.unicode()) {
        case '&': result += QLatin1String("&amp;"); ++i; continue;
        case '<': result += QLatin1String("&lt;"); ++i; continue;
        case '>': result += QLatin1String("&gt;"); ++i; continue;
        case '"': result += QLatin1String("&quot;"); ++i; continue;
        case '\'': result += QLatin1String("&apos;"); ++i; continue;
        // A raw line break or tab in an attribute value would be read back as a blank, so these
        // are stored as references.
        case '\n': result += QLatin1String("&#10;"); ++i; continue;
        case '\r': result += QLatin1String("&#13;"); ++i; continue;
        case '\t': result += QLatin1String("&#9;"); ++i; continue;
        default: break;
        }
        // A character beyond U+FFFF takes two units, such as d83d de00 for U+1F600; both are
        // copied together, since either half alone is dropped.
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            result += c;
            result += text.at(i + 1);
            i += 2;
            continue;
        }
        // Other control characters, lone surrogate halves and the two
        // non-characters are no XML characters: dropped.
        ++i;
    }
    return result;
}

// Text being read comes from the DOM, which has already resolved the references, so only writing
// escapes.
QString XmlMapping::escapeIfWriting(XmlMappingContext &ctx, const QString &text)
{
    return ctx.isWriting() ? escapeXml(text) : text;
}

// Finds the element a field is read from: the one given, else the current element itself for an
// empty name, else its first direct child of that name. Later children of the same name are
// ignored. A null result means the field is not stored.
QDomElement XmlMapping::childElement(XmlMappingContext &ctx, const QString &name,
                                     const QDomElement &element)
{
    if (!element.isNull())
        return element;
    const QDomElement current = ctx.element();
    if (current.isNull())
        return QDomElement();
    if (name.isEmpty())
        return current;
    for (QDomNode node = current.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.nodeName() == name)
            return node.toElement(); // null when that node is no element
    }
    return QDomElement();
}

// False while writing, whatever the object holds.
bool XmlMapping::hasChild(XmlMappingContext &ctx, const QString &name)
{
    return ctx.isReading() && !childElement(ctx, name).isNull();
}

bool XmlMapping::hasClassName(const char *name) const
{
    return name && className() == QLatin1String(name);
}

// --- Class registry ---------------------------------------------------------------

QMap<QString, XmlMapping::Creator> &XmlMapping::classRegistry()
{
    // Made on first use, so registrations from any file's static initialisers work.
    static QMap<QString, Creator> registry;
    return registry;
}

// Returns the name so that a static variable can be initialised by the call and register the class
// at start-up. A second registration under the same name replaces the first.
QString XmlMapping::registerClass(const QString &name, Creator creator)
{
    classRegistry().insert(name, creator);
    return name;
}

// Null for an unregistered name or an empty creator. The creator's raw pointer passes into the
// caller's ownership, so a creator must return a new object each time.
std::unique_ptr<XmlMapping> XmlMapping::createInstance(const QString &name)
{
    const QMap<QString, Creator> &registry = classRegistry();
    const auto it = registry.constFind(name);
    if (it == registry.constEnd() || !it.value())
        return nullptr;
    return std::unique_ptr<XmlMapping>(it.value()());
}

// Null when the class is not registered. If a derived class keeps its base's className(), the
// base's creator runs, and copyFrom() then leaves that object unfilled because the types differ.
std::unique_ptr<XmlMapping> XmlMapping::clone() const
{
    std::unique_ptr<XmlMapping> copy;
    {
        // The scope ends before copyFrom(), so objects that map() creates while filling the copy
        // are not taken for copies on its account.
        const CopyConstruction copying;
        copy = createInstance(className());
    }
    if (copy)
        copy->copyFrom(this);
    return copy;
}

// Unlike copyFrom(), this does not compare types: fields are matched by name, as in a file.
// Copying an object onto itself does nothing.
XmlMapping *XmlMapping::copyFromXml(const XmlMapping *other)
{
    if (other && other != this) {
        const QString tag = QStringLiteral("copy");
        const QByteArray bytes = const_cast<XmlMapping *>(other)->toXml(tag, false).toUtf8();
        // Text we have just written from an object in memory nests no deeper
        // than that object, which a bounded reading or our own code built:
        // the pass that bounds a file's nesting before parsing it would only
        // double the cost of every copy (working copies, clones, undo steps).
        QDomDocument document;
        // A failed parse may leave part of a tree; with an empty document readParsed() stops at
        // the null root and the object keeps its values.
        if (!document.setContent(XmlAttributeWhitespace::protect(bytes), false))
            document = QDomDocument();
        readParsed(document, tag, bytes);
    }
    return this;
}

// --- Composite fields -------------------------------------------------------------

bool XmlMapping::mapObject(XmlMappingContext &ctx, const QString &name, XmlMapping &object,
                           const QDomElement &element)
{
    if (ctx.isWriting()) {
        object.writeXml(ctx, name, false);
        return true;
    }
    const QDomElement saved = ctx.element();
    // When the child is missing, the current element becomes null and map() still runs: ranged
    // numbers then keep their values, while mapStringMap() empties its map.
    ctx.setElement(childElement(ctx, name, element));
    object.map(ctx);
    // Without this, the fields that the parent maps next would be looked up inside this child.
    ctx.setElement(saved);
    return true;
}

bool XmlMapping::mapObjectPtr(XmlMappingContext &ctx, const QString &name, XmlMapping *object,
                              const QDomElement &element)
{
    if (!object)
        return true; // nothing to store or fill
    return mapObject(ctx, name, *object, element);
}

// The entries carry the same tag as the element around them: under "m", a to 1 is written as an
// "m" element holding an "m" with key "a" and val "1". An empty map writes nothing, and a missing
// element reads as an empty map. QMap iterates in key order, so equal maps give equal text, which
// isEqual() relies on.
bool XmlMapping::mapStringMap(XmlMappingContext &ctx, const QString &name,
                              QMap<QString, QString> &map, const QDomElement &element)
{
    if (ctx.isWriting()) {
        if (map.isEmpty())
            return true;
        beginList(ctx, name);
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            ctx.writeIndentedLine(QLatin1Char('<') + name + QStringLiteral(" key=\"")
                                  + escapeXml(it.key()) + QStringLiteral("\" val=\"")
                                  + escapeXml(it.value()) + QStringLiteral("\"/>"));
        endList(ctx, name);
        return true;
    }
    map.clear();
    const QDomElement mapElement = childElement(ctx, name, element);
    if (mapElement.isNull())
        return true;
    const QDomElement saved = ctx.element();
    // Each child element counts as an entry, whatever its tag. For a repeated key the last entry
    // wins.
    for (QDomElement child = mapElement.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        ctx.setElement(child);
        map.insert(child.attribute(QStringLiteral("key")), child.attribute(QStringLiteral("val")));
    }
    ctx.setElement(saved);
    return true;
}

// An empty name writes no element around the list and adds no indent. endList() must get the same
// name, or tags and indentation no longer match.
void XmlMapping::beginList(XmlMappingContext &ctx, const QString &name)
{
    if (name.isEmpty())
        return;
    ctx.writeIndentedLine(QLatin1Char('<') + name + QLatin1Char('>'));
    ctx.indent();
}

void XmlMapping::endList(XmlMappingContext &ctx, const QString &name)
{
    if (name.isEmpty())
        return;
    ctx.unindent();
    ctx.writeIndentedLine(QStringLiteral("</") + name + QLatin1Char('>'));
}

// --- Scalar fields ----------------------------------------------------------------

bool XmlMapping::mapString(XmlMappingContext &ctx, const QString &name, QString &field,
                           const QDomElement &element)
{
    return mapValue(ctx, name, field, element);
}

bool XmlMapping::mapTrimmedString(XmlMappingContext &ctx, const QString &name, QString &field,
                                  const QDomElement &element)
{
    // The caller's field itself is trimmed, and only on writing; a value read keeps its blanks
    // until the next write.
    if (ctx.isWriting())
        field = field.trimmed();
    return mapValue(ctx, name, field, element);
}

bool XmlMapping::mapColor(XmlMappingContext &ctx, const QString &name, QColor &field,
                          const QDomElement &element)
{
    return mapValue(ctx, name, field, element);
}

bool XmlMapping::mapDateTime(XmlMappingContext &ctx, const QString &name, QDateTime &field,
                             const QDomElement &element)
{
    return mapValue(ctx, name, field, element);
}

bool XmlMapping::mapBool(XmlMappingContext &ctx, const QString &name, bool &field,
                         const QDomElement &element)
{
    return mapValue(ctx, name, field, element);
}

bool XmlMapping::mapInt(XmlMappingContext &ctx, const QString &name, int &field,
                        const QDomElement &element)
{
    // The last two arguments follow a pattern in the calls here: the first is true where the field
    // has a range of its own, the second where it holds whole numbers.
    XmlNumberFields::note(ctx, name, "val", std::numeric_limits<int>::min(),
                        std::numeric_limits<int>::max(), false, true);
    return mapValue(ctx, name, field, element);
}

// With a range of 0 to 100 and a fallback of 50, "120" gives 100 and "abc" gives 50; a fallback of
// 200 lies outside, so "abc" gives 0. A number too large for 64 bits fails to convert and takes
// the fallback, not max.
qint64 XmlMapping::boundedInt(XmlMappingContext &ctx, const QString &field, const QString &stored,
                              qint64 fallback, qint64 min, qint64 max)
{
    bool ok = false;
    const qint64 value = stored.trimmed().toLongLong(&ok);
    qint64 used = value;
    if (!ok)
        used = fallback >= min && fallback <= max ? fallback : min;
    else
        used = qBound(min, value, max);
    // Blanks around a number are no reason to warn; a missing value is, since an empty text does
    // not convert.
    if (!ok || used != value)
        ctx.warnOutOfRange(field, stored, QString::number(used));
    return used;
}

double XmlMapping::boundedDouble(XmlMappingContext &ctx, const QString &field, const QString &stored,
                                 double fallback, double min, double max)
{
    bool ok = false;
    const double value = stored.trimmed().toDouble(&ok);
    double used = value;
    if (!ok || !std::isfinite(value))
        used = fallback >= min && fallback <= max ? fallback : min;
    else
        used = qBound(min, value, max);
    if (!ok || !std::isfinite(value) || used != value)
        ctx.warnOutOfRange(field, stored, QString::number(used, 'g', 17));
    return used;
}

// Writing clamps a copy, so a field of 150 in a range of 0 to 100 is stored as 100 but stays 150
// in memory. Reading returns false and keeps the field when the element is missing.
bool XmlMapping::mapInt(XmlMappingContext &ctx, const QString &name, int &field, int min, int max,
                        const QDomElement &element)
{
    if (ctx.isWriting()) {
        XmlNumberFields::note(ctx, name, "val", min, max, true, true);
        int written = qBound(min, field, max);
        return mapValue(ctx, name, written, element);
    }
    const QDomElement found = childElement(ctx, name, element);
    if (found.isNull())
        return false;
    // The field's present value is the fallback, so a default set before reading survives an
    // unreadable number if it lies in the range.
    field = int(boundedInt(ctx, name, found.attribute(QStringLiteral("val")), field, min, max));
    return true;
}

bool XmlMapping::mapDouble(XmlMappingContext &ctx, const QString &name, double &field, double min,
                           double max, const QDomElement &element)
{
    if (ctx.isWriting()) {
        XmlNumberFields::note(ctx, name, "val", min, max, true, false);
        // qBound() cannot order a NaN, so any value that is not finite is stored as min.
        double written = std::isfinite(field) ? qBound(min, field, max) : min;
        return mapValue(ctx, name, written, element);
    }
    const QDomElement found = childElement(ctx, name, element);
    if (found.isNull())
        return false;
    field = boundedDouble(ctx, name, found.attribute(QStringLiteral("val")), field, min, max);
    return true;
}

// Despite its name this takes a 16-bit field, which holds 0 to 65535.
bool XmlMapping::mapUInt(XmlMappingContext &ctx, const QString &name, quint16 &field,
                         const QDomElement &element)
{
    return mapValue(ctx, name, field, element);
}

bool XmlMapping::mapInt64(XmlMappingContext &ctx, const QString &name, qint64 &field,
                          const QDomElement &element)
{
    return mapValue(ctx, name, field, element);
}

bool XmlMapping::mapUInt64(XmlMappingContext &ctx, const QString &name, quint64 &field,
                           const QDomElement &element)
{
    return mapValue(ctx, name, field, element);
}

bool XmlMapping::mapDouble(XmlMappingContext &ctx, const QString &name, double &field,
                           const QDomElement &element)
{
    // The lower end is -max(), because min() of a double is the smallest positive normal value,
    // not the most negative one.
    XmlNumberFields::note(ctx, name, "val", -std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::max(), false, false);
    return mapValue(ctx, name, field, element);
}

// Writes the shortest text that reads back as the very same double: 0.1 stays "0.1", while 0.1 +
// 0.2 becomes "0.30000000000000004". Only writing differs from mapDouble(); reading takes the
// common way.
bool XmlMapping::mapExactDouble(XmlMappingContext &ctx, const QString &name, double &field,
                                const QDomElement &element)
{
    XmlNumberFields::note(ctx, name, "val", -std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::max(), false, false);
    if (ctx.isWriting()) {
        ctx.writeIndentedLine(XmlValueText::valueLine(
            name, QString::number(field, 'g', QLocale::FloatingPointShortest)));
        return true;
    }
    return mapValue(ctx, name, field, element);
}

bool XmlMapping::mapByteArray(XmlMappingContext &ctx, const QString &name, QByteArray &field,
                              const QDomElement &element)
{
    return mapValue(ctx, name, field, element);
}

bool XmlMapping::mapSize(XmlMappingContext &ctx, const QString &name, QSize &field,
                         const QDomElement &element)
{
    // The numbers stand in attributes of their own instead of "val", so each gets its own note.
    for (const char *attribute : { "width", "height" })
        XmlNumberFields::note(ctx, name, attribute, std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::max(), false, true);
    return mapValue(ctx, name, field, element);
}

bool XmlMapping::mapPoint(XmlMappingContext &ctx, const QString &name, QPoint &field,
                          const QDomElement &element)
{
    for (const char *attribute : { "x", "y" })
        XmlNumberFields::note(ctx, name, attribute, std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::max(), false, true);
    return mapValue(ctx, name, field, element);
}

bool XmlMapping::mapPointF(XmlMappingContext &ctx, const QString &name, QPointF &field,
                           const QDomElement &element)
{
    for (const char *attribute : { "x", "y" })
        XmlNumberFields::note(ctx, name, attribute, -std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::max(), false, false);
    return mapValue(ctx, name, field, element);
}

bool XmlMapping::mapRect(XmlMappingContext &ctx, const QString &name, QRect &field,
                         const QDomElement &element)
{
    for (const char *attribute : { "x", "y", "width", "height" })
        XmlNumberFields::note(ctx, name, attribute, std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::max(), false, true);
    return mapValue(ctx, name, field, element);
}

bool XmlMapping::mapRectF(XmlMappingContext &ctx, const QString &name, QRectF &field,
                          const QDomElement &element)
{
    // Noted as fractions, where mapRect() notes whole numbers within the limits of int.
    for (const char *attribute : { "x", "y", "width", "height" })
        XmlNumberFields::note(ctx, name, attribute, -std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::max(), false, false);
    return mapValue(ctx, name, field, element);
}

bool XmlMapping::mapStringList(XmlMappingContext &ctx, const QString &name, QStringList &field,
                               const QDomElement &element)
{
    return mapValue(ctx, name, field, element);
}
