/*
 * Checks how a form's data survives being stored as XML, and what is derived from it: field count,
 * name and stamp of the post script, layout comparison, search words and glyphs. Several tests
 * write a form with toXml(), sometimes edit the text, and read it into a fresh object with
 * fromXml(), while the golden file pins the format itself. Qt Test runs a slot once for each row
 * its _data() twin adds, and each run builds its own forms, so no state passes between tests. The
 * script tests set the page before the visit, since the visit renames the script after it.
 */
#include "components/form/TmsrlDataForm.h"
#include "model/collect/GlyphCollector.h"
#include "model/collect/SearchWords.h"
#include "model/site/SitePage.h"
#include "model/visitor/ProjectVisitor.h"
#include "TestTools.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An unreadable file gives a null string, which isEmpty() cannot tell from an empty file, so
// callers check the text before relying on it.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The build has to define PAVOLINE_TEST_SOURCE_DIR as a quoted string: it is joined to "/" as
// adjacent literals.
QString goldenPath(const char *name)
{
    return QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/") + QLatin1String(name);
}

// A form with a bit of everything stored: three fields, two languages, an
// empty label between two others, a mail title and recipients.
std::unique_ptr<TmsrlDataForm> sampleForm()
{
    auto form = std::make_unique<TmsrlDataForm>();
    // The count and the records are separate data that nothing here ties together, so the loop
    // below has to append three records to match.
    form->nbFormFields = 3;
    for (const int type : { 1, 2, 3 }) {
        FormFieldProperties field;
        field.type = type;
        form->formItems.append(field);
    }
    form->formItems[1].isMandatory = true;
    form->formItems[2].height = 100;
    form->formItems[2].maxChar = 10000;
    // Asking for a language the new form lacks adds it: after this call and the one for "fr" the
    // form lists exactly en and fr.
    TmsrlLanguageDataForm *en = form->languageData(QStringLiteral("en"));
    en->setLabels({ "Name", QString(), "Mail" });
    en->setValues({ QString(), "red,,blue", QString() });
    // One label for three fields: a language may hold fewer texts than the form has fields.
    form->languageData(QStringLiteral("fr"))->setLabels({ "Nom" });
    form->formEmail = QStringLiteral("owner@example.com");
    form->formEmailTitle = QStringLiteral("Contact");
    form->fieldBgColor = TmsrlColor(QColor(255, 255, 255, 125));
    return form;
}

// Lists the root's direct children in document order, without nested elements. Text that does not
// parse gives an empty list, which then fails against the expected names.
QStringList childNames(const QString &xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return {};
    QStringList names;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// The page a form is on ("contact.wpml" unless named otherwise).
struct ContactPage : SitePage
{
    // The script's name is made from this id. The other overrides answer null, false or empty,
    // just so that the class can be instantiated.
    QString pageId = QStringLiteral("contact.wpml");
    QString id() const override { return pageId; }
    OpenSite *site() const override { return nullptr; }
    bool isTemplate() const override { return false; }
    bool isMultilanguage() const override { return false; }
    bool isPasswordProtected() const override { return false; }
    bool isUnderConstruction(const GenerationStream *) const override { return false; }
    QString publishedHtmlFileName(const QString &) const override { return QString(); }
    QString publishedFlashFileName(const QString &) const override { return QString(); }
    void visit(ProjectVisitor *) override {}
};

} // namespace

class TestFormData : public QObject
{
    Q_OBJECT
private slots:
    void storedFormMatchesGolden();
    void storedListsKeepEmptyEntries_data();
    void storedListsKeepEmptyEntries();
    void settersKeepEntriesInPlace_data();
    void settersKeepEntriesInPlace();
    void editStyleIsNormalisedOnRead();
    void effectiveFieldCount_data();
    void effectiveFieldCount();
    void scriptName_data();
    void scriptName();
    void scriptFollowsThePageItIsOn();
    void oldScriptVersionIsWrittenAgain();
    void reopenedFormKeepsItsScriptStamp();
    void sameFieldLayout_data();
    void sameFieldLayout();
    void layoutComparisonCreatesNoEntries();
    void searchWordsAndGlyphs();
};

// Reading the golden file and writing it again must give the same text to the last character.
// Since values are also compared with sampleForm(), a change to one of those in the sample needs
// the same change in the golden file.
void TestFormData::storedFormMatchesGolden()
{
    const QString golden = readText(goldenPath("stored_form.xml"));
    QVERIFY(!golden.isEmpty());
    TmsrlDataForm form;
    QVERIFY(form.fromXml(golden, QStringLiteral("dump")));
    QCOMPARE(form.toXml(QStringLiteral("dump"), true), golden);
    // Pinned on the golden text itself, so replacing that file with freshly written output cannot
    // hide an element that moved or vanished.
    QCOMPARE(childNames(golden),
             QStringList({ "geometry", "lang_datas", "background", "nb_form_fields", "form_items",
                           "php_file_form_post", "field_text_style", "field_edit_text_style", "field_bg_color",
                           "field_border_color", "form_email_title", "form_email", "form_button_props", "has_reset_field", "unid",
                           "hidden_langs", "text_vector" }));

    // What was read is what the sample holds.
    auto expected = sampleForm();
    QCOMPARE(form.fieldCount(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY(form.formItems.at(i) == expected->formItems.at(i));
    QCOMPARE(form.findLanguageData("en")->labels(), QStringList({ "Name", "", "Mail" }));
    QCOMPARE(form.findLanguageData("fr")->labels(), QStringList({ "Nom" }));
    QCOMPARE(form.formEmail, expected->formEmail);
    QCOMPARE(form.fieldBgColor.toQColor(), QColor(255, 255, 255, 125));

    // Asked for last, so that the comparisons above run before the test depends on an outside
    // tool.
    REQUIRE_TOOL("xmllint");
    const TestTools::RunResult lint = TestTools::run("xmllint", { "--noout", goldenPath("stored_form.xml") });
    QVERIFY2(lint.exitCode == 0, lint.err);
}

// A stored list with n semicolons stands for n+1 entries: ";;" gives three empty ones, and empty
// text gives one empty entry, not an empty list.
void TestFormData::storedListsKeepEmptyEntries_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("empty middle entry") << "Name;;Mail" << QStringList({ "Name", "", "Mail" });
    QTest::newRow("empty text") << "" << QStringList({ "" });
    QTest::newRow("separators only") << ";;" << QStringList({ "", "", "" });
    QTest::newRow("trailing empty entry") << "a;" << QStringList({ "a", "" });
}

void TestFormData::storedListsKeepEmptyEntries()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, labels);
    TmsrlLanguageDataForm texts;
    // The text goes into the attribute unescaped, so a new row must not hold a double quote, an
    // ampersand or "<".
    QVERIFY(texts.fromXml(QStringLiteral("<dump><lang val=\"en\"/><labels val=\"%1\"/></dump>").arg(stored),
                          QStringLiteral("dump")));
    QCOMPARE(texts.labels(), labels);
    QCOMPARE(texts.lang(), QStringLiteral("en"));
    // Written and read again, nothing moves.
    TmsrlLanguageDataForm again;
    QVERIFY(again.fromXml(texts.toXml(QStringLiteral("dump")), QStringLiteral("dump")));
    QCOMPARE(again.labels(), labels);
}

// The second entry "b" is a marker: if the first entry were split in two, "b" would no longer sit
// at index 1 after the reload.
void TestFormData::settersKeepEntriesInPlace_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("line feeds dropped") << QStringList({ "two\nlines", "b" }) << QStringList({ "twolines", "b" });
    QTest::newRow("semicolon as comma") << QStringList({ "Name; first", "b" }) << QStringList({ "Name, first", "b" });
}

// A ";" kept in an entry would split it at the next load and shift every
// following field's texts.
void TestFormData::settersKeepEntriesInPlace()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, kept);
    TmsrlLanguageDataForm texts;
    texts.setLabels(given);
    texts.setDefaultValues(given);
    texts.setValues(given);
    TmsrlLanguageDataForm reread;
    QVERIFY(reread.fromXml(texts.toXml(QStringLiteral("dump")), QStringLiteral("dump")));
    QCOMPARE(reread.labels(), kept);
    QCOMPARE(reread.defaultValues(), kept);
    QCOMPARE(reread.values(), kept);
}

// Of the properties checked here only the size survives a read: Times, bold, underlined at 20 goes
// in, and plain Arial at 20 comes out.
void TestFormData::editStyleIsNormalisedOnRead()
{
    TmsrlDataForm form;
    form.fieldEditTextStyle.setFamily("Times");
    form.fieldEditTextStyle.setBold(true);
    form.fieldEditTextStyle.setUnderline(true);
    form.fieldEditTextStyle.setSize(20);
    // The pattern below uses [\s\S] because "." would stop at a line end. Where the writer has
    // already put Arial, it stores Times instead, so that the reader has to do the correcting.
    QString dump = form.toXml(QStringLiteral("dump"));
    // The stored text may say otherwise (an older or edited file).
    dump.replace(QRegularExpression("(<field_edit_text_style>[\\s\\S]*?<family val=\")Arial"), "\\1Times");
    TmsrlDataForm read;
    QVERIFY(read.fromXml(dump, QStringLiteral("dump")));
    QCOMPARE(read.fieldEditTextStyle.family(), QStringLiteral("Arial"));
    QVERIFY(!read.fieldEditTextStyle.bold());
    QVERIFY(!read.fieldEditTextStyle.italic());
    QVERIFY(!read.fieldEditTextStyle.underline());
    QCOMPARE(read.fieldEditTextStyle.size(), 20.0);
}

// The effective count is the smaller of the two numbers, and not below zero: 5 fields over 3
// records give 3, 2 over 4 give 2, and -2 gives 0.
void TestFormData::effectiveFieldCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("effective");
    QTest::newRow("more fields than records") << 5 << 3 << 3;
    QTest::newRow("more records than fields") << 2 << 4 << 2;
    QTest::newRow("no fields") << 0 << 3 << 0;
    QTest::newRow("negative count") << -2 << 3 << 0;
}

void TestFormData::effectiveFieldCount()
{
    QFETCH(int, count);
    QFETCH(int, records);
    QFETCH(int, effective);
    TmsrlDataForm form;
    form.nbFormFields = count;
    for (int i = 0; i < records; ++i)
        form.formItems.append(FormFieldProperties());
    QCOMPARE(form.fieldCount(), effective);
}

// A name is the prefix, the page id, an underscore, the unid and ".php". Each dot, slash, quote
// and backslash of the id becomes one underscore, so "../../x/y.wpml" puts six of them before the
// x, after the prefix's own, and no path separator is left.
void TestFormData::scriptName_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::newRow("page") << "contact.wpml" << "tmsrl_form_post_contact_wpml_k3x9.php";
    QTest::newRow("master page") << "base.v2.wtml" << "tmsrl_form_post_base_v2_wtml_k3x9.php";
    QTest::newRow("no page yet") << "" << "tmsrl_form_post__k3x9.php";
    QTest::newRow("path in page id") << "../../x/y.wpml" << "tmsrl_form_post_______x_y_wpml_k3x9.php";
    QTest::newRow("quote in page id") << "a'b\\c\".wpml" << "tmsrl_form_post_a_b_c__wpml_k3x9.php";
}

void TestFormData::scriptName()
{
    QFETCH(QString, page);
    QFETCH(QString, name);
    TmsrlDataForm form;
    QVERIFY(form.fromXml(QStringLiteral("<dump><unid val=\"k3x9\"/></dump>"), QStringLiteral("dump")));
    ContactPage sitePage;
    sitePage.pageId = page;
    form.setPage(&sitePage);
    QCOMPARE(form.postScriptName(), name);
    // postScriptName() works the name out; refreshPostScript() gives it to the script's file name
    // and to its reference, which have to agree.
    form.refreshPostScript();
    QCOMPARE(form.postScript.fileName(), name);
    QCOMPARE(form.postScript.reference().ref(), name);
    QVERIFY(!form.postScript.isPerLanguage());
}

// A form named before it was on a page (or whose page id changed) posts to
// the new name once visited: the script is published under that name too.
void TestFormData::scriptFollowsThePageItIsOn()
{
    TmsrlDataForm form;
    QVERIFY(form.fromXml(QStringLiteral("<dump><unid val=\"k3x9\"/></dump>"), QStringLiteral("dump")));
    // The form has no page yet, so the page part is empty and two underscores meet in the name.
    form.refreshPostScript();
    QCOMPARE(form.postScript.reference().ref(), QStringLiteral("tmsrl_form_post__k3x9.php"));
    ContactPage sitePage;
    form.setPage(&sitePage);
    // Taken after setPage(), so a different stamp further down must come from the visit.
    const QString stamp = form.postScript.reference().synchroModification();
    ProjectVisitor visitor(ProjectVisitor::FindReferences);
    form.visit(&visitor);
    const QString name = QStringLiteral("tmsrl_form_post_contact_wpml_k3x9.php");
    QCOMPARE(form.postScript.fileName(), name);
    QCOMPARE(form.postScript.reference().ref(), name);
    QCOMPARE(form.postScript.reference().synchroPublication(), name);
    QVERIFY(form.postScript.reference().synchroModification() != stamp);
    // A second visit on the same page leaves the script as it is.
    const QString renewed = form.postScript.reference().synchroModification();
    form.visit(&visitor);
    QCOMPARE(form.postScript.reference().synchroModification(), renewed);
}

// A form read back from its saved page (as when the site is opened again)
// keeps its script's stamp: the unchanged script is not published again.
void TestFormData::reopenedFormKeepsItsScriptStamp()
{
    ContactPage sitePage;
    ProjectVisitor visitor(ProjectVisitor::FindReferences);
    TmsrlDataForm form;
    form.setPage(&sitePage);
    // The visit names the script for the page; the saved text then carries that name and its
    // stamp.
    form.visit(&visitor);
    const QString stamp = form.postScript.reference().synchroModification();
    const QString saved = form.toXml(QStringLiteral("dump"));
    // Both rounds start from the same saved text, so the stamp has to come from there and not from
    // the object of the round before.
    for (int reopening = 0; reopening < 2; ++reopening) {
        TmsrlDataForm reopened;
        QVERIFY(reopened.fromXml(saved, QStringLiteral("dump")));
        // Needed before the visit, because the name is made from the page id: another id would
        // mean another name, and with it a new stamp.
        reopened.setPage(&sitePage);
        reopened.visit(&visitor);
        QCOMPARE(reopened.postScript.fileName(), form.postScript.fileName());
        QCOMPARE(reopened.postScript.reference().synchroModification(), stamp);
    }
}

// A script stored by an older version loses its reference and is written
// again at the next build.
void TestFormData::oldScriptVersionIsWrittenAgain()
{
    TmsrlDataForm form;
    form.refreshPostScript();
    QString dump = form.toXml(QStringLiteral("dump"));
    // Makes sure that the replacement further down finds something. When the script version goes
    // up, this literal and the replaced one have to follow.
    QVERIFY(dump.contains("<version val=\"4\"/>"));
    // The unchanged text is read first as a counter-check: its reference stays, so the loss below
    // is due to the version alone.
    TmsrlDataForm same;
    QVERIFY(same.fromXml(dump, QStringLiteral("dump")));
    QVERIFY(!same.postScript.reference().ref().isEmpty());
    dump.replace("<version val=\"4\"/>", "<version val=\"3\"/>");
    TmsrlDataForm old;
    QVERIFY(old.fromXml(dump, QStringLiteral("dump")));
    QVERIFY(old.postScript.reference().ref().isEmpty());
}

// Field count, the records within it and the labels of the compared languages decide; default
// values and list choices do not. The test compares en and fr, so a "de" label goes unnoticed.
void TestFormData::sameFieldLayout_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("same");
    QTest::newRow("nothing") << "" << true;
    QTest::newRow("default value") << "default" << true;
    QTest::newRow("list choices") << "choices" << true;
    QTest::newRow("label of a compared language") << "label en" << false;
    QTest::newRow("label of another language") << "label de" << true;
    QTest::newRow("field height") << "height" << false;
    QTest::newRow("mandatory flag") << "mandatory" << false;
    QTest::newRow("field count") << "count" << false;
    QTest::newRow("record beyond the count") << "hidden record" << true;
}

void TestFormData::sameFieldLayout()
{
    QFETCH(QString, change);
    QFETCH(bool, same);
    auto before = sampleForm();
    // Both forms get a fourth record while their count stays at 3, so index 3 exists without being
    // a field in use. The "hidden record" row changes that one.
    before->formItems.append(FormFieldProperties());
    auto after = sampleForm();
    after->formItems.append(FormFieldProperties());
    // An empty change matches no branch and leaves the forms equal. A misspelt name would do the
    // same, so a new row needs its own branch here.
    if (change == "default")
        after->languageData("en")->setDefaultValues({ "x" });
    else if (change == "choices")
        after->languageData("en")->setValues({ QString(), "red,green" });
    else if (change == "label en")
        after->languageData("en")->setLabels({ "Name", "Topic", "Mail" });
    else if (change == "label de")
        after->languageData("de")->setLabels({ "Name" });
    else if (change == "height")
        after->formItems[0].height = 30;
    else if (change == "mandatory")
        after->formItems[2].isMandatory = true;
    else if (change == "count")
        after->nbFormFields = 2;
    else if (change == "hidden record")
        after->formItems[3].type = 0;
    const QStringList languages{ "en", "fr" };
    // Asked both ways round, because the answer must not depend on which form is the argument; in
    // the "label de" row only one of them has that language.
    QCOMPARE(after->sameFieldLayout(*before, languages), same);
    QCOMPARE(before->sameFieldLayout(*after, languages), same);
}

// Neither form has "de" or an empty language. The comparison must still answer true and leave both
// lists at en and fr; a lookup that adds the language it misses would alter forms that are merely
// compared.
void TestFormData::layoutComparisonCreatesNoEntries()
{
    auto a = sampleForm();
    auto b = sampleForm();
    QVERIFY(a->sameFieldLayout(*b, { "en", "fr", "de", "" }));
    QCOMPARE(a->languageDataList().languages(), QStringList({ "en", "fr" }));
    QCOMPARE(b->languageDataList().languages(), QStringList({ "en", "fr" }));
}

void TestFormData::searchWordsAndGlyphs()
{
    auto form = sampleForm();
    form->fieldTextStyle.setFamily("Verdana");
    form->fieldTextStyle.setBold(true);
    ProjectVisitor words(ProjectVisitor::CollectSearchIndex);
    words.setupCollectSearchIndex();
    form->visit(&words);
    // Words are kept per language and in lower case, so the label "Name" is looked up as "name".
    const QMap<QString, int> en = words.searchWords()->words().value("en");
    QVERIFY(en.contains("name"));
    QVERIFY(en.contains("mail"));
    // "validate" and "reset" stand in none of the sample's texts: the form contributes them beside
    // its labels.
    QVERIFY(en.contains("validate"));
    QVERIFY(en.contains("reset"));
    QVERIFY(words.searchWords()->words().value("fr").contains("nom"));

    ProjectVisitor fonts(ProjectVisitor::CollectFonts);
    fonts.setupCollectFonts();
    form->visit(&fonts);
    // With text vector off, the visit gathers no glyphs for this font. The same visitor is used
    // again below, so what it holds then comes from the second visit.
    QVERIFY(fonts.glyphs()->glyphs(GlyphCollector::Bold).value("verdana").isEmpty());
    form->setTextVector(true);
    form->visit(&fonts);
    const QString glyphs = fonts.glyphs()->glyphs(GlyphCollector::Bold).value("verdana");
    // The letters of Name and Mail come from the English labels and the o stands in the French
    // Nom; all belong under the one bold font.
    for (const QChar c : QStringLiteral("NameMailo"))
        QVERIFY2(glyphs.contains(c), qPrintable(glyphs));
}

// The Q_OBJECT class is defined in this source, so moc's output has to be included after it.
QTEST_MAIN(TestFormData)
#include "test_form_data.moc"
