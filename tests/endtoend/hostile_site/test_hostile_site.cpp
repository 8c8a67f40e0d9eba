// The site of every component kind, given hostile values where a user types
// or pastes addresses (script addresses in every link, a frame address that
// hides its script behind a line separator, pasted video addresses that
// carry markup), built by the program, served by PHP on 127.0.0.1 and
// visited in headless Chromium: no value runs, every component still shows,
// and what the site keeps on the server stays out of reach. The page's
// screenshot is left in the build's tests/bin/hostile-site-shots/.
#include "BrowserRun.h"
#include "EveryKindComponents.h"
#include "EveryKindSite.h"
#include "GeneratedSiteChecks.h"
#include "RuntimeSite.h"
#include "SitemapRules.h"
#include "TestTools.h"

#include "components/button/TmsrlDataButton.h"
#include "components/button/TmsrlLanguageDataButton.h"
#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "components/flash/TmsrlDataFlash.h"
#include "components/form/TmsrlDataForm.h"
#include "components/form/TmsrlLanguageDataForm.h"
#include "components/frame/TmsrlDataFrame.h"
#include "components/image/TmsrlDataImage.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "components/photoalbum/PhotoAlbumImageTexts.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "components/blog/UIBlogCommentsManager.h"
#include "components/sound/TmsrlDataSound.h"
#include "components/video/TmsrlDataVideo.h"
#include "core/crypto/PasswordSeal.h"
#include "generation/page/ProtectedPageShell.h"
#include "core/web/PhpMailFunction.h"
#include "model/language/LanguageDependantDataPage.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"
#include "project/market/MarketSettings.h"
#include "project/settings/ApplicationSettings.h"
#include "ScriptedAnswerer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QtTest>

using BrowserRun::Run;

namespace {

// Every hostile address sets this global (or the title) when it runs.
const QString marker = QStringLiteral("window.pvHit");

// The shop's promotion codes.
const QString cyrillicCode = QString::fromUtf8("СКИДКА");
const QString chineseCode = QString::fromUtf8("中文优惠");

// What the seller's bank script keeps from everyone, and the file it
// includes, with a key of its own and what it shows the buyer.
const QString merchantSecret = QStringLiteral("sk_live_7Q2wZ");
const QString bankFile = QStringLiteral("pay-keys.php");
const QString bankFileSecret = QStringLiteral("whsec_Tz81q");
const QByteArray bankFileShows = QByteArrayLiteral("Card desk ready");

// The protected page's password and the words only it shows.
const QString pagePassword = QString::fromUtf8("пароль");
// The blog of the protected page.
const QString membersBlog = QStringLiteral("members-club");
const QStringList protectedWords{QStringLiteral("Members only"), QStringLiteral("bakers' recipes"),
                                 QString::fromUtf8("Réservé aux membres"), QStringLiteral("Sourdough ledger"),
                                 QStringLiteral("Starter feeding times")};

// What only the protected page shows besides its words: a picture named as
// a camera names it, an album's caption, a product and a form's label.
const QString cameraPicture = QStringLiteral("IMG_4711.jpg");
const QString albumCaption = QStringLiteral("Proofing basket at dawn");
const QString productTitle = QStringLiteral("Rye levain loaf");
const QString formLabel = QStringLiteral("Favourite flour");
// The camera picture's colours, which no other picture of the site has.
const QColor cameraGround(13, 201, 77);
const QColor cameraSpot(201, 13, 177);

bool near(QRgb pixel, const QColor &colour)
{
    return std::abs(qRed(pixel) - colour.red()) < 40 && std::abs(qGreen(pixel) - colour.green()) < 40
           && std::abs(qBlue(pixel) - colour.blue()) < 40;
}

// The camera picture, whatever its size or format: the ground at a corner
// and the spot at the centre.
bool isCameraPicture(const QImage &image)
{
    return !image.isNull() && image.width() > 4 && image.height() > 4
           && near(image.pixel(1, 1), cameraGround) && near(image.pixel(image.width() / 2, image.height() / 2), cameraSpot);
}

// The forms in which a text can stand in a published file: as it is, percent-
// encoded, as JavaScript and JSON escapes, as character references, with
// non-breaking blanks, and in Base64.
QList<QByteArray> writtenForms(const QString &text)
{
    QList<QByteArray> forms{text.toUtf8(), QUrl::toPercentEncoding(text), QUrl::toPercentEncoding(text).toLower(),
                            text.toUtf8().toBase64()};
    QByteArray escaped, entities, hexEntities;
    for (const QChar c : text) {
        const bool plain = c.unicode() < 0x80 && c.isLetterOrNumber();
        escaped += plain ? QByteArray(1, char(c.unicode()))
                         : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toLatin1();
        entities += plain ? QByteArray(1, char(c.unicode())) : "&#" + QByteArray::number(c.unicode()) + ';';
        hexEntities += plain ? QByteArray(1, char(c.unicode()))
                             : "&#x" + QByteArray::number(c.unicode(), 16) + ';';
    }
    forms << escaped << escaped.toUpper().replace("\\U", "\\u") << entities << hexEntities;
    QString blanks = text;
    forms << blanks.replace(QLatin1Char(' '), QStringLiteral("&nbsp;")).toUtf8();
    if (text.contains(QLatin1Char('\'')))
        for (const char *quote : {"&lsquo;", "&#39;", "\\'", "&rsquo;", "&apos;"})
            forms << QString(text).replace(QLatin1Char('\''), QLatin1String(quote)).toUtf8();
    return forms;
}

// Digests of the bytes by the usual algorithms, as hex in both cases and as
// Base64.
QList<QByteArray> digestForms(const QByteArray &bytes)
{
    QList<QByteArray> forms;
    for (const auto algorithm : {QCryptographicHash::Md5, QCryptographicHash::Sha1, QCryptographicHash::Sha256,
                                 QCryptographicHash::Sha512}) {
        const QByteArray digest = QCryptographicHash::hash(bytes, algorithm);
        forms << digest.toHex() << digest.toHex().toUpper() << digest.toBase64();
    }
    return forms;
}

HyperLink webLink(const QString &address)
{
    HyperLink link;
    link.setType(HyperLink::WebLink);
    link.setUrl(address);
    link.setOpening(0);
    return link;
}

HyperLink fileLink(const QString &name)
{
    HyperLink link;
    link.setType(HyperLink::FileLink);
    link.setUrl(name);
    return link;
}

// The user's own files as a page uses them: a document behind a picture's
// link, a video and a sound, files[0] to files[2]; the video and the sound
// on the row at y 600, at the x given.
void addUserFileComponents(WebPageData *page, const QStringList &files, int videoX, int soundX)
{
    auto document = std::make_unique<TmsrlDataImage>();
    document->geometry().pos = QPoint(600, 20);
    document->geometry().size = QSize(64, 48);
    document->roll_over.setImage(QStringLiteral("harbour photo.jpg"));
    document->link = fileLink(files.at(0));
    page->addComponent(std::move(document));
    auto video = std::make_unique<TmsrlDataVideo>();
    video->geometry().pos = QPoint(videoX, 600);
    video->geometry().size = QSize(240, 160);
    video->settings().type = VideoSettings::FlashVideo;
    video->settings().file = fileLink(files.at(1));
    page->addComponent(std::move(video));
    auto sound = std::make_unique<TmsrlDataSound>();
    sound->geometry().pos = QPoint(soundX, 600);
    sound->geometry().size = QSize(200, 40);
    sound->settings().file = fileLink(files.at(2));
    page->addComponent(std::move(sound));
}

} // namespace

class TestHostileSite : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void noValueRunsAndEveryComponentShows();
    void leftOutAddressesAreNamedInTheBuildLog();
    void protectedPageOpensWithItsPasswordOnly_data();
    void protectedPageOpensWithItsPasswordOnly();
    void protectedPageIsInNoFileInClear();
    void sealedPageOpensWithTheSitePassword();
    void privateFolderIsOutOfReach();
    void phpHostServesNothingOfThePrivateFolder();
    void sitemapFollowsTheRules();
    void pagesHoldNoControlCharacters();
    void albumAndShopScriptsNameNoScriptAddress();
    void promotionCodesAreAskedOfTheOrderScript_data();
    void promotionCodesAreAskedOfTheOrderScript();
    void promotionCodesInTheCart();
    void noPromotionCodeCanBeReadFromTheSite();
    void cartLinkWorksOnAPageWithoutAShop();
    void blogOnTheProtectedPageTakesComments();
    void protectedPageFilesAreInNoFileInClear();
    void protectedPageShowsItsSealedFiles_data();
    void protectedPageShowsItsSealedFiles();
    void staticHostShowsNoSecret();
    void bankScriptFilesAreForTheOrderScriptOnly();
    void blogFloodIsRefusedAndTheNewestShowsFirst();
    void protectingAPublishedPageTakesItsFormTextsOut();
    void protectingAPublishedPageTakesAllOfItOut();
    void protectedPageUserFilesAreSealed();

private:
    QString url(const QString &pageId, const QString &language = QStringLiteral("en"));
    // Every file the server sends as it is (its scripts run; they are not
    // sent) is searched for each form; the failures name the file and form.
    void verifyNoServedFileHolds(const QList<QByteArray> &forms);

    std::unique_ptr<EveryKindSite> m_site;
    QStringList m_generated;
    QStringList m_log;
    std::unique_ptr<RuntimeSite::PhpServer> m_server;
    // Component ids on the hostile page.
    QStringList m_frames, m_images, m_buttons, m_videos;
    QString m_textId, m_menuId, m_flashId, m_albumId, m_shopId, m_cartImage;
    // On the protected page.
    QString m_membersImage, m_membersAlbum, m_membersShop, m_membersForm;
    // What the site mails, kept by a stand-in sendmail.
    QTemporaryDir m_work;
    QString m_mailFile;
};

QString TestHostileSite::url(const QString &pageId, const QString &language)
{
    const WebPageData *page = m_site->project.page(pageId, true);
    return page ? m_server->url(page->htmlFileName(language)) : QString();
}

void TestHostileSite::verifyNoServedFileHolds(const QList<QByteArray> &forms)
{
    int files = 0;
    QDirIterator it(m_site->output(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QStringLiteral(".php")))
            continue;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (const QByteArray &form : forms)
            QVERIFY2(!bytes.contains(form), qPrintable(path + QStringLiteral(": ") + QString::fromUtf8(form)));
        ++files;
    }
    QVERIFY(files > 20);
}

void TestHostileSite::initTestCase()
{
    REQUIRE_TOOL("php");
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(BrowserRun::chromium());
    m_site = std::make_unique<EveryKindSite>();
    QString error;
    QVERIFY2(m_site->makePages(&error), qPrintable(error));
    WebProject &project = m_site->project;

    WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, QStringLiteral("hostile.wpml")));
    page->multilanguageSupport().setEnabled(true);
    page->pageProperties().setTemplateName(QString::fromLatin1(EveryKindSite::templatePage));
    // A custom name with letters beyond ASCII is refused and the page keeps
    // its own file name; one with blanks would be too.
    int x = 20;
    const auto place = [&x](TmsrlDataGeneric &component, int width = 120, int height = 60) {
        component.geometry().pos = QPoint(x, 130);
        component.geometry().size = QSize(width, height);
        x += width + 10;
    };
    // The form "javascript://" keeps its "://" through the reader; the line
    // separator ends the "//" comment, so what follows would run.
    const QStringList frameAddresses{QStringLiteral("javascript://\u2028window.pvHit='frame'"),
                                     QStringLiteral("JaVaScRiPt:window.pvHit='frame2'")};
    for (const QString &address : frameAddresses) {
        auto frame = std::make_unique<TmsrlDataFrame>();
        place(*frame);
        frame->link() = webLink(address);
        m_frames << frame->unid();
        page->addComponent(std::move(frame));
    }
    const QStringList imageAddresses{QStringLiteral("javascript:window.pvHit='image'"),
                                     QStringLiteral("data:text/html,<script>top.pvHit='data'</script>")};
    for (const QString &address : imageAddresses) {
        auto image = std::make_unique<TmsrlDataImage>();
        place(*image, 80);
        image->roll_over.setImage(QStringLiteral("harbour photo.jpg"));
        image->link = webLink(address);
        m_images << image->unid();
        page->addComponent(std::move(image));
    }
    // A picture that opens the cart, on this page without a shop.
    {
        auto image = std::make_unique<TmsrlDataImage>();
        place(*image, 80);
        image->roll_over.setImage(QStringLiteral("harbour photo.jpg"));
        HyperLink cart;
        cart.setType(HyperLink::MarketCartLink);
        image->link = cart;
        m_cartImage = image->unid();
        page->addComponent(std::move(image));
    }
    const QStringList buttonAddresses{QStringLiteral(" java\tscript:window.pvHit='button'"),
                                      QStringLiteral("javascript&#58;window.pvHit='button2'")};
    for (const QString &address : buttonAddresses) {
        auto button = std::make_unique<TmsrlDataButton>();
        place(*button, 100, 30);
        button->style().link() = webLink(address);
        // Control characters typed into fields.
        button->languageData(QStringLiteral("en"), true)->setLabel(QStringLiteral("G\x01o\x1b"));
        button->languageData(QStringLiteral("en"), true)->setTooltip(QString::fromUtf8("tip\x7f\xc2\x85"));
        button->languageData(QStringLiteral("fr"), true)->setLabel(QStringLiteral("Aller"));
        m_buttons << button->unid();
        page->addComponent(std::move(button));
    }
    {
        auto text = std::make_unique<TmsrlDataText>();
        text->geometry().pos = QPoint(20, 220);
        text->setSize(QSize(400, 40));
        for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")})
            text->languageData(code, true)->setText(
                QStringLiteral("<tmsrl_text_02><s=14>Read <lnk=javascript:window.pvHit%3D'text'|>this<b=0> "
                               "or <lnk=https://example.org/a%20b|>that\x02\x0b\x0c\ufffe"));
        m_textId = text->unid();
        page->addComponent(std::move(text));
    }
    {
        auto menu = std::make_unique<TmsrlDataDynMenu>();
        menu->geometry().pos = QPoint(450, 220);
        menu->geometry().size = QSize(300, 30);
        DynMenuTree &tree = menu->menuData();
        for (const auto &[label, address] : {std::pair{"Trap", "vbscript:msgbox(1)"},
                                              std::pair{"Safe", "https://example.org/"}}) {
            DynMenuNode node;
            node.setItem(DynMenuItem(QString::fromLatin1(label)));
            node.linkData().setLink(webLink(QString::fromLatin1(address)));
            tree.addNode(node);
        }
        // Laid out as the canvas lays a menu out.
        DynMenuGraphics &graphics = menu->menuGraphics();
        QFont rootFont;
        graphics.rootStyle().textStyle().applyTo(rootFont);
        graphics.heightRootMenu = QFontMetrics(rootFont).height();
        for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")}) {
            TmsrlLanguageDataDynMenu *entries = menu->languageData(code);
            tree.storeItems(entries);
            tree.loadItems(entries);
            tree.computeLayout(graphics, menu->geometry().size.width(), menu->geometry().size.height(), entries);
            tree.storeItems(entries);
        }
        m_menuId = menu->unid();
        page->addComponent(std::move(menu));
    }
    const QStringList videoCodes{
        QStringLiteral("https://www.youtube.com/watch?v=abc\"><img src=x onerror=\"window.pvHit='video'\">"),
        QStringLiteral("https://example.org/v\"><img src=x onerror=\"window.pvHit='video2'\">"),
        QStringLiteral("<img src=x onerror=\"window.pvHit='video3'\">")};
    for (const QString &code : videoCodes) {
        auto video = std::make_unique<TmsrlDataVideo>();
        video->geometry().pos = QPoint(20 + int(m_videos.size()) * 250, 280);
        video->geometry().size = QSize(240, 160);
        video->settings().type = VideoSettings::OnlineVideo;
        video->settings().online_code = code;
        m_videos << video->unid();
        page->addComponent(std::move(video));
    }
    {
        auto flash = std::make_unique<TmsrlDataFlash>();
        flash->geometry().pos = QPoint(20, 460);
        flash->geometry().size = QSize(200, 100);
        flash->file = webLink(QStringLiteral("javascript:window.pvHit='flash'"));
        m_flashId = flash->unid();
        page->addComponent(std::move(flash));
    }
    // An album and a shop (on a page of their own), their pictures' and
    // products' links given script addresses.
    {
        WebPageData *kinds = project.addPage(std::make_unique<WebPageData>(&project, QStringLiteral("kinds.wpml")));
        kinds->multilanguageSupport().setEnabled(true);
        EveryKindComponents::addTo(kinds, 2, QStringLiteral("harbour photo.jpg"),
                                   QString::fromLatin1(EveryKindSite::homePage), {QStringLiteral("en"), QStringLiteral("fr")},
                                   {QStringLiteral("TmsrlDataPhotoAlbum"), QStringLiteral("TmsrlDataMarketPlace")});
        for (TmsrlDataGeneric *component : kinds->components()) {
            if (auto *album = dynamic_cast<TmsrlDataPhotoAlbum *>(component)) {
                for (int i = 0; i < album->img_collection.count(); ++i)
                    album->img_collection[i].img_link = webLink(QStringLiteral("javascript:window.pvHit='album'"));
                m_albumId = album->unid();
            } else if (auto *shop = dynamic_cast<TmsrlDataMarketPlace *>(component)) {
                for (TmsrlDataMarketPlaceItem &item : shop->market_items.items)
                    item.link_more_info = webLink(QStringLiteral("javascript:window.pvHit='shop'"));
                shop->market_items.prepareImages(*shop, TmsrlDataMarketPlace::imagesFolderOf(&project));
                shop->refreshDefinition();
                m_shopId = shop->unid();
            }
        }
        kinds->setModified();
        QVERIFY2(kinds->save(&error), qPrintable(error));
    }
    QVERIFY(!m_albumId.isEmpty() && !m_shopId.isEmpty());
    page->setModified();
    QVERIFY2(page->save(&error), qPrintable(error));

    // Promotion codes beyond Latin-1.
    MarketSettings *shopSettings = MarketSettings::instance(&project);
    QVERIFY(shopSettings);
    shopSettings->usePromoCodes = true;
    shopSettings->listPromotionalCodes = {cyrillicCode + QStringLiteral("=30%"), chineseCode + QStringLiteral("=5")};
    shopSettings->emailMarketNotification = QStringLiteral("orders@example.com");
    shopSettings->listTypePayment = {QStringLiteral("check"), QStringLiteral("custom")};
    // The seller's bank script, with its merchant secret.
    shopSettings->bankScript = QStringLiteral("<?php $key='") + merchantSecret
                               + QStringLiteral("'; include(\"tamsorel_files/") + bankFile
                               + QStringLiteral("\"); echo 'Pay by card'; ?>");
    {
        QVERIFY(QDir().mkpath(project.filesFolder()));
        QFile attached(project.filesFolder() + bankFile);
        const QByteArray code = "<?php $bank_key = '" + bankFileSecret.toUtf8() + "'; echo '" + bankFileShows + "'; ?>";
        QVERIFY(attached.open(QIODevice::WriteOnly) && attached.write(code) == code.size());
        HyperLink link;
        link.setType(HyperLink::FileLink);
        link.setUrl(bankFile);
        shopSettings->bankScriptAttachedFiles[0] = link;
    }
    shopSettings->sellerAddress = QStringLiteral("1 Mill Lane");

    // The protected page's own title and description are its content too.
    {
        WebPageData *members = project.page(QString::fromLatin1(EveryKindSite::membersPage), true);
        QVERIFY(members);
        auto *own = dynamic_cast<LanguageDependantDataPage *>(members->languageData(QStringLiteral("en"), true));
        QVERIFY(own);
        own->setWebTitle(QStringLiteral("Sourdough ledger"));
        own->setWebDescription(QStringLiteral("Starter feeding times"));
        auto blogText = std::make_unique<TmsrlDataText>();
        blogText->geometry().pos = QPoint(20, 220);
        blogText->setSize(QSize(400, 60));
        for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")})
            blogText->languageData(code, true)->setText(QStringLiteral("<tmsrl_text_02><s=14>Club notes"));
        blogText->setBlogEnabled(true);
        blogText->setBlogId(membersBlog);
        members->addComponent(std::move(blogText));

        // A picture under the camera's name, an album of it, a shop and a
        // form, shown by this page only.
        QImage camera(257, 193, QImage::Format_RGB32);
        camera.fill(cameraGround);
        {
            QPainter painter(&camera);
            painter.setPen(Qt::NoPen);
            painter.setBrush(cameraSpot);
            painter.drawEllipse(QRect(48, 36, 160, 120));
        }
        QVERIFY(camera.save(project.context().imagesFolder() + cameraPicture));
        auto image = std::make_unique<TmsrlDataImage>();
        image->geometry().pos = QPoint(450, 130);
        image->geometry().size = QSize(128, 96);
        image->roll_over.setImage(cameraPicture);
        m_membersImage = image->unid();
        members->addComponent(std::move(image));
        // The hostile page's picture, as that page shows it.
        auto shared = std::make_unique<TmsrlDataImage>();
        shared->geometry().pos = QPoint(600, 130);
        shared->geometry().size = QSize(80, 60);
        shared->roll_over.setImage(QStringLiteral("harbour photo.jpg"));
        members->addComponent(std::move(shared));
        const qsizetype before = members->components().size();
        EveryKindComponents::addTo(members, 3, cameraPicture, QString::fromLatin1(EveryKindSite::homePage),
                                   {QStringLiteral("en"), QStringLiteral("fr")},
                                   {QStringLiteral("TmsrlDataPhotoAlbum"), QStringLiteral("TmsrlDataMarketPlace"),
                                    QStringLiteral("TmsrlDataForm")});
        for (qsizetype i = before; i < members->components().size(); ++i) {
            TmsrlDataGeneric *component = members->components().at(i);
            component->geometry().pos = QPoint(20 + int(i - before) * 280, 320);
            component->geometry().size = QSize(260, 220);
            if (auto *album = dynamic_cast<TmsrlDataPhotoAlbum *>(component)) {
                for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")})
                    album->languageData(code)->setImageTexts({PhotoAlbumImageTexts(albumCaption, QString())});
                m_membersAlbum = album->unid();
            } else if (auto *shop = dynamic_cast<TmsrlDataMarketPlace *>(component)) {
                for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")}) {
                    auto &items = shop->languageData(code)->items;
                    for (int n = 0; n < items.count(); ++n)
                        items[n].title = productTitle + QStringLiteral(" %1").arg(n);
                }
                shop->market_items.prepareImages(*shop, TmsrlDataMarketPlace::imagesFolderOf(&project));
                shop->refreshDefinition();
                m_membersShop = shop->unid();
            } else if (auto *form = dynamic_cast<TmsrlDataForm *>(component)) {
                for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")})
                    form->languageData(code)->setLabels({formLabel});
                form->refreshPostScript();
                m_membersForm = form->unid();
            }
        }
        QVERIFY(!m_membersAlbum.isEmpty() && !m_membersShop.isEmpty() && !m_membersForm.isEmpty());
        members->setModified();
        QVERIFY2(members->save(&error), qPrintable(error));
    }
    // A password beyond Latin-1 for the protected page.
    project.generalSettings().setAccessPassword(QString::fromUtf8("пароль"));
    project.updateReferences(false);

    RuntimeSite::PrivateSettings settings;
    settings.mailFunction = phpMailFunctionText(QString(), false);
    QVERIFY2(m_site->build(settings, &m_generated, &error), qPrintable(error));
    m_log = m_site->buildLog;
    // A stand-in sendmail keeps what the site mails.
    m_mailFile = m_work.filePath(QStringLiteral("mail.txt"));
    const QStringList mailOptions = RuntimeSite::mailToFileOptions(m_work.path(), m_mailFile);
    QVERIFY(!mailOptions.isEmpty());
    m_server = std::make_unique<RuntimeSite::PhpServer>(m_site->output(), mailOptions);
    QVERIFY(m_server->isRunning());
}

// Each component is there, every link is clicked, and the marker that any
// hostile value would set stays unset; no address in the page has a scheme
// but the web's, mail's and the site's own runtime calls.
void TestHostileSite::noValueRunsAndEveryComponentShows()
{
    QJsonArray steps;
    steps.append(QJsonObject{{"goto", url(QStringLiteral("hostile.wpml"))}});
    steps.append(QJsonObject{{"sleep", 300}});
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/hostile-site-shots");
    QDir().mkpath(shots);
    steps.append(QJsonObject{{"screenshot", shots + QStringLiteral("/hostile.png")}});
    QStringList ids;
    for (const QString &id : m_frames + m_images + m_buttons + m_videos + QStringList{m_textId, m_menuId, m_flashId})
        ids << "pv-id-" + id;
    steps.append(QJsonObject{
        {"eval", QStringLiteral("%1.filter(function(id){return !document.getElementById(id)}).join(' ')")
                     .arg(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact)))}});
    // Every address the page names, as the browser resolved it.
    steps.append(QJsonObject{{"eval", GeneratedSiteChecks::foreignAddressesExpression()}});
    // Every link and frame is clicked, roll-overs too.
    steps.append(QJsonObject{
        {"eval", "Array.from(document.querySelectorAll('#pv-id-" + m_textId + " a, #pv-id-" + m_menuId + " a, "
                 "a, [onclick]')).forEach(function(a){try{a.dispatchEvent(new MouseEvent('mouseover',{bubbles:true}));"
                 "if(!/^https?:/i.test(a.href||''))a.click()}catch(e){}});1"}});
    steps.append(QJsonObject{{"sleep", 500}});
    steps.append(QJsonObject{{"eval", "String(typeof " + marker + ")+'|'+document.title"}});
    steps.append(QJsonObject{{"eval", "Array.from(document.querySelectorAll('iframe')).map(function(f){"
                                      "var w='';try{w=String(f.contentWindow.pvHit)}catch(e){w='cross'}return w}).join(' ')"}});
    steps.append(QJsonObject{{"eval", "document.querySelectorAll('#pv-id-" + m_videos.at(0) + " iframe[src^=\"https://www.youtube.com/embed/abc\"]').length"
                                      "+'|'+document.querySelectorAll('#pv-id-" + m_videos.at(1) + " a[href]').length"
                                      "+'|'+document.getElementById('pv-id-" + m_videos.at(2) + "').textContent"}});
    steps.append(QJsonObject{{"eval", "document.getElementById('pv-id-" + m_textId + "').textContent"}});
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(0), qPrintable(run.error(0)));
    QCOMPARE(run.value(3).toString(), QString());
    QVERIFY2(run.value(4).toString().isEmpty(), qPrintable(run.value(4).toString()));
    const QString hit = run.value(7).toString();
    QVERIFY2(hit.startsWith(QStringLiteral("undefined|")), qPrintable(hit));
    QVERIFY2(!run.value(8).toString().contains(QStringLiteral("frame")), qPrintable(run.value(8).toString()));
    QCOMPARE(run.value(9).toString(), QStringLiteral("1|1|<img src=x onerror=\"window.pvHit='video3'\">"));
    QVERIFY2(run.value(10).toString().contains(QStringLiteral("Read this or that")), qPrintable(run.value(10).toString()));
    const QStringList errors = run.errors();
    for (const QString &line : errors)
        QVERIFY2(!line.contains(QStringLiteral("SWFObject")), qPrintable(line));
}

// Each address left out is named in the build log with its component. (A
// text's link of another scheme is no link at all when its text is read.)
void TestHostileSite::leftOutAddressesAreNamedInTheBuildLog()
{
    const QString log = m_log.join(QLatin1Char('\n'));
    for (const QString &id : m_frames + m_images + m_buttons + QStringList{m_menuId, m_flashId, m_albumId, m_shopId})
        QVERIFY2(log.contains(QRegularExpression(QStringLiteral("Page \\w+\\.wpml: \\w+ %1: the address .* is left out")
                                                     .arg(QRegularExpression::escape(id)))),
                 qPrintable(id + " not in\n" + m_log.filter(QStringLiteral("left out")).join('\n')));
    QVERIFY(!log.contains(QStringLiteral("https://example.org/\" is left out")));
}

// The password typed in the page opens it, through the browser's Web
// Crypto (the page is served from this machine) and through the packaged
// cipher that browsers without it load; letters that other passwords would
// share with it (the same length, the same letters as question marks) show
// the message and nothing of the page.
void TestHostileSite::protectedPageOpensWithItsPasswordOnly_data()
{
    QTest::addColumn<bool>("packagedCipher");
    QTest::newRow("Web Crypto") << false;
    QTest::newRow("packaged cipher") << true;
}

void TestHostileSite::protectedPageOpensWithItsPasswordOnly()
{
    QFETCH(bool, packagedCipher);
    const QString shown = "document.body.innerText.indexOf(\"bakers' recipes\")>=0";
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/hostile-site-shots/");
    QDir().mkpath(shots);
    const QString row = packagedCipher ? QStringLiteral("packaged") : QStringLiteral("webcrypto");
    QJsonArray steps{QJsonObject{{"goto", url(QString::fromLatin1(EveryKindSite::membersPage))}},
                     QJsonObject{{"eval", "String(window.isSecureContext)+'|'+!!(window.crypto&&crypto.subtle)+'|'+("
                                              + shown + ")+'|'+document.title"}},
                     QJsonObject{{"eval", QStringLiteral("PV_pageSeal.withoutWebCrypto=%1;1")
                                              .arg(packagedCipher ? QStringLiteral("true") : QStringLiteral("false"))}}};
    const QStringList typed{QStringLiteral("??????"), QString::fromUtf8("абвгде"), pagePassword};
    for (const QString &password : typed) {
        steps.append(QJsonObject{{"focus", "input[name=qv_page_password]"}});
        steps.append(QJsonObject{{"type", password}});
        steps.append(QJsonObject{{"key", "Enter"}});
        steps.append(QJsonObject{{"waitFor", "!window.PV_pageSeal||!PV_pageSeal.busy||(" + shown + ")"}, {"timeout", 90000}});
        steps.append(QJsonObject{{"eval", "(document.getElementById('qv-password-form-message')||{textContent:''})"
                                          ".textContent+'|'+(" + shown + ")"}});
    }
    steps.append(QJsonObject{{"waitFor", "document.readyState==='complete'&&document.getElementById('qv-global-layer')"},
                             {"timeout", 10000}});
    steps.append(QJsonObject{{"eval", "typeof PV_pageCipher+'|'+getComputedStyle(document.getElementById('qv-global-layer'))"
                                      ".visibility+'|'+!!document.getElementById('pv-sealed-page')+'|'+document.title"}});
    steps.append(QJsonObject{{"screenshot", shots + "members-" + row + ".png"}});
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    const QString before = run.value(1).toString();
    QVERIFY2(before.startsWith(QStringLiteral("true|true|false|")), qPrintable(before));
    const QString wrong = QStringLiteral("The password is wrong, please try again|false");
    for (int i = 0; i < 2; ++i) {
        const int at = 3 + 5 * i;
        QVERIFY2(run.ok(at + 3), qPrintable(typed.at(i) + ": " + run.error(at + 3)));
        QCOMPARE(run.value(at + 4).toString(), wrong);
    }
    QVERIFY2(run.ok(16), qPrintable(run.error(16)));
    QVERIFY2(run.value(17).toString().endsWith(QStringLiteral("|true")), qPrintable(run.value(17).toString()));
    QVERIFY2(run.ok(18), qPrintable(run.error(18)));
    QCOMPARE(run.value(19).toString(), packagedCipher ? QStringLiteral("object|visible|false|Sourdough ledger")
                                                      : QStringLiteral("undefined|visible|false|Sourdough ledger"));
    for (const QString &line : run.errors())
        QVERIFY2(!line.contains(QStringLiteral("is not defined")), qPrintable(line));
}

// Neither the page's words nor the password, nor any digest of the
// password, is in a file the server sends as it is (its scripts run; they
// are not sent).
void TestHostileSite::protectedPageIsInNoFileInClear()
{
    QList<QByteArray> forms;
    for (const QString &text : protectedWords)
        forms << writtenForms(text);
    const QString latin1Collapsed(pagePassword.size(), QLatin1Char('?'));
    for (const QString &variant : {pagePassword, QLatin1Char('#') + pagePassword + QLatin1Char('#')}) {
        if (variant == pagePassword)
            forms << writtenForms(variant);
        for (const QByteArray &bytes : {variant.toUtf8(), QString(variant).replace(pagePassword, latin1Collapsed).toLatin1(),
                                        variant.toUtf8().toLower()})
            forms << digestForms(bytes);
    }
    verifyNoServedFileHolds(forms);
    if (QTest::currentTestFailed())
        return;
    // What a visitor reads before the password: the form, in English and
    // French.
    const WebPageData *members = m_site->project.page(QString::fromLatin1(EveryKindSite::membersPage), true);
    QVERIFY(members);
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
        const RuntimeSite::Reply page = RuntimeSite::httpGet(m_server->url(members->htmlFileName(language)));
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains("name=\"qv_page_password\""));
        QVERIFY(page.body.contains("<meta name=\"robots\" content=\"noindex\">"));
        QVERIFY(page.body.contains("\"kdf\":\"PBKDF2-SHA-256\""));
    }
}

// The sealed text the build wrote opens, with the parameters written beside
// it, with the site's password only; and each build seals with a salt of its
// own.
void TestHostileSite::sealedPageOpensWithTheSitePassword()
{
    WebPageData *members = m_site->project.page(QString::fromLatin1(EveryKindSite::membersPage), true);
    QVERIFY(members);
    const auto sealOf = [this, members](const QString &language, SealedText *sealed) {
        QFile file(m_site->output() + members->htmlFileName(language));
        return file.open(QIODevice::ReadOnly) && ProtectedPageShell::readSealed(QString::fromUtf8(file.readAll()), sealed);
    };
    SealedText first;
    QVERIFY(sealOf(QStringLiteral("en"), &first));
    QVERIFY(first.iterations >= 100000);
    QCOMPARE(first.salt.size(), 16);
    QCOMPARE(first.iv.size(), 12);
    QByteArray page;
    QString error;
    QVERIFY(!PasswordSeal::open(QStringLiteral("??????"), first, &page, &error));
    QVERIFY2(PasswordSeal::open(pagePassword, first, &page, &error), qPrintable(error));
    QVERIFY(page.contains("bakers"));
    QVERIFY(page.contains("<html>"));
    SealedText french;
    QVERIFY(sealOf(QStringLiteral("fr"), &french));
    QVERIFY(french.salt != first.salt);

    // The page edited and the site built again.
    members->setModified();
    QVERIFY(members->save(&error));
    m_site->project.updateReferences(false);
    RuntimeSite::PrivateSettings settings;
    settings.mailFunction = phpMailFunctionText(QString(), false);
    QStringList generated;
    QVERIFY2(m_site->build(settings, &generated, &error), qPrintable(error));
    SealedText second;
    QVERIFY(sealOf(QStringLiteral("en"), &second));
    QVERIFY(second.salt != first.salt);
    QVERIFY(second.iv != first.iv);
    QVERIFY2(PasswordSeal::open(pagePassword, second, &page, &error), qPrintable(error));
    QVERIFY(page.contains("bakers"));
    // The files sealed with the page are sealed anew with it.
    m_generated = generated;
}

// The comments' database lives in a folder named after the site's private
// identifier, which no served file names, under a name that follows from
// the identifier too; the comments of a site published before, in
// "tamsorel_private", move there and are no longer served, and a visitor
// who knows the folder's name cannot fetch them either.
void TestHostileSite::privateFolderIsOutOfReach()
{
    const QString folder = m_site->project.webLibraries()->privateFolderName();
    QVERIFY(folder.startsWith(QStringLiteral("tamsorel_private_")));
    QVERIFY(QFile::exists(m_site->output() + folder + QStringLiteral("/connexion.inc.php")));
    QDirIterator it(m_site->output(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QStringLiteral(".php")) || path.contains(QStringLiteral("/tamsorel_private")))
            continue;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains(folder.toLatin1()), qPrintable(path));
    }

    // An old site's database, made as the blog script made it, and none yet
    // in the site's own folder (the protected page's blog, opened by an
    // earlier test, made one).
    const QString own = m_site->output() + folder + QLatin1Char('/');
    for (const QString &made : QDir(own).entryList({QStringLiteral("pv_blog_comments*.sqlite")}, QDir::Files))
        QVERIFY(QFile::remove(own + made));
    const QString old = m_site->output() + QStringLiteral("tamsorel_private/");
    QVERIFY(QDir().mkpath(old));
    const TestTools::RunResult made = TestTools::run(
        QStringLiteral("php"),
        {QStringLiteral("-r"),
         QStringLiteral("$d=new PDO('sqlite:'.$argv[1]);$d->exec('CREATE TABLE pv_blog_comments (id_comment INTEGER "
                        "PRIMARY KEY AUTOINCREMENT, id_article TEXT NOT NULL, key_site TEXT NOT NULL, author TEXT NOT "
                        "NULL, url TEXT NOT NULL, comment TEXT NOT NULL, created TEXT NOT NULL)');$d->exec(\"INSERT INTO "
                        "pv_blog_comments (id_article,key_site,author,url,comment,created) VALUES "
                        "('guestbook','x','Old','','Kept from before','2020-01-01T00:00:00')\");"),
         old + QStringLiteral("pv_blog_comments.sqlite")});
    QVERIFY2(made.exitCode == 0, made.err.constData());
    const RuntimeSite::Reply list =
        RuntimeSite::httpGet(m_server->url(QStringLiteral("pv_dyn_blog.php?action=get_comments&list_id=guestbook")));
    QVERIFY2(list.body.contains("Kept from before"), list.body.constData());
    const QByteArray secret = QCryptographicHash::hash(
        "Pavoline comments\n" + m_site->project.webLibraries()->privateIdentifier().toUtf8(), QCryptographicHash::Sha256);
    const QString database = QStringLiteral("pv_blog_comments_") + QString::fromLatin1(secret.toHex().left(32))
                             + QStringLiteral(".sqlite");
    QCOMPARE(QDir(own).entryList({QStringLiteral("pv_blog_comments*.sqlite")}, QDir::Files), QStringList{database});
    QVERIFY(!QFile::exists(old + QStringLiteral("pv_blog_comments.sqlite")));
    QCOMPARE(RuntimeSite::httpGet(m_server->url(QStringLiteral("tamsorel_private/pv_blog_comments.sqlite"))).status, 404);
    QCOMPARE(RuntimeSite::httpGet(m_server->url(folder + QStringLiteral("/pv_blog_comments.sqlite"))).status, 404);
}

// On a PHP host that ignores ".htaccess" (PHP's own server here), a visitor
// who knows the private folder's name and asks for every file the build
// writes there gets none of what the server's scripts keep from visitors:
// the shop's codes and addresses, a protected shop's products, a protected
// form's labels.
void TestHostileSite::phpHostServesNothingOfThePrivateFolder()
{
    const QString folder = m_site->project.webLibraries()->privateFolderName();
    QList<QByteArray> secrets{QByteArrayLiteral("owner@example.com"), QByteArrayLiteral("orders@example.com"),
                              productTitle.toUtf8(), formLabel.toUtf8()};
    for (const QString &code : {cyrillicCode, chineseCode})
        secrets << writtenForms(code) << writtenForms(code.toLower());
    int asked = 0;
    for (const QString &name : std::as_const(m_generated)) {
        if (!name.startsWith(folder + QLatin1Char('/')))
            continue;
        const RuntimeSite::Reply r = RuntimeSite::httpGet(m_server->url(QString::fromUtf8(QUrl::toPercentEncoding(name, "/"))));
        for (const QByteArray &secret : std::as_const(secrets))
            QVERIFY2(!r.body.contains(secret), qPrintable(name + QStringLiteral(": ") + QString::fromUtf8(secret)));
        ++asked;
    }
    // The settings, the form's and the shop's values, the protected shop's
    // definitions were among them.
    QVERIFY2(asked >= 4, qPrintable(m_generated.filter(folder).join(' ')));
}

void TestHostileSite::sitemapFollowsTheRules()
{
    QFile file(m_site->output() + QStringLiteral("sitemap.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray sitemap = file.readAll();
    QVERIFY2(sitemap.count("<url>") >= 2, sitemap.constData());
    REQUIRE_TOOL(TestTools::python3());
    QCOMPARE(SitemapRules::breaches(sitemap, QStringLiteral("http://127.0.0.1/")), QStringList());
}

// Neither raw nor as references: HTML and XML cannot hold them.
void TestHostileSite::pagesHoldNoControlCharacters()
{
    QCOMPARE(GeneratedSiteChecks::controlCharacters(m_site->output(), m_generated), QStringList());
}

// The album's and the shop's definition scripts carry their links as data:
// none of the script addresses is in them.
void TestHostileSite::albumAndShopScriptsNameNoScriptAddress()
{
    int scripts = 0;
    for (const QString &name : m_generated) {
        if (!name.endsWith(QStringLiteral(".js")) || !(name.contains(QStringLiteral("photo-album-definition"))
                                                      || name.contains(QStringLiteral("market-definition"))))
            continue;
        QFile file(m_site->output() + name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        const QByteArray text = file.readAll();
        QVERIFY2(!text.contains("pvHit") && !text.contains("javascript:"), qPrintable(name));
        ++scripts;
    }
    QVERIFY2(scripts >= 2, qPrintable(m_generated.filter(QStringLiteral("definition")).join(' ')));
}

// The order script alone knows the codes; it tells what the code asked
// about is worth. Codes compare as text, whatever their letters.
void TestHostileSite::promotionCodesAreAskedOfTheOrderScript_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("value");
    QTest::newRow("Cyrillic") << QString::fromUtf8("скидка") << "30%";
    QTest::newRow("Cyrillic, blanks around") << QString::fromUtf8("  скидка ") << "30%";
    QTest::newRow("question marks of the same length") << "??????" << "";
    QTest::newRow("other Cyrillic letters") << QString::fromUtf8("абвгде") << "";
    QTest::newRow("other Chinese characters") << QString::fromUtf8("中文中文中文") << "";
    QTest::newRow("Chinese") << chineseCode << "5";
    QTest::newRow("Chinese, half of it") << QString::fromUtf8("中文") << "";
    QTest::newRow("empty") << "" << "";
}

void TestHostileSite::promotionCodesAreAskedOfTheOrderScript()
{
    QFETCH(QString, asked);
    QFETCH(QString, value);
    const RuntimeSite::Reply r = RuntimeSite::httpPost(m_server->url(QStringLiteral("tmsrl_market_print_form.php")),
                                                       "promo_check=" + QUrl::toPercentEncoding(asked));
    QCOMPARE(r.status, 200);
    const QJsonObject answer = QJsonDocument::fromJson(r.body).object();
    QVERIFY2(answer.contains(QStringLiteral("v")), r.body.constData());
    QCOMPARE(answer.value(QStringLiteral("v")).toString(), value);
    QCOMPARE(answer.value(QStringLiteral("v")).isNull(), value.isEmpty());
}

// In the cart, as the buyer types them (in any case): the right codes
// lower the total, the wrong ones of the same length do not.
void TestHostileSite::promotionCodesInTheCart()
{
    QJsonArray steps{QJsonObject{{"goto", url(QStringLiteral("kinds.wpml"))}},
                     QJsonObject{{"waitFor", "document.querySelectorAll('.pv-market-cell').length>0"}, {"timeout", 10000}},
                     QJsonObject{{"click", ".pv-market-cell"}},
                     QJsonObject{{"waitFor", "document.querySelector('.pv-market-add')"}, {"timeout", 5000}},
                     QJsonObject{{"click", ".pv-market-add"}},
                     QJsonObject{{"waitFor", "!document.querySelector('.pv-market-add')"}, {"timeout", 5000}},
                     QJsonObject{{"eval", "PV_showMarketCart();1"}},
                     QJsonObject{{"waitFor", "document.querySelector('.pv-market-promo')"}, {"timeout", 5000}}};
    const int first = steps.size();
    const QStringList typed{cyrillicCode, QString::fromUtf8("абвгде"), QStringLiteral("??????"), chineseCode,
                            QString::fromUtf8("中文中文")};
    for (int i = 0; i < typed.size(); ++i) {
        steps.append(QJsonObject{{"eval", "(function(){var c=document.querySelector('.pv-market-promo');c.value="
                                              + QString::fromUtf8(QJsonDocument(QJsonArray{typed.at(i)}).toJson(QJsonDocument::Compact)) +
                                              "[0];c.dispatchEvent(new Event('input'));return 1})()"}});
        steps.append(QJsonObject{{"waitFor", QStringLiteral("performance.getEntriesByName('pv-market-promo').length>=%1").arg(i + 1)},
                                 {"timeout", 5000}});
        steps.append(QJsonObject{{"eval", "(document.querySelector('.pv-market-discount')||{textContent:''}).textContent"}});
    }
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    for (int i = 0; i < first; ++i)
        QVERIFY2(run.ok(i), qPrintable(run.error(i)));
    const QList<bool> lowered{true, false, false, true, false};
    for (int i = 0; i < typed.size(); ++i) {
        const QString discount = run.value(first + 3 * i + 2).toString();
        QVERIFY2(run.ok(first + 3 * i + 1), qPrintable(typed.at(i) + ": " + run.error(first + 3 * i + 1)));
        QVERIFY2(discount.contains(QLatin1Char('-')) == lowered.at(i), qPrintable(typed.at(i) + ": " + discount));
    }
}

// Neither the codes nor any digest of them is in a file the server sends
// as it is (its scripts run; they are not sent).
void TestHostileSite::noPromotionCodeCanBeReadFromTheSite()
{
    QList<QByteArray> forms;
    for (const QString &code : {cyrillicCode, chineseCode}) {
        const QString latin1Collapsed(code.size(), QLatin1Char('?'));
        for (const QString &variant : {code, code.toLower(), code.toUpper(), latin1Collapsed}) {
            if (variant != latin1Collapsed)
                forms << writtenForms(variant);
            forms << digestForms(variant.toUtf8()) << digestForms(variant.toLatin1());
        }
    }
    verifyNoServedFileHolds(forms);
    if (QTest::currentTestFailed())
        return;
    // The order script, asked for itself, says nothing of them.
    const RuntimeSite::Reply script = RuntimeSite::httpGet(m_server->url(QStringLiteral("tmsrl_market_print_form.php")));
    for (const QByteArray &form : std::as_const(forms))
        QVERIFY(!script.body.contains(form));
}

// The blog of a sealed page takes comments: the blog script knows it from
// the build, not from the page, whose text no server can read. Without the
// password nothing reaches it: its id is not the one typed in the editor,
// no request lists the blogs, and no file served in clear names it. After
// the password, the page posts to it and shows what was posted.
void TestHostileSite::blogOnTheProtectedPageTakesComments()
{
    RuntimeSite::clearRequestLimits(m_site->output());
    const auto post = [this](const QString &blog, const QByteArray &comment) {
        return RuntimeSite::httpPost(m_server->url(QStringLiteral("pv_dyn_blog.php?action=add_comment")),
                                     "id_article=" + QUrl::toPercentEncoding(blog) + "&author=Ann&comment=" + comment)
            .body;
    };
    const QByteArray guessed = post(membersBlog, "guessed");
    QVERIFY2(guessed.contains("<error val=\"unknown blog\"/>"), guessed.constData());
    for (const QString &query : {QStringLiteral("action=get_comments"), QStringLiteral("action=get_comments&list_id="),
                                 QStringLiteral("action=get_comments&id=") + QString::fromLatin1(EveryKindSite::blogId)}) {
        const QByteArray listed = RuntimeSite::httpGet(m_server->url(QStringLiteral("pv_dyn_blog.php?") + query)).body;
        QVERIFY2(listed.contains("<result_operation val=\"0\"/>") && !listed.contains("id_article"), listed.constData());
    }

    QJsonArray steps{
        QJsonObject{{"goto", url(QString::fromLatin1(EveryKindSite::membersPage))}},
        QJsonObject{{"focus", "input[name=qv_page_password]"}},
        QJsonObject{{"type", pagePassword}},
        QJsonObject{{"key", "Enter"}},
        QJsonObject{{"waitFor", "typeof PV_blogs==='object'&&Object.keys(PV_blogs).length>0"}, {"timeout", 30000}},
        QJsonObject{{"eval", "PV_blogs[Object.keys(PV_blogs)[0]].id"}}};
    Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(4), qPrintable(run.error(4)));
    const QString sealedId = run.value(5).toString();
    QVERIFY2(sealedId.startsWith(membersBlog + QLatin1Char('-')) && sealedId.size() > membersBlog.size() + 16,
             qPrintable(sealedId));
    // Only the private folder, whose name no visitor can guess, declares it
    // to the blog script; every file of the site sent as it is on a host
    // without PHP, scripts included, names it nowhere.
    const QByteArray secret = sealedId.mid(membersBlog.size() + 1).toLatin1();
    const QString privateFolder = m_site->project.webLibraries()->privateFolderName() + QLatin1Char('/');
    RuntimeSite::StaticServer statics(m_site->output());
    QVERIFY(statics.isRunning());
    int files = 0;
    for (const QString &name : std::as_const(m_generated)) {
        if (name.startsWith(privateFolder))
            continue;
        const RuntimeSite::Reply r = RuntimeSite::httpGet(statics.url(QString::fromUtf8(QUrl::toPercentEncoding(name, "/"))));
        QVERIFY2(r.status == 200 && !r.body.contains(secret), qPrintable(name));
        ++files;
    }
    QVERIFY(files > 20);

    const QByteArray posted = post(sealedId, "Rye%20starter%00%20notes");
    QVERIFY2(posted.contains("<result_operation val=\"1\"/>"), posted.constData());
    steps.removeLast();
    steps.append(QJsonObject{{"eval", "PV_blog(Object.keys(PV_blogs)[0]);1"}});
    steps.append(QJsonObject{{"waitFor", "document.querySelector('#pv-blog-panel .pv-blog-text')"}, {"timeout", 5000}});
    steps.append(QJsonObject{{"eval", "document.querySelector('#pv-blog-panel .pv-blog-text').textContent"}});
    run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(4), qPrintable(run.error(4)));
    QVERIFY2(run.ok(6), qPrintable(run.error(6)));
    QCOMPARE(run.value(7).toString(), QStringLiteral("Rye starter notes"));
    // The next test's visitor has posted nothing yet.
    RuntimeSite::clearRequestLimits(m_site->output());
}

// What only the protected page shows, its picture under the camera's name,
// its album's caption, its products and its form's label, is in no file a
// visitor can have, scripts included (a host without PHP sends them): not
// as words, not as the picture's name, not as the picture in any size. Only
// the private folder, which no visitor reaches, keeps what the order and
// form scripts read.
void TestHostileSite::protectedPageFilesAreInNoFileInClear()
{
    QList<QByteArray> forms;
    for (const QString &text : {albumCaption, productTitle, formLabel, QStringLiteral("IMG_4711")})
        forms << writtenForms(text);
    // As the pages write the name in an address.
    forms << QByteArrayLiteral("IMG%5f4711") << QByteArrayLiteral("IMG%5F4711");
    QFile source(m_site->project.context().imagesFolder() + cameraPicture);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray sourceBytes = source.readAll();
    forms << sourceBytes.mid(sourceBytes.size() / 2, 64) << digestForms(sourceBytes);
    const QString privateFolder = m_site->project.webLibraries()->privateFolderName();
    int files = 0;
    int sealed = 0;
    QDirIterator it(m_site->output(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = path.mid(m_site->output().size());
        if (name.startsWith(privateFolder + QLatin1Char('/')))
            continue;
        QVERIFY2(!name.contains(QStringLiteral("IMG_4711")), qPrintable(name));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (const QByteArray &form : std::as_const(forms))
            QVERIFY2(!bytes.contains(form), qPrintable(name + QStringLiteral(": ") + QString::fromUtf8(form.left(40))));
        QVERIFY2(!isCameraPicture(QImage::fromData(bytes)), qPrintable(name));
        if (name.startsWith(QStringLiteral("pv_sealed/")))
            ++sealed;
        ++files;
    }
    QVERIFY(files > 20);
    // The picture, the album's picture and thumbnail and definition, the
    // shop's definition and pictures, in both languages.
    QVERIFY2(sealed >= 10, qPrintable(QString::number(sealed)));
    // No sealed file is a public file's size and the cipher's 28 bytes: its
    // size tells not which public picture the page shows.
    QSet<qint64> publicSizes;
    QHash<QString, qint64> sealedSizes;
    QDirIterator sized(m_site->output(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (sized.hasNext()) {
        const QFileInfo info(sized.next());
        const QString name = info.filePath().mid(m_site->output().size());
        if (name.startsWith(QStringLiteral("pv_sealed/")))
            sealedSizes.insert(name, info.size());
        else if (!name.startsWith(privateFolder + QLatin1Char('/')))
            publicSizes.insert(info.size());
    }
    for (auto it = sealedSizes.cbegin(); it != sealedSizes.cend(); ++it)
        QVERIFY2(!publicSizes.contains(it.value() - 28), qPrintable(it.key()));
}

// After the password, in Chromium's Web Crypto and with the packaged
// cipher: the picture, the album, the shop and the form show, from files
// opened in the page; the shop's order is priced by the order script and
// the form's mail holds its label.
void TestHostileSite::protectedPageShowsItsSealedFiles_data()
{
    QTest::addColumn<bool>("packagedCipher");
    QTest::newRow("Web Crypto") << false;
    QTest::newRow("packaged cipher") << true;
}

void TestHostileSite::protectedPageShowsItsSealedFiles()
{
    QFETCH(bool, packagedCipher);
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/hostile-site-shots/");
    QDir().mkpath(shots);
    const QString loaded = "function(i){return i.complete&&i.naturalWidth>0&&/^blob:/.test(i.src)}";
    const QString albumLoaded = "Array.from(document.querySelectorAll('#pv-id-" + m_membersAlbum + " img')).some(" + loaded + ")";
    const QString shopLoaded = "Array.from(document.querySelectorAll('#pv-id-" + m_membersShop + " .pv-market-cell img')).some(" + loaded + ")";
    const QJsonArray steps{
        QJsonObject{{"goto", url(QString::fromLatin1(EveryKindSite::membersPage))}},
        QJsonObject{{"eval", QStringLiteral("PV_pageSeal.withoutWebCrypto=%1;1").arg(packagedCipher ? "true" : "false")}},
        QJsonObject{{"focus", "input[name=qv_page_password]"}},
        QJsonObject{{"type", pagePassword}},
        QJsonObject{{"key", "Enter"}},
        QJsonObject{{"waitFor", albumLoaded + "&&" + shopLoaded}, {"timeout", 90000}},
        QJsonObject{{"eval", "(" + loaded + ")(document.querySelector('#pv-id-" + m_membersImage + " img'))+'|'+document.getElementById('pv-id-" + m_membersImage + "').outerHTML"}},
        QJsonObject{{"eval", "document.body.innerText.indexOf(" + QString::fromUtf8(QJsonDocument(QJsonArray{productTitle + " 0"}).toJson(QJsonDocument::Compact)) + "[0])>=0"}},
        QJsonObject{{"eval", "document.getElementById('pv-id-" + m_membersForm + "').innerText"}},
        QJsonObject{{"eval", "(function(){var k=Object.keys(pv_global_market.markets)[0],m=pv_global_market.markets[k];"
                             "var s=PV_market.settings();return k+'|'+m.folder+'|'+m.info.critical_id_modif+'|'+"
                             "(Translator.m_lang_for_filename||'')+'|'+s.list_type_payment[0]+'|'+s.list_country.concat(s.list_favorite_country)[0]})()"}},
        QJsonObject{{"screenshot", shots + "members-sealed-" + (packagedCipher ? "packaged" : "webcrypto") + ".png"}}};
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(5), qPrintable(run.error(5) + run.errors().join('\n')));
    QVERIFY2(run.value(6).toString().startsWith(QStringLiteral("true|")), qPrintable(run.value(6).toString()));
    QCOMPARE(run.value(7).toBool(), true);
    QVERIFY2(run.value(8).toString().contains(formLabel), qPrintable(run.value(8).toString()));
    for (const QString &line : run.errors())
        QVERIFY2(!line.contains(QStringLiteral("could not be")) && !line.contains(QStringLiteral("is not defined")),
                 qPrintable(line));

    // The order script prices the shop from its copy in the private folder.
    const QStringList shop = run.value(9).toString().split(QLatin1Char('|'));
    QCOMPARE(shop.size(), 6);
    const QString line = shop.mid(0, 3).join(QLatin1Char('|')) + QStringLiteral("|0|-1/-1/-1|2");
    const QList<QPair<QString, QString>> fields{
        {"lang", "en"}, {"lang_file", shop.at(3)}, {"payment", shop.at(4)}, {"country", shop.at(5)}, {"promo", ""},
        {"f_firstname", "Ann"}, {"f_lastname", "Lee"}, {"f_address1", "1 Road"}, {"f_zip", "75001"},
        {"f_city", "Paris"}, {"f_email", "ann@example.net"}, {"nb_lines", "1"}, {"l0", line}};
    QByteArray order;
    for (const auto &[key, value] : fields)
        order += (order.isEmpty() ? "" : "&") + key.toUtf8() + '=' + QUrl::toPercentEncoding(value);
    RuntimeSite::clearRequestLimits(m_site->output());
    const RuntimeSite::Reply ordered = RuntimeSite::httpPost(m_server->url(QStringLiteral("tmsrl_market_print_form.php")), order);
    QVERIFY2(ordered.status == 200, ordered.body.left(2000).constData());
    QVERIFY2(ordered.body.contains(productTitle.toUtf8()), ordered.body.left(2000).constData());
    // Without what the opened page tells, naming the shop and its folder
    // (and the stamp the editor keeps, which time and order make guessable)
    // prices nothing.
    {
        const WebPageData *page = m_site->project.page(QString::fromLatin1(EveryKindSite::membersPage), true);
        const auto *members = page ? dynamic_cast<const TmsrlDataMarketPlace *>(page->findComponent(m_membersShop)) : nullptr;
        QVERIFY(members);
        QVERIFY(members->criticalIdModif() != shop.at(2));
        for (const QString &stamp : {members->criticalIdModif(), QString()}) {
            QByteArray guessed = order;
            guessed.replace(QUrl::toPercentEncoding(line), QUrl::toPercentEncoding(
                QStringList{shop.at(0), shop.at(1), stamp, QStringLiteral("0"), QStringLiteral("-1/-1/-1"), QStringLiteral("2")}
                    .join(QLatin1Char('|'))));
            QVERIFY(guessed != order);
            const RuntimeSite::Reply refused = RuntimeSite::httpPost(m_server->url(QStringLiteral("tmsrl_market_print_form.php")), guessed);
            QVERIFY2(refused.status == 409 && !refused.body.contains(productTitle.toUtf8()), refused.body.left(2000).constData());
        }
    }
    // Paid by the seller's bank script, which runs the file it includes
    // from the private folder.
    order.replace("payment=" + shop.at(4).toUtf8(), "payment=custom");
    const RuntimeSite::Reply custom = RuntimeSite::httpPost(m_server->url(QStringLiteral("tmsrl_market_print_form.php")), order);
    QVERIFY2(custom.status == 200 && custom.body.contains(bankFileShows) && custom.body.contains("Pay by card"),
             custom.body.left(4000).constData());
    QVERIFY(!custom.body.contains(bankFileSecret.toUtf8()) && !custom.body.contains(merchantSecret.toUtf8()));

    // The form's mail holds its label, read from the private folder.
    const WebPageData *members = m_site->project.page(QString::fromLatin1(EveryKindSite::membersPage), true);
    QVERIFY(members);
    const auto *form = dynamic_cast<const TmsrlDataForm *>(members->findComponent(m_membersForm));
    QVERIFY(form);
    const RuntimeSite::Reply mailed =
        RuntimeSite::httpPost(m_server->url(form->postScriptName()), "field0=Spelt%20" + QByteArray(packagedCipher ? "B" : "A"));
    QVERIFY2(mailed.body.contains("mail_sended=1"), mailed.body.constData());
    QFile mail(m_mailFile);
    QVERIFY(mail.open(QIODevice::ReadOnly));
    const QByteArray mails = mail.readAll();
    QVERIFY2(mails.contains(formLabel.toUtf8() + "\nSpelt " + QByteArray(packagedCipher ? "B" : "A")), mails.right(800).constData());
    RuntimeSite::clearRequestLimits(m_site->output());
}

// On a host that runs no PHP every script is sent as text to whoever asks:
// no answer of such a host, for any file a visitor can name, holds a
// promotion code, a recipient address or the private folder's name. The
// build log said that the site needs PHP.
void TestHostileSite::staticHostShowsNoSecret()
{
    REQUIRE_TOOL(TestTools::python3());
    const QString folder = m_site->project.webLibraries()->privateFolderName();
    QList<QByteArray> secrets{folder.toLatin1(), QByteArrayLiteral("owner@example.com"),
                              QByteArrayLiteral("orders@example.com"), merchantSecret.toUtf8(),
                              bankFileSecret.toUtf8()};
    for (const QString &code : {cyrillicCode, chineseCode})
        secrets << writtenForms(code) << writtenForms(code.toLower());
    RuntimeSite::StaticServer server(m_site->output());
    QVERIFY(server.isRunning());
    int scripts = 0;
    for (const QString &name : std::as_const(m_generated)) {
        if (name.startsWith(folder + QLatin1Char('/')))
            continue;
        const RuntimeSite::Reply r = RuntimeSite::httpGet(server.url(QString::fromUtf8(QUrl::toPercentEncoding(name, "/"))));
        QVERIFY2(r.status == 200, qPrintable(name));
        for (const QByteArray &secret : std::as_const(secrets))
            QVERIFY2(!r.body.contains(secret), qPrintable(name + QStringLiteral(": ") + QString::fromUtf8(secret)));
        if (name.endsWith(QStringLiteral(".php")))
            ++scripts;
    }
    // The form's, the shop's and the blog's scripts were among them.
    QVERIFY2(scripts >= 3, qPrintable(m_generated.filter(QStringLiteral(".php")).join(' ')));
    QVERIFY2(m_log.filter(QStringLiteral("server scripts (PHP)")).size() == 1, qPrintable(m_log.join('\n')));
}

// The file the bank script includes is published in the private folder
// only: no "tamsorel_files/" copy for any host to send, and asked for by
// its name of a PHP host, it answers nothing; its bytes are in no file a
// visitor can have.
void TestHostileSite::bankScriptFilesAreForTheOrderScriptOnly()
{
    QVERIFY2(!m_generated.contains(QStringLiteral("tamsorel_files/") + bankFile), qPrintable(m_generated.join(' ')));
    const QString privateName = m_site->project.webLibraries()->privateFolderName() + QStringLiteral("/bank_files/")
                                + bankFile + QStringLiteral(".php");
    QVERIFY2(m_generated.contains(privateName), qPrintable(m_generated.join(' ')));
    const RuntimeSite::Reply asked = RuntimeSite::httpGet(m_server->url(privateName));
    QVERIFY2(!asked.body.contains(bankFileSecret.toUtf8()) && !asked.body.contains(bankFileShows),
             asked.body.constData());
    verifyNoServedFileHolds({bankFileSecret.toUtf8(), bankFileShows});
}

// A picture that opens the cart, on a page without a shop: clicked, the
// cart opens.
void TestHostileSite::cartLinkWorksOnAPageWithoutAShop()
{
    QJsonArray steps{QJsonObject{{"goto", url(QStringLiteral("hostile.wpml"))}},
                     QJsonObject{{"waitFor", "document.readyState==='complete'"}, {"timeout", 5000}},
                     QJsonObject{{"eval", "document.querySelectorAll('.pv-market-cell').length+'|'+"
                                          "document.querySelectorAll('#pv-id-" + m_cartImage + " a[href]').length"}},
                     QJsonObject{{"eval", "document.querySelector('#pv-id-" + m_cartImage + " a[href]').click();1"}},
                     QJsonObject{{"waitFor", "document.getElementById('pv-emarket-dialog')"}, {"timeout", 5000}},
                     QJsonObject{{"eval", "Array.from(document.scripts).map(function(s){return s.src}).join(' ')"}}};
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(1), qPrintable(run.error(1)));
    QCOMPARE(run.value(2).toString(), QStringLiteral("0|1"));
    QVERIFY2(run.value(5).toString().contains(QStringLiteral("pv_emarket.js")), qPrintable(run.value(5).toString()));
    QVERIFY2(run.ok(3) && run.ok(4), qPrintable(run.error(3) + run.error(4) + run.errors().join('\n')));
    for (const QString &line : run.errors())
        QVERIFY2(!line.contains(QStringLiteral("is not defined")), qPrintable(line));
}

// Comments go to the site's blogs only, a few per visitor in a while; the
// newest shows first on the site and in the editor's comments manager.
void TestHostileSite::blogFloodIsRefusedAndTheNewestShowsFirst()
{
    const auto add = [this](const QString &blog, const QString &comment) {
        const RuntimeSite::Reply r = RuntimeSite::httpPost(
            m_server->url(QStringLiteral("pv_dyn_blog.php?action=add_comment")),
            "id_article=" + QUrl::toPercentEncoding(blog) + "&author=Eve&comment=" + QUrl::toPercentEncoding(comment));
        return r.body.contains("<result_operation val=\"1\"/>");
    };
    QVERIFY(!add(QStringLiteral("invented"), QStringLiteral("nobody sees this")));
    QList<bool> taken;
    for (int i = 0; i < 8; ++i)
        taken << add(QString::fromLatin1(EveryKindSite::blogId), QStringLiteral("flood %1").arg(i));
    QCOMPARE(taken.count(true), 5);
    QCOMPARE(taken.mid(0, 5), QList<bool>(5, true));
    const QString newest = QStringLiteral("flood 4");

    QJsonArray steps{QJsonObject{{"goto", url(QString::fromLatin1(EveryKindSite::homePage))}},
                     QJsonObject{{"waitFor", "typeof PV_blogs==='object'&&Object.keys(PV_blogs).length>0"}, {"timeout", 5000}},
                     QJsonObject{{"eval", "PV_blog(Object.keys(PV_blogs)[0]);1"}},
                     QJsonObject{{"waitFor", "document.querySelector('#pv-blog-panel .pv-blog-text')"}, {"timeout", 5000}},
                     QJsonObject{{"eval", "document.querySelector('#pv-blog-panel .pv-blog-text').textContent"}}};
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(3), qPrintable(run.error(3)));
    QCOMPARE(run.value(4).toString(), newest);

    QVERIFY(ApplicationSettings::instance().userSettings(QStringLiteral("tester"), true));
    ScriptedAnswerer answers;
    UIBlogCommentsManager manager(nullptr, QStringLiteral("tester"), m_server->url(QString()),
                                  QString::fromLatin1(EveryKindSite::blogId), QString(), 1);
    const auto listed = [&manager]() {
        QStringList texts;
        for (QTreeWidgetItemIterator it(manager.tree()); *it; ++it)
            texts << (*it)->text(0);
        return texts;
    };
    QTRY_VERIFY_WITH_TIMEOUT(listed().contains(QStringLiteral("(Eve) ") + newest), 20000);
    QVERIFY(!listed().join(QLatin1Char('\n')).contains(QStringLiteral("nobody sees this")));
}

// A page published in clear, then protected: the next publication writes
// its form's script again, without the labels and the mail's subject,
// which the script reads from the private folder; the mail still has them.
// Unprotected again, the script holds them once more.
void TestHostileSite::protectingAPublishedPageTakesItsFormTextsOut()
{
    WebProject &project = m_site->project;
    const QString label = QStringLiteral("Oven rota");
    const QString subject = QStringLiteral("Bakehouse booking");
    WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, QStringLiteral("bakehouse.wpml")));
    page->multilanguageSupport().setEnabled(true);
    EveryKindComponents::addTo(page, 1, QStringLiteral("harbour photo.jpg"), QString::fromLatin1(EveryKindSite::homePage),
                               {QStringLiteral("en"), QStringLiteral("fr")}, {QStringLiteral("TmsrlDataForm")});
    TmsrlDataForm *form = nullptr;
    for (TmsrlDataGeneric *component : page->components())
        if (auto *found = dynamic_cast<TmsrlDataForm *>(component))
            form = found;
    QVERIFY(form);
    for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")})
        form->languageData(code)->setLabels({label});
    form->formEmailTitle = subject;
    form->refreshPostScript();
    QString error;
    page->setModified();
    QVERIFY2(page->save(&error), qPrintable(error));
    project.updateReferences(false);
    RuntimeSite::PrivateSettings settings;
    settings.mailFunction = phpMailFunctionText(QString(), false);
    QStringList generated;
    QVERIFY2(m_site->build(settings, &generated, &error), qPrintable(error));
    const QString script = form->postScriptName();
    // Public: the script names its label and subject, as it may.
    QVERIFY2(QFile::exists(m_site->output() + script), qPrintable(script));
    QFile clear(m_site->output() + script);
    QVERIFY(clear.open(QIODevice::ReadOnly));
    const QByteArray clearScript = clear.readAll();
    QVERIFY(clearScript.contains(label.toUtf8()) && clearScript.contains(subject.toUtf8()));

    page->setProtected(true);
    page->setModified();
    QVERIFY2(page->save(&error), qPrintable(error));
    project.updateReferences(false);
    QVERIFY2(m_site->build(settings, &generated, &error), qPrintable(error));
    QList<QByteArray> forms = writtenForms(label);
    forms << writtenForms(subject);
    const QString privateFolder = project.webLibraries()->privateFolderName();
    QDirIterator it(m_site->output(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int scripts = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QLatin1Char('/') + privateFolder + QLatin1Char('/')))
            continue;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (const QByteArray &text : std::as_const(forms))
            QVERIFY2(!bytes.contains(text), qPrintable(path + QStringLiteral(": ") + QString::fromUtf8(text)));
        scripts += path.endsWith(script) ? 1 : 0;
    }
    QCOMPARE(scripts, 1);
    RuntimeSite::clearRequestLimits(m_site->output());
    QFile::remove(m_mailFile);
    const RuntimeSite::Reply mailed = RuntimeSite::httpPost(m_server->url(script), "field0=Tuesday");
    QVERIFY2(mailed.body.contains("mail_sended=1"), mailed.body.constData());
    QFile mail(m_mailFile);
    QVERIFY(mail.open(QIODevice::ReadOnly));
    const QByteArray mails = mail.readAll();
    QVERIFY2(mails.contains(label.toUtf8() + "\nTuesday") && mails.contains("Subject: " + subject.toUtf8()),
             mails.right(800).constData());
    RuntimeSite::clearRequestLimits(m_site->output());

    page->setProtected(false);
    page->setModified();
    QVERIFY2(page->save(&error), qPrintable(error));
    project.updateReferences(false);
    QVERIFY2(m_site->build(settings, &generated, &error), qPrintable(error));
    QFile again(m_site->output() + script);
    QVERIFY(again.open(QIODevice::ReadOnly));
    const QByteArray publicScript = again.readAll();
    QVERIFY(publicScript.contains(label.toUtf8()) && publicScript.contains(subject.toUtf8()));
}

// A page published in clear with text, a picture, a document link, a
// video, a sound, an album, a shop, a form and a blog that took a comment,
// then protected and published again (the user's files sent as a
// publication sends them): no file a host without PHP sends holds any of
// its words, names or bytes, and the blog script tells its comment to no
// one who has not opened the page.
void TestHostileSite::protectingAPublishedPageTakesAllOfItOut()
{
    WebProject &project = m_site->project;
    const QString picture = QStringLiteral("DSC_0815.jpg");
    const QString words = QStringLiteral("Granary tally sheet");
    const QString caption = QStringLiteral("Flour sacks stacked");
    const QString product = QStringLiteral("Barley cob loaf");
    const QString label = QStringLiteral("Granary shift");
    const QString blog = QStringLiteral("granary-notes");
    const QByteArray comment = "Mill closes at six";
    const QStringList userFiles{QStringLiteral("granary-ledger.pdf"), QStringLiteral("granary-tour.webm"),
                                QStringLiteral("granary-bell.mp3")};
    QImage image(211, 157, QImage::Format_RGB32);
    image.fill(cameraGround);
    {
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(cameraSpot);
        painter.drawEllipse(QRect(40, 30, 130, 97));
    }
    QVERIFY(image.save(project.context().imagesFolder() + picture));
    QHash<QString, QByteArray> contents;
    QVERIFY(QDir().mkpath(project.filesFolder()));
    for (const QString &name : userFiles) {
        const QByteArray bytes = "%PV " + name.toUtf8() + " granary only " + QByteArray(2000, 'g');
        contents.insert(name, bytes);
        QFile file(project.filesFolder() + name);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, QStringLiteral("granary.wpml")));
    page->multilanguageSupport().setEnabled(true);
    {
        auto text = std::make_unique<TmsrlDataText>();
        text->geometry().pos = QPoint(20, 20);
        text->setSize(QSize(400, 60));
        for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")})
            text->languageData(code, true)->setText(QStringLiteral("<tmsrl_text_02><s=14>") + words);
        text->setBlogEnabled(true);
        text->setBlogId(blog);
        page->addComponent(std::move(text));
        auto shown = std::make_unique<TmsrlDataImage>();
        shown->geometry().pos = QPoint(450, 20);
        shown->geometry().size = QSize(128, 96);
        shown->roll_over.setImage(picture);
        page->addComponent(std::move(shown));
        addUserFileComponents(page, userFiles, 20, 300);
    }
    const qsizetype before = page->components().size();
    EveryKindComponents::addTo(page, 3, picture, QString::fromLatin1(EveryKindSite::homePage),
                               {QStringLiteral("en"), QStringLiteral("fr")},
                               {QStringLiteral("TmsrlDataPhotoAlbum"), QStringLiteral("TmsrlDataMarketPlace"),
                                QStringLiteral("TmsrlDataForm")});
    for (qsizetype i = before; i < page->components().size(); ++i) {
        TmsrlDataGeneric *component = page->components().at(i);
        component->geometry().pos = QPoint(20 + int(i - before) * 280, 320);
        component->geometry().size = QSize(260, 220);
        if (auto *album = dynamic_cast<TmsrlDataPhotoAlbum *>(component)) {
            for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")})
                album->languageData(code)->setImageTexts({PhotoAlbumImageTexts(caption, QString())});
        } else if (auto *shop = dynamic_cast<TmsrlDataMarketPlace *>(component)) {
            for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")}) {
                auto &items = shop->languageData(code)->items;
                for (int n = 0; n < items.count(); ++n)
                    items[n].title = product + QStringLiteral(" %1").arg(n);
            }
            shop->market_items.prepareImages(*shop, TmsrlDataMarketPlace::imagesFolderOf(&project));
            shop->refreshDefinition();
        } else if (auto *form = dynamic_cast<TmsrlDataForm *>(component)) {
            for (const QString &code : {QStringLiteral("en"), QStringLiteral("fr")})
                form->languageData(code)->setLabels({label});
            form->refreshPostScript();
        }
    }
    QString error;
    RuntimeSite::PrivateSettings settings;
    settings.mailFunction = phpMailFunctionText(QString(), false);
    // A publication sends the user's files the build lists, and removes
    // those it sent before and no longer lists.
    const auto publish = [&]() {
        page->setModified();
        if (!page->save(&error))
            return false;
        project.updateReferences(false);
        QStringList generated;
        if (!m_site->build(settings, &generated, &error))
            return false;
        QDir sent(m_site->output() + QStringLiteral("tamsorel_files"));
        sent.mkpath(QStringLiteral("."));
        for (const QString &name : sent.entryList(QDir::Files | QDir::Hidden))
            sent.remove(name);
        for (const QString &name : std::as_const(generated)) {
            if (name.startsWith(QStringLiteral("tamsorel_files/"))
                && !QFile::copy(project.filesFolder() + name.mid(15), m_site->output() + name))
                return false;
        }
        return true;
    };
    QVERIFY2(publish(), qPrintable(error));
    // Public, its blog takes a comment.
    RuntimeSite::clearRequestLimits(m_site->output());
    const auto listed = [this, &blog]() {
        return RuntimeSite::httpGet(m_server->url(QStringLiteral("pv_dyn_blog.php?action=get_comments&list_id=") + blog)).body;
    };
    const QByteArray posted = RuntimeSite::httpPost(m_server->url(QStringLiteral("pv_dyn_blog.php?action=add_comment")),
                                                    "id_article=" + blog.toUtf8() + "&author=Ann&comment=" + QUrl::toPercentEncoding(QString::fromUtf8(comment)))
                                  .body;
    QVERIFY2(posted.contains("<result_operation val=\"1\"/>"), posted.constData());
    QVERIFY(listed().contains(comment));
    QVERIFY(QFile::exists(m_site->output() + QStringLiteral("tamsorel_files/") + userFiles.at(0)));

    page->setProtected(true);
    QVERIFY2(publish(), qPrintable(error));
    QList<QByteArray> forms{comment};
    for (const QString &text : {words, caption, product, label, QStringLiteral("DSC_0815"), blog})
        forms << writtenForms(text);
    forms << QByteArrayLiteral("DSC%5f0815") << QByteArrayLiteral("DSC%5F0815");
    for (const QString &name : userFiles)
        forms << writtenForms(name) << contents.value(name).left(40);
    QFile source(project.context().imagesFolder() + picture);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray sourceBytes = source.readAll();
    forms << sourceBytes.mid(sourceBytes.size() / 2, 64) << digestForms(sourceBytes);
    const QString privateFolder = project.webLibraries()->privateFolderName();
    QDirIterator it(m_site->output(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = path.mid(m_site->output().size());
        if (name.startsWith(privateFolder + QLatin1Char('/')))
            continue;
        QVERIFY2(!name.contains(QStringLiteral("DSC_0815")) && !name.contains(QStringLiteral("granary-")), qPrintable(name));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (const QByteArray &form : std::as_const(forms))
            QVERIFY2(!bytes.contains(form), qPrintable(name + QStringLiteral(": ") + QString::fromUtf8(form.left(40))));
        QVERIFY2(!isCameraPicture(QImage::fromData(bytes)), qPrintable(name));
        ++files;
    }
    QVERIFY(files > 20);
    // The comment taken while the page was public is read by no one who has
    // not opened the page, by its old id or any other.
    const QByteArray after = listed();
    QVERIFY2(!after.contains(comment), after.constData());
    for (const QString &query : {QStringLiteral("action=get_comments"), QStringLiteral("action=get_comments&list_id=granary")}) {
        const QByteArray other = RuntimeSite::httpGet(m_server->url(QStringLiteral("pv_dyn_blog.php?") + query)).body;
        QVERIFY2(!other.contains(comment), other.constData());
    }
    page->setProtected(false);
    QVERIFY2(publish(), qPrintable(error));
    QVERIFY(listed().contains(comment));
    RuntimeSite::clearRequestLimits(m_site->output());
}

// A document the protected page's link opens, its video and its sound,
// files no public page names: none is published under its name or in clear
// (a publication sends every "tamsorel_files/" name the build lists); the
// page, once opened, links and plays the opened copies.
void TestHostileSite::protectedPageUserFilesAreSealed()
{
    WebProject &project = m_site->project;
    const QStringList names{QStringLiteral("members-minutes-2026.pdf"), QStringLiteral("members-walk.webm"),
                            QStringLiteral("members-call.mp3")};
    QHash<QString, QByteArray> contents;
    QVERIFY(QDir().mkpath(project.filesFolder()));
    for (const QString &name : names) {
        const QByteArray bytes = "%PV " + name.toUtf8() + " only for members " + QByteArray(3000, 'm');
        contents.insert(name, bytes);
        QFile file(project.filesFolder() + name);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    WebPageData *members = project.page(QString::fromLatin1(EveryKindSite::membersPage), true);
    QVERIFY(members);
    addUserFileComponents(members, names, 600, 900);
    QString error;
    members->setModified();
    QVERIFY2(members->save(&error), qPrintable(error));
    project.updateReferences(false);
    RuntimeSite::PrivateSettings settings;
    settings.mailFunction = phpMailFunctionText(QString(), false);
    QStringList generated;
    QVERIFY2(m_site->build(settings, &generated, &error), qPrintable(error));
    // What a publication sends of the user's files.
    for (const QString &name : std::as_const(generated)) {
        if (!name.startsWith(QStringLiteral("tamsorel_files/")))
            continue;
        QDir().mkpath(m_site->output() + QStringLiteral("tamsorel_files"));
        QFile::remove(m_site->output() + name);
        QVERIFY(QFile::copy(project.filesFolder() + name.mid(15), m_site->output() + name));
    }
    for (const QString &name : names)
        QVERIFY2(!generated.contains(QStringLiteral("tamsorel_files/") + name), qPrintable(name));
    QList<QByteArray> forms;
    for (const QString &name : names)
        forms << contents.value(name).left(40) << writtenForms(name);
    verifyNoServedFileHolds(forms);

    QJsonArray steps{QJsonObject{{"goto", url(QString::fromLatin1(EveryKindSite::membersPage))}},
                     QJsonObject{{"focus", "input[name=qv_page_password]"}},
                     QJsonObject{{"type", pagePassword}},
                     QJsonObject{{"key", "Enter"}},
                     QJsonObject{{"waitFor", "document.querySelector('video')&&document.querySelector('audio')"},
                                 {"timeout", 60000}}};
    const QString opened =
        "(function(){var out=[];var add=function(u){return fetch(u).then(function(r){return r.text()})"
        ".then(function(t){out.push(u.slice(0,5)+t.length+':'+t.slice(0,40))})};"
        "var a=Array.prototype.filter.call(document.querySelectorAll('a[href]'),function(e){return e.href.indexOf('blob:')===0});"
        "return Promise.all([add(document.querySelector('video').src),add(document.querySelector('audio').src)]"
        ".concat(a.map(function(e){return add(e.href)}))).then(function(){return out.sort().join('|')})})()";
    steps.append(QJsonObject{{"eval", opened}});
    const Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(4), qPrintable(run.error(4)));
    QStringList expected;
    for (const QString &name : names)
        expected << QStringLiteral("blob:%1:").arg(contents.value(name).size()) + QString::fromUtf8(contents.value(name).left(40));
    expected.sort();
    QCOMPARE(run.value(5).toString(), expected.join(QLatin1Char('|')));
}

QTEST_MAIN(TestHostileSite)
#include "test_hostile_site.moc"
