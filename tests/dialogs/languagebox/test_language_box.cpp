// The language drop-down over a fixture site: what it lists and shows, what
// it remembers, and the order of its signals.

#include "core/locale/LanguageNames.h"
#include "dialogs/languages/ComboBoxLanguages.h"
#include "model/language/LanguageDependantDataList.h"
#include "model/language/LanguageDependantDataPage.h"
#include "project/core/WebProject.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QDialogButtonBox>
#include <QSignalSpy>
#include <QTest>

namespace {

// Drives the language drop-down over a project with the languages fr and en. The project is lent
// to a window, and a box built on that window lists the project's languages. The tests then change
// the box by setCurrentLanguage, reload or a simulated user choice, and watch its entries, its
// langChanged signal and the slot paired with its data. The box remembers a code apart from the
// entry it has selected, and several tests check cases where the two differ.
struct LanguageSite
{
    // Declared before the window so that it is destroyed after it: the window never outlives the
    // project it was lent.
    WebProject project;
    explicit LanguageSite(bool multilingual)
    {
        project.languages().setLanguageCodes({ "fr", "en" });
        project.languages().setMultilanguage(multilingual);
        WidgetSite::lend(&window, &project);
    }
    // The window the box sits in, which lends it its site as the main window does.
    QWidget window;
};

QStringList codes(const QComboBox &box)
{
    // The item data holds the language code; the item text is the name shown to the user.
    QStringList list;
    for (int i = 0; i < box.count(); ++i)
        list << box.itemData(i).toString();
    return list;
}

// Chooses an entry as the user does (the box reacts to activated only).
void choose(ComboBoxLanguages &box, int index)
{
    // Setting the index from code does not emit activated, so the signal is sent by hand, once the
    // new entry is already current.
    box.setCurrentIndex(index);
    emit box.activated(index);
}

} // namespace

class TestLanguageBox : public QObject
{
    Q_OBJECT
private slots:
    void multilingualSiteAtConstruction();
    void hiddenBoxOnlyRemembers();
    void emptyCodeAndDefaultEntry_data();
    void emptyCodeAndDefaultEntry();
    void unknownCodeInsertsOneEmptyEntry();
    void choiceIsSignalledBeforeItIsTaken();
    void reloadKeepsTheRememberedCode();
    void associatedDataHandOver();
};

void TestLanguageBox::multilingualSiteAtConstruction()
{
    LanguageSite site(true);
    // The box must be declared after the site. It is a child of the window but lives on the stack,
    // so it has to go first, or the window would delete it.
    ComboBoxLanguages box(&site.window);
    QCOMPARE(codes(box), QStringList({ "fr", "en" }));
    QCOMPARE(box.itemText(0), languageDisplayName("fr"));
    QCOMPARE(box.currentLanguage(), QString("fr"));
    // The window is never shown, so isVisible() would be false in either case; isHidden() tells
    // whether the box itself was hidden.
    QVERIFY(!box.isHidden());
    QVERIFY(box.isActive());
}

void TestLanguageBox::hiddenBoxOnlyRemembers()
{
    LanguageSite site(false);
    ComboBoxLanguages box(&site.window);
    QVERIFY(box.isHidden());
    QCOMPARE(codes(box), QStringList({ "fr", "en" })); // listed all the same
    // The site has no "de", yet a hidden box remembers it and adds no entry for it, so the count
    // stays at two.
    box.setCurrentLanguage("de");
    QCOMPARE(box.currentLanguage(), QString("de"));
    QCOMPARE(box.count(), 2);
    QSignalSpy changed(&box, &ComboBoxLanguages::langChanged);
    choose(box, 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(box.currentLanguage(), QString("de"));
}

void TestLanguageBox::emptyCodeAndDefaultEntry_data()
{
    QTest::addColumn<bool>("withDefault");
    QTest::addColumn<bool>("shown");
    QTest::newRow("with default entry") << true << true;
    QTest::newRow("without") << false << false;
}

void TestLanguageBox::emptyCodeAndDefaultEntry()
{
    QFETCH(bool, withDefault);
    QFETCH(bool, shown);
    LanguageSite site(true);
    ComboBoxLanguages box(&site.window);
    box.reload(withDefault);
    // The empty code is shown by the default entry. Without that entry the box hides, though it
    // still remembers the empty code.
    box.setCurrentLanguage(QString());
    QCOMPARE(!box.isHidden(), shown);
    QCOMPARE(box.currentLanguage(), QString());
    if (withDefault) {
        QCOMPARE(box.currentIndex(), 0);
        QCOMPARE(box.currentData().toString(), QString());
        QCOMPARE(box.currentText(), ComboBoxLanguages::tr("default_target_lang"));
    }
}

void TestLanguageBox::unknownCodeInsertsOneEmptyEntry()
{
    LanguageSite site(true);
    ComboBoxLanguages box(&site.window);
    box.setCurrentLanguage("en");
    // The first unknown code puts an empty entry in front, and the second reuses it: three
    // entries, not four. The remembered language stays "en", unlike in the hidden box.
    box.setCurrentLanguage("de");
    box.setCurrentLanguage("it");
    QCOMPARE(codes(box), QStringList({ "", "fr", "en" }));
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(box.itemText(0), QString());
    QCOMPARE(box.currentLanguage(), QString("en"));
}

// The page properties store their texts under currentLanguage() when told of a
// change: it must still be the language being left.
void TestLanguageBox::choiceIsSignalledBeforeItIsTaken()
{
    LanguageSite site(true);
    ComboBoxLanguages box(&site.window);
    box.reload(true);
    box.setCurrentLanguage("en");
    QStringList seen;
    connect(&box, &ComboBoxLanguages::langChanged, &box,
            [&](const QString &code) { seen << code + " from " + box.currentLanguage(); });
    // After reload(true) the entries are the default, fr and en. Index 0 therefore gives an empty
    // code while "en" is still current, and index 1 then gives "fr" while the empty code is.
    choose(box, 0);
    choose(box, 1);
    QCOMPARE(seen, QStringList({ " from en", "fr from " }));
    QCOMPARE(box.currentLanguage(), QString("fr"));
}

void TestLanguageBox::reloadKeepsTheRememberedCode()
{
    LanguageSite site(true);
    ComboBoxLanguages box(&site.window);
    choose(box, 1);
    box.reload(false);
    // The selection falls back to the first entry, fr, while the remembered code is still "en".
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(box.currentLanguage(), QString("en"));
}

namespace {

class Receiver : public QObject
{
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void take(LanguageDependantData *data, bool get)
    {
        // The cast holds because the test asks its list for this very class by name.
        calls << (get ? "enter " : "leave ") + static_cast<LanguageDependantDataPage *>(data)->webTitle();
    }
};

} // namespace

// Leaving then entering, only for languages with data, and only the first
// pairing counts.
void TestLanguageBox::associatedDataHandOver()
{
    LanguageSite site(true);
    LanguageDependantDataList list;
    for (const char *code : { "fr", "en" }) {
        auto *data = static_cast<LanguageDependantDataPage *>(list.languageData(code, true, "LanguageDependantDataPage"));
        data->setWebTitle(QString("title ") + code);
    }
    LanguageDependantDataList other;
    ComboBoxLanguages box(&site.window);
    Receiver receiver;
    Receiver second;
    // SLOT matches by text at run time, so a changed signature of take would still compile but
    // never connect.
    box.associateLanguageData(&list, &receiver, SLOT(take(LanguageDependantData*,bool)));
    box.associateLanguageData(&other, &second, SLOT(take(LanguageDependantData*,bool)));
    choose(box, 1);
    // The first entry comes from the pairing itself, which hands over the current language, fr, at
    // once. The choice of en adds the other two.
    QCOMPARE(receiver.calls, QStringList({ "enter title fr", "leave title fr", "enter title en" }));
    QVERIFY(second.calls.isEmpty());
    box.reload(true);
    // Only the calls made by the next choice should count. The reload has put the default entry at
    // index 0, with "en" still remembered.
    receiver.calls.clear();
    choose(box, 0); // no data under the empty code
    QCOMPARE(receiver.calls, QStringList({ "leave title en" }));
}

QTEST_MAIN(TestLanguageBox)
#include "test_language_box.moc"
