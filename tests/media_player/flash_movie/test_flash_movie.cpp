// The Flash movie component: its stored form through the real page file,
// its embedding block in both renderings (run under node against a recording
// SWFObject), the canvas item and its two sheets, each edit one undo step.
#include "CanvasFixture.h"
#include "ImageKindSite.h"
#include "RecordingSwfObject.h"
#include "TestTools.h"
#include "components/flash/InspectorFlash_general.h"
#include "components/flash/InspectorFlash_variables.h"
#include "components/flash/TmsrlDataFlash.h"
#include "components/flash/TmsrlModuleFlash.h"
#include "components/flashvars/UIFlashVariablesEditor.h"
#include "project/core/WebProject.h"
#include "widgets/styled/StylizedButton.h"
#include "project/core/WebPageData.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/links/TmsrlLinkWidget.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QCheckBox>
#include <QDomDocument>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QPainter>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

// Covers the component from two sides. The tests of stored and generated form use an ImageKindSite
// and a component made directly, while the canvas tests use Page, which adds a scene, a view and
// the inspector. On the canvas an edit passes from a sheet to the component and the undo stack,
// and the tests let the event loop run before they look at the result. Sheets belong to the view's
// inspector, which is made again on reinitialize(), so they must be fetched after the items are
// added.
class TestFlashMovie : public QObject
{
    Q_OBJECT
private slots:
    void savedAndReopened();
    void embeddingBlock();
    void bothRenderings();
    void scriptRuns_data();
    void scriptRuns();
    void canvasItem();
    void sheets();
    void variablesEditorFollowsTheWorkingCopy();
    void staleVariablesSheet_data();
    void staleVariablesSheet();
};

namespace {

QStringList childNames(const QDomElement &parent)
{
    QStringList names;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// A site and a canvas wired together. The site is declared first because the canvas is given a
// pointer to its project; in this order the project outlives the canvas.
struct Page
{
    ImageKindSite site;
    CanvasFixture canvas;

    Page() { canvas.wireSite(&site.project); }
    // Adds a movie of 200 by 150 at the given x. A second item is placed at 300, clear of the
    // first, which ends at 20 + 200 = 220. The call reinitialises the view, so sheets fetched
    // earlier must be fetched again.
    WysiwygComponent *add(int x = 20)
    {
        WysiwygComponent *item = canvas.addBox(x, 20, 200, 150, QStringLiteral("TmsrlDataFlash"));
        // Brings the module's working copy in line with the component's data, since the sheets
        // show and edit the working copy.
        item->module()->workingCopy()->copyFrom(static_cast<const XmlMapping *>(item->componentData()));
        canvas.view()->reinitialize();
        return item;
    }
    // Asked from the view on each call and not stored, because the view can replace its inspector.
    WysiwygInspector *inspector() const { return canvas.view()->inspector(); }
    void select(const QList<WysiwygComponent *> &items) { canvas.select(items); }
    // The undo position: an edit after an undo replaces the undone step.
    int steps() { return canvas.scene()->undoStack()->index(); }
    void undo()
    {
        canvas.scene()->undoStack()->undo();
        // Lets queued updates run, so that the caller sees the component as it is after the undo.
        QCoreApplication::processEvents();
    }
};

// The cast is unchecked, so the item must have been made as a TmsrlDataFlash. The data still
// belongs to the item.
TmsrlDataFlash *flashOf(WysiwygComponent *item)
{
    return static_cast<TmsrlDataFlash *>(item->componentData());
}

} // namespace

void TestFlashMovie::savedAndReopened()
{
    ImageKindSite site;
    WebPageData *page = site.project.addPage(std::make_unique<WebPageData>(&site.project, QStringLiteral("home.wpml")));
    auto movie = std::make_unique<TmsrlDataFlash>();
    QCOMPARE(movie->geometry().size, QSize(100, 100));
    movie->comp_desc = QStringLiteral("Intro \"film\" & <more>");
    movie->file.setType(HyperLink::FileLink);
    movie->file.setUrl(QStringLiteral("game.swf"));
    // Two variables share the name "level" on purpose: they must be kept as an ordered list with
    // duplicates, which a map by name would reduce to one.
    movie->flash_vars.append(FlashVariable(QStringLiteral("level"), QStringLiteral("2")));
    movie->flash_vars.append(FlashVariable(QStringLiteral("level"), QStringLiteral("a\r\nb \\ </script>")));
    movie->use_fullscreen = true;
    // Taken now because the component is moved into the page on the next line and the pointer is
    // null afterwards.
    const QString dump = movie->toXml(QStringLiteral("dump"));
    page->addComponent(std::move(movie));
    page->setModified();
    QVERIFY(page->save());

    const QString path = site.project.context().pagesFolder() + QStringLiteral("home.wpml");
    REQUIRE_TOOL("xmllint");
    QCOMPARE(TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}).exitCode, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(file.readAll()));
    QDomElement stored;
    // The stored variables are OBJECT elements too, so the movie is picked by its type attribute.
    // If it isn't found, the element stays null, its list of names is empty and the next
    // comparison fails.
    const QDomNodeList all = document.elementsByTagName(QStringLiteral("OBJECT"));
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).toElement().attribute(QStringLiteral("type")) == QLatin1String("TmsrlDataFlash"))
            stored = all.at(i).toElement();
    }
    QCOMPARE(childNames(stored), QStringList({"geometry", "lang_datas", "comp_desc", "file", "flash_vars",
                                              "use_fullscreen", "unid", "hidden_langs", "text_vector"}));
    QCOMPARE(childNames(stored.firstChildElement(QStringLiteral("flash_vars"))), QStringList({"OBJECT", "OBJECT"}));

    WebPageData reread(QStringLiteral("home.wpml"), &site.project);
    QString error;
    QVERIFY2(reread.load(path, &error), qPrintable(error));
    QCOMPARE(reread.componentCount(), 1);
    QCOMPARE(reread.componentAt(0)->toXml(QStringLiteral("dump")), dump);
    auto *back = dynamic_cast<TmsrlDataFlash *>(reread.componentAt(0));
    QVERIFY(back);
    // Checks the second of the two equal names, with its line break, backslash and script end tag.
    // The carriage return needs an escaped form in the file, since an XML parser would turn a
    // literal one away.
    QCOMPARE(back->flash_vars.at(1).value, QStringLiteral("a\r\nb \\ </script>"));
}

void TestFlashMovie::embeddingBlock()
{
    ImageKindSite site;
    TmsrlDataFlash movie;
    GenerationStream &stream = site.stream();
    // Without a movie: nothing to embed.
    QCOMPARE(movie.embeddingBlock(&stream, 1), QString());
    QVERIFY(!movie.hasContent());
    movie.file.setType(HyperLink::FileLink);
    movie.file.setUrl(QStringLiteral("game.swf"));
    QVERIFY(movie.hasContent());
    const QString id = QStringLiteral("flash-comp-") + movie.unid();
    // Head and tail are the parts of the block that don't depend on the options. Variables and the
    // full screen parameter go between them, as the second comparison shows. The id joins the two:
    // the movie is written into the div that the head opens.
    const QString head = QStringLiteral("<div style='width:100%;height:100%' id='") + id + QStringLiteral("'></div>\n"
                         "<script type=\"text/javascript\">\n<!--\n"
                         "var so = new SWFObject(\"tamsorel_files/game.swf\", \"\", \"100%\", \"100%\", \"8\", \"\");\n");
    const QString tail = QStringLiteral("so.addParam(\"wmode\", \"transparent\");\nso.write(\"") + id
                         + QStringLiteral("\");\n-->\n</script>\n");
    QCOMPARE(movie.embeddingBlock(&stream, 1), head + tail);
    movie.use_fullscreen = true;
    movie.flash_vars.append(FlashVariable(QStringLiteral("lang"), QStringLiteral("$tmsrl.LANG")));
    movie.flash_vars.append(FlashVariable(QStringLiteral("say \"hi\""), QStringLiteral("caf\u00e9 & <b>")));
    // Variables come first, in list order, then the full screen parameter. The placeholder becomes
    // "en", the language of this site's stream, while quotes, ampersand, brackets and the accented
    // letter become numeric entities.
    QCOMPARE(movie.embeddingBlock(&stream, 1),
             head + QStringLiteral("so.addVariable(\"lang\",\"en\");\n"
                                   "so.addVariable(\"say &#34;hi&#34;\",\"caf&#233; &#38; &#60;b&#62;\");\n"
                                   "so.addParam(\"allowFullScreen\", \"true\");\n")
                 + tail);
    stream.setEnabled(false);
    QCOMPARE(movie.embeddingBlock(&stream, 1), QString());
}

// Uses three sites so that each case starts with empty buffers: no movie, a web movie, and a
// disabled stream. The same component is written each time.
void TestFlashMovie::bothRenderings()
{
    ImageKindSite site;
    TmsrlDataFlash movie;
    movie.geometry().size = QSize(200, 150);
    GenerationStream &stream = site.stream();
    movie.writeHtml(&stream, 1);
    movie.writeDataXml(&stream, 1);
    // No movie: the boxes alone.
    QVERIFY(!stream.htmlBuffer().contains(QStringLiteral("SWFObject")));
    QVERIFY(!stream.pageBuffer().contains(QStringLiteral("SWFObject")));
    // The page data still gets the component's box, so an empty movie leaves out the script and
    // not the component.
    QVERIFY(!stream.pageBuffer().isEmpty());
    QVERIFY(stream.dataBuffer().isEmpty());

    ImageKindSite other;
    movie.file.setExternalUrl(QStringLiteral("http://example.org/m.swf"));
    GenerationStream &second = other.stream();
    movie.writeHtml(&second, 1);
    movie.writeDataXml(&second, 1);
    // Exactly one in each rendering, so the block is neither missing nor written twice.
    QCOMPARE(second.htmlBuffer().count(QStringLiteral("new SWFObject(\"http://example.org/m.swf\"")), 1);
    QCOMPARE(second.pageBuffer().count(QStringLiteral("new SWFObject(\"http://example.org/m.swf\"")), 1);
    QVERIFY(second.dataBuffer().isEmpty());

    ImageKindSite third;
    GenerationStream &disabled = third.stream();
    // Disabled before the first write: with a movie set, neither buffer receives even the box.
    disabled.setEnabled(false);
    movie.writeHtml(&disabled, 1);
    movie.writeDataXml(&disabled, 1);
    QVERIFY(disabled.htmlBuffer().isEmpty() && disabled.pageBuffer().isEmpty());
}

// The last two columns are what the SWFObject receives after node has evaluated the script, not
// the text of the script. An escape that JavaScript undoes is therefore invisible here, while an
// entity stays visible.
void TestFlashMovie::scriptRuns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("writtenName");
    QTest::addColumn<QString>("writtenValue");
    QTest::newRow("plain") << "level" << "2" << "level" << "2";
    // Entities stay literal for the movie; nothing ends the string early.
    QTest::newRow("quotes and ampersand") << "a\"b" << "x & y" << "a&#34;b" << "x &#38; y";
    // A lone backslash before the closing quote would escape it and break the script. The movie
    // gets the stored text back, so the backslashes must be escaped in the script.
    QTest::newRow("backslash at the end") << "path\\" << "c:\\dir\\" << "path\\" << "c:\\dir\\";
    // The two characters are treated differently: the carriage return arrives as itself, the line
    // feed as numeric entity 10.
    QTest::newRow("carriage return and line feed") << "n" << "a\r\nb" << "n" << "a\r&#10;b";
    QTest::newRow("end of script") << "</script>" << "</script><script>alert(1)</script>"
                                   << "&#60;/script&#62;" << "&#60;/script&#62;&#60;script&#62;alert(1)&#60;/script&#62;";
    // Both spellings of the language placeholder are expanded, each to "en".
    QTest::newRow("placeholders expanded") << "l" << "$pv_var.LANG-$tmsrl.LANG" << "l" << "en-en";
}

void TestFlashMovie::scriptRuns()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, writtenName);
    QFETCH(QString, writtenValue);
    REQUIRE_TOOL("node");
    ImageKindSite site;
    TmsrlDataFlash movie;
    movie.file.setExternalUrl(QStringLiteral("http://example.org/m.swf?a=1&b=\"2\""));
    movie.flash_vars.append(FlashVariable(name, value));
    const QString block = movie.embeddingBlock(&site.stream(), 1);
    // A browser ends a script at the first closing tag, even inside a string. The single one
    // allowed is the block's own, so the row with a stored script tag must not add another.
    QCOMPARE(block.count(QStringLiteral("</script>")), 1);
    const QJsonArray made = RecordingSwfObject::run(block);
    QCOMPARE(made.size(), 1);
    const QJsonObject so = made.at(0).toObject();
    // A failure inside node comes back as an "error" entry. It is shown in the message before the
    // comparisons, which would otherwise fail without giving the cause.
    QVERIFY2(!so.contains(QStringLiteral("error")), qPrintable(so.value(QStringLiteral("error")).toString()));
    QCOMPARE(so.value(QStringLiteral("movie")).toString(), QStringLiteral("http://example.org/m.swf?a=1&b=%222%22"));
    const QJsonArray variables{QJsonArray{writtenName, writtenValue}};
    QCOMPARE(so.value(QStringLiteral("variables")).toArray(), variables);
    const QJsonArray params{QJsonArray{"wmode", "transparent"}};
    QCOMPARE(so.value(QStringLiteral("params")).toArray(), params);
    // The movie must be written into the element with this component's id, the same one
    // embeddingBlock() gives to its div.
    QCOMPARE(so.value(QStringLiteral("written")).toArray(), QJsonArray{QStringLiteral("flash-comp-") + movie.unid()});
}

void TestFlashMovie::canvasItem()
{
    Page page;
    // Takes the scene's own way of inserting a component, so the size checked next is the default
    // and not one given by the test.
    WysiwygComponent *item = page.canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataFlash"));
    QVERIFY(item);
    QCOMPARE(item->componentData()->geometry().size, QSize(100, 100));
    QCOMPARE(item->minimumSize(), QSize(5, 5));
    QCOMPARE(item->module()->sheetNames(),
             QStringList({"InspectorFlash_general", "InspectorFlash_variables", "InspectorGeometry"}));
    // Live content: stacked above the ordinary components.
    QCOMPARE(item->module()->displayZValue(), item->module()->WysiwygModuleGeneric::displayZValue() + 10000);
    // Paints onto a transparent image of the default size, so that two results can be compared
    // pixel by pixel.
    const auto painted = [item] {
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        item->module()->paint(&painter);
        return image;
    };
    const QImage untitled = painted();
    flashOf(item)->comp_desc = QStringLiteral("flash");
    // The description "flash" paints the same picture as no description at all, while another text
    // must change it.
    QCOMPARE(painted(), untitled);
    flashOf(item)->comp_desc = QStringLiteral("Intro");
    QVERIFY(painted() != untitled);
}

void TestFlashMovie::sheets()
{
    Page page;
    WysiwygComponent *item = page.add();
    page.select({item});
    auto *general = qobject_cast<InspectorFlash_general *>(page.inspector()->sheet(QStringLiteral("InspectorFlash_general")));
    auto *variables =
        qobject_cast<InspectorFlash_variables *>(page.inspector()->sheet(QStringLiteral("InspectorFlash_variables")));
    QVERIFY(general && variables);
    QVERIFY(!general->acceptsMultiSelection() && !variables->acceptsMultiSelection());
    // An exact comparison: files and web addresses are offered and no further link type.
    QCOMPARE(general->link_widget->allowedLinkTypes(), TmsrlLinkWidget::AllowFile | TmsrlLinkWidget::AllowWeb);

    int steps = page.steps();
    general->component_description->setText(QStringLiteral("Intro"));
    // setText() doesn't emit textEdited, which Qt reserves for typing by the user, so the test
    // emits it itself to set off the edit.
    emit general->component_description->textEdited(QStringLiteral("Intro"));
    QCoreApplication::processEvents();
    QCOMPARE(flashOf(item)->comp_desc, QStringLiteral("Intro"));
    QCOMPARE(page.steps(), steps + 1);
    page.undo();
    QVERIFY(flashOf(item)->comp_desc.isEmpty());

    // Read again after the undo, which moved the index back. Each edit is then measured from its
    // own starting point.
    steps = page.steps();
    variables->cb_fullscreen->click();
    QCoreApplication::processEvents();
    QVERIFY(flashOf(item)->use_fullscreen);
    QCOMPARE(page.steps(), steps + 1);
    page.undo();
    QVERIFY(!flashOf(item)->use_fullscreen);

    // Every change in the variables editor is one step on the component.
    steps = page.steps();
    variables->fveVarsEditor->addVariable();
    QCoreApplication::processEvents();
    QCOMPARE(flashOf(item)->flash_vars.count(), 1);
    // A variable added in the editor starts with this name; variablesEditorFollowsTheWorkingCopy()
    // recognises the added row by it.
    QCOMPARE(flashOf(item)->flash_vars.at(0).name, QStringLiteral("my_name"));
    QCOMPARE(page.steps(), steps + 1);
    page.undo();
    QCOMPARE(flashOf(item)->flash_vars.count(), 0);

    // Two selected: neither Flash sheet is offered.
    WysiwygComponent *other = page.add(300);
    page.select({item, other});
    // The view made its inspector again.
    general = qobject_cast<InspectorFlash_general *>(page.inspector()->sheet(QStringLiteral("InspectorFlash_general")));
    variables = qobject_cast<InspectorFlash_variables *>(page.inspector()->sheet(QStringLiteral("InspectorFlash_variables")));
    QVERIFY(!general->isActive());
    QVERIFY(!variables->isActive());
    // The selection alone does not replace the inspector: the sheets fetched after the last add()
    // are the ones that become active again.
    page.select({item});
    QVERIFY(general->isActive() && variables->isActive());
}

void TestFlashMovie::variablesEditorFollowsTheWorkingCopy()
{
    Page page;
    WysiwygComponent *first = page.add();
    WysiwygComponent *second = page.add(300);
    flashOf(second)->flash_vars.append(FlashVariable(QStringLiteral("b"), QStringLiteral("2")));
    // The variable was put straight into the component's data, after add() had filled the working
    // copy. Without this second copy the editor would not know of it.
    second->module()->workingCopy()->copyFrom(static_cast<const XmlMapping *>(second->componentData()));
    auto *variables =
        qobject_cast<InspectorFlash_variables *>(page.inspector()->sheet(QStringLiteral("InspectorFlash_variables")));
    UIFlashVariablesEditor *editor = variables->fveVarsEditor;
    page.select({first});
    QCOMPARE(editor->tree()->topLevelItemCount(), 0);
    QVERIFY(editor->isEnabled());
    page.select({second});
    QCOMPARE(editor->tree()->topLevelItemCount(), 1);
    QCOMPARE(editor->tree()->topLevelItem(0)->text(0), QStringLiteral("b"));
    // An edit reaches the movie selected now, and only it.
    editor->addButton()->click();
    QCoreApplication::processEvents();
    QCOMPARE(flashOf(second)->flash_vars.count(), 2);
    QCOMPARE(flashOf(first)->flash_vars.count(), 0);
    // Hidden and shown again, the sheet still edits the selected movie.
    page.canvas.view()->showInspector();
    // Choosing another sheet hides the variables sheet, and choosing it again brings it back with
    // the two rows of the selected movie.
    page.inspector()->selectSheet(page.inspector()->sheet(QStringLiteral("InspectorFlash_general")));
    QCoreApplication::processEvents();
    page.inspector()->selectSheet(variables);
    QCoreApplication::processEvents();
    QCOMPARE(editor->tree()->topLevelItemCount(), 2);
    // Row 0 is "b", the variable the movie had from the start, so after the removal the added
    // "my_name" is left.
    editor->tree()->setCurrentItem(editor->tree()->topLevelItem(0));
    editor->removeButton()->click();
    QCoreApplication::processEvents();
    QCOMPARE(flashOf(second)->flash_vars.count(), 1);
    QCOMPARE(flashOf(second)->flash_vars.at(0).name, QStringLiteral("my_name"));
}

// "away" says how the movie stops being the selected one, and "shown" whether the inspector was
// shown before. The rows without it check that the sheet lets go of the movie even if it never
// became visible.
void TestFlashMovie::staleVariablesSheet_data()
{
    QTest::addColumn<QString>("away");
    QTest::addColumn<bool>("shown");
    QTest::newRow("another kind selected") << "other" << true;
    QTest::newRow("another kind, inspector never shown") << "other" << false;
    QTest::newRow("nothing selected") << "none" << true;
    QTest::newRow("insertion undone") << "undo" << true;
    QTest::newRow("insertion undone, inspector never shown") << "undo" << false;
    QTest::newRow("movie deleted") << "delete" << true;
}

// The variables sheet keeps nothing of a movie that is no longer selected:
// its buttons and rows then change nothing, on no component, and crash not.
void TestFlashMovie::staleVariablesSheet()
{
    QFETCH(QString, away);
    QFETCH(bool, shown);
    Page page;
    WysiwygComponent *box = page.canvas.addBox(500, 20, 60, 60);
    // The box is the component that could wrongly receive an edit; its dump is compared at the
    // end.
    const QString boxBefore = box->componentData()->toXml(QStringLiteral("dump"));
    WysiwygComponent *movie = page.canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataFlash"));
    QVERIFY(movie);
    page.canvas.view()->reinitialize();
    page.select({movie});
    if (shown)
        page.canvas.view()->showInspector();
    auto *variables =
        qobject_cast<InspectorFlash_variables *>(page.inspector()->sheet(QStringLiteral("InspectorFlash_variables")));
    QVERIFY(variables);
    page.inspector()->selectSheet(variables);
    QCoreApplication::processEvents();
    UIFlashVariablesEditor *editor = variables->fveVarsEditor;
    // Gives the movie one variable, so that a row exists which the sheet could keep. It is also
    // the second undo step after the insertion.
    editor->addButton()->click();
    QCoreApplication::processEvents();
    QCOMPARE(flashOf(movie)->flash_vars.count(), 1);

    if (away == QLatin1String("other")) {
        page.select({box});
    } else if (away == QLatin1String("none")) {
        page.select({});
    } else if (away == QLatin1String("undo")) {
        // Two steps back: the first removes the added variable, the second the movie itself, which
        // leaves the box as the only item.
        page.undo();
        page.undo();
        QVERIFY(page.canvas.scene()->componentItems().size() == 1);
    } else {
        page.select({movie});
        page.canvas.scene()->action_removeSelectedComponents();
        QCoreApplication::processEvents();
        QVERIFY(page.canvas.scene()->componentItems().size() == 1);
    }
    // After an undone insertion or a deletion the pointer to the movie must not be used any more,
    // so the movie's data is read again only in the rows where it is still on the scene.
    const bool movieLeft = away == QLatin1String("other") || away == QLatin1String("none");
    // Read after the movie was left, since undo and deletion move the index themselves.
    const int steps = page.steps();

    // Each action is tried twice, by direct call and by button. A disabled button ignores click(),
    // so only the direct call reaches the editor's own handling when nothing is selected.
    editor->addVariable();
    editor->addButton()->click();
    // Normally the list is empty here. If a row had been kept, changing and removing it would try
    // to reach the old movie, and the checks below would show it.
    if (editor->tree()->topLevelItemCount() > 0) {
        editor->tree()->topLevelItem(0)->setText(1, QStringLiteral("changed"));
        editor->tree()->setCurrentItem(editor->tree()->topLevelItem(0));
    }
    editor->removeVariable();
    editor->removeButton()->click();
    variables->cb_fullscreen->click();
    QCoreApplication::processEvents();

    // No undo step may come from these actions, not even one that changes nothing.
    QCOMPARE(page.steps(), steps);
    QCOMPARE(box->componentData()->toXml(QStringLiteral("dump")), boxBefore);
    if (movieLeft) {
        QCOMPARE(flashOf(movie)->flash_vars.count(), 1);
        QVERIFY(!flashOf(movie)->use_fullscreen);
    }
    // What the user sees: no rows of a movie that is not selected, and no
    // control to press.
    QCOMPARE(editor->tree()->topLevelItemCount(), 0);
    QVERIFY(!editor->isEnabled());
}

QTEST_MAIN(TestFlashMovie)
#include "test_flash_movie.moc"
