// The tool box controls the drawing layer registers for the modules' slots.
#include <shapekit/tbxctrls.hxx>

#include <shapekit/tbxitems.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>

#include <appframe/tplitem.hxx>
#include <itemstore/items.hxx>

QvxItemToolBoxControl::~QvxItemToolBoxControl() = default;

void QvxItemToolBoxControl::StateChanged(sal_uInt16 nSID, QfxItemState eState,
                                         const QfxPoolItem* pState)
{
    QfxToolBoxControl::StateChanged(nSID, eState, pState);
    meState = eState;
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

QVX_IMPL_TOOLBOX_CONTROL(QvxTbxCtlCustomShapes, QfxBoolItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxFillToolBoxControl, XFillStyleItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxLineStyleToolBoxControl, XLineStyleItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxLineWidthToolBoxControl, XLineWidthItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxLineColorToolBoxControl, XLineColorItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxLineEndToolBoxControl, QfxBoolItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxStyleToolBoxControl, QfxTemplateItem)
QVX_IMPL_TOOLBOX_CONTROL(QvxFontNameToolBoxControl, QvxFontItem)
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
