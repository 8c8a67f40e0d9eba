#pragma once

#include <QString>

// Modification stamps: the owner's identity in base 36 followed by the
// process's unique time name. Owners are numbered once per process (object
// addresses are reused, numbers are not), and time names never repeat in a
// process, so no two stamps made in one process are equal.
namespace StampText {

// A new owner number.
quint32 nextOwnerId();
// A new stamp for an owner.
QString newStamp(quint32 ownerId);

} // namespace StampText
