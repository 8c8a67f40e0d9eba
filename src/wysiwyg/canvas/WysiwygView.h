#pragma once

#include <QGraphicsView>
#include <QKeySequence>
#include <QPointer>

class WysiwygInspector;
class WysiwygScene;
#include "wysiwyg/canvas/WysiwygUndoHistoryDialog.h"

// The view of a page canvas: a zoom with fixed steps and limits, the arrow
// keys moving the selection and Backspace deleting it, the undo history
// window, the page's modified flag and a full refresh of the items after a
// change of the colour theme.
//
// The view owns the floating inspector: a new one (with the sheets the
// component kinds registered) at every initialisation, shown and faded with
// the selection through the virtual operations below, which a page view may
// replace.
// Modules also get the page's language codes through the view (empty here).
class WysiwygView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit WysiwygView(QWidget *parent = nullptr);
    ~WysiwygView() override;

    void setInspectorParent(QWidget *widget) { m_inspectorParent = widget; }
    QWidget *inspectorParent() const { return m_inspectorParent; }
    void setUndoEmptyLabel(const QString &text) { m_undoEmptyLabel = text; }
    QString undoEmptyLabel() const { return m_undoEmptyLabel; }
    // Installs a page scene; a new one (parent: the view's parent) when null.
    void installScene(WysiwygScene *scene);
    WysiwygScene *wysiwygScene() const;
    double zoomFactor() const { return m_zoomFactor; }
    bool isModified() const { return m_modified; }
    WysiwygUndoHistoryDialog *undoHistory() const { return m_undoHistory; }
    void refreshAllItems();

    virtual void reinitialize();

    // Inspector hooks.
    WysiwygInspector *inspector() const;
    virtual bool hasInspector() const;
    virtual bool isInspectorClosedByUser() const;
    virtual bool isInspectorVisible() const;
    // The inspector's current sheet may take a standard edit key.
    virtual bool inspectorHandleShortcut(const QKeySequence &keys);

    // Language codes in which the page's own components and the master page's
    // components show their texts; empty unless the site has several languages.
    virtual QString pageLanguageCode() const { return QString(); }
    virtual QString templateLanguageCode() const { return QString(); }
    // Shows the items again for the current language (after a masking change).
    virtual void refreshItemsForLanguage() {}

signals:
    void modified(bool);

public slots:
    void setModified(bool on);
    void setModified() { setModified(true); }
    void showUndoHistory();
    void hideInspector();
    void showInspector();
    void action_unselectAllComponents();
    void initializeWysiwygView();
    void resetZoom();
    void zoomIn();
    void zoomOut();
    void selectionChange();

protected:
    // Creates one instance of every registered sheet, in the table's order.
    virtual void createInspectorSheets();
    // Replaces the inspector by a new one tied to the scene.
    virtual void createInspector();
    virtual void fadeInInspector();
    virtual void fadeOutInspector();
    virtual void showInspectorOnRequest();

    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // The view's own keys; false when the key is not one of them.
    bool handleKey(QKeyEvent *event);

private:
    void applyZoom();

    QPointer<QWidget> m_inspectorParent;
    QPointer<WysiwygInspector> m_inspector;
    double m_zoomFactor = 1.0;
    QPointer<WysiwygUndoHistoryDialog> m_undoHistory;
    QString m_undoEmptyLabel;
    bool m_modified = false;
};
