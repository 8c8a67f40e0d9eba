#pragma once

#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QPointer>
#include <QString>

class QAction;
class QWidget;

// Finds the main window's actions by name, and by group: the component-kind
// actions are made on first use under their data class names and found again
// whenever menus are refilled. Owns nothing (the actions are the window's
// children); entries are never removed.
class NamedActionRegistry
{
public:
    // Null actions are ignored. A name maps to its latest action; a non-empty
    // group also lists the action (again, when it is there already).
    void registerAction(const QString &name, QAction *action, const QString &group = QString());
    // Null for a name never registered; a lookup adds nothing.
    QAction *action(const QString &name) const;
    // Adds the named action to a menu or a tool bar; nothing for an unknown name.
    void addActionTo(QWidget *widget, const QString &name) const;
    QList<QAction *> actionsOfGroup(const QString &group) const;

    int nameCount() const { return int(m_byName.size()); }
    int groupCount() const { return int(m_byGroup.uniqueKeys().size()); }

private:
    QMap<QString, QPointer<QAction>> m_byName;
    QMultiMap<QString, QPointer<QAction>> m_byGroup;
};
