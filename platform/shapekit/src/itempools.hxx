// The drawing layer's item pool with the edit engine's behind it.

#pragma once

#include <itemstore/itempool.hxx>

inline constexpr sal_uInt16 QDR_ATTR_START = 1000;
inline constexpr sal_uInt16 QDR_ATTR_END = 1300;
inline constexpr sal_uInt16 EE_ITEMS_START = 3989;
inline constexpr sal_uInt16 EE_ITEMS_LAST = 4040;

namespace qdr
{
/** A new drawing-layer pool chained to a new edit-engine pool; free it with FreeItemPool. */
QfxItemPool* CreateItemPool();
void FreeItemPool(QfxItemPool* pool);
/** The pool of objects that belong to no model. */
QfxItemPool& GetGlobalItemPool();
} // namespace qdr
