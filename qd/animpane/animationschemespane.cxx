// The animation schemes pane: its list (recently used schemes, the no-scheme entry, then the
// catalogue's categories from the last to the first), the scheme of the selected slides
// selected in it, and what picking an entry or a button does to the slides, one undo group
// (transition and scheme of every slide) each.

#include <animpane/animationschemespane.hxx>
#include <animpane/slidetransitionpane.hxx>
#include <toolpanel/animationpanes.hxx>
#include <slots/editslots.hxx>

#include <animations/undoanim.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <docshell/drawdocshell.hxx>
#include <modulebase/configurationaccess.hxx>
#include <modulebase/optsitem.hxx>
#include <module/qdmod.hxx>
#include <modulebase/qdresid.hxx>
#include <pres.hxx>
#include <slideshow/slideshow.hxx>
#include <slidesorter/findslidesorter.hxx>
#include <slidesorter/slidesorterviewshell.hxx>
#include <viewshell/eventmultiplexer.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>

#include <com/tav/quor/animations/XTimeContainer.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/button.hxx>
#include <guikit/dlgres.hxx>
#include <guikit/mapmod.hxx>

#include <cppo/exception.hxx>
#include <office/context.hxx>

#include <algorithm>
#include <string>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace drawing = com::tav::quor::drawing;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// Builds the pane from its resource, fills its list from a timer shortly afterwards and turns a
// pick into changes of the slides. A pick enters at OnSchemeSelected, which finds the scheme
// behind the entry; undo is then recorded, the pages are changed and the document is marked
// modified, in that order. Multiplexer events go the other way, through UpdateSchemeControls,
// which sets the list from the slides, while mbUpdatingControls keeps that from counting as a
// pick. maRecent holds the remembered schemes from the constructor's load to the destructor's
// save.
constexpr sal_uInt16 RID_ANIMATION_SCHEMES_PANE = 20875;
constexpr sal_uInt16 STR_NO_SCHEME = 20876;
constexpr sal_uInt16 STR_RECENTLY_USED = 21191;
constexpr sal_uInt16 STR_UNDO_ANIMATION_SCHEME = 21192;
constexpr sal_uInt32 LATE_INIT_MS = 200;
constexpr sal_Int16 NODE_TYPE_TIMING_ROOT = 5;
// margins and the buttons' extra width, in application-font units
constexpr long MARGIN = 3;
constexpr long BUTTON_EXTRA = 12;
constexpr char16_t RECENT_SCHEMES_NODE[] = u"MultiPaneGUI/ToolPanel/RecentlyUsedAnimationSchemes";
} // namespace

SchemeListBox::SchemeListBox(::Window* pParent) : ListBox(pParent, WB_TABSTOP | WB_BORDER) {}

// Returns the position the list really gave the entry, since nPos may be LISTBOX_APPEND, which is
// no index. The flag goes on that position too, and IsHeading reads it back, so headings need no
// bookkeeping of their own.
sal_uInt16 SchemeListBox::InsertHeading(const OUString& rText, sal_uInt16 nPos)
{
    const sal_uInt16 nEntry = InsertEntry(rText, nPos);
    SetEntryFlags(nEntry, LISTBOX_ENTRY_FLAG_DISABLE_SELECTION);
    return nEntry;
}

bool SchemeListBox::IsHeading(sal_uInt16 nPos) const
{
    return (GetEntryFlags(nPos) & LISTBOX_ENTRY_FLAG_DISABLE_SELECTION) != 0;
}

// The base class paints all rows first, then the headings are painted over. Row positions are
// worked out here from the top entry and one common line height: with entry 4 on top and lines of
// 18 pixels, a heading at entry 6 is drawn at y = 36.
void SchemeListBox::Paint(const Rectangle& rRect)
{
    ListBox::Paint(rRect);
    const long nLine = ImplLineHeight();
    const long nWidth = GetSizePixel().Width();
    long nY = 0;
    for (sal_uInt16 n = GetTopEntry(); n < GetEntryCount() && nY < GetSizePixel().Height();
         ++n, nY += nLine)
    {
        if (!IsHeading(n))
            continue;
        // One pixel stays free at the left and right: a list 200 pixels wide gets a bar from x = 1
        // that is 198 wide.
        const Rectangle aLine(Point(1, nY), Size(nWidth - 2, nLine));
        SetLineColor();
        SetFillColor(Color(guikit::look::FACE));
        DrawRect(aLine);
        // rounded off by the window's colour at its corners
        for (const Point& rCorner :
             {aLine.TopLeft(), aLine.TopRight(), aLine.BottomLeft(), aLine.BottomRight()})
            DrawPixel(rCorner, Color(guikit::look::FIELD));
        ImplDrawText(aLine, GetEntry(n), TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER);
    }
}

// Finds a child by its local id. The cast gives null both for a missing child and for one of
// another type, so either mismatch with the resource ends in the exception and callers can use the
// reference unchecked.
template <class T> T& AnimationSchemesPane2::control(sal_uInt16 nId) const
{
    T* pControl = dynamic_cast<T*>(FindChildById(nId));
    if (!pControl)
        throw DialogResourceError("the animation schemes pane " +
                                  std::to_string(RID_ANIMATION_SCHEMES_PANE) + " has no control " +
                                  std::to_string(nId));
    return *pControl;
}

// The order matters: the resource's controls must exist before the list replaces one of them, and
// the list before Layout and UpdateSchemeControls use it. The catalogue's schemes are left to the
// timer, so the list is still empty when the constructor returns.
AnimationSchemesPane2::AnimationSchemesPane2(::Window* pParent, ViewShellBase& rBase,
                                             QdDrawDocument* pDoc)
    : Control(pParent), mrBase(rBase), mpDoc(pDoc)
{
    std::string aLabel;
    const OUString aText = ReadWindowResource(QdResId(RID_ANIMATION_SCHEMES_PANE), aLabel);
    const WindowResourceHeader aHead = BuildWindowFromResourceText(
        *this, std::u16string_view(aText.getStr(), aText.getLength()), aLabel, "Control");
    SetText(aHead.aTitle);
    SetSizePixel(Size(aHead.nWidth, aHead.nHeight));
    maNoScheme = QdResId(STR_NO_SCHEME).toString();
    maRecentHeading = QdResId(STR_RECENTLY_USED).toString();

    // the scheme list takes the place of the resource's plain list
    ::Window& rPlace = control<ListBox>(LB_SCHEMES);
    // The old list gives up its id, so that a lookup of LB_SCHEMES can only find the new list,
    // which takes the id over. ControlHdl relies on that id as well.
    rPlace.SetId(0);
    rPlace.Hide();
    mpList = new SchemeListBox(this);
    mpList->SetId(LB_SCHEMES);
    mpList->Show();

    // Only a starting state: UpdateSchemeControls replaces it with the stored option as soon as a
    // slide is selected.
    control<CheckBox>(CB_AUTO_PREVIEW).Check();
    const Link aLink = LINK(this, AnimationSchemesPane2, ControlHdl);
    mpList->SetSelectHdl(aLink);
    for (sal_uInt16 nId : {PB_APPLY_TO_ALL, PB_PLAY, PB_SLIDE_SHOW})
        control<PushButton>(nId).SetClickHdl(aLink);
    control<CheckBox>(CB_AUTO_PREVIEW).SetClickHdl(aLink);
    Layout();
    // The list has no entries yet, so NoSchemeEntry finds nothing and no entry is selected. This
    // call settles the check box and which controls are enabled.
    UpdateSchemeControls();
    if (const auto pMultiplexer = mrBase.GetEventMultiplexer())
        pMultiplexer->AddEventListener(LINK(this, AnimationSchemesPane2, EventHdl),
                                       tools::EventMultiplexerEvent::EventEditViewSelection |
                                           tools::EventMultiplexerEvent::EventSlideSorterSelection |
                                           tools::EventMultiplexerEvent::EventCurrentPage |
                                           tools::EventMultiplexerEvent::EventMainViewRemoved |
                                           tools::EventMultiplexerEvent::EventMainViewAdded |
                                           tools::EventMultiplexerEvent::EventConfigurationUpdated);
    // Read before the timer starts, because FillSchemeList builds the top section of the list from
    // maRecent.
    LoadRecentSchemes();
    maLateInitTimer.SetTimeout(LATE_INIT_MS);
    maLateInitTimer.SetTimeoutHdl(LINK(this, AnimationSchemesPane2, LateInitHdl));
    maLateInitTimer.Start();
}

// The timer is stopped and the listener removed because both hold links to this object and would
// otherwise call into a destroyed pane.
AnimationSchemesPane2::~AnimationSchemesPane2()
{
    maLateInitTimer.Stop();
    SaveRecentSchemes();
    if (const auto pMultiplexer = mrBase.GetEventMultiplexer())
        pMultiplexer->RemoveEventListener(LINK(this, AnimationSchemesPane2, EventHdl));
}

void AnimationSchemesPane2::Resize()
{
    Layout();
}

// Places the controls from the bottom edge upwards and the top line from above; the list gets the
// height left between them. Called on each resize, so it works only from the current size and
// keeps nothing.
void AnimationSchemesPane2::Layout()
{
    // the resource's size comes before the list is made
    if (!mpList)
        return;
    const Point aMargin = LogicToPixel(Point(MARGIN, MARGIN), MapMode(MAP_APPFONT));
    const long nExtra = LogicToPixel(Point(BUTTON_EXTRA, 0), MapMode(MAP_APPFONT)).X();
    const long W = GetSizePixel().Width(), H = GetSizePixel().Height();
    const long gx = aMargin.X(), gy = aMargin.Y();
    const long w = std::max(W - 2 * gx, 0L);
    long y = H - gy;
    // Puts a window with its bottom edge at y, then moves y above it by its height and one gap.
    // With y = 394, a height of 20 and a gap of 6, the window starts at 374 and the next one ends
    // at 368.
    const auto up = [&](::Window& rWindow, long nWidth)
    {
        const long h = rWindow.GetSizePixel().Height();
        y -= h;
        rWindow.SetPosSizePixel(Point(gx, y), Size(nWidth, h));
        y -= gy;
    };
    const auto optimal = [nExtra](Control& rWindow)
    { return rWindow.GetOptimalSize(0).Width() + nExtra; };
    up(control<CheckBox>(CB_AUTO_PREVIEW), w);
    up(control<FixedLine>(FL_BOTTOM), w);
    PushButton& rPlay = control<PushButton>(PB_PLAY);
    PushButton& rShow = control<PushButton>(PB_SLIDE_SHOW);
    const long nPlay = optimal(rPlay), nShow = optimal(rShow);
    // Both buttons share a row if they fit with a gap between them: widths of 60 and 80 with a gap
    // of 6 need 146, so they share a row 150 wide but not one 140 wide.
    if (nPlay + gx + nShow <= w)
    {
        const long h = rPlay.GetSizePixel().Height();
        y -= h;
        rPlay.SetPosSizePixel(Point(gx, y), Size(nPlay, h));
        rShow.SetPosSizePixel(Point(gx + nPlay + gx, y), Size(nShow, h));
        y -= gy;
    }
    else
    {
        // Placing runs upwards, so the show button goes first to end up below the play button.
        up(rShow, nShow);
        up(rPlay, nPlay);
    }
    up(control<PushButton>(PB_APPLY_TO_ALL), optimal(control<PushButton>(PB_APPLY_TO_ALL)));
    up(control<FixedLine>(FL_MIDDLE), w);
    FixedLine& rTop = control<FixedLine>(FL_TOP);
    rTop.SetPosSizePixel(Point(gx, gy), Size(w, rTop.GetSizePixel().Height()));
    const long nListTop = gy + rTop.GetSizePixel().Height() + gy;
    // In a pane too low for its controls y can lie above nListTop; the height is then 0 and not
    // negative.
    mpList->SetPosSizePixel(Point(gx, nListTop), Size(w, std::max(y - nListTop, 0L)));
}

// Runs once the pane is up, so that loading the catalogue does not hold up its construction.
IMPL_LINK_NOARG(AnimationSchemesPane2, LateInitHdl)
{
    FillSchemeList();
    return 0;
}

// Rebuilds the whole list, so it can be called again. Scheme entries carry a plain pointer as
// their data, while headings and the no-scheme entry carry none; OnSchemeSelected tells them apart
// by that.
void AnimationSchemesPane2::FillSchemeList()
{
    AnimationSchemes& rCatalogue = AnimationSchemes::GetInstance();
    // The catalogue is shared through GetInstance, so it is loaded only while it has no
    // categories.
    if (rCatalogue.GetCategories().empty())
        rCatalogue.LoadCatalogue();
    mpList->Clear();
    maSchemes.clear();
    // The same text goes in twice, first as a heading and then as the entry to pick. NoSchemeEntry
    // therefore has to check the flag as well as the text.
    mpList->InsertHeading(maNoScheme);
    mpList->InsertEntry(maNoScheme);
    const std::vector<SchemeCategoryPtr>& rCategories = rCatalogue.GetCategories();
    for (auto it = rCategories.rbegin(); it != rCategories.rend(); ++it)
    {
        mpList->InsertHeading((*it)->maLabel);
        for (const AnimationSchemePtr& pScheme : (*it)->maSchemes)
        {
            // A scheme without a label would show as a blank row, so it gets no entry.
            if (pScheme->GetLabel().isEmpty())
                continue;
            const sal_uInt16 nPos = mpList->InsertEntry(pScheme->GetLabel());
            mpList->SetEntryData(nPos, pScheme.get());
            // Keeps a shared pointer beside the entry's plain one, so that the scheme lives as
            // long as the entry may be picked, and OnSchemeSelected can get back from the plain
            // pointer to the shared one.
            maSchemes.push_back(pScheme);
        }
    }
    mpList->SetNoSelection();
    if (!maRecent.empty())
    {
        mpList->InsertHeading(maRecentHeading, 0);
        // oldest first, each inserted on top: the newest ends first
        for (const RecentScheme& r : maRecent)
            if (const AnimationSchemePtr pScheme = rCatalogue.FindScheme(r.second))
                mpList->SetEntryData(mpList->InsertEntry(r.first, 1), pScheme.get());
    }
    UpdateSchemeControls();
}

// Searched for on each call because its position moves as remembered schemes are inserted above
// it. Before the list is filled the result is LISTBOX_ENTRY_NOTFOUND, which callers must check.
sal_uInt16 AnimationSchemesPane2::NoSchemeEntry() const
{
    for (sal_uInt16 n = 0; n < mpList->GetEntryCount(); ++n)
        if (mpList->GetEntry(n) == maNoScheme && !mpList->IsHeading(n))
            return n;
    return LISTBOX_ENTRY_NOTFOUND;
}

std::vector<QdPage*> AnimationSchemesPane2::GetSelectedSlides() const
{
    return SlidesToChange(mrBase);
}

void AnimationSchemesPane2::UpdateSchemeControls()
{
    const std::vector<QdPage*> aSlides = GetSelectedSlides();
    mbHasSelection = !aSlides.empty();
    if (mbHasSelection)
    {
        // While this is set, OnSchemeSelected and ApplySchemeToSelectedSlides return at once, so
        // selecting an entry here cannot apply a scheme to the slides it was read from.
        mbUpdatingControls = true;
        const OUString aId = AnimationSchemes::DetectPageScheme(aSlides.front());
        const bool bSame =
            std::all_of(aSlides.begin() + 1, aSlides.end(),
                        [&aId](QdPage* p) { return AnimationSchemes::DetectPageScheme(p) == aId; });
        const sal_uInt16 nNone = NoSchemeEntry();
        if (aId.isEmpty() && nNone != LISTBOX_ENTRY_NOTFOUND)
            mpList->SelectEntryPos(nNone);
        else if (bSame && nNone != LISTBOX_ENTRY_NOTFOUND)
        {
            // The search starts below the no-scheme entry and so passes over the remembered
            // section: the scheme is selected under its category even if it is also listed on top.
            // If no entry has the id, the no-scheme entry stays the choice.
            sal_uInt16 nFound = nNone;
            for (sal_uInt16 n = nNone + 1; n < mpList->GetEntryCount(); ++n)
                if (const auto* p = static_cast<const AnimationScheme*>(mpList->GetEntryData(n));
                    p && p->GetSchemeId() == aId)
                {
                    nFound = n;
                    break;
                }
            mpList->SelectEntryPos(nFound);
        }
        QdModule* pModule = QdModule::Get();
        // Without a module or its options the preview box is shown unchecked.
        const QdOptions* pOptions = pModule ? pModule->GetOptionsOfDocType(0) : nullptr;
        control<CheckBox>(CB_AUTO_PREVIEW).Check(pOptions && pOptions->IsPreviewAnimationSchemes());
        mbUpdatingControls = false;
    }
    mpList->Enable(mbHasSelection);
    // The slide show button is left out, as it does not depend on selected slides.
    for (sal_uInt16 nId : {PB_APPLY_TO_ALL, PB_PLAY, CB_AUTO_PREVIEW})
        control<::Window>(nId).Enable(mbHasSelection);
}

// Must be called before the pages are touched, because the undo actions take the old state when
// they are made. Three slides give one group of six actions, which the user undoes in one step.
// Without an undo manager or a document nothing is recorded.
void AnimationSchemesPane2::RecordUndo(const std::vector<QdPage*>& rSlides)
{
    DrawDocShell* pDocShell = mrBase.GetDocShell();
    UndoManager* pUndo = pDocShell ? pDocShell->GetUndoManager() : nullptr;
    if (!pUndo || !mpDoc)
        return;
    const OUString aComment = QdResId(STR_UNDO_ANIMATION_SCHEME).toString();
    pUndo->EnterListAction(aComment, aComment);
    auto* pGroup = new QdUndoGroup(mpDoc);
    pGroup->SetComment(aComment);
    for (QdPage* pPage : rSlides)
    {
        pGroup->AddAction(new UndoTransition(mpDoc, pPage));
        pGroup->AddAction(new UndoAnimationScheme(mpDoc, pPage));
    }
    pUndo->AddUndoAction(pGroup);
    pUndo->LeaveListAction();
}

void AnimationSchemesPane2::SetModified()
{
    if (DrawDocShell* pDocShell = mrBase.GetDocShell())
        pDocShell->SetModified();
}

// Handles a pick in the list. Entry data means a scheme to apply and remember; no data means the
// no-scheme entry, as headings cannot be selected.
void AnimationSchemesPane2::OnSchemeSelected()
{
    if (mbUpdatingControls || mpList->GetSelectEntryCount() == 0)
        return;
    const sal_uInt16 nEntry = mpList->GetSelectEntryPos();
    const auto* pSelected = static_cast<const AnimationScheme*>(mpList->GetEntryData(nEntry));
    if (pSelected)
    {
        const auto it =
            std::find_if(maSchemes.begin(), maSchemes.end(),
                         [pSelected](const AnimationSchemePtr& p) { return p.get() == pSelected; });
        // Set before the apply call, which takes its scheme from this member; the play and
        // apply-to-all buttons' work comes later and the latter uses it too.
        mpCurrentScheme = it != maSchemes.end() ? *it : nullptr;
        ApplySchemeToSelectedSlides();
        // Remembered only after applying: nEntry is a position in the list as it was picked, and
        // Remember inserts rows above it.
        if (mpCurrentScheme)
            Remember(*mpCurrentScheme, nEntry);
        control<PushButton>(PB_PLAY).Enable(true);
        return;
    }
    // the no-scheme entry: the selected slides lose their effects
    control<PushButton>(PB_PLAY).Enable(false);
    // With no current scheme, ApplySchemeToAllSlides does nothing until a scheme is picked again.
    mpCurrentScheme.reset();
    const std::vector<QdPage*> aSlides = GetSelectedSlides();
    mbHasSelection = !aSlides.empty();
    if (!mbHasSelection)
        return;
    RecordUndo(aSlides);
    for (QdPage* pPage : aSlides)
    {
        const MainSequencePtr pMain = pPage->getMainSequence();
        if (!pMain)
            continue;
        // Declared per page, so the lock is held while all effects of this page are removed and
        // let go before the next page.
        MainSequenceRebuildLock aLock(pMain);
        // A copy by value: removeEffect changes the sequence, which must not happen to the one
        // being looped over. The copy's pointers also keep the effects alive during their removal.
        const EffectSequence aEffects = pMain->getSequence();
        for (const CustomAnimationEffectPtr& p : aEffects)
            if (EffectSequenceHelper* pSequence = p->getEffectSequence())
                pSequence->removeEffect(p);
    }
    // an edit the document does not know of would be lost on closing without a question
    SetModified();
}

void AnimationSchemesPane2::Remember(const AnimationScheme& rScheme, sal_uInt16 nEntry)
{
    // A scheme already remembered, compared by id, keeps its place and is not listed twice.
    if (std::any_of(maRecent.begin(), maRecent.end(),
                    [&rScheme](const RecentScheme& r)
                    { return r.second == rScheme.GetSchemeId(); }))
        return;
    // Text and data are read first, because the insertions below push the picked entry down by one
    // row, or by two when the heading is new.
    const OUString aText = mpList->GetEntry(nEntry);
    void* pData = mpList->GetEntryData(nEntry);
    if (maRecent.empty())
        mpList->InsertHeading(maRecentHeading, 0);
    mpList->SetEntryData(mpList->InsertEntry(aText, 1), pData);
    // maRecent grows at its end while the list grows at position 1, so the two run in opposite
    // order. FillSchemeList relies on that when it rebuilds the section.
    maRecent.emplace_back(aText, rScheme.GetSchemeId());
    if (maRecent.size() > RECENT_COUNT)
    {
        // the oldest remembered entry, at the bottom of the section
        mpList->RemoveEntry(RECENT_COUNT + 1);
        // The oldest scheme is at the front: a sixth one drops the first, and five remain.
        maRecent.erase(maRecent.begin());
    }
}

void AnimationSchemesPane2::LoadRecentSchemes()
{
    try
    {
        tools::ConfigurationAccess aConfiguration(office::getProcessComponentContext(),
                                                  tools::PRESENTATION_CONFIGURATION_ROOT,
                                                  tools::ConfigurationAccess::READ_ONLY);
        const orv::Reference<container::XNameAccess> xSet(
            aConfiguration.GetConfigurationNode(RECENT_SCHEMES_NODE), orv::QUERY);
        if (!xSet.is())
            return;
        // Cleared only once the set was reached, so a missing node leaves maRecent as it was.
        maRecent.clear();
        tools::ConfigurationAccess::ForEachEntry(
            xSet, {OUString(u"UIName"), OUString(u"AnimationSchemeID")},
            [this](const OUString&, const std::vector<orv::Any>& rValues)
            {
                OUString aName, aId;
                // The size is tested before the values are touched, and an entry whose name or id
                // is not a string is passed over. What comes after RECENT_COUNT accepted entries
                // is ignored.
                if (rValues.size() == 2 && (rValues[0] >>= aName) && (rValues[1] >>= aId) &&
                    maRecent.size() < RECENT_COUNT)
                    maRecent.emplace_back(aName, aId);
            });
    }
    catch (const orv::Exception&)
    {
        // the pane then starts with what it read: remembering is a convenience
        cppo::logDroppedException();
    }
}

// Replaces the stored set as a whole. The destructor calls this, and an exception leaving a
// destructor would end the program, so failures are caught here and logged.
void AnimationSchemesPane2::SaveRecentSchemes() const
{
    try
    {
        tools::ConfigurationAccess aConfiguration(office::getProcessComponentContext(),
                                                  tools::PRESENTATION_CONFIGURATION_ROOT,
                                                  tools::ConfigurationAccess::READ_WRITE);
        const orv::Reference<container::XNameContainer> xSet(
            aConfiguration.GetConfigurationNode(RECENT_SCHEMES_NODE), orv::QUERY);
        const orv::Reference<lang::XSingleServiceFactory> xFactory(xSet, orv::QUERY);
        if (!xSet.is() || !xFactory.is())
            return;
        // Cleared first because the new entries are named by number: with three schemes now and
        // five before, scheme_3 and scheme_4 would otherwise stay behind. The names are fetched
        // once, before the first removal.
        for (const OUString& rName : xSet->getElementNames())
            xSet->removeByName(rName);
        for (size_t n = 0; n < maRecent.size(); ++n)
        {
            const orv::Reference<beans::XPropertySet> xEntry(xFactory->createInstance(),
                                                             orv::QUERY);
            if (!xEntry.is())
                continue;
            xEntry->setPropertyValue(u"UIName", orv::Any(maRecent[n].first));
            xEntry->setPropertyValue(u"AnimationSchemeID", orv::Any(maRecent[n].second));
            // The number is the index in maRecent, so scheme_0 is the oldest. An entry that could
            // not be created leaves its number unused.
            xSet->insertByName(u"scheme_" + OUString::number(sal_Int32(n)), orv::Any(xEntry));
        }
        aConfiguration.Commit();
    }
    catch (const orv::Exception&)
    {
        // the configuration keeps the schemes remembered before
        cppo::logDroppedException();
    }
}

void AnimationSchemesPane2::ApplySchemeToSelectedSlides()
{
    // Also covers a pick whose pointer was not found in maSchemes, which leaves mpCurrentScheme
    // null.
    if (mbUpdatingControls || !mpCurrentScheme)
        return;
    const std::vector<QdPage*> aSlides = GetSelectedSlides();
    if (aSlides.empty())
        return;
    RecordUndo(aSlides);
    for (QdPage* pPage : aSlides)
        mpCurrentScheme->ApplyTo(pPage);
    SetModified();
    const CheckBox& rPreview = control<CheckBox>(CB_AUTO_PREVIEW);
    // The preview comes last, so that it plays the effects just applied.
    if (rPreview.IsEnabled() && rPreview.IsChecked())
        PreviewCurrentSlide();
}

// Works on the document's standard pages whatever is selected, as one undo group, and starts no
// preview.
void AnimationSchemesPane2::ApplySchemeToAllSlides()
{
    // without a chosen scheme there is nothing to apply
    if (!mpDoc || !mpCurrentScheme)
        return;
    std::vector<QdPage*> aSlides;
    for (sal_uInt16 n = 0; n < mpDoc->GetQdPageCount(PK_STANDARD); ++n)
        aSlides.push_back(mpDoc->GetQdPage(n, PK_STANDARD));
    if (aSlides.empty())
        return;
    RecordUndo(aSlides);
    for (QdPage* pPage : aSlides)
        mpCurrentScheme->ApplyTo(pPage);
    SetModified();
}

// Plays the page shown in the main view, not the selection in the slide sorter. It builds a
// separate tree of a parallel root with the cloned main sequence below it and hands that to the
// slide show.
void AnimationSchemesPane2::PreviewCurrentSlide()
{
    const std::shared_ptr<ViewShell> pMain = mrBase.GetMainViewShell();
    QdPage* pPage = pMain ? pMain->GetActualPage() : nullptr;
    if (!pPage || !pPage->getMainSequence())
        return;
    // copies of the page's effects: the preview leaves the slide's own sequence alone
    MainSequence aSequence;
    for (const CustomAnimationEffectPtr& p : pPage->getMainSequence()->getSequence())
        if (CustomAnimationEffectPtr pClone = p->clone())
            aSequence.appendEffect(pClone);
    const orv::Reference<animations::XAnimationNode> xRoot =
        CreateAnimationNode(u"com.tav.quor.animations.ParallelTimeContainer");
    const orv::Reference<animations::XTimeContainer> xContainer(xRoot, orv::QUERY);
    // The query gives an empty reference if the root could not be made or is no time container;
    // there is then nothing to append to.
    if (!xContainer.is() || !aSequence.getRootNode().is())
        return;
    SetNodeType(xRoot, NODE_TYPE_TIMING_ROOT);
    xContainer->appendChild(aSequence.getRootNode());
    const orv::Reference<drawing::XDrawPage> xPage(pPage->getOrvPage(), orv::QUERY);
    // the document's show is made on first demand: a preview may be the first
    if (const rtl::Reference<SlideShow> xShow =
            SlideShow::GetSlideShowOfDocument(mrBase.GetDocument());
        xShow.is())
        xShow->StartPreview(xPage, xRoot, nullptr);
}

// The one handler for the list, the buttons and the check box, told apart by control id. A null
// control counts as id 0, which no case matches.
IMPL_LINK(AnimationSchemesPane2, ControlHdl, Control*, pControl)
{
    switch (pControl ? pControl->GetId() : 0)
    {
    case LB_SCHEMES:
        OnSchemeSelected();
        break;
    case PB_APPLY_TO_ALL:
        ApplySchemeToAllSlides();
        break;
    case PB_PLAY:
        PreviewCurrentSlide();
        break;
    case PB_SLIDE_SHOW:
        if (QfxViewFrame* pFrame = mrBase.GetViewFrame())
            pFrame->GetDispatcher()->Execute(SID_PRESENTATION, QFX_CALLMODE_ASYNCHRON);
        break;
    case CB_AUTO_PREVIEW:
        // The choice goes into the options at once, because UpdateSchemeControls sets the box from
        // there at the next event.
        if (QdModule* pModule = QdModule::Get())
            if (QdOptions* pOptions = pModule->GetOptionsOfDocType(0))
                pOptions->SetPreviewAnimationSchemes(
                    control<CheckBox>(CB_AUTO_PREVIEW).IsChecked());
        break;
    default:
        break;
    }
    return 0;
}

// The events differ only in their cause: a new selection, page, view or configuration all lead to
// the same full refresh. Disposing is passed over, as the refresh would ask a view that is going
// away.
IMPL_LINK(AnimationSchemesPane2, EventHdl, tools::EventMultiplexerEvent*, pEvent)
{
    if (pEvent && pEvent->meEventId != tools::EventMultiplexerEvent::EventDisposing)
        UpdateSchemeControls();
    return 0;
}

std::unique_ptr<::Window> CreateSchemesPaneWindow(::Window* pParent, ViewShellBase& rBase)
{
    // A null result means there is no document to work on, and the caller has to allow for it.
    if (!rBase.GetDocShell())
        return nullptr;
    return std::make_unique<AnimationSchemesPane2>(pParent, rBase, rBase.GetDocument());
}
} // namespace qd
