#pragma once

// Which pages a site-wide file must read to stand as the site stands now.
// A record of the file kept for the build's folder notes the moment it was
// last brought up to; when the site can tell which pages changed since that
// moment (nothing else of the site changed meanwhile), only those are read
// again. Otherwise, or without a record, every page is read.

#include "project/core/BuildChanges.h"

#include <QSet>
#include <QString>

#include <optional>

struct PagesToRead
{
    const BuildChanges *changes = nullptr; // none: every page is read
    quint64 moment = 0;                    // this build's, which the records take

    // The pages changed since a record's moment; nothing when every page
    // is to be read.
    std::optional<QSet<QString>> changedSince(quint64 recordMoment) const
    {
        if (!changes || recordMoment == 0)
            return std::nullopt;
        return changes->pagesChangedSince(recordMoment);
    }
};
