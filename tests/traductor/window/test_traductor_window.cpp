// The translation editor window over fixture folders: set-up, languages,
// editing, session, closing, release and apply, packages and CSV exchange.
#include "CatalogueMaker.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"
#include "../CanonicalMessages.h"

#include "traductor/exchange/CsvExchange.h"
#include "traductor/model/MessageModel.h"
#include "traductor/model/MessageModelProxy.h"
#include "traductor/model/PhraseModel.h"
#include "traductor/window/QtSpellCheckingTextEdit.h"
#include "traductor/window/UITraductor.h"
#include "traductor/shell/TraductorLauncher.h"
#include "core/installation/InstallationData.h"
#include "project/settings/ApplicationSettings.h"
#include "core/locale/Translators.h"
#include "widgets/lists/LangageChooserDlg.h"
#include "widgets/misc/DetailledView.h"

#include <QLibraryInfo>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Creates the missing folders of the path first, so a fixture can be put straight into a nested
// folder such as the target one. An existing file of that name is emptied and written afresh.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // QVERIFY returns from this helper alone: the failure is recorded, but the calling test goes
    // on without the file and its own later checks may fail too.
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file is flushed and closed when f goes out of scope, so a reader that opens the path
    // after this call sees all the bytes.
    f.write(bytes);
}

// A file that cannot be opened gives an empty array and no failure of its own, so the caller's
// comparison or contains() check is what reports it.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// "Open" stands in two contexts, so a lookup by text alone is ambiguous. The shortcut and the
// font-size message are there to be left out of exports or releases, and the text with quotes and
// a comma puts CSV quoting to the test.
const char englishApp[] =
    "<TS version=\"1.1\" language=\"en\">\n"
    "<context><name>MainWindow</name>\n"
    "<message><source>Open</source><translation>Open</translation></message>\n"
    "<message><source>Save</source><translation>Save</translation></message>\n"
    "<message><source>Ctrl+S</source><translation>Ctrl+S</translation></message>\n"
    "<message><source>font-size: 12px</source><translation>font-size: 12px</translation></message>\n"
    "<message><source>Quote \"me\", please</source><translation>Quote \"me\", please</translation></message>\n"
    "</context>\n"
    "<context><name>Dialog</name>\n"
    "<message><source>Open</source><translation>Open</translation></message>\n"
    "<message><source>Open the file</source><translation>Open the file</translation></message>\n"
    "</context>\n</TS>\n";

// Differs from the English set on purpose. Dialog/Open, the shortcut and the quoted text are
// absent, "Save" is unfinished, and the font-size message is finished, so that its absence from a
// release cannot be put down to a missing translation.
const char frenchApp[] =
    "<TS version=\"1.1\" language=\"fr\">\n"
    "<context><name>MainWindow</name>\n"
    "<message><source>Open</source><translation>Ouvrir</translation></message>\n"
    "<message><source>Save</source><translation type=\"unfinished\">Enregistrer?</translation></message>\n"
    "<message><source>font-size: 12px</source><translation>taille</translation></message>\n"
    "</context>\n"
    "<context><name>Dialog</name>\n"
    "<message><source>Open the file</source><translation>Ouvrir le fichier</translation></message>\n"
    "</context>\n</TS>\n";

// The web set has an English reference and no French one, so a test that needs a French working
// copy of it writes that copy itself.
const char englishWeb[] =
    "<TS version=\"1.1\" language=\"en\"><context><name>Form</name>"
    "<message><source>Send</source><translation>Send</translation></message></context></TS>\n";

// Reference, target and release folders, and the session file.
struct EditorFolders
{
    // The whole tree is deleted with this object. Tests declare the folders before the editor, so
    // the editor is destroyed while its files still exist.
    QTemporaryDir root;
    // The paths returned here end in a slash (the session file aside), because callers append the
    // file name directly.
    QString reference() const { return root.filePath("datas/languages/references/"); }
    // References and releases lie under "datas/", working copies and the session under "data/".
    // ProgramSetting points the installation root and the user's data folder at these two, so the
    // names have to agree with it.
    QString target() const { return root.filePath("data/~internal/translations/target/"); }
    QString release() const { return root.filePath("datas/languages/"); }
    QString session() const { return root.filePath("data/~internal/translations/traductor.xml"); }
    // Only references are written. The target folder does not exist yet, so choosing a language in
    // a test goes through the making of a working copy unless the test puts one there first.
    EditorFolders()
    {
        writeFile(reference() + "app_en.ts", englishApp);
        writeFile(reference() + "app_fr.ts", frenchApp);
        writeFile(reference() + "web_en.ts", englishWeb);
    }
};

// The main window's set-up sequence, over the fixture folders.
UITraductor *openEditor(const EditorFolders &folders, QWidget *parent = nullptr, bool withSession = true)
{
    // The caller owns the window. Where a parent is given as well, the editor has to be destroyed
    // before that parent, or both would delete it.
    auto *editor = new UITraductor(parent);
    // The target chooser lists these in this order, before the languages that are found only as
    // files.
    editor->setPredefinedLanguages({"pt", "es", "de", "it"});
    // Each entry is a label, a bar and a file pattern. The fixture has files for the first and
    // last patterns only, so the two in between also cover sets without any reference.
    editor->setFilesMask({"1/4|app_*.ts", "2/4|quorvel_*.ts", "3/4|qt_help_*.ts", "4/4|web_*.ts"});
    if (withSession)
        editor->setSettingsFilePath(folders.session());
    editor->setSourcePath(folders.reference());
    editor->setTargetPath(folders.target());
    editor->setQmPath(folders.release());
    editor->setDeveloperInterface(true);
    editor->setAdvancedInterface(false);
    // English is a fallback: a source locale that is already set at this point is kept.
    if (editor->sourceLocale().isEmpty())
        editor->setSourceLocale("en");
    // Comes last because it fills the choosers from the folders and masks set above. A test that
    // changes the masks later calls it again and then chooses the target language anew.
    editor->initGui();
    return editor;
}

// Reads the codes stored with the items instead of the shown names, which depend on the interface
// language. The "no language" item comes out as an empty string.
QStringList comboCodes(const QComboBox *box)
{
    QStringList codes;
    for (int i = 0; i < box->count(); ++i)
        codes << box->itemData(i).toString();
    return codes;
}

QModelIndex proxyIndexOf(UITraductor *editor, const QString &context, const QString &source,
                         const QString *comment = nullptr)
{
    // The search runs over the source model, where context and message numbers are known, and the
    // hit is then mapped to the proxy, because the view works with proxy indexes.
    MessageModel *model = editor->sourceModel();
    for (int c = 0; c < model->contextCount(); ++c) {
        if (model->context(c)->name() != context)
            continue;
        // The first match wins. With a null comment any comment will do, so two messages with the
        // same text, such as "Shared" for "menu" and for "button", can only be told apart by
        // passing one.
        for (int m = 0; m < model->context(c)->messageCount(); ++m)
            if (model->context(c)->message(m)->sourceText() == source
                && (!comment || model->context(c)->message(m)->comment() == *comment))
                return editor->proxy()->mapFromSource(model->modelIndex(c, m));
    }
    // An invalid index means that no such message is in the source catalogue; select() turns it
    // into a test failure.
    return QModelIndex();
}

// Moves the current row as a click in the table would. Tests also call it to leave a message they
// have just edited, before they save or look at the stored translation.
void select(UITraductor *editor, const QString &context, const QString &source,
            const QString *comment = nullptr)
{
    const QModelIndex index = proxyIndexOf(editor, context, source, comment);
    // On failure only this helper returns. The test continues with the previous message still
    // current, so the first failure in the log is the one to look at.
    QVERIFY(index.isValid());
    editor->tvSource->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Does nothing unless the environment variable names a folder, so ordinary runs take no pictures.
// When it does run, the widget is left visible, which later steps of the same test then see.
void maybeGrab(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("PAVOLINE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    widget->show();
    // Gives the event loop a moment to lay out and paint the window before its picture is taken.
    QTest::qWait(50);
    // The folder has to exist already: save() does not create it, and its result is not checked.
    widget->grab().save(folder + "/" + name + ".png");
}

// The tool tip is compared as shown, so the button is found only while its tip has exactly this
// text. If none matches, or the button is disabled, nothing happens here and the checks after the
// call have to notice.
void clickButton(UITraductor *editor, const QString &toolTip)
{
    for (QToolButton *button : editor->findChildren<QToolButton *>())
        if (button->toolTip() == toolTip)
            button->click();
}

void clickRelease(UITraductor *editor)
{
    clickButton(editor, QStringLiteral("Release and Apply Target"));
}

// The edit's clipboard operations, reached as copy and paste reach them.
class OpenTextEdit : public QtSpellCheckingTextEdit
{
public:
    using QtSpellCheckingTextEdit::createMimeDataFromSelection;
    using QtSpellCheckingTextEdit::insertFromMimeData;
};

// Does what the main window's retranslateApplication does with the release
// folder: loads its catalogues and makes the language current.
class ShellStandIn : public QWidget
{
    Q_OBJECT
public:
    // Records the requests in order. Comparing the whole list with one entry therefore also proves
    // that the switch was asked for once.
    QStringList languages;
    // Has to be set before the editor applies a language, since the slot below builds the
    // catalogue path from it.
    QString releaseFolder;
public slots:
    // The tests make no connection to this slot. Being the editor's parent is enough for the shell
    // to be called, so the slot's name and argument have to stay as they are.
    void retranslateApplication(const QString &lang)
    {
        languages << lang;
        // The path ends in "app_" because the language code completes it: for "fr" the file is
        // app_fr.qm in the release folder. Loading comes before the switch, so that the language
        // made current already has its new texts.
        reloadTranslations({releaseFolder + "app_"});
        setCurrentLanguage(lang);
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in "_data"
// supplies the rows for the one it is named after. Each editor test builds its own folders and
// window, but the current language and the data folders belong to the whole process, so the tests
// that change them set them back at their end.
class TestTraductorWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void formHasEveryWidget();
    void initGuiListsLanguages();
    void newLanguageStartsFromEnglish();
    void addedLanguageWithoutLocaleDataKeepsItsCode();
    void selectingEditingAndSaving();
    void everyFieldComesBackAsLconvertKeepsIt_data();
    void everyFieldComesBackAsLconvertKeepsIt();
    void editingALengthVariantKeepsTheOthers();
    void guessesForTheSelectedMessage();
    void sessionRoundTrip();
    void closingWithChanges();
    void busyWindowRefusesToClose();
    void releaseAndApply();
    void applyTargetShowsWhatWasTranslated();
    void packagesHoldTheWorkingCopies();
    void csvExportAndImport();
    void excludedSourceTexts_data();
    void excludedSourceTexts();
    void clipboardFormat();
    void openedFromTheProgram_data();
    void openedFromTheProgram();
    void windowFitsWhatItShows();
    void sitesTextsAreOfferedToTranslators();
    void releaseKeepsTheShippedSiteTexts_data();
    void releaseKeepsTheShippedSiteTexts();
    void followsALanguageSwitch();
};

// Runs once, before the first test. With the C locale as default, numbers formatted through it do
// not depend on the machine the tests run on.
void TestTraductorWindow::initTestCase()
{
    // The English catalogue must not change what the tests read.
    QLocale::setDefault(QLocale::c());
}

// Checks what the constructor alone sets up, with no folders, masks or initGui. The names matter
// because other code, this test included, finds the objects by them.
void TestTraductorWindow::formHasEveryWidget()
{
    UITraductor editor;
    // The list mixes actions, pages and widgets, so the search below asks for plain QObject. The
    // name is passed as the failure message to show which one is missing.
    for (const char *name : {"aSave", "aTraductor", "aSettings", "aExport", "aSeparator", "lInformations", "swPages",
                             "wTraductor", "cbShowFinished", "cbShowContext", "pbClearContext", "cbContext",
                             "leSearch", "pbClearSearch", "lCurrentContextInfos", "cbMasks", "sTraductor", "tvSource",
                             "gbTranslation", "teTargetSourceText", "teSourceTranslation", "cbFinished",
                             "teTargetTranslation", "tvGuesses", "wSettings", "cbTSSource", "cbTSTarget",
                             "pbAddLanguage", "cbDeveloperInterface", "cbAdvancedInterface", "gbStatisticsInfos",
                             "pbAppExport", "pbAppImport", "pbWebExport", "pbWebImport", "cbExportImportCSV",
                             "wExport", "lwExport", "pbDelete", "toolBar"})
        QVERIFY2(editor.findChild<QObject *>(name), name);
    QCOMPARE(editor.objectName(), QStringLiteral("UITraductor"));
    QVERIFY(!editor.aSave->isEnabled());
    QVERIFY(editor.cbExportImportCSV->isChecked());
    // A bare editor shows the translation page. Once initGui has run without a target language,
    // the settings page is shown instead, as initGuiListsLanguages checks.
    QCOMPARE(editor.swPages->currentWidget(), editor.wTraductor);
    QVERIFY(editor.aSeparator->isSeparator());
    // No spelling language is attached to the document until setSpellLanguage is called.
    QVERIFY(editor.teSourceTranslation->document()->property("spellLanguage").toString().isNull());
}

void TestTraductorWindow::initGuiListsLanguages()
{
    EditorFolders folders;
    // Both files hold the French fixture, whose language attribute says "fr". The chooser still
    // has to offer pt_BR and de, which shows that the code is taken from the file name and not
    // from the content.
    writeFile(folders.target() + "app_pt_BR.ts", frenchApp);
    writeFile(folders.target() + "app_de.ts", frenchApp);
    ScriptedAnswerer answers;
    std::unique_ptr<UITraductor> editor(openEditor(folders));
    // Three reference files give two entries: app_en and web_en share one language, which is
    // listed once.
    QCOMPARE(comboCodes(editor->cbTSSource), (QStringList{"en", "fr"}));
    // One rule for a file's language: pt_BR, not BR; a predefined one listed once.
    QCOMPARE(comboCodes(editor->cbTSTarget), (QStringList{"", "pt", "es", "de", "it", "pt_BR"}));
    QCOMPARE(editor->sourceLocale(), QStringLiteral("en"));
    QCOMPARE(editor->targetLocale(), QString());
    // Without a target language there is nothing to translate, so the window starts on its
    // settings, with the action that leads to the translation page out of sight.
    QCOMPARE(editor->swPages->currentWidget(), editor->wSettings);
    QVERIFY(!editor->aTraductor->isVisible());
    QCOMPARE(editor->lTarget->text(), QStringLiteral("Target : None"));
    // No answer needed: nothing was modified.
    QCOMPARE(answers.asked().size(), 0);
}

void TestTraductorWindow::newLanguageStartsFromEnglish()
{
    EditorFolders folders;
    ScriptedAnswerer answers;
    std::unique_ptr<UITraductor> editor(openEditor(folders, nullptr, false));
    // No German reference and no working copy exist, so this call has to create the copy from the
    // English catalogue.
    QVERIFY(editor->setTargetLocale("de"));
    const QString copy = folders.target() + "app_de.ts";
    QVERIFY(QFile::exists(copy));
    // The copy is read back by a separate model, so the checks are about the file on disk and not
    // about what the editor holds in memory.
    MessageModel check;
    QVERIFY(check.load(copy));
    QCOMPARE(check.language(), QLocale::German);
    QCOMPARE(check.finishedCount(), 0);
    // English texts left in as translations would look like finished German, so every message has
    // to start out empty.
    for (MessageIterator it(&check); it.current(); it.next())
        QVERIFY(it.current()->translation().isEmpty());
    // The attribute is rewritten along with the copy; the English original says "en".
    QVERIFY(readFile(copy).contains("language=\"de\""));
    // A working copy is never replaced by its reference again.
    writeFile(folders.target() + "app_fr.ts", "<TS language=\"fr\"><context><name>X</name><message><source>Own</source>"
                                              "<translation>Mine</translation></message></context></TS>");
    QVERIFY(editor->setTargetLocale("fr"));
    // "Own" in context "X" exists only in the working copy written above, while the French
    // reference has other messages. Finding it shows which of the two files was opened.
    QVERIFY(editor->targetModel()->findMessage("X", "Own"));
    // The copy has one message and it is finished, hence 100.00%. The "1/4" belongs to the first
    // of the four masks.
    QCOMPARE(editor->lInformations->text(), QStringLiteral("Translation from English to French (1/4, 100.00%)"));
    // An empty target is a valid choice meaning "none" and succeeds, unlike an empty source
    // locale, which is refused. The percentage then has to be a plain 0, although there is no
    // message to count.
    QVERIFY(editor->setTargetLocale(""));
    QCOMPARE(editor->finishedPercent(), 0.0);
}

// "Add a language..." offers the languages Qt has no locale data for by
// their own code, and no "C"; the one chosen starts its working copy under
// that code.
void TestTraductorWindow::addedLanguageWithoutLocaleDataKeepsItsCode()
{
    EditorFolders folders;
    ScriptedAnswerer answers;
    QStringList offered;
    answers.push([&offered](const ModalQuestion &question) {
        // The answer runs while the dialog is open. Any other dialog is rejected, so an unexpected
        // question ends at once instead of blocking the test.
        auto *chooser = qobject_cast<LangageChooserDlg *>(question.dialog);
        if (!chooser)
            return ModalAnswer{QDialog::Rejected, {}, {}};
        for (int i = 0; i < chooser->list()->count(); ++i) {
            QListWidgetItem *item = chooser->list()->item(i);
            offered << item->data(Qt::UserRole).toString();
            // The choice is made in passing, while the loop goes on to collect the remaining
            // codes. If "sm" were not offered, the target locale checked below would be wrong.
            if (offered.last() == QLatin1String("sm"))
                chooser->list()->setCurrentItem(item);
        }
        chooser->accept();
        return ModalAnswer{chooser->result(), {}, {}};
    });
    std::unique_ptr<UITraductor> editor(openEditor(folders, nullptr, false));
    editor->pbAddLanguage->click();
    // One click leads to one dialog; a warning or a second question would raise the count.
    QCOMPARE(answers.asked().size(), 1);
    QVERIFY(!offered.contains(QStringLiteral("C"), Qt::CaseInsensitive));
    // "de" is the ordinary case among languages that Qt has no locale data for. The count of
    // exactly one catches duplicates as well as gaps.
    for (const char *code : {"sm", "ay", "ie", "ik", "de"})
        QVERIFY2(offered.count(QLatin1String(code)) == 1, code);
    QCOMPARE(editor->targetLocale(), QStringLiteral("sm"));
    // Both the file name and the attribute inside have to carry "sm". A code passed through a
    // locale without data could come back as something else.
    const QByteArray copy = readFile(folders.target() + "app_sm.ts");
    QVERIFY2(copy.contains("language=\"sm\""), copy.left(200).constData());
}

void TestTraductorWindow::selectingEditingAndSaving()
{
    EditorFolders folders;
    ScriptedAnswerer answers;
    std::unique_ptr<UITraductor> editor(openEditor(folders, nullptr, false));
    // French has a reference, so the working copy is made from it and opened unchanged. That is
    // why saving is still disabled on the next line.
    QVERIFY(editor->setTargetLocale("fr"));
    QVERIFY(!editor->aSave->isEnabled());
    // A message the target lacks is added, unfinished and empty, on selection.
    select(editor.get(), "Dialog", "Open");
    const MessageNode *added = editor->targetModel()->findMessage("Dialog", "Open");
    QVERIFY(added);
    QCOMPARE(added->entry().type(), CatalogEntry::Unfinished);
    // Adding the missing message already counts as a change, before anything is typed.
    QVERIFY(editor->aSave->isEnabled());
    QVERIFY(editor->teTargetTranslation->isEnabled());
    // The spaces at both ends have to survive in memory and in the file, so neither may trim the
    // text.
    editor->teTargetTranslation->setPlainText("  Ouvrir (dialogue)  ");
    // click() goes the way a user does and emits the clicked signal, which setting the check state
    // from code would not.
    editor->cbFinished->click();
    QVERIFY(editor->cbFinished->isChecked());
    select(editor.get(), "MainWindow", "Save");
    QCOMPARE(editor->targetModel()->findMessage("Dialog", "Open")->translation(), QStringLiteral("  Ouvrir (dialogue)  "));
    // The source box follows the selection and shows the English text of the newly selected
    // message.
    QCOMPARE(editor->teSourceTranslation->toPlainText(), QStringLiteral("Save"));
    QVERIFY(editor->saveTranslation());
    QVERIFY(!editor->aSave->isEnabled());
    const QByteArray saved = readFile(folders.target() + "app_fr.ts");
    // The tag has no type attribute, which is how TS marks a finished message, so the click on the
    // check box reached the file as well.
    QVERIFY(saved.contains("<translation>  Ouvrir (dialogue)  </translation>"));
    // The reference is untouched.
    QCOMPARE(readFile(folders.reference() + "app_fr.ts"), QByteArray(frenchApp));
}

// A catalogue with every kind of field Qt's tools keep, in a language
// (%1) whose plural rules may be Qt's or not.
const char everyFieldFixture[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
    "<TS version=\"2.1\" language=\"%1\" sourcelanguage=\"en\">\n"
    "<dependencies>\n<dependency catalog=\"qtbase_%1\"/>\n</dependencies>\n"
    "<extra-po-header-language>%1</extra-po-header-language>\n"
    "<context>\n    <name>Ctx</name>\n"
    "    <message id=\"msg.open\">\n"
    "        <location filename=\"src/a.cpp\" line=\"10\"/>\n"
    "        <location filename=\"src/b.cpp\" line=\"20\"/>\n"
    "        <location filename=\"src/a.cpp\" line=\"30\"/>\n"
    "        <source>Open</source>\n        <oldsource>Open file</oldsource>\n"
    "        <comment>verb</comment>\n        <oldcomment>old verb</oldcomment>\n"
    "        <extracomment>Shown in the File menu</extracomment>\n"
    "        <translatorcomment>Short form chosen</translatorcomment>\n"
    "        <translation type=\"unfinished\" variants=\"yes\">\n"
    "            <lengthvariant>Open the whole file</lengthvariant>\n"
    "            <lengthvariant>Open</lengthvariant>\n        </translation>\n"
    "        <userdata>kept by another tool</userdata>\n"
    "        <extra-po-flags>c-format</extra-po-flags>\n"
    "        <extra-po-msgctxt_old>old</extra-po-msgctxt_old>\n"
    "    </message>\n"
    "    <message numerus=\"yes\">\n        <location filename=\"src/a.cpp\" line=\"40\"/>\n"
    "        <source>%n files</source>\n        <translation>\n"
    "            <numerusform variants=\"yes\">\n                <lengthvariant>%n long files</lengthvariant>\n"
    "                <lengthvariant>%n f</lengthvariant>\n            </numerusform>\n"
    "            <numerusform>%n more files</numerusform>\n        </translation>\n    </message>\n"
    // A plural message none of whose forms is translated yet.
    "    <message numerus=\"yes\">\n        <source>Shown and %n more</source>\n"
    "        <translation type=\"unfinished\">\n            <numerusform></numerusform>\n        </translation>\n"
    "    </message>\n"
    // A message gone from the code, then two sharing its text, told
    // apart by their comments.
    "    <message>\n        <source>Shared</source>\n        <comment>old</comment>\n"
    "        <translation type=\"vanished\">Staré</translation>\n    </message>\n"
    "    <message>\n        <source>Shared</source>\n        <comment>menu</comment>\n"
    "        <translation type=\"unfinished\"></translation>\n    </message>\n"
    "    <message>\n        <source>Shared</source>\n        <comment>button</comment>\n"
    "        <translation type=\"unfinished\"></translation>\n    </message>\n"
    "    <message>\n        <source>Padded</source>\n        <translation> padded </translation>\n    </message>\n"
    "    <message>\n        <source>Edited</source>\n        <translation type=\"unfinished\"></translation>\n"
    "    </message>\n"
    "    <message>\n        <source>Gone</source>\n        <translation type=\"vanished\">Pryč</translation>\n"
    "    </message>\n"
    "    <message>\n        <source>Old</source>\n        <translation type=\"obsolete\">Staré</translation>\n"
    "    </message>\n"
    "</context>\n</TS>\n";

// Two formats times three languages give six rows.
void TestTraductorWindow::everyFieldComesBackAsLconvertKeepsIt_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("code");
    // Samoan and Aymara have no locale data in Qt; Polish has three forms.
    for (const char *format : {"ts", "xlf"})
        for (const char *code : {"sm", "ay", "pl"})
            QTest::addRow("%s, %s", format, code) << QString::fromLatin1(format) << QString::fromLatin1(code);
}

// A file lconvert made, opened in the editor, looked through, one message
// translated and saved: everything else comes back as lconvert's own round
// trip gives it. TS is the editor's own format, opened in its window; XLIFF
// goes through its catalogue model.
void TestTraductorWindow::everyFieldComesBackAsLconvertKeepsIt()
{
    QFETCH(QString, format);
    QFETCH(QString, code);
    // The lconvert of the Qt installation in use is taken, not one found on the search path, so
    // tool and library belong together.
    const QString lconvert = QLibraryInfo::path(QLibraryInfo::BinariesPath) + "/lconvert";
    REQUIRE_TOOL(lconvert);
    QTemporaryDir dir;
    const QString fixture = dir.filePath("fixture.ts");
    // arg() replaces every %1 with the language code and leaves the %n of the plural texts alone,
    // as it is not a numbered place marker.
    writeFile(fixture, QString::fromUtf8(everyFieldFixture).arg(code).toUtf8());
    const QString input = dir.filePath("app_" + code + "." + format);
    // The first run turns the fixture into the tested format, the second turns that file back into
    // TS. What lconvert loses on this way is then missing from the reference too, and the editor
    // is not blamed for it.
    TestTools::RunResult run = TestTools::run(lconvert, {"-i", fixture, "-o", input});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QString reference = dir.filePath("reference.ts");
    run = TestTools::run(lconvert, {"-i", input, "-o", reference});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // Spaces at both ends: the text is joined to others on screen.
    const QString typed = QString::fromUtf8(" Upraveno : ");

    QString oursAsTs;
    if (format == "ts") {
        EditorFolders folders;
        // The English set lists only the messages still in use. The vanished and obsolete ones of
        // the fixture cannot be selected in the editor, yet they have to be in the saved file.
        writeFile(folders.reference() + "app_en.ts",
                  "<TS version=\"2.1\" language=\"en\"><context><name>Ctx</name>"
                  "<message><source>Open</source><comment>verb</comment><translation>Open</translation></message>"
                  "<message numerus=\"yes\"><source>%n files</source><translation><numerusform>%n file</numerusform>"
                  "<numerusform>%n files</numerusform></translation></message>"
                  "<message><source>Padded</source><translation>Padded</translation></message>"
                  "<message><source>Edited</source><translation>Edited</translation></message>"
                  "<message numerus=\"yes\"><source>Shown and %n more</source><translation><numerusform>Shown and "
                  "%n more</numerusform><numerusform>Shown and %n more</numerusform></translation></message>"
                  "<message><source>Shared</source><comment>menu</comment><translation>Shared</translation></message>"
                  "<message><source>Shared</source><comment>button</comment><translation>Shared</translation>"
                  "</message></context></TS>\n");
        // Written before the language is chosen, so the editor opens this file as its working copy
        // instead of making a new one.
        writeFile(folders.target() + "app_" + code + ".ts", readFile(input));
        ScriptedAnswerer answers;
        std::unique_ptr<UITraductor> editor(openEditor(folders, nullptr, false));
        QVERIFY(editor->setTargetLocale(code));
        // The translator looks at every message, then translates one.
        for (const char *source : {"Open", "%n files", "Padded", "Edited"})
            select(editor.get(), "Ctx", source);
        // The loop above ended on "Edited", so the text goes into that message. The three before
        // it were only looked at and have to stay as they were.
        editor->teTargetTranslation->setPlainText(typed);
        // Each of the two messages sharing a text gets its own words.
        for (const QString comment : {"menu", "button"}) {
            // Both messages have the same context and text. Without the comment the search would
            // return the "menu" one twice, and "button" would stay empty.
            select(editor.get(), "Ctx", "Shared", &comment);
            editor->teTargetTranslation->setPlainText("Sdílené " + comment);
        }
        // Every plural form the language has is typed in its own tab.
        select(editor.get(), "Ctx", "Shown and %n more");
        QStringList forms;
        for (int form = 0; form < editor->tbPluralForms->count(); ++form) {
            // The edit box is shared by the tabs, so the tab has to be current before its text is
            // set. The number at the end of each text differs by form, which would show up any
            // mix-up between tabs.
            editor->tbPluralForms->setCurrentIndex(form);
            forms << "Zobrazeno a %n dalších " + QString::number(form + 1);
            editor->teTargetTranslation->setPlainText(forms.last());
        }
        // isHidden() is used because the window is not shown here: isVisible() would be false in
        // either case. A language with a single form needs no tabs.
        QCOMPARE(!editor->tbPluralForms->isHidden(), forms.size() > 1);
        // Leaves the plural message before saving, so the last form typed is also covered.
        select(editor.get(), "Ctx", "Open");
        QVERIFY(editor->saveTranslation());
        oursAsTs = folders.target() + "app_" + code + ".ts";
        // The number of messages is compared first, so a lost or added one is reported as such and
        // not as a long difference between lists.
        QCOMPARE(canonicalMessages(oursAsTs).size(), canonicalMessages(reference).size());
        // The expected list is lconvert's own result with just the typed texts put in. Each
        // pattern includes the empty translation, so a message that already has one is not
        // changed.
        QStringList expected = canonicalMessages(reference).replaceInStrings(
            "source=Edited ; translation= ;", "source=Edited ; translation=" + typed + " ;");
        for (const QString comment : {"menu", "button"})
            expected.replaceInStrings("comment=" + comment + " ; id= ; numerus= ; source=Shared ; translation= ;",
                                      "comment=" + comment + " ; id= ; numerus= ; source=Shared ; translation=Sdílené "
                                          + comment + " ;");
        const QStringList plural = expected.filter("source=Shown and %n more ;");
        // The next check takes the number of forms from this line, so there has to be exactly one.
        // A bar separates the forms: three empty ones read "forms=||", two bars plus one.
        QCOMPARE(plural.size(), 1);
        // As many tabs as lconvert keeps forms for the language.
        QCOMPARE(forms.size(), plural.first().section("forms=", 1).count('|') + 1);
        // The pattern needs nothing but bars up to the end of the line, so it fits forms that are
        // all empty. With three forms "forms=||" becomes the three typed texts joined by bars,
        // while the translated forms of "%n files" stay.
        expected.replaceInStrings(QRegularExpression("forms=[|]*$"), "forms=" + forms.join('|'));
        QCOMPARE(canonicalMessages(oursAsTs), expected);
        // The TS rows end here. What follows is for XLIFF, where no window is opened.
        return;
    }
    MessageModel model;
    QVERIFY2(model.load(input), qPrintable(model.errorString()));
    MessageNode *edited = model.findMessage("Ctx", "Edited");
    QVERIFY(edited);
    // Changes the one message through the model directly, with the same text the TS rows type into
    // the box.
    edited->setTranslation(typed);
    const QString ours = dir.filePath("ours.xlf");
    QVERIFY2(model.save(ours), qPrintable(model.errorString()));
    oursAsTs = dir.filePath("ours.ts");
    // The saved XLIFF goes through lconvert once more, so both sides are compared as TS written by
    // the same tool.
    run = TestTools::run(lconvert, {"-i", ours, "-o", oursAsTs});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QStringList expected = canonicalMessages(reference).replaceInStrings(
        "source=Edited ; translation= ;", "source=Edited ; translation=" + typed + " ;");
    QCOMPARE(canonicalMessages(oursAsTs), expected);
}

// A message with a long and a short form: the box shows the long one, and
// what the translator types (after emptying the box) replaces it alone.
void TestTraductorWindow::editingALengthVariantKeepsTheOthers()
{
    EditorFolders folders;
    // This working copy holds a single message. Selecting Dialog/Open later therefore adds a
    // second one, and the saved file is filtered by source text before it is checked.
    writeFile(folders.target() + "app_fr.ts",
              "<TS version=\"2.1\" language=\"fr\"><context><name>Dialog</name>"
              "<message><source>Open the file</source><translation type=\"unfinished\" variants=\"yes\">"
              "<lengthvariant>Ouvrir le fichier entier</lengthvariant><lengthvariant>Ouvrir</lengthvariant>"
              "</translation></message></context></TS>\n");
    ScriptedAnswerer answers;
    std::unique_ptr<UITraductor> editor(openEditor(folders, nullptr, false));
    QVERIFY(editor->setTargetLocale("fr"));
    select(editor.get(), "Dialog", "Open the file");
    QCOMPARE(editor->teTargetTranslation->toPlainText(), QStringLiteral("Ouvrir le fichier entier"));
    editor->teTargetTranslation->setFocus();
    // Select all and Backspace leave the box empty for a moment. If that were taken for a cleared
    // translation, the short form would be lost along with the long one.
    QTest::keyClick(editor->teTargetTranslation, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor->teTargetTranslation, Qt::Key_Backspace);
    QTest::keyClicks(editor->teTargetTranslation, "Ouvrir tout le fichier");
    select(editor.get(), "Dialog", "Open");
    QVERIFY(editor->saveTranslation());
    const QStringList saved = canonicalMessages(folders.target() + "app_fr.ts");
    const QStringList edited = saved.filter("source=Open the file ;");
    QCOMPARE(edited.size(), 1);
    // The new text takes the first place, where the long form was, and "Ouvrir" keeps the second.
    // Swapping them would change which one the box shows.
    QVERIFY2(edited.first().contains("variants:Ouvrir tout le fichier|Ouvrir"), qPrintable(edited.first()));
}

// Selecting a message fills the list of guesses. In a row, column 1 has the suggested translation
// and column 2 the label that begins with "Guess (".
void TestTraductorWindow::guessesForTheSelectedMessage()
{
    EditorFolders folders;
    ScriptedAnswerer answers;
    std::unique_ptr<UITraductor> editor(openEditor(folders, nullptr, false));
    QVERIFY(editor->setTargetLocale("fr"));
    select(editor.get(), "Dialog", "Open the file");
    QVERIFY(editor->guessesModel()->rowCount() >= 1);
    QCOMPARE(editor->guessesModel()->index(0, 1).data().toString(), QStringLiteral("Ouvrir le fichier"));
    QVERIFY(editor->guessesModel()->index(0, 2).data().toString().startsWith("Guess ("));
    // All contexts are listed, not only the one the context chooser fell on.
    QCOMPARE(editor->tvSource->rootIndex(), QModelIndex());
    // The rows at the top level are the contexts, MainWindow and Dialog. A view rooted in one of
    // them would hide the messages of the other.
    QCOMPARE(editor->proxy()->rowCount(), 2);
    editor->setAdvancedInterface(true);
    editor->aTraductor->trigger();
    for (DetailledView *view : editor->findChildren<DetailledView *>())
        view->setDetailled(true);
    // Only the pictures need this size, so that they come out alike from run to run.
    editor->resize(530, 785);
    maybeGrab(editor.get(), "traductor_translation_page");
    editor->aSettings->trigger();
    // The totals are on the settings page, so the page is changed before they are read.
    QVERIFY(editor->lSourceTotalWords->text().startsWith("Total words for 'English'"));
    maybeGrab(editor.get(), "traductor_settings_page");
}

void TestTraductorWindow::sessionRoundTrip()
{
    EditorFolders folders;
    ScriptedAnswerer answers;
    {
        // The inner block destroys the first editor before the session file is read, so what is
        // written on the way out is included.
        std::unique_ptr<UITraductor> editor(openEditor(folders));
        QVERIFY(editor->setTargetLocale("fr"));
        editor->cbShowContext->setChecked(false);
        select(editor.get(), "Dialog", "Open the file");
    }
    const QByteArray stored = readFile(folders.session());
    // The exact text is compared, because element names and the "val" attribute are what a later
    // run reads back. Renaming one would make existing sessions lose that setting.
    QVERIFY(stored.contains("<Session"));
    QVERIFY(stored.contains("<TargetLocale val=\"fr\"/>"));
    QVERIFY(stored.contains("<ShowContext val=\"false\"/>"));
    QVERIFY(stored.contains("<Mask val=\"app_*.ts\"/>"));
    QVERIFY(stored.contains("<SourceText val=\"Open the file\"/>"));
    // A second editor over the same folders gets no language or message from the test, so what it
    // shows comes from the session.
    std::unique_ptr<UITraductor> again(openEditor(folders));
    QCOMPARE(again->targetLocale(), QStringLiteral("fr"));
    QVERIFY(!again->cbShowContext->isChecked());
    // The unticked "show context" has to act on the table as well as on the check box: column 1 is
    // hidden.
    QVERIFY(again->tvSource->isColumnHidden(1));
    // The view's current index belongs to the proxy and has to be mapped back before the source
    // model can find its message.
    const MessageNode *current =
        again->sourceModel()->messageNode(again->proxy()->mapToSource(again->tvSource->currentIndex()));
    QVERIFY(current);
    QCOMPARE(current->sourceText(), QStringLiteral("Open the file"));
    // A session with another root keeps the defaults.
    writeFile(folders.session(), "<Other><TargetLocale val=\"de\"/></Other>");
    std::unique_ptr<UITraductor> third(openEditor(folders));
    // The file does name a target locale, but under another root element, so nothing from it may
    // be taken over.
    QCOMPARE(third->targetLocale(), QString());
    QVERIFY(third->cbShowFinished->isChecked());
}

void TestTraductorWindow::closingWithChanges()
{
    EditorFolders folders;
    ScriptedAnswerer answers;
    // A close that is accepted deletes the window, so the test only watches it. An owning pointer
    // would delete it a second time.
    QPointer<UITraductor> editor(openEditor(folders, nullptr, false));
    QVERIFY(editor->setTargetLocale("fr"));
    editor->show();
    select(editor.data(), "MainWindow", "Open");
    editor->teTargetTranslation->setPlainText("Ouvrir!");
    select(editor.data(), "MainWindow", "Save");
    QVERIFY(editor->isTranslationModified());
    // Yes, but the working copy cannot be written (a folder took its name):
    // the window stays open with the edits.
    const QString copy = folders.target() + "app_fr.ts";
    // The copy is removed so that a folder can take its name. That folder is not empty either, so
    // it cannot simply be replaced by a file.
    QVERIFY(QFile::remove(copy));
    QVERIFY(QDir().mkpath(copy + "/blocker"));
    // The question appears inside close() and blocks it, so its answer has to be queued
    // beforehand.
    answers.pushCode(QDialogButtonBox::Yes);
    QVERIFY(!editor->close());
    QVERIFY(editor);
    QVERIFY(editor->isTranslationModified());
    // The last dialog is the error and not the question, so the failed save was reported before
    // the close was given up.
    QCOMPARE(answers.asked().last().text, QStringLiteral("Can't save current translation"));
    // No: the changes are dropped and the window goes.
    answers.pushCode(QDialogButtonBox::No);
    QVERIFY(editor->close());
    // The deletion may wait for the event loop, which QTRY_VERIFY keeps running while it checks.
    QTRY_VERIFY(editor.isNull());
}

void TestTraductorWindow::busyWindowRefusesToClose()
{
    EditorFolders folders;
    ScriptedAnswerer answers;
    QPointer<UITraductor> editor(openEditor(folders, nullptr, false));
    QVERIFY(editor->setTargetLocale("fr"));
    // Marks the translation as changed without any edit, which is enough to bring up the save
    // question.
    editor->setTranslationModified(true);
    // Both flags start with the value that fails the test, so it cannot pass when the question was
    // not asked.
    bool closedWhileBusy = true;
    bool enabledWhileBusy = true;
    // The save question comes while the language change runs: a close
    // asked for then must not delete the models under it.
    answers.push([&](const ModalQuestion &) {
        enabledWhileBusy = editor->isEnabled();
        // The language change is still on the call stack here. A close that went through would
        // delete the window it is about to return to.
        closedWhileBusy = editor->close();
        ModalAnswer answer;
        answer.code = QDialogButtonBox::No;
        return answer;
    });
    QVERIFY(editor->setTargetLocale("de"));
    QVERIFY(editor);
    QVERIFY(!closedWhileBusy);
    QVERIFY(!enabledWhileBusy);
    // The lock has to be released after the change, or the user would be left with a dead window.
    QVERIFY(editor->isEnabled());
    QCOMPARE(editor->targetLocale(), QStringLiteral("de"));
    // The window was never closed, and a QPointer does not own what it watches, so the test
    // deletes it.
    delete editor.data();
}

void TestTraductorWindow::releaseAndApply()
{
    EditorFolders folders;
    ScriptedAnswerer answers;
    // Declared before the editor it is the parent of, so the editor is destroyed first and
    // detaches itself from the shell.
    ShellStandIn shell;
    shell.releaseFolder = folders.release();
    setSupportedLanguages({"en", "fr"});
    std::unique_ptr<UITraductor> editor(openEditor(folders, &shell, false));
    QVERIFY(editor->setTargetLocale("fr"));
    QSignalSpy apply(editor.get(), &UITraductor::applyTranslationRequested);
    // Kept to show that a release writes its results elsewhere and leaves the translator's file as
    // it was, byte for byte.
    const QByteArray workingBefore = readFile(folders.target() + "app_fr.ts");

    // Release only the first set (the others have no working copy).
    editor->setFilesMask({"1/4|app_*.ts"});
    // The shorter list of masks takes effect through initGui, after which French is chosen again.
    editor->initGui();
    QVERIFY(editor->setTargetLocale("fr"));
    const QString qm = folders.release() + "app_fr.qm";
    // Stays loaded during the second release further down, which puts the replacing of a file in
    // use to the test.
    QTranslator loaded;
    clickRelease(editor.get());
    QCOMPARE(apply.count(), 1);
    QCOMPARE(apply.first().first().toString(), QStringLiteral("fr"));
    QCOMPARE(shell.languages, QStringList{"fr"});
    // Once the shell has switched, the interface text is French.
    QCOMPARE(translateText("MainWindow", "Open"), QStringLiteral("Ouvrir"));
    QVERIFY(loaded.load(qm));
    QCOMPARE(loaded.translate("MainWindow", "Open"), QStringLiteral("Ouvrir"));
    // Unfinished falls back to English; "font-size" messages are left out.
    QCOMPARE(loaded.translate("MainWindow", "Save"), QStringLiteral("Save"));
    // An empty result means that the released file has no such message, although the working copy
    // has it finished. Such texts are style settings, not words.
    QCOMPARE(loaded.translate("MainWindow", "font-size: 12px"), QString());
    QCOMPARE(readFile(folders.target() + "app_fr.ts"), workingBefore);
    // Releasing again over the loaded file replaces it by rename.
    clickRelease(editor.get());
    // The translator loaded before the second release still answers, so the old content was not
    // overwritten under it. The new file is then read by a fresh translator.
    QCOMPARE(loaded.translate("MainWindow", "Open"), QStringLiteral("Ouvrir"));
    QTranslator reloaded;
    QVERIFY(reloaded.load(qm));
    QCOMPARE(reloaded.translate("Dialog", "Open the file"), QStringLiteral("Ouvrir le fichier"));
    // The current language is shared by the whole program, and later tests read the interface in
    // English.
    setCurrentLanguage("en");
}

// "Apply Target" right after translating shows the translation: what is
// translated in French, the rest in English, never a key.
void TestTraductorWindow::applyTargetShowsWhatWasTranslated()
{
    EditorFolders folders;
    ScriptedAnswerer answers;
    ShellStandIn shell;
    shell.releaseFolder = folders.release();
    setSupportedLanguages({"en", "fr"});
    std::unique_ptr<UITraductor> editor(openEditor(folders, &shell, false));
    editor->setFilesMask({"1/4|app_*.ts"});
    editor->initGui();
    QVERIFY(editor->setTargetLocale("fr"));
    // No released file exists yet, and the shell loads from this folder only. French text after
    // the click therefore has to come from what the button itself produced.
    QVERIFY(!QFile::exists(folders.release() + "app_fr.qm"));
    clickButton(editor.get(), QStringLiteral("Apply Target"));
    QCOMPARE(shell.languages, QStringList{"fr"});
    QCOMPARE(translateText("MainWindow", "Open"), QStringLiteral("Ouvrir"));
    // "Save" is unfinished in French, so its English text is shown and not the draft
    // "Enregistrer?".
    QCOMPARE(translateText("MainWindow", "Save"), QStringLiteral("Save"));
    setCurrentLanguage("en");
}

void TestTraductorWindow::packagesHoldTheWorkingCopies()
{
    REQUIRE_TOOL(TestTools::python3());
    EditorFolders folders;
    // Gives the second set a working copy too, so that the package has more than one file to hold.
    writeFile(folders.target() + "web_fr.ts", englishWeb);
    ScriptedAnswerer answers;
    std::unique_ptr<UITraductor> editor(openEditor(folders, nullptr, false));
    QVERIFY(editor->setTargetLocale("fr"));
    editor->aExport->trigger();
    QCOMPARE(editor->swPages->currentWidget(), editor->wExport);
    // One package is made per language, not per set. Portuguese is predefined but has no working
    // copy, so it gets none.
    const QString zip = folders.target() + "translation_fr.zip";
    QVERIFY(QFile::exists(zip));
    QVERIFY(!QFile::exists(folders.target() + "translation_pt.zip"));
    QCOMPARE(editor->lwExport->count(), 1);
    // The item carries the full path of the package, which is not the same as its shown text.
    QCOMPARE(editor->lwExport->item(0)->data(Qt::UserRole).toString(), QFileInfo(zip).absoluteFilePath());
    QVERIFY(editor->pbDelete->isEnabled());
    // Python's zipfile module reads the package, so the archive is judged by a reader that shares
    // no code with the writer.
    const TestTools::RunResult r = TestTools::run(
        TestTools::python3(),
        {"-c", "import sys, zipfile\nfor i in zipfile.ZipFile(sys.argv[1]).infolist(): print(i.filename, i.compress_type)",
         zip});
    QCOMPARE(r.exitCode, 0);
    // The names are bare, without the folders they came from, and 8 is the ZIP number for deflate,
    // so the files are compressed and not just stored.
    QCOMPARE(QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts), (QStringList{"app_fr.ts 8", "web_fr.ts 8"}));
    editor->setAdvancedInterface(true);
    editor->lwExport->item(0)->setSelected(true);
    maybeGrab(editor.get(), "traductor_export_page");
    // Deleting the package of a predefined-free language removes its files and its item.
    editor->lwExport->item(0)->setSelected(true);
    // Deleting asks first, and the answer is queued before the click.
    answers.pushCode(QDialogButtonBox::Yes);
    editor->pbDelete->click();
    QVERIFY(!QFile::exists(zip));
    // Deleting a package takes the working copies with it, not only the archive, so the
    // translations of that language are gone from the target folder.
    QVERIFY(!QFile::exists(folders.target() + "app_fr.ts"));
    QVERIFY(!QFile::exists(folders.target() + "web_fr.ts"));
    QCOMPARE(editor->lwExport->count(), 0);
    QVERIFY(!editor->pbDelete->isEnabled());
}

void TestTraductorWindow::csvExportAndImport()
{
    REQUIRE_TOOL(TestTools::python3());
    EditorFolders folders;
    ScriptedAnswerer answers;
    std::unique_ptr<UITraductor> editor(openEditor(folders, nullptr, false));
    QVERIFY(editor->setTargetLocale("fr"));
    // The export has to write to the very name the file dialog returned, whatever its extension.
    const QString csv = folders.root.filePath("out/localization_en_fr.cvs");
    QDir().mkpath(folders.root.filePath("out"));
    // The answers are used in the order they are asked for: first the file name, then whether
    // finished messages go out as well.
    answers.pushFiles({csv});
    answers.pushCode(QDialogButtonBox::Yes); // finished ones too
    editor->pbAppExport->click();
    // Python's csv module checks the quoting. newline='' is needed there, so that line ends inside
    // a field reach the parser unchanged.
    const TestTools::RunResult r = TestTools::run(
        TestTools::python3(),
        {"-c", "import csv, sys\nfor row in csv.reader(open(sys.argv[1], newline='', encoding='utf-8')): print(repr(row))",
         csv});
    QCOMPARE(r.exitCode, 0);
    const QStringList rows = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(rows.contains("['Open', 'Ouvrir']"), r.out.constData());
    // A message without a French translation is exported with an empty second field, so the
    // translator sees what is left. The quotes and the comma come back as one field.
    QVERIFY(rows.contains("['Quote \"me\", please', '']"));
    // Shortcuts are left out, by the rule that excludedSourceTexts tests on its own.
    QVERIFY(!r.out.contains("Ctrl+S"));
    QVERIFY(answers.asked().last().text.startsWith("Sucessfully export the translations."));

    // Import what python writes: both "Open" messages take the translation.
    const QString in = folders.root.filePath("out/in.csv");
    // Every field is quoted here, while the export need not do so, and the quotes inside the texts
    // are doubled. The import has to take this form as well.
    const TestTools::RunResult w = TestTools::run(
        TestTools::python3(),
        {"-c",
         "import csv, sys\nw = csv.writer(open(sys.argv[1], 'w', newline='', encoding='utf-8'), quoting=csv.QUOTE_ALL, "
         "lineterminator='\\n')\nw.writerow(['Open', 'Ouvrir, vite'])\nw.writerow(['Quote \"me\", please', 'Cite \"moi\"'])",
         in});
    QCOMPARE(w.exitCode, 0);
    editor->setFilesMask({"1/4|app_*.ts"});
    editor->initGui();
    QVERIFY(editor->setTargetLocale("fr"));
    answers.pushFiles({in});
    editor->pbAppImport->click();
    QCOMPARE(answers.asked().last().text, QStringLiteral("Sucessfully import the translations."));
    // Read from disk by a separate model: the import has to have saved the working copy without a
    // further step.
    MessageModel check;
    QVERIFY(check.load(folders.target() + "app_fr.ts"));
    // The French set has no Dialog/Open at first. The row names no context, so the import has to
    // add this message as well as change the one in MainWindow.
    QCOMPARE(check.findMessage("Dialog", "Open")->translation(), QStringLiteral("Ouvrir, vite"));
    QCOMPARE(check.findMessage("MainWindow", "Open")->translation(), QStringLiteral("Ouvrir, vite"));
    QCOMPARE(check.findMessage("MainWindow", "Quote \"me\", please")->translation(), QStringLiteral("Cite \"moi\""));
    // What is imported counts as finished and would go into the next release.
    QCOMPARE(check.findMessage("Dialog", "Open")->entry().type(), CatalogEntry::Finished);
}

// A text is left out only if the whole of it is a shortcut written in portable form.
void TestTraductorWindow::excludedSourceTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("excluded");
    QTest::newRow("Ctrl+S") << "Ctrl+S" << true;
    // Spaces around a shortcut do not turn it into a text for translators.
    QTest::newRow("padded") << "  Ctrl+Shift+Z " << true;
    QTest::newRow("F1") << "F1" << true;
    QTest::newRow("two chords") << "Ctrl+K, Ctrl+D" << true;
    // A single letter could be read as a key, but it may just as well be a label, so it is kept.
    QTest::newRow("plain letter") << "S" << false;
    QTest::newRow("word") << "Save" << false;
    // Starting with a shortcut is not enough: the words after it need translating.
    QTest::newRow("sentence with plus") << "Ctrl+S saves" << false;
    // The symbol form that macOS shows is not the portable spelling, so it counts as ordinary
    // text.
    QTest::newRow("native text") << QString::fromUtf8("⌘S") << false;
}

void TestTraductorWindow::excludedSourceTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, excluded);
    QCOMPARE(UITraductor::isExcludedSourceText(text), excluded);
}

// Formatting passes between two of these edits through a format of their own. Content from
// elsewhere arrives as plain text, even when it brings HTML.
void TestTraductorWindow::clipboardFormat()
{
    OpenTextEdit from;
    from.setHtml("<b>bold</b> plain");
    from.selectAll();
    std::unique_ptr<QMimeData> data(from.createMimeDataFromSelection());
    QVERIFY(data->formats().contains("pavoline/html"));
    OpenTextEdit to;
    to.insertFromMimeData(data.get());
    // Bold may be written with either weight, so both are accepted.
    QVERIFY(to.toHtml().contains("font-weight:700") || to.toHtml().contains("font-weight:600"));
    QMimeData foreign;
    foreign.setHtml("<b>web</b>");
    foreign.setText("web");
    OpenTextEdit plain;
    plain.insertFromMimeData(&foreign);
    // The foreign data offered both HTML and text. No bold in the result means that the text was
    // used.
    QVERIFY(!plain.toHtml().contains("font-weight:700"));
    QMimeData otherCase;
    // The format name differs from the edit's own only in upper and lower case. It has to be
    // treated as foreign, so the "x" arrives without bold.
    otherCase.setData("Pavoline/HTML", "<b>x</b>");
    otherCase.setText("x");
    OpenTextEdit plain2;
    plain2.insertFromMimeData(&otherCase);
    QCOMPARE(plain2.toPlainText(), QStringLiteral("x"));
    QVERIFY(!plain2.toHtml().contains("font-weight:700"));
    plain2.setSpellLanguage("de");
    // The language is kept as a property of the document, where code that has only the document
    // can read it.
    QCOMPARE(plain2.document()->property("spellLanguage").toString(), QStringLiteral("de"));
}

// The columns give the interface language, the source remembered in the session (empty for none)
// and the source the editor has to show.
void TestTraductorWindow::openedFromTheProgram_data()
{
    QTest::addColumn<QString>("interfaceLanguage");
    QTest::addColumn<QString>("rememberedSource");
    QTest::addColumn<QString>("shownSource");
    QTest::newRow("interface language") << "fr" << "" << "fr";
    QTest::newRow("English interface") << "en" << "" << "en";
    QTest::newRow("no interface language") << "" << "" << "en";
    // The fixture has references for en and fr only, so a German interface falls back to English
    // instead of opening a catalogue that does not exist.
    QTest::newRow("interface language without reference") << "de" << "" << "en";
    QTest::newRow("the user's choice wins") << "en" << "fr" << "fr";
}

namespace {

// The program's settings and installation folders pointed at a fixture for
// the time of one case, and the editor the launcher keeps closed after it.
struct ProgramSetting
{
    // The two members are initialised before the constructor body runs, so they hold the values
    // from before the fixture took over.
    QString root = InstallationData::dataRoot();
    QString language = ApplicationSettings::instance().applicationLanguage();
    ProgramSetting(const EditorFolders &folders, const QString &interfaceLanguage)
    {
        // With this root the references are found in "datas/languages/references/", where
        // EditorFolders wrote them.
        InstallationData::setDataRoot(folders.root.filePath("datas/"));
        ApplicationSettings::setCustomDataFolder(folders.root.filePath("data/"));
        ApplicationSettings::instance().setApplicationLanguage(interfaceLanguage);
    }
    ~ProgramSetting()
    {
        // The editor goes first, while the settings still point at the fixture, so anything it
        // writes on the way out lands there. Deleting a null pointer is harmless when none was
        // opened.
        delete TraductorLauncher::current();
        InstallationData::setDataRoot(root);
        ApplicationSettings::setCustomDataFolder(QString());
        ApplicationSettings::instance().setApplicationLanguage(language);
    }
};

} // namespace

// The Tools menu's command: the window opens on a reference catalogue of the
// interface language (or the one the user picked last time), never on a
// catalogue name without a language, and says nothing went wrong.
void TestTraductorWindow::openedFromTheProgram()
{
    QFETCH(QString, interfaceLanguage);
    QFETCH(QString, rememberedSource);
    EditorFolders folders;
    // The session has to lie in the fixture before the launcher opens the window. Rows without a
    // remembered source have no session file at all.
    if (!rememberedSource.isEmpty())
        writeFile(folders.session(), "<Session><SourceLocale val=\"" + rememberedSource.toUtf8()
                                         + "\"/></Session>\n");
    // Declared after the folders, so it is destroyed before them and the editor is gone by the
    // time they are deleted.
    ProgramSetting program(folders, interfaceLanguage);
    ScriptedAnswerer answers;
    // An editor left by an earlier row would be reused with its old language and hide what this
    // row is about.
    QVERIFY(!TraductorLauncher::current());
    UITraductor *editor = TraductorLauncher::open(nullptr);
    QVERIFY(editor);
    // The texts of all dialogs are collected, so that a failure shows what was said and not just
    // how many there were.
    QStringList said;
    for (const ModalQuestion &q : answers.asked())
        said << q.text;
    QVERIFY2(said.isEmpty(), qPrintable(said.join(" | ")));
    // QTEST compares with the column of that name in the current row.
    QTEST(editor->sourceLocale(), "shownSource");
    QTEST(editor->cbTSSource->currentData().toString(), "shownSource");
    QVERIFY(editor->sourceModel()->contextCount() > 0);
    maybeGrab(editor, QStringLiteral("opened_") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    // An empty choice (a cleared list) loads nothing and names no file.
    QVERIFY(!editor->setSourceLocale(QString()));
    // The refused empty choice has to be silent too, and it leaves the former source in place, as
    // the next line checks.
    QCOMPARE(answers.asked().size(), 0);
    QTEST(editor->sourceLocale(), "shownSource");
}

// Opened from the program over its installation, the editor's catalogue of
// the generated sites offers the texts the build asks for a visitor, under
// the context the build asks them in, the countries' names, and all of the
// sites' catalogue.
void TestTraductorWindow::sitesTextsAreOfferedToTranslators()
{
    // Only the user's data folder is replaced here. The installation stays the real one, because
    // its own catalogues are what is tested.
    QTemporaryDir data;
    ApplicationSettings::setCustomDataFolder(data.path() + "/");
    // Runs on every way out, a failed check included. Being declared after the temporary folder,
    // it deletes the editor before that folder goes.
    const auto restore = qScopeGuard([] {
        delete TraductorLauncher::current();
        ApplicationSettings::setCustomDataFolder(QString());
    });
    ScriptedAnswerer answers;
    UITraductor *editor = TraductorLauncher::open(nullptr, QStringLiteral("en"));
    QVERIFY(editor);
    // The item's data is the bare pattern, without the "4/4" label, so it can be searched for
    // directly.
    const int web = editor->cbMasks->findData(QStringLiteral("web_*.ts"));
    QVERIFY(web >= 0);
    editor->cbMasks->setCurrentIndex(web);
    const MessageModel *model = editor->sourceModel();
    for (const char *source : {"Page Under construction", "Go back to index"})
        QVERIFY2(model->findMessage(QStringLiteral("WebCommonMessages"), QString::fromLatin1(source)), source);
    // The countries a visitor picks from.
    QVERIFY(model->findMessage(QStringLiteral("WebCountryNames"), QStringLiteral("DE_country")));
    // A lower bound, so that texts added to the sites do not break the test while a catalogue that
    // lost most of its content does.
    QVERIFY2(model->messageCount() >= 130, qPrintable(QString::number(model->messageCount())));
    QCOMPARE(answers.asked().size(), 0);
}

// Two languages times two starting points give four rows.
void TestTraductorWindow::releaseKeepsTheShippedSiteTexts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("staleCopy");
    for (const char *code : {"fr", "de"}) {
        QTest::addRow("%s, first opening", code) << QString::fromLatin1(code) << false;
        // A working copy an earlier version made from the English catalogue,
        // every text cleared and none finished.
        QTest::addRow("%s, copy made from English", code) << QString::fromLatin1(code) << true;
    }
}

// A translator opens the visitors' texts in a shipped language, changes
// nothing and presses "Release and Apply Target": the sites' catalogues, asked
// as the build asks them, still give every shipped translation.
void TestTraductorWindow::releaseKeepsTheShippedSiteTexts()
{
    QFETCH(QString, code);
    QFETCH(bool, staleCopy);
    QTemporaryDir data;
    ApplicationSettings::setCustomDataFolder(data.path() + "/");
    // Besides closing the editor, this unloads the catalogues and goes back to English, since both
    // would carry over into the next row.
    const auto restore = qScopeGuard([] {
        delete TraductorLauncher::current();
        ApplicationSettings::setCustomDataFolder(QString());
        reloadTranslations({});
        setCurrentLanguage("en");
    });
    const QString shippedFile =
        QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../../../data/languages/web_%1.ts").arg(code);
    MessageModel shipped;
    QVERIFY(shipped.load(shippedFile, QStringLiteral("web_*.ts")));
    // Builds the blank copy by hand: the English texts with each translation cleared and marked
    // unfinished, saved under the code of the other language.
    if (staleCopy) {
        MessageModel english;
        QVERIFY(english.load(InstallationData::path(ApplicationSettings::languagesFolder())
                                 + "references/web_en.ts",
                             QStringLiteral("web_*.ts")));
        for (MessageIterator it(&english); it.current(); it.next()) {
            it.current()->clearTranslation();
            it.current()->setFinished(false);
        }
        // Sets the language of the catalogue itself. The file name alone would leave the copy
        // marked as English.
        english.setLanguageCode(code);
        const QString target = data.filePath("~internal/translations/target/web_" + code + ".ts");
        // The target folder is new in this data folder and has to exist before the copy is saved.
        // The copy also has to be there before the editor opens, or a fresh one would be made.
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        QVERIFY(english.save(target));
    }

    ScriptedAnswerer answers;
    UITraductor *editor = TraductorLauncher::open(nullptr, QStringLiteral("en"));
    QVERIFY(editor);
    editor->setFilesMask({QStringLiteral("4/4|web_*.ts")});
    editor->initGui();
    QVERIFY(editor->setTargetLocale(code));
    if (!staleCopy) {
        // The working copy starts from the shipped translation.
        int started = 0;
        for (MessageIterator it(&shipped); it.current(); it.next()) {
            const MessageNode *m = it.current();
            // Looked up by context and text, since the order of messages in the two catalogues
            // need not agree.
            const MessageNode *copied = editor->targetModel()->findMessage(m->context()->name(), m->sourceText());
            QVERIFY2(copied, qPrintable(m->sourceText()));
            QCOMPARE(copied->translation(), m->translation());
            ++started;
        }
        // An empty shipped catalogue would let the loop above pass without checking anything.
        QVERIFY(started > 0);
    }
    clickRelease(editor);
    QVERIFY(QFile::exists(ApplicationSettings::releasedLanguagesFolder() + "web_" + code + ".qm"));

    // The program's catalogues: the installation's first, the released ones
    // over them.
    reloadTranslations({});
    // The order of the folders matters: what is loaded later goes over what was loaded before, so
    // a released text that is wrong hides the shipped one and is caught below.
    for (const QString &folder : ApplicationSettings::catalogueFolders())
        loadTranslations(folder + QStringLiteral("web_"), {code});
    int compared = 0;
    QStringList changed;
    for (MessageIterator it(&shipped); it.current(); it.next()) {
        const MessageNode *m = it.current();
        // Unfinished and empty messages have no shipped text to preserve, and a plural one has
        // several forms, which a lookup without a number cannot compare.
        if (m->entry().type() != CatalogEntry::Finished || m->translation().isEmpty()
            || m->entry().isPlural())
            continue;
        // The two byte arrays are kept in variables because the lookup takes plain pointers into
        // them, which have to stay valid during the call.
        const QByteArray context = m->context()->name().toUtf8();
        const QByteArray source = m->sourceText().toUtf8();
        const QString asked = translateForLanguage(context.constData(), source.constData(), code);
        // Differences are collected instead of stopping at the first, and the final check shows up
        // to five of them.
        if (asked != m->translation())
            changed << m->sourceText() + " -> " + asked;
        ++compared;
    }
    // Makes sure that enough messages got past the filter for the result to mean something.
    QVERIFY(compared >= 10);
    QVERIFY2(changed.isEmpty(), qPrintable(changed.mid(0, 5).join(" | ")));
}

// Opened from the program, the editor shows its settings page alone: the window
// is as tall as that page needs, with no empty half below it and nothing cut;
// the advanced interface gets the room of the translation table back.
void TestTraductorWindow::windowFitsWhatItShows()
{
    EditorFolders folders;
    // The simple interface with fixture folders is opened through the launcher, as the program
    // does it, since the size of that window is what counts here.
    ProgramSetting program(folders, QStringLiteral("en"));
    ScriptedAnswerer answers;
    UITraductor *editor = TraductorLauncher::open(nullptr);
    QVERIFY(editor);
    // Sizes are final only after the window system has shown the window, so measuring any earlier
    // would be meaningless.
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    auto *pages = editor->findChild<QScrollArea *>(QStringLiteral("saPages"));
    QVERIFY(pages);
    QTRY_COMPARE(editor->swPages->currentWidget(), editor->wSettings);
    // Gives the height of the page area minus the height the page needs. With 600 px of room and
    // 570 px needed it returns 30; a negative result means that the page is cut or scrolls.
    const auto roomBelow = [&] {
        QWidget *page = editor->wSettings;
        int needed = page->sizeHint().height();
        // Wrapped labels need more height in a narrow window, so a layout that depends on its
        // width is asked for the height at the actual one. The plain size hint would be wrong
        // there.
        if (page->layout()->hasHeightForWidth())
            needed = page->layout()->totalHeightForWidth(pages->viewport()->width());
        return pages->viewport()->height() - needed;
    };
    // Repeated until it holds, because the window may adjust its size in later events. Up to 39 px
    // are allowed for margins.
    QTRY_VERIFY2(roomBelow() < 40, qPrintable(QStringLiteral("%1 px left empty in a %2 px window")
                                                  .arg(roomBelow()).arg(editor->height())));
    // A scroll bar is acceptable only when the window has come within 80 px of the usable screen
    // height: on a screen with 1000 px, from 920 px on.
    QVERIFY2(!pages->verticalScrollBar()->isVisible() || editor->height() >= editor->screen()->availableGeometry().height() - 80,
             "the settings page scrolls in a window that had room for it");
    maybeGrab(editor, QStringLiteral("simple_interface"));

    editor->cbAdvancedInterface->click();
    // On a screen too low for 785 px the window only has to come close to the height there is, so
    // the test also passes on small displays.
    QTRY_VERIFY(editor->height() >= 785
                || editor->height() >= editor->screen()->availableGeometry().height() - 80);
}

// The interface language switched while the editor is open, as the editor's
// own "Apply" does: every text of the page shown and of its tool bar comes
// from the new catalogue (a pseudo-language that wraps each English text).
void TestTraductorWindow::followsALanguageSwitch()
{
    EditorFolders folders;
    ScriptedAnswerer answers;
    std::unique_ptr<UITraductor> editor(openEditor(folders, nullptr, false));
    QVERIFY(editor->setTargetLocale("fr"));
    // A selected message brings up the translation page with its fields filled, so that their
    // labels are among the texts checked.
    select(editor.get(), "Dialog", "Open");
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));

    QTemporaryDir dir;
    const QString qm = dir.filePath("app_xx.qm");
    // The catalogue is built from the program's own language files. A text that stays unwrapped
    // was either not refreshed after the switch or is not in those files.
    QVERIFY(makeCatalogue(qm, "fr", wrappedCatalogue(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../../../data/languages"))));
    QTranslator pseudo;
    QVERIFY(pseudo.load(qm));
    QVERIFY(QCoreApplication::installTranslator(&pseudo));
    // Declared after the translator, so it is taken out of the application before it is destroyed,
    // even when a check fails.
    const auto removeTranslator = qScopeGuard([&pseudo] { QCoreApplication::removeTranslator(&pseudo); });
    // The language change reaches the window through events. Waiting for the title to change shows
    // that it has arrived before the other texts are read.
    QTRY_VERIFY(!holdsUnwrappedWords(editor->windowTitle()));

    // Labels that show the catalogue's own data, not texts of the program.
    const QStringList dataLabels{"lCurrentContextInfos", "lSourceTotalWordsCount", "lTargetTotalWordsCount",
                                 "lTargetPathInfos"};
    QStringList unwrapped;
    // Collects the name of the object with the offending text, so one run lists all the places
    // that need attention.
    const auto check = [&unwrapped](const QString &where, const QString &text) {
        if (holdsUnwrappedWords(text))
            unwrapped << where + ": " + text;
    };
    int seen = 0;
    for (QWidget *w : editor->findChildren<QWidget *>()) {
        // Hidden widgets are skipped, which leaves out the other pages. Labels filled from the
        // catalogue are skipped too, since their text is not the program's to translate.
        if (!w->isVisible() || dataLabels.contains(w->objectName()))
            continue;
        // The comma joins the check and the count into one statement, which keeps the chain of
        // else branches intact without braces.
        if (auto *label = qobject_cast<QLabel *>(w))
            check(w->objectName(), label->text()), ++seen;
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            check(w->objectName(), button->text() + " " + button->toolTip()), ++seen;
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            check(w->objectName(), box->title()), ++seen;
    }
    // The actions are gone through separately, because an action is not a widget and findChildren
    // above does not return it.
    for (QAction *action : editor->toolBar->actions())
        if (action->isVisible())
            check(action->objectName(), action->text()), ++seen;
    // If the filter let almost nothing through, the list of unwrapped texts would be empty for the
    // wrong reason.
    QVERIFY(seen >= 10);
    QVERIFY2(unwrapped.isEmpty(), qPrintable(unwrapped.join('\n')));
}

// Supplies main() with the application object the widgets need. The moc file has to be included at
// the end because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestTraductorWindow)
#include "test_traductor_window.moc"
