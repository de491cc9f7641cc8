// The draw view shell's part in the drawing layer's extrusion and fontwork bars: their commands
// go to the bars with the view, their states come from them.

#include <drawviewsh/drawviewshell.hxx>

#include <view/drawview.hxx>

#include <appframe/bindings.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <shapekit/extrusionbar.hxx>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_EXTRUSION_FIRST = 10960, SID_EXTRUSION_LAST = 10976;
constexpr sal_uInt16 SID_FONTWORK_GALLERY_FLOATER = 10977;
constexpr sal_uInt16 SID_FONTWORK_FIRST = 10979, SID_FONTWORK_LAST = 10986;
constexpr sal_uInt16 SID_FONTWORK_CHARACTER_SPACING_DIALOG = 11054;
constexpr sal_uInt16 SID_FONTWORK_GALLERY_EDITOR = 13026, SID_FONTWORK_GALLERY_STYLE = 13027;

bool isExtrusionCommand(sal_uInt16 nSlot)
{
    return nSlot >= SID_EXTRUSION_FIRST && nSlot <= SID_EXTRUSION_LAST;
}
} // namespace

bool DrawViewShell::IsExtrusionOrFontworkBarCommand(sal_uInt16 nSlot)
{
    return isExtrusionCommand(nSlot) || nSlot == SID_FONTWORK_GALLERY_FLOATER ||
           (nSlot >= SID_FONTWORK_FIRST && nSlot <= SID_FONTWORK_LAST) ||
           nSlot == SID_FONTWORK_CHARACTER_SPACING_DIALOG || nSlot == SID_FONTWORK_GALLERY_EDITOR ||
           nSlot == SID_FONTWORK_GALLERY_STYLE;
}

void DrawViewShell::ExecuteExtrusionOrFontworkBarCommand(QfxRequest& rReq)
{
    QfxViewFrame* pFrame = GetViewFrame();
    if (!pFrame || !GetView())
    {
        rReq.Ignore();
        return;
    }
    if (isExtrusionCommand(rReq.GetSlot()))
        qvx::ExtrusionBar::execute(GetView(), rReq, pFrame->GetBindings());
    else
        qvx::FontworkBar::execute(GetView(), rReq, pFrame->GetBindings());
    // As every one-shot command of the chain's last handler.
    ActivateOldFunction();
    rReq.Ignore();
}

void DrawViewShell::GetModeSwitchingMenuState(QfxItemSet& rSet) const
{
    qvx::ExtrusionBar::getState(GetView(), rSet);
    qvx::FontworkBar::getState(GetView(), rSet);
}
} // namespace qd
