// What belongs to one site or one profile follows it through the main window:
// a site brought back by Restore or Import comes with its own shop settings
// and theme colours, whatever site was open before, and publishes them; two
// sites opened in turn each draw and build in their own colours; a profile
// switch the user cancels leaves every command on the open site; a page
// deleted while the page that links to it is open and edited leaves no link
// to a missing file on the published site. Two sites with pictures of the
// same names show, each, their own theme colours on large components and
// their own pictures in the album's list. The published shop is visited in
// headless Chromium: an order goes to the restored site's own account.
#include "BrowserRun.h"
#include "FolderAccount.h"
#include "../../publishing/support/FtpTestServer.h"
#include "PaintedAlone.h"
#include "PublisherAnswers.h"
#include "RuntimeSite.h"
#include "ScriptedAnswerer.h"
#include "WindowOpening.h"
#include "ShopCheckout.h"
#include "TestTools.h"
#include "TestWaits.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/services/ProgramServices.h"
#include "app/services/ShellDialogs.h"
#include "app/start/InterfaceLanguage.h"
#include "app/view/CanvasPageViewArea.h"
#include "components/button/TmsrlDataButton.h"
#include "components/colorzone/TmsrlDataColorZone.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/photoalbum/ui/InspectorPhotoAlbum_general.h"
#include "components/photoalbum/ui/PhotoAlbumImagesView.h"
#include "components/photoalbum/ui/PhotoAlbumUiServices.h"
#include "core/painting/LargeImageWork.h"
#include "core/files/FileSystemUtil.h"
#include "core/locale/Translators.h"
#include "dialogs/references/ReferenceViewerControl.h"
#include "generation/build/SiteBuild.h"
#include "model/color/ColorPalette.h"
#include "model/color/TmsrlColor.h"
#include "model/sitedata/SiteGlobalSettingsFile.h"
#include "project/account/PublicationSettings.h"
#include "project/core/WebPageData.h"
#include "project/core/SiteWorkerTurn.h"
#include "project/core/WebProject.h"
#include "project/market/MarketSettings.h"
#include "project/publication/PublicationProfile.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "publishing/publisher/PublicationFiles.h"
#include "publishing/publisher/PublisherThread.h"
#include "publishing/publisher/UIPublisher.h"
#include "resources/manager/ResourcesManagerDialog.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/preview/PreviewImagesWidget.h"
#include "resources/tree/VirtualTreeViewItem.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"
#include "widgets/styled/StylizedButton.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QAction>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QJsonObject>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QColor ownColour(QStringLiteral("#123456"));
const QColor otherColour(QStringLiteral("#cc0000"));

class ProfileDialogs : public ShellDialogs
{
public:
    QString login = QStringLiteral("demo");
    bool chooseProfile(QWidget *, bool &, QString &chosen) override
    {
        chosen = login;
        return true;
    }
    QString chooseModelSite(QWidget *, const QString &, WebProject *, int) override
    {
        return MainWindow::emptyModelFolder();
    }
    bool authenticate(QWidget *, const QUrl &, const QString &) override { return false; }
    bool editPreferences(QWidget *, bool &) override { return false; }
    bool editSiteProperties(QWidget *, const QString &, ProjectGeneralSettings &, ProjectLanguages &,
                            const QString &) override
    {
        return false;
    }
    void showAbout(QWidget *) override {}
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under a folder, by its path relative to the folder.
QStringList filesUnder(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

// The content of the published files whose names match.
QByteArray publishedText(const QString &folder, const QString &namePattern)
{
    QByteArray text;
    const QRegularExpression pattern(namePattern);
    for (const QString &name : filesUnder(folder))
        if (pattern.match(name).hasMatch())
            text += readFile(folder + name);
    return text;
}

// The publication account of a profile: a folder on this computer.
void publishInto(const QString &login, const QString &folder)
{
    QVERIFY(FolderAccount::publishInto(login, folder, nullptr));
}

ColorPalette paletteStartingWith(const QColor &first)
{
    ColorPalette palette;
    palette.setDefaultColors();
    palette.setColor(0, first);
    return palette;
}

// The site's theme as the theme editor leaves it once accepted.
void setTheme(WebProject *project, const QColor &first, const QColor &second = QColor())
{
    ColorHarmony harmony = project->siteGlobalSettings()->harmony();
    harmony.palette = paletteStartingWith(first);
    if (second.isValid())
        harmony.palette.setColor(1, second);
    project->siteGlobalSettings()->setHarmony(harmony);
    QVERIFY(project->save());
}

// A picture of one colour written under a name in the site's pictures, as
// a user copies one in or replaces it: a later modification time than the
// file it replaces had (two seconds on, whatever the file system keeps).
void writePicture(const QString &path, const QColor &colour)
{
    const QFileInfo before(path);
    const QDateTime replaced = before.exists() ? before.lastModified() : QDateTime();
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(path, "PNG"));
    if (replaced.isValid()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(replaced.addSecs(2), QFileDevice::FileModificationTime));
    }
}

// The item as the canvas paints it, at one point of it.
QColor paintedAt(WysiwygComponent *item, qreal xFraction, qreal yFraction)
{
    const QImage image = paintedAlone(item);
    return QColor(image.pixel(int(image.width() * xFraction), int(image.height() * yFraction)));
}

// What the canvas shows there while the item's image is still being made.
QColor pendingAt(WysiwygComponent *item, qreal xFraction, qreal yFraction)
{
    const QSize size = item->boundingRect().size().toSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintPendingImage(painter, QRect(QPoint(0, 0), size));
    }
    return QColor(image.pixel(int(size.width() * xFraction), int(size.height() * yFraction)));
}

// The colour in the middle of a row's thumbnail; invalid while it has none.
QColor thumbnailColour(const PhotoAlbumImagesView *list, int row)
{
    const QIcon icon = row < list->count() ? list->item(row)->icon() : QIcon();
    if (icon.isNull())
        return QColor();
    const QImage image = icon.pixmap(list->iconSize()).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The site's shop settings as the shop options dialog writes them.
void setShop(WebProject *project, const QString &currency, const QString &paypal, const QString &seller)
{
    MarketSettings *shop = MarketSettings::instance(project);
    QVERIFY(shop);
    shop->setCurrencyCode(currency);
    shop->listTypePayment = {QStringLiteral("paypal"), QStringLiteral("wire")};
    shop->emailPaypalAccount = paypal;
    shop->emailMarketNotification = paypal;
    shop->sellerAddress = seller;
    shop->bankAccountInformations = seller + QStringLiteral(" IBAN");
    QVERIFY(MarketSettings::save(project));
}

} // namespace

class TestSiteOwned : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void replacedSiteBringsItsOwnShopAndTheme_data();
    void replacedSiteBringsItsOwnShopAndTheme();
    void sitesOpenedInTurnDrawAndBuildTheirOwnColours();
    void sitesWithTheSamePictureNamesShowTheirOwn();
    void cancelledProfileSwitchPublishesTheOpenSite();
    void deletedLinkedPageLeavesNoDeadLink_data();
    void deletedLinkedPageLeavesNoDeadLink();
    // A server that refuses the account's password is told before the site
    // is built, in words that say where to correct it.
    void refusedPasswordIsToldBeforeTheBuild();
    void publishedSiteFollowsTheSite_data();
    void publishedSiteFollowsTheSite();
    void publicationHasTheSiteWhileItsBuildRuns_data();
    void publicationHasTheSiteWhileItsBuildRuns();

private:
    WysiwygTmsrlScene *scene() const;
    WysiwygComponent *insert(const QString &kind);
    // The largest component of a kind on the page shown.
    WysiwygComponent *shownComponent(const QString &kind) const;
    // Inserts a component of the kind, placed and sized.
    WysiwygComponent *insertAt(const QString &kind, const QRect &box);
    // Selects the component alone, as a click on it does.
    void select(WysiwygComponent *item);
    // A shop of one product on the page shown, placed once and saved.
    void placeShop();
    // An order placed in Chromium on the published home page, paid through
    // PayPal: the print page's text (or what went wrong). False when the
    // browser or PHP is missing (the test is then skipped).
    bool orderInBrowser(QString *printed);
    // Publishes the open site through the main window.
    void publish();
    // The open site's preview built anew through the main window, every
    // page made again: the text of its pages and style sheets, in
    // lower case; empty when the build did not end within a minute.
    QByteArray builtPreview();
    // Where the published files are: the folder, or the test server's root.
    QString publishedFolder() const;
    // Empty when the published folder holds exactly the site's last build.
    QString differencesFromTheSite() const;
    // A page made from the pages panel (the home page shown again after);
    // its id.
    QString newPage();
    void deletePage(const QString &id);
    // The site kept as a backup archive, or as a copy of its folder; then
    // brought back in its place by Restore, or by Import.
    void keepSite(bool backup, const QString &archive, const QString &copy);
    void bringBack(bool restore, const QString &archive, const QString &copy);

    QTemporaryDir m_home;
    std::unique_ptr<FtpTestServer> m_server;
    QString m_serverRoot; // where the test server keeps what is published to it
    ProfileDialogs *m_dialogs = nullptr;
    std::unique_ptr<MainWindow> m_window;
};

void TestSiteOwned::initTestCase()
{
    QVERIFY(m_home.isValid());
    ApplicationSettings::setCustomDataFolder(m_home.path() + "/data");
    TestTools::useQuietBrowser(m_home.path());
    installSiteBuild();
    // As the program starts: the resource library's services (the album's
    // picture loader among them), then the main window's neighbours.
    ResourcesManagerDialog::registerServices();
    ProgramServices::install();
    auto dialogs = std::make_unique<ProfileDialogs>();
    m_dialogs = dialogs.get();
    ShellDialogs::install(std::move(dialogs));
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
    publishInto("demo", m_home.path() + "/published-demo");
    publishInto("other", m_home.path() + "/published-other");

    ScriptedAnswerer answers;
    m_window = std::make_unique<MainWindow>();
    m_window->resize(1200, 800);
    m_window->show();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->project()->hasOpenSite() && !m_window->project()->currentPageId().isEmpty(),
                             PAVOLINE_TEST_WAIT_MS);
    QCOMPARE(m_window->selection().login(), QStringLiteral("demo"));
}

void TestSiteOwned::cleanupTestCase()
{
    m_window.reset();
    m_server.reset();
    ShellDialogs::install(nullptr);
}

WysiwygTmsrlScene *TestSiteOwned::scene() const
{
    auto *area = qobject_cast<CanvasPageViewArea *>(m_window->form().graphicsView);
    return area ? area->canvas()->pageScene() : nullptr;
}

WysiwygComponent *TestSiteOwned::insert(const QString &kind)
{
    for (QAction *action : m_window->form().menuInsertion->actions()) {
        if (action->data().toString() == kind) {
            action->trigger();
            return scene()->selectedComponents().value(0);
        }
    }
    return nullptr;
}

WysiwygComponent *TestSiteOwned::shownComponent(const QString &kind) const
{
    WysiwygComponent *largest = nullptr;
    auto area = [](const WysiwygComponent *item) {
        return qint64(item->geometry().size.width()) * item->geometry().size.height();
    };
    for (WysiwygComponent *candidate : scene()->componentItems())
        if (candidate->componentData()->className() == kind && (!largest || area(candidate) > area(largest)))
            largest = candidate;
    return largest;
}

WysiwygComponent *TestSiteOwned::insertAt(const QString &kind, const QRect &box)
{
    WysiwygComponent *item = insert(kind);
    if (!item)
        return nullptr;
    WysiwygGeometry geometry = item->geometry();
    geometry.pos = box.topLeft();
    geometry.size = box.size();
    scene()->pushResize(item, geometry, true);
    return item;
}

void TestSiteOwned::select(WysiwygComponent *item)
{
    scene()->clearSelection();
    scene()->selectionChange(true);
    item->setSelected(true);
    scene()->selectionChange(true);
    QCoreApplication::processEvents();
}

void TestSiteOwned::placeShop()
{
    for (WysiwygComponent *candidate : scene()->componentItems())
        if (candidate->componentData()->className() == QLatin1String("TmsrlDataMarketPlace"))
            return;
    WysiwygComponent *item = insert(QStringLiteral("TmsrlDataMarketPlace"));
    QVERIFY(item);
    WysiwygGeometry geometry = item->geometry();
    geometry.pos = QPoint(20, 20);
    geometry.size = QSize(600, 360);
    scene()->pushResize(item, geometry, true);
    auto *shop = dynamic_cast<TmsrlDataMarketPlace *>(item->componentData());
    QVERIFY(shop);
    TmsrlDataMarketPlaceItem product;
    product.price = 1200;
    product.code_product = QStringLiteral("BOWL-1");
    shop->market_items.items.clear();
    shop->market_items.items.append(product);
    shop->renewCriticalIdModif();
    m_window->save();
    // Save writes the page's file in the background; what follows reads it.
    m_window->project()->waitForPageWrites();
    QVERIFY(m_window->isPageSaved());
}

bool TestSiteOwned::orderInBrowser(QString *printed)
{
    if (!TestTools::requireTool(QStringLiteral("php"), __FILE__, __LINE__)
        || !TestTools::requireTool(QStringLiteral("node"), __FILE__, __LINE__)
        || !TestTools::requireTool(BrowserRun::chromium(), __FILE__, __LINE__))
        return false;
    // A stand-in sendmail: the order's mails go nowhere.
    QTemporaryDir work;
    QFile stub(work.filePath(QStringLiteral("sendmail")));
    if (!stub.open(QIODevice::WriteOnly)) {
        *printed = QStringLiteral("no sendmail stand-in");
        return true;
    }
    stub.write("#!/bin/sh\ncat > /dev/null\n");
    stub.close();
    stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    RuntimeSite::PhpServer server(publishedFolder(), {"-d", "sendmail_path=" + stub.fileName()});
    if (!server.isRunning()) {
        *printed = QStringLiteral("no PHP server");
        return true;
    }
    QJsonArray steps{QJsonObject{{"goto", server.url(QStringLiteral("index.html"))}},
                     QJsonObject{{"waitFor", "document.querySelectorAll('.pv-market-cell').length===1"}, {"timeout", 10000}},
                     QJsonObject{{"click", ".pv-market-cell[data-index='0']"}},
                     QJsonObject{{"waitFor", "!!document.querySelector('.pv-market-add')"}, {"timeout", 5000}},
                     QJsonObject{{"eval", "document.querySelector('.pv-market-add').click()"}}};
    ShopCheckout::appendCheckout(steps, ShopCheckout::fillOrderForm(QStringLiteral("paypal")));
    steps.append(QJsonObject{{"eval", "document.documentElement.outerHTML"}});
    const QString pictures = qEnvironmentVariable("PAVOLINE_SCREENSHOTS");
    if (!pictures.isEmpty())
        steps.append(QJsonObject{{"screenshot", pictures + QStringLiteral("/restored-shop-order.png")}});
    const BrowserRun::Run run = BrowserRun::drive(steps);
    if (!run.fatal.isEmpty()) {
        *printed = QStringLiteral("browser: ") + run.fatal;
        return true;
    }
    for (int step = 0; step < 11; ++step) {
        if (!run.ok(step)) {
            *printed = QStringLiteral("step %1: %2\n%3").arg(step).arg(run.error(step), QString::fromUtf8(server.log()));
            return true;
        }
    }
    *printed = run.value(11).toString();
    return true;
}

QString TestSiteOwned::publishedFolder() const
{
    if (!m_serverRoot.isEmpty())
        return m_serverRoot;
    const QFileInfo home(m_window->selection().profile().localRootFilePath(m_window->selection().site()));
    return home.absolutePath() + QLatin1Char('/');
}

void TestSiteOwned::publish()
{
    ScriptedAnswerer answers;
    bool published = false;
    answers.push([&published](const ModalQuestion &question) {
        const ModalAnswer answer = waitForPublisher(question);
        published = true;
        return answer;
    });
    // Whatever the publication asks on its way is answered as a user
    // pressing Enter would; it should ask nothing about the site's own
    // files, whatever happened to the site since (a restore or an import
    // keeps the folder and what the site put there).
    QStringList asked;
    for (int i = 0; i < 3; ++i)
        answers.push([&asked](const ModalQuestion &question) {
            asked << question.text + QLatin1Char(' ') + question.informativeText;
            return ModalAnswer{question.defaultButton, {}, {}};
        });
    m_window->webSynchronization();
    QTRY_VERIFY_WITH_TIMEOUT(published, 60000);
    QCOMPARE(answers.unanswered(), 0);
    QVERIFY2(asked.isEmpty(), qPrintable(asked.join('\n')));
}

QByteArray TestSiteOwned::builtPreview()
{
    WebProject *project = m_window->project();
    project->rebuildPages(true);
    {
        ScriptedAnswerer answers;
        answers.push(waitForPublisher);
        m_window->previewSite();
        if (!QTest::qWaitFor([&answers] { return answers.pending() == 0; }, 60000))
            return QByteArray();
    }
    return publishedText(project->context().previewFolder(), QStringLiteral("\\.(html|css)$")).toLower();
}

QString TestSiteOwned::differencesFromTheSite() const
{
    // What the site's last build recorded is what the target must hold,
    // byte for byte, and nothing else (no file of an earlier site, no file
    // half written). The private configuration is filled on the way: only
    // its presence counts. What the published site writes for itself in its
    // private folder (a shop's order records) is its own.
    const WebProject *project = m_window->project();
    const QString built = project->context().distantFolder();
    WebSiteSynchronizationStatus state;
    state.loadFromFile(built + PublicationFiles::outputStateFileName());
    const PublicationProfile &profile = m_window->selection().profile();
    const QString published = publishedFolder();
    QStringList differences;
    QSet<QString> expected;
    for (auto it = state.elements().cbegin(); it != state.elements().cend(); ++it) {
        const QString name = PublicationFiles::remoteFileName(it.key(), false, profile.accessKind());
        expected.insert(name);
        const QString source = PublicationFiles::localFilePath(it.key(), built, project->filesFolder());
        if (!QFile::exists(published + name))
            differences << QStringLiteral("missing ") + name;
        else if (!PublicationFiles::isPrivateConfigurationName(it.key())
                 && readFile(published + name) != readFile(source))
            differences << QStringLiteral("differs ") + name;
    }
    QDirIterator it(published, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = QDir(published).relativeFilePath(it.next());
        if (!expected.contains(name) && !name.startsWith(QLatin1String("tamsorel_private")))
            differences << QStringLiteral("extra ") + name;
    }
    differences.sort();
    return differences.join(QLatin1Char(' '));
}

void TestSiteOwned::keepSite(bool backup, const QString &archive, const QString &copy)
{
    if (backup) {
        ScriptedAnswerer answers;
        answers.pushFiles({archive});
        m_window->on_aBackupWebSite_triggered();
        QTRY_VERIFY(QFile::exists(archive));
    } else {
        QVERIFY(FileSystemUtil::copyFolder(m_window->project()->context().folder(), copy, QString()));
    }
}

void TestSiteOwned::bringBack(bool restore, const QString &archive, const QString &copy)
{
    const QPointer<WebProject> replaced = m_window->project();
    const QString modification = replaced->modificationId();
    {
        // From the menu, Enter at the question whether the open site is to
        // be replaced keeps it.
        ScriptedAnswerer answers;
        if (restore) {
            answers.pushFiles({archive});
            m_window->on_aRestoreWebSite_triggered();
        } else {
            answers.pushFiles({copy});
            m_window->on_aImportWebSite_triggered();
        }
        QCOMPARE(answers.asked().size(), 2);
        const ModalQuestion &question = answers.asked().at(1);
        QVERIFY(question.buttons & QDialogButtonBox::Yes);
        QVERIFY(question.defaultButton != int(QDialogButtonBox::Yes));
        QCOMPARE(m_window->project(), replaced.data());
        QVERIFY(replaced->hasOpenSite());
        QCOMPARE(replaced->modificationId(), modification);
    }
    // Confirmed, the site is replaced; what it asks on its way is answered
    // with Enter.
    ScriptedAnswerer answers;
    if (restore)
        m_window->restoreSiteFrom(archive);
    else
        m_window->importSiteFrom(copy);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->project() != replaced && m_window->project()->hasOpenSite()
                                 && !m_window->project()->currentPageId().isEmpty(),
                             PAVOLINE_TEST_WAIT_MS);
}

QString TestSiteOwned::newPage()
{
    WebProject *project = m_window->project();
    const QString home = project->context().homePageId();
    ScriptedAnswerer answers;
    m_window->findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"))->newPage();
    if (!QTest::qWaitFor([project, home] { return project->currentPageId() != home && !project->currentPageId().isEmpty(); }, PAVOLINE_TEST_WAIT_MS))
        return QString();
    const QString made = project->currentPageId();
    project->openPage(home, true);
    if (!QTest::qWaitFor([project, home] { return project->currentPageId() == home; }, PAVOLINE_TEST_WAIT_MS))
        return QString();
    return made;
}

void TestSiteOwned::deletePage(const QString &id)
{
    auto *panel = m_window->findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
    ResourcesPagesTreeView *tree = panel->pagesTree();
    const QString file = m_window->project()->context().pagesFolder() + id;
    {
        // From the pages panel, Enter at the deletion question keeps the
        // page.
        ScriptedAnswerer answers;
        tree->setCurrentItem(tree->findItem(id));
        tree->removeElements();
        QVERIFY(!answers.asked().isEmpty());
        const ModalQuestion &question = answers.asked().constLast();
        QVERIFY(question.buttons & (QDialogButtonBox::Ok | QDialogButtonBox::Yes));
        QVERIFY(question.defaultButton != int(QDialogButtonBox::Ok));
        QVERIFY(question.defaultButton != int(QDialogButtonBox::Yes));
        QVERIFY(QFile::exists(file));
    }
    // Confirmed, the panel deletes it; anything asked on the way is
    // answered with Enter.
    ScriptedAnswerer answers;
    tree->removePage(id, true);
    QVERIFY(!QFile::exists(file));
}

void TestSiteOwned::refusedPasswordIsToldBeforeTheBuild()
{
    FtpTestServer server;
    QVERIFY(server.start());
    PublicationSettings account = server.account();
    account.ftpSettings().setPassword(QStringLiteral("not the password"));
    QVERIFY(FolderAccount::publishWith("demo", account, m_window.get()));
    const auto backToTheFolder = qScopeGuard([this] {
        FolderAccount::publishInto("demo", m_home.path() + "/published-demo", m_window.get());
    });
    // A page the last build does not have: a build would write it.
    const QString added = newPage();
    QVERIFY(!added.isEmpty());
    const QString addedFile = m_window->project()->pageHtmlFileName(*m_window->project()->page(added, true), QString());
    const QString built = m_window->project()->context().distantFolder();

    ScriptedAnswerer answers;
    QString told;
    answers.push([&told](const ModalQuestion &question) {
        const ModalAnswer answer = waitForPublisher(question);
        if (auto *label = question.dialog ? question.dialog->findChild<QLabel *>(QStringLiteral("lInformations")) : nullptr)
            told = label->text();
        return answer;
    });
    m_window->webSynchronization();
    QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 60000);
    QVERIFY2(told.contains("The server refused the user name or the password")
                 && told.contains("File, Modify publishing information"),
             qPrintable(told));
    QVERIFY2(!told.contains(server.password) && !told.contains("not the password"), qPrintable(told));
    QVERIFY2(!QFile::exists(built + addedFile), "the site was built for a server that refused it");
    QCOMPARE(QDir(server.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    deletePage(added);
}

void TestSiteOwned::publishedSiteFollowsTheSite_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("ftp");
    QTest::addColumn<bool>("lost");
    for (const bool ftp : {false, true}) {
        for (const char *way : {"restore", "import", "refresh"}) {
            for (const bool lost : {false, true})
                QTest::addRow("%s, %s%s", way, ftp ? "server" : "folder", lost ? ", record lost" : "")
                    << QString::fromLatin1(way) << ftp << lost;
        }
    }
}

void TestSiteOwned::publishedSiteFollowsTheSite()
{
    // The site as it is kept (a backup, a copy, or only its pages), then a
    // page added and one deleted and the site published; then the site as
    // kept brought back (or refreshed) and published again: the target holds
    // that site exactly, without a question about the site's own files.
    // With the record lost, what the open site knew of its target before it
    // was replaced is gone (a site folder copied without it): a restored or
    // imported site has only the record it was kept with, older than the
    // target, and a refreshed one none.
    QFETCH(QString, way);
    QFETCH(bool, ftp);
    QFETCH(bool, lost);
    if (ftp) {
        // One server for every row, as one folder: the same target
        // published to again.
        if (!m_server) {
            m_server = std::make_unique<FtpTestServer>();
            QVERIFY(m_server->start());
        }
        QVERIFY(FolderAccount::publishWith("demo", m_server->account(), m_window.get()));
        m_serverRoot = m_server->root() + QLatin1Char('/');
    }
    const auto backToTheFolder = qScopeGuard([this] {
        m_serverRoot.clear();
        FolderAccount::publishInto("demo", m_home.path() + "/published-demo", m_window.get());
    });
    m_window->save();
    m_window->project()->waitForPageWrites();
    const QString kept = newPage();
    const QString deletedLater = newPage();
    QVERIFY(!kept.isEmpty() && !deletedLater.isEmpty());
    publish();
    QCOMPARE(differencesFromTheSite(), QString());
    QTemporaryDir elsewhere;
    const QString archive = elsewhere.path() + "/site.zip";
    const QString copy = elsewhere.path() + "/site/";
    if (way != "refresh")
        keepSite(way == "restore", archive, copy);

    const QString added = newPage();
    QVERIFY(!added.isEmpty());
    const QString addedFile = m_window->project()->pageHtmlFileName(*m_window->project()->page(added, true), QString());
    const QString deletedFile =
        m_window->project()->pageHtmlFileName(*m_window->project()->page(deletedLater, true), QString());
    deletePage(deletedLater);
    if (way != "refresh") {
        publish();
        QCOMPARE(differencesFromTheSite(), QString());
        QVERIFY(QFile::exists(publishedFolder() + addedFile));
        QVERIFY(!QFile::exists(publishedFolder() + deletedFile));
    }

    if (lost) {
        const QString records = m_window->project()->context().synchroFolder();
        const QStringList files = QDir(records).entryList(QDir::Files | QDir::Hidden);
        QVERIFY(!files.isEmpty());
        for (const QString &file : files)
            QVERIFY(QFile::remove(records + file));
    }
    if (way == "refresh") {
        m_window->save();
        m_window->project()->waitForPageWrites();
        const QString before = m_window->project()->modificationId();
        {
            // From the menu, Enter at "Are you sure you want to refresh
            // your web site?" leaves it as it is.
            ScriptedAnswerer answers;
            m_window->form().actionRefresh_all_website->trigger();
            QCOMPARE(answers.asked().size(), 1);
            QVERIFY(answers.asked().at(0).buttons & QDialogButtonBox::Yes);
            QCOMPARE(answers.asked().at(0).defaultButton, int(QDialogButtonBox::Cancel));
            QCOMPARE(m_window->project()->modificationId(), before);
        }
        // Confirmed, the site is refreshed.
        ScriptedAnswerer answers;
        m_window->refreshSite();
        QCOMPARE(answers.asked().size(), 0);
        QVERIFY(m_window->project()->modificationId() != before);
    } else {
        bringBack(way == "restore", archive, copy);
    }
    publish();
    QCOMPARE(differencesFromTheSite(), QString());
    if (way == "refresh") {
        QVERIFY(QFile::exists(publishedFolder() + addedFile));
        QVERIFY(!QFile::exists(publishedFolder() + deletedFile));
    } else {
        // The site kept has the page deleted since, and not the one added.
        QVERIFY(!QFile::exists(publishedFolder() + addedFile));
        QVERIFY(QFile::exists(publishedFolder() + deletedFile));
    }
}

void TestSiteOwned::replacedSiteBringsItsOwnShopAndTheme_data()
{
    QTest::addColumn<bool>("restore");
    QTest::newRow("restore") << true;
    QTest::newRow("import") << false;
}

void TestSiteOwned::replacedSiteBringsItsOwnShopAndTheme()
{
    QFETCH(bool, restore);
    WebProject *project = m_window->project();
    const QString folder = project->context().folder();

    // The shop site: a shop on its home page, its own currency, payments
    // and theme.
    placeShop();
    setShop(project, QStringLiteral("JPY"), QStringLiteral("own@shop.example"), QStringLiteral("Own Shop"));
    setTheme(project, ownColour);
    QTemporaryDir elsewhere;
    const QString archive = elsewhere.path() + "/shop.zip";
    const QString copy = elsewhere.path() + "/shop/";
    keepSite(restore, archive, copy);

    // Another site takes the place, its settings read and drawn.
    setShop(project, QStringLiteral("GBP"), QStringLiteral("other@else.example"), QStringLiteral("Other Shop"));
    setTheme(project, otherColour);
    QCOMPARE(MarketSettings::instance(project)->storedCurrencyCode(), QStringLiteral("GBP"));
    QPointer<WebProject> replaced = project;

    bringBack(restore, archive, copy);
    // The site brought back is a project of its own; the replaced one is gone.
    QVERIFY(!replaced);
    project = m_window->project();
    QCOMPARE(project->context().folder(), folder);

    // The editor: the shop's own money and account, the theme's own colour.
    MarketSettings *shop = MarketSettings::instance(project);
    QCOMPARE(shop->storedCurrencyCode(), QStringLiteral("JPY"));
    QCOMPARE(shop->emailPaypalAccount, QStringLiteral("own@shop.example"));
    QVERIFY(shop->isPaymentConfigured() || !shop->listTypePayment.isEmpty());
    QCOMPARE(project->palette().color(0), ownColour);

    // The published site: the shop takes orders into its own account.
    publish();
    const QByteArray settings = publishedText(publishedFolder(), QStringLiteral("site_global_settings"));
    QVERIFY2(!settings.isEmpty(), qPrintable(filesUnder(publishedFolder()).join(' ')));
    QVERIFY2(settings.contains("JPY"), settings.constData());
    QVERIFY2(settings.contains("own@shop.example"), settings.constData());
    QVERIFY2(settings.contains("Own Shop"), settings.constData());
    QVERIFY2(!settings.contains("GBP") && !settings.contains("USD"), settings.constData());
    QVERIFY2(!settings.contains("other@else.example") && !settings.contains("Other Shop"), settings.constData());

    // A buyer's order on the published site is paid into the site's own
    // account, in its own currency.
    QString printed;
    if (!orderInBrowser(&printed))
        return;
    QVERIFY2(printed.contains(QStringLiteral("name=\"amount_1\" value=\"1200")), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("name=\"business\" value=\"own@shop.example\"")), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("name=\"currency_code\" value=\"JPY\"")), qPrintable(printed));
    QVERIFY2(!printed.contains(QStringLiteral("other@else.example")), qPrintable(printed));
}

void TestSiteOwned::sitesOpenedInTurnDrawAndBuildTheirOwnColours()
{
    WebProject *project = m_window->project();
    const QString first = project->context().folder();
    // A zone in the theme's first colour on the home page of the first site.
    WysiwygComponent *item = insert(QStringLiteral("TmsrlDataColorZone"));
    QVERIFY(item);
    auto *zone = dynamic_cast<TmsrlDataColorZone *>(item->componentData());
    QVERIFY(zone);
    zone->background().gradient().col1 = TmsrlColor(0, TmsrlColor::paletteColorRole, 100);
    zone->background().gradient().has_gradient = false;
    m_window->save();
    // Save writes the page's file in the background; what follows reads it.
    m_window->project()->waitForPageWrites();
    setTheme(project, ownColour);
    // A second page, so that going from page to page leaves a history.
    const QString home = project->context().homePageId();
    QString second;
    {
        ScriptedAnswerer answers;
        m_window->findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"))->newPage();
        QTRY_VERIFY(project->currentPageId() != home && !project->currentPageId().isEmpty());
        second = project->currentPageId();
        m_window->save();
        // Save writes the page's file in the background; what follows reads it.
        m_window->project()->waitForPageWrites();
        QVERIFY(project->openPage(home, true));
    }

    // The second site: a copy with another theme, made as a user makes one,
    // from a site saved to the disk. The new page's files are written in the
    // background; a save waits for them, so nothing changes under the copy.
    QVERIFY(project->save());
    QTemporaryDir elsewhere;
    const QString secondSite = elsewhere.path() + "/second/";
    QVERIFY(FileSystemUtil::copyFolder(first, secondSite, QString()));
    {
        WebProject other;
        QVERIFY(other.open(secondSite, false));
        setTheme(&other, otherColour);
        QVERIFY(other.closeProject(0));
    }

    struct Site
    {
        QString folder;
        QColor colour;
    };
    for (const Site &site : {Site{secondSite, otherColour}, Site{first, ownColour}, Site{secondSite, otherColour}}) {
        // What the user did in the site left open: pages visited, a page held.
        QVERIFY(project->openPage(second, true));
        QVERIFY(project->openPage(home, true));
        QVERIFY(m_window->form().actionPrevious_page->isEnabled());
        const QPointer<WebProject> previous = project;
        const std::shared_ptr<WebPageData> heldPage = project->sharedPage(home);
        QVERIFY(heldPage && heldPage->project() == project);
        {
            ScriptedAnswerer answers;
            QVERIFY(WindowOpening::openAndWait(*m_window, site.folder, false, false));
            QTRY_VERIFY(!m_window->project()->currentPageId().isEmpty());
        }
        // The site opened is a project of its own: the previous one is gone,
        // a page held from it never reaches this one, and its history of
        // visited pages does not lead here.
        project = m_window->project();
        QVERIFY(!previous);
        QVERIFY(!heldPage->project());
        QCOMPARE(project->context().folder(), site.folder);
        QVERIFY(!m_window->form().actionPrevious_page->isEnabled());
        QCOMPARE(project->palette().color(0), site.colour);
        // Drawn: the zone on the canvas.
        WysiwygComponent *shown = nullptr;
        for (WysiwygComponent *candidate : scene()->componentItems())
            if (candidate->componentData()->className() == QLatin1String("TmsrlDataColorZone"))
                shown = candidate;
        QVERIFY(shown);
        scene()->clearSelection();
        // Its background is made by the site's image workers as the page opens.
        const auto middle = [&] {
            const QImage image = paintedAlone(shown);
            return QColor(image.pixel(image.width() / 2, image.height() / 2));
        };
        QTRY_COMPARE(middle(), site.colour);
        // Built: the preview of the site, every page made again.
        const QByteArray built = builtPreview();
        QVERIFY(!built.isEmpty());
        const QByteArray own = site.colour.name().mid(1).toLatin1();
        const QByteArray foreign = (site.colour == ownColour ? otherColour : ownColour).name().mid(1).toLatin1();
        QVERIFY2(built.contains(own), own.constData());
        QVERIFY2(!built.contains(foreign), foreign.constData());
    }
    ScriptedAnswerer answers;
    QVERIFY(WindowOpening::openAndWait(*m_window, first, false, false));
    QTRY_VERIFY(!m_window->project()->currentPageId().isEmpty());
}

void TestSiteOwned::sitesWithTheSamePictureNamesShowTheirOwn()
{
    WebProject *project = m_window->project();
    const QString first = project->context().folder();
    const QString picture = QStringLiteral("IMG_0001.png");
    const QString another = QStringLiteral("IMG_0002.png");
    const QColor firstPicture(Qt::red);
    const QColor secondPicture(Qt::blue);
    const QColor firstTheme[] = {QColor(QStringLiteral("#123456")), QColor(QStringLiteral("#654321"))};
    const QColor secondTheme[] = {QColor(QStringLiteral("#cc0000")), QColor(QStringLiteral("#00aa44"))};
    // The pictures the user picks in the resource library.
    QStringList chosen;
    PhotoAlbumUiServices::setImagesChooser([&chosen](QWidget *, const QString &, const QString &) { return chosen; });

    // On a page of the first site: a colour zone and a button larger than
    // the canvas draws at once, in the theme's first and second colours,
    // and an album, still empty.
    writePicture(project->context().imagesFolder() + picture, firstPicture);
    writePicture(project->context().imagesFolder() + another, Qt::white);
    WysiwygComponent *item = insertAt(QStringLiteral("TmsrlDataColorZone"), QRect(0, 0, 1200, 1000));
    QVERIFY(item);
    auto *zone = dynamic_cast<TmsrlDataColorZone *>(item->componentData());
    QVERIFY(zone);
    zone->background().gradient().col1 = TmsrlColor(0, TmsrlColor::paletteColorRole, 100);
    zone->background().gradient().has_gradient = false;
    item = insertAt(QStringLiteral("TmsrlDataButton"), QRect(0, 1000, 1100, 1000));
    QVERIFY(item);
    auto *button = dynamic_cast<TmsrlDataButton *>(item->componentData());
    QVERIFY(button);
    button->style().setHas3dEffect(false);
    button->style().setHasShadow(false);
    button->style().state(ButtonProperties::NormalState).background().color() =
        TmsrlColor(1, TmsrlColor::paletteColorRole, 100);
    QVERIFY(insertAt(QStringLiteral("TmsrlDataPhotoAlbum"), QRect(1200, 0, 400, 300)));
    m_window->save();
    // Save writes the page's file in the background; what follows reads it.
    project->waitForPageWrites();
    setTheme(project, firstTheme[0], firstTheme[1]);
    QVERIFY(project->save());

    // The second site: a copy with the other theme and another picture of
    // the same name.
    QTemporaryDir elsewhere;
    const QString second = elsewhere.path() + "/second/";
    QVERIFY(FileSystemUtil::copyFolder(first, second, QString()));
    {
        WebProject other;
        QVERIFY(other.open(second, false));
        setTheme(&other, secondTheme[0], secondTheme[1]);
        writePicture(other.context().imagesFolder() + picture, secondPicture);
        QVERIFY(other.closeProject(0));
    }

    auto *area = qobject_cast<CanvasPageViewArea *>(m_window->form().graphicsView);
    QVERIFY(area);
    // The album's general sheet, its component selected.
    auto albumSheet = [this, area] {
        select(shownComponent(QStringLiteral("TmsrlDataPhotoAlbum")));
        return qobject_cast<InspectorPhotoAlbum_general *>(
            area->canvas()->inspector()->sheet(QStringLiteral("InspectorPhotoAlbum_general")));
    };
    struct Site
    {
        QString folder;
        const QColor *theme;
        QColor picture;
    };
    for (const Site &site : {Site{second, secondTheme, secondPicture}, Site{first, firstTheme, firstPicture},
                             Site{second, secondTheme, secondPicture}}) {
        {
            ScriptedAnswerer answers;
            QVERIFY(WindowOpening::openAndWait(*m_window, site.folder, false, false));
            QTRY_VERIFY(!m_window->project()->currentPageId().isEmpty());
        }
        QCOMPARE(m_window->project()->context().folder(), site.folder);
        // The zone and the button, drawn once their images are made.
        struct Shown
        {
            const char *kind;
            QColor colour;
        };
        for (const Shown &shown : {Shown{"TmsrlDataColorZone", site.theme[0]}, Shown{"TmsrlDataButton", site.theme[1]}}) {
            WysiwygComponent *component = shownComponent(QLatin1String(shown.kind));
            QVERIFY2(component, shown.kind);
            QVERIFY(isLargeImage(component->geometry().size));
            const QColor pending = pendingAt(component, 0.25, 0.25);
            QTRY_VERIFY_WITH_TIMEOUT(paintedAt(component, 0.25, 0.25) != pending
                                         && paintedAt(component, 0.25, 0.25) != QColor(Qt::white),
                                     60000);
            QCOMPARE(paintedAt(component, 0.25, 0.25), shown.colour);
        }
        // Published: the zone and the button's face in the site's own
        // theme colours, none of the other site's.
        const QByteArray built = builtPreview();
        QVERIFY(!built.isEmpty());
        const QColor *foreign = site.theme == firstTheme ? secondTheme : firstTheme;
        for (int i = 0; i < 2; ++i) {
            const QByteArray own = site.theme[i].name().mid(1).toLatin1();
            const QByteArray other = foreign[i].name().mid(1).toLatin1();
            QVERIFY2(built.contains(own), own.constData());
            QVERIFY2(!built.contains(other), other.constData());
        }
        // The picture added to the album shows in its list; taken out
        // again, the album is left as it was.
        InspectorPhotoAlbum_general *sheet = albumSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->treeview_images->count(), 0);
        chosen = QStringList{picture};
        sheet->bt_add->click();
        QCOMPARE(sheet->treeview_images->count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(thumbnailColour(sheet->treeview_images, 0).isValid(), 60000);
        QCOMPARE(thumbnailColour(sheet->treeview_images, 0), site.picture);
        sheet->treeview_images->item(0)->setSelected(true);
        sheet->removeImage();
        QCOMPARE(sheet->treeview_images->count(), 0);
        m_window->save();
        m_window->project()->waitForPageWrites();
    }

    // The picture shown in the list, then replaced in place under its name:
    // the list shows the new one as soon as it is drawn again.
    InspectorPhotoAlbum_general *sheet = albumSheet();
    QVERIFY(sheet);
    chosen = QStringList{picture};
    sheet->bt_add->click();
    QTRY_COMPARE_WITH_TIMEOUT(thumbnailColour(sheet->treeview_images, 0), secondPicture, 60000);
    const QColor replaced(Qt::yellow);
    writePicture(m_window->project()->context().imagesFolder() + picture, replaced);
    chosen = QStringList{another};
    sheet->bt_add->click();
    QCOMPARE(sheet->treeview_images->count(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(thumbnailColour(sheet->treeview_images, 1).isValid(), 60000);
    QCOMPARE(thumbnailColour(sheet->treeview_images, 0), replaced);
    scene()->clearSelection();
    scene()->selectionChange(true);
    m_window->save();
    m_window->project()->waitForPageWrites();

    ResourcesManagerDialog::registerServices();
    ScriptedAnswerer answers;
    QVERIFY(WindowOpening::openAndWait(*m_window, first, false, false));
    QTRY_VERIFY(!m_window->project()->currentPageId().isEmpty());
}

void TestSiteOwned::cancelledProfileSwitchPublishesTheOpenSite()
{
    WebProject *project = m_window->project();
    const QString folder = project->context().folder();
    const int siteIndex = m_window->selection().siteIndex();
    QVERIFY(insert(QStringLiteral("TmsrlDataText")));
    QVERIFY(!m_window->isPageSaved());

    // "other" is chosen; "save the page?" is cancelled.
    m_dialogs->login = QStringLiteral("other");
    {
        ScriptedAnswerer answers;
        answers.pushCode(QDialogButtonBox::Cancel);
        m_window->changeIdentity();
        QTRY_COMPARE(answers.pending(), 0);
    }
    m_dialogs->login = QStringLiteral("demo");
    QCOMPARE(project->context().folder(), folder);
    QCOMPARE(m_window->selection().login(), QStringLiteral("demo"));
    QCOMPARE(m_window->selection().siteIndex(), siteIndex);
    QCOMPARE(ApplicationSettings::instance().recentUser(), QStringLiteral("demo"));

    // The publication goes to the open site's web space.
    const QString demoSpace = m_home.path() + "/published-demo/";
    const QString otherSpace = m_home.path() + "/published-other/";
    m_window->save();
    // Save writes the page's file in the background; what follows reads it.
    m_window->project()->waitForPageWrites();
    publish();
    QVERIFY(publishedFolder().startsWith(demoSpace));
    QVERIFY2(!publishedText(demoSpace, QStringLiteral("index\\.html$")).isEmpty(),
             qPrintable(filesUnder(demoSpace).join(' ')));
    QCOMPARE(filesUnder(otherSpace), QStringList());
}

void TestSiteOwned::deletedLinkedPageLeavesNoDeadLink_data()
{
    QTest::addColumn<int>("saveEdits");
    QTest::newRow("edits kept") << int(QDialogButtonBox::Yes);
    QTest::newRow("edits dropped") << int(QDialogButtonBox::No);
}

void TestSiteOwned::deletedLinkedPageLeavesNoDeadLink()
{
    QFETCH(int, saveEdits);
    WebProject *project = m_window->project();
    const QString home = project->context().homePageId();
    auto *panel = m_window->findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
    QVERIFY(panel);

    // A second page, and a zone on the home page that links to it.
    QString linked;
    {
        ScriptedAnswerer answers;
        panel->newPage();
        QTRY_VERIFY(project->currentPageId() != home && !project->currentPageId().isEmpty());
        linked = project->currentPageId();
        project->openPage(home, true);
        QTRY_COMPARE(project->currentPageId(), home);
    }
    WysiwygComponent *item = insert(QStringLiteral("TmsrlDataColorZone"));
    QVERIFY(item);
    auto *zone = dynamic_cast<TmsrlDataColorZone *>(item->componentData());
    QVERIFY(zone);
    zone->link().setType(HyperLink::PageLink);
    zone->link().setUrl(linked);
    m_window->save();
    // Save writes the page's file in the background; what follows reads it.
    m_window->project()->waitForPageWrites();
    publish();
    const QString published = publishedFolder();
    const QString linkedFile = project->pageHtmlFileName(*project->page(linked, true), QString());
    QVERIFY2(readFile(published + "index.html").contains(linkedFile.toUtf8()), qPrintable(linkedFile));
    QVERIFY(QFile::exists(published + linkedFile));

    // An edit left unsaved on the home page, then the linked page deleted
    // from the pages panel.
    QVERIFY(insert(QStringLiteral("TmsrlDataText")));
    const int components = int(scene()->componentItems().size());
    ResourcesPagesTreeView *tree = panel->pagesTree();
    {
        // Enter in the dialog listing the pages that use it keeps the page
        // and its link, and asks nothing more.
        ScriptedAnswerer answers;
        answers.push([](const ModalQuestion &question) {
            auto *viewer = qobject_cast<ReferenceViewerControl *>(question.dialog);
            if (!viewer)
                return ModalAnswer{};
            viewer->show();
            QTest::keyClick(viewer, Qt::Key_Return);
            return ModalAnswer{viewer->result(), {}, {}};
        });
        tree->setCurrentItem(tree->findItem(linked));
        tree->removeElements();
        QCOMPARE(answers.asked().size(), 1);
        QVERIFY(QFile::exists(project->context().pagesFolder() + linked));
        QCOMPARE(zone->link().url(), linked);
        QCOMPARE(int(scene()->componentItems().size()), components);
    }
    QStringList listed;
    int thumbnails = -1;
    {
        ScriptedAnswerer answers;
        answers.push([&](const ModalQuestion &question) {
            auto *viewer = qobject_cast<ReferenceViewerControl *>(question.dialog);
            if (!viewer)
                return ModalAnswer{};
            listed = viewer->referencingIds();
            thumbnails = viewer->preview()->count();
            const QString pictures = qEnvironmentVariable("PAVOLINE_SCREENSHOTS");
            if (!pictures.isEmpty()) {
                viewer->show();
                QTest::qWait(500);
                viewer->grab().save(pictures + "/page-in-use.png");
            }
            viewer->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Yes)->click();
            return ModalAnswer{viewer->result(), {}, {}};
        });
        answers.pushCode(saveEdits); // "save the page?"
        tree->setCurrentItem(tree->findItem(linked));
        tree->removeElements();
        QCOMPARE(answers.pending(), 0);
        QCOMPARE(answers.unanswered(), 0);
    }
    // The dialog showed the page that uses it.
    QCOMPARE(listed, QStringList{home});
    QCOMPARE(thumbnails, 1);
    QVERIFY(!QFile::exists(project->context().pagesFolder() + linked));

    // The home page: no link, whatever the editor held; the user's edit kept
    // or dropped as answered.
    QTRY_COMPARE(project->currentPageId(), home);
    m_window->save();
    // Save writes the page's file in the background; what follows reads it.
    m_window->project()->waitForPageWrites();
    std::unique_ptr<WebPageData> saved = project->readPage(home);
    QVERIFY(saved);
    int zones = 0;
    for (const TmsrlDataGeneric *component : saved->components()) {
        if (const auto *stored = dynamic_cast<const TmsrlDataColorZone *>(component)) {
            ++zones;
            QVERIFY2(stored->link().url().isEmpty(), qPrintable(stored->link().url()));
        }
    }
    QVERIFY(zones >= 1);
    const int expected = saveEdits == int(QDialogButtonBox::Yes) ? components : components - 1;
    QCOMPARE(int(scene()->componentItems().size()), expected);

    // Published again: the home page is sent anew, without the link.
    publish();
    QVERIFY(!QFile::exists(published + linkedFile));
    const QByteArray index = readFile(published + "index.html");
    QVERIFY(!index.isEmpty());
    QVERIFY2(!index.contains(linkedFile.toUtf8()), qPrintable(linkedFile));
    // No published page links to a file that is not there.
    const QRegularExpression href(QStringLiteral("href=\"([^\"#?:]+\\.html)\""));
    for (const QString &name : filesUnder(published)) {
        if (!name.endsWith(QLatin1String(".html")))
            continue;
        const QString text = QString::fromUtf8(readFile(published + name));
        for (auto it = href.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            QVERIFY2(QFile::exists(QFileInfo(published + name).absolutePath() + QLatin1Char('/') + target),
                     qPrintable(name + " -> " + target));
        }
    }
}

void TestSiteOwned::publicationHasTheSiteWhileItsBuildRuns_data()
{
    QTest::addColumn<bool>("aborted");
    QTest::newRow("left to finish") << false;
    QTest::newRow("aborted at once") << true;
}

// The build reads the project the window shows. While its worker runs, the
// publication has the site's worker turn (what comes back to the interface
// thread and would act on the site waits for it, no widget's slot runs on the
// worker); the site is given back once the worker is done, also when the user
// aborts it, and the window works on it as before.
void TestSiteOwned::publicationHasTheSiteWhileItsBuildRuns()
{
    QFETCH(bool, aborted);
    WebProject *project = m_window->project();
    ScriptedAnswerer answers;
    bool asked = false;
    bool heldAtStart = false;
    bool workerDoneAtTheEnd = false;
    answers.push([&](const ModalQuestion &question) {
        auto *publisher = qobject_cast<UIPublisher *>(question.dialog);
        auto *worker = publisher ? publisher->findChild<PublisherThread *>() : nullptr;
        if (!worker)
            return ModalAnswer{question.defaultButton, {}, {}};
        asked = true;
        heldAtStart = SiteWorkerTurn::of(*project) && project->signalsBlocked();
        if (aborted)
            publisher->abortButton()->click();
        // The turn ends only once the worker has left the site.
        // Checked on the next line, with the worker's end.
        (void)QTest::qWaitFor([&] { return !SiteWorkerTurn::of(*project); }, 60000);
        workerDoneAtTheEnd = !SiteWorkerTurn::of(*project) && worker->wait(QDeadlineTimer(5000));
        return waitForPublisher(question);
    });
    m_window->webSynchronization();
    QTRY_VERIFY(asked);
    QVERIFY(heldAtStart);
    QVERIFY(workerDoneAtTheEnd);
    QTRY_VERIFY(!SiteWorkerTurn::of(*project));
    QVERIFY(!project->signalsBlocked());
    QCOMPARE(answers.unanswered(), 0);

    // The window edits and saves the site as before.
    const QString made = newPage();
    QVERIFY(!made.isEmpty());
    m_window->save();
    QVERIFY(m_window->isPageSaved());
}

QTEST_MAIN(TestSiteOwned)
#include "test_site_owned.moc"
