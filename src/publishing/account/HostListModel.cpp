/*
 * Appends each host as a row whose third column is a text key, for sorting by priority and then by
 * name.
 */
#include "publishing/account/HostListModel.h"

HostListModel::HostListModel(QObject *parent)
    : QStandardItemModel(0, 3, parent)
{
}

void HostListModel::addHost(const QString &code, const QString &displayName, int priority)
{
    const int row = rowCount();
    insertRow(row);
    setData(index(row, 0), displayName, Qt::EditRole);
    setData(index(row, 1), code, Qt::EditRole);
    // Keys compare as text: "0_x" comes before "4_a", but so would "10_x".
    setData(index(row, 2), QStringLiteral("%1_%2").arg(priority).arg(displayName), Qt::EditRole);
}

#include "moc_HostListModel.cpp"
