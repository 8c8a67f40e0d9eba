#include "core/crypto/SealKeySupply.h"

#include <QThread>

SealKeySupply::SealKeySupply() = default;

SealKeySupply::~SealKeySupply()
{
    // A derivation ends on its own within its fixed number of rounds.
    for (const Pending &pending : m_pending)
        pending.thread->wait();
}

void SealKeySupply::prepare(const QString &password, int count, int iterations)
{
    // Keys asked for ahead and not taken yet count: a page whose keys were
    // asked for before the build reached it starts no others.
    for (const Pending &pending : m_pending) {
        if (pending.password == password && pending.iterations == iterations)
            --count;
    }
    for (int i = 0; i < count; ++i) {
        Pending pending;
        pending.password = password;
        pending.iterations = iterations;
        pending.key = std::make_shared<std::optional<SealKey>>();
        pending.thread.reset(QThread::create([key = pending.key, password, iterations] {
            *key = PasswordSeal::makeKey(password, iterations);
        }));
        pending.thread->start();
        m_pending.push_back(std::move(pending));
    }
}

std::optional<SealKey> SealKeySupply::take(const QString &password, int iterations)
{
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->password != password || it->iterations != iterations)
            continue;
        // A thread that could not start leaves no key: the caller seals as usual.
        it->thread->wait();
        const std::shared_ptr<std::optional<SealKey>> made = it->key;
        m_pending.erase(it);
        return *made;
    }
    return std::nullopt;
}
