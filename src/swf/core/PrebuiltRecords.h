#pragma once

#include "swf/core/SwfItem.h"

#include <vector>

namespace swfml {

// Records built before the swfml that places them is read: the fonts the
// stylesheet imports. Written out as XML, copied by the stylesheet and parsed
// back, a font of thousands of glyphs would pass three times through hundreds
// of thousands of nodes; instead the stylesheet places an element that names
// the record by its number, and reading the swfml takes the record itself.
class PrebuiltRecords
{
public:
    // The attribute of the placing element that holds the number.
    static constexpr const char *attribute = "prebuilt";

    // Keeps the record; its number.
    int keep(SwfItemPtr item)
    {
        m_items.push_back(std::move(item));
        return int(m_items.size()) - 1;
    }

    // The record the element names, once, when it is of the element's kind;
    // null otherwise (the element is then read as any other).
    SwfItemPtr take(int number, const QByteArray &elementName)
    {
        if (number < 0 || number >= int(m_items.size()) || !m_items[size_t(number)]
            || m_items[size_t(number)]->elementName() != elementName)
            return nullptr;
        return std::move(m_items[size_t(number)]);
    }

private:
    std::vector<SwfItemPtr> m_items;
};

} // namespace swfml
