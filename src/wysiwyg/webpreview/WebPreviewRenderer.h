#pragma once

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>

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
    // never after context is destroyed.
    virtual void render(const QString &html, const QSize &size, QObject *context, Done done) = 0;

    // The installed renderer, or null. Not owned.
    static WebPreviewRenderer *instance();
    static void setInstance(WebPreviewRenderer *renderer);
};
