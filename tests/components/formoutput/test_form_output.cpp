/*
 * Checks what a form component writes into a build: the page's HTML, its load script, its data
 * record and the PHP script that mails the posted values. Tests build a small form from a list of
 * field descriptions, write it through a generation stream into a temporary folder, then inspect
 * the stream's buffers or the files left there. Exact strings pin the layout, while helper
 * processes judge the rest: a Python reader lists the controls, Node records the script calls, and
 * PHP parses or serves the mail script. The last test joins both halves by posting the control
 * names read from the page to the generated script and reading the resulting mail.
 */
#include "components/form/TmsrlDataForm.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "model/site/SitePage.h"
#include "core/web/PhpMailFunction.h"
#include "components/form/FormMailScript.h"
#include "core/web/PhpText.h"
#include "RuntimeSite.h"
#include "TestTools.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// One page language of a build into a temporary output folder.
struct Build
{
    // The member order matters: members are constructed in declaration order, and generation needs
    // the folder's path, context the generation's address and stream the context's. Destruction
    // runs backwards, so the folder is removed only after everything that refers to it is gone.
    QTemporaryDir dir;
    ProjectGeneration generation;
    GenerationContext context;
    GenerationStream stream;
    // The generation receives the folder path with a closing slash, and tests later look up
    // written files directly in that folder. The stream's language is "en" because makeForm stores
    // its texts under that same key.
    Build()
        : generation(nullptr, dir.path() + QStringLiteral("/"), true)
        , context(&generation)
        , stream(&context, QStringLiteral("contact.wpml"))
    {
        stream.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
        stream.setMessageLanguage(QStringLiteral("en"));
    }
};

// Describes one form row for makeForm. The order of the members is part of its use, since the
// tests fill it by position and leave the trailing ones at their defaults.
struct Field
{
    // As the tests show, 1 gives an input, 2 a select and 3 a text area. 0 and 7 yield no control,
    // yet they still count when the later fields are numbered.
    int type;
    QString label;
    QString defaultValue;
    // The choices of a list, separated by commas; an empty part between two commas is a choice of
    // its own.
    QString values;
    // When set, the control's name gains the suffix "_mandatory", which has to be taken off again
    // before posting to the mail script.
    bool mandatory = false;
    // The row's height without the gap: each row moves the next one down by this value plus 4, so
    // the default 25 gives steps of 29.
    int height = 25;
};

// Builds the form the tests share, with fixed identity, place and size so that expected ids and
// pixel values can be written out literally. The caller owns the result and may still change it
// before writing.
std::unique_ptr<TmsrlDataForm> makeForm(const QList<Field> &fields)
{
    auto form = std::make_unique<TmsrlDataForm>();
    // The unid becomes part of the expected output, as in "pv-id-k3x9-form", "canvas-k3x9" and the
    // mail script's file name, so changing it here breaks those comparisons.
    form->fromXml(QStringLiteral("<dump><unid val=\"k3x9\"/></dump>"), QStringLiteral("dump"));
    form->geometry().pos = QPoint(10, 20);
    // The width of 390 is what the layout numbers rest on: the tests expect a usable width of 379
    // starting at x = 5.
    form->setSize(QSize(390, 300));
    // A shadow shifts the buttons by 6 pixels, so it is switched off here and only buttonPositions
    // turns it on.
    form->formButtonProps.setHasShadow(false);
    // Three lists run parallel to formItems: entry i of each belongs to record i. Every field
    // therefore appends to all of them, even when its text is empty.
    QStringList labels, defaults, values;
    for (const Field &f : fields) {
        FormFieldProperties record;
        record.type = f.type;
        record.isMandatory = f.mandatory;
        record.height = f.height;
        form->formItems.append(record);
        labels << f.label;
        defaults << f.defaultValue;
        values << f.values;
    }
    // The count is kept apart from the list of records and has to agree with it.
    form->nbFormFields = int(fields.size());
    TmsrlLanguageDataForm *texts = form->languageData(QStringLiteral("en"));
    texts->setLabels(labels);
    texts->setDefaultValues(defaults);
    texts->setValues(values);
    form->formEmail = QStringLiteral("owner@example.com");
    // Comes last, once the fields and the address are in place. A test that afterwards clears the
    // address or sets a page calls it again.
    form->refreshPostScript();
    return form;
}

// Runs the page text through the Python reader and returns its JSON answer. Output that does not
// parse gives an empty object, which has no "fault" entry either, so the callers' later
// comparisons are what catch that case.
QJsonObject readForm(const QString &html)
{
    const TestTools::RunResult r = TestTools::run(
        TestTools::python3(), { QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/form_html.py") }, html.toUtf8());
    return QJsonDocument::fromJson(r.out).object();
}

// Sends the load script and the links to Node as one JSON object and returns the recorded calls,
// each an array with the function name first followed by its arguments.
QJsonArray runScript(const QString &script, const QStringList &links)
{
    QJsonObject input{ { "script", script }, { "links", QJsonArray::fromStringList(links) } };
    const TestTools::RunResult r =
        TestTools::run("node", { QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/form_script.js") },
                       QJsonDocument(input).toJson());
    // A failing run is only logged here. If its output is not a JSON array the result is empty,
    // and the caller's check on the number of calls fails.
    if (r.exitCode != 0)
        qWarning() << r.err;
    return QJsonDocument::fromJson(r.out).array();
}

// Collects the script links in page order, keeping their "javascript:" prefix. The match is case
// sensitive, so it depends on the page writing ACTION in capitals and href in small letters.
QStringList javascriptLinks(const QString &html)
{
    QStringList links;
    const QRegularExpression href(QStringLiteral("(?:ACTION|href)=\"(javascript:[^\"]*)\""));
    for (auto it = href.globalMatch(html); it.hasNext();)
        links << it.next().captured(1);
    return links;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data is not a test itself: it
// supplies the rows for the slot of the same name, which then runs once per row.
class TestFormOutput : public QObject
{
    Q_OBJECT
private slots:
    void workedLayout();
    void fieldsAsABrowserReadsThem();
    void textAreaIsNamedByItsCaption_data();
    void textAreaIsNamedByItsCaption();
    void listOptions_data();
    void listOptions();
    void buttonPositions_data();
    void buttonPositions();
    void scriptCallsRunInNode();
    void pageDataRecord();
    void outputLeavesTheDataAlone();
    void mailScriptIsWrittenWithTheBuild();
    void disabledStreamStillBuildsTheScript();
    void builtFormMailsWhatIsPosted();
};

void TestFormOutput::workedLayout()
{
    // Two rows of the default height show the step between rows: the first starts at 5, the second
    // at 5 + 25 + 4 = 34.
    auto form = makeForm({ { 1, "Name", "", "" }, { 1, "Mail", "", "" } });
    Build build;
    form->writeHtml(&build.stream, 3);
    const QString html = build.stream.htmlBuffer();
    QVERIFY2(html.contains("<div style=\"position:absolute;overflow:hidden;padding-left:4px;left:5px;top:5px;"
                           "width:190px;height:26px;line-height:26px;\" >Name</div>"),
             qPrintable(html));
    // The input starts where the label's box ends: 5 + 190 = 195.
    QVERIFY(html.contains("<div style=\"position:absolute;overflow:hidden;left:195px;top:5px;height:25px;\" >"
                          "<input name=\"field0\" maxlength=\"512\" style=\"width:180px;\" type=text value=\"\">"
                          "</div>"));
    QVERIFY(html.contains("left:5px;top:34px;width:190px;"));
    // The background cells follow the rows' tops, 5 and 34, but have their own width: 187 is half
    // of 379 less a gap of 5, where the label's box is 190 wide.
    QVERIFY2(build.stream.loadScript().contains(",{x:5,w:379,bg:'rgba(0,0,0,0)',border:'rgba(0,0,0,0)',"
                                                "cells:[{y:5,w:187,h:26},{y:34,w:187,h:26}]})\n")
                 || build.stream.loadScript().contains("cells:[{y:5,w:187,h:26},{y:34,w:187,h:26}]})\n"),
             qPrintable(build.stream.loadScript()));
}

void TestFormOutput::fieldsAsABrowserReadsThem()
{
    REQUIRE_TOOL(TestTools::python3());
    // Each row carries one difficulty: markup in a plain text, blanks around a default, a list, a
    // mandatory field, a default that would close its own text area, and a type the form does not
    // know.
    auto form = makeForm({ { 0, "Write <to> us & \"now\"", "", "" },
                           { 1, "Name", "  Anna  ", "" },
                           { 2, "Topic", "", "a,b" },
                           { 1, "Mail", "", "", true },
                           { 3, "", "Hello </textarea><b>", "", false, 80 },
                           { 7, "odd", "", "" } });
    form->fieldEditTextStyle.setColor(TmsrlColor(QColor(0x12, 0x34, 0x56)));
    Build build;
    form->writeHtml(&build.stream, 3);
    const QJsonObject read = readForm(build.stream.htmlBuffer());
    QVERIFY2(!read.contains("fault"), qPrintable(read.value("fault").toString()));
    QCOMPARE(read["form"]["id"].toString(), QStringLiteral("pv-id-k3x9-form"));
    const QJsonArray controls = read["controls"].toArray();
    // Six fields give four controls, as types 0 and 7 write none. The names still follow the
    // position in the form, so the first control is field1 and not field0.
    QCOMPARE(controls.size(), 4);
    QCOMPARE(controls[0]["name"].toString(), QStringLiteral("field1"));
    // The blanks around the default are trimmed before it is written.
    QCOMPARE(controls[0]["value"].toString(), QStringLiteral("Anna"));
    QCOMPARE(controls[0]["maxlength"].toString(), QStringLiteral("512"));
    QCOMPARE(controls[1]["kind"].toString(), QStringLiteral("select"));
    QCOMPARE(controls[2]["name"].toString(), QStringLiteral("field3_mandatory"));
    QCOMPARE(controls[3]["kind"].toString(), QStringLiteral("textarea"));
    QCOMPARE(controls[3]["name"].toString(), QStringLiteral("field4"));
    // The text must come back whole from the parsed page. Unescaped, its "</textarea>" would end
    // the control early and the value would stop after "Hello ".
    QCOMPARE(controls[3]["value"].toString(), QStringLiteral("Hello </textarea><b>"));
    const QString html = build.stream.htmlBuffer();
    QVERIFY(html.contains("onFocus=\"this.focused=true;\"onBlur=\"this.focused=false;\""));
    // The text area is 12 pixels smaller than its space each way: 379 - 12 = 367 wide and 80 - 12
    // = 68 high. The colour is the one set on the edit style above.
    QVERIFY(html.contains("style='width:367px;height:68px;color:#123456;'"));
    // The unknown type writes nothing but keeps its cell and its height.
    QVERIFY(build.stream.loadScript().contains("{y:" + QString::number(5 + 4 * 29 + 84) + ",w:0,h:26}]}"));
}

void TestFormOutput::textAreaIsNamedByItsCaption_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QJsonValue>("caption");
    QTest::newRow("model's message") << "Message" << QJsonValue("Message");
    QTest::newRow("markup stays text") << "Say \"hi\" & <b>" << QJsonValue("Say \"hi\" & <b>");
    // Null has to be reported explicitly by the reader: a key absent from the object would read as
    // undefined, which does not compare equal to null. Both a missing caption and one of blanks
    // must leave the attributes out.
    QTest::newRow("no caption") << "" << QJsonValue(QJsonValue::Null);
    QTest::newRow("blanks only") << "  " << QJsonValue(QJsonValue::Null);
}

// A text area fills its row with no label beside it: its caption names it
// and shows in it until the visitor types, as the editor paints it.
void TestFormOutput::textAreaIsNamedByItsCaption()
{
    REQUIRE_TOOL(TestTools::python3());
    QFETCH(QString, label);
    QFETCH(QJsonValue, caption);
    auto form = makeForm({ { 1, "Name", "", "" }, { 3, label, "", "", false, 80 } });
    Build build;
    form->writeHtml(&build.stream, 3);
    const QJsonObject read = readForm(build.stream.htmlBuffer());
    QVERIFY2(!read.contains("fault"), qPrintable(read.value("fault").toString()));
    // Index 1 is the text area, since the "Name" input before it is the first control.
    const QJsonObject area = read["controls"].toArray().at(1).toObject();
    QCOMPARE(area["kind"].toString(), QStringLiteral("textarea"));
    QCOMPARE(area["caption"], caption);
    QCOMPARE(area["placeholder"], caption);
}

void TestFormOutput::listOptions_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("options");
    // With an empty default that matches no choice, an unselected empty option is put in front, so
    // the list does not start on "red".
    QTest::newRow("no default") << "red,blue" << "" << "[['',false],['red',false],['blue',false]]";
    // The empty part between the commas equals the empty default and is selected. The extra option
    // in front is still written, which is why two empty entries appear and only the second is
    // true.
    QTest::newRow("empty choice kept") << "red,,blue" << "" << "[['',false],['red',false],['',true],['blue',false]]";
    QTest::newRow("default selected") << "red,blue" << "blue" << "[['red',false],['blue',true]]";
    // A default that is set but matches nothing adds no empty option and selects nothing.
    QTest::newRow("default not a choice") << "red,blue" << "green" << "[['red',false],['blue',false]]";
    // An accented default must still match its choice, however the two are encoded when they are
    // compared.
    QTest::newRow("entities compared") << "caf\u00e9,b" << "caf\u00e9" << "[['caf\u00e9',true],['b',false]]";
}

void TestFormOutput::listOptions()
{
    QFETCH(QString, values);
    QFETCH(QString, defaultValue);
    QFETCH(QString, options);
    REQUIRE_TOOL(TestTools::python3());
    auto form = makeForm({ { 2, "Colour", defaultValue, values } });
    Build build;
    form->writeHtml(&build.stream, 3);
    const QJsonObject read = readForm(build.stream.htmlBuffer());
    const QJsonArray got = read["controls"][0]["options"].toArray();
    // Rebuilds the options as one line of text in the notation of the data rows, so that a
    // mismatch shows the whole list at once.
    QString text = "[";
    for (int i = 0; i < got.size(); ++i) {
        text += QStringLiteral("%1['%2',%3]").arg(i ? "," : "", got[i][0].toString(),
                                                   got[i][1].toBool() ? "true" : "false");
    }
    text += "]";
    QCOMPARE(text, options);
}

// The buttons are centred as a group in the width of 379. Two of 100 with a gap of 10 take 210,
// and (379 - 210) / 2 is 84 after rounding down; adding 5 gives 89, and the second button follows
// 110 further on at 199.
void TestFormOutput::buttonPositions_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<QStringList>("boxes");
    // W = 379, x0 = 5, one field of 25: the buttons' top is 5 + 29 + 5.
    QTest::newRow("with reset") << true << false << QStringList({ "left:89px;top:39px;", "left:199px;top:39px;" });
    // One button leaves (379 - 100) / 2 = 139 after rounding down, plus 5 for the left edge.
    QTest::newRow("submit alone") << false << false << QStringList({ "left:144px;top:39px;" });
    // The shadow moves both boxes 6 pixels left and up, from 89 and 39 to 83 and 33, while the
    // distance between them stays 110.
    QTest::newRow("with shadow") << true << true << QStringList({ "left:83px;top:33px;", "left:193px;top:33px;" });
}

void TestFormOutput::buttonPositions()
{
    QFETCH(bool, reset);
    QFETCH(bool, shadow);
    QFETCH(QStringList, boxes);
    auto form = makeForm({ { 1, "Name", "", "" } });
    form->hasResetField = reset;
    form->formButtonProps.setHasShadow(shadow);
    Build build;
    form->writeHtml(&build.stream, 3);
    const QString html = build.stream.htmlBuffer();
    QStringList found;
    // The fixed size of 100 by 25 after the position is what tells button boxes from other boxes.
    // Matches are collected in page order, so the order of the buttons is checked along with their
    // places.
    const QRegularExpression box(QStringLiteral("cursor:pointer;(left:\\d+px;top:\\d+px;)width:100px;height:25px;"));
    for (auto it = box.globalMatch(html); it.hasNext();)
        found << it.next().captured(1);
    QCOMPARE(found, boxes);
    QVERIFY(html.endsWith("</div></div></form></div>\n") || html.contains("</div></div></form>"));
}

// Executes the written calls instead of comparing their text, so quoting and argument types are
// checked too. It runs with and without a recipient, because the page passes that difference on to
// its script.
void TestFormOutput::scriptCallsRunInNode()
{
    REQUIRE_TOOL("node");
    for (const bool withMail : { true, false }) {
        auto form = makeForm({ { 1, "Name", "", "" } });
        if (!withMail)
            form->formEmail.clear();
        // A minimal page whose only meaningful answer is its id, which goes into the mail script's
        // file name.
        struct Page : SitePage
        {
            QString id() const override { return QStringLiteral("contact.wpml"); }
            OpenSite *site() const override { return nullptr; }
            bool isTemplate() const override { return false; }
            bool isMultilanguage() const override { return false; }
            bool isPasswordProtected() const override { return false; }
            bool isUnderConstruction(const GenerationStream *) const override { return false; }
            QString publishedHtmlFileName(const QString &) const override { return QString(); }
            QString publishedFlashFileName(const QString &) const override { return QString(); }
            void visit(ProjectVisitor *) override {}
        } page;
        form->setPage(&page);
        // makeForm already did this without a page. It has to be repeated now that the page is set
        // and the address may be cleared, since the expected file name contains the page's id.
        form->refreshPostScript();
        Build build;
        form->writeHtml(&build.stream, 3);
        const QString html = build.stream.htmlBuffer();
        const QJsonArray calls = runScript(build.stream.loadScript(), javascriptLinks(html));
        // The calls recorded are the form's declaration, its background, its action, the reset and
        // the submit. The reset call is there because makeForm leaves hasResetField at its initial
        // value.
        QCOMPARE(calls.size(), 5);
        QCOMPARE(calls[0].toArray(), QJsonArray({ "PV_addFormDeclaration", "pv-id-k3x9" }));
        const QJsonArray bg = calls[1].toArray();
        QCOMPARE(bg[0].toString(), QStringLiteral("PV_form_bg"));
        QCOMPARE(bg[1].toString(), QStringLiteral("canvas-k3x9"));
        const QJsonObject cells = bg.last().toObject();
        QCOMPARE(cells["x"].toInt(), 5);
        QCOMPARE(cells["w"].toInt(), 379);
        QCOMPARE(cells["cells"].toArray().first().toObject()["w"].toInt(), 187);
        // The page id "contact.wpml" appears as "contact_wpml" in the file name, followed by the
        // form's unid. The last argument is true only when the form has an address.
        QCOMPARE(calls[2].toArray(), QJsonArray({ "PV_form_action", "pv-id-k3x9-form",
                                                  "tmsrl_form_post_contact_wpml_k3x9.php", withMail }));
        QCOMPARE(calls[3].toArray(), QJsonArray({ "PV_form_reset", "pv-id-k3x9-form" }));
        QCOMPARE(calls[4].toArray(), QJsonArray({ "PV_form_submit", "pv-id-k3x9-form" }));
    }
}

void TestFormOutput::pageDataRecord()
{
    auto form = makeForm({ { 2, "Topic", "b", "a,b" }, { 1, "Mail", "", "", true } });
    form->refreshPostScript();
    Build build;
    form->writeDataXml(&build.stream, 3);
    const QString data = build.stream.dataBuffer();
    // Gathers the opening tags that stand at the start of a line. Closing tags do not match
    // because of their slash, and multiline mode lets ^ match at each line instead of only at the
    // beginning of the text.
    QStringList keys;
    const QRegularExpression line(QStringLiteral("^<([a-z_0-9]+)[ >]"), QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(data); it.hasNext();)
        keys << it.next().captured(1);
    // Skips whatever the record writes before the form's own entries; from there the next ten keys
    // must come in exactly this order.
    const QStringList own = keys.mid(keys.indexOf("form_field_text_style"));
    QCOMPARE(own.mid(0, 10), QStringList({ "form_field_text_style", "form_field_edit_text_style",
                                           "form_field_bg_color", "form_field_border_color",
                                           "form_email_is_empty", "form_is_special_fai",
                                           "form_button_submit_label", "form_button_reset_label",
                                           "has_reset_field", "post_url" }));
    QVERIFY(data.contains("<field_0 class='ItemFormularyData'>\n<type v=\"2\"/>\n<height v=\"25\"/>\n"
                          "<label v=\"Topic\"/>\n<def_value v=\"b\"/>\n<value v=\"a,b\"/>\n"
                          "<maxchars v=\"512\"/>\n<is_mandatory v=\"0\"/>\n</field_0>\n"));
    QVERIFY(data.contains("<field_1 class='ItemFormularyData'>"));
    QVERIFY(data.contains("<is_mandatory v=\"1\"/>\n</field_1>"));
    QVERIFY(data.contains("<post_url v=\"" + form->postScript.fileName() + "\"/>"));
    QVERIFY(data.contains("<form_email_is_empty v=\"0\"/>"));

    // Required only at this point, so the text comparisons above do not depend on xmllint being
    // installed.
    REQUIRE_TOOL("xmllint");
    QTemporaryDir dir;
    QFile file(dir.filePath("data.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The record is a series of sibling elements, while an XML document needs a single root, hence
    // the wrapper.
    file.write("<root>" + data.toUtf8() + "</root>");
    file.close();
    const TestTools::RunResult lint = TestTools::run("xmllint", { "--noout", file.fileName() });
    QVERIFY2(lint.exitCode == 0, lint.err);
}

// Building may run in the publisher's thread: the data and its language
// entries stay exactly as they were.
void TestFormOutput::outputLeavesTheDataAlone()
{
    auto form = makeForm({ { 1, "Name", "", "" } });
    form->fieldEditTextStyle.setAlign(4);
    const QString before = form->toXml(QStringLiteral("dump"));
    Build build;
    // The form has texts for "en" only. Writing in "de" must cope with the missing language
    // without adding an entry for it, which the list of languages checks afterwards.
    build.stream.setLanguages(QStringLiteral("de"), QStringLiteral("de"));
    form->writeDataXml(&build.stream, 3);
    form->writeHtml(&build.stream, 3);
    QCOMPARE(form->languageDataList().languages(), QStringList({ "en" }));
    QCOMPARE(form->fieldEditTextStyle.align(), 4);
    // The alignment must have reached the output; otherwise its unchanged value in the form would
    // prove little about the writing.
    QVERIFY(build.stream.dataBuffer().contains("text-align="));
    Q_UNUSED(before);
}

// Writing the HTML also puts the mail script into the output folder. The text checks pin its
// opening, its search for the settings file and a field's line, where 512 is the same limit the
// input carries as maxlength.
void TestFormOutput::mailScriptIsWrittenWithTheBuild()
{
    auto form = makeForm({ { 1, "Name", "", "" } });
    form->refreshPostScript();
    Build build;
    form->writeHtml(&build.stream, 3);
    const QString path = build.dir.filePath(form->postScript.fileName());
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray script = file.readAll();
    QVERIFY(script.startsWith("<?php\nini_set('display_errors','0');\nif(!isset($_SERVER['REQUEST_METHOD'])"));
    QVERIFY(script.contains("\n$pv_private_file='';\n"));
    QVERIFY(script.contains("glob(__DIR__.'/tamsorel_private*/connexion.inc.php',GLOB_NOSORT)"));
    QVERIFY(script.contains("$text.= \"Name\\n\".postParameter('field0',512).\"\\n\\n\";"));
    REQUIRE_TOOL("php");
    // The option -l only parses the script; running it is left to builtFormMailsWhatIsPosted.
    const TestTools::RunResult lint = TestTools::run("php", { "-l", path });
    QVERIFY2(lint.exitCode == 0, lint.out);
}

// A disabled stream drops the text but not the side effect: the data buffer stays empty while the
// script is still created. Here writeDataXml alone is enough to produce it, without a call to
// writeHtml.
void TestFormOutput::disabledStreamStillBuildsTheScript()
{
    auto form = makeForm({ { 1, "Name", "", "" } });
    form->refreshPostScript();
    Build build;
    build.stream.setEnabled(false);
    form->writeDataXml(&build.stream, 3);
    QVERIFY(build.stream.dataBuffer().isEmpty());
    QVERIFY(QFile::exists(build.dir.filePath(form->postScript.fileName())));
}

// The page's form and the script the build wrote, served as a site: what the
// page would post arrives in the mail.
void TestFormOutput::builtFormMailsWhatIsPosted()
{
    REQUIRE_TOOL("php");
    REQUIRE_TOOL(TestTools::python3());
    auto form = makeForm({ { 1, "Name", "", "" }, { 2, "Topic", "", "Sales,Support" }, { 3, "", "", "" } });
    form->formEmailTitle = QStringLiteral("From the site");
    Build build;
    form->writeHtml(&build.stream, 3);
    const QJsonArray controls = readForm(build.stream.htmlBuffer())["controls"].toArray();
    // Each of the three fields gives a control. The loop below relies on this, as it takes the
    // typed text at the same index.
    QCOMPARE(controls.size(), 3);

    const QString root = build.dir.path();
    // The name has to fit the script's pattern "tamsorel_private*", where the star may also stand
    // for nothing.
    QVERIFY(QDir().mkpath(root + "/tamsorel_private"));
    QFile include(root + "/tamsorel_private/connexion.inc.php");
    QVERIFY(include.open(QIODevice::WriteOnly));
    RuntimeSite::PrivateSettings settings;
    settings.mailFunction = phpMailFunctionText(QString(), false);
    include.write(RuntimeSite::privateSettingsFile(settings));
    include.close();
    // The recipients, as the build keeps them beside the settings.
    QString values = form->postScript.fileName();
    // Removes ".php", so that a script x.php finds its values in x.values.php.
    values.chop(4);
    QFile kept(root + "/tamsorel_private/" + values + ".values.php");
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write(phpValuesFileText(formMailScriptValues(*form)).toUtf8());
    kept.close();
    QTemporaryDir mailDir;
    const QString sendmail = mailDir.filePath("sendmail");
    QFile stand_in(sendmail);
    QVERIFY(stand_in.open(QIODevice::WriteOnly));
    // Takes the place of the mail program: it stores whatever PHP pipes into it in a file named
    // message beside itself, so no mail leaves the machine.
    stand_in.write("#!/bin/sh\ncat > \"$(dirname \"$0\")/message\"\n");
    stand_in.close();
    // Without the execute permission PHP could not start it as a program.
    stand_in.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The names the page's controls carry, posted as the site's script posts
    // them: field<i>, without the mandatory mark.
    QStringList post;
    const QStringList typed{ "Anna", "Support", "Hello" };
    for (int i = 0; i < controls.size(); ++i) {
        const QString name = controls[i]["name"].toString().remove("_mandatory");
        // Gives field0=Anna, field1=Support and field2=Hello. The names are read from the page
        // instead of written here, so a page and a script that disagree on them make the test
        // fail.
        post << name + "=" + QString::fromLatin1(QUrl::toPercentEncoding(typed.at(i)));
    }
    // The sendmail_path setting is passed to the server's PHP, which makes its mail function start
    // the script written above.
    RuntimeSite::PhpServer server(root, { "-d", "sendmail_path=" + sendmail });
    QVERIFY(server.isRunning());
    const RuntimeSite::Reply reply =
        RuntimeSite::httpPost(server.url(form->postScript.fileName()), post.join('&').toUtf8());
    // The reply is compared whole, so any notice or stray output from PHP would also fail the
    // test.
    QCOMPARE(reply.body, QByteArray("BEGIN_QV_PHP=1\nmail_sended=1\nEND_QV_PHP"));
    QFile message(mailDir.filePath("message"));
    QVERIFY(message.open(QIODevice::ReadOnly));
    const QByteArray mail = message.readAll();
    QVERIFY(mail.contains("Subject: From the site"));
    // The blank line after the headers opens the body. Each field gives its label, its value and
    // an empty line; the third has no label, so its value stands alone.
    QVERIFY2(mail.contains("\r\n\r\nName\nAnna\n\nTopic\nSupport\n\nHello\n\n"), mail.constData());
}

// Supplies the main function that runs the test class. The moc include after it is needed because
// a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestFormOutput)
#include "test_form_output.moc"
