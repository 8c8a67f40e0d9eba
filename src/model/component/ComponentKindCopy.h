#pragma once

#include "model/component/WysiwygComponentData.h"

#include <typeinfo>

// For a kind's in-memory copy (assignStoredFields()): other as an object of
// exactly the kind's class, null for any other class, whose own fields the
// kind's copy would leave out.
template <typename Kind>
const Kind *sameComponentKind(const Kind *self, const WysiwygComponentData &other)
{
    return typeid(other) == typeid(*self) ? static_cast<const Kind *>(&other) : nullptr;
}

// The frame of every kind's in-memory copy: copyFields(source) runs with
// other as the kind's own class. Another class is refused (false); the
// object itself has nothing to copy.
template <typename Kind, typename CopyFields>
bool copySameKind(const Kind *self, const WysiwygComponentData &other, CopyFields copyFields)
{
    const Kind *source = sameComponentKind(self, other);
    if (!source)
        return false;
    if (source != self)
        copyFields(*source);
    return true;
}
