// The four entry points of the resources manager over a fixture site, with
// the dialog answered through the modal seam.

#include "components/photoalbum/ui/PhotoAlbumUiServices.h"
#include "project/core/WebProject.h"
#include "resources/manager/ResourcesManagerDialog.h"
#include "resources/preview/PhotoAlbumPreviewLoader.h"
#include "resources/preview/PreviewImagesWidget.h"
#include "resources/shell/ResourcesShell.h"
#include "resources/tree/ResourcesFilesTreeView.h"
#include "resources/tree/ResourcesImagesTreeView.h"
#include "widgets/imagepicker/ImagePickerServices.h"
#include "wysiwyg/pageview/WidgetSite.h"
#include "FileFixture.h"
#include "ScriptedAnswerer.h"

#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

namespace {

// Encodes a plain 40 x 30 picture in memory, so that the fixture needs no image files of its own.
// Different colours give different bytes.
QByteArray png(QRgb colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Smallest main window the resources shell can ask: a page that counts as saved, and no particular
// language.
class Window : public ResourcesShell::MainWindowAccess
{
public:
    bool saved = true;
    bool isPageSaved() const override { return saved; }
    QString currentLanguage() const override { return QString(); }
};

// A site on disk with its project and main window, built anew by each test. The temporary
// directory is declared first and so destroyed last, after the project that uses its files.
struct ManagerSite
{
    QTemporaryDir dir;
    WebProject project;
    Window window;
    // The window the dialogs are opened from: it lends them its site.
    QWidget host;
    ManagerSite()
    {
        WidgetSite::lend(&host, &project);
        // Must come before the files are written, since their paths are taken from the project's
        // context.
        project.context().setFolder(dir.path() + "/");
        FileFixture::writeFile(project.context().imagesFolder() + "a.png", png(0xffff0000));
        FileFixture::writeFile(project.context().imagesFolder() + "b.png", png(0xff00ff00));
        FileFixture::writeFile(project.context().filesFolder() + "doc.pdf", "pdf");
        FileFixture::writeFile(project.context().filesFolder() + "z.txt", "z");
        // Runs once the first four files are on disk and before the others are registered by hand.
        // Those go into virtual folders of their own, which the tests open or choose by name.
        project.updateReferences(false);
        for (const char *name : { "h1.png", "h2.png", "h3.png" }) {
            // The picture is shown as, for example, "Holiday/h1.png", while its key, which the
            // dialogs return, is just "h1.png".
            project.imagesVirtualDir()->addFile(QStringLiteral("Holiday/") + name, name, false, 0);
            FileFixture::writeFile(project.context().imagesFolder() + name, png(0xff0000ff));
        }
        project.filesVirtualDir()->addFile("Docs/Manual", "manual.pdf", false, 0);
        FileFixture::writeFile(project.context().filesFolder() + "manual.pdf", "manual");
        // An entry without a key, flagged as a folder: it stays empty and gives
        // selectFileFiltersAndFolders() its case of a folder with no file to return.
        project.filesVirtualDir()->addFile("Nothing", "", true, 0);
        ResourcesShell::setMainWindow(&window);
    }
    ~ManagerSite()
    {
        // The shell holds a plain pointer to a member of this object, so it is cleared before the
        // window is destroyed.
        ResourcesShell::setMainWindow(nullptr);
    }
};

// Gives null when the question comes from another dialog, such as a message box.
ResourcesManagerDialog *managerOf(const ModalQuestion &question)
{
    return qobject_cast<ResourcesManagerDialog *>(question.dialog);
}

} // namespace

class TestResourcesManager : public QObject
{
    Q_OBJECT
private slots:
    void showManagerTabs_data();
    void showManagerTabs();
    void selectImagePreselects();
    void selectImagesByDoubleClick();
    void chooserGivesTheHighlightedPicture_data();
    void chooserGivesTheHighlightedPicture();
    void selectFileFiltersAndFolders_data();
    void selectFileFiltersAndFolders();
    void cancelGivesNothing();
    void noMainWindow();
    void registeredAsImageChooser();
};

// An empty tab name opens the images, like "images" itself; "files" selects the second tab.
void TestResourcesManager::showManagerTabs_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("index");
    QTest::newRow("files") << "files" << 1;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("images") << "images" << 0;
}

void TestResourcesManager::showManagerTabs()
{
    QFETCH(QString, tab);
    QFETCH(int, index);
    ManagerSite site;
    // The window's title and tabs in the program's English.
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(PAVOLINE_BIN_DIR "/datas/languages/app_en.qm")));
    QCoreApplication::installTranslator(&english);
    // Declared after the translator, so it runs before the translator is destroyed, also when a
    // check leaves the test early. Other tests compare untranslated texts and would fail with it
    // still installed.
    const auto uninstall = qScopeGuard([&english] { QCoreApplication::removeTranslator(&english); });
    ScriptedAnswerer answers;
    bool checked = false;
    // The script runs while the dialog is open. It must return an answer, so QVERIFY, which leaves
    // with a plain return, can't be used inside; the outcome is kept in a variable and verified
    // after the call.
    answers.push([&](const ModalQuestion &question) {
        ResourcesManagerDialog *dialog = managerOf(question);
        // The manager shows both tabs and no Ok button. isHidden() tells whether the button itself
        // was hidden, which holds even if the dialog isn't on screen.
        checked = dialog && dialog->tabWidget->count() == 2 && dialog->tabWidget->currentIndex() == index
                  && dialog->buttonBox->button(QDialogButtonBox::Ok)->isHidden()
                  && dialog->windowTitle() == "Resource library" && dialog->tabWidget->tabText(0) == "Images"
                  && dialog->tabWidget->tabText(1) == "Files" && dialog->mode() == ResourcesManagerDialog::ManagerMode;
        // A double click does nothing in the manager.
        dialog->acceptDoubleClic();
        checked = checked && dialog->selectedKeys().isEmpty();
        return ModalAnswer{ QDialog::Rejected, {}, {} };
    });
    ResourcesManagerDialog::showManager(&site.host, tab);
    QVERIFY(checked);
}

void TestResourcesManager::selectImagePreselects()
{
    ManagerSite site;
    ScriptedAnswerer answers;
    QStringList preview;
    answers.push([&](const ModalQuestion &question) {
        ResourcesManagerDialog *dialog = managerOf(question);
        QTest::qWait(20); // the queued preselection runs
        preview = dialog->preview_images->selectedKeys();
        // A chooser of images has a single tab and shows Ok. A wrong form adds a marker to the
        // list, so the comparison below fails with a readable text.
        if (dialog->tabWidget->count() != 1 || dialog->buttonBox->button(QDialogButtonBox::Ok)->isHidden())
            preview << "<wrong form>";
        dialog->doAccept();
        return ModalAnswer{ QDialog::Accepted, {}, {} };
    });
    QCOMPARE(ResourcesManagerDialog::selectImage(&site.host, QString(), "b.png", QString()), QStringLiteral("b.png"));
    QCOMPARE(preview, QStringList{ "b.png" });
}

void TestResourcesManager::selectImagesByDoubleClick()
{
    ManagerSite site;
    ScriptedAnswerer answers;
    answers.push([&](const ModalQuestion &question) {
        ResourcesManagerDialog *dialog = managerOf(question);
        dialog->treeWidget_images->selectKeys({ "a.png", "b.png" });
        // Sends the signal of a double click on a thumbnail, which must accept the dialog with
        // what is selected in the tree; doAccept() isn't called here.
        emit dialog->preview_images->sig_keyDoubleClic();
        return ModalAnswer{ QDialog::Accepted, {}, {} };
    });
    QStringList keys = ResourcesManagerDialog::selectImages(&site.host, "Pick", QString());
    // The order of the keys isn't part of what is tested.
    keys.sort();
    QCOMPARE(keys, (QStringList{ "a.png", "b.png" }));
}

// A row of -1 means that no thumbnail is clicked after the folder. A single choice then gives the
// folder's first picture, h1.png, and the album gets all three. Once a thumbnail is clicked, both
// give only that one.
void TestResourcesManager::chooserGivesTheHighlightedPicture_data()
{
    QTest::addColumn<bool>("several"); // the album's "+" lets the user pick several
    QTest::addColumn<int>("clicked");   // row in the folder's thumbnails
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one picture") << false << 1 << QStringList{ "h2.png" };
    QTest::newRow("one picture, the last") << false << 2 << QStringList{ "h3.png" };
    QTest::newRow("album, one picture") << true << 1 << QStringList{ "h2.png" };
    QTest::newRow("folder chosen itself") << false << -1 << QStringList{ "h1.png" };
    QTest::newRow("album, folder chosen itself") << true << -1 << QStringList{ "h1.png", "h2.png", "h3.png" };
}

// The user opens a folder by clicking it in the tree, then clicks one of its
// thumbnails and presses OK: the chooser gives what is highlighted.
void TestResourcesManager::chooserGivesTheHighlightedPicture()
{
    QFETCH(bool, several);
    QFETCH(int, clicked);
    QFETCH(QStringList, expected);
    ManagerSite site;
    ScriptedAnswerer answers;
    // Starts as a failure, so the test can't pass if the dialog never opens. The script clears it
    // only when the clicks have had their effect.
    QString failure = QStringLiteral("not asked");
    answers.push([&](const ModalQuestion &question) {
        ResourcesManagerDialog *dialog = managerOf(question);
        // The mouse clicks below need a shown window with a real size, or the items have no place
        // to be clicked at.
        dialog->resize(700, 500);
        dialog->show();
        QApplication::setActiveWindow(dialog);
        if (!QTest::qWaitForWindowExposed(dialog))
            failure = QStringLiteral("not shown");
        QTreeWidget *tree = dialog->treeWidget_images;
        const QList<QTreeWidgetItem *> folders = tree->findItems("Holiday", Qt::MatchExactly | Qt::MatchRecursive);
        if (folders.isEmpty()) {
            failure = QStringLiteral("no folder");
            return ModalAnswer{ QDialog::Rejected, {}, {} };
        }
        // The events go to the viewport because visualItemRect() uses its coordinates; sent to the
        // tree itself they could miss the item.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(folders.first()).center());
        QListWidget *list = dialog->preview_images;
        // The thumbnails may appear after the click has returned, so the event loop runs until the
        // folder's three are there. If they don't come, the dialog is cancelled and the number
        // found is reported.
        if (!QTest::qWaitFor([&] { return list->count() == 3; })) {
            failure = QStringLiteral("folder not opened: %1 thumbnails").arg(list->count());
            return ModalAnswer{ QDialog::Rejected, {}, {} };
        }
        if (clicked >= 0) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(clicked)).center());
            const QList<QListWidgetItem *> highlighted = list->selectedItems();
            // The highlight is checked before Ok is pressed, which separates a click that missed
            // from a chooser that returns the wrong picture.
            if (highlighted.size() != 1 || highlighted.first() != list->item(clicked))
                failure = QStringLiteral("thumbnail not highlighted");
            else
                failure.clear();
        } else {
            failure.clear();
        }
        dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
        return ModalAnswer{ QDialog::Accepted, {}, {} };
    });
    QStringList chosen;
    // The two ways to the same dialog: the album's services return a list, while selectImage()
    // returns one key. An empty key adds nothing, so a cancelled choice leaves the list empty.
    if (several) {
        // The album's "+" asks through its own services.
        PhotoAlbumPreviewLoader::install();
        chosen = PhotoAlbumUiServices::chooseImages(&site.host, "Pick", QString());
    }
    else if (const QString key = ResourcesManagerDialog::selectImage(&site.host, "Pick", QString(), QString()); !key.isEmpty())
        chosen << key;
    // Checked before the keys, so that the report names the step that failed and not just an
    // unexpected list.
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    chosen.sort();
    QCOMPARE(chosen, expected);
}

// Items are looked up by their shown name, but the result is the key: choosing "Docs" gives
// manual.pdf, the file shown as "Manual" inside it.
void TestResourcesManager::selectFileFiltersAndFolders_data()
{
    QTest::addColumn<QString>("chosen"); // shown name of the item chosen
    QTest::addColumn<QString>("expected");
    QTest::newRow("a file") << "doc.pdf" << "doc.pdf";
    QTest::newRow("a folder: its first file") << "Docs" << "manual.pdf";
    QTest::newRow("an empty folder") << "Nothing" << "";
}

void TestResourcesManager::selectFileFiltersAndFolders()
{
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    ManagerSite site;
    ScriptedAnswerer answers;
    QStringList filters;
    answers.push([&](const ModalQuestion &question) {
        ResourcesManagerDialog *dialog = managerOf(question);
        // Read while the dialog is open, as the tree belongs to it, and compared after the call.
        filters = dialog->treeWidget_files->fileFilters;
        QTreeWidget *tree = dialog->treeWidget_files;
        const QList<QTreeWidgetItem *> items = tree->findItems(chosen, Qt::MatchExactly | Qt::MatchRecursive);
        if (!items.isEmpty())
            tree->setCurrentItem(items.first());
        dialog->doAccept();
        return ModalAnswer{ QDialog::Accepted, {}, {} };
    });
    QCOMPARE(ResourcesManagerDialog::selectFile(&site.host, QString(), QString(), { "*.pdf", "*" }), expected);
    // A lone "*" gets a readable label, "Any files (*)", while the other patterns are passed on
    // unchanged.
    QCOMPARE(filters, (QStringList{ "*.pdf", "Any files (*)" }));
}

// A key is preselected in both calls, so an empty result shows that cancelling drops it instead of
// returning it. Each call opens one dialog and uses up one answer.
void TestResourcesManager::cancelGivesNothing()
{
    ManagerSite site;
    ScriptedAnswerer answers;
    answers.pushCode(QDialog::Rejected);
    QVERIFY(ResourcesManagerDialog::selectImages(&site.host, QString(), "a.png").isEmpty());
    answers.pushCode(QDialog::Rejected);
    QCOMPARE(ResourcesManagerDialog::selectFile(&site.host, QString(), "doc.pdf", {}), QString());
}

void TestResourcesManager::noMainWindow()
{
    ManagerSite site;
    // The fixture has just set its window, so it must be taken away after the site is built.
    ResourcesShell::setMainWindow(nullptr);
    ScriptedAnswerer answers;
    // Answers are used in the order they are given: first the error message is closed, then the
    // manager itself is examined.
    answers.pushCode(QDialogButtonBox::Ok);
    bool refused = false;
    answers.push([&](const ModalQuestion &question) {
        ResourcesManagerDialog *dialog = managerOf(question);
        // With no window to ask, both trees must take the page as unsaved.
        refused = !dialog->treeWidget_images->isPageSaved() && !dialog->treeWidget_files->isPageSaved();
        return ModalAnswer{ QDialog::Rejected, {}, {} };
    });
    ResourcesManagerDialog::showManager(&site.host, QString());
    QCOMPARE(answers.asked().first().text, QStringLiteral("error can't retriece save page property!"));
    QVERIFY(refused);
}

void TestResourcesManager::registeredAsImageChooser()
{
    ManagerSite site;
    // Makes the resources manager the image chooser behind ImagePickerServices, so the call below
    // reaches this dialog without naming it.
    ResourcesManagerDialog::registerServices();
    ScriptedAnswerer answers;
    answers.push([&](const ModalQuestion &question) {
        ResourcesManagerDialog *dialog = managerOf(question);
        dialog->treeWidget_images->setCurrentKey("a.png", true);
        dialog->doAccept();
        return ModalAnswer{ QDialog::Accepted, {}, {} };
    });
    QCOMPARE(ImagePickerServices::chooseImage(&site.host, QString(), QString(), QString()), QStringLiteral("a.png"));
    // The chooser is kept by the services beyond this test, so an empty one is put back.
    ImagePickerServices::setImageChooser({});
}

QTEST_MAIN(TestResourcesManager)
#include "test_resources_manager.moc"
