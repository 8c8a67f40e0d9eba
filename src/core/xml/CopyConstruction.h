// Tells an object's constructor that it is being made as a copy.
//
// A new stored object may give itself an identity when it is made (a
// component's unique id, built from the clock); a copy takes its identity
// from the object it copies right after, so making one was wasted: about a
// sixth of the cost of each clone, and duplicating a page clones every
// component twice. Whoever makes an object only to copy another one into it
// holds a CopyConstruction while it makes it; constructors ask
// isConstructingCopy() and leave their identity to the copy. Per thread, and
// nested scopes keep it until the outermost one ends.
#pragma once

class CopyConstruction
{
public:
    CopyConstruction();
    ~CopyConstruction();

    CopyConstruction(const CopyConstruction &) = delete;
    CopyConstruction &operator=(const CopyConstruction &) = delete;

    // Whether an object made now on this thread is about to take a copy.
    static bool isConstructingCopy();
};
