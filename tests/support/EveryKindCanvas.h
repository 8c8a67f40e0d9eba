// A page of real components of every kind open on the canvas of a page view:
// a two-language site (English, French) with a picture in its images folder,
// a second, empty page to paste on and switch to, and the first page holding
// the components as EveryKindComponents fills them. For tests and benchmarks
// that work the canvas the way a user does, on what a user's page holds.
#pragma once

#include "PageViewFixture.h"

#include <QStringList>

class WebProject;
class WysiwygComponent;

class EveryKindCanvas : public PageViewFixture
{
public:
    static constexpr const char *firstPage = "1.wpml";
    static constexpr const char *secondPage = "2.wpml";
    static constexpr const char *photo = "harbour photo.jpg";

    EveryKindCanvas();

    // Writes the first page with 'count' components (the kinds in turn, those
    // of 'only' when not empty) and opens it; false when that failed.
    bool openPageWith(int count, const QStringList &only = {});

    // Waits until the pictures and renderings started in the background have
    // come back, so that what the components hold no longer changes; the
    // large images are made by the pool of site.
    static void settle(WebProject *site);
    // The stored form (dump) of a component.
    static QString stored(const WysiwygComponent *item);
};
