#pragma once

#include <QTextBrowser>

class QHelpEngineCore;

// The page area of the help window: a text browser that reads every page,
// image and style sheet from the help engine, so that the collection's own
// addresses work as links. Web links ("http", "https") go to the desktop's
// browser; the zoom is counted so that it can be undone exactly.
class HelpViewer : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpViewer(QWidget *parent = nullptr);

    // The engine pages are read from; not owned.
    void setHelpEngine(QHelpEngineCore *engine);
    QHelpEngineCore *helpEngine() const { return m_engine; }

    int zoomLevel() const { return m_zoomLevel; }

    QVariant loadResource(int type, const QUrl &name) override;

public slots:
    void resetZoom();
    void zoomIn(int range = 1);
    void zoomOut(int range = 1);

protected:
    // Shows the page of a valid URL; an invalid one leaves the page as it is.
    void doSetSource(const QUrl &url, QTextDocument::ResourceType type) override;

protected slots:
    void anchorClicked(const QUrl &link);

private:
    QHelpEngineCore *m_engine = nullptr;
    int m_zoomLevel = 0;
};
