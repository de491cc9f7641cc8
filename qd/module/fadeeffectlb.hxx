// The list of slide transition effects the module offers its dialog library: a first entry for
// no effect, then every named transition preset; the chosen one is applied to a page.
#pragma once

#include <animations/transitionpreset.hxx>

#include <guikit/lstbox.hxx>

#include <vector>

class QdPage;

class FadeEffectLB : public ListBox
{
public:
    FadeEffectLB(Window* pParent, WinBits nStyle);
    ~FadeEffectLB() override;

    /** Appends the entries; a caller fills an empty box once. */
    virtual void Fill();
    /** The selected transition onto the page; nothing without a page or a selection. */
    void applySelected(QdPage* pSlide) const;

private:
    // Parallel to the entries; the one of the no-effect entry is empty.
    std::vector<qd::TransitionPresetPtr> maPresets;
};
