// qChecksum of texts kept by key and put together in key order, without
// the texts being walked again when one of them changes.
//
// The site's search index is checked by the checksum of every page's words,
// pages in name order. A save changes one page's words: the keys are held
// in a tree in which each branch keeps the piece its keys make together
// (checksum pieces follow one another as one piece), so a change costs the
// depth of the tree and the whole checksum is read at the root.
#pragma once

#include "core/general/ChecksumPiece.h"

#include <QString>

#include <memory>

class ChecksumSequence
{
public:
    ChecksumSequence();
    ~ChecksumSequence();
    ChecksumSequence(ChecksumSequence &&) noexcept;
    ChecksumSequence &operator=(ChecksumSequence &&) noexcept;
    ChecksumSequence(const ChecksumSequence &) = delete;
    ChecksumSequence &operator=(const ChecksumSequence &) = delete;

    // The key's piece, replacing the one it had.
    void insert(const QString &key, const ChecksumPiece &piece);
    void remove(const QString &key);
    qsizetype size() const { return m_size; }

    // qChecksum of the pieces' texts put together in key order.
    quint16 checksum() const;

private:
    struct Node;
    using Branch = std::unique_ptr<Node>;

    static ChecksumPiece sumOf(const Branch &branch);
    static void update(Node &node);
    // Splits branch into the keys before key (or up to it, with it) and the rest.
    static void split(Branch branch, const QString &key, bool withKey, Branch &before, Branch &after);
    static Branch join(Branch before, Branch after);
    // Takes the whole tree apart into the keys before key, key's own node
    // (empty when absent) and the keys after it.
    void takeApart(const QString &key, Branch &before, Branch &same, Branch &after);

    Branch m_root;
    qsizetype m_size = 0;
};
