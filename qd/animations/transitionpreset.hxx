// A named slide transition: the four values a page keeps for its transition, with the preset's
// id and its user-interface label. The process-wide list holds every preset known.
#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <list>
#include <memory>

class QdPage;

namespace qd
{
class TransitionPreset;
typedef std::shared_ptr<TransitionPreset> TransitionPresetPtr;
typedef std::list<TransitionPresetPtr> TransitionPresetList;

class TransitionPreset
{
public:
    TransitionPreset(sal_Int16 nType, sal_Int16 nSubtype, bool bDirection, sal_Int32 nFadeColor,
                     const rtl::OUString& rPresetId, const rtl::OUString& rLabel);

    /** The list, made and filled from the transition files on first use. */
    static TransitionPresetList& GetTransitionPresetList();
    /** Appends the presets of every transition file the configuration names ("Misc/
        TransitionFiles" of "/org.lumivex.Office.Brevant/"), with their labels; nothing without
        the process service factory. */
    static void LoadTransitionFiles(TransitionPresetList& rList);
    static TransitionPresetPtr FindTransitionPreset(const rtl::OUString& rPresetId);

    /** The page's transition type, subtype, direction and fade colour become the preset's;
        duration and sound stay. */
    void ApplyTo(QdPage* pPage) const;

    sal_Int16 getTransition() const { return mnTransition; }
    sal_Int16 getSubtype() const { return mnSubtype; }
    bool getDirection() const { return mbDirection; }
    sal_Int32 getFadeColor() const { return mnFadeColor; }
    const rtl::OUString& getPresetId() const { return maPresetId; }
    const rtl::OUString& getUIName() const { return maLabel; }

private:
    sal_Int16 mnTransition;
    sal_Int16 mnSubtype;
    bool mbDirection;
    sal_Int32 mnFadeColor;
    rtl::OUString maPresetId;
    rtl::OUString maLabel;
};
/** A page's transition settings as the slide transition pane reads, merges and writes them
    over one page or several: each group whose flag says "ambiguous" (the pages disagree) is
    left alone when written. */
struct PageTransitionSettings
{
    sal_Int16 mnType = 0;
    sal_Int16 mnSubtype = 0;
    bool mbDirection = true;
    sal_Int32 mnFadeColor = 0;
    double mfDuration = 2.0;
    sal_Int32 mnAdvanceTime = 0;
    sal_Int32 mnPresChange = 0;
    bool mbSoundOn = false;
    rtl::OUString maSoundFile;
    bool mbLoopSound = false;
    bool mbStopSound = false;

    bool mbEffectAmbiguous = false;
    bool mbDurationAmbiguous = false;
    bool mbAdvanceTimeAmbiguous = false;
    bool mbPresChangeAmbiguous = false;
    bool mbSoundAmbiguous = false;
    bool mbLoopSoundAmbiguous = false;

    PageTransitionSettings() = default;
    explicit PageTransitionSettings(const TransitionPreset& rPreset);
    PageTransitionSettings(sal_Int16 nType, sal_Int16 nSubtype, bool bDirection,
                           sal_Int32 nFadeColor);
    explicit PageTransitionSettings(const QdPage& rPage);

    /** Default timing, no sound and nothing ambiguous; the effect and the sound file stay. */
    void Reset();
    void SetAllAmbiguous();
    bool SameEffect(const PageTransitionSettings& rOther) const;
    /** Writes every group that is not ambiguous. */
    void ApplyTo(QdPage& rPage) const;
    /** Marks ambiguous what the page's settings disagree with. */
    void MergePage(const QdPage& rPage);
};

/** The older single-value transition of a page (fade effect numbers 0 to 56): a number names a
    transition preset whose values the page takes; 0 or an unknown number clears the page's
    transition. The number of a page is that of the first preset with the page's values. */
void SetPageFadeEffect(QdPage* pPage, sal_Int32 nFadeEffect);
sal_Int32 GetPageFadeEffect(const QdPage* pPage);

} // namespace qd
