#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;
class WebProject;
class WysiwygComponent;
class WysiwygScene;
class WysiwygView;

// A page canvas for tests: a view with its scene showing a page of the given
// size at scene (0, 0) (scene rectangle 10 px wider on both sides and 10 px
// taller, as the page view sets it), shown offscreen at zoom 1, the grid and
// the attraction set as asked. Mouse and key helpers take scene points and
// send real widget events to the view, so everything goes the way a user's
// input goes.
class CanvasFixture
{
public:
    explicit CanvasFixture(int pageWidth = 800, int pageHeight = 600);
    ~CanvasFixture();

    WysiwygView *view() const { return m_view; }
    // Lends a site to the canvas's window, as the main window lends its own
    // to what it holds: the components and sheets of the canvas work on it.
    void wireSite(WebProject *site);
    WysiwygScene *scene() const;

    // Adds a test box with the given geometry (z above the others) as the
    // insertion menu does, unselected afterwards; returns its item.
    WysiwygComponent *addBox(int x, int y, int w, int h, const QString &className = QStringLiteral("TmsrlDataTestBox"));

    void press(const QPointF &scenePoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton);
    void move(const QPointF &scenePoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              Qt::MouseButtons buttons = Qt::LeftButton);
    void release(const QPointF &scenePoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 Qt::MouseButton button = Qt::LeftButton);
    // Press, moves in steps, release.
    void drag(const QPointF &from, const QPointF &to, int steps = 4,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void click(const QPointF &scenePoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void keyRelease(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Makes exactly these components selected, with one selection change for
    // the inspector, as a click or a rubber band ends.
    void select(const QList<WysiwygComponent *> &items);

    // Returns once the components' first pictures, which the site's image
    // workers make as when a page opens, are shown: what a user sees a
    // moment after a component is added.
    void waitForDrawing();

    // Every component's data dump by key, in key order: the whole page state.
    QStringList dumps() const;

private:
    QPoint toViewport(const QPointF &scenePoint) const;

    QWidget *m_window;
    WysiwygView *m_view;
    Qt::MouseButtons m_buttons;
};
