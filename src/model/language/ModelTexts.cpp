/*
 * Reduces the texts of language entries to SHA-256 digests and finds out later which entries still
 * match them. Adding an entry stores one digest of it as a whole and one of each text in it; both
 * kinds share the set m_digests, which is written to a file of the site folder and read back from
 * there. The queries run the same digest functions over a site's entries, so serialising, dropping
 * the language and cutting into texts must stay the same between writing and comparing, or nothing
 * matches. With an empty set the queries return empty lists.
 */
#include "model/language/ModelTexts.h"

#include "core/files/CheckedSave.h"
#include "core/web/HtmlText.h"
#include "model/component/WysiwygComponentData.h"
#include "model/generation/PublishedLanguage.h"
#include "model/language/LanguageDependantDataList.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

namespace {

// A digest file holds a few hundred lines; anything far larger is not ours.
constexpr qint64 largestFile = 4 * 1024 * 1024;

// Passed to toXml for the text that digestOf hashes, so another name here could keep stored entry
// digests from matching.
const QString dumpTag = QStringLiteral("dump");

// A text's digest is told from an entry's by its mark.
constexpr char textMark = 't';

// Values of an entry's stored form that are no words: numbers, colours,
// flags.
bool isWordless(const QString &value)
{
    // "#fff" and "#1a2b3c4d" match as colours; "#ab" is too short and counts as a text because of
    // its letters.
    static const QRegularExpression colour(QStringLiteral("^#[0-9a-fA-F]{3,8}$"));
    if (value == QLatin1String("true") || value == QLatin1String("false") || colour.match(value).hasMatch())
        return true;
    // One letter is enough to make a text: "12 px" is one, while "12.5", "-" and an empty value
    // are wordless.
    for (const QChar c : value)
        if (c.isLetter())
            return false;
    return true;
}

// A text as the visitor reads it: the program's text markup left out.
QString readable(const QString &text)
{
    QString shown = text;
    if (shown.startsWith(QLatin1String("<tmsrl_text"))) {
        static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
        // Tags go before the entities are decoded, so that an encoded "&lt;b&gt;" stays visible as
        // "<b>" instead of being removed as a tag.
        shown.remove(tag);
        shown = decodeHtmlEntities(shown);
    }
    shown = shown.simplified();
    constexpr int longest = 80;
    // A text of 81 characters or more keeps its first 79 and gets the ellipsis, which makes
    // exactly 80.
    if (shown.size() > longest)
        shown = shown.left(longest - 1) + QChar(0x2026);
    return shown;
}

// An entry of a page's or the site's texts equal to a new one holds nothing.
bool isBlank(const LanguageDependantData &entry)
{
    std::unique_ptr<LanguageDependantData> blank =
        XmlMapping::createInstanceOf<LanguageDependantData>(entry.className());
    // Without a blank object to compare with, the entry counts as holding something.
    if (!blank)
        return false;
    // The blank one takes the entry's language, so that the code alone cannot make the two differ.
    blank->setLanguage(entry.language());
    return blank->isEqual(entry);
}

} // namespace

namespace {

// A copy of the entry without its language code: the model's English copied
// into German is still the model's.
std::unique_ptr<XmlMapping> withoutLanguage(const XmlMapping &entry)
{
    // The code is cleared in a clone, so the caller's entry keeps its own.
    std::unique_ptr<XmlMapping> copy = entry.clone();
    if (auto *component = dynamic_cast<WysiwygLanguageData *>(copy.get()))
        component->setLang(QString());
    else if (auto *texts = dynamic_cast<LanguageDependantData *>(copy.get()))
        texts->setLanguage(QString());
    return copy;
}

} // namespace

QByteArray ModelTexts::digestOf(const XmlMapping &entry)
{
    std::unique_ptr<XmlMapping> copy = withoutLanguage(entry);
    if (!copy)
        return QByteArray();
    // The hex form has 64 characters, the length read() expects of an entry's digest.
    return QCryptographicHash::hash(copy->toXml(dumpTag).toUtf8(), QCryptographicHash::Sha256).toHex();
}

// Walks the XML with a stack of places. For a root "dump" with two "item" children titled A and B,
// the result holds "dump[0]/item[0]@title" with A and "dump[0]/item[1]@title" with B, so entries
// of two languages can be compared place by place.
QHash<QString, QString> ModelTexts::textsOf(const XmlMapping &entry)
{
    QHash<QString, QString> texts;
    std::unique_ptr<XmlMapping> copy = withoutLanguage(entry);
    if (!copy)
        return texts;
    QXmlStreamReader reader(copy->toXml(dumpTag));
    // The place of an element: its name and rank among its siblings of that
    // name, under its parent's place.
    QStringList places;
    // One level exists from the start to count the root element, so ranks.last() is valid before
    // the first element opens.
    QList<QHash<QString, int>> ranks(1);
    // atEnd() is also true after a parse error: malformed XML ends the loop, and the texts
    // gathered until then are returned.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QString name = reader.name().toString();
            // A name not yet seen starts at 0, and the increment prepares the rank of its next
            // sibling.
            const int rank = ranks.last()[name]++;
            places.append((places.isEmpty() ? QString() : places.last() + QLatin1Char('/')) + name
                          + QLatin1Char('[') + QString::number(rank) + QLatin1Char(']'));
            ranks.append(QHash<QString, int>());
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                const QString value = attribute.value().toString();
                if (attribute.name() != QLatin1String("class") && !isWordless(value))
                    texts.insert(places.last() + QLatin1Char('@') + attribute.name().toString(), value);
            }
        } else if (reader.isEndElement()) {
            if (!places.isEmpty())
                places.removeLast();
            if (ranks.size() > 1)
                ranks.removeLast();
        } else if (reader.isCharacters() && !reader.isWhitespace() && !places.isEmpty()) {
            const QString value = reader.text().toString();
            // An element's text may arrive in several pieces, for example around a child element;
            // they are joined under one place, each piece being judged for words on its own.
            if (!isWordless(value))
                texts[places.last()] += value;
        }
    }
    return texts;
}

QByteArray ModelTexts::textDigest(const QString &text)
{
    // The mark and 64 hex digits make 65 characters, the other length read() accepts.
    return textMark + QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex();
}

void ModelTexts::addEntry(const XmlMapping &entry)
{
    // The digest of the whole entry serves leftAmong, those of the single texts serve textsLeft.
    // The place of a text is not hashed, so a model text is recognised wherever it stands.
    m_digests.insert(digestOf(entry));
    const QHash<QString, QString> texts = textsOf(entry);
    for (const QString &text : texts)
        m_digests.insert(textDigest(text));
}

ModelTexts ModelTexts::read(const QString &siteFolder)
{
    ModelTexts texts;
    QFile file(siteFolder + QLatin1Char('/') + fileName());
    // The size is checked before readAll, so an oversized file is never loaded; it gives an empty
    // set, as a missing one does.
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestFile)
        return texts;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QByteArray digest = line.trimmed();
        // Lines of another length are skipped, among them the empty one after the final newline.
        if (digest.size() == 64 || (digest.size() == 65 && digest.startsWith(textMark)))
            texts.m_digests.insert(digest);
    }
    return texts;
}

bool ModelTexts::write(const QString &siteFolder) const
{
    // The order of a QSet can change from run to run; sorting makes equal sets give equal bytes.
    QList<QByteArray> lines(m_digests.cbegin(), m_digests.cend());
    std::sort(lines.begin(), lines.end());
    QByteArray bytes = lines.join('\n');
    bytes += '\n';
    return CheckedSave::writeFile(siteFolder + QLatin1Char('/') + fileName(), bytes);
}

void ModelTexts::addComponent(const WysiwygComponentData &component)
{
    // An entry without texts of its own is left out here, and the queries treat it as blank by the
    // same test.
    for (const WysiwygLanguageData *entry : component.languageDataList().list())
        if (PublishedLanguage::hasOwnTexts(component, entry->lang()))
            addEntry(*entry);
}

void ModelTexts::addTexts(const LanguageDependantDataList &texts)
{
    // With the language removed, blank entries of a class share one digest; storing it would make
    // untouched entries look like the model's.
    for (const LanguageDependantData *entry : texts.list())
        if (!isBlank(*entry))
            addEntry(*entry);
}

namespace {

// The languages of the entries that hold the model's words, when another
// entry holds the user's own; blank entries count for neither.
template <typename Entries, typename IsBlank, typename CodeOf, typename DigestOf>
QStringList leftAmong(const QSet<QByteArray> &model, const Entries &entries, IsBlank isBlank, CodeOf codeOf,
                      DigestOf digestOf)
{
    if (model.isEmpty())
        return {};
    QStringList left;
    bool ownElsewhere = false;
    for (const auto *entry : entries) {
        if (isBlank(*entry))
            continue;
        if (model.contains(digestOf(*entry)))
            left << codeOf(*entry);
        else
            ownElsewhere = true;
    }
    // If German matches the model and English does not, the result is German. If both match,
    // nothing has been replaced yet and the result is empty.
    return ownElsewhere ? left : QStringList();
}

} // namespace

namespace {

// The texts of the model the entries hold where another entry holds the
// user's own at the same place; blank entries count for neither.
template <typename Entries, typename IsBlank, typename CodeOf, typename TextsOf, typename IsModel>
QList<ModelTexts::Left> textsLeftAmong(const Entries &entries, IsBlank isBlank, CodeOf codeOf, TextsOf textsOf,
                                       IsModel isModel)
{
    // Each entry is parsed once here, since the loops below compare every entry with the others.
    QList<std::pair<QString, QHash<QString, QString>>> written;
    for (const auto *entry : entries)
        if (!isBlank(*entry))
            written.append({codeOf(*entry), textsOf(*entry)});
    QList<ModelTexts::Left> left;
    for (const auto &[code, texts] : std::as_const(written)) {
        // The keys of a hash come in no fixed order; sorting them gives the same list for the same
        // entries.
        QStringList places = texts.keys();
        std::sort(places.begin(), places.end());
        for (const QString &place : std::as_const(places)) {
            const QString text = texts.value(place);
            if (!isModel(text))
                continue;
            for (const auto &[otherCode, otherTexts] : std::as_const(written)) {
                const QString other = otherTexts.value(place);
                // A place the other entry lacks gives an empty text, which does not count as the
                // user's own.
                if (otherCode != code && !other.trimmed().isEmpty() && !isModel(other)) {
                    left.append({code, readable(text)});
                    // One other language with an own text is enough; going on would report the
                    // same text again.
                    break;
                }
            }
        }
    }
    return left;
}

// Languages found by whole entries come first; those found by a single text follow, each added
// once.
QStringList withLanguagesOf(QStringList languages, const QList<ModelTexts::Left> &texts)
{
    for (const ModelTexts::Left &text : texts)
        if (!languages.contains(text.language))
            languages << text.language;
    return languages;
}

} // namespace

QList<ModelTexts::Left> ModelTexts::textsLeft(const WysiwygComponentData &component) const
{
    if (m_digests.isEmpty())
        return {};
    return textsLeftAmong(
        component.languageDataList().list(),
        [&component](const WysiwygLanguageData &entry) {
            return !PublishedLanguage::hasOwnTexts(component, entry.lang());
        },
        [](const WysiwygLanguageData &entry) { return entry.lang(); }, &ModelTexts::textsOf,
        [this](const QString &text) { return m_digests.contains(textDigest(text)); });
}

QList<ModelTexts::Left> ModelTexts::textsLeft(const LanguageDependantDataList &texts) const
{
    if (m_digests.isEmpty())
        return {};
    return textsLeftAmong(
        texts.list(), [](const LanguageDependantData &entry) { return isBlank(entry); },
        [](const LanguageDependantData &entry) { return entry.language(); }, &ModelTexts::textsOf,
        [this](const QString &text) { return m_digests.contains(textDigest(text)); });
}

QStringList ModelTexts::leftInModel(const WysiwygComponentData &component) const
{
    // An entry with one label changed no longer matches as a whole, but its language is still
    // listed if another of its labels is the model's and is replaced elsewhere.
    return withLanguagesOf(leftAmong(
        m_digests, component.languageDataList().list(),
        [&component](const WysiwygLanguageData &entry) {
            return !PublishedLanguage::hasOwnTexts(component, entry.lang());
        },
        [](const WysiwygLanguageData &entry) { return entry.lang(); }, &ModelTexts::digestOf),
        textsLeft(component));
}

QStringList ModelTexts::leftInModel(const LanguageDependantDataList &texts) const
{
    return withLanguagesOf(leftAmong(
                               m_digests, texts.list(), [](const LanguageDependantData &entry) { return isBlank(entry); },
                               [](const LanguageDependantData &entry) { return entry.language(); },
                               &ModelTexts::digestOf),
                           textsLeft(texts));
}
