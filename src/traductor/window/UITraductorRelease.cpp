// Releasing the working copies as the QM files the program loads, and asking
// the program to switch its interface language.
#include "traductor/window/UITraductor.h"

#include "traductor/catalog/CatalogFileNames.h"
#include "traductor/model/MessageModel.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

bool UITraductor::releaseMask(int index)
{
    cbMasks->setCurrentIndex(index);
    const QString mask = currentMask();
    const QString code = cbTSTarget->currentData().toString();
    const QString englishCopy = m_targetPath + catalogFileName(mask, QStringLiteral("en"));
    const QString targetCopy = m_targetPath + catalogFileName(mask, code);
    QString releaseName = catalogFileName(mask, code);
    releaseName.replace(QRegularExpression(QStringLiteral("\\.ts$"), QRegularExpression::CaseInsensitiveOption),
                        QStringLiteral(".qm"));
    const QString releaseFile = m_qmPath + releaseName;

    MessageModel english;
    if (!english.load(englishCopy, mask)
        && !english.load(m_sourcePath + catalogFileName(mask, QStringLiteral("en")), mask)) {
        message(tr("Can't load english translation"), tr("Release aborted."));
        return false;
    }
    MessageModel target;
    if (!target.load(targetCopy, mask)) {
        message(tr("Can't load temporary translation"), tr("Release aborted."));
        return false;
    }
    // The release is asked before the installation's catalogue of the same
    // language: what the translator has not finished keeps the shipped
    // translation where there is one, and only then shows its English.
    // Filling it with English alone would hide every shipped text.
    MessageModel shipped;
    const QString shippedFile = m_sourcePath + catalogFileName(mask, code);
    const bool hasShipped = code != QLatin1String("en") && QFile::exists(shippedFile)
                            && shipped.load(shippedFile, mask);
    for (MessageIterator it(&target); it.current(); it.next()) {
        MessageNode *m = it.current();
        if (m->entry().type() != CatalogEntry::Finished) {
            const MessageNode *s = hasShipped ? shipped.findMessage(m->context()->name(), m->sourceText())
                                              : nullptr;
            if (s && s->entry().type() == CatalogEntry::Finished && !s->translation().isEmpty())
                m->setTranslation(s->translation());
            else if (const MessageNode *e = english.findMessage(m->context()->name(), m->sourceText()))
                m->setTranslation(e->translation());
        }
        if (m->sourceText().contains(QLatin1String("font-size"), Qt::CaseInsensitive))
            m->setObsolete();
    }
    if (!QDir().mkpath(m_qmPath) || !target.release(releaseFile, false, false, ReleaseMode::Stripped)) {
        message(tr("Can't release to: %1").arg(releaseFile), tr("The release file can't be created."));
        return false;
    }
    return true;
}

bool UITraductor::releaseAllMasks()
{
    if (!saveTranslation())
        return false;
    const int remembered = cbMasks->currentIndex();
    for (int i = 0; i < cbMasks->count(); ++i)
        if (!releaseMask(i))
            return false;
    cbMasks->setCurrentIndex(remembered);
    return true;
}

void UITraductor::sbApply_clicked()
{
    if (releaseAllMasks())
        emit applyTranslationRequested(cbTSTarget->currentData().toString());
}

void UITraductor::sbApplySource_clicked()
{
    emit applyTranslationRequested(cbTSSource->currentData().toString());
}

// Applying the target language shows what has been translated so far: the
// working copies are released first (into the user's own catalogues), and
// what they do not translate yet shows its English.
void UITraductor::sbApplyTarget_clicked()
{
    sbApply_clicked();
}
