/*
 * Shows a real canvas view in a window and sends it mouse and key events, so that tests go through
 * the widget's own event handling. Scene points are turned into viewport pixels just before
 * sending, and delivery is synchronous: the handlers have run when a helper returns. The buttons
 * held are remembered from press to release, so a gesture has to begin with a press. Selecting and
 * adding components work on the scene directly, without mouse events.
 */
#include "CanvasFixture.h"

#include "TestComponentKind.h"
#include "core/painting/LargeImageWork.h"
#include "model/component/WysiwygComponentData.h"
#include "project/core/WebProject.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QThreadPool>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

CanvasFixture::CanvasFixture(int pageWidth, int pageHeight)
    : m_window(new QWidget)
{
    // Naming the test kinds links their registration into every test using the fixture.
    if (TmsrlDataTestBox::staticClassName.isEmpty() || TmsrlDataTestStill::staticClassName.isEmpty()
        || TmsrlDataTestWeb::staticClassName.isEmpty())
        qFatal("test component kinds not registered");
    auto *layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new WysiwygView(m_window);
    layout->addWidget(m_view);
    // The scene is installed before the first call of scene(), which asks the view for it.
    m_view->installScene(nullptr);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // For the default 800 by 600 page the scene runs from -10 to 810 across and from 0 to 610
    // down, and the window below becomes 860 by 660.
    scene()->setSceneRect(-10, 0, pageWidth + 20, pageHeight + 10);
    // The whole page in view, up to a large screen's size: a larger window's
    // first paint fills a backing store of gigabytes (a 20,000 pixel page
    // took most of its test's minute), and no user has such a window.
    constexpr int largestSide = 2100;
    m_window->resize(std::min(pageWidth + 60, largestSide), std::min(pageHeight + 60, largestSide));
    m_window->show();
    // Key events reach an active scene only: the window takes the focus.
    m_window->activateWindow();
    // A window that stays inactive gives a warning and the test goes on, so a later failure of key
    // input may have its cause here.
    if (!QTest::qWaitForWindowActive(m_window))
        qWarning("CanvasFixture: the canvas window did not become active");
    m_view->setFocus();
    QApplication::processEvents();
}

CanvasFixture::~CanvasFixture()
{
    delete m_window; // with the view and the scene, its children
}

void CanvasFixture::wireSite(WebProject *site)
{
    // The site is lent to the window, while waitForDrawing looks it up from the view inside it.
    WidgetSite::lend(m_window, site);
}

WysiwygScene *CanvasFixture::scene() const
{
    return m_view->wysiwygScene();
}

void CanvasFixture::select(const QList<WysiwygComponent *> &items)
{
    WysiwygScene *s = scene();
    {
        // The scene's signals are held back while items change one by one. The inner block ends
        // the blocker before selectionChange, which would otherwise be silenced too.
        const QSignalBlocker blocker(s);
        s->clearSelection();
        for (WysiwygComponent *item : items)
            item->setSelected(true);
    }
    s->selectionChange(true);
    QCoreApplication::processEvents();
}

WysiwygComponent *CanvasFixture::addBox(int x, int y, int w, int h, const QString &className)
{
    std::unique_ptr<WysiwygComponentData> data = XmlMapping::createInstanceOf<WysiwygComponentData>(className);
    data->geometry().size = QSize(w, h);
    // The new box lies above the highest one: with a top z of 8 it gets 12. The size travels in
    // the data, the position as an argument of its own.
    data->geometry().z = scene()->maxZ() + 4;
    const QPoint position(x, y);
    // The data still belongs to this function and is deleted on return, whatever the scene made
    // from it.
    WysiwygComponent *item = scene()->addComponentFromData(data.get(), QStringLiteral("new"), &position, true);
    scene()->action_unselectAllComponents();
    return item;
}

QPoint CanvasFixture::toViewport(const QPointF &scenePoint) const
{
    return m_view->mapFromScene(scenePoint);
}

void CanvasFixture::press(const QPointF &scenePoint, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    // Qt counts the pressed button among the held ones in a press event, so it is added before the
    // event is built.
    m_buttons |= button;
    const QPoint p = toViewport(scenePoint);
    QMouseEvent event(QEvent::MouseButtonPress, p, m_view->viewport()->mapToGlobal(p), button, m_buttons,
                      modifiers);
    QApplication::sendEvent(m_view->viewport(), &event);
}

void CanvasFixture::move(const QPointF &scenePoint, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    const QPoint p = toViewport(scenePoint);
    // Only buttons really held are reported: the default left button with no press before it makes
    // a plain hover, and during a right button drag the caller must pass the right button.
    QMouseEvent event(QEvent::MouseMove, p, m_view->viewport()->mapToGlobal(p), Qt::NoButton,
                      buttons & m_buttons, modifiers);
    QApplication::sendEvent(m_view->viewport(), &event);
}

void CanvasFixture::release(const QPointF &scenePoint, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    // A release event no longer counts its own button as held, hence the removal before the event
    // is built.
    m_buttons &= ~button;
    const QPoint p = toViewport(scenePoint);
    QMouseEvent event(QEvent::MouseButtonRelease, p, m_view->viewport()->mapToGlobal(p), button, m_buttons,
                      modifiers);
    QApplication::sendEvent(m_view->viewport(), &event);
}

void CanvasFixture::drag(const QPointF &from, const QPointF &to, int steps, Qt::KeyboardModifiers modifiers)
{
    press(from, modifiers);
    // Four steps from x 0 to x 100 move to 25, 50, 75 and 100, so the last move lands on the
    // release point. With no steps the release follows the press directly.
    for (int i = 1; i <= steps; ++i)
        move(from + (to - from) * (double(i) / steps), modifiers);
    release(to, modifiers);
}

void CanvasFixture::click(const QPointF &scenePoint, Qt::KeyboardModifiers modifiers)
{
    press(scenePoint, modifiers);
    release(scenePoint, modifiers);
}

void CanvasFixture::key(int key, Qt::KeyboardModifiers modifiers)
{
    // The event goes to the view, not to its viewport as mouse events do, and carries no text: a
    // handler that reads typed characters finds none. The key stays down until the test calls
    // keyRelease.
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(m_view, &event);
}

void CanvasFixture::keyRelease(int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(m_view, &event);
}

void CanvasFixture::waitForDrawing()
{
    // The workers of the site the canvas shows.
    imageWorkers(WidgetSite::of(m_view))->waitForDone();
    // Their pictures are handed over through the event loop.
    QCoreApplication::processEvents();
}

QStringList CanvasFixture::dumps() const
{
    // The map sorts by key, so two dumps can be compared whatever order the scene lists its items
    // in. Items without data are left out.
    QMap<QString, QString> byKey;
    for (WysiwygComponent *item : scene()->componentItems()) {
        if (WysiwygComponentData *data = item->componentData())
            byKey.insert(item->uid(), data->toXml(QStringLiteral("dump"), true));
    }
    QStringList result;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        result.append(it.key() + QLatin1Char('=') + it.value());
    return result;
}
