/*
 * Keeps checksum pieces in key order in a treap: a search tree by key that is also a heap by
 * priority, each node holding the combined sum of its branch. insert() and remove() split the tree
 * around a key and join the parts again, renewing sums only along the paths walked, so checksum()
 * needs just the root's sum.
 */
#include "core/general/ChecksumSequence.h"

#include <QHash>

#include <utility>

struct ChecksumSequence::Node
{
    QString key;
    ChecksumPiece piece;
    ChecksumPiece sum; // the branch's keys, in order
    size_t priority = 0;
    Branch left;
    Branch right;
};

ChecksumSequence::ChecksumSequence() = default;
ChecksumSequence::~ChecksumSequence()
{
    // Branches are let go from the bottom without deep recursion on a long
    // chain (none is expected, the priorities spread the keys).
    std::unique_ptr<Node> root = std::move(m_root);
    // Turns the left child up until the root has none, then frees the root alone and goes on with
    // its right branch.
    while (root) {
        if (root->left) {
            Branch left = std::move(root->left);
            root->left = std::move(left->right);
            left->right = std::move(root);
            root = std::move(left);
        } else {
            root = std::move(root->right);
        }
    }
}
ChecksumSequence::ChecksumSequence(ChecksumSequence &&) noexcept = default;
ChecksumSequence &ChecksumSequence::operator=(ChecksumSequence &&) noexcept = default;

ChecksumPiece ChecksumSequence::sumOf(const Branch &branch)
{
    return branch ? branch->sum : ChecksumPiece();
}

void ChecksumSequence::update(Node &node)
{
    // The order matters, as then() is not commutative; both branches' sums must already be
    // current.
    node.sum = sumOf(node.left).then(node.piece).then(sumOf(node.right));
}

void ChecksumSequence::split(Branch branch, const QString &key, bool withKey, Branch &before, Branch &after)
{
    if (!branch) {
        before.reset();
        after.reset();
        return;
    }
    // For keys a, b, c split at b: without withKey the parts are a and b c, with it a b and c.
    const bool goesBefore = withKey ? branch->key <= key : branch->key < key;
    if (goesBefore) {
        Branch rest;
        // The part that stays below this node goes back into its right branch; the rest is handed
        // up.
        split(std::move(branch->right), key, withKey, branch->right, rest);
        update(*branch);
        before = std::move(branch);
        after = std::move(rest);
    } else {
        Branch first;
        split(std::move(branch->left), key, withKey, first, branch->left);
        update(*branch);
        after = std::move(branch);
        before = std::move(first);
    }
}

// Every key in before must sort ahead of those in after. The higher priority becomes the root,
// which keeps the heap order.
ChecksumSequence::Branch ChecksumSequence::join(Branch before, Branch after)
{
    if (!before)
        return after;
    if (!after)
        return before;
    if (before->priority >= after->priority) {
        before->right = join(std::move(before->right), std::move(after));
        update(*before);
        return before;
    }
    after->left = join(std::move(before), std::move(after->left));
    update(*after);
    return after;
}

// Leaves m_root empty, so the caller must join the parts back; same holds one node at most.
void ChecksumSequence::takeApart(const QString &key, Branch &before, Branch &same, Branch &after)
{
    Branch rest;
    split(std::move(m_root), key, false, before, rest);
    split(std::move(rest), key, true, same, after);
}

void ChecksumSequence::insert(const QString &key, const ChecksumPiece &piece)
{
    Branch before;
    Branch same;
    Branch after;
    takeApart(key, before, same, after);
    if (!same)
        ++m_size;
    auto node = std::make_unique<Node>();
    node->key = key;
    node->piece = piece;
    // A spread of priorities that depends on the key alone.
    node->priority = qHash(key, size_t(0x9e3779b9));
    // join() returns a lone node untouched, so its sum must be set first.
    update(*node);
    m_root = join(join(std::move(before), std::move(node)), std::move(after));
}

void ChecksumSequence::remove(const QString &key)
{
    Branch before;
    Branch same;
    Branch after;
    takeApart(key, before, same, after);
    if (same)
        --m_size;
    // An absent key changes nothing: the two parts are joined again.
    m_root = join(std::move(before), std::move(after));
}

quint16 ChecksumSequence::checksum() const
{
    // An empty sequence leaves the register at 0xffff and so gives 0.
    return ChecksumPiece::checksumOf(sumOf(m_root).continueFrom(ChecksumPiece::start()));
}
