// The draw view shell's conversions into and out of 3D: the marked objects extruded or turned
// into bodies, scenes broken into polygons.

#include <drawviewsh/drawviewshell.hxx>
#include <slots/editslots.hxx>

#include <modulebase/qdresid.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/request.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/itemset.hxx>

namespace qd
{
namespace
{
// Break, which also breaks scenes into polygons, is one of the object commands
// (drawselection.cxx).
constexpr sal_uInt16 aConversionCommands[] = {SID_CONVERT_TO_3D, SID_CONVERT_TO_3D_LATHE_FAST};
} // namespace

bool DrawViewShell::Is3DConversionCommand(sal_uInt16 nSlot)
{
    return IsSlotIn(aConversionCommands, nSlot);
}

void DrawViewShell::Execute3DConversion(QfxRequest& rReq)
{
    View* pView = GetView();
    if (!pView || !Is3DConversionCommand(rReq.GetSlot()))
    {
        rReq.Ignore();
        return;
    }
    switch (Conversion3D(rReq.GetSlot()))
    {
    case SID_CONVERT_TO_3D:
        if (pView->IsPresObjSelected())
        {
            InfoBox(GetActiveWindow(), QdResId(STR_ACTION_NOTPOSSIBLE).toString()).Execute();
            break;
        }
        if (pView->IsConvertTo3DObjPossible())
        {
            if (pView->IsTextEdit())
                pView->QdrEndTextEdit();
            pView->ConvertMarkedObjTo3D(true, Point(0, 0), Point(0, 1));
        }
        rReq.Done();
        return;
    case SID_CONVERT_TO_3D_LATHE_FAST:
        if (pView->IsTextEdit())
            pView->QdrEndTextEdit();
        pView->End3DCreation(true);
        ActivateOldFunction();
        break;
    }
    rReq.Ignore();
}

void DrawViewShell::Get3DConversionState(QfxItemSet& rSet) const
{
    const View* pView = GetView();
    const bool bTo3D = pView && pView->IsConvertTo3DObjPossible();
    for (const sal_uInt16 nSlot :
         {sal_uInt16(SID_CONVERT_TO_3D), sal_uInt16(SID_CONVERT_TO_3D_LATHE_FAST),
          SID_CONVERT_TO_3D_LATHE})
        if (!bTo3D && rSet.GetItemState(nSlot) != QFX_ITEM_UNKNOWN)
            rSet.DisableItem(nSlot);
}
} // namespace qd
