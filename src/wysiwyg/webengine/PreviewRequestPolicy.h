#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

// What a preview may load. The HTML a component shows comes from the user's
// site or from code pasted into it; drawing it must not read the user's other
// files nor reach the network. A preview loads its own page (the stored page it
// shows, if any) and what the page itself carries (data:, blob:, about:);
// every other request (another local file, any remote address, the program's
// resources) is refused.
class PreviewRequestPolicy : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    static bool isAllowed(const QUrl &request, const QUrl &page);

    // The page being drawn; empty for HTML given as text.
    void setPage(const QUrl &page) { m_page = page; }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    QUrl m_page;
};
