// The reader of the user's option storage file.
#pragma once

#include <sal/types.h>

#include <memory>

class QotStorage;

namespace qd
{
/** The option storage read from the bytes of "drawing.cfg"; null when they are no storage. */
std::unique_ptr<QotStorage> ReadOptionStorage(const void* pData, sal_Size nSize);
} // namespace qd
