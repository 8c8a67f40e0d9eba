#pragma once

// The copy of one send or removal that travels with the publisher's signals,
// also through queued connections (registered as a meta-type under its name).

#include <QByteArray>
#include <QMetaType>
#include <QString>

class SynchroElement;

struct PublishedElementInfo
{
    enum Kind { NoKind = 0, Transfer = 1, Removal = 2 };

    PublishedElementInfo() = default;
    PublishedElementInfo(const SynchroElement &element, Kind kind);

    bool isTransfer() const { return kind == Transfer; }
    bool isRemoval() const { return kind == Removal; }

    // Registers the meta-type once; called by whoever connects queued signals
    // carrying it (and at start-up of this library).
    static void registerMetaType();

    QString localPath;
    QString remotePath;
    QString name;
    QString id;
    bool succeeded = false;
    QByteArray content;
    int kind = NoKind;
};

Q_DECLARE_METATYPE(PublishedElementInfo)
