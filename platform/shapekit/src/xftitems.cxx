// The fontwork attribute items of drawing objects and their slots.
#include <shapekit/xftitems.hxx>

// The fontwork attributes add no behaviour to their value kinds but a type of their own.

#define XFT_ITEM(Class, Base)                                                                      \
    TYPEINIT1(Class, Base);                                                                        \
    QfxPoolItem* Class::Clone(QfxItemPool*) const                                                  \
    {                                                                                              \
        return new Class(*this);                                                                   \
    }

XFT_ITEM(XFormTextStyleItem, QfxEnumItem)
XFT_ITEM(XFormTextAdjustItem, QfxEnumItem)
XFT_ITEM(XFormTextDistanceItem, QdrMetricItem)
XFT_ITEM(XFormTextStartItem, QdrMetricItem)
XFT_ITEM(XFormTextMirrorItem, QdrYesNoItem)
XFT_ITEM(XFormTextOutlineItem, QdrYesNoItem)
XFT_ITEM(XFormTextShadowItem, QfxEnumItem)
XFT_ITEM(XFormTextShadowColorItem, XColorItem)
XFT_ITEM(XFormTextShadowXValItem, QdrMetricItem)
XFT_ITEM(XFormTextShadowYValItem, QdrMetricItem)
XFT_ITEM(XFormTextStdFormItem, QfxEnumItem)
XFT_ITEM(XFormTextHideFormItem, QdrYesNoItem)

#undef XFT_ITEM

sal_uInt16 XFormTextWhichOfSlot(sal_uInt16 nSlot)
{
    if (nSlot < SID_FORMTEXT_FIRST || nSlot > SID_FORMTEXT_LAST)
        return 0;
    return sal_uInt16(XATTR_FORMTXT_FIRST + (nSlot - SID_FORMTEXT_FIRST));
}
