// A shape's click action is written as its "dom:click" presentation event listener. Targets
// (pages, documents, programs, sounds) are kept as text: reading a file opens none of them.

#include "odfevents.hxx"
#include "odfdrawn.hxx"

#include <docmodel/anminfo.hxx>

#include <com/tav/quor/presentation/AnimationEffect.hxx>
#include <com/tav/quor/presentation/AnimationSpeed.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

namespace qd::odf
{
namespace
{

namespace presentation = com::tav::quor::presentation;

// Translates between an object's click settings and one listener in the shape's event list. Export
// turns the action into its file name through the tables below, then fills only the listener
// fields that action uses. Import tries the click listeners in turn, has each checked and turned
// into a plain Click value, and copies the first usable one into the object's animation info.
// Because parsing ends before the object is touched, a listener that is turned down leaves no
// half-set info behind. Both directions share the tables, so a name added there is written and
// read alike.
constexpr char CLICK[] = "dom:click";

// Every click action the file can hold. A page of this document ("#" and its name) and another
// document both are "show"; the macro action has no presentation action and is left out.
constexpr std::pair<sal_Int32, const char*> ACTIONS[] = {
    {presentation::ClickAction_NONE, "none"},
    {presentation::ClickAction_PREVPAGE, "previous-page"},
    {presentation::ClickAction_NEXTPAGE, "next-page"},
    {presentation::ClickAction_FIRSTPAGE, "first-page"},
    {presentation::ClickAction_LASTPAGE, "last-page"},
    {presentation::ClickAction_BOOKMARK, "show"},
    {presentation::ClickAction_DOCUMENT, "show"},
    {presentation::ClickAction_INVISIBLE, "hide"},
    {presentation::ClickAction_SOUND, "sound"},
    {presentation::ClickAction_VERB, "verb"},
    {presentation::ClickAction_VANISH, "fade-out"},
    {presentation::ClickAction_PROGRAM, "execute"},
    {presentation::ClickAction_STOPPRESENTATION, "stop"},
};

// The effects of a fade-out as presentation:effect and presentation:direction.
struct EffectName
{
    sal_Int32 nEffect;
    const char* pEffect;
    const char* pDirection;
};
// Both ways search this table: export by number, import by effect and direction together, so a
// pair of texts may stand here only once. The entry for no effect has to stay first, as export
// falls back to EFFECTS[0] for a number it cannot find.
constexpr EffectName EFFECTS[] = {
    {presentation::AnimationEffect_NONE, "none", "none"},
    {presentation::AnimationEffect_FADE_FROM_LEFT, "fade", "from-left"},
    {presentation::AnimationEffect_FADE_FROM_TOP, "fade", "from-top"},
    {presentation::AnimationEffect_FADE_FROM_RIGHT, "fade", "from-right"},
    {presentation::AnimationEffect_FADE_FROM_BOTTOM, "fade", "from-bottom"},
    {presentation::AnimationEffect_FADE_TO_CENTER, "fade", "to-center"},
    {presentation::AnimationEffect_FADE_FROM_CENTER, "fade", "from-center"},
    {presentation::AnimationEffect_MOVE_FROM_LEFT, "move", "from-left"},
    {presentation::AnimationEffect_MOVE_FROM_TOP, "move", "from-top"},
    {presentation::AnimationEffect_MOVE_FROM_RIGHT, "move", "from-right"},
    {presentation::AnimationEffect_MOVE_FROM_BOTTOM, "move", "from-bottom"},
    {presentation::AnimationEffect_VERTICAL_STRIPES, "stripes", "vertical"},
    {presentation::AnimationEffect_HORIZONTAL_STRIPES, "stripes", "horizontal"},
    {presentation::AnimationEffect_CLOCKWISE, "fade", "clockwise"},
    {presentation::AnimationEffect_COUNTERCLOCKWISE, "fade", "counter-clockwise"},
    {presentation::AnimationEffect_FADE_FROM_UPPERLEFT, "fade", "from-upper-left"},
    {presentation::AnimationEffect_FADE_FROM_UPPERRIGHT, "fade", "from-upper-right"},
    {presentation::AnimationEffect_FADE_FROM_LOWERLEFT, "fade", "from-lower-left"},
    {presentation::AnimationEffect_FADE_FROM_LOWERRIGHT, "fade", "from-lower-right"},
    {presentation::AnimationEffect_CLOSE_VERTICAL, "close", "vertical"},
    {presentation::AnimationEffect_CLOSE_HORIZONTAL, "close", "horizontal"},
    {presentation::AnimationEffect_OPEN_VERTICAL, "open", "vertical"},
    {presentation::AnimationEffect_OPEN_HORIZONTAL, "open", "horizontal"},
    {presentation::AnimationEffect_PATH, "move", "path"},
};

// A speed outside this table is taken as medium both ways: export writes that word itself and
// import keeps the default of Click.
constexpr std::pair<sal_Int32, const char*> SPEEDS[] = {
    {presentation::AnimationSpeed_SLOW, "slow"},
    {presentation::AnimationSpeed_MEDIUM, "medium"},
    {presentation::AnimationSpeed_FAST, "fast"},
};

// Null means the number has no name in the table, which callers have to test before they use the
// text.
template <class Table> const char* nameOf(const Table& rTable, sal_Int32 n)
{
    const auto it = std::find_if(std::begin(rTable), std::end(rTable),
                                 [n](const auto& r) { return r.first == n; });
    return it == std::end(rTable) ? nullptr : it->second;
}

// The verb as written: a number from 0 to 65535, or false.
bool parseVerb(const std::string& rText, sal_uInt16& rVerb)
{
    // A verb that was left out counts as verb 0 and not as an error.
    if (rText.empty())
    {
        rVerb = 0;
        return true;
    }
    unsigned n = 0;
    const auto [p, ec] = std::from_chars(rText.data(), rText.data() + rText.size(), n);
    // The whole text has to be one number that fits sal_uInt16: "12" gives 12, while "12x" stops
    // at the x, "-1" does not parse as unsigned and "65536" is over 0xFFFF. rVerb keeps its value
    // in those cases.
    if (ec != std::errc() || p != rText.data() + rText.size() || n > 0xFFFF)
        return false;
    rVerb = sal_uInt16(n);
    return true;
}

// The click fields of the animation info, as a listener gives them.
struct Click
{
    sal_Int32 nAction = presentation::ClickAction_NONE;
    // Which of these it is follows from nAction; for a fade-out it is the sound, and bSoundOn
    // tells that there is one.
    rtl::OUString aBookmark; // page, document, program or sound
    sal_uInt16 nVerb = 0;
    sal_Int32 nEffect = presentation::AnimationEffect_NONE;
    sal_Int32 nSpeed = presentation::AnimationSpeed_MEDIUM;
    // Set only for a fade-out that brings a sound; the sound action leaves it false.
    bool bSoundOn = false;
    bool bPlayFull = false;
};

// The listener's click, or none for one the module cannot take: an unknown action, or one
// without the target it needs.
std::optional<Click> readClick(const odfio::ShapeEvent& e)
{
    // Two actions are named "show" and the search stops at the first, so such a listener starts
    // out as BOOKMARK whatever its target. The switch below settles which of the two it is.
    const auto it = std::find_if(std::begin(ACTIONS), std::end(ACTIONS),
                                 [&e](const auto& r) { return e.aAction == r.second; });
    if (it == std::end(ACTIONS))
        return std::nullopt;
    Click c;
    c.nAction = it->first;
    switch (c.nAction)
    {
    case presentation::ClickAction_BOOKMARK:
    case presentation::ClickAction_DOCUMENT:
        if (e.aHref.empty() || e.aHref == "#")
            return std::nullopt;
        // The leading "#" marks a page of this document: "#Intro" stays BOOKMARK with "Intro",
        // while "other.odp" becomes DOCUMENT with its text unchanged. Export puts the "#" back.
        if (e.aHref.front() == '#')
            c.aBookmark = ustr(e.aHref.substr(1));
        else
        {
            c.nAction = presentation::ClickAction_DOCUMENT;
            c.aBookmark = ustr(e.aHref);
        }
        break;
    case presentation::ClickAction_PROGRAM:
        if (e.aHref.empty())
            return std::nullopt;
        c.aBookmark = ustr(e.aHref);
        break;
    case presentation::ClickAction_VERB:
        if (!parseVerb(e.aVerb, c.nVerb))
            return std::nullopt;
        break;
    case presentation::ClickAction_SOUND:
        if (e.aSound.empty())
            return std::nullopt;
        c.aBookmark = ustr(e.aSound);
        c.bPlayFull = e.bPlayFull;
        break;
    case presentation::ClickAction_VANISH:
    {
        // Missing texts are read as "none", so a fade-out that names neither finds the first entry
        // of EFFECTS. One that gives "fade" without a direction matches no pair and ends up
        // without effect.
        const std::string aEffect = e.aEffect.empty() ? "none" : e.aEffect;
        const std::string aDirection = e.aDirection.empty() ? "none" : e.aDirection;
        const auto itEffect =
            std::find_if(std::begin(EFFECTS), std::end(EFFECTS),
                         [&](const EffectName& r)
                         { return aEffect == r.pEffect && aDirection == r.pDirection; });
        // An effect the module does not have still fades the shape out, without effect.
        if (itEffect != std::end(EFFECTS))
            c.nEffect = itEffect->nEffect;
        const auto itSpeed = std::find_if(std::begin(SPEEDS), std::end(SPEEDS),
                                          [&e](const auto& r) { return e.aSpeed == r.second; });
        if (itSpeed != std::end(SPEEDS))
            c.nSpeed = itSpeed->first;
        if (!e.aSound.empty())
        {
            c.aBookmark = ustr(e.aSound);
            c.bSoundOn = true;
            c.bPlayFull = e.bPlayFull;
        }
        break;
    }
    // The remaining actions, such as the page steps, need nothing but their name.
    default:
        break;
    }
    return c;
}

} // namespace

// Adds at most one listener to the end of the shape's list. Each case fills just the fields that
// readClick looks at for the same action, so the two switches have to be changed together.
void ExportClickAction(const QdrObject& rObj,
                       const std::map<rtl::OUString, std::string>& rPageNames, odfio::Shape& rShape)
{
    // The lookup takes a non-const object, hence the cast; the info is only read here.
    const QdAnimationInfo* pInfo = GetAnimationInfoIfAny(const_cast<QdrObject*>(&rObj));
    if (!pInfo || pInfo->meClickAction == presentation::ClickAction_NONE)
        return;
    const char* pAction = nameOf(ACTIONS, pInfo->meClickAction);
    if (!pAction)
        return;
    odfio::ShapeEvent e;
    e.aEventName = CLICK;
    e.aAction = pAction;
    const std::string aBookmark = utf8(pInfo->maBookmark);
    switch (pInfo->meClickAction)
    {
    case presentation::ClickAction_BOOKMARK:
    {
        // With "Slide A" mapped to "page3" the target becomes "#page3"; a bookmark missing from
        // the map is written as it stands.
        const auto it = rPageNames.find(pInfo->maBookmark);
        e.aHref = "#" + (it == rPageNames.end() ? aBookmark : it->second);
        break;
    }
    case presentation::ClickAction_DOCUMENT:
    case presentation::ClickAction_PROGRAM:
        e.aHref = aBookmark;
        break;
    case presentation::ClickAction_VERB:
        e.aVerb = std::to_string(pInfo->mnVerb);
        break;
    case presentation::ClickAction_SOUND:
        e.aSound = aBookmark;
        e.bPlayFull = pInfo->mbSecondPlayFull;
        break;
    case presentation::ClickAction_VANISH:
    {
        const auto it = std::find_if(std::begin(EFFECTS), std::end(EFFECTS),
                                     [pInfo](const EffectName& r)
                                     { return r.nEffect == pInfo->meSecondEffect; });
        const EffectName& rEffect = it == std::end(EFFECTS) ? EFFECTS[0] : *it;
        e.aEffect = rEffect.pEffect;
        e.aDirection = rEffect.pDirection;
        const char* pSpeed = nameOf(SPEEDS, pInfo->meSecondSpeed);
        e.aSpeed = pSpeed ? pSpeed : "medium";
        // Without this test a bookmark left over from another action would be written as a sound,
        // and reading the file would switch the sound on.
        if (pInfo->mbSecondSoundOn)
        {
            e.aSound = aBookmark;
            e.bPlayFull = pInfo->mbSecondPlayFull;
        }
        break;
    }
    default:
        break;
    }
    rShape.aEvents.push_back(std::move(e));
}

// Goes through the listeners in their order, so a click listener that readClick turns down does
// not hide a good one after it.
QdAnimationInfo* ImportClickAction(const odfio::Shape& rShape, QdrObject& rObj)
{
    for (const odfio::ShapeEvent& e : rShape.aEvents)
    {
        if (e.aEventName != CLICK)
            continue;
        const std::optional<Click> c = readClick(e);
        if (!c)
            continue;
        // An explicit "none" settles the matter: later listeners are not looked at and no info is
        // requested for the object.
        if (c->nAction == presentation::ClickAction_NONE)
            return nullptr;
        QdAnimationInfo* pInfo = FindAnimationInfo(&rObj, true);
        if (!pInfo)
            return nullptr;
        // Defaults are written too, so info the object already had keeps nothing of an earlier
        // click. A next-page action, for instance, clears the bookmark and sets the verb to 0.
        pInfo->meClickAction = c->nAction;
        pInfo->maBookmark = c->aBookmark;
        pInfo->mnVerb = c->nVerb;
        pInfo->meSecondEffect = c->nEffect;
        pInfo->meSecondSpeed = c->nSpeed;
        pInfo->mbSecondSoundOn = c->bSoundOn;
        pInfo->mbSecondPlayFull = c->bPlayFull;
        return pInfo;
    }
    return nullptr;
}

} // namespace qd::odf
