/*
 * Counts the open scopes per thread; the answer turns false when the last ends.
 */
#include "core/xml/CopyConstruction.h"

namespace {

thread_local int copyDepth = 0;

} // namespace

CopyConstruction::CopyConstruction()
{
    ++copyDepth;
}

CopyConstruction::~CopyConstruction()
{
    --copyDepth;
}

bool CopyConstruction::isConstructingCopy()
{
    return copyDepth > 0;
}
