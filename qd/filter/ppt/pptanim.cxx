// The effects of binary presentations. Trees of the newer extension are rebuilt node by node
// as their records say, and the file's attribute names and values are turned into the
// component model's; older effects become main sequence effects of the presets they name.
#include <filter/ppt/pptanim.hxx>

#include <animations/customanimationeffect.hxx>
#include <animations/customanimationpreset.hxx>
#include <docmodel/qdpage.hxx>

#include <cppo/exception.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdobj.hxx>

#include <com/tav/quor/animations/AnimationEndSync.hxx>
#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/AnimationValueType.hxx>
#include <com/tav/quor/animations/EffectNodeType.hxx>
#include <com/tav/quor/animations/Event.hxx>
#include <com/tav/quor/animations/EventTrigger.hxx>
#include <com/tav/quor/animations/ParagraphTarget.hxx>
#include <com/tav/quor/animations/TimeFilterPair.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XAnimateColor.hxx>
#include <com/tav/quor/animations/XAnimateMotion.hxx>
#include <com/tav/quor/animations/XAnimateSet.hxx>
#include <com/tav/quor/animations/XAnimateTransform.hxx>
#include <com/tav/quor/animations/XAudio.hxx>
#include <com/tav/quor/animations/XCommand.hxx>
#include <com/tav/quor/animations/XIterateContainer.hxx>
#include <com/tav/quor/animations/XTimeContainer.hxx>
#include <com/tav/quor/animations/XTransitionFilter.hxx>
#include <com/tav/quor/awt/FontSlant.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/drawing/FillStyle.hxx>
#include <com/tav/quor/drawing/LineStyle.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <odfio/animimport.hxx>
#include <rtl/hexdigit.hxx>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <tuple>
#include <cstring>
#include <map>
#include <string>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace awt = com::tav::quor::awt;
using rtl::OUString;

namespace qd::ppt
{
namespace
{
using NodeRef = orv::Reference<animations::XAnimationNode>;
using ContainerRef = orv::Reference<animations::XTimeContainer>;
using ShapeRef = orv::Reference<drawing::XShape>;

// Passes the length along with the pointer, so characters after an embedded zero are kept.
std::u16string u16(const OUString& r)
{
    return std::u16string(reinterpret_cast<const char16_t*>(r.getStr()),
                          std::size_t(r.getLength()));
}

// The way back from u16, again by length and not by a closing zero.
OUString ou(const std::u16string& r)
{
    return OUString(reinterpret_cast<const sal_Unicode*>(r.data()), sal_Int32(r.size()));
}

OUString ascii(const char* p)
{
    return OUString::fromUtf8(p);
}

// Preset classes and the table of the presets' names.
constexpr sal_Int32 CLASS_ENTRANCE = 1, CLASS_EXIT = 2, CLASS_EMPHASIS = 3, CLASS_MOTION_PATH = 4;

// The ids have gaps, for example 32 and 33 among the entrances, so the rows carry their id and are
// searched instead of indexed.
struct PresetRow
{
    sal_Int32 nId;
    const char* pWord;
};
constexpr PresetRow ENTRANCES[] = {
    {1, "appear"},
    {2, "fly-in"},
    {3, "venetian-blinds"},
    {4, "box"},
    {5, "checkerboard"},
    {6, "circle"},
    {7, "fly-in-slow"},
    {8, "diamond"},
    {9, "dissolve-in"},
    {10, "fade-in"},
    {11, "flash-once"},
    {12, "peek-in"},
    {13, "plus"},
    {14, "random-bars"},
    {15, "spiral-in"},
    {16, "split"},
    {17, "stretchy"},
    {18, "diagonal-squares"},
    {19, "swivel"},
    {20, "wedge"},
    {21, "wheel"},
    {22, "wipe"},
    {23, "zoom"},
    {24, "random"},
    {25, "boomerang"},
    {26, "bounce"},
    {27, "colored-lettering"},
    {28, "movie-credits"},
    {29, "ease-in"},
    {30, "float"},
    {31, "turn-and-grow"},
    {34, "breaks"},
    {35, "pinwheel"},
    {37, "rise-up"},
    {38, "falling-in"},
    {39, "thread"},
    {40, "unfold"},
    {41, "whip"},
    {42, "ascend"},
    {43, "center-revolve"},
    {45, "fade-in-and-swivel"},
    {47, "descend"},
    {48, "sling"},
    {49, "spin-in"},
    {50, "compress"},
    {51, "magnify"},
    {52, "curve-up"},
    {53, "fade-in-and-zoom"},
    {54, "glide"},
    {55, "expand"},
    {56, "flip"},
    {58, "fold"},
};
// The same id can have another word here than among the entrances: 42 is "ascend" there and
// "descend" here, 47 the reverse. PresetName must therefore pick the table by class.
constexpr PresetRow EXITS[] = {
    {1, "disappear"},
    {2, "fly-out"},
    {3, "venetian-blinds"},
    {4, "box"},
    {5, "checkerboard"},
    {6, "circle"},
    {7, "crawl-out"},
    {8, "diamond"},
    {9, "dissolve"},
    {10, "fade-out"},
    {11, "flash-once"},
    {12, "peek-out"},
    {13, "plus"},
    {14, "random-bars"},
    {15, "spiral-out"},
    {16, "split"},
    {17, "collapse"},
    {18, "diagonal-squares"},
    {19, "swivel"},
    {20, "wedge"},
    {21, "wheel"},
    {22, "wipe"},
    {23, "zoom"},
    {24, "random"},
    {25, "boomerang"},
    {26, "bounce"},
    {27, "colored-lettering"},
    {28, "movie-credits"},
    {29, "ease-out"},
    {30, "float"},
    {31, "turn-and-grow"},
    {34, "breaks"},
    {35, "pinwheel"},
    {37, "sink-down"},
    {38, "swish"},
    {39, "thread"},
    {40, "unfold"},
    {41, "whip"},
    {42, "descend"},
    {43, "center-revolve"},
    {45, "fade-out-and-swivel"},
    {47, "ascend"},
    {48, "sling"},
    {49, "spin-out"},
    {50, "stretchy"},
    {51, "magnify"},
    {52, "curve-down"},
    {53, "fade-out-and-zoom"},
    {54, "glide"},
    {55, "contract"},
    {56, "flip"},
    {58, "fold"},
};
constexpr PresetRow EMPHASES[] = {
    {1, "fill-color"},
    {2, "font"},
    {3, "font-color"},
    {4, "font-size"},
    {5, "font-style"},
    {6, "grow-and-shrink"},
    {7, "line-color"},
    {8, "spin"},
    {9, "transparency"},
    {10, "bold-flash"},
    {14, "blast"},
    {15, "bold-reveal"},
    {16, "color-over-by-word"},
    {18, "reveal-underline"},
    {19, "color-blend"},
    {20, "color-over-by-letter"},
    {21, "complementary-color"},
    {22, "complementary-color-2"},
    {23, "contrasting-color"},
    {24, "darken"},
    {25, "desaturate"},
    {26, "flash-bulb"},
    {27, "flicker"},
    {28, "grow-with-color"},
    {30, "lighten"},
    {31, "style-emphasis"},
    {32, "teeter"},
    {33, "vertical-highlight"},
    {34, "wave"},
    {35, "blink"},
    {36, "shimmer"},
};
// Motion paths are numbered without gaps, so the position is the id: id 1 is the first entry,
// "circle", and id 35 is "left". Inserting or reordering entries would rename all the paths after
// them.
constexpr const char* MOTION_PATHS[] = {
    "circle",
    "right-triangle",
    "diamond",
    "hexagon",
    "5-point-star",
    "crescent-moon",
    "square",
    "trapezoid",
    "heart",
    "octagon",
    "6-point-star",
    "oval",
    "equal-triangle",
    "parallelogram",
    "pentagon",
    "4-point-star",
    "8-point-star",
    "teardrop",
    "pointy-star",
    "curved-square",
    "curved-x",
    "vertical-figure-8",
    "curvy-star",
    "loop-de-loop",
    "buzz-saw",
    "horizontal-figure-8",
    "peanut",
    "figure-8-four",
    "neutron",
    "swoosh",
    "bean",
    "clover",
    "inverted-triangle",
    "inverted-square",
    "left",
    "turn-down-right",
    "arc-down",
    "zigzag",
    "s-curve-2",
    "sine-wave",
    "bounce-left",
    "down",
    "turn-up",
    "arc-up",
    "heartbeat",
    "spiral-right",
    "wave",
    "curvy-left",
    "diagonal-down-right",
    "turn-down",
    "arc-left",
    "funnel",
    "spring",
    "bounce-right",
    "spiral-left",
    "diagonal-up-right",
    "turn-up-right",
    "arc-right",
    "s-curve-1",
    "decaying-wave",
    "curvy-right",
    "stairs-down",
    "right",
    "up",
};

// Gives the word of an id or nullptr for an id the table lacks, which PresetName turns into a
// generated name.
template <std::size_t N> const char* findWord(const PresetRow (&rRows)[N], sal_Int32 nId)
{
    for (const PresetRow& r : rRows)
        if (r.nId == nId)
            return r.pWord;
    return nullptr;
}

// The four sides are 1, 2, 4 and 8, and corners are their sums: 3 is top and right. The names
// cannot be composed from the bits in general, though: 5 is "horizontal" while 21, which is 16 +
// 5, is "vertical-in". Every combination therefore has its own row.
constexpr std::pair<sal_Int32, const char*> SUB_TYPES[] = {
    {1, "from-top"},
    {2, "from-right"},
    {3, "from-top-right"},
    {4, "from-bottom"},
    {5, "horizontal"},
    {6, "from-bottom-right"},
    {8, "from-left"},
    {9, "from-top-left"},
    {10, "vertical"},
    {12, "from-bottom-left"},
    {16, "in"},
    {21, "vertical-in"},
    {26, "horizontal-in"},
    {32, "out"},
    {36, "out-from-screen-center"},
    {37, "vertical-out"},
    {42, "horizontal-out"},
    {272, "in-slightly"},
    {288, "out-slightly"},
    {528, "in-from-screen-center"},
};

// Each row holds the file's filter text, then the transition type, subtype and direction set on
// the node. Opposite filters can share type and subtype and differ in the flag alone: "wipe(up)"
// and "wipe(down)" are both 1, 2. The text is compared as a whole, argument included.
constexpr TransitionFilter TRANSITION_FILTERS[] = {
    {u"wipe(up)", 1, 2, true},
    {u"wipe(right)", 1, 1, false},
    {u"wipe(left)", 1, 1, true},
    {u"wipe(down)", 1, 2, false},
    {u"wheel(1)", 23, 107, true},
    {u"wheel(2)", 23, 37, true},
    {u"wheel(3)", 23, 105, true},
    {u"wheel(4)", 23, 39, true},
    {u"wheel(8)", 23, 106, true},
    {u"strips(downLeft)", 34, 96, true},
    {u"strips(upLeft)", 34, 95, false},
    {u"strips(downRight)", 34, 95, true},
    {u"strips(upRight)", 34, 96, false},
    {u"barn(inVertical)", 4, 13, false},
    {u"barn(outVertical)", 4, 13, true},
    {u"barn(inHorizontal)", 4, 14, false},
    {u"barn(outHorizontal)", 4, 14, true},
    {u"randombar(vertical)", 38, 13, true},
    {u"randombar(horizontal)", 38, 14, true},
    {u"checkerboard(down)", 39, 19, true},
    {u"checkerboard(across)", 39, 108, true},
    {u"plus(out)", 3, 11, false},
    {u"plus(in)", 3, 11, true},
    {u"diamond(out)", 12, 26, true},
    {u"diamond(in)", 12, 26, false},
    {u"circle(out)", 17, 14, true},
    {u"circle(in)", 17, 14, false},
    {u"box(out)", 12, 25, true},
    {u"box(in)", 12, 25, false},
    {u"wedge", 25, 48, true},
    {u"blinds(vertical)", 41, 13, true},
    {u"blinds(horizontal)", 41, 14, true},
    {u"fade", 37, 101, true},
    {u"slide(fromTop)", 36, 98, true},
    {u"slide(fromRight)", 36, 99, true},
    {u"slide(fromLeft)", 36, 97, true},
    {u"slide(fromBottom)", 36, 100, true},
    {u"dissolve", 40, 0, true},
    {u"image", 40, 0, true},
};

// The file's attribute names, the component model's, and the conversion of their values.
using VC = ValueConversion;
// One row ties together the two names of an attribute and how its values change, so
// ConvertAnimationNode finds all three with one search.
struct AttributeRow
{
    ValueConversion eConversion;
    const char16_t* pFile;
    const char16_t* pName;
};
// The comparison is case-sensitive, which is why "fillColor" and "fillcolor" each have a row. "r"
// and "style.rotation" both become "Rotate" but convert differently, to a double and to a 16-bit
// integer. Names not listed here are kept unchanged, and so are their values.
constexpr AttributeRow ATTRIBUTES[] = {
    {VC::PositionX, u"ppt_x", u"X"},
    {VC::PositionY, u"ppt_y", u"Y"},
    {VC::Width, u"ppt_w", u"Width"},
    {VC::Height, u"ppt_h", u"Height"},
    {VC::DimColor, u"ppt_c", u"DimColor"},
    {VC::Rotate, u"r", u"Rotate"},
    {VC::SkewX, u"xshear", u"SkewX"},
    {VC::FillColor, u"fillColor", u"FillColor"},
    {VC::FillColor, u"fillcolor", u"FillColor"},
    {VC::FillStyle, u"fill.type", u"FillStyle"},
    {VC::LineColor, u"stroke.color", u"LineColor"},
    {VC::LineStyle, u"stroke.on", u"LineStyle"},
    {VC::CharColor, u"style.color", u"CharColor"},
    {VC::CharRotation, u"style.rotation", u"Rotate"},
    {VC::CharWeight, u"style.fontWeight", u"CharWeight"},
    {VC::CharUnderline, u"style.textDecorationUnderline", u"CharUnderline"},
    {VC::CharFontName, u"style.fontFamily", u"CharFontName"},
    {VC::CharHeight, u"style.fontSize", u"CharHeight"},
    {VC::CharPosture, u"style.fontStyle", u"CharPosture"},
    {VC::Visibility, u"style.visibility", u"Visibility"},
    {VC::Opacity, u"style.opacity", u"Opacity"},
};

// The decimal number at the start of the text; 0 when it starts with none.
double leadingNumber(const std::u16string& r)
{
    // Works on an ASCII copy because std::from_chars takes char and does not depend on the locale.
    // The copy ends at the first character outside ASCII, so whatever follows cannot matter.
    // "12.5abc" gives 12.5 and "abc" gives 0.
    std::string a;
    for (char16_t c : r)
    {
        if (c > 0x7F)
            break;
        a += char(c);
    }
    // std::from_chars skips neither leading blanks nor a plus sign, so both are stepped over by
    // hand; a minus it reads itself.
    const std::size_t nFirst = a.find_first_not_of(" \t");
    if (nFirst == std::string::npos)
        return 0.0;
    const char* pFirst = a.data() + nFirst;
    if (*pFirst == '+')
        ++pFirst;
    double f = 0.0;
    const auto aResult = std::from_chars(pFirst, a.data() + a.size(), f);
    // A number too large for a double is reported as an error as well and counts as 0.
    return aResult.ec == std::errc() ? f : 0.0;
}

// Whole decimal integers of a text split at ",": the ones that do not read count 0.
std::vector<sal_Int32> integers(const std::u16string& r)
{
    // There is always one more number than there are commas: "10,x,30" gives 10, 0, 30, and an
    // empty text gives a single 0. Fractions are cut off, so "1.9" counts 1.
    std::vector<sal_Int32> aResult;
    std::size_t nStart = 0;
    while (true)
    {
        const std::size_t nComma = r.find(u',', nStart);
        aResult.push_back(sal_Int32(leadingNumber(r.substr(nStart, nComma - nStart))));
        if (nComma == std::u16string::npos)
            return aResult;
        nStart = nComma + 1;
    }
}

// A stray character in a colour counts as 0, so the colour still converts.
int hexDigit(char16_t c)
{
    return std::max(0, rtl::hexDigitValue(c));
}

// Scales parts stored from 0 to 255 to a hue in degrees and to fractions for the other two: 85,
// 255, 51 becomes 120, 1.0 and 0.2. The result is a sequence of three doubles, which sets it apart
// from an RGB colour, a plain integer.
orv::Any hslValue(double fH, double fS, double fL)
{
    return orv::Any(orv::Sequence<double>{fH * 360.0 / 255.0, fS / 255.0, fL / 255.0});
}

// Turns the three notations of a colour text into a value of the component model. Values that are
// no text, and texts in none of the notations, return false and stay as they were.
bool convertColor(orv::Any& rValue)
{
    OUString aText;
    if (!(rValue >>= aText))
        return false;
    const std::u16string a = u16(aText);
    // Seven characters are needed, the "#" and six digits; more are ignored. "#FF8000" gives 255 *
    // 65536 + 128 * 256 + 0 = 16744448.
    if (a.size() > 6 && a[0] == u'#')
    {
        const sal_Int32 nRed = hexDigit(a[1]) * 16 + hexDigit(a[2]);
        const sal_Int32 nGreen = hexDigit(a[3]) * 16 + hexDigit(a[4]);
        const sal_Int32 nBlue = hexDigit(a[5]) * 16 + hexDigit(a[6]);
        rValue <<= sal_Int32(nRed * 65536 + nGreen * 256 + nBlue);
        return true;
    }
    // The size test keeps a.size() - 5 from going below zero. Five characters are cut off in all,
    // "rgb(" and the closing bracket.
    if (a.rfind(u"rgb(", 0) == 0 && a.size() >= 5)
    {
        std::vector<sal_Int32> n = integers(a.substr(4, a.size() - 5));
        // Missing parts are filled with 0 and surplus ones dropped, so the three accesses below
        // are valid for any text.
        n.resize(3, 0);
        // Taken modulo 256; a negative part wraps as the byte it is.
        rValue <<= sal_Int32((n[0] & 0xFF) * 65536 + (n[1] & 0xFF) * 256 + (n[2] & 0xFF));
        return true;
    }
    if (a.rfind(u"hsl(", 0) == 0)
    {
        // The closing bracket may stay here: leadingNumber stops at it, so "51)" reads as 51.
        std::vector<sal_Int32> n = integers(a.substr(4));
        n.resize(3, 0);
        rValue = hslValue(n[0], n[1], n[2]);
        return true;
    }
    return false;
}

// True only when a name was really replaced; a plain number in a text, such as "0.5", returns
// false and is left alone.
bool convertMeasureString(orv::Any& rValue)
{
    OUString a;
    if (!(rValue >>= a) || !ConvertMeasureNames(a))
        return false;
    rValue <<= a;
    return true;
}

// A node's user data value under the name; void when it has none.
orv::Any userData(const orv::Sequence<beans::NamedValue>& rData, const char16_t* pName)
{
    for (const beans::NamedValue& r : rData)
        if (r.Name == pName)
            return r.Value;
    return {};
}

// ImportVariant stores integers unsigned, so they are taken by their bits: 0xFFFFFFFF becomes -1.
// Floating-point values are refused by type, so a property of the wrong kind counts as absent
// instead of being rounded.
bool asInteger(const orv::Any& rValue, sal_Int32& rResult)
{
    sal_uInt32 nUnsigned = 0;
    if (rValue.getValueTypeClass() == orv::TypeClass_UNSIGNED_LONG && (rValue >>= nUnsigned))
    {
        rResult = sal_Int32(nUnsigned);
        return true;
    }
    return rValue.getValueTypeClass() != orv::TypeClass_DOUBLE &&
           rValue.getValueTypeClass() != orv::TypeClass_FLOAT && (rValue >>= rResult);
}

// The fill mode given to the nodes entranceNode builds itself.
constexpr sal_Int16 FILL_HOLD = 3;
} // namespace

// Looks the id up in the table of its class and falls back to a name made of class and number, so
// an unknown preset still has a distinct name. Entrance 10 is "lmx-entrance-fade-in", entrance 32
// is "ppt_entrance_32", and an id of an unknown class, say 5, is "ppt_5".
OUString PresetName(sal_Int32 nClass, sal_Int32 nId)
{
    const char* pWord = nullptr;
    const char* pPrefix = "";
    switch (nClass)
    {
    case CLASS_ENTRANCE:
        pWord = findWord(ENTRANCES, nId);
        pPrefix = "lmx-entrance-";
        break;
    case CLASS_EXIT:
        pWord = findWord(EXITS, nId);
        pPrefix = "lmx-exit-";
        break;
    case CLASS_EMPHASIS:
        pWord = findWord(EMPHASES, nId);
        pPrefix = "lmx-emphasis-";
        break;
    case CLASS_MOTION_PATH:
        // The range is checked first, since the id serves directly as an index; an id of 0 or past
        // the end takes the generated name.
        if (nId >= 1 && nId <= sal_Int32(std::size(MOTION_PATHS)))
            pWord = MOTION_PATHS[nId - 1];
        pPrefix = "lmx-motionpath-";
        break;
    default:
        break;
    }
    if (pWord)
        return ascii(pPrefix) + ascii(pWord);
    // Indexed by the class number; classes 5 and 6 have no table of presets and so always end up
    // here. Entry 0 serves every class outside 1 to 6.
    static constexpr const char* CLASS_WORDS[] = {
        "", "entrance_", "exit_", "emphasis_", "motionpath_", "oleaction_", "mediacall_"};
    const char* pClassWord = nClass >= 1 && nClass <= 6 ? CLASS_WORDS[nClass] : CLASS_WORDS[0];
    return ascii("ppt_") + ascii(pClassWord) + OUString::number(nId);
}

// The exceptions of single presets are tested before the shared table, because they give the same
// numbers other words: 5 is "downward" for the checkerboard and "horizontal" elsewhere. A number
// without a word is returned as its digits.
OUString PresetSubTypeName(sal_Int32 nId, sal_Int32 nSubType, sal_Int32 nClass)
{
    constexpr sal_Int32 ID_CHECKERBOARD = 5, ID_STRETCHY = 17, ID_DIAGONAL_SQUARES = 18,
                        ID_WHEEL = 21;
    // For the wheel the number itself is the variant, so 4 gives "4" and not "from-bottom".
    // Emphasis effects and motion paths keep their numbers as well.
    if ((nClass != CLASS_ENTRANCE && nClass != CLASS_EXIT) || nId == ID_WHEEL)
        return OUString::number(nSubType);
    if (nId == ID_CHECKERBOARD && (nSubType == 5 || nSubType == 10))
        return ascii(nSubType == 5 ? "downward" : "across");
    if (nId == ID_STRETCHY && nSubType == 10)
        return ascii("across");
    // Corners are spelled another way for this preset: 3 is "right-to-top" where the shared table
    // has "from-top-right". Other values go on to the table.
    if (nId == ID_DIAGONAL_SQUARES)
        switch (nSubType)
        {
        case 3:
            return ascii("right-to-top");
        case 6:
            return ascii("right-to-bottom");
        case 9:
            return ascii("left-to-top");
        case 12:
            return ascii("left-to-bottom");
        default:
            break;
        }
    for (const auto& [nNumber, pName] : SUB_TYPES)
        if (nNumber == nSubType)
            return ascii(pName);
    return OUString::number(nSubType);
}

// Replaces the file's names for a shape's position and size inside a formula or value:
// "#ppt_x+ppt_w/2" becomes "x+width/2". Returns whether anything changed and writes rText only
// then.
bool ConvertMeasureNames(OUString& rText)
{
    static constexpr std::pair<std::u16string_view, std::u16string_view> NAMES[] = {
        {u"ppt_x", u"x"}, {u"ppt_y", u"y"}, {u"ppt_w", u"width"}, {u"ppt_h", u"height"}};
    std::u16string a = u16(rText);
    bool bChanged = false;
    for (const auto& [aFind, aReplace] : NAMES)
        for (std::size_t nPos = a.find(aFind); nPos != std::u16string::npos;
             nPos = a.find(aFind, nPos))
        {
            std::size_t nStart = nPos, nLength = aFind.size();
            // The "#" in front belongs to the name and is removed with it, so the piece replaced
            // starts one character earlier and is one longer.
            if (nStart > 0 && a[nStart - 1] == u'#')
            {
                --nStart;
                ++nLength;
            }
            a.replace(nStart, nLength, aReplace);
            // The search goes on after the inserted word, so replaced text is not looked at again
            // in this pass.
            nPos = nStart + aReplace.size();
            bChanged = true;
        }
    if (bChanged)
        rText = ou(a);
    return bChanged;
}

// Converts one value in place and returns whether it did. A false leaves rValue as it was, and
// callers count on that: ConvertAnimationNode writes the elements of a value list back whether
// they were converted or not.
bool ConvertAnimationValue(ValueConversion eConversion, orv::Any& rValue)
{
    OUString aText;
    // The text is extracted once here; bText tells an empty text from a value that is no text,
    // which most cases refuse.
    const bool bText = rValue >>= aText;
    const std::u16string a = bText ? u16(aText) : std::u16string();
    switch (eConversion)
    {
    case VC::PositionX:
    case VC::PositionY:
    case VC::Width:
    case VC::Height:
    {
        if (bText)
            return convertMeasureString(rValue);
        // A pair is kept as its two parts joined by ","; each part is converted.
        return false;
    }
    case VC::DimColor:
    case VC::FillColor:
    case VC::LineColor:
    case VC::CharColor:
        return convertColor(rValue);
    case VC::Rotate:
    case VC::SkewX:
        if (!bText)
            return false;
        rValue <<= leadingNumber(a);
        return true;
    case VC::FillStyle:
        if (!bText)
            return false;
        // Only the exact word "solid" fills the shape; every other text means no fill. The line
        // style, weight, underline, posture and visibility cases below also test one word and give
        // anything else the second value.
        rValue <<= (a == u"solid" ? drawing::FillStyle_SOLID : drawing::FillStyle_NONE);
        return true;
    case VC::LineStyle:
        if (!bText)
            return false;
        rValue <<= (a == u"true" ? drawing::LineStyle_SOLID : drawing::LineStyle_NONE);
        return true;
    case VC::CharRotation:
    {
        // Unlike the rotation of a shape, this takes a double as well as a text, since the target
        // type is an integer and a double has to be converted too.
        double f = 0.0;
        if (bText)
            f = leadingNumber(a);
        else if (rValue.getValueTypeClass() != orv::TypeClass_DOUBLE || !(rValue >>= f))
            return false;
        // Cut to the 16 bits the rotation keeps; a number outside them has no meaning here.
        rValue <<= sal_Int16(std::clamp(f, -32768.0, 32767.0));
        return true;
    }
    case VC::CharWeight:
        if (!bText)
            return false;
        // The weight is a number in the component model, 150 for bold and 100 for normal.
        rValue <<= float(a == u"bold" ? 150.0 : 100.0);
        return true;
    case VC::CharUnderline:
        if (!bText)
            return false;
        rValue <<= sal_Int16(a == u"true" ? 1 : 0);
        return true;
    case VC::CharHeight:
    case VC::Opacity:
        if (!bText)
            return false;
        rValue <<= float(leadingNumber(a));
        return true;
    case VC::CharPosture:
        if (!bText)
            return false;
        rValue <<= (a == u"italic" ? awt::FontSlant_ITALIC : awt::FontSlant_NONE);
        return true;
    case VC::Visibility:
        if (!bText)
            return false;
        // The result is a boolean, not a text: "visible" gives true, "hidden" false.
        rValue <<= (a == u"visible");
        return true;
    // A font name needs no conversion: its row in ATTRIBUTES only renames the attribute.
    case VC::CharFontName:
    case VC::None:
        return false;
    }
    return false;
}

// The pointer leads into the constant table, so it stays valid and must not be freed. An unknown
// filter gives nullptr.
const TransitionFilter* FindTransitionFilter(const OUString& rFilter)
{
    for (const TransitionFilter& r : TRANSITION_FILTERS)
        if (rFilter == r.pFilter)
            return &r;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Older effects

Ppt97Animation::Ppt97Animation(const AnimationInfo& rInfo) : maInfo(rInfo) {}

// Build types from 2 up animate by paragraph, and the level is one less: 2 is level 1, 3 is level
// 2. Types 0 and 1 have no paragraph level and give 0.
sal_Int32 Ppt97Animation::GetParagraphLevel() const
{
    return maInfo.nBuildType >= 2 ? maInfo.nBuildType - 1 : 0;
}

// Both the reference and the flag are needed; a reference left behind with the flag off plays
// nothing.
bool Ppt97Animation::HasSoundEffect() const
{
    return maInfo.nSoundRef != 0 && (maInfo.nFlags & AI_SOUND) != 0;
}

// Delays are stored in milliseconds, so 1500 gives 1.5. AI_NO_DELAY is a marker and must not be
// scaled as if it were a time.
double Ppt97Animation::GetDelayTimeInSeconds() const
{
    return maInfo.nDelay == AI_NO_DELAY ? 0.0 : maInfo.nDelay * 0.001;
}

// Old effects know only two starts: automatic ones follow the effect before them, all others wait
// for a click.
sal_Int16 Ppt97Animation::GetEffectNodeType() const
{
    return (maInfo.nFlags & AI_AUTOMATIC) ? animations::EffectNodeType::AFTER_PREVIOUS
                                          : animations::EffectNodeType::ON_CLICK;
}

// Maps 0 to 0, 2 to 2 and every other value to 1. CreateEffect passes the result on as the iterate
// type, and groupParagraphs uses it to choose how deeper paragraphs start.
sal_Int16 Ppt97Animation::GetTextAnimationType() const
{
    return maInfo.nSubEffect == 0 ? 0 : maInfo.nSubEffect == 2 ? 2 : 1;
}

// Gives the interval in seconds between the pieces of iterated text, 0.3 for type 1 and 0.075 for
// type 2. With no iteration it returns false and leaves rDelay alone.
bool Ppt97Animation::GetSpecialTextIterationDelay(double& rDelay) const
{
    switch (GetTextAnimationType())
    {
    case 1:
        rDelay = 0.3;
        return true;
    case 2:
        rDelay = 0.075;
        return true;
    default:
        return false;
    }
}

// Setting always works, but clearing is ignored for the presets "appear" and "random". The checks
// go through GetPresetId, which brings the cached names up to date first.
void Ppt97Animation::SetAnimateAssociatedShape(bool bAnimate)
{
    if (bAnimate)
        maInfo.nFlags |= AI_ANIMATE_ASSOCIATED_SHAPE;
    else if (GetPresetId() != u"lmx-entrance-appear" && GetPresetId() != u"lmx-entrance-random")
        maInfo.nFlags &= ~AI_ANIMATE_ASSOCIATED_SHAPE;
}

const OUString& Ppt97Animation::GetPresetId()
{
    UpdateCacheData();
    return maPresetId;
}

const OUString& Ppt97Animation::GetPresetSubType()
{
    UpdateCacheData();
    return maSubType;
}

// Writes rDuration only when the effect has a duration of its own, so the caller's value survives
// otherwise.
bool Ppt97Animation::GetSpecialDuration(double& rDuration)
{
    UpdateCacheData();
    if (mbHasSpecialDuration)
        rDuration = mfSpecialDuration;
    return mbHasSpecialDuration;
}

// Derives preset, variant and special duration from the fly method and direction, once per dirty
// mark; the getters call it first. A pair the switch does not know leaves the preset name empty,
// and CreateEffect then refuses the effect.
void Ppt97Animation::UpdateCacheData()
{
    if (!mbDirty)
        return;
    mbDirty = false;
    // The results are reset before the test for an effect, so nothing from an earlier state
    // remains when there is none.
    maPresetId = OUString();
    maSubType = OUString();
    mbHasSpecialDuration = false;
    mfSpecialDuration = 0.001;
    if (!HasEffect())
        return;
    const sal_uInt8 d = maInfo.nFlyDirection;
    const char* pWord = nullptr;
    const char* pSub = nullptr;
    // Takes the variant by direction, and sets neither name when the direction is out of the list:
    // method 2 with direction 1 is "venetian-blinds", "vertical", with direction 2 nothing. The
    // list ends with the call, but the pointers kept from it are to string literals and stay
    // valid.
    const auto pick = [&](const char* pPreset, std::initializer_list<const char*> aSubs)
    {
        if (d < aSubs.size())
        {
            pWord = pPreset;
            pSub = aSubs.begin()[d];
        }
    };
    switch (maInfo.nFlyMethod)
    {
    case 1:
        pWord = "random";
        break;
    case 2:
        pick("venetian-blinds", {"horizontal", "vertical"});
        break;
    case 3:
        pick("checkerboard", {"across", "downward"});
        break;
    case 5:
        pWord = "dissolve-in";
        break;
    case 8:
        pick("random-bars", {"vertical", "horizontal"});
        break;
    case 9:
        // Directions start at 4 for this method, hence the shift: 6 takes SUBS[2],
        // "left-to-bottom".
        if (d >= 4 && d <= 7)
        {
            static constexpr const char* SUBS[] = {"left-to-top", "right-to-top", "left-to-bottom",
                                                   "right-to-bottom"};
            pWord = "diagonal-squares";
            pSub = SUBS[d - 4];
        }
        break;
    case 10:
        pick("wipe", {"from-right", "from-bottom", "from-left", "from-top"});
        break;
    case 11:
        pick("box", {"out", "in"});
        break;
    case 12:
    {
        // For this method the direction selects the preset as well as its variant: 0 is "fly-in"
        // from the left, 8 "peek-in" from the left, 16 "zoom" in. The last row, 28, has no
        // variant, so its subtype stays empty. The order of the rows is the file's numbering.
        static constexpr std::pair<const char*, const char*> FLIES[] = {
            {"fly-in", "from-left"},
            {"fly-in", "from-top"},
            {"fly-in", "from-right"},
            {"fly-in", "from-bottom"},
            {"fly-in", "from-top-left"},
            {"fly-in", "from-top-right"},
            {"fly-in", "from-bottom-left"},
            {"fly-in", "from-bottom-right"},
            {"peek-in", "from-left"},
            {"peek-in", "from-bottom"},
            {"peek-in", "from-right"},
            {"peek-in", "from-top"},
            {"fly-in-slow", "from-left"},
            {"fly-in-slow", "from-top"},
            {"fly-in-slow", "from-right"},
            {"fly-in-slow", "from-bottom"},
            {"zoom", "in"},
            {"zoom", "in-slightly"},
            {"zoom", "out"},
            {"zoom", "out-slightly"},
            {"zoom", "in-from-screen-center"},
            {"zoom", "out-from-screen-center"},
            {"stretchy", "across"},
            {"stretchy", "from-left"},
            {"stretchy", "from-top"},
            {"stretchy", "from-right"},
            {"stretchy", "from-bottom"},
            {"swivel", "vertical"},
            {"spiral-in", nullptr},
        };
        if (d < std::size(FLIES))
            std::tie(pWord, pSub) = FLIES[d];
        break;
    }
    case 13:
        pick("split", {"horizontal-out", "horizontal-in", "vertical-out", "vertical-in"});
        break;
    case 14:
        // The direction is a speed here, not a side: 0, 1 and 2 last 0.075, 0.5 and 1 second. Any
        // other direction keeps the preset but sets no special duration.
        pWord = "flash-once";
        if (d <= 2)
        {
            static constexpr double DURATIONS[] = {0.075, 0.5, 1.0};
            mbHasSpecialDuration = true;
            mfSpecialDuration = DURATIONS[d];
        }
        break;
    default: // 0, 4, 6, 7 and above 14
        pWord = "appear";
        break;
    }
    if (pWord)
        maPresetId = ascii("lmx-entrance-") + ascii(pWord);
    if (pSub)
        maSubType = ascii(pSub);
}

namespace
{
// Completes the short service name to the full one. The result can be empty, which the callers
// test before use.
NodeRef node(const char16_t* pService)
{
    return qd::CreateAnimationNode(OUString(u"com.tav.quor.animations.") + pService);
}

// Replaces the whole user data of the node, so callers must pass every entry they want to keep.
void setUserData(const NodeRef& xNode, const std::vector<beans::NamedValue>& rData)
{
    xNode->setUserData(orv::Sequence<beans::NamedValue>(rData.data(), sal_Int32(rData.size())));
}

// The effect node of a preset: the catalogue's template of the variant (its default one for a
// variant it lacks); without a catalogue entry the shape simply becomes visible.
NodeRef entranceNode(const OUString& rPresetId, const OUString& rSubType)
{
    if (const CustomAnimationPresetPtr pPreset =
            CustomAnimationPresets::GetInstance().FindPresetById(rPresetId))
    {
        NodeRef xNode = pPreset->CreateEffectNode(rSubType);
        if (!xNode.is())
            xNode = pPreset->CreateEffectNode(OUString());
        if (xNode.is())
            return xNode;
    }
    // Builds the smallest possible effect: a container that carries the preset's name, and in it a
    // set of the visibility lasting 0.001 seconds. Without its hold the shape could fall back once
    // that short time is over.
    const NodeRef xEffect = node(u"ParallelTimeContainer");
    const orv::Reference<animations::XAnimateSet> xSet(node(u"AnimateSet"), orv::QUERY);
    const ContainerRef xContainer(xEffect, orv::QUERY);
    if (!xContainer.is() || !xSet.is())
        return {};
    xEffect->setFill(FILL_HOLD);
    std::vector<beans::NamedValue> aData = {
        {OUString(u"preset-id"), orv::Any(rPresetId)},
        {OUString(u"preset-class"), orv::Any(sal_Int16(CLASS_ENTRANCE))}};
    if (!rSubType.isEmpty())
        aData.emplace_back(OUString(u"preset-sub-type"), orv::Any(rSubType));
    setUserData(xEffect, aData);
    xSet->setBegin(orv::Any(0.0));
    xSet->setDuration(orv::Any(0.001));
    xSet->setFill(FILL_HOLD);
    xSet->setAttributeName(u"Visibility");
    xSet->setTo(orv::Any(OUString(u"visible")));
    xContainer->appendChild(NodeRef(xSet, orv::QUERY));
    return xEffect;
}
} // namespace

namespace
{
// The effect by paragraph as a text group: a paragraph of the grouping level starts as the
// effect does (as do the group's first two effects), a deeper one with the paragraph before it,
// or after it for text by word or letter.
void groupParagraphs(const Ppt97Animation& rAnimation, MainSequence& rSequence,
                     const CustomAnimationEffectPtr& pEffect)
{
    // Returning early when no group was made leaves the single effect as CreateEffect has set it
    // up.
    const sal_Int32 nLevel = rAnimation.GetParagraphLevel();
    const bool bReverse = rAnimation.HasReverseOrder();
    const auto pGroup =
        rSequence.createTextGroup(pEffect, nLevel, rAnimation.GetDelayTimeInSeconds(),
                                  rAnimation.HasAnimateAssociatedShape(), bReverse, false);
    if (!pGroup)
        return;
    constexpr sal_Int16 WITH_PREVIOUS = 2, AFTER_PREVIOUS = 3;
    // Text that appears as a whole lets deeper paragraphs run along with the one before; text by
    // word or letter has them wait for it to end.
    const sal_Int16 nFollowing =
        rAnimation.GetTextAnimationType() == 0 ? WITH_PREVIOUS : AFTER_PREVIOUS;
    CustomAnimationEffectPtr pPrevious;
    std::size_t n = 0;
    for (const CustomAnimationEffectPtr& p : pGroup->getEffects())
    {
        // In forward order the depth of the paragraph itself decides. In reverse order it is the
        // depth of the one handled just before, because the deeper paragraphs then come ahead of
        // the one they belong to.
        const CustomAnimationEffectPtr& rDeciding = bReverse ? pPrevious : p;
        // The counter is raised for every effect, as it stands first in the condition. At level 2
        // paragraphs of depth 0 and 1 start as the effect does, and those of depth 2 or more
        // follow.
        const bool bStarts = n++ < 2 || !rDeciding || rDeciding->getParaDepth() < nLevel;
        p->setNodeType(bStarts ? rAnimation.GetEffectNodeType() : nFollowing);
        pPrevious = p;
    }
    // The node types changed in the list alone; the tree follows.
    rSequence.requestRebuild();
}
} // namespace

// Turns the old record into an effect at the end of the page's main sequence. All checks come
// before appendEffect, so a return of false leaves the sequence untouched. The object must already
// be on rPage.
bool Ppt97Animation::CreateEffect(QdPage& rPage, QdrObject& rObj)
{
    if (!HasEffect() || rObj.GetPage() != &rPage || GetPresetId().isEmpty())
        return false;
    const ShapeRef xShape(rObj.getOrvShape(), orv::QUERY);
    const std::shared_ptr<MainSequence> pSequence = rPage.getMainSequence();
    if (!xShape.is() || !pSequence)
        return false;
    const NodeRef xNode = entranceNode(GetPresetId(), GetPresetSubType());
    if (!xNode.is())
        return false;
    const auto pEffect = std::make_shared<CustomAnimationEffect>(xNode);
    pEffect->setTarget(orv::Any(xShape));
    pEffect->setBegin(GetDelayTimeInSeconds());
    // Replaces the duration of the preset's template, and does so only for effects that have one
    // of their own, the flash.
    if (double fDuration = 0.0; GetSpecialDuration(fDuration))
        pEffect->setDuration(fDuration);
    if (HasAfterEffect())
    {
        pEffect->setHasAfterEffect(true);
        // Value 1 dims to the colour in mnDimColor. Otherwise the shape gets no dim colour, and
        // value 2 alone sets the effect to happen on the next one.
        if (maInfo.nAfterEffect == 1)
            pEffect->setDimColor(orv::Any(mnDimColor));
        else
            pEffect->setAfterEffectOnNext(maInfo.nAfterEffect == 2);
    }
    if (HasSoundEffect() && !maSoundUrl.isEmpty())
        pEffect->createSound(orv::Any(maSoundUrl), 1.0);
    pEffect->setIterateType(GetTextAnimationType());
    if (double fDelay = 0.0; GetSpecialTextIterationDelay(fDelay))
        pEffect->setIterateInterval(fDelay);
    pEffect->setNodeType(GetEffectNodeType());
    if (HasStopPreviousSound())
        pEffect->setStopSound();
    // Sub-item 0 is set only for effects without paragraphs; the others are split into a text
    // group below.
    if (!HasParagraphEffect())
        pEffect->setTargetSubItem(0);
    // The effect is fully set up and in the sequence before groupParagraphs is given it, as the
    // grouping goes on from this finished effect.
    pSequence->appendEffect(pEffect);
    if (HasParagraphEffect())
        groupParagraphs(*this, *pSequence, pEffect);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Time nodes

namespace
{
// Record types of the animation trees.
enum : sal_uInt16
{
    RT_TimeConditionContainer = 0xF125,
    RT_TimeNode = 0xF127,
    RT_TimeCondition = 0xF128,
    RT_TimeModifier = 0xF129,
    RT_TimeBehaviorContainer = 0xF12A,
    RT_TimeAnimateBehaviorContainer = 0xF12B,
    RT_TimeColorBehaviorContainer = 0xF12C,
    RT_TimeEffectBehaviorContainer = 0xF12D,
    RT_TimeMotionBehaviorContainer = 0xF12E,
    RT_TimeRotationBehaviorContainer = 0xF12F,
    RT_TimeScaleBehaviorContainer = 0xF130,
    RT_TimeSetBehaviorContainer = 0xF131,
    RT_TimeCommandBehaviorContainer = 0xF132,
    RT_TimeBehavior = 0xF133,
    RT_TimeAnimateBehavior = 0xF134,
    RT_TimeColorBehavior = 0xF135,
    RT_TimeEffectBehavior = 0xF136,
    RT_TimeMotionBehavior = 0xF137,
    RT_TimeRotationBehavior = 0xF138,
    RT_TimeScaleBehavior = 0xF139,
    RT_TimeCommandBehavior = 0xF13B,
    RT_TimeClientVisualElement = 0xF13C,
    RT_TimePropertyList = 0xF13D,
    RT_TimeVariantList = 0xF13E,
    RT_TimeAnimationValueList = 0xF13F,
    RT_TimeIterateData = 0xF140,
    RT_TimeSequenceData = 0xF141,
    RT_TimeVariant = 0xF142,
    RT_TimeAnimationValue = 0xF143,
    RT_TimeSubEffectContainer = 0xF145,
    RT_VisualShapeAtom = 0x2AFB
};

// Properties of a time node's property list.
enum : sal_uInt32
{
    TP_RuntimeContext = 2,
    TP_ColorSpace = 4,
    TP_Direction = 5, // a colour's direction, or an after effect's master relation
    TP_PresetId = 9,
    TP_PresetSubType = 10,
    TP_PresetClass = 11,
    TP_AfterEffect = 13,
    TP_TimeFilter = 16,
    TP_GroupId = 19,
    TP_NodeType = 20
};

constexpr sal_Int32 GROUP_PARALLEL = 0, GROUP_SEQUENCE = 1, GROUP_BEHAVIOUR = 3, GROUP_MEDIA = 4;
constexpr sal_Int32 PRESET_RANDOM = 24;

// Reads four bytes, least significant first, whatever the byte order of the machine. There is no
// bounds check: callers must have tested the size, usually with hasAtom.
sal_uInt32 u32At(const std::vector<sal_uInt8>& r, std::size_t n)
{
    return sal_uInt32(r[n]) | sal_uInt32(r[n + 1]) << 8 | sal_uInt32(r[n + 2]) << 16 |
           sal_uInt32(r[n + 3]) << 24;
}

sal_Int32 s32At(const std::vector<sal_uInt8>& r, std::size_t n)
{
    return sal_Int32(u32At(r, n));
}

// Copies the bits with memcpy, since reading an integer through a float pointer is undefined in
// C++.
float floatAt(const std::vector<sal_uInt8>& r, std::size_t n)
{
    const sal_uInt32 nBits = u32At(r, n);
    float f = 0.0f;
    std::memcpy(&f, &nBits, sizeof f);
    return f;
}

// The atom's values when it holds that many; zeros for a missing or short atom.
std::vector<sal_Int32> atomValues(const RecordNode* pAtom, std::size_t nCount)
{
    // It is all or nothing: an atom one byte short gives only zeros, never a mixture. The result
    // always has nCount elements, so callers may index it without a test.
    std::vector<sal_Int32> a(nCount, 0);
    if (pAtom && !pAtom->bContainer && pAtom->aBody.size() >= 4 * nCount)
        for (std::size_t i = 0; i < nCount; ++i)
            a[i] = s32At(pAtom->aBody, 4 * i);
    return a;
}

// True for an atom present with at least nBytes of data; longer atoms pass, so added fields at the
// end do no harm. Null is allowed and gives false.
bool hasAtom(const RecordNode* p, std::size_t nBytes)
{
    return p && !p->bContainer && p->aBody.size() >= nBytes;
}

// Writes a number without needless zeros: 1.5 goes from "1.500000" to "1.5" and 2 to "2". The
// zeros of 100 are kept, as the stripping stops at the decimal point. Six decimals are the limit,
// so 0.0000001 becomes "0".
std::u16string fixed(double f)
{
    std::string a = std::to_string(f);
    while (!a.empty() && a.back() == '0')
        a.pop_back();
    if (!a.empty() && a.back() == '.')
        a.pop_back();
    return std::u16string(a.begin(), a.end());
}

} // namespace

// Holds the state of one import. ImportContainer walks the records recursively: it creates a node,
// fills its properties, imports children or behaviours, corrects the result and hangs it into the
// parent. After effects are only collected on the way and worked on once the tree is complete.
struct TimeNodeImporter::Impl
{
    // The three lookups turn ids of the file into a drawing object, a palette colour and a sound
    // URL. Each may be empty and is tested before it is called.
    ShapeLookup maShapes;
    PaletteLookup maPalette;
    SoundLookup maSounds;
    NodeRef mxRoot;
    // Nodes that ConvertAnimationNode has held back from the tree, each with its parent; Import
    // passes them on after the walk.
    std::vector<qd::AfterEffectNode> maAfterEffects;

    using PropertyMap = std::map<sal_uInt32, orv::Any>;

    // Variants: a type byte and a value that fills the record exactly.
    static bool ImportVariant(const RecordNode& r, orv::Any& rValue)
    {
        // Cleared first, so a variant that cannot be read leaves a void value and not the one
        // before.
        rValue.clear();
        const std::vector<sal_uInt8>& b = r.aBody;
        if (r.bContainer || b.empty())
            return false;
        switch (b[0])
        {
        case 0:
            if (b.size() != 2)
                return false;
            rValue <<= (b[1] != 0);
            return true;
        case 1:
            if (b.size() != 5)
                return false;
            // Kept unsigned; asInteger turns it into a signed number where one is wanted.
            rValue <<= u32At(b, 1);
            return true;
        case 2:
            if (b.size() != 5)
                return false;
            rValue <<= double(floatAt(b, 1));
            return true;
        case 3:
        {
            // One type byte plus two bytes per character always makes an odd size. The text ends
            // at the first zero or at the end of the record: 03 41 00 00 00 is "A".
            if (b.size() < 3 || b.size() % 2 == 0)
                return false;
            std::u16string a;
            for (std::size_t p = 1; p + 2 <= b.size(); p += 2)
            {
                const char16_t c = char16_t(b[p] | b[p + 1] << 8);
                if (c == 0)
                    break;
                a += c;
            }
            rValue <<= ou(a);
            return true;
        }
        default:
            return false;
        }
    }

    // "time,progress;time,progress..."; a pair without its "," counts as 0, 0.
    static orv::Sequence<animations::TimeFilterPair> TimeFilterPairs(std::u16string_view aText)
    {
        // Cuts at the semicolons: "0,0;0.5,1;1,0" gives three pairs, the middle one with time 0.5
        // and progress 1. The caller passes no empty text.
        std::vector<animations::TimeFilterPair> aPairs;
        for (std::size_t nStart = 0;;)
        {
            const std::size_t nEnd = std::min(aText.find(u';', nStart), aText.size());
            const std::u16string_view aPair = aText.substr(nStart, nEnd - nStart);
            animations::TimeFilterPair aOne{0.0, 0.0};
            if (const std::size_t nComma = aPair.find(u','); nComma != std::u16string_view::npos)
            {
                aOne.Time = leadingNumber(std::u16string(aPair.substr(0, nComma)));
                aOne.Progress = leadingNumber(std::u16string(aPair.substr(nComma + 1)));
            }
            aPairs.push_back(aOne);
            if (nEnd == aText.size())
                break;
            nStart = nEnd + 1;
        }
        return orv::Sequence<animations::TimeFilterPair>(aPairs.data(), sal_Int32(aPairs.size()));
    }

    static PropertyMap ReadProperties(const RecordNode* pList)
    {
        // Maps each property's number, kept in the record's instance, to its value. Unreadable
        // variants are left out and a repeated number keeps the last value. Without a list the map
        // is empty, so every lookup finds the property absent.
        PropertyMap aMap;
        if (!pList)
            return aMap;
        for (const RecordNode& c : pList->aChildren)
            if (orv::Any a; c.nType == RT_TimeVariant && ImportVariant(c, a))
                aMap[c.nInstance] = a;
        return aMap;
    }

    // False for a property that is absent or no integer; an absent one leaves rValue as it was.
    static bool integerProperty(const PropertyMap& rMap, sal_uInt32 nId, sal_Int32& rValue)
    {
        const auto it = rMap.find(nId);
        return it != rMap.end() && asInteger(it->second, rValue);
    }

    void ImportContainer(const RecordNode& rRecord, const NodeRef& xParent)
    {
        // A missing or short atom reads as zeros, which makes the node a parallel group without
        // restart, fill or duration of its own.
        const std::vector<sal_Int32> aAtom = atomValues(rRecord.FindChild(RT_TimeNode), 8);
        const sal_Int32 nRestart = aAtom[1], nGroupType = aAtom[2], nFill = aAtom[3];
        const sal_Int32 nDuration = aAtom[6], nNodeType = aAtom[7];
        const PropertyMap aProps = ReadProperties(rRecord.FindChild(RT_TimePropertyList));

        NodeRef xNode;
        sal_Int32 nPresetId = 0, nPresetClass = 0;
        // Only the outermost record has no parent. It fills the page's own root node instead of a
        // new one, and so is not appended anywhere below.
        if (!xParent.is())
            xNode = mxRoot;
        else if (nGroupType == GROUP_PARALLEL && integerProperty(aProps, TP_PresetId, nPresetId) &&
                 integerProperty(aProps, TP_PresetClass, nPresetClass) &&
                 nPresetId == PRESET_RANDOM &&
                 (nPresetClass == CLASS_ENTRANCE || nPresetClass == CLASS_EXIT))
            // The show picks one effect of the class; the container holds the file's choice.
            xNode = node(u"ParallelTimeContainer");
        else
            xNode = CreateNode(rRecord, nGroupType, nNodeType);
        if (!xNode.is())
            return;
        // The properties come before the children, because ConvertAnimationNode later reads the
        // after-effect entries that FillNode puts into the user data.
        FillNode(xNode, nRestart, nFill, nDuration, aProps);

        switch (nGroupType)
        {
        case GROUP_PARALLEL:
            // The iterate correction must follow the import of the children, as it needs their
            // durations and targets. A plain parallel container fails the query and is left as it
            // is.
            ImportTimeContainer(rRecord, xNode);
            if (const orv::Reference<animations::XIterateContainer> xIterate{xNode, orv::QUERY};
                xIterate.is())
                FixIterateContainer(xIterate);
            break;
        case GROUP_SEQUENCE:
        {
            ImportTimeContainer(rRecord, xNode);
            // Starts at 0 so that a sequence without the property matches neither type. In the
            // file 4 is the main sequence and 5 an interactive one.
            sal_Int32 nType = 0;
            if (integerProperty(aProps, TP_NodeType, nType) && nType == 4)
                FixMainSequenceTiming(xNode);
            else if (nType == 5)
                FixInteractiveSequenceTiming(xNode);
            break;
        }
        case GROUP_BEHAVIOUR:
            // The conversion needs the target, attribute name and values that ImportBehaviours
            // sets, so it comes second. On false the node is not appended: it is either dropped or
            // waits in maAfterEffects.
            ImportBehaviours(rRecord, xNode);
            if (!ConvertAnimationNode(xNode, xParent))
                return;
            break;
        case GROUP_MEDIA:
            ImportAudio(rRecord, xNode);
            break;
        default:
            break;
        }
        // The node joins its parent only once its whole subtree is finished.
        if (const ContainerRef xContainer{xParent, orv::QUERY}; xContainer.is())
            xContainer->appendChild(xNode);
    }

    // Chooses the service for a record. An empty result makes ImportContainer skip the record with
    // everything below it.
    NodeRef CreateNode(const RecordNode& rRecord, sal_Int32 nGroupType, sal_Int32 nNodeType) const
    {
        switch (nGroupType)
        {
        case GROUP_PARALLEL:
            return node(rRecord.FindChild(RT_TimeIterateData) ? u"IterateContainer"
                                                              : u"ParallelTimeContainer");
        case GROUP_SEQUENCE:
            return node(u"SequenceTimeContainer");
        case GROUP_BEHAVIOUR:
        {
            // Behaviour nodes of other types are not imported.
            if (nNodeType != 24 && nNodeType != 25)
                return {};
            // The kind of behaviour is told by which container record is among the children; the
            // first match in this order wins. Scaling and rotation share one service and are told
            // apart later by ImportTransform. With no match it is a plain "Animate".
            static constexpr std::pair<sal_uInt16, const char16_t*> KINDS[] = {
                {RT_TimeSetBehaviorContainer, u"AnimateSet"},
                {RT_TimeColorBehaviorContainer, u"AnimateColor"},
                {RT_TimeScaleBehaviorContainer, u"AnimateTransform"},
                {RT_TimeRotationBehaviorContainer, u"AnimateTransform"},
                {RT_TimeMotionBehaviorContainer, u"AnimateMotion"},
                {RT_TimeEffectBehaviorContainer, u"TransitionFilter"},
                {RT_TimeCommandBehaviorContainer, u"Command"}};
            for (const auto& [nType, pService] : KINDS)
                if (rRecord.FindChild(nType))
                    return node(pService);
            return node(u"Animate");
        }
        case GROUP_MEDIA:
            return node(u"Audio");
        default:
            return node(u"Animate");
        }
    }

    static void FillNode(const NodeRef& xNode, sal_Int32 nRestart, sal_Int32 nFill,
                         sal_Int32 nDuration, const PropertyMap& rProps)
    {
        // Zero means the file says nothing and keeps the node's default, while a value outside the
        // known range is set as 0. The fill below works the same way.
        if (nRestart != 0)
            xNode->setRestart(sal_Int16(nRestart >= 1 && nRestart <= 3 ? nRestart : 0));
        if (nFill != 0)
            xNode->setFill(sal_Int16(nFill >= 1 && nFill <= 4 ? nFill : 0));
        // Durations are in milliseconds: 500 becomes 0.5. Zero sets nothing, and a negative one
        // sets a void value.
        if (nDuration > 0)
            xNode->setDuration(orv::Any(nDuration / 1000.0));
        else if (nDuration < 0)
            xNode->setDuration(orv::Any()); // indefinite: no end of its own

        std::vector<beans::NamedValue> aData;
        sal_Int32 n = 0;
        if (integerProperty(rProps, TP_NodeType, n))
        {
            // The first number is the file's, the second the component model's; they part at 5 and
            // 9, which become 6 and 5. A number not listed is still recorded, as 0.
            static constexpr std::pair<sal_Int32, sal_Int16> NODE_TYPES[] = {
                {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}, {9, 5}};
            sal_Int16 nType = 0;
            for (const auto& [nFile, nModel] : NODE_TYPES)
                if (nFile == n)
                    nType = nModel;
            aData.emplace_back(OUString(u"node-type"), orv::Any(nType));
        }
        if (integerProperty(rProps, TP_GroupId, n))
            aData.emplace_back(OUString(u"group-id"), orv::Any(n));
        // The class is read before the id and the subtype because both names depend on it. Out of
        // range it becomes 0, and the preset is then named by number alone, such as "ppt_12".
        sal_Int32 nClass = 0;
        if (integerProperty(rProps, TP_PresetClass, nClass))
        {
            nClass = nClass >= 1 && nClass <= 6 ? nClass : 0;
            aData.emplace_back(OUString(u"preset-class"), orv::Any(sal_Int16(nClass)));
        }
        sal_Int32 nPresetId = 0;
        if (integerProperty(rProps, TP_PresetId, nPresetId))
            aData.emplace_back(OUString(u"preset-id"), orv::Any(PresetName(nClass, nPresetId)));
        if (integerProperty(rProps, TP_PresetSubType, n) && n != 0)
            aData.emplace_back(OUString(u"preset-sub-type"),
                               orv::Any(PresetSubTypeName(nPresetId, n, nClass)));
        // These two entries are notes for ConvertAnimationNode, which takes them out of the user
        // data again.
        bool bAfterEffect = false;
        if (const auto it = rProps.find(TP_AfterEffect);
            it != rProps.end() && (it->second >>= bAfterEffect))
        {
            aData.emplace_back(OUString(u"after-effect"), orv::Any(bAfterEffect));
            if (bAfterEffect && integerProperty(rProps, TP_Direction, n))
                aData.emplace_back(OUString(u"master-rel"), orv::Any(n));
        }
        // Set in one go, since setUserData replaces what the node had.
        setUserData(xNode, aData);

        if (const orv::Reference<animations::XAnimate> xAnimate{xNode, orv::QUERY}; xAnimate.is())
        {
            OUString aFilter;
            if (const auto it = rProps.find(TP_TimeFilter);
                it != rProps.end() && (it->second >>= aFilter) && !aFilter.isEmpty())
                xAnimate->setTimeFilter(TimeFilterPairs(u16(aFilter)));
        }
        if (const orv::Reference<animations::XAnimateColor> xColor{xNode, orv::QUERY}; xColor.is())
        {
            // For a colour the property is a boolean with the opposite sense of the model's, hence
            // the negation. The same number is an integer on after effects, where it was read
            // above.
            bool bDirection = false;
            if (const auto it = rProps.find(TP_Direction);
                it != rProps.end() && (it->second >>= bDirection))
                xColor->setDirection(!bDirection);
            if (const auto it = rProps.find(TP_ColorSpace); it != rProps.end())
                xColor->setColorInterpolation(asInteger(it->second, n) && n != 0 ? 1 : 0);
        }
    }

    static void FixIterateContainer(const orv::Reference<animations::XIterateContainer>& xIterate)
    {
        // The file gives the interval as a percentage of the effect's length, so the latest end
        // among the children is needed: 10 with an effect ending at 0.5 seconds becomes 0.05
        // seconds.
        double fLargestEnd = 0.0;
        orv::Any aTarget;
        for (const NodeRef& xChild : odfio::GetChildNodes(xIterate))
        {
            double fBegin = 0.0, fDuration = 0.0;
            xChild->getBegin() >>= fBegin;
            xChild->getDuration() >>= fDuration;
            fLargestEnd = std::max(fLargestEnd, fBegin + fDuration);
            if (const orv::Reference<animations::XAnimate> xAnimate{xChild, orv::QUERY};
                xAnimate.is())
            {
                // The first target found moves up to the container, and the children lose theirs,
                // so that the container alone says what is iterated over.
                if (!aTarget.hasValue())
                    aTarget = xAnimate->getTarget();
                xAnimate->setTarget(orv::Any());
            }
        }
        xIterate->setTarget(aTarget);
        xIterate->setIterateInterval(xIterate->getIterateInterval() * fLargestEnd * 0.01);
    }

    static void FixMainSequenceTiming(const NodeRef& xSequence)
    {
        try
        {
            // Every direct child of the main sequence is one step of the show and is made to wait
            // for the next click; the first one may be corrected below.
            const std::vector<NodeRef> aChildren = odfio::GetChildNodes(xSequence);
            for (const NodeRef& xChild : aChildren)
                xChild->setBegin(orv::Any(animations::Event(
                    orv::Any(), animations::EventTrigger::ON_NEXT, orv::Any(), 0)));
            if (aChildren.empty())
                return;
            // A sequence whose first effect starts without a click starts at once.
            const std::vector<NodeRef> aGroups = odfio::GetChildNodes(aChildren.front());
            if (aGroups.empty())
                return;
            // The first effect lies two levels below the first step. If its type is known and is
            // not a click, that step begins at 0, so the effect runs without waiting. If the type
            // is missing, the step goes on waiting for a click.
            const std::vector<NodeRef> aEffects = odfio::GetChildNodes(aGroups.front());
            sal_Int16 nType = 0;
            if (!aEffects.empty() &&
                (userData(aEffects.front()->getUserData(), u"node-type") >>= nType) &&
                nType != animations::EffectNodeType::ON_CLICK)
                aChildren.front()->setBegin(orv::Any(0.0));
        }
        catch (const orv::Exception&)
        {
            // the tree stays as imported
            cppo::logDroppedException();
        }
    }

    static void FixInteractiveSequenceTiming(const NodeRef& xSequence)
    {
        try
        {
            // Moves the start, usually the event on the triggering shape, from the sequence to
            // each of its children, and leaves the sequence without one.
            const orv::Any aBegin = xSequence->getBegin();
            xSequence->setBegin(orv::Any());
            for (const NodeRef& xChild : odfio::GetChildNodes(xSequence))
                xChild->setBegin(aBegin);
        }
        catch (const orv::Exception&)
        {
            // the tree stays as imported
            cppo::logDroppedException();
        }
    }

    void ImportTimeContainer(const RecordNode& rRecord, const NodeRef& xNode)
    {
        ImportTiming(rRecord, xNode);
        for (const RecordNode& c : rRecord.aChildren)
        {
            if (c.nType == RT_TimeIterateData && hasAtom(&c, 20))
            {
                if (const orv::Reference<animations::XIterateContainer> xIterate{xNode, orv::QUERY};
                    xIterate.is())
                {
                    // Four bytes of interval come first, then the type; types other than 1 and 2
                    // become 0. The interval is still a percentage here, and FixIterateContainer
                    // makes seconds of it.
                    const sal_Int32 nType = s32At(c.aBody, 4);
                    xIterate->setIterateType(sal_Int16(nType == 1 ? 1 : nType == 2 ? 2 : 0));
                    xIterate->setIterateInterval(floatAt(c.aBody, 0));
                }
            }
            else if (c.nType == RT_TimeSubEffectContainer &&
                     c.FindChild(RT_TimeCommandBehaviorContainer))
            {
                // A command among the sub-effects is added straight to the container, without
                // passing through ImportContainer and its conversion.
                const NodeRef xCommand = node(u"Command");
                if (const ContainerRef xContainer{xNode, orv::QUERY};
                    xCommand.is() && xContainer.is())
                {
                    ImportBehaviours(c, xCommand);
                    xContainer->appendChild(xCommand);
                }
            }
            else if (c.nType == RT_ExtTimeNodeContainer && c.bContainer)
                ImportContainer(c, xNode);
        }
    }

    // Conditions, modifiers and actions.
    void ImportTiming(const RecordNode& rRecord, const NodeRef& xNode)
    {
        // Instance 1 holds a condition for the start, instance 2 one for the end. Several of a
        // kind are joined into a list, and with none at all the node gets a void value.
        orv::Any aBegin, aEnd;
        for (const RecordNode& c : rRecord.aChildren)
            if (c.nType == RT_TimeConditionContainer && (c.nInstance == 1 || c.nInstance == 2))
                Join(c.nInstance == 1 ? aBegin : aEnd, ImportCondition(c));
        xNode->setBegin(aBegin);
        xNode->setEnd(aEnd);

        for (const RecordNode& c : rRecord.aChildren)
        {
            if (c.nType != RT_TimeModifier || !hasAtom(&c, 8))
                continue;
            // The first number names the modifier, the second carries its value, as a float or as
            // a flag depending on the name. Names not handled here are skipped.
            switch (u32At(c.aBody, 0))
            {
            case 0:
            {
                // The largest float stands for endless repetition, which the model expresses by a
                // void count.
                const float f = floatAt(c.aBody, 4);
                xNode->setRepeatCount(f < FLT_MAX ? orv::Any(double(f)) : orv::Any());
                break;
            }
            case 3:
                xNode->setAcceleration(floatAt(c.aBody, 4));
                break;
            case 4:
                xNode->setDecelerate(floatAt(c.aBody, 4));
                break;
            case 5:
                xNode->setAutoReverse(u32At(c.aBody, 4) != 0);
                break;
            default:
                break;
            }
        }
        // The size is tested before the values are read; the third number equal to 1 makes the
        // node end when all its children have ended.
        if (const RecordNode* pActions = rRecord.FindChild(RT_TimeSequenceData);
            hasAtom(pActions, 20) && atomValues(pActions, 5)[2] == 1)
            xNode->setEndSync(orv::Any(animations::AnimationEndSync::ALL));
    }

    static void Join(orv::Any& rAll, const orv::Any& rOne)
    {
        // The first value is stored as it is, the second turns it into a list of two, and further
        // ones are added to that list. A single condition therefore never ends up inside a
        // sequence.
        if (!rAll.hasValue())
        {
            rAll = rOne;
            return;
        }
        orv::Sequence<orv::Any> aList;
        if (rAll.getValueTypeClass() == orv::TypeClass_SEQUENCE && (rAll >>= aList))
        {
            std::vector<orv::Any> a(aList.begin(), aList.end());
            a.push_back(rOne);
            rAll <<= orv::Sequence<orv::Any>(a.data(), sal_Int32(a.size()));
        }
        else
            rAll <<= orv::Sequence<orv::Any>{rAll, rOne};
    }

    // Gives a plain offset in seconds for a condition without a trigger, and an event for one with
    // a trigger. A delay of 500 and trigger 0 is 0.5; with a trigger the same 0.5 becomes the
    // event's offset.
    orv::Any ImportCondition(const RecordNode& rCondition)
    {
        sal_Int16 nTrigger = 0;
        orv::Any aOffset, aSource;
        for (const RecordNode& c : rCondition.aChildren)
        {
            if (c.nType == RT_TimeCondition && hasAtom(&c, 16))
            {
                const sal_Int32 n = s32At(c.aBody, 4), nDelay = s32At(c.aBody, 12);
                // Triggers outside 0 to 11 count as none, so the condition falls back to its
                // delay.
                nTrigger = sal_Int16(n >= 0 && n <= 11 ? n : 0);
                // A delay of 0 is worth storing only without a trigger, where it means starting at
                // once; an event simply keeps a void offset. A delay of -1 is indefinite and stays
                // void.
                if (nDelay != 0 || nTrigger == 0)
                    aOffset = nDelay == -1 ? orv::Any() : orv::Any(nDelay / 1000.0);
            }
            else if (c.nType == RT_TimeClientVisualElement)
            {
                sal_Int16 nSubItem = 0;
                ImportTargetElement(c, aSource, nSubItem);
            }
        }
        if (nTrigger != 0)
            return orv::Any(animations::Event(aSource, nTrigger, aOffset, 0));
        return aOffset;
    }

    // The shape, paragraph or sound a target element names; -1 when it names none.
    sal_Int32 ImportTargetElement(const RecordNode& rElement, orv::Any& rTarget,
                                  sal_Int16& rSubItem)
    {
        sal_Int32 nResult = -1;
        for (const RecordNode& c : rElement.aChildren)
        {
            if (c.nType != RT_VisualShapeAtom || !hasAtom(&c, 20))
                continue;
            const std::vector<sal_Int32> a = atomValues(&c, 5);
            const sal_Int32 nType = a[0], nRefType = a[1], nId = a[2];
            nResult = nType;
            switch (nRefType)
            {
            // Only this kind of reference can narrow the target down. Type 6 selects sub-item 1,
            // type 8 sub-item 2, and type 2 a paragraph, unless both ends of its range are -1,
            // which means the whole shape.
            case 1:
                if (QdrObject* pObj = maShapes ? maShapes(sal_uInt32(nId)) : nullptr)
                {
                    const ShapeRef xShape(pObj->getOrvShape(), orv::QUERY);
                    rTarget <<= xShape;
                    if (nType == 6)
                        rSubItem = 1;
                    else if (nType == 8)
                        rSubItem = 2;
                    else if (nType == 2 && !(a[3] == -1 && a[4] == -1))
                        TargetParagraph(*pObj, xShape, a[3], rTarget, rSubItem);
                }
                break;
            case 3:
            case 4:
                if (QdrObject* pObj = maShapes ? maShapes(sal_uInt32(nId)) : nullptr)
                    rTarget <<= ShapeRef(pObj->getOrvShape(), orv::QUERY);
                break;
            case 2:
                // A sound is named by its URL; one the file does not hold names nothing.
                if (const OUString aURL = maSounds ? maSounds(sal_uInt32(nId)) : OUString();
                    !aURL.isEmpty())
                    rTarget <<= aURL;
                break;
            default:
                break;
            }
        }
        return nResult;
    }

    // Finds the paragraph that begins at character nStart. When none does, the caller's target,
    // the whole shape, stays in place.
    static void TargetParagraph(QdrObject& rObj, const ShapeRef& xShape, sal_Int32 nStart,
                                orv::Any& rTarget, sal_Int16& rSubItem)
    {
        const OutlinerParaObject* pText = rObj.GetOutlinerParaObject();
        if (!pText)
            return;
        const auto& rParas = pText->GetTextObject().paras();
        std::size_t nPara = 0;
        sal_Int64 nLeft = nStart;
        // Every paragraph counts one more than its text, for the break after it. With "abc" and
        // "de" a start of 4 uses up the 4 characters of the first and stops at paragraph 1; a
        // start of 0 stays at paragraph 0.
        while (nPara < rParas.size() && nLeft >= 1)
            nLeft -= rParas[nPara++].aText.getLength() + 1;
        // The paragraph number is kept in 16 signed bits, so higher ones are not targeted.
        if (nPara < rParas.size() && nPara <= 0x7FFF)
        {
            rTarget <<= animations::ParagraphTarget(xShape, sal_Int16(nPara));
            rSubItem = 2;
        }
    }

    // Sends each behaviour record to the method for its kind. Those methods query the node for the
    // interface they need and do nothing without it, so a record that does not suit the node has
    // no effect.
    void ImportBehaviours(const RecordNode& rRecord, const NodeRef& xNode)
    {
        ImportTiming(rRecord, xNode);
        for (const RecordNode& c : rRecord.aChildren)
            switch (c.nType)
            {
            case RT_TimeAnimateBehaviorContainer:
                ImportAnimate(c, xNode);
                break;
            case RT_TimeColorBehaviorContainer:
                ImportColor(c, xNode);
                break;
            case RT_TimeEffectBehaviorContainer:
                ImportFilter(c, xNode);
                break;
            case RT_TimeMotionBehaviorContainer:
                ImportMotion(c, xNode);
                break;
            case RT_TimeRotationBehaviorContainer:
                ImportTransform(c, xNode, false);
                break;
            case RT_TimeScaleBehaviorContainer:
                ImportTransform(c, xNode, true);
                break;
            case RT_TimeSetBehaviorContainer:
                ImportSet(c, xNode);
                break;
            case RT_TimeCommandBehaviorContainer:
                ImportCommand(c, xNode);
                break;
            default:
                break;
            }
    }

    // Reads the part all behaviours share: target, attribute names and how values add up. It
    // accepts an animation or a command, since both have a target but only the first has the rest.
    void ImportBehaviourContainer(const RecordNode& rRecord, const NodeRef& xNode)
    {
        const orv::Reference<animations::XAnimate> xAnimate(xNode, orv::QUERY);
        orv::Any aTarget;
        sal_Int16 nSubItem = 0;
        bool bClear = false;
        for (const RecordNode& c : rRecord.aChildren)
        {
            if (c.nType == RT_TimeBehavior && xAnimate.is() && hasAtom(&c, 16))
            {
                // The first number is a set of flags saying which of the following fields count; a
                // field whose bit is off is ignored, whatever it holds.
                const std::vector<sal_Int32> a = atomValues(&c, 4);
                if (a[0] & 1)
                    xAnimate->setAdditive(sal_Int16(a[1] >= 1 && a[1] <= 4 ? a[1] : 0));
                if (a[0] & 2)
                    xAnimate->setAccumulate(a[2] == 0);
            }
            else if (c.nType == RT_TimeClientVisualElement)
            {
                ImportTargetElement(c, aTarget, nSubItem);
                if (xAnimate.is())
                    xAnimate->setSubItem(nSubItem);
            }
            else if (c.nType == RT_TimePropertyList)
            {
                const PropertyMap aProps = ReadProperties(&c);
                // A behaviour meant for another runtime loses its target. For an animation this
                // removes it altogether, as ConvertAnimationNode drops animations without a
                // target.
                OUString aContext;
                if (const auto it = aProps.find(TP_RuntimeContext);
                    it != aProps.end() && (it->second >>= aContext) && aContext != u"PPT")
                    bClear = true;
            }
            else if (c.nType == RT_TimeVariantList && xAnimate.is())
                xAnimate->setAttributeName(ImportStringList(c));
        }
        // Done after the loop because the context and the target may come in either order.
        if (bClear)
            aTarget.clear();
        if (xAnimate.is())
            xAnimate->setTarget(aTarget);
        else if (const orv::Reference<animations::XCommand> xCommand{xNode, orv::QUERY};
                 xCommand.is())
            xCommand->setTarget(aTarget);
    }

    static OUString ImportStringList(const RecordNode& rList)
    {
        // Joins the texts with ";", so "ppt_x" and "ppt_y" become "ppt_x;ppt_y". The flag, and not
        // the length, decides on the separator, so an empty first text still keeps its place.
        std::u16string aAll;
        bool bFirst = true;
        for (const RecordNode& c : rList.aChildren)
        {
            orv::Any a;
            OUString aText;
            if (c.nType == RT_TimeVariant && ImportVariant(c, a) && (a >>= aText))
            {
                if (!bFirst)
                    aAll += u';';
                aAll += u16(aText);
                bFirst = false;
            }
        }
        return ou(aAll);
    }

    static void ImportValueList(const RecordNode& rList,
                                const orv::Reference<animations::XAnimate>& xAnimate)
    {
        // Each key is a time record followed by up to two variants belonging to it. One time and
        // one value are added per key even when the variants are missing, so the two lists keep
        // the same length.
        std::vector<double> aTimes;
        std::vector<orv::Any> aValues;
        OUString aFormula;
        const std::vector<RecordNode>& rChildren = rList.aChildren;
        for (std::size_t i = 0; i < rChildren.size(); ++i)
        {
            if (rChildren[i].nType != RT_TimeAnimationValue)
                continue;
            // Key times are stored in thousandths: 500 is 0.5, half of the duration.
            aTimes.push_back(hasAtom(&rChildren[i], 4) ? s32At(rChildren[i].aBody, 0) * 0.001
                                                       : 0.0);
            orv::Any aFirst, aSecond;
            bool bFirst = false, bSecond = false;
            if (i + 1 < rChildren.size() && rChildren[i + 1].nType == RT_TimeVariant)
            {
                bFirst = ImportVariant(rChildren[i + 1], aFirst);
                if (bFirst && i + 2 < rChildren.size() && rChildren[i + 2].nType == RT_TimeVariant)
                    bSecond = ImportVariant(rChildren[i + 2], aSecond);
            }
            OUString aText;
            double f = 0.0;
            const bool bSecondText = bSecond && (aSecond >>= aText);
            // An empty second text counts as none. A number followed by a text is a value and the
            // formula to apply to it, of which the node has just one, so the last wins. Anything
            // else is a true pair.
            if (!bSecond || (bSecondText && aText.isEmpty()))
                aValues.push_back(aFirst);
            else if (bSecondText && aFirst.getValueTypeClass() == orv::TypeClass_DOUBLE &&
                     (aFirst >>= f))
            {
                aValues.push_back(aFirst);
                aFormula = aText;
            }
            else
                aValues.push_back(orv::Any(pairOf(aFirst, aSecond)));
        }
        xAnimate->setKeyTimes(orv::Sequence<double>(aTimes.data(), sal_Int32(aTimes.size())));
        xAnimate->setValues(orv::Sequence<orv::Any>(aValues.data(), sal_Int32(aValues.size())));
        xAnimate->setFormula(aFormula);
    }

    // A pair of values as the component model keeps pairs: their texts joined by ",".
    static OUString pairOf(const orv::Any& rFirst, const orv::Any& rSecond)
    {
        // A text is taken as it is, a number through fixed, and any other type leaves its side
        // empty: 1.5 and 2 give "1.5,2".
        const auto textOf = [](const orv::Any& r) -> std::u16string
        {
            double f = 0.0;
            OUString a;
            if (r >>= a)
                return u16(a);
            if (r >>= f)
                return fixed(f);
            return {};
        };
        return ou(textOf(rFirst) + u"," + textOf(rSecond));
    }

    void ImportAnimate(const RecordNode& rRecord, const NodeRef& xNode)
    {
        const orv::Reference<animations::XAnimate> xAnimate(xNode, orv::QUERY);
        if (!xAnimate.is())
            return;
        for (const RecordNode& c : rRecord.aChildren)
        {
            orv::Any a;
            if (c.nType == RT_TimeBehaviorContainer)
                ImportBehaviourContainer(c, xNode);
            else if (c.nType == RT_TimeAnimateBehavior && hasAtom(&c, 12))
            {
                // The numbers are the calculation mode, the flags and the value type. Bit 8 says
                // the mode counts, and either bit of 0x30 that the value type does.
                const std::vector<sal_Int32> v = atomValues(&c, 3);
                if (v[1] & 8)
                    xAnimate->setCalcMode(sal_Int16(v[0] == 1 ? 1 : 0));
                if (v[1] & 0x30)
                    xAnimate->setValueType(v[2] == 1   ? animations::AnimationValueType::NUMBER
                                           : v[2] == 2 ? animations::AnimationValueType::COLOR
                                                       : animations::AnimationValueType::STRING);
            }
            else if (c.nType == RT_TimeAnimationValueList)
                ImportValueList(c, xAnimate);
            else if (c.nType == RT_TimeVariant && ImportVariant(c, a))
            {
                // The instance tells what the variant is. The values are stored as the file has
                // them; ConvertAnimationNode converts them once the attribute name is known.
                if (c.nInstance == 1)
                    xAnimate->setBy(a);
                else if (c.nInstance == 2)
                    xAnimate->setFrom(a);
                else if (c.nInstance == 3)
                    xAnimate->setTo(a);
            }
        }
    }

    // Builds a colour from a model number and three parts: model 0 is RGB, 1 is HSL with parts up
    // to 255, and 2 takes c1 as a palette index. An unknown model or a colour the palette lacks
    // gives a void value.
    orv::Any MakeColorValue(sal_Int32 nModel, sal_Int32 c1, sal_Int32 c2, sal_Int32 c3) const
    {
        switch (nModel)
        {
        case 0:
            return orv::Any(sal_Int32(c1 * 65536 + c2 * 256 + c3));
        case 1:
            return hslValue(c1, c2, c3);
        case 2:
            // The top byte is masked off, so only the 24 bits of the colour reach the model.
            if (const auto nRgb = maPalette ? maPalette(sal_uInt32(c1)) : std::nullopt)
                return orv::Any(sal_Int32(*nRgb & 0xFFFFFF));
            return {};
        default:
            return {};
        }
    }

    void ImportColor(const RecordNode& rRecord, const NodeRef& xNode)
    {
        const orv::Reference<animations::XAnimateColor> xColor(xNode, orv::QUERY);
        if (!xColor.is())
            return;
        for (const RecordNode& c : rRecord.aChildren)
        {
            if (c.nType == RT_TimeBehaviorContainer)
                ImportBehaviourContainer(c, xNode);
            else if (c.nType == RT_TimeColorBehavior && hasAtom(&c, 52))
            {
                // One number of flags is followed by three colours of four numbers each, 13 in all
                // or 52 bytes. Bit k stands for the colour at 1 + 4 * k: by at 1, from at 5, to at
                // 9.
                const std::vector<sal_Int32> v = atomValues(&c, 13);
                for (int k = 0; k < 3; ++k)
                {
                    if (!(v[0] & (1 << k)))
                        continue;
                    const sal_Int32* p = &v[1 + 4 * k];
                    const orv::Any aValue = MakeColorValue(p[0], p[1], p[2], p[3]);
                    if (k == 0)
                        xColor->setBy(aValue);
                    else if (k == 1)
                        xColor->setFrom(aValue);
                    else
                        xColor->setTo(aValue);
                    // Set for each colour present, so the last one decides, and it replaces what
                    // FillNode took from the property list.
                    xColor->setColorInterpolation(p[0] == 1 ? 1 : 0);
                }
            }
        }
    }

    void ImportFilter(const RecordNode& rRecord, const NodeRef& xNode)
    {
        const orv::Reference<animations::XTransitionFilter> xFilter(xNode, orv::QUERY);
        if (!xFilter.is())
            return;
        // The name counts only if the behaviour atom before it says there is one, so the order of
        // the records matters here.
        bool bFilterNamed = false;
        for (const RecordNode& c : rRecord.aChildren)
        {
            orv::Any a;
            OUString aName;
            if (c.nType == RT_TimeBehaviorContainer)
                ImportBehaviourContainer(c, xNode);
            else if (c.nType == RT_TimeEffectBehavior && hasAtom(&c, 8))
            {
                const std::vector<sal_Int32> v = atomValues(&c, 2);
                if (v[0] & 1)
                    xFilter->setMode(v[1] == 0);
                if (v[0] & 2)
                    bFilterNamed = true;
            }
            else if (c.nType == RT_TimeVariant && c.nInstance == 1 && bFilterNamed &&
                     ImportVariant(c, a) && (a >>= aName))
                if (const TransitionFilter* p = FindTransitionFilter(aName))
                {
                    xFilter->setTransition(p->nType);
                    xFilter->setSubtype(p->nSubtype);
                    xFilter->setDirection(p->bDirection);
                }
        }
    }

    void ImportMotion(const RecordNode& rRecord, const NodeRef& xNode)
    {
        const orv::Reference<animations::XAnimateMotion> xMotion(xNode, orv::QUERY);
        if (!xMotion.is())
            return;
        for (const RecordNode& c : rRecord.aChildren)
        {
            orv::Any a;
            OUString aPath;
            if (c.nType == RT_TimeBehaviorContainer)
                ImportBehaviourContainer(c, xNode);
            else if (c.nType == RT_TimeVariant && ImportVariant(c, a) && (a >>= aPath))
                xMotion->setPath(orv::Any(aPath.replace(u'E', u' ').trim()));
        }
    }

    void ImportTransform(const RecordNode& rRecord, const NodeRef& xNode, bool bScale)
    {
        const orv::Reference<animations::XAnimateTransform> xTransform(xNode, orv::QUERY);
        if (!xTransform.is())
            return;
        // Set before the values, as the service is the same for both kinds and only this number
        // tells scaling, 1, from rotation, 2.
        xTransform->setTransformType(bScale ? 1 : 2);
        for (const RecordNode& c : rRecord.aChildren)
        {
            if (c.nType == RT_TimeBehaviorContainer)
                ImportBehaviourContainer(c, xNode);
            else if (!bScale && c.nType == RT_TimeRotationBehavior && hasAtom(&c, 16))
            {
                // The flags come first, then the angles by, from and to as floats. They are stored
                // as doubles, and only those whose bit is set.
                const sal_Int32 nFlags = s32At(c.aBody, 0);
                if (nFlags & 1)
                    xTransform->setBy(orv::Any(double(floatAt(c.aBody, 4))));
                if (nFlags & 2)
                    xTransform->setFrom(orv::Any(double(floatAt(c.aBody, 8))));
                if (nFlags & 4)
                    xTransform->setTo(orv::Any(double(floatAt(c.aBody, 12))));
            }
            else if (bScale && c.nType == RT_TimeScaleBehavior && hasAtom(&c, 28))
            {
                const sal_Int32 nFlags = s32At(c.aBody, 0);
                // Reads two neighbouring percentages, one per axis, as a pair of factors: 150 and
                // 100 become "1.5,1".
                const auto pair = [&c](std::size_t n)
                {
                    return orv::Any(pairOf(orv::Any(floatAt(c.aBody, n) * 0.01),
                                           orv::Any(floatAt(c.aBody, n + 4) * 0.01)));
                };
                if (nFlags & 2)
                    xTransform->setFrom(pair(12));
                if (nFlags & 4)
                    xTransform->setTo(pair(20));
                // Handled last on purpose: without a start value the "by" is the size to end at,
                // so it is set as the end and replaces one set just above. With a start value it
                // remains a relative change.
                if (nFlags & 1)
                {
                    if (nFlags & 2)
                        xTransform->setBy(pair(4));
                    else
                        xTransform->setTo(pair(4));
                }
            }
        }
    }

    void ImportSet(const RecordNode& rRecord, const NodeRef& xNode)
    {
        const orv::Reference<animations::XAnimateSet> xSet(xNode, orv::QUERY);
        if (!xSet.is())
            return;
        // If there are several variants, the last one readable is the value that is set.
        for (const RecordNode& c : rRecord.aChildren)
        {
            orv::Any a;
            if (c.nType == RT_TimeBehaviorContainer)
                ImportBehaviourContainer(c, xNode);
            else if (c.nType == RT_TimeVariant && ImportVariant(c, a))
                xSet->setTo(a);
        }
    }

    void ImportCommand(const RecordNode& rRecord, const NodeRef& xNode)
    {
        const orv::Reference<animations::XCommand> xCommand(xNode, orv::QUERY);
        if (!xCommand.is())
            return;
        // Flags and text are gathered first, so their order in the record does not matter.
        sal_Int32 nFlags = 0;
        orv::Any aValue;
        for (const RecordNode& c : rRecord.aChildren)
        {
            orv::Any a;
            if (c.nType == RT_TimeBehaviorContainer)
                ImportBehaviourContainer(c, xNode);
            else if (c.nType == RT_TimeCommandBehavior && hasAtom(&c, 8))
                nFlags = s32At(c.aBody, 0);
            else if (c.nType == RT_TimeVariant && ImportVariant(c, a))
                aValue = a;
        }
        // Neither bit set means there is no type or no text to go by, and the command stays at its
        // default.
        if (!(nFlags & 3))
            return;
        OUString aText;
        aValue >>= aText;
        const std::u16string a = u16(aText);
        std::vector<beans::NamedValue> aParameters;
        // Stays 0 for a text that is none of the known commands; the text then goes along whole as
        // the parameter "UserDefined".
        sal_Int16 nCommand = 0;
        if (a == u"onstopaudio")
            nCommand = 5;
        else if (a == u"play")
            nCommand = 2;
        else if (a.rfind(u"playFrom", 0) == 0)
        {
            nCommand = 2;
            // "playFrom(seconds)": the number with "." for decimals and "," grouping.
            if (a.size() > 10)
            {
                // Takes what stands between the brackets and drops the grouping commas:
                // "playFrom(1,234.5)" gives 1234.5.
                std::string aNumber;
                bool bAscii = true;
                for (char16_t ch : a.substr(9, a.size() - 10))
                {
                    if (ch > 0x7F)
                        bAscii = false;
                    else if (ch != u',')
                        aNumber += char(ch);
                }
                double f = 0.0;
                const auto r = std::from_chars(aNumber.data(), aNumber.data() + aNumber.size(), f);
                // The number must fill the brackets completely. If it does not, the medium still
                // plays, only without a starting time.
                if (bAscii && !aNumber.empty() && r.ec == std::errc() &&
                    r.ptr == aNumber.data() + aNumber.size())
                    aParameters.emplace_back(OUString(u"MediaTime"), orv::Any(f));
            }
        }
        else if (a == u"togglePause")
            nCommand = 3;
        else if (a == u"stop")
            nCommand = 4;
        else
            aParameters.emplace_back(OUString(u"UserDefined"), orv::Any(aText));
        xCommand->setCommand(nCommand);
        if (!aParameters.empty())
            xCommand->setParameter(orv::Any(orv::Sequence<beans::NamedValue>(
                aParameters.data(), sal_Int32(aParameters.size()))));
    }

    void ImportAudio(const RecordNode& rRecord, const NodeRef& xNode)
    {
        const orv::Reference<animations::XAudio> xAudio(xNode, orv::QUERY);
        if (!xAudio.is())
            return;
        // Imports repetition and the other modifiers along with the conditions; the start and end
        // it sets are cleared again below.
        ImportTiming(rRecord, xNode);
        for (const RecordNode& c : rRecord.aChildren)
            if (c.nType == RT_TimeClientVisualElement)
            {
                orv::Any aSource;
                sal_Int16 nSubItem = 0;
                ImportTargetElement(c, aSource, nSubItem);
                // A sound the file does not hold leaves the source void.
                xAudio->setSource(aSource);
            }
        // The sound gets no start or end condition of its own, whatever the record says.
        xAudio->setBegin(orv::Any());
        xAudio->setEnd(orv::Any());
    }

    // Turns a finished behaviour node from the file's names and values into the model's. True
    // means the caller should append it. False means it has nothing to act on, cannot be expressed
    // or is an after effect kept for later.
    bool ConvertAnimationNode(const NodeRef& xNode, const NodeRef& xParent)
    {
        const orv::Reference<animations::XAnimate> xAnimate(xNode, orv::QUERY);
        // Nodes that are no animations, such as commands, have no attribute to convert.
        if (!xAnimate.is())
            return true;
        if (!xAnimate->getTarget().hasValue())
            return false;
        const sal_Int16 nType = xNode->getType();
        if (nType == animations::AnimationNodeType::TRANSITIONFILTER)
            return true;
        if (nType == animations::AnimationNodeType::SET &&
            xAnimate->getAttributeName() == u"fill.on")
            return false;
        ValueConversion eConversion = VC::None;
        OUString aName = xAnimate->getAttributeName();
        // Motion and transformation are defined by the node type, so they carry no attribute name
        // and their values stay as they were read.
        if (nType == animations::AnimationNodeType::ANIMATEMOTION ||
            nType == animations::AnimationNodeType::ANIMATETRANSFORM)
            aName = OUString();
        else
            for (const AttributeRow& r : ATTRIBUTES)
                if (aName == r.pFile)
                {
                    aName = OUString(r.pName);
                    eConversion = r.eConversion;
                    break;
                }
        xAnimate->setAttributeName(aName);
        if (eConversion != VC::None)
        {
            using Getter = orv::Any (animations::XAnimate::*)();
            using Setter = void (animations::XAnimate::*)(const orv::Any&);
            // Pairs of getter and setter let the three single values share one loop. Void values
            // are passed over, and a value is written back only if it was converted.
            static const std::pair<Getter, Setter> VALUES[] = {
                {&animations::XAnimate::getFrom, &animations::XAnimate::setFrom},
                {&animations::XAnimate::getBy, &animations::XAnimate::setBy},
                {&animations::XAnimate::getTo, &animations::XAnimate::setTo}};
            for (const auto& [pGet, pSet] : VALUES)
                if (orv::Any a = (xAnimate.get()->*pGet)();
                    a.hasValue() && ConvertAnimationValue(eConversion, a))
                    (xAnimate.get()->*pSet)(a);
            orv::Sequence<orv::Any> aValues = xAnimate->getValues();
            if (aValues.getLength() > 0)
            {
                // All elements go into the new list, converted or not, so it still matches the key
                // times one to one.
                std::vector<orv::Any> aNew(aValues.begin(), aValues.end());
                for (orv::Any& a : aNew)
                    ConvertAnimationValue(eConversion, a);
                xAnimate->setValues(orv::Sequence<orv::Any>(aNew.data(), sal_Int32(aNew.size())));
            }
            // Formulas use the same names for position and size as values do, with or without the
            // "#".
            if (OUString aFormula = xAnimate->getFormula(); ConvertMeasureNames(aFormula))
                xAnimate->setFormula(aFormula);
        }

        const orv::Sequence<beans::NamedValue> aData = xNode->getUserData();
        bool bAfterEffect = false;
        sal_Int32 nMasterRel = 0;
        userData(aData, u"after-effect") >>= bAfterEffect;
        userData(aData, u"master-rel") >>= nMasterRel;
        // Rebuilds the user data without the two notes FillNode left, and writes it only if one of
        // them was there.
        std::vector<beans::NamedValue> aKept;
        for (const beans::NamedValue& r : aData)
            if (r.Name != u"after-effect" && r.Name != u"master-rel")
                aKept.push_back(r);
        if (aKept.size() != std::size_t(aData.getLength()))
            setUserData(xNode, aKept);
        if (!bAfterEffect)
            return true;
        // Unless the relation is 2, the after effect starts when its parent ends.
        if (nMasterRel != 2)
            xNode->setBegin(orv::Any(animations::Event(
                orv::Any(xParent), animations::EventTrigger::END_EVENT, orv::Any(), 0)));
        // Returning false here does not lose the node: it is recorded with its parent, and Import
        // hands it to ProcessAfterEffectNode.
        maAfterEffects.push_back({xNode, xParent, nMasterRel == 2});
        return false;
    }
};

TimeNodeImporter::TimeNodeImporter(ShapeLookup aShapes, PaletteLookup aPalette, SoundLookup aSounds)
    : mpImpl(std::make_unique<Impl>())
{
    mpImpl->maShapes = std::move(aShapes);
    mpImpl->maPalette = std::move(aPalette);
    mpImpl->maSounds = std::move(aSounds);
}

// Defined here because destroying the unique_ptr needs the complete Impl, which only this source
// file has.
TimeNodeImporter::~TimeNodeImporter() = default;

// Imports the tree into the page's existing root node. False means only that the page has no such
// node; an import broken off by an exception still returns true with the part that was built.
bool TimeNodeImporter::Import(QdPage& rPage, const RecordNode& rTree)
{
    mpImpl->mxRoot = rPage.getAnimationNode();
    if (!mpImpl->mxRoot.is())
        return false;
    // The importer may serve several pages, and after effects of an earlier one must not be
    // applied again.
    mpImpl->maAfterEffects.clear();
    try
    {
        mpImpl->ImportContainer(rTree, NodeRef());
        // After effects need the finished tree, so they wait for the whole walk. If it throws,
        // none of them is processed.
        for (const qd::AfterEffectNode& r : mpImpl->maAfterEffects)
            qd::ProcessAfterEffectNode(r);
    }
    catch (const orv::Exception&)
    {
        // A node the model refuses (a child placed twice) ends the tree where it was.
        cppo::logDroppedException();
    }
    rPage.setAnimationNode(mpImpl->mxRoot);
    return true;
}

} // namespace qd::ppt
