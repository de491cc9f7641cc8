// The drawing layer's tool box controls that the modules register for their slots or for an
// item type (slot 0): fill, line and font boxes, graphic filter and attribute fields, text
// direction, table and border pickers, extrusion and fontwork floaters, the paintbrush and the
// paste button.
//
// Each control enables and checks its item as every tool box control does and keeps the slot's
// last state item for what it would show. The font name box is a drop-down list that previews
// the fonts the person moves through, the font size box a field for the size in points; the
// others open no drop-down windows or floaters.

#pragma once

#include <appframe/tbxctrl.hxx>

#include <rtl/ustring.hxx>

#include <memory>

class QfxModule;

class QvxItemToolBoxControl : public QfxToolBoxControl
{
public:
    using QfxToolBoxControl::QfxToolBoxControl;
    ~QvxItemToolBoxControl() override;

    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override;
    /** The last state and its item (null when the state had none). */
    QfxItemState GetLastState() const { return meState; }
    const QfxPoolItem* GetStateItem() const { return mpState.get(); }

protected:
    /** The window the control shows as its item, null when it has none or it died. */
    Window* itemWindow() const;

private:
    std::unique_ptr<QfxPoolItem> mpState;
    QfxItemState meState = QFX_ITEM_UNKNOWN;
};

#define QVX_DECL_TOOLBOX_CONTROL(Class)                                                            \
    class Class : public QvxItemToolBoxControl                                                     \
    {                                                                                              \
    public:                                                                                        \
        using QvxItemToolBoxControl::QvxItemToolBoxControl;                                        \
        /** Slot 0 registers the control for every slot of its item type. */                       \
        static void RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule);                       \
        static TypeId GetItemType();                                                               \
    }

QVX_DECL_TOOLBOX_CONTROL(QvxTbxCtlCustomShapes);
QVX_DECL_TOOLBOX_CONTROL(QvxFillToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxLineStyleToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxLineWidthToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxLineColorToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxLineEndToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxStyleToolBoxControl);

/** A control whose item is a box of the bar, showing each new state. */
template <class Box> class QvxBoxToolBoxControl : public QvxItemToolBoxControl
{
public:
    using QvxItemToolBoxControl::QvxItemToolBoxControl;
    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override
    {
        QvxItemToolBoxControl::StateChanged(nSID, eState, pState);
        showState();
    }

protected:
    Box* box() const { return dynamic_cast<Box*>(itemWindow()); }
    virtual void showState() = 0;
};

class FontNameBox;

/** The font name box. Moving through its open list shows each font on the selection at once:
    the document shell's preview state tells the command's handler to take those steps back when
    the list closes, keeping a chosen font as one step (1 the preview begins, 2 a further font is
    shown, 3 the chosen one is kept, 4 the preview is cancelled). */
class QvxFontNameToolBoxControl : public QvxBoxToolBoxControl<FontNameBox>
{
public:
    QvxFontNameToolBoxControl(sal_uInt16 nSlotId, sal_uInt16 nId, ToolBox& rBox);
    static void RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule);
    static TypeId GetItemType();
    Window* CreateItemWindow(Window* pParent) override;

private:
    static long SelectHdl(void* pThis, void* pBox);
    static long PreviewHdl(void* pThis, void* pBox);
    static long EndPreviewHdl(void* pThis, void* pBox);
    void showState() override;
    /** Runs the slot with the font in the preview state given (0: none). */
    void applyFont(const rtl::OUString& rName, sal_uInt16 nPreviewState);

    bool mbPreviewShown = false;
    rtl::OUString maFontBefore;
    rtl::OUString maLastPreview;
};

class FontSizeBox;

/** The font size box: the selection's size in points, and a size typed (Return) or chosen from
    its list set on the selection. */
class QvxFontHeightToolBoxControl : public QvxBoxToolBoxControl<FontSizeBox>
{
public:
    using QvxBoxToolBoxControl::QvxBoxToolBoxControl;
    static void RegisterControl(sal_uInt16 nSlotId, QfxModule* pModule);
    static TypeId GetItemType();
    Window* CreateItemWindow(Window* pParent) override;

private:
    /** Sets the size the box holds (Return, or one chosen from its list). */
    static long SelectHdl(void* pThis, void* pBox);
    static long CancelHdl(void* pThis, void* pBox);
    /** The map unit of the document's font heights. */
    sal_uInt16 coreUnit() const;
    void showState() override;
};
QVX_DECL_TOOLBOX_CONTROL(QvxFontColorToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxGrafFilterToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxGrafModeToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxGrafRedToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxGrafGreenToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxGrafBlueToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxGrafLuminanceToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxGrafContrastToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxGrafGammaToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxGrafTransparenceToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxVertTextTbxCtrl);
QVX_DECL_TOOLBOX_CONTROL(QvxCTLTextTbxCtrl);
QVX_DECL_TOOLBOX_CONTROL(QvxClipBoardControl);
QVX_DECL_TOOLBOX_CONTROL(QvxTableToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxFrameLineStyleToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxFrameLineColorToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxFrameToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(QvxSubToolBoxControl);

namespace qvx
{
QVX_DECL_TOOLBOX_CONTROL(FormatPaintBrushToolBoxControl);
QVX_DECL_TOOLBOX_CONTROL(ExtrusionDepthControl);
QVX_DECL_TOOLBOX_CONTROL(ExtrusionDirectionControl);
QVX_DECL_TOOLBOX_CONTROL(ExtrusionLightingControl);
QVX_DECL_TOOLBOX_CONTROL(ExtrusionSurfaceControl);
QVX_DECL_TOOLBOX_CONTROL(ExtrusionColorControl);
QVX_DECL_TOOLBOX_CONTROL(FontWorkShapeTypeControl);
QVX_DECL_TOOLBOX_CONTROL(FontWorkAlignmentControl);
QVX_DECL_TOOLBOX_CONTROL(FontWorkCharacterSpacingControl);
} // namespace qvx
