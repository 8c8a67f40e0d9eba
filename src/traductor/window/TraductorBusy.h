#pragma once

#include <QPointer>

class UITraductor;

// Marks the editor busy while catalogues load or languages change: the
// window is disabled and refuses to close, and the enabled state it had is
// restored at the end (nested uses restore in turn).
class TraductorBusy
{
public:
    explicit TraductorBusy(UITraductor *window);
    ~TraductorBusy();
    TraductorBusy(const TraductorBusy &) = delete;
    TraductorBusy &operator=(const TraductorBusy &) = delete;

private:
    QPointer<UITraductor> m_window;
    bool m_wasEnabled;
};
