/*
 * Filters a message model by finished state, search text and developer contexts, and compares it
 * with an optional second model on the way. Filtering has a side effect: filterAcceptsRow() also
 * sets the marks that the source model shows as "(*)". The marks are therefore as fresh as the
 * last filter run, and the setters trigger a new one.
 */
#include "traductor/model/MessageModelProxy.h"

#include "traductor/model/MessageModel.h"

static const char developerContextMarker[] = "TRANSLATOR_HIDE_IN_STANDARD";

MessageModelProxy::MessageModelProxy(MessageModel *sourceModel, MessageModel *targetModel)
    : QSortFilterProxyModel(sourceModel), m_source(sourceModel), m_target(targetModel)
{
    setSourceModel(sourceModel);
    setDynamicSortFilter(true);
    setFilterKeyColumn(-1);
}

MessageModelProxy::~MessageModelProxy() = default;

void MessageModelProxy::setShowFinished(bool show)
{
    m_showFinished = show;
    invalidate();
}

void MessageModelProxy::setDeveloperInterface(bool on)
{
    m_developerInterface = on;
    invalidate();
}

void MessageModelProxy::setSearchText(const QString &text)
{
    // Stored before the call below, which filters again and reads it.
    m_searchText = text;
    setFilterFixedString(text);
}

void MessageModelProxy::invalidate()
{
    // Filtering sets context marks but does not clear them, so they are dropped before each full
    // run; message marks are corrected one by one.
    for (int i = 0; i < m_source->contextCount(); ++i)
        m_source->context(i)->setMarked(false);
    QSortFilterProxyModel::invalidate();
}

bool MessageModelProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = m_source->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return false;
    if (!index.parent().isValid()) {
        const ContextNode *c = m_source->contextNode(index);
        if (!c)
            return false;
        if (!m_developerInterface
            && m_source->findMessage(c->name(), QLatin1String(developerContextMarker)))
            return false;
        // A context is shown as soon as one message passes; those after it are not examined in
        // this loop.
        for (int i = 0; i < c->messageCount(); ++i)
            if (filterAcceptsRow(i, index))
                return true;
        return false;
    }

    MessageNode *m = m_source->messageNode(index);
    if (!m)
        return false;
    const MessageNode *t = m_target ? m_target->findMessage(m->context()->name(), m->sourceText()) : nullptr;
    const bool finishedRule = m->entry().type() != CatalogEntry::Finished || m_showFinished;

    // Marks a message when both models have the same language and the target lacks it or has a
    // different, non-empty translation.
    const bool mark = m_target && m_source->language() == m_target->language()
                      && (!t || (!t->translation().isEmpty() && t->translation() != m->translation()));
    if (mark) {
        m->setMarked(true);
        if (!m->context()->marked())
            m->context()->setMarked(true);
    } else if (m->marked()) {
        m->setMarked(false);
    }

    if (m_searchText.isEmpty())
        return finishedRule;
    // A hit in the source text or the target's translation shows even hidden finished messages;
    // hits in the context name or own translation do not.
    if (m->sourceText().contains(m_searchText, Qt::CaseInsensitive))
        return true;
    if (t && t->translation().contains(m_searchText, Qt::CaseInsensitive))
        return true;
    return finishedRule
           && (m->context()->name().contains(m_searchText, Qt::CaseInsensitive)
               || m->translation().contains(m_searchText, Qt::CaseInsensitive));
}

#include "moc_MessageModelProxy.cpp"
