/*
 * Keeps the running totals of a loaded catalogue in step with its messages. A message points to
 * its context and the context to its model; a change of state goes through the message, which
 * adjusts the counts in both directly. Edits to the text or to the finished state also set the
 * model's modified flag, while danger marks and setObsolete() leave it alone.
 */
#include "traductor/model/MessageNode.h"

#include "traductor/model/MessageModel.h"

MessageNode::MessageNode(const CatalogEntry &entry, const QString &sourceText, const QString &comment,
                         ContextNode *context)
    : m_entry(entry), m_sourceText(sourceText), m_comment(comment), m_context(context)
{
    // A plural message whose first form is empty keeps its other forms.
    if (m_entry.translations().isEmpty())
        m_entry.setTranslations(QStringList{QString(QLatin1String(""))});
    // An entry that arrives finished is counted here, so merely building a node changes the totals
    // of its context and model.
    if (m_entry.type() == CatalogEntry::Finished) {
        ++m_context->m_finishedCount;
        ++m_context->m_model->m_finishedCount;
    }
}

QString MessageNode::translation() const
{
    const QString t = m_entry.translation();
    return t.isNull() ? QString(QLatin1String("")) : t;
}

// Only a switch between unfinished and finished acts. An obsolete message, or one already in the
// wanted state, leaves the counts and the modified flag as they were.
void MessageNode::setFinished(bool finished)
{
    MessageModel *model = m_context->m_model;
    if (m_entry.type() == CatalogEntry::Unfinished && finished) {
        m_entry.setType(CatalogEntry::Finished);
        ++m_context->m_finishedCount;
        ++model->m_finishedCount;
        model->setModified(true);
    } else if (m_entry.type() == CatalogEntry::Finished && !finished) {
        m_entry.setType(CatalogEntry::Unfinished);
        --m_context->m_finishedCount;
        if (model->m_finishedCount > 0)
            --model->m_finishedCount;
        model->setModified(true);
    }
}

void MessageNode::setDanger(bool danger)
{
    // The count moves only on a real change: marking the same message twice adds 1 once.
    if (danger != m_danger)
        m_context->m_dangerCount += danger ? 1 : -1;
    m_danger = danger;
}

void MessageNode::setTranslationForm(int form, const QString &translation)
{
    if (form < 0)
        return;
    QStringList forms = m_entry.translations();
    if (form < forms.size() && forms.at(form) == translation)
        return;
    // With one form stored, form 2 grows the list to three entries and form 1 stays empty.
    while (forms.size() <= form)
        forms.append(QString(QLatin1String("")));
    forms[form] = translation;
    m_entry.setTranslations(forms);
    m_context->m_model->setModified(true);
}

void MessageNode::clearTranslation()
{
    const QStringList none{QString(QLatin1String(""))};
    if (m_entry.translations() == none)
        return;
    m_entry.setTranslations(none);
    m_context->m_model->setModified(true);
}

void MessageNode::setObsolete()
{
    if (m_entry.type() == CatalogEntry::Obsolete)
        return;
    // The old type must be tested before it is overwritten, or a finished message would stay in
    // the finished totals.
    if (m_entry.type() == CatalogEntry::Finished) {
        --m_context->m_finishedCount;
        --m_context->m_model->m_finishedCount;
    }
    m_entry.setType(CatalogEntry::Obsolete);
    ++m_context->m_obsoleteCount;
    --m_context->m_model->m_nonObsoleteCount;
}

ContextNode::ContextNode(const QString &name, MessageModel *model)
    : m_name(name), m_model(model)
{
}

void ContextNode::appendToComment(const QString &text)
{
    if (!m_comment.isEmpty())
        m_comment += QLatin1String("\n\n");
    m_comment += text;
}

MessageNode *ContextNode::message(int i) const
{
    return i >= 0 && i < int(m_messages.size()) ? m_messages[size_t(i)].get() : nullptr;
}
