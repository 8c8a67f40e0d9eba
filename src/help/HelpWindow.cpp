/*
 * Runs the help dialog around an engine that is replaced as a whole whenever a collection is set.
 * setCollectionFile drops the old engine and tabs, opens a private copy of the collection,
 * rebuilds the tabs and connects the engine's signals before loading it. A requested page is
 * remembered in m_pendingUrl and shown at once or when the contents are ready, which needs a
 * current filter. Pages chosen in the contents, index or search reach the viewer through
 * setSource; the viewer's sourceChanged then brings the contents selection and the topic buttons
 * into line. The state of the view action decides between the full and the minimal layout.
 */
#include "help/HelpWindow.h"

#include "core/locale/Translators.h"
#include "core/modal/ModalSeam.h"
#include "help/HelpViewer.h"
#include "help/ManualCollection.h"
#include "help/ManualCompiler.h"
#include "help/UITopicChooser.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDebug>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpEngineCore>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {

// The shared help window; becomes null by itself when the window is deleted.
QPointer<HelpWindow> &sharedHelpWindow()
{
    static QPointer<HelpWindow> window;
    return window;
}

// A fresh copy of the installed collection in a folder of the window's own
// under the user's cache (a topic window and the manual window, or two
// running programs, never share one: each sets and saves its own filter and
// search index there); empty when there is none or it cannot be made.
QString workingCopyOf(const QString &installed, std::unique_ptr<QTemporaryDir> &folder)
{
    // Removes an earlier copy first, so that each early return below leaves the caller without a
    // folder.
    folder.reset();
    if (installed.isEmpty())
        return QString();
    const QString absolute = QFileInfo(installed).absoluteFilePath();
    const QString parent = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/help");
    if (!QDir().mkpath(parent))
        return QString();
    auto made = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/copy-XXXXXX"));
    if (!made->isValid())
        return QString();
    const QString copy = made->filePath(QFileInfo(installed).fileName());
    QHelpEngineCore source(absolute);
    // Keeps the installed collection unchanged while it is being copied.
    source.setReadOnly(true);
    if (!source.setupData() || !source.copyCollectionFile(copy)) {
        qWarning().noquote() << "help: no working copy of" << absolute << "in" << made->path();
        // Leaving here destroys the engine first and the temporary folder after it, so a half-made
        // copy is removed from the disk.
        return QString();
    }
    // From here on the caller's pointer keeps the folder alive; resetting it deletes the copy.
    folder = std::move(made);
    return copy;
}

// Outer size of the window, frame included, and the share of the width that the tabs get in the
// full view.
constexpr int windowWidth = 850;
constexpr int windowHeight = 540;
constexpr int docksWidth = 250;

} // namespace

// The form is built first, then its signals are connected, and the collection is loaded last
// because that fills the tabs and hands the engine to the viewer.
HelpWindow::HelpWindow(const QString &collectionFile, QWidget *parent)
    : QDialog(parent)
{
    ui.setupUi(this);

    // As the layout's menu bar the tool bar sits across the top, outside the layout's margins.
    ui.vboxLayout->setMenuBar(ui.toolBar);
    // The old flat tool bar look is a Windows style; elsewhere there is none.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("WindowsXP"))) {
        // setStyle does not take ownership, so the tool bar is made the parent that deletes the
        // style.
        style->setParent(ui.toolBar);
        ui.toolBar->setStyle(style);
    }
    ui.toolBar->setStyleSheet(QStringLiteral(".QToolBar{ border: 0; }"));

    // An auto-default button would react to Enter in the find field and close the window in the
    // middle of a search.
    if (QPushButton *close = ui.dbbButtons->button(QDialogButtonBox::Close))
        close->setAutoDefault(false);
    ui.layoutWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // copyAvailable reports changes only, so the state before the first selection has to be set by
    // hand.
    ui.aCopy->setEnabled(false);
    ui.wFind->hide();
    ui.lFind->hide();

    HelpViewer *viewer = ui.hvHelp;
    connect(viewer, &QTextBrowser::backwardAvailable, ui.aPrevious, &QAction::setEnabled);
    connect(viewer, &QTextBrowser::forwardAvailable, ui.aNext, &QAction::setEnabled);
    connect(ui.aPrevious, &QAction::triggered, viewer, &QTextBrowser::backward);
    connect(ui.aNext, &QAction::triggered, viewer, &QTextBrowser::forward);
    connect(ui.aHome, &QAction::triggered, this, &HelpWindow::showHome);
    connect(ui.aCopy, &QAction::triggered, viewer, &QTextEdit::copy);
    connect(viewer, &QTextEdit::copyAvailable, ui.aCopy, &QAction::setEnabled);
    // The lambdas drop the "checked" argument of triggered. Connected directly, its false would
    // arrive as a range of 0 and nothing would zoom.
    connect(ui.aZoomIn, &QAction::triggered, viewer, [viewer] { viewer->zoomIn(); });
    connect(ui.aZoomOut, &QAction::triggered, viewer, [viewer] { viewer->zoomOut(); });
    connect(ui.aZoomReset, &QAction::triggered, viewer, &HelpViewer::resetZoom);
    connect(ui.tbFindNext, &QToolButton::clicked, this, &HelpWindow::findNext);
    connect(ui.leFind, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
    connect(ui.leFind, &QLineEdit::textChanged, this, &HelpWindow::findCurrentText);
    connect(ui.tbFindPrevious, &QToolButton::clicked, this, &HelpWindow::findPrevious);
    // The view action is checkable, so triggered passes its new state as the "full" argument.
    connect(ui.aToggleView, &QAction::triggered, this, &HelpWindow::setFullView);

    // The form does not connect slots by their names, so the on_ slots are connected here. Calling
    // connectSlotsByName as well would run them twice per signal.
    connect(ui.aPrint, &QAction::triggered, this, &HelpWindow::on_aPrint_triggered);
    connect(ui.aFind, &QAction::triggered, this, &HelpWindow::on_aFind_triggered);
    connect(ui.aCompile, &QAction::triggered, this, &HelpWindow::on_aCompile_triggered);
    connect(viewer, &QTextBrowser::sourceChanged, this, &HelpWindow::on_hvHelp_sourceChanged);
    connect(ui.pbPreviousTopic, &QPushButton::clicked, this, &HelpWindow::on_pbPreviousTopic_clicked);
    connect(ui.pbNextTopic, &QPushButton::clicked, this, &HelpWindow::on_pbNextTopic_clicked);

    setCollectionFile(collectionFile);
}

HelpWindow::~HelpWindow()
{
    // The engine has to go before the members do. Left to the QObject parent, it would be deleted
    // only after m_workingCopy had removed the folder it works in.
    dropEngine();
}

void HelpWindow::dropEngine()
{
    // Engine first, folder second: the files must no longer be in use when the folder is removed.
    delete m_engine;
    m_engine = nullptr;
    // The copy and its search index are made again with the next engine.
    m_workingCopy.reset();
}

// The collection and the parent count only for the call that creates the window; later calls
// return the existing one unchanged. With a parent, the window is deleted along with it, and the
// next call builds a new one.
HelpWindow *HelpWindow::instance(const QString &collectionFile, QWidget *parent)
{
    QPointer<HelpWindow> &shared = sharedHelpWindow();
    if (!shared)
        shared = new HelpWindow(collectionFile, parent);
    return shared;
}

bool HelpWindow::hasInstance()
{
    return !sharedHelpWindow().isNull();
}

// Turns an existing shared window to the topic in the minimal view, without showing or raising it.
// False means that there is no such window and nothing was done.
bool HelpWindow::showMinimalTopic(const QString &topic)
{
    HelpWindow *shared = sharedHelpWindow();
    if (!shared)
        return false;
    shared->showMinimalHelp(QUrl(ManualCompiler::pageReference(topic)));
    return true;
}

void HelpWindow::setDocumentationSourceFolder(const QString &folder)
{
    m_documentationSourceFolder = folder;
    // Compiling is offered only where the sources exist. setFullView leaves this action alone, so
    // the choice made here survives a change of view.
    ui.aCompile->setVisible(QFileInfo(folder).isDir());
}

void HelpWindow::setInstallationFolder(const QString &folder)
{
    m_installationFolder = folder;
    QDir().mkpath(folder);
}

QString HelpWindow::prefixQuery(const QString &input)
{
    // Runs of spaces count as one, and a word with a star anywhere stays as typed: "zoom  pa*e"
    // becomes "zoom* pa*e". Empty input gives an empty query.
    QStringList words = input.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString &word : words) {
        if (!word.contains(QLatin1Char('*')))
            word += QLatin1Char('*');
    }
    return words.join(QLatin1Char(' '));
}

// Can be called again at any time, as the compile action does. The filter of the previous engine
// is not carried over; a caller who wants to keep it must read it before and set it after.
void HelpWindow::setCollectionFile(const QString &file)
{
    dropEngine();
    // Deleting a page also takes its tab out, so the next one moves up to index 0 until none is
    // left.
    while (ui.twDocks->count() > 0)
        delete ui.twDocks->widget(0);
    // These pointed into the deleted pages; retranslate relies on null to skip them.
    m_contentsTab = m_indexTab = m_searchTab = nullptr;
    m_lookForLabel = nullptr;

    // A path without a file is treated like no collection at all, and no copy is attempted for it.
    const QString collection = QFileInfo::exists(file) ? file : QString();
    // The full-text search reads the language filter from the collection
    // file, so the window works on its own writable copy, where the filter it
    // sets is stored; the installed collection may lie in a folder the user
    // cannot write, and stays as it is. Without a copy the window still shows
    // the installed one, its search unfiltered.
    const QString copy = workingCopyOf(collection, m_workingCopy);
    m_engine = new QHelpEngine(copy.isEmpty() ? collection : copy, this);
    m_engine->setReadOnly(copy.isEmpty());
    m_engine->setAutoSaveFilter(!copy.isEmpty());
    // Replaces the viewer's pointer to the engine deleted above; no page may be loaded between the
    // two steps.
    ui.hvHelp->setHelpEngine(m_engine);

    ui.twDocks->addTab(createContentsTab(), tr("Summary"));
    ui.twDocks->addTab(createIndexTab(), tr("Index"));
    ui.twDocks->addTab(createSearchTab(), tr("Search"));

    QHelpSearchEngine *search = m_engine->searchEngine();
    connect(search->queryWidget(), &QHelpSearchQueryWidget::search, this, &HelpWindow::internal_search);
    connect(search, &QHelpSearchEngine::indexingFinished, this, &HelpWindow::internal_indexingFinished);
    connect(search, &QHelpSearchEngine::indexingStarted, this, &HelpWindow::internal_indexingStarted);
    connect(search, &QHelpSearchEngine::searchingFinished, this, &HelpWindow::internal_searchingFinished);
    connect(search, &QHelpSearchEngine::searchingStarted, this, &HelpWindow::internal_searchingStarted);
    connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::setSource);
    connect(m_engine->contentWidget(), &QHelpContentWidget::linkActivated, this, &HelpWindow::setSource);
    // Opens a page on the mouse press itself, including a press on the entry that is already
    // current, for instance after following links away from it.
    connect(m_engine->contentWidget(), &QAbstractItemView::pressed, this,
            &HelpWindow::internal_contentWidget_pressed);
    // The index reports a keyword with a single page here and one with several pages through
    // documentsActivated, where the user has to choose.
    connect(m_engine->indexWidget(), &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink &document, const QString &) { setSource(document.url); });
    connect(m_engine->indexWidget(), &QHelpIndexWidget::documentsActivated, this,
            &HelpWindow::internal_indexWidget_linksActivated);
    connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, this,
            &HelpWindow::internal_contentsCreated);

    // Comes after the connections so that the signals it sets off find their slots. A fresh copy
    // has no search index yet, hence the reindexing; if the setup fails, the window stays open
    // without contents.
    if (m_engine->setupData())
        search->reindexDocumentation();
    else
        qDebug() << "Can't setup data";
}

void HelpWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void HelpWindow::retranslate()
{
    ui.retranslateUi(this);
    // The form retranslates only what it created itself. The tabs and the index label are made in
    // this class, so their texts must match those in setCollectionFile and createIndexTab.
    const std::pair<QWidget *, QString> tabs[] = {
        {m_contentsTab, tr("Summary")}, {m_indexTab, tr("Index")}, {m_searchTab, tr("Search")}};
    for (const auto &[tab, text] : tabs)
        if (const int at = tab ? ui.twDocks->indexOf(tab) : -1; at >= 0)
            ui.twDocks->setTabText(at, text);
    if (m_lookForLabel)
        m_lookForLabel->setText(tr("Look for :"));
}

QWidget *HelpWindow::createContentsTab()
{
    m_contentsTab = new QWidget;
    QFont font = this->font();
    // Set on the page rather than on the tree, which inherits it once it is placed in the layout.
    font.setPixelSize(11);
    m_contentsTab->setFont(font);
    auto *layout = new QVBoxLayout(m_contentsTab);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    // The tree comes from the engine, but the layout makes it a child of this page, so it is
    // deleted together with the tab.
    layout->addWidget(m_engine->contentWidget());
    return m_contentsTab;
}

QWidget *HelpWindow::createIndexTab()
{
    m_indexTab = new QWidget;
    auto *layout = new QVBoxLayout(m_indexTab);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    m_lookForLabel = new QLabel(tr("Look for :"), m_indexTab);
    layout->addWidget(m_lookForLabel);
    auto *lookFor = new QLineEdit(m_indexTab);
    lookFor->setObjectName(QStringLiteral("leLookFor"));
    layout->addWidget(lookFor);
    QHelpIndexWidget *index = m_engine->indexWidget();
    layout->addWidget(index);
    // The index widget is the context object, so the connection ends with it and the lambda never
    // uses a deleted widget.
    connect(lookFor, &QLineEdit::textChanged, index,
            [index](const QString &text) { index->filterIndices(text); });
    return m_indexTab;
}

QWidget *HelpWindow::createSearchTab()
{
    m_searchTab = new QWidget;
    auto *layout = new QVBoxLayout(m_searchTab);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    QHelpSearchQueryWidget *query = m_engine->searchEngine()->queryWidget();
    layout->addWidget(query);
    layout->addWidget(m_engine->searchEngine()->resultWidget());

    // Keep the query field and the search button; the label and the advanced
    // controls go.
    const QList<QWidget *> children = query->findChildren<QWidget *>();
    QWidget *field = query->findChild<QLineEdit *>();
    QWidget *button = query->findChild<QPushButton *>();
    for (QWidget *child : children) {
        // Besides the two widgets themselves, the containers around them stay, since hiding a
        // parent would hide them too, and so do their inner parts. If either was not found, its
        // conditions simply do not apply.
        const bool keep = child == field || child == button
            || (field && child->isAncestorOf(field)) || (button && child->isAncestorOf(button))
            || (field && field->isAncestorOf(child)) || (button && button->isAncestorOf(child));
        if (!keep)
            child->hide();
    }
    return m_searchTab;
}

// The home page is the first top-level entry of the contents. The result is empty while there are
// no contents or that entry has no valid address.
QUrl HelpWindow::homeUrl() const
{
    if (!m_engine)
        return QUrl();
    QHelpContentModel *model = m_engine->contentModel();
    const QModelIndex first = model->index(0, 0);
    QHelpContentItem *item = first.isValid() ? model->contentItemAt(first) : nullptr;
    if (item && item->url().isValid())
        return item->url();
    return QUrl();
}

void HelpWindow::setSource(const QUrl &url)
{
    QUrl target = url;
    if (url.isRelative()) {
        // A bare page name is placed in the folder of the home page: with a home ending in
        // "doc/index.html", "zoom.html" becomes "doc/zoom.html".
        const QString home = homeUrl().toString();
        target = QUrl(QStringLiteral("%1/%2").arg(home.left(home.lastIndexOf(QLatin1Char('/'))),
                                                   url.toString()));
    }
    qDebug() << "Settings source:" << target;
    ui.hvHelp->setSource(target);
}

void HelpWindow::showHome()
{
    setSource(homeUrl());
}

void HelpWindow::showHelp(const QUrl &url)
{
    // Triggering the action, rather than setting its check mark, also runs setFullView, so the
    // layout and the action stay in step.
    if (!ui.aToggleView->isChecked())
        ui.aToggleView->trigger();
    // The address is kept after it has been shown, and internal_contentsCreated opens it again
    // whenever the contents are rebuilt.
    m_pendingUrl = url;
    showPendingNowIfReady();
}

void HelpWindow::showMinimalHelp(const QUrl &url)
{
    if (ui.aToggleView->isChecked())
        ui.aToggleView->trigger();
    m_pendingUrl = url;
    showPendingNowIfReady();
}

// A page waits for the contents while they are being created, and a page
// name also while there is no home page to resolve it against.
void HelpWindow::showPendingNowIfReady()
{
    // Nothing is lost by returning: internal_contentsCreated picks up m_pendingUrl when the model
    // is done.
    if (!m_engine || m_engine->contentModel()->isCreatingContents())
        return;
    if (m_pendingUrl.isRelative() && homeUrl().isEmpty())
        return;
    setSource(m_pendingUrl);
}

void HelpWindow::internal_contentsCreated()
{
    // Without a filter no page is opened yet; the pending one waits until contents arrive with a
    // filter set.
    if (!m_engine || currentFilter().isEmpty())
        return;
    m_engine->contentWidget()->expand(m_engine->contentModel()->index(0, 0));
    if (!m_pendingUrl.isEmpty())
        setSource(m_pendingUrl);
    else
        showHome();
    // Makes the page just opened the start of the history, so that Previous cannot lead back to
    // pages from before the rebuild.
    ui.hvHelp->clearHistory();
}

void HelpWindow::internal_search()
{
    if (!m_engine)
        return;
    QHelpSearchEngine *search = m_engine->searchEngine();
    search->search(prefixQuery(search->queryWidget()->searchInput()));
}

void HelpWindow::internal_indexingFinished()
{
}

void HelpWindow::internal_indexingStarted()
{
}

void HelpWindow::internal_searchingFinished(int hits)
{
    Q_UNUSED(hits);
    // Takes back one cursor set by internal_searchingStarted. Override cursors are stacked, so
    // each start needs exactly one finish.
    QApplication::restoreOverrideCursor();
}

void HelpWindow::internal_searchingStarted()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void HelpWindow::internal_contentWidget_pressed(const QModelIndex &index)
{
    if (!m_engine || !index.isValid())
        return;
    QHelpContentItem *item = m_engine->contentModel()->contentItemAt(index);
    // Entries without a page of their own, such as plain section headings, leave the viewer as it
    // is.
    if (item && item->url().isValid())
        setSource(item->url());
}

void HelpWindow::internal_indexWidget_linksActivated(const QList<QHelpLink> &links,
                                                     const QString &keyword)
{
    UITopicChooser chooser(links, keyword, this);
    if (ModalSeam::exec(&chooser, QStringLiteral("UITopicChooser")) == QDialog::Accepted)
        setSource(chooser.link());
}

void HelpWindow::on_hvHelp_sourceChanged(const QUrl &url)
{
    if (!m_engine)
        return;
    QHelpContentWidget *contents = m_engine->contentWidget();
    const QModelIndex current = contents->currentIndex();
    QHelpContentItem *item = current.isValid() ? m_engine->contentModel()->contentItemAt(current) : nullptr;
    // One page may stand in several places of the contents. If the current entry already shows
    // this address it stays selected, because looking the address up could jump to another place.
    // A page outside the contents clears the selection.
    if (!item || item->url() != url)
        contents->setCurrentIndex(contents->indexOf(url));
    updateTopicButtons();
}

void HelpWindow::updateTopicButtons()
{
    bool previous = false;
    bool next = false;
    if (m_engine) {
        QHelpContentModel *model = m_engine->contentModel();
        const QModelIndex current = m_engine->contentWidget()->currentIndex();
        if (current.isValid()) {
            // Neighbours are looked for only under the same parent. In a section of three pages,
            // row 0 asks for row -1, which is invalid, so only Next is enabled; row 2 likewise
            // allows only Previous.
            const QModelIndex before = current.sibling(current.row() - 1, current.column());
            const QModelIndex after = current.sibling(current.row() + 1, current.column());
            previous = before.isValid() && model->contentItemAt(before);
            next = after.isValid() && model->contentItemAt(after);
        }
    }
    ui.pbPreviousTopic->setEnabled(previous);
    ui.pbNextTopic->setEnabled(next);
}

void HelpWindow::goToSibling(int offset)
{
    if (!m_engine)
        return;
    QHelpContentWidget *contents = m_engine->contentWidget();
    const QModelIndex current = contents->currentIndex();
    if (!current.isValid())
        return;
    const QModelIndex sibling = current.sibling(current.row() + offset, current.column());
    QHelpContentItem *item = sibling.isValid() ? m_engine->contentModel()->contentItemAt(sibling) : nullptr;
    // A neighbour without a valid page changes neither the selection nor the viewer.
    if (!item || !item->url().isValid())
        return;
    // Selected before loading, so that on_hvHelp_sourceChanged finds the matching entry current
    // and does not search for it by address.
    contents->setCurrentIndex(sibling);
    setSource(item->url());
}

void HelpWindow::on_pbPreviousTopic_clicked()
{
    goToSibling(-1);
}

void HelpWindow::on_pbNextTopic_clicked()
{
    goToSibling(1);
}

void HelpWindow::on_aFind_triggered()
{
    ui.wFind->show();
    ui.leFind->setFocus(Qt::ShortcutFocusReason);
}

void HelpWindow::findNext()
{
    find(ui.leFind->text(), true, false);
}

void HelpWindow::findPrevious()
{
    find(ui.leFind->text(), false, true);
}

void HelpWindow::findCurrentText(const QString &text)
{
    // Neither direction is set while typing: the search runs forwards, but starts at the beginning
    // of the current match.
    find(text, false, false);
}

// Searches from the current selection and wraps round once. The found text becomes the viewer's
// selection, which is in turn the starting point of the next call.
void HelpWindow::find(const QString &text, bool forward, bool backward)
{
    QPalette palette = ui.leFind->palette();
    // Starts from white each time, which clears the red of an earlier failed search once the
    // palette is applied at the end.
    palette.setColor(QPalette::Active, QPalette::Base, Qt::white);

    QTextDocument *document = ui.hvHelp->document();
    QTextCursor start = ui.hvHelp->textCursor();
    if (!document || start.isNull())
        return;
    // A match on characters 10 to 14 has its anchor at 10 and its position at 14. Find next goes
    // on from 14, while find previous and typing start from 10, so extending "zo" to "zoo" can
    // match again in the same place.
    if (start.hasSelection())
        start.setPosition(forward ? start.position() : start.anchor(), QTextCursor::MoveAnchor);

    // With an empty text this stays the result, which just removes the selection.
    QTextCursor result = start;
    if (!text.isEmpty()) {
        QTextDocument::FindFlags flags;
        if (backward)
            flags |= QTextDocument::FindBackward;
        if (ui.cbFindCaseSensitive->isChecked())
            flags |= QTextDocument::FindCaseSensitively;
        if (ui.cbFindWholeWords->isChecked())
            flags |= QTextDocument::FindWholeWords;

        result = document->find(text, start, flags);
        ui.lFind->hide();
        if (result.isNull()) {
            // Second attempt over the whole document: from the top, or from the end when searching
            // backwards.
            QTextCursor from(document);
            if (backward)
                from.movePosition(QTextCursor::End);
            result = document->find(text, from, flags);
            if (result.isNull()) {
                palette.setColor(QPalette::Active, QPalette::Base, QColor(255, 102, 102));
                // Not found anywhere: the cursor stays where the search began and the field turns
                // red. The wrap notice appears only when the second attempt succeeds.
                result = start;
            } else {
                ui.lFind->show();
            }
        }
    }
    if (!ui.wFind->isVisible())
        ui.wFind->show();
    ui.hvHelp->setTextCursor(result);
    ui.leFind->setPalette(palette);
}

void HelpWindow::on_aPrint_triggered()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowFlags(Qt::Sheet);
    dialog.setWindowTitle(tr("Print Document"));
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintPageRange
        | QAbstractPrintDialog::PrintCollateCopies;
    // Printing just the selection is offered only when there is one.
    if (ui.hvHelp->textCursor().hasSelection())
        options |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    if (ModalSeam::exec(&dialog, QStringLiteral("HelpWindow.print")) == QDialog::Accepted)
        ui.hvHelp->print(&printer);
}

void HelpWindow::on_aCompile_triggered()
{
    // Read before setCollectionFile deletes the engine that knows it.
    const QString filter = currentFilter();
    if (!ManualCollection::compileManual(m_documentationSourceFolder, m_installationFolder,
                                         supportedLanguages()))
        return;
    setCollectionFile(QDir(m_installationFolder).filePath(QStringLiteral("manual.qhc")));
    // The new engine starts without a filter: keep the language the window showed.
    if (!filter.isEmpty())
        setCurrentFilter(filter);
}

void HelpWindow::setFullView(bool full)
{
    // Called from code with a state the action does not have yet, this only triggers the action,
    // which calls back with the new state. With the action checked, setFullView(false) unchecks
    // it, and the inner call does the work below.
    if (full != ui.aToggleView->isChecked()) {
        ui.aToggleView->trigger();
        return;
    }
    m_fullView = full;
    const bool visible = ui.aToggleView->isChecked();
    // These stay as they are in both views. All other tool bar entries, separators included,
    // follow the view.
    const QList<QAction *> kept = {ui.aPrevious, ui.aNext, ui.aFind, ui.aToggleView, ui.aCompile};
    for (QAction *action : ui.toolBar->actions()) {
        if (!kept.contains(action))
            action->setVisible(visible);
    }
    ui.twDocks->setVisible(visible);
    adjustWindowSize();
}

void HelpWindow::adjustWindowSize()
{
    // The constants describe the outer size, so the frame is subtracted: with a frame 16 wider and
    // 39 higher than the contents, 850 by 540 leaves 834 by 501.
    const int extraWidth = frameGeometry().width() - geometry().width();
    const int extraHeight = frameGeometry().height() - geometry().height();
    resize(windowWidth - extraWidth, windowHeight - extraHeight);
    const int left = m_fullView ? docksWidth : 0;
    // The splitter scales these to the width it really has. In the full view a 5 pixel handle
    // gives 250 for the tabs and 595 for the page.
    ui.splitter->setSizes({left, windowWidth - left - ui.splitter->handleWidth()});
}

void HelpWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Sized on the first showing only, so that a size chosen by the user survives hiding and
    // showing the window again.
    if (m_firstShow) {
        m_firstShow = false;
        adjustWindowSize();
    }
}

#include "moc_HelpWindow.cpp"
