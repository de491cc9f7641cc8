// The animation schemes pane of the task pane: the catalogue's schemes by category, with the
// five used last on top, applied to the selected slides (one undo step) as they are picked; a
// no-scheme entry removes the slides' effects. Buttons apply to all slides, play the current
// slide and start the show.
#pragma once

#include <animations/animationschemes.hxx>

#include <basetools/link.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/timer.hxx>

#include <memory>
#include <utility>
#include <vector>

class QdDrawDocument;
class QdPage;

namespace qd
{
namespace tools
{
class EventMultiplexerEvent;
}
class ViewShellBase;

/** A list whose heading entries cannot be selected. */
class SchemeListBox : public ListBox
{
public:
    explicit SchemeListBox(::Window* pParent);
    sal_uInt16 InsertHeading(const rtl::OUString& rText, sal_uInt16 nPos = LISTBOX_APPEND);
    bool IsHeading(sal_uInt16 nPos) const;
    /** Headings are drawn on the dialog colour, their text centred. */
    void Paint(const Rectangle& rRect) override;
};

class AnimationSchemesPane2 : public Control
{
public:
    /** Local ids of the pane's controls. */
    enum : sal_uInt16
    {
        FL_TOP = 1,
        LB_SCHEMES = 2,
        FL_MIDDLE = 3,
        PB_APPLY_TO_ALL = 4,
        PB_PLAY = 5,
        PB_SLIDE_SHOW = 6,
        FL_BOTTOM = 7,
        CB_AUTO_PREVIEW = 8
    };
    /** At most this many schemes are remembered. */
    static constexpr size_t RECENT_COUNT = 5;
    using RecentScheme = std::pair<rtl::OUString, rtl::OUString>; // label, scheme id

    AnimationSchemesPane2(::Window* pParent, ViewShellBase& rBase, QdDrawDocument* pDoc);
    ~AnimationSchemesPane2() override;

    void Resize() override;

    /** The catalogue's schemes into the list (the late start-up timer runs it). */
    void FillSchemeList();
    /** The list and the buttons follow the selected slides and their scheme. */
    void UpdateSchemeControls();
    SchemeListBox& GetList() const { return *mpList; }
    const std::vector<RecentScheme>& GetRecentSchemes() const { return maRecent; }
    /** The slides the pane works on: the slide sorter's selection, else the current slide. */
    std::vector<QdPage*> GetSelectedSlides() const;
    void ApplySchemeToAllSlides();

private:
    template <class T> T& control(sal_uInt16 nId) const;
    void Layout();
    void OnSchemeSelected();
    void ApplySchemeToSelectedSlides();
    void RecordUndo(const std::vector<QdPage*>& rSlides);
    void Remember(const AnimationScheme& rScheme, sal_uInt16 nEntry);
    void PreviewCurrentSlide();
    sal_uInt16 NoSchemeEntry() const;
    void SetModified();
    /** The remembered schemes from the configuration; a failure leaves what was read. */
    void LoadRecentSchemes();
    /** The remembered schemes into the configuration; a failure keeps the old ones there. */
    void SaveRecentSchemes() const;
    DECL_LINK(ControlHdl, Control*);
    DECL_LINK(EventHdl, tools::EventMultiplexerEvent*);
    DECL_LINK(LateInitHdl, void*);

    ViewShellBase& mrBase;
    QdDrawDocument* mpDoc;
    SchemeListBox* mpList = nullptr;
    rtl::OUString maNoScheme;
    rtl::OUString maRecentHeading;
    AnimationSchemePtr mpCurrentScheme;
    // the catalogue's schemes the entries point at
    std::vector<AnimationSchemePtr> maSchemes;
    std::vector<RecentScheme> maRecent;
    bool mbHasSelection = false;
    bool mbUpdatingControls = false;
    Timer maLateInitTimer;
};

} // namespace qd
