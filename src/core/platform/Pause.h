#pragma once

// Waits on construction: blocking (the thread sleeps) or with the calling
// thread's events processed meanwhile.
class Pause
{
public:
    Pause(int milliseconds, bool blocking);
};
