// The layout menu: the layout tables by center view, previews drawn from each layout's
// arrangement, and the requests that give slides a layout or insert a slide with one.

#include <toolpanel/layoutmenu.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <framework/frameworkhelper.hxx>
#include <modulebase/qdresid.hxx>
#include <slidesorter/findslidesorter.hxx>
#include <slidesorter/slidesorterviewshell.hxx>
#include <toolpanel/controlfactory.hxx>
#include <toolpanel/scrollpanel.hxx>
#include <toolpanel/taskpaneshellmanager.hxx>
#include <slots/slottable.hxx>
#include <viewshell/eventmultiplexer.hxx>
#include <tools/slotstatelistener.hxx>
#include <viewshell/viewshellbase.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/layoutmanager.hxx>
#include <appframe/viewfrm.hxx>
#include <appframe/request.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <basetools/resmgr.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdlayer.hxx>
#include <uitools/langoptions.hxx>

#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <com/tav/quor/drawing/framework/XView.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/exception.hxx>

#include <algorithm>
#include <span>

namespace qd::toolpanel
{
namespace
{
using EventId = tools::EventMultiplexerEvent::EventId;
namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;

/** How a preview places its boxes below the title. */
enum class Sketch
{
    Blank,
    TitleOnly,
    TitleSlide,
    Whole,
    TwoColumns,
    TwoRows,
    FourCells,
    ColumnAndTwoCells,
    TwoCellsAndColumn,
    TwoCellsAndRow,
    // The title is a column at the right here, so PaintPreview leaves out the usual title bar
    // along the top, as it also does for Blank, Notes and Handout.
    VerticalTitle,
    Notes,
    Handout
};

// One row of the layout tables. FillLayoutItems turns rows into menu items in table order, and
// PaintPreview finds the row again by maLayout alone, so a layout number must stand in one row
// only.
struct LayoutEntry
{
    sal_uInt16 mnNameId;
    bool mbVertical; // only where vertical text is enabled
    AutoLayout maLayout;
    Sketch meSketch;
    // Read for Sketch::Handout only, where PaintPreview works out the grid of boxes from it.
    sal_uInt16 mnHandoutSlides = 0;
};

// clang-format off
const LayoutEntry SLIDE_LAYOUTS[] = {
    {20210, false, 20, Sketch::Blank},            {20212, false, 0, Sketch::TitleSlide},
    {20214, false, 1, Sketch::Whole},             {20219, false, 3, Sketch::TwoColumns},
    {20211, false, 19, Sketch::TitleOnly},        {20213, false, 11, Sketch::Whole},
    {20215, false, 2, Sketch::Whole},             {20217, false, 8, Sketch::Whole},
    {20218, false, 9, Sketch::TwoColumns},        {20220, false, 4, Sketch::TwoColumns},
    {20221, false, 6, Sketch::TwoColumns},        {20222, false, 7, Sketch::TwoColumns},
    {20223, false, 10, Sketch::TwoColumns},       {20224, false, 12, Sketch::ColumnAndTwoCells},
    {20225, false, 13, Sketch::TwoColumns},       {20226, false, 14, Sketch::TwoRows},
    {20227, false, 15, Sketch::TwoCellsAndColumn}, {20228, false, 16, Sketch::TwoCellsAndRow},
    {20229, false, 17, Sketch::TwoRows},          {20230, false, 18, Sketch::FourCells},
    {20672, true, 27, Sketch::VerticalTitle},     {20673, true, 28, Sketch::VerticalTitle},
    {20674, true, 29, Sketch::Whole},             {20675, true, 30, Sketch::TwoColumns},
};
const LayoutEntry NOTES_LAYOUTS[] = {{20236, false, 21, Sketch::Notes}};
// The last number of a row is how many slide boxes its preview draws.
const LayoutEntry HANDOUT_LAYOUTS[] = {
    {20231, false, 22, Sketch::Handout, 1}, {20232, false, 23, Sketch::Handout, 2},
    {20233, false, 24, Sketch::Handout, 3}, {20234, false, 25, Sketch::Handout, 4},
    {20235, false, 26, Sketch::Handout, 6}, {20237, false, 31, Sketch::Handout, 9},
};
// clang-format on

std::span<const LayoutEntry> entriesOf(LayoutMenu::LayoutTable eTable)
{
    // The spans refer to static arrays and stay valid after the call. None gives an empty span,
    // which leaves the menu without items.
    switch (eTable)
    {
    case LayoutMenu::LayoutTable::Slides:
        return SLIDE_LAYOUTS;
    case LayoutMenu::LayoutTable::Notes:
        return NOTES_LAYOUTS;
    case LayoutMenu::LayoutTable::Handouts:
        return HANDOUT_LAYOUTS;
    case LayoutMenu::LayoutTable::None:
        break;
    }
    return {};
}

const LayoutEntry* findEntry(AutoLayout aLayout)
{
    // The caller knows only the layout number and not its table, so all three are searched; no
    // number appears twice in them, so their order does not matter.
    for (auto aTable :
         {std::span<const LayoutEntry>(SLIDE_LAYOUTS), std::span<const LayoutEntry>(NOTES_LAYOUTS),
          std::span<const LayoutEntry>(HANDOUT_LAYOUTS)})
        for (const LayoutEntry& r : aTable)
            if (r.maLayout == aLayout)
                return &r;
    return nullptr;
}

// The ID_VAL_ ids mark the arguments of the two slots: page and layout go with SID_ASSIGN_LAYOUT;
// name, layout and the two visibility flags go with SID_INSERTPAGE.
constexpr sal_uInt16 SID_INSERTPAGE = 27014, SID_ASSIGN_LAYOUT = 27435, ID_VAL_WHATPAGE = 27212,
                     ID_VAL_WHATLAYOUT = 27226, ID_VAL_PAGENAME = 27225, ID_VAL_ISPAGEBACK = 27227,
                     ID_VAL_ISPAGEOBJ = 27228;
// The context menu's entries.
// The gap the previews keep between each other.
constexpr long ITEM_GROWTH = 8;
// Resize and GetPreferredHeight both clamp to this limit. With different limits, the height asked
// for would not match the rows laid out.
constexpr sal_uInt16 MAX_COLUMNS = 4;
// The document's default writing mode that mirrors the previews.
constexpr sal_Int32 WRITING_MODE_RIGHT_TO_LEFT = 1;
constexpr ColorData PREVIEW_BOX = RGB_COLORDATA(0x80, 0x80, 0x80);
constexpr ColorData PREVIEW_TITLE = RGB_COLORDATA(0x40, 0x40, 0x40);
} // namespace

// Builds the items once and then registers with the multiplexer, the vertical text slot and the
// shell manager. Any of the three sources may be absent and is then skipped. What is registered
// here refers to this object, so the destructor has to take each of them back.
LayoutMenu::LayoutMenu(TreeNode* pParent, ViewShellBase& rBase, bool bUseOwnScrollBar)
    : ValueSet(pParent ? pParent->GetWindow() : nullptr, WB_TABSTOP), TreeNode(pParent),
      mrBase(rBase), mpShell(std::make_unique<PanelShell<LayoutMenu>>(*this)),
      mbUseOwnScrollBar(bUseOwnScrollBar)
{
    mpShell->SetName(rtl::OUString(u"LayoutMenu"));
    if (QdDrawDocument* pDoc = mrBase.GetDocument())
        mpShell->SetPool(&pDoc->GetItemPool());
    SetItemSizePixel(Size(ITEM_WIDTH, ITEM_HEIGHT));
    SetColCount(PREFERRED_COLUMN_COUNT);
    SetAccessibleName(QdResId(20713).toString());
    FillLayoutItems();
    if (std::shared_ptr<tools::EventMultiplexer> pMultiplexer = mrBase.GetEventMultiplexer())
        pMultiplexer->AddEventListener(
            LINK(this, LayoutMenu, EventMultiplexerListener),
            EventId::EventSlideSorterSelection | EventId::EventCurrentPage |
                EventId::EventMainViewRemoved | EventId::EventMainViewAdded |
                EventId::EventConfigurationUpdated);
    if (QfxViewFrame* pFrame = mrBase.GetViewFrame())
    {
        const orv::Reference<frame::XDispatchProvider> xProvider(
            pFrame->GetFrame().GetFrameInterface(), orv::QUERY);
        // Without a dispatch provider the menu still follows view changes, but is not told when
        // vertical text is switched on or off.
        if (xProvider.is())
            mxVerticalTextListener = new tools::SlotStateListener(
                LINK(this, LayoutMenu, StateChangeHandler), xProvider, u".orv:VerticalTextState");
    }
    if (TaskPaneShellManager* pManager = GetShellManager())
    {
        pManager->AddSubShell(SHELL_ID, mpShell.get(), this);
        // Remembers that the shell was really added; MoveShellToTop and the destructor leave the
        // manager alone otherwise.
        mbShellRegistered = true;
    }
}

QfxInterface* LayoutMenu::pInterface = nullptr;

QfxInterface* LayoutMenu::GetStaticInterface()
{
    return slots::GetClassInterface(
        pInterface, "LayoutMenu",
        []
        {
            using Shell = PanelShell<LayoutMenu>;
            // The bound functions belong to PanelShell<LayoutMenu>, the wrapper that is registered
            // with the shell manager, and not to the menu class itself.
            slots::BindExecMember("qd::toolpanel::LayoutMenu::Execute", &Shell::Execute);
            slots::BindStateMember("qd::toolpanel::LayoutMenu::GetState", &Shell::GetState);
        });
}

void LayoutMenu::RegisterInterface(QfxModule* pModule)
{
    GetStaticInterface()->Register(pModule);
}

void LayoutMenu::MoveShellToTop()
{
    if (TaskPaneShellManager* pManager = mbShellRegistered ? GetShellManager() : nullptr)
        pManager->MoveToTop(mpShell.get());
}

// Both slots work on the item selected when the request arrives, which Command sets from the mouse
// position before it opens the context menu. Any other slot leaves before Done(), so the request
// is not marked as carried out.
void LayoutMenu::Execute(QfxRequest& rReq)
{
    switch (rReq.GetSlot())
    {
    case SID_APPLY_TO_SELECTED_SLIDES:
        ApplyLayoutToSlides(GetChosenLayout());
        break;
    case SID_INSERT_SLIDE:
        InsertSlideWithLayout(GetChosenLayout());
        break;
    default:
        return;
    }
    rReq.Done();
}

void LayoutMenu::GetState(QfxItemSet& rSet)
{
    const std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    const ViewShell::ShellType eType = pMain ? pMain->GetShellType() : ViewShell::ST_NONE;
    QfxViewFrame* pFrame = mrBase.GetViewFrame();
    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
    {
        // Each id starts out disabled and is enabled only by a case below, so slots the menu does
        // not handle are disabled too.
        bool bEnabled = false;
        switch (nWhich)
        {
        case SID_INSERT_SLIDE:
        {
            const QfxPoolItem* pState = nullptr;
            // Inserting is offered only while the dispatcher accepts SID_INSERTPAGE, the slot that
            // InsertSlideWithLayout runs in the end.
            bEnabled =
                pMain && pFrame && pFrame->GetDispatcher() &&
                pFrame->GetDispatcher()->QueryState(SID_INSERTPAGE, pState) != QFX_ITEM_DISABLED;
            break;
        }
        case SID_APPLY_TO_SELECTED_SLIDES:
            // the handout and the outline show no slides to choose among
            bEnabled = pMain && eType != ViewShell::ST_HANDOUT && eType != ViewShell::ST_OUTLINE;
            break;
        default:
            // no clipboard here
            break;
        }
        if (!bEnabled)
            rSet.DisableItem(nWhich);
    }
}

void LayoutMenu::Refresh()
{
    RequestResize();
    FillLayoutItems();
}

// The vertical rows are listed only while vertical text is enabled, so a change of that state
// means building the items anew.
IMPL_LINK_NOARG(LayoutMenu, StateChangeHandler)
{
    Refresh();
    return 0;
}

LayoutMenu::~LayoutMenu()
{
    // off the dispatcher's stack before the shell goes
    if (TaskPaneShellManager* pManager = mbShellRegistered ? GetShellManager() : nullptr)
        pManager->RemoveSubShell(mpShell.get());
    if (mxVerticalTextListener.is())
        mxVerticalTextListener->dispose();
    if (std::shared_ptr<tools::EventMultiplexer> pMultiplexer = mrBase.GetEventMultiplexer())
        pMultiplexer->RemoveEventListener(LINK(this, LayoutMenu, EventMultiplexerListener));
    // The items hold raw pointers to the numbers in maItemLayouts, and that member is destroyed
    // before the ValueSet base. Emptying the menu first leaves no item with a dangling pointer.
    Clear();
}

std::unique_ptr<ControlFactory> LayoutMenu::CreateControlFactory(ViewShellBase& rBase)
{
    // The function keeps a reference to rBase, which must therefore outlive the factory. The menu
    // is made with false for its own scroll bar, so it asks for the full height of its rows and
    // leaves the scrolling to the panel around it.
    return std::make_unique<FunctionControlFactory>(
        [&rBase](TreeNode* pParent)
        {
            auto pScrollPanel = std::make_unique<ScrollPanel>(pParent);
            pScrollPanel->AddControl(
                std::make_unique<LayoutMenu>(pScrollPanel.get(), rBase, false));
            return std::unique_ptr<TreeNode>(std::move(pScrollPanel));
        });
}

// The resource URL of the view in the center pane decides. Notes and handout views have a table
// each, the two views compared last share the slide table, and any other view, or no view at all,
// gives None.
LayoutMenu::LayoutTable LayoutMenu::FindTable() const
{
    using framework::FrameworkHelper;
    try
    {
        std::shared_ptr<FrameworkHelper> pHelper = FrameworkHelper::Instance(mrBase);
        if (!pHelper)
            return LayoutTable::None;
        const auto xView =
            pHelper->GetView(FrameworkHelper::CreateResourceId(FrameworkHelper::CenterPaneUrl));
        if (!xView.is())
            return LayoutTable::None;
        const rtl::OUString sURL = xView->getResourceId()->getResourceURL();
        if (sURL == FrameworkHelper::NotesViewUrl)
            return LayoutTable::Notes;
        if (sURL == FrameworkHelper::HandoutViewUrl)
            return LayoutTable::Handouts;
        if (sURL == FrameworkHelper::BrevantViewUrl || sURL == FrameworkHelper::SlideSorterViewUrl)
            return LayoutTable::Slides;
    }
    catch (const com::tav::quor::orv::RuntimeException&)
    {
        // A framework that is going away has no center view: the menu stays empty.
        cppo::logDroppedException();
    }
    return LayoutTable::None;
}

void LayoutMenu::FillLayoutItems()
{
    // The items go before the numbers they point to; in the reverse order they would hold dangling
    // pointers in between.
    Clear();
    maItemLayouts.clear();
    meTable = FindTable();
    const bool bVerticalAllowed = QvtLanguageOptions().IsVerticalTextEnabled();
    mbMirrored = mrBase.GetDocument() &&
                 mrBase.GetDocument()->GetDefaultWritingMode() == WRITING_MODE_RIGHT_TO_LEFT;
    sal_uInt16 nItemId = 1;
    for (const LayoutEntry& rEntry : entriesOf(meTable))
    {
        // The id is counted even for a row that is then left out, so it is always the row's
        // position from 1. The first vertical slide layout is row 21 and has id 21 whenever it is
        // shown.
        const sal_uInt16 nId = nItemId++;
        if (rEntry.mbVertical && !bVerticalAllowed)
            continue;
        InsertItem(nId, QdResId(rEntry.mnNameId).toString());
        // Each number has its own allocation, so the address handed to SetItemData stays good when
        // the vector grows and moves its elements.
        maItemLayouts.push_back(std::make_unique<AutoLayout>(rEntry.maLayout));
        SetItemData(nId, maItemLayouts.back().get());
    }
    // The old selection went with the old items. Paint sees this flag and selects the current
    // slide's layout before it draws.
    mbSelectionUpdatePending = true;
    Invalidate();
}

AutoLayout LayoutMenu::GetChosenLayout() const
{
    const sal_uInt16 nId = GetSelectItemId();
    const auto* pLayout = nId ? static_cast<const AutoLayout*>(GetItemData(nId)) : nullptr;
    // Without a selected item, or for an item without data, the answer is AUTOLAYOUT_NONE.
    return pLayout ? *pLayout : AUTOLAYOUT_NONE;
}

sal_uInt16 LayoutMenu::GetRowCount(sal_uInt16 nColumnCount) const
{
    if (GetItemCount() == 0 || nColumnCount == 0)
        return 0;
    // Rounds up so that a partly filled last row counts: 20 items in 3 columns give 22 / 3 = 7
    // rows.
    return std::max<sal_uInt16>(1, (GetItemCount() + nColumnCount - 1) / nColumnCount);
}

Size LayoutMenu::GetPreferredSize()
{
    return Size(PREFERRED_COLUMN_COUNT * (ITEM_WIDTH + 2) + 2,
                GetRowCount(PREFERRED_COLUMN_COUNT) * (ITEM_HEIGHT + 2) + 2);
}

sal_Int32 LayoutMenu::GetPreferredWidth(sal_Int32 nHeight)
{
    if (GetItemCount() == 0 || nHeight <= 0)
        return 100;
    const sal_Int32 nRows = std::max<sal_Int32>(1, nHeight / ITEM_HEIGHT);
    // The same rounding for columns: if the height holds 3 rows, 20 items need 7 columns. A height
    // below one item still counts as one row, which also keeps the divisor above zero.
    return (GetItemCount() + nRows - 1) / nRows * ITEM_WIDTH;
}

sal_Int32 LayoutMenu::GetPreferredHeight(sal_Int32 nWidth)
{
    // A menu that scrolls by itself needs no room for all its rows, so it asks for a fixed height,
    // as does one without items or width.
    if (mbUseOwnScrollBar || GetItemCount() == 0 || nWidth <= 0)
        return 200;
    const long nItemWidth = ITEM_WIDTH + ITEM_GROWTH, nItemHeight = ITEM_HEIGHT + ITEM_GROWTH;
    // Picks the column count in the same way as Resize, so the height fits the layout that this
    // width will lead to. With room for six columns the clamp gives 4, and 20 items then ask for 5
    // rows.
    const sal_uInt16 nColumns = sal_uInt16(std::clamp<long>(nWidth / nItemWidth, 1, MAX_COLUMNS));
    return GetRowCount(nColumns) * nItemHeight;
}

sal_Int32 LayoutMenu::GetMinimumWidth()
{
    return GetItemCount() == 0 ? 0 : ITEM_WIDTH;
}

void LayoutMenu::Resize()
{
    const long nWidth = GetOutputSizePixel().Width();
    if (IsVisible() && nWidth > 0 && GetItemCount() > 0)
    {
        // Items are spaced by the growth a column is given.
        const long nItemWidth = ITEM_WIDTH + ITEM_GROWTH;
        // Set ahead of the base class's Resize, which then works with the new column count. A
        // window narrower than one item still gets one column.
        SetColCount(sal_uInt16(std::clamp<long>(nWidth / nItemWidth, 1, MAX_COLUMNS)));
    }
    ValueSet::Resize();
}

void LayoutMenu::SelectCurrentPageLayout()
{
    std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    QdPage* pPage = pMain ? pMain->GetCurrentPage() : nullptr;
    // Searches the items and not the tables, so a slide whose layout is not on offer, such as a
    // vertical one while vertical text is off, ends with no selection.
    if (pPage && pPage->GetAutoLayout() >= 0 && pPage->GetAutoLayout() <= 32)
        for (sal_uInt16 nPos = 0; nPos < GetItemCount(); ++nPos)
        {
            const sal_uInt16 nId = GetItemId(nPos);
            if (const auto* pLayout = static_cast<const AutoLayout*>(GetItemData(nId));
                pLayout && *pLayout == pPage->GetAutoLayout())
            {
                SelectItem(nId);
                return;
            }
        }
    SetNoSelection();
}

// Sends one SID_ASSIGN_LAYOUT request per slide to the main view shell. The slides are those
// selected in the slide sorter, or the shown one if there is no sorter or no selection. While a
// master page is edited in the slide or notes view, nothing is changed.
void LayoutMenu::ApplyLayoutToSlides(AutoLayout aLayout)
{
    std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    if (!pMain)
        return;
    const ViewShell::ShellType eType = pMain->GetShellType();
    if (auto* pDraw = dynamic_cast<DrawViewShell*>(pMain.get());
        pDraw && (eType == ViewShell::ST_IMPRESS || eType == ViewShell::ST_NOTES) &&
        pDraw->GetEditMode() == EM_MASTERPAGE)
        return;
    std::vector<QdPage*> aPages;
    slidesorter::SlideSorterViewShell* pSorter = nullptr;
    if (eType == ViewShell::ST_IMPRESS || eType == ViewShell::ST_NOTES ||
        eType == ViewShell::ST_SLIDE_SORTER)
        pSorter = slidesorter::FindSlideSorterViewShell(mrBase);
    if (pSorter)
        if (std::shared_ptr<std::vector<QdPage*>> pSelection = pSorter->GetPageSelection())
            aPages = *pSelection;
    // A sorter without selection would make the click do nothing: the shown slide takes it.
    if (aPages.empty())
        aPages.push_back(pMain->GetActualPage());
    QdDrawDocument* pDoc = mrBase.GetDocument();
    if (!pDoc)
        return;
    for (QdPage* pPage : aPages)
    {
        if (!pPage)
            continue;
        QfxRequest aRequest(SID_ASSIGN_LAYOUT, QFX_CALLMODE_SYNCHRON, pDoc->GetItemPool());
        // Two neighbouring page numbers share one index: 1 and 2 give 0, 3 and 4 give 1.
        aRequest.AppendItem(QfxUInt32Item(ID_VAL_WHATPAGE, (pPage->GetPageNum() - 1) / 2));
        aRequest.AppendItem(QfxUInt32Item(ID_VAL_WHATLAYOUT, sal_uInt32(aLayout)));
        pMain->ExecuteSlot(aRequest);
    }
}

void LayoutMenu::InsertSlideWithLayout(AutoLayout aLayout)
{
    std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    QfxViewFrame* pFrame = mrBase.GetViewFrame();
    if (!pMain || !pFrame || !pFrame->GetDispatcher())
        return;
    const QfxStringItem aName(ID_VAL_PAGENAME, rtl::OUString());
    const QfxUInt32Item aLayoutItem(ID_VAL_WHATLAYOUT, sal_uInt32(aLayout));
    // The new slide shows the master's background and objects as the current one does.
    const QdPage* pPage = pMain->GetActualPage();
    const QdDrawDocument* pDoc = mrBase.GetDocument();
    const auto shown = [pPage, pDoc](sal_uInt16 nLayerName)
    {
        // Without a page, document or master page there is nothing to copy from, and the new slide
        // shows both layers.
        if (!pPage || !pDoc || !pPage->TRG_HasMasterPage())
            return true;
        const QdrLayerID nLayer =
            pDoc->GetLayerAdmin().GetLayerID(QdResId(nLayerName).toString(), false);
        return nLayer != QDRLAYER_NOTFOUND && pPage->TRG_GetMasterPageVisibleLayers().IsSet(nLayer);
    };
    const QfxBoolItem aBack(ID_VAL_ISPAGEBACK, shown(STR_LAYER_BCKGRND)),
        aObjects(ID_VAL_ISPAGEOBJ, shown(STR_LAYER_BCKGRNDOBJ));
    // The items are locals passed by address, which works because the synchronous call is done
    // with them before they go out of scope. Without a current slide the slot runs with no
    // arguments, so aLayout is not passed on.
    if (pPage)
        pFrame->GetDispatcher()->Execute(SID_INSERTPAGE,
                                         QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD,
                                         {&aName, &aLayoutItem, &aBack, &aObjects});
    else
        pFrame->GetDispatcher()->Execute(SID_INSERTPAGE,
                                         QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD);
    // The insertion may have changed the current slide, so the selection is taken from the page
    // again.
    SelectCurrentPageLayout();
}

// A choice in the menu takes effect at once: the base class handles it first, then the chosen
// layout goes to the slides.
void LayoutMenu::Select()
{
    ValueSet::Select();
    ApplyLayoutToSlides(GetChosenLayout());
}

void LayoutMenu::Command(const CommandEvent& rEvent)
{
    if (rEvent.GetCommand() != COMMAND_CONTEXTMENU)
    {
        ValueSet::Command(rEvent);
        return;
    }
    Point aPosition = rEvent.GetMousePosPixel();
    if (rEvent.IsMouseEvent())
    {
        // A right click selects the item under the pointer first, so that the menu's commands act
        // on that one. A click beside the items keeps the selection and still opens the menu.
        if (const sal_uInt16 nId = GetItemId(aPosition))
            SelectItem(nId);
    }
    else
    {
        if (GetSelectItemId() == 0 || GetSelectItemId() == VALUESET_ITEM_NOTFOUND)
            return;
        // A request from the keyboard has no useful mouse position, so the menu opens at the
        // middle of the selected item; without one it does not open.
        aPosition = GetItemRect(GetSelectItemId()).Center();
    }
    // Has to come before the states are updated and the command is sent, so that the dispatcher
    // finds this menu's shell on top for both.
    MoveShellToTop();
    QfxViewFrame* pFrame = mrBase.GetViewFrame();
    if (!pFrame || !pFrame->GetDispatcher())
        return;
    // The menu's resources are the module's context menus'.
    static const std::unique_ptr<ResMgr> pMenus(ResMgr::CreateResMgr("qdmenu"));
    PopupMenu aMenu{ResId(RID_CONTEXT_MENU, *pMenus)};
    qfx::UpdateMenuStates(*pFrame->GetDispatcher(), aMenu);
    const sal_uInt16 nChoice = aMenu.Execute(this, aPosition);
    // The popup handles events while it is open, and this window may be destroyed in that time. No
    // member may be touched before this check.
    if (!nChoice || !::Window::IsAlive(this))
        return;
    // the menu gave the focus back, which may have put a view's shell above this one
    MoveShellToTop();
    pFrame->GetDispatcher()->Execute(nChoice, QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD);
}

// Draws a white page and on it the boxes of the layout's sketch. Box positions are fractions of
// the page, so one set of numbers serves every item size. An unknown layout gets the empty page.
void LayoutMenu::PaintPreview(const Rectangle& rBox, AutoLayout aLayout, bool bMirrored)
{
    const LayoutEntry* pEntry = findEntry(aLayout);
    // The 4 pixels left free on each side keep the selection colour that Paint laid below visible
    // as a border.
    Rectangle aPage(rBox.Left() + 4, rBox.Top() + 4, rBox.Right() - 4, rBox.Bottom() - 4);
    SetLineColor(Color(PREVIEW_BOX));
    SetFillColor(Color(COL_WHITE));
    DrawRect(aPage);
    if (!pEntry)
        return;
    const long nW = aPage.GetWidth(), nH = aPage.GetHeight();
    // The vertical layouts are not mirrored.
    const bool bMirror = bMirrored && !pEntry->mbVertical;
    auto box = [&](double fX, double fY, double fW, double fH)
    {
        // Mirrors around the middle of the page: a column at 0.1 with width 0.38 moves to 1 - 0.1
        // - 0.38 = 0.52, exactly the place of the right column, so the two swap.
        if (bMirror)
            fX = 1.0 - fX - fW;
        // At least one pixel each way, so that a box does not vanish when its fraction rounds down
        // to zero.
        DrawRect(Rectangle(Point(aPage.Left() + long(fX * nW), aPage.Top() + long(fY * nH)),
                           Size(std::max(1L, long(fW * nW)), std::max(1L, long(fH * nH)))));
    };
    // With no fill colour the boxes are outlines; only titles are filled, and each title drawing
    // resets the fill afterwards.
    SetFillColor();
    const Sketch eSketch = pEntry->meSketch;
    if (eSketch != Sketch::Blank && eSketch != Sketch::Notes && eSketch != Sketch::Handout &&
        eSketch != Sketch::VerticalTitle)
    {
        SetFillColor(Color(PREVIEW_TITLE));
        // The title slide's taller title ends at 0.38, still above its box at 0.45; the other
        // titles end at 0.23, above the content that starts at 0.3.
        box(0.1, 0.08, 0.8, eSketch == Sketch::TitleSlide ? 0.3 : 0.15);
        SetFillColor();
    }
    switch (eSketch)
    {
    case Sketch::Blank:
    case Sketch::TitleOnly:
        break;
    case Sketch::TitleSlide:
        box(0.1, 0.45, 0.8, 0.4);
        break;
    case Sketch::Whole:
        box(0.1, 0.3, 0.8, 0.6);
        break;
    case Sketch::TwoColumns:
        box(0.1, 0.3, 0.38, 0.6);
        box(0.52, 0.3, 0.38, 0.6);
        break;
    case Sketch::TwoRows:
        box(0.1, 0.3, 0.8, 0.28);
        box(0.1, 0.62, 0.8, 0.28);
        break;
    case Sketch::FourCells:
        for (double fX : {0.1, 0.52})
            for (double fY : {0.3, 0.62})
                box(fX, fY, 0.38, 0.28);
        break;
    case Sketch::ColumnAndTwoCells:
        box(0.1, 0.3, 0.38, 0.6);
        box(0.52, 0.3, 0.38, 0.28);
        box(0.52, 0.62, 0.38, 0.28);
        break;
    case Sketch::TwoCellsAndColumn:
        box(0.1, 0.3, 0.38, 0.28);
        box(0.1, 0.62, 0.38, 0.28);
        box(0.52, 0.3, 0.38, 0.6);
        break;
    case Sketch::TwoCellsAndRow:
        box(0.1, 0.3, 0.38, 0.28);
        box(0.52, 0.3, 0.38, 0.28);
        box(0.1, 0.62, 0.8, 0.28);
        break;
    case Sketch::VerticalTitle:
        SetFillColor(Color(PREVIEW_TITLE));
        box(0.78, 0.1, 0.12, 0.8);
        SetFillColor();
        box(0.1, 0.1, 0.62, 0.8);
        break;
    case Sketch::Notes:
        box(0.2, 0.06, 0.6, 0.4);
        box(0.1, 0.52, 0.8, 0.42);
        break;
    case Sketch::Handout:
    {
        const sal_uInt16 nSlides = pEntry->mnHandoutSlides;
        // One column for up to 2 slides, two for up to 4, three beyond that, with the rows rounded
        // up. So 3 slides make a 2 by 2 grid with the last cell empty, and 6 make 3 columns by 2
        // rows.
        const sal_uInt16 nColumns = nSlides <= 2 ? 1 : nSlides <= 4 ? 2 : 3;
        const sal_uInt16 nRows = (nSlides + nColumns - 1) / nColumns;
        // Fills row by row. Of 6 slides, i = 4 is column 1, row 1, and lands at about 0.37 across
        // and 0.5 down. The 0.04 taken off each box is the gap to the next.
        for (sal_uInt16 i = 0; i < nSlides; ++i)
            box(0.1 + 0.8 / nColumns * (i % nColumns), 0.08 + 0.84 / nRows * (i / nColumns),
                0.8 / nColumns - 0.04, 0.84 / nRows - 0.04);
        break;
    }
    }
}

void LayoutMenu::Paint(const Rectangle&)
{
    if (mbSelectionUpdatePending)
    {
        // Cleared before the selection changes, so that a repaint caused by it does not come
        // through here again.
        mbSelectionUpdatePending = false;
        SelectCurrentPageLayout();
    }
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
        // Drawn after the selection's background, which would otherwise cover the preview.
        // PaintPreview sets its own colours, so those of a selected item do not carry over to the
        // next.
        if (const auto* pLayout = static_cast<const AutoLayout*>(GetItemData(nId)))
            PaintPreview(aBox, *pLayout, mbMirrored);
    }
}

void LayoutMenu::UpdateEnabledState()
{
    std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    // Between two main views there is no shell to ask, and the menu keeps the state it has.
    if (!pMain)
        return;
    bool bEnabled = pMain->GetShellType() != ViewShell::ST_OUTLINE;
    if (auto* pDraw = dynamic_cast<DrawViewShell*>(pMain.get());
        pDraw && pMain->GetShellType() == ViewShell::ST_IMPRESS &&
        pDraw->GetEditMode() == EM_MASTERPAGE)
        bEnabled = false;
    Enable(bEnabled);
}

IMPL_LINK(LayoutMenu, EventMultiplexerListener, void*, pData)
{
    const auto* pEvent = static_cast<const tools::EventMultiplexerEvent*>(pData);
    if (!pEvent)
        return 0;
    switch (pEvent->meEventId)
    {
    case EventId::EventSlideSorterSelection:
    case EventId::EventCurrentPage:
        // While an update is pending, the next Paint selects the layout anyway. The enabled state
        // does not wait for painting and is brought up to date each time.
        if (!mbSelectionUpdatePending)
            SelectCurrentPageLayout();
        UpdateEnabledState();
        break;
    case EventId::EventMainViewAdded:
        // Only noted here; the items are rebuilt when the configuration update is reported,
        // because FindTable asks the framework for the center view.
        mbIsMainViewChangePending = true;
        UpdateEnabledState();
        break;
    case EventId::EventConfigurationUpdated:
        // Configuration updates without a new main view are passed over, which spares the menu a
        // rebuild.
        if (mbIsMainViewChangePending)
        {
            mbIsMainViewChangePending = false;
            RequestResize();
            FillLayoutItems();
        }
        break;
    default:
        break;
    }
    return 0;
}
} // namespace qd::toolpanel
