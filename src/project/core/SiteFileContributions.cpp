/*
 * Keeps what each page contributes and running counts over all of them, so one page's change
 * updates the site-wide data without a walk over the others. partOf reads a page into a Part,
 * makeTable sums parts into a Table, and adopt installs it. From then on setPart and
 * setSiteReferences swap single contributions and refresh the listing of the names they touch. The
 * take functions hand over a flag or a collection and reset it. The mutex guards the changed ids
 * alone, not the table.
 */
#include "project/core/SiteFileContributions.h"

#include "core/general/ReleasedElsewhere.h"
#include "model/collect/GlyphCollector.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QMutexLocker>

#include <utility>

namespace {

QSet<QString> toSet(const QStringList &list)
{
    return QSet<QString>(list.cbegin(), list.cend());
}

// One page's words into the sum, entry by entry.
void insertWords(ChecksumSequence &into, const QMap<QString, ChecksumPiece> &words)
{
    for (auto it = words.cbegin(); it != words.cend(); ++it)
        into.insert(it.key(), it.value());
}

} // namespace

// --- One page's part --------------------------------------------------------------

SiteFileContributions::Part SiteFileContributions::partOf(WebProject *project, WebPageData *page,
                                                          const Conditions &conditions)
{
    Part part;
    // A null page gives an empty part, which changes no count when added or taken away.
    if (!page)
        return part;
    part.isPage = !page->isTemplate();
    part.listable = part.isPage && !page->isUnderConstruction() && !page->isPasswordProtected();
    // Families that differ only in case share one set; line feeds are no
    // characters of a font.
    for (const FontUsage &font : page->usedFonts().fonts()) {
        // The combined flags index an array of four, so they must stay within 0 to 3.
        const int style = (font.bold() ? GlyphCollector::Bold : GlyphCollector::Regular)
                          | (font.italic() ? GlyphCollector::Italic : GlyphCollector::Regular);
        QSet<char16_t> &units = part.fonts[size_t(style)][font.family().toLower()];
        for (const QChar c : font.glyphs())
            if (c != QLatin1Char('\n'))
                units.insert(c.unicode());
    }
    // With codes "en" and "all", page "p1" gets the keys "p1_en" and "p1_all", each present even
    // when the page has no words for it. Templates get none.
    if (part.isPage) {
        for (const QString &code : conditions.codes)
            part.words.insert(page->id() + QLatin1Char('_') + code,
                              ChecksumPiece(page->searchIndex().words(code).join(QLatin1Char(' ')).toUtf8()));
    }
    ProjectVisitor visitor;
    visitor.setupCollectReferences();
    visitor.setProject(project);
    page->visit(&visitor);
    part.references = toSet(visitor.results());
    return part;
}

QSet<QString> SiteFileContributions::siteReferencesOf(WebProject *project)
{
    ProjectVisitor visitor;
    visitor.setupCollectReferences();
    project->runItemQuery(&visitor, QStringList());
    return toSet(visitor.results());
}

// --- The sums -----------------------------------------------------------------------

void SiteFileContributions::Table::add(const Part &part, int sign)
{
    // A part holds sets, so each page counts once per character however often it uses it. The sign
    // is 1 to add a part and -1 to take it away.
    for (size_t style = 0; style < characters.size(); ++style) {
        for (auto family = part.fonts[style].cbegin(); family != part.fonts[style].cend(); ++family) {
            // Skipped before the lookup below, which would create an empty family.
            if (family.value().isEmpty())
                continue;
            QHash<char16_t, int> &counts = characters[style][family.key()];
            for (const char16_t unit : family.value()) {
                int &count = counts[unit];
                count += sign;
                // Only a first or last use changes the fonts. Two pages using "a" give a count of
                // 2; taking one away leaves 1 and no change, taking the other gives 0 and raises
                // the flag.
                if (count == 0 || (sign > 0 && count == 1))
                    fontsChanged = true;
                // Comes last because count refers into the entry being removed.
                if (count <= 0)
                    counts.remove(unit);
            }
            if (counts.isEmpty())
                characters[style].remove(family.key());
        }
    }
    for (const QString &name : part.references)
        link(name, sign);
}

// Taking out looks the name up with find, so an unknown name leaves no empty entry behind.
void SiteFileContributions::Table::nameFrom(const QString &pageId, const Part &part, bool naming)
{
    for (const QString &name : part.references) {
        if (naming) {
            namedBy[name].insert(pageId);
        } else if (const auto pages = namedBy.find(name); pages != namedBy.end()) {
            pages->remove(pageId);
            if (pages->isEmpty())
                namedBy.erase(pages);
        }
    }
}

// Changes the count alone; the caller runs updateListing once counts and parts are both in place.
void SiteFileContributions::Table::link(const QString &name, int sign)
{
    int &count = linked[name];
    count += sign;
    if (count <= 0)
        linked.remove(name);
}

// A name stands in the sitemap when something links to it and it is a page
// that may be listed.
void SiteFileContributions::updateListing(const QString &name)
{
    Table &table = *m_table;
    const auto part = table.parts.constFind(name);
    const bool list = table.linked.contains(name) && part != table.parts.constEnd() && part->listable;
    // A name whose state stays the same records no move and raises no flag.
    if (list == table.listed.contains(name))
        return;
    if (list)
        table.listed.insert(name, true);
    else
        table.listed.remove(name);
    // A later move replaces an earlier one: a name that enters and leaves between two takes ends
    // as a single false.
    table.listingMoves.insert(name, list);
    table.sitemapChanged = true;
}

// Ids must be unique: one given twice would be counted twice while parts keeps a single entry.
// Pages that sharedPage does not find are skipped. The listing and the site's own references stay
// empty here.
std::unique_ptr<SiteFileContributions::Table> SiteFileContributions::makeTable(WebProject *project,
                                                                             const QStringList &pageIds,
                                                                             const Conditions &conditions,
                                                                             const std::function<bool()> &step)
{
    auto table = std::make_unique<Table>();
    table->conditions = conditions;
    for (const QString &id : pageIds) {
        // Held while it is read: another thread may empty the cache meanwhile.
        if (const std::shared_ptr<WebPageData> page = project->sharedPage(id)) {
            Part part = partOf(project, page.get(), conditions);
            table->add(part, 1);
            table->nameFrom(id, part, true);
            insertWords(table->words, part.words);
            // Moved last, since the sums above still read it.
            table->parts.insert(id, std::move(part));
        }
        // Also asked after a page that was not found and after the last one, so a false there
        // discards a finished table.
        if (step && !step()) {
            // A partial table is let go of where its size stalls nobody.
            releaseElsewhere(std::move(table));
            return nullptr;
        }
    }
    return table;
}

// --- The table of the open site ----------------------------------------------------

SiteFileContributions::SiteFileContributions() = default;

// The table holds an entry per page and per name a page uses: let go of on
// a worker, not by the window as a site closes or the program quits.
SiteFileContributions::~SiteFileContributions()
{
    releaseElsewhere(std::move(m_table));
}

void SiteFileContributions::markChanged(const QString &pageId)
{
    const QMutexLocker locker(&m_changedMutex);
    m_changed.insert(pageId);
}

QSet<QString> SiteFileContributions::takeChanged()
{
    const QMutexLocker locker(&m_changedMutex);
    // Emptied under the same lock as it is read, so a mark set meanwhile lands either in this
    // result or in the next.
    return std::exchange(m_changed, QSet<QString>());
}

// Pages already marked changed stay marked.
void SiteFileContributions::clear()
{
    releaseElsewhere(std::move(m_table));
    m_compareWhole = false;
}

void SiteFileContributions::adopt(std::unique_ptr<Table> table)
{
    releaseElsewhere(std::exchange(m_table, std::move(table)));
    if (!m_table)
        return;
    // Names linked to before their page was read are listed now.
    const QList<QString> names = m_table->linked.keys();
    for (const QString &name : names)
        updateListing(name);
    // makeTable does not raise wordsChanged, so the flags alone would not tell that the words are
    // new.
    m_compareWhole = true;
}

bool SiteFileContributions::isCurrent(const Conditions &conditions) const
{
    return m_table && m_table->conditions == conditions;
}

bool SiteFileContributions::takeWholeComparison()
{
    return std::exchange(m_compareWhole, false);
}

// The part must not point into the table itself: it is still read after the old entry is erased.
void SiteFileContributions::setPart(const QString &pageId, const Part *part)
{
    if (!m_table)
        return;
    Table &table = *m_table;
    // The page itself is included because it may have become listable, or stopped being so, with
    // its links unchanged.
    QSet<QString> affected{pageId};
    // Stays empty for a page that is new to the table, so taking it away below does nothing.
    Part previous;
    const auto old = table.parts.find(pageId);
    if (old != table.parts.end()) {
        previous = std::move(old.value());
        table.parts.erase(old);
    }
    // The new part is counted before the old one is taken away: what both
    // hold never drops to nobody, so only real changes are seen as changes.
    if (part) {
        table.add(*part, 1);
        affected.unite(part->references);
    }
    table.add(previous, -1);
    // The opposite order to the counts: namedBy holds plain sets, so entering the new part first
    // would lose the page from names both parts hold.
    table.nameFrom(pageId, previous, false);
    if (part)
        table.nameFrom(pageId, *part, true);
    affected.unite(previous.references);

    const QMap<QString, ChecksumPiece> words = part ? part->words : QMap<QString, ChecksumPiece>();
    // Equal words leave the sequence and its flag alone. Otherwise the old keys go first, so that
    // none the new part lacks remains.
    if (words != previous.words) {
        for (auto it = previous.words.cbegin(); it != previous.words.cend(); ++it)
            table.words.remove(it.key());
        insertWords(table.words, words);
        table.wordsChanged = true;
    }
    // Must precede updateListing, which looks up the page's part.
    if (part)
        table.parts.insert(pageId, *part);
    for (const QString &name : std::as_const(affected))
        updateListing(name);
}

void SiteFileContributions::setSiteReferences(const QSet<QString> &references)
{
    if (!m_table || m_table->siteReferences == references)
        return;
    Table &table = *m_table;
    QSet<QString> affected = table.siteReferences;
    affected.unite(references);
    // Subtracting first is harmless here: link raises no flag, and the listing is compared only
    // after both loops, so a name in both sets that falls from 1 to 0 and returns to 1 records no
    // move. These names do not enter namedBy, which holds pages only.
    for (const QString &name : std::as_const(table.siteReferences))
        table.link(name, -1);
    for (const QString &name : references)
        table.link(name, 1);
    table.siteReferences = references;
    for (const QString &name : std::as_const(affected))
        updateListing(name);
}

bool SiteFileContributions::takeFontsChanged()
{
    return m_table && std::exchange(m_table->fontsChanged, false);
}

bool SiteFileContributions::takeWordsChanged()
{
    return m_table && std::exchange(m_table->wordsChanged, false);
}

bool SiteFileContributions::takeSitemapChanged()
{
    // Leaves the recorded moves in place; takeSitemapMoves empties them separately.
    return m_table && std::exchange(m_table->sitemapChanged, false);
}

UsedFonts SiteFileContributions::fonts() const
{
    std::array<UsedFonts::FamilyUnits, 4> styles;
    if (m_table) {
        for (size_t style = 0; style < styles.size(); ++style) {
            const auto &families = m_table->characters[style];
            for (auto family = families.cbegin(); family != families.cend(); ++family) {
                QSet<char16_t> &units = styles[style][family.key()];
                // Counts that reach zero are removed from the table, so every key here is a
                // character still in use.
                for (auto unit = family.value().cbegin(); unit != family.value().cend(); ++unit)
                    units.insert(unit.key());
            }
        }
    }
    return UsedFonts::fromUnits(styles);
}

quint16 SiteFileContributions::wordsChecksum() const
{
    // Without a table this is the checksum of an empty sequence.
    return m_table ? m_table->words.checksum() : ChecksumSequence().checksum();
}

QMap<QString, bool> SiteFileContributions::takeSitemapMoves()
{
    return m_table ? std::exchange(m_table->listingMoves, {}) : QMap<QString, bool>();
}

QStringList SiteFileContributions::sitemapPages() const
{
    // The map serves as a sorted set: its values are all true, and its keys come out in name
    // order.
    return m_table ? m_table->listed.keys() : QStringList();
}

bool SiteFileContributions::pagesNaming(const QString &name, QStringList *pages) const
{
    if (!m_table)
        return false;
    // A name that no page holds gives an empty list and still true. The order of the ids is
    // unspecified, and pages must not be null once there is a table.
    const QSet<QString> naming = m_table->namedBy.value(name);
    *pages = QStringList(naming.cbegin(), naming.cend());
    return true;
}
