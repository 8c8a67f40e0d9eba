/*
 * Fills a site with numbered pages and then changes one of them at a time. make() first lets the
 * site member write its own template, footer and home pages, then adds the numbered pages on that
 * template and records their ids. edit() works on the same project, so it needs an id that make()
 * has saved, and it writes its change through the project rather than through the page. Failures
 * come back as false; make() also explains them in its error string.
 */
#include "EveryKindPages.h"

#include "EveryKindComponents.h"

#include "components/image/TmsrlDataImage.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "project/core/WebPageData.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

QString EveryKindPages::pageId(int index)
{
    return QStringLiteral("kinds%1.wpml").arg(index);
}

// Stops at the first failure and keeps what was saved before it, so ids may then hold fewer
// entries than pages asks for. The error pointer is written without a test and must not be null.
bool EveryKindPages::make(int pages, int perPage, QString *error, const QStringList &only)
{
    static const QStringList languages{QStringLiteral("en"), QStringLiteral("fr")};
    // Has to come first: the pages below name the template and the home page it creates, and show
    // the harbour photo it writes.
    if (!site.makePages(error))
        return false;
    if (pictureOnMaster) {
        WebPageData *master = site.project.page(QString::fromLatin1(EveryKindSite::templatePage), true);
        if (!master) {
            *error = QStringLiteral("no master page");
            return false;
        }
        EveryKindComponents::addTo(master, 1, QStringLiteral("harbour photo.jpg"),
                                   QString::fromLatin1(EveryKindSite::homePage), languages,
                                   {QStringLiteral("TmsrlDataImage")});
        master->setModified();
        if (!master->save(error))
            return false;
    }
    // The files the players and the movie point at.
    QDir().mkpath(site.project.filesFolder());
    for (const char *file : {"clip.webm", "tune.mp3", "game.swf"}) {
        QFile out(site.project.filesFolder() + QString::fromLatin1(file));
        // The content is 2048 letters x, so these files give links a target but cannot be played.
        // A short write counts as a failure too.
        if (!out.open(QIODevice::WriteOnly) || out.write(QByteArray(2048, 'x')) != 2048) {
            *error = QStringLiteral("cannot write ") + out.fileName();
            return false;
        }
    }
    for (int i = 0; i < pages; ++i) {
        const QString id = pageId(i);
        WebPageData *page = site.project.addPage(std::make_unique<WebPageData>(&site.project, id));
        page->multilanguageSupport().setEnabled(true);
        page->pageProperties().setTemplateName(QString::fromLatin1(EveryKindSite::templatePage));
        EveryKindComponents::addTo(page, perPage, QStringLiteral("harbour photo.jpg"),
                                   QString::fromLatin1(EveryKindSite::homePage), languages, only);
        // As the shop's sheet leaves its products: pictures prepared for the
        // grid, one published copy per size.
        for (TmsrlDataGeneric *component : page->components()) {
            if (auto *shop = dynamic_cast<TmsrlDataMarketPlace *>(component)) {
                shop->market_items.prepareImages(*shop, TmsrlDataMarketPlace::imagesFolderOf(&site.project));
                shop->refreshDefinition();
            }
        }
        page->setModified();
        if (!page->save(error))
            return false;
        // Appended only after a successful save, so ids never lists a page that failed.
        ids << id;
    }
    site.project.updateReferences(false);
    // The site-wide files as the editor's page saves leave them.
    site.project.updateSiteFiles();
    return true;
}

// False means that the page was not found, that no component suits the edit, or that a write
// failed. Nothing returns true before the page is even looked up.
bool EveryKindPages::edit(const QString &id, Edit kind, int round)
{
    if (kind == Nothing)
        return true;
    WebPageData *page = site.project.page(id, true);
    if (!page)
        return false;
    bool done = false;
    for (TmsrlDataGeneric *component : page->components()) {
        if (done)
            break;
        if (kind == Move) {
            // Takes the first component of whatever kind. Moves add up: three rounds shift it by
            // 15 in both directions.
            component->geometry().pos += QPoint(5, 5);
            done = true;
        } else if (auto *text = dynamic_cast<TmsrlDataText *>(component); text && kind == Word) {
            TmsrlLanguageDataText *english = text->languageData(QStringLiteral("en"), true);
            english->setText(english->text() + QStringLiteral(" seaweed%1").arg(round));
            done = true;
        } else if (auto *image = dynamic_cast<TmsrlDataImage *>(component); image && kind == Picture) {
            const QString file = QStringLiteral("replaced%1.png").arg(round);
            QImage picture(160, 120, QImage::Format_RGB32);
            // The hue steps by 40 and wraps: round 8 gives 320, round 9 gives 0 again. The file
            // name still differs by round, so the picture stays new. A negative round would leave
            // the range of hues.
            picture.fill(QColor::fromHsv(round * 40 % 360, 180, 200));
            if (!picture.save(site.project.context().imagesFolder() + file))
                return false;
            image->roll_over.setImage(file);
            done = true;
        }
    }
    if (!done && kind == Move && page->components().isEmpty()) {
        // A page without components: the page itself changes.
        page->setUnderConstruction(round % 2 == 1);
        done = true;
    }
    page->setModified();
    // When nothing was edited, the && skips savePage().
    return done && site.project.savePage(id);
}

const char *EveryKindPages::name(Edit kind)
{
    switch (kind) {
    case Nothing:
        return "nothing changed";
    case Word:
        return "a changed word";
    case Move:
        return "a moved component";
    case Picture:
        return "a replaced picture";
    }
    return "";
}
