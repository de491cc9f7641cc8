// The list of a slide's effects in playing order: the main sequence's effects (paragraph effects
// of a text group as children of the group's first effect), then each interactive sequence
// under a row naming its trigger shape. It edits nothing; its controller hears of selections,
// double clicks and the commands of its keys and context menu.
#pragma once

#include <animations/customanimationeffect.hxx>

#include <com/tav/quor/drawing/XShape.hxx>
#include <guikit/treelist.hxx>
#include <orv/Any.hxx>

#include <map>
#include <memory>

class PopupMenu;

namespace qd
{
/** The commands of the list's context menu and keys. */
enum CustomAnimationListCommand : sal_uInt16
{
    CM_WITH_CLICK = 1,
    CM_WITH_PREVIOUS = 2,
    CM_AFTER_PREVIOUS = 3,
    CM_OPTIONS = 4,
    CM_DURATION = 5,
    CM_REMOVE = 6,
    CM_CREATE = 7
};

class ICustomAnimationListController
{
public:
    virtual void SelectionChanged() = 0;
    virtual void EntryDoubleClicked() = 0;
    virtual void ContextMenuAction(sal_uInt16 nCommand) = 0;

protected:
    ~ICustomAnimationListController() = default;
};

class CustomAnimationList : public QvTreeListBox, public ISequenceListener
{
public:
    CustomAnimationList(::Window* pParent, ICustomAnimationListController& rController);
    ~CustomAnimationList() override;

    /** Shows the sequence (none leaves the list empty) and follows its changes. */
    void SetMainSequence(const MainSequencePtr& pMainSequence);
    /** The rows anew from the sequence; expanded and selected effects stay so. */
    void Rebuild();
    void Clear();
    void DeselectAll();

    /** The effects of the selected rows; a selected collapsed row stands for its children too. */
    EffectSequence GetSelection() const;
    /** Selects the effect's row; a missing one is appended first when asked. */
    void SelectEffect(const CustomAnimationEffectPtr& pEffect, bool bAppendIfMissing);
    /** Selects the rows of the effects on the shapes of the view's selection (a shape or an
        indexed container of shapes). */
    void SelectFromViewSelection(const com::tav::quor::orv::Any& rSelection);
    /** False only when the effect's row lies inside a collapsed row. */
    bool IsEffectVisible(const CustomAnimationEffectPtr& pEffect) const;

    /** The effect of a row; empty for a trigger row. */
    CustomAnimationEffectPtr GetEffect(QvLBoxEntry* pEntry) const;
    /** The context menu for the selection; null when nothing is selected. */
    std::unique_ptr<PopupMenu> CreateContextMenu() const;

    void sequenceChanged() override;
    void SelectHdl() override;
    bool DoubleClickHdl() override;
    void KeyInput(const KeyEvent& rKEvt) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void Paint(const Rectangle& rRect) override;

private:
    void AppendEffect(const CustomAnimationEffectPtr& pEffect);
    void ShowContextMenu(const Point& rPos);
    QvLBoxEntry* FindEntry(const CustomAnimationEffectPtr& pEffect) const;

    ICustomAnimationListController& mrController;
    bool mbIgnorePaint = false;
    MainSequencePtr mpMainSequence;
    std::map<QvLBoxEntry*, CustomAnimationEffectPtr> maEffects;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape> mxLastTargetShape;
    sal_Int32 mnLastGroupId = -1;
    QvLBoxEntry* mpLastParentEntry = nullptr;
};

/** What an effect's target is called in the list: a paragraph's text, or a shape's kind and
    number on its page with its text unless bWithText is false. */
rtl::OUString GetTargetDescription(const com::tav::quor::orv::Any& rTarget, bool bWithText);
} // namespace qd
