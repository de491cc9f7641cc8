// The drawing layer's own texts (resource module "qvx"): names of its table entries and the
// texts of its shared dialogs.

#pragma once

#include <basetools/resid.hxx>

inline constexpr sal_uInt16 RID_QVXSTR_ARROW = 10300;
/** "Delete %1", the drawing view's undo comment of a delete. */
inline constexpr sal_uInt16 STR_EditDelete = 2707;
/** The names of the kinds of marked objects, each alone; the next id names several of it
    ("%N" their number). */
inline constexpr sal_uInt16 STR_ObjNameSingulNONE = 2720;
inline constexpr sal_uInt16 STR_ObjNameSingulGRUP = 2722;
inline constexpr sal_uInt16 STR_ObjNameSingulLINE = 2724;
inline constexpr sal_uInt16 STR_ObjNameSingulRECT = 2726;
inline constexpr sal_uInt16 STR_ObjNameSingulCIRC = 2728;
inline constexpr sal_uInt16 STR_ObjNameSingulPOLY = 2730;
inline constexpr sal_uInt16 STR_ObjNameSingulTEXT = 2732;
inline constexpr sal_uInt16 STR_ObjNameSingulGRAF = 2734;
inline constexpr sal_uInt16 STR_ObjNameSingulOLE2 = 2736;
inline constexpr sal_uInt16 STR_ObjNameSingulEDGE = 2738;
inline constexpr sal_uInt16 STR_ObjNameSingulMEASURE = 2740;
inline constexpr sal_uInt16 STR_ObjNameSingulCUSTOMSHAPE = 2742;
inline constexpr sal_uInt16 STR_ObjNameSingulTABLE = 2744;
inline constexpr sal_uInt16 STR_ObjNameSingulTITLETEXT = 2746;
inline constexpr sal_uInt16 STR_ObjNameSingulOUTLINETEXT = 2748;

class QvxResId : public ResId
{
public:
    explicit QvxResId(sal_uInt16 nId);
};
