// Slide transition presets, read once from the transition files the configuration names: each
// parallel node at the top of a file is one preset, its first child the transition filter.
#include <animations/transitionpreset.hxx>

#include <animations/animationfiles.hxx>
#include <animations/customanimationeffect.hxx>
#include <docmodel/qdpage.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/animations/AnimationNodeType.hxx>
#include <com/tav/quor/animations/XTransitionFilter.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <odfio/animimport.hxx>
#include <office/context.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
using rtl::OUString;

namespace qd
{
namespace
{
// Builds the process-wide list of slide transition presets from the configured files and carries
// transition values between presets, settings objects and pages. The first use of the list makes
// LoadTransitionFiles() read the labels, parse each file and turn its top nodes into presets;
// later lookups search that same list. PageTransitionSettings is filled from one page, merged with
// further pages to find where they disagree, and written back group by group with the ambiguous
// groups left out. Merging compares against the values held at that moment, so it belongs before
// any edit of them.
TransitionPresetPtr createPreset(const orv::Reference<animations::XAnimationNode>& xNode,
                                 const UiLabelMap& rLabels)
{
    OUString aPresetId;
    for (const com::tav::quor::beans::NamedValue& rValue : xNode->getUserData())
        if (rValue.Name == u"preset-id")
        {
            // The first entry of this name decides, even if its value is not a string; the id then
            // stays empty and loadTransitionFile() drops the preset.
            rValue.Value >>= aPresetId;
            break;
        }
    // An id without a label still makes a preset, with an empty user-interface name.
    const auto itLabel = rLabels.find(aPresetId);
    const OUString aLabel = itLabel == rLabels.end() ? OUString() : itLabel->second;
    const auto aChildren = odfio::GetChildNodes(xNode);
    const orv::Reference<animations::XTransitionFilter> xFilter(
        aChildren.empty() ? orv::Reference<animations::XAnimationNode>() : aChildren.front(),
        orv::QUERY);
    // A node without a transition filter as its first child keeps its id and label but has type 0,
    // subtype 0, forward direction and colour 0.
    if (!xFilter.is())
        return std::make_shared<TransitionPreset>(0, 0, true, 0, aPresetId, aLabel);
    return std::make_shared<TransitionPreset>(xFilter->getTransition(), xFilter->getSubtype(),
                                              xFilter->getDirection(), xFilter->getFadeColor(),
                                              aPresetId, aLabel);
}

void loadTransitionFile(TransitionPresetList& rList, const UiLabelMap& rLabels,
                        const OUString& rURL)
{
    const orv::Reference<animations::XAnimationNode> xRoot = ParseAnimationFile(rURL);
    if (!xRoot.is())
        return;
    for (const auto& xChild : odfio::GetChildNodes(xRoot))
    {
        if (!xChild.is() || xChild->getType() != animations::AnimationNodeType::PAR)
            break;
        TransitionPresetPtr pPreset = createPreset(xChild, rLabels);
        // The id is the key FindTransitionPreset() searches by, so a preset without one is left
        // out of the list.
        if (!pPreset->getPresetId().isEmpty())
            rList.push_back(pPreset);
    }
}
} // namespace

void TransitionPreset::LoadTransitionFiles(TransitionPresetList& rList)
{
    const orv::Reference<orv::XComponentContext> xContext = office::getProcessComponentContext();
    if (!xContext.is())
        return;
    try
    {
        // The labels are read before any file, since each preset takes its label when it is made.
        // If this throws, the outer handler ends the load with no file read.
        const UiLabelMap aLabels = ReadUiLabels(xContext, u"UserInterface/Transitions");
        for (const OUString& rURL : ReadAnimationFileList(xContext, u"TransitionFiles"))
        {
            try
            {
                loadTransitionFile(rList, aLabels, rURL);
            }
            catch (const orv::Exception&)
            {
                // a file that fails keeps the presets read before it; the next file is read
                cppo::logDroppedException();
            }
        }
    }
    catch (const orv::Exception&)
    {
        // without the services the list stays as far as it was read
        cppo::logDroppedException();
    }
}
TransitionPreset::TransitionPreset(sal_Int16 nType, sal_Int16 nSubtype, bool bDirection,
                                   sal_Int32 nFadeColor, const rtl::OUString& rPresetId,
                                   const rtl::OUString& rLabel)
    : mnTransition(nType), mnSubtype(nSubtype), mbDirection(bDirection), mnFadeColor(nFadeColor),
      maPresetId(rPresetId), maLabel(rLabel)
{
}

TransitionPresetList& TransitionPreset::GetTransitionPresetList()
{
    // Never freed: presets are handed out by pointer for the life of the process. The static's
    // initialisation runs once, so no caller sees the list before it is filled.
    static TransitionPresetList* s_pList = []
    {
        auto* pList = new TransitionPresetList;
        LoadTransitionFiles(*pList);
        return pList;
    }();
    return *s_pList;
}

// Fills the list if this is its first use. The search runs in load order, so of two presets with
// the same id the one read first is returned; an unknown id gives an empty pointer.
TransitionPresetPtr TransitionPreset::FindTransitionPreset(const rtl::OUString& rPresetId)
{
    for (const TransitionPresetPtr& p : GetTransitionPresetList())
        if (p && p->getPresetId() == rPresetId)
            return p;
    return TransitionPresetPtr();
}

void TransitionPreset::ApplyTo(QdPage* pPage) const
{
    if (!pPage)
        return;
    pPage->setTransitionType(mnTransition);
    pPage->setTransitionSubtype(mnSubtype);
    pPage->setTransitionDirection(mbDirection);
    pPage->setTransitionFadeColor(mnFadeColor);
}

// Takes the effect values only; duration, timing, sound and flags keep the defaults of their
// declarations, such as a duration of 2.0.
PageTransitionSettings::PageTransitionSettings(const TransitionPreset& rPreset)
    : PageTransitionSettings(rPreset.getTransition(), rPreset.getSubtype(), rPreset.getDirection(),
                             rPreset.getFadeColor())
{
}

PageTransitionSettings::PageTransitionSettings(sal_Int16 nType, sal_Int16 nSubtype, bool bDirection,
                                               sal_Int32 nFadeColor)
    : mnType(nType), mnSubtype(nSubtype), mbDirection(bDirection), mnFadeColor(nFadeColor)
{
}

// The delegated constructor sets the effect values and leaves all ambiguity flags false, so
// settings read from a single page are written back in full.
PageTransitionSettings::PageTransitionSettings(const QdPage& rPage)
    : PageTransitionSettings(rPage.getTransitionType(), rPage.getTransitionSubtype(),
                             rPage.getTransitionDirection(), rPage.getTransitionFadeColor())
{
    mfDuration = rPage.getTransitionDuration();
    mnAdvanceTime = sal_Int32(rPage.GetTime());
    mnPresChange = rPage.GetPresChange();
    mbSoundOn = rPage.IsSoundOn();
    maSoundFile = rPage.GetSoundFile();
    mbLoopSound = rPage.IsLoopSound();
    mbStopSound = rPage.IsStopSound();
}

void PageTransitionSettings::Reset()
{
    // These values repeat the defaults in the struct's declaration; change both together.
    mfDuration = 2.0;
    mnAdvanceTime = 0;
    mnPresChange = 0;
    mbSoundOn = false;
    mbLoopSound = false;
    mbStopSound = false;
    mbEffectAmbiguous = mbDurationAmbiguous = mbAdvanceTimeAmbiguous = false;
    mbPresChangeAmbiguous = mbSoundAmbiguous = mbLoopSoundAmbiguous = false;
}

// After this ApplyTo() writes nothing until a flag is cleared, so a caller can clear the flag of
// just the group it wants to change.
void PageTransitionSettings::SetAllAmbiguous()
{
    mbEffectAmbiguous = mbDurationAmbiguous = mbAdvanceTimeAmbiguous = true;
    mbPresChangeAmbiguous = mbSoundAmbiguous = mbLoopSoundAmbiguous = true;
}

// Compares values and not preset ids, so two presets with the same four values count as the same
// effect.
bool PageTransitionSettings::SameEffect(const PageTransitionSettings& rOther) const
{
    return mnType == rOther.mnType && mnSubtype == rOther.mnSubtype &&
           mbDirection == rOther.mbDirection && mnFadeColor == rOther.mnFadeColor;
}

void PageTransitionSettings::ApplyTo(QdPage& rPage) const
{
    if (!mbEffectAmbiguous)
    {
        rPage.setTransitionType(mnType);
        rPage.setTransitionSubtype(mnSubtype);
        rPage.setTransitionDirection(mbDirection);
        rPage.setTransitionFadeColor(mnFadeColor);
    }
    if (!mbDurationAmbiguous)
        rPage.setTransitionDuration(mfDuration);
    // The page takes an unsigned time. A negative value is raised to 0 first, because -1 converted
    // directly would become 4294967295.
    if (!mbAdvanceTimeAmbiguous)
        rPage.SetTime(sal_uInt32(std::max<sal_Int32>(mnAdvanceTime, 0)));
    if (!mbPresChangeAmbiguous)
        rPage.SetPresChange(mnPresChange);
    if (!mbSoundAmbiguous)
    {
        // Stopping the sound wins over playing one: with mbStopSound set, mbSoundOn is ignored and
        // the page's sound file is left as it was.
        if (mbStopSound)
        {
            rPage.SetStopSound(true);
            rPage.SetSound(false);
        }
        else
        {
            rPage.SetStopSound(false);
            rPage.SetSound(mbSoundOn);
            rPage.SetSoundFile(maSoundFile);
        }
    }
    // Looping has its own flag and is written even when the sound group is ambiguous.
    if (!mbLoopSoundAmbiguous)
        rPage.SetLoopSound(mbLoopSound);
}

// Flags are only ever added and the held values never change. With a first page of duration 1.0,
// merging 2.0 sets the duration flag, and merging another 1.0 leaves it set.
void PageTransitionSettings::MergePage(const QdPage& rPage)
{
    const PageTransitionSettings aPage(rPage);
    mbEffectAmbiguous |= aPage.mbEffectAmbiguous || !SameEffect(aPage);
    mbDurationAmbiguous |= aPage.mbDurationAmbiguous || mfDuration != aPage.mfDuration;
    mbAdvanceTimeAmbiguous |= aPage.mbAdvanceTimeAmbiguous || mnAdvanceTime != aPage.mnAdvanceTime;
    mbPresChangeAmbiguous |= aPage.mbPresChangeAmbiguous || mnPresChange != aPage.mnPresChange;
    // The file names are compared only if neither side stops the sound, since ApplyTo() does not
    // write the file in that case.
    mbSoundAmbiguous |= aPage.mbSoundAmbiguous || mbSoundOn != aPage.mbSoundOn ||
                        (!mbStopSound && !aPage.mbStopSound && maSoundFile != aPage.maSoundFile);
    mbLoopSoundAmbiguous |= aPage.mbLoopSoundAmbiguous || mbLoopSound != aPage.mbLoopSound;
}
} // namespace qd
