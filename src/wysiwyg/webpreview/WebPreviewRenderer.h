#pragma once

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;

// Draws a component's HTML into an image off screen, the way a browser draws
// it, for the components whose kind shows a live preview on the canvas. A web
// view cannot live inside a graphics scene, so the canvas shows the image and
// keeps the mouse itself.
//
// The program installs a renderer when it has a web engine; without one (and
// in tests, unless a test installs its own) the kinds paint their placeholder.
class WebPreviewRenderer
{
public:
    using Done = std::function<void(const QImage &)>;

    virtual ~WebPreviewRenderer();

    // Renders html at size and calls done once with the image, now or later;
    // never after context is destroyed. A null image means the page could not
    // be drawn (the kind shows its placeholder). A renderer may draw only the
    // latest of several requests of one context and answer them all with it.
    virtual void render(const QString &html, const QSize &size, QObject *context, Done done) = 0;
    // The same for a page stored on this computer (a file address). A renderer
    // that cannot load pages answers a null image.
    virtual void renderPage(const QUrl &page, const QSize &size, QObject *context, Done done);

    // The installed renderer, or null. Not owned.
    static WebPreviewRenderer *instance();
    static void setInstance(WebPreviewRenderer *renderer);
};
