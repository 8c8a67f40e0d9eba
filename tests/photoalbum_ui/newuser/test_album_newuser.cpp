// An album made the way a new user makes one, in the page view of a
// two-language site: inserted, pictures added from the library (the choice
// answered), one described in both languages through its picture dialog, a
// layout chosen with the assistant; the page saved (checked by xmllint) and
// read back with everything in place.
#include "PageViewFixture.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "components/photoalbum/ui/InspectorPhotoAlbum_general.h"
#include "components/photoalbum/ui/PhotoAlbumImagesView.h"
#include "components/photoalbum/ui/PhotoAlbumLanguageBox.h"
#include "components/photoalbum/ui/PhotoAlbumLayoutChooser.h"
#include "components/photoalbum/ui/PhotoAlbumThumbnailPropertiesDlg.h"
#include "components/photoalbum/ui/PhotoAlbumUiServices.h"
#include "core/installation/InstallationData.h"
#include "project/core/WebPageData.h"
#include "resources/preview/PhotoAlbumPreviewLoader.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPainter>
#include <QTextEdit>
#include <QtTest>

class TestAlbumNewUser : public QObject
{
    Q_OBJECT
private slots:
    void makeSaveAndReadBack();
};

void TestAlbumNewUser::makeSaveAndReadBack()
{
    InstallationData::setDataRoot(QStringLiteral(PAVOLINE_BIN_DIR) + QStringLiteral("/datas/"));
    PhotoAlbumPreviewLoader::install();
    PageViewFixture site;
    site.setLanguages({QStringLiteral("en"), QStringLiteral("fr")});
    site.language = QStringLiteral("en");
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 100, 180, 220));
        const QString name = QStringLiteral("holiday %1.jpg").arg(i);
        QDir().mkpath(site.project().context().imagesFolder());
        QVERIFY(picture.save(site.project().context().imagesFolder() + name, "JPG"));
        names << name;
    }
    PhotoAlbumUiServices::setImagesChooser([names](QWidget *, const QString &, const QString &) { return names; });
    QVERIFY(site.writePage("1.wpml", {}, QString(), true));
    QVERIFY(site.project().openPage("1.wpml", false));

    WysiwygComponent *item = site.view()->addNewComponent(QStringLiteral("TmsrlDataPhotoAlbum"), QStringLiteral("Add photo album"));
    QVERIFY(item);
    QCoreApplication::processEvents();
    auto *album = dynamic_cast<TmsrlDataPhotoAlbum *>(item->componentData());
    QVERIFY(album);
    QCOMPARE(album->geometry().size, QSize(400, 320));
    WysiwygInspector *inspector = site.view()->inspector();
    QVERIFY(inspector);
    auto *general = qobject_cast<InspectorPhotoAlbum_general *>(inspector->sheet(QStringLiteral("InspectorPhotoAlbum_general")));
    QVERIFY(general);
    general->addImage();
    QCOMPARE(album->img_collection.count(), 3);

    ScriptedAnswerer answers;
    // The second picture described in English, then in French.
    answers.push([](const ModalQuestion &question) {
        auto *dialog = qobject_cast<PhotoAlbumThumbnailPropertiesDlg *>(question.dialog);
        if (!dialog)
            return ModalAnswer{QDialog::Rejected, {}, {}};
        dialog->edit_description->setPlainText(QStringLiteral("At the \"sea\" & <beach>\nsecond line"));
        emit dialog->cb_language->langChanged(QStringLiteral("fr"));
        dialog->edit_description->setPlainText(QStringLiteral("À la mer"));
        dialog->accept();
        return ModalAnswer{QDialog::Accepted, {}, {}};
    });
    // The assistant: the main layout whose preview comes second.
    answers.push([](const ModalQuestion &question) {
        auto *chooser = qobject_cast<PhotoAlbumLayoutChooser *>(question.dialog);
        if (!chooser)
            return ModalAnswer{QDialog::Rejected, {}, {}};
        chooser->groupBox_main_layout->setChecked(true);
        chooser->main_layout->setCurrentRow(1);
        chooser->accept();
        return ModalAnswer{QDialog::Accepted, {}, {}};
    });
    general->treeview_images->setCurrentRow(1);
    general->editCurrentPhotoProperties();
    general->chooseAlbumLayout();
    QCOMPARE(answers.pending(), 0);
    PhotoAlbumLayoutSettings chosen;
    QVERIFY(chosen.loadTemplate(QStringLiteral("0_config_left_00.xml")));

    QVERIFY(site.project().savePage(QString()));
    const QString file = site.project().context().pagesFolder() + QStringLiteral("1.wpml");
    REQUIRE_TOOL("xmllint");
    const TestTools::RunResult lint = TestTools::run("xmllint", {"--noout", file});
    QVERIFY2(lint.exitCode == 0, lint.err.constData());

    std::unique_ptr<WebPageData> back = site.project().readPage(QStringLiteral("1.wpml"));
    QVERIFY(back);
    TmsrlDataPhotoAlbum *read = nullptr;
    for (TmsrlDataGeneric *data : back->components()) {
        if (auto *found = dynamic_cast<TmsrlDataPhotoAlbum *>(data))
            read = found;
    }
    QVERIFY(read);
    QCOMPARE(read->img_collection.imageNames(), names);
    QCOMPARE(read->imageTexts(QStringLiteral("en")).value(1).description(),
             QStringLiteral("At the \"sea\" & <beach>\nsecond line"));
    QCOMPARE(read->imageTexts(QStringLiteral("fr")).value(1).description(), QStringLiteral("À la mer"));
    QCOMPARE(read->imageTexts(QStringLiteral("en")).value(0).description(), QString());
    QCOMPARE(read->config.toXml(QStringLiteral("c")), chosen.toXml(QStringLiteral("c")));
    QVERIFY(read->img_collection.at(1).thumbnailCrop().width() > 0);
}

QTEST_MAIN(TestAlbumNewUser)
#include "test_album_newuser.moc"
