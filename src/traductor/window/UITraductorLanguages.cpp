// The editor's languages: loading the source and target catalogues, creating
// working copies, editing, the statistics and the information line, adding
// and deleting languages.
#include "traductor/window/UITraductor.h"

#include "traductor/catalog/CatalogFileNames.h"
#include "traductor/exchange/TranslationPackage.h"
#include "traductor/model/MessageModel.h"
#include "traductor/model/MessageModelProxy.h"
#include "traductor/model/PhraseModel.h"
#include "traductor/window/QtSpellCheckingTextEdit.h"
#include "traductor/window/TraductorBusy.h"

#include "core/files/FileSystemUtil.h"
#include "core/locale/LanguageFlag.h"
#include "core/locale/LanguageNames.h"
#include "core/modal/ModalSeam.h"
#include "widgets/lists/LangageChooserDlg.h"
#include "widgets/styled/StylizedButton.h"

#include <QFile>
#include <QFileInfo>

// Loads the source and target catalogues of the current set and keeps the editor's widgets in step
// with them. Choosing a language in a combo box leads to setSourceLocale() or setTargetLocale();
// the second first makes sure a working copy exists in the target folder. Edits and finished marks
// find their target message through targetCounterpart(). The finished state belongs to the target
// catalogue, and the source model only mirrors it for the list, so syncFinishedMarks() has to run
// after either model is loaded. Code that merely corrects a language box blocks its signals, as
// these would start another load.
static QPixmap languageFlagPixmap(const QString &code)
{
    return QPixmap::fromImage(languageFlagImage(QLocale(code)));
}

void UITraductor::showAllContexts()
{
    // Without the blocker, resetting the box would run its index slot in the middle of a load.
    const QSignalBlocker blocker(cbContext);
    cbContext->setCurrentIndex(-1);
    tvSource->setRootIndex(QModelIndex());
}

// The selection holds proxy indexes, which must be mapped before the source model can read them.
// With nothing selected the result is null, which targetCounterpart() accepts, so callers can
// chain the two.
MessageNode *UITraductor::currentMessage() const
{
    const QModelIndexList selected = tvSource->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return nullptr;
    return m_sourceModel->messageNode(m_proxy->mapToSource(selected.first()));
}

// Looks for the exact context, text and comment first, then for a target with the same text whose
// comment the source no longer knows. If the source has "Open" with comment "menu" and the target
// only "Open" with comment "file", the latter answers, unless the source also has an "Open" with
// "file". The result is null when neither search succeeds.
MessageNode *UITraductor::targetCounterpart(const MessageNode *source) const
{
    if (!source)
        return nullptr;
    const QString context = source->context()->name();
    // Two messages may share a text and differ by comment: each has its own.
    if (MessageNode *t = m_targetModel->findMessage(context, source->sourceText(), &source->comment()))
        return t;
    // A target written before the comment changed still answers, unless its
    // comment is another message's of the source, or it is gone from the code:
    // what is typed then would land where it is never released.
    const ContextNode *c = m_targetModel->findContext(context);
    for (int i = 0; c && i < c->messageCount(); ++i) {
        MessageNode *t = c->message(i);
        if (t->sourceText() == source->sourceText() && t->entry().type() != CatalogEntry::Obsolete
            && !m_sourceModel->findMessage(context, t->sourceText(), &t->comment()))
            return t;
    }
    return nullptr;
}

bool UITraductor::hasSourceCatalogue(const QString &lang) const
{
    const QString mask = currentMask();
    return !lang.isEmpty() && !mask.isEmpty() && QFileInfo(m_sourcePath + catalogFileName(mask, lang)).isFile();
}

// When the load fails, m_sourceLocale keeps its former value and the labels are not updated.
bool UITraductor::setSourceLocale(const QString &lang)
{
    // No language, no catalogue: a name built without its code names no file.
    if (lang.isEmpty())
        return false;
    TraductorBusy busy(this);
    m_sourceModel->clearContexts();
    const QString mask = currentMask();
    const QString file = m_sourcePath + catalogFileName(mask, lang);
    if (!m_sourceModel->load(file, mask)) {
        message(tr("Can't load source translation:\n%1").arg(file));
        return false;
    }
    // The call may come from code as well as from the box. The blocker keeps
    // on_cbTSSource_currentIndexChanged() from loading the same catalogue a second time.
    if (cbTSSource->currentData().toString() != lang) {
        const QSignalBlocker blocker(cbTSSource);
        cbTSSource->setCurrentIndex(indexOfCode(cbTSSource, lang));
    }
    m_sourceLocale = lang;
    // An untranslated reference message takes its source text, so there is a text to show, and a
    // key for the CSV exchange, which skips blank ones.
    for (MessageIterator it(m_sourceModel); it.current(); it.next())
        if (it.current()->translation().isEmpty())
            it.current()->setTranslation(it.current()->sourceText());
    teSourceTranslation->setSpellLanguage(lang);
    applySourceButton->setPixmap(languageFlagPixmap(lang));
    // The freshly loaded messages carry the marks of the reference file; they are replaced here by
    // those of the target.
    syncFinishedMarks();
    tvSource->setColumnHidden(1, !cbShowContext->isChecked());
    showAllContexts();
    updateLabelInformations();
    return true;
}

// The order matters: pending edits are offered for saving while the old model is intact, the
// working copy is prepared, and only then is the model emptied and loaded. An empty code is valid
// and just unloads the target, as on_pbDelete_clicked() needs.
bool UITraductor::setTargetLocale(const QString &lang)
{
    TraductorBusy busy(this);
    // currentMessage() works from the selection, so nothing may stay selected while the target
    // catalogue is replaced.
    tvSource->selectionModel()->clear();
    tvSource->setCurrentIndex(QModelIndex());

    // Reload the language that was loaded before; a reload that fails again
    // stops there instead of asking forever.
    auto abort = [this]() {
        // The depth is 1 during the nested call, so an abort inside it returns at once. That call
        // also puts cbTSTarget back on the former language.
        if (m_abortDepth == 0) {
            ++m_abortDepth;
            setTargetLocale(m_targetLocale);
            --m_abortDepth;
        }
        return false;
    };
    // The message appears only if there are changes, the user wants them saved and the save fails.
    // Answering no goes on and drops the changes.
    if (m_targetModel->isModified()
        && askYesNo(tr("Translation have been modified, save it ?"),
                    tr("If you click on \"no\" the modifications will be lost."), QDialogButtonBox::Yes)
        && !saveTranslation()) {
        message(tr("Can't save current translation"), tr("Loading will abort."));
        return abort();
    }
    // A language listed in cbTSSource starts from its own reference catalogue; another one starts
    // from the English catalogue with its translations emptied.
    const bool prepared = indexOfCode(cbTSSource, lang) >= 0 ? copyReferenceTarget(lang)
                                                              : createTargetFromEnglish(lang);
    if (!prepared) {
        message(tr("Can't create current translation"), tr("Loading will abort."));
        return abort();
    }
    m_targetModel->clearContexts();
    // Changes the user chose to drop must not raise the save question again.
    m_targetModel->setModified(false);
    if (!lang.isEmpty()) {
        const QString mask = currentMask();
        const QString file = m_targetPath + catalogFileName(mask, lang);
        if (!m_targetModel->load(file, mask)) {
            message(tr("Can't load target file:\n%1").arg(file));
            return false;
        }
    }
    if (cbTSTarget->currentData().toString() != lang) {
        const QSignalBlocker blocker(cbTSTarget);
        if (indexOfCode(cbTSTarget, lang) < 0)
            cbTSTarget->addItem(languageDisplayName(lang), lang);
        cbTSTarget->setCurrentIndex(indexOfCode(cbTSTarget, lang));
    }
    m_targetLocale = lang;
    teTargetTranslation->setSpellLanguage(lang);
    applyTargetButton->setPixmap(languageFlagPixmap(lang));
    syncFinishedMarks();
    setTranslationModified(false);
    showAllContexts();
    // Goes back to the message remembered in the session. Only context and source text are
    // compared, so of several messages that differ by comment the first is taken.
    if (!lang.isEmpty()) {
        for (MessageIterator it(m_sourceModel); it.current(); it.next()) {
            const MessageNode *m = it.current();
            if (m->context()->name() == m_session.Context && m->sourceText() == m_session.SourceText) {
                const ContextNode *c = m->context();
                // The rows are found by comparing pointers. Neither search needs a bound, since
                // the message and its context come from this same model.
                int contextRow = 0;
                while (m_sourceModel->context(contextRow) != c)
                    ++contextRow;
                int messageRow = 0;
                while (c->message(messageRow) != m)
                    ++messageRow;
                // The index is invalid when the proxy filters the message out; then nothing is
                // selected.
                const QModelIndex index = m_proxy->mapFromSource(m_sourceModel->modelIndex(contextRow, messageRow));
                if (index.isValid()) {
                    tvSource->setCurrentIndex(index);
                    tvSource->scrollTo(index);
                }
                break;
            }
        }
    }
    updateLabelInformations();
    return true;
}

// An existing working copy is never overwritten, as it holds the user's translations. A missing
// reference is no failure here: the load that follows reports the absent file.
bool UITraductor::copyReferenceTarget(const QString &lang)
{
    if (lang.isEmpty())
        return true;
    const QString name = catalogFileName(currentMask(), lang);
    const QString reference = m_sourcePath + name;
    const QString target = m_targetPath + name;
    if (QFile::exists(reference) && !QFile::exists(target) && !FileSystemUtil::copyFile(reference, target)) {
        qWarning("Can't copy %s to %s", qPrintable(reference), qPrintable(target));
        return false;
    }
    // A copy may inherit a read-only mode from its reference, and saving needs write access. This
    // also covers working copies from earlier runs.
    if (QFile::exists(target))
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    return true;
}

// Copies the English catalogue, then loads the copy, strips its translations and marks, and saves
// it under the new language. It also returns true when there is nothing to do, that is, without an
// English file or with a target already present.
bool UITraductor::createTargetFromEnglish(const QString &lang)
{
    if (lang.isEmpty())
        return true;
    const QString mask = currentMask();
    const QString english = m_sourcePath + catalogFileName(mask, QStringLiteral("en"));
    const QString target = m_targetPath + catalogFileName(mask, lang);
    if (!QFile::exists(english) || QFile::exists(target))
        return true;
    if (!FileSystemUtil::copyFile(english, target)) {
        qWarning("Can't copy %s to %s", qPrintable(english), qPrintable(target));
        return false;
    }
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    MessageModel copy;
    bool saved = false;
    if (copy.load(target, mask)) {
        for (MessageIterator it(&copy); it.current(); it.next()) {
            it.current()->clearTranslation();
            it.current()->setFinished(false);
            it.current()->setDanger(false);
        }
        // The copied file still names English as its language.
        copy.setLanguageCode(lang);
        saved = copy.save(target);
    }
    // An English copy left behind would pass for a finished translation.
    if (!saved) {
        // Removing it also lets the next attempt start afresh, because an existing target is taken
        // as ready above.
        QFile::remove(target);
        qWarning("Can't prepare the working copy %s", qPrintable(target));
        return false;
    }
    return true;
}

// A source message without a counterpart ends up unfinished and without the danger mark.
void UITraductor::syncFinishedMarks()
{
    for (MessageIterator it(m_sourceModel); it.current(); it.next()) {
        MessageNode *m = it.current();
        const MessageNode *t = targetCounterpart(m);
        // Setting marks may flag the source model as modified, though nothing in it was edited, so
        // the flag is put back after each message.
        const bool wasModified = m_sourceModel->isModified();
        m->setFinished(t && t->entry().type() == CatalogEntry::Finished);
        m->setDanger(t && t->danger());
        m_sourceModel->setModified(wasModified);
    }
    m_sourceModel->refresh();
}

void UITraductor::on_cbTSSource_currentIndexChanged(int index)
{
    setSourceLocale(cbTSSource->itemData(index).toString());
}

// An index of -1 yields an empty code, which unloads the target here, whereas setSourceLocale()
// ignores it.
void UITraductor::on_cbTSTarget_currentIndexChanged(int index)
{
    setTargetLocale(cbTSTarget->itemData(index).toString());
}

void UITraductor::on_teTargetTranslation_textChanged()
{
    MessageNode *t = targetCounterpart(currentMessage());
    if (!t)
        return;
    storeTypedTranslation(t);
    if (m_sourceLocale == m_targetLocale)
        m_proxy->invalidate();
}

// The target's state is the one that counts; the source's is set for the list. If a target was
// found, the message is not null either, so it needs no check of its own.
void UITraductor::on_cbFinished_clicked(bool checked)
{
    MessageNode *m = currentMessage();
    MessageNode *t = targetCounterpart(m);
    if (!t)
        return;
    m->setFinished(checked);
    // Done before invalidate(), which may filter the row out and take the selection with it.
    const QModelIndexList selected = tvSource->selectionModel()->selectedIndexes();
    if (!selected.isEmpty())
        m_sourceModel->updateItem(m_proxy->mapToSource(selected.first()));
    t->setFinished(checked);
    m_proxy->invalidate();
    updateLabelInformations();
}

void UITraductor::on_tvSource_doubleClicked(const QModelIndex &index)
{
    if (index.column() != 0)
        return;
    MessageNode *m = m_sourceModel->messageNode(m_proxy->mapToSource(index));
    MessageNode *t = targetCounterpart(m);
    if (!t)
        return;
    t->setFinished(t->entry().type() != CatalogEntry::Finished);
    // Read back from the target rather than passed on, so the list shows the state the target
    // really took.
    m->setFinished(t->entry().type() == CatalogEntry::Finished);
    m_proxy->invalidate();
}

void UITraductor::on_tvGuesses_doubleClicked(const QModelIndex &index)
{
    if (!teTargetTranslation->isEnabled())
        return;
    // Only the first length variant is inserted, because the translation box holds just one. The
    // text goes in at the cursor and replaces any selected text.
    teTargetTranslation->textCursor().insertText(
        m_guessesModel->phrase(index).target().section(QChar(LengthVariantSeparator), 0, 0));
}

// Works out two things: the finished percentage of the loaded target, and the word totals of both
// languages over all catalogue sets. Sets other than the current one are read from disk on every
// call, so calling this often is costly.
void UITraductor::computeStatistics()
{
    m_targetModel->updateStatistics();
    // Counted from the messages themselves: the model's counters outlive an
    // unloaded catalogue. No message: 0.00, not a division by zero.
    int live = 0, finished = 0;
    for (MessageIterator it(m_targetModel); it.current(); it.next()) {
        const CatalogEntry::Type type = it.current()->entry().type();
        // Obsolete messages count on neither side: 50 finished out of 200 live ones give 25.0,
        // however many obsolete ones the file keeps.
        live += type != CatalogEntry::Obsolete;
        finished += type == CatalogEntry::Finished;
    }
    m_finishedPercent = live > 0 ? finished * 100.0 / live : 0.0;

    int sourceWords = 0, targetWords = 0;
    auto countModel = [](const MessageModel &model, int &words) {
        int characters = 0, cs = 0;
        for (MessageIterator it(&model); it.current(); it.next())
            if (it.current()->entry().type() != CatalogEntry::Obsolete)
                MessageModel::countWords(it.current()->translation(), words, characters, cs);
    };
    for (int i = 0; i < cbMasks->count(); ++i) {
        const QString mask = maskOf(i);
        const bool current = i == cbMasks->currentIndex();
        // The current set is counted from the loaded models, so edits not yet saved are included.
        if (current) {
            if (m_sourceModel->fileName().isEmpty())
                continue;
            countModel(*m_sourceModel, sourceWords);
            countModel(*m_targetModel, targetWords);
            continue;
        }
        // A set skipped for its source adds no target words either, as the target is read only
        // after the source.
        MessageModel source;
        const QString sourceFile = m_sourcePath + catalogFileName(mask, m_sourceLocale);
        // A set without a catalogue in that language has nothing to count.
        if (m_sourceLocale.isEmpty() || !QFile::exists(sourceFile))
            continue;
        if (!source.load(sourceFile, mask)) {
            qWarning("1/ can't load tmpModel for stats: %s", qPrintable(sourceFile));
            continue;
        }
        countModel(source, sourceWords);
        MessageModel target;
        const QString targetFile = m_targetPath + catalogFileName(mask, m_targetLocale);
        if (m_targetLocale.isEmpty() || !QFile::exists(targetFile))
            continue;
        if (!target.load(targetFile, mask)) {
            qWarning("2/ can't load tmpModel for stats: %s", qPrintable(targetFile));
            continue;
        }
        countModel(target, targetWords);
    }
    lSourceTotalWords->setText(tr("Total words for '%1' :").arg(languageDisplayName(m_sourceLocale)));
    lSourceTotalWordsCount->setText(QString::number(sourceWords));
    lTargetTotalWords->setText(tr("Total words for '%1' :").arg(languageDisplayName(m_targetLocale)));
    lTargetTotalWordsCount->setText(QString::number(targetWords));
}

// Uses the stored percentage without counting again, so it is cheap enough to call when only the
// wording changes.
void UITraductor::refreshLanguageLabels()
{
    const QString sourceName = languageDisplayName(m_sourceLocale);
    QString targetName = languageDisplayName(m_targetLocale);
    // "C" is the name QLocale gives when it has no real language.
    if (targetName.isEmpty() || targetName == QLatin1String("C"))
        targetName = tr("None");
    // The three names are filled in by one call, so a percent sign inside one of them is not taken
    // for a placeholder. The number then replaces %4 with two decimals, as in "25.00%".
    lInformations->setText(tr("Translation from %1 to %2 (%3, %4%)")
                               .arg(sourceName, targetName, cbMasks->currentText())
                               .arg(m_finishedPercent, 0, 'f', 2));
    lSource->setText(tr("Source : %1").arg(sourceName));
    lTarget->setText(tr("Target : %1").arg(targetName));
}

void UITraductor::updateLabelInformations()
{
    // Must come first, since the labels below show the percentage it computes.
    computeStatistics();
    const QString targetName = languageDisplayName(m_targetLocale);
    const bool hasTarget = !targetName.isEmpty() && targetName != QLatin1String("C");
    aTraductor->setVisible(hasTarget);
    aSave->setVisible(hasTarget);
    aExport->setVisible(hasTarget);
    aSeparator->setVisible(hasTarget);
    if (!hasTarget && swPages->currentWidget() != wSettings) {
        // Checking an action does not emit triggered(), so the handler is called directly to bring
        // up the settings page.
        aSettings->setChecked(true);
        on_toolBar_actionTriggered(aSettings);
    }
    refreshLanguageLabels();
    applyGroupAction->setVisible(hasTarget);
    lInformations->setVisible(hasTarget && m_advancedInterface);
    // A CSV exchange pairs two languages, so it makes sense only when a target is loaded and
    // differs from the source.
    const bool exchange = !m_targetLocale.isEmpty() && m_targetLocale != m_sourceLocale;
    pbAppExport->setEnabled(exchange);
    pbAppImport->setEnabled(exchange);
    pbWebExport->setEnabled(exchange);
    pbWebImport->setEnabled(exchange);
}

void UITraductor::on_pbAddLanguage_clicked()
{
    LangageChooserDlg chooser(window());
    if (ModalSeam::exec(&chooser, QStringLiteral("UITraductor")) != 1)
        return;
    const QString code = chooser.selectedLanguage();
    if (code.isEmpty())
        return;
    if (indexOfCode(cbTSTarget, code) < 0) {
        // For a new language, moving the box to the added entry emits the signal that loads it and
        // creates its working copy.
        cbTSTarget->addItem(languageDisplayName(code), code);
        cbTSTarget->setCurrentIndex(cbTSTarget->count() - 1);
    } else {
        // Called directly because selecting an entry that is already current would emit nothing.
        setTargetLocale(code);
    }
}

void UITraductor::on_pbDelete_clicked()
{
    const QList<QListWidgetItem *> selected = lwExport->selectedItems();
    if (!selected.isEmpty()
        && !askYesNo(tr("Are you sure you want to delete all the files relating to the selected items ?"),
                     tr("All files will be permanently deleted."), QDialogButtonBox::NoButton))
        return;
    // The target is unloaded before its files go; otherwise a later save could bring a deleted one
    // back.
    setTargetLocale(QString());
    QStringList patterns;
    for (int i = 0; i < cbMasks->count(); ++i)
        patterns << maskOf(i);
    patterns << QLatin1String(translationPackagePattern);
    for (QListWidgetItem *item : selected) {
        // The language is recovered from the package's file name. If the name does not fit the
        // pattern, the code is empty and no file is deleted, but the entry still leaves the list.
        const QString code = languageCodeOfFile(QLatin1String(translationPackagePattern),
                                                item->data(Qt::UserRole).toString());
        if (!code.isEmpty()) {
            for (const QString &pattern : patterns) {
                // Only the target folder is touched. A reference language can therefore be chosen
                // again later and starts anew from its reference catalogue.
                QFile file(m_targetPath + catalogFileName(pattern, code));
                if (file.exists() && !file.remove())
                    message(tr("An error occur while deleting file:\n%1\nError: %2")
                                .arg(file.fileName(), file.errorString()),
                            tr("The file is still present on your computer."));
            }
        }
        // Deleting the item also takes it out of lwExport, so this has to follow the reading of
        // its data.
        delete item;
        // Predefined languages stay on offer without their files. For others the blocker matters,
        // as removing an entry can move the current index and load another language.
        if (!code.isEmpty() && !m_predefinedLanguages.contains(code)) {
            const int index = indexOfCode(cbTSTarget, code);
            if (index >= 0) {
                const QSignalBlocker blocker(cbTSTarget);
                cbTSTarget->removeItem(index);
            }
        }
    }
    pbDelete->setEnabled(lwExport->count() > 0);
}
