// The drawn path of a motion path effect on the edit view: a grey dashed path object placed
// relative to the animated shape, selected by a click on its handle, moved by the cursor keys.
// What the tag changes is written into the effect (one undo step); what changes the effect
// elsewhere (undo) is drawn anew.
#pragma once

#include <animations/customanimationeffect.hxx>
#include <view/smarttag.hxx>

#include <memory>

class OutputDevice;
class QdrPathObj;

namespace qd
{
class CustomAnimationPane;

class MotionPathTag : public SmartTag
{
public:
    /** Logic units one cursor key moves the path; with Alt, one pixel. */
    static constexpr long KEY_STEP = 100;

    MotionPathTag(View& rView, CustomAnimationPane& rPane, const CustomAnimationEffectPtr& pEffect);
    ~MotionPathTag() override;

    const CustomAnimationEffectPtr& GetEffect() const { return mpEffect; }
    /** None once the tag is disposed. */
    QdrPathObj* GetPathObject() const { return mpPathObj.get(); }
    /** Moves the drawn path and writes it into the effect. */
    void MovePath(long dx, long dy);
    /** The effect's path changed elsewhere: the drawn path follows. */
    void Resync();
    /** Draws the path over the slide. */
    void Paint(OutputDevice& rOut) const override;

    bool MouseButtonDown(const MouseEvent& rMEvt, SmartHdl& rHdl) override;
    bool KeyInput(const KeyEvent& rKEvt) override;
    void AddCustomHdl(QdrHdlList& rHandles) override;

protected:
    void disposing() override;

private:
    void FollowShape();
    Point ShapePosition() const;

    CustomAnimationPane& mrPane;
    CustomAnimationEffectPtr mpEffect;
    std::unique_ptr<QdrPathObj> mpPathObj;
    // where the shape stood when the path was last placed
    Point maOriginPos;
    // the effect's path as the tag last wrote or read it
    rtl::OUString maLastPath;
};

using MotionPathTagPtr = std::shared_ptr<MotionPathTag>;
} // namespace qd
