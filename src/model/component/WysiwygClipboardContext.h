#pragma once

#include "core/xml/XmlMapping.h"

// Where copied components come from or go to: the project's key, its
// resources folder and the page's key.
class WysiwygClipboardContext : public XmlMapping
{
public:
    WysiwygClipboardContext() = default;
    WysiwygClipboardContext(const WysiwygClipboardContext &) = default;
    WysiwygClipboardContext &operator=(const WysiwygClipboardContext &) = default;

    QString key;
    QString pathResources;
    QString keyPage;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
};
