// A grid of master page previews in the task pane: the masters this presentation uses, or
// those available for use (the default master and the templates' masters of the master page
// container); a click gives the selected slides the master. Each selector is a command shell
// of the task pane, so that its context menu and the dispatcher reach its commands.
#pragma once

#include <toolpanel/masterpagecontainer.hxx>
#include <toolpanel/panelshell.hxx>
#include <toolpanel/treenode.hxx>

#include <guikit/bitmapex.hxx>
#include <guikit/valueset.hxx>
#include <itemstore/brdcst.hxx>

#include <map>
#include <memory>
#include <vector>

class QdPage;
class QfxInterface;
class QfxItemSet;
class QfxModule;
class QfxRequest;

namespace qd
{
class PreviewRenderer;
class ViewShellBase;
} // namespace qd

namespace qd::toolpanel::controls
{
class MasterPagesSelector : public ValueSet, public TreeNode, public QfxListener
{
public:
    enum class Kind
    {
        UsedInThisPresentation,
        RecentlyUsed,
        AvailableForUse
    };
    static constexpr long PREVIEW_WIDTH = 72, PREVIEW_HEIGHT = 54;
    /** The commands of the shell, which its context menu offers. */
    static constexpr sal_uInt16 SID_APPLY_TO_ALL_SLIDES = 27425,
                                SID_APPLY_TO_SELECTED_SLIDES = 27426,
                                SID_USE_FOR_NEW_PRESENTATIONS = 27427,
                                SID_SHOW_LARGE_PREVIEW = 27428, SID_SHOW_SMALL_PREVIEW = 27429,
                                SID_DELETE_MASTER_PAGE = 27432;
    /** The context menu's choices of the previews' size (large ones are twice as wide). */
    static constexpr sal_uInt16 MENU_SMALL_PREVIEW = SID_SHOW_SMALL_PREVIEW,
                                MENU_LARGE_PREVIEW = SID_SHOW_LARGE_PREVIEW;
    /** The context menu's choice of the selected slides. */
    static constexpr sal_uInt16 MENU_APPLY_TO_SELECTED = SID_APPLY_TO_SELECTED_SLIDES;
    /** The context menus (a resource each): the masters of this presentation's adds deleting
        an unused one. */
    static constexpr sal_uInt16 RID_CONTEXT_MENU = 20067, RID_CURRENT_CONTEXT_MENU = 20093;
    /** The shells' ids among the task pane's sub shells, by kind. */
    static constexpr sal_uInt32 SHELL_ID_USED = 59942, SHELL_ID_RECENT = 59943,
                                SHELL_ID_AVAILABLE = 59944;

    MasterPagesSelector(TreeNode* pParent, ViewShellBase& rBase, Kind eKind);
    ~MasterPagesSelector() override;

    /** The selector's command interface (MasterPagesSelector), which its shell answers. */
    static QfxInterface* GetStaticInterface();
    static void RegisterInterface(QfxModule* pModule);
    QfxShell& GetShell() { return *mpShell; }
    /** The selector's commands on its selected master. */
    void Execute(QfxRequest& rReq);
    void GetState(QfxItemSet& rSet);
    /** Its id among the task pane's sub shells. */
    sal_uInt32 GetShellId() const;
    /** Registers the shell with the task pane's shell manager. */
    void RegisterShell();

    Size GetPreferredSize() override;
    sal_Int32 GetPreferredWidth(sal_Int32 nHeight) override;
    sal_Int32 GetPreferredHeight(sal_Int32 nWidth) override;
    sal_Int32 GetMinimumWidth() override { return PreviewSize().Width() + 4; }
    /** The size of an item's preview: small or large as the context menu chose. */
    Size PreviewSize() const;
    bool IsLargePreview() const { return mbLargePreview; }
    void SetLargePreview(bool bLarge);
    bool IsResizable() override { return true; }
    ::Window* GetWindow() override { return this; }

    /** Fills the grid again when the document's masters changed. */
    void UpdateItems();
    /** The master of an item, a template's loaded for it; none for the default master and
        unknown ids. */
    QdPage* GetMasterOf(sal_uInt16 nItemId) const;
    /** The container's token of an item of the masters available; NO_TOKEN otherwise. */
    MasterPageContainer::Token GetTokenOf(sal_uInt16 nItemId) const;
    bool IsDefaultItem(sal_uInt16 nItemId) const;
    /** The selected slides: the sorter's selection, else the main view's page. */
    std::vector<QdPage*> GetSelectedSlides() const;
    void AssignMasterToSelectedSlides(sal_uInt16 nItemId);
    void AssignMasterToAllSlides(sal_uInt16 nItemId);
    /** The masters used in this presentation select the shown slide's master. */
    void SelectCurrentMaster();

    void Select() override;
    void Paint(const Rectangle& rRect) override;
    void Resize() override;
    void Command(const CommandEvent& rEvent) override;
    /** The right button selects the master under the mouse for the context menu; only the
        left one gives it to slides. */
    void MouseButtonDown(const MouseEvent& rEvent) override;
    /** A change of the document paints the grid again, which fills it anew when its masters
        changed; the document shell's change keeps a master being edited from going as
        unused. */
    void Notify(QfxBroadcaster& rBroadcaster, const QfxHint& rHint) override;

private:
    static QfxInterface* pInterface;
    /** The shell on top of the task pane's, so that the dispatcher reaches it first. */
    void MoveShellToTop();
    /** The item the commands act on: the context menu's while it runs, else the selected. */
    sal_uInt16 CommandItem() const;

    struct Item
    {
        QdPage* mpMaster;                   // the masters used
        MasterPageContainer::Token maToken; // the masters available
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> CollectItems() const;
    // the item the right button selected for the context menu, until the next left press
    sal_uInt16 mnRightClickedItem = 0;
    /** The master the main view edits is marked precious. */
    void ProtectEditedMaster();
    /** A template's master given to slides goes to the recently used ones. */
    void RememberTemplateMaster(sal_uInt16 nItemId) const;
    rtl::OUString NameOf(const Item& rItem) const;
    DECL_LINK(ContainerChangeListener, MasterPageContainerChangeEvent*);
    sal_uInt16 ColumnCountFor(long nWidth) const;
    const BitmapEx& PreviewOf(QdPage* pMaster);
    BitmapEx PreviewOfToken(MasterPageContainer::Token aToken);
    /** The items and their previews at the size chosen. */
    void ResizePreviews();

    ViewShellBase& mrBase;
    Kind meKind;
    std::unique_ptr<PanelShell<MasterPagesSelector>> mpShell;
    bool mbShellRegistered = false;
    sal_uInt16 mnCommandItem = 0;
    // Per item (id - 1) its master or its token.
    std::vector<Item> maItems;
    std::unique_ptr<MasterPageContainer> mpContainer;
    bool mbLargePreview = false;
    std::map<MasterPageContainer::Token, BitmapEx> maTokenPreviews;
    std::vector<std::unique_ptr<sal_uInt16>> maItemIds;
    std::unique_ptr<PreviewRenderer> mpRenderer;
    std::map<const QdPage*, BitmapEx> maPreviews;
};
} // namespace qd::toolpanel::controls
