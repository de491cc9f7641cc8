// The numbers of output device state: what Push saves and the style bits of text drawing.
#ifndef GUIKIT_OUTDEVSTATE_HXX
#define GUIKIT_OUTDEVSTATE_HXX

#include <sal/types.h>

// Numbers of output device state. Callers store and compare them as numbers: keep the values.

enum RasterOp
{
    ROP_OVERPAINT = 0,
    ROP_XOR = 1,
    ROP_0 = 2,
    ROP_1 = 3,
    ROP_INVERT = 4
};

enum OutDevType
{
    OUTDEV_DONTKNOW = 0,
    OUTDEV_WINDOW = 1,
    OUTDEV_PRINTER = 2,
    OUTDEV_VIRDEV = 3
};

// Which state Push saves; Pop restores exactly that.
#define PUSH_LINECOLOR ((sal_uInt16)0x0001)
#define PUSH_FILLCOLOR ((sal_uInt16)0x0002)
#define PUSH_FONT ((sal_uInt16)0x0004)
#define PUSH_TEXTCOLOR ((sal_uInt16)0x0008)
#define PUSH_MAPMODE ((sal_uInt16)0x0010)
#define PUSH_CLIPREGION ((sal_uInt16)0x0020)
#define PUSH_RASTEROP ((sal_uInt16)0x0040)
#define PUSH_TEXTFILLCOLOR ((sal_uInt16)0x0080)
#define PUSH_TEXTALIGN ((sal_uInt16)0x0100)
#define PUSH_REFPOINT ((sal_uInt16)0x0200)
#define PUSH_TEXTLINECOLOR ((sal_uInt16)0x0400)
#define PUSH_TEXTLAYOUTMODE ((sal_uInt16)0x0800)
#define PUSH_TEXTLANGUAGE ((sal_uInt16)0x1000)
#define PUSH_ALLFONT                                                                               \
    ((sal_uInt16)(PUSH_TEXTCOLOR | PUSH_TEXTFILLCOLOR | PUSH_TEXTLINECOLOR | PUSH_TEXTALIGN |      \
                  PUSH_FONT))
#define PUSH_ALL ((sal_uInt16)0xFFFF)

// Antialiasing bits: shapes (lines, polygons, curves, gradient areas) are drawn with smooth
// edges when set; text always is.
#define ANTIALIASING_ENABLE_B2DDRAW ((sal_uInt16)0x0002)

// Style bits of DrawText into a rectangle and GetTextRect.
#define TEXT_DRAW_DISABLE ((sal_uInt16)0x0001)
#define TEXT_DRAW_MNEMONIC ((sal_uInt16)0x0002)
#define TEXT_DRAW_MONO ((sal_uInt16)0x0004)
#define TEXT_DRAW_CLIP ((sal_uInt16)0x0008)
#define TEXT_DRAW_LEFT ((sal_uInt16)0x0010)
#define TEXT_DRAW_CENTER ((sal_uInt16)0x0020)
#define TEXT_DRAW_RIGHT ((sal_uInt16)0x0040)
#define TEXT_DRAW_TOP ((sal_uInt16)0x0080)
#define TEXT_DRAW_VCENTER ((sal_uInt16)0x0100)
#define TEXT_DRAW_BOTTOM ((sal_uInt16)0x0200)
#define TEXT_DRAW_ENDELLIPSIS ((sal_uInt16)0x0400)
#define TEXT_DRAW_MULTILINE ((sal_uInt16)0x1000)
#define TEXT_DRAW_WORDBREAK ((sal_uInt16)0x2000)

// Draw mode bits: how colours are mapped when drawing (grey scale, black and white, contrast).
#define DRAWMODE_DEFAULT ((sal_uInt32)0x00000000)
#define DRAWMODE_BLACKLINE ((sal_uInt32)0x00000001)
#define DRAWMODE_BLACKFILL ((sal_uInt32)0x00000002)
#define DRAWMODE_BLACKTEXT ((sal_uInt32)0x00000004)
#define DRAWMODE_BLACKBITMAP ((sal_uInt32)0x00000008)
#define DRAWMODE_BLACKGRADIENT ((sal_uInt32)0x00000010)
#define DRAWMODE_GRAYLINE ((sal_uInt32)0x00000020)
#define DRAWMODE_GRAYFILL ((sal_uInt32)0x00000040)
#define DRAWMODE_GRAYTEXT ((sal_uInt32)0x00000080)
#define DRAWMODE_GRAYBITMAP ((sal_uInt32)0x00000100)
#define DRAWMODE_GRAYGRADIENT ((sal_uInt32)0x00000200)
#define DRAWMODE_NOFILL ((sal_uInt32)0x00000400)
#define DRAWMODE_NOBITMAP ((sal_uInt32)0x00000800)
#define DRAWMODE_NOGRADIENT ((sal_uInt32)0x00001000)
#define DRAWMODE_WHITEFILL ((sal_uInt32)0x00200000)
#define DRAWMODE_WHITEGRADIENT ((sal_uInt32)0x01000000)
#define DRAWMODE_SETTINGSLINE ((sal_uInt32)0x02000000)
#define DRAWMODE_SETTINGSFILL ((sal_uInt32)0x04000000)
#define DRAWMODE_SETTINGSTEXT ((sal_uInt32)0x08000000)
#define DRAWMODE_SETTINGSGRADIENT ((sal_uInt32)0x10000000)

// Kinds of default fonts: generic families, user interface fonts, and the fonts for text,
// presentations, spreadsheets, headings, display and fixed pitch in Latin (2000s), Asian (3000s)
// and complex (4000s) scripts.
#define DEFAULTFONT_SANS_UNICODE ((sal_uInt16)1)
#define DEFAULTFONT_SANS ((sal_uInt16)2)
#define DEFAULTFONT_SERIF ((sal_uInt16)3)
#define DEFAULTFONT_FIXED ((sal_uInt16)4)
#define DEFAULTFONT_SYMBOL ((sal_uInt16)5)
#define DEFAULTFONT_UI_SANS ((sal_uInt16)1000)
#define DEFAULTFONT_UI_FIXED ((sal_uInt16)1001)
#define DEFAULTFONT_LATIN_TEXT ((sal_uInt16)2000)
#define DEFAULTFONT_LATIN_PRESENTATION ((sal_uInt16)2001)
#define DEFAULTFONT_LATIN_SPREADSHEET ((sal_uInt16)2002)
#define DEFAULTFONT_LATIN_HEADING ((sal_uInt16)2003)
#define DEFAULTFONT_LATIN_DISPLAY ((sal_uInt16)2004)
#define DEFAULTFONT_LATIN_FIXED ((sal_uInt16)2005)
#define DEFAULTFONT_CJK_TEXT ((sal_uInt16)3000)
#define DEFAULTFONT_CJK_PRESENTATION ((sal_uInt16)3001)
#define DEFAULTFONT_CJK_SPREADSHEET ((sal_uInt16)3002)
#define DEFAULTFONT_CJK_HEADING ((sal_uInt16)3003)
#define DEFAULTFONT_CJK_DISPLAY ((sal_uInt16)3004)
#define DEFAULTFONT_CTL_TEXT ((sal_uInt16)4000)
#define DEFAULTFONT_CTL_PRESENTATION ((sal_uInt16)4001)
#define DEFAULTFONT_CTL_SPREADSHEET ((sal_uInt16)4002)
#define DEFAULTFONT_CTL_HEADING ((sal_uInt16)4003)
#define DEFAULTFONT_CTL_DISPLAY ((sal_uInt16)4004)

// Flags of GetDefaultFont: only the first font of the list as the name.
#define DEFAULTFONT_FLAGS_ONLYONE ((sal_uInt32)0x00000001)

#endif
