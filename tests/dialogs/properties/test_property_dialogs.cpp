// The site and page properties dialogs, the page background widgets and the
// language transfer dialog, driven on fixture sites: what they show, refuse
// and hand back.

#include "core/locale/Translators.h"
#include "dialogs/languages/ComboBoxLanguages.h"
#include "dialogs/page/WebPagePropertiesDlg.h"
#include "dialogs/page/WebPageStandardBgPropsWidget.h"
#include "dialogs/shell/DialogsShell.h"
#include "dialogs/site/WebSitePropertiesDlg.h"
#include "dialogs/transfer/MultiLanguagesTransfertDlg.h"
#include "model/language/LanguageDependantDataPage.h"
#include "model/language/LanguageDependantDataProject.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "widgets/lists/LangageChooserDlg.h"
#include "FileFixture.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QDialogButtonBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

// index.wpml (home), p.wpml, q.wpml named "taken", t.wtml (a master page).
struct Site
{
    // Declared before the project, because members are destroyed in reverse order: the project
    // goes first, while its folder still exists, and the temporary directory is removed last.
    QTemporaryDir dir;
    WebProject project;

    // The flag changes nothing but the multilanguage switch. Both codes, "fr" then "en", are set
    // either way, so a single language site still knows two codes.
    explicit Site(bool multilingual)
    {
        // The slash is added by hand since QTemporaryDir::path() comes without one. Folder and
        // languages are in place before the loop below, because add() saves each page as soon as
        // the project has it.
        project.context().setFolder(dir.path() + "/");
        project.languages().setLanguageCodes({ "fr", "en" });
        project.languages().setMultilanguage(multilingual);
        for (const char *id : { "index.wpml", "p.wpml", "q.wpml", "t.wtml" })
            add(id);
        // Set after q.wpml was saved and not saved again, so this name lives in the page object
        // the project holds. The refusals in pageAcceptance() depend on it.
        project.page("q.wpml", true)->pageProperties().setCustomPageName("taken");
        project.context().setHomePage("index.wpml");
    }

    void add(const QString &id)
    {
        // The project takes ownership of the page, and save() goes through what addPage() returns,
        // as the local pointer is empty after the move. The page is built with a pointer to the
        // project, so it belongs to this one Site.
        auto page = std::make_unique<WebPageData>(&project, id);
        project.addPage(std::move(page))->save();
    }
    WebPageData *page(const QString &id) { return project.page(id, true); }
};

// Looks a widget up by type and object name at any depth below the parent. A name that is not
// found, or that belongs to another type, gives null, and the warning says which name it was.
template<typename T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no child %s", name);
    return found;
}

// Keeps the toolbar's order, so comparing the result with a list checks the order of the actions
// as well as their presence.
QStringList actionNames(QToolBar *bar)
{
    QStringList names;
    for (QAction *action : bar->actions())
        names << action->objectName();
    return names;
}

// Reads the codes from the items' user data in row order and not from the visible text, so the
// comparisons do not depend on how a language's name is displayed.
QStringList listedCodes(QListWidget *list)
{
    QStringList codes;
    for (int i = 0; i < list->count(); ++i)
        codes << list->item(i)->data(Qt::UserRole).toString();
    return codes;
}

// Chooses an entry of a combo box whose code sits in the model's column 1.
void chooseCode(QComboBox *box, const QString &code)
{
    // Selecting a row emits the index change but not activated(). A code that is in no row leaves
    // the box as it was, so callers check the edited language afterwards.
    for (int row = 0; row < box->count(); ++row)
        if (box->model()->index(row, 1).data().toString() == code)
            box->setCurrentIndex(row);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row.
class TestPropertyDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other slots. The list of languages offered is state shared by the whole
    // program, and the expected "fr, en, de" of the site tests follows from the three codes set
    // here.
    void initTestCase() { setSupportedLanguages({ "en", "fr", "de" }); }

    void siteLanguagesUntouchedAreKept();
    void siteLanguagesTurnedOnAreStored();
    void siteEncoding_data();
    void siteEncoding();
    void siteGenerationMode_data();
    void siteGenerationMode();
    void siteKeywordsNormalisedOnLanguageSwitch();
    void siteLanguageListLimits();
    void siteHeadCodeKeepsTags();
    void sitePassword();
    void passwordStrengthKnowsCommonPasswords_data();
    void passwordStrengthKnowsCommonPasswords();
    void siteCopiesAreWellFormedXml();
    void siteScreenshot();
    void siteScreenshotFailure();

    void pageConstructions_data();
    void pageConstructions();
    void pageAcceptance_data();
    void pageAcceptance();
    void pageLanguageTexts();
    void pageMultilanguageToggle();
    void pageUnderConstructionOnlyOnAccept();
    void sizeItems_data();
    void sizeItems();
    void sizeBoxTyping();
    void footerChoice();

    void transferEntries();
    void transferWords();
    void transferDoubleClick();
};

// The site stores "fr" alone while the list shows three entries. The added ones are offers:
// accepting without touching anything must hand back "fr" and leave the multilanguage switch off.
void TestPropertyDialogs::siteLanguagesUntouchedAreKept()
{
    Site site(false);
    ProjectLanguages languages;
    languages.setLanguageCodes({ "fr" });
    WebSitePropertiesDlg dialog(nullptr, QString(), site.project.generalSettings(), languages, QString());
    // The stored language comes first, then the supported ones not yet listed, in their own order:
    // "en, fr, de" adds "en", skips "fr" as already there and adds "de".
    QCOMPARE(listedCodes(child<QListWidget>(&dialog, "list_languages")), QStringList({ "fr", "en", "de" }));
    dialog.accept();
    QCOMPARE(dialog.languages().languageCodes(), QStringList({ "fr" }));
    QVERIFY(!dialog.languages().isMultilanguage());
}

void TestPropertyDialogs::siteLanguagesTurnedOnAreStored()
{
    Site site(false);
    ProjectLanguages languages;
    languages.setLanguageCodes({ "fr" });
    WebSitePropertiesDlg dialog(nullptr, QString(), site.project.generalSettings(), languages, QString());
    // With the group ticked, the whole list becomes the site's languages on accept, including the
    // entries that were mere offers until then.
    child<QGroupBox>(&dialog, "groubox_multilanguage_definition")->setChecked(true);
    QListWidget *list = child<QListWidget>(&dialog, "list_languages");
    // onDownLang() works on the current row, so "fr" is selected first. Moving it down one place
    // turns "fr, en, de" into "en, fr, de", which shows that the stored order is that of the list.
    list->setCurrentRow(0);
    dialog.onDownLang();
    dialog.accept();
    QCOMPARE(dialog.languages().languageCodes(), QStringList({ "en", "fr", "de" }));
    QVERIFY(dialog.languages().isMultilanguage());
}

void TestPropertyDialogs::siteEncoding_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("utf-8") << "utf-8";
    QTest::newRow("auto") << "";
    QTest::newRow("latin") << "iso-8859-1";
    QTest::newRow("unlisted") << "windows-1252";
}

// An encoding the box does not list survives an accept.
void TestPropertyDialogs::siteEncoding()
{
    QFETCH(QString, stored);
    Site site(false);
    ProjectGeneralSettings settings;
    settings.htmlPageEncoding = stored;
    WebSitePropertiesDlg dialog(nullptr, QString(), settings, site.project.languages(), QString());
    // Checked before the accept too: the box has to carry the stored value as the data of its
    // current entry, even for windows-1252, or the accept would have nothing to hand back.
    QCOMPARE(child<QComboBox>(&dialog, "cb_page_encoding")->currentData().toString(), stored);
    dialog.accept();
    QCOMPARE(dialog.generalSettings().htmlPageEncoding, stored);
}

void TestPropertyDialogs::siteGenerationMode_data()
{
    // The site's flags, the mode shown, then the mode the user picks (0: the
    // box left alone) and the flags stored after OK.
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<bool>("flash");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("picked");
    QTest::addColumn<bool>("mobileAfter");
    QTest::addColumn<bool>("flashAfter");
    QTest::newRow("flash kept") << false << true << 2 << 0 << false << true;
    QTest::newRow("html kept") << true << false << 1 << 0 << true << false;
    QTest::newRow("both kept") << true << true << 3 << 0 << true << true;
    // An HTML site without the mobile flag (as the program made them) is
    // shown as HTML and stays HTML.
    QTest::newRow("html without mobile kept") << false << false << 1 << 0 << false << false;
    // A picked mode writes both flags: 1 gives mobile without flash, 2 flash without mobile, 3
    // both. An untouched box writes neither, which is why the row above may keep both flags false
    // although it is shown as mode 1.
    QTest::newRow("flash site made html") << false << true << 2 << 1 << true << false;
    QTest::newRow("html site made flash") << true << false << 1 << 2 << false << true;
    QTest::newRow("html site given both") << false << false << 1 << 3 << true << true;
}

void TestPropertyDialogs::siteGenerationMode()
{
    QFETCH(bool, mobile);
    QFETCH(bool, flash);
    QFETCH(int, shown);
    QFETCH(int, picked);
    QFETCH(bool, mobileAfter);
    QFETCH(bool, flashAfter);
    Site site(false);
    ProjectGeneralSettings settings;
    settings.hasMobileVersion = mobile;
    settings.hasWebRenderingFlash = flash;
    WebSitePropertiesDlg dialog(nullptr, QString(), settings, site.project.languages(), QString());
    QComboBox *mode = child<QComboBox>(&dialog, "cb_type_rendering");
    QCOMPARE(mode->currentData().toInt(), shown);
    // HTML is offered first, as the normal choice.
    QCOMPARE(mode->itemData(0).toInt(), 1);
    // The modes are item data and not positions: mode 1 sits at index 0. findData() turns the mode
    // into an index, and 0 in the table skips the step so that the box stays untouched.
    if (picked)
        mode->setCurrentIndex(mode->findData(picked));
    dialog.accept();
    QCOMPARE(dialog.generalSettings().hasMobileVersion, mobileAfter);
    QCOMPARE(dialog.generalSettings().hasWebRenderingFlash, flashAfter);
}

// Leaving a language stores its texts before those of the next one are shown, without any accept.
// Semicolons and commas both separate keywords, blanks around them go and empty ones are dropped,
// so "  a ;  b,,c " becomes "a, b, c".
void TestPropertyDialogs::siteKeywordsNormalisedOnLanguageSwitch()
{
    Site site(true);
    WebSitePropertiesDlg dialog(nullptr, QString(), site.project.generalSettings(), site.project.languages(), "fr");
    QCOMPARE(dialog.editedLanguage(), QString("fr"));
    child<QLineEdit>(&dialog, "edit_default_page_keywords")->setText("  a ;  b,,c ");
    child<QLineEdit>(&dialog, "edit_default_page_title")->setText("Accueil");
    chooseCode(child<QComboBox>(&dialog, "cb_lang_chooser"), "en");
    QCOMPARE(dialog.editedLanguage(), QString("en"));
    // Nothing was typed for English, so the field must be empty here. "Accueil" still standing
    // would mean the French text leaked into the other language.
    QCOMPARE(child<QLineEdit>(&dialog, "edit_default_page_title")->text(), QString());
    // The lookup returns a more general type, so the cast is needed to reach the keywords and
    // title. A null result stays null through static_cast and is caught by the check below.
    auto *french = static_cast<const LanguageDependantDataProject *>(
        dialog.generalSettings().findLanguageData("fr"));
    QVERIFY(french);
    QCOMPARE(french->webKeywords(), QString("a, b, c"));
    QCOMPARE(french->title(), QString("Accueil"));
}

// At most six languages; at least one stays; a language already listed is
// not added twice.
void TestPropertyDialogs::siteLanguageListLimits()
{
    Site site(true);
    ProjectLanguages languages;
    languages.setMultilanguage(true);
    languages.setLanguageCodes({ "fr", "en", "de", "it", "es", "nl" });
    WebSitePropertiesDlg dialog(nullptr, QString(), site.project.generalSettings(), languages, "fr");
    QListWidget *list = child<QListWidget>(&dialog, "list_languages");
    // Answers are queued before the calls that need them, because the dialog asks its question in
    // the middle of onAddLang() and the test cannot step in there.
    ScriptedAnswerer answers;
    answers.pushCode(QDialogButtonBox::Ok);
    dialog.onAddLang();
    // With six languages listed, the one question asked is a message: the limit is reported and no
    // chooser opens.
    QCOMPARE(answers.asked().size(), 1);
    QCOMPARE(answers.asked().first().kind, ModalQuestion::Message);

    // Row 5 is "nl", the last of the six. Removing it leaves five, so the next two calls get past
    // the limit and reach the chooser.
    list->setCurrentRow(5);
    dialog.onRemoveLang();
    // Builds an answer that plays the user in the language chooser: it selects the row holding the
    // code, accepts the chooser and reports Accepted. The inner function copies the code because
    // it runs later, when the argument of pick() is gone.
    auto pick = [](const QString &code) {
        return [code](const ModalQuestion &question) {
            auto *chooser = qobject_cast<LangageChooserDlg *>(question.dialog);
            for (int i = 0; i < chooser->list()->count(); ++i)
                if (chooser->list()->item(i)->data(Qt::UserRole).toString() == code)
                    chooser->list()->setCurrentRow(i);
            chooser->accept();
            return ModalAnswer{ QDialog::Accepted, {}, {} };
        };
    };
    // "fr" is already listed, so the count stays at five. "pt" is new and is appended as the
    // sixth, after "es".
    answers.push(pick("fr"));
    dialog.onAddLang();
    QCOMPARE(list->count(), 5);
    answers.push(pick("pt"));
    dialog.onAddLang();
    QCOMPARE(listedCodes(list), QStringList({ "fr", "en", "de", "it", "es", "pt" }));

    // Row 0 is removed again and again, so the loop relies on each removal shortening the list.
    // Once a single language is left, one more removal must change nothing.
    while (list->count() > 1) {
        list->setCurrentRow(0);
        dialog.onRemoveLang();
    }
    list->setCurrentRow(0);
    dialog.onRemoveLang();
    QCOMPARE(list->count(), 1);
}

void TestPropertyDialogs::siteHeadCodeKeepsTags()
{
    Site site(false);
    ProjectGeneralSettings settings;
    // The sample holds the meta tag that Qt's own rich text export writes, a line break and a
    // script. A field treating the code as rich text would rewrite or lose parts of it, so the
    // comparison asks for the exact string.
    const QString code = "<meta name=\"qrichtext\" content=\"1\" />\n<script src=\"x.js\"></script>";
    settings.setGlobalHeadCode(code);
    WebSitePropertiesDlg dialog(nullptr, QString(), settings, site.project.languages(), QString());
    dialog.accept();
    QCOMPARE(dialog.generalSettings().globalHeadCode(), code);
}

// Every character typed is the password's; blanks at either end, which the
// project's file would not keep, are left out.
void TestPropertyDialogs::sitePassword()
{
    Site site(false);
    WebSitePropertiesDlg dialog(nullptr, QString(), site.project.generalSettings(), site.project.languages(),
                                QString());
    QLineEdit *edit = child<QLineEdit>(&dialog, "edit_protection_password");
    edit->clear();
    // Typed key by key and not set with setText(), which bypasses a line edit's validator. The
    // blanks, the bar and the underscore therefore have to be accepted as real input.
    QTest::keyClicks(edit, " 1a|b-c_2 x ");
    QCOMPARE(edit->text(), QString(" 1a|b-c_2 x "));
    // Read without an accept, so the settings follow the typing. The field still shows the outer
    // blanks while the stored password has lost them; the blank before "x" is inside and stays.
    QCOMPARE(dialog.generalSettings().accessPassword(), QString("1a|b-c_2 x"));
    // The second round shows that a single character is enough and that it replaces the earlier
    // password instead of adding to it.
    edit->clear();
    QTest::keyClicks(edit, "z");
    QCOMPARE(dialog.generalSettings().accessPassword(), QString("z"));
}

void TestPropertyDialogs::passwordStrengthKnowsCommonPasswords_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("strength");
    // What a search trying common passwords and words first needs; empty
    // where the figure is the estimator's own.
    QTest::addColumn<QString>("wordsFirst");
    // Both phrases are inserted into the sentence searched for in the label, so they must match
    // the dialog's wording exactly.
    const QString instant = QStringLiteral("less than two minutes");
    const QString never = QStringLiteral("more than a thousand years");
    QTest::newRow("word and digits") << "password1234" << "weak" << instant;
    QTest::newRow("capital, digits and sign") << "Password123!" << "weak" << instant;
    QTest::newRow("phrase and year") << "iloveyou2026" << "weak" << instant;
    QTest::newRow("two words of a tale") << "opensesame" << "weak" << instant;
    QTest::newRow("keyboard row") << "qwertyuiop" << "weak" << instant;
    QTest::newRow("repeats") << "aaaaaaaaaaaaaaaa" << "weak" << instant;
    QTest::newRow("word with substitutions") << "Tr0ub4dor&3" << "good" << QString();
    QTest::newRow("four random words") << "correct horse battery staple" << "strong" << never;
    QTest::newRow("random characters") << "xK9#mQ2$vL7!pW" << "strong" << never;
}

// The strength the site's properties show is the estimator's: common
// passwords dressed with capitals, digits and signs are weak however many
// kinds of characters they use, and the text gives the time of a search
// that tries words first beside that of one that tries everything.
void TestPropertyDialogs::passwordStrengthKnowsCommonPasswords()
{
    QFETCH(QString, password);
    QFETCH(QString, strength);
    QFETCH(QString, wordsFirst);
    Site site(false);
    WebSitePropertiesDlg dialog(nullptr, QString(), site.project.generalSettings(), site.project.languages(),
                                QString());
    QLineEdit *edit = child<QLineEdit>(&dialog, "edit_protection_password");
    edit->clear();
    // The label is read straight after the typing, with no accept in between, so the estimate has
    // to be renewed as the text changes.
    QTest::keyClicks(edit, password);
    const QString text = child<QLabel>(&dialog, "label_password_strength")->text();
    // The text must begin with the grade and the length: for password1234 that is "Strength: weak.
    // 12 characters;". The label's text is printed on failure, since the row name alone would not
    // show what it said.
    QVERIFY2(text.startsWith(QStringLiteral("Strength: %1. %2 characters;").arg(strength).arg(password.size())),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(" trying common passwords and words first, in ")), qPrintable(text));
    if (!wordsFirst.isEmpty())
        QVERIFY2(text.contains(QStringLiteral("find it in %1 trying common").arg(wordsFirst)), qPrintable(text));
}

void TestPropertyDialogs::siteCopiesAreWellFormedXml()
{
    REQUIRE_TOOL("xmllint");
    Site site(true);
    WebSitePropertiesDlg dialog(nullptr, QString(), site.project.generalSettings(), site.project.languages(), "fr");
    // The ampersand, quotes and angle brackets all have a meaning in XML. xmllint shows that they
    // were escaped in the written file, and the second reading shows that they come back
    // unchanged.
    child<QLineEdit>(&dialog, "edit_default_page_title")->setText("Tom & \"Jerry\" <b>");
    dialog.accept();
    ProjectGeneralSettings settings = dialog.generalSettings();
    ProjectLanguages languages = dialog.languages();
    const QString folder = site.dir.path();
    QVERIFY(settings.saveFile(folder + "/settings_copy.xml", "general_settings"));
    QVERIFY(languages.saveFile(folder + "/languages_copy.xml", "multilanguage"));
    for (const char *name : { "/settings_copy.xml", "/languages_copy.xml" }) {
        // With --noout the tool prints no document and its exit code tells whether the file
        // parses. Its error text is kept for the failure message.
        const TestTools::RunResult lint = TestTools::run("xmllint", { "--noout", folder + name });
        QVERIFY2(lint.exitCode == 0, lint.err.constData());
    }
    ProjectGeneralSettings reread;
    QVERIFY(reread.loadFile(folder + "/settings_copy.xml", "general_settings"));
    QCOMPARE(reread.title("fr"), QString("Tom & \"Jerry\" <b>"));
}

// The picture is written at once, fitted into 120 x 90, as a JPEG; the stamp
// is renewed so that the next publication sends it.
void TestPropertyDialogs::siteScreenshot()
{
    REQUIRE_TOOL("/usr/bin/python3");
    Site site(false);
    ProjectGeneralSettings settings;
    settings.screenshotEnabled = true;
    settings.screenshotAuto = false;
    const QString picture = site.dir.path() + "/picture.png";
    // The smaller of the two ratios decides: 120 / 1200 is 0.1 and 90 / 600 is 0.15, so the
    // picture shrinks by 0.1 to 120 x 60. A result of 120 x 90 would mean it had been stretched.
    QImage image(1200, 600, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(picture));
    const QString stampBefore = site.project.screenshotStamp().stamp();
    // Opened from the window of the site, as the program opens it.
    QWidget window;
    // The dialog's constructor receives settings and languages but no project, so the site comes
    // from the parent window. It is lent before the dialog is built, and the window is declared
    // first so that it outlives the dialog.
    WidgetSite::lend(&window, &site.project);
    WebSitePropertiesDlg dialog(&window, QString(), settings, site.project.languages(), QString());
    // The button can be used here because the screenshot is enabled and not automatic.
    QVERIFY(child<QPushButton>(&dialog, "bt_choose_screenshot")->isEnabled());
    ScriptedAnswerer answers;
    answers.pushFiles({ picture });
    dialog.chooseScreenshot();
    // Cancelling afterwards shows that the written picture and the renewed stamp do not wait for
    // OK.
    dialog.reject();
    const QString written = site.dir.path() + "/screenshot/ascreen.jpg";
    // Reads the size from the JPEG itself. After the two start bytes, each segment has a marker
    // and a big-endian length that counts its own two bytes, so the next one is 2 + n further. The
    // frame markers c0, c1 and c2 hold the height and then the width; the script prints the width
    // first.
    const TestTools::RunResult sof = TestTools::run(
        "/usr/bin/python3",
        { "-c",
          "import sys,struct\n"
          "d=open(sys.argv[1],'rb').read()\n"
          "assert d[:2]==b'\\xff\\xd8'\n"
          "i=2\n"
          "while i<len(d):\n"
          "    m=d[i+1]; n=struct.unpack('>H',d[i+2:i+4])[0]\n"
          "    if m in (0xc0,0xc1,0xc2):\n"
          "        h,w=struct.unpack('>HH',d[i+5:i+9]); print(w,h); break\n"
          "    i+=2+n\n",
          written });
    QCOMPARE(sof.out.trimmed(), QByteArray("120 60"));
    QVERIFY(site.project.screenshotStamp().stamp() != stampBefore);
}

// A screenshot that cannot be written is reported, and the stamp stays, so
// nothing claims a new file.
void TestPropertyDialogs::siteScreenshotFailure()
{
    Site site(false);
    ProjectGeneralSettings settings;
    settings.screenshotEnabled = true;
    settings.screenshotAuto = false;
    const QString picture = site.dir.path() + "/picture.png";
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    // An ordinary file takes the name of the folder that the screenshot goes into, so a folder of
    // that name cannot be created beside it.
    FileFixture::writeFile(site.dir.path() + "/screenshot", "a file where the folder should be");
    const QString stampBefore = site.project.screenshotStamp().stamp();
    WebSitePropertiesDlg dialog(nullptr, QString(), settings, site.project.languages(), QString());
    ScriptedAnswerer answers;
    // The order of the queue matters: the first answer is for the file choice, the second closes
    // the message. The count of two checked below covers exactly these questions.
    answers.pushFiles({ picture });
    answers.pushCode(QDialogButtonBox::Ok);
    dialog.chooseScreenshot();
    QCOMPARE(answers.asked().size(), 2);
    QCOMPARE(answers.asked().last().kind, ModalQuestion::Message);
    QCOMPARE(site.project.screenshotStamp().stamp(), stampBefore);
}

void TestPropertyDialogs::pageConstructions_data()
{
    QTest::addColumn<QString>("pageId");
    QTest::addColumn<bool>("multilingual");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("templateChoice");
    // A master page has no actions for referencing, protection or advanced settings and no choice
    // of a template. The other rows differ from each other by aMultilanguage alone, which follows
    // the site's switch.
    QTest::newRow("master page") << "t.wtml" << true << QStringList({ "aBackground", "aMultilanguage" }) << false;
    QTest::newRow("multilingual site")
        << "p.wpml" << true
        << QStringList({ "aBackground", "aReferencement", "aProtection", "aMultilanguage", "aAdvanced" }) << true;
    QTest::newRow("single language")
        << "p.wpml" << false << QStringList({ "aBackground", "aReferencement", "aProtection", "aAdvanced" }) << true;
}

void TestPropertyDialogs::pageConstructions()
{
    QFETCH(QString, pageId);
    QFETCH(bool, multilingual);
    QFETCH(QStringList, actions);
    QFETCH(bool, templateChoice);
    Site site(multilingual);
    WebPageData *page = site.page(pageId);
    WebPagePropertiesDlg dialog(nullptr, QString(), page, page->pageProperties(), false, QString(),
                                page->languageDataList());
    QCOMPARE(actionNames(dialog.toolBar()), actions);
    // The dialog is never shown, so isVisible() would be false for every widget in it. isHidden()
    // tells whether this one was hidden explicitly, which is what the row is about.
    QCOMPARE(!child<QCheckBox>(&dialog, "checkbox_use_template")->isHidden(), templateChoice);
    QCOMPARE(dialog.stack()->currentWidget()->objectName(), QString("wBackground"));
    QVERIFY(!dialog.standardBackground()->isHidden());
}

void TestPropertyDialogs::pageAcceptance_data()
{
    QTest::addColumn<bool>("useTemplate");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("stored");
    // An empty refusal means that the dialog must accept. Here the missing template is the reason,
    // as the next row shows that an empty name alone is allowed.
    QTest::newRow("template not chosen") << true << "" << "you have to choose a template" << "";
    QTest::newRow("no name") << false << "" << "" << "";
    // Four letters fall just below the minimum of five. "Abcde" in the next row has exactly five
    // and passes, stored in lower case.
    QTest::newRow("four letters") << false << "abcd" << "Page name has 5-32 characters" << "";
    QTest::newRow("capitals") << false << "Abcde" << "" << "abcde";
    // The name is lowered before it is compared, so "TAKEN" meets q.wpml's "taken", and the
    // message quotes the lowered form.
    QTest::newRow("used by another page") << false << "TAKEN" << "Another page already has the name taken" << "";
    // On a French and English site "taken" is also published as "taken_en".
    QTest::newRow("another page's name in the other language")
        << false << "taken_en" << "Another page already has the name taken_en" << "";
    QTest::newRow("another page's own file in the other language")
        << false << "tmsrl_q_en" << "Another page already has the name tmsrl_q_en" << "";
    // "index" has five letters, so it passes the length rule and is refused for the clash with the
    // home page's file.
    QTest::newRow("home page's file") << false << "index" << "Another page already has the name index" << "";
}

void TestPropertyDialogs::pageAcceptance()
{
    QFETCH(bool, useTemplate);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);
    Site site(true);
    WebPageData *page = site.page("p.wpml");
    WebPagePropertiesDlg dialog(nullptr, QString(), page, page->pageProperties(), false, QString(),
                                page->languageDataList());
    // Set in both directions, so that the rows about names cannot be refused because of a template
    // left ticked.
    child<QCheckBox>(&dialog, "checkbox_use_template")->setChecked(useTemplate);
    child<QLineEdit>(&dialog, "edit_page_name")->setText(name);
    ScriptedAnswerer answers;
    answers.pushCode(QDialogButtonBox::Ok);
    dialog.accept();
    if (refusal.isEmpty()) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.pageProperties().customPageName(), stored);
    } else {
        // Rejected is also the result a QDialog has before it is closed, so this shows only that
        // the accept did not go through. The single question and its exact text show why.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(answers.asked().size(), 1);
        QCOMPARE(answers.asked().first().text, refusal);
    }
}

void TestPropertyDialogs::pageLanguageTexts()
{
    Site site(true);
    WebPageData *page = site.page("p.wpml");
    // Opened over a window that lends it its site, as the page view does.
    QWidget window;
    WidgetSite::lend(&window, &site.project);
    WebPagePropertiesDlg dialog(&window, QString(), page, page->pageProperties(), true, "fr",
                                page->languageDataList());
    QLineEdit *title = child<QLineEdit>(&dialog, "edit_web_title");
    title->setText("Bonjour");
    child<QLineEdit>(&dialog, "edit_web_keywords")->setText("a ; b ,, c");
    ComboBoxLanguages *box = dialog.languageBox();
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user. It
    // is emitted by hand so that the dialog reacts as it would to a click.
    auto choose = [box](int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    };
    // Index 1 is "en" and index 0 "fr", the order of the site's codes. Each switch has to put away
    // the text of the language being left: "Bonjour" returns after the detour, and "Hello" is
    // found under "en" after the accept.
    choose(1);
    QCOMPARE(title->text(), QString());
    title->setText("Hello");
    choose(0);
    QCOMPARE(title->text(), QString("Bonjour"));
    dialog.accept();
    auto *french = static_cast<LanguageDependantDataPage *>(dialog.languageData().find("fr"));
    auto *english = static_cast<LanguageDependantDataPage *>(dialog.languageData().find("en"));
    QVERIFY(french && english);
    QCOMPARE(french->webKeywords(), QString("a, b, c"));
    QCOMPARE(english->webTitle(), QString("Hello"));
}

// Ticking the box: the main language starts with the texts typed without
// language, so nothing typed disappears; a language that has texts of its
// own keeps them, and the texts without language stay under no code.
void TestPropertyDialogs::pageMultilanguageToggle()
{
    Site site(true);
    WebPageData *page = site.page("p.wpml");
    WebPagePropertiesDlg dialog(nullptr, QString(), page, page->pageProperties(), false, QString(),
                                page->languageDataList());
    QLineEdit *title = child<QLineEdit>(&dialog, "edit_web_title");
    title->setText("Plain");
    QCheckBox *multi = child<QCheckBox>(&dialog, "checkBox_multilangage");
    multi->setChecked(true);
    QCOMPARE(title->text(), QString("Plain"));
    QVERIFY(dialog.isMultilanguage());
    QCOMPARE(dialog.languageBox()->currentLanguage(), QString("fr"));
    // Typed while "fr" is current, so it belongs to French alone. Unticking brings back "Plain",
    // the text without language, and ticking again shows "Clair": the copy into the main language
    // is made only while that language has no text.
    title->setText("Clair");
    multi->setChecked(false);
    QCOMPARE(title->text(), QString("Plain"));
    multi->setChecked(true);
    QCOMPARE(title->text(), QString("Clair"));
}

void TestPropertyDialogs::pageUnderConstructionOnlyOnAccept()
{
    Site site(false);
    WebPageData *page = site.page("p.wpml");
    {
        // The block destroys the first dialog before the second opens. The mark belongs to the
        // page itself and not to the properties handed back, so a cancelled dialog must not have
        // touched it.
        WebPagePropertiesDlg dialog(nullptr, QString(), page, page->pageProperties(), false, QString(),
                                    page->languageDataList());
        child<QCheckBox>(&dialog, "cbUnderConstruction")->setChecked(true);
        dialog.reject();
    }
    QVERIFY(!page->isUnderConstruction());
    WebPagePropertiesDlg dialog(nullptr, QString(), page, page->pageProperties(), false, QString(),
                                page->languageDataList());
    child<QCheckBox>(&dialog, "cbUnderConstruction")->setChecked(true);
    dialog.accept();
    QVERIFY(page->isUnderConstruction());
}

void TestPropertyDialogs::sizeItems_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("head");
    QTest::addColumn<QList<int>>("tail");
    QTest::addColumn<int>("count");
    // The sizes go up in steps of 100 from the minimum to the maximum, and a maximum or current
    // value between steps gets its own entry. 100 to 5000 gives 50; 100 to 2800 gives 28, and with
    // 2880 and 1250 that makes 30.
    QTest::newRow("large page") << 5000 << 5000 << QList<int>{ 100, 200 } << QList<int>{ 4900, 5000 } << 50;
    QTest::newRow("between steps") << 2880 << 1250 << QList<int>{ 100 } << QList<int>{ 2800, 2880 } << 30;
    // A current value below the minimum is kept and comes first: 50, then 100 to 2800, then 2880,
    // again 30 entries.
    QTest::newRow("below minimum") << 2880 << 50 << QList<int>{ 50, 100 } << QList<int>{ 2880 } << 30;
}

void TestPropertyDialogs::sizeItems()
{
    QFETCH(int, maximum);
    QFETCH(int, current);
    QFETCH(QList<int>, head);
    QFETCH(QList<int>, tail);
    QFETCH(int, count);
    const QList<int> items = WebPageStandardBgPropsWidget::sizeItems(100, maximum, current);
    QCOMPARE(items.mid(0, head.size()), head);
    QCOMPARE(items.mid(items.size() - tail.size()), tail);
    QCOMPARE(items.size(), count);
    // Only this row has a current value between two steps, so only here is it checked that 1250 is
    // sorted in between 1200 and 1300 and not appended.
    if (current == 1250)
        QCOMPARE(items.mid(items.indexOf(1200), 3), QList<int>({ 1200, 1250, 1300 }));
}

void TestPropertyDialogs::sizeBoxTyping()
{
    Site site(false);
    site.project.generalSettings().hasMobileVersion = true;
    site.project.generalSettings().hasWebRenderingFlash = false;
    // The limit depends on the site's flags: with the mobile version and without flash it is
    // 30000, whatever the smaller size passed in. Flash is turned on before the widget is built,
    // so the typing below runs under the other setting.
    QCOMPARE(WebPageStandardBgPropsWidget::maximumSize(800, &site.project), 30000);
    site.project.generalSettings().hasWebRenderingFlash = true;
    PageProperties properties;
    WebPageStandardBgPropsWidget widget(nullptr, &properties, &site.project);
    QComboBox *width = widget.widthBox();
    QList<int> seen;
    width->lineEdit()->clear();
    seen << properties.workspace().size().width();
    // The stored width follows every key. An empty field, "1" and "12" are below the minimum and
    // give 100; "125" and "1250" are taken as typed. That makes the five values compared below.
    for (const char *key : { "1", "2", "5", "0" }) {
        QTest::keyClicks(width->lineEdit(), key);
        seen << properties.workspace().size().width();
    }
    QCOMPARE(seen, QList<int>({ 100, 100, 100, 125, 1250 }));
    // The width was 1250 just before, so getting 100 shows that a value that is too small is
    // raised to the minimum and does not leave the previous one in place. No step edits the
    // height, which must stay apart from the width.
    width->setEditText("50");
    QCOMPARE(properties.workspace().size().width(), 100);
    QCOMPARE(properties.workspace().size().height(), 1300);
}

void TestPropertyDialogs::footerChoice()
{
    Site site(false);
    PageProperties properties;
    properties.setPageFooter("t.wtml");
    // Stands in for the page chooser. It answers "t.wtml" only for mode 2 with no current page and
    // otherwise reports that nothing was chosen, so the widget must pass both correctly.
    DialogsShell::setPagePicker([](QWidget *, int mode, const QString &current, QString *chosen) {
        *chosen = mode == 2 && current.isEmpty() ? QStringLiteral("t.wtml") : QString();
        return !chosen->isEmpty();
    });
    WebPageStandardBgPropsWidget widget(nullptr, &properties, &site.project);
    QVERIFY(widget.removeFooterButton()->isEnabled());
    // Must come before the choice: while a footer is set, the replaced picker chooses nothing.
    // Removing writes straight into the properties and disables the button, and choosing does the
    // opposite.
    widget.removeFooterPage();
    QCOMPARE(properties.pageFooter(), QString());
    QVERIFY(!widget.removeFooterButton()->isEnabled());
    widget.chooseFooterPage();
    QCOMPARE(properties.pageFooter(), QString("t.wtml"));
    QVERIFY(widget.removeFooterButton()->isEnabled());
    // The picker is shared by the whole program, so it is reset to keep this answer out of the
    // tests that follow.
    DialogsShell::setPagePicker({});
}

void TestPropertyDialogs::transferEntries()
{
    MultiLanguagesTransfertDlg dialog(nullptr, "en", { "fr", "en", "de" }, nullptr);
    QListWidget *list = dialog.languageList();
    QStringList codes;
    for (int i = 0; i < list->count(); ++i)
        codes << list->item(i)->data(Qt::UserRole).toString();
    // The entry with the empty code leads the list, and the language being edited, "en", is left
    // out, since it cannot be its own source.
    QCOMPARE(codes, QStringList({ "", "fr", "de" }));
    QPushButton *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    QVERIFY(!ok->isEnabled());
    // Called directly, past the disabled button, to show that accept() itself refuses when no row
    // is chosen. "-1" stands for no choice because the empty code is a real entry of the list.
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.selectedLanguage(), QString("-1"));
    list->setCurrentRow(1);
    QVERIFY(ok->isEnabled());

    // When the edited texts are those with the empty code, that entry is the one left out, so "fr"
    // and "en" make the two rows.
    MultiLanguagesTransfertDlg untranslated(nullptr, "", { "fr", "en" }, nullptr);
    QCOMPARE(untranslated.languageList()->count(), 2);
}

void TestPropertyDialogs::transferWords()
{
    const QMap<QString, int> collected{ { "2009", 1 }, { "3.5", 2 }, { "zebra", 1 }, { "apple@fr", 3 },
                                        { "apple", 1 }, { "<b>", 1 } };
    // The numbers "2009" and "3.5" are left out, and "apple" and "apple@fr" give a single "apple".
    // The sign < sorts before the letters, so "<b>" comes first.
    const QStringList words = MultiLanguagesTransfertDlg::previewWords(collected);
    QCOMPARE(words, QStringList({ "<b>", "apple", "zebra" }));
    // The preview contains markup of its own, the line break, so the words are escaped and "<b>"
    // appears as text. The expected sentence goes through the dialog's own tr(), so the comparison
    // also holds when a translation is loaded.
    QCOMPARE(MultiLanguagesTransfertDlg::previewText(words),
             MultiLanguagesTransfertDlg::tr("%1 words:<br>%2").arg(3).arg("&lt;b&gt; apple zebra"));
}

void TestPropertyDialogs::transferDoubleClick()
{
    MultiLanguagesTransfertDlg dialog(nullptr, "en", { "fr", "en" }, nullptr);
    QListWidget *list = dialog.languageList();
    list->setCurrentRow(1);
    // Right after the signal the dialog is still open, because the accept is put off until the
    // event loop runs. QTRY_COMPARE runs the loop until the result changes. Row 1 is "fr", as row
    // 0 holds the empty code.
    emit list->itemDoubleClicked(list->item(1));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedLanguage(), QString("fr"));
}

// Creates the application object that widgets need and runs the slots. The class is declared in a
// source file, so the generated moc code has to be included after it.
QTEST_MAIN(TestPropertyDialogs)
#include "test_property_dialogs.moc"
