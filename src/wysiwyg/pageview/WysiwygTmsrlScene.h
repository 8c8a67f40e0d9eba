#pragma once

#include "wysiwyg/canvas/WysiwygScene.h"

#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QSize>

#include <memory>

class QAction;
class QMenu;
class TmsrlDataGeneric;
class QMimeData;
class WysiwygClipboardContext;
class WysiwygTamsorelView;
class WebProject;

// The canvas of the site's pages: the scene of the page editing view. Beyond
// the plain canvas it knows the open site and the page being edited, so it
// copies and pastes with the site's context, pastes pictures (imported into
// the site's images), canvas components and plain text from the clipboard or
// a drop, offers the canvas context menu with the page's own entries, keeps
// the edit actions enabled for what can be done, and carries the action that
// copies the texts of one language into the language being edited.
//
// Every command does nothing while no site is open.
class WysiwygTmsrlScene : public WysiwygScene
{
    Q_OBJECT
public:
    explicit WysiwygTmsrlScene(QObject *parent = nullptr);
    ~WysiwygTmsrlScene() override;

    // The main window's "page_properties" action (not owned).
    QAction *pagePropertiesAction() const { return m_pagePropertiesAction; }
    void setPagePropertiesAction(QAction *action) { m_pagePropertiesAction = action; }
    QAction *languageTransferAction() const { return m_languageTransferAction; }
    // Where the last context menu was opened; pictures and text pasted by
    // the paste command go there.
    QPoint pastePosition() const { return m_pastePosition; }
    void setPastePosition(const QPoint &position) { m_pastePosition = position; }

    WysiwygTamsorelView *pageView() const;

    bool updateActions() override;
    void attachComponentData(WysiwygComponentData *data) override;
    void dropMimeData(QGraphicsSceneDragDropEvent *event) override;

    virtual void retranslate();

    bool canPaste() const;
    void pasteMimeData(const QMimeData *data, const QPoint &position);
    void pasteImages(const QString &text, const QMimeData *data, const QPoint &position);
    void pasteText(const QString &text, const QMimeData *data, const QPoint &position);

    // Where a pasted component of the size lands for a requested position:
    // inside the page on the left and at the bottom, never above or left of it.
    static QPoint placement(const QSize &size, const QPoint &requested, const QRectF &page);
    // The size a pasted picture is shown at: its own, or scaled down to fit
    // 200 x 200 with its proportions kept.
    static QSize shownImageSize(const QSize &pixelSize);
    // The text component's mark-up for pasted plain text: one div per line
    // (empty lines kept), each line escaped so that pasted mark-up shows as
    // typed and never becomes part of the page.
    static QString pastedTextHtml(const QString &text);

    // The canvas context menu's entries for the current selection.
    void fillContextMenu(QMenu *menu);

    // The paste context of the scene's site and the page being edited.
    void projectContext(QString *key, QString *pathResources, QString *keyPage) const;
    // The site of the page view showing the scene, while it is open; null
    // off a page view.
    WebProject *openSite() const;

public slots:
    void action_copySelection() override;
    void action_pasteSelection() override;
    void action_duplicate() override;

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private:
    // Adds the made data with the placement rule, selects the new item.
    void addPasted(std::unique_ptr<TmsrlDataGeneric> data, const QString &text, const QPoint &position);

    QPointer<QAction> m_pagePropertiesAction;
    QPointer<QAction> m_languageTransferAction;
    QPoint m_pastePosition{ 0, 0 };
};
