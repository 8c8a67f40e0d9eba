#pragma once

// Keys for sealing texts under a password, derived ahead, each on a thread of
// its own. A key's derivation is slow on purpose, and a protected page is
// sealed once per language (and per form): made one after another, a build
// would wait for each; asked for ahead, they are made side by side while the
// build goes on, and it waits at most for the slowest. Each key still has a
// salt of its own and serves one seal. Owned by one build: its threads have
// ended when it is destroyed, and the keys go with it.

#include "core/crypto/PasswordSeal.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QThread;

class SealKeySupply
{
public:
    SealKeySupply();
    ~SealKeySupply();
    SealKeySupply(const SealKeySupply &) = delete;
    SealKeySupply &operator=(const SealKeySupply &) = delete;

    // Sees that count keys for password, not taken yet, are made or being
    // made: starts those missing.
    void prepare(const QString &password, int count, int iterations = PasswordSeal::defaultIterations);
    // A key made ahead for password and iterations, once its derivation has
    // ended; nothing when none was asked for or it could not be made (the
    // caller then seals as usual, which tells why).
    std::optional<SealKey> take(const QString &password, int iterations = PasswordSeal::defaultIterations);

private:
    struct Pending
    {
        QString password;
        int iterations = 0;
        std::unique_ptr<QThread> thread;
        // Written by the thread, read once it has ended.
        std::shared_ptr<std::optional<SealKey>> key;
    };
    std::vector<Pending> m_pending;
};
