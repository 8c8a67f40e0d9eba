/*
 * Builds the rich-text messages for a failed save from translated templates. Names and reasons
 * pass through htmlEntities because the templates hold markup, while the shared advice goes in as
 * it is.
 */
#include "project/core/SaveFailureText.h"

#include "core/web/HtmlText.h"

#include <QCoreApplication>

namespace SaveFailureText {

namespace {

QString advice()
{
    return QCoreApplication::translate("WebProject",
                                       "Make room on the disk that holds your sites (or make it writable again), or "
                                       "choose a data folder on another disk in the preferences.");
}

} // namespace

QString site(const QString &reason)
{
    // Both values go in through one arg call, so a reason that itself contains "%2" stays text.
    return QCoreApplication::translate("WebProject", "The site could not be saved: %1.<br>%2 Then save again.")
        .arg(htmlEntities(reason), advice());
}

QString page(const QString &name, const QString &reason)
{
    return QCoreApplication::translate("WebProject",
                                       "The page \"%1\" could not be saved: %2.<br>Your changes are still in the "
                                       "window. %3 Then save again.")
        .arg(htmlEntities(name), htmlEntities(reason), advice());
}

} // namespace SaveFailureText
