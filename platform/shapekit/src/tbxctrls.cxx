// The tool box controls the drawing layer registers for the modules' slots.
#include <shapekit/tbxctrls.hxx>

#include <shapekit/tbxitems.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/objsh.hxx>
#include <appframe/tplitem.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/toolbox.hxx>
#include <guikit/fontcover.hxx>
#include <guikit/outdev.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <shapekit/itemids.hxx>
#include <uitools/ctrltool.hxx>

QvxItemToolBoxControl::~QvxItemToolBoxControl() = default;

// The tool box can still hand out a pointer to a window that is already gone, so it is checked
// before use. Callers must expect null, as the showState() methods do.
Window* QvxItemToolBoxControl::itemWindow() const
{
    Window* pWindow = GetToolBox().GetItemWindow(GetId());
    return Window::IsAlive(pWindow) ? pWindow : nullptr;
}

void QvxItemToolBoxControl::StateChanged(sal_uInt16 nSID, QfxItemState eState,
                                         const QfxPoolItem* pState)
{
    QfxToolBoxControl::StateChanged(nSID, eState, pState);
    // The state is kept apart from the item, because an item is held only for some states.
    meState = eState;
    // The passed item belongs to the caller, so a clone is kept. States ranking below
    // QFX_ITEM_DEFAULT and calls without an item drop the old clone, so no outdated value remains
    // to be shown. The clone is made before the old one is deleted.
    mpState.reset(pState && eState >= QFX_ITEM_DEFAULT ? pState->Clone() : nullptr);
}

// The item type is the one the modules' command tables give the control's slots.
#define QVX_IMPL_TOOLBOX_CONTROL(Class, ItemClass)                                                 \
    TypeId Class::GetItemType()                                                                    \
    {                                                                                              \
        return ItemClass::StaticType();                                                            \
    }                                                                                              \
    void Class::RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule)                            \
    {                                                                                              \
        RegisterToolBoxControl(pModule, QfxTbxCtrlFactory{[](sal_uInt16 nSlot, sal_uInt16 nId,     \
                                                             ToolBox& rBox) -> QfxToolBoxControl*  \
                                                          { return new Class(nSlot, nId, rBox); }, \
                                                          GetItemType(), nSlotId});                \
    }

// Each line defines GetItemType() and RegisterControl() for one class, which must have a
// constructor taking slot, id and tool box. The item type has to fit what the slot delivers:
// showState() of the font boxes casts the state item to exactly this type and treats a mismatch as
// no value.
QVX_IMPL_TOOLBOX_CONTROL(QvxTbxCtlCustomShapes, QfxBoolItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxFillToolBoxControl, XFillStyleItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxLineStyleToolBoxControl, XLineStyleItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxLineWidthToolBoxControl, XLineWidthItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxLineColorToolBoxControl, XLineColorItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxLineEndToolBoxControl, QfxBoolItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxStyleToolBoxControl, QfxTemplateItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxFontNameToolBoxControl, QvxFontItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxFontHeightToolBoxControl, QvxFontHeightItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxFontColorToolBoxControl, QvxColorItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxGrafFilterToolBoxControl, TbxImageItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxGrafModeToolBoxControl, QfxUInt16Item)
QVX_IMPL_TOOLBOX_CONTROL(QvxGrafRedToolBoxControl, QfxInt16Item)
QVX_IMPL_TOOLBOX_CONTROL(QvxGrafGreenToolBoxControl, QfxInt16Item)
QVX_IMPL_TOOLBOX_CONTROL(QvxGrafBlueToolBoxControl, QfxInt16Item)
QVX_IMPL_TOOLBOX_CONTROL(QvxGrafLuminanceToolBoxControl, QfxInt16Item)
QVX_IMPL_TOOLBOX_CONTROL(QvxGrafContrastToolBoxControl, QfxInt16Item)
QVX_IMPL_TOOLBOX_CONTROL(QvxGrafGammaToolBoxControl, QfxUInt32Item)
QVX_IMPL_TOOLBOX_CONTROL(QvxGrafTransparenceToolBoxControl, QfxUInt16Item)
QVX_IMPL_TOOLBOX_CONTROL(QvxVertTextTbxCtrl, QfxBoolItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxCTLTextTbxCtrl, QfxBoolItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxClipBoardControl, QfxVoidItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxTableToolBoxControl, QfxUInt16Item)
QVX_IMPL_TOOLBOX_CONTROL(QvxFrameLineStyleToolBoxControl, QfxUInt16Item)
QVX_IMPL_TOOLBOX_CONTROL(QvxFrameLineColorToolBoxControl, QvxColorItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxFrameToolBoxControl, QfxUInt16Item)
QVX_IMPL_TOOLBOX_CONTROL(QvxSubToolBoxControl, QfxUInt16Item)

namespace qvx
{
// These lines must stand inside the namespace, since the macro defines members under the bare
// class name.
QVX_IMPL_TOOLBOX_CONTROL(FormatPaintBrushToolBoxControl, QfxBoolItem)
QVX_IMPL_TOOLBOX_CONTROL(ExtrusionDepthControl, QfxBoolItem)
QVX_IMPL_TOOLBOX_CONTROL(ExtrusionDirectionControl, QfxBoolItem)
QVX_IMPL_TOOLBOX_CONTROL(ExtrusionLightingControl, QfxBoolItem)
QVX_IMPL_TOOLBOX_CONTROL(ExtrusionSurfaceControl, QfxBoolItem)
QVX_IMPL_TOOLBOX_CONTROL(ExtrusionColorControl, QvxColorItem)
QVX_IMPL_TOOLBOX_CONTROL(FontWorkShapeTypeControl, QfxStringItem)
QVX_IMPL_TOOLBOX_CONTROL(FontWorkAlignmentControl, QfxBoolItem)
QVX_IMPL_TOOLBOX_CONTROL(FontWorkCharacterSpacingControl, QfxBoolItem)
} // namespace qvx

// ---- the font name box ----------------------------------------------------------------------

namespace
{
// The stages of a font preview as written to the document. The first font previewed sets BEGIN,
// further ones SHOWN, and the end sets KEPT or CANCELLED, after which applyFont() returns to NONE.
// An ordinary choice from the list runs with NONE throughout.
constexpr sal_uInt16 PREVIEW_NONE = 0, PREVIEW_BEGIN = 1, PREVIEW_SHOWN = 2, PREVIEW_KEPT = 3,
                     PREVIEW_CANCELLED = 4;
// Box widths are counted in widths of the letter "x" in the box's own font, so they grow with that
// font.
constexpr long FONT_BOX_WIDTH_CHARS = 18;
constexpr long SIZE_BOX_WIDTH_CHARS = 7;

// A value set or cancelled in a box of the bar hands the keys back to the document.
void giveFocusBack(QfxViewFrame* pFrame)
{
    // Frame, shell and window may each be missing, and then the focus stays where it is. The
    // window must also be alive and reachable for input before it is given the focus.
    QfxViewShell* pShell = pFrame ? pFrame->GetViewShell() : nullptr;
    if (Window* pWindow = pShell ? pShell->GetWindow() : nullptr;
        Window::IsAlive(pWindow) && pWindow->IsInputReachable())
        pWindow->GrabFocus();
}
} // namespace

QvxFontNameToolBoxControl::QvxFontNameToolBoxControl(sal_uInt16 nSlotId, sal_uInt16 nId,
                                                     ToolBox& rBox)
    : QvxBoxToolBoxControl(nSlotId, nId, rBox)
{
}

Window* QvxFontNameToolBoxControl::CreateItemWindow(Window* pParent)
{
    auto* pBox = new FontNameBox(pParent);
    pBox->Fill(FontList(nullptr));
    pBox->SetDropDownLineCount(16);
    // With an "x" 7 pixels wide and a text height of 16, the box becomes 126 by 24 pixels.
    pBox->SetSizePixel(Size(FONT_BOX_WIDTH_CHARS * pBox->GetTextWidth(rtl::OUString(u"x")),
                            pBox->GetTextHeight() + 8));
    pBox->SetQuickHelpText(rtl::OUString(u"Font Name"));
    // The links carry this control as a raw pointer, which comes back as pThis in the static
    // handlers, with the box as second argument. The control must therefore exist for as long as
    // the box can call them.
    pBox->SetSelectHdl(Link(this, &QvxFontNameToolBoxControl::SelectHdl));
    pBox->SetPreviewHdl(Link(this, &QvxFontNameToolBoxControl::PreviewHdl));
    pBox->SetEndPreviewHdl(Link(this, &QvxFontNameToolBoxControl::EndPreviewHdl));
    pBox->Show();
    return pBox;
}

void QvxFontNameToolBoxControl::showState()
{
    FontNameBox* pBox = box();
    // While the person moves through the list, the box keeps what the person sees there.
    if (!pBox || pBox->IsInDropDown())
        return;
    // The box is enabled or disabled before its entry is chosen, so a disabled slot still goes on
    // to clear or set the selection.
    pBox->Enable(GetLastState() != QFX_ITEM_DISABLED);
    // The cast gives null both when there is no item and when it is of another type. The box then
    // shows no selection.
    const auto* pFont = dynamic_cast<const QvxFontItem*>(GetStateItem());
    rtl::OUString aName = pFont ? pFont->GetFamilyName() : rtl::OUString();
    if (pFont && aName.isEmpty())
    {
        // A font of no name is drawn in the face its family asks for: the box names that.
        Font aAsked;
        aAsked.SetFamily(pFont->GetFamily());
        aAsked.SetPitch(pFont->GetPitch());
        aName = guikit::FallbackFamilyName(aAsked);
    }
    // A font that the document uses but the list lacks is not found either, and the selection is
    // cleared rather than left on the previous font.
    const sal_uInt16 nPos = pFont ? pBox->GetEntryPos(aName) : LISTBOX_ENTRY_NOTFOUND;
    if (nPos == LISTBOX_ENTRY_NOTFOUND)
        pBox->SetNoSelection();
    else
        pBox->SelectEntryPos(nPos);
    pBox->Invalidate();
}

// All three handlers of the box end here. The preview state is put on the document before the slot
// runs, so that the slot's handler can tell a preview from a final choice.
void QvxFontNameToolBoxControl::applyFont(const rtl::OUString& rName, sal_uInt16 nPreviewState)
{
    QfxViewFrame* pFrame = GetViewFrame();
    QfxDispatcher* pDispatcher = IsBound() ? GetBindings().GetDispatcher() : nullptr;
    QfxObjectShell* pDoc = pFrame ? pFrame->GetObjectShell() : nullptr;
    if (!pDispatcher || rName.isEmpty())
    {
        // Nothing can be executed without a dispatcher or a font name. The state is still reset,
        // as a preview begun earlier would otherwise leave the document marked as previewing.
        if (pDoc)
            pDoc->SetPreingState(PREVIEW_NONE);
        return;
    }
    if (pDoc)
        pDoc->SetPreingState(nPreviewState);
    // The list is asked only for the family, pitch and character set that go with the name. The
    // item carries rName itself, not the name of the font found.
    const Font aFont = FontList(nullptr).Get(rName, WEIGHT_NORMAL, ITALIC_NONE);
    const QvxFontItem aItem(aFont.GetFamily(), rName, rtl::OUString(), aFont.GetPitch(),
                            aFont.GetCharSet(), GetSlotId());
    // The call has to be synchronous: the state is reset right after it, and aItem lives on this
    // stack frame. After BEGIN and SHOWN the state is left standing, because the preview is still
    // running.
    pDispatcher->Execute(GetSlotId(), QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD, {&aItem});
    // A handler that knows no preview leaves the state: the next change must mark the document.
    if (pDoc && (nPreviewState == PREVIEW_KEPT || nPreviewState == PREVIEW_CANCELLED))
        pDoc->SetPreingState(PREVIEW_NONE);
}

long QvxFontNameToolBoxControl::SelectHdl(void* pThis, void* pBox)
{
    auto* pSelf = static_cast<QvxFontNameToolBoxControl*>(pThis);
    // A choice goes out as an ordinary change, outside any preview.
    pSelf->applyFont(static_cast<FontNameBox*>(pBox)->GetSelectEntry(), PREVIEW_NONE);
    return 0;
}

long QvxFontNameToolBoxControl::PreviewHdl(void* pThis, void* pBox)
{
    auto* pSelf = static_cast<QvxFontNameToolBoxControl*>(pThis);
    // The state is worked out before mbPreviewShown is set below. Moving over three fonts thus
    // sends BEGIN, SHOWN, SHOWN.
    const sal_uInt16 nState = pSelf->mbPreviewShown ? PREVIEW_SHOWN : PREVIEW_BEGIN;
    if (!pSelf->mbPreviewShown)
    {
        // The font is remembered only at the first preview. Later the state item may already be
        // the previewed font, and cancelling would then restore the wrong one.
        const auto* pShown = dynamic_cast<const QvxFontItem*>(pSelf->GetStateItem());
        pSelf->maFontBefore = pShown ? pShown->GetFamilyName() : rtl::OUString();
    }
    pSelf->mbPreviewShown = true;
    // Kept for EndPreviewHdl(), which needs some name to send if no earlier font is known.
    pSelf->maLastPreview = static_cast<FontNameBox*>(pBox)->GetPreviewName();
    pSelf->applyFont(pSelf->maLastPreview, nState);
    return 0;
}

long QvxFontNameToolBoxControl::EndPreviewHdl(void* pThis, void* pBox)
{
    // Clearing mbPreviewShown here makes the next preview start with BEGIN and remember its
    // starting font afresh. If the preview was kept, the selected entry is applied once more as
    // the final value. If it was cancelled and maFontBefore is empty, the last previewed name is
    // sent instead, since applyFont() would not execute the slot for an empty name and the handler
    // would never see CANCELLED.
    auto* pSelf = static_cast<QvxFontNameToolBoxControl*>(pThis);
    auto* pFontBox = static_cast<FontNameBox*>(pBox);
    pSelf->mbPreviewShown = false;
    // The font before the preview is what a handler without a preview puts back.
    if (pFontBox->IsPreviewKept())
        pSelf->applyFont(pFontBox->GetSelectEntry(), PREVIEW_KEPT);
    else
        pSelf->applyFont(pSelf->maFontBefore.isEmpty() ? pSelf->maLastPreview : pSelf->maFontBefore,
                         PREVIEW_CANCELLED);
    // Brings the box back in line with the last state item received, as it was not updated while
    // the list was open.
    pSelf->showState();
    giveFocusBack(pSelf->GetViewFrame());
    return 0;
}

// ---- the font size box ----------------------------------------------------------------------

Window* QvxFontHeightToolBoxControl::CreateItemWindow(Window* pParent)
{
    auto* pBox = new FontSizeBox(pParent);
    pBox->Fill();
    pBox->SetDropDownLineCount(16);
    // With an "x" 7 pixels wide and a text height of 16, the width is 7 * 7 + 16 + 8 = 73 pixels
    // and the height 24.
    pBox->SetSizePixel(Size(SIZE_BOX_WIDTH_CHARS * pBox->GetTextWidth(rtl::OUString(u"x")) +
                                pBox->GetTextHeight() + 8,
                            pBox->GetTextHeight() + 8));
    pBox->SetQuickHelpText(rtl::OUString(u"Font Size"));
    pBox->SetSelectHdl(Link(this, &QvxFontHeightToolBoxControl::SelectHdl));
    pBox->SetCancelHdl(Link(this, &QvxFontHeightToolBoxControl::CancelHdl));
    pBox->Show();
    return pBox;
}

// Font heights in items are measured in the unit of the document's item pool. Reading in
// showState() and writing in SelectHdl() both convert through this unit, so they must agree on it.
// Without a document or pool it falls back to hundredths of a millimetre.
sal_uInt16 QvxFontHeightToolBoxControl::coreUnit() const
{
    QfxViewFrame* pFrame = GetViewFrame();
    const QfxObjectShell* pDoc = pFrame ? pFrame->GetObjectShell() : nullptr;
    const QfxItemPool* pPool = pDoc ? pDoc->GetPool() : nullptr;
    return sal_uInt16(pPool ? pPool->GetMetric(EE_CHAR_FONTHEIGHT) : QFX_MAPUNIT_100TH_MM);
}

void QvxFontHeightToolBoxControl::showState()
{
    // Focus alone does not hold back an update. Only a text that is also modified is protected, so
    // an untouched box keeps following the selection.
    FontSizeBox* pBox = box();
    // What the person is typing stays until Return or Escape.
    if (!pBox || (pBox->HasFocus() && pBox->IsModified()))
        return;
    pBox->Enable(GetLastState() != QFX_ITEM_DISABLED);
    // A selection of several sizes shows none.
    const auto* pHeight = dynamic_cast<const QvxFontHeightItem*>(GetStateItem());
    // A missing item gives 0, which the rounding below leaves at 0.
    const long nTwips = pHeight ? OutputDevice::LogicToLogic(long(pHeight->GetHeight()),
                                                             MapUnit(coreUnit()), MAP_TWIP)
                                : 0;
    // The box counts in tenths of a point, and one tenth is two twips. A 12 point font has 240
    // twips, and (240 + 1) / 2 gives 120; adding 1 rounds an odd count up, so 239 twips also give
    // 120.
    pBox->SetValue((nTwips + 1) / 2);
}

long QvxFontHeightToolBoxControl::SelectHdl(void* pThis, void* pBox)
{
    auto* pSelf = static_cast<QvxFontHeightToolBoxControl*>(pThis);
    auto* pSizeBox = static_cast<FontSizeBox*>(pBox);
    // The value is in tenths of a point, and zero or less means that the text is no usable size.
    const long nTenthPoints = pSizeBox->GetValue();
    QfxDispatcher* pDispatcher = pSelf->IsBound() ? pSelf->GetBindings().GetDispatcher() : nullptr;
    // The size the selection has already changes nothing and leaves no undo step.
    const bool bSame = nTenthPoints == FontSizeBox::ParseSize(pSizeBox->GetSavedValue());
    if (nTenthPoints > 0 && pDispatcher && !bSame)
    {
        // Doubling turns tenths of a point into twips, the reverse of showState(). For 10.5 points
        // the value 105 becomes 210 twips, about 370 in a pool that counts hundredths of a
        // millimetre.
        const long nHeight =
            OutputDevice::LogicToLogic(nTenthPoints * 2, MAP_TWIP, MapUnit(pSelf->coreUnit()));
        const QvxFontHeightItem aItem(sal_uInt32(nHeight), 100, pSelf->GetSlotId());
        pDispatcher->Execute(pSelf->GetSlotId(), QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD,
                             {&aItem});
    }
    // A size that is none puts back the one shown before.
    pSizeBox->ClearModifyFlag();
    // The modify flag has to be cleared before this call. The box may still have the focus, and
    // showState() returns at once for a focused box with modified text, so the typed text would
    // stay.
    pSelf->showState();
    giveFocusBack(pSelf->GetViewFrame());
    return 0;
}

// Nothing is executed here, so the document does not change. Clearing the modify flag first lets
// showState() replace the typed text with the size from the last state item.
long QvxFontHeightToolBoxControl::CancelHdl(void* pThis, void* pBox)
{
    auto* pSelf = static_cast<QvxFontHeightToolBoxControl*>(pThis);
    static_cast<FontSizeBox*>(pBox)->ClearModifyFlag();
    pSelf->showState();
    giveFocusBack(pSelf->GetViewFrame());
    return 0;
}
