// The selection tool: a click marks the object under the pointer (Shift toggles), a press on
// empty space draws a marking rectangle, a press on a marked object or a handle drags it
// (move or resize, or what the handle does in the function's transformation mode: turn, slant,
// mirror, bend, move a gradient's ends; with Ctrl the copies change); with quick edit on a press
// inside a text frame opens its text there, a click on a marked table cell types into the cell,
// on another marked object switches between moving and turning. Under the 3D lathe
// command the marked objects show the mirror axis: dragging it places the axis of the rotation
// body, a press beside the handles or a handle dragged across the axis makes it.
#pragma once

#include <func/fudraw.hxx>
#include <shapekit/flditem.hxx>

#include <com/tav/quor/media/XPlayer.hxx>

#include <optional>

class QdAnimationInfo;
class QdrTextObj;
class QfxViewFrame;

namespace qd
{
class FuSelection : public FuDraw
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);

    ~FuSelection() override;

    /** The view's drag mode by the function's command; the 3D lathe command also starts a
        rotation body creation on the marked objects. */
    void Activate() override;
    /** Leaves the arrow: the next function shows its own pointer or none. */
    void Deactivate() override;
    bool MouseButtonDown(const MouseEvent& rMEvt) override;
    bool MouseMove(const MouseEvent& rMEvt) override;
    bool MouseButtonUp(const MouseEvent& rMEvt) override;
    bool SwitchToSelection() override;
    void DoubleClick(const MouseEvent& rMEvt) override;
    void SelectionHasChanged() override;

    /** Whether presses on the marked paths move (10121 "BezierMove") or insert (10119
        "BezierInsert") points. */
    void SetEditMode(sal_uInt16 nMode);
    sal_uInt16 GetEditMode() const { return mnEditMode; }

protected:
    FuSelection(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                QfxRequest& rReq);

private:
    /** Ends the running rotation body creation (its axis as dragged) without the selection
        change resetting it. */
    void end3DCreation();
    /** Presses and releases while the marked paths show their point handles (fuselpoints.cxx). */
    bool isPointMode() const;
    bool pointModeButtonDown(const MouseEvent& rMEvt);
    /** The cell of the marked table under the press selected (or the block up to it); false
        without a marked table there. */
    bool selectTableCell(bool bExtend);
    void pointModeButtonUp(const MouseEvent& rMEvt);

    bool mbSelectionChanged = false;
    // While the function itself starts or ends a rotation body creation.
    bool mbSuppressSelectionChanges = false;
    // On which side of the mirror axis the last press lay.
    bool mbMirrorSide = false;
    bool mbPressedHandle = false;
    /** The press selected a cell of the table marked before it (no Shift): a click edits it. */
    bool mbPressedInMarkedTable = false;
    bool mbPressedAxisHandle = false;
    sal_uInt16 mnEditMode = 10121;
    // A click on a marked object switched into the rotation mode.
    bool mbTempRotation = false;
    /** Ctrl with the frame view's copy setting, and no master's placeholder marked. */
    bool isDragWithCopy(const MouseEvent& rMEvt) const;
    /** A plain click on a marked object switches between moving and turning. */
    void toggleRotationMode(const MouseEvent& rMEvt);
    /** Whether the marked objects allow what the view's drag mode does. */
    bool isDragModeAllowed() const;
    /** The markable object at the point, within two pixels; null for none. */
    QdrObject* pickObject(const Point& rPnt) const;
    /** The text frame of the page whose text a press at the point types into at once (quick
        edit): inside the frame, clear of its border, which still drags and marks it. */
    QdrTextObj* quickEditTarget(const Point& rPnt) const;
    /** A press on an unmarked object whose record runs a macro begins its interaction: the
        macro runs at a release over it. False when there is none under the press. */
    bool beginMacroPress();
    /** Opens the text frame under the press for typing (quick edit), keeping the other marks
        when bKeepMarks (a Shift press); false when none opens. */
    bool quickEdit(bool bKeepMarks);
    /** The link of the text field at the point, in an edited text or not; none without a URL. */
    std::optional<QvxURLField> urlFieldAt(const Point& rPnt) const;
    /** Asks the frame to open the link at the point (bNewFrame: in a frame of its own); false
        where there is none. */
    bool openURLAt(const Point& rPnt, bool bNewFrame);
    /** The pointer shows what a press at the point would do: the watering can, the hand
        while the bitmap mask's pipette picks colours, the turning pointer over a marked 3D
        object in the rotation mode, the hand over an object a click runs (a link or a jump),
        the text pointer where it opens a text, else the arrow. */
    void forcePointer(const Point& rPnt, bool bAlt);
    /** While the frame shows the bitmap mask's window: whether its pipette is on (the pointer
        picks colours then); none while the window is not shown. */
    std::optional<bool> pipetteState() const;
    /** Whether exactly one object, a 3D one, is marked. */
    bool isSingle3DMarked() const;
    /** Whether a click at the point runs the object's image map link or click action. */
    bool isInteractiveAt(QdrObject& rObj, const Point& rPnt) const;
    static bool isWaterCanMode();
    /** Runs what a press at the point on the object asks for: the URL of its image map's area
        there, or its click action in a presentation (page and bookmark jumps, opening a
        document or a program, its verb or script); true when something was done. */
    bool AnimateObj(QdrObject* pObj, const Point& rPnt);
    /** Whether a click at the point may run the object's interaction: a closed, filled object
        must be hit two tolerances around it, any other only where the pick found it. */
    bool isHitWellInside(const QdrObject& rObj, const Point& rPnt) const;
    /** The click action's page and bookmark jumps, documents, programs, sounds, the object's
        verb and its script. */
    bool runClickAction(QdrObject& rObj, const QdAnimationInfo& rInfo, QfxViewFrame& rFrame);
    /** Runs the script URL through the frame's dispatch; true only when the script answered
        the boolean true. */
    bool runScript(const rtl::OUString& rURL, QfxViewFrame& rFrame);
    /** A program the document names is opened only when the user agrees to its name. */
    void openProgram(const rtl::OUString& rFileName, QfxViewFrame& rFrame);
    /** The URL the document was loaded from; empty for a new one. */
    rtl::OUString mediumName() const;
    /** The release of a press in watering-can mode: the right button undoes the last step,
        the left gives the object pressed and released on the current style. */
    void applyWaterCan(const MouseEvent& rMEvt);

    /** Plays the sound a clicked object names, in place of the one playing. */
    void playSound(const rtl::OUString& rURL);
    void stopSound();

    // The object a press in watering-can mode picked; compared with, never reached through.
    const QdrObject* mpWaterCanCandidate = nullptr;
    // The sound a click started; it ends with the function.
    com::tav::quor::orv::Reference<com::tav::quor::media::XPlayer> mxSoundPlayer;
};
} // namespace qd
