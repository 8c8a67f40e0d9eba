#pragma once

// The providers offered by the provider chooser: display name, host code and
// a sort key made of a priority and the display name.

#include <QStandardItemModel>

class HostListModel : public QStandardItemModel
{
    Q_OBJECT

public:
    explicit HostListModel(QObject *parent = nullptr);
    void addHost(const QString &code, const QString &displayName, int priority);
};
