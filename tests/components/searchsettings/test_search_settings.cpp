// The search settings dialog on a site opened from the empty model: what it
// shows, what accepting stores (in memory, in "web_project.xml" and in the
// search index's stamp) and that Cancel changes nothing.
#include "components/searchsettings/UISearchSettings.h"

#include "core/files/FileSystemUtil.h"
#include "core/installation/InstallationData.h"
#include "model/sitedata/SearchIndex.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/ProjectGeneralSettings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The six choices in the order of the stored record.
using Flags = QList<bool>;

// Object names of the dialog's widgets, in the order of Flags. Index 0 is a checkable group box
// and the others are check boxes, which is why boxState() and setBoxState() treat 0 apart.
const char *const boxNames[] = { "gbImagesIndexation", "cbImagesFileNameIndexation",
                                 "cb_index_pages_referenced_from_homepage", "cb_index_meta_titles",
                                 "cb_index_meta_keywords", "cb_index_meta_description" };
// Element names in the project file, in the same order as boxNames; storedFlags() fills its list
// by walking this array.
const char *const keys[] = { "enable_image_indexation", "enable_image_filename_indexation",
                             "index_only_pages_referenced_from_homepage", "index_meta_page_title",
                             "index_meta_page_keywords", "index_meta_page_description" };

// The order written here is the one that setFlags(), boxNames and keys must follow, since the
// tests compare the lists by position.
Flags flagsOf(const SearchIndexationSettings &s)
{
    return { s.indexImages(), s.indexImageFileNames(), s.indexOnlyPagesReferencedFromHomePage(),
             s.indexTitle(), s.indexKeywords(), s.indexDescription() };
}

// Needs all six values; the empty list that stands for "no edits" in the test rows must not be
// passed in.
void setFlags(SearchIndexationSettings &s, const Flags &f)
{
    s.setIndexImages(f[0]);
    s.setIndexImageFileNames(f[1]);
    s.setIndexOnlyPagesReferencedFromHomePage(f[2]);
    s.setIndexTitle(f[3]);
    s.setIndexKeywords(f[4]);
    s.setIndexDescription(f[5]);
}

bool boxState(UISearchSettings &dialog, int i)
{
    // A QGroupBox is not a QCheckBox, so looking up index 0 as a check box would find nothing and
    // return null.
    if (i == 0)
        return dialog.findChild<QGroupBox *>(boxNames[0])->isChecked();
    return dialog.findChild<QCheckBox *>(boxNames[i])->isChecked();
}

void setBoxState(UISearchSettings &dialog, int i, bool on)
{
    if (i == 0)
        dialog.findChild<QGroupBox *>(boxNames[0])->setChecked(on);
    else
        dialog.findChild<QCheckBox *>(boxNames[i])->setChecked(on);
}

// The six flags as "web_project.xml" holds them; empty when a key is missing.
Flags storedFlags(const QString &projectFile)
{
    // An unreadable file, malformed XML or an absent key gives an empty list, which can never
    // equal six expected flags, so the caller's comparison fails. A missing parent element ends
    // the same way, because a child of a null element is null too.
    QFile file(projectFile);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return {};
    const QDomElement record = document.documentElement()
                                   .firstChildElement("general_settings")
                                   .firstChildElement("search_indexation_settings");
    Flags flags;
    for (const char *key : keys) {
        const QDomElement e = record.firstChildElement(key);
        if (e.isNull())
            return {};
        // Only the exact text "true" counts as set; anything else reads as false.
        flags << (e.attribute("val") == "true");
    }
    return flags;
}

// Clicks the real button, so the dialog's own accept and reject handling runs without an event
// loop or exec().
void press(UISearchSettings &dialog, QDialogButtonBox::StandardButton which)
{
    dialog.findChild<QDialogButtonBox *>("dbbButtons")->button(which)->click();
}

} // namespace

class TestSearchSettings : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed first and the project is gone before its folder is
    // deleted.
    std::unique_ptr<WebProject> m_project;

    QString projectFile() const { return m_dir.path() + "/site/web_project.xml"; }

private slots:
    // Runs before every test and every data row. Each starts from a new copy of the empty model,
    // so flags that an earlier row saved to disk cannot leak in.
    void init()
    {
        const QString site = m_dir.path() + "/site/";
        QDir(site).removeRecursively();
        const QString model =
            InstallationData::path(ApplicationSettings::sampleSitesFolder()) + QStringLiteral("empty/");
        QVERIFY(FileSystemUtil::copyFolder(model, site, QString()));
        m_project = std::make_unique<WebProject>();
        QVERIFY(m_project->open(site + "web_project.xml", false));
    }
    void cleanup()
    {
        // Lets go of the project before the next init() removes the site folder it was opened
        // from.
        m_project.reset();
    }

    void showsAndStores_data()
    {
        QTest::addColumn<Flags>("stored");
        QTest::addColumn<Flags>("edited");
        // An empty second list means that the dialog is accepted as it opened, and the stored
        // flags are then the expected ones.
        QTest::newRow("defaults, untouched") << Flags{ true, true, false, true, true, true } << Flags{};
        QTest::newRow("every flag turned") << Flags{ true, true, false, true, true, true }
                                           << Flags{ false, false, true, false, false, false };
        // Unchecking the group keeps the file-name choice as it was shown.
        QTest::newRow("group off keeps file names") << Flags{ true, true, true, false, true, false }
                                                    << Flags{ false, true, true, false, true, false };
        QTest::newRow("mixed turned back on") << Flags{ false, false, true, false, false, true }
                                              << Flags{ true, true, false, true, true, true };
    }
    void showsAndStores()
    {
        QFETCH(Flags, stored);
        QFETCH(Flags, edited);
        // This is a copy, so the flags reach the project only through setGeneralSettings() below.
        ProjectGeneralSettings settings = m_project->generalSettings();
        setFlags(settings.searchIndexation(), stored);
        m_project->setGeneralSettings(settings);
        // Read after the flags are stored, so that a different stamp at the end can only come from
        // accepting the dialog.
        const QString stampBefore = m_project->searchIndex()->synchroModification();

        UISearchSettings dialog(m_project.get());
        for (int i = 0; i < 6; ++i)
            QCOMPARE(boxState(dialog, i), stored[i]);
        // The file-name box sits under the image group and can be used only while that group is
        // checked.
        QCOMPARE(dialog.findChild<QCheckBox *>(boxNames[1])->isEnabled(), stored[0]);
        // The group comes first, as index 0. In the "group off" row the file-name box is then set
        // while disabled, which setChecked() allows.
        for (int i = 0; i < edited.size(); ++i)
            setBoxState(dialog, i, edited[i]);
        press(dialog, QDialogButtonBox::Ok);

        const Flags expected = edited.isEmpty() ? stored : edited;
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(flagsOf(m_project->generalSettings().searchIndexation()), expected);
        // The test never calls save(), so accepting must itself have written the file.
        QCOMPARE(storedFlags(projectFile()), expected);
        // Even an unchanged accept renews the stamp: the next publication rebuilds the index.
        QVERIFY(m_project->searchIndex()->synchroModification() != stampBefore);
    }

    void cancelChangesNothing()
    {
        // Saved first, so that the bytes compared at the end are ones the project itself wrote,
        // not those of the copied model.
        QVERIFY(m_project->save());
        QFile file(projectFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        // Closed so that it can be opened again after Cancel, which also puts reading back at the
        // start.
        file.close();
        const Flags flags = flagsOf(m_project->generalSettings().searchIndexation());
        const QString stamp = m_project->searchIndex()->synchroModification();

        UISearchSettings dialog(m_project.get());
        // Every box is flipped, so a single choice that slipped through Cancel would show up.
        for (int i = 0; i < 6; ++i)
            setBoxState(dialog, i, !boxState(dialog, i));
        press(dialog, QDialogButtonBox::Cancel);

        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(flagsOf(m_project->generalSettings().searchIndexation()), flags);
        QCOMPARE(m_project->searchIndex()->synchroModification(), stamp);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // With no project there is nothing to read or store: the group must still come up checked, and
    // OK must accept without touching a project.
    void withoutSiteOkOnlyCloses()
    {
        UISearchSettings dialog(nullptr);
        QVERIFY(boxState(dialog, 0));
        press(dialog, QDialogButtonBox::Ok);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestSearchSettings)
#include "test_search_settings.moc"
