#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QUrl>

class TmsrlModuleGeneric;
class WebPreviewProxy;

// The live picture of a frame, HTML code or map component on the canvas,
// drawn by the installed web preview renderer.
//
// Renders are coalesced: while one is asked or running, later requests only
// replace the HTML to show, and one more render runs when it ends; so a burst
// of edits (typing in the code editor) costs at most two renders and the
// editor never waits. Until a render has answered the module keeps painting
// its placeholder; without a renderer nothing is ever shown.
class EmbedPreview : public QObject
{
    Q_OBJECT
public:
    explicit EmbedPreview(TmsrlModuleGeneric *module);
    ~EmbedPreview() override;

    // Shows html at the component's size; the picture of the previous html
    // stays until the new one is ready.
    void show(const QString &html);
    // Shows a page stored on this computer (a file address) instead.
    void showPage(const QUrl &page);
    // Hides the picture and drops any answer still to come.
    void hide();
    // Asks a new render at the component's current size when shown.
    void resize();

    // A rendered picture is on the canvas.
    bool isShown() const;
    bool isWanted() const { return m_wanted; }
    QString html() const { return m_html; }
    QUrl page() const { return m_page; }
    WebPreviewProxy *proxy() const { return m_proxy; }

private:
    void schedule();
    void start();
    void placeProxy(const QSize &size);

    TmsrlModuleGeneric *m_module;
    QPointer<WebPreviewProxy> m_proxy;
    QString m_html;
    QUrl m_page;
    bool m_wanted = false;
    bool m_scheduled = false;
    bool m_running = false;
    bool m_again = false;
    bool m_shown = false;
    int m_request = 0;
};
