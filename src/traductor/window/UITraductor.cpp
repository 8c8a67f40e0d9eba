/*
 * Runs the translation editor's window: it wires the widgets to the source and target models,
 * restores and stores the session, fills the language lists and guards unsaved edits.
 * Configuration comes through the setters, with the masks set before the settings file path;
 * initGui() then scans both folders and loads the chosen languages. The source model reaches the
 * table and the context box through one shared filter. TraductorBusy blocks the window during a
 * load, and closeEvent() refuses to close while it does. The session is written by the destructor.
 */
#include "traductor/window/UITraductor.h"

#include "traductor/catalog/CatalogFileNames.h"
#include "traductor/model/MessageModel.h"
#include "traductor/model/MessageModelProxy.h"
#include "traductor/model/PhraseModel.h"
#include "traductor/window/QtSpellCheckingTextEdit.h"
#include "traductor/window/TraductorBusy.h"

#include "core/locale/LanguageNames.h"
#include "widgets/events/QvEventFilter.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/misc/DetailledView.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeySequence>
#include <QScrollArea>

// The enabled state is read before the window is disabled. In nested use the outer object
// remembers true and the inner one false, so only the end of the outer one enables the window
// again.
TraductorBusy::TraductorBusy(UITraductor *window)
    : m_window(window), m_wasEnabled(window->isEnabled())
{
    ++window->m_busy;
    window->QMainWindow::setEnabled(false);
}

TraductorBusy::~TraductorBusy()
{
    // The window may have been destroyed in the meantime; the guarded pointer is then null and
    // there is nothing to restore.
    if (!m_window)
        return;
    --m_window->m_busy;
    // This calls the window's own setEnabled(), which also brings back the apply buttons.
    if (m_wasEnabled)
        m_window->setEnabled(true);
}

UITraductor::UITraductor(QWidget *parent)
    : QMainWindow(parent, Qt::Tool)
{
    setupUi(this);
    // Closing the window deletes it, and the destructor then saves the session. A pointer kept
    // elsewhere must be able to notice that.
    setAttribute(Qt::WA_DeleteOnClose);
    aSeparator->setSeparator(true);
    toolBar->addAction(aSeparator);
    cbExportImportCSV->hide();
    QvEventFilter::instance()->registerStandardEditCommands(this);

    setWidgetFont(tvSource, 11, false);
    setWidgetFont(tvGuesses, 11, false);
    tvSource->setFocus(Qt::OtherFocusReason);

    pageActions = new QActionGroup(this);
    pageActions->addAction(aTraductor);
    pageActions->addAction(aSettings);
    pageActions->addAction(aExport);

    m_sourceModel = new MessageModel(this);
    m_targetModel = new MessageModel(this);
    m_guessesModel = new PhraseModel(this);
    m_proxy = new MessageModelProxy(m_sourceModel, m_targetModel);
    // The table and the context box share this filter, so a row hidden by it disappears from both.
    tvSource->setModel(m_proxy);
    cbContext->setModel(m_proxy);
    cbContext->setModelColumn(1);
    tvGuesses->setModel(m_guessesModel);
    tvGuesses->setColumnHidden(2, true);
    // The filters start as a session without a file leaves them.
    cbShowFinished->setChecked(m_session.ShowFinished);
    cbShowContext->setChecked(m_session.ShowContext);

    sourceTextView = new DetailledView(gbTranslation);
    sourceTextView->setResizeWindow(false);
    sourceTextView->setDetailWidget(teTargetSourceText);
    gridLayout->addWidget(sourceTextView, 0, 0, 1, 2);
    guessesView = new DetailledView(gbTranslation);
    guessesView->setResizeWindow(false);
    guessesView->setDetailWidget(tvGuesses);
    gridLayout->addWidget(guessesView, 6, 0, 1, 2);

    applyGroup = new StylizedGroupButton(this, Qt::Horizontal);
    applyGroup->updateLayout();
    releaseButton = new StylizedButton(applyGroup);
    releaseButton->setPicture(QStringLiteral(":/icons/refresh.png"));
    applySourceButton = new StylizedButton(applyGroup);
    applyTargetButton = new StylizedButton(applyGroup);
    // Until a language is chosen its flag is unknown: an empty flag stands
    // for it, rather than a blank segment that looks broken.
    for (StylizedButton *button : { applySourceButton, applyTargetButton })
        button->setPicture(QStringLiteral(":/icons/no_language.svg"));
    applyGroup->addButton(releaseButton);
    applyGroup->addButton(applySourceButton);
    applyGroup->addButton(applyTargetButton);
    applyGroupAction = toolBar->addWidget(applyGroup);

    // An item view receives its mouse and drop events on the viewport, so the filter has to sit
    // there and not on the list itself.
    lwExport->viewport()->installEventFilter(this);

    connect(releaseButton, &QToolButton::clicked, this, &UITraductor::sbApply_clicked);
    connect(applySourceButton, &QToolButton::clicked, this, &UITraductor::sbApplySource_clicked);
    connect(applyTargetButton, &QToolButton::clicked, this, &UITraductor::sbApplyTarget_clicked);
    connect(tvSource->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &UITraductor::tvSource_currentChanged);
    // Choosing another catalogue set reloads everything. Code that changes this box while the
    // editor is being configured must block its signals, or the load would start too early.
    connect(cbMasks, &QComboBox::currentIndexChanged, this, [this] { initGui(); });
    connect(tbPluralForms, &QTabBar::currentChanged, this, &UITraductor::showPluralForm);
    connect(m_targetModel, &MessageModel::modifiedChanged, aSave, &QAction::setEnabled);
    // The parent's class is not known here, so its slot is looked up by name. Without the test,
    // connecting to a parent that lacks the slot would fail with a warning at run time.
    if (parent && parent->metaObject()->indexOfSlot("retranslateApplication(QString)") >= 0)
        connect(this, SIGNAL(applyTranslationRequested(QString)), parent, SLOT(retranslateApplication(QString)));
    // The clicked signal comes from the user alone. The setters call setChecked() on these same
    // boxes, which does not emit it, so they are not entered a second time.
    connect(cbDeveloperInterface, &QCheckBox::clicked, this, &UITraductor::setDeveloperInterface);
    connect(cbAdvancedInterface, &QCheckBox::clicked, this, &UITraductor::setAdvancedInterface);

    retranslate();
    aTraductor->trigger();
}

void UITraductor::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

void UITraductor::retranslate()
{
    // This resets the texts of the form, so the captions built in code have to be set again after
    // it.
    retranslateUi(this);
    sourceTextView->setText(tr("Source Text..."));
    guessesView->setText(tr("Guesses..."));
    releaseButton->setToolTip(tr("Release and Apply Target"));
    applySourceButton->setToolTip(tr("Apply Source"));
    applyTargetButton->setToolTip(tr("Apply Target"));
    retranslatePluralForms();
    // Language names follow the interface language too.
    for (QComboBox *box : {cbTSSource, cbTSTarget}) {
        for (int i = 0; i < box->count(); ++i) {
            const QString code = box->itemData(i).toString();
            // An entry with an empty code is the prompt shown while no language is chosen.
            box->setItemText(i, code.isEmpty() ? tr("Choose a language") : languageDisplayName(code));
        }
    }
    // The counts stay; only their labels are said again.
    lSourceTotalWords->setText(tr("Total words for '%1' :").arg(languageDisplayName(m_sourceLocale)));
    lTargetTotalWords->setText(tr("Total words for '%1' :").arg(languageDisplayName(m_targetLocale)));
    refreshLanguageLabels();
}

UITraductor::~UITraductor()
{
    // Without a settings path nothing is stored. The widgets read below still exist, because the
    // base class deletes its children only after this body has run.
    if (m_settingsFilePath.isEmpty())
        return;
    m_session.SourceLocale = m_sourceLocale;
    m_session.TargetLocale = m_targetLocale;
    m_session.ShowFinished = cbShowFinished->isChecked();
    m_session.ShowContext = cbShowContext->isChecked();
    m_session.Mask = currentMask();
    const QModelIndexList selected = tvSource->selectionModel()->selectedRows();
    // With no row selected, the context and source text loaded from the last session are kept. The
    // selection is in rows of the filter and must be mapped back before the model is asked.
    if (!selected.isEmpty()) {
        if (const MessageNode *m = m_sourceModel->messageNode(m_proxy->mapToSource(selected.first()))) {
            m_session.Context = m->context()->name();
            m_session.SourceText = m->sourceText();
        }
    }
    m_session.TargetViewDetailled = sourceTextView->isDetailled();
    m_session.GuessesViewDetailled = guessesView->isDetailled();
    m_session.DeveloperInterface = m_developerInterface;
    m_session.AdvancedInterface = m_advancedInterface;
    m_session.saveFile(m_settingsFilePath, QStringLiteral("Session"));
}

// Tells whether a text is nothing but a keyboard shortcut. "Ctrl+S" and "F5" are; "A" parses as a
// key too, but has neither a modifier nor a function key and counts as ordinary text.
bool UITraductor::isExcludedSourceText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QKeySequence sequence = QKeySequence::fromString(trimmed, QKeySequence::PortableText);
    // The text must come back from the parser exactly as written. "ctrl+s" returns as "Ctrl+S" and
    // is therefore not excluded.
    if (sequence.isEmpty() || sequence.toString(QKeySequence::PortableText) != trimmed)
        return false;
    // In a sequence of several strokes each one has to qualify: one plain key makes the whole text
    // ordinary.
    for (int i = 0; i < sequence.count(); ++i) {
        const QKeyCombination combination = sequence[i];
        const bool modifier = combination.keyboardModifiers()
                              & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier);
        const bool functionKey = combination.key() >= Qt::Key_F1 && combination.key() <= Qt::Key_F35;
        if (!modifier && !functionKey)
            return false;
    }
    return true;
}

int UITraductor::message(const QString &text, const QString &informative, const QString &title)
{
    return StylizedMessageBox::showMessage(this, title, text, informative, QString(), QDialogButtonBox::Ok,
                                           QDialogButtonBox::Ok);
}

bool UITraductor::askYesNo(const QString &text, const QString &informative, int defaultButton)
{
    // Any answer other than Yes counts as no, including a result that is neither button.
    return StylizedMessageBox::showInfo(this, QString(), text, informative, QString(),
                                        QDialogButtonBox::Yes | QDialogButtonBox::No,
                                        QDialogButtonBox::StandardButton(defaultButton))
           == QDialogButtonBox::Yes;
}

bool UITraductor::isTranslationModified() const
{
    return m_targetModel->isModified();
}

QString UITraductor::currentMask() const
{
    return cbMasks->currentIndex() < 0 ? QString() : cbMasks->currentData().toString();
}

QString UITraductor::maskOf(int index) const
{
    return cbMasks->itemData(index).toString();
}

// Searches the data of the items, not their visible text, so it serves language codes and masks
// alike. Returns the first match, or -1.
int UITraductor::indexOfCode(const QComboBox *box, const QString &code) const
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toString() == code)
            return i;
    return -1;
}

void UITraductor::setEnabled(bool enabled)
{
    QMainWindow::setEnabled(enabled);
    // A child that was disabled by itself does not come back with its parent, so the apply buttons
    // are enabled explicitly.
    if (enabled)
        applyGroup->setEnabled(true);
}

void UITraductor::setSettingsFilePath(const QString &path)
{
    // An empty path is kept as well: it skips the loading here and the saving in the destructor.
    m_settingsFilePath = path;
    if (path.isEmpty())
        return;
    m_session.loadFile(path, QStringLiteral("Session"));

    {
        // A change of the current set would run initGui() before the languages and folders are in
        // place.
        const QSignalBlocker blocker(cbMasks);
        QString mask = m_session.Mask;
        // A mask that is empty or no longer offered gives way to the first set. If the box has no
        // entries, the lookup below yields -1 and nothing is selected.
        if ((mask.isEmpty() && cbMasks->count() > 0) || indexOfCode(cbMasks, mask) < 0)
            mask = cbMasks->itemData(0).toString();
        const int index = indexOfCode(cbMasks, mask);
        if (index >= 0)
            cbMasks->setCurrentIndex(index);
    }
    // The languages are only noted here; their catalogues are loaded by initGui().
    m_sourceLocale = m_session.SourceLocale;
    m_targetLocale = m_session.TargetLocale;
    cbShowFinished->setChecked(m_session.ShowFinished);
    m_proxy->setShowFinished(cbShowFinished->isChecked());
    cbShowContext->setChecked(m_session.ShowContext);
    sourceTextView->setDetailled(m_session.TargetViewDetailled);
    guessesView->setDetailled(m_session.GuessesViewDetailled);
    setDeveloperInterface(m_session.DeveloperInterface);
}

void UITraductor::setSourcePath(const QString &path)
{
    m_sourcePath = path;
}

void UITraductor::setTargetPath(const QString &path)
{
    m_targetPath = path;
    lTargetPathInfos->setText(path);
}

void UITraductor::setFilesMask(const QStringList &masks)
{
    // The same list again returns early, so the set chosen in the box is not reset.
    if (masks == m_filesMask)
        return;
    m_filesMask = masks;
    const QSignalBlocker blocker(cbMasks);
    cbMasks->clear();
    for (const QString &mask : masks) {
        // "1/4|app_*.ts" shows "1/4" and keeps "app_*.ts" as the item's data. Without a bar the
        // mask is empty, and initGui() then searches no files for it.
        const QStringList parts = mask.split(QLatin1Char('|'));
        cbMasks->addItem(parts.value(0), parts.value(1));
    }
}

void UITraductor::setQmPath(const QString &path)
{
    m_qmPath = path;
}

void UITraductor::setDeveloperInterface(bool on)
{
    m_developerInterface = on;
    m_proxy->setDeveloperInterface(on);
    sourceTextView->setVisible(on);
    guessesView->setVisible(on);
    cbDeveloperInterface->setChecked(on);
}

namespace {

// The simple interface is the settings page alone: the window is as tall as
// that page needs, rather than keeping the room of the translation table with
// half of it empty. The advanced interface gets back at least the form's
// height, where the table and its details fit.
void fitHeightToInterface(UITraductor *window, bool advanced)
{
    // A maximized or full-screen window keeps the size the user gave it.
    if (window->isMaximized() || window->isFullScreen())
        return;
    constexpr int advancedHeight = 785;
    if (advanced) {
        // The advanced interface only grows the window; one already taller stays as it is.
        if (window->height() < advancedHeight)
            window->resize(window->width(), advancedHeight);
        return;
    }
    auto *pages = window->findChild<QScrollArea *>(QStringLiteral("saPages"));
    if (!pages)
        return;
    // What surrounds the pages (menu, tool bar, heading) is the window's hint
    // without the scroll area's; the page itself asks the height its wrapped
    // texts need at the window's width.
    QWidget *page = window->wSettings;
    int pageHeight = page->sizeHint().height();
    if (QLayout *layout = page->layout(); layout && layout->hasHeightForWidth())
        pageHeight = layout->totalHeightForWidth(window->width());
    pageHeight = qMax(pageHeight, page->minimumSizeHint().height());
    // If the window asks for 300 and the scroll area for 200, the surroundings take 100. A page of
    // 350 in a frame of 1 then gives 100 + 2 + 350 = 452.
    const int around = qMax(0, window->sizeHint().height() - pages->sizeHint().height());
    const int wanted = around + pages->frameWidth() * 2 + pageHeight;
    window->resize(window->width(), qMax(wanted, window->minimumSizeHint().height()));
}

} // namespace

void UITraductor::setAdvancedInterface(bool on)
{
    m_advancedInterface = on;
    toolBar->setVisible(on);
    lInformations->setVisible(on);
    cbDeveloperInterface->setVisible(on);
    gbStatisticsInfos->setVisible(on);
    // The tool bar that switches pages is hidden in the simple interface, so the settings page
    // must be opened here; the user could not get there otherwise.
    if (!on)
        aSettings->trigger();
    cbAdvancedInterface->setChecked(on);
    // Comes last, because the size hints it reads depend on what was just shown or hidden.
    fitHeightToInterface(this, on);
}

void UITraductor::setPredefinedLanguages(const QStringList &languages)
{
    m_predefinedLanguages = languages;
}

void UITraductor::setTranslationModified(bool modified)
{
    m_targetModel->setModified(modified);
}

// Returns true when nothing is left to save, whether the file was written or there were no
// changes. On failure the user has already been told, and the caller must not discard the edits.
bool UITraductor::saveTranslation()
{
    if (!m_targetModel->isModified())
        return true;
    if (m_targetModel->save(m_targetModel->fileName()))
        return true;
    // The file, then the system's reason when the catalogue gave one.
    const QString reason = m_targetModel->errorString();
    message(tr("An error occure while saving file :\n%1")
                .arg(reason.isEmpty() ? m_targetModel->fileName()
                                      : m_targetModel->fileName() + QLatin1Char('\n') + reason),
            tr("The translation will not be saved."));
    return false;
}

void UITraductor::on_toolBar_actionTriggered(QAction *action)
{
    if (action == aTraductor)
        swPages->setCurrentWidget(wTraductor);
    else if (action == aSettings)
        swPages->setCurrentWidget(wSettings);
    else if (action == aExport)
        swPages->setCurrentWidget(wExport);
}

void UITraductor::on_aSave_triggered()
{
    saveTranslation();
}

void UITraductor::on_swPages_currentChanged(int index)
{
    QWidget *page = swPages->widget(index);
    // Only the page shown counts for the pages' size: the translation page's
    // least height would otherwise make the short settings page scroll.
    for (int i = 0; i < swPages->count(); ++i) {
        const QSizePolicy::Policy policy = i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        swPages->widget(i)->setSizePolicy(policy, policy);
    }
    swPages->updateGeometry();
    // These two pages show derived contents, which are worked out anew when the page comes up.
    if (page == wSettings)
        updateLabelInformations();
    else if (page == wExport)
        rebuildPackages();
}

void UITraductor::initGui()
{
    // The folder is created when missing; one that already exists is fine. The message comes
    // before the window is marked busy, so it is not shown over a disabled editor.
    if (!QDir().mkpath(m_targetPath)) {
        message(tr("Can't create target translations path"), tr("The initialization will abort."));
        return;
    }
    // Lives to the end of the method, so the window is released on leaving it.
    TraductorBusy busy(this);
    const QString mask = currentMask();
    {
        // Clearing and filling the boxes changes their current entry several times; no handler
        // should act on half-filled lists.
        const QSignalBlocker sourceBlocker(cbTSSource);
        const QSignalBlocker targetBlocker(cbTSTarget);
        cbTSSource->clear();
        cbTSTarget->clear();
        const QDir::Filters filters = QDir::Files | QDir::Readable;
        const QDir::SortFlags sort = QDir::Name | QDir::IgnoreCase;
        if (!mask.isEmpty()) {
            for (const QFileInfo &file : QDir(m_sourcePath).entryInfoList({mask}, filters, sort)) {
                const QString code = languageCodeOfFile(mask, file.fileName());
                // A code is listed once, even if several files of the folder lead to it.
                if (!code.isEmpty() && indexOfCode(cbTSSource, code) < 0)
                    cbTSSource->addItem(languageDisplayName(code), code);
            }
        }
        // The first target entry has an empty code and stands for no language, so the target box
        // is never empty and the check further down really turns on the source catalogues.
        cbTSTarget->addItem(tr("Choose a language"), QString());
        for (const QString &code : m_predefinedLanguages)
            cbTSTarget->addItem(languageDisplayName(code), code);
        if (!mask.isEmpty()) {
            for (const QFileInfo &file : QDir(m_targetPath).entryInfoList({mask}, filters, sort)) {
                const QString code = languageCodeOfFile(mask, file.fileName());
                if (!code.isEmpty() && indexOfCode(cbTSTarget, code) < 0)
                    cbTSTarget->addItem(languageDisplayName(code), code);
            }
        }
        // A target language that is neither predefined nor on disk is still offered, so the
        // remembered choice survives until its first file exists.
        if (!m_targetLocale.isEmpty() && indexOfCode(cbTSTarget, m_targetLocale) < 0)
            cbTSTarget->addItem(languageDisplayName(m_targetLocale), m_targetLocale);
    }
    if (cbTSSource->count() == 0 || cbTSTarget->count() == 0) {
        updateLabelInformations();
    } else {
        // A source language without a catalogue falls back to the first one listed: "fr" with only
        // "de" and "en" in the box becomes "de".
        if (indexOfCode(cbTSSource, m_sourceLocale) < 0)
            m_sourceLocale = cbTSSource->itemData(0).toString();
        if (indexOfCode(cbTSTarget, m_targetLocale) < 0)
            m_targetLocale = cbTSTarget->itemData(0).toString();
        setSourceLocale(m_sourceLocale);
        setTargetLocale(m_targetLocale);
    }
    const QModelIndexList selected = tvSource->selectionModel()->selectedIndexes();
    // Called directly, since the selection model need not report a change after the load; an
    // invalid index stands for no selection.
    tvSource_currentChanged(selected.isEmpty() ? QModelIndex() : selected.first(), QModelIndex());
    m_proxy->invalidate();
}

void UITraductor::closeEvent(QCloseEvent *event)
{
    // Closing in the middle of a load would delete the models under it.
    if (isBusy()) {
        event->ignore();
        return;
    }
    // The conditions run in order: the question is asked only when there are changes, and saving
    // is tried only after Yes. Answering No closes the window and drops the edits.
    if (m_targetModel->isModified()
        && askYesNo(tr("Translation have been modified, save it ?"), QString(), QDialogButtonBox::Yes)
        && !saveTranslation()) {
        message(tr("Can't save current translation"), tr("Translation will not be saved."));
        // The edits are still in the window: keep it open rather than lose them.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

#include "moc_UITraductor.cpp"
