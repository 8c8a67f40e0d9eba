/*
 * Defines the list's special members where SwfItem is a complete type, which unique_ptr needs in
 * order to delete the records it owns.
 */
#include "swf/core/RecordList.h"

#include "swf/core/SwfItem.h"

namespace swfml {

RecordList::RecordList() = default;
RecordList::~RecordList() = default;
RecordList::RecordList(RecordList &&) noexcept = default;
RecordList &RecordList::operator=(RecordList &&) noexcept = default;

void RecordList::append(std::unique_ptr<SwfItem> item)
{
    m_items.push_back(std::move(item));
}

void RecordList::clear()
{
    m_items.clear();
}

} // namespace swfml
