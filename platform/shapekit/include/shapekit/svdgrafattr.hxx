// The graphic attributes of graphic objects (luminance, contrast, the colour channels, gamma,
// transparency, inversion, the draw mode and the crop), the bitmap a graphic object paints
// with them applied, and the helper the graphic bar runs their commands through.

#pragma once

#include <guikit/bitmapex.hxx>
#include <sal/types.h>

class Graphic;
class QdrGrafObj;
class QdrView;
class QfxItemSet;
class QfxRequest;

// Which ids of the attributes, in the drawing pool's range; each an integer item
// (QfxInt16Item unless said otherwise).
inline constexpr sal_uInt16 QDRATTR_GRAFRED = 1240;          // percent, -100 to 100
inline constexpr sal_uInt16 QDRATTR_GRAFGREEN = 1241;        // percent, -100 to 100
inline constexpr sal_uInt16 QDRATTR_GRAFBLUE = 1242;         // percent, -100 to 100
inline constexpr sal_uInt16 QDRATTR_GRAFLUMINANCE = 1243;    // percent, -100 to 100
inline constexpr sal_uInt16 QDRATTR_GRAFCONTRAST = 1244;     // percent, -100 to 100
inline constexpr sal_uInt16 QDRATTR_GRAFGAMMA = 1245;        // QfxUInt32Item, 1/100, 10 to 1000
inline constexpr sal_uInt16 QDRATTR_GRAFTRANSPARENCE = 1246; // QfxUInt16Item, percent, 0 to 100
inline constexpr sal_uInt16 QDRATTR_GRAFINVERT = 1247;       // QfxBoolItem
inline constexpr sal_uInt16 QDRATTR_GRAFMODE = 1248;         // QfxUInt16Item, GraphicDrawMode
// what is cut off each side, QfxInt32Item in 1/100 mm of the uncut graphic at the frame's scale
inline constexpr sal_uInt16 QDRATTR_GRAFCROP_LEFT = 1249;
inline constexpr sal_uInt16 QDRATTR_GRAFCROP_TOP = 1250;
inline constexpr sal_uInt16 QDRATTR_GRAFCROP_RIGHT = 1251;
inline constexpr sal_uInt16 QDRATTR_GRAFCROP_BOTTOM = 1252;
inline constexpr sal_uInt16 QDRATTR_GRAF_FIRST = QDRATTR_GRAFRED;
inline constexpr sal_uInt16 QDRATTR_GRAF_LAST = QDRATTR_GRAFCROP_BOTTOM;

enum GraphicDrawMode : sal_uInt16
{
    GRAPHICDRAWMODE_STANDARD = 0,
    GRAPHICDRAWMODE_GREYS = 1,
    GRAPHICDRAWMODE_MONO = 2,     // black and white at half luminance
    GRAPHICDRAWMODE_WATERMARK = 3 // greys, faded towards white
};

/** The graphic's bitmap with the object's graphic attributes applied, cut to its crop: what
    the object paints in its frame. The graphic's own bitmap when every attribute is at its
    default. bOpaque leaves out the transparency attribute (a printer reducing transparency). */
BitmapEx QdrGetAdjustedGraphicBitmap(const QdrGrafObj& rObj, const QfxItemSet& rAttrs,
                                     bool bOpaque = false);

/** The graphic attribute commands: 10863 luminance, 10864 contrast, 10865 red, 10866 green,
    10867 blue, 10868 gamma, 10869 transparency, 10870 invert, 10871 mode and 10883 crop (the
    argument an item of the slot: QfxInt16Item for the percentages, QfxUInt32Item gamma,
    QfxUInt16Item transparency and mode, QfxBoolItem invert, QfxRectangleItem crop with the
    left, top, right and bottom cut). */
class QvxGrafAttrHelper
{
public:
    /** Sets the request's attribute on the marked graphic objects, one undo step; a value out
        of its range is refused. Nothing without an argument or a marked graphic. */
    static void ExecuteGrafAttr(QfxRequest& rReq, QdrView& rView);
    /** The asked commands' states from the marked graphic objects (invalid where they differ);
        disabled without a marked graphic. */
    static void GetGrafAttrState(QfxItemSet& rSet, const QdrView& rView);
};

/** What a graphic filter answers. */
enum QvxGraphicFilterResult : sal_uInt16
{
    QVXGRAPHICFILTER_ERRCODE_NONE = 0,
    QVXGRAPHICFILTER_UNSUPPORTED_GRAPHICTYPE = 1,
    QVXGRAPHICFILTER_UNSUPPORTED_SLOT = 2
};

/** The graphic filter commands 10469 to 10480 (tool box, invert, smooth, sharpen, remove noise,
    Sobel, mosaic, relief, poster, pop art, sepia, solarize). No filter is defined here: each
    answers that its command is not supported and leaves the graphic as it was. */
class QvxGraphicFilter
{
public:
    static QvxGraphicFilterResult ExecuteGrfFilterSlot(QfxRequest& rReq, Graphic& rGraphic);
    /** Whether the command has a filter that can run. */
    static bool IsGrfFilterSlotAvailable(sal_uInt16 nSlot);
    static void DisableGraphicFilterSlots(QfxItemSet& rSet);
};
