// The help window's filter calls. Qt keeps the custom filters declared by help
// projects behind calls it marks as deprecated (its filter engine replaces
// them but does not read those declarations), so this file alone compiles
// with them visible (the project hides deprecated calls where Qt honours that)
// and their warnings silenced.
#undef QT_DISABLE_DEPRECATED_UP_TO
#define QT_DISABLE_DEPRECATED_UP_TO 0x050C00

#include "help/HelpWindow.h"

#include <QHelpEngine>

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED

QString HelpWindow::currentFilter() const
{
    return m_engine ? m_engine->currentFilter() : QString();
}

void HelpWindow::setCurrentFilter(const QString &name)
{
    if (m_engine)
        m_engine->setCurrentFilter(name);
}

QStringList HelpWindow::customFilters() const
{
    return m_engine ? m_engine->customFilters() : QStringList();
}

QT_WARNING_POP
