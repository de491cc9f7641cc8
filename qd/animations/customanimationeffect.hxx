// The editable view of a page's animation tree. The tree's timing root holds the main sequence
// (played click by click) and the interactive sequences (each started by a click on its trigger
// shape). A sequence holds click groups, a click group holds timing groups, and each child of a
// timing group is one effect: a node whose animations act on one target, a shape or one
// paragraph of a shape's text.
#pragma once

#include <com/tav/quor/animations/XAnimationNode.hxx>
#include <com/tav/quor/animations/XAudio.hxx>
#include <com/tav/quor/animations/XTimeContainer.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/util/XChangesListener.hxx>
#include <basetools/link.hxx>
#include <guikit/timer.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <list>
#include <map>
#include <memory>
#include <vector>

class QdPage;
class QdrPathObj;

namespace qd
{
class EffectSequenceHelper;

class CustomAnimationEffect
{
public:
    explicit CustomAnimationEffect(
        const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>& xNode);

    const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>&
    getNode() const
    {
        return mxNode;
    }
    /** The target of the effect's first animation: a shape, a paragraph target or void. */
    const com::tav::quor::orv::Any& getTarget() const { return maTarget; }
    /** Gives every animation of the effect the target. */
    void setTarget(const com::tav::quor::orv::Any& rTarget);
    /** The shape, or the shape of the paragraph target. */
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape> getTargetShape() const;
    /** The paragraph of a paragraph target; -1 for a whole shape. */
    sal_Int16 getParagraph() const;
    /** The node's "node-type" user data (on click, with previous, after previous). */
    sal_Int16 getNodeType() const { return mnNodeType; }
    /** Stores the type and writes "node-type" to the node; nothing when it is unchanged. */
    void setNodeType(sal_Int16 nNodeType);
    const rtl::OUString& getPresetId() const { return maPresetId; }
    /** The "preset-sub-type" user data: the variant of the preset. */
    const rtl::OUString& getPresetSubType() const { return maPresetSubType; }
    /** The "preset-property" user data: the preset's editable properties, ";" between them. */
    const rtl::OUString& getProperty() const { return maProperty; }
    /** The "preset-class" user data: 1 entrance, 2 exit, 3 emphasis, 4 motion path; -1 none. */
    sal_Int16 getPresetClass() const { return mnPresetClass; }
    void setPresetClass(sal_Int16 nPresetClass);
    /** The "group-id" user data; -1 when the effect is in no text group. Always written. */
    sal_Int32 getGroupId() const { return mnGroupId; }
    void setGroupId(sal_Int32 nGroupId);

    double getAcceleration() const { return mfAcceleration; }
    void setAcceleration(double fAcceleration);
    double getDeceleration() const { return mfDeceleration; }
    void setDeceleration(double fDeceleration);
    bool getAutoReverse() const { return mbAutoReverse; }
    void setAutoReverse(bool bAutoReverse);
    com::tav::quor::orv::Any getEnd() const;
    void setEnd(const com::tav::quor::orv::Any& rEnd);
    com::tav::quor::orv::Any getRepeatCount() const;
    void setRepeatCount(const com::tav::quor::orv::Any& rCount);

    /** A new effect over a deep copy of the node, in the same sequence; a node that cannot be
        copied raises the component error. */
    std::shared_ptr<CustomAnimationEffect> clone() const;
    /** Takes another node (of another preset) as the effect node and gives it the effect's
        start, target, timing, sound and iteration. The sequence's rebuild puts it in the tree. */
    void replaceNode(
        const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>& xNode);

    /** Seconds after its timing group; -1 when the node's begin is no number. */
    double getBegin() const { return mfBegin; }
    void setBegin(double fBegin);
    /** The latest end (begin + duration) of the node's working children; -1 when it has none. */
    double getDuration() const { return mfDuration; }
    /** Scales the begins and durations of the node's children to the new length; nothing when
        the length is unknown (-1). */
    void setDuration(double fDuration);
    /** The duration with the runs of an iterate container over the target's text steps. */
    double getAbsoluteDuration() const { return mfAbsoluteDuration; }
    /** The iterate container's length over its text steps: the duration, the interval after
        each step but the last unless only the form is animated, and the duration again when
        the form is animated too; true when it changed. Nothing for other nodes. */
    bool updateAbsoluteDuration();
    /** The number of text steps of the target: paragraphs (0), words of the first paragraph
        counted (1) or letters (2); a paragraph target counts its own paragraph only. */
    static sal_Int32 countSubItems(const com::tav::quor::orv::Any& rTarget, sal_Int16 nIterateType);

    /** The numbering level of the target paragraph; -1 for a whole shape. */
    sal_Int32 getParaDepth() const { return mnParaDepth; }
    /** Whether the target has text. */
    bool hasText() const { return mbHasText; }
    /** Reads whether the target has text and the level of its paragraph anew, and the absolute
        duration; true when any changed. */
    bool refreshTextState();
    /** Equal presets, variants, classes, iteration, text state, pace, command and after effects;
        start, timing, group and target are not compared. */
    bool hasSameSettings(const CustomAnimationEffect& rOther) const;
    sal_Int16 getFill() const;
    void setFill(sal_Int16 nFill);
    /** 0 the whole shape, 1 its background only, 2 its text only. */
    sal_Int16 getTargetSubItem() const { return mnTargetSubItem; }
    /** Gives the iterate container, or else every animation below the node, the sub item. */
    void setTargetSubItem(sal_Int16 nSubItem);

    /** 0 the whole text at once; 1 word by word, 2 letter by letter (the node is then an
        iterate container). */
    sal_Int16 getIterateType() const { return mnIterateType; }
    /** Changes the iterate type; between 0 and another type the node is exchanged for a
        container of the other kind that takes over its children, timing and user data, and
        the new node takes the old one's place in the tree. */
    void setIterateType(sal_Int16 nIterateType);
    /** Seconds between the runs of an iterate container's children. */
    double getIterateInterval() const { return mfIterateInterval; }
    void setIterateInterval(double fInterval);

    /** The sound child of the node; empty when it has none. */
    const com::tav::quor::orv::Reference<com::tav::quor::animations::XAudio>& getAudio() const
    {
        return mxAudio;
    }
    /** 5 when the node holds a command that stops every sound; 0 otherwise. */
    sal_Int16 getCommand() const { return mnCommand; }
    /** Adds a sound of that source and volume unless the effect has one. */
    void createSound(const com::tav::quor::orv::Any& rSource, double fVolume);
    /** The sound goes, or else a command that stops every sound. */
    void removeSound();
    /** A command that stops every sound replaces the effect's sound. */
    void setStopSound();

    /** Which value of an animation the working-node operations read or write. */
    enum ValueSelector : sal_Int16
    {
        VALUE_FROM = 0,
        VALUE_TO = 1,
        VALUE_BY = 2,
        VALUE_FIRST = 3,
        VALUE_LAST = 4
    };
    /** The first such value of the node's animations of the kind and attribute; empty for
        none. */
    com::tav::quor::orv::Any getProperty(sal_Int16 nNodeType, const rtl::OUString& rAttribute,
                                         ValueSelector eValue) const;
    /** Gives every such animation the value; true when one changed. */
    bool setProperty(sal_Int16 nNodeType, const rtl::OUString& rAttribute, ValueSelector eValue,
                     const com::tav::quor::orv::Any& rValue);
    /** The same over the node's transform animations of that type (scale, rotate ...). */
    com::tav::quor::orv::Any getTransformProperty(sal_Int16 nTransformType,
                                                  ValueSelector eValue) const;
    bool setTransformProperty(sal_Int16 nTransformType, ValueSelector eValue,
                              const com::tav::quor::orv::Any& rValue);
    /** A colour of the node's colour animations: the value at the index, or without values
        "from" for 0 and "to" otherwise; empty for none. */
    com::tav::quor::orv::Any getColor(sal_Int32 nIndex) const;
    /** Gives every colour animation the colour at the index (without values: "from" for 0,
        "to" for 1, each only where the animation has one). */
    void setColor(sal_Int32 nIndex, const com::tav::quor::orv::Any& rColor);

    /** The path of the first motion below the node (path data of the scalable vector graphics
        syntax); empty when it has none. */
    rtl::OUString getPath() const;
    void setPath(const rtl::OUString& rPath);
    /** The path becomes the polygon of the drawn path object, relative to the centre of the
        target shape and in fractions of the page's size. */
    void updatePathFromPathObject(const QdrPathObj& rPathObj);
    /** The reverse: the path object's polygon in the page's coordinates; empty when the path
        cannot be read. */
    void updatePathObjectFromPath(QdrPathObj& rPathObj) const;
    /** A new open curve object showing the path; the caller owns it. */
    QdrPathObj* createPathObject() const;

    /** Whether the target is dimmed (a dim colour) or hidden (none) after the effect. */
    bool hasAfterEffect() const { return mbHasAfterEffect; }
    void setHasAfterEffect(bool bHasAfterEffect) { mbHasAfterEffect = bHasAfterEffect; }
    const com::tav::quor::orv::Any& getDimColor() const { return maDimColor; }
    void setDimColor(const com::tav::quor::orv::Any& rColor) { maDimColor = rColor; }
    /** The after effect happens at the next click instead of at the end of the effect. */
    bool getAfterEffectOnNext() const { return mbAfterEffectOnNext; }
    void setAfterEffectOnNext(bool bOnNext) { mbAfterEffectOnNext = bOnNext; }
    /** A new node that dims or hides the target; component errors reach the caller. */
    com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>
    createAfterEffectNode() const;

    /** The sequence that holds the effect; null while it is in none. */
    EffectSequenceHelper* getEffectSequence() const { return mpSequence; }
    void setEffectSequence(EffectSequenceHelper* pSequence) { mpSequence = pSequence; }

private:
    void readNode();
    void setSound(const com::tav::quor::orv::Reference<com::tav::quor::animations::XAudio>& xAudio);

    com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode> mxNode;
    com::tav::quor::orv::Any maTarget;
    sal_Int16 mnNodeType = 0;
    rtl::OUString maPresetId;
    rtl::OUString maPresetSubType;
    rtl::OUString maProperty;
    double mfBegin = -1.0;
    double mfDuration = -1.0;
    double mfAbsoluteDuration = -1.0;
    sal_Int32 mnParaDepth = -1;
    bool mbHasText = false;
    sal_Int16 mnTargetSubItem = 0;
    sal_Int16 mnIterateType = 0;
    double mfIterateInterval = 0.0;
    sal_Int16 mnCommand = 0;
    com::tav::quor::orv::Reference<com::tav::quor::animations::XAudio> mxAudio;
    bool mbHasAfterEffect = false;
    com::tav::quor::orv::Any maDimColor;
    bool mbAfterEffectOnNext = false;
    EffectSequenceHelper* mpSequence = nullptr;
    sal_Int16 mnPresetClass = -1;
    sal_Int32 mnGroupId = -1;
    double mfAcceleration = 1.0;
    double mfDeceleration = 1.0;
    bool mbAutoReverse = false;
};

typedef std::shared_ptr<CustomAnimationEffect> CustomAnimationEffectPtr;
typedef std::list<CustomAnimationEffectPtr> EffectSequence;

/** The effects that animate one text shape paragraph by paragraph, with the options they were
    made with: read back from the effects themselves whenever the group is made anew. */
class CustomAnimationTextGroup
{
public:
    CustomAnimationTextGroup(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xTarget,
        sal_Int32 nGroupId);

    /** Adds the effect and learns the group's options from it: the order of the paragraphs,
        the start of each paragraph level, and whether the form has an effect of its own. */
    void addEffect(const CustomAnimationEffectPtr& pEffect);
    /** Empties the group and forgets its options; target and id stay. */
    void reset();

    const EffectSequence& getEffects() const { return maEffects; }
    const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& getTarget() const
    {
        return mxTarget;
    }
    sal_Int32 getGroupId() const { return mnGroupId; }
    /** -1 not by paragraph; n: paragraphs of a level below n start on their own, deeper ones
        with the paragraph before them. */
    sal_Int32 getTextGrouping() const { return mnTextGrouping; }
    bool getAnimateForm() const { return mbAnimateForm; }
    bool getTextReverse() const { return mbTextReverse; }
    /** -1 each step waits for a click; otherwise the delay after the step before. */
    double getTextGroupingAuto() const { return mfGroupingAuto; }

private:
    friend class EffectSequenceHelper;

    EffectSequence maEffects;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape> mxTarget;
    sal_Int32 mnTextGrouping = -1;
    bool mbAnimateForm = false;
    bool mbTextReverse = false;
    double mfGroupingAuto = -1.0;
    sal_Int32 mnLastPara = -1;
    sal_Int8 mnDepthFlags[5] = {0, 0, 0, 0, 0};
    sal_Int32 mnGroupId;
};

typedef std::shared_ptr<CustomAnimationTextGroup> CustomAnimationTextGroupPtr;
typedef std::map<sal_Int32, CustomAnimationTextGroupPtr> CustomAnimationTextGroupMap;

class CustomAnimationPreset;

/** An after-effect node made by a rebuild, waiting to be placed beside its effect's node. */
struct AfterEffectNode
{
    com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode> xNode;
    com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode> xMaster;
    bool bOnNext = false;
};

/** The after-effect node joins the effect it follows: beside it in its timing group, or at
    the start of the next click (a click group made for it when there is none). A node that
    cannot be placed is dropped. */
void ProcessAfterEffectNode(const AfterEffectNode& rAfter);

/** Told after a sequence changed. */
class ISequenceListener
{
public:
    virtual void sequenceChanged() = 0;

protected:
    ~ISequenceListener() = default;
};

/** One sequence of effects over its sequence node. The list is edited as a list and written
    back by rebuilding the sequence node's click and timing groups from it. */
class EffectSequenceHelper
{
public:
    EffectSequenceHelper() = default;
    explicit EffectSequenceHelper(
        const com::tav::quor::orv::Reference<com::tav::quor::animations::XTimeContainer>&
            xSequenceRoot);
    virtual ~EffectSequenceHelper();

    const EffectSequence& getSequence() const { return maEffects; }
    const com::tav::quor::orv::Reference<com::tav::quor::animations::XTimeContainer>&
    getSequenceRoot() const
    {
        return mxSequenceRoot;
    }
    /** The shape whose click starts the sequence; empty for the main sequence. */
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape> GetTriggerShape() const;
    void
    setTriggerShape(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape)
    {
        mxTriggerShape = xShape;
    }

    sal_Int32 getCount() const { return sal_Int32(maEffects.size()); }
    /** The first effect over that node; empty when there is none. */
    virtual CustomAnimationEffectPtr findEffect(
        const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>& xNode)
        const;
    /** The effect's place in play order; -1 when the sequence does not hold it. */
    virtual sal_Int32 indexOfEffect(const CustomAnimationEffectPtr& pEffect) const;
    /** Empty when the index is out of range. */
    virtual CustomAnimationEffectPtr effectAt(sal_Int32 nIndex) const;
    EffectSequence::iterator findPosition(const CustomAnimationEffectPtr& pEffect);

    /** Appending, inserting (before the position) and removing rebuild the tree. */
    void appendEffect(const CustomAnimationEffectPtr& pEffect);
    void insertEffect(EffectSequence::iterator aPos, const CustomAnimationEffectPtr& pEffect);
    void removeEffect(const CustomAnimationEffectPtr& pEffect);

    /** A new effect of the preset's default variant on the target, appended; text only when
        the target is a paragraph, or a shape and the preset animates text only. Empty without
        a preset or a node. The preset's length unless a duration is given. */
    CustomAnimationEffectPtr
    appendPresetEffect(const std::shared_ptr<CustomAnimationPreset>& pPreset,
                       const com::tav::quor::orv::Any& rTarget, double fDuration = -1.0);
    /** A new motion path effect along the drawn path, appended; 2 seconds for a duration of 0
        or less. */
    CustomAnimationEffectPtr appendMotionPathEffect(const QdrPathObj& rPathObj,
                                                    const com::tav::quor::orv::Any& rTarget,
                                                    double fDuration = -1.0);
    /** The effect takes the node of the preset's variant, and the duration unless it is -1. */
    void replacePreset(const CustomAnimationEffectPtr& pEffect,
                       const std::shared_ptr<CustomAnimationPreset>& pPreset,
                       const rtl::OUString& rSubType, double fDuration);

    /** A new text group of the effect's shape under the smallest free id, with one effect per
        paragraph made from the effect; the effect stays only as the form's effect. */
    CustomAnimationTextGroupPtr createTextGroup(const CustomAnimationEffectPtr& pEffect,
                                                sal_Int32 nTextGrouping, double fTextGroupingAuto,
                                                bool bAnimateForm, bool bTextReverse,
                                                bool bFirstWithPrevious = false);
    /** Copies of the effect on each paragraph of the group's text, after it in the list. */
    void createParagraphEffects(const CustomAnimationTextGroupPtr& pGroup,
                                const CustomAnimationEffectPtr& pEffect, bool bCloneAlways,
                                bool bFirstWithPrevious);
    void setAnimateForm(const CustomAnimationTextGroupPtr& pGroup, bool bAnimateForm);
    void setTextGrouping(const CustomAnimationTextGroupPtr& pGroup, sal_Int32 nTextGrouping);
    void setTextReverse(const CustomAnimationTextGroupPtr& pGroup, bool bTextReverse);
    void setTextGroupingAuto(const CustomAnimationTextGroupPtr& pGroup, double fTextGroupingAuto);
    /** Makes the groups anew from the effects' group ids. */
    void rebuildTextGroups();
    CustomAnimationTextGroupPtr findTextGroup(sal_Int32 nGroupId) const;
    const CustomAnimationTextGroupMap& getTextGroups() const { return maGroupMap; }

    /** The list alone changes: no rebuild follows. */
    void takeOut(const CustomAnimationEffectPtr& pEffect);
    void putIn(const CustomAnimationEffectPtr& pEffect);

    /** Writes the list into the tree; here at once. */
    virtual void requestRebuild();
    /** Replaces the sequence node's click and timing groups with ones made from the list. */
    virtual void rebuildNodes();

    void addListener(ISequenceListener* pListener);
    void removeListener(ISequenceListener* pListener);
    void notifyListeners();

    bool
    hasEffect(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) const;
    /** Removes every effect on the shape from the sequence and its node; true when one went. */
    bool
    disposeShape(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape);
    /** A paragraph was inserted at the index: later paragraph effects of the shape move down,
        and each text group of the shape animates the new paragraph as its last one. */
    void
    insertParagraph(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape,
                    sal_Int16 nParagraph);
    /** The paragraph at the index goes: its effects with it, later ones move up. */
    void
    removeParagraph(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape,
                    sal_Int16 nParagraph);
    /** Drops the paragraph effects of the shape that name a paragraph its text no longer has. */
    void
    onTextChanged(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape);

protected:
    /** Reads the effects from the sequence node's click and timing groups. */
    void createEffects();
    /** Detaches every effect and empties the list; the tree stays as it is. */
    void clearEffects();
    /** The effect leaves the list and its node the tree at once, without a rebuild. */
    void removeEffectNode(const CustomAnimationEffectPtr& pEffect);

    com::tav::quor::orv::Reference<com::tav::quor::animations::XTimeContainer> mxSequenceRoot;
    EffectSequence maEffects;

private:
    void writeClickGroups(std::vector<AfterEffectNode>& rAfterEffects);
    void readAfterEffect(
        const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>& xNode);

    // inserts after the position (at the end when it is the end) and returns the new position
    EffectSequence::iterator insertAfter(EffectSequence::iterator aPos,
                                         const CustomAnimationEffectPtr& pEffect);

    std::list<ISequenceListener*> maListeners;
    CustomAnimationTextGroupMap maGroupMap;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape> mxTriggerShape;
};

class MainSequence;

/** The effects that a click on the trigger shape starts during the show. */
class InteractiveSequence : public EffectSequenceHelper
{
public:
    /** Reads the sequence; the trigger is the source of the first click group's click. */
    InteractiveSequence(
        const com::tav::quor::orv::Reference<com::tav::quor::animations::XTimeContainer>& xRoot,
        MainSequence* pMainSequence);
    ~InteractiveSequence() override;

    /** The main sequence rebuilds its interactive sequences with itself. */
    void requestRebuild() override;
    MainSequence* getMainSequence() const { return mpMainSequence; }

private:
    MainSequence* mpMainSequence;
};

typedef std::shared_ptr<InteractiveSequence> InteractiveSequencePtr;
typedef std::list<InteractiveSequencePtr> InteractiveSequenceList;

class MainSequence : public EffectSequenceHelper, public ISequenceListener
{
public:
    /** An empty main sequence over a timing root of its own. */
    MainSequence();
    /** The sequences of the timing root; a root without a main sequence node gets one. */
    explicit MainSequence(
        const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>&
            xTimingRootNode);
    ~MainSequence() override;

    /** Forgets every sequence and reads them anew from the new root. */
    void ResetRoot(const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>&
                       xTimingRootNode);
    /** The timing root, rebuilt first when a rebuild is waiting for the timer. */
    const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>& getRootNode();
    const InteractiveSequenceList& getInteractiveSequenceList() const
    {
        return maInteractiveSequenceList;
    }

    bool HasShapeEffects(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape) const;
    /** Every effect on the shape goes, and every interactive sequence the shape starts. */
    bool RemoveShapeEffects(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape);
    /** The any holds a paragraph target (shape and paragraph index); anything else is ignored. */
    void InsertParagraphTarget(const com::tav::quor::orv::Any& rTarget);
    void RemoveParagraphTarget(const com::tav::quor::orv::Any& rTarget);
    void OnShapeTextChanged(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape);

    /** These three count the main sequence's effects first, then each interactive sequence's
        in list order. */
    CustomAnimationEffectPtr findEffect(
        const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>& xNode)
        const override;
    sal_Int32 indexOfEffect(const CustomAnimationEffectPtr& pEffect) const override;
    CustomAnimationEffectPtr effectAt(sal_Int32 nIndex) const override;

    /** Edits only ask for a rebuild: it runs once, 500 ms after the last request. */
    void requestRebuild() override;
    /** The tree changed from outside: every sequence is read anew from it 500 ms after the
        last change. Not while the sequence writes the tree itself or ignores changes, and not
        while edits of its own wait to be written (they would be lost). */
    void scheduleReread();
    /** While above 0, outside changes of the tree are not read back. */
    void ignoreChanges() { ++mnIgnoreChanges; }
    void heedChanges()
    {
        if (mnIgnoreChanges > 0)
            --mnIgnoreChanges;
    }
    /** Rebuilds the main sequence and every interactive one; one left without effects leaves
        the tree. Held back while locked. */
    void rebuildNodes() override;
    void lockRebuild();
    /** The last unlock schedules a rebuild that was asked for while locked. */
    void unlockRebuild();

    /** A new interactive sequence that a click on the shape starts, after the existing ones. */
    InteractiveSequencePtr createTriggerSequence(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xTriggerShape);
    /** Moves the effect to the sequence the shape starts (made when there is none), or without
        a shape to the main sequence; true when it changed sequence. Asks for no rebuild. */
    bool moveEffectToTrigger(
        const CustomAnimationEffectPtr& pEffect,
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xTriggerShape);

    /** An interactive sequence changed: the main sequence's listeners hear of it. */
    void sequenceChanged() override;

private:
    enum class TimerTask
    {
        Rebuild,
        Reread
    };

    void init();
    void reset();
    bool hasUnwrittenEdits() const;
    DECL_LINK(RebuildTimeoutHdl, void*);

    com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode> mxTimingRootNode;
    InteractiveSequenceList maInteractiveSequenceList;
    // told by the timing root of changes anywhere in the tree
    com::tav::quor::orv::Reference<com::tav::quor::util::XChangesListener> mxChangesListener;
    Timer maRebuildTimer;
    TimerTask meTimerTask = TimerTask::Rebuild;
    bool mbRebuilding = false;
    sal_Int32 mnRebuildLocks = 0;
    bool mbPendingRebuild = false;
    sal_Int32 mnIgnoreChanges = 0;
};

/** Holds the main sequence's rebuilds back while it lives. */
class MainSequenceRebuildLock
{
public:
    explicit MainSequenceRebuildLock(const std::shared_ptr<MainSequence>& pSequence)
        : mpSequence(pSequence)
    {
        if (mpSequence)
            mpSequence->lockRebuild();
    }
    ~MainSequenceRebuildLock()
    {
        if (mpSequence)
            mpSequence->unlockRebuild();
    }
    MainSequenceRebuildLock(const MainSequenceRebuildLock&) = delete;
    MainSequenceRebuildLock& operator=(const MainSequenceRebuildLock&) = delete;

private:
    std::shared_ptr<MainSequence> mpSequence;
};

typedef std::shared_ptr<MainSequence> MainSequencePtr;

/** The main sequence of the given one (itself, or the main sequence of an interactive one)
    ignores outside changes of its tree while this lives. */
class MainSequenceChangeSuppressor
{
public:
    explicit MainSequenceChangeSuppressor(EffectSequenceHelper* pSequence);
    ~MainSequenceChangeSuppressor();
    MainSequenceChangeSuppressor(const MainSequenceChangeSuppressor&) = delete;
    MainSequenceChangeSuppressor& operator=(const MainSequenceChangeSuppressor&) = delete;

private:
    MainSequence* mpMainSequence;
};

/** A node of the animation services by its service name ("com.tav.quor.animations.…"), made
    by the process service factory; empty when there is none or it cannot make the node. */
com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>
CreateAnimationNode(const rtl::OUString& rServiceName);

/** The node's "node-type" user data; 0 when it has none. */
sal_Int16 GetNodeType(
    const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>& xNode);
/** Sets (or adds) the node's "node-type" user data. */
void SetNodeType(
    const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>& xNode,
    sal_Int16 nNodeType);

/** A deep copy of the tree for the target page: each target shape of an object of the source
    page becomes the shape of the object at the same place on the target page. */
com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode> CloneAnimationTree(
    const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>& xRoot,
    const QdPage* pSource, const QdPage* pTarget);

} // namespace qd
