// The master pages selector: the masters by kind, their previews kept per master, and the
// assignment of the clicked master to the selected slides or to all of them.

#include <toolpanel/masterpagesselector.hxx>

#include <docmodel/drawdoc.hxx>
#include <docshell/drawdocshell.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>
#include <slidesorter/findslidesorter.hxx>
#include <slidesorter/slidesorterviewshell.hxx>
#include <toolpanel/allmasterpagesselector.hxx>
#include <toolpanel/masterpageassignment.hxx>
#include <toolpanel/recentlyusedmasterpages.hxx>
#include <toolpanel/taskpaneshellmanager.hxx>
#include <slots/slottable.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/previewrenderer.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/layoutmanager.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/itemset.hxx>
#include <basetools/resmgr.hxx>

#include <algorithm>

namespace qd::toolpanel::controls
{
namespace
{
// Shows master pages as a grid of previews and assigns the chosen one to slides, by click or by
// command. Changes in the document, the container or the recent list mostly just invalidate the
// window; Paint then calls UpdateItems, which compares a freshly collected list with maItems and
// refills the grid if they differ. Item ids are positions in maItems plus one, so an id holds only
// until the next refill. An item carries either a page of the document or a container token, and
// that decides how its name, page and preview are found. Clicks and slot commands end in the same
// two assignment methods.
constexpr sal_uInt16 STR_DEFAULT_MASTER = 20244;
constexpr long ITEM_GAP = 2;

const char16_t* shellName(MasterPagesSelector::Kind eKind)
{
    switch (eKind)
    {
    case MasterPagesSelector::Kind::UsedInThisPresentation:
        return u"CurrentMasterPagesSelector";
    case MasterPagesSelector::Kind::RecentlyUsed:
        return u"RecentMasterPagesSelector";
    case MasterPagesSelector::Kind::AvailableForUse:
        break;
    }
    return u"AllMasterPagesSelector";
}
} // namespace

QfxInterface* MasterPagesSelector::pInterface = nullptr;

QfxInterface* MasterPagesSelector::GetStaticInterface()
{
    // The members bound belong to PanelShell, not to the selector: the selector is a window, and
    // mpShell is the command shell that stands for it.
    return slots::GetClassInterface(
        pInterface, "MasterPagesSelector",
        []
        {
            using Shell = PanelShell<MasterPagesSelector>;
            slots::BindExecMember("qd::toolpanel::controls::MasterPagesSelector::Execute",
                                  &Shell::Execute);
            slots::BindStateMember("qd::toolpanel::controls::MasterPagesSelector::GetState",
                                   &Shell::GetState);
        });
}

void MasterPagesSelector::RegisterInterface(QfxModule* pModule)
{
    GetStaticInterface()->Register(pModule);
}

MasterPagesSelector::MasterPagesSelector(TreeNode* pParent, ViewShellBase& rBase, Kind eKind)
    : ValueSet(pParent ? pParent->GetWindow() : nullptr, WB_TABSTOP), TreeNode(pParent),
      mrBase(rBase), meKind(eKind),
      mpShell(std::make_unique<PanelShell<MasterPagesSelector>>(*this)),
      mpRenderer(std::make_unique<PreviewRenderer>())
{
    mpShell->SetName(rtl::OUString(shellName(eKind)));
    if (QdDrawDocument* pDoc = mrBase.GetDocument())
        mpShell->SetPool(&pDoc->GetItemPool());
    SetItemSizePixel(PreviewSize());
    SetColCount(2);
    if (QdDrawDocument* pDoc = mrBase.GetDocument())
        StartListening(*pDoc);
    // Only the selector of the used masters listens to the document shell as well, because only it
    // has an edited master to protect.
    if (DrawDocShell* pShell = mrBase.GetDocShell();
        pShell && meKind == Kind::UsedInThisPresentation)
        StartListening(*pShell);
    // The container exists for the recent and available kinds only. CollectItems relies on that
    // and uses it untested in those two cases; methods that run for every kind must test
    // mpContainer or rule out the used kind first.
    if (meKind != Kind::UsedInThisPresentation)
    {
        mpContainer = std::make_unique<MasterPageContainer>();
        mpContainer->AddChangeListener(LINK(this, MasterPagesSelector, ContainerChangeListener));
    }
    if (meKind == Kind::RecentlyUsed)
        RecentlyUsedMasterPages::Instance().AddListener(this, [this] { Invalidate(); });
    // This comes last because collecting the items needs the container and the kind to be set up
    // already.
    UpdateItems();
}

// No items are touched here. A burst of hints thus costs one comparison of the lists at the next
// paint instead of one refill per hint.
void MasterPagesSelector::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    if (const auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint);
        pSimple && pSimple->GetId() == QFX_HINT_DOCCHANGED)
        ProtectEditedMaster();
    Invalidate();
}

void MasterPagesSelector::ProtectEditedMaster()
{
    if (meKind != Kind::UsedInThisPresentation)
        return;
    const std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    const auto* pDraw = dynamic_cast<const DrawShellAccess*>(pMain.get());
    // Nothing is marked unless the main view offers DrawShellAccess and is in master page mode. A
    // null main view gives a null pDraw and ends here too, so pMain can be used below without
    // another test.
    if (!pDraw || pDraw->GetEditMode() != EM_MASTERPAGE)
        return;
    if (QdPage* pPage = pMain->GetCurrentPage(); pPage && pPage->IsMasterPage())
        pPage->SetPrecious(true);
}

// Everything that holds a pointer to this object is told to drop it while the members still exist:
// the shell manager before mpShell goes, the recent list, and the container before mpContainer
// goes. A listener added in the constructor needs its counterpart here.
MasterPagesSelector::~MasterPagesSelector()
{
    // off the dispatcher's stack before the shell goes
    if (TaskPaneShellManager* pManager = mbShellRegistered ? GetShellManager() : nullptr)
        pManager->RemoveSubShell(mpShell.get());
    if (meKind == Kind::RecentlyUsed)
        RecentlyUsedMasterPages::Instance().RemoveListener(this);
    if (mpContainer)
        mpContainer->RemoveChangeListener(LINK(this, MasterPagesSelector, ContainerChangeListener));
    Clear();
}

IMPL_LINK(MasterPagesSelector, ContainerChangeListener, MasterPageContainerChangeEvent*, pEvent)
{
    using Event = MasterPageContainerChangeEvent;
    // entries that came, went or moved: the recent list finds its templates' entries anew
    if (meKind == Kind::RecentlyUsed && pEvent &&
        (pEvent->meEventType == Event::ENTRY_ADDED || pEvent->meEventType == Event::ENTRY_REMOVED ||
         pEvent->meEventType == Event::ENTRY_MOVED || pEvent->meEventType == Event::ENTRIES_MOVED))
        RecentlyUsedMasterPages::Instance().ResolveList(*mpContainer);
    if (pEvent && pEvent->meEventType == Event::PREVIEW_SIZE_CHANGED)
    {
        // The size is read back from the container, so a change made through another selector
        // arrives here as well. ResizePreviews empties both caches and invalidates, which is why
        // the rest of the handler is skipped.
        mbLargePreview = mpContainer->GetPreviewSize() == MasterPageContainer::SIZE_LARGE;
        ResizePreviews();
        return 0;
    }
    // A new entry, page or preview shows with the next paint.
    if (pEvent && pEvent->maChildToken != MasterPageContainer::NO_TOKEN)
        maTokenPreviews.erase(pEvent->maChildToken);
    else
        maTokenPreviews.clear();
    // The erased preview is fetched again when Paint next asks PreviewOfToken for it; an event
    // without a token has dropped them all, as it does not say which entry changed.
    Invalidate();
    return 0;
}

std::vector<MasterPagesSelector::Item> MasterPagesSelector::CollectItems() const
{
    std::vector<Item> aItems;
    switch (meKind)
    {
    // Used masters are held by page pointer with NO_TOKEN, the other kinds by token with a null
    // page. Paint and RememberTemplateMaster tell them apart by the token.
    case Kind::UsedInThisPresentation:
        if (QdDrawDocument* pDoc = mrBase.GetDocument())
            for (sal_uInt16 i = 0; i < pDoc->GetMasterQdPageCount(PK_STANDARD); ++i)
                aItems.push_back(
                    {pDoc->GetMasterQdPage(i, PK_STANDARD), MasterPageContainer::NO_TOKEN});
        break;
    case Kind::RecentlyUsed:
    {
        // Newest first; a master the document uses already is not offered again.
        const QdDrawDocument* pDoc = mrBase.GetDocument();
        // Masters are matched by name, since a recent entry has no page in this document to
        // compare. Without a document nothing counts as used and the whole list is offered.
        const auto isUsed = [pDoc](const rtl::OUString& rName)
        {
            for (sal_uInt16 i = 0; pDoc && i < pDoc->GetMasterQdPageCount(PK_STANDARD); ++i)
                if (pDoc->GetMasterQdPage(i, PK_STANDARD)->GetName() == rName)
                    return true;
            return false;
        };
        RecentlyUsedMasterPages& rRecent = RecentlyUsedMasterPages::Instance();
        // The tokens are resolved against this selector's container before they are read. An entry
        // still without a token afterwards has no template entry to show and is skipped below.
        rRecent.ResolveList(*mpContainer);
        for (const RecentlyUsedMasterPages::Entry& rEntry : rRecent.GetEntries())
        {
            if (rEntry.maToken == MasterPageContainer::NO_TOKEN)
                continue;
            // the template's master under its present name, which a rescan may have changed
            const rtl::OUString sName = mpContainer->GetStyleNameForToken(rEntry.maToken);
            if (!isUsed(sName.isEmpty() ? rEntry.maName : sName))
                aItems.push_back({nullptr, rEntry.maToken});
        }
        break;
    }
    case Kind::AvailableForUse:
    {
        // The default master first, then the templates' masters by kind and scan order.
        auto pContainer = std::make_shared<MasterPageContainer>(*mpContainer);
        // The sorter wants a shared container while the selector owns its own uniquely, so it gets
        // a copy that lasts for this block. Tokens go in by index and come out in the order the
        // grid shows.
        AllMasterPagesSelector aSorter(pContainer);
        for (int i = 0; i < mpContainer->GetTokenCount(); ++i)
            aSorter.AddSortedToken(mpContainer->GetTokenForIndex(i));
        AllMasterPagesSelector::ItemList aTokens;
        aSorter.CopySortedTokens(aTokens);
        for (const MasterPageContainer::Token aToken : aTokens)
            aItems.push_back({nullptr, aToken});
        break;
    }
    }
    return aItems;
}

// A document page gives its own name and a template entry its page name. Whatever is left, the
// default master included, gets the localized default title.
rtl::OUString MasterPagesSelector::NameOf(const Item& rItem) const
{
    if (rItem.mpMaster)
        return rItem.mpMaster->GetName();
    if (mpContainer &&
        mpContainer->GetOriginForToken(rItem.maToken) == MasterPageContainer::ORIGIN_TEMPLATE)
        return mpContainer->GetPageNameForToken(rItem.maToken);
    return QdResId(STR_DEFAULT_MASTER).toString();
}

void MasterPagesSelector::UpdateItems()
{
    std::vector<Item> aItems = CollectItems();
    // This early return also ends the repaint cycle: Paint calls this method, a refill invalidates
    // again, and the second paint finds equal lists and stops here. The count is compared too, so
    // that a grid out of step with maItems is still refilled.
    if (aItems == maItems && GetItemCount() == maItems.size())
        return;
    const sal_uInt16 nSelected = GetSelectItemId();
    // The selected item is copied by value because its id may mean another item after the refill.
    // If item 2 was selected and a master is added in front of it, the loop below finds the equal
    // item at index 2 and selects id 3.
    const Item aSelected =
        nSelected >= 1 && nSelected <= maItems.size() ? maItems[nSelected - 1] : Item{};
    Clear();
    maItems = std::move(aItems);
    // Previews of masters that went are not kept.
    std::erase_if(maPreviews,
                  [this](const auto& r)
                  {
                      return std::none_of(maItems.begin(), maItems.end(),
                                          [&r](const Item& rItem)
                                          { return rItem.mpMaster == r.first; });
                  });
    for (sal_uInt16 i = 0; i < maItems.size(); ++i)
    {
        InsertItem(sal_uInt16(i + 1), NameOf(maItems[i]));
        if (nSelected && maItems[i] == aSelected)
            SelectItem(sal_uInt16(i + 1));
    }
    RequestResize();
    Invalidate();
}

// Ids start at 1 and 0 means no item, so id 3 reads maItems[2]. Ids outside the list give NO_TOKEN
// instead of reading past its end.
MasterPageContainer::Token MasterPagesSelector::GetTokenOf(sal_uInt16 nItemId) const
{
    return nItemId >= 1 && nItemId <= maItems.size() ? maItems[nItemId - 1].maToken
                                                     : MasterPageContainer::NO_TOKEN;
}

// A null result has two meanings: there is no such item, or the item is the default master, which
// has no page to hand out. Callers that assign a master ask IsDefaultItem to tell the two apart.
QdPage* MasterPagesSelector::GetMasterOf(sal_uInt16 nItemId) const
{
    if (nItemId < 1 || nItemId > maItems.size())
        return nullptr;
    const Item& rItem = maItems[nItemId - 1];
    if (rItem.mpMaster || !mpContainer ||
        mpContainer->GetOriginForToken(rItem.maToken) != MasterPageContainer::ORIGIN_TEMPLATE)
        return rItem.mpMaster;
    // Although the method is const, this may make the container load the template's page, so a
    // mere state query can cost as much as an assignment.
    return mpContainer->GetPageObjectForToken(rItem.maToken, true);
}

bool MasterPagesSelector::IsDefaultItem(sal_uInt16 nItemId) const
{
    return nItemId >= 1 && nItemId <= maItems.size() && mpContainer &&
           mpContainer->GetOriginForToken(maItems[nItemId - 1].maToken) ==
               MasterPageContainer::ORIGIN_DEFAULT;
}

// A null or empty sorter selection falls through to the page of the main view. That page counts
// only if it is a standard page and not a master, so the result is empty while, say, a master or a
// notes page is shown.
std::vector<QdPage*> MasterPagesSelector::GetSelectedSlides() const
{
    if (slidesorter::SlideSorterViewShell* pSorter = slidesorter::FindSlideSorterViewShell(mrBase))
        if (std::shared_ptr<std::vector<QdPage*>> pSelection = pSorter->GetPageSelection();
            pSelection && !pSelection->empty())
            return *pSelection;
    std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    QdPage* pPage = pMain ? pMain->GetActualPage() : nullptr;
    if (pPage && pPage->GetPageKind() == PK_STANDARD && !pPage->IsMasterPage())
        return {pPage};
    return {};
}

void MasterPagesSelector::RememberTemplateMaster(sal_uInt16 nItemId) const
{
    const MasterPageContainer::Token aToken = GetTokenOf(nItemId);
    // The token test must come first: the selector of the used masters has no container, and as
    // its items all carry NO_TOKEN, the test keeps mpContainer from being dereferenced there.
    if (aToken == MasterPageContainer::NO_TOKEN ||
        mpContainer->GetOriginForToken(aToken) != MasterPageContainer::ORIGIN_TEMPLATE)
        return;
    if (QdPage* pMaster = GetMasterOf(nItemId))
        RecentlyUsedMasterPages::Instance().AddMasterPage(mpContainer->GetURLForToken(aToken),
                                                          pMaster->GetName());
}

void MasterPagesSelector::AssignMasterToSelectedSlides(sal_uInt16 nItemId)
{
    QdDrawDocument* pDoc = mrBase.GetDocument();
    // A null master is let through for the default item only, where it is passed on as null to the
    // assignment. For an unknown id, such as 0 when nothing is selected, nothing happens.
    if (!pDoc || (!GetMasterOf(nItemId) && !IsDefaultItem(nItemId)))
        return;
    // Remembering the master may notify the recent selector, but its listener only invalidates.
    // The items are therefore not renumbered yet, and nItemId still means the same master in the
    // next statement. UpdateItems, which may renumber them, has to stay last.
    RememberTemplateMaster(nItemId);
    MasterPageAssignment::AssignToPageList(*pDoc, GetMasterOf(nItemId), GetSelectedSlides());
    UpdateItems();
}

void MasterPagesSelector::AssignMasterToAllSlides(sal_uInt16 nItemId)
{
    QdDrawDocument* pDoc = mrBase.GetDocument();
    if (!pDoc || (!GetMasterOf(nItemId) && !IsDefaultItem(nItemId)))
        return;
    // The order matters as it does for the selected slides: remember, assign, and only then
    // refill, because nItemId is looked up again in between.
    RememberTemplateMaster(nItemId);
    MasterPageAssignment::AssignToPageList(*pDoc, GetMasterOf(nItemId),
                                           MasterPageAssignment::AllSlides(*pDoc));
    UpdateItems();
}

// A click gives the master to the slides: the document's own masters to the selected slides,
// the recently used and available ones to all slides.
void MasterPagesSelector::Select()
{
    ValueSet::Select();
    MoveShellToTop();
    if (meKind == Kind::UsedInThisPresentation)
        AssignMasterToSelectedSlides(GetSelectItemId());
    else
        AssignMasterToAllSlides(GetSelectItemId());
}

void MasterPagesSelector::Command(const CommandEvent& rEvent)
{
    if (rEvent.GetCommand() != COMMAND_CONTEXTMENU)
    {
        ValueSet::Command(rEvent);
        return;
    }
    Point aPosition = rEvent.GetMousePosPixel();
    // From the keyboard there is no mouse position, so the menu belongs to the selected item and
    // opens at the centre of its box. A click between the items gives id 0 and no menu.
    sal_uInt16 nItemId = rEvent.IsMouseEvent() ? GetItemId(aPosition) : GetSelectItemId();
    if (nItemId == 0)
        return;
    if (!rEvent.IsMouseEvent())
        aPosition = GetItemRect(nItemId).Center();
    // The menu's commands act on its master, though the selection may follow the shown slide
    // meanwhile.
    SelectItem(nItemId);
    // This is set before the menu states are updated, because GetState asks CommandItem which
    // master to judge. Each way out below sets it back to 0, except when the window is gone and no
    // member may be touched.
    mnCommandItem = nItemId;
    MoveShellToTop();
    QfxViewFrame* pFrame = mrBase.GetViewFrame();
    if (!pFrame || !pFrame->GetDispatcher())
    {
        mnCommandItem = 0;
        return;
    }
    // The menu's resources are the module's context menus'.
    static const std::unique_ptr<ResMgr> pMenus(ResMgr::CreateResMgr("qdmenu"));
    PopupMenu aMenu{
        ResId(meKind == Kind::UsedInThisPresentation ? RID_CURRENT_CONTEXT_MENU : RID_CONTEXT_MENU,
              *pMenus)};
    qfx::UpdateMenuStates(*pFrame->GetDispatcher(), aMenu);
    const sal_uInt16 nChoice = aMenu.Execute(this, aPosition);
    // The menu runs its own event loop, in which the panel can be closed and this object deleted.
    if (!::Window::IsAlive(this))
        return;
    if (nChoice)
    {
        // the menu gave the focus back, which may have put a view's shell above this one
        MoveShellToTop();
        // The call has to be synchronous: Execute reads mnCommandItem, which is cleared right
        // after it. Run later, the command would act on whatever is selected by then.
        pFrame->GetDispatcher()->Execute(nChoice, QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD);
    }
    mnCommandItem = 0;
}

// Does nothing until RegisterShell has found a manager, so a selector outside the task pane still
// works by clicks.
void MasterPagesSelector::MoveShellToTop()
{
    if (TaskPaneShellManager* pManager = mbShellRegistered ? GetShellManager() : nullptr)
        pManager->MoveToTop(mpShell.get());
}

sal_uInt32 MasterPagesSelector::GetShellId() const
{
    switch (meKind)
    {
    case Kind::UsedInThisPresentation:
        return SHELL_ID_USED;
    case Kind::RecentlyUsed:
        return SHELL_ID_RECENT;
    case Kind::AvailableForUse:
        break;
    }
    return SHELL_ID_AVAILABLE;
}

// Kept apart from the constructor: the creator calls it once the selector exists. Without a shell
// manager the flag stays false, and neither MoveShellToTop nor the destructor looks for one.
void MasterPagesSelector::RegisterShell()
{
    if (TaskPaneShellManager* pManager = GetShellManager())
    {
        pManager->AddSubShell(GetShellId(), mpShell.get(), this);
        mbShellRegistered = true;
    }
}

sal_uInt16 MasterPagesSelector::CommandItem() const
{
    return mnCommandItem ? mnCommandItem : GetSelectItemId();
}

void MasterPagesSelector::Execute(QfxRequest& rReq)
{
    const sal_uInt16 nItemId = CommandItem();
    switch (rReq.GetSlot())
    {
    case SID_APPLY_TO_ALL_SLIDES:
        AssignMasterToAllSlides(nItemId);
        break;
    case SID_APPLY_TO_SELECTED_SLIDES:
        AssignMasterToSelectedSlides(nItemId);
        break;
    case SID_SHOW_LARGE_PREVIEW:
    case SID_SHOW_SMALL_PREVIEW:
        SetLargePreview(rReq.GetSlot() == SID_SHOW_LARGE_PREVIEW);
        break;
    case SID_DELETE_MASTER_PAGE:
    {
        // a master of the document that no slide uses may go
        QdPage* pMaster = meKind == Kind::UsedInThisPresentation ? GetMasterOf(nItemId) : nullptr;
        QdDrawDocument* pDoc = mrBase.GetDocument();
        if (pMaster && pDoc && MasterPageAssignment::DeleteUnusedMaster(*pDoc, *pMaster))
            UpdateItems();
        break;
    }
    // An unknown slot returns before Done, so the request is not reported as carried out.
    default:
        return;
    }
    rReq.Done();
}

void MasterPagesSelector::GetState(QfxItemSet& rSet)
{
    const sal_uInt16 nItemId = CommandItem();
    // The default master has no page, hence the second test; without it the apply commands would
    // be disabled for that item.
    const bool bMaster = nItemId != 0 && (GetMasterOf(nItemId) || IsDefaultItem(nItemId));
    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
    {
        bool bEnabled = false;
        switch (nWhich)
        {
        case SID_APPLY_TO_ALL_SLIDES:
            bEnabled = bMaster;
            break;
        case SID_APPLY_TO_SELECTED_SLIDES:
        {
            // the handout view shows no slides to choose among
            const std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
            // The handout test stands apart from the test for slides because the sorter may still
            // hold a selection while the handout view is shown.
            bEnabled = bMaster && !(pMain && pMain->GetShellType() == ViewShell::ST_HANDOUT) &&
                       !GetSelectedSlides().empty();
            break;
        }
        case SID_SHOW_LARGE_PREVIEW:
            bEnabled = !IsLargePreview();
            break;
        case SID_SHOW_SMALL_PREVIEW:
            bEnabled = IsLargePreview();
            break;
        case SID_DELETE_MASTER_PAGE:
        {
            QdPage* pMaster =
                meKind == Kind::UsedInThisPresentation ? GetMasterOf(nItemId) : nullptr;
            const QdDrawDocument* pDoc = mrBase.GetDocument();
            bEnabled = pMaster && pDoc && pDoc->CountMasterPageUse(*pMaster) == 0;
            break;
        }
        default:
            // no clipboard here, and new presentations take no master from a selector
            break;
        }
        // Slots are only ever disabled here. An enabled one is left as it is in the set, and a
        // slot the switch does not know ends up disabled.
        if (!bEnabled)
            rSet.DisableItem(nWhich);
    }
}

void MasterPagesSelector::MouseButtonDown(const MouseEvent& rEvent)
{
    if (!rEvent.IsRight())
    {
        // the master a right click chose for the menu goes to the slides at a left click too
        const sal_uInt16 nItemId = GetItemId(rEvent.GetPosPixel());
        // The remembered item is compared before it is cleared, and cleared before the base class
        // runs, so one right click leads to at most one such extra assignment. The item must also
        // still be selected; if the selection moved on, the press is an ordinary one.
        const bool bAgain = rEvent.IsLeft() && nItemId != 0 && nItemId == mnRightClickedItem &&
                            nItemId == GetSelectItemId();
        mnRightClickedItem = 0;
        ValueSet::MouseButtonDown(rEvent);
        // The base class may have run handlers that closed the window, so no member is used before
        // this test.
        if (bAgain && ::Window::IsAlive(this))
            Select();
        return;
    }
    // The right button does not reach the base class, whose handling could end in Select and give
    // the master to slides before the menu is even shown.
    GrabFocus();
    ReleaseMouse();
    if (const sal_uInt16 nItemId = GetItemId(rEvent.GetPosPixel()))
    {
        SelectItem(nItemId);
        mnRightClickedItem = nItemId;
    }
}

void MasterPagesSelector::SetLargePreview(bool bLarge)
{
    // the container of templates' masters tells every selector of it
    if (mpContainer)
        mpContainer->SetPreviewSize(bLarge ? MasterPageContainer::SIZE_LARGE
                                           : MasterPageContainer::SIZE_SMALL);
    // Where there is a container, its notification may already have run ContainerChangeListener
    // and resized the previews; the sizes then agree and the work is not done twice. The selector
    // of the used masters has no container and always goes on from here by itself.
    if (mbLargePreview == bLarge)
        return;
    mbLargePreview = bLarge;
    ResizePreviews();
}

void MasterPagesSelector::ResizePreviews()
{
    // every preview is made anew at the other size
    maPreviews.clear();
    maTokenPreviews.clear();
    SetItemSizePixel(PreviewSize());
    // The column count depends on the item width, so it is worked out anew for the same window
    // width. At 150 pixels, small previews give (150 - 2) / 74 = 2 columns and large ones 148 /
    // 146 = 1.
    SetColCount(ColumnCountFor(GetOutputSizePixel().Width()));
    RequestResize();
    Invalidate();
}

Size MasterPagesSelector::PreviewSize() const
{
    return IsLargePreview() ? Size(2 * PREVIEW_WIDTH, 2 * PREVIEW_HEIGHT)
                            : Size(PREVIEW_WIDTH, PREVIEW_HEIGHT);
}

sal_uInt16 MasterPagesSelector::ColumnCountFor(long nWidth) const
{
    // The gap is counted once per column and once more at the edge. The lower bound of 1 keeps a
    // very narrow window, 50 pixels for example, from giving 0 columns, by which
    // GetPreferredHeight would divide.
    return sal_uInt16(std::max<long>(1, (nWidth - ITEM_GAP) / (PreviewSize().Width() + ITEM_GAP)));
}

Size MasterPagesSelector::GetPreferredSize()
{
    // The width fits two columns, 2 * 74 + 2 = 150 for small previews, which matches the two
    // columns GetPreferredHeight assumes for a width of 0.
    return Size(2 * (PreviewSize().Width() + ITEM_GAP) + ITEM_GAP, GetPreferredHeight(0));
}

sal_Int32 MasterPagesSelector::GetPreferredWidth(sal_Int32)
{
    return GetPreferredSize().Width();
}

sal_Int32 MasterPagesSelector::GetPreferredHeight(sal_Int32 nWidth)
{
    const sal_uInt16 nColumns = nWidth > 0 ? ColumnCountFor(nWidth) : 2;
    // Rounds up to whole rows: 5 items in 2 columns give (5 + 1) / 2 = 3 rows, so small previews
    // need 3 * 56 + 2 = 170 pixels. An empty grid still takes one row.
    const sal_Int32 nRows = std::max<sal_Int32>(1, (GetItemCount() + nColumns - 1) / nColumns);
    return nRows * (PreviewSize().Height() + ITEM_GAP) + ITEM_GAP;
}

void MasterPagesSelector::Resize()
{
    // Set before the base class handles the resize, so that it works with the new number of
    // columns.
    SetColCount(ColumnCountFor(GetOutputSizePixel().Width()));
    ValueSet::Resize();
}

const BitmapEx& MasterPagesSelector::PreviewOf(QdPage* pMaster)
{
    auto it = maPreviews.find(pMaster);
    if (it != maPreviews.end())
        return it->second;
    // The image is 4 pixels smaller than its item each way, 68 by 50 for a small one; Paint draws
    // it 2 pixels in, which leaves an even border for the selection colour.
    const Size aSize(PreviewSize().Width() - 4, PreviewSize().Height() - 4);
    BitmapEx aPreview =
        pMaster ? mpRenderer->RenderPage(pMaster, aSize, rtl::OUString()) : BitmapEx();
    if (aPreview.IsEmpty())
        aPreview = mpRenderer->RenderSubstitution(
            aSize, pMaster ? pMaster->GetName() : QdResId(STR_DEFAULT_MASTER).toString());
    // The reference points into the map and stays valid while others are added, but not once
    // ResizePreviews or UpdateItems removes the entry. It should be used at once, as Paint does.
    return maPreviews.emplace(pMaster, std::move(aPreview)).first->second;
}

BitmapEx MasterPagesSelector::PreviewOfToken(MasterPageContainer::Token aToken)
{
    if (auto it = maTokenPreviews.find(aToken); it != maTokenPreviews.end())
        return it->second;
    // A preview that the container cannot make at once is queued; the substitution shows
    // until the queue made it.
    if (mpContainer->GetPreviewState(aToken) == MasterPageContainer::PREVIEW_POSSIBLE)
        mpContainer->RequestPreview(aToken);
    const Image aPreview = mpContainer->GetPreviewForToken(aToken);
    BitmapEx aScaled =
        mpRenderer->ScaleBitmap(aPreview.GetBitmapEx(), int(PreviewSize().Width() - 4));
    // Only a finished preview is kept. Caching the substitution would hide the real one, since the
    // cache is asked first. As an unfinished image is stored nowhere, the method returns by value.
    if (mpContainer->GetPreviewState(aToken) == MasterPageContainer::PREVIEW_READY)
        maTokenPreviews.emplace(aToken, aScaled);
    return aScaled;
}

void MasterPagesSelector::SelectCurrentMaster()
{
    if (meKind != Kind::UsedInThisPresentation)
        return;
    std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    QdPage* pPage = pMain ? pMain->GetActualPage() : nullptr;
    // With no slide to go by, or a master page shown, the present selection is left alone. A slide
    // whose master is not in the grid selects id 0, that is, no item.
    if (!pPage || pPage->IsMasterPage() || !pPage->TRG_HasMasterPage())
        return;
    const auto it = std::find_if(maItems.begin(), maItems.end(),
                                 [pPage](const Item& rItem)
                                 { return rItem.mpMaster == &pPage->TRG_GetMasterPage(); });
    SelectItem(it == maItems.end() ? 0 : sal_uInt16(it - maItems.begin() + 1));
}

void MasterPagesSelector::Paint(const Rectangle&)
{
    // The items must be brought up to date before drawing: the loop below uses each id minus one
    // as an index into maItems, which holds only while grid and list have the same length.
    UpdateItems();
    SelectCurrentMaster();
    SetLineColor();
    SetFillColor(Color(guikit::look::FIELD));
    DrawRect(Rectangle(Point(), GetOutputSizePixel()));
    for (sal_uInt16 nPos = 0; nPos < GetItemCount(); ++nPos)
    {
        const sal_uInt16 nId = GetItemId(nPos);
        const Rectangle aBox = GetItemRect(nId);
        if (IsItemSelected(nId))
        {
            SetLineColor(Color(guikit::look::HIGHLIGHT));
            SetFillColor(Color(guikit::look::CHECKED));
            DrawRect(aBox);
        }
        const Item& rItem = maItems[nId - 1];
        const Point aAt(aBox.Left() + 2, aBox.Top() + 2);
        if (rItem.maToken != MasterPageContainer::NO_TOKEN)
            DrawBitmapEx(aAt, PreviewOfToken(rItem.maToken));
        else
            DrawBitmapEx(aAt, PreviewOf(rItem.mpMaster));
    }
}
} // namespace qd::toolpanel::controls
