/*
 * Keeps guarded pointers to actions in two indexes, by name and by group, filled together on
 * registration; an action destroyed elsewhere reads as null in both, so lookups treat it as
 * absent.
 */
#include "app/actions/NamedActionRegistry.h"

#include <QAction>
#include <QWidget>

void NamedActionRegistry::registerAction(const QString &name, QAction *action, const QString &group)
{
    if (!action)
        return;
    // Replaces the name's earlier entry, but an action replaced this way stays listed in its
    // group.
    m_byName.insert(name, action);
    if (!group.isEmpty())
        m_byGroup.insert(group, action);
}

QAction *NamedActionRegistry::action(const QString &name) const
{
    const auto found = m_byName.constFind(name);
    return found == m_byName.constEnd() ? nullptr : found.value().data();
}

void NamedActionRegistry::addActionTo(QWidget *widget, const QString &name) const
{
    if (QAction *named = action(name); named && widget)
        widget->addAction(named);
}

QList<QAction *> NamedActionRegistry::actionsOfGroup(const QString &group) const
{
    // QMultiMap returns the latest insertion first; the group keeps its order.
    QList<QAction *> actions;
    const QList<QPointer<QAction>> entries = m_byGroup.values(group);
    // Registered as A, B, C, the values come as C, B, A and are appended as A, B, C.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it)
        if (*it)
            actions << it->data();
    return actions;
}
