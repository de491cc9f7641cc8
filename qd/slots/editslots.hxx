// The command ids the editing functions and the draw view shell run and answer, and the
// tolerance they pick and drag with.
#pragma once

#include <appframe/commonslots.hxx>
#include <sal/types.h>

#include <algorithm>
#include <iterator>

namespace qd
{
inline constexpr sal_uInt16 SID_OBJECT_SELECT = 10128;
// The selection tool's drag modes.
inline constexpr sal_uInt16 SID_OBJECT_ROTATE = 10129;        // "ToggleObjectRotateMode"
inline constexpr sal_uInt16 SID_OBJECT_MIRROR = 27085;        // "Mirror"
inline constexpr sal_uInt16 SID_OBJECT_CROOK_ROTATE = 27090;  // "CrookRotate"
inline constexpr sal_uInt16 SID_OBJECT_CROOK_SLANT = 27091;   // "CrookSlant"
inline constexpr sal_uInt16 SID_OBJECT_CROOK_STRETCH = 27092; // "CrookStretch"
inline constexpr sal_uInt16 SID_OBJECT_TRANSPARENCE = 27100;  // "InteractiveTransparence"
inline constexpr sal_uInt16 SID_OBJECT_GRADIENT = 27101;      // "InteractiveGradient"
inline constexpr sal_uInt16 SID_OBJECT_SHEAR = 27107;         // "Shear"
inline constexpr sal_uInt16 SID_OBJECT_CROP = 27423;          // "Crop"
inline constexpr sal_uInt16 SID_BEZIER_EDIT = 10126;          // "ToggleObjectBezierMode"
inline constexpr sal_uInt16 SID_REVERSE_ORDER = 27117;        // "ReverseOrder"
inline constexpr sal_uInt16 SID_CONVERT_TO_3D_LATHE = 27008;
// The conversions into 3D, named as a type so that a switch over them covers each.
enum Conversion3D : sal_uInt16
{
    SID_CONVERT_TO_3D = 10648,
    SID_CONVERT_TO_3D_LATHE_FAST = 10649
};
inline constexpr sal_uInt16 SID_ATTR_CHAR = 10006;          // "Text": its string argument is typed
inline constexpr sal_uInt16 SID_TEXTEDIT = 27076;           // "ToolEdit"
inline constexpr sal_uInt16 SID_ATTR_CHAR_VERTICAL = 10905; // "VerticalText"
inline constexpr sal_uInt16 SID_TEXT_FITTOSIZE = 27285;     // "TextFitToSizeTool"
inline constexpr sal_uInt16 SID_TEXT_FITTOSIZE_VERTICAL = 27286; // "VerticalTextFitToSizeTool"
inline constexpr sal_uInt16 SID_THESAURUS = 10245;
inline constexpr sal_uInt16 SID_DRAW_CAPTION_VERTICAL = 10906;  // "VerticalCaption"
inline constexpr sal_uInt16 SID_DRAW_FONTWORK_VERTICAL = 10988; // "DrawFontworkVertical"
inline constexpr sal_uInt16 SID_DRAW_RECT = 10104;
inline constexpr sal_uInt16 SID_DRAW_ELLIPSE = 10110;
inline constexpr sal_uInt16 SID_DELETE = 5713;
inline constexpr sal_uInt16 SID_SELECTALL = 5723;
inline constexpr sal_uInt16 SID_POSITION_TOP = 10286;
inline constexpr sal_uInt16 SID_POSITION_BOTTOM = 10287;
inline constexpr sal_uInt16 SID_MOREFRONT = 27031; // "Forward"
inline constexpr sal_uInt16 SID_MOREBACK = 27032;  // "Backward"
inline constexpr sal_uInt16 SID_ENTER_GROUP = 27096;
inline constexpr sal_uInt16 SID_LEAVE_GROUP = 27097;
inline constexpr sal_uInt16 SID_LEAVE_ALL_GROUPS = 27345;
inline constexpr sal_uInt16 SID_PASTE_SPECIAL = 27003; // "PasteClipboard"
inline constexpr sal_uInt16 SID_PRESENTATION_DLG = 27339;
inline constexpr sal_uInt16 SID_EXPAND_PAGE = 27343;
inline constexpr sal_uInt16 SID_SUMMARY_PAGE = 27344;
inline constexpr sal_uInt16 SID_CUSTOMSHOW_DLG = 27365;
inline constexpr sal_uInt16 SID_CLIPBOARD_FORMAT_ITEMS = 10922;
inline constexpr sal_uInt16 SID_SWITCHPAGE = 27045;
inline constexpr sal_uInt16 SID_MODIFYPAGE = 27046;
inline constexpr sal_uInt16 SID_PAGEMODE = 27049;
inline constexpr sal_uInt16 SID_LAYERMODE = 27050;
inline constexpr sal_uInt16 SID_INSERTPAGE_QUICK = 27352;
inline constexpr sal_uInt16 SID_PAGESETUP = 27002;
inline constexpr sal_uInt16 SID_PAGEBACKGROUND = 27503;
inline constexpr sal_uInt16 SID_SELECT_BACKGROUND = 27422;
inline constexpr sal_uInt16 SID_PRESENTATION_LAYOUT = 27064;
inline constexpr sal_uInt16 SID_INSERT_GRAPHIC = 10241;
inline constexpr sal_uInt16 SID_INSERTFILE = 27015;     // "ImportFromFile"
inline constexpr sal_uInt16 SID_DRAWTBX_INSERT = 27318; // "InsertToolbox"
inline constexpr sal_uInt16 SID_ACTIONBUTTON = 27520;
inline constexpr sal_uInt16 SID_INSERTLAYER = 27043;
inline constexpr sal_uInt16 SID_SWITCHLAYER = 27047;
inline constexpr sal_uInt16 SID_MODIFYLAYER = 27048;
inline constexpr sal_uInt16 SID_DELETE_LAYER = 27081;
inline constexpr sal_uInt16 SID_RENAMELAYER = 27269;
// The style commands and their arguments.
inline constexpr sal_uInt16 SID_STYLE_NEW = 5549;               // "NewStyle"
inline constexpr sal_uInt16 SID_STYLE_EDIT = 5550;              // "EditStyle"
inline constexpr sal_uInt16 SID_STYLE_DELETE = 5551;            // "DeleteStyle"
inline constexpr sal_uInt16 SID_STYLE_APPLY = 5552;             // "StyleApply"
inline constexpr sal_uInt16 SID_STYLE_FAMILY = 5553;            // "ActualStyleFamily"
inline constexpr sal_uInt16 SID_STYLE_WATERCAN = 5554;          // "StyleWatercanMode"
inline constexpr sal_uInt16 SID_STYLE_NEW_BY_EXAMPLE = 5555;    // "StyleNewByExample"
inline constexpr sal_uInt16 SID_STYLE_UPDATE_BY_EXAMPLE = 5556; // "StyleUpdateByExample"
inline constexpr sal_uInt16 SID_STYLE_FAMILYNAME = 5566;        // argument: the family's name
inline constexpr sal_uInt16 SID_STYLE_REFERENCE = 6602;         // argument: the parent's name
inline constexpr sal_uInt16 SID_APPLY_STYLE = 6703;             // argument: the style's name

/** ".orv:RulerNullOffset". */
inline constexpr sal_uInt16 SID_RULER_NULL_OFFSET = 10079;

// Arguments of the layer commands.
inline constexpr sal_uInt16 ID_VAL_WHATLAYER = 27213;
inline constexpr sal_uInt16 ID_VAL_LAYERNAME = 27229;
inline constexpr sal_uInt16 ID_VAL_ISVISIBLE = 27230;
inline constexpr sal_uInt16 ID_VAL_ISLOCKED = 27231;
inline constexpr sal_uInt16 ID_VAL_ISPRINTABLE = 27232;

// Commands more than one file of the view shells runs or answers.
inline constexpr sal_uInt16 SID_OPENDOC = 5501;
inline constexpr sal_uInt16 SID_FILE_NAME = 5507;
inline constexpr sal_uInt16 SID_ATTR_FRAME = 5598;
inline constexpr sal_uInt16 SID_DOCFRAME = 5598;
inline constexpr sal_uInt16 SID_REFERER = 5654;
inline constexpr sal_uInt16 SID_HYPERLINK_DIALOG = 5678;
inline constexpr sal_uInt16 SID_SCROLL_BODY_PAGE_DOWN = 6588;
inline constexpr sal_uInt16 SID_BROWSE = 6658;
inline constexpr sal_uInt16 SID_NEWSD = 6686;
inline constexpr sal_uInt16 SID_ATTR_TRANSFORM = 10087; // "TransformDialog"
inline constexpr sal_uInt16 SID_BEZIER_INSERT = 10119;
inline constexpr sal_uInt16 SID_BEZIER_MOVE = 10121;
inline constexpr sal_uInt16 SID_PRESENTATION = 10157;
inline constexpr sal_uInt16 SID_ATTR_FILL_STYLE = 10164;
inline constexpr sal_uInt16 SID_FONTWORK = 10256;
inline constexpr sal_uInt16 SID_BMPMASK = 10350;
inline constexpr sal_uInt16 SID_HYPERLINK_GETLINK = 10361;
inline constexpr sal_uInt16 SID_HYPERLINK_SETLINK = 10362;
inline constexpr sal_uInt16 SID_NAVIGATOR = 10366;
inline constexpr sal_uInt16 SID_OUTLINE_TO_IMPRESS = 10443;
inline constexpr sal_uInt16 SID_READONLY_MODE = 10930;   // "ReadOnlyMode": state only
inline constexpr sal_uInt16 SID_AUTOSPELL_CHECK = 12021; // "SpellOnline"
inline constexpr sal_uInt16 SID_OPT_LOCALE_CHANGED = 12094;
inline constexpr sal_uInt16 SID_COPYOBJECTS = 27004; // "CopyObjects": duplicate
inline constexpr sal_uInt16 SID_CHANGEBEZIER = 27036;
inline constexpr sal_uInt16 SID_CHANGEPOLYGON = 27037;
inline constexpr sal_uInt16 SID_SWITCH_POINTEDIT = 27074;
inline constexpr sal_uInt16 SID_ORIGINAL_SIZE = 27282;
inline constexpr sal_uInt16 SID_NAVIGATOR_STATE = 27288;
// The area an object active in place asks for, in pixels.
inline constexpr sal_uInt16 SID_OBJECTRESIZE = 6000;
inline constexpr sal_uInt16 SID_SAVEGRAPHIC = 27353;
inline constexpr sal_uInt16 SID_LEFT_PANE_IMPRESS = 27414;
inline constexpr sal_uInt16 SID_LEFT_PANE_DRAW = 27415;
inline constexpr sal_uInt16 SID_RIGHT_PANE = 27416;
inline constexpr sal_uInt16 SID_PRESENTATION_FIRST = 27508;

template <size_t N> bool IsSlotIn(const sal_uInt16 (&rSlots)[N], sal_uInt16 nSlot)
{
    return std::find(std::begin(rSlots), std::end(rSlots), nSlot) != std::end(rSlots);
}

/** Picking and the move that makes a press a drag, in pixels. */
inline constexpr long HIT_TOLERANCE_PIXELS = 2;
} // namespace qd
