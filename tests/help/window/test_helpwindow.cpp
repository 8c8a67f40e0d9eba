// The help window, its page viewer and the topic chooser on a collection
// compiled from the fixture manual with Debian's qhelpgenerator.
#include "ManualFixture.h"
#include "ScriptedAnswerer.h"
#include "help/HelpViewer.h"
#include "help/HelpWindow.h"
#include "help/ManualCollection.h"
#include "help/UITopicChooser.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpEngineCore>
#include <QHelpSearchEngine>
#include <QHelpSearchResult>
#include <QHelpSearchQueryWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A file that cannot be opened reads as an empty array.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The search index may be made more than once (the collection's setup, the
// filter): true once every indexing started has finished and none followed
// for a moment.
bool indexingRests(const QSignalSpy &started, const QSignalSpy &finished)
{
    // Polls until two looks in a row, 400 ms apart, see the same number of starts, all finished.
    // With one start and one finish the first look stores 1 and the second returns true; if
    // another indexing begins between them, the stored count falls back to -1 and the wait starts
    // afresh. When nothing ever starts, the result is false after 20 seconds.
    QElapsedTimer timer;
    timer.start();
    // -1 means that the last look did not find the indexing at rest; it can never equal a number
    // of starts.
    qsizetype rested = -1;
    while (timer.elapsed() < 20000) {
        if (!started.isEmpty() && finished.size() == started.size()) {
            if (rested == started.size())
                return true;
            rested = started.size();
        } else {
            rested = -1;
        }
        // qWait() runs the event loop, without which the signals of the indexing would not reach
        // the spies.
        QTest::qWait(400);
    }
    return false;
}

// Sets the window's filter as its language choice does and waits until its
// search index rests.
bool filterAndIndex(HelpWindow &window, const QString &filter)
{
    QHelpSearchEngine *search = window.helpEngine()->searchEngine();
    // Both spies exist before the filter changes; a start missed here would leave the two counts
    // unequal or the wait without any start.
    QSignalSpy started(search, &QHelpSearchEngine::indexingStarted);
    QSignalSpy indexed(search, &QHelpSearchEngine::indexingFinished);
    window.setCurrentFilter(filter);
    return indexingRests(started, indexed);
}

// The pages the window's full-text search finds for the words, sorted;
// "no answer" when the search never ends.
QStringList searchFor(HelpWindow &window, const QString &words)
{
    // Needs a finished index, so callers run filterAndIndex() first.
    QHelpSearchEngine *search = window.helpEngine()->searchEngine();
    QSignalSpy searched(search, &QHelpSearchEngine::searchingFinished);
    search->queryWidget()->setSearchInput(words);
    // The query widget emits this signal when the user starts a search, so the search takes the
    // window's own route.
    emit search->queryWidget()->search();
    // The answer may already have come while the signal was emitted; wait() counts only signals
    // that come after it is called.
    if (searched.isEmpty() && !searched.wait(10000))
        return {QStringLiteral("no answer")};
    QStringList urls;
    // A search without hits gives an empty list, which stays distinct from the "no answer" entry
    // of a search that never ended.
    for (const QHelpSearchResult &result : search->searchResults(0, search->searchResultCount()))
        urls << result.url().toString();
    // Sorted because the order of the hits depends on their ranking, which the tests do not check.
    urls.sort();
    return urls;
}

// Address of the English pages: the namespace, then the folder "en" inside the compiled file.
const QString base = QStringLiteral("qthelp://com.quorvel.pavoline.en/en/");
}

// Records the web links the viewer hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by its name, so it must stay a slot called "open" that
    // takes a URL.
    void open(const QUrl &url) { urls << url; }
};

// The fixture manual is compiled once in initTestCase() and its path kept in m_collection. Each
// test then opens windows of its own on it and reaches their widgets by object name, so renaming a
// widget in the form breaks the lookups here.
class TestHelpWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_collection;

    // A window on the fixture collection with its contents created in English.
    std::unique_ptr<HelpWindow> openWindow(const QUrl &page = QUrl())
    {
        // The order matters: the spy comes first, then the page is requested while no contents
        // exist yet, and only then the filter makes the contents. The page is thus held back until
        // they are ready.
        auto window = std::make_unique<HelpWindow>(m_collection);
        QSignalSpy created(window->helpEngine()->contentModel(), &QHelpContentModel::contentsCreated);
        if (!page.isEmpty())
            window->showHelp(page);
        window->setCurrentFilter("pavoline en");
        // The contents may be ready before the filter call returns; waiting for a further signal
        // would then use up the full ten seconds.
        if (created.isEmpty())
            created.wait(10000);
        return window;
    }

    // The viewer belongs to the window, so the pointer is good only while the window lives.
    static HelpViewer *viewer(HelpWindow *w) { return w->findChild<HelpViewer *>("hvHelp"); }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Pavoline"));
        const QString sources = m_dir.path() + "/dochelpx/";
        QVERIFY(ManualFixture::copyTo(sources));
        // Compiles both languages into one folder: the collection manual.qhc with en.qch and
        // fr.qch beside it, which the search test copies from there.
        QVERIFY(ManualCollection::compileManual(sources, m_dir.path() + "/doc/", {"en", "fr"}));
        m_collection = m_dir.path() + "/doc/manual.qhc";
    }

    void pendingPageShownOnceContentsExist()
    {
        auto window = openWindow(QUrl("install.html"));
        QCOMPARE(viewer(window.get())->source(), QUrl(base + "install.html"));
        // No step back means that the requested page was the first one loaded, not the home page
        // with the requested page after it.
        QVERIFY(!viewer(window.get())->isBackwardAvailable());
        QVERIFY(viewer(window.get())->toPlainText().contains("Run the setup program."));
        // A relative link resolves beside the home page.
        window->setSource(QUrl("faq.html"));
        QCOMPARE(viewer(window.get())->source(), QUrl(base + "faq.html"));
    }

    void homePageWithoutPendingPage()
    {
        auto window = openWindow();
        QCOMPARE(viewer(window.get())->source(), QUrl(base + "home.html"));
    }

    void topicButtons_data()
    {
        // The fixture's contents have home.html as the only top-level entry and the other listed
        // pages below it. Where "next" is false, "afterNext" repeats the page, since nothing may
        // change.
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::addColumn<QString>("afterNext");
        QTest::newRow("first child") << "install.html" << false << true << "basics.html";
        QTest::newRow("last child") << "tricky.html" << true << false << "tricky.html";
        QTest::newRow("only top-level item") << "home.html" << false << false << "home.html";
        QTest::newRow("page not in the contents") << "missing.html" << false << false << "missing.html";
    }
    void topicButtons()
    {
        QFETCH(QString, page);
        QFETCH(bool, previous);
        QFETCH(bool, next);
        QFETCH(QString, afterNext);
        auto window = openWindow(QUrl(page));
        auto *pbPrevious = window->findChild<QPushButton *>("pbPreviousTopic");
        auto *pbNext = window->findChild<QPushButton *>("pbNextTopic");
        QCOMPARE(pbPrevious->isEnabled(), previous);
        QCOMPARE(pbNext->isEnabled(), next);
        // click() does nothing on a disabled button, so the same line serves the rows with and
        // without a next topic.
        pbNext->click();
        QCOMPARE(viewer(window.get())->source(), QUrl(base + afterNext));
        // After one step forward there is a topic before the current one, even when the start was
        // the first child.
        if (next)
            QVERIFY(window->findChild<QPushButton *>("pbPreviousTopic")->isEnabled());
    }

    void findWrapsAndMarksMisses()
    {
        auto window = openWindow(QUrl("faq.html"));
        HelpViewer *view = viewer(window.get());
        auto *field = window->findChild<QLineEdit *>("leFind");
        auto *wrapped = window->findChild<QLabel *>("lFind");
        // isVisible() is false for every child of a window that is not shown, so the visibility
        // checks below need this.
        window->show();
        // With the cursor at the end, any match lies above it and can be reached only by wrapping
        // round.
        QTextCursor end = view->textCursor();
        end.movePosition(QTextCursor::End);
        view->setTextCursor(end);

        // Changing the text is enough to start a search and bring up the find bar; no button is
        // pressed.
        field->setText("Colour"); // only above the cursor
        QVERIFY(window->findChild<QWidget *>("wFind")->isVisible());
        QVERIFY(wrapped->isVisible());
        QCOMPARE(view->textCursor().selectedText(), QString("Colour"));
        QCOMPARE(field->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));

        // Next finds the second occurrence, then wraps to the first.
        window->findChild<QToolButton *>("tbFindNext")->click();
        QCOMPARE(view->textCursor().selectedText(), QString("colour"));
        QVERIFY(!wrapped->isVisible());
        // With case respected, the lower-case match is passed over and the search has to wrap to
        // the capital "Colour" again.
        window->findChild<QCheckBox *>("cbFindCaseSensitive")->setChecked(true);
        window->findChild<QToolButton *>("tbFindNext")->click();
        QCOMPARE(view->textCursor().selectedText(), QString("Colour"));
        QVERIFY(wrapped->isVisible());

        // The cursor stands at the end of the selected "Colour", six letters after its start. If
        // the word runs from 40 to 46, before is 46, and after the miss the anchor must be at 40,
        // where the previous match began.
        const int before = view->textCursor().position();
        field->setText("Colourzzz");
        QCOMPARE(field->palette().color(QPalette::Active, QPalette::Base), QColor(255, 102, 102));
        QCOMPARE(view->textCursor().anchor(), before - 6);
        // An empty field is no miss, so the red background must go.
        field->clear();
        QCOMPARE(field->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    }

    void zoomBackToNormal()
    {
        auto window = openWindow(QUrl("install.html"));
        HelpViewer *view = viewer(window.get());
        // Taken before any zoom, as the size that a reset must bring back exactly.
        const qreal normal = view->font().pointSizeF();
        auto trigger = [&](const char *name) { window->findChild<QAction *>(name)->trigger(); };
        trigger("aZoomIn");
        trigger("aZoomIn");
        trigger("aZoomIn");
        trigger("aZoomOut");
        // Three steps in and one out leave level 2.
        QCOMPARE(view->zoomLevel(), 2);
        QVERIFY(view->font().pointSizeF() > normal);
        trigger("aZoomReset");
        QCOMPARE(view->zoomLevel(), 0);
        QCOMPARE(view->font().pointSizeF(), normal);
        // A second reset at level 0 must leave the font alone; a reset that took off steps without
        // looking at the level would shrink it.
        trigger("aZoomReset");
        QCOMPARE(view->font().pointSizeF(), normal);
        // The zoom survives a change of collection.
        trigger("aZoomIn");
        // Loading the same file again is enough to run the whole change of collection.
        window->setCollectionFile(m_collection);
        QCOMPARE(view->zoomLevel(), 1);
    }

    void printsThePageToPdf()
    {
        auto window = openWindow(QUrl("install.html"));
        const QString pdf = m_dir.path() + "/page.pdf";
        ScriptedAnswerer answers;
        // Pushed before the action is triggered, because the print dialog is modal and must be
        // answered while trigger() is still running.
        answers.push([&](const ModalQuestion &q) {
            ModalAnswer a;
            auto *dialog = qobject_cast<QPrintDialog *>(q.dialog);
            if (dialog) {
                // Output goes to a PDF file, so the test needs no real printer. If the question is
                // not the print dialog, nothing is set and the missing file fails the test below.
                dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog->printer()->setOutputFileName(pdf);
                a.code = QDialog::Accepted;
            }
            return a;
        });
        window->findChild<QAction *>("aPrint")->trigger();
        QCOMPARE(answers.asked().size(), 1);
        QCOMPARE(answers.asked().first().title, QString("Print Document"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file begins with "%PDF-"; the size check after it rules out a file with next to
        // nothing in it.
        QVERIFY(file.read(5).startsWith("%PDF-"));
        QVERIFY(file.size() > 1000);
    }

    void toggleView()
    {
        auto window = openWindow(QUrl("install.html"));
        window->show();
        auto *toggle = window->findChild<QAction *>("aToggleView");
        auto *docks = window->findChild<QTabWidget *>("twDocks");
        auto *splitter = window->findChild<QSplitter *>("splitter");
        // A new window starts in the full view, so the first trigger leads to the small one and
        // the second back.
        toggle->trigger();
        QVERIFY(!window->isFullView());
        QVERIFY(!docks->isVisible());
        QVERIFY(!window->findChild<QAction *>("aHome")->isVisible());
        QVERIFY(window->findChild<QAction *>("aFind")->isVisible());
        // The frame is measured, not the inner area, and has the same size in both views.
        QCOMPARE(window->frameGeometry().size(), QSize(850, 540));
        // Hiding the tabs must also give their width to the page, or an empty strip would remain
        // on the left.
        QCOMPARE(splitter->sizes().first(), 0);
        toggle->trigger();
        QVERIFY(window->isFullView());
        QVERIFY(docks->isVisible());
        QCOMPARE(window->frameGeometry().size(), QSize(850, 540));
        // Up to 250: the tabs do not grow past their preferred width.
        QVERIFY(splitter->sizes().first() > 200 && splitter->sizes().first() <= 250);
        // Called from the full view, so it has to change the view as well as the page.
        window->showMinimalHelp(QUrl("faq.html"));
        QVERIFY(!window->isFullView());
        QCOMPARE(viewer(window.get())->source(), QUrl(base + "faq.html"));
    }

    void prefixQuery_data()
    {
        // A star is added to each word that has none: "  set  colour*" loses its extra blanks,
        // "set" becomes "set*" and "colour*" stays. "col*r" already holds a star inside and is
        // left alone, and an empty input stays empty instead of turning into a lone star.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("query");
        QTest::newRow("word") << "colour" << "colour*";
        QTest::newRow("wildcard kept") << "col*r" << "col*r";
        QTest::newRow("several words") << "  set  colour*" << "set* colour*";
        QTest::newRow("empty") << "" << "";
    }
    void prefixQuery()
    {
        QFETCH(QString, input);
        QFETCH(QString, query);
        QCOMPARE(HelpWindow::prefixQuery(input), query);
    }

    void viewerResources()
    {
        auto window = openWindow(QUrl("install.html"));
        HelpViewer *view = viewer(window.get());
        // The picture is read from the copied sources, so the comparison shows that it came
        // through the compiled manual byte for byte.
        QFile shot(m_dir.path() + "/dochelpx/en/images/shot.png");
        QVERIFY(shot.open(QIODevice::ReadOnly));
        // A relative picture address is resolved against the page being shown.
        QCOMPARE(view->loadResource(QTextDocument::ImageResource, QUrl("images/shot.png")).toByteArray(),
                 shot.readAll());
        QVERIFY(view->loadResource(QTextDocument::HtmlResource, QUrl(base + "install.html"))
                    .toString().contains("Installing"));
        // The address exists in the manual, but this kind of resource is not served, so the answer
        // is empty.
        QVERIFY(view->loadResource(QTextDocument::MarkdownResource, QUrl(base + "install.html"))
                    .toByteArray().isEmpty());
        // A viewer made on its own, without a window, has no collection to read from and answers
        // with an invalid value.
        HelpViewer bare;
        QVERIFY(!bare.loadResource(QTextDocument::HtmlResource, QUrl(base + "install.html")).isValid());
    }

    void viewerLinks_data()
    {
        // An empty "page" means that the viewer ends up on the link itself. "httpx" begins like a
        // web scheme, so that row fails if only the first letters are compared.
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("toBrowser");
        QTest::addColumn<QString>("page");
        QTest::newRow("http") << "http://example.com/" << true << "install.html";
        QTest::newRow("HTTPS in capitals") << "HTTPS://example.com/" << true << "install.html";
        QTest::newRow("httpx is no web link") << "httpx://example.com/x.html" << false << "";
        QTest::newRow("help page") << base + "faq.html" << false << "faq.html";
    }
    void viewerLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, toBrowser);
        QFETCH(QString, page);
        UrlCatcher catcher;
        // Takes web links away from the real browser. QUrl turns the scheme into lower case, so
        // the "HTTPS" row arrives at the "https" handler.
        QDesktopServices::setUrlHandler("http", &catcher, "open");
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        auto window = openWindow(QUrl("install.html"));
        HelpViewer *view = viewer(window.get());
        // Sends the signal a mouse click on a link would send, without having to find the link's
        // place on the page.
        emit static_cast<QTextBrowser *>(view)->anchorClicked(QUrl(link));
        // The handlers are removed before the checks, because a failed check returns at once and
        // the catcher is a local object.
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(catcher.urls.size(), toBrowser ? 1 : 0);
        QCOMPARE(view->source(), page.isEmpty() ? QUrl(link) : QUrl(base + page));
        // A link handed to the browser must leave no entry in the viewer's history.
        if (toBrowser)
            QVERIFY(!view->isBackwardAvailable());
    }

    void invalidUrlKeepsThePage()
    {
        auto window = openWindow(QUrl("install.html"));
        HelpViewer *view = viewer(window.get());
        // The bracket opens an IPv6 address that is never closed, which makes the URL invalid.
        view->setSource(QUrl("http://[bad"));
        QCOMPARE(view->source(), QUrl(base + "install.html"));
    }

    // The full-text search finds the pages of the language the window shows,
    // whatever filter the collection file had stored before.
    void searchFollowsTheLanguageFilter_data()
    {
        QTest::addColumn<QString>("stored"); // the filter stored in the collection file
        QTest::addColumn<QString>("filter"); // the window's
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("found");
        const QString en = "qthelp://com.quorvel.pavoline.en/en/";
        const QString fr = "qthelp://com.quorvel.pavoline.fr/fr/";
        // Twelve rows: each of the three stored filters is combined with both languages and a word
        // from each. "colourful" is expected only in the English faq.html and "fréquentes" only in
        // the French one, so a stored filter that won over the window's would show in the result.
        for (const QString &stored : {QString(), QStringLiteral("pavoline fr"), QStringLiteral("pavoline en")}) {
            const QByteArray tag = stored.isEmpty() ? QByteArray("none stored") : stored.toUtf8() + " stored";
            QTest::addRow("%s, English, a French word", tag.constData())
                << stored << "pavoline en" << "fréquentes" << QStringList{};
            QTest::addRow("%s, English, an English word", tag.constData())
                << stored << "pavoline en" << "colourful" << QStringList{en + "faq.html"};
            QTest::addRow("%s, French, a French word", tag.constData())
                << stored << "pavoline fr" << "fréquentes" << QStringList{fr + "faq.html"};
            QTest::addRow("%s, French, an English word", tag.constData())
                << stored << "pavoline fr" << "colourful" << QStringList{};
        }
    }
    void searchFollowsTheLanguageFilter()
    {
        QFETCH(QString, stored);
        QFETCH(QString, filter);
        QFETCH(QString, words);
        QFETCH(QStringList, found);
        // Works on a copy, because storing a filter changes the collection file that the other
        // tests share.
        QTemporaryDir dir;
        const QString collection = dir.filePath("manual.qhc");
        QVERIFY(QFile::copy(m_collection, collection));
        QVERIFY(QFile::copy(m_dir.path() + "/doc/en.qch", dir.filePath("en.qch")));
        QVERIFY(QFile::copy(m_dir.path() + "/doc/fr.qch", dir.filePath("fr.qch")));
        if (!stored.isEmpty()) {
            // The writer lives in this block only, so it has closed the collection before the
            // bytes are read and the window opens it.
            QHelpEngineCore writer(collection);
            QVERIFY(writer.setupData());
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            writer.setCurrentFilter(stored);
            QT_WARNING_POP
        }
        // Read after the filter was stored, so that only changes made by the window count.
        const QByteArray before = readBytes(collection);

        HelpWindow window(collection);
        QVERIFY(filterAndIndex(window, filter));
        QCOMPARE(searchFor(window, words), found);
        // The installed collection may be read-only: the window never writes it.
        QCOMPARE(readBytes(collection), before);
    }

    // A topic window opened and closed over the manual window (or another
    // instance of the program doing the same) leaves the manual window's
    // working copy alone: its search still answers.
    void otherWindowsLeaveTheSearchAlone()
    {
        HelpWindow manual(m_collection);
        QVERIFY(filterAndIndex(manual, "pavoline en"));
        // One window in the other language and one in the same; each is destroyed at the end of
        // its turn, so whatever it cleans up is gone before the first window searches.
        for (const char *filter : {"pavoline fr", "pavoline en"}) {
            HelpWindow topic(m_collection);
            QVERIFY(filterAndIndex(topic, filter));
        }
        const QStringList urls = searchFor(manual, "colourful");
        // A search that never ends also returns one entry, "no answer"; the check of the page name
        // tells the two apart.
        QCOMPARE(urls.size(), 1);
        QVERIFY2(urls.first().endsWith("faq.html"), qPrintable(urls.first()));
    }

    // Pictures of the installed manual for a person to look at; taken only when
    // PAVOLINE_HELP_SHOTS names a folder (run under xvfb-run).
    void screenshots()
    {
        const QString shots = qEnvironmentVariable("PAVOLINE_HELP_SHOTS");
        if (shots.isEmpty())
            QSKIP("PAVOLINE_HELP_SHOTS not set");
        QDir().mkpath(shots);
        HelpWindow window(QStringLiteral(PAVOLINE_BIN_DIR) + "/datas/doc/manual.qhc");
        // Set up before the filter is chosen, because the indexing may finish while the first
        // pictures are being taken; the search further down relies on it.
        QSignalSpy indexed(window.helpEngine()->searchEngine(), &QHelpSearchEngine::indexingFinished);
        QSignalSpy created(window.helpEngine()->contentModel(), &QHelpContentModel::contentsCreated);
        window.setCurrentFilter("pavoline en");
        QVERIFY(!created.isEmpty() || created.wait(10000));
        window.show();
        window.showHelp(QUrl("tamsorel_settings.html"));
        // The window must really be on screen before it is grabbed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(300);
        QVERIFY(window.grab().save(shots + "/full-contents.png"));

        auto *tabs = window.findChild<QTabWidget *>("twDocks");
        tabs->setCurrentIndex(1);
        window.findChild<QLineEdit *>("leLookFor")->setText("pub");
        QTest::qWait(300);
        // "publishing" has two pages: the topic chooser asks which one.
        ScriptedAnswerer answers;
        // The dialog is shown by hand for its picture and hidden again; the second page is then
        // chosen and the dialog answered as accepted.
        answers.push([&](const ModalQuestion &q) {
            q.dialog->show();
            if (!QTest::qWaitForWindowExposed(q.dialog))
                qDebug() << "topic chooser not exposed in time";
            QTest::qWait(200);
            q.dialog->grab().save(shots + "/topic-chooser.png");
            q.dialog->findChild<QListWidget *>("lwTopics")->setCurrentRow(1);
            q.dialog->hide();
            ModalAnswer a;
            a.code = QDialog::Accepted;
            return a;
        });
        QHelpIndexWidget *index = window.helpEngine()->indexWidget();
        // activateCurrentItem() works on the current entry, so the first one left by the text
        // "pub" is made current.
        index->setCurrentIndex(index->model()->index(0, 0));
        index->activateCurrentItem();
        QCOMPARE(answers.asked().size(), 1);
        QTest::qWait(300);
        QVERIFY(window.grab().save(shots + "/full-index.png"));

        // The search page is pictured only once the index exists; otherwise the query could come
        // back without hits.
        QVERIFY(!indexed.isEmpty() || indexed.wait(20000));
        tabs->setCurrentIndex(2);
        QHelpSearchEngine *search = window.helpEngine()->searchEngine();
        QSignalSpy searched(search, &QHelpSearchEngine::searchingFinished);
        search->queryWidget()->setSearchInput("host");
        emit search->queryWidget()->search();
        QVERIFY(!searched.isEmpty() || searched.wait(10000));
        QTest::qWait(300);
        QVERIFY(window.grab().save(shots + "/full-search.png"));

        window.showMinimalHelp(QUrl("ebusiness.html"));
        QTest::qWait(300);
        QVERIFY(window.grab().save(shots + "/minimal.png"));

    }

    void chooser()
    {
        // Given out of order on purpose. Titles are sorted by character code, so the capital "B"
        // comes before "a", and the two pages titled "b" keep the order in which they were given,
        // b2 before b1.
        const QList<QHelpLink> links = {{QUrl("qthelp://n/b2.html"), "b"},
                                        {QUrl("qthelp://n/a.html"), "a"},
                                        {QUrl("qthelp://n/b1.html"), "b"},
                                        {QUrl("qthelp://n/B.html"), "B"}};
        UITopicChooser chooser(links, "k<w", nullptr);
        auto *list = chooser.findChild<QListWidget *>("lwTopics");
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text() + "=" + list->item(i)->data(Qt::UserRole).toUrl().toString();
        QCOMPARE(rows, (QStringList{"B=qthelp://n/B.html", "a=qthelp://n/a.html",
                                    "b=qthelp://n/b2.html", "b=qthelp://n/b1.html"}));
        // The first row is selected from the start, so accepting at once gives a page.
        QCOMPARE(chooser.link(), QUrl("qthelp://n/B.html"));
        // The keyword is put into rich text, so its less-than sign must be escaped or the rest
        // would be read as a tag.
        QVERIFY(chooser.findChild<QLabel *>("lInformations")->text().contains("<b>k&lt;w</b>"));
        emit list->itemDoubleClicked(list->item(2));
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        // Close counts as cancelling and replaces the accepted result left by the double click.
        chooser.findChild<QDialogButtonBox *>("dbbButtons")->button(QDialogButtonBox::Close)->click();
        QCOMPARE(chooser.result(), int(QDialog::Rejected));
        // Without a selection, as with an empty list below, the link is an empty URL.
        list->clearSelection();
        QCOMPARE(chooser.link(), QUrl());
        UITopicChooser empty({}, "k", nullptr);
        QCOMPARE(empty.link(), QUrl());
    }

    void indexKeywordWithSeveralPages_data()
    {
        // Both rows select the same entry in the chooser; only the answer differs, so a cancelled
        // choice must stay on the home page although a page was selected.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("page");
        QTest::newRow("chosen") << int(QDialog::Accepted) << "install.html";
        QTest::newRow("cancelled") << int(QDialog::Rejected) << "home.html";
    }
    void indexKeywordWithSeveralPages()
    {
        QFETCH(int, answer);
        QFETCH(QString, page);
        auto window = openWindow();
        const QList<QHelpLink> links = window->helpEngine()->documentsForKeyword("setup");
        QCOMPARE(links.size(), 2);
        ScriptedAnswerer answers;
        // Stays 0 if no question is asked and becomes -1 if the question has no topic list, so the
        // later check for 2 catches both.
        int rows = 0;
        answers.push([&](const ModalQuestion &q) {
            auto *list = q.dialog ? q.dialog->findChild<QListWidget *>("lwTopics") : nullptr;
            rows = list ? list->count() : -1;
            if (list)
                list->setCurrentRow(1); // "Installing" after "FAQ"
            ModalAnswer a;
            a.code = answer;
            return a;
        });
        // Stands for activating the keyword in the index. The chooser opens and is answered before
        // the emit returns, so the checks can follow directly.
        emit window->helpEngine()->indexWidget()->documentsActivated(links, "setup");
        QCOMPARE(rows, 2);
        QCOMPARE(viewer(window.get())->source(), QUrl(base + page));
    }
};

// Creates the QApplication the widgets need, then runs initTestCase() before the other private
// slots.
QTEST_MAIN(TestHelpWindow)
#include "test_helpwindow.moc"
