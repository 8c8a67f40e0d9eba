// A page the user made shows the same once the site is saved and opened
// again: the site built from the pages in memory and the site built after
// reopening hold the same pages (every component's box, what it draws), and
// saving the reopened pages again writes the files the first save wrote.

#include "EveryKindComponents.h"
#include "EveryKindPages.h"
#include "EveryKindSite.h"
#include "LegacyPageFixture.h"
#include "PublicationBuild.h"

#include "core/crypto/PasswordSeal.h"
#include "generation/page/ProtectedPageShell.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "model/site/OpenSite.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

class TestGenerationReopened : public QObject
{
    Q_OBJECT
private slots:
    void reopenedSiteBuildsTheSamePages_data();
    void reopenedSiteBuildsTheSamePages();
};

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The built pages by relative name, the moment of the build blanked; a
// protected page by what the site's password opens (each build seals with a
// salt of its own).
QMap<QString, QByteArray> builtPages(const QString &folder)
{
    static const QRegularExpression generatedAt(
        QStringLiteral("<!-- \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d \\**-->"));
    static const QRegularExpression sealedElement(
        QStringLiteral("<script type=\"application/json\" id=\"pv-sealed-page\"[^>]*>[^<]*</script>"));
    QMap<QString, QByteArray> pages;
    const QDir root(folder);
    QDirIterator it(folder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString text = QString::fromUtf8(readAll(path));
        SealedText sealed;
        QByteArray opened;
        QString error;
        if (ProtectedPageShell::readSealed(text, &sealed)) {
            if (PasswordSeal::open(QString::fromLatin1(EveryKindSite::password), sealed, &opened, &error))
                text.replace(sealedElement, QString::fromUtf8(opened));
            else
                text = QStringLiteral("unopened: ") + error;
        }
        pages.insert(root.relativeFilePath(path), text.replace(generatedAt, QStringLiteral("<!-- -->")).toUtf8());
    }
    return pages;
}

// The page files of the site's pages folder by name, the stamps each save
// gives a page blanked.
QMap<QString, QByteArray> pageFiles(const QString &folder)
{
    static const QRegularExpression stamp(QStringLiteral("<(synchro_modification|time_modification) val=\"[^\"]*\"/>"));
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files)) {
        QString text = QString::fromUtf8(readAll(dir.filePath(name)));
        files.insert(name, text.replace(stamp, QStringLiteral("<\\1/>")).toUtf8());
    }
    return files;
}

// Every page of the site saved as the editor saves an edited page.
void saveEveryPage(WebProject &site)
{
    QString error;
    for (const QString &id : site.pageIds(OpenSite::Pages | OpenSite::Templates)) {
        WebPageData *page = site.page(id, true);
        QVERIFY2(page, qPrintable(id));
        page->setModified();
        QVERIFY2(page->save(&error), qPrintable(id + QLatin1Char(' ') + error));
    }
    QVERIFY(site.save());
}

// Where two texts part, with what each holds there, for a message that
// shows the fault.
QByteArray firstDifference(const QByteArray &a, const QByteArray &b)
{
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a.at(at) == b.at(at))
        ++at;
    const qsizetype from = qMax<qsizetype>(0, at - 160);
    return "at byte " + QByteArray::number(at) + "\n  before: " + a.mid(from, 320) + "\n  after:  " + b.mid(from, 320);
}

void comparePages(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after)
{
    QCOMPARE(after.keys(), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QByteArray other = after.value(it.key());
        QVERIFY2(other == it.value(), qPrintable(it.key() + QLatin1Char(' ')
                                                 + QString::fromUtf8(firstDifference(it.value(), other))));
    }
}

} // namespace

// Every kind alone on a page of the site's template (a banner and a menu),
// beside the site's own pages; and a page of the previous format, converted
// when the site opens, holding a picture whose shadow that format kept on
// its background.
void TestGenerationReopened::reopenedSiteBuildsTheSamePages_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : EveryKindComponents::kinds())
        QTest::newRow(qPrintable(kind)) << kind;
    QTest::newRow("older page, picture with a shadow") << QStringLiteral("older page");
}

void TestGenerationReopened::reopenedSiteBuildsTheSamePages()
{
    QFETCH(QString, kind);
    const bool older = kind == QLatin1String("older page");
    EveryKindPages pages;
    QString error;
    QVERIFY2(pages.make(1, 1, &error, {older ? QStringLiteral("TmsrlDataText") : kind}), qPrintable(error));
    QVERIFY(pages.site.project.save());
    const QString folder = pages.site.folder();
    const QString pagesFolder = pages.site.project.context().pagesFolder();

    WebProject *inMemory = &pages.site.project;
    WebProject converted;
    if (older) {
        namespace F = LegacyPageFixture;
        const QString picture = F::component(
            QStringLiteral("WebCompImageData"),
            F::rect(20, 130, 200, 150) + F::zIndex(1)
                + F::background(4, F::element(QStringLiteral("border_color"), F::value(QStringLiteral("col"), QStringLiteral("#ffffff")))
                                       + F::value(QStringLiteral("has_shadow"), QStringLiteral("true")))
                + F::unid(QStringLiteral("oldpicture"))
                + F::element(QStringLiteral("roll_over"),
                             F::element(QStringLiteral("img"), F::value(QStringLiteral("ref"), QStringLiteral("harbour photo.jpg")))
                                 + F::value(QStringLiteral("opacity"), 100))
                + F::value(QStringLiteral("freezed_ratio"), QStringLiteral("false")));
        QVERIFY(F::writePage(pagesFolder + pages.ids.at(0), {picture}));
        QVERIFY2(converted.open(folder, false, &error), qPrintable(error));
        converted.updateReferences(false); // as the site loader does
        inMemory = &converted;
    }
    const QString fromMemory = folder + QStringLiteral("$memory/");
    QVERIFY(PublicationBuild::run(*inMemory, fromMemory));
    const QMap<QString, QByteArray> built = builtPages(fromMemory);
    QVERIFY(built.contains(QStringLiteral("index.html")));
    if (older) {
        // The picture stays where the user put it, its shadow drawn around.
        QVERIFY(built.value(inMemory->page(pages.ids.at(0), true)->htmlFileName(QStringLiteral("en")))
                    .contains("left:20px;top:130px;width:200px;height:150px;"));
    }
    // The pages saved as they stand after the build (a build gives a
    // component the records of the site's languages it lacked).
    saveEveryPage(*inMemory);
    const QMap<QString, QByteArray> saved = pageFiles(pagesFolder);

    WebProject reopened;
    QVERIFY2(reopened.open(folder, false, &error), qPrintable(error));
    const QString afterOpening = folder + QStringLiteral("$reopened/");
    QVERIFY(PublicationBuild::run(reopened, afterOpening));
    comparePages(built, builtPages(afterOpening));

    // Saved again as read and built, each page's file is the one the first
    // save wrote.
    saveEveryPage(reopened);
    comparePages(saved, pageFiles(pagesFolder));
}

QTEST_MAIN(TestGenerationReopened)
#include "test_generation_reopened.moc"
