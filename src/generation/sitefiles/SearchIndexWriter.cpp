#include "generation/sitefiles/SearchIndexWriter.h"

#include "core/general/TextFunctions.h"
#include "generation/sitefiles/StampedFileForm.h"
#include "core/web/HtmlText.h"
#include "core/web/JsText.h"
#include "model/generation/ProjectGeneration.h"
#include "model/generation/SiteFileRecord.h"
#include "model/collect/SearchIndexItemSource.h"
#include "model/component/TmsrlDataGeneric.h"
#include "model/component/TmsrlLanguageDataGeneric.h"
#include "model/collect/SearchWords.h"
#include "model/language/LanguageDependantDataPage.h"
#include "model/language/ProjectLanguages.h"
#include "model/sitedata/AtomicWrite.h"
#include "model/sitedata/PageSearchIndex.h"
#include "model/sitedata/SearchIndex.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QCryptographicHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace {

struct Info
{
    QString ref;
    QString url;
    int type = -1;
    QString image;
    QSize imageSize{-1, -1};
    QString language;
    QString title;
    QString description;
    QString keywords;
};

// What the forms one update writes have in common. A page's postings in
// a language, and the information entry of a page key in the script or
// the XML form, are the same in every form that lists them: the script
// form of each language lists the words every language shares, and the
// XML form lists them all. Each is made once per update and taken as it is
// by the other forms.
struct SharedWork
{
    QHash<QString, SearchIndexPostings> postings; // page id, '\n', language
    // 's' (script) or 'x' (XML) and the page key; none: the key has no
    // entry.
    QHash<QString, std::optional<QByteArray>> entries;
    QHash<QString, QString> normalized; // a text -> its words longer than 2
    // 's' or 'x', page name, "|" language -> the page's address in that
    // language, which its sub-objects' entries share.
    QHash<QString, QString> urls;
    // The word keys and page keys the update's postings name, each text
    // once: every page that names a word holds that one text, and so do
    // the merges of every form, where texts built equal would each take
    // their own room.
    QSet<QString> keys;
};

// The text equal to key that the update already holds, or key, now held.
QString interned(SharedWork *shared, QString key)
{
    if (!shared)
        return key;
    return *shared->keys.insert(std::move(key));
}

// XML attribute values: markup characters, line feeds and non-ASCII as
// references.
QString attr(const QString &text)
{
    return htmlEntities(text);
}

QStringList indexedPages(WebProject &project)
{
    QStringList ids = project.pageIds(OpenSite::Pages);
    const SearchIndexationSettings &settings = project.generalSettings().searchIndexation();
    if (settings.indexOnlyPagesReferencedFromHomePage()) {
        if (WebPageData *home = project.page(project.context().homePageId(), true)) {
            ProjectVisitor visitor;
            visitor.setupCollectReferences();
            home->visit(&visitor);
            ids = visitor.results();
            // The home page is indexed with what it refers to.
            if (!ids.contains(home->id()))
                ids.prepend(home->id());
        }
    }
    return ids;
}

QString wordOf(const QString &key)
{
    qsizetype end = key.indexOf(QLatin1Char(':'));
    if (end < 0)
        end = key.size();
    const qsizetype at = QStringView(key).left(end).indexOf(QLatin1Char('@'));
    return key.left(at < 0 ? end : at);
}

// "page key:count" of each page, comma-separated, made in one text: a
// build writes one such list per word of the site.
QString postings(const SearchIndexWord &word)
{
    qsizetype size = 0;
    for (const SearchIndexWord::Page &page : word.pages)
        size += page.key.size() + 13;
    QString text;
    text.reserve(size);
    char digits[16];
    for (const SearchIndexWord::Page &page : word.pages) {
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += page.key;
        text += QLatin1Char(':');
        const auto end = std::to_chars(digits, digits + sizeof digits, page.count).ptr;
        text += QLatin1String(digits, end - digits);
    }
    return text;
}

// The text's words longer than 2, as every information entry lists its
// title, description and keywords, made once per text in an update.
QString normalizedOnce(SharedWork *shared, const QString &text)
{
    if (!shared)
        return SearchIndexWriter::normalizeSearchText(text, 2);
    const auto kept = shared->normalized.constFind(text);
    if (kept != shared->normalized.cend())
        return *kept;
    const QString made = SearchIndexWriter::normalizeSearchText(text, 2);
    shared->normalized.insert(text, made);
    return made;
}

// The site's main language, where the other languages' pages fall back on
// its texts; empty on a site of one language.
QString mainLanguageOf(WebProject &project)
{
    return project.languages().isMultilanguage() ? project.languages().mainLanguage() : QString();
}

bool pageInfo(WebProject &project, ProjectGeneration *build, const QString &pageKey, bool scriptForm, SharedWork *shared,
              Info *info)
{
    const qsizetype at = pageKey.indexOf(QLatin1Char('@'));
    const QString head = at < 0 ? pageKey : pageKey.left(at);
    const QString suffix = at < 0 ? QString() : pageKey.mid(at + 1);
    const qsizetype bar = head.indexOf(QLatin1Char('|'));
    const QString pageName = bar < 0 ? head : head.left(bar);
    info->language = bar < 0 ? QString() : head.mid(bar + 1);
    WebPageData *page = project.page(pageName + QStringLiteral(".wpml"), true);
    if (!page || page->isUnderConstruction())
        return false;
    if (auto *data = dynamic_cast<LanguageDependantDataPage *>(page->findLanguageData(info->language))) {
        info->title = data->webTitle();
        info->description = data->webDescription();
        info->keywords = data->webKeywords();
    }
    // A page without a title of its language is published with the main
    // language's: its result says so too.
    const QString main = mainLanguageOf(project);
    if (info->title.isEmpty() && !main.isEmpty() && info->language != main && info->language != QLatin1String("all")
        && page->isMultilanguage()) {
        if (auto *data = dynamic_cast<LanguageDependantDataPage *>(page->findLanguageData(main)))
            info->title = data->webTitle();
    }
    const QString urlKey = shared ? QLatin1Char(scriptForm ? 's' : 'x') + head : QString();
    const auto keptUrl = shared ? shared->urls.constFind(urlKey) : QHash<QString, QString>::const_iterator();
    if (shared && keptUrl != shared->urls.cend()) {
        info->url = *keptUrl;
    } else {
        const QString urlLanguage = info->language == QLatin1String("all") ? QStringLiteral("@lng@") : info->language;
        info->url = scriptForm ? page->publishedHtmlFileName(urlLanguage) : project.pageHtmlFileName(*page, urlLanguage);
        if (shared)
            shared->urls.insert(urlKey, info->url);
    }
    info->ref = pageName;
    if (suffix.isEmpty())
        return true;
    const QString componentId = suffix.section(QLatin1Char('-'), 0, 0);
    info->ref = pageName + QLatin1Char('@') + suffix;
    info->url += QStringLiteral("?tmsrl_info=") + suffix;
    TmsrlDataGeneric *component = page->findComponent(componentId);
    if (!component)
        return true;
    if (const auto *source = dynamic_cast<const SearchIndexItemSource *>(component)) {
        SearchIndexItem item;
        const int entry = suffix.section(QLatin1Char('-'), 1).toInt();
        bool found = source->searchIndexItem(info->language, entry, &project, build, &item);
        // A component without texts of this language shows the main
        // language's there: its entries are found in this language too, and
        // their results are those of the main language's entries.
        if (!found && !main.isEmpty() && info->language != main && info->language != QLatin1String("all")
            && page->isMultilanguage() && component->publishedLanguageData(info->language, main))
            found = source->searchIndexItem(main, entry, &project, build, &item);
        if (found) {
            if (!item.title.isEmpty())
                info->title = item.title;
            info->title += item.titleSuffix;
            info->type = item.type;
            info->image = item.image;
            info->imageSize = item.imageSize;
        }
    }
    return project.generalSettings().searchIndexation().indexImages();
}

QString infoXml(const Info &info, SharedWork *shared)
{
    QString line = QStringLiteral("<i ref=\"%1\" url=\"%2\" ").arg(attr(info.ref), attr(info.url));
    if (info.type > 0)
        line += QStringLiteral("type=\"%1\" ").arg(info.type);
    if (!info.image.isEmpty())
        line += QStringLiteral("img=\"%1\" ").arg(attr(info.image));
    if (info.imageSize.width() >= 0 && info.imageSize.height() >= 0)
        line += QStringLiteral("img_size=\"%1,%2\" ").arg(info.imageSize.width()).arg(info.imageSize.height());
    line += QStringLiteral("lng=\"%1\" title=\"%2\" title2=\"%3\" desc=\"%4\" desc2=\"%5\" k=\"%6\"/>\n")
                .arg(attr(info.language), attr(info.title), attr(normalizedOnce(shared, info.title)),
                     attr(info.description), attr(normalizedOnce(shared, info.description)),
                     attr(normalizedOnce(shared, info.keywords)));
    return line;
}

// Appends the text as a script string.
void appendJs(QString &out, const QString &text)
{
    out += QLatin1Char('"');
    out += escapeJsString(text);
    out += QLatin1Char('"');
}

// Made by appending to one text: a build makes one entry per page and
// sub-object of every language.
QString infoScript(const Info &info, SharedWork *shared)
{
    QString entry;
    entry.reserve(160 + info.ref.size() + info.url.size() + info.image.size() + 2 * info.title.size()
                  + 2 * info.description.size() + info.keywords.size());
    entry += QLatin1String("{ref:");
    appendJs(entry, info.ref);
    entry += QLatin1String(",url:");
    appendJs(entry, info.url);
    entry += QLatin1Char(',');
    if (info.type > 0) {
        entry += QLatin1String("type:\"");
        entry += QString::number(info.type);
        entry += QLatin1String("\",");
    }
    if (!info.image.isEmpty()) {
        entry += QLatin1String("img:");
        appendJs(entry, info.image);
        entry += QLatin1Char(',');
    }
    if (info.imageSize.width() >= 0 && info.imageSize.height() >= 0) {
        entry += QLatin1String("img_size:\"");
        entry += QString::number(info.imageSize.width());
        entry += QLatin1Char(',');
        entry += QString::number(info.imageSize.height());
        entry += QLatin1String("\",");
    }
    entry += QLatin1String("lng:");
    appendJs(entry, info.language);
    entry += QLatin1String(",title:");
    appendJs(entry, htmlEntities(info.title));
    entry += QLatin1String(",title2:");
    appendJs(entry, normalizedOnce(shared, info.title));
    entry += QLatin1String(",desc:");
    appendJs(entry, htmlEntities(info.description));
    entry += QLatin1String(",desc2:");
    appendJs(entry, normalizedOnce(shared, info.description));
    entry += QLatin1String(",k:");
    appendJs(entry, normalizedOnce(shared, info.keywords));
    entry += QLatin1Char('}');
    return entry;
}

// Adds (sign 1) or takes away (-1) the words the visitor counted under
// language.
void countWords(QMap<QString, int> &counts, const ProjectVisitor &visitor, const QString &language, int sign)
{
    if (!visitor.searchWords())
        return;
    const QMap<QString, int> words = visitor.searchWords()->words().value(language);
    for (auto it = words.cbegin(); it != words.cend(); ++it)
        counts[it.key()] += sign * it.value();
}

// The page's words in language as a visitor of the published page meets
// them: what the page holds in that language, and where a component has no
// text there (or an entry of one has none), the main language's words it
// shows instead. The page keeps its own words only; the others depend on
// the site's languages and are found as the index is made.
QStringList publishedWords(WebPageData &page, const QString &language, const QString &main)
{
    QStringList own = page.searchIndex().words(language);
    if (main.isEmpty() || language.isEmpty() || language == main || language == QLatin1String("all")
        || !page.isMultilanguage())
        return own;
    ProjectVisitor shown;
    shown.setupCollectSearchIndex();
    shown.setProject(page.project());
    ProjectVisitor stored;
    stored.setupCollectSearchIndex();
    stored.setProject(page.project());
    bool fellBack = false;
    for (TmsrlDataGeneric *component : page.components()) {
        const std::unique_ptr<WysiwygLanguageData> published = component->publishedLanguageData(language, main);
        auto *entry = dynamic_cast<TmsrlLanguageDataGeneric *>(published.get());
        if (!entry)
            continue;
        fellBack = true;
        shown.setComponent(component);
        entry->visit(&shown);
        // The stored entry's words are among the page's own already.
        if (auto *own = dynamic_cast<TmsrlLanguageDataGeneric *>(component->languageData(language, false))) {
            stored.setComponent(component);
            own->visit(&stored);
        }
    }
    if (!fellBack)
        return own;
    QMap<QString, int> counts;
    for (const QString &word : std::as_const(own)) {
        const qsizetype colon = word.lastIndexOf(QLatin1Char(':'));
        if (colon > 0)
            counts[word.left(colon)] += QStringView(word).mid(colon + 1).toInt();
    }
    countWords(counts, shown, language, 1);
    countWords(counts, stored, language, -1);
    QStringList words;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > 0)
            words << it.key() + QLatin1Char(':') + QString::number(it.value());
    return words;
}

// The page's postings in one language: each word folded, under the page
// key it names (page name, "|" language, "@" sub-object).
SearchIndexPostings languagePostings(WebPageData &page, const QString &pageName, const QString &language,
                                     const QString &main, SharedWork *shared)
{
    QString pagePart = pageName;
    if (!language.isEmpty())
        pagePart += QLatin1Char('|') + language;
    const QStringList words = publishedWords(page, language, main);
    SearchIndexPostings made;
    made.postings.reserve(words.size());
    QHash<QString, int> pageKeys; // where each page key stands in the list
    int last = 0;                 // where the last posting's stands
    for (const QString &entry : words) {
        const QString folded = removeAccents(entry);
        const qsizetype colon = folded.indexOf(QLatin1Char(':'));
        QString key = colon < 0 ? folded : folded.left(colon);
        const int count = colon < 0 ? 0 : QStringView(folded).mid(colon + 1).toInt();
        const qsizetype at = key.indexOf(QLatin1Char('@'));
        const QString pageKey = at < 0 ? pagePart : pagePart + QLatin1Char('@') + key.mid(at + 1);
        // Most words in a row name the page itself, or one sub-object.
        if (made.pageKeys.isEmpty() || made.pageKeys.at(last) != pageKey) {
            auto known = pageKeys.constFind(pageKey);
            if (known == pageKeys.cend()) {
                known = pageKeys.insert(pageKey, int(made.pageKeys.size()));
                made.pageKeys.append(interned(shared, pageKey));
            }
            last = *known;
        }
        made.postings.append({interned(shared, std::move(key)), count, last});
    }
    return made;
}

// One page's part of a form of the index: its words in the languages the
// form indexes, and the information entry of each page key they name. A
// page under construction or protected by a password has none. What
// another form of the same update made already is taken from shared.
SearchIndexPart makePart(WebProject &project, ProjectGeneration *build, const QString &id, WebPageData *page,
                         const QStringList &multilingualLanguages, bool scriptForm, SharedWork *shared)
{
    SearchIndexPart part;
    if (!page || page->isUnderConstruction() || page->isPasswordProtected())
        return part;
    QStringList languages = page->isMultilanguage() ? multilingualLanguages : QStringList{QString()};
    languages.append(QStringLiteral("all"));
    const QString pageName = id.left(id.lastIndexOf(QLatin1Char('.')));
    QStringList pageKeys;
    for (const QString &language : std::as_const(languages)) {
        SearchIndexPostings made;
        const SearchIndexPostings *postings = nullptr;
        const QString sharedKey = shared ? id + QLatin1Char('\n') + language : QString();
        if (shared) {
            const auto kept = shared->postings.constFind(sharedKey);
            if (kept != shared->postings.cend())
                postings = &*kept;
        }
        if (!postings) {
            made = languagePostings(*page, pageName, language, mainLanguageOf(project), shared);
            postings = shared ? &*shared->postings.insert(sharedKey, made) : &made;
        }
        part.postings.append(*postings);
        pageKeys.append(postings->pageKeys);
    }
    pageKeys.removeDuplicates();
    for (const QString &pageKey : std::as_const(pageKeys)) {
        const QString sharedKey = shared ? QLatin1Char(scriptForm ? 's' : 'x') + pageKey : QString();
        if (shared) {
            const auto kept = shared->entries.constFind(sharedKey);
            if (kept != shared->entries.cend()) {
                if (*kept)
                    part.infos.insert(pageKey, **kept);
                continue;
            }
        }
        Info info;
        std::optional<QByteArray> entry;
        if (pageInfo(project, build, pageKey, scriptForm, shared, &info)) {
            // Kept with the site's build records until the page changes, as
            // the file holds it: in UTF-8, without the room the conversion
            // reserves (three bytes a character).
            entry = (scriptForm ? infoScript(info, shared) : infoXml(info, shared)).toUtf8();
            entry->squeeze();
        }
        if (shared)
            shared->entries.insert(sharedKey, entry);
        if (entry)
            part.infos.insert(pageKey, *entry);
    }
    return part;
}

// What a page's part is made from, besides what its files show: a page
// whose files a build rewrote has its part made again all the same.
QString partKey(WebPageData *page)
{
    if (!page)
        return QString();
    return page->pageReference().synchroModification() + QLatin1Char('\n')
           + page->htmlReference().synchroModification() + QLatin1Char('\n')
           + QLatin1Char(page->isUnderConstruction() ? '1' : '0')
           + QLatin1Char(page->isPasswordProtected() ? '1' : '0') + QLatin1Char(page->isMultilanguage() ? '1' : '0');
}

// Makes the page's part again when what it is made from changed, or takes
// it out when the page is gone or no longer indexed.
// infosChanged is set when the page's information entries came, went or
// changed.
void refreshPart(WebProject &project, ProjectGeneration *build, SearchIndexRecord &record, const QString &id, bool indexed,
                 const QStringList &languages, bool scriptForm, SharedWork *shared, bool &infosChanged)
{
    const auto kept = record.parts.find(id);
    if (!indexed) {
        if (kept != record.parts.end()) {
            infosChanged = infosChanged || !kept->infos.isEmpty();
            record.remove(*kept);
            record.parts.erase(kept);
            record.partsWithoutKey.remove(id);
        }
        return;
    }
    WebPageData *page = project.page(id, true);
    const QString key = partKey(page);
    if (kept != record.parts.end() && !key.isEmpty() && kept->key == key)
        return;
    SearchIndexPart part = makePart(project, build, id, page, languages, scriptForm, shared);
    part.key = key;
    if (key.isEmpty())
        record.partsWithoutKey.insert(id);
    else
        record.partsWithoutKey.remove(id);
    if (kept != record.parts.end()) {
        infosChanged = infosChanged || kept->infos != part.infos;
        record.replace(*kept, part);
        *kept = std::move(part);
    } else {
        infosChanged = infosChanged || !part.infos.isEmpty();
        record.add(part);
        record.parts.insert(id, std::move(part));
    }
}

// Brings the record to the site as it stands: the parts of pages no longer
// indexed go, those of changed pages are made again. When the site tells
// which pages changed since the record's moment, only those are read, with
// the pages whose files a build rewrote since. True when an information
// entry came, went or changed.
bool refresh(WebProject &project, ProjectGeneration *build, SearchIndexRecord &record, const QStringList &languages,
             bool scriptForm, const PagesToRead &pages, SharedWork *shared)
{
    bool infosChanged = false;
    const SearchIndexationSettings &settings = project.generalSettings().searchIndexation();
    const QString conditions = QStringList{languages.join(QLatin1Char(',')),
                                           QString::number(int(scriptForm) | int(settings.indexImages()) << 1
                                                           | int(settings.indexOnlyPagesReferencedFromHomePage()) << 2)}
                                   .join(QLatin1Char('\n'));
    // In the mode where the home page's links decide which pages are
    // indexed, every page is looked at again.
    std::optional<QSet<QString>> changed;
    if (record.conditions == conditions && !settings.indexOnlyPagesReferencedFromHomePage())
        changed = pages.changedSince(record.moment);
    if (record.conditions != conditions) {
        record = SearchIndexRecord();
        record.conditions = conditions;
        infosChanged = true;
    }
    record.moment = pages.moment;
    if (changed) {
        changed->unite(record.partsWithoutKey);
        for (const QString &id : std::as_const(*changed)) {
            const bool indexed = !WebPageData::isTemplateId(id) && project.page(id, true);
            refreshPart(project, build, record, id, indexed, languages, scriptForm, shared, infosChanged);
        }
        return infosChanged;
    }
    QStringList ids = indexedPages(project);
    QSet<QString> indexed;
    indexed.reserve(ids.size());
    for (const QString &id : std::as_const(ids))
        indexed.insert(id);
    for (auto it = record.parts.begin(); it != record.parts.end();) {
        if (indexed.contains(it.key())) {
            ++it;
            continue;
        }
        infosChanged = infosChanged || !it->infos.isEmpty();
        record.remove(*it);
        record.partsWithoutKey.remove(it.key());
        it = record.parts.erase(it);
    }
    for (const QString &id : std::as_const(indexed))
        refreshPart(project, build, record, id, true, languages, scriptForm, shared, infosChanged);
    return infosChanged;
}

// Every information entry as the form lists them, in UTF-8.
QByteArray infoSection(const SearchIndexRecord &record, bool scriptForm)
{
    qsizetype size = 0;
    for (const QByteArray &info : record.infos)
        size += info.size() + 2;
    QByteArray text;
    text.reserve(size + 1);
    bool first = true;
    for (const QByteArray &info : record.infos) {
        if (scriptForm && !first)
            text += ",\n";
        text += info;
        first = false;
    }
    if (scriptForm && !first)
        text += '\n';
    return text;
}

// The digest of the information entries of a form, and their text in
// UTF-8 in the record, as written: joined again only when an entry came,
// went or changed since (or none were joined yet). They are most of the
// text, and an edit of a page's words leaves them as they are; the record
// keeps them once, as the file holds them.
QString infoSectionDigest(SearchIndexRecord &record, bool scriptForm, bool infosChanged)
{
    if (infosChanged || record.infosBytesDigest.isEmpty()) {
        QByteArray bytes = infoSection(record, scriptForm);
        // The digest of the text (not of its bytes), as builds before this
        // one made it, so that a file already written is told the same.
        const QString infos = QString::fromUtf8(bytes);
        const QString digest = QString::fromLatin1(QCryptographicHash::hash(
            QByteArrayView(reinterpret_cast<const char *>(infos.utf16()), infos.size() * 2),
            QCryptographicHash::Sha1).toHex());
        if (digest != record.infosBytesDigest) {
            record.infosBytes = std::move(bytes);
            record.infosBytesDigest = digest;
        }
    }
    return record.infosBytesDigest;
}

// The record of a form, kept by the site for the build's folder when it
// keeps records, made whole when not.
template<typename Write>
QString withRecord(ProjectGeneration *generation, WebProject &project, const QString &form,
                   const QStringList &languages, bool scriptForm, const PagesToRead &pages, Write write)
{
    PageFootprints *kept = generation ? generation->footprints() : nullptr;
    SearchIndexRecord record = kept ? kept->takeSearchIndex(generation->outputFolder(), form) : SearchIndexRecord();
    const bool infosChanged = refresh(project, generation, record, languages, scriptForm, pages, nullptr);
    infoSectionDigest(record, scriptForm, infosChanged);
    QString text = write(record, QString::fromUtf8(record.infosBytes));
    if (kept)
        kept->keepSearchIndex(generation->outputFolder(), form, std::move(record));
    return text;
}

// Makes the entry of each word whose postings changed since it was last
// made; the others are kept, and the words that changed are the only ones
// looked at.
template<typename Line>
void makeWordLines(SearchIndexRecord &record, Line line)
{
    const QSet<QString> words = std::exchange(record.linesToMake, {});
    for (const QString &key : words) {
        const auto word = record.index.find(key);
        if (word == record.index.end())
            continue;
        word->sort();
        record.setLine(*word, key, line(key, *word));
    }
}

// The digest of a form's text, from its words' entries (all made) and
// the digest of its information entries: what the text holds, in the
// order the words' keys give, without the text being made.
QString formDigest(const SearchIndexRecord &record, const QString &infosDigest, bool scriptForm)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(scriptForm ? "script" : "xml"));
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(record.linesSum), sizeof record.linesSum));
    const qint64 words = record.index.size();
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(&words), sizeof words));
    hash.addData(infosDigest.toLatin1());
    return QString::fromLatin1(hash.result().toHex());
}

// The word's entry in UTF-8: as made, or made again from its pages once
// its block holds it.
template<typename Line>
QByteArray lineOf(QMap<QString, SearchIndexWord>::iterator word, Line line)
{
    if (!word->line.isEmpty())
        return word->line;
    word->sort();
    return line(word.key(), *word).toUtf8();
}

// Appends the entry of each word (all made), separator between them.
template<typename Line>
void appendWordLines(QString &text, SearchIndexRecord &record, QStringView separator, Line line)
{
    bool first = true;
    for (auto word = record.index.begin(); word != record.index.end(); ++word) {
        if (!first)
            text += separator;
        text += QString::fromUtf8(lineOf(word, line));
        first = false;
    }
}

// The size the words' entries take, to reserve the text once: a text of
// many megabytes grown step by step is copied again at each step.
qsizetype linesSize(const SearchIndexRecord &record)
{
    qsizetype size = 0;
    for (const SearchIndexWord &word : record.index)
        size += word.lineSize + 2;
    return size + 256;
}

// Appends to parts the words' entries (all made) in UTF-8, separator
// between them, from the blocks kept of the last text: only the words the
// kept blocks leave out are joined again, into blocks kept for the next
// text; the other blocks are written as they are, where they are kept. The
// parts point into the record's blocks: they hold until the record changes.
template<typename Line>
void appendWordBlocks(QList<QByteArrayView> &parts, SearchIndexRecord &record, QByteArrayView separator, Line line)
{
    record.blockSeparator = separator.size();
    // The words left out lie between two kept blocks (or before the first,
    // after the last) around a key whose block was dropped: the kept blocks
    // up to the next such key are taken as they are, and the words are
    // walked only in the gaps, so that a text after an edit costs the words
    // of the blocks it joins again and a step per block.
    QList<QString> dropped(record.blocksToMake.cbegin(), record.blocksToMake.cend());
    record.blocksToMake.clear();
    std::sort(dropped.begin(), dropped.end());
    auto gapKey = dropped.cbegin();
    bool whole = record.blocks.isEmpty();

    parts.reserve(parts.size() + record.blocks.size() + 64);
    bool first = true;
    // Each block's bytes begin with the separator, so that a block is one
    // part; the text's first block is written without it.
    const auto write = [&parts, &first, &separator](const QByteArray &bytes) {
        parts.append(QByteArrayView(bytes).sliced(first ? separator.size() : 0));
        first = false;
    };
    const QString *before = nullptr; // the last key of the block written last
    QList<QMap<QString, SearchIndexWord>::iterator> words;
    // Joins the words after before and ahead of next (none: to the end)
    // into blocks, each ending at a word that ends one. The block holds
    // their entries from then on.
    const auto fill = [&](const QString *next) {
        auto word = before ? record.index.upperBound(*before) : record.index.begin();
        while (word != record.index.end() && (!next || word.key() < *next)) {
            SearchIndexBlock made;
            made.first = word.key();
            words.clear();
            qsizetype size = 0;
            QString last;
            while (word != record.index.end() && (!next || word.key() < *next)) {
                if (word->line.isEmpty())
                    word->line = lineOf(word, line);
                words.append(word);
                size += separator.size() + word->line.size();
                last = word.key();
                ++word;
                ++made.words;
                if (SearchIndexRecord::endsBlock(last))
                    break;
            }
            made.bytes.reserve(size);
            for (const auto &joined : std::as_const(words)) {
                made.bytes += separator;
                made.bytes += joined->line;
                joined->line = QByteArray();
            }
            const auto inserted = record.blocks.insert(last, std::move(made));
            write(inserted->bytes);
            before = &inserted.key();
        }
    };
    auto block = record.blocks.begin();
    for (;;) {
        while (gapKey != dropped.cend() && before && *gapKey <= *before)
            ++gapKey;
        const bool gapAhead = whole || gapKey != dropped.cend();
        // No kept block holds a dropped key: the first whose last key is
        // past it follows the gap.
        const auto stop = !gapAhead || whole ? record.blocks.end() : record.blocks.lowerBound(*gapKey);
        for (; block != stop; ++block) {
            write(block->bytes);
            before = &block.key();
        }
        if (!gapAhead)
            break;
        const QString *next = stop != record.blocks.end() ? &stop->first : nullptr;
        fill(next);
        whole = false;
        while (gapKey != dropped.cend() && (!next || *gapKey < *next))
            ++gapKey;
        if (!next)
            break;
        write(stop->bytes);
        before = &stop.key();
        block = std::next(stop);
    }
}

QString xmlLine(const QString &key, const SearchIndexWord &pages)
{
    const QString word = attr(wordOf(key));
    const QString list = attr(postings(pages));
    QString line;
    line.reserve(word.size() + list.size() + 16);
    line += QLatin1String("<i w=\"");
    line += word;
    line += QLatin1String("\" r=\"");
    line += list;
    line += QLatin1String("\"/>\n");
    return line;
}

QString scriptLine(const QString &key, const SearchIndexWord &pages)
{
    const QString word = escapeJsString(htmlEntities(wordOf(key)));
    const QString list = escapeJsString(postings(pages));
    QString line;
    line.reserve(word.size() + list.size() + 5);
    line += QLatin1Char('"');
    line += word;
    line += QLatin1String("\",\"");
    line += list;
    line += QLatin1Char('"');
    return line;
}

QString xmlOf(SearchIndexRecord &record, const QString &infos)
{
    makeWordLines(record, xmlLine);
    QString text;
    text.reserve(linesSize(record) + infos.size());
    text += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<object id=\"search_index\">\n");
    appendWordLines(text, record, QStringView(), xmlLine);
    text += QStringLiteral("</object>\n<object id=\"page_info\">\n");
    text += infos;
    text += QStringLiteral("</object>\n");
    return text;
}

QList<QByteArrayView> xmlParts(SearchIndexRecord &record)
{
    QList<QByteArrayView> parts{"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<object id=\"search_index\">\n"};
    appendWordBlocks(parts, record, QByteArrayView(), xmlLine);
    parts << "</object>\n<object id=\"page_info\">\n" << record.infosBytes << "</object>\n";
    return parts;
}

QList<QByteArrayView> scriptParts(SearchIndexRecord &record)
{
    QList<QByteArrayView> parts{"var CONST_PV_SEARCH_INDEX = {\nindex:["};
    appendWordBlocks(parts, record, ",", scriptLine);
    parts << "],\npage_info:[\n" << record.infosBytes << "]\n}\n";
    return parts;
}

QString scriptOf(SearchIndexRecord &record, const QString &infos)
{
    makeWordLines(record, scriptLine);
    QString text;
    text.reserve(linesSize(record) + infos.size());
    text += QStringLiteral("var CONST_PV_SEARCH_INDEX = {\nindex:[");
    appendWordLines(text, record, u",", scriptLine);
    text += QStringLiteral("],\npage_info:[\n");
    text += infos;
    text += QStringLiteral("]\n}\n");
    return text;
}

// Writes one form when it differs from the last build's. The text takes
// part in the comparison: a page put under construction, protected or given
// another title changes the index without changing the words the stamp
// follows. Its digest is made from the digests of the words' entries and of
// the information entries, kept from the build before: an edit costs the
// digests of the entries it changed, and the text is made (from the kept
// parts, which read only the pages changed since) only to be written.
template<typename Line, typename Write>
bool writeForm(ProjectGeneration &generation, WebProject &project, const QString &name, const QString &stamp,
               const QString &form, const QStringList &languages, bool scriptForm, const PagesToRead &pages,
               const QString &updated, SharedWork &shared, Line line, Write write)
{
    PageFootprints *kept = generation.footprints();
    const QString &folder = generation.outputFolder();
    SearchIndexRecord record = kept ? kept->takeSearchIndex(folder, form) : SearchIndexRecord();
    const bool infosChanged = refresh(project, &generation, record, languages, scriptForm, pages, &shared);
    const QString infosDigest = infoSectionDigest(record, scriptForm, infosChanged);
    if (record.digest.isEmpty()) {
        makeWordLines(record, line);
        record.digest = formDigest(record, infosDigest, scriptForm);
    }
    const bool ok = StampedFileForm::writeParts(
        generation, name, stamp + QLatin1Char('#') + record.digest,
        [&record, &write, line]() {
            makeWordLines(record, line);
            return write(record);
        },
        updated);
    if (kept)
        kept->keepSearchIndex(folder, form, std::move(record));
    return ok;
}

} // namespace

namespace SearchIndexWriter {

QString normalizeSearchText(const QString &text, int limit)
{
    // Plain ASCII text, as most titles and descriptions are, is split by
    // hand: there the word characters are the letters, the digits and "_",
    // the text is already composed and has no accent to take off. The
    // expression is for the rest.
    const QChar *chars = text.constData();
    const qsizetype size = text.size();
    if (std::all_of(chars, chars + size, [](QChar c) { return c.unicode() < 0x80; })) {
        const auto isWordCharacter = [](char16_t c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
        };
        QString kept;
        kept.reserve(size);
        for (qsizetype i = 0; i < size;) {
            while (i < size && !isWordCharacter(chars[i].unicode()))
                ++i;
            const qsizetype start = i;
            while (i < size && isWordCharacter(chars[i].unicode()))
                ++i;
            if (i == start || (limit != -1 && i - start <= limit))
                continue;
            if (!kept.isEmpty())
                kept += QLatin1Char(' ');
            kept.append(chars + start, i - start);
        }
        for (QChar &c : kept) {
            if (c >= u'A' && c <= u'Z')
                c = QChar(c.unicode() + (u'a' - u'A'));
        }
        return kept;
    }
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}\\p{M}_]+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QStringList kept;
    for (const QString &part : text.normalized(QString::NormalizationForm_C).split(separators, Qt::SkipEmptyParts)) {
        if (limit == -1 || part.size() > limit)
            kept.append(part);
    }
    return removeAccents(kept.join(QLatin1Char(' ')));
}

QString xmlText(WebProject &project, ProjectGeneration *generation, const PagesToRead &pages)
{
    return withRecord(generation, project, QStringLiteral("xml"), project.languages().languageCodes(), false,
                      pages, xmlOf);
}

QString scriptText(WebProject &project, const QString &language, ProjectGeneration *generation,
                   const PagesToRead &pages)
{
    return withRecord(generation, project, QStringLiteral("js ") + language, {language}, true, pages, scriptOf);
}

bool update(ProjectGeneration &generation, WebProject &project, const PagesToRead &pages)
{
    SearchIndex *file = project.searchIndex();
    if (!file)
        return true;
    bool ok = true;
    ModificationStamp &stamp = file->stamp();
    const QString updated = ProjectGeneration::updatedLine(stamp.name());
    SharedWork shared;
    if (project.hasFlashRendering())
        ok = writeForm(generation, project, stamp.name(), stamp.stamp(), QStringLiteral("xml"),
                       project.languages().languageCodes(), false, pages, updated, shared, xmlLine,
                       xmlParts)
             && ok;
    if (project.hasHtmlRendering()) {
        const QStringList languages = project.languages().isMultilanguage()
                                          ? project.languages().languageCodes()
                                          : QStringList{project.generalSettings().defaultMessageLanguage()};
        static const QRegularExpression safeCode(QStringLiteral("^[A-Za-z_-]+$"));
        for (const QString &language : languages) {
            if (!safeCode.match(language).hasMatch())
                continue;
            QString name = stamp.name();
            name.replace(QStringLiteral(".xml"), QLatin1Char('_') + language + QStringLiteral(".js"));
            name.replace(QStringLiteral("tmsrl_"), QStringLiteral("pv_"));
            ok = writeForm(generation, project, name, stamp.stamp() + language, QStringLiteral("js ") + language,
                           {language}, true, pages, updated, shared, scriptLine, scriptParts)
                 && ok;
        }
    }
    return ok;
}

} // namespace SearchIndexWriter
