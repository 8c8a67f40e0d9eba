#pragma once

#include <memory>
#include <vector>

namespace swfml {

class SwfItem;

// The list type of every list field: an ordered, owning sequence of records. A
// node may hold no record (only lists built by code); writing reports such nodes.
class RecordList
{
public:
    RecordList();
    ~RecordList();
    RecordList(RecordList &&) noexcept;
    RecordList &operator=(RecordList &&) noexcept;

    void append(std::unique_ptr<SwfItem> item);
    void clear();
    int size() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    SwfItem *at(int i) const { return m_items[size_t(i)].get(); }

    template <class T>
    T *itemAs(int i) const { return static_cast<T *>(at(i)); }

private:
    std::vector<std::unique_ptr<SwfItem>> m_items;
};

} // namespace swfml
