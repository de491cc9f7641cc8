// The animation window's frames (a bitmap, a time and a clone of the frame's objects in a page
// of the window's own document each), its controls and their states, the playback on a timer,
// and the group or animated bitmap it inserts into the user's page.

#include <printnav/animationwindow.hxx>

#include <docmodel/anminfo.hxx>
#include <docmodel/drawdoc.hxx>
#include <modulebase/modulechildwindows.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>
#include <viewshell/eventmultiplexer.hxx>
#include <viewshell/panechildwindows.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>

#include <appframe/bindings.hxx>
#include <appframe/childwin.hxx>
#include <appframe/ctrlitem.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>

#include <guikit/animate.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/field.hxx>
#include <guikit/graphic.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/mtfraster.hxx>
#include <guikit/virdev.hxx>
#include <itemstore/items.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/svdview.hxx>

#include <algorithm>

namespace qd
{
namespace
{
// Collects pictures and clones of the user's marked objects as frames, lets them be browsed and
// played, and builds one object from them for the user's page. Controls reach ClickHdl and
// ModifyHdl, which change the frames, the position or the play state and then call
// UpdateFrameControls to bring position, controls and display back in line. Clones live on a page
// of a private document in the same order as their frames. Applying and creating go through the
// dispatcher when there is one, otherwise straight to the view. A docking window around it
// supplies bindings and view and passes on selection events.
constexpr long ROW = 26;
constexpr long GAP = 4;
constexpr long DISPLAY_HEIGHT = 120;
constexpr long WIDTH = 240;
constexpr long DISPLAY_MARGIN = 10;
// the rows of controls under the display
constexpr long ROWS = 9;
// the time field: seconds with hundredths
constexpr sal_uInt16 TIME_DIGITS = 2;
// Counted in hundredths, so with two decimal digits the field ends at 999.99 seconds.
constexpr sal_Int64 TIME_MAX = 99999;
// a group's animation information: no effect, slow, a white blue screen
constexpr sal_Int32 SPEED_SLOW = 1;
constexpr sal_uInt32 BLUESCREEN_WHITE = 0xFFFFFF;
// the question before all frames are removed
constexpr sal_uInt16 STR_ASK_DELETE_ALL_PICTURES = 20092;

/** Where a frame of the size stands in the largest frame under the alignment. */
Point alignedOffset(AnimationWindow::FrameAlignment eAlign, const Size& rMax, const Size& rSize)
{
    // Neither value is negative as long as rMax is the maximum over the frames, which is how
    // CreateGroup and CreateBitmap compute it.
    const long nFreeX = rMax.Width() - rSize.Width();
    const long nFreeY = rMax.Height() - rSize.Height();
    // The alignment runs down the rows first and then across the columns, like the entries of the
    // alignment list. "Bottom" is entry 5, hence column 1 and row 2: with 40 free across and 20
    // free down the offset is (20, 20).
    const int nColumn = eAlign / 3;
    const int nRow = eAlign % 3;
    return Point(nColumn == 0   ? 0
                 : nColumn == 1 ? nFreeX / 2
                                : nFreeX,
                 nRow == 0   ? 0
                 : nRow == 1 ? nFreeY / 2
                             : nFreeY);
}
/** The picture of one object alone, at the screen's resolution. */
BitmapEx objectBitmap(const QdrObject& rObj)
{
    const Rectangle aBound = rObj.GetCurrentBoundRect();
    // An object without extent gives an empty bitmap, and nothing is rasterized at zero size.
    if (aBound.GetWidth() <= 0 || aBound.GetHeight() <= 0)
        return BitmapEx();
    GDIMetaFile aMtf;
    VirtualDevice aOut;
    // The device serves for recording only; its own pixels are not used.
    aOut.EnableOutput(false);
    aOut.SetMapMode(MapMode(MAP_100TH_MM));
    aMtf.Record(&aOut);
    QdrPaintObject(aOut, rObj, QdrPaintInfo());
    aMtf.Stop();
    // The object was recorded at its place on the page. Moving it by the negative top left corner,
    // for instance by (-1000, -2000), puts it at the origin, so that the preferred size below
    // frames just the object.
    aMtf.Move(-aBound.Left(), -aBound.Top());
    aMtf.SetPrefMapMode(MapMode(MAP_100TH_MM));
    aMtf.SetPrefSize(aBound.GetSize());
    VirtualDevice aScreen;
    return BitmapEx(
        RasterizeMetaFile(aMtf, aScreen.LogicToPixel(aMtf.GetPrefSize(), aMtf.GetPrefMapMode())));
}
} // namespace

AnimationWindow::AnimationWindow(::Window* pParent)
    : ::Window(pParent), mpFrameDoc(std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS))
{
    // The clones of the frames' objects go on this page, not on the user's. It must exist before
    // the first InsertFrame.
    mpFramePage = mpFrameDoc->AllocPage(false);
    mpFrameDoc->InsertPage(mpFramePage, 0);
    // Comes before ResetAttributes, which reaches the controls by their index in maControls.
    MakeControls();
    maPlayTimer.SetTimeoutHdl(LINK(this, AnimationWindow, PlayHdl));
    // Nine rows of 30 under a display of 120 make 390, which is just where Resize ends: the count
    // line starts at 364 and is 26 high.
    SetSizePixel(Size(WIDTH, DISPLAY_HEIGHT + ROWS * (ROW + GAP)));
    ResetAttributes();
}

/** "AnimatorState" from the frame's shells: the apply buttons follow it. */
class AnimationWindow::StateItem : public QfxControllerItem
{
public:
    StateItem(AnimationWindow& rWindow, QfxBindings& rBindings)
        : QfxControllerItem(SID_ANIMATOR_STATE, rBindings), mrWindow(rWindow)
    {
    }
    void StateChanged(sal_uInt16 nSID, QfxItemState eState, const QfxPoolItem* pState) override
    {
        // a disabled or unknown state, or an item of another kind, says nothing of the marks
        const auto* pWord = dynamic_cast<const QfxUInt16Item*>(pState);
        if (nSID == SID_ANIMATOR_STATE && eState >= QFX_ITEM_DEFAULT && pWord)
            mrWindow.ApplyStateChanged(pWord->GetValue());
    }

private:
    AnimationWindow& mrWindow;
};

// The timer stops first so that no PlayHdl arrives during the teardown. The state item goes before
// the controls, because a state change runs UpdateFrameControls, which needs them.
AnimationWindow::~AnimationWindow()
{
    maPlayTimer.Stop();
    mpStateItem.reset();
    maControls.clear();
}

void AnimationWindow::SetBindings(QfxBindings* pBindings)
{
    // The old item belongs to the previous bindings, so it goes before they are replaced. The
    // apply state then starts at none until the new bindings report one.
    mpStateItem.reset();
    mpBindings = pBindings;
    mnApplyState = APPLY_NONE;
    if (mpBindings)
    {
        mpStateItem = std::make_unique<StateItem>(*this, *mpBindings);
        mpBindings->Update(SID_ANIMATOR_STATE);
    }
    UpdateFrameControls(mnCurrent, mbPlaying);
}

void AnimationWindow::ApplyStateChanged(sal_uInt16 nState)
{
    // Other bits of the state are dropped, as only these two decide about the apply buttons.
    mnApplyState = nState & (APPLY_TOGETHER | APPLY_ONE_BY_ONE);
    UpdateFrameControls(mnCurrent, mbPlaying);
}

// With bindings the answer is the last state reported through StateItem; without them it is worked
// out from the marks of the view at hand. With neither there is nothing to apply.
sal_uInt16 AnimationWindow::CurrentApplyState() const
{
    if (mpBindings)
        return mnApplyState;
    const QdrView* pView = View();
    return pView ? GetApplyState(*pView) : sal_uInt16(APPLY_NONE);
}

void AnimationWindow::OnApply(bool bOneByOne)
{
    // The slot's argument says only that something is to be added, so the chosen mode is stored
    // before the dispatcher runs.
    mbApplyOneByOne = bOneByOne;
    if (QfxDispatcher* pDispatcher = mpBindings ? mpBindings->GetDispatcher() : nullptr)
    {
        // the shell calls back with its view
        const QfxBoolItem aArg(SID_ANIMATOR_ADD, true);
        pDispatcher->Execute(SID_ANIMATOR_ADD, QFX_CALLMODE_SLOT | QFX_CALLMODE_RECORD, {&aArg});
    }
    else if (QdrView* pView = View())
        AddMarkedObjects(*pView, bOneByOne);
}

void AnimationWindow::OnCreate()
{
    // Takes the same two routes as OnApply. Without a dispatcher the object is created directly in
    // the view, and without a view nothing happens.
    if (QfxDispatcher* pDispatcher = mpBindings ? mpBindings->GetDispatcher() : nullptr)
    {
        const QfxBoolItem aArg(SID_ANIMATOR_CREATE, true);
        pDispatcher->Execute(SID_ANIMATOR_CREATE, QFX_CALLMODE_SLOT | QFX_CALLMODE_RECORD, {&aArg});
    }
    else if (QdrView* pView = View())
        CreateAnimationObject(*pView);
}

// The cast is unchecked: T must be the class that MakeControls made for this id.
template <class T> T& AnimationWindow::control(ControlId eId) const
{
    return static_cast<T&>(GetControl(eId));
}

Control& AnimationWindow::GetControl(ControlId eId) const
{
    // The ids run without gaps from BTN_FIRST in the order of maControls, so the distance to
    // BTN_FIRST is the index. The number field, made after the five buttons, has index 5.
    return *maControls[eId - BTN_FIRST];
}

// The order of the push_back calls is the order of the ids. A control added, removed or moved here
// needs the same change in ControlId, otherwise GetControl returns a neighbour and control() casts
// it to the wrong class.
void AnimationWindow::MakeControls()
{
    struct Made
    {
        ControlId eId;
        const char16_t* pText;
    };
    // in the order of their ids
    const Made aButtons[] = {{BTN_FIRST, u"|<"},
                             {BTN_REVERSE, u"<"},
                             {BTN_STOP, u"[]"},
                             {BTN_PLAY, u">"},
                             {BTN_LAST, u">|"}};
    const Link aClick = LINK(this, AnimationWindow, ClickHdl);
    for (const Made& r : aButtons)
    {
        auto pButton = std::make_unique<PushButton>(this);
        pButton->SetText(rtl::OUString(r.pText));
        pButton->SetClickHdl(aClick);
        maControls.push_back(std::move(pButton));
    }
    auto pNumber = std::make_unique<NumericField>(this);
    // Frames are numbered from 1 in the field but from 0 in mnCurrent.
    pNumber->SetMin(1);
    pNumber->SetModifyHdl(LINK(this, AnimationWindow, ModifyHdl));
    maControls.push_back(std::move(pNumber));
    auto pTime = std::make_unique<NumericField>(this);
    pTime->SetDecimalDigits(TIME_DIGITS);
    pTime->SetMin(0);
    pTime->SetMax(TIME_MAX);
    pTime->SetModifyHdl(LINK(this, AnimationWindow, ModifyHdl));
    maControls.push_back(std::move(pTime));
    auto pLoops = std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP);
    // An entry's position is its index in LOOP_COUNTS, which LoopCount relies on. "Max." must stay
    // behind the numbers, since the position after them stands for endless.
    for (sal_uInt16 n : LOOP_COUNTS)
        pLoops->InsertEntry(rtl::OUString::number(n));
    pLoops->InsertEntry(rtl::OUString(u"Max."));
    maControls.push_back(std::move(pLoops));
    const Made aApply[] = {{BTN_GETONE, u"Apply Object"},
                           {BTN_GETALL, u"Apply Objects Individually"},
                           {BTN_REMOVEBITMAP, u"Delete Current Image"},
                           {BTN_REMOVEALL, u"Delete All Images"}};
    for (const Made& r : aApply)
    {
        auto pButton = std::make_unique<PushButton>(this);
        pButton->SetText(rtl::OUString(r.pText));
        pButton->SetClickHdl(aClick);
        maControls.push_back(std::move(pButton));
    }
    maControls.push_back(std::make_unique<FixedText>(this));
    for (const char16_t* pText : {u"Group object", u"Bitmap object"})
    {
        auto pRadio = std::make_unique<RadioButton>(this);
        pRadio->SetText(rtl::OUString(pText));
        // Toggles of the radio buttons arrive in ClickHdl as well, which passes them on to
        // OnModeChange.
        pRadio->SetToggleHdl(aClick);
        maControls.push_back(std::move(pRadio));
    }
    auto pAlign = std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP);
    // Alignment() casts the selected position to FrameAlignment, so these entries have to stay in
    // the order of that enumeration.
    for (const char16_t* pText : {u"Top Left", u"Left", u"Bottom Left", u"Top", u"Centered",
                                  u"Bottom", u"Top Right", u"Right", u"Bottom Right"})
        pAlign->InsertEntry(rtl::OUString(pText));
    maControls.push_back(std::move(pAlign));
    auto pCreate = std::make_unique<PushButton>(this);
    pCreate->SetText(rtl::OUString(u"Create"));
    pCreate->SetClickHdl(aClick);
    maControls.push_back(std::move(pCreate));
    // The handlers tell the controls apart by these ids, and GetControl depends on the same
    // numbering.
    for (size_t n = 0; n < maControls.size(); ++n)
    {
        maControls[n]->SetId(sal_uInt16(BTN_FIRST + n));
        maControls[n]->Show();
    }
    Resize();
}

void AnimationWindow::Resize()
{
    // A resize can arrive before MakeControls has run, when there is nothing to place yet.
    if (maControls.empty())
        return;
    // A window narrower than WIDTH keeps the layout for 240 pixels, so the controls are cut off at
    // the right and not squeezed.
    const long nWidth = std::max(GetSizePixel().Width(), WIDTH);
    // the frame buttons under the display, the fields, then a row per other control
    long nY = DISPLAY_HEIGHT + GAP;
    // Five buttons need six gaps: at a width of 240 each is (240 - 24) / 5 = 43 pixels wide.
    const long nButton = (nWidth - 6 * GAP) / 5;
    for (int n = 0; n < 5; ++n)
        GetControl(ControlId(BTN_FIRST + n))
            .SetPosSizePixel(Point(GAP + n * (nButton + GAP), nY), Size(nButton, ROW));
    nY += ROW + GAP;
    const long nThird = (nWidth - 4 * GAP) / 3;
    // Relies on the number, time and loop fields having consecutive ids.
    for (int n = 0; n < 3; ++n)
        GetControl(ControlId(NUM_BITMAP + n))
            .SetPosSizePixel(Point(GAP + n * (nThird + GAP), nY), Size(nThird, ROW));
    // the apply and remove buttons a row each, then the mode, the alignment and create
    for (ControlId eId : {BTN_GETONE, BTN_GETALL, BTN_REMOVEBITMAP, BTN_REMOVEALL})
    {
        nY += ROW + GAP;
        GetControl(eId).SetPosSizePixel(Point(GAP, nY), Size(nWidth - 2 * GAP, ROW));
    }
    // Two controls share three gaps: at a width of 240 each is 114 wide, and the second starts at
    // 122.
    const long nHalf = (nWidth - 3 * GAP) / 2;
    const ControlId aPairs[][2] = {{RBT_GROUP, RBT_BITMAP}, {LB_ADJUSTMENT, BTN_CREATE_GROUP}};
    for (const auto& rPair : aPairs)
    {
        nY += ROW + GAP;
        GetControl(rPair[0]).SetPosSizePixel(Point(GAP, nY), Size(nHalf, ROW));
        GetControl(rPair[1]).SetPosSizePixel(Point(2 * GAP + nHalf, nY), Size(nHalf, ROW));
    }
    nY += ROW + GAP;
    GetControl(FI_COUNT).SetPosSizePixel(Point(GAP, nY), Size(nWidth - 2 * GAP, ROW));
}

// One scale serves all frames, taken from the largest width and the largest height even if these
// belong to different frames, so the frames keep their relative sizes while playing. With a
// display of 232 x 116 and a maximum of 100 x 80 it is min(116 / 90, 232 / 110), about 1.29. The
// margin also keeps the divisors above zero when the bitmaps are empty.
double AnimationWindow::ComputeDisplayScale() const
{
    if (maFrames.empty())
        return 0.0;
    Size aMax;
    for (const Frame& r : maFrames)
        aMax = Size(std::max(aMax.Width(), r.aBitmap.GetSizePixel().Width()),
                    std::max(aMax.Height(), r.aBitmap.GetSizePixel().Height()));
    const Size aDisplay = DisplayRect().GetSize();
    return std::min(double(aDisplay.Height()) / double(aMax.Height() + DISPLAY_MARGIN),
                    double(aDisplay.Width()) / double(aMax.Width() + DISPLAY_MARGIN));
}

Rectangle AnimationWindow::DisplayRect() const
{
    return Rectangle(Point(GAP, GAP),
                     Size(std::max(GetSizePixel().Width(), WIDTH) - 2 * GAP, DISPLAY_HEIGHT - GAP));
}

void AnimationWindow::Paint(const Rectangle&)
{
    const Rectangle aDisplay = DisplayRect();
    SetLineColor(Color(COL_GRAY));
    SetFillColor(Color(COL_WHITE));
    DrawRect(aDisplay);
    if (maFrames.empty())
        return;
    // The index is valid because InsertFrame and UpdateFrameControls keep mnCurrent within the
    // frames whenever there are some.
    const BitmapEx& rBitmap = maFrames[mnCurrent].aBitmap;
    const double fScale = ComputeDisplayScale();
    // A frame of 100 x 80 at a scale of 1.29 becomes 128 x 103. In a display of 232 x 116 that
    // leaves 52 pixels at the left and 6 at the top.
    const Size aSize(long(double(rBitmap.GetSizePixel().Width()) * fScale),
                     long(double(rBitmap.GetSizePixel().Height()) * fScale));
    // centred where it is smaller than the display
    DrawBitmapEx(Point(aDisplay.Left() + std::max(0L, (aDisplay.GetWidth() - aSize.Width()) / 2),
                       aDisplay.Top() + std::max(0L, (aDisplay.GetHeight() - aSize.Height()) / 2)),
                 aSize, rBitmap);
}

void AnimationWindow::SetDrawView(QdrView* pView)
{
    mpView = pView;
    UpdateFrameControls(mnCurrent);
}

void AnimationWindow::ResetAttributes()
{
    control<RadioButton>(RBT_GROUP).Check();
    control<RadioButton>(RBT_BITMAP).Check(false);
    control<ListBox>(LB_ADJUSTMENT).SelectEntryPos(CENTER);
    ListBox& rLoops = control<ListBox>(LB_COUNT);
    // The last entry is "Max.", so endless repetition is the default.
    rLoops.SelectEntryPos(sal_uInt16(rLoops.GetEntryCount() - 1));
    UpdateFrameControls(0);
}

// The result is in hundredths of a second, the unit of Frame::nTime: 1.50 in the field gives 150.
// An empty field counts as 0.
sal_uInt32 AnimationWindow::FieldTime() const
{
    const NumericField& rTime = control<NumericField>(TIME_BITMAP);
    return rTime.IsEmptyFieldValue() ? 0 : sal_uInt32(std::max<sal_Int64>(rTime.GetValue(), 0));
}

sal_uInt32 AnimationWindow::LoopCount() const
{
    const sal_uInt16 nPos = control<ListBox>(LB_COUNT).GetSelectEntryPos();
    // the last entry (or none) is endless: 0
    return nPos < std::size(LOOP_COUNTS) ? LOOP_COUNTS[nPos] : 0;
}

AnimationWindow::FrameAlignment AnimationWindow::Alignment() const
{
    const sal_uInt16 nPos = control<ListBox>(LB_ADJUSTMENT).GetSelectEntryPos();
    // A position beyond the list, as when nothing is selected, falls back to centred.
    return nPos <= RIGHT_BOTTOM ? FrameAlignment(nPos) : CENTER;
}

// Makes nPos the current frame and derives every control's state from the frames, the play state
// and the marks. The position is clamped, so callers may pass one past the end: 7 with three
// frames selects index 2 and shows number 3. bDisable has an effect only during playback, when it
// also locks the controls for applying and creating.
void AnimationWindow::UpdateFrameControls(size_t nPos, bool bDisable)
{
    const bool bFrames = !maFrames.empty();
    mnCurrent = bFrames ? std::min(nPos, maFrames.size() - 1) : 0;
    control<FixedText>(FI_COUNT).SetText(rtl::OUString(u"Number of images: ") +
                                         rtl::OUString::number(sal_Int64(maFrames.size())));
    const bool bBrowse = bFrames && !mbPlaying;
    // The maximum stays at 1 without frames so that it does not drop below the field's minimum.
    control<NumericField>(NUM_BITMAP).SetMax(sal_Int64(std::max<size_t>(maFrames.size(), 1)));
    // During playback the number field is left alone and shows the position again after the stop.
    if (bBrowse)
        control<NumericField>(NUM_BITMAP).SetValue(sal_Int64(mnCurrent + 1));
    for (ControlId eId : {BTN_FIRST, BTN_REVERSE, BTN_PLAY, BTN_LAST, NUM_BITMAP, TIME_BITMAP,
                          LB_COUNT, BTN_REMOVEBITMAP, BTN_REMOVEALL})
        GetControl(eId).Enable(bBrowse);
    GetControl(BTN_STOP).Enable(mbPlaying);
    const bool bIdle = !(mbPlaying && bDisable);
    const QdrView* pView = View();
    const sal_uInt16 nApply = CurrentApplyState();
    GetControl(BTN_GETONE).Enable(bIdle && (nApply & APPLY_TOGETHER));
    GetControl(BTN_GETALL).Enable(bIdle && (nApply & APPLY_ONE_BY_ONE));
    // a group is made of the frames' objects: frames of an animated bitmap have none
    const bool bObjects = std::all_of(maFrames.begin(), maFrames.end(),
                                      [](const Frame& r) { return r.pObject != nullptr; });
    // With no frames all_of yields true, so the group mode can be chosen before the first frame is
    // added.
    GetControl(RBT_GROUP).Enable(bIdle && bObjects);
    GetControl(RBT_BITMAP).Enable(bIdle);
    GetControl(BTN_CREATE_GROUP).Enable(bIdle && bFrames && pView);
    GetControl(LB_ADJUSTMENT).Enable(bIdle);
    // Must follow the enabling above: it switches the time and loop fields off again where the
    // mode has no use for them, and loads the current frame's time in bitmap mode.
    OnModeChange(nullptr);
    Invalidate();
}

void AnimationWindow::OnModeChange(const Control* pSender)
{
    NumericField& rTime = control<NumericField>(TIME_BITMAP);
    // UpdateFrameControls passes no sender, and then the checked radio button tells the mode.
    const bool bGroup =
        pSender ? pSender == &GetControl(RBT_GROUP) : control<RadioButton>(RBT_GROUP).IsChecked();
    if (maFrames.empty() || bGroup)
    {
        // a group plays at its own pace; new frames still take the field's time
        rTime.Enable(maFrames.empty());
        GetControl(LB_COUNT).Enable(false);
        return;
    }
    rTime.SetValue(sal_Int64(maFrames[mnCurrent].nTime));
    rTime.Enable(!mbPlaying);
    GetControl(LB_COUNT).Enable(!mbPlaying);
}

// Several objects or a single group can be applied whole or in parts. A single animated graphic
// with frames can only be taken apart, and any other single object only applied as it is.
sal_uInt16 AnimationWindow::GetApplyState(const QdrView& rView)
{
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    if (rMarks.GetMarkCount() == 0)
        return APPLY_NONE;
    if (rMarks.GetMarkCount() > 1)
        return APPLY_TOGETHER | APPLY_ONE_BY_ONE;
    const QdrObject* pObj = rMarks.GetMark(0)->GetMarkedQdrObj();
    if (dynamic_cast<const QdrObjGroup*>(pObj))
        return APPLY_TOGETHER | APPLY_ONE_BY_ONE;
    if (const auto* pGraf = dynamic_cast<const QdrGrafObj*>(pObj);
        pGraf && pGraf->GetGraphic().IsAnimated() && pGraf->GetGraphic().GetAnimation().Count())
        return APPLY_ONE_BY_ONE;
    return APPLY_TOGETHER;
}

// The new frame goes behind the current one and becomes current itself, so a series of calls keeps
// its order: X and then Y added at B in A B C give A B X Y C. A clone passes to the frame page.
// The controls are not refreshed here; callers finish with UpdateFrameControls.
void AnimationWindow::InsertFrame(const BitmapEx& rBitmap, sal_uInt32 nTime, QdrObject* pClone)
{
    const size_t nAt = maFrames.empty() ? 0 : mnCurrent + 1;
    if (pClone)
    {
        // the page keeps the clones in frame order; frames without one stand beside
        const size_t nBefore =
            size_t(std::count_if(maFrames.begin(), maFrames.begin() + long(nAt),
                                 [](const Frame& r) { return r.pObject != nullptr; }));
        // The place on the page is the number of clones before the frame, not the frame's own
        // index. With an object frame and a bitmap-only frame ahead, the frame goes to index 2 but
        // its clone to 1.
        mpFramePage->InsertObject(pClone, sal_uInt32(nBefore));
    }
    maFrames.insert(maFrames.begin() + long(nAt), Frame{rBitmap, nTime, pClone});
    mnCurrent = nAt;
}

// Takes over a single marked animated graphic, one frame for each of its pictures. False means
// that nothing was changed and the caller should treat the marks as ordinary objects.
bool AnimationWindow::AddAnimatedBitmap(QdrView& rView)
{
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    const auto* pGraf = rMarks.GetMarkCount() == 1
                            ? dynamic_cast<const QdrGrafObj*>(rMarks.GetMark(0)->GetMarkedQdrObj())
                            : nullptr;
    if (!pGraf || !pGraf->GetGraphic().IsAnimated())
        return false;
    const Animation aAnimation = pGraf->GetGraphic().GetAnimation();
    if (aAnimation.Count() == 0)
        return false;
    // The waits are already in hundredths of a second and need no conversion; a negative one
    // becomes 0. These frames get no clone, which rules out the group mode.
    for (sal_uInt16 n = 0; n < aAnimation.Count(); ++n)
        InsertFrame(aAnimation.Get(n).aBmpEx, sal_uInt32(std::max(aAnimation.Get(n).nWait, 0L)),
                    nullptr);
    ListBox& rLoops = control<ListBox>(LB_COUNT);
    const auto* pCount =
        std::find(std::begin(LOOP_COUNTS), std::end(LOOP_COUNTS), aAnimation.GetLoopCount());
    // Endless selects the last entry. A count that is not in LOOP_COUNTS ends up there too, since
    // std::find then returns the end, whose distance is the position of "Max.".
    rLoops.SelectEntryPos(sal_uInt16(aAnimation.GetLoopCount() == 0 ? rLoops.GetEntryCount() - 1
                                                                    : pCount - LOOP_COUNTS));
    // Without clones no group can be built from these frames, so the mode changes to bitmap.
    control<RadioButton>(RBT_BITMAP).Check();
    control<RadioButton>(RBT_GROUP).Check(false);
    return true;
}

void AnimationWindow::AddMarkedObjects(QdrView& rView, bool bOneByOne)
{
    // Pictures and clones are taken from the objects, so a running text edit is ended first,
    // before the marks are read.
    if (rView.IsTextEdit())
        rView.QdrEndTextEdit();
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    // If AddAnimatedBitmap returns true the frames are already in, and only the controls are left
    // to refresh.
    if (rMarks.GetMarkCount() == 0 || AddAnimatedBitmap(rView))
    {
        UpdateFrameControls(mnCurrent);
        return;
    }
    // Read once, so that all frames added by this call get the same time.
    const sal_uInt32 nTime = FieldTime();
    if (rMarks.GetMarkCount() == 1 && AddMembers(rView, bOneByOne, nTime))
    {
        // each member made a frame
    }
    else if (!bOneByOne || rMarks.GetMarkCount() == 1)
    {
        QdrObject* pClone = nullptr;
        if (rMarks.GetMarkCount() == 1)
            pClone = rMarks.GetMark(0)->GetMarkedQdrObj()->Clone();
        else
        {
            // The group is filled with clones, and the user's objects stay where they are.
            auto* pGroup = new QdrObjGroup;
            for (sal_uInt32 n = 0; n < rMarks.GetMarkCount(); ++n)
                pGroup->GetSubList()->InsertObject(rMarks.GetMark(n)->GetMarkedQdrObj()->Clone());
            pClone = pGroup;
        }
        InsertFrame(rView.GetAllMarkedBitmap(), nTime, pClone);
    }
    else
    {
        // each marked object a frame of its own: marked alone for its picture
        std::vector<std::pair<QdrObject*, QdrPageView*>> aMarked;
        // rMarks refers to the view's own list, which the loop below empties by unmarking. The
        // objects are therefore copied out beforehand, with their page views for marking them
        // again.
        for (sal_uInt32 n = 0; n < rMarks.GetMarkCount(); ++n)
            aMarked.emplace_back(rMarks.GetMark(n)->GetMarkedQdrObj(),
                                 rMarks.GetMark(n)->GetPageView());
        for (const auto& [pObj, pPageView] : aMarked)
        {
            rView.UnmarkAllObj();
            rView.MarkObj(pObj, pPageView);
            InsertFrame(rView.GetAllMarkedBitmap(), nTime, pObj->Clone());
        }
        // Puts the user's selection back as it was before the pictures were taken.
        rView.UnmarkAllObj();
        for (const auto& [pObj, pPageView] : aMarked)
            rView.MarkObj(pObj, pPageView);
    }
    UpdateFrameControls(mnCurrent);
}

// Takes a single marked object apart into its members. False is returned only when the object is
// to be applied whole and is not an animation group; the caller then makes one frame of it.
bool AnimationWindow::AddMembers(QdrView& rView, bool bOneByOne, sal_uInt32 nTime)
{
    QdrObject* pObj = rView.GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj();
    const QdAnimationInfo* pInfo = GetAnimationInfoIfAny(pObj);
    if (!bOneByOne && !(pInfo && pInfo->mbIsAnimation))
        return false;
    const auto* pGroup = dynamic_cast<const QdrObjGroup*>(pObj);
    // An object that is no group, or a group without members, becomes one frame.
    if (!pGroup || pGroup->GetSubList()->GetObjCount() == 0)
    {
        InsertFrame(objectBitmap(*pObj), nTime, pObj->Clone());
        return true;
    }
    const QdrObjList& rMembers = *pGroup->GetSubList();
    // Only the direct members are split; a group inside the group stays one frame.
    for (sal_uInt32 n = 0; n < rMembers.GetObjCount(); ++n)
        InsertFrame(objectBitmap(*rMembers.GetObj(n)), nTime, rMembers.GetObj(n)->Clone());
    return true;
}

// Builds the group in two passes: the first finds the largest snap rectangle, the second aligns
// each object within it and adds a clone to the group. The objects on the frame page are moved
// themselves, but each distance is worked out from the present position, so creating again with
// another alignment or target works too.
QdrObject* AnimationWindow::CreateGroup(QdrView&, const Point& rTarget)
{
    Size aMax;
    for (sal_uInt32 n = 0; n < mpFramePage->GetObjCount(); ++n)
    {
        const Rectangle& rRect = mpFramePage->GetObj(n)->GetSnapRect();
        aMax = Size(std::max(aMax.Width(), rRect.GetWidth()),
                    std::max(aMax.Height(), rRect.GetHeight()));
    }
    if (mpFramePage->GetObjCount() == 0)
        return nullptr;
    auto* pGroup = new QdrObjGroup;
    for (sal_uInt32 n = 0; n < mpFramePage->GetObjCount(); ++n)
    {
        QdrObject* pObj = mpFramePage->GetObj(n);
        const Rectangle& rRect = pObj->GetSnapRect();
        const Point aOffset = alignedOffset(Alignment(), aMax, rRect.GetSize());
        pObj->NbcMove(Size(rTarget.X() + aOffset.X() - rRect.Left(),
                           rTarget.Y() + aOffset.Y() - rRect.Top()));
        pGroup->GetSubList()->InsertObject(pObj->Clone());
    }
    // Until here the largest frame has its top left corner at the target. With a target of (5000,
    // 4000) and a maximum of 2000 x 1000 the move by (-1000, -500) centres the group on it.
    pGroup->NbcMove(Size(-aMax.Width() / 2, -aMax.Height() / 2));
    QdAnimationInfo* pInfo = FindAnimationInfo(pGroup, true);
    pInfo->meEffect = 0;
    pInfo->meSpeed = SPEED_SLOW;
    pInfo->mbActive = true;
    // AddMembers looks at this flag, so that applying the finished group later gives back its
    // single frames.
    pInfo->mbIsAnimation = true;
    pInfo->maTransparentColor = BLUESCREEN_WHITE;
    return pGroup;
}

// Sizes are collected twice: in pixels for the animation and the offsets within it, in logic units
// for the rectangle on the page. Without an output device the pixel numbers are used as logic
// units.
QdrObject* AnimationWindow::CreateBitmap(QdrView& rView, const Point& rTarget)
{
    const OutputDevice* pOut = rView.GetFirstOutputDevice();
    Size aMaxPixel;
    Size aMaxLogic;
    for (const Frame& r : maFrames)
    {
        const Size aPixel = r.aBitmap.GetSizePixel();
        const Size aLogic = pOut ? pOut->PixelToLogic(aPixel) : aPixel;
        aMaxPixel = Size(std::max(aMaxPixel.Width(), aPixel.Width()),
                         std::max(aMaxPixel.Height(), aPixel.Height()));
        aMaxLogic = Size(std::max(aMaxLogic.Width(), aLogic.Width()),
                         std::max(aMaxLogic.Height(), aLogic.Height()));
    }
    Animation aAnimation;
    aAnimation.SetDisplaySizePixel(aMaxPixel);
    aAnimation.SetLoopCount(LoopCount());
    // Each frame keeps its own pixel size and is only shifted within the largest one. DISPOSE_BACK
    // clears it before the next, so that a smaller frame does not leave parts of a larger one
    // standing.
    for (const Frame& r : maFrames)
    {
        // the whole time counts, minutes and hours too
        AnimationBitmap aFrame(r.aBitmap,
                               alignedOffset(Alignment(), aMaxPixel, r.aBitmap.GetSizePixel()),
                               r.aBitmap.GetSizePixel(), long(r.nTime), DISPOSE_BACK);
        aAnimation.Insert(aFrame);
    }
    aAnimation.SetDisplaySizePixel(aMaxPixel);
    // Half the largest size is taken off the target, which places the graphic centred on it.
    const Rectangle aRect(
        Point(rTarget.X() - aMaxLogic.Width() / 2, rTarget.Y() - aMaxLogic.Height() / 2),
        aMaxLogic);
    return new QdrGrafObj(Graphic(aAnimation), aRect);
}

// Needs at least one frame and a page view. The frames are kept, so further objects can be created
// from the same ones.
bool AnimationWindow::CreateAnimationObject(QdrView& rView)
{
    if (maFrames.empty() || !rView.GetQdrPageView())
        return false;
    // The centre of the page is the fallback target, or the origin for a page without width. A
    // window as output device replaces it below.
    Point aTarget = rView.GetQdrPageView()->GetPage()->GetSize().Width() > 0
                        ? Point(rView.GetQdrPageView()->GetPage()->GetSize().Width() / 2,
                                rView.GetQdrPageView()->GetPage()->GetSize().Height() / 2)
                        : Point();
    if (const OutputDevice* pOut = rView.GetFirstOutputDevice();
        pOut && pOut->GetOutDevType() == OUTDEV_WINDOW)
    {
        // The device type checked above is what permits this cast. The target becomes the middle
        // of what the window shows, so the object appears in the visible part of the page.
        const Size aPixel = static_cast<const ::Window*>(pOut)->GetOutputSizePixel();
        aTarget = pOut->PixelToLogic(Point(aPixel.Width() / 2, aPixel.Height() / 2));
    }
    const bool bGroup = control<RadioButton>(RBT_GROUP).IsChecked();
    QdrObject* pObj = bGroup ? CreateGroup(rView, aTarget) : CreateBitmap(rView, aTarget);
    if (!pObj)
        return false;
    const bool bDone = rView.InsertObjectAtView(pObj);
    UpdateFrameControls(0);
    return bDone;
}

// Removes either the current frame or, after a confirmed question, all of them. Any other answer
// leaves everything as it is.
void AnimationWindow::RemoveFrames(bool bAll)
{
    if (maFrames.empty())
        return;
    if (bAll &&
        WarningBox(this, WB_YES_NO, QdResId(STR_ASK_DELETE_ALL_PICTURES).toString()).Execute() !=
            RET_YES)
        return;
    const size_t nFrom = bAll ? 0 : mnCurrent;
    const size_t nTo = bAll ? maFrames.size() : mnCurrent + 1;
    // Runs backwards so that an erase does not shift the frames still to be visited. The decrement
    // sits in the condition, so the unsigned index also stops properly at 0: from 3 down to 0 it
    // visits 2, 1 and 0.
    for (size_t n = nTo; n-- > nFrom;)
    {
        if (QdrObject* pObj = maFrames[n].pObject)
            for (sal_uInt32 i = 0; i < mpFramePage->GetObjCount(); ++i)
                if (mpFramePage->GetObj(i) == pObj)
                {
                    // RemoveObject only takes the clone off the page, so it is deleted here,
                    // before the frame with the pointer to it goes.
                    delete mpFramePage->RemoveObject(i);
                    break;
                }
        maFrames.erase(maFrames.begin() + long(n));
    }
    // An empty window returns to group mode, which AddAnimatedBitmap may have left.
    if (maFrames.empty())
    {
        control<RadioButton>(RBT_GROUP).Check();
        control<RadioButton>(RBT_BITMAP).Check(false);
    }
    // The frame after the removed one moves up to its index. If the last one was removed, the
    // position is clamped: index 2 of three frames becomes 1.
    UpdateFrameControls(bAll ? 0 : nFrom);
}

// Starts at the first frame, or at the last when reversed, wherever the user was browsing. The
// play state is set before the refresh because the controls are derived from it.
void AnimationWindow::Play(bool bReverse)
{
    if (maFrames.empty())
        return;
    mbPlaying = true;
    mbReverse = bReverse;
    UpdateFrameControls(bReverse ? maFrames.size() - 1 : 0, true);
    const bool bGroup = control<RadioButton>(RBT_GROUP).IsChecked();
    // Frame times are hundredths of a second and the timer takes milliseconds: 150 becomes 1500. A
    // group uses one fixed interval for its frames.
    maPlayTimer.SetTimeout(bGroup ? GROUP_FRAME_MS : maFrames[mnCurrent].nTime * 10);
    maPlayTimer.Start();
}

void AnimationWindow::StopPlaying()
{
    maPlayTimer.Stop();
    if (!mbPlaying)
        return;
    // Cleared before the refresh, which then enables the browsing controls again and stays on the
    // frame reached.
    mbPlaying = false;
    UpdateFrameControls(mnCurrent);
}

IMPL_LINK_NOARG(AnimationWindow, PlayHdl)
{
    // Checked before the step, so the last frame is also shown for its full time. Three frames
    // played forwards show 0, 1 and 2, and the next timeout stops. The check also keeps the
    // unsigned position from going below 0 in reverse. The preview runs through once, whatever the
    // loop count.
    const bool bEnd = mbReverse ? mnCurrent == 0 : mnCurrent + 1 >= maFrames.size();
    if (!mbPlaying || bEnd)
    {
        StopPlaying();
        return 0;
    }
    UpdateFrameControls(mbReverse ? mnCurrent - 1 : mnCurrent + 1, true);
    const bool bGroup = control<RadioButton>(RBT_GROUP).IsChecked();
    // Frames may differ in time, so the timer is set and started anew for each step.
    maPlayTimer.SetTimeout(bGroup ? GROUP_FRAME_MS : maFrames[mnCurrent].nTime * 10);
    maPlayTimer.Start();
    return 0;
}

IMPL_LINK(AnimationWindow, ClickHdl, Control*, pControl)
{
    // A null control gives id 0 and ends in the default branch.
    switch (pControl ? ControlId(pControl->GetId()) : ControlId(0))
    {
    case BTN_FIRST:
        UpdateFrameControls(0);
        break;
    case BTN_LAST:
        UpdateFrameControls(maFrames.empty() ? 0 : maFrames.size() - 1);
        break;
    case BTN_PLAY:
    case BTN_REVERSE:
        Play(pControl->GetId() == BTN_REVERSE);
        break;
    case BTN_STOP:
        StopPlaying();
        break;
    case BTN_GETONE:
    case BTN_GETALL:
        OnApply(pControl->GetId() == BTN_GETALL);
        break;
    case BTN_REMOVEBITMAP:
    case BTN_REMOVEALL:
        RemoveFrames(pControl->GetId() == BTN_REMOVEALL);
        break;
    case RBT_GROUP:
    case RBT_BITMAP:
        OnModeChange(pControl);
        break;
    case BTN_CREATE_GROUP:
        OnCreate();
        break;
    default:
        break;
    }
    return 0;
}

namespace
{
/** The docking window around the animation window; its close button switches it off. */
class AnimationDockingWindow : public PaneDockingWindow
{
public:
    AnimationDockingWindow(::Window* pParent, QfxBindings* pBindings)
        : PaneDockingWindow(pParent, pBindings, AnimationChildWindow::ID,
                            rtl::OUString(u"Animation")),
          mpAnimation(std::make_unique<AnimationWindow>(GetContentWindow()))
    {
        // Without bindings or dispatcher there is no frame; the view provider then returns null
        // and no events are listened to.
        QfxViewFrame* pFrame = pBindings && pBindings->GetDispatcher()
                                   ? pBindings->GetDispatcher()->GetFrame()
                                   : nullptr;
        // the view of whichever view shell the frame shows at the time of the click
        mpAnimation->SetViewProvider(
            [pFrame]() -> QdrView*
            {
                ViewShellBase* pBase =
                    pFrame ? ViewShellBase::GetViewShellBase(pFrame->GetViewShell()) : nullptr;
                const std::shared_ptr<ViewShell> pShell =
                    pBase ? pBase->GetMainViewShell() : nullptr;
                return pShell ? pShell->GetView() : nullptr;
            });
        if (ViewShellBase* pBase =
                pFrame ? ViewShellBase::GetViewShellBase(pFrame->GetViewShell()) : nullptr)
            mpMultiplexer = pBase->GetEventMultiplexer();
        if (mpMultiplexer)
            mpMultiplexer->AddEventListener(LINK(this, AnimationDockingWindow, EventHdl),
                                            tools::EventMultiplexerEvent::EventEditViewSelection |
                                                tools::EventMultiplexerEvent::EventMainViewAdded |
                                                tools::EventMultiplexerEvent::EventMainViewRemoved |
                                                tools::EventMultiplexerEvent::EventDisposing);
        // Refreshes the controls, which ask for the view, so it follows the setting of the view
        // provider.
        mpAnimation->SetBindings(pBindings);
        mpAnimation->UpdateFrameControls(0);
        SetDockingSize(Size(mpAnimation->GetSizePixel().Width() + DOCK_MARGIN, 0));
        mpAnimation->Show();
    }
    AnimationWindow& GetAnimation() const { return *mpAnimation; }
    ~AnimationDockingWindow() override
    {
        // The link must equal the one registered in the constructor. After EventDisposing the
        // pointer is already empty and there is nothing to deregister from.
        if (mpMultiplexer)
            mpMultiplexer->RemoveEventListener(LINK(this, AnimationDockingWindow, EventHdl));
    }
    void Resize() override
    {
        PaneDockingWindow::Resize();
        mpAnimation->SetPosSizePixel(Point(0, 0), GetContentWindow()->GetSizePixel());
    }

private:
    DECL_LINK(EventHdl, tools::EventMultiplexerEvent*);
    std::shared_ptr<tools::EventMultiplexer> mpMultiplexer;
    static constexpr long DOCK_MARGIN = 8;
    // Its parent is the base class's content window. As a member of the derived class it is
    // destroyed before the base.
    std::unique_ptr<AnimationWindow> mpAnimation;
};

IMPL_LINK(AnimationDockingWindow, EventHdl, tools::EventMultiplexerEvent*, pEvent)
{
    // Gives up the multiplexer once it is being disposed of, so the destructor leaves it alone.
    // Other events may mean other marks or another view, and the animation window is told to look
    // again.
    if (pEvent && pEvent->meEventId == tools::EventMultiplexerEvent::EventDisposing)
        mpMultiplexer.reset();
    else
        mpAnimation->SelectionChanged();
    return 0;
}

class AnimationWrapper : public QfxChildWindow
{
public:
    AnimationWrapper(::Window* pParent, sal_uInt16 nId, QfxBindings* pBindings)
        : QfxChildWindow(pParent, nId)
    {
        SetWindow(new AnimationDockingWindow(pParent, pBindings));
        SetAlignment(QFX_ALIGN_RIGHT);
    }
};

// The factory that RegisterChildWindow hands to the application frame; the wrapper it makes
// creates the docking window in turn.
QfxChildWindow* createAnimationWindow(::Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                                      QfxChildWinInfo*)
{
    return new AnimationWrapper(pParent, nId, pBindings);
}
} // namespace

// Returns null when the frame has no such child window or its window is of another class, so
// callers have to check.
AnimationWindow* AnimationWindow::FromFrame(const QfxViewFrame& rFrame)
{
    const QfxChildWindow* pChild = rFrame.GetChildWindow(AnimationChildWindow::ID);
    const auto* pDocked =
        pChild ? dynamic_cast<const AnimationDockingWindow*>(pChild->GetWindow()) : nullptr;
    return pDocked ? &pDocked->GetAnimation() : nullptr;
}

AnimatorCallbacks* AnimationChildWindow::GetAnimator(const QfxViewFrame& rFrame)
{
    return AnimationWindow::FromFrame(rFrame);
}

void AnimationChildWindow::RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags)
{
    QfxChildWindow::RegisterChildWindow(
        bVisible, pModule, QfxChildWinFactory{&createAnimationWindow, ID, 0xFFFF, nFlags, {}});
}

IMPL_LINK(AnimationWindow, ModifyHdl, Control*, pControl)
{
    // Without frames a typed time just stays in the field, where AddMarkedObjects reads it for the
    // next frames.
    if (maFrames.empty() || !pControl)
        return 0;
    if (pControl->GetId() == NUM_BITMAP)
    {
        // A typed number may be out of range: with four frames 9 selects index 3 and 0 selects
        // index 0. The refresh then writes the corrected number back into the field.
        const sal_Int64 nNumber = control<NumericField>(NUM_BITMAP).GetValue();
        UpdateFrameControls(
            size_t(std::clamp<sal_Int64>(nNumber, 1, sal_Int64(maFrames.size())) - 1));
    }
    else if (pControl->GetId() == TIME_BITMAP)
        maFrames[mnCurrent].nTime = FieldTime();
    return 0;
}
} // namespace qd
