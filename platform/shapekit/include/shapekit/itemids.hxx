// Which-ids of the drawing layer's attributes ("QdrItemPool", 1000-1300) and of the edit
// engine's text attributes ("EditEngineItemPool", 3989-4040). Documents store these numbers.

#pragma once

#include <sal/types.h>

// ------------------------------------------------------------------------- drawing layer

inline constexpr sal_uInt16 QDRATTR_START = 1000;

// line
inline constexpr sal_uInt16 XATTR_LINESTYLE = 1000;
// Each id is a plain number, and two constants with the same value would still compile, so check a
// new id against the whole list by hand. Because documents store the numbers, an id keeps its
// value for good: renumbering one would make stored attributes read back as a different one.
inline constexpr sal_uInt16 XATTR_LINEDASH = 1001;
inline constexpr sal_uInt16 XATTR_LINEWIDTH = 1002;
inline constexpr sal_uInt16 XATTR_LINECOLOR = 1003;
inline constexpr sal_uInt16 XATTR_LINESTART = 1004;
inline constexpr sal_uInt16 XATTR_LINEEND = 1005;
inline constexpr sal_uInt16 XATTR_LINESTARTWIDTH = 1006;
inline constexpr sal_uInt16 XATTR_LINEENDWIDTH = 1007;
inline constexpr sal_uInt16 XATTR_LINESTARTCENTER = 1008;
inline constexpr sal_uInt16 XATTR_LINEENDCENTER = 1009;
inline constexpr sal_uInt16 XATTR_LINETRANSPARENCE = 1010;
inline constexpr sal_uInt16 XATTR_LINEJOINT = 1011;
// FIRST and LAST repeat the values of real attributes, so the range is 1000 to 1011 with both ends
// included. A switch that has cases for both XATTR_LINE_FIRST and XATTR_LINESTYLE does not
// compile, since the labels are equal.
inline constexpr sal_uInt16 XATTR_LINE_FIRST = XATTR_LINESTYLE;
// This must follow the highest line id. An attribute added at 1012, the one number left before the
// fill ids start at 1013, would stay outside the range until this alias names it.
inline constexpr sal_uInt16 XATTR_LINE_LAST = XATTR_LINEJOINT;

// fill
inline constexpr sal_uInt16 XATTR_FILLSTYLE = 1013;
inline constexpr sal_uInt16 XATTR_FILLCOLOR = 1014;
inline constexpr sal_uInt16 XATTR_FILLGRADIENT = 1015;
inline constexpr sal_uInt16 XATTR_FILLHATCH = 1016;
inline constexpr sal_uInt16 XATTR_FILLBITMAP = 1017;
inline constexpr sal_uInt16 XATTR_FILLTRANSPARENCE = 1018;
inline constexpr sal_uInt16 XATTR_GRADIENTSTEPCOUNT = 1019;
inline constexpr sal_uInt16 XATTR_FILLBMP_TILE = 1020;
inline constexpr sal_uInt16 XATTR_FILLBMP_POS = 1021;
inline constexpr sal_uInt16 XATTR_FILLBMP_SIZEX = 1022;
inline constexpr sal_uInt16 XATTR_FILLBMP_SIZEY = 1023;
inline constexpr sal_uInt16 XATTR_FILLFLOATTRANSPARENCE = 1024;
// The count skips 1025 here. Closing the gap would shift this id and those after it away from the
// numbers already stored.
inline constexpr sal_uInt16 XATTR_FILLBMP_SIZELOG = 1026;
inline constexpr sal_uInt16 XATTR_FILLBMP_TILEOFFSETX = 1027;
inline constexpr sal_uInt16 XATTR_FILLBMP_TILEOFFSETY = 1028;
inline constexpr sal_uInt16 XATTR_FILLBMP_STRETCH = 1029;
inline constexpr sal_uInt16 XATTR_FILLBMP_POSOFFSETX = 1030;
inline constexpr sal_uInt16 XATTR_FILLBMP_POSOFFSETY = 1031;
inline constexpr sal_uInt16 XATTR_FILLBACKGROUND = 1032;
inline constexpr sal_uInt16 XATTR_FILL_FIRST = XATTR_FILLSTYLE;
// The fill range runs from 1013 to 1032 inclusive, which is 20 numbers for 19 names, because 1025
// has none. A loop over the range must therefore cope with an id that no constant here describes.
inline constexpr sal_uInt16 XATTR_FILL_LAST = XATTR_FILLBACKGROUND;

// shadow
inline constexpr sal_uInt16 QDRATTR_SHADOW = 1047;
// The shadow ids form their own run, 1047 to 1051, and lie outside the fill range that ends at
// 1032, so a test against XATTR_FILL_LAST does not catch them.
inline constexpr sal_uInt16 QDRATTR_SHADOWCOLOR = 1048;
inline constexpr sal_uInt16 QDRATTR_SHADOWXDIST = 1049;
inline constexpr sal_uInt16 QDRATTR_SHADOWYDIST = 1050;
inline constexpr sal_uInt16 QDRATTR_SHADOWTRANSPARENCE = 1051;

// text frame
inline constexpr sal_uInt16 QDRATTR_ECKENRADIUS = 1064; // corner radius
inline constexpr sal_uInt16 QDRATTR_TEXT_MINFRAMEHEIGHT = 1065;
inline constexpr sal_uInt16 QDRATTR_TEXT_AUTOGROWHEIGHT = 1066;
inline constexpr sal_uInt16 QDRATTR_TEXT_FITTOSIZE = 1067;
inline constexpr sal_uInt16 QDRATTR_TEXT_LEFTDIST = 1068;
inline constexpr sal_uInt16 QDRATTR_TEXT_RIGHTDIST = 1069;
inline constexpr sal_uInt16 QDRATTR_TEXT_UPPERDIST = 1070;
inline constexpr sal_uInt16 QDRATTR_TEXT_LOWERDIST = 1071;
inline constexpr sal_uInt16 QDRATTR_TEXT_VERTADJUST = 1072;
// The two height limits are not neighbours (minimum 1065, maximum 1073), while the two width
// limits are (1074 and 1075). A maximum cannot be computed from its minimum by a fixed step.
inline constexpr sal_uInt16 QDRATTR_TEXT_MAXFRAMEHEIGHT = 1073;
inline constexpr sal_uInt16 QDRATTR_TEXT_MINFRAMEWIDTH = 1074;
inline constexpr sal_uInt16 QDRATTR_TEXT_MAXFRAMEWIDTH = 1075;
inline constexpr sal_uInt16 QDRATTR_TEXT_AUTOGROWWIDTH = 1076;
inline constexpr sal_uInt16 QDRATTR_TEXT_HORZADJUST = 1077;
inline constexpr sal_uInt16 QDRATTR_TEXT_CONTOURFRAME = 1085;
inline constexpr sal_uInt16 QDRATTR_XMLATTRIBUTES = 1087;
inline constexpr sal_uInt16 QDRATTR_TEXT_WORDWRAP = 1089;
// a connector's three line deltas
inline constexpr sal_uInt16 QDRATTR_EDGELINE1DELTA = 1099;
// The three deltas are consecutive, so delta n is 1098 + n: the second is 1100, the third 1101.
inline constexpr sal_uInt16 QDRATTR_EDGELINE2DELTA = 1100;
inline constexpr sal_uInt16 QDRATTR_EDGELINE3DELTA = 1101;
inline constexpr sal_uInt16 QDRATTR_MEASUREUNIT = 1114;
inline constexpr sal_uInt16 QDRATTR_MEASURESHOWUNIT = 1116;
inline constexpr sal_uInt16 QDRATTR_TEXTDIRECTION = 1160;

// 3D bodies and scenes
inline constexpr sal_uInt16 QDRATTR_3DOBJ_DOUBLE_SIDED = 1171;   // bool
inline constexpr sal_uInt16 QDRATTR_3DOBJ_DEPTH = 1173;          // extrusion depth, sal_uInt32
inline constexpr sal_uInt16 QDRATTR_3DOBJ_HORZ_SEGS = 1174;      // around the axis, sal_uInt32
inline constexpr sal_uInt16 QDRATTR_3DOBJ_VERT_SEGS = 1175;      // pole to pole, sal_uInt32
// In tenths of a degree, a quarter turn is 900 and a full turn 3600. The shadow slant below counts
// in whole degrees, so the two values cannot be exchanged without scaling.
inline constexpr sal_uInt16 QDRATTR_3DOBJ_END_ANGLE = 1176;      // 1/10 degree, sal_uInt32
inline constexpr sal_uInt16 QDRATTR_3DSCENE_PERSPECTIVE = 1196;  // 0 parallel, 1 perspective
inline constexpr sal_uInt16 QDRATTR_3DSCENE_DISTANCE = 1197;     // camera to look-at, sal_uInt32
inline constexpr sal_uInt16 QDRATTR_3DSCENE_FOCAL_LENGTH = 1198; // sal_uInt32
// The list leaves numeric order here: 1177 to 1182 continue the body ids that stopped at 1176,
// although scene ids up to 1198 stand above. The number after 1176 looks free when read from the
// top, but it is taken.
inline constexpr sal_uInt16 QDRATTR_3DOBJ_SHADOW_3D = 1177;      // bool: casts a shadow
inline constexpr sal_uInt16 QDRATTR_3DOBJ_TEXTURE_PROJ_X = 1178; // E3dTextureProjection
inline constexpr sal_uInt16 QDRATTR_3DOBJ_TEXTURE_PROJ_Y = 1179; // E3dTextureProjection
inline constexpr sal_uInt16 QDRATTR_3DOBJ_TEXTURE_KIND = 1180;   // E3dTextureKind
inline constexpr sal_uInt16 QDRATTR_3DOBJ_TEXTURE_MODE = 1181;   // E3dTextureMode
inline constexpr sal_uInt16 QDRATTR_3DOBJ_TEXTURE_FILTER = 1182; // bool: smoothed texels
inline constexpr sal_uInt16 QDRATTR_3DSCENE_TWO_SIDED_LIGHTING = 1199; // bool
inline constexpr sal_uInt16 QDRATTR_3DSCENE_AMBIENTCOLOR = 1200;       // QvxColorItem
// the eight lights: colour (QvxColorItem), on (bool) and direction (QvxB3DVectorItem) each
inline constexpr sal_uInt16 QDRATTR_3DSCENE_LIGHTCOLOR_1 = 1201;     // to 1208
// Light n, counted from 1, has its colour at 1200 + n, its switch at 1208 + n and its direction at
// 1216 + n; light 3 uses 1203, 1211 and 1219. The blocks touch, so a ninth colour would land on
// this id, the first light's switch.
inline constexpr sal_uInt16 QDRATTR_3DSCENE_LIGHTON_1 = 1209;        // to 1216
inline constexpr sal_uInt16 QDRATTR_3DSCENE_LIGHTDIRECTION_1 = 1217; // to 1224
// This follows directly on the eighth light's direction, 1224, so the light blocks cannot grow in
// place.
inline constexpr sal_uInt16 QDRATTR_3DSCENE_SHADE_MODE = 1225;       // E3dShadeMode
inline constexpr sal_uInt16 QDRATTR_3DSCENE_SHADOW_SLANT = 1226;     // degrees, 0 to 90

// The highest attribute named above is 1226, which leaves 1227 to 1299 without a name in this
// list.
inline constexpr sal_uInt16 QDRATTR_END = 1300;

// --------------------------------------------------------------------------- edit engine

inline constexpr sal_uInt16 EE_ITEMS_FIRST = 3989;

// paragraph attributes
inline constexpr sal_uInt16 EE_PARA_WRITINGDIR = 3989;
inline constexpr sal_uInt16 EE_PARA_XMLATTRIBS = 3990;
inline constexpr sal_uInt16 EE_PARA_HANGINGPUNCTUATION = 3991;
inline constexpr sal_uInt16 EE_PARA_FORBIDDENRULES = 3992;
inline constexpr sal_uInt16 EE_PARA_ASIANCJKSPACING = 3993; // script space
inline constexpr sal_uInt16 EE_PARA_NUMBULLET = 3994;
inline constexpr sal_uInt16 EE_PARA_HYPHENATE = 3995;
inline constexpr sal_uInt16 EE_PARA_BULLETSTATE = 3996;
inline constexpr sal_uInt16 EE_PARA_OUTLLRSPACE = 3997;
inline constexpr sal_uInt16 EE_PARA_OUTLLEVEL = 3998;
inline constexpr sal_uInt16 EE_PARA_BULLET = 3999;
inline constexpr sal_uInt16 EE_PARA_LRSPACE = 4000;
inline constexpr sal_uInt16 EE_PARA_ULSPACE = 4001;
inline constexpr sal_uInt16 EE_PARA_SBL = 4002; // line spacing
inline constexpr sal_uInt16 EE_PARA_JUST = 4003;
// The paragraph ids fill 3989 to 4004 without a gap and the character ids begin at 4005, so no
// further paragraph id fits between them without moving stored numbers.
inline constexpr sal_uInt16 EE_PARA_TABS = 4004;

// character attributes
inline constexpr sal_uInt16 EE_CHAR_COLOR = 4005;
inline constexpr sal_uInt16 EE_CHAR_FONTINFO = 4006;
inline constexpr sal_uInt16 EE_CHAR_FONTHEIGHT = 4007;
inline constexpr sal_uInt16 EE_CHAR_FONTWIDTH = 4008; // scale width in percent
inline constexpr sal_uInt16 EE_CHAR_WEIGHT = 4009;
inline constexpr sal_uInt16 EE_CHAR_UNDERLINE = 4010;
inline constexpr sal_uInt16 EE_CHAR_STRIKEOUT = 4011;
inline constexpr sal_uInt16 EE_CHAR_ITALIC = 4012;
inline constexpr sal_uInt16 EE_CHAR_OUTLINE = 4013; // contour
inline constexpr sal_uInt16 EE_CHAR_SHADOW = 4014;
inline constexpr sal_uInt16 EE_CHAR_ESCAPEMENT = 4015;
inline constexpr sal_uInt16 EE_CHAR_PAIRKERNING = 4016;
inline constexpr sal_uInt16 EE_CHAR_KERNING = 4017;
inline constexpr sal_uInt16 EE_CHAR_WLM = 4018; // word line mode
inline constexpr sal_uInt16 EE_CHAR_LANGUAGE = 4019;
inline constexpr sal_uInt16 EE_CHAR_LANGUAGE_CJK = 4020;
inline constexpr sal_uInt16 EE_CHAR_LANGUAGE_CTL = 4021;
// The CJK id has no constant distance from the plain one: font info goes from 4006 to 4022, font
// height from 4007 to 4024. The CTL id, however, is the CJK id plus one in each of the five pairs.
inline constexpr sal_uInt16 EE_CHAR_FONTINFO_CJK = 4022;
inline constexpr sal_uInt16 EE_CHAR_FONTINFO_CTL = 4023;
inline constexpr sal_uInt16 EE_CHAR_FONTHEIGHT_CJK = 4024;
inline constexpr sal_uInt16 EE_CHAR_FONTHEIGHT_CTL = 4025;
inline constexpr sal_uInt16 EE_CHAR_WEIGHT_CJK = 4026;
inline constexpr sal_uInt16 EE_CHAR_WEIGHT_CTL = 4027;
inline constexpr sal_uInt16 EE_CHAR_ITALIC_CJK = 4028;
inline constexpr sal_uInt16 EE_CHAR_ITALIC_CTL = 4029;
inline constexpr sal_uInt16 EE_CHAR_EMPHASISMARK = 4030;
inline constexpr sal_uInt16 EE_CHAR_RELIEF = 4031;
// 4032 is passed over and has no name here.
inline constexpr sal_uInt16 EE_CHAR_XMLATTRIBS = 4033;
inline constexpr sal_uInt16 EE_CHAR_OVERLINE = 4034;

// features and fields (the range limits EE_PARA_START/END, EE_CHAR_START/END, EE_FEATURE_FIELD
// and EE_ITEMS_END = 4040 are the edit engine's, <shapekit/editeng.hxx>)
inline constexpr sal_uInt16 EE_FEATURE_TAB = 4035;
inline constexpr sal_uInt16 EE_FEATURE_LINEBR = 4036;
// No name is given here to 4038 or 4039, but EE_FEATURE_FIELD is defined along with the range
// limits, so look there before taking a number below 4040.
inline constexpr sal_uInt16 EE_FEATURE_NOTCONV = 4037;
