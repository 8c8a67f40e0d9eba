#pragma once

#include "swf/core/SwfMessages.h"

#include <QByteArray>

// Collects what the SWF compiler prints while it is alive (standard output and
// error apart), and restores the previous capture when it goes.
struct Captured
{
    QByteArray out;
    QByteArray err;
    swfml::SwfMessages::Capture previous;
    Captured()
    {
        namespace SwfMessages = swfml::SwfMessages;
        previous = SwfMessages::setCapture([this](SwfMessages::Stream s, const QByteArray &t) {
            (s == SwfMessages::Stream::Out ? out : err) += t;
        });
    }
    ~Captured() { swfml::SwfMessages::setCapture(previous); }
    Captured(const Captured &) = delete;
    Captured &operator=(const Captured &) = delete;
};
