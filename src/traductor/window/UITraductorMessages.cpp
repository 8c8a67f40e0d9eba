// The message list: selection, the translation box, guesses, search and the
// context chooser.
#include "traductor/window/UITraductor.h"

#include "traductor/catalog/Numerus.h"
#include "traductor/model/MessageModel.h"
#include "traductor/model/MessageModelProxy.h"
#include "traductor/model/PhraseModel.h"
#include "traductor/model/SimilarityMatcher.h"
#include "traductor/window/QtSpellCheckingTextEdit.h"

#include <QKeySequence>
#include <QTextDocument>

MessageNode *UITraductor::ensureTargetCounterpart(const MessageNode *source)
{
    if (MessageNode *t = targetCounterpart(source))
        return t;
    ContextNode *context = m_targetModel->findContext(source->context()->name());
    if (!context)
        context = m_targetModel->createContext(source->context()->name(), source->context()->comment());
    MessageNode *t = m_targetModel->createMessage(source->entry(), source->sourceText(), source->comment(), context);
    return t;
}

void UITraductor::tvSource_currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    m_guessesModel->removePhrases();
    // Only what the translator typed goes back: a message merely looked at
    // keeps its text as the file has it (spaces at its ends, variants).
    if (previous.isValid() && !m_targetLocale.isEmpty() && teTargetTranslation->document()->isModified()) {
        const MessageNode *m = m_sourceModel->messageNode(m_proxy->mapToSource(previous));
        if (MessageNode *t = targetCounterpart(m))
            storeTypedTranslation(t);
    }
    const QSignalBlocker blocker(teTargetTranslation);
    const QModelIndex sourceIndex = current.isValid() ? m_proxy->mapToSource(current) : QModelIndex();
    MessageNode *m = m_sourceModel->messageNode(sourceIndex);
    if (m && !m_targetLocale.isEmpty()) {
        MessageNode *t = targetCounterpart(m);
        if (!t) {
            t = ensureTargetCounterpart(m);
            t->setFinished(false);
            t->clearTranslation();
            m_targetModel->setModified(true);
        }
        lCurrentContextInfos->setText(m->context()->name());
        teTargetSourceText->setPlainText(t->sourceText());
        teSourceTranslation->setPlainText(m->translation().section(QChar(LengthVariantSeparator), 0, 0));
        m_shownForm = 0;
        showTargetTranslation(t);
        const bool editable = m->entry().type() != CatalogEntry::Obsolete;
        teTargetTranslation->setEnabled(editable);
        cbFinished->setEnabled(editable);
        cbFinished->setChecked(t->entry().type() == CatalogEntry::Finished);
        fillGuesses(t->sourceText());
        return;
    }
    lCurrentContextInfos->clear();
    if (const ContextNode *c = m_sourceModel->contextNode(sourceIndex))
        lCurrentContextInfos->setText(c->name());
    teTargetSourceText->clear();
    teSourceTranslation->clear();
    teTargetTranslation->clear();
    m_otherVariants.clear();
    m_shownForm = 0;
    tbPluralForms->hide();
    teTargetTranslation->setEnabled(false);
    cbFinished->setEnabled(false);
    cbFinished->setChecked(false);
}

void UITraductor::showTargetTranslation(const MessageNode *target)
{
    // A plural message has one tab a form of the target language, each
    // typed on its own; other messages have no tabs.
    const qsizetype forms =
        normalizedTranslations(target->entry(), m_targetModel->language(), m_targetModel->country()).size();
    {
        const QSignalBlocker blocker(tbPluralForms);
        while (tbPluralForms->count() > forms)
            tbPluralForms->removeTab(tbPluralForms->count() - 1);
        while (tbPluralForms->count() < forms)
            tbPluralForms->addTab(QString());
        retranslatePluralForms();
        m_shownForm = qBound(0, m_shownForm, int(forms) - 1);
        tbPluralForms->setCurrentIndex(m_shownForm);
    }
    tbPluralForms->setVisible(forms > 1);
    const QStringList translations = target->entry().translations();
    const QString whole = m_shownForm < translations.size() ? translations.at(m_shownForm) : QString();
    const qsizetype cut = whole.indexOf(QChar(LengthVariantSeparator));
    m_otherVariants = cut < 0 ? QString() : whole.mid(cut);
    teTargetTranslation->setPlainText(cut < 0 ? whole : whole.left(cut));
}

void UITraductor::retranslatePluralForms()
{
    for (int i = 0; i < tbPluralForms->count(); ++i)
        tbPluralForms->setTabText(i, tr("Form %1").arg(i + 1));
}

void UITraductor::showPluralForm(int form)
{
    if (form < 0 || form == m_shownForm)
        return;
    // What was typed in the form left is stored already, as it was typed.
    m_shownForm = form;
    if (const MessageNode *t = targetCounterpart(currentMessage())) {
        const QSignalBlocker blocker(teTargetTranslation);
        showTargetTranslation(t);
    }
}

void UITraductor::storeTypedTranslation(MessageNode *target)
{
    // What the translator typed is kept as typed, spaces at its ends
    // included: they are part of texts joined to others on screen. An
    // emptied box is no translation at all; the other variants come back
    // when the translator types again before leaving the message.
    const QString typed = teTargetTranslation->toPlainText();
    target->setTranslationForm(m_shownForm, typed.isEmpty() ? typed : typed + m_otherVariants);
}

void UITraductor::fillGuesses(const QString &text)
{
    const QList<TranslationGuess> guesses = findTranslationGuesses(*m_targetModel, text);
    for (qsizetype i = 0; i < guesses.size(); ++i) {
        const QString shortcut = QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_1 + i)))
                                     .toString(QKeySequence::NativeText);
        m_guessesModel->addPhrase(Phrase(guesses.at(i).source, guesses.at(i).translation,
                                         tr("Guess (%1)").arg(shortcut), int(i)));
    }
    m_guessesModel->resort();
}

void UITraductor::on_leSearch_textChanged(const QString &text)
{
    m_proxy->setSearchText(text);
    m_proxy->invalidate();
    const QModelIndexList selected = tvSource->selectionModel()->selectedIndexes();
    tvSource_currentChanged(selected.isEmpty() ? QModelIndex() : selected.first(), QModelIndex());
}

void UITraductor::on_pbClearSearch_clicked()
{
    const QSignalBlocker blocker(leSearch);
    leSearch->clear();
    m_proxy->setSearchText(QString());
    m_proxy->invalidate();
}

void UITraductor::on_cbShowFinished_toggled(bool toggled)
{
    m_proxy->setShowFinished(toggled);
}

void UITraductor::on_cbShowContext_toggled(bool toggled)
{
    tvSource->setColumnHidden(1, !toggled);
}

void UITraductor::on_cbContext_currentIndexChanged(int id)
{
    // While catalogues load, the chooser falls on its first row by itself;
    // that is no choice of the user's.
    if (isBusy())
        return;
    // The children of a row hang off its first column.
    const QModelIndex root = m_proxy->index(id, 0);
    tvSource->setRootIndex(root);
    if (const ContextNode *c = m_sourceModel->contextNode(m_proxy->mapToSource(root)))
        lCurrentContextInfos->setText(c->name());
}

void UITraductor::on_pbClearContext_clicked()
{
    cbContext->setCurrentIndex(-1);
    tvSource->setRootIndex(QModelIndex());
    if (const ContextNode *c = m_sourceModel->contextNode(m_proxy->mapToSource(tvSource->currentIndex())))
        lCurrentContextInfos->setText(c->name());
    else
        lCurrentContextInfos->clear();
}
