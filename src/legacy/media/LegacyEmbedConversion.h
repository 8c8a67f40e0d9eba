#pragma once

#include "core/xml/XmlMapping.h"

#include <memory>

class WebCompData;

// The second stage shared by the previous format's video and sound: a
// temporary legacy HTML code block with the source's base fields and page,
// holding the embed code (active, no attached files), converted into the
// current HTML code component. Null when that conversion gives none.
std::unique_ptr<XmlMapping> convertThroughHtmlCode(const WebCompData &source, const QString &code);
