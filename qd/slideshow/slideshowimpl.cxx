// The running show's controller: slide list, window, view and engine set up, slides shown and
// advanced, input and context menu handled, and all taken down at the end.

#include <slideshow/slideshowimpl.hxx>
#include <slots/editslots.hxx>

#include <slideshow/showclickaction.hxx>
#include <slideshow/showdialogs.hxx>
#include <slideshow/showlistenerproxy.hxx>
#include <slideshow/showpanehider.hxx>
#include <slideshow/showwindow.hxx>
#include <slideshow/slidelist.hxx>
#include <slideshow/slideshow.hxx>
#include <slideshow/slideshowview.hxx>

#include <animations/customanimationeffect.hxx>
#include <docmodel/cusshow.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/apiobjects.hxx>

#include <modulebase/qdresid.hxx>
#include <mediakit/mediaplayer.hxx>

#include <cppo/exception.hxx>
#include <osl/filecontents.hxx>
#include <appframe/bindings.hxx>
#include <appframe/docfile.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XLayoutManager.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <itemstore/items.hxx>
#include <itemstore/brdcst.hxx>
#include <itemstore/hint.hxx>
#include <guikit/event.hxx>
#include <guikit/help.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wall.hxx>
#include <itemstore/saveoptions.hxx>
#include <iterator>
#include <modulebase/modulechildwindows.hxx>
#include <office/context.hxx>
#include <office/loader.hxx>
#include <uitools/dibreader.hxx>

#include <iterator>
#include <vector>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/drawing/XMasterPageTarget.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/presentation/ClickAction.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

#include <algorithm>
#include <utility>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace animations = com::tav::quor::animations;
namespace presentation = com::tav::quor::presentation;
namespace frame = com::tav::quor::frame;
namespace media = com::tav::quor::media;
using rtl::OUString;

namespace qd
{
namespace
{
// Handle -1 marks the value as identified by its name alone, so every property handed to the
// engine or the recovery service must carry the exact name its receiver expects.
beans::PropertyValue ShowProperty(const char16_t* pName, const orv::Any& rValue)
{
    beans::PropertyValue aValue;
    aValue.Name = pName;
    aValue.Handle = -1;
    aValue.Value = rValue;
    return aValue;
}

// The text before the total time of a rehearsal.
constexpr sal_uInt16 STR_PRES_SOFTEND = 397;

// The engine's pointers over shapes with click actions.
constexpr sal_Int16 SHOW_POINTER_ARROW = 0;
constexpr sal_Int16 SHOW_POINTER_HAND = 28;

constexpr sal_uInt16 SID_STYLE_DESIGNER = 5539;
// The navigator gets the top bit of the mask, apart from the bits 0 to 11 that the twelve ids of
// the list below take. The two would collide only if the list grew to 32 ids.
constexpr sal_uInt32 NAVIGATOR_CHILD_BIT = 0x80000000;

// The child windows a show closes in its frame, in the order of their bits in the mask.
const sal_uInt16* ShowChildWindowIds()
{
    // Built on the first call, because the ids come from function calls, and unchanged afterwards.
    // The position of an id is its bit number in mnChildMask, so hiding and restoring must walk
    // the same order. The closing 0 ends both walks; an id of 0 in the middle would cut them
    // short.
    static const sal_uInt16 aIds[] = {AnimationChildWindow::GetChildWindowId(),
                                      Qvx3DChildWindow::GetChildWindowId(),
                                      QvxFontWorkChildWindow::GetChildWindowId(),
                                      QvxColorChildWindow::GetChildWindowId(),
                                      QvxSearchDialogWrapper::GetChildWindowId(),
                                      QvxBmpMaskChildWindow::GetChildWindowId(),
                                      QvxIMapDlgChildWindow::GetChildWindowId(),
                                      QvxHlinkDlgWrapper::GetChildWindowId(),
                                      QvxHyperlinkDlgWrapper::GetChildWindowId(),
                                      SID_STYLE_DESIGNER,
                                      EduChildWindow::GetChildWindowId(),
                                      GalleryChildWindow::GetChildWindowId(),
                                      0};
    return aIds;
}

// The commands that still reach the document while a show runs.
const sal_uInt16 SHOW_ALLOWED_SLOTS[] = {5501,  5598,  6676,  SID_NAVIGATOR, 27018, 27287,
                                         27288, 27289, 27291, 27292,         27293};

// The pause screen's logo: the bitmap file "about.bmp" beside the program; none when it
// cannot be read.
Graphic PauseLogo()
{
    // A bitmap file puts a header of 14 bytes before the DIB data. The decoder expects the DIB
    // alone, so these bytes are skipped.
    constexpr std::size_t FILE_HEADER_SIZE = 14;
    // 64 << 20 is 67108864 bytes, that is 64 MiB.
    constexpr std::size_t MAX_LOGO_FILE_SIZE = 64 << 20;
    std::string aBytes; // stays empty for a file that cannot be read or is over the limit
    if (!osl::readFileContents(office::programDirectory() + "/about.bmp", aBytes,
                               MAX_LOGO_FILE_SIZE))
        aBytes.clear();
    Bitmap aBitmap;
    // The size test comes first: it makes the reads of bytes 0 and 1 valid and keeps the
    // subtraction below from wrapping around. A file of exactly 14 bytes has no DIB and gives no
    // logo. Any failure returns an empty Graphic, whose type nextSlide tests before it hands a
    // logo to the pause screen.
    if (aBytes.size() <= FILE_HEADER_SIZE || aBytes[0] != 'B' || aBytes[1] != 'M' ||
        !DecodeDIBToBitmap(reinterpret_cast<const sal_uInt8*>(aBytes.data()) + FILE_HEADER_SIZE,
                           aBytes.size() - FILE_HEADER_SIZE, aBitmap))
        return Graphic();
    Graphic aLogo(aBitmap);
    // The preferred size set next is in pixels, so the map mode has to be pixels too; otherwise
    // the same numbers would mean another unit.
    aLogo.SetPrefMapMode(MapMode(MAP_PIXEL));
    aLogo.SetPrefSize(aBitmap.GetSizePixel());
    return aLogo;
}
} // namespace

// Listens to the view shell and clears the controller's pointers into it when the shell announces
// its end. All later code tests mpViewShell before use, so a show that has lost its shell still
// runs and is taken down without touching it.
class SlideshowImpl::ViewShellWatch : public QfxListener
{
public:
    explicit ViewShellWatch(SlideshowImpl& rShow) : mrShow(rShow) {}
    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override
    {
        // Other kinds of hint, and a dying hint after the shell was already forgotten, change
        // nothing. The shell is cast to its broadcaster base because the comparison is between
        // addresses of that base.
        const auto* pHint = dynamic_cast<const QfxSimpleHint*>(&rHint);
        if (!pHint || pHint->GetId() != QFX_HINT_DYING || !mrShow.mpViewShell ||
            &rBC != static_cast<QfxBroadcaster*>(mrShow.mpViewShell))
            return;
        // The three pointers go together: the view and the old active window belong to the shell,
        // and DisposeImpl would otherwise give the focus back to a window that no longer exists.
        mrShow.mpViewShell = nullptr;
        mrShow.mpView = nullptr;
        mrShow.mpOldActiveWindow = nullptr; // the shell's window went with it
    }

private:
    SlideshowImpl& mrShow;
};

// The document must not be null, since its settings are copied right here. The copy belongs to
// this show: RunShow, RunPreview and the setters change it without touching the document's
// settings. Nothing is opened yet; the window and the engine come with RunShow or RunPreview.
SlideshowImpl::SlideshowImpl(SlideShow* pPresentation, ViewShell* pViewShell, View* pView,
                             QdDrawDocument* pDoc, ::Window* pParentWindow)
    : mpView(pView), mpViewShell(pViewShell), mpDoc(pDoc), mpParentWindow(pParentWindow),
      maPresSettings(pDoc->getPresentationSettings()), mpPresentation(pPresentation)
{
    mnUserPaintColor = maPresSettings.mnPenColor;
    if (mpViewShell)
    {
        // Read before the show window takes its place as the shell's active window. DisposeImpl
        // and ShowWindowDying put this window back.
        mpOldActiveWindow = mpViewShell->GetActiveWindow();
        // an in-place show's frame may release its view shell before the show ends
        mpViewShellWatch = std::make_unique<ViewShellWatch>(*this);
        mpViewShellWatch->StartListening(*mpViewShell);
    }
    maUpdateTimer.SetTimeoutHdl(LINK(this, SlideshowImpl, UpdateHdl));
    maInputFreezeTimer.SetTimeoutHdl(LINK(this, SlideshowImpl, ReadyForNextInputHdl));
    // For 20 ms after nextSlide keys and media commands are not taken, so that one long key press
    // does not run through several slides. ReadyForNextInputHdl lifts the freeze.
    maInputFreezeTimer.SetTimeout(20);
    maDeactivateTimer.SetTimeoutHdl(LINK(this, SlideshowImpl, DeactivateHdl));
    maDeactivateTimer.SetTimeout(20);
    // The user's own setting is remembered before the show changes it. Automatic saving is
    // switched off and on again only when it was on here, so a user who had it off keeps it off.
    mbAutoSaveWasOn = QvtSaveOptions().IsAutoSave();
    Application::AddEventListener(LINK(this, SlideshowImpl, EventListenerHdl));
}

// The event listener holds a plain pointer to this object, so it is removed first. An object that
// was never disposed is then taken down by DisposeImpl directly, since dispose would take a
// reference to itself; releasing that one would start the destruction again.
SlideshowImpl::~SlideshowImpl()
{
    Application::RemoveEventListener(LINK(this, SlideshowImpl, EventListenerHdl));
    // no counted reference may be taken here: the object is already going
    if (!mbDisposed)
        DisposeImpl();
}

// Makes an empty slide list of the given mode; the callers insert the slide numbers. The lookup
// turns a slide number of the document into its draw page on demand and gives an empty reference
// when there is no such page. It captures the document pointer, not this object, so the list may
// be used only while the document lives.
void SlideshowImpl::MakeSlideController(sal_Int32 nSlideCount, AnimationSlideController::Mode eMode)
{
    QdDrawDocument* pDoc = mpDoc;
    const auto aLookup = [pDoc](sal_Int32 n) -> orv::Reference<drawing::XDrawPage>
    {
        QdPage* pPage = pDoc->GetQdPage(sal_uInt16(n), PK_STANDARD);
        return pPage ? orv::Reference<drawing::XDrawPage>(pPage->getOrvPage(), orv::QUERY)
                     : orv::Reference<drawing::XDrawPage>();
    };
    mpSlideController = std::make_shared<AnimationSlideController>(nSlideCount, aLookup, eMode);
}

// Builds the slide list from the settings, as far as this show can have them without a view
// shell: the selected custom show, all slides that are not excluded, or a range from the first
// page name to the last.
void SlideshowImpl::CreateSlideList(bool bAll, bool bStartWithActualSlide,
                                    const OUString& rPresSlide)
{
    const sal_Int32 nSlideCount = mpDoc->GetQdPageCount(PK_STANDARD);
    // Without slides no list is made, and RunShow takes the missing list as a failed start.
    if (nSlideCount == 0)
        return;
    const QdCustomShowList* pShows = mpDoc->GetCustomShowList();
    // A start at the slide of the view overrides the custom show: with it pCustomShow stays null
    // and the list is made of all slides or of a range.
    const QdCustomShow* pCustomShow =
        !bStartWithActualSlide && pShows && maPresSettings.mbCustomShow ? pShows->GetCurObject()
                                                                        : nullptr;
    // An empty custom show counts as none, so the show falls back to all slides or to the range
    // instead of having nothing to show.
    const AnimationSlideController::Mode eMode = pCustomShow && pCustomShow->Count() > 0
                                                     ? AnimationSlideController::ModeCustom
                                                 : bAll ? AnimationSlideController::ModeAll
                                                        : AnimationSlideController::ModeRange;
    MakeSlideController(nSlideCount, eMode);
    mpSlideController->SetWrap(maPresSettings.mbLoop);
    // a page is named by its name as the slides show it, or by the name the automation
    // interface gives it (an untitled slide's number with the slide word)
    const auto findByName = [&](const OUString& rName, sal_Int32 nDefault)
    {
        // The first slide that matches wins when several have the same name. The default tells the
        // caller that none did, so each call picks the default that suits it: -1, the first slide
        // or the last one.
        for (sal_Int32 n = 0; n < nSlideCount; ++n)
            if (QdPage* pPage = mpDoc->GetQdPage(sal_uInt16(n), PK_STANDARD);
                pPage && (pPage->GetName() == rName ||
                          api::ApiNameToUiName(api::GetPageApiName(pPage)) == rName))
                return n;
        return nDefault;
    };
    if (eMode == AnimationSlideController::ModeCustom)
    {
        // Outside a normal show the named slide is put in front of those of the custom show. A
        // name that matches no slide adds nothing.
        if (meAnimationMode != ANIMATIONMODE_SHOW && !rPresSlide.isEmpty())
            if (const sal_Int32 n = findByName(rPresSlide, -1); n >= 0)
                mpSlideController->InsertSlideNumber(n);
        const auto insertShow = [&](bool bAlsoExcluded)
        {
            // Standard pages and their notes pages alternate after page 0, so slide n is page 2n +
            // 1 and its notes are page 2n + 2. The halving undoes this: page 7 gives (7 - 1) / 2 =
            // slide 3. The custom show keeps its own order here, and a slide it names twice is
            // inserted twice.
            for (sal_uInt32 i = 0; i < pCustomShow->Count(); ++i)
                if (const QdPage* pPage = pCustomShow->GetObject(i);
                    pPage && (bAlsoExcluded || !pPage->IsExcluded()))
                    mpSlideController->InsertSlideNumber((sal_Int32(pPage->GetPageNum()) - 1) / 2);
        };
        // The first pass leaves out excluded slides. If that leaves the list empty, a second pass
        // takes them all, so a custom show made only of excluded slides still runs.
        insertShow(false);
        if (mpSlideController->Count() == 0)
            insertShow(true);
        return;
    }
    sal_Int32 nFirst = 0;
    sal_Int32 nLast = nSlideCount - 1;
    if (eMode == AnimationSlideController::ModeRange)
    {
        // A range without a first page name is slide 0 alone. With a name, an unknown first page
        // means slide 0 and an unknown last page means the last slide: with six slides, a first
        // page found at 2 and a last page not found, the range is 2 to 5. A last page before the
        // first leaves the list empty, and RunShow then starts nothing.
        nLast = 0;
        if (!rPresSlide.isEmpty())
        {
            nFirst = findByName(rPresSlide, 0);
            nLast = findByName(maPresSettings.maPresLastPage, nSlideCount - 1);
        }
    }
    for (sal_Int32 n = nFirst; n <= nLast; ++n)
    {
        QdPage* pPage = mpDoc->GetQdPage(sal_uInt16(n), PK_STANDARD);
        if (pPage && !pPage->IsExcluded())
            mpSlideController->InsertSlideNumber(n);
    }
    // As with the custom show, a range in which every slide is excluded is shown in full rather
    // than not at all.
    if (mpSlideController->Count() == 0)
        for (sal_Int32 n = nFirst; n <= nLast; ++n)
            mpSlideController->InsertSlideNumber(n);
    mpSlideController->SetStartSlideNumber(nFirst);
}

// Works out the slide list from the settings and the slide in the view, then opens the window and
// the engine. A second call while the engine runs reports success and changes nothing. A component
// error on the way gives false; what was set up until then stays for DisposeImpl to take down.
bool SlideshowImpl::RunShow(const PresentationSettingsEx* pSettings)
{
    if (mxShow.is())
        return true;
    if (!mpParentWindow)
        return false;
    try
    {
        if (pSettings)
        {
            maPresSettings = *pSettings;
            mbRehearseTimings = pSettings->mbRehearseTimings;
        }
        OUString aPresSlide = maPresSettings.maPresPage;
        QdPage* pCurrent = mpViewShell ? mpViewShell->GetActualPage() : nullptr;
        // a notes page stands for the slide it belongs to
        if (pCurrent && pCurrent->GetPageKind() == PK_NOTES)
            pCurrent = mpDoc->GetQdPage(sal_uInt16((pCurrent->GetPageNum() - 2) / 2), PK_STANDARD);
        // A preview starts from the slide in the view whatever the settings say; a normal show
        // does so only when the setting asks for it. Without a view shell there is no current page
        // and this stays false, so pCurrent is not null wherever the flag is true.
        bool bStartWithActualPage = pCurrent && (meAnimationMode != ANIMATIONMODE_SHOW ||
                                                 maPresSettings.mbStartWithActualPage);
        // the frame the show runs in comes back to the slide it showed
        if (pCurrent)
            mnRestartPageIndex = (pCurrent->GetPageNum() - 1) / 2;
        // A rehearsal measures how long the user stays on each slide. So the slides have to wait
        // for the user, clicks have to advance them, and the show has to reach an end instead of
        // starting over; the settings that would prevent this are overridden in this show's copy.
        if (mbRehearseTimings)
        {
            maPresSettings.mbEndless = false;
            maPresSettings.mbManual = true;
            maPresSettings.mbMouseVisible = true;
            maPresSettings.mbMouseAsPen = false;
            maPresSettings.mnPauseTimeout = 0;
            maPresSettings.mbShowPauseLogo = false;
            maPresSettings.mbStartWithNavigator = false;
            maPresSettings.mbLoop = false;
            maPresSettings.mbLockedPages = false;
        }
        // Outside a normal show the slide in the view becomes the first page of a range, and mbAll
        // has to go off, or CreateSlideList would ignore the name. A page that is not a standard
        // one cannot be in the list, so the settings decide as if no page were shown.
        if (bStartWithActualPage && meAnimationMode != ANIMATIONMODE_SHOW)
        {
            if (pCurrent->GetPageKind() != PK_STANDARD)
                bStartWithActualPage = false;
            else
            {
                aPresSlide = pCurrent->GetName();
                maPresSettings.mbAll = false;
            }
        }
        // The list comes first, because StartAtSlideShown only moves the start within it.
        CreateSlideList(maPresSettings.mbAll, bStartWithActualPage, aPresSlide);
        if (bStartWithActualPage && mpSlideController)
            StartAtSlideShown(*pCurrent, aPresSlide);
        // The tests run from left to right, so no window opens and no command is restricted when
        // there is nothing to show.
        const bool bResult =
            mpSlideController && mpSlideController->Count() != 0 && StartShowWindowAndEngine();
        SetFrameToolbarsVisible(false);
        return bResult;
    }
    catch (const orv::Exception&)
    {
        SetFrameToolbarsVisible(false);
        return false;
    }
}

// The show begins at the slide the view showed, unless a range of slides that begins after it
// is shown.
void SlideshowImpl::StartAtSlideShown(const QdPage& rCurrent, const OUString& rPresSlide)
{
    // Same page to slide arithmetic as in the list: page 5 is slide 2. For a range it is compared
    // with the first slide named: if the view shows slide 2 and the range begins at 4, the start
    // that CreateSlideList set stays; if the view shows slide 6, the show starts there.
    sal_Int32 nSlide = (sal_Int32(rCurrent.GetPageNum()) - 1) / 2;
    if (!maPresSettings.mbAll && !maPresSettings.mbCustomShow)
    {
        const sal_Int32 nCount = mpDoc->GetQdPageCount(PK_STANDARD);
        // One past the last slide, so a first page name that matches nothing counts as lying after
        // the slide in the view and leaves the start alone.
        sal_Int32 nFirst = nCount;
        for (sal_Int32 n = 0; n < nCount; ++n)
            if (QdPage* pPage = mpDoc->GetQdPage(sal_uInt16(n), PK_STANDARD);
                pPage && pPage->GetName() == rPresSlide)
            {
                nFirst = n;
                break;
            }
        if (nFirst > nSlide)
            nSlide = -1;
    }
    if (nSlide != -1)
        mpSlideController->SetStartSlideNumber(nSlide);
}

// Prepares the frame, the show window and the document for a normal show and then starts the
// engine with the show's properties. DisposeImpl undoes each of these steps, so a new step here
// needs its counterpart there.
bool SlideshowImpl::StartShowWindowAndEngine()
{
    // Has to come before the navigator is switched below: it notes whether the navigator was open,
    // and RestoreChildWindows brings back what was noted.
    HideChildWindows();
    // Panes are hidden only for a show inside the frame it was started from; a full-screen show
    // has a frame of its own.
    if (mpViewShell && !maPresSettings.mbFullScreen)
        mpPaneHider = std::make_unique<ShowPaneHider>(*mpViewShell, this);
    mpShowWindow = std::make_unique<ShowWindow>(this, mpParentWindow);
    // The pointer also stays when it serves as a pen, even if the settings would hide it, because
    // the user has to see where the pen draws.
    mpShowWindow->SetMouseAutoHide(!(maPresSettings.mbMouseVisible || maPresSettings.mbMouseAsPen));
    if (mpViewShell)
    {
        // From here on the shell treats the show window as its active one. The window before it
        // was kept by the constructor and comes back at the end.
        mpViewShell->SetActiveWindow(mpShowWindow.get());
        mpShowWindow->SetViewShell(mpViewShell);
        mpViewShell->GetViewShellBase().SetControlsVisible(false);
    }
    if (QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr)
        pFrame->SetChildWindow(SID_NAVIGATOR, maPresSettings.mbStartWithNavigator, false);
    // no help pops up over the show
    Help::DisableContextHelp();
    Help::DisableExtHelp();
    // The show fills its parent window. Resize also makes the window visible, so the focus is
    // taken only after it. The engine's view does not exist yet and reads the size when it is
    // made.
    maPresSize = mpParentWindow->GetOutputSizePixel();
    mpShowWindow->SetPosPixel(Point(0, 0));
    Resize(maPresSize);
    mpShowWindow->GrabFocus();
    RestrictDocumentCommands(true);

    // A locked or endless show does not advance on a click. ClickOnSlide tests the same two
    // settings, so the engine and the controller agree. The pen colour is passed only when the pen
    // is in use; setPenUsed passes an empty value to take the pen away again.
    std::vector<beans::PropertyValue> aProperties;
    aProperties.push_back(ShowProperty(
        u"AdvanceOnClick", orv::Any(!(maPresSettings.mbLockedPages || maPresSettings.mbEndless))));
    aProperties.push_back(
        ShowProperty(u"ImageAnimationsAllowed", orv::Any(maPresSettings.mbAnimationAllowed)));
    aProperties.push_back(ShowProperty(u"DisableAnimationZOrder", orv::Any(false)));
    aProperties.push_back(ShowProperty(u"ForceManualAdvance", orv::Any(maPresSettings.mbManual)));
    if (maPresSettings.mbMouseAsPen)
        aProperties.push_back(ShowProperty(u"UserPaintColor", orv::Any(mnUserPaintColor)));
    if (mbRehearseTimings)
        aProperties.push_back(ShowProperty(u"RehearseTimings", orv::Any(true)));
    aProperties.push_back(DocumentProperty());
    return RunEngine(
        orv::Sequence<beans::PropertyValue>(aProperties.data(), sal_Int32(aProperties.size())));
}

beans::PropertyValue SlideshowImpl::DocumentProperty() const
{
    // The engine reaches the page rendering through the document's model.
    return ShowProperty(u"Document", orv::Any(api::GetDocumentModel(*mpDoc)));
}

// Shows one slide, or only the given animation on it, in the given window, in the view shell's
// area or in a window of its own. It shares RunEngine with the normal show, but leaves the child
// windows, the help and the document's commands alone.
bool SlideshowImpl::RunPreview(const orv::Reference<drawing::XDrawPage>& xDrawPage,
                               const orv::Reference<animations::XAnimationNode>& xAnimationNode,
                               ::Window* pParent)
{
    try
    {
        // An empty page, or one without service information, throws here and ends in false. A
        // master page is turned down as well. Both happen before any member changes.
        const orv::Reference<lang::XServiceInfo> xServiceInfo(xDrawPage, orv::QUERY_THROW);
        if (xServiceInfo->supportsService(u"com.tav.quor.drawing.MasterPage"))
            return false;
        mxPreviewDrawPage = xDrawPage;
        mxPreviewAnimationNode = xAnimationNode;
        // Set before anything is opened, because nextSlide, RunEngine and DisposeImpl ask for the
        // mode: a preview ends after its slide, leaves automatic saving as it is, and on disposal
        // has no document commands or child windows to give back.
        meAnimationMode = ANIMATIONMODE_PREVIEW;
        maPresSettings.mnPauseTimeout = 0;
        // The settings copied from the document describe its full show. Endless running, a pen, a
        // logo or a navigator have no place in a preview, so they are cleared in this object's
        // copy.
        for (bool* pFlag :
             {&maPresSettings.mbAll, &maPresSettings.mbEndless, &maPresSettings.mbCustomShow,
              &maPresSettings.mbManual, &maPresSettings.mbMouseVisible,
              &maPresSettings.mbMouseAsPen, &maPresSettings.mbLockedPages,
              &maPresSettings.mbAlwaysOnTop, &maPresSettings.mbFullScreen,
              &maPresSettings.mbShowPauseLogo, &maPresSettings.mbStartWithNavigator})
            *pFlag = false;
        maPresSettings.mbAnimationAllowed = true;

        MakeSlideController(mpDoc->GetQdPageCount(PK_STANDARD),
                            AnimationSlideController::ModePreview);
        const orv::Reference<beans::XPropertySet> xPage(xDrawPage, orv::QUERY_THROW);
        // The page's number counts from one and the list from zero, so page number 3 is inserted
        // as slide 2.
        sal_Int16 nNumber = 0;
        xPage->getPropertyValue(u"Number") >>= nNumber;
        mpSlideController->InsertSlideNumber(nNumber - 1, true);
        mpSlideController->SetPreviewNode(xAnimationNode);

        ::Window* pShowParent = pParent ? pParent : mpViewShell ? mpParentWindow : nullptr;
        // A given parent wins, then the shell's own window. With neither, the window is made
        // without a parent and stands alone.
        mpShowWindow = std::make_unique<ShowWindow>(this, pShowParent);
        if (mpViewShell)
        {
            mpViewShell->SetActiveWindow(mpShowWindow.get());
            mpShowWindow->SetViewShell(mpViewShell);
            mpViewShell->ShowControls(false);
        }
        // The preview fills the given window from its corner. In a view shell it covers the client
        // area, which may not begin at the window's origin, so the show window is moved there as
        // well.
        if (pParent)
            maPresSize = pParent->GetOutputSizePixel();
        else if (mpViewShell)
        {
            const Rectangle& rArea = mpViewShell->GetViewShellBase().GetClientArea();
            maPresSize = rArea.GetSize();
            mpShowWindow->SetPosPixel(rArea.TopLeft());
        }
        // a window of its own, with neither a parent nor a shell, keeps the size it has
        if (maPresSize.Width() >= 0 && maPresSize.Height() >= 0)
            Resize(maPresSize);
        else
            mpShowWindow->Show();

        std::vector<beans::PropertyValue> aProperties{
            ShowProperty(u"AutomaticAdvancement", orv::Any(1.0))};
        // With an animation node only that animation is to be seen, so the slide comes without its
        // transition.
        if (xAnimationNode.is())
            aProperties.push_back(ShowProperty(u"NoSlideTransitions", orv::Any(true)));
        aProperties.push_back(DocumentProperty());
        const bool bResult = RunEngine(
            orv::Sequence<beans::PropertyValue>(aProperties.data(), sal_Int32(aProperties.size())));
        if (mpShowWindow && meAnimationMode == ANIMATIONMODE_PREVIEW)
            mpShowWindow->SetPreviewMode();
        return bResult;
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}

// Creates the engine, connects it to the window through a view and shows the first slide. The
// window and the slide list have to exist before the call. An error after the engine was created
// gives false and leaves the parts for DisposeImpl.
bool SlideshowImpl::RunEngine(const orv::Sequence<beans::PropertyValue>& rProperties)
{
    try
    {
        const orv::Reference<orv::XComponentContext> xContext =
            office::getProcessComponentContext();
        if (xContext.is() && xContext->getServiceManager().is())
            mxShow.set(xContext->getServiceManager()->createInstanceWithContext(
                           u"com.tav.quor.presentation.SlideShow", xContext),
                       orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        mxShow.clear(); // without an engine the show window stays black
    }
    try
    {
        // The view is made even without an engine. The method then returns true: the window
        // stands, although there is nothing that could draw a slide in it.
        mxView = new SlideShowView(*mpShowWindow, mpDoc, meAnimationMode, this,
                                   maPresSettings.mbFullScreen);
        if (!mxShow.is())
            return true;
        // The properties are set before a view is attached and before the first slide, so the
        // first slide already follows them.
        for (const beans::PropertyValue& rProperty : rProperties)
            mxShow->applyProperty(rProperty);
        mxShow->attachView(mxView.get());
        // The proxy has to be there before the first slide is shown, because RegisterShapes has it
        // watch the shapes with click actions. It also stands between the engine and this object,
        // which lets DisposeImpl cut the connection from its side.
        mxListenerProxy = new SlideShowListenerProxy(this, mxShow);
        mxListenerProxy->AttachToEngine();
        if (mpDoc)
            qd::api::NotifyDocumentEvent(*mpDoc, u"OnStartPresentation");
        // the show starts active: no automatic save may interrupt it
        mbActive = true;
        if (mbAutoSaveWasOn && meAnimationMode == ANIMATIONMODE_SHOW)
            SetAutoSaveState(false);
        // Goes through the usual way of showing a slide, so the first slide also gets its shape
        // events, its notes and the timer that drives the engine.
        DisplaySlideIndex(mpSlideController->GetStartSlideIndex());
        return true;
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}

// Every change of slide ends up here once the list stands on the new slide. The sound and the
// shape events of the slide before are dropped first, while the engine still shows it; then come
// the new slide, its shapes, its notes and a tick of the engine at once.
void SlideshowImpl::DisplayCurrentSlide(bool bBackwards)
{
    stopSound();
    RemoveShapeEvents();
    if (!mpSlideController || !mxShow.is())
        return;
    try
    {
        mpSlideController->ShowCurrentOn(mxShow, maPresSettings.mbAnimationAllowed, bBackwards);
    }
    catch (const orv::Exception&)
    {
        // the engine refused the slide (a broken animation tree) and keeps the one before
        cppo::logDroppedException();
    }
    RegisterShapeEvents(mpSlideController->CurrentNumber());
    UpdateNotes();
    RequestUpdate();
}

// The window takes the new size before the view is told, since the view draws into that window.
// Called once before the engine is started, when there is no view to tell.
void SlideshowImpl::Resize(const Size& rSize)
{
    maPresSize = rSize;
    if (mpShowWindow)
    {
        mpShowWindow->SetSizePixel(rSize);
        mpShowWindow->Show();
    }
    if (mxView.is())
        mxView->windowResized();
}

// The window is painted black at once, so that nothing of the frame shows through until the engine
// draws. The engine's first tick follows 100 ms later and from then on UpdateHdl sets the pace.
void SlideshowImpl::FirstPaint()
{
    if (mpShowWindow)
    {
        mpShowWindow->SetBackground(Wallpaper(Color(COL_BLACK)));
        mpShowWindow->Erase();
    }
    SolarMutexGuard aGuard;
    maUpdateTimer.SetTimeout(100);
    maUpdateTimer.Start();
}

void SlideshowImpl::PaintView()
{
    if (mxView.is())
        mxView->paint();
}

// May be called more than once. The reference keeps the object alive to the end of the teardown,
// because dropping the view and the proxy can release the last references held by others.
void SlideshowImpl::dispose()
{
    if (mbDisposed)
        return;
    rtl::Reference<SlideshowImpl> xKeepAlive(this);
    DisposeImpl();
}

// Called when the show window is deleted from outside, by its parent. The timer stops first so
// that no further tick paints, then the view lets go of its canvas, and the shell gets its old
// window back. The controller goes on without a window, which is why its methods test
// mpShowWindow.
void SlideshowImpl::ShowWindowDying(ShowWindow& rWindow)
{
    if (mpShowWindow.get() != &rWindow)
        return;
    maUpdateTimer.Stop();
    // the view's canvas paints into the window: it must not outlive it
    if (mxView.is())
        mxView->dispose();
    if (mpViewShell && mpViewShell->GetActiveWindow() == &rWindow)
        mpViewShell->SetActiveWindow(mpOldActiveWindow);
    // the parent deletes the window; deleting it here too would free it twice
    (void)mpShowWindow.release();
}

// Takes down everything the start set up, whether all or only part of it was reached. It runs once
// and must not take a reference to this object, since the destructor calls it too. The order
// matters: first what could still call in, then the engine, then the frame, and the window near
// the end.
void SlideshowImpl::DisposeImpl()
{
    // Set before anything else: calls that come back during the teardown find the object disposed,
    // and RequestUpdate no longer starts the timer.
    mbDisposed = true;
    // Matches OnStartPresentation, so it is sent only when there was an engine, and before mxShow
    // is cleared below.
    if (mxShow.is() && mpDoc)
        qd::api::NotifyDocumentEvent(*mpDoc, u"OnEndPresentation");
    stopSound();
    Application::RemoveEventListener(LINK(this, SlideshowImpl, EventListenerHdl));
    if (mbAutoSaveWasOn)
        SetAutoSaveState(true);
    // Posted events hold a plain pointer to this object. One that is still waiting would call a
    // handler of an object that may be gone by then.
    if (mnEndShowEvent)
    {
        Application::RemoveUserEvent(mnEndShowEvent);
        mnEndShowEvent = 0;
    }
    if (mnContextMenuEvent)
    {
        Application::RemoveUserEvent(mnContextMenuEvent);
        mnContextMenuEvent = 0;
    }
    mpPenDlg.reset();
    mpNotesDlg.reset();
    maInputFreezeTimer.Stop();
    maDeactivateTimer.Stop();
    SolarMutexGuard aGuard;
    maUpdateTimer.Stop();
    // Shape events go first, because removing them needs both the engine and the proxy. Then the
    // proxy and the view leave the engine, and only then is the engine disposed, so that it does
    // not report to them on its way out.
    if (mxShow.is())
    {
        try
        {
            RemoveShapeEvents();
            if (mxListenerProxy.is())
                mxListenerProxy->DetachFromEngine();
            if (mxView.is())
                mxShow->detachView(mxView.get());
            if (orv::Reference<lang::XComponent> xComponent{mxShow, orv::QUERY}; xComponent.is())
                xComponent->dispose();
        }
        catch (const orv::Exception&)
        {
            // the engine may already be gone; the show ends all the same
            cppo::logDroppedException();
        }
    }
    // Others may still hold the proxy after this. It must forget the controller, or a late report
    // would reach a dead object.
    if (mxListenerProxy.is())
        mxListenerProxy->ClearController();
    // Before the window goes, because the view's canvas paints into it. This runs also when the
    // engine was never created or failed above.
    if (mxView.is())
        mxView->dispose();
    mxShow.clear();
    mxView.clear();
    mxListenerProxy.clear();
    mpSlideController.reset();
    // Gives back what StartShowWindowAndEngine took; a preview took none of it and only hid the
    // shell's controls. The mask is cleared after the restoring, so that no old bits are left.
    if (meAnimationMode == ANIMATIONMODE_SHOW)
    {
        RestrictDocumentCommands(false);
        Help::EnableContextHelp();
        Help::EnableExtHelp();
        RestoreChildWindows();
        mnChildMask = 0;
        // the show's own shell has no controls to give back
        if (mpViewShell && mpViewShell->GetShellType() != ViewShell::ST_PRESENTATION)
            mpViewShell->GetViewShellBase().SetControlsVisible(true);
    }
    else if (mpViewShell && mpViewShell->GetShellType() != ViewShell::ST_PRESENTATION)
        mpViewShell->ShowControls(true);
    mpPaneHider.reset();
    // The shell's active window is put back only if it is still the show's; if another one took
    // over meanwhile, it stays. The window forgets the shell and the controller before it is
    // hidden, so that hiding it causes no calls back.
    if (mpShowWindow)
    {
        if (mpViewShell)
        {
            if (mpViewShell->GetActiveWindow() == mpShowWindow.get())
                mpViewShell->SetActiveWindow(mpOldActiveWindow);
            mpShowWindow->SetViewShell(nullptr);
        }
        mpShowWindow->ClearController();
        mpShowWindow->Hide();
    }
    // Needs the show window to exist still, as it compares the active window with it. The window
    // is deleted right after.
    RestoreViewShellWindow();
    mpShowWindow.reset();
    SetFrameToolbarsVisible(true);
    mpPresentation = nullptr;
}

// After a normal show the document's window gets the focus and reports its visible area again. The
// border is laid out anew after a preview too, because both change what surrounds the window.
void SlideshowImpl::RestoreViewShellWindow()
{
    if (!mpViewShell)
        return;
    qd::Window* pActive = mpViewShell->GetActiveWindow();
    if (meAnimationMode == ANIMATIONMODE_SHOW && pActive && pActive != mpShowWindow.get())
    {
        mpViewShell->reportVisArea();
        pActive->GrabFocus();
    }
    mpViewShell->GetViewShellBase().RefreshBorder(true);
}

// Acts only for a show inside the frame of a document opened for viewing only. In the other cases
// it returns without effect, both when hiding and when showing, so the callers need no test of
// their own.
void SlideshowImpl::SetFrameToolbarsVisible(bool bVisible)
{
    DrawDocShell* pDocShell = mpDoc ? mpDoc->GetDocSh() : nullptr;
    QfxMedium* pMedium = pDocShell ? pDocShell->GetMedium() : nullptr;
    QfxViewFrame* pViewFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr;
    if (maPresSettings.mbFullScreen || !pMedium || !pMedium->IsViewOnly() || !pViewFrame)
        return;
    try
    {
        const orv::Reference<beans::XPropertySet> xFrameProperties(
            pViewFrame->GetFrame().GetTopFrame()->GetFrameInterface(), orv::QUERY);
        orv::Reference<frame::XLayoutManager> xLayoutManager;
        // The extraction gives false when the frame has no layout manager or the property holds
        // something else, and the bars then stay as they are.
        if (xFrameProperties.is() &&
            (xFrameProperties->getPropertyValue(u"LayoutManager") >>= xLayoutManager) &&
            xLayoutManager.is())
            xLayoutManager->setVisible(bVisible);
    }
    catch (const orv::Exception&)
    {
        // a frame without a layout manager has no bars to hide
        cppo::logDroppedException();
    }
}

sal_Int32 SlideshowImpl::countSlides()
{
    return mpSlideController ? mpSlideController->Count() : 0;
}

// The index counts the slides of this show, while the number counts the slides of the document. In
// a show made of slides 4, 2 and 7, index 1 is slide number 2. An index outside the list throws.
orv::Reference<drawing::XDrawPage> SlideshowImpl::slideAt(sal_Int32 nIndex)
{
    if (!mpSlideController || !mpSlideController->IsValidIndex(nIndex))
        throw lang::IndexOutOfBoundsException(u"no slide of the show at this index", {});
    return mpSlideController->GetSlideByNumber(mpSlideController->GetSlideNumber(nIndex));
}

// The listeners live in the proxy, which exists from the start of the engine to the disposal. A
// listener that comes outside this time is not kept.
void SlideshowImpl::addShowListener(const orv::Reference<presentation::XSlideShowListener>& x)
{
    if (mxListenerProxy.is())
        mxListenerProxy->AddListener(x);
}

void SlideshowImpl::removeShowListener(const orv::Reference<presentation::XSlideShowListener>& x)
{
    if (mxListenerProxy.is())
        mxListenerProxy->RemoveListener(x);
}

void SlideshowImpl::setAlwaysOnTop(bool bAlwaysOnTop)
{
    SolarMutexGuard aGuard;
    maPresSettings.mbAlwaysOnTop = bAlwaysOnTop;
}

void SlideshowImpl::setMouseVisible(bool bVisible)
{
    SolarMutexGuard aGuard;
    if (maPresSettings.mbMouseVisible == bVisible)
        return;
    maPresSettings.mbMouseVisible = bVisible;
    if (mpShowWindow)
        mpShowWindow->SetMouseAutoHide(!bVisible);
}

// The setting is kept even without an engine. An empty value for the pen colour tells the engine
// to stop drawing, and the pointer goes back to what the mouse setting asks for. KeyInput uses
// this to put the pen away.
void SlideshowImpl::setPenUsed(bool bPenUsed)
{
    SolarMutexGuard aGuard;
    maPresSettings.mbMouseAsPen = bPenUsed;
    if (!mxShow.is())
        return;
    try
    {
        if (mpShowWindow)
            mpShowWindow->SetMouseAutoHide(!bPenUsed && !maPresSettings.mbMouseVisible);
        mxShow->applyProperty(
            ShowProperty(u"UserPaintColor", bPenUsed ? orv::Any(mnUserPaintColor) : orv::Any()));
        RequestUpdate();
    }
    catch (const orv::Exception&)
    {
        // an engine that refuses the pen leaves the show as it was
        cppo::logDroppedException();
    }
}

void SlideshowImpl::setPenColour(sal_Int32 nColour)
{
    SolarMutexGuard aGuard;
    mnUserPaintColor = nColour;
    if (maPresSettings.mbMouseAsPen)
        setPenUsed(true); // the engine takes the new colour
}

// The history holds indexes into the show's list, the newest in front. Index -1 means that no
// slide was current, so there is nothing to come back to.
void SlideshowImpl::RecordHistory(sal_Int32 nIndex)
{
    if (mbHistoryEnabled && nIndex != -1)
        maHistory.push_front(nIndex);
}

// The usual step forward: the next effect of the slide. On a pause or blank screen the step only
// brings the slide back, and on the end screen it ends the show, so what it does depends on the
// window's mode.
void SlideshowImpl::nextEffect()
{
    SolarMutexGuard aGuard;
    if (!mxShow.is() || !mpSlideController || !mpShowWindow)
        return;
    ResumeFirst();
    // The window is tested again after ResumeFirst, before its mode is read.
    if (!mpShowWindow)
        return;
    const ShowWindow::Mode eMode = mpShowWindow->GetMode();
    if (eMode == ShowWindow::SHOWWINDOWMODE_PAUSE || eMode == ShowWindow::SHOWWINDOWMODE_BLANK)
        mpShowWindow->RestartShow();
    else if (eMode == ShowWindow::SHOWWINDOWMODE_END)
        EndPresentation();
    else
    {
        // The engine can report back through the proxy while it advances, and such a report may
        // end the show. The reference keeps this object alive until the call returns.
        rtl::Reference<SlideshowImpl> xKeepAlive(this);
        try
        {
            mxShow->advanceEffect();
        }
        catch (const orv::Exception&)
        {
            // the engine's failure leaves the show where it is
            cppo::logDroppedException();
        }
        RequestUpdate();
    }
}

void SlideshowImpl::firstSlide()
{
    SolarMutexGuard aGuard;
    if (!mpShowWindow || !mpSlideController)
        return;
    // The slide left behind goes into the history before the jump changes the current index. On
    // the end screen the window has to leave its mode, so it restarts the show at the slide
    // instead of the slide being shown beneath it.
    ResumeFirst();
    RecordHistory(mpSlideController->CurrentIndex());
    if (mpShowWindow->GetMode() == ShowWindow::SHOWWINDOWMODE_END)
    {
        if (mpSlideController->Count() > 0)
            mpShowWindow->RestartShow(0);
    }
    else
        DisplaySlideIndex(0);
}

void SlideshowImpl::lastSlide()
{
    SolarMutexGuard aGuard;
    if (!mpSlideController)
        return;
    ResumeFirst();
    RecordHistory(mpSlideController->CurrentIndex());
    // An empty list gives -1 here, and there is no slide to go to.
    const sal_Int32 nLast = mpSlideController->Count() - 1;
    if (nLast < 0)
        return;
    if (mpShowWindow && mpShowWindow->GetMode() == ShowWindow::SHOWWINDOWMODE_END)
        mpShowWindow->RestartShow(nLast);
    else
        DisplaySlideIndex(nLast);
}

// From a pause or blank screen the step back only returns to the slide, and from the end screen it
// leads to the last slide. Otherwise it goes one slide back.
void SlideshowImpl::previousSlide()
{
    SolarMutexGuard aGuard;
    if (!mxShow.is() || !mpSlideController)
        return;
    ResumeFirst();
    const ShowWindow::Mode eMode =
        mpShowWindow ? mpShowWindow->GetMode() : ShowWindow::SHOWWINDOWMODE_NORMAL;
    if (eMode == ShowWindow::SHOWWINDOWMODE_PAUSE || eMode == ShowWindow::SHOWWINDOWMODE_BLANK)
        mpShowWindow->RestartShow();
    else if (eMode == ShowWindow::SHOWWINDOWMODE_END)
    {
        if (mpSlideController->Count() > 0)
            mpShowWindow->RestartShow(mpSlideController->Count() - 1);
    }
    else
    {
        // The index is read before the step, as it names the slide that is left. It enters the
        // history only when there was a slide before it, so trying to go back from the first slide
        // records nothing.
        const sal_Int32 nCurrent = mpSlideController->CurrentIndex();
        if (mpSlideController->StepBack())
        {
            DisplayCurrentSlide(true);
            RecordHistory(nCurrent);
        }
    }
}

// Goes to the next slide without playing the effects left on the current one. At the end of the
// list the settings decide what follows: close, start over, pause or show the end screen.
void SlideshowImpl::nextSlide()
{
    SolarMutexGuard aGuard;
    if (!mpShowWindow)
        return;
    ResumeFirst();
    if (!mpShowWindow)
        return;
    const ShowWindow::Mode eMode = mpShowWindow->GetMode();
    if (eMode == ShowWindow::SHOWWINDOWMODE_PAUSE || eMode == ShowWindow::SHOWWINDOWMODE_BLANK)
    {
        mpShowWindow->RestartShow();
        return;
    }
    // Keys and media commands that arrive within the next 20 ms are not taken. A preview has no
    // such freeze.
    if (meAnimationMode == ANIMATIONMODE_SHOW)
    {
        mbInputFreeze = true;
        maInputFreezeTimer.Start();
    }
    if (!mpSlideController)
        return;
    const sal_Int32 nCurrent = mpSlideController->CurrentIndex();
    if (mpSlideController->StepForward())
    {
        DisplayCurrentSlide();
        RecordHistory(nCurrent);
        return;
    }
    // No slide follows. The tests are in order of precedence: a preview ends, an endless show goes
    // on, a looping one goes back to slide 0, and a rehearsal ends and reports its time. Only a
    // show with none of these gets the end screen.
    stopSound();
    if (meAnimationMode == ANIMATIONMODE_PREVIEW)
        EndPresentation();
    else if (maPresSettings.mbEndless)
    {
        // With a pause time the pause screen comes first and is given slide 0 to go on with. An
        // unreadable logo file is passed as no logo. Without a pause time slide 0 follows
        // directly.
        if (maPresSettings.mnPauseTimeout != 0)
        {
            const Graphic aLogo = maPresSettings.mbShowPauseLogo ? PauseLogo() : Graphic();
            mpShowWindow->SetPauseMode(0, maPresSettings.mnPauseTimeout,
                                       aLogo.GetType() != GRAPHIC_NONE ? &aLogo : nullptr);
        }
        else
            DisplaySlideIndex(0);
    }
    else if (maPresSettings.mbLoop)
    {
        DisplaySlideIndex(0);
        if (nCurrent != -1)
            maHistory.push_front(nCurrent);
    }
    else if (mbRehearseTimings)
        EndPresentation();
    else
    {
        // The end screen covers the last slide and the engine is paused beneath it. The next step
        // forward then finds this mode in nextEffect and ends the show.
        mpShowWindow->SetEndMode();
        if (mpNotesDlg)
            mpNotesDlg->ClearNotes(true);
        pauseShow();
    }
}

void SlideshowImpl::jumpToBookmark(const OUString& rName)
{
    SolarMutexGuard aGuard;
    ResumeFirst();
    // The name is looked up among the document's slides. One that matches none leaves the show
    // where it is.
    const sal_Int32 nSlide = GetSlideNumberForBookmark(rName);
    if (nSlide != -1)
        DisplaySlideNumber(nSlide);
}

void SlideshowImpl::jumpToPage(const orv::Reference<drawing::XDrawPage>& xPage)
{
    SolarMutexGuard aGuard;
    if (!mpSlideController || !xPage.is())
        return;
    ResumeFirst();
    const sal_Int32 nCount = mpDoc ? mpDoc->GetQdPageCount(PK_STANDARD) : 0;
    // Walks the document's slides and compares the page objects, so the page is found by identity
    // and not by name. The list is tested in each round, since showing a slide runs engine code.
    for (sal_Int32 n = 0; n < nCount; ++n)
        if (mpSlideController && mpSlideController->GetSlideByNumber(n) == xPage)
            DisplaySlideNumber(n);
}

void SlideshowImpl::jumpToIndex(sal_Int32 nIndex)
{
    SolarMutexGuard aGuard;
    ResumeFirst();
    DisplaySlideIndex(nIndex);
}

void SlideshowImpl::pauseShow()
{
    SolarMutexGuard aGuard;
    if (mbIsPaused)
        return;
    // Set before the engine is asked, so a second call during the change returns at once.
    mbIsPaused = true;
    try
    {
        // the engine's own report of the pause reaches the listeners through the proxy
        if (mxShow.is())
            mxShow->setPaused(true);
    }
    catch (const orv::Exception&)
    {
        // a failing engine stays as it was; the show counts as paused
        cppo::logDroppedException();
    }
}

void SlideshowImpl::resumeShow()
{
    SolarMutexGuard aGuard;
    if (!mbIsPaused)
        return;
    // The flag is still set at this point. RestartShow calls resumeShow again, and that call has
    // to get past the test above to set the engine going.
    if (mpShowWindow && mpShowWindow->GetMode() == ShowWindow::SHOWWINDOWMODE_BLANK)
    {
        mpShowWindow->RestartShow(); // resumes the show in turn
        return;
    }
    mbIsPaused = false;
    try
    {
        if (mxShow.is())
        {
            // A paused engine may have let the timer run out, so after resuming it needs a fresh
            // update to get its ticks again.
            mxShow->setPaused(false);
            RequestUpdate();
        }
    }
    catch (const orv::Exception&)
    {
        // a failing engine stays as it was; the show counts as running
        cppo::logDroppedException();
    }
}

void SlideshowImpl::blankToColour(sal_Int32 nColour)
{
    SolarMutexGuard aGuard;
    if (!mpShowWindow || !mpSlideController)
        return;
    // The window keeps the index of the slide it covers. The show is paused only if the window
    // took the blank mode; otherwise the slide stays visible and goes on.
    if (mpShowWindow->SetBlankMode(mpSlideController->CurrentIndex(), Color(sal_uInt32(nColour))))
        pauseShow();
}

void SlideshowImpl::activateShow()
{
    SolarMutexGuard aGuard;
    // Before the test of mbActive, because a deactivation may still be waiting. If the focus
    // leaves and comes back after 10 ms, the 20 ms timer is stopped here, mbActive is still true,
    // and the show was never paused.
    maDeactivateTimer.Stop();
    if (mbActive || !mxShow.is())
        return;
    mbActive = true;
    if (meAnimationMode == ANIMATIONMODE_SHOW)
    {
        if (mbAutoSaveWasOn)
            SetAutoSaveState(false);
        if (mpShowWindow)
        {
            // The frame may have opened child windows while the show was inactive. They are noted
            // anew and closed, and the frame's commands are limited again to those that may run
            // during a show.
            HideChildWindows();
            if (QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr)
            {
                pFrame->GetDispatcher()->SetSlotFilter(
                    true, sal_uInt16(std::size(SHOW_ALLOWED_SLOTS)), SHOW_ALLOWED_SLOTS);
                pFrame->GetBindings().InvalidateAll(true);
            }
            mpShowWindow->GrabFocus();
        }
    }
    resumeShow();
}

void SlideshowImpl::deactivateShow()
{
    SolarMutexGuard aGuard;
    // deferred, so that a focus change that comes straight back does not pause the show
    if (mbActive && mxShow.is())
        maDeactivateTimer.Start();
}

IMPL_LINK_NOARG(SlideshowImpl, DeactivateHdl)
{
    // Tested again, because the show may have been disposed or its state changed since the timer
    // was started.
    if (mbActive && mxShow.is())
    {
        mbActive = false;
        pauseShow();
        if (meAnimationMode != ANIMATIONMODE_SHOW)
            return 0;
        // While the show rests, the user works with the document: automatic saving runs again and
        // the child windows come back. activateShow undoes both.
        if (mbAutoSaveWasOn)
            SetAutoSaveState(true);
        if (mpShowWindow)
            RestoreChildWindows();
    }
    return 0;
}

void SlideshowImpl::HideChildWindows()
{
    QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr;
    if (meAnimationMode != ANIMATIONMODE_SHOW || !pFrame)
        return;
    // The mask is built from nothing at each call. With the colour window (bit 3) and the gallery
    // (bit 11) open it becomes 0x008 + 0x800 = 0x808, and with the navigator 0x80000808. The
    // navigator is only noted, not closed, as it stays usable during a show.
    mnChildMask = 0;
    if (pFrame->GetChildWindow(SID_NAVIGATOR))
        mnChildMask |= NAVIGATOR_CHILD_BIT;
    const sal_uInt16* pIds = ShowChildWindowIds();
    for (sal_uInt32 i = 0; pIds[i]; ++i)
    {
        QfxChildWindow* pChild = pFrame->GetChildWindow(pIds[i]);
        // This window can exist in the frame and yet be hidden. Its visibility is noted apart,
        // because the mask only tells that it existed, and restoring it from the mask alone would
        // bring up a window the user had not seen.
        if (pIds[i] == EduChildWindow::GetChildWindowId())
            mbEduWasVisible = pChild && pChild->GetWindow() && pChild->GetWindow()->IsVisible();
        if (pChild)
        {
            pFrame->SetChildWindow(pIds[i], false);
            mnChildMask |= sal_uInt32(1) << i;
        }
    }
}

void SlideshowImpl::RestoreChildWindows()
{
    QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr;
    if (meAnimationMode != ANIMATIONMODE_SHOW || !pFrame)
        return;
    // The navigator is set in both directions: a show may have opened it at the start, and then it
    // has to be closed if it was closed before.
    pFrame->SetChildWindow(SID_NAVIGATOR, (mnChildMask & NAVIGATOR_CHILD_BIT) != 0, false);
    const sal_uInt16* pIds = ShowChildWindowIds();
    for (sal_uInt32 i = 0; pIds[i]; ++i)
    {
        // Only windows that HideChildWindows closed are opened again; the bit number is the
        // position in the same list.
        if (!(mnChildMask & (sal_uInt32(1) << i)))
            continue;
        if (pIds[i] != EduChildWindow::GetChildWindowId() || mbEduWasVisible)
            pFrame->SetChildWindow(pIds[i], true, false);
    }
}

// The office's automatic saving is asked by its command URL; an office without the
// recovery service simply keeps its setting.
void SlideshowImpl::SetAutoSaveState(bool bOn)
{
    try
    {
        const orv::Reference<orv::XComponentContext> xContext =
            office::getProcessComponentContext();
        if (!xContext.is() || !xContext->getServiceManager().is())
            return;
        const orv::Reference<frame::XDispatch> xRecovery(
            xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.frame.AutoRecovery", xContext),
            orv::QUERY);
        if (!xRecovery.is())
            return;
        // The address is given already split into its parts, since no service is asked here to
        // parse it. The parts have to agree with the complete address.
        com::tav::quor::util::URL aUrl;
        aUrl.Complete = aUrl.Main = u"vnd.tav.quor.autorecovery:/setAutoSaveState";
        aUrl.Protocol = u"vnd.tav.quor.autorecovery:";
        aUrl.Path = u"/setAutoSaveState";
        const beans::PropertyValue aArg = ShowProperty(u"AutoSaveState", orv::Any(bOn));
        xRecovery->dispatch(aUrl, orv::Sequence<beans::PropertyValue>(&aArg, 1));
    }
    catch (const orv::Exception&)
    {
        // the show runs on whatever the recovery service thinks of it
        cppo::logDroppedException();
    }
}

void SlideshowImpl::RestrictDocumentCommands(bool bRestrict)
{
    DrawDocShell* pDocShell = mpDoc ? mpDoc->GetDocSh() : nullptr;
    if (!pDocShell)
        return;
    // The filter lets only the listed commands through; without arguments it is lifted. Either way
    // it takes effect only with ApplySlotFilter below.
    if (bRestrict)
        pDocShell->SetSlotFilter(true, sal_uInt16(std::size(SHOW_ALLOWED_SLOTS)),
                                 SHOW_ALLOWED_SLOTS);
    else
        pDocShell->SetSlotFilter();
    pDocShell->ApplySlotFilter();
}

orv::Reference<drawing::XDrawPage> SlideshowImpl::currentSlide()
{
    SolarMutexGuard aGuard;
    if (!mxShow.is() || !mpSlideController)
        return {};
    return mpSlideController->GetSlideByNumber(mpSlideController->CurrentNumber());
}

sal_Int32 SlideshowImpl::currentSlideIndex()
{
    return mpSlideController ? mpSlideController->CurrentIndex() : -1;
}

sal_Int32 SlideshowImpl::nextSlideIndex()
{
    return mxShow.is() && mpSlideController ? mpSlideController->GetNextSlideIndex() : -1;
}

// Shows a slide by its index in the show's list. Index -1 means the current slide again, and an
// index the list refuses changes nothing.
void SlideshowImpl::DisplaySlideIndex(sal_Int32 nIndex)
{
    if (!mpSlideController)
        return;
    if (nIndex != -1 && !mpSlideController->SelectIndex(nIndex))
        return;
    const ShowWindow::Mode eMode =
        mpShowWindow ? mpShowWindow->GetMode() : ShowWindow::SHOWWINDOWMODE_NORMAL;
    // The end and pause screens hide the slide, so the window has to leave its mode and restart
    // the show at the index. A blank screen is not left here.
    if ((eMode == ShowWindow::SHOWWINDOWMODE_END || eMode == ShowWindow::SHOWWINDOWMODE_PAUSE) &&
        nIndex >= 0)
        mpShowWindow->RestartShow(nIndex);
    else
        DisplayCurrentSlide();
}

// Takes a slide number of the document, not an index of the show. A number the list refuses leaves
// the current slide in place.
void SlideshowImpl::DisplaySlideNumber(sal_Int32 nNumber)
{
    if (mpSlideController && mpSlideController->SelectNumber(nNumber))
        DisplayCurrentSlide();
}

sal_Int32 SlideshowImpl::GetSlideNumberForBookmark(const OUString& rName) const
{
    if (!mpDoc)
        return -1;
    const sal_uInt16 nCount = mpDoc->GetQdPageCount(PK_STANDARD);
    for (sal_uInt16 n = 0; n < nCount; ++n)
        if (QdPage* pPage = mpDoc->GetQdPage(n, PK_STANDARD); pPage && pPage->GetName() == rName)
            return n;
    return -1;
}

sal_Int32 SlideshowImpl::GetCurrentSlideNumber() const
{
    return mpSlideController ? mpSlideController->CurrentNumber() : -1;
}

// The smallest slide number in the show, not the number of the slide shown first: a custom show of
// slides 4, 2 and 7 gives 2, and GetLastSlideNumber gives 7. Both give 0 when there is no list.
sal_Int32 SlideshowImpl::GetFirstSlideNumber() const
{
    sal_Int32 nRet = 0;
    for (sal_Int32 i = 0; mpSlideController && i < mpSlideController->Count(); ++i)
        nRet = i == 0 ? mpSlideController->GetSlideNumber(i)
                      : std::min(nRet, mpSlideController->GetSlideNumber(i));
    return nRet;
}

sal_Int32 SlideshowImpl::GetLastSlideNumber() const
{
    sal_Int32 nRet = 0;
    for (sal_Int32 i = 0; mpSlideController && i < mpSlideController->Count(); ++i)
        nRet = std::max(nRet, mpSlideController->GetSlideNumber(i));
    return nRet;
}

// Keys of a running show; false when the key is not the show's.
namespace
{
// The toolkit's media command codes the show answers to.
enum class MediaKey : sal_Int16
{
    NextTrack = 3,
    Pause = 4,
    Play = 5,
    PlayPause = 6,
    PreviousTrack = 7,
    Rewind = 9,
    Stop = 10,
    NextTrackHold = 21,
};
} // namespace

// RunShow noted the slide the view had at the start. When the user stops the show, the slide
// reached replaces it, so that the frame comes back there. Where the list has no valid current
// slide, the older value stays.
void SlideshowImpl::RememberRestartPage()
{
    if (meAnimationMode == ANIMATIONMODE_SHOW && mpSlideController &&
        mpSlideController->IsValidSlideNumber(mpSlideController->CurrentNumber()))
        mnRestartPageIndex = mpSlideController->CurrentNumber();
}

IMPL_LINK(SlideshowImpl, EventListenerHdl, void*, pEvent)
{
    if (pEvent)
        MediaCommand(*static_cast<const VclWindowEvent*>(pEvent));
    return 0;
}

// The listener gets the events of all windows of the office, so everything but a media command
// with data is passed over. Such a command works even when another window has the focus.
void SlideshowImpl::MediaCommand(const VclWindowEvent& rEvent)
{
    if (!mxShow.is() || mbInputFreeze || rEvent.GetId() != VCLEVENT_WINDOW_COMMAND)
        return;
    const auto* pCommand = static_cast<const CommandEvent*>(rEvent.GetData());
    if (!pCommand || pCommand->GetCommand() != COMMAND_MEDIA || !pCommand->GetData())
        return;
    const rtl::Reference<SlideshowImpl> xKeepAlive(this);
    try
    {
        // Pause blanks the screen to black, which also pauses the show, and Play resumes it;
        // resumeShow then takes the blank screen away. PlayPause picks one of the two by the
        // current state. NextTrack plays the next effect, not the next slide.
        switch (MediaKey(*static_cast<const sal_Int16*>(pCommand->GetData())))
        {
        case MediaKey::NextTrack:
            nextEffect();
            break;
        case MediaKey::Pause:
            if (!mbIsPaused)
                blankToColour(sal_Int32(COL_BLACK));
            break;
        case MediaKey::Play:
            if (mbIsPaused)
                resumeShow();
            break;
        case MediaKey::PlayPause:
            if (mbIsPaused)
                resumeShow();
            else
                blankToColour(sal_Int32(COL_BLACK));
            break;
        case MediaKey::PreviousTrack:
            previousSlide();
            break;
        case MediaKey::Rewind:
            firstSlide();
            break;
        case MediaKey::Stop:
            RememberRestartPage();
            EndPresentation();
            break;
        case MediaKey::NextTrackHold:
            lastSlide();
            break;
        default:
            break;
        }
    }
    catch (const orv::Exception&)
    {
        // the engine refused the step; the show stays where it was
        cppo::logDroppedException();
    }
}

// The order of the tests decides what a key means. With the pen in use any key only puts the pen
// away. In a looping or endless show Escape ends the show and all other keys are swallowed. Only
// after that come the single keys. True tells the caller that the key was used.
bool SlideshowImpl::KeyInput(const KeyEvent& rKEvt)
{
    SolarMutexGuard aGuard;
    rtl::Reference<SlideshowImpl> xKeepAlive(this);
    const sal_uInt16 nCode = rKEvt.GetKeyCode().GetCode();
    if (maPresSettings.mbMouseAsPen)
    {
        setPenUsed(false);
        return true;
    }
    if (maPresSettings.mbLoop || maPresSettings.mbEndless)
    {
        if (nCode == KEY_ESCAPE)
            EndPresentation();
        return true;
    }
    if (!mxShow.is() || mbInputFreeze)
        return false;
    try
    {
        // Digits are collected until Return, which takes them as a slide number.
        if (nCode >= KEY_0 && nCode <= KEY_0 + 9)
        {
            maCharBuffer += OUString(sal_Unicode(u'0' + (nCode - KEY_0)));
            return true;
        }
        switch (nCode)
        {
        case KEY_B:
        case KEY_POINT:
            blankToColour(0x000000);
            return true;
        case KEY_W:
        case KEY_COMMA:
            blankToColour(0xFFFFFF);
            return true;
        case KEY_P:
        case KEY_UP:
        case KEY_LEFT:
        case KEY_PAGEUP:
        case KEY_BACKSPACE:
            // On the document's first slide there is nothing before it, so the key does nothing
            // there, unless the end screen is up, from which the last slide can be reached even if
            // it is that first one.
            if (mpSlideController &&
                (mpSlideController->CurrentNumber() != 0 || maPresSettings.mbLoop ||
                 (mpShowWindow && mpShowWindow->GetMode() == ShowWindow::SHOWWINDOWMODE_END)))
                previousSlide();
            return true;
        case KEY_N:
        case KEY_DOWN:
        case KEY_RIGHT:
        case KEY_SPACE:
            nextEffect();
            return true;
        case KEY_PAGEDOWN:
            // With this modifier the key leaves out the remaining effects and goes straight to the
            // next slide.
            if (rKEvt.GetKeyCode().GetModifier() & KEY_MOD2)
                nextSlide();
            else
                nextEffect();
            return true;
        case KEY_HOME:
            firstSlide();
            return true;
        case KEY_END:
            lastSlide();
            return true;
        case KEY_RETURN:
            if (!maCharBuffer.isEmpty())
            {
                // The user counts from one and the list from zero: typing 1, 2 and Return gives
                // number 11. The buffer is emptied before the jump, so a number the list refuses
                // is not mixed with the next one.
                const sal_Int32 nSlide = maCharBuffer.toInt32() - 1;
                maCharBuffer = OUString();
                if (mpSlideController && mpSlideController->SelectNumber(nSlide))
                    DisplayCurrentSlide();
            }
            else
                nextEffect();
            return true;
        case KEY_CONTEXTMENU:
            if (mpShowWindow)
                PostContextMenu(mpShowWindow->GetPointerPosPixel());
            return true;
        case KEY_ESCAPE:
        case KEY_SUBTRACT:
            // Before the end, because the list that knows the current slide goes with the show.
            RememberRestartPage();
            EndPresentation();
            return true;
        default:
            return false;
        }
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}

void SlideshowImpl::ClickOnSlide()
{
    // A click on a shape or link has been handled before this is called, and the flag tells so.
    // Reading it also clears it, so it holds back one advance and the next click on the slide
    // counts again.
    if (std::exchange(mbShapeClickTaken, false))
        return;
    // with the pen the button draws
    if (maPresSettings.mbLockedPages || maPresSettings.mbEndless || maPresSettings.mbMouseAsPen)
        return;
    nextEffect();
}

// Asks for the end of the show but does not end it here. A rehearsal first shows its total time
// over a black screen. The callers are often inside a handler of the window or the engine, which
// the end would delete, so the end is posted as an event.
void SlideshowImpl::EndPresentation()
{
    if (mbRehearseTimings)
    {
        SolarMutexGuard aGuard;
        rtl::Reference<SlideshowImpl> xKeepAlive(this);
        if (mpShowWindow && mpSlideController &&
            mpShowWindow->SetBlankMode(mpSlideController->CurrentIndex(), Color(COL_BLACK)))
        {
            // the rehearsed times the engine gave the slides' pages, in seconds
            sal_uInt32 nSeconds = 0;
            // A slide that occurs twice in the show is counted twice, as the sum runs over the
            // show's list and not over the document.
            for (sal_Int32 i = 0; i < mpSlideController->Count(); ++i)
                if (const QdPage* pPage = mpDoc->GetQdPage(
                        sal_uInt16(mpSlideController->GetSlideNumber(i)), PK_STANDARD))
                    nSeconds += pPage->GetTime();
            // The total is split into hours, minutes and seconds, each with at least two digits:
            // 3725 seconds give 1, 62 % 60 = 2 and 5, shown as 01:02:05.
            const auto twoDigits = [](sal_uInt32 n)
            { return (n < 10 ? OUString(u"0") : OUString()) + OUString::number(n); };
            const OUString aText =
                QdResId(STR_PRES_SOFTEND).toString() + u" " + twoDigits(nSeconds / 3600) + u":" +
                twoDigits(nSeconds / 60 % 60) + u":" + twoDigits(nSeconds % 60) + u" ";
            InfoBox(mpShowWindow.get(), aText).Execute();
        }
        // Cleared so that a further call does not show the total again.
        mbRehearseTimings = false;
    }
    // One waiting event is enough. Its id is kept so that DisposeImpl can withdraw it.
    if (!mnEndShowEvent)
        mnEndShowEvent = Application::PostUserEvent(LINK(this, SlideshowImpl, EndPresentationHdl));
}

IMPL_LINK_NOARG(SlideshowImpl, EndPresentationHdl)
{
    // Cleared first: the event is running now, and DisposeImpl, which endShow leads to, must not
    // try to remove it.
    mnEndShowEvent = 0;
    rtl::Reference<SlideshowImpl> xKeepAlive(this);
    if (mpPresentation)
        mpPresentation->endShow();
    return 0;
}

void SlideshowImpl::RequestUpdate()
{
    SolarMutexGuard aGuard;
    if (mbDisposed)
        return;
    // Asks for a tick as soon as the event loop is free, in place of the longer wait the timer may
    // have had. Each change that the engine has to draw ends with this call.
    maUpdateTimer.SetTimeout(0);
    maUpdateTimer.Start();
}

// The heartbeat of the show: each tick lets the engine draw and say how long it can wait, and the
// timer is set for that time. When the engine has nothing more to do, the timer stays off until
// RequestUpdate is called.
IMPL_LINK_NOARG(SlideshowImpl, UpdateHdl)
{
    rtl::Reference<SlideshowImpl> xKeepAlive(this);
    // A reference of its own, as the tick may end the show and clear mxShow. The engine then lives
    // until its call has returned.
    const orv::Reference<presentation::XSlideShow> xShow = mxShow;
    if (!xShow.is())
        return 0;
    try
    {
        double fWait = 0.0;
        if (!xShow->tick(fWait))
            fWait = -1.0;
        // mxShow is asked again, not the local copy: if the tick ended the show, no timer may be
        // started.
        if (mxShow.is() && fWait >= 0.0)
        {
            // The wait stays between 50 ms and 4 s. A wait of 0 becomes 50 ms, which leaves the
            // office time for input; 0.5 gives 500 ms; and 10 gives 4000 ms, so the engine is
            // asked at least every four seconds.
            fWait = std::clamp(fWait, double(0.05f), 4.0);
            const sal_uInt32 nMs = sal_uInt32(fWait * 1000.0);
            maUpdateTimer.SetTimeout(std::max<sal_uInt32>(1, nMs));
            maUpdateTimer.Start();
        }
    }
    catch (const orv::Exception&)
    {
        // a failing engine stops the loop until something asks for an update again
        cppo::logDroppedException();
    }
    return 0;
}

IMPL_LINK_NOARG(SlideshowImpl, ReadyForNextInputHdl)
{
    mbInputFreeze = false;
    return 0;
}

void SlideshowImpl::RegisterShapeEvents(sal_Int32 nSlideNumber)
{
    // A negative number means that no slide is current, as before the first or after the last one.
    if (nSlideNumber < 0 || !mpSlideController)
        return;
    try
    {
        const orv::Reference<drawing::XDrawPage> xPage =
            mpSlideController->GetSlideByNumber(nSlideNumber);
        if (!xPage.is())
            return;
        // The shapes of the master page are seen on the slide too, so their click actions work
        // there. The slide's own shapes follow, and the trigger shapes come last because they must
        // not replace an action already registered.
        if (orv::Reference<drawing::XMasterPageTarget> xTarget{xPage, orv::QUERY}; xTarget.is())
            if (orv::Reference<drawing::XShapes> xMaster{xTarget->getMasterPage(), orv::QUERY};
                xMaster.is())
                RegisterShapes(xMaster);
        RegisterShapes(orv::Reference<drawing::XShapes>(xPage, orv::QUERY));
        RegisterTriggerShapes(nSlideNumber);
    }
    catch (const orv::Exception&)
    {
        // a slide whose shapes cannot be read has no click actions
        cppo::logDroppedException();
    }
}

// A click on a shape that starts effects of its own (an interactive sequence) starts them in
// the engine; watched without an action, it takes the click, which so moves the show no further.
void SlideshowImpl::RegisterTriggerShapes(sal_Int32 nSlideNumber)
{
    QdPage* pPage = mpDoc && nSlideNumber < mpDoc->GetQdPageCount(PK_STANDARD)
                        ? mpDoc->GetQdPage(sal_uInt16(nSlideNumber), PK_STANDARD)
                        : nullptr;
    // A slide without an animation node has no interactive sequences, and its main sequence need
    // not be asked for.
    if (!pPage || !pPage->hasAnimationNode())
        return;
    for (const auto& pSequence : pPage->getMainSequence()->getInteractiveSequenceList())
    {
        const orv::Reference<drawing::XShape> xTrigger = pSequence->GetTriggerShape();
        // A shape with a click action is watched already and keeps it. The test also keeps a shape
        // that triggers several sequences from being registered twice.
        if (!xTrigger.is() || maShapeEventMap.count(xTrigger))
            continue;
        maShapeEventMap[xTrigger] = std::make_shared<WrappedShapeEventImpl>();
        if (mxListenerProxy.is())
            mxListenerProxy->WatchShape(xTrigger);
        if (mxShow.is())
            mxShow->setShapePointer(xTrigger, SHOW_POINTER_HAND);
    }
}

// Registers the shapes with click actions, groups included; a component error ends the walk.
void SlideshowImpl::RegisterShapes(const orv::Reference<drawing::XShapes>& xShapes)
{
    if (!xShapes.is())
        return;
    const sal_Int32 nCount = xShapes->getCount();
    for (sal_Int32 i = 0; i < nCount; ++i)
    {
        orv::Reference<drawing::XShape> xShape;
        xShapes->getByIndex(i) >>= xShape;
        if (!xShape.is())
            continue;
        // The shapes inside a group can have actions of their own. They are registered first, then
        // the group itself is looked at like any other shape.
        if (xShape->getShapeType() == u"com.tav.quor.drawing.GroupShape")
            RegisterShapes(orv::Reference<drawing::XShapes>(xShape, orv::QUERY));
        orv::Reference<beans::XPropertySet> xProps(xShape, orv::QUERY);
        if (!xProps.is())
            continue;
        const orv::Reference<beans::XPropertySetInfo> xInfo = xProps->getPropertySetInfo();
        if (!xInfo.is() || !xInfo->hasPropertyByName(u"OnClick"))
            continue;
        presentation::ClickAction eAction = presentation::ClickAction_NONE;
        xProps->getPropertyValue(u"OnClick") >>= eAction;
        auto pEvent = std::make_shared<WrappedShapeEventImpl>();
        pEvent->meClickAction = sal_Int32(eAction);
        const bool bHasBookmark = xInfo->hasPropertyByName(u"Bookmark");
        // A continue in this switch goes on with the next shape, so the current one is not
        // registered: a click on it then counts as a click on the slide. That is the case for
        // shapes without an action and for a bookmark that names no slide.
        switch (eAction)
        {
        case presentation::ClickAction_BOOKMARK:
            if (bHasBookmark)
                xProps->getPropertyValue(u"Bookmark") >>= pEvent->maStrBookmark;
            if (GetSlideNumberForBookmark(pEvent->maStrBookmark) == -1)
                continue;
            break;
        case presentation::ClickAction_DOCUMENT:
        case presentation::ClickAction_SOUND:
        case presentation::ClickAction_PROGRAM:
        case presentation::ClickAction_MACRO:
            if (bHasBookmark)
                xProps->getPropertyValue(u"Bookmark") >>= pEvent->maStrBookmark;
            break;
        case presentation::ClickAction_PREVPAGE:
        case presentation::ClickAction_NEXTPAGE:
        case presentation::ClickAction_FIRSTPAGE:
        case presentation::ClickAction_LASTPAGE:
        case presentation::ClickAction_STOPPRESENTATION:
            break;
        case presentation::ClickAction_VERB:
            if (xInfo->hasPropertyByName(u"Verb"))
                xProps->getPropertyValue(u"Verb") >>= pEvent->mnVerb;
            break;
        default:
            continue;
        }
        // All three steps are needed: the map holds the action, the proxy has the engine report
        // clicks on the shape, and the pointer shows the user that it can be clicked.
        // RemoveShapeEvents takes back all three.
        maShapeEventMap[xShape] = pEvent;
        if (mxListenerProxy.is())
            mxListenerProxy->WatchShape(xShape);
        if (mxShow.is())
            mxShow->setShapePointer(xShape, SHOW_POINTER_HAND);
    }
}

// Has to run while the engine and the proxy are still there, as both are told about each shape.
// The map is emptied even if the engine fails halfway, so the next slide starts without the old
// shapes.
void SlideshowImpl::RemoveShapeEvents()
{
    if (!mxShow.is() || !mxListenerProxy.is())
        return;
    try
    {
        for (const auto& rEntry : maShapeEventMap)
        {
            mxListenerProxy->UnwatchShape(rEntry.first);
            mxShow->setShapePointer(rEntry.first, SHOW_POINTER_ARROW);
        }
    }
    catch (const orv::Exception&)
    {
        // the engine forgets the shapes with the slide anyway
        cppo::logDroppedException();
    }
    maShapeEventMap.clear();
}

void SlideshowImpl::ClickShape(const orv::Reference<drawing::XShape>& xShape)
{
    SolarMutexGuard aGuard;
    const auto it = maShapeEventMap.find(xShape);
    if (it == maShapeEventMap.end())
        return;
    // A copy of the pointer, because most actions show another slide, and that empties the map.
    // The iterator would then be invalid and the bookmark gone while it is still being used.
    const std::shared_ptr<WrappedShapeEventImpl> pEvent = it->second;
    // Set before the action runs, so that ClickOnSlide does not advance the show for the same
    // click. A shape without an action of its own, such as a trigger shape, takes the click in
    // this way too.
    mbShapeClickTaken = true;
    switch (pEvent->meClickAction)
    {
    case presentation::ClickAction_PREVPAGE:
        previousSlide();
        break;
    case presentation::ClickAction_NEXTPAGE:
        nextSlide();
        break;
    case presentation::ClickAction_FIRSTPAGE:
        firstSlide();
        break;
    case presentation::ClickAction_LASTPAGE:
        lastSlide();
        break;
    case presentation::ClickAction_BOOKMARK:
        // jumpToBookmark leaves the history alone, so the slide that is left is recorded here.
        RecordHistory(currentSlideIndex());
        jumpToBookmark(pEvent->maStrBookmark);
        break;
    case presentation::ClickAction_STOPPRESENTATION:
        EndPresentation();
        break;
    case presentation::ClickAction_DOCUMENT:
        OpenBookmark(ShowBookmarkUrl(pEvent->maStrBookmark));
        break;
    case presentation::ClickAction_PROGRAM:
        OpenProgramFile(pEvent->maStrBookmark);
        break;
    case presentation::ClickAction_MACRO:
        RunScriptMacro(pEvent->maStrBookmark);
        break;
    case presentation::ClickAction_SOUND:
        PlaySound(pEvent->maStrBookmark);
        break;
    default:
        // verbs need embedded objects this office does not run
        break;
    }
}

void SlideshowImpl::PlaySound(const OUString& rUrl)
{
    // One sound plays at a time; the one before is stopped even if the new one cannot be played.
    stopSound();
    try
    {
        mxPlayer = videvur::createPlayer(rUrl);
        if (mxPlayer.is())
            mxPlayer->start();
    }
    catch (const orv::RuntimeException&)
    {
        // a sound the player cannot play leaves the show silent
        cppo::logDroppedException();
        mxPlayer.clear();
    }
}

void SlideshowImpl::stopSound()
{
    // The player leaves the member before it is stopped, so a call that comes back here finds
    // none, and a player that fails to stop is dropped all the same.
    const orv::Reference<media::XPlayer> xPlayer = std::move(mxPlayer);
    mxPlayer.clear();
    if (!xPlayer.is())
        return;
    try
    {
        xPlayer->stop();
    }
    catch (const orv::RuntimeException&)
    {
        // a player that went is silent already
        cppo::logDroppedException();
    }
}

void SlideshowImpl::HyperLinkClicked(const OUString& rUrl)
{
    // the link takes the click, as a shape's click action does: the show does not advance
    mbShapeClickTaken = true;
    OpenBookmark(ShowBookmarkUrl(rUrl));
}

void SlideshowImpl::OpenBookmark(const OUString& rUrl)
{
    if (DrawDocShell* pDocShell = mpDoc ? mpDoc->GetDocSh() : nullptr)
        pDocShell->OpenBookmark(rUrl);
}

// The document names the file: it is opened by the office as a document, never started as a
// process, and only from the file system.
void SlideshowImpl::OpenProgramFile(const OUString& rBookmark)
{
    DrawDocShell* pDocShell = mpDoc ? mpDoc->GetDocSh() : nullptr;
    // The bookmark is resolved against the place of the document. An empty result means that the
    // target is not accepted, and nothing is opened.
    const OUString aUrl =
        ShowProgramFileUrl(rBookmark, pDocShell ? pDocShell->GetMediumName() : OUString());
    if (aUrl.isEmpty())
        return;
    // A show that has lost its view shell uses the office's current frame instead; without any
    // frame there is nobody to carry out the command.
    QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr;
    if (!pFrame)
        pFrame = QfxViewFrame::Current();
    if (!pFrame)
        return;
    QfxStringItem aFile(SID_FILE_NAME, aUrl);
    QfxBoolItem aBrowse(SID_BROWSE, true);
    // The call is asynchronous, so the click is finished before the document opens and its new
    // window takes the focus.
    pFrame->GetBindings().GetDispatcher()->Execute(
        SID_OPENDOC, QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD, {&aFile, &aBrowse});
}

// A script of the application framework runs through the frame's dispatch, which hands it to
// the script handler; a macro named by library and module needs a macro runtime this office
// does not have, so it does nothing.
void SlideshowImpl::RunScriptMacro(const OUString& rBookmark)
{
    if (!rBookmark.startsWith(u"vnd.tav.quor.script:"))
        return;
    QfxViewFrame* pFrame = mpViewShell ? mpViewShell->GetViewFrame() : nullptr;
    if (!pFrame)
        pFrame = QfxViewFrame::Current();
    if (!pFrame)
        return;
    const orv::Reference<frame::XDispatchProvider> xProvider(pFrame->GetFrame().GetFrameInterface(),
                                                             orv::QUERY);
    if (!xProvider.is())
        return;
    // The bookmark is used whole as the address, and only the protocol is given apart, as that is
    // what a dispatch provider chooses the handler by.
    com::tav::quor::util::URL aUrl;
    aUrl.Complete = aUrl.Main = rBookmark;
    aUrl.Protocol = u"vnd.tav.quor.script:";
    try
    {
        // The frame may have no handler for the script; the result is then empty and the click has
        // no effect.
        const orv::Reference<frame::XDispatch> xDispatch =
            xProvider->queryDispatch(aUrl, OUString(), 0);
        if (xDispatch.is())
            xDispatch->dispatch(aUrl, {});
    }
    catch (const orv::Exception&)
    {
        // a failing script must not end the show
        cppo::logDroppedException();
    }
}
} // namespace qd
