// XLIFF catalogue files, written in the form Qt's lconvert writes and reads
// (XLIFF 1.2): contexts are groups of restype "x-trolltech-linguist-context",
// a message's comment (what tells apart two messages of one source text) is a
// context of type "x-gettext-msgctxt", a finished message is an approved unit,
// an obsolete one a unit not to translate, plural entries groups of restype
// "x-gettext-plurals"; control characters travel as <ph> placeholders (XML 1.0
// cannot hold them, even as references). Files of the earlier form (XLIFF 1.1,
// contexts as "x-gettext-domain" groups, comments as notes, states on the
// targets) are still read.
#include "traductor/catalog/CatalogFormats.h"
#include "traductor/catalog/MessageCatalog.h"
#include "traductor/catalog/Numerus.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace {

// The reader accepts both namespaces, for the two forms of the file; the writer declares only the
// second.
const char xliffNamespace11[] = "urn:oasis:names:tc:xliff:document:1.1";
const char xliffNamespace12[] = "urn:oasis:names:tc:xliff:document:1.2";
// Where Qt's tools put the fields XLIFF has no place for ("po-flags"...).
const char trolltechNamespace[] = "urn:trolltech:names:ts:document:1.0";
// XLIFF holds a translation's length variants in one text, with this
// character between them.
constexpr char16_t xliffVariantSeparator = 0x2762;

// One control character with a placeholder of its own: the writer looks a row up by code, the
// reader by letter. The row of 0x09 gives the text "\t" and the type "x-ch-tab".
struct XliffControl
{
    int code;
    char letter;
    const char *name;
};

const XliffControl xliffControls[] = {{0x07, 'a', "bel"}, {0x08, 'b', "bs"}, {0x09, 't', "tab"},
                                      {0x0A, 'n', "lf"},  {0x0B, 'v', "vt"}, {0x0C, 'f', "ff"},
                                      {0x0D, 'r', "cr"}};

// Values for the reader's stack of open elements. Only elements that change how later text or end
// tags are taken have one.
enum XliffContext { InXliff = 0, InGroup = 1, InLocationGroup = 2, InLineNumber = 4, InPlaceholder = 5,
                    InPluralGroup = 6, InMessageContext = 7, InAltTrans = 8, InSourceFile = 9,
                    InOldMessageContext = 10, InExtra = 11, InTransUnit = 12 };

// The name lconvert gives the file element that holds obsolete messages: no
// source file of the messages.
const char xliffObsoleteFile[] = "Obsolete_PO_entries";

// Keeps two stacks while parsing: m_contexts for the open elements that matter and m_preserve with
// the whitespace rule of each open element. Text gathers in m_accum and the end tag stores it. A
// plain unit becomes an entry when it ends; the units of a plural group only add their texts, and
// the end of the group makes the entry. Entries go into the catalogue at once, so a failed read
// can leave some behind.
class XliffReader
{
public:
    explicit XliffReader(MessageCatalog &catalog) : m_catalog(catalog) {}

    bool read(const QByteArray &bytes)
    {
        QXmlStreamReader xml(bytes);
        // Names are compared without prefix and the namespace is checked apart, so a file may use
        // any prefix for XLIFF.
        xml.setNamespaceProcessing(true);
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                if (xml.namespaceUri() == QLatin1String(trolltechNamespace)) {
                    startExtra(xml.name());
                    break;
                }
                // The raised error ends the loop, so no end tag follows for this element and
                // m_preserve, which got nothing for it, stays in step.
                if (!acceptedNamespace(xml.namespaceUri())) {
                    xml.raiseError(QStringLiteral("Element %1 outside the XLIFF namespace")
                                       .arg(xml.qualifiedName().toString()));
                    break;
                }
                startElement(xml.name(), xml.attributes());
                break;
            case QXmlStreamReader::EndElement:
                if (xml.namespaceUri() == QLatin1String(trolltechNamespace))
                    endExtra(xml.name());
                else
                    endElement(xml.name());
                // Each accepted start tag pushed exactly one value, in startExtra() or
                // startElement(); a branch there that skipped the push would leave this pop
                // without its partner.
                m_preserve.pop_back();
                break;
            case QXmlStreamReader::Characters:
                characters(xml.text());
                break;
            default:
                break;
            }
        }
        if (xml.hasError()) {
            m_catalog.setErrorString(
                reportCatalogParseError(xml.lineNumber(), xml.columnNumber(), xml.errorString()));
            return false;
        }
        // The last file element decides the language, as each one overwrites m_language.
        m_catalog.setLanguageCode(m_language);
        m_catalog.setExtras(m_extras);
        return true;
    }

private:
    // A field of Qt's tools: the message's inside a unit or a plural group,
    // the whole file's elsewhere. Its text is kept as written.
    void startExtra(QStringView name)
    {
        m_preserve.push_back(true);
        m_contexts.push_back(InExtra);
        m_extraName = name.toString();
        m_accum.clear();
    }

    void endExtra(QStringView)
    {
        // Popped first, so that current() shows the element around the field.
        pop(InExtra);
        const bool inMessage = current() == InTransUnit || inPluralGroup();
        if (inMessage)
            m_notes.extras.insert(m_extraName, m_accum);
        else
            m_extras.insert(m_extraName, m_accum);
    }

    static bool acceptedNamespace(QStringView uri)
    {
        return uri == QLatin1String(xliffNamespace11) || uri == QLatin1String(xliffNamespace12);
    }

    // A unit's id is the message's own unless it is one a writer numbered
    // ("_msg3", "_msg3[1]"); a plural form's "[n]" is not part of it.
    static QString ownId(QStringView id)
    {
        if (id.startsWith(QLatin1String("_msg")))
            return QString();
        // "greeting[1]" gives "greeting", so all forms of a plural message have one id. The
        // bracket must not be the first character, or nothing would be left of the id.
        const qsizetype bracket = id.lastIndexOf(QLatin1Char('['));
        if (bracket > 0 && id.endsWith(QLatin1Char(']')))
            id = id.left(bracket);
        return id.toString();
    }

    // An empty stack gives 0, the same value as InXliff.
    int current() const { return m_contexts.empty() ? 0 : m_contexts.back(); }
    void pop(int value)
    {
        // Removes the value only when it is on top, so the end of an element that pushed nothing,
        // such as a context of unknown type, leaves the stack alone.
        if (!m_contexts.empty() && m_contexts.back() == value)
            m_contexts.pop_back();
    }
    bool inPluralGroup() const
    {
        // The whole stack is searched, because units and their contents lie above the group.
        return std::find(m_contexts.begin(), m_contexts.end(), int(InPluralGroup)) != m_contexts.end();
    }

    void startElement(QStringView name, const QXmlStreamAttributes &attributes)
    {
        // The rule passes from an element to its children until one sets xml:space itself:
        // "preserve" on a unit holds for its source too, unless the source says "default".
        const QStringView space = attributes.value(QLatin1String("http://www.w3.org/XML/1998/namespace"),
                                                   QLatin1String("space"));
        bool preserve = m_preserve.empty() ? false : m_preserve.back();
        if (space == QLatin1String("preserve"))
            preserve = true;
        else if (space == QLatin1String("default"))
            preserve = false;
        m_preserve.push_back(preserve);

        if (name == QLatin1String("xliff")) {
            m_contexts.push_back(InXliff);
        } else if (name == QLatin1String("file")) {
            m_fileName = attributes.value(QLatin1String("original")).toString();
            if (m_fileName == QLatin1String(xliffObsoleteFile))
                m_fileName.clear();
            // "cs-CZ" as XLIFF writes a language is "cs_CZ" in a catalogue.
            m_language = attributes.value(QLatin1String("target-language")).toString();
            m_language.replace(QLatin1Char('-'), QLatin1Char('_'));
        } else if (name == QLatin1String("group")) {
            // A plural group pushes two values, InGroup and InPluralGroup above it; the end tag
            // takes them off in the reverse order.
            m_contexts.push_back(InGroup);
            const QStringView restype = attributes.value(QLatin1String("restype"));
            if (restype == QLatin1String("x-trolltech-linguist-context")
                || restype == QLatin1String("x-gettext-domain")) {
                m_context = attributes.value(QLatin1String("resname")).toString();
            } else {
                // A plural entry's comment stands in the group before its units, so it is cleared
                // here and not again at each unit.
                m_comment.clear();
                if (restype == QLatin1String("x-gettext-plurals")) {
                    m_contexts.push_back(InPluralGroup);
                    m_locations.clear();
                    m_pluralSources.clear();
                    m_pluralOldSources.clear();
                    m_notes = CatalogNotes();
                    m_notes.id = ownId(attributes.value(QLatin1String("id")));
                }
            }
        } else if (name == QLatin1String("trans-unit")) {
            // Each unit says its own state: approved is finished, anything
            // else unfinished (until an earlier-form target says "final").
            const bool approved = attributes.value(QLatin1String("approved")) == QLatin1String("yes");
            // Type and state are set anew by every unit, so in a plural group the last unit
            // decides them for the whole entry.
            m_vanished = false;
            if (attributes.value(QLatin1String("translate")) == QLatin1String("no")) {
                m_type = CatalogEntry::Obsolete;
                // lconvert writes a vanished message as an approved one not to translate.
                m_vanished = approved;
            } else if (approved) {
                m_type = CatalogEntry::Finished;
            } else {
                m_type = CatalogEntry::Unfinished;
            }
            // The note of a plural entry stands once, before its units.
            if (!inPluralGroup()) {
                m_comment.clear();
                m_locations.clear();
                m_notes = CatalogNotes();
                m_notes.id = ownId(attributes.value(QLatin1String("id")));
            }
            // The alternative texts and the target flag belong to one unit, so they are reset in
            // plural groups too. m_translations is left alone: the forms of a group add up in it,
            // and insertEntry() empties it.
            m_altTarget.clear();
            m_unitOldSource.clear();
            m_unitHasTarget = false;
            m_contexts.push_back(InTransUnit);
        } else if (name == QLatin1String("alt-trans")) {
            m_contexts.push_back(InAltTrans);
        } else if (name == QLatin1String("target")) {
            const QStringView state = attributes.value(QLatin1String("state"));
            // A "final" target lifts an unfinished unit to finished, but never brings back an
            // obsolete one.
            if (m_type != CatalogEntry::Obsolete && state == QLatin1String("final"))
                m_type = CatalogEntry::Finished;
        } else if (name == QLatin1String("context-group")) {
            // Groups for other purposes push nothing, and the pop at their end does nothing
            // either.
            if (attributes.value(QLatin1String("purpose")) == QLatin1String("location")) {
                m_contexts.push_back(InLocationGroup);
                // A file name holds for its own location group only; without this the next place
                // would inherit it.
                m_locationFile.clear();
            }
        } else if (name == QLatin1String("context")) {
            const QStringView type = attributes.value(QLatin1String("context-type"));
            // Line numbers and source files count only inside a location group, the two comment
            // types anywhere.
            if (current() == InLocationGroup && type == QLatin1String("linenumber"))
                m_contexts.push_back(InLineNumber);
            else if (current() == InLocationGroup && type == QLatin1String("sourcefile"))
                m_contexts.push_back(InSourceFile);
            else if (type == QLatin1String("x-gettext-msgctxt"))
                m_contexts.push_back(InMessageContext);
            else if (type == QLatin1String("x-gettext-previous-msgctxt"))
                m_contexts.push_back(InOldMessageContext);
        } else if (name == QLatin1String("note")) {
            // Only the earlier form's plain note is the message's comment;
            // lconvert's notes (from the developer or the translator) are
            // remarks the catalogue does not keep.
            m_noteIsComment = !attributes.hasAttribute(QLatin1String("from"))
                              && !attributes.hasAttribute(QLatin1String("annotates"));
            m_noteFrom = attributes.value(QLatin1String("from")).toString();
        } else if (name == QLatin1String("ph")) {
            m_contexts.push_back(InPlaceholder);
            // A placeholder sits inside a text, so its place is remembered and m_accum is not
            // cleared: what stands before it belongs to the same string.
            m_placeholderStart = m_accum.size();
        }
        if (current() != InPlaceholder)
            m_accum.clear();
    }

    void characters(QStringView text)
    {
        // A comment is a key string: kept as written, as lconvert keeps it.
        if (current() == InPlaceholder || current() == InMessageContext || current() == InOldMessageContext
            || (!m_preserve.empty() && m_preserve.back())) {
            m_accum += text;
            return;
        }
        // Elsewhere a run of white space in the text becomes one blank: an "a", a line break, four
        // blanks and a "b" give "a b".
        bool inSpace = false;
        for (const QChar ch : text) {
            if (ch.isSpace()) {
                if (!inSpace)
                    m_accum += QLatin1Char(' ');
                inSpace = true;
            } else {
                m_accum += ch;
                inSpace = false;
            }
        }
    }

    // "\n" gives a line feed, "\x01" the code 1, "\c" any other c itself.
    static QString decodePlaceholder(QStringView text)
    {
        QString out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar ch = text.at(i);
            // A backslash at the very end has nothing to escape and is kept as it is.
            if (ch != QLatin1Char('\\') || i + 1 >= text.size()) {
                out += ch;
                continue;
            }
            const QChar next = text.at(++i);
            bool done = false;
            for (const XliffControl &control : xliffControls) {
                if (next == QLatin1Char(control.letter)) {
                    out += QChar(control.code);
                    done = true;
                    break;
                }
            }
            // The letters of the table were tried first, and "x" is none of them. In "\x01" the
            // index stands on the "x" at 1, so the digits at 2 and 3 are read and it moves on to
            // 3. Without two hexadecimal digits the "x" stands for itself.
            if (!done && next == QLatin1Char('x') && i + 2 < text.size()) {
                bool ok = false;
                const uint code = text.mid(i + 1, 2).toUInt(&ok, 16);
                if (ok) {
                    out += QChar(char16_t(code));
                    i += 2;
                    done = true;
                }
            }
            if (!done)
                out += next;
        }
        return out;
    }

    // Makes one entry of the collected fields: at the end of a plain unit, or at the end of a
    // plural group with the translations of all its units.
    void insertEntry(bool plural)
    {
        QByteArray c = latin1BytesOrNull(m_context);
        QByteArray s = latin1BytesOrNull(m_source);
        QByteArray m = latin1BytesOrNull(m_comment);
        bool utf8 = false;
        // XLIFF has no encoding flag for a message, so the texts decide: Latin-1 if all three fit,
        // UTF-8 for all three as soon as one does not.
        if (c.isNull() || s.isNull() || m.isNull()) {
            c = m_context.toUtf8();
            s = m_source.toUtf8();
            m = m_comment.toUtf8();
            utf8 = true;
        }
        // Without a location the entry still gets the file of its file element, with line -1;
        // further places go into the notes.
        const CatalogReference first = m_locations.isEmpty() ? CatalogReference{m_fileName, -1} : m_locations.first();
        CatalogEntry entry(c, s, m, first.fileName, first.lineNumber, m_translations, utf8, m_type, plural);
        entry.setVanished(m_vanished);
        m_notes.extraReferences = m_locations.mid(1);
        entry.setNotes(m_notes);
        m_catalog.insert(entry);
        // The unit's start tag does not empty this list, so without this call the next message
        // would begin with the translations of the one before.
        m_translations.clear();
        m_locations.clear();
    }

    // A target's length variants as the catalogue holds them.
    static QString targetText(QString text)
    {
        return text.replace(QChar(xliffVariantSeparator), QChar(LengthVariantSeparator));
    }

    void endElement(QStringView name)
    {
        if (name == QLatin1String("xliff")) {
            pop(InXliff);
        } else if (name == QLatin1String("alt-trans")) {
            // While InAltTrans is on top, source and target are the alternative's; that is why the
            // two branches for them stand before the plain ones.
            pop(InAltTrans);
        } else if (current() == InAltTrans && name == QLatin1String("source")) {
            // A plural message's later forms may carry the earlier text of
            // its plural source: kept apart, as lconvert keeps it.
            m_unitOldSource = m_accum;
            // The list is empty until the first unit of a group has ended, so only the first
            // form's earlier text becomes the message's own; later ones are kept in the list.
            if (!inPluralGroup() || m_pluralOldSources.isEmpty())
                m_notes.oldSourceText = m_accum;
        } else if (current() == InAltTrans && name == QLatin1String("target")) {
            m_altTarget = targetText(m_accum);
        } else if (name == QLatin1String("source")) {
            m_source = m_accum;
        } else if (name == QLatin1String("target")) {
            m_translations.append(targetText(m_accum));
            // Set by an empty target too, so the alternative's text is used only where the unit
            // has no target element at all.
            m_unitHasTarget = true;
        } else if (name == QLatin1String("context-group")) {
            pop(InLocationGroup);
        } else if (name == QLatin1String("context")) {
            if (current() == InLineNumber) {
                // A location names its file only where it is not the
                // unit's file; one place is kept once (each unit of a
                // plural message repeats its group's).
                bool ok = false;
                const int line = m_accum.trimmed().toInt(&ok);
                // The location is complete when its line number ends, so a file name has to stand
                // before the line in the group, as writeXliffLocation() writes it.
                const CatalogReference reference{m_locationFile.isEmpty() ? m_fileName : m_locationFile,
                                                 ok ? line : -1};
                if (!m_locations.contains(reference))
                    m_locations.append(reference);
                pop(InLineNumber);
            } else if (current() == InSourceFile) {
                m_locationFile = m_accum.trimmed();
                pop(InSourceFile);
            } else if (current() == InMessageContext) {
                m_comment = m_accum;
                pop(InMessageContext);
            } else if (current() == InOldMessageContext) {
                m_notes.oldComment = m_accum;
                pop(InOldMessageContext);
            }
        } else if (name == QLatin1String("note")) {
            if (m_noteIsComment)
                m_comment = m_accum;
            else if (m_noteFrom == QLatin1String("developer"))
                m_notes.extraComment = m_accum;
            else if (m_noteFrom == QLatin1String("translator"))
                m_notes.translatorComment = m_accum;
        } else if (name == QLatin1String("ph")) {
            // Only the part after m_placeholderStart is the placeholder's own text. With "ab"
            // before it and "\t" inside, m_accum goes back to "ab" and then gets the tab
            // character.
            const QString decoded = decodePlaceholder(QStringView(m_accum).mid(m_placeholderStart));
            m_accum.truncate(m_placeholderStart);
            m_accum += decoded;
            pop(InPlaceholder);
        } else if (name == QLatin1String("trans-unit")) {
            pop(InTransUnit);
            if (inPluralGroup()) {
                // Every unit adds to both lists, even an empty earlier text, so equal positions in
                // them mean the same form.
                m_pluralSources.append(m_source);
                m_pluralOldSources.append(m_unitOldSource);
            }
            // lconvert leaves the translation of a message with an earlier
            // source text in the alternative only.
            if (!m_unitHasTarget && !m_altTarget.isEmpty())
                m_translations.append(m_altTarget);
            m_altTarget.clear();
            if (!inPluralGroup())
                insertEntry(false);
        } else if (name == QLatin1String("group")) {
            if (inPluralGroup()) {
                // The plural's own source texts, where a later form's differs.
                if (!m_pluralSources.isEmpty())
                    m_source = m_pluralSources.first();
                // Keeps the second form's text when it differs from the first, unless the file
                // gave the field itself. From "%n file" and "%n files" the first becomes the
                // source text and the second goes to "po-msgid_plural"; writeXliffUnit() uses it
                // again for the later forms.
                const auto keepPlural = [this](const QStringList &texts, const QString &field) {
                    if (texts.size() > 1 && texts.at(1) != texts.at(0) && !m_notes.extras.contains(field))
                        m_notes.extras.insert(field, texts.at(1));
                };
                keepPlural(m_pluralSources, QStringLiteral("po-msgid_plural"));
                keepPlural(m_pluralOldSources, QStringLiteral("po-old_msgid_plural"));
                insertEntry(true);
                // InPluralGroup lies above InGroup, and pop() only takes the top value, so the
                // order of the two calls matters.
                pop(InPluralGroup);
            }
            pop(InGroup);
        }
    }

    MessageCatalog &m_catalog;
    CatalogEntry::Type m_type = CatalogEntry::Finished;
    QString m_language;
    QString m_context;
    QString m_source;
    QString m_comment;
    // One text for a plain unit, one for each form in a plural group; emptied by insertEntry().
    QStringList m_translations;
    QString m_fileName;
    QList<CatalogReference> m_locations;
    QString m_locationFile;
    QString m_unitOldSource;
    // The sources of the group's units in file order, and below them their earlier sources; both
    // are emptied where a plural group starts.
    QStringList m_pluralSources;
    QStringList m_pluralOldSources;
    QString m_extraName;
    QMap<QString, QString> m_extras;
    bool m_noteIsComment = false;
    QString m_noteFrom;
    bool m_vanished = false;
    CatalogNotes m_notes;
    QString m_altTarget;
    bool m_unitHasTarget = false;
    QString m_accum;
    // Length of m_accum where the open placeholder began.
    qsizetype m_placeholderStart = 0;
    std::vector<int> m_contexts;
    // One value for each open element, true where white space is kept as written.
    std::vector<bool> m_preserve;
};

// Ids and placeholder numbers of one file: every file starts at msg1 and ph1.
struct XliffCounters
{
    // Moved on by xliffDocument() after a whole message, so all forms of a plural share it.
    int nextMessage = 1;
    // No message has the number -1, so the first unit always starts its forms at 0.
    int lastMessage = -1;
    int pluralIndex = 0;
    int placeholder = 0;
};

// A control character with a row in the table goes out under its letter, any other below 0x20 as
// hexadecimal code, and the rest as a plain reference: 0x09 has the text "\t", 0x01 the text
// "\x01", and 0xE9 gives "&#xe9;".
QByteArray xliffControlCharacter(int code, XliffCounters &counters)
{
    for (const XliffControl &control : xliffControls) {
        if (control.code == code) {
            ++counters.placeholder;
            return "<ph id=\"ph" + QByteArray::number(counters.placeholder) + "\" ctype=\"x-ch-"
                   + control.name + "\">\\" + control.letter + "</ph>";
        }
    }
    if (code < 0x20) {
        ++counters.placeholder;
        // Two digits every time, because decodePlaceholder() reads exactly two.
        const QByteArray hex = QByteArray::number(code, 16).rightJustified(2, '0');
        return "<ph id=\"ph" + QByteArray::number(counters.placeholder) + "\" ctype=\"x-ch-0x" + hex
               + "\">\\x" + hex + "</ph>";
    }
    return "&#x" + QByteArray::number(code, 16) + ";";
}

// Unlike the TS writer this turns line feeds into placeholders too. Bytes from 0x80 up pass
// unchanged, so UTF-8 sequences stay whole.
QByteArray xliffProtect(const QByteArray &bytes, XliffCounters &counters)
{
    QByteArray out;
    for (const char ch : bytes) {
        const quint8 c = quint8(ch);
        switch (c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default:
            if (c < 0x20)
                out += xliffControlCharacter(c, counters);
            else
                out += ch;
        }
    }
    return out;
}

// Key strings that are not UTF-8 need their high bytes as references in a UTF-8 document. Each
// byte takes one of the two ways, so the "&" of a reference is not escaped again.
QByteArray xliffText(const QByteArray &bytes, bool utf8, XliffCounters &counters)
{
    if (utf8)
        return xliffProtect(bytes, counters);
    QByteArray out;
    for (const char ch : bytes) {
        const quint8 c = quint8(ch);
        if (c > 0x7E)
            out += xliffControlCharacter(c, counters);
        else
            out += xliffProtect(QByteArray(1, ch), counters);
    }
    return out;
}

QByteArray xliffDataType(const QString &fileName)
{
    QString extension;
    // Looks at the last four characters at most: "main.cpp" gives "cpp", while "page.html" gives
    // "html" without reaching the dot and ends up as plain text. The comparison below minds the
    // case of letters.
    for (qsizetype i = fileName.size() - 1; i >= 0 && fileName.size() - i <= 4; --i) {
        if (fileName.at(i) == QLatin1Char('.'))
            break;
        extension.prepend(fileName.at(i));
    }
    static const QStringList cTypes{"c", "h", "cc", "ch", "hh"};
    static const QStringList cppTypes{"cpp", "c++", "cxx", "hpp", "hxx", "h++"};
    if (fileName.isEmpty())
        return "plaintext";
    if (cTypes.contains(extension))
        return "c";
    if (cppTypes.contains(extension))
        return "cpp";
    if (extension == QLatin1String("ui"))
        return "x-trolltech-designer-ui";
    return "plaintext";
}

// Attributes cannot hold control characters in any form: they are left out.
QByteArray withoutControlBytes(const QByteArray &bytes)
{
    QByteArray out;
    // The cast matters where char is signed: the bytes of UTF-8 sequences would be negative there
    // and be dropped along with the control characters.
    for (const char ch : bytes)
        if (quint8(ch) >= 0x20)
            out += ch;
    if (out.size() != bytes.size())
        qWarning("XLIFF: control characters left out of the attribute value %s", bytes.constData());
    return out;
}

QByteArray xliffIndent(int n)
{
    return QByteArray(n, ' ');
}

void writeXliffLocation(QByteArray &out, const CatalogEntry &entry, int k)
{
    // An entry without a line writes no location at all, its further places included.
    if (entry.lineNumber() == -1)
        return;
    out += xliffIndent(k) + "<context-group purpose=\"location\"><context context-type=\"linenumber\">"
           + QByteArray::number(entry.lineNumber()) + "</context></context-group>\n";
    // The other places, with their file where it is not the unit's.
    for (const CatalogReference &reference : entry.notes().extraReferences) {
        // The numbering of a throwaway counter: control bytes are taken out of the name first, so
        // no placeholder comes up and the document's own numbers are not touched.
        XliffCounters noPlaceholders;
        out += xliffIndent(k) + "<context-group purpose=\"location\">";
        if (reference.fileName != entry.fileName())
            out += "<context context-type=\"sourcefile\">"
                   + xliffProtect(withoutControlBytes(reference.fileName.toUtf8()), noPlaceholders) + "</context>";
        out += "<context context-type=\"linenumber\">" + QByteArray::number(reference.lineNumber)
               + "</context></context-group>\n";
    }
}

// The fields of Qt's tools, in their namespace.
void writeXliffExtras(QByteArray &out, const QMap<QString, QString> &extras, int k, XliffCounters &counters)
{
    // The name follows a namespace prefix here, so it must not begin with a digit, dot or hyphen;
    // the TS writer can allow these because its names begin with "extra-".
    static const QRegularExpression nameCharacters(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    for (auto it = extras.cbegin(); it != extras.cend(); ++it) {
        // The plural source texts are the later forms' sources.
        if (!nameCharacters.match(it.key()).hasMatch() || it.key() == QLatin1String("po-msgid_plural")
            || it.key() == QLatin1String("po-old_msgid_plural"))
            continue;
        const QByteArray name = "trolltech:" + it.key().toLatin1();
        out += xliffIndent(k) + "<" + name + ">" + xliffProtect(it.value().toUtf8(), counters) + "</" + name + ">\n";
    }
}

// The comment that tells two messages of one source text apart, then the
// developers' and the translator's notes.
void writeXliffComment(QByteArray &out, const CatalogEntry &entry, int k, XliffCounters &counters)
{
    // The comment is a key string in the entry's own encoding, so it goes through xliffText(); the
    // notes below are Unicode texts and are written as UTF-8.
    if (!entry.comment().isEmpty())
        out += xliffIndent(k) + "<context-group><context context-type=\"x-gettext-msgctxt\">"
               + xliffText(entry.comment(), entry.utf8(), counters) + "</context></context-group>\n";
    const CatalogNotes &notes = entry.notes();
    if (!notes.oldComment.isEmpty())
        out += xliffIndent(k) + "<context-group><context context-type=\"x-gettext-previous-msgctxt\">"
               + xliffProtect(notes.oldComment.toUtf8(), counters) + "</context></context-group>\n";
    writeXliffExtras(out, notes.extras, k, counters);
    if (!notes.extraComment.isEmpty())
        out += xliffIndent(k) + "<note annotates=\"source\" from=\"developer\">"
               + xliffProtect(notes.extraComment.toUtf8(), counters) + "</note>\n";
    if (!notes.translatorComment.isEmpty())
        out += xliffIndent(k) + "<note from=\"translator\">" + xliffProtect(notes.translatorComment.toUtf8(), counters)
               + "</note>\n";
}

// Writes one unit: a whole plain message or a single form of a plural one. Calls with the same
// message number count up the form's index, so a plural message with number 3 gives "_msg3[0]" and
// "_msg3[1]", a plain one "_msg3".
void writeXliffUnit(QByteArray &out, const CatalogEntry &entry, const QString &target, int k,
                    XliffCounters &counters)
{
    const int m = counters.nextMessage;
    QByteArray id;
    if (entry.isPlural()) {
        if (m != counters.lastMessage)
            counters.pluralIndex = 0;
        else
            ++counters.pluralIndex;
        id = QByteArray::number(m) + "[" + QByteArray::number(counters.pluralIndex) + "]";
    } else {
        id = QByteArray::number(m);
        counters.pluralIndex = 0;
    }
    counters.lastMessage = m;
    // "_msg": lconvert takes an id without the underscore for a message id of
    // the catalogue's own, which is written as it is.
    const QString ownId = entry.notes().id;
    if (ownId.isEmpty()) {
        out += xliffIndent(k) + "<trans-unit id=\"_msg" + id + "\"";
    } else {
        XliffCounters noPlaceholders;
        QByteArray unitId = xliffProtect(ownId.toUtf8(), noPlaceholders);
        if (entry.isPlural())
            unitId += "[" + QByteArray::number(counters.pluralIndex) + "]";
        out += xliffIndent(k) + "<trans-unit id=\"" + unitId + "\"";
    }
    // The vanished test comes before the obsolete one, as the reader stores vanished messages with
    // the obsolete type too. An unfinished message gets no attribute on the unit, only a state on
    // its target, and that only when there is some text.
    QByteArray state;
    if (entry.isVanished())
        out += " translate=\"no\" approved=\"yes\"";
    else if (entry.type() == CatalogEntry::Obsolete)
        out += " translate=\"no\"";
    else if (entry.type() == CatalogEntry::Finished)
        out += " approved=\"yes\"";
    else if (!target.isEmpty())
        state = " state=\"needs-review-translation\"";
    out += ">\n";
    // A plural's later forms give its plural source texts where it has its
    // own (from a gettext catalogue).
    const QMap<QString, QString> &extras = entry.notes().extras;
    // The first form always shows the message's own source text; only the ones after it may show
    // the plural text.
    const bool laterForm = entry.isPlural() && counters.pluralIndex > 0;
    const QByteArray source = laterForm && extras.contains(QStringLiteral("po-msgid_plural"))
                                  ? xliffProtect(extras.value(QStringLiteral("po-msgid_plural")).toUtf8(), counters)
                                  : xliffText(entry.sourceText(), entry.utf8(), counters);
    // Without "preserve" the reader would fold runs of blanks, and a changed source text would be
    // a different key.
    out += xliffIndent(k + 2) + "<source xml:space=\"preserve\">" + source + "</source>\n";
    // Works on a copy; targetText() makes the opposite change when the file is read.
    QString shownTarget = target;
    shownTarget.replace(QChar(LengthVariantSeparator), QChar(xliffVariantSeparator));
    out += xliffIndent(k + 2) + "<target xml:space=\"preserve\"" + state + ">"
           + xliffProtect(shownTarget.toUtf8(), counters) + "</target>\n";
    // Every form repeats the earlier source text (lconvert reads a form
    // without it as an earlier plural text of its own), but where the
    // message keeps an earlier plural text of its own.
    const QString oldSource = laterForm && extras.contains(QStringLiteral("po-old_msgid_plural"))
                                  ? extras.value(QStringLiteral("po-old_msgid_plural"))
                                  : entry.notes().oldSourceText;
    if (!oldSource.isEmpty())
        out += xliffIndent(k + 2) + "<alt-trans>\n" + xliffIndent(k + 4) + "<source xml:space=\"preserve\">"
               + xliffProtect(oldSource.toUtf8(), counters) + "</source>\n" + xliffIndent(k + 2)
               + "</alt-trans>\n";
    // For a plural message xliffDocument() writes places and comments once, in the group before
    // the units.
    if (!entry.isPlural()) {
        writeXliffLocation(out, entry, k + 2);
        writeXliffComment(out, entry, k + 2, counters);
    }
    out += xliffIndent(k) + "</trans-unit>\n";
}

} // namespace

bool loadXliffFile(MessageCatalog &catalog, const QString &fileName)
{
    QByteArray bytes;
    if (!readCatalogFile(catalog, fileName, &bytes))
        return false;
    XliffReader reader(catalog);
    // The catalogue is filled while the file is parsed; on false the error string is set and
    // entries read before the error may be in it.
    return reader.read(bytes);
}

QByteArray MessageCatalog::xliffDocument(const QString &directory) const
{
    // As the TS writer does: names relative to the file's folder, which
    // loading made absolute; the folder itself stands for no file.
    const QDir dir(directory);
    // XLIFF requires a source language; ours is English unless the TS file
    // it came from said. Read back, it is not taken for one the file named,
    // as Qt's own tools read it.
    const QString sourceLanguage = m_sourceLanguageCode.isEmpty()
                                       ? QStringLiteral("en")
                                       : QString(m_sourceLanguageCode).replace(QLatin1Char('_'), QLatin1Char('-'));
    const auto shownName = [&directory, &dir](const QString &name) {
        // Without a directory the names stay as the catalogue has them.
        if (directory.isEmpty() || name.isEmpty())
            return name;
        QString relative = dir.relativeFilePath(name);
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return relative == QLatin1String(".") ? QString() : relative;
    };
    XliffCounters counters;
    QList<CatalogEntry> entries = entriesInKeyOrder();
    // The sort below is stable, so this reversed key order is what decides between entries with
    // the same file, context and line.
    std::reverse(entries.begin(), entries.end());
    for (CatalogEntry &entry : entries) {
        // The list holds copies, so the shortened names never reach the catalogue itself. The
        // names have to be changed before sorting and grouping, which both compare them.
        entry.setFileName(shownName(entry.fileName()));
        if (entry.notes().extraReferences.isEmpty())
            continue;
        CatalogNotes notes = entry.notes();
        for (CatalogReference &reference : notes.extraReferences)
            reference.fileName = shownName(reference.fileName);
        entry.setNotes(notes);
    }
    auto sortKey = [](const CatalogEntry &e) {
        return e.fileName() + QString::fromLatin1(e.context()) + QString::number(e.lineNumber());
    };
    std::stable_sort(entries.begin(), entries.end(), [&sortKey](const CatalogEntry &a, const CatalogEntry &b) {
        return sortKey(a) < sortKey(b);
    });

    QLocale::Language language;
    QLocale::Territory country;
    languageAndCountry(m_languageCode, &language, &country);

    bool anyExtras = !m_extras.isEmpty();
    // The prefix has to be declared in the root tag, which is written first, so all entries are
    // searched for extra fields beforehand.
    for (const CatalogEntry &entry : entries)
        anyExtras = anyExtras || !entry.notes().extras.isEmpty();
    QByteArray out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                     "<xliff version=\"1.2\" xmlns=\"urn:oasis:names:tc:xliff:document:1.2\"";
    if (anyExtras)
        out += QByteArray(" xmlns:trolltech=\"") + trolltechNamespace + "\"";
    out += ">\n";
    int indent = 2;
    // Standing outside any unit or plural group, these fields are read back as the file's own.
    writeXliffExtras(out, m_extras, indent, counters);
    // "first" is needed because an entry with no file name and an empty context equals the initial
    // values below; without it no file or group would be opened for it.
    bool groupOpen = false, fileOpen = false, first = true;
    QString previousFile;
    QByteArray previousContext;
    for (const CatalogEntry &entry : entries) {
        if (first || entry.context() != previousContext || entry.fileName() != previousFile) {
            // A new file needs a new group as well, and the group has to be closed before the file
            // that holds it.
            if (groupOpen) {
                indent -= 2;
                out += xliffIndent(indent) + "</group>\n";
            }
            if (first || entry.fileName() != previousFile) {
                if (fileOpen) {
                    indent -= 2;
                    out += xliffIndent(indent) + "</body></file>\n";
                }
                XliffCounters noPlaceholders;
                out += xliffIndent(indent) + "<file original=\""
                       + xliffProtect(withoutControlBytes(entry.fileName().toUtf8()), noPlaceholders) + "\" datatype=\""
                       + xliffDataType(entry.fileName()) + "\" source-language=\""
                       + xliffProtect(sourceLanguage.toUtf8(), noPlaceholders) + "\" target-language=\""
                       + xliffProtect(m_languageCode.toUtf8(), noPlaceholders) + "\"><body>\n";
                indent += 2;
                fileOpen = true;
            }
            out += xliffIndent(indent) + "<group restype=\"x-trolltech-linguist-context\" resname=\""
                   + xliffText(withoutControlBytes(entry.context()), entry.utf8(), counters) + "\">\n";
            indent += 2;
            groupOpen = true;
            first = false;
            previousContext = entry.context();
            previousFile = entry.fileName();
        }
        if (entry.isPlural()) {
            // The group takes the id as it is; the units inside add their form's index to it.
            out += xliffIndent(indent) + "<group restype=\"x-gettext-plurals\"";
            if (!entry.notes().id.isEmpty()) {
                XliffCounters noPlaceholders;
                out += " id=\"" + xliffProtect(entry.notes().id.toUtf8(), noPlaceholders) + "\"";
            }
            out += ">\n";
            writeXliffLocation(out, entry, indent + 2);
            writeXliffComment(out, entry, indent + 2, counters);
            const QStringList forms = normalizedTranslations(entry, language, country);
            // A plural message without translations still writes one unit with an empty target, as
            // its source text would be lost otherwise.
            if (forms.isEmpty())
                writeXliffUnit(out, entry, QString(), indent + 2, counters);
            for (const QString &form : forms)
                writeXliffUnit(out, entry, form, indent + 2, counters);
            out += xliffIndent(indent) + "</group>\n";
        } else {
            writeXliffUnit(out, entry, entry.translation(), indent, counters);
        }
        // Only after all forms are out: writeXliffUnit() takes an unchanged number to mean another
        // form of the same message.
        ++counters.nextMessage;
    }
    // The loop closes a group or file only when the next one begins, so the last ones are closed
    // here. With no entries nothing was opened and both tests fail.
    if (groupOpen) {
        indent -= 2;
        out += xliffIndent(indent) + "</group>\n";
    }
    if (fileOpen) {
        indent -= 2;
        out += xliffIndent(indent) + "</body></file>\n";
    }
    out += "</xliff>\n";
    return out;
}
