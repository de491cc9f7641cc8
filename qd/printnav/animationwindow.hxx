// The animation window: frames taken from the objects marked in a drawing view, browsed,
// played and timed, then made into one object on the page: a group of the frames' objects that
// the show plays as a movie, or an animated bitmap.
#pragma once

#include <modulebase/modulechildwindows.hxx>

#include <basetools/link.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/timer.hxx>
#include <guikit/window.hxx>

#include <functional>
#include <memory>
#include <vector>

class Control;
class FixedText;
class ListBox;
class NumericField;
class PushButton;
class QfxBindings;
class QfxViewFrame;
class QdDrawDocument;
class QdrObject;
class QdrPage;
class QdrView;
class RadioButton;

namespace qd
{
class AnimationWindow : public ::Window, public AnimatorCallbacks
{
public:
    enum ControlId : sal_uInt16
    {
        BTN_FIRST = 1,
        BTN_REVERSE,
        BTN_STOP,
        BTN_PLAY,
        BTN_LAST,
        NUM_BITMAP,
        TIME_BITMAP,
        LB_COUNT,
        BTN_GETONE,
        BTN_GETALL,
        BTN_REMOVEBITMAP,
        BTN_REMOVEALL,
        FI_COUNT,
        RBT_GROUP,
        RBT_BITMAP,
        LB_ADJUSTMENT,
        BTN_CREATE_GROUP
    };
    /** The alignment list's positions: where a smaller frame stands in the largest one. */
    enum FrameAlignment : sal_uInt16
    {
        LEFT_TOP,
        LEFT_CENTER,
        LEFT_BOTTOM,
        CENTER_TOP,
        CENTER,
        CENTER_BOTTOM,
        RIGHT_TOP,
        RIGHT_CENTER,
        RIGHT_BOTTOM
    };
    /** A group plays each of its frames this long, whatever the frame times. */
    static constexpr sal_uInt32 GROUP_FRAME_MS = 100;
    /** The loop count list: these numbers of repetitions, then endless. */
    static constexpr sal_uInt16 LOOP_COUNTS[] = {1, 2, 3, 4, 5, 10, 20, 50, 100, 500, 1000};

    /** The commands its buttons execute and the state it follows. */
    enum Command : sal_uInt16
    {
        SID_ANIMATOR_ADD = 27110,
        SID_ANIMATOR_CREATE = 27111,
        SID_ANIMATOR_STATE = 27112
    };

    explicit AnimationWindow(::Window* pParent);
    ~AnimationWindow() override;

    /** The frame's bindings: apply and create then run as the commands "AnimatorAddObject" and
        "AnimatorCreateObject" of the frame's shells, which call back with their view, and the
        apply buttons follow "AnimatorState". Without them the buttons act on the view. */
    void SetBindings(QfxBindings* pBindings);
    /** The animation window of the frame's animation child window; none while it is closed. */
    static AnimationWindow* FromFrame(const QfxViewFrame& rFrame);
    bool IsApplyOneByOne() const override { return mbApplyOneByOne; }
    /** "AnimatorState" as the frame's shells report it: an ApplyState word. */
    void ApplyStateChanged(sal_uInt16 nState);

    /** The view whose marked objects the apply buttons take and where create puts the
        animation; none disables them. */
    void SetDrawView(QdrView* pView);
    /** The same, asked anew at each use: the view of the frame's current view shell. */
    void SetViewProvider(std::function<QdrView*()> aProvider) { maViewProvider = aProvider; }
    /** Appends frames for the objects marked in the view after the current frame. */
    void AddMarkedObjects(QdrView& rView, bool bOneByOne) override;
    /** Inserts the animation into the view's page at the middle of its window: one undo
        step. False when there is nothing to insert. */
    bool CreateAnimationObject(QdrView& rView) override;

    size_t GetFrameCount() const { return maFrames.size(); }
    /** The current frame's index; 0 without frames. */
    size_t GetCurrentFrame() const { return mnCurrent; }
    /** A frame's display time in hundredths of a second. */
    sal_uInt32 GetFrameTime(size_t nFrame) const { return maFrames[nFrame].nTime; }
    const BitmapEx& GetFrameBitmap(size_t nFrame) const { return maFrames[nFrame].aBitmap; }
    /** The clone of a frame's objects; none for a frame of an animated bitmap. */
    const QdrObject* GetFrameObject(size_t nFrame) const { return maFrames[nFrame].pObject; }
    bool IsPlaying() const { return mbPlaying; }
    Control& GetControl(ControlId eId) const;

    /** What the marks of the view allow: APPLY_TOGETHER (one object, or a group or several
        taken as one frame) and APPLY_ONE_BY_ONE (a frame each: several objects, a group's
        members, an animated image's frames). */
    enum ApplyState : sal_uInt16
    {
        APPLY_NONE = 0,
        APPLY_TOGETHER = 1,
        APPLY_ONE_BY_ONE = 2
    };
    static sal_uInt16 GetApplyState(const QdrView& rView);
    /** The view's marks changed: the apply buttons follow them. */
    void SelectionChanged() { UpdateFrameControls(mnCurrent, mbPlaying); }

    void UpdateFrameControls(size_t nPos, bool bDisable = false);
    /** Group mode, centred frames, endless loop, the first frame shown. */
    void ResetAttributes();
    void Resize() override;
    /** The display shows the current frame, scaled as the largest frame fits. */
    void Paint(const Rectangle& rRect) override;
    /** The display's scale: the largest frame with a margin of 10 pixels fits; 0 without
        frames. */
    double ComputeDisplayScale() const;

private:
    struct Frame
    {
        BitmapEx aBitmap;
        sal_uInt32 nTime;
        // in the window's own page, which owns it
        QdrObject* pObject;
    };
    DECL_LINK(ClickHdl, Control*);
    DECL_LINK(ModifyHdl, Control*);
    DECL_LINK(PlayHdl, void*);

    void MakeControls();
    Rectangle DisplayRect() const;
    void InsertFrame(const BitmapEx& rBitmap, sal_uInt32 nTime, QdrObject* pClone);
    bool AddAnimatedBitmap(QdrView& rView);
    void RemoveFrames(bool bAll);
    /** Every member of a marked group (an object that is no group as a whole) a frame. */
    bool AddMembers(QdrView& rView, bool bOneByOne, sal_uInt32 nTime);
    void OnApply(bool bOneByOne);
    void OnCreate();
    sal_uInt16 CurrentApplyState() const;
    void Play(bool bReverse);
    void StopPlaying();
    void OnModeChange(const Control* pSender);
    /** The frame's time field's value in hundredths, 0 when empty. */
    sal_uInt32 FieldTime() const;
    sal_uInt32 LoopCount() const;
    FrameAlignment Alignment() const;
    QdrObject* CreateGroup(QdrView& rView, const Point& rTarget);
    QdrObject* CreateBitmap(QdrView& rView, const Point& rTarget);
    template <class T> T& control(ControlId eId) const;

    std::vector<std::unique_ptr<Control>> maControls;
    std::vector<Frame> maFrames;
    size_t mnCurrent = 0;
    std::unique_ptr<QdDrawDocument> mpFrameDoc;
    QdrPage* mpFramePage = nullptr;
    QdrView* View() const { return maViewProvider ? maViewProvider() : mpView; }

    QdrView* mpView = nullptr;
    std::function<QdrView*()> maViewProvider;
    class StateItem;
    std::unique_ptr<StateItem> mpStateItem;
    QfxBindings* mpBindings = nullptr;
    sal_uInt16 mnApplyState = APPLY_NONE;
    bool mbApplyOneByOne = false;
    Timer maPlayTimer;
    bool mbPlaying = false;
    bool mbReverse = false;
};
} // namespace qd
