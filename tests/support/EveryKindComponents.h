#pragma once

// One component of every kind the program has (the kinds of EveryKindSite,
// the media and embedded kinds, the photo album and the shop), each given the
// content a user would give it, for builds that must meet every kind's
// writer: a page of them is what a heavy real page looks like to the build.

#include <QString>
#include <QStringList>

class WebPageData;

namespace EveryKindComponents {

// The class names, in the order they are added.
QStringList kinds();

// Adds 'count' components to the page, the kinds in turn (those of 'only'
// when it is not empty), laid out in rows. 'photo' is a picture of the site's
// images folder; 'homePage' the page that links point at; 'languages' the
// site's languages.
void addTo(WebPageData *page, int count, const QString &photo, const QString &homePage, const QStringList &languages,
           const QStringList &only = {});

} // namespace EveryKindComponents
