#pragma once

// The drawing layer's own texts (resource module "qvx"): names of its table entries and the
// texts of its shared dialogs.

#include <basetools/resid.hxx>

inline constexpr sal_uInt16 RID_QVXSTR_ARROW = 10300;
/** "Delete %1", the drawing view's undo comment of a delete. */
inline constexpr sal_uInt16 STR_EditDelete = 2707;

class QvxResId : public ResId
{
public:
    explicit QvxResId(sal_uInt16 nId);
};
