// The fontwork dialog, a child window of the view frame: its controls set the fontwork
// attributes of the marked text object through their commands (FontWorkTextStyle ...), and
// its form buttons ask the view to give the object one of the standard outlines, which the
// dialog then makes.

#pragma once

#include <appframe/childwin.hxx>
#include <guikit/window.hxx>
#include <shapekit/xftitems.hxx>
#include <shapekit/xtable.hxx>

#include <array>
#include <optional>

class CheckBox;
class ListBox;
class NumericField;
class QdrObject;
class QdrPageView;
class QdrView;
class QfxBindings;
class QfxItemSet;
class QfxModule;

class QvxFontWorkDialog : public Window
{
public:
    /** Buttons: the first id plus the style, adjustment, shadow or standard form value. */
    static constexpr sal_uInt16 BTN_STYLE_FIRST = 1;
    static constexpr sal_uInt16 BTN_ADJUST_FIRST = 10;
    static constexpr sal_uInt16 BTN_SHADOW_FIRST = 20;
    static constexpr sal_uInt16 BTN_FORM_FIRST = 30;
    static constexpr sal_uInt16 CBX_MIRROR = 40;
    static constexpr sal_uInt16 CBX_OUTLINE = 41;
    static constexpr sal_uInt16 CBX_HIDEFORM = 42;
    static constexpr sal_uInt16 FLD_DISTANCE = 50;
    static constexpr sal_uInt16 FLD_START = 51;
    static constexpr sal_uInt16 FLD_SHADOW_X = 52;
    static constexpr sal_uInt16 FLD_SHADOW_Y = 53;
    static constexpr sal_uInt16 LB_SHADOW_COLOR = 60;

    QvxFontWorkDialog(Window* pParent, QfxBindings* pBindings);
    ~QvxFontWorkDialog() override;

    /** The shadow colours are picked from the document's colour table. */
    void SetColorTable(const XColorTable& rTable);
    const XColorTable* GetColorTable() const { return maColorTable ? &*maColorTable : nullptr; }

    /** The marked text object rOldObj replaced by a path of the standard form eForm in its
        rectangle, carrying its text and attributes and the fontwork attributes of rAttr (the
        letters turned with the outline unless rAttr sets another style; the outline hidden),
        as one undo step; nothing for XFTFORM_NONE or an object without text. */
    void CreateStdFormObj(QdrView& rView, QdrPageView& rPV, const QfxItemSet& rAttr,
                          QdrObject& rOldObj, sal_uInt16 nForm);
    /** The outline of a standard form in a rectangle (empty for XFTFORM_NONE). */
    static Polygon GetStdFormOutline(XFormTextStdForm eForm, const Rectangle& rRect);

private:
    static long ButtonHdl(void* pThis, void* pButton);
    static long CheckHdl(void* pThis, void* pBox);
    static long FieldHdl(void* pThis, void* pField);
    static long ColorHdl(void* pThis, void* pBox);
    void execute(sal_uInt16 nSlot, const QfxPoolItem& rItem);

    QfxBindings* mpBindings;
    CheckBox* mpMirror;
    CheckBox* mpOutline;
    CheckBox* mpHideForm;
    std::array<NumericField*, 4> maFields{};
    ListBox* mpShadowColor;
    std::optional<XColorTable> maColorTable;
};

class QvxFontWorkChildWindow : public QfxChildWindow
{
public:
    static constexpr sal_uInt16 ID = 10256;
    static sal_uInt16 GetChildWindowId() { return ID; }
    static void RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags = 0);

    QvxFontWorkChildWindow(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                           QfxChildWinInfo* pInfo);

    QvxFontWorkDialog* GetFontWorkDialog() const
    {
        return static_cast<QvxFontWorkDialog*>(GetWindow());
    }
};
