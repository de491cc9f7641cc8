// Reads animation trees in the OpenDocument animation vocabulary into animation nodes.
#include <odfio/animimport.hxx>
#include <odfio/services.hxx>
#include <odfio/transitionnames.hxx>

#include <com/tav/quor/animations/AnimationEndSync.hxx>
#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/Event.hxx>
#include <com/tav/quor/animations/Timing.hxx>
#include <com/tav/quor/animations/EventTrigger.hxx>
#include <com/tav/quor/animations/ShapeAnimationSubType.hxx>
#include <com/tav/quor/animations/XAnimate.hxx>
#include <com/tav/quor/animations/XAnimateColor.hxx>
#include <com/tav/quor/animations/XAnimateMotion.hxx>
#include <com/tav/quor/animations/XAnimateTransform.hxx>
#include <com/tav/quor/animations/XAudio.hxx>
#include <com/tav/quor/animations/XCommand.hxx>
#include <com/tav/quor/animations/XIterateContainer.hxx>
#include <com/tav/quor/animations/XTimeContainer.hxx>
#include <com/tav/quor/animations/XTransitionFilter.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/TypeClass.hxx>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <vector>

namespace odfio
{
namespace
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
using NodeRef = orv::Reference<animations::XAnimationNode>;
using rtl::OUString;

using ns::ANIMATION;

// One row ties an element's local name to the service that makes its node and to the type number
// that node reports. Import looks rows up by element and export by type, so a new kind needs all
// three values to survive both directions.
struct ElementKind
{
    const char* pElement;
    const char16_t* pService;
    sal_Int16 nType;
};

// clang-format off
constexpr ElementKind ELEMENT_KINDS[] = {
    {"par", u"com.tav.quor.animations.ParallelTimeContainer", animations::AnimationNodeType::PAR},
    {"seq", u"com.tav.quor.animations.SequenceTimeContainer", animations::AnimationNodeType::SEQ},
    {"set", u"com.tav.quor.animations.AnimateSet", animations::AnimationNodeType::SET},
    {"animate", u"com.tav.quor.animations.Animate", animations::AnimationNodeType::ANIMATE},
    {"transitionFilter", u"com.tav.quor.animations.TransitionFilter",
     animations::AnimationNodeType::TRANSITIONFILTER},
    {"iterate", u"com.tav.quor.animations.IterateContainer", animations::AnimationNodeType::ITERATE},
    {"animateMotion", u"com.tav.quor.animations.AnimateMotion",
     animations::AnimationNodeType::ANIMATEMOTION},
    {"animateColor", u"com.tav.quor.animations.AnimateColor",
     animations::AnimationNodeType::ANIMATECOLOR},
    {"animateTransform", u"com.tav.quor.animations.AnimateTransform",
     animations::AnimationNodeType::ANIMATETRANSFORM},
    {"audio", u"com.tav.quor.animations.Audio", animations::AnimationNodeType::AUDIO},
    {"command", u"com.tav.quor.animations.Command", animations::AnimationNodeType::COMMAND},
};
// clang-format on

const ElementKind* kindOfElement(std::string_view aNamespace, std::string_view aLocal)
{
    // The namespace is compared before the name, so a "set" or "audio" from another vocabulary
    // gives null and is treated as an unknown element.
    if (aNamespace != ANIMATION)
        return nullptr;
    for (const ElementKind& r : ELEMENT_KINDS)
        if (aLocal == r.pElement)
            return &r;
    return nullptr;
}

// The way back for export. A type without a row gives null, and exportNode then leaves out that
// node together with its children.
const ElementKind* kindOfNode(sal_Int16 nType)
{
    for (const ElementKind& r : ELEMENT_KINDS)
        if (r.nType == nType)
            return &r;
    return nullptr;
}

// A number of the animation API and its spelling in the file. The tables below serve reading
// through tokenValue and writing through tokenName, so within a table both numbers and names have
// to be unique; the first match wins.
struct Token
{
    sal_Int16 nValue;
    const char* pName;
};

// clang-format off
constexpr Token NODE_TYPES[] = {
    {0, "default"}, {1, "on-click"}, {2, "with-previous"}, {3, "after-previous"},
    {4, "main-sequence"}, {5, "timing-root"}, {6, "interactive-sequence"},
};
constexpr Token PRESET_CLASSES[] = {
    {0, "custom"}, {1, "entrance"}, {2, "exit"}, {3, "emphasis"}, {4, "motion-path"},
    {5, "ole-action"}, {6, "media-call"},
};
// Value 0 can be read by its name, but writeTiming leaves it out, so a node with the default fill
// gets no attribute.
constexpr Token FILLS[] = {
    {0, "default"}, {1, "remove"}, {2, "freeze"}, {3, "hold"}, {4, "transition"}, {5, "auto"},
};
constexpr Token SUB_ITEMS[] = {
    {animations::ShapeAnimationSubType::AS_WHOLE, "whole"},
    {animations::ShapeAnimationSubType::ONLY_BACKGROUND, "background"},
    {animations::ShapeAnimationSubType::ONLY_TEXT, "text"},
};
constexpr Token END_SYNCS[] = {
    {animations::AnimationEndSync::FIRST, "first"}, {animations::AnimationEndSync::LAST, "last"},
    {animations::AnimationEndSync::ALL, "all"}, {animations::AnimationEndSync::MEDIA, "media"},
};
constexpr Token CALC_MODES[] = {{0, "discrete"}, {1, "linear"}, {2, "paced"}, {3, "spline"}};
constexpr Token ADDITIVES[] = {
    {0, "base"}, {1, "sum"}, {2, "replace"}, {3, "multiply"}, {4, "none"},
};
constexpr Token ITERATE_TYPES[] = {{0, "by-paragraph"}, {1, "by-word"}, {2, "by-letter"}};
constexpr Token COLOR_INTERPOLATIONS[] = {{0, "rgb"}, {1, "hsl"}};
constexpr Token TRANSFORM_TYPES[] = {
    {0, "translate"}, {1, "scale"}, {2, "rotate"}, {3, "skewX"}, {4, "skewY"},
};
// Unlike the tables whose value 0 is left out on writing, value 0 is written here too, as
// "custom".
constexpr Token COMMANDS[] = {
    {0, "custom"}, {1, "verb"}, {2, "play"}, {3, "toggle-pause"}, {4, "stop"}, {5, "stop-audio"},
};
// clang-format on

// The stored attribute names and the names the animated shapes' properties have.
constexpr std::pair<const char*, const char16_t*> ATTRIBUTE_NAMES[] = {
    {"visibility", u"Visibility"},
    {"opacity", u"Opacity"},
    {"x", u"X"},
    {"y", u"Y"},
    {"width", u"Width"},
    {"height", u"Height"},
    {"rotate", u"Rotate"},
    {"color", u"Color"},
    {"fill-color", u"FillColor"},
    {"line-color", u"LineColor"},
    {"char-color", u"CharColor"},
};

// The comparison is exact and case-sensitive. On a miss r keeps its old value, so callers must
// look at the result before they use it; the readers do so with && in the same condition.
template <std::size_t N> bool tokenValue(const Token (&rTable)[N], std::string_view a, sal_Int16& r)
{
    for (const Token& t : rTable)
        if (a == t.pName)
        {
            r = t.nValue;
            return true;
        }
    return false;
}

// Null for a number the table doesn't hold. Callers then leave out the attribute instead of
// writing a name that tokenValue could not read back.
template <std::size_t N> const char* tokenName(const Token (&rTable)[N], sal_Int16 nValue)
{
    for (const Token& t : rTable)
        if (t.nValue == nValue)
            return t.pName;
    return nullptr;
}

OUString ustr(std::string_view a)
{
    return OUString::fromUtf8(std::string(a));
}

std::string utf8(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

// "2.5s", "2.5" or "250ms" as seconds.
bool parseSeconds(std::string_view a, double& rSeconds)
{
    double fScale = 1.0;
    // "ms" has to be tested before "s", since "250ms" ends in both: cutting just the "s" would
    // leave "250m", which is no number. With the suffix gone, 250 * 0.001 gives 0.25.
    if (a.size() > 2 && a.substr(a.size() - 2) == "ms")
    {
        a.remove_suffix(2);
        fScale = 0.001;
    }
    else if (!a.empty() && a.back() == 's')
        a.remove_suffix(1);
    double f = 0.0;
    const auto aResult = std::from_chars(a.data(), a.data() + a.size(), f);
    // The number must fill the whole rest of the text, so "2.5x" and an empty text fail. rSeconds
    // is written after this check and thus keeps its value on failure.
    if (aResult.ec != std::errc() || aResult.ptr != a.data() + a.size())
        return false;
    rSeconds = f * fScale;
    return true;
}

// An ISO 8601 duration ("PT0.05S", "P0DT0H1M2.5S") as seconds.
bool parseIsoDuration(std::string_view a, double& rSeconds)
{
    // The shortest form with a value has three characters, such as "P1D".
    if (a.size() < 3 || a.front() != 'P')
        return false;
    a.remove_prefix(1);
    double fTotal = 0.0;
    bool bTime = false, bAny = false;
    while (!a.empty())
    {
        // The first T switches from the date part to the time part. A second one is not taken here
        // and fails below as a missing number.
        if (a.front() == 'T' && !bTime)
        {
            bTime = true;
            a.remove_prefix(1);
            continue;
        }
        double f = 0.0;
        const auto aResult = std::from_chars(a.data(), a.data() + a.size(), f);
        // A number that runs to the end of the text has no unit. Refusing it here also keeps the
        // next line from reading behind the text.
        if (aResult.ec != std::errc() || aResult.ptr == a.data() + a.size() || f < 0.0)
            return false;
        const char cUnit = *aResult.ptr;
        // The units depend on the part they stand in: D counts before the T, while H, M and S
        // count after it. So "P1M" is refused rather than read as a minute, and "P0DT0H1M2.5S"
        // adds up to 0 + 0 + 60 + 2.5 = 62.5.
        if (cUnit == 'D' && !bTime)
            fTotal += f * 86400.0;
        else if (cUnit == 'H' && bTime)
            fTotal += f * 3600.0;
        else if (cUnit == 'M' && bTime)
            fTotal += f * 60.0;
        else if (cUnit == 'S' && bTime)
            fTotal += f;
        else
            return false;
        bAny = true;
        // Drops the digits just read and the one letter of their unit.
        a.remove_prefix(std::size_t(aResult.ptr - a.data()) + 1);
    }
    if (!bAny)
        return false;
    rSeconds = fTotal;
    return true;
}

// The parts of a ";"-separated list, as they stand.
std::vector<std::string_view> splitList(std::string_view a)
{
    // The parts are views into the caller's text and must not outlive it. Empty parts are kept:
    // "1;;3" gives three parts, and an empty text gives one empty part.
    std::vector<std::string_view> aParts;
    for (std::size_t nStart = 0;;)
    {
        const std::size_t nEnd = a.find(';', nStart);
        // Without a further separator nEnd is npos, which as a length means the rest of the text.
        // Otherwise the length is the distance from the start: for "0;1" the first part starts at
        // 0 and has length 1.
        aParts.push_back(a.substr(nStart, nEnd == std::string_view::npos ? nEnd : nEnd - nStart));
        if (nEnd == std::string_view::npos)
            return aParts;
        nStart = nEnd + 1;
    }
}

std::string formatNumber(double f)
{
    // Without a format or precision std::to_chars writes the shortest text that std::from_chars
    // turns back into the same double, and it doesn't depend on the locale. That takes at most 24
    // characters, so the buffer suffices.
    char aBuf[32];
    const auto aResult = std::to_chars(aBuf, aBuf + sizeof aBuf, f);
    return std::string(aBuf, aResult.ptr);
}

bool parseColor(std::string_view a, sal_Int32& rColor)
{
    // Exactly "#" and six hex digits. After this check std::stoul can't throw, and the largest
    // result, 0xFFFFFF, fits the signed 32-bit colour. The output stays untouched when the text is
    // refused.
    if (a.size() != 7 || a[0] != '#' ||
        !std::all_of(a.begin() + 1, a.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return false;
    rColor = sal_Int32(std::stoul(std::string(a.substr(1)), nullptr, 16));
    return true;
}

// A value of to, from or by: a number, else the text as it stands.
orv::Any parseValue(std::string_view a)
{
    // "0.5" becomes the double 0.5, whereas "0.5cm" stays text because the number doesn't reach
    // its end. An empty text stays an empty text and does not turn into 0.
    double f = 0.0;
    const auto aResult = std::from_chars(a.data(), a.data() + a.size(), f);
    if (!a.empty() && aResult.ec == std::errc() && aResult.ptr == a.data() + a.size())
        return orv::Any(f);
    return orv::Any(ustr(a));
}

std::string formatColor(sal_Int32 nColor)
{
    // Seven characters and the closing null. Masking to 24 bits keeps the result at six digits, so
    // the buffer is filled exactly: 255 gives "#0000ff".
    char aBuf[8];
    std::snprintf(aBuf, sizeof aBuf, "#%06x", unsigned(nColor) & 0xFFFFFFu);
    return aBuf;
}

// A colour animation's value: "#rrggbb" as a colour, other forms (hsl(...)) as text.
orv::Any parseColorValue(std::string_view a)
{
    sal_Int32 nColor = 0;
    if (parseColor(a, nColor))
        return orv::Any(nColor);
    return orv::Any(ustr(a));
}

std::string formatColorValue(const orv::Any& rValue)
{
    sal_Int32 nColor = 0;
    // parseColorValue stores a colour as a 32-bit integer, and this asks for just that type.
    // Values of other types go on to the text case, and what is neither gives an empty string,
    // which the single-value attributes take as nothing to write.
    if (rValue.getValueTypeClass() == orv::TypeClass_LONG && (rValue >>= nColor))
        return formatColor(nColor);
    OUString a;
    if (rValue >>= a)
        return utf8(a);
    return {};
}

// Tries a number, then text, then a truth value. An empty result stands for a value with no stored
// form, which callers use to leave out the attribute.
std::string formatValue(const orv::Any& rValue)
{
    double f = 0.0;
    if (rValue >>= f)
        return formatNumber(f);
    OUString a;
    if (rValue >>= a)
        return utf8(a);
    bool b = false;
    if (rValue >>= b)
        return b ? "visible" : "hidden";
    return {};
}

void addUserData(std::vector<beans::NamedValue>& rData, const char16_t* pName, orv::Any aValue)
{
    rData.emplace_back(OUString(pName), std::move(aValue));
}

// Stands for the show's next step in both begin and end, for reading as well as for writing.
constexpr std::string_view NEXT_STEP = "next";
// a repeat that lasts as long as the slide
constexpr std::string_view INDEFINITE = "indefinite";
constexpr std::string_view END_SUFFIX = ".end";

// "id.end": the id of the node whose end starts this one; empty for another begin.
std::string_view endSourceId(std::string_view a)
{
    // The text must be longer than the suffix, so ".end" alone names no node. "a1.end" gives "a1",
    // as a view into the argument.
    if (a.size() > END_SUFFIX.size() && a.substr(a.size() - END_SUFFIX.size()) == END_SUFFIX)
        return a.substr(0, a.size() - END_SUFFIX.size());
    return {};
}

orv::Any parseBegin(std::string_view a, const AnimationTargetResolver& rResolver)
{
    // Tried in turn: a time, the next step, a click on a shape. A begin of the form "id.end" fits
    // none of them and gives an empty value; startElement notes it separately, and endElement puts
    // in the event once the nodes are known.
    double f = 0.0;
    if (parseSeconds(a, f))
        return orv::Any(f);
    if (a == NEXT_STEP)
        return orv::Any(
            animations::Event(orv::Any(), animations::EventTrigger::ON_NEXT, orv::Any(), 0));
    constexpr std::string_view CLICK = ".click";
    // A click needs a resolver that turns the shape's id into an object. Without one, or when it
    // finds nothing, the begin stays empty.
    if (rResolver && a.size() > CLICK.size() && a.substr(a.size() - CLICK.size()) == CLICK)
    {
        const orv::Any aSource = rResolver(std::string(a.substr(0, a.size() - CLICK.size())));
        if (aSource.hasValue())
        {
            animations::Event aEvent;
            aEvent.Source = aSource;
            aEvent.Trigger = animations::EventTrigger::ON_CLICK;
            return orv::Any(aEvent);
        }
    }
    return {};
}

void readTiming(const NodeRef& xNode, const SaxAttributes& rAttribs,
                const AnimationTargetResolver& rResolver)
{
    // f and n are shared by the reads below. That works because the parsers store a value just
    // when they succeed, and each setter runs under that success. A value that can't be read
    // leaves the node as the factory made it, except for begin, which is set even when empty.
    double f = 0.0;
    sal_Int16 n = 0;
    if (const std::string* p = rAttribs.Find(ns::SMIL, "begin"))
        xNode->setBegin(parseBegin(*p, rResolver));
    if (const std::string* p = rAttribs.Find(ns::SMIL, "dur"); p && parseSeconds(*p, f))
        xNode->setDuration(orv::Any(f));
    if (const std::string* p = rAttribs.Find(ns::SMIL, "end"); p && parseSeconds(*p, f))
        xNode->setEnd(orv::Any(f));
    else if (p && *p == NEXT_STEP)
        xNode->setEnd(orv::Any(
            animations::Event(orv::Any(), animations::EventTrigger::ON_NEXT, orv::Any(), 0)));
    if (const std::string* p = rAttribs.Find(ns::SMIL, "fill"); p && tokenValue(FILLS, *p, n))
        xNode->setFill(n);
    if (const std::string* p = rAttribs.Find(ns::SMIL, "accelerate"); p && parseSeconds(*p, f))
        xNode->setAcceleration(f);
    if (const std::string* p = rAttribs.Find(ns::SMIL, "decelerate"); p && parseSeconds(*p, f))
        xNode->setDecelerate(f);
    if (const std::string* p = rAttribs.Find(ns::SMIL, "autoReverse"))
        xNode->setAutoReverse(*p == "true");
    // The count is a plain number, read with the parser for times; the word for an endless repeat
    // becomes an enum value instead of a number. writeTiming tells the two apart again by type.
    if (const std::string* p = rAttribs.Find(ns::SMIL, "repeatCount"); p && parseSeconds(*p, f))
        xNode->setRepeatCount(orv::Any(f));
    else if (p && *p == INDEFINITE)
        xNode->setRepeatCount(orv::Any(animations::Timing_INDEFINITE));
    if (const std::string* p = rAttribs.Find(ns::SMIL, "endsync");
        p && tokenValue(END_SYNCS, *p, n))
        xNode->setEndSync(orv::Any(n));

    // setUserData takes the whole sequence, so the entries are gathered first and set in one call.
    // The names used here are the ones writeTiming looks for; a master is not known yet and is
    // added by endElement.
    std::vector<beans::NamedValue> aData;
    if (const std::string* p = rAttribs.Find(ns::PRESENTATION, "node-type");
        p && tokenValue(NODE_TYPES, *p, n))
        addUserData(aData, u"node-type", orv::Any(n));
    if (const std::string* p = rAttribs.Find(ns::PRESENTATION, "preset-id"))
        addUserData(aData, u"preset-id", orv::Any(ustr(*p)));
    if (const std::string* p = rAttribs.Find(ns::PRESENTATION, "preset-sub-type"))
        addUserData(aData, u"preset-sub-type", orv::Any(ustr(*p)));
    if (const std::string* p = rAttribs.Find(ns::PRESENTATION, "preset-class");
        p && tokenValue(PRESET_CLASSES, *p, n))
        addUserData(aData, u"preset-class", orv::Any(n));
    if (const std::string* p = rAttribs.Find(ns::PRESENTATION, "preset-property"))
        addUserData(aData, u"preset-property", orv::Any(ustr(*p)));
    // The whole text must be a number of 0 or more: "7" is kept, while "7a" and "-1" add no entry.
    // On writing, a negative group likewise counts as no group.
    if (const std::string* p = rAttribs.Find(ns::PRESENTATION, "group-id"))
    {
        sal_Int32 nGroup = 0;
        const auto aResult = std::from_chars(p->data(), p->data() + p->size(), nGroup);
        if (aResult.ec == std::errc() && aResult.ptr == p->data() + p->size() && nGroup >= 0)
            addUserData(aData, u"group-id", orv::Any(nGroup));
    }
    // only its presence counts
    if (const std::string* p = rAttribs.Find(ns::PRESENTATION, "text-only"); p && *p == "true")
        addUserData(aData, u"text-only", orv::Any(true));
    // With nothing gathered the node's user data is left as it is.
    if (!aData.empty())
        xNode->setUserData(orv::Sequence<beans::NamedValue>(aData.data(), sal_Int32(aData.size())));
}

void readAnimate(const orv::Reference<animations::XAnimate>& xAnimate,
                 const SaxAttributes& rAttribs, const AnimationTargetResolver& rResolver)
{
    sal_Int16 n = 0;
    // The target is an object outside the tree, so it depends on the caller's resolver. Without a
    // resolver the node keeps the target it was made with.
    if (const std::string* p = rAttribs.Find(ns::SMIL, "targetElement"); p && rResolver)
        xAnimate->setTarget(rResolver(*p));
    if (const std::string* p = rAttribs.Find(ANIMATION, "sub-item");
        p && tokenValue(SUB_ITEMS, *p, n))
        xAnimate->setSubItem(n);
    // Known names are turned into property names, such as "fill-color" into "FillColor". Others
    // pass through unchanged, and writeAnimate does the same in reverse, so an unknown name
    // survives import and export.
    if (const std::string* p = rAttribs.Find(ns::SMIL, "attributeName"))
    {
        OUString aName = ustr(*p);
        for (const auto& [pStored, pName] : ATTRIBUTE_NAMES)
            if (*p == pStored)
                aName = pName;
        xAnimate->setAttributeName(aName);
    }
    // Colour nodes read "#ff0000" as an integer, while other nodes would keep it as text. The
    // choice is made once and holds for to, from, by and the parts of values; writeAnimate picks
    // its formatter by the same test.
    const orv::Reference<animations::XAnimateColor> xColor(xAnimate, orv::QUERY);
    const auto value = xColor.is() ? &parseColorValue : &parseValue;
    if (const std::string* p = rAttribs.Find(ns::SMIL, "to"))
        xAnimate->setTo(value(*p));
    if (const std::string* p = rAttribs.Find(ns::SMIL, "from"))
        xAnimate->setFrom(value(*p));
    if (const std::string* p = rAttribs.Find(ns::SMIL, "by"))
        xAnimate->setBy(value(*p));
    // Positions matter, so empty parts stay in the list as empty texts instead of being dropped.
    if (const std::string* p = rAttribs.Find(ns::SMIL, "values"))
    {
        std::vector<orv::Any> aValues;
        for (std::string_view aPart : splitList(*p))
            aValues.push_back(value(aPart));
        xAnimate->setValues(orv::Sequence<orv::Any>(aValues.data(), sal_Int32(aValues.size())));
    }
    // The list is taken whole or not at all. Dropping just the bad part of "0;x;1" would shift the
    // later times against their values.
    if (const std::string* p = rAttribs.Find(ns::SMIL, "keyTimes"))
    {
        std::vector<double> aTimes;
        for (std::string_view aPart : splitList(*p))
        {
            double f = 0.0;
            const auto aResult = std::from_chars(aPart.data(), aPart.data() + aPart.size(), f);
            if (aResult.ec != std::errc() || aResult.ptr != aPart.data() + aPart.size())
            {
                aTimes.clear(); // a list with a part that is no number means nothing
                break;
            }
            aTimes.push_back(f);
        }
        if (!aTimes.empty())
            xAnimate->setKeyTimes(orv::Sequence<double>(aTimes.data(), sal_Int32(aTimes.size())));
    }
    if (const std::string* p = rAttribs.Find(ns::SMIL, "calcMode");
        p && tokenValue(CALC_MODES, *p, n))
        xAnimate->setCalcMode(n);
    if (const std::string* p = rAttribs.Find(ANIMATION, "formula"))
        xAnimate->setFormula(ustr(*p));
    if (const std::string* p = rAttribs.Find(ns::SMIL, "additive");
        p && tokenValue(ADDITIVES, *p, n))
        xAnimate->setAdditive(n);
    if (const std::string* p = rAttribs.Find(ns::SMIL, "accumulate"))
        xAnimate->setAccumulate(*p == "sum");

    // Each query gives a null reference if the node lacks that interface, so the attributes of one
    // kind are read just for nodes of that kind.
    if (const orv::Reference<animations::XAnimateMotion> xMotion{xAnimate, orv::QUERY};
        xMotion.is())
    {
        if (const std::string* p = rAttribs.Find(ns::SVG, "path"))
            xMotion->setPath(orv::Any(ustr(*p)));
        if (const std::string* p = rAttribs.Find(ns::SVG, "origin"))
            xMotion->setOrigin(orv::Any(ustr(*p)));
    }
    if (xColor.is())
    {
        if (const std::string* p = rAttribs.Find(ANIMATION, "color-interpolation");
            p && tokenValue(COLOR_INTERPOLATIONS, *p, n))
            xColor->setColorInterpolation(n);
        // Anything but "counter-clockwise" sets the direction to true. The writer correspondingly
        // stores the attribute just for false.
        if (const std::string* p = rAttribs.Find(ANIMATION, "color-interpolation-direction"))
            xColor->setDirection(*p != "counter-clockwise");
    }
    if (const orv::Reference<animations::XAnimateTransform> xTransform{xAnimate, orv::QUERY};
        xTransform.is())
        if (const std::string* p = rAttribs.Find(ns::SVG, "type");
            p && tokenValue(TRANSFORM_TYPES, *p, n))
            xTransform->setTransformType(n);

    // What follows applies to transition filters alone. Their smil:type is a different attribute
    // from the svg:type that transforms use above.
    const orv::Reference<animations::XTransitionFilter> xFilter(xAnimate, orv::QUERY);
    if (!xFilter.is())
        return;
    sal_Int32 nColor = 0;
    // The names of transitions come from the lookup functions, not from the tables here. An
    // unknown type or subtype leaves the filter's value alone.
    if (const std::string* p = rAttribs.Find(ns::SMIL, "type"); p && TransitionTypeValue(*p, n))
        xFilter->setTransition(n);
    if (const std::string* p = rAttribs.Find(ns::SMIL, "subtype");
        p && TransitionSubtypeValue(*p, n))
        xFilter->setSubtype(n);
    // Direction and mode are true unless the text is exactly "reverse" or "out", and the writer
    // stores them just when they are false.
    if (const std::string* p = rAttribs.Find(ns::SMIL, "direction"))
        xFilter->setDirection(*p != "reverse");
    if (const std::string* p = rAttribs.Find(ns::SMIL, "mode"))
        xFilter->setMode(*p != "out");
    if (const std::string* p = rAttribs.Find(ns::SMIL, "fadeColor"); p && parseColor(*p, nColor))
        xFilter->setFadeColor(nColor);
}

// Iterate containers, sounds and commands: what they keep besides their timing.
void readOtherKinds(const NodeRef& xNode, const SaxAttributes& rAttribs,
                    const AnimationTargetResolver& rResolver)
{
    sal_Int16 n = 0;
    // The three kinds exclude each other, so the first interface that answers decides which
    // attributes are read. Plain time containers answer to none and have nothing more to read.
    if (const orv::Reference<animations::XIterateContainer> xIterate{xNode, orv::QUERY};
        xIterate.is())
    {
        if (const std::string* p = rAttribs.Find(ns::SMIL, "targetElement"); p && rResolver)
            xIterate->setTarget(rResolver(*p));
        if (const std::string* p = rAttribs.Find(ANIMATION, "sub-item");
            p && tokenValue(SUB_ITEMS, *p, n))
            xIterate->setSubItem(n);
        if (const std::string* p = rAttribs.Find(ANIMATION, "iterate-type");
            p && tokenValue(ITERATE_TYPES, *p, n))
            xIterate->setIterateType(n);
        // The ISO form is tried first since that is what the writer produces, "PT0.05S" for 0.05.
        // Plain times such as "50ms" are read as well; they lack the leading P and so can't be
        // mistaken for the first form.
        double f = 0.0;
        if (const std::string* p = rAttribs.Find(ANIMATION, "iterate-interval");
            p && (parseIsoDuration(*p, f) || parseSeconds(*p, f)))
            xIterate->setIterateInterval(f);
    }
    else if (const orv::Reference<animations::XAudio> xAudio{xNode, orv::QUERY}; xAudio.is())
    {
        // the sound's location is kept as text: loading a document opens nothing it names
        if (const std::string* p = rAttribs.Find(ns::XLINK, "href"))
            xAudio->setSource(orv::Any(ustr(*p)));
        // The level goes through parseValue, and just a number can be taken out of it as a double.
        // A level that stayed text leaves the volume unchanged.
        double f = 0.0;
        if (const std::string* p = rAttribs.Find(ANIMATION, "audio-level");
            p && (parseValue(*p) >>= f))
            xAudio->setVolume(f);
    }
    else if (const orv::Reference<animations::XCommand> xCommand{xNode, orv::QUERY}; xCommand.is())
    {
        if (const std::string* p = rAttribs.Find(ns::SMIL, "targetElement"); p && rResolver)
            xCommand->setTarget(rResolver(*p));
        if (const std::string* p = rAttribs.Find(ANIMATION, "command");
            p && tokenValue(COMMANDS, *p, n))
            xCommand->setCommand(n);
    }
}

// An anim:param of a command: one more named value of its parameter.
void addCommandParameter(const orv::Reference<animations::XCommand>& xCommand,
                         const SaxAttributes& rAttribs)
{
    // A parameter without a name is dropped.
    const std::string* pName = rAttribs.Find(ANIMATION, "name");
    if (!pName)
        return;
    // The parameter is one value that holds a sequence, so it is taken out, extended and set
    // again. Before the first param the extraction fails and aOld stays empty. Parameters thus
    // keep document order, and a repeated name is added again rather than replaced.
    orv::Sequence<beans::NamedValue> aOld;
    xCommand->getParameter() >>= aOld;
    std::vector<beans::NamedValue> aParameters(aOld.begin(), aOld.end());
    const std::string* pValue = rAttribs.Find(ANIMATION, "value");
    // A missing value is kept as an empty Any, which writeCommandParameters writes as a param with
    // no value.
    aParameters.emplace_back(ustr(*pName), pValue ? parseValue(*pValue) : orv::Any());
    xCommand->setParameter(orv::Any(
        orv::Sequence<beans::NamedValue>(aParameters.data(), sal_Int32(aParameters.size()))));
}
} // namespace

// Both callbacks may be empty. Without a factory no nodes are made and the result is null; without
// a resolver the targets and clicks on shapes are not set.
AnimationsImport::AnimationsImport(AnimationNodeFactory aFactory, AnimationTargetResolver aResolver)
    : maFactory(std::move(aFactory)), maResolver(std::move(aResolver))
{
}

AnimationsImport::~AnimationsImport() = default;

// maOpen has one entry for each open element from the tree's root down, and null for a skipped
// one. A new element therefore finds its parent at the back, and endElement can pop without
// knowing what was skipped.
void AnimationsImport::startElement(std::string_view aNamespace, std::string_view aLocal,
                                    const SaxAttributes& rAttribs)
{
    // Set when the root closes, so a second tree in the same document is ignored.
    if (mbDone)
        return;
    const ElementKind* pKind = kindOfElement(aNamespace, aLocal);
    // Such an element is not pushed. Its endElement finds maOpen empty and returns, so the root
    // may sit at any depth.
    if (maOpen.empty() && !pKind)
        return; // around the tree
    // Null at the root, below a skipped element and below a node that holds no children. The three
    // cases are told apart further down by maOpen.empty().
    const orv::Reference<animations::XTimeContainer> xParent(
        maOpen.empty() ? NodeRef() : maOpen.back(), orv::QUERY);
    // A param has no row in ELEMENT_KINDS, so no node is made for it. It still gets a null entry
    // in maOpen like a skipped element, which keeps the stack in step.
    if (const orv::Reference<animations::XCommand> xCommand{
            maOpen.empty() ? NodeRef() : maOpen.back(), orv::QUERY};
        xCommand.is() && aNamespace == ANIMATION && aLocal == "param")
        addCommandParameter(xCommand, rAttribs);
    // Stays null for an unknown element, an unfit parent, a missing factory or a factory that
    // makes nothing. A null entry makes the elements below it skipped too.
    NodeRef xNode;
    // inside a skipped element or a node that holds no children everything is skipped
    if (pKind && (maOpen.empty() || xParent.is()))
        xNode = maFactory ? maFactory(OUString(pKind->pService)) : NodeRef();
    if (xNode.is())
    {
        // xml:id has precedence, and anim:id is looked at just when the first is absent. One node
        // thus enters the list once at most.
        if (const std::string* p = rAttribs.Find(ns::XML, "id"))
            maIds.emplace_back(*p, xNode);
        else if (const std::string* pOld = rAttribs.Find(ANIMATION, "id"))
            maIds.emplace_back(*pOld, xNode);
        // Only the id is noted, since the node it names may come later in the document. endElement
        // looks it up when the tree is complete.
        if (const std::string* p = rAttribs.Find(ns::PRESENTATION, "master-element"))
            maMasterRefs.emplace_back(xNode, *p);
        // The same delay applies to a begin at another node's end. readTiming reads the same
        // attribute and sets an empty begin in the meantime.
        if (const std::string* p = rAttribs.Find(ns::SMIL, "begin"))
            if (const std::string_view aId = endSourceId(*p); !aId.empty())
                maEndRefs.emplace_back(xNode, std::string(aId));
        readTiming(xNode, rAttribs, maResolver);
        // Nodes with the XAnimate interface, transition filters among them, are read by
        // readAnimate; iterate containers, sounds and commands go the other way.
        if (const orv::Reference<animations::XAnimate> xAnimate{xNode, orv::QUERY}; xAnimate.is())
            readAnimate(xAnimate, rAttribs, maResolver);
        else
            readOtherKinds(xNode, rAttribs, maResolver);
        // The node is attached with its own attributes already set, but before its children are
        // read. Siblings are appended in the order of their start tags.
        if (xParent.is())
            xParent->appendChild(xNode);
    }
    // The first element taken becomes the root even if no node could be made for it. The tree is
    // then null, and the rest of that element is skipped.
    if (maOpen.empty())
        mxRoot = xNode;
    // Pushed even when null, because endElement pops one entry for each element.
    maOpen.push_back(xNode);
}

// Closes one element. When the root closes, the ids noted by startElement are turned into
// references between nodes, which can't be done sooner because references may point forward.
void AnimationsImport::endElement(std::string_view, std::string_view)
{
    if (mbDone || maOpen.empty())
        return;
    maOpen.pop_back();
    mbDone = maOpen.empty();
    if (!mbDone)
        return;
    // an after effect's master: the node of that id, kept with the node's other user data
    for (const auto& [xNode, aId] : maMasterRefs)
        for (const auto& [aOther, xMaster] : maIds)
            if (aOther == aId)
            {
                // The node already has the user data from readTiming, and setting replaces the
                // whole sequence, so the old entries are copied and the master is added at the
                // end.
                orv::Sequence<beans::NamedValue> aData = xNode->getUserData();
                std::vector<beans::NamedValue> aNew(aData.begin(), aData.end());
                addUserData(aNew, u"master-element", orv::Any(xMaster));
                xNode->setUserData(
                    orv::Sequence<beans::NamedValue>(aNew.data(), sal_Int32(aNew.size())));
                // If an id occurs twice, the first node in document order is used. An id that no
                // node has adds nothing.
                break;
            }
    // a node that begins when another ends: the begin names that node
    for (const auto& [xNode, aId] : maEndRefs)
        for (const auto& [aOther, xSource] : maIds)
            if (aOther == aId)
            {
                // Replaces the empty begin that readTiming left. If the id is unknown, the begin
                // stays empty.
                xNode->setBegin(orv::Any(animations::Event(
                    orv::Any(xSource), animations::EventTrigger::END_EVENT, orv::Any(), 0)));
                break;
            }
    // The lists are needed just for the references, and clearing them releases the nodes and
    // strings they hold.
    maIds.clear();
    maMasterRefs.clear();
    maEndRefs.clear();
}

// Takes any interface: a node that can't be enumerated, like null, has no children and gives an
// empty list. Elements that are not animation nodes are passed over. The children are gathered
// before the caller works on them, so it doesn't walk a live enumeration.
std::vector<NodeRef> GetChildNodes(const orv::Reference<orv::XInterface>& xNode)
{
    std::vector<NodeRef> aChildren;
    const orv::Reference<container::XEnumerationAccess> xAccess(xNode, orv::QUERY);
    if (!xAccess.is())
        return aChildren;
    const orv::Reference<container::XEnumeration> xEnum = xAccess->createEnumeration();
    while (xEnum.is() && xEnum->hasMoreElements())
        if (NodeRef xChild(xEnum->nextElement(), orv::QUERY); xChild.is())
            aChildren.push_back(xChild);
    return aChildren;
}

NodeRef ImportAnimations(const std::string& rXml, const std::string& rSystemId,
                         const AnimationNodeFactory& rFactory,
                         const AnimationTargetResolver& rResolver)
{
    // The parser calls the importer for each element, and the importer keeps the tree it builds
    // until it is asked for it below. Exceptions other than the SAX ones are not caught here.
    AnimationsImport aImport(rFactory, rResolver);
    SaxParser aParser;
    aParser.setDocumentHandler(&aImport);
    try
    {
        aParser.parseStream(rXml.data(), rXml.size(), rSystemId);
    }
    catch (const SaxParseException&)
    {
        return {}; // a broken file gives no tree, not half of one
    }
    catch (const SaxException&)
    {
        // any other SAX error: no tree either
        return {};
    }
    // Null as well if the document is well-formed but has no element of the animation vocabulary.
    return aImport.getAnimationNode();
}

namespace
{
void writeSeconds(SaxWriter& rWriter, std::string_view aName, const orv::Any& rValue)
{
    // An empty value or an event is no number and writes nothing. 0.5 gives "0.5s".
    double f = 0.0;
    if (rValue >>= f)
        rWriter.attribute(aName, formatNumber(f) + "s");
}

// The master node an after effect's node names in its user data, or null.
orv::XInterface* masterOf(const NodeRef& xNode)
{
    // The result is a plain pointer that owns nothing; the user data of xNode keeps the master
    // alive. It serves just to recognise a node. The pointers compared in the export are therefore
    // all queried to XInterface, so that a node is not seen under the addresses of two interfaces.
    for (const beans::NamedValue& r : xNode->getUserData())
        if (NodeRef xMaster; r.Name == u"master-element" && (r.Value >>= xMaster) && xMaster.is())
            return orv::Reference<orv::XInterface>(xMaster, orv::QUERY).get();
    return nullptr;
}

// The node whose end starts this one, or null.
orv::XInterface* endSourceOf(const NodeRef& xNode)
{
    // An event with another trigger also has a source, for instance the clicked shape, so the
    // trigger is checked before the source is taken for a node.
    animations::Event aEvent;
    if (!(xNode->getBegin() >>= aEvent) || aEvent.Trigger != animations::EventTrigger::END_EVENT)
        return nullptr;
    const NodeRef xSource(aEvent.Source, orv::QUERY);
    return xSource.is() ? orv::Reference<orv::XInterface>(xSource, orv::QUERY).get() : nullptr;
}

// The nodes that others name (as their master, or as the node whose end starts them) get ids,
// in document order.
using ReferredNodes = std::vector<orv::XInterface*>;

// Has to run over the whole tree before anything is written, since a node may come before the one
// that refers to it and its id belongs in its own start tag. Each referred node is listed once, in
// the order in which references to it are first met.
void collectReferred(const NodeRef& xNode, ReferredNodes& rReferred)
{
    for (orv::XInterface* p : {masterOf(xNode), endSourceOf(xNode)})
        if (p && std::find(rReferred.begin(), rReferred.end(), p) == rReferred.end())
            rReferred.push_back(p);
    for (const NodeRef& xChild : GetChildNodes(xNode))
        collectReferred(xChild, rReferred);
}

// The id follows from the place in the list, counted from 1: the second entry is "master2",
// whether it is a master or the source of a begin. Null and unlisted nodes give an empty text,
// which callers take as no attribute. Ids read from a file are not kept; these are made anew for
// each export.
std::string referredId(const ReferredNodes& rReferred, orv::XInterface* p)
{
    const auto it = std::find(rReferred.begin(), rReferred.end(), p);
    return !p || it == rReferred.end() ? std::string()
                                       : "master" + std::to_string(it - rReferred.begin() + 1);
}

// The begin as stored: seconds, a click on a shape, the show's next step, or the end of
// another node (by the id that node is written with).
void writeBegin(SaxWriter& rWriter, const NodeRef& xNode, const AnimationTargetNamer& rNamer,
                const ReferredNodes& rReferred)
{
    const orv::Any aBegin = xNode->getBegin();
    animations::Event aEvent;
    // An event and a time exclude each other, so the type of the value decides. Other triggers and
    // an empty begin write no attribute.
    if (aBegin >>= aEvent)
    {
        switch (aEvent.Trigger)
        {
        case animations::EventTrigger::ON_CLICK:
            // The counterpart of the click case in parseBegin. Without a namer, or for a shape it
            // gives no name, the attribute is left out.
            if (const std::string aId = rNamer ? rNamer(aEvent.Source) : std::string();
                !aId.empty())
                rWriter.attribute("smil:begin", aId + ".click");
            break;
        case animations::EventTrigger::ON_NEXT:
            rWriter.attribute("smil:begin", std::string(NEXT_STEP));
            break;
        case animations::EventTrigger::END_EVENT:
            if (const std::string aId = referredId(rReferred, endSourceOf(xNode)); !aId.empty())
                rWriter.attribute("smil:begin", aId + std::string(END_SUFFIX));
            break;
        default:
            break;
        }
    }
    else
        writeSeconds(rWriter, "smil:begin", aBegin);
}

void writeTiming(SaxWriter& rWriter, const NodeRef& xNode, const AnimationTargetNamer& rNamer,
                 const ReferredNodes& rReferred)
{
    writeBegin(rWriter, xNode, rNamer, rReferred);
    writeSeconds(rWriter, "smil:dur", xNode->getDuration());
    // Just the next step is stored as an event. For another event writeSeconds finds no number and
    // writes nothing.
    if (animations::Event aEnd;
        (xNode->getEnd() >>= aEnd) && aEnd.Trigger == animations::EventTrigger::ON_NEXT)
        rWriter.attribute("smil:end", std::string(NEXT_STEP));
    else
        writeSeconds(rWriter, "smil:end", xNode->getEnd());
    if (const char* p = tokenName(FILLS, xNode->getFill()); p && xNode->getFill() != 0)
        rWriter.attribute("smil:fill", p);
    // Zero is left out for both rates, as an absent attribute isn't set on import either.
    if (xNode->getAcceleration() != 0.0)
        rWriter.attribute("smil:accelerate", formatNumber(xNode->getAcceleration()));
    if (xNode->getDecelerate() != 0.0)
        rWriter.attribute("smil:decelerate", formatNumber(xNode->getDecelerate()));
    if (xNode->getAutoReverse())
        rWriter.attribute("smil:autoReverse", "true");
    // A repeat count is a number or the enum value for endless, and the two are told apart by
    // trying the number first.
    double fRepeat = 0.0;
    animations::Timing eRepeat;
    if (xNode->getRepeatCount() >>= fRepeat)
        rWriter.attribute("smil:repeatCount", formatNumber(fRepeat));
    else if ((xNode->getRepeatCount() >>= eRepeat) && eRepeat == animations::Timing_INDEFINITE)
        rWriter.attribute("smil:repeatCount", std::string(INDEFINITE));
    // the file format has it on time containers only
    if (sal_Int16 nEndSync = 0;
        orv::Reference<animations::XTimeContainer>(xNode, orv::QUERY).is() &&
        (xNode->getEndSync() >>= nEndSync))
        if (const char* p = tokenName(END_SYNCS, nEndSync))
            rWriter.attribute("smil:endsync", p);
    // Entries are matched by name and type together, and one with an unknown name or an unfit type
    // is passed over. The entry "master-element" is among those: exportNode writes it, because it
    // needs the id given to that node.
    for (const beans::NamedValue& rValue : xNode->getUserData())
    {
        sal_Int16 n = 0;
        OUString a;
        if (rValue.Name == u"node-type" && (rValue.Value >>= n))
        {
            // A number without a name in the table writes no attribute.
            if (const char* p = tokenName(NODE_TYPES, n))
                rWriter.attribute("presentation:node-type", p);
        }
        else if (rValue.Name == u"preset-id" && (rValue.Value >>= a))
            rWriter.attribute("presentation:preset-id", utf8(a));
        else if (rValue.Name == u"preset-sub-type" && (rValue.Value >>= a))
            rWriter.attribute("presentation:preset-sub-type", utf8(a));
        else if (rValue.Name == u"preset-class" && (rValue.Value >>= n))
        {
            if (const char* p = tokenName(PRESET_CLASSES, n))
                rWriter.attribute("presentation:preset-class", p);
        }
        else if (rValue.Name == u"preset-property" && (rValue.Value >>= a))
            rWriter.attribute("presentation:preset-property", utf8(a));
        else if (sal_Int32 nGroup = -1; rValue.Name == u"group-id" && (rValue.Value >>= nGroup))
        {
            // -1 is no group
            if (nGroup >= 0)
                rWriter.attribute("presentation:group-id", std::to_string(nGroup));
        }
        else if (rValue.Name == u"text-only")
            rWriter.attribute("presentation:text-only", "true");
    }
}

void writeAnimate(SaxWriter& rWriter, const orv::Reference<animations::XAnimate>& xAnimate,
                  const AnimationTargetNamer& rNamer)
{
    if (const std::string aId = rNamer ? rNamer(xAnimate->getTarget()) : std::string();
        !aId.empty())
        rWriter.attribute("smil:targetElement", aId);
    // 0 is left out here and for the other numbered settings below, apart from the transform type.
    if (xAnimate->getSubItem() != 0)
        if (const char* p = tokenName(SUB_ITEMS, xAnimate->getSubItem()))
            rWriter.attribute("anim:sub-item", p);
    if (const OUString aName = xAnimate->getAttributeName(); !aName.isEmpty())
    {
        // The reverse of the lookup in readAnimate: "FillColor" becomes "fill-color", and a name
        // not in the table is written as it is.
        std::string aStored = utf8(aName);
        for (const auto& [pStored, pName] : ATTRIBUTE_NAMES)
            if (aName == pName)
                aStored = pStored;
        rWriter.attribute("smil:attributeName", aStored);
    }
    const orv::Reference<animations::XAnimateColor> xColor(xAnimate, orv::QUERY);
    // Must match the parser that readAnimate chooses. With formatValue a colour would not be
    // written as "#rrggbb" and could not be read back as one.
    const auto value = xColor.is() ? &formatColorValue : &formatValue;
    // An empty text means there is no value to store, so the attribute is left out.
    for (const auto& [pAttribute, aValue] :
         {std::pair{"smil:to", xAnimate->getTo()}, std::pair{"smil:from", xAnimate->getFrom()},
          std::pair{"smil:by", xAnimate->getBy()}})
        if (const std::string a = value(aValue); !a.empty())
            rWriter.attribute(pAttribute, a);
    if (const orv::Sequence<orv::Any> aValues = xAnimate->getValues(); aValues.getLength() > 0)
    {
        // The first value is written outside the loop because a value may give an empty text.
        // Testing the list for emptiness, as is done for the times below, would then lose a
        // separator: an empty value followed by 1 must give ";1", so that the count of parts stays
        // right.
        std::string aList = value(aValues[0]);
        for (sal_Int32 i = 1; i < aValues.getLength(); ++i)
            aList += ";" + value(aValues[i]);
        rWriter.attribute("smil:values", aList);
    }
    if (const orv::Sequence<double> aTimes = xAnimate->getKeyTimes(); aTimes.getLength() > 0)
    {
        std::string aList;
        // Here the test for an empty list is enough to place the separators, since a formatted
        // number has at least one character.
        for (const double f : aTimes)
            aList += (aList.empty() ? "" : ";") + formatNumber(f);
        rWriter.attribute("smil:keyTimes", aList);
    }
    if (xAnimate->getCalcMode() != 0)
        if (const char* p = tokenName(CALC_MODES, xAnimate->getCalcMode()))
            rWriter.attribute("smil:calcMode", p);
    if (const OUString aFormula = xAnimate->getFormula(); !aFormula.isEmpty())
        rWriter.attribute("anim:formula", utf8(aFormula));
    if (xAnimate->getAdditive() != 0)
        if (const char* p = tokenName(ADDITIVES, xAnimate->getAdditive()))
            rWriter.attribute("smil:additive", p);
    if (xAnimate->getAccumulate())
        rWriter.attribute("smil:accumulate", "sum");

    if (const orv::Reference<animations::XAnimateMotion> xMotion{xAnimate, orv::QUERY};
        xMotion.is())
    {
        // The path is stored just if it is held as text and isn't empty, which is the form
        // readAnimate sets; the origin is treated the same way.
        if (OUString aPath; (xMotion->getPath() >>= aPath) && !aPath.isEmpty())
            rWriter.attribute("svg:path", utf8(aPath));
        if (OUString aOrigin; (xMotion->getOrigin() >>= aOrigin) && !aOrigin.isEmpty())
            rWriter.attribute("svg:origin", utf8(aOrigin));
    }
    if (xColor.is())
    {
        if (xColor->getColorInterpolation() != 0)
            if (const char* p = tokenName(COLOR_INTERPOLATIONS, xColor->getColorInterpolation()))
                rWriter.attribute("anim:color-interpolation", p);
        if (!xColor->getDirection())
            rWriter.attribute("anim:color-interpolation-direction", "counter-clockwise");
    }
    if (const orv::Reference<animations::XAnimateTransform> xTransform{xAnimate, orv::QUERY};
        xTransform.is())
        if (const char* p = tokenName(TRANSFORM_TYPES, xTransform->getTransformType()))
            rWriter.attribute("svg:type", p);

    const orv::Reference<animations::XTransitionFilter> xFilter(xAnimate, orv::QUERY);
    if (!xFilter.is())
        return;
    // A null name means the number can't be stored, and the attribute is left out.
    if (const char* p = TransitionTypeName(xFilter->getTransition()))
        rWriter.attribute("smil:type", p);
    if (const char* p = TransitionSubtypeName(xFilter->getSubtype()))
        rWriter.attribute("smil:subtype", p);
    if (!xFilter->getDirection())
        rWriter.attribute("smil:direction", "reverse");
    if (!xFilter->getMode())
        rWriter.attribute("smil:mode", "out");
    // Black is 0 and is not written, so a filter read back keeps the fade colour it was made with.
    if (xFilter->getFadeColor() != 0)
        rWriter.attribute("smil:fadeColor", formatColor(xFilter->getFadeColor()));
}

void writeOtherKinds(SaxWriter& rWriter, const NodeRef& xNode, const AnimationTargetNamer& rNamer)
{
    // Shared by iterate containers and commands. Without a namer, or without a name for the
    // target, nothing is written.
    const auto writeTarget = [&](const orv::Any& rTarget)
    {
        if (const std::string aId = rNamer ? rNamer(rTarget) : std::string(); !aId.empty())
            rWriter.attribute("smil:targetElement", aId);
    };
    if (const orv::Reference<animations::XIterateContainer> xIterate{xNode, orv::QUERY};
        xIterate.is())
    {
        writeTarget(xIterate->getTarget());
        if (xIterate->getSubItem() != 0)
            if (const char* p = tokenName(SUB_ITEMS, xIterate->getSubItem()))
                rWriter.attribute("anim:sub-item", p);
        if (xIterate->getIterateType() != 0)
            if (const char* p = tokenName(ITERATE_TYPES, xIterate->getIterateType()))
                rWriter.attribute("anim:iterate-type", p);
        // Written as an ISO duration, unlike the other times: 0.05 gives "PT0.05S". An interval of
        // 0 or less is left out.
        if (xIterate->getIterateInterval() > 0.0)
            rWriter.attribute("anim:iterate-interval",
                              "PT" + formatNumber(xIterate->getIterateInterval()) + "S");
    }
    else if (const orv::Reference<animations::XAudio> xAudio{xNode, orv::QUERY}; xAudio.is())
    {
        if (OUString aUrl; (xAudio->getSource() >>= aUrl) && !aUrl.isEmpty())
            rWriter.attribute("xlink:href", utf8(aUrl));
        // Full volume is left out, so a file without the attribute leaves the new node's own
        // volume in place.
        if (xAudio->getVolume() != 1.0)
            rWriter.attribute("anim:audio-level", formatNumber(xAudio->getVolume()));
    }
    else if (const orv::Reference<animations::XCommand> xCommand{xNode, orv::QUERY}; xCommand.is())
    {
        writeTarget(xCommand->getTarget());
        if (const char* p = tokenName(COMMANDS, xCommand->getCommand()))
            rWriter.attribute("anim:command", p);
    }
}

// A command's named values as anim:param children.
void writeCommandParameters(SaxWriter& rWriter, const NodeRef& xNode)
{
    // Does nothing for nodes that are not commands, and for commands whose parameter is not a
    // sequence of named values, so exportNode can call it for every node it writes.
    const orv::Reference<animations::XCommand> xCommand(xNode, orv::QUERY);
    orv::Sequence<beans::NamedValue> aParameters;
    if (!xCommand.is() || !(xCommand->getParameter() >>= aParameters))
        return;
    for (const beans::NamedValue& r : aParameters)
    {
        rWriter.startElement("anim:param");
        rWriter.attribute("anim:name", utf8(r.Name));
        // An empty text gives a param with a name alone, which is read back as an empty value.
        if (const std::string a = formatValue(r.Value); !a.empty())
            rWriter.attribute("anim:value", a);
        rWriter.endElement();
    }
}

void exportNode(SaxWriter& rWriter, const NodeRef& xNode, const AnimationTargetNamer& rNamer,
                const ReferredNodes& rReferred)
{
    if (!xNode.is())
        return;
    // The type number, not the interfaces, decides on the element. A node of an unknown type is
    // left out with all that is below it, and its children are not moved up to the parent.
    const ElementKind* pKind = kindOfNode(xNode->getType());
    if (!pKind)
        return;
    rWriter.startElement(std::string("anim:") + pKind->pElement);
    if (const std::string aId =
            referredId(rReferred, orv::Reference<orv::XInterface>(xNode, orv::QUERY).get());
        !aId.empty())
        rWriter.attribute("xml:id", aId);
    // The attributes belong to the start tag just opened, so all of them have to be written before
    // the first param or child element starts.
    writeTiming(rWriter, xNode, rNamer, rReferred);
    if (const std::string aMaster = referredId(rReferred, masterOf(xNode)); !aMaster.empty())
        rWriter.attribute("presentation:master-element", aMaster);
    if (const orv::Reference<animations::XAnimate> xAnimate{xNode, orv::QUERY}; xAnimate.is())
        writeAnimate(rWriter, xAnimate, rNamer);
    else
        writeOtherKinds(rWriter, xNode, rNamer);
    writeCommandParameters(rWriter, xNode);
    // Children follow the params and nest inside this element, so the depth of the recursion is
    // the depth of the tree.
    for (const NodeRef& xChild : GetChildNodes(xNode))
        exportNode(rWriter, xChild, rNamer, rReferred);
    rWriter.endElement();
}
} // namespace

void ExportAnimations(SaxWriter& rWriter, const NodeRef& xNode, const AnimationTargetNamer& rNamer)
{
    if (!xNode.is())
        return;
    // Two passes over the same tree: the first settles which nodes need ids, the second writes
    // them. The list holds plain pointers, so the tree must not change between the two.
    ReferredNodes aReferred;
    collectReferred(xNode, aReferred);
    exportNode(rWriter, xNode, rNamer, aReferred);
}
namespace
{
// Sends a stored element through the importer with the calls a parser would make: start, then the
// children in order, then end. Nothing else is needed, as the importer builds its tree from
// elements and attributes alone.
void replay(AnimationsImport& rImport, const XmlElement& r)
{
    SaxAttributes aAttribs;
    aAttribs.items() = r.aAttributes;
    rImport.startElement(r.aNamespace, r.aLocalName, aAttribs);
    for (const XmlElement& c : r.aChildren)
        replay(rImport, c);
    rImport.endElement(r.aNamespace, r.aLocalName);
}

// Collects a parsed document's root element, as read.
class ElementCollector : public SaxDocumentHandler
{
public:
    void startElement(std::string_view aNamespace, std::string_view aLocal,
                      const SaxAttributes& rAttribs) override
    {
        // The pointers on the stack stay valid although children are added to a container. A
        // parent gains a new child just when its previous one has closed and left the stack, so no
        // open element is moved.
        XmlElement& e = maOpen.empty() ? maRoot : maOpen.back()->aChildren.emplace_back();
        e.aNamespace = aNamespace;
        e.aLocalName = aLocal;
        e.aAttributes = rAttribs.items();
        maOpen.push_back(&e);
    }
    // Relies on the parser to call it once for each startElement, as popping an empty stack is
    // undefined.
    void endElement(std::string_view, std::string_view) override { maOpen.pop_back(); }
    void characters(std::string_view) override {}
    XmlElement& root() { return maRoot; }

private:
    XmlElement maRoot;
    // The path from the root to the element now open. The pointers lead into maRoot, which owns
    // the elements.
    std::vector<XmlElement*> maOpen;
};
} // namespace

NodeRef ImportAnimations(const XmlElement& rElement, const AnimationNodeFactory& rFactory,
                         const AnimationTargetResolver& rResolver)
{
    // The element may be the tree's root or something around it, since the importer passes over
    // elements until it meets one it knows. No text is parsed, so there are no syntax errors to
    // catch.
    AnimationsImport aImport(rFactory, rResolver);
    replay(aImport, rElement);
    return aImport.getAnimationNode();
}

bool ParseSeconds(std::string_view aText, double& rSeconds)
{
    // Accepts the same forms as the attributes do, and leaves rSeconds alone when it returns
    // false.
    return parseSeconds(aText, rSeconds);
}

std::string FormatSeconds(double fSeconds)
{
    // 0.25 gives "0.25s", which ParseSeconds reads back to the same value.
    return formatNumber(fSeconds) + "s";
}

XmlElement ExportAnimationsElement(const NodeRef& xNode, const AnimationTargetNamer& rNamer)
{
    // The tree is written as text and parsed again, so the element comes out just as it would from
    // a file, with its prefixes already resolved to namespaces.
    SaxWriter aWriter;
    aWriter.startDocument();
    // The holder exists to declare the prefixes that the export uses, as ExportAnimations declares
    // none itself. The xml prefix of xml:id is built into XML and needs no declaration.
    aWriter.startElement("holder");
    aWriter.attribute("xmlns:anim", ANIMATION);
    aWriter.attribute("xmlns:smil", ns::SMIL);
    aWriter.attribute("xmlns:presentation", ns::PRESENTATION);
    aWriter.attribute("xmlns:svg", ns::SVG);
    aWriter.attribute("xmlns:xlink", ns::XLINK);
    ExportAnimations(aWriter, xNode, rNamer);
    aWriter.endElement();
    aWriter.endDocument();
    const std::string aText = aWriter.TakeOutput();
    ElementCollector aCollector;
    SaxParser aParser;
    aParser.setDocumentHandler(&aCollector);
    // what the writer wrote is well-formed by construction
    aParser.parseStream(aText.data(), aText.size(), "animations");
    // The holder stays empty if the node is null or of an unknown type, and the result is then an
    // element without a name.
    if (aCollector.root().aChildren.empty())
        return {};
    // The holder is dropped and its one child moved out, which is fine as the collector ends here.
    return std::move(aCollector.root().aChildren.front());
}
} // namespace odfio
