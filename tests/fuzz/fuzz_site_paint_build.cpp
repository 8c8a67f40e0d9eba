// A page file from elsewhere opened in a site the way the user opens it: read,
// shown on the canvas of a page view (offscreen) and painted, then the site
// built into a folder of its own.
//
// Its replay program also keeps the page corpora in step with the format:
//   --make-seeds <corpus folder>  writes, for every current component kind, a
//       page holding one made by the program (into the corpora of both page
//       targets) and its clipboard copy (the paste target's), then the
//       dictionary of the names these pages use (<corpus folder>/../page.dict);
//   --check-kinds <folder>...     fails naming each folder whose pages hold no
//       component of some current kind;
//   --check-reached <folder>      replays the folder's inputs one after the
//       other, and fails naming each page the program made whose kinds did
//       not all reach the canvas, or each current kind no such page brought
//       there (the suite's replay of this target's corpus).
// With PAVOLINE_FUZZ_KIND_COUNTS naming a file, the target counts, per current
// kind, the inputs whose page opened with a component of that kind on the
// canvas, and keeps the tally in that file (adding to what it holds), so a
// run shows how much of it reached each kind.
#include "FuzzTarget.h"

#include "EveryKindCanvas.h"
#include "EveryKindComponents.h"
#include "PublicationBuild.h"

#include "core/xml/XmlDocumentReading.h"
#include "generation/build/SiteBuild.h"
#include "model/component/WysiwygComponentData.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/clipboard/WysiwygClipboard.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <utility>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char *fuzzedPage = "fuzzed.wpml";

// The site lives as long as the process: its windows and the objects they
// share cannot be taken down after the application, which static
// destruction would do.
EveryKindCanvas &site()
{
    static EveryKindCanvas &canvas = [] () -> EveryKindCanvas & {
        installSiteBuild();   // as the program does at start-up
        auto *made = new EveryKindCanvas;
        made->writePage(QLatin1String(fuzzedPage), {}, QString(), true);
        // Each input's page is painted once, whole, into the target's own
        // picture. The shown window would paint its visible part again at
        // every settle, with a fresh background cache the size of the view:
        // under the sanitizer's allocator that repaint cost more than half
        // of an input's run, for no code the picture does not reach.
        made->window()->setUpdatesEnabled(false);
        return *made;
    }();
    return canvas;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The component classes a page file holds; none when it is no page.
QSet<QString> kindsOf(const QByteArray &bytes)
{
    QSet<QString> found;
    QDomDocument document;
    if (!XmlDocumentReading::parse(bytes, document) || document.documentElement().tagName() != QLatin1String("web_page"))
        return found;
    const QDomElement list = document.documentElement().firstChildElement(QStringLiteral("components"));
    for (QDomElement child = list.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        found.insert(child.attribute(QStringLiteral("type")));
    return found;
}

// The files of a folder, in name order (the order the replay takes).
QStringList filesIn(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The current component kinds the pages of a folder hold.
QSet<QString> kindsIn(const QString &folder)
{
    QSet<QString> found;
    for (const QString &path : filesIn(folder))
        found.unite(kindsOf(contents(path)));
    return found;
}

// The kinds on the canvas once the last input was opened.
QSet<QString> &reachedKinds()
{
    static QSet<QString> kinds;
    return kinds;
}

// Replays every input of the folder, one after the other in name order as
// the replay of the corpus does (so this is that replay, asked one thing
// more). The pages the program made (the seeds, named "seed-" by
// --make-seeds, after the fuzzed ones in that order) must bring all their
// kinds onto the canvas, and together every current kind: the fuzzing of a
// kind starts from them, and a page of its own the program cannot show again
// is a fault. A fuzzed page may name a kind and lose the component to the
// reader's checks (that is what its damage is for): it is replayed, as every
// input of the corpus is, and asked nothing more.
int checkReached(const QString &folder)
{
    const QStringList kinds = EveryKindComponents::kinds();
    const QSet<QString> current(kinds.cbegin(), kinds.cend());
    QSet<QString> fromSeeds;
    int status = 0;
    int pages = 0;
    const QStringList inputs = filesIn(folder);
    for (const QString &path : inputs) {
        const QByteArray bytes = contents(path);
        std::fprintf(stderr, "replaying %s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
        QSet<QString> held = kindsOf(bytes);
        held.intersect(current);
        if (held.isEmpty())
            continue;
        ++pages;
        if (!QFileInfo(path).fileName().startsWith(QLatin1String("seed-")))
            continue;
        fromSeeds.unite(held & reachedKinds());
        held.subtract(reachedKinds());
        if (!held.isEmpty()) {
            QStringList missing(held.cbegin(), held.cend());
            missing.sort();
            std::fprintf(stderr, "%s: not on the canvas: %s\n", qPrintable(path),
                         qPrintable(missing.join(QStringLiteral(", "))));
            status = 1;
        }
    }
    QStringList unseeded;
    for (const QString &kind : kinds) {
        if (!fromSeeds.contains(kind))
            unseeded << kind;
    }
    if (!unseeded.isEmpty()) {
        std::fprintf(stderr, "%s: no page made by the program brings onto the canvas: %s\n", qPrintable(folder),
                     qPrintable(unseeded.join(QStringLiteral(", "))));
        status = 1;
    }
    std::fprintf(stderr, "%lld inputs replayed, %d of them pages with current kinds\n",
                 static_cast<long long>(inputs.size()), pages);
    return inputs.isEmpty() ? 1 : status;
}

int checkKinds(int argc, char **argv)
{
    const QStringList kinds = EveryKindComponents::kinds();
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        const QString folder = QFile::decodeName(argv[i]);
        const QSet<QString> found = kindsIn(folder);
        QStringList missing;
        for (const QString &kind : kinds) {
            if (!found.contains(kind))
                missing << kind;
        }
        std::fprintf(stderr, "%s: %lld of %lld current kinds%s%s\n", qPrintable(folder),
                     static_cast<long long>(kinds.size() - missing.size()), static_cast<long long>(kinds.size()),
                     missing.isEmpty() ? "" : ", missing: ", qPrintable(missing.join(QStringLiteral(", "))));
        if (!missing.isEmpty())
            status = 1;
    }
    return status;
}

// A libFuzzer dictionary entry: the text in quotes, quotes and backslashes
// escaped, other bytes outside printable ASCII as \xNN.
QByteArray dictionaryEntry(const QString &text)
{
    QByteArray entry("\"");
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            entry += '\\' + QByteArray(1, c);
        else if (u < 0x20 || u > 0x7e)
            entry += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
        else
            entry += c;
    }
    return entry + "\"\n";
}

int makeSeeds(const QString &corpus)
{
    EveryKindCanvas &canvas = site();
    QSet<QString> names;
    static const QRegularExpression tagOrAttribute(
        QStringLiteral("<(/?[A-Za-z_][A-Za-z0-9_.-]*)|\\s([A-Za-z_][A-Za-z0-9_.-]*)=\""));
    static const QRegularExpression kindName(QStringLiteral("type=\"([A-Za-z0-9_]+)\""));
    // A page of its own for each kind, as the user makes one, shown on the
    // canvas; then one page holding every kind, as a user's full page does:
    // its mutations reach every kind at once, and the kinds side by side.
    const QStringList kinds = EveryKindComponents::kinds();
    QList<std::pair<QString, QStringList>> pages;
    for (const QString &kind : kinds)
        pages.append({QStringLiteral("kind-") + kind, {kind}});
    pages.append({QStringLiteral("every-kind"), kinds});
    for (const auto &[stem, held] : std::as_const(pages)) {
        const QString id = stem + QStringLiteral(".wpml");
        canvas.writePage(id, {}, QString(), true);
        {
            WebPageData made(&canvas.project(), id);
            made.multilanguageSupport().setEnabled(true);
            EveryKindComponents::addTo(&made, int(held.size()), QLatin1String(EveryKindCanvas::photo),
                                       QLatin1String(EveryKindCanvas::secondPage),
                                       {QStringLiteral("en"), QStringLiteral("fr")}, held);
            if (!made.save() || !canvas.project().openPage(id, false)) {
                std::fprintf(stderr, "no page made with %s\n", qPrintable(held.join(QStringLiteral(", "))));
                return 1;
            }
        }
        EveryKindCanvas::settle(&canvas.project());
        QFile page(WebPageData(&canvas.project(), id).filePath());
        if (!page.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = page.readAll();
        const QString name = QStringLiteral("seed-%1.wpml").arg(stem);
        const QList<WysiwygComponent *> items = canvas.items(true);
        QString key, resources, pageId;
        canvas.scene()->projectContext(&key, &resources, &pageId);
        const QByteArray copied = WysiwygClipboard::payload(items, key, resources, pageId);
        if (!writeBytes(corpus + QStringLiteral("/site_files/") + name, bytes)
            || !writeBytes(corpus + QStringLiteral("/site_paint_build/") + name, bytes)
            || !writeBytes(corpus + QStringLiteral("/clipboard/seed-%1.xml").arg(stem), copied))
            return 1;
        const QString text = QString::fromUtf8(bytes + copied);
        QRegularExpressionMatchIterator it = tagOrAttribute.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            if (match.hasCaptured(1))
                names.insert(QLatin1Char('<') + match.captured(1));
            else
                names.insert(QLatin1Char(' ') + match.captured(2) + QStringLiteral("=\""));
        }
        for (it = kindName.globalMatch(text); it.hasNext();)
            names.insert(it.next().captured(1));
    }
    QStringList sorted(names.cbegin(), names.cend());
    sorted.sort();
    QByteArray dictionary("# The names of the page format, as the program writes them (made by\n"
                          "# fuzz_site_paint_build --make-seeds).\n");
    for (const QString &name : std::as_const(sorted))
        dictionary += dictionaryEntry(name);
    return writeBytes(corpus + QStringLiteral("/../page.dict"), dictionary) ? 0 : 1;
}

// The tally of PAVOLINE_FUZZ_KIND_COUNTS: "<name> <count>" lines, the first
// named "inputs" (every input run), then one per current kind.
class KindTally
{
public:
    static KindTally *instance()
    {
        static KindTally *const tally = [] () -> KindTally * {
            const QString path = qEnvironmentVariable("PAVOLINE_FUZZ_KIND_COUNTS");
            return path.isEmpty() ? nullptr : new KindTally(path);
        }();
        return tally;
    }

    void count(const QSet<QString> &kinds)
    {
        ++m_counts[QStringLiteral("inputs")];
        for (const QString &kind : kinds) {
            if (m_counts.contains(kind))
                ++m_counts[kind];
        }
        // libFuzzer ends the process at its time or a fault without a word
        // to the target: the file is kept current as the run goes.
        if (m_counts.value(QStringLiteral("inputs")) % 50 == 0)
            write();
    }

    void write() const
    {
        QByteArray text;
        for (const QString &name : m_order)
            text += name.toUtf8() + ' ' + QByteArray::number(m_counts.value(name)) + '\n';
        // Replaced whole: a run stopped while writing keeps the last tally.
        QSaveFile file(m_path);
        if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size())
            file.commit();
    }

private:
    explicit KindTally(const QString &path)
        : m_path(path)
        , m_order(QStringList{QStringLiteral("inputs")} + EveryKindComponents::kinds())
    {
        for (const QString &name : std::as_const(m_order))
            m_counts.insert(name, 0);
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : file.readAll().split('\n')) {
                const QList<QByteArray> fields = line.split(' ');
                const QString name = QString::fromUtf8(fields.value(0));
                if (fields.size() == 2 && m_counts.contains(name))
                    m_counts[name] = fields[1].toLongLong();
            }
        }
        std::atexit([] { instance()->write(); });
    }

    QString m_path;
    QStringList m_order;
    QHash<QString, qint64> m_counts;
};

} // namespace

extern "C" int pavolineFuzzReplayCommand(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--check-kinds") == 0)
        return checkKinds(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--make-seeds") == 0) {
        LLVMFuzzerInitialize(&argc, &argv);
        return makeSeeds(QFile::decodeName(argv[2]));
    }
    if (argc == 3 && std::strcmp(argv[1], "--check-reached") == 0) {
        LLVMFuzzerInitialize(&argc, &argv);
        return checkReached(QFile::decodeName(argv[2]));
    }
    return -1;
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    site();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    EveryKindCanvas &canvas = site();
    WebProject &project = canvas.project();
    const QString id = QLatin1String(fuzzedPage);
    // Another page first, and the site forgets what it read of the fuzzed
    // one, so that the page is read again from its file: the site keeps the
    // pages it read, and never looks again at a file it did not write itself
    // (every input after the first page that read would find that page).
    project.openPage(QLatin1String(EveryKindCanvas::secondPage), false);
    project.pageCache().remove(id);
    project.siteFileContributions().markChanged(id);
    project.buildChanges().pageChanged(id);
    {
        QFile file(WebPageData(&project, id).filePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QSet<QString> &kinds = reachedKinds();
    kinds.clear();
    const bool opened = project.openPage(id, false);
    if (opened) {
        EveryKindCanvas::settle(&project);
        for (WysiwygComponent *item : canvas.scene()->componentItems()) {
            if (WysiwygComponentData *data = item->componentData())
                kinds.insert(data->className());
        }
        // One picture for the process: a new one per input cost more than
        // the painting (the memory of a picture that size is fresh each
        // time under the sanitizer's allocator).
        static QImage picture(1000, 700, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        canvas.scene()->render(&painter);
    }
    // Built where the publisher builds, into the site's own output folder,
    // from the state the last build recorded there: each input's build
    // rewrites the fuzzed page and what the site derives from it, as a
    // publication after an edit does, not every page of the site again
    // (the same whatever the input). Nothing needs to reach the disk.
    PublicationBuild::run(project, project.context().distantFolder(), QStringLiteral("http://www.example.com/"),
                          [](int, CheckedSave::SyncScope) { return 0; }, nullptr);
    if (KindTally *tally = KindTally::instance())
        tally->count(kinds);
    // An input that is no XML at all has reached all it can (the parser's
    // refusal) and stays out of the corpus: kept, it and its mutations
    // (no XML either) filled most of the corpus and crowded out the pages
    // that reach the components. It was run all the same. (Only a page the
    // site refused is parsed again: a second parse of every large page
    // cost a tenth of its run.)
    if (opened)
        return 0;
    QDomDocument document;
    return XmlDocumentReading::parse(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)),
                                     document)
        ? 0
        : -1;
}
