// TS catalogue files (version 1.1): the reader over a pull parser, and the
// writer, which produces the bytes itself so that non-UTF-8 key strings come
// back byte for byte whatever the catalogue's codec.
#include "traductor/catalog/CatalogFormats.h"
#include "traductor/catalog/MessageCatalog.h"
#include "traductor/catalog/Numerus.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// Collects the text since the last start tag in m_accum; the end tag decides which field it goes
// to, and the end of a message turns the fields into one entry. Entries and the codec reach the
// catalogue at once, the languages, dependencies and file extras only after a parse without error,
// so a failed read can leave entries behind.
class TsReader
{
public:
    explicit TsReader(MessageCatalog &catalog) : m_catalog(catalog) {}

    bool read(const QByteArray &bytes)
    {
        QXmlStreamReader xml(bytes);
        // Elements are matched by the names as written, so a prefix without a declaration is no
        // error here.
        xml.setNamespaceProcessing(false);
        // An error ends the loop as well, since atEnd() is true from then on; hasError() below
        // tells the two endings apart.
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                startElement(xml.qualifiedName(), xml.attributes());
                break;
            case QXmlStreamReader::EndElement:
                endElement(xml.qualifiedName());
                break;
            case QXmlStreamReader::Characters:
                {
                    // The parser may give one text in several pieces, hence the appending. A
                    // carriage return meant as content comes as a byte element, which
                    // startElement() adds without this filter.
                    QString text = xml.text().toString();
                    text.remove(QLatin1Char('\r'));
                    m_accum += text;
                }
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
        m_catalog.setLanguageCode(m_language);
        m_catalog.setSourceLanguageCode(m_sourceLanguage);
        m_catalog.setDependencies(m_dependencies);
        m_catalog.setExtras(m_extras);
        return true;
    }

private:
    static bool utf8Attribute(const QXmlStreamAttributes &attributes)
    {
        // The first of the two attributes decides, whichever it is; an element with neither counts
        // as not UTF-8. The writer uses "encoding".
        for (const QXmlStreamAttribute &attribute : attributes) {
            if (attribute.qualifiedName() == QLatin1String("utf8"))
                return attribute.value() == QLatin1String("true");
            if (attribute.qualifiedName() == QLatin1String("encoding"))
                return attribute.value() == QLatin1String("UTF-8");
        }
        return false;
    }

    void startElement(QStringView name, const QXmlStreamAttributes &attributes)
    {
        // Has to return before m_accum is cleared at the end, because the element stands in the
        // middle of a text: an "a", a byte element of "x7" and a "b" give three characters. "x1f"
        // and "31" both mean code 31; zero, unreadable values and codes past 0x10FFFF add nothing.
        if (name == QLatin1String("byte")) {
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (attribute.qualifiedName() != QLatin1String("value"))
                    continue;
                QStringView value = attribute.value();
                bool ok = false;
                uint code = value.startsWith(QLatin1Char('x')) ? value.mid(1).toUInt(&ok, 16)
                                                                : value.toUInt(&ok, 10);
                if (ok && code != 0 && code <= 0x10FFFF)
                    m_accum += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
            }
            return;
        }
        // Drops the line break and indent before the variant, and leaves the variants gathered so
        // far alone.
        if (name == QLatin1String("lengthvariant")) {
            m_accum.clear();
            return;
        }
        if (name == QLatin1String("TS")) {
            m_language = attributes.value(QLatin1String("language")).toString();
            m_sourceLanguage = attributes.value(QLatin1String("sourcelanguage")).toString();
        } else if (name == QLatin1String("dependency")) {
            const QString catalog = attributes.value(QLatin1String("catalog")).toString();
            if (!catalog.isEmpty())
                m_dependencies.append(catalog);
        } else if (name == QLatin1String("context")) {
            // The name read next stays in m_context for all messages up to the next context, so
            // the message branch does not touch it.
            m_context.clear();
            m_source.clear();
            m_comment.clear();
            m_translations.clear();
            m_contextIsUtf8 = utf8Attribute(attributes);
        } else if (name == QLatin1String("message")) {
            // Every field of the message before is reset, as elements may be missing: without this
            // a message that has no comment would take over its neighbour's and get a different
            // key.
            m_inMessage = true;
            m_type = CatalogEntry::Finished;
            m_vanished = false;
            m_notes = CatalogNotes();
            m_notes.id = attributes.value(QLatin1String("id")).toString();
            m_source.clear();
            m_comment.clear();
            m_translations.clear();
            m_locations.clear();
            m_messageIsUtf8 = utf8Attribute(attributes);
            m_numerus = attributes.value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("location")) {
            if (m_inMessage) {
                // A location without a file name is in the file of the one
                // before it; its line may count from that one's ("+5").
                const QStringView line = attributes.value(QLatin1String("line"));
                // With a previous line of 12, "+5" gives 17 and "-3" gives 9; for the first
                // location the count starts at 0. A line that is no number becomes -1, which the
                // writer leaves out.
                const int previousLine = m_locations.isEmpty() ? 0 : m_locations.last().lineNumber;
                bool ok = false;
                int number = line.toInt(&ok);
                if (ok && (line.startsWith(QLatin1Char('+')) || line.startsWith(QLatin1Char('-'))))
                    number += previousLine;
                const QString file = attributes.hasAttribute(QLatin1String("filename"))
                                         ? attributes.value(QLatin1String("filename")).toString()
                                         : (m_locations.isEmpty() ? QString() : m_locations.last().fileName);
                m_locations.append({file, ok ? number : -1});
            }
        } else if (name == QLatin1String("translation") || name == QLatin1String("numerusform")) {
            // Each plural form starts with its own list, so variants of one form cannot run into
            // the next.
            m_variants.clear();
        }
        // An unknown type counts as finished. "vanished" is stored as obsolete plus a flag, and
        // tsDocument() tests that flag first to write the same word again.
        if (name == QLatin1String("translation")) {
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (attribute.qualifiedName() != QLatin1String("type"))
                    continue;
                if (attribute.value() == QLatin1String("unfinished"))
                    m_type = CatalogEntry::Unfinished;
                else if (attribute.value() == QLatin1String("obsolete"))
                    m_type = CatalogEntry::Obsolete;
                else if (attribute.value() == QLatin1String("vanished")) {
                    m_type = CatalogEntry::Obsolete;
                    m_vanished = true;
                }
                else
                    m_type = CatalogEntry::Finished;
            }
        }
        // From here m_accum holds only what follows this start tag, which keeps the layout between
        // elements out of the texts.
        m_accum.clear();
    }

    // Texts beyond Latin-1 in an entry that is not UTF-8 would be lost as
    // "?": such an entry is stored as UTF-8 instead.
    void keyBytes(bool utf8, const QString &context, const QString &source, const QString &comment,
                  QByteArray *c, QByteArray *s, QByteArray *m, bool *asUtf8) const
    {
        // The entry has one encoding flag for all three strings, so a single text that does not
        // fit moves the others to UTF-8 too: with the source "žába" even the plain context "Main"
        // is stored as UTF-8, where its bytes are the same.
        if (!utf8) {
            *c = latin1BytesOrNull(context);
            *s = latin1BytesOrNull(source);
            *m = latin1BytesOrNull(comment);
            if (!c->isNull() && !s->isNull() && !m->isNull()) {
                *asUtf8 = false;
                return;
            }
        }
        *c = context.toUtf8();
        *s = source.toUtf8();
        *m = comment.toUtf8();
        *asUtf8 = true;
    }

    // The text of a translation or a plural form: its length variants, when
    // it has some, joined as the catalogue holds them.
    QString translationText()
    {
        // Without variants the text is m_accum; with them m_accum also holds layout after the last
        // one, so only the list counts. The list is emptied on the way, so a second call would not
        // give the same text.
        if (m_variants.isEmpty())
            return m_accum;
        const QString text = m_variants.join(QChar(LengthVariantSeparator));
        m_variants.clear();
        return text;
    }

    void endElement(QStringView name)
    {
        if (name == QLatin1String("lengthvariant")) {
            m_variants.append(m_accum);
            return;
        }
        // "extra-po-flags" is kept as "po-flags", and writeTsExtras() puts the prefix back.
        // "extracomment" has no hyphen there and goes on to its own branch.
        if (name.startsWith(QLatin1String("extra-"))) {
            const QString field = name.mid(6).toString();
            if (m_inMessage)
                m_notes.extras.insert(field, m_accum);
            else
                m_extras.insert(field, m_accum);
            return;
        }
        if (name == QLatin1String("codec") || name == QLatin1String("defaultcodec")) {
            m_catalog.setCodec(m_accum.toLatin1());
        } else if (name == QLatin1String("name")) {
            m_context = m_accum;
        } else if (name == QLatin1String("source")) {
            m_source = m_accum;
        } else if (name == QLatin1String("oldsource")) {
            m_notes.oldSourceText = m_accum;
        } else if (name == QLatin1String("oldcomment")) {
            m_notes.oldComment = m_accum;
        } else if (name == QLatin1String("extracomment")) {
            m_notes.extraComment = m_accum;
        } else if (name == QLatin1String("translatorcomment")) {
            m_notes.translatorComment = m_accum;
        } else if (name == QLatin1String("userdata")) {
            m_notes.userData = m_accum;
        } else if (name == QLatin1String("comment")) {
            // Outside a message the comment belongs to the context. It is stored as an entry whose
            // source text is ContextComment, which tsDocument() takes out of the messages again;
            // the context's name has to come before it in the file.
            if (m_inMessage) {
                m_comment = m_accum;
            } else {
                QByteArray c, s, m;
                bool utf8 = false;
                keyBytes(m_contextIsUtf8, m_context, QString(), m_accum, &c, &s, &m, &utf8);
                m_catalog.insert(CatalogEntry(c, ContextComment, m, QString(), 0, QStringList(), utf8,
                                              CatalogEntry::Unfinished, false));
            }
        } else if (name == QLatin1String("numerusform")) {
            // A plural form makes the message plural even if its start tag did not say so.
            m_translations.append(translationText());
            m_numerus = true;
        } else if (name == QLatin1String("translation")) {
            // After plural forms the text here is only the layout around them. A plain message
            // gets exactly one translation, empty if need be.
            if (m_translations.isEmpty())
                m_translations.append(translationText());
        } else if (name == QLatin1String("message")) {
            QByteArray c, s, m;
            bool utf8 = false;
            keyBytes(m_messageIsUtf8, m_context, m_source, m_comment, &c, &s, &m, &utf8);
            // The first location becomes the entry's own and the others go into its notes. Without
            // a location the entry has no file and line -1.
            const CatalogReference first = m_locations.isEmpty() ? CatalogReference{QString(), -1}
                                                                 : m_locations.first();
            CatalogEntry entry(c, s, m, first.fileName, first.lineNumber, m_translations, utf8, m_type, m_numerus);
            entry.setVanished(m_vanished);
            m_notes.extraReferences = m_locations.mid(1);
            entry.setNotes(m_notes);
            m_catalog.insert(entry);
            // From here on an "extra-" element or a comment belongs to the file or the context
            // again.
            m_inMessage = false;
        }
    }

    // Not owned: the catalogue has to outlive the reader.
    MessageCatalog &m_catalog;
    CatalogEntry::Type m_type = CatalogEntry::Finished;
    bool m_vanished = false;
    CatalogNotes m_notes;
    // Decides whether comments, locations and extras belong to a message; set at its start tag and
    // unset once its entry is inserted.
    bool m_inMessage = false;
    QString m_language;
    QString m_sourceLanguage;
    QStringList m_dependencies;
    QString m_context;
    QString m_source;
    QString m_comment;
    QStringList m_translations;
    QList<CatalogReference> m_locations;
    // Variants of the translation or plural form being read; empty when it has a single text.
    QStringList m_variants;
    QMap<QString, QString> m_extras;
    QString m_accum;
    bool m_contextIsUtf8 = false;
    bool m_messageIsUtf8 = false;
    bool m_numerus = false;
};

} // namespace

bool loadTsFile(MessageCatalog &catalog, const QString &fileName)
{
    QByteArray bytes;
    if (!readCatalogFile(catalog, fileName, &bytes))
        return false;
    TsReader reader(catalog);
    return reader.read(bytes);
}

// XML 1.0 cannot hold most codes below 0x20 even as references, so those take an element of their
// own: 7 becomes a byte element of "x7", while 0xE9 becomes the reference "&#xe9;". The reader
// turns both back into the character.
QByteArray tsByteReference(int code)
{
    if (code <= 0x20)
        return "<byte value=\"x" + QByteArray::number(code, 16) + "\"/>";
    return "&#x" + QByteArray::number(code, 16) + ";";
}

// Bytes from 0x80 up pass unchanged, which keeps UTF-8 sequences whole. A line feed stays as it
// is, but a tab or carriage return becomes a byte element.
QByteArray tsProtectXml(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char ch : bytes) {
        const quint8 c = quint8(ch);
        switch (c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default:
            if (c < 0x20 && c != 0x0A)
                out += tsByteReference(c);
            else
                out += ch;
        }
    }
    return out;
}

// The document is declared as UTF-8, so the high bytes of a Latin-1 key string go out as
// references; Latin-1 codes are also the Unicode ones, so 0xE9 as "&#xe9;" comes back as the same
// byte. Escaping has to come first: the other way round the reference's own "&" would be escaped.
QByteArray tsText(const QByteArray &bytes, bool utf8)
{
    const QByteArray protectedBytes = tsProtectXml(bytes);
    if (utf8)
        return protectedBytes;
    QByteArray out;
    out.reserve(protectedBytes.size());
    for (const char ch : protectedBytes) {
        const quint8 c = quint8(ch);
        if (c > 0x7E)
            out += tsByteReference(c);
        else
            out += ch;
    }
    return out;
}

namespace {

// The rest of a translation's (or plural form's) start tag and its text: the
// length variants, when there are some, one element each.
QByteArray tsTranslationText(const QString &text, const QByteArray &indent)
{
    if (!text.contains(QChar(LengthVariantSeparator)))
        return ">" + tsProtectXml(text.toUtf8());
    QByteArray out = " variants=\"yes\">\n";
    for (const QString &variant : text.split(QChar(LengthVariantSeparator)))
        out += indent + "    <lengthvariant>" + tsProtectXml(variant.toUtf8()) + "</lengthvariant>\n";
    // The indent puts the caller's end tag on a line of its own; the reader ignores that layout
    // once there are variants.
    return out + indent;
}

// A field whose name does not pass the test is left out without a word; the others come in the
// map's key order, so the same fields give the same bytes.
void writeTsExtras(QByteArray &out, const QMap<QString, QString> &extras, const QByteArray &indent)
{
    for (auto it = extras.cbegin(); it != extras.cend(); ++it) {
        // The name becomes part of an element's name: only what XML names hold.
        static const QRegularExpression nameCharacters(QStringLiteral("^[A-Za-z0-9_.-]+$"));
        if (!nameCharacters.match(it.key()).hasMatch())
            continue;
        const QByteArray name = "extra-" + it.key().toLatin1();
        out += indent + "<" + name + ">" + tsProtectXml(it.value().toUtf8()) + "</" + name + ">\n";
    }
}

} // namespace

// Walks the entries in key order, one context at a time, and writes each context's messages in the
// order of their slot index. File names become relative to the given directory.
QByteArray MessageCatalog::tsDocument(const QString &directory) const
{
    QByteArray out;
    out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS><TS version=\"1.1\"";
    if (!m_languageCode.isEmpty() && m_languageCode != QLatin1String("C"))
        out += " language=\"" + tsProtectXml(m_languageCode.toUtf8()) + "\"";
    if (!m_sourceLanguageCode.isEmpty() && m_sourceLanguageCode != QLatin1String("C"))
        out += " sourcelanguage=\"" + tsProtectXml(m_sourceLanguageCode.toUtf8()) + "\"";
    out += ">\n";
    if (!m_dependencies.isEmpty()) {
        out += "<dependencies>\n";
        for (const QString &catalog : m_dependencies)
            out += "<dependency catalog=\"" + tsProtectXml(catalog.toUtf8()) + "\"/>\n";
        out += "</dependencies>\n";
    }
    // The element is written only for a codec other than ISO-8859-1; reading a file without it
    // leaves the catalogue's codec as it was.
    if (m_codecName != "ISO-8859-1")
        out += "<defaultcodec>" + tsProtectXml(m_codecName) + "</defaultcodec>\n";
    writeTsExtras(out, m_extras, "    ");

    QLocale::Language language;
    QLocale::Territory country;
    languageAndCountry(m_languageCode, &language, &country);
    const QDir dir(directory);

    auto it = m_entries.begin();
    while (it != m_entries.end()) {
        // A copy, because the inner loop moves the iterator past this context. That loop relies on
        // the entries of one context being adjacent in the map; otherwise the context would be
        // written more than once.
        const QByteArray context = it->first.context;
        bool contextIsUtf8 = it->second.entry.utf8();
        QByteArray contextComment;
        std::vector<const Slot *> collected;
        for (; it != m_entries.end() && it->first.context == context; ++it) {
            const CatalogEntry &entry = it->second.entry;
            // The context's comment comes out of its special entry, together with the encoding its
            // name is then written in. Without one, the first entry of the context decides the
            // encoding.
            if (entry.sourceText() == ContextComment) {
                if (entry.type() != CatalogEntry::Obsolete) {
                    contextIsUtf8 = entry.utf8();
                    contextComment = entry.comment();
                }
            } else {
                collected.push_back(&it->second);
            }
        }
        std::sort(collected.begin(), collected.end(),
                  [](const Slot *a, const Slot *b) { return a->index < b->index; });

        out += "<context";
        if (contextIsUtf8)
            out += " encoding=\"UTF-8\"";
        out += ">\n    <name>" + tsText(context, contextIsUtf8) + "</name>\n";
        if (!contextComment.isEmpty())
            out += "    <comment>" + tsText(contextComment, contextIsUtf8) + "</comment>\n";

        for (const Slot *slot : collected) {
            const CatalogEntry &entry = slot->entry;
            // An obsolete message with no translation has nothing worth keeping and disappears
            // when the file is saved.
            if (entry.type() == CatalogEntry::Obsolete && entry.translation().isEmpty())
                continue;
            const CatalogNotes &notes = entry.notes();
            out += "    <message";
            if (!notes.id.isEmpty())
                out += " id=\"" + tsProtectXml(notes.id.toUtf8()) + "\"";
            if (entry.utf8())
                out += " encoding=\"UTF-8\"";
            if (entry.isPlural())
                out += " numerus=\"yes\"";
            out += ">\n";
            // A place without a file or with a negative line is skipped. From the directory /p/ts
            // the file /p/src/a.cpp is written as "../src/a.cpp", always with forward slashes.
            const auto writeLocation = [&out, &dir](const QString &fileName, int line) {
                if (fileName.isEmpty() || line < 0)
                    return;
                QString path = dir.relativeFilePath(fileName);
                path.replace(QLatin1Char('\\'), QLatin1Char('/'));
                out += "        <location filename=\"" + tsProtectXml(path.toUtf8()) + "\" line=\""
                       + QByteArray::number(line) + "\"/>\n";
            };
            writeLocation(entry.fileName(), entry.lineNumber());
            for (const CatalogReference &reference : notes.extraReferences)
                writeLocation(reference.fileName, reference.lineNumber);
            out += "        <source>" + tsText(entry.sourceText(), entry.utf8()) + "</source>\n";
            if (!notes.oldSourceText.isEmpty())
                out += "        <oldsource>" + tsProtectXml(notes.oldSourceText.toUtf8()) + "</oldsource>\n";
            if (!entry.comment().isEmpty())
                out += "        <comment>" + tsText(entry.comment(), entry.utf8()) + "</comment>\n";
            if (!notes.oldComment.isEmpty())
                out += "        <oldcomment>" + tsProtectXml(notes.oldComment.toUtf8()) + "</oldcomment>\n";
            if (!notes.extraComment.isEmpty())
                out += "        <extracomment>" + tsProtectXml(notes.extraComment.toUtf8()) + "</extracomment>\n";
            if (!notes.translatorComment.isEmpty())
                out += "        <translatorcomment>" + tsProtectXml(notes.translatorComment.toUtf8())
                       + "</translatorcomment>\n";
            out += "        <translation";
            // The vanished test has to stand before the obsolete one, since the reader gives
            // vanished messages the obsolete type as well. A finished message gets no type.
            if (entry.type() == CatalogEntry::Unfinished)
                out += " type=\"unfinished\"";
            else if (entry.isVanished())
                out += " type=\"vanished\"";
            else if (entry.type() == CatalogEntry::Obsolete)
                out += " type=\"obsolete\"";
            if (entry.isPlural()) {
                out += ">\n";
                const QStringList forms = normalizedTranslations(entry, language, country);
                // At least one form is written, an empty one if need be, so a plural message
                // without translations keeps the element.
                for (qsizetype i = 0; i < qMax<qsizetype>(1, forms.size()); ++i) {
                    out += "            <numerusform";
                    out += tsTranslationText(i < forms.size() ? forms.at(i) : QString(), "            ");
                    out += "</numerusform>\n";
                }
                out += "        ";
            } else {
                out += tsTranslationText(entry.translation(), "        ");
            }
            out += "</translation>\n";
            if (!notes.userData.isEmpty())
                out += "        <userdata>" + tsProtectXml(notes.userData.toUtf8()) + "</userdata>\n";
            writeTsExtras(out, notes.extras, "        ");
            out += "    </message>\n";
        }
        out += "</context>\n";
    }
    out += "</TS>\n";
    return out;
}
