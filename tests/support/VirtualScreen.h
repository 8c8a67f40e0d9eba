#pragma once

#include <QByteArray>

#include <sys/types.h>

// A private X server (Xvfb) for a test that must draw on a real display. Made
// before the application object: it starts the server, waits until it takes
// connections and points DISPLAY and QT_QPA_PLATFORM (xcb) at it. The server
// ends with the object. When Xvfb cannot be started nothing changes and
// isRunning() is false. `geometry` is the screen's, as Xvfb takes it.
class VirtualScreen
{
public:
    explicit VirtualScreen(const QByteArray &geometry = QByteArrayLiteral("1280x1024x24"));
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen &) = delete;
    VirtualScreen &operator=(const VirtualScreen &) = delete;

    bool isRunning() const { return m_pid > 0; }
    QByteArray display() const { return m_display; }

private:
    pid_t m_pid = -1;
    QByteArray m_display;
};
