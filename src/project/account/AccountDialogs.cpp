/*
 * Keeps the single registered dialogs pointer, which is null until setInstance() sets it.
 */
#include "project/account/AccountDialogs.h"

namespace {
AccountDialogs *registered = nullptr;
}

void AccountDialogs::setInstance(AccountDialogs *dialogs)
{
    registered = dialogs;
}

AccountDialogs *AccountDialogs::instance()
{
    return registered;
}
