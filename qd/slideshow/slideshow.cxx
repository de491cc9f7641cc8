// The presentation object: its properties with their checks, one object per document, and the show
// started, ended, rehearsed or paused through its controller.

#include <slideshow/slideshow.hxx>

#include <slideshow/showwindow.hxx>
#include <slideshow/slideshowimpl.hxx>
#include <viewshell/showcalls.hxx>
#include <tools/idledetection.hxx>

#include <docmodel/cusshow.hxx>
#include <docmodel/docviewhooks.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/optsitem.hxx>
#include <modulebase/moduleservices.hxx>
#include <docmodel/apiobjects.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <framework/frameworkhelper.hxx>
#include <framework/upperviews.hxx>
#include <slots/editslots.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>
#include <view/docprev.hxx>

#include <cppo/exception.hxx>
#include <appframe/viewfrm.hxx>

#include <appframe/request.hxx>
#include <awtbridge/orvhelper.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wall.hxx>
#include <guikit/window.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdpage.hxx>
#include <office/context.hxx>

#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/presentation/XSlideShowController.hxx>
#include <cppo/queryinterface.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/typeprovider.hxx>

#include <map>
#include <optional>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace presentation = com::tav::quor::presentation;
using comphelper::PropertyMapEntry;
using rtl::OUString;

namespace qd
{
namespace
{
// The view of presentations that shows a slide show full screen.
constexpr sal_uInt16 PRESENTATION_VIEW_ID = 4;

// The one slide show object each document keeps for its lifetime.
std::map<QdDrawDocument*, rtl::Reference<SlideShow>>& ShowsOfDocuments()
{
    // The map is built on the first call. Its keys are plain pointers, so an entry has to go when
    // its document dies: a new document at the same address would otherwise be given the old,
    // disposed show. DocumentDying takes care of that.
    static std::map<QdDrawDocument*, rtl::Reference<SlideShow>> aShows;
    return aShows;
}

// The show's properties; the handles are the module's presentation attribute ids.
enum ShowProperty : sal_Int32
{
    // These handles tie the property table to the code that stores and reads the values. A new
    // property needs an entry in ShowPropertyInfo and then either a case in ShowFlag, for a plain
    // flag, or a case in both ApplyPropertyValues and ReadPropertyValues. A handle with neither is
    // silently passed over by both.
    SHOW_IS_SHOW_ALL = 28251,
    SHOW_CUSTOM_SHOW = 28252,
    SHOW_FIRST_PAGE = 28253,
    SHOW_IS_ENDLESS = 28254,
    SHOW_IS_AUTOMATIC = 28255,
    SHOW_IS_MOUSE_VISIBLE = 28256,
    SHOW_USE_PEN = 28257,
    SHOW_START_WITH_NAVIGATOR = 28258,
    SHOW_IS_TRANSITION_ON_CLICK = 28259,
    SHOW_IS_ALWAYS_ON_TOP = 28260,
    SHOW_IS_FULL_SCREEN = 28261,
    SHOW_ALLOW_ANIMATIONS = 28263,
    SHOW_PAUSE = 28264,
    SHOW_IS_SHOW_LOGO = 28265,
    SHOW_DISPLAY = 28266,
    SHOW_LAST_PAGE = 28267,
    SHOW_IS_LOOP = 28268,
    SHOW_PEN_COLOR = 28269
};

// Table and info are built once, on the first call, and shared by all SlideShow objects, so
// nothing here may depend on a single document.
const rtl::Reference<comphelper::PropertySetInfo>& ShowPropertyInfo()
{
    static const std::vector<PropertyMapEntry> s_aEntries = []
    {
        const orv::Type aBool = orv::typeOf<bool>(), aLong = orv::typeOf<sal_Int32>(),
                        aString = orv::typeOf<OUString>();
        return std::vector<PropertyMapEntry>{
            {u"AllowAnimations", SHOW_ALLOW_ANIMATIONS, aBool, 0, 0},
            {u"CustomShow", SHOW_CUSTOM_SHOW, aString, 0, 0},
            {u"Display", SHOW_DISPLAY, aLong, 0, 0},
            {u"FirstPage", SHOW_FIRST_PAGE, aString, 0, 0},
            {u"LastPage", SHOW_LAST_PAGE, aString, 0, 0},
            {u"IsLoop", SHOW_IS_LOOP, aBool, 0, 0},
            {u"PenColor", SHOW_PEN_COLOR, aLong, 0, 0},
            {u"IsAlwaysOnTop", SHOW_IS_ALWAYS_ON_TOP, aBool, 0, 0},
            {u"IsAutomatic", SHOW_IS_AUTOMATIC, aBool, 0, 0},
            {u"IsEndless", SHOW_IS_ENDLESS, aBool, 0, 0},
            {u"IsFullScreen", SHOW_IS_FULL_SCREEN, aBool, 0, 0},
            {u"IsShowAll", SHOW_IS_SHOW_ALL, aBool, 0, 0},
            {u"IsMouseVisible", SHOW_IS_MOUSE_VISIBLE, aBool, 0, 0},
            {u"IsShowLogo", SHOW_IS_SHOW_LOGO, aBool, 0, 0},
            {u"IsTransitionOnClick", SHOW_IS_TRANSITION_ON_CLICK, aBool, 0, 0},
            {u"Pause", SHOW_PAUSE, aLong, 0, 0},
            {u"StartWithNavigator", SHOW_START_WITH_NAVIGATOR, aBool, 0, 0},
            {u"UsePen", SHOW_USE_PEN, aBool, 0, 0},
        };
    }();
    // Declared after the entries it is built from, so the vector is complete before the info reads
    // it and is destroyed only after the info.
    static const rtl::Reference<comphelper::PropertySetInfo> s_xInfo =
        new comphelper::PropertySetInfo(s_aEntries.data(), s_aEntries.size());
    return s_xInfo;
}

// The flag a boolean property stands for, and whether it is stored inverted.
bool* ShowFlag(SlideShowSettings& rSettings, sal_Int32 nHandle, bool& rInverted)
{
    // Set on every path, so a caller may combine it with the flag without looking at the handle
    // first.
    rInverted = false;
    switch (nHandle)
    {
    case SHOW_ALLOW_ANIMATIONS:
        return &rSettings.mbAnimationAllowed;
    case SHOW_IS_LOOP:
        return &rSettings.mbLoop;
    case SHOW_IS_ALWAYS_ON_TOP:
        return &rSettings.mbAlwaysOnTop;
    case SHOW_IS_AUTOMATIC:
        return &rSettings.mbManual;
    case SHOW_IS_ENDLESS:
        return &rSettings.mbEndless;
    case SHOW_IS_FULL_SCREEN:
        return &rSettings.mbFullScreen;
    case SHOW_IS_SHOW_ALL:
        return &rSettings.mbAll;
    case SHOW_IS_MOUSE_VISIBLE:
        return &rSettings.mbMouseVisible;
    case SHOW_IS_SHOW_LOGO:
        return &rSettings.mbShowPauseLogo;
    case SHOW_IS_TRANSITION_ON_CLICK:
        // The flag holds the opposite of the property: with IsTransitionOnClick true,
        // mbLockedPages is false. Callers convert in both directions with "value != inverted",
        // which leaves a value alone when inverted is false and flips it when it is true.
        rInverted = true;
        return &rSettings.mbLockedPages;
    case SHOW_START_WITH_NAVIGATOR:
        return &rSettings.mbStartWithNavigator;
    case SHOW_USE_PEN:
        return &rSettings.mbMouseAsPen;
    default:
        // A null result tells the caller that the property is no flag and has to be handled in its
        // own switch.
        return nullptr;
    }
}

// Callers check the result for null and then do without the stored display.
QdOptions* PresentationOptions()
{
    return GetModuleOptions(DOCUMENT_TYPE_IMPRESS);
}

[[noreturn]] void RefuseShowProperty(const OUString& rName)
{
    throw lang::IllegalArgumentException(u"a value of the wrong type for the show's " + rName, {},
                                         0);
}

[[noreturn]] void RefuseStartArgument(const OUString& rName)
{
    throw lang::IllegalArgumentException(
        u"not a start argument of a show, or of the wrong type: " + rName, {}, 0);
}
} // namespace

// Applies one start argument to the settings of a single show. startShowWithArguments calls it on
// a copy of the document's settings, so nothing set here reaches the document. RehearseTimings,
// Preview, AnimationNode and ParentWindow exist only as start arguments; the show's property table
// has no entry for them.
void PresentationSettingsEx::SetPropertyValue(const OUString& rName, const orv::Any& rValue)
{
    bool* pFlag = nullptr;
    if (rName == u"RehearseTimings")
        pFlag = &mbRehearseTimings;
    else if (rName == u"Preview")
        pFlag = &mbPreview;
    else if (rName == u"AllowAnimations")
        pFlag = &mbAnimationAllowed;
    else if (rName == u"IsAlwaysOnTop")
        pFlag = &mbAlwaysOnTop;
    else if (rName == u"IsAutomatic")
        pFlag = &mbManual;
    else if (rName == u"IsEndless")
        pFlag = &mbEndless;
    else if (rName == u"IsFullScreen")
        pFlag = &mbFullScreen;
    else if (rName == u"IsMouseVisible")
        pFlag = &mbMouseVisible;
    else if (rName == u"StartWithNavigator")
        pFlag = &mbStartWithNavigator;
    else if (rName == u"UsePen")
        pFlag = &mbMouseAsPen;
    if (pFlag)
    {
        // Extracted into a local first, so a value of the wrong type leaves the flag as it was.
        bool b = false;
        if (!(rValue >>= b))
            RefuseStartArgument(rName);
        *pFlag = b;
        return;
    }
    if (rName == u"AnimationNode")
    {
        // An empty value is accepted and leaves the node as it is; a value of another type is
        // refused.
        if (rValue.hasValue() && !(rValue >>= mxAnimationNode))
            RefuseStartArgument(rName);
        return;
    }
    if (rName == u"ParentWindow")
    {
        // An empty value is accepted here too and leaves xWindow empty for the lookup that
        // follows.
        orv::Reference<awt::XWindow> xWindow;
        if (rValue.hasValue() && !(rValue >>= xWindow))
            RefuseStartArgument(rName);
        mpParentWindow = ZAVOrvHelper::GetWindow(xWindow);
        return;
    }
    // The argument comes in two forms. A string names the page a range starts with; anything else
    // must be the page object itself, which StartInPlacePresentation hands to RunPreview.
    if (rName == u"FirstPage")
    {
        OUString aName;
        if (rValue >>= aName)
        {
            maPresPage = api::ApiNameToUiName(aName);
            // A start page given by name asks for a range, so both other choices, all slides and a
            // custom show, are switched off for this run.
            mbAll = false;
            mbCustomShow = false;
            return;
        }
        if (!(rValue >>= mxStartPage))
            RefuseStartArgument(rName);
        return;
    }
    if (rName == u"Pause")
    {
        // Zero is a valid pause; only negative numbers and values that are no integer are refused.
        sal_Int32 nPause = 0;
        if (!(rValue >>= nPause) || nPause < 0)
            RefuseStartArgument(rName);
        mnPauseTimeout = nPause;
        return;
    }
    // Reached by each name that matched nothing above. That includes properties the document's
    // show does have but a start does not take, such as LastPage.
    RefuseStartArgument(rName);
}

// The document is kept as a plain pointer and is not owned. dispose() sets it to null, and
// ThrowIfDisposed takes that null as the mark of a closed document.
SlideShow::SlideShow(QdDrawDocument* pDoc)
    : comphelper::PropertySetHelper(ShowPropertyInfo()), mpDoc(pDoc)
{
}

orv::Any SlideShow::queryInterface(const orv::Type& rType)
{
    // The property interfaces come from PropertySetHelper and are not known to WeakImplHelper, so
    // they are asked for first and the remaining types go to the base. An interface added here has
    // to be added to getTypes as well.
    orv::Any aRet = cppo::queryInterface(rType, static_cast<beans::XPropertySet*>(this),
                                         static_cast<beans::XMultiPropertySet*>(this),
                                         static_cast<beans::XPropertyState*>(this));
    return aRet.hasValue() ? aRet : WeakImplHelper::queryInterface(rType);
}

orv::Sequence<orv::Type> SlideShow::getTypes()
{
    return cppo::OTypeCollection(WeakImplHelper::getTypes(), orv::typeOf<beans::XPropertySet>(),
                                 orv::typeOf<beans::XMultiPropertySet>(),
                                 orv::typeOf<beans::XPropertyState>())
        .getTypes();
}

OUString SlideShow::getImplementationName()
{
    return u"com.tav.quor.comp.qd.SlideShow";
}

bool SlideShow::supportsService(const OUString& rName)
{
    // The answer is looked up in getSupportedServiceNames, so the list there is the one place to
    // change.
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> SlideShow::getSupportedServiceNames()
{
    return {OUString(u"com.tav.quor.presentation.Presentation")};
}

// Every value is checked before the first is stored, so a refused one changes nothing.
void SlideShow::ApplyPropertyValues(const comphelper::PropertyMapEntries& rEntries,
                                    const orv::Any* pValues)
{
    // The lock covers the whole method, so the copy taken below cannot go stale before it is
    // written back at the end.
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    // The loop works on this copy. A refused value throws out of the loop, and the copy is dropped
    // with the document's own settings untouched.
    SlideShowSettings aNew = mpDoc->getPresentationSettings();
    QdCustomShowList* pShows = mpDoc->GetCustomShowList();
    // The current custom show is part of the list, not of the settings, so its new position is
    // also held back until all values have passed.
    sal_uInt32 nShowPos = pShows ? pShows->GetCurPos() : 0;
    // The display is a module option and not stored in the document. It stays empty unless the
    // property was given, and setting it does not mark the document as changed.
    std::optional<sal_Int32> oDisplay;
    bool bModified = false;
    for (size_t n = 0; n < rEntries.size(); ++n)
    {
        const PropertyMapEntry& rEntry = *rEntries[n];
        const orv::Any& rValue = pValues[n];
        bool bInverted = false;
        if (bool* pFlag = ShowFlag(aNew, rEntry.m_nHandle, bInverted))
        {
            bool bValue = false;
            if (!(rValue >>= bValue))
                RefuseShowProperty(rEntry.m_aName);
            // A custom show takes precedence over "all" when the properties are read, so asking
            // for all slides has to switch it off.
            if (rEntry.m_nHandle == SHOW_IS_SHOW_ALL && bValue)
                aNew.mbCustomShow = false;
            // The comparison has to come before the store on the next line. For example,
            // IsTransitionOnClick set to true is inverted, so true != true gives false: the
            // document counts as changed only if mbLockedPages was true until now.
            bModified |= *pFlag != (bValue != bInverted);
            *pFlag = bValue != bInverted;
            continue;
        }
        switch (rEntry.m_nHandle)
        {
        case SHOW_PAUSE:
        {
            sal_Int32 nPause = 0;
            if (!(rValue >>= nPause) || nPause < 0)
                RefuseShowProperty(rEntry.m_aName);
            bModified |= aNew.mnPauseTimeout != nPause;
            aNew.mnPauseTimeout = nPause;
            break;
        }
        case SHOW_PEN_COLOR:
        {
            sal_Int32 nColor = 0;
            if (!(rValue >>= nColor))
                RefuseShowProperty(rEntry.m_aName);
            // Only the lower 24 bits are kept. A value of 0x7F123456 is stored as 0x123456, and
            // setting it a second time is no change.
            nColor &= 0xFFFFFF;
            bModified |= aNew.mnPenColor != nColor;
            aNew.mnPenColor = nColor;
            break;
        }
        case SHOW_DISPLAY:
        {
            sal_Int32 nDisplay = 0;
            if (!(rValue >>= nDisplay))
                RefuseShowProperty(rEntry.m_aName);
            // Held until after the loop: the options are outside the copied settings and could not
            // be rolled back if a later value were refused.
            oDisplay = nDisplay;
            break;
        }
        case SHOW_FIRST_PAGE:
        case SHOW_LAST_PAGE:
        {
            // Stays empty when the value is no string, so such a value clears the stored page name
            // where the other properties would throw.
            OUString aName;
            rValue >>= aName; // another type counts as no name
            aName = api::ApiNameToUiName(aName);
            // First and last page share one rule: naming either end turns the range on and leaves
            // the other end as it was stored before.
            OUString& rStored =
                rEntry.m_nHandle == SHOW_FIRST_PAGE ? aNew.maPresPage : aNew.maPresLastPage;
            // the same page again while a range is shown changes nothing
            if (rStored != aName || aNew.mbCustomShow || aNew.mbAll)
            {
                rStored = aName;
                aNew.mbCustomShow = false;
                aNew.mbAll = false;
                bModified = true;
            }
            break;
        }
        case SHOW_CUSTOM_SHOW:
        {
            OUString aName;
            if (!(rValue >>= aName))
                RefuseShowProperty(rEntry.m_aName);
            if (!pShows)
                break; // a document without custom shows gets no list for this
            // Count() is one past the last entry and stands for "not found". With three shows and
            // an unknown name the position becomes 3; the property is still accepted and the
            // custom show mode still switched on.
            nShowPos = pShows->Count();
            for (sal_uInt32 i = 0; i < pShows->Count(); ++i)
                if (pShows->GetObject(i)->GetName() == aName)
                {
                    // The first match wins if two shows have the same name.
                    nShowPos = i;
                    break;
                }
            // mbAll is left as it is. IsShowAll still reads as false from now on, because
            // ReadPropertyValues looks at mbCustomShow first.
            aNew.mbCustomShow = true;
            bModified = true;
            break;
        }
        default:
            break;
        }
    }
    // From here on nothing is refused any more: settings, list position and display are written
    // together. getPresentationSettings returns a reference, so this assignment changes the
    // document itself.
    mpDoc->getPresentationSettings() = aNew;
    if (pShows)
        pShows->SetCurPos(nShowPos);
    if (oDisplay)
        if (QdOptions* pOptions = PresentationOptions())
            pOptions->SetDisplay(*oDisplay);
    // Writing back values equal to the stored ones leaves the document's changed state alone,
    // except for CustomShow, which counts as a change whenever the document has a list.
    if (bModified)
        mpDoc->SetChanged(true);
}

void SlideShow::ReadPropertyValues(const comphelper::PropertyMapEntries& rEntries,
                                   orv::Any* pValues)
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    SlideShowSettings& rSettings = mpDoc->getPresentationSettings();
    const QdCustomShowList* pShows = mpDoc->GetCustomShowList();
    // The page names may still be stored while all slides or a custom show is chosen. They are
    // reported only when they are in effect and read as empty strings otherwise.
    const bool bRange = !rSettings.mbCustomShow && !rSettings.mbAll;
    for (size_t n = 0; n < rEntries.size(); ++n)
    {
        const sal_Int32 nHandle = rEntries[n]->m_nHandle;
        bool bInverted = false;
        if (const bool* pFlag = ShowFlag(rSettings, nHandle, bInverted))
        {
            // IsShowAll is the one flag that depends on a second one: with mbAll and mbCustomShow
            // both true it reads as false. The others undo the inversion, so mbLockedPages false
            // reads as IsTransitionOnClick true.
            pValues[n] <<= nHandle == SHOW_IS_SHOW_ALL ? !rSettings.mbCustomShow && *pFlag
                                                       : *pFlag != bInverted;
            continue;
        }
        switch (nHandle)
        {
        case SHOW_PAUSE:
            pValues[n] <<= rSettings.mnPauseTimeout;
            break;
        case SHOW_PEN_COLOR:
            pValues[n] <<= sal_uInt32(rSettings.mnPenColor);
            break;
        case SHOW_DISPLAY:
        {
            const QdOptions* pOptions = PresentationOptions();
            // Without module options the display reads as 0. The raw option value is returned
            // here, not the number GetDisplay works out from it.
            pValues[n] <<= pOptions ? pOptions->GetDisplay() : sal_Int32(0);
            break;
        }
        case SHOW_FIRST_PAGE:
            pValues[n] <<= bRange ? api::UiNameToApiName(rSettings.maPresPage) : OUString();
            break;
        case SHOW_LAST_PAGE:
            pValues[n] <<= bRange ? api::UiNameToApiName(rSettings.maPresLastPage) : OUString();
            break;
        case SHOW_CUSTOM_SHOW:
        {
            // The name is empty if no custom show is chosen, if the document has no list, or if
            // the list has no current entry.
            const QdCustomShow* pShow =
                rSettings.mbCustomShow && pShows ? pShows->GetCurObject() : nullptr;
            pValues[n] <<= pShow ? pShow->GetName() : OUString();
            break;
        }
        default:
            break;
        }
    }
}

SlideShow::~SlideShow()
{
    // A start posted by StartInPlacePresentation carries a pointer to this object, so it must not
    // be delivered after the object is gone.
    if (mnStartEvent)
        Application::RemoveUserEvent(mnStartEvent);
    if (mxController.is())
        mxController->dispose();
}

// Gives a show of its own that is not entered in the map. GetSlideShowOfDocument registers the one
// it creates; DocPreviewShow keeps its show private, so the calls that look shows up by document
// or frame do not meet it.
rtl::Reference<SlideShow> SlideShow::Create(QdDrawDocument* pDoc)
{
    return new SlideShow(pDoc);
}

rtl::Reference<SlideShow> SlideShow::GetSlideShowOfDocument(QdDrawDocument* pDoc)
{
    // Stops a null document before the map is touched, as operator[] would make an entry for it.
    if (!pDoc)
        return {};
    rtl::Reference<SlideShow>& rShow = ShowsOfDocuments()[pDoc];
    if (!rShow.is())
    {
        // The hook is set before the first show of a document exists, so no entry can be left
        // behind by a dying document. Setting it again for the next document changes nothing.
        GetDocumentViewHooks().mpDocumentDying = &SlideShow::DocumentDying;
        rShow = Create(pDoc);
    }
    return rShow;
}

rtl::Reference<SlideShow> SlideShow::GetRunningSlideShow(QdDrawDocument* pDoc)
{
    // Looks up with find, not operator[], so merely asking creates no entry for a document that
    // never had a show.
    const auto it = ShowsOfDocuments().find(pDoc);
    if (it == ShowsOfDocuments().end() || !it->second.is() || !it->second->isShowRunning())
        return {};
    return it->second;
}

void SlideShow::EndShowStartedFrom(const ViewShellBase& rBase)
{
    // A closing frame can play either of two roles. It may be the one the show was started from or
    // the one opened for the full-screen show; a frame that is neither leaves the show running.
    const auto it = ShowsOfDocuments().find(rBase.GetDocument());
    if (it == ShowsOfDocuments().end() || !it->second.is())
        return;
    SlideShow& rShow = *it->second;
    if (rShow.mpCurrentViewShellBase == &rBase)
    {
        // the frame is going: nothing of it is to be restored
        rShow.mpCurrentViewShellBase = nullptr;
        rShow.endShow();
    }
    else if (rShow.mpFullScreenViewShellBase == &rBase)
    {
        // the show's own frame is closing already
        rShow.mpFullScreenViewShellBase = nullptr;
        rShow.mpFullScreenFrame = nullptr;
        rShow.endShow();
    }
}

rtl::Reference<SlideShow> SlideShow::GetSlideShowOfBase(const ViewShellBase& rBase)
{
    const auto it = ShowsOfDocuments().find(rBase.GetDocument());
    // May be empty: a document gets its show object only through GetSlideShowOfDocument, and this
    // lookup creates none. Callers have to check.
    return it != ShowsOfDocuments().end() ? it->second : rtl::Reference<SlideShow>();
}

bool SlideShow::IsRunning(const ViewShellBase& rBase)
{
    const rtl::Reference<SlideShow> xShow = GetSlideShowOfBase(rBase);
    return xShow.is() && xShow->isShowRunning();
}

void SlideShow::ActivateForBase(ViewShellBase& rBase)
{
    if (const rtl::Reference<SlideShow> xShow = GetSlideShowOfBase(rBase); xShow.is())
        xShow->Activate(rBase);
}

void SlideShow::DeactivateForBase(const ViewShellBase& rBase)
{
    // Deactivate uses the controller without a check of its own, so the check belongs here.
    if (const rtl::Reference<SlideShow> xShow = GetSlideShowOfBase(rBase);
        xShow.is() && xShow->mxController.is())
        xShow->Deactivate();
}

// Second half of the full-screen start. StartFullscreenPresentation opens the frame and gives it
// the focus; when the frame's view is then activated, this creates the controller and runs the
// show. On later activations the controller exists and the show is only told that it is active
// again.
void SlideShow::Activate(ViewShellBase& rBase)
{
    if (&rBase == mpFullScreenViewShellBase && !mxController.is())
    {
        // the view of the full-screen frame may still be on its way
        const std::shared_ptr<ViewShell> pShell = rBase.GetMainViewShell();
        // Returning here does not give up the start. A later activation comes through again, and
        // if none does, StartFullscreenPresentation makes a controller without a view shell.
        if (!pShell || pShell->GetShellType() != ViewShell::ST_PRESENTATION)
            return;
        // The shell shows what the prepared frame view holds before its setup writes the
        // shell's own state into it; it connects the frame view, which then lives as long as
        // its connections.
        pShell->ReadFrameViewData(mpFullScreenFrameView.get());
        // release() hands the frame view over, so the member is empty from here on and endShow has
        // nothing to delete.
        drawviewshells::CompleteShowSetup(*pShell, mpFullScreenFrameView.release());
        CreateController(pShell.get(), pShell->GetView(), rBase.GetViewWindow());
        if (!mxController->RunShow(mxCurrentSettings.get()))
        {
            // Closes the full-screen frame too. The return is needed because endShow has cleared
            // the controller, leaving nothing to activate.
            endShow();
            return;
        }
        pShell->Resize();
    }
    if (mxController.is())
        mxController->activateShow();
}

bool SlideShow::IsFullScreenShowOfBase(const ViewShellBase& rBase) const
{
    // rBase is meant to be the frame the show was started from, not the full-screen frame itself.
    // An in-place show answers false, as it opens no second frame.
    return mxController.is() && &rBase == mpCurrentViewShellBase && mpFullScreenViewShellBase;
}

FullScreenWorkWindow* SlideShow::GetFullScreenWindow() const
{
    // The work window was handed over to the frame when that was created, so it is fetched from
    // there. The cast gives null if the frame's window is of another kind.
    return mpFullScreenFrame ? dynamic_cast<FullScreenWorkWindow*>(&mpFullScreenFrame->GetWindow())
                             : nullptr;
}

void SlideShow::Deactivate()
{
    // Needs an existing controller; DeactivateForBase makes sure of it.
    mxController->deactivateShow();
}

sal_Int32 SlideShow::GetDisplay()
{
    const QdOptions* pOptions = PresentationOptions();
    const sal_Int32 nDisplay = pOptions ? pOptions->GetDisplay() : 0;
    // A positive option counts displays from one while the result counts from zero: option 2 gives
    // display 1. Zero or less means that no particular display is chosen, and the default is asked
    // for below.
    if (nDisplay > 0)
        return nDisplay - 1;
    try
    {
        const orv::Reference<orv::XComponentContext> xContext =
            office::getProcessComponentContext();
        const orv::Reference<beans::XPropertySet> xDisplays(
            xContext.is() && xContext->getServiceManager().is()
                ? xContext->getServiceManager()->createInstanceWithContext(
                      u"com.tav.quor.awt.DisplayAccess", xContext)
                : orv::Reference<orv::XInterface>(),
            orv::QUERY);
        // Starts with the option's value, which is also what is returned when the service is
        // missing, throws, or gives no number.
        sal_Int32 nDefault = nDisplay;
        if (xDisplays.is() && (xDisplays->getPropertyValue(u"DefaultDisplay") >>= nDefault))
            return nDefault;
    }
    catch (const orv::Exception&)
    {
        // without the service the option's own value stands
        cppo::logDroppedException();
    }
    return nDisplay;
}

void SlideShow::DocumentDying(QdDrawDocument* pDoc)
{
    // Called through the hook set in GetSlideShowOfDocument. A document that never had a show has
    // no entry and nothing to do.
    auto& rShows = ShowsOfDocuments();
    const auto it = rShows.find(pDoc);
    if (it == rShows.end())
        return;
    // Keeps the object alive once its map entry is gone. The entry is erased first, so whatever
    // dispose() sets off, such as closing a frame, no longer finds this show through the document.
    const rtl::Reference<SlideShow> xShow = it->second;
    rShows.erase(it);
    xShow->dispose();
}

void SlideShow::EndShowOfDocument(QdDrawDocument* pDoc)
{
    const auto it = ShowsOfDocuments().find(pDoc);
    if (it != ShowsOfDocuments().end() && it->second.is())
        it->second->endShow();
}

void SlideShow::ThrowIfDisposed() const
{
    if (!mpDoc)
        throw lang::DisposedException(u"the document of this slide show has been closed", {});
}

void SlideShow::startShow()
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    // Takes the same lock again, which works because the solar mutex may be locked repeatedly by
    // one thread.
    startShowWithArguments({});
}

// A rehearsal is an ordinary start with one extra argument, so it follows the same path and the
// same checks as startShow.
void SlideShow::rehearseShow()
{
    beans::PropertyValue aRehearse;
    aRehearse.Name = u"RehearseTimings";
    aRehearse.Handle = -1;
    aRehearse.Value <<= true;
    startShowWithArguments(orv::Sequence<beans::PropertyValue>{aRehearse});
}

void SlideShow::startShowWithArguments(const orv::Sequence<beans::PropertyValue>& rArguments)
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    // A start while a show exists replaces it: the old one is ended and the new one goes on below.
    // A start while another is still on its way, with no controller yet, is dropped.
    if (mxController.is())
        endShow();
    else if (mbIsInStartup)
        return;
    // Stays true until CreateController has made the controller or endShow gives up.
    // StartInPlaceHdl and StartFullscreenPresentation read it to learn whether the start is still
    // wanted.
    mbIsInStartup = true;
    // A copy of the document's settings, so the arguments apply to this run alone and the document
    // is not changed by starting a show.
    auto xSettings = std::make_shared<PresentationSettingsEx>(mpDoc->getPresentationSettings());
    try
    {
        for (const beans::PropertyValue& rArgument : rArguments)
            xSettings->SetPropertyValue(rArgument.Name, rArgument.Value);
    }
    catch (const lang::IllegalArgumentException&)
    {
        // a refused argument must not leave the show looking as if it were starting, which
        // would ignore every later start
        mbIsInStartup = false;
        throw;
    }
    // Assigned only after all arguments were accepted.
    mxCurrentSettings = xSettings;
    // endShow clears the frame, so a restart searches again and may choose a different window of
    // the document.
    if (!mpCurrentViewShellBase)
        mpCurrentViewShellBase = FindViewShellBase();
    // A preview runs in place even if the settings ask for full screen.
    if (!mxCurrentSettings->mbFullScreen || mxCurrentSettings->mbPreview)
        StartInPlacePresentation();
    else
        StartFullscreenPresentation();
}

// With several windows on one document, the current one is preferred if it shows this document;
// otherwise the document's first frame is taken. Null means that no frame was found, and a show
// can then run in place only in a window given by the caller.
ViewShellBase* SlideShow::FindViewShellBase() const
{
    if (QfxViewFrame* pCurrent = QfxViewFrame::Current())
        if (auto* pBase = dynamic_cast<ViewShellBase*>(pCurrent->GetViewShell()))
            if (pBase->GetDocument() == mpDoc)
                return pBase;
    DrawDocShell* pDocShell = mpDoc ? mpDoc->GetDocSh() : nullptr;
    QfxViewFrame* pFirst = pDocShell ? QfxViewFrame::GetFirst(pDocShell) : nullptr;
    return pFirst ? dynamic_cast<ViewShellBase*>(pFirst->GetViewShell()) : nullptr;
}

void SlideShow::StartInPlacePresentation()
{
    // This method can run twice for one start. If the frame shows another view, the first pass
    // only requests the slide view and returns; StartInPlaceHdl calls again once the view is
    // there, and that pass creates the controller.
    if (mpCurrentViewShellBase)
    {
        // The show runs over the slide view of the document's frame. Another view gives way
        // to it first, and the start goes on once the frame shows it; the frame view keeps
        // what it showed, for the end of the show.
        const std::shared_ptr<ViewShell> pShell = mpCurrentViewShellBase->GetMainViewShell();
        if (pShell && pShell->GetShellType() == ViewShell::ST_IMPRESS)
            CreateController(pShell.get(), pShell->GetView(),
                             mxCurrentSettings->mpParentWindow
                                 ? mxCurrentSettings->mpParentWindow
                                 : mpCurrentViewShellBase->GetViewWindow());
        else if (pShell)
        {
            if (FrameView* pFrameView = pShell->GetFrameView())
            {
                // An id other than SID_VIEWSHELL0 marks that a view was given up for the show.
                // ReturnToViewBeforeShow checks for this mark and uses the type stored next to it
                // to bring that view back.
                pFrameView->SetPresViewShellId(SID_VIEWSHELL1);
                pFrameView->SetPreviousViewShellType(pShell->GetShellType());
                pFrameView->SetPageKind(PK_STANDARD);
            }
            const std::shared_ptr<framework::FrameworkHelper> pHelper =
                framework::FrameworkHelper::Instance(*mpCurrentViewShellBase);
            pHelper->RequestView(framework::FrameworkHelper::BrevantViewUrl,
                                 framework::FrameworkHelper::CenterPaneUrl);
            // The callback may run long after this method has returned, so it holds a reference of
            // its own to the show.
            const rtl::Reference<SlideShow> xThis(this);
            pHelper->RunOnConfigurationEvent(
                framework::FrameworkHelper::ConfigurationUpdateEndEvent,
                [xThis](bool bEventCame)
                {
                    // Drops a start that is still queued, so at most one start event is pending
                    // and mnStartEvent always names it.
                    if (xThis->mnStartEvent)
                        Application::RemoveUserEvent(xThis->mnStartEvent);
                    xThis->mnStartEvent = 0;
                    // The document is tested because the show may have been disposed while the
                    // view was changing. The start is posted rather than made here, so it runs
                    // from the event loop and not from within the framework's notification.
                    if (bEventCame && xThis->mpDoc)
                        xThis->mnStartEvent = Application::PostUserEvent(
                            LINK(xThis.get(), SlideShow, StartInPlaceHdl));
                    else
                    {
                        // the frame's framework went without the update: no show starts
                        xThis->mbIsInStartup = false;
                        xThis->mpCurrentViewShellBase = nullptr;
                    }
                });
            return;
        }
    }
    else if (mxCurrentSettings->mpParentWindow)
        // without a frame of the document the show runs in the window the caller gave
        CreateController(nullptr, nullptr, mxCurrentSettings->mpParentWindow);
    // No controller means there was nowhere to play: the frame has no main view shell, or there is
    // neither a frame nor a caller's window. endShow then resets the startup state, so that a
    // later start is accepted.
    if (!mxController.is())
    {
        endShow();
        return;
    }
    const bool bStarted = mxCurrentSettings->mbPreview
                              ? mxController->RunPreview(mxCurrentSettings->mxStartPage,
                                                         mxCurrentSettings->mxAnimationNode,
                                                         mxCurrentSettings->mpParentWindow)
                              : mxController->RunShow(mxCurrentSettings.get());
    if (!bStarted)
        endShow();
}

bool SlideShow::StartPreview(const orv::Reference<drawing::XDrawPage>& xDrawPage,
                             const orv::Reference<animations::XAnimationNode>& xAnimationNode,
                             ::Window* pParent)
{
    // Wraps a name and a value as a start argument. The preview thus takes the same route as any
    // other start, and SetPropertyValue unpacks the values again.
    const auto argument = [](const char16_t* pName, const orv::Any& rValue)
    {
        beans::PropertyValue aValue;
        aValue.Name = pName;
        aValue.Handle = -1;
        aValue.Value = rValue;
        return aValue;
    };
    startShowWithArguments(
        {argument(u"Preview", orv::Any(true)), argument(u"FirstPage", orv::Any(xDrawPage)),
         argument(u"AnimationNode", orv::Any(xAnimationNode)),
         argument(u"ParentWindow",
                  orv::Any(pParent ? ZAVOrvHelper::GetInterface(pParent)
                                   : orv::Reference<com::tav::quor::awt::XWindow>()))});
    return true;
}

bool SlideShow::StartPreviewOfBase(const ViewShellBase& rBase,
                                   const orv::Reference<drawing::XDrawPage>& xDrawPage,
                                   const orv::Reference<animations::XAnimationNode>& xAnimationNode,
                                   ::Window* pParent)
{
    const rtl::Reference<SlideShow> xShow = GetSlideShowOfBase(rBase);
    return xShow.is() && xShow->StartPreview(xDrawPage, xAnimationNode, pParent);
}

bool SlideShow::StartPreviewInWindow(const orv::Reference<drawing::XDrawPage>& xDrawPage,
                                     ::Window& rParent)
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    // In contrast to startShowWithArguments, a start still on its way is cancelled here too and
    // not left to win over the preview.
    if (mxController.is() || mbIsInStartup)
        endShow();
    // No frame of the document is asked: its view keeps its window while the preview plays in
    // another, a dialog's control.
    auto xSettings = std::make_shared<PresentationSettingsEx>(mpDoc->getPresentationSettings());
    xSettings->mbPreview = true;
    xSettings->mbFullScreen = false;
    xSettings->mxStartPage = xDrawPage;
    xSettings->mpParentWindow = &rParent;
    mxCurrentSettings = xSettings;
    // Without a frame, endShow has no view to restore, no slide to switch to and no focus to move
    // when the preview ends.
    mpCurrentViewShellBase = nullptr;
    mbIsInStartup = true;
    CreateController(nullptr, nullptr, &rParent);
    if (mxController->RunPreview(xDrawPage, {}, &rParent))
        return true;
    endShow();
    return false;
}

void SlideShow::Resize(const Size& rSizePixel)
{
    if (mxController.is())
        mxController->Resize(rSizePixel);
}

namespace
{
// Lets code that knows only QdDocPreviewShow play a slide in a window of its own. The show comes
// from Create and not from the document's map, so it neither replaces nor ends the show the
// document itself may be running.
class DocPreviewShow : public QdDocPreviewShow
{
public:
    explicit DocPreviewShow(QdDrawDocument& rDoc) : mxShow(SlideShow::Create(&rDoc)) {}
    ~DocPreviewShow() override
    {
        // The private show is not in the map, so DocumentDying does not reach it; ending it is up
        // to this destructor.
        if (!mxShow->IsDisposed())
            mxShow->dispose();
    }
    bool StartPreview(QdPage& rSlide, ::Window& rWindow) override
    {
        // Queried and not assumed: if the slide offers no XDrawPage, the preview is refused with
        // false.
        const orv::Reference<drawing::XDrawPage> xPage(rSlide.getOrvPage(), orv::QUERY);
        return xPage.is() && !mxShow->IsDisposed() && mxShow->StartPreviewInWindow(xPage, rWindow);
    }
    bool IsRunning() const override { return mxShow->isShowRunning(); }
    void Paint() override { mxShow->Paint(); }
    void Resize(const Size& rSizePixel) override { mxShow->Resize(rSizePixel); }

private:
    const rtl::Reference<SlideShow> mxShow;
};
} // namespace

std::unique_ptr<QdDocPreviewShow> SlideShow::MakeDocPreviewShow(QdDrawDocument& rDoc)
{
    return std::make_unique<DocPreviewShow>(rDoc);
}

IMPL_LINK_NOARG(SlideShow, StartInPlaceHdl)
{
    // The event has been delivered, so its id must no longer be used to remove it.
    mnStartEvent = 0;
    // endShow leaves a queued event in place but clears both of these, so a start that was called
    // off in the meantime ends here.
    if (!mbIsInStartup || !mpCurrentViewShellBase)
        return 0;
    // a frame that did not take the slide view gets no show
    const std::shared_ptr<ViewShell> pShell = mpCurrentViewShellBase->GetMainViewShell();
    if (pShell && pShell->GetShellType() == ViewShell::ST_IMPRESS)
        StartInPlacePresentation();
    else
        endShow();
    return 0;
}

// First half of the full-screen start: it opens a black window on the chosen display, puts a frame
// with the presentation view into it and moves the focus there. The show itself is normally
// started by Activate, and only directly from here if no presentation view came up.
void SlideShow::StartFullscreenPresentation()
{
    const sal_Int32 nDisplay = GetDisplay();
    auto pWorkWindow = std::make_unique<FullScreenWorkWindow>(this, mpCurrentViewShellBase);
    pWorkWindow->SetSizePixel(Size(1024, 768));
    pWorkWindow->ShowFullScreenMode(true, nDisplay);
    pWorkWindow->SetAlwaysOnTop(mxCurrentSettings && mxCurrentSettings->mbAlwaysOnTop);
    pWorkWindow->SetBackground(Wallpaper(Color(COL_BLACK)));
    pWorkWindow->Show();
    // the document's shell, else the one of the frame the show starts from
    QfxObjectShell* pDocShell = mpDoc->GetDocSh();
    if (!pDocShell && mpCurrentViewShellBase && mpCurrentViewShellBase->GetViewFrame())
        pDocShell = mpCurrentViewShellBase->GetViewFrame()->GetObjectShell();
    // On this path the work window still belongs to the local pointer and goes with it on return.
    // No frame exists yet, so endShow mainly takes back the startup state.
    if (!pDocShell || !pWorkWindow->IsVisible())
    {
        endShow();
        return;
    }
    // The show's frame starts from what the frame it was started from shows; that frame keeps
    // its own frame view.
    const std::shared_ptr<ViewShell> pShell =
        mpCurrentViewShellBase ? mpCurrentViewShellBase->GetMainViewShell() : nullptr;
    // its frame view holds what it showed when it was last written: the slide it shows now is
    // the one the document comes back to
    if (pShell)
        pShell->WriteFrameViewData();
    // Belongs to the show only until Activate hands it to the new view shell. If that never
    // happens, endShow deletes it.
    mpFullScreenFrameView =
        std::make_unique<FrameView>(mpDoc, pShell ? pShell->GetFrameView() : nullptr);
    // Has to be read now: the next statement moves the window into the frame and leaves
    // pWorkWindow empty.
    const Size aSize(pWorkWindow->GetOutputSizePixel());
    mpFullScreenFrame = QfxViewFrame::CreateViewFrame(*pDocShell, std::move(pWorkWindow),
                                                      PRESENTATION_VIEW_ID, true);
    mpFullScreenFrame->GetFrame().SetPresentationMode(true);
    mpFullScreenViewShellBase = dynamic_cast<ViewShellBase*>(mpFullScreenFrame->GetViewShell());
    ::Window* pViewWindow =
        mpFullScreenViewShellBase ? mpFullScreenViewShellBase->GetViewWindow() : nullptr;
    if (mpFullScreenViewShellBase)
        mpFullScreenViewShellBase->ResizeWithoutZoom(Point(0, 0), aSize);
    // The focus activates the frame, and the activation of its view starts the show.
    QfxViewFrame* pFrame = mpFullScreenFrame;
    (pViewWindow ? pViewWindow : &pFrame->GetWindow())->GrabFocus();
    // The focus change above may already have run Activate. Nothing is left to do if that made a
    // controller, if the show was started and ended again, so that mbIsInStartup is false, or if
    // the member no longer names the frame opened here.
    if (mxController.is() || !mbIsInStartup || pFrame != mpFullScreenFrame)
        return;
    // A frame whose framework made no presentation view shows the show in its window, with
    // no view shell to run in.
    CreateController(nullptr, nullptr, pViewWindow ? pViewWindow : &pFrame->GetWindow());
    if (!mxController->RunShow(mxCurrentSettings.get()))
        endShow();
}

void SlideShow::CreateController(ViewShell* pViewShell, View* pView, ::Window* pParentWindow)
{
    // Replaces the controller in all start paths. View shell and view may be null, for a show that
    // has only a window to play in.
    mxController = new SlideshowImpl(this, pViewShell, pView, mpDoc, pParentWindow);
    // The startup is over as soon as a controller exists, even before it runs. From then on a
    // further start ends this show first and is no longer ignored.
    mbIsInStartup = false;
}

// Used both to end a running show and to clean up after a start that failed at any point, so each
// part may be missing. Members are emptied before the objects behind them are closed, because
// closing can lead back into this class; a nested call then finds nothing left to end.
void SlideShow::endShow()
{
    SolarMutexGuard aGuard;
    mbIsInStartup = false;
    // The local reference keeps the controller alive to the end of the method. Its mode and
    // restart page are still read after it has been disposed.
    const rtl::Reference<SlideshowImpl> xController = mxController;
    mxController.clear();
    mpFullScreenFrameView.reset();
    // Taken first: while the controller goes, the frame's view may be activated again and
    // must not start another show.
    QfxViewFrame* pFullScreenFrame = std::exchange(mpFullScreenFrame, nullptr);
    mpFullScreenViewShellBase = nullptr;
    // Remembered for later: only a show that ran in place can have taken the view of the
    // document's frame.
    const bool bFullScreen = pFullScreenFrame != nullptr;
    if (bFullScreen)
    {
        // The window leaves its special modes while the frame still exists; the frame is closed
        // only after the controller has let go of the window.
        pFullScreenFrame->GetWindow().SetAlwaysOnTop(false);
        pFullScreenFrame->GetWindow().ShowFullScreenMode(false, 0);
        pFullScreenFrame->GetFrame().SetPresentationMode(false);
    }
    if (xController.is())
        xController->dispose();
    // a frame whose show never started goes as well
    if (pFullScreenFrame)
        pFullScreenFrame->DoClose();
    // the frame the show ran in goes back to the slide it started from, or that Escape left
    ViewShellBase* pBase = std::exchange(mpCurrentViewShellBase, nullptr);
    // Empty if the show had no frame or if EndShowStartedFrom has cleared it because that frame is
    // closing. Nothing is restored then.
    const std::shared_ptr<ViewShell> pShell = pBase ? pBase->GetMainViewShell() : nullptr;
    if (!xController.is() || !pShell)
        return;
    if (!bFullScreen)
        ReturnToViewBeforeShow(*pBase, *pShell);
    if (xController->GetAnimationMode() != SlideshowImpl::ANIMATIONMODE_SHOW)
        return; // a preview leaves the keys where they are: with a dialog or a pane
    // Only a view shell that offers DrawShellAccess can switch slides; any other keeps what it
    // shows.
    if (auto* pDrawShell = dynamic_cast<DrawShellAccess*>(pShell.get()))
        pDrawShell->SwitchPage(sal_uInt16(xController->GetRestartPage()));
    if (pShell->GetActiveWindow())
        pShell->GetActiveWindow()->GrabFocus();
}

// A show that made the frame give up another view for the slide view gives it back.
void SlideShow::ReturnToViewBeforeShow(ViewShellBase& rBase, ViewShell& rShell)
{
    FrameView* pFrameView = rShell.GetFrameView();
    // SID_VIEWSHELL0 means that no view was given up, so the frame already shows what it should.
    if (!pFrameView || pFrameView->GetPresViewShellId() == SID_VIEWSHELL0)
        return;
    // Read before the field is overwritten below with the type of the shell shown now.
    const ViewShell::ShellType ePrevious = pFrameView->GetPreviousViewShellType();
    // Clears the mark, so the view is brought back once and not again after the next show.
    pFrameView->SetPresViewShellId(SID_VIEWSHELL0);
    pFrameView->SetSlotId(SID_OBJECT_SELECT);
    pFrameView->SetPreviousViewShellType(rShell.GetShellType());
    framework::FrameworkHelper::Instance(rBase)->RequestView(
        framework::FrameworkHelper::GetViewURL(ePrevious),
        framework::FrameworkHelper::CenterPaneUrl);
    if (QfxViewFrame* pFrame = rBase.GetViewFrame())
        pFrame->GetBindings().InvalidateAll(true);
}

bool SlideShow::isShowRunning()
{
    SolarMutexGuard aGuard;
    // A controller alone is not enough: between its creation and the start of its engine the show
    // does not count as running.
    return mxController.is() && mxController->isEngineRunning();
}

orv::Reference<presentation::XSlideShowController> SlideShow::getShowController()
{
    SolarMutexGuard aGuard;
    ThrowIfDisposed();
    // Empty while no show exists; only a disposed object throws.
    return mxController.get();
}

rtl::Reference<SlideshowImpl> SlideShow::GetController() const
{
    return mxController;
}

void SlideShow::dispose()
{
    SolarMutexGuard aGuard;
    // Removed before endShow, so no queued start reaches an object that has lost its document.
    if (mnStartEvent)
        Application::RemoveUserEvent(mnStartEvent);
    mnStartEvent = 0;
    endShow();
    // Cleared only after endShow, as ending the show may still need the document. From here on
    // ThrowIfDisposed refuses further calls. Disposing a second time does no harm, since nothing
    // is left to end.
    mpDoc = nullptr;
    mxCurrentSettings.reset();
}

ShowWindow* SlideShow::GetShowWindow() const
{
    return mxController.is() ? mxController->GetShowWindow() : nullptr;
}

sal_Int32 SlideShow::GetShowMode() const
{
    // Without a controller the result is a plain 0, so it should be read only while a show is
    // known to exist.
    return mxController.is() ? mxController->GetAnimationMode() : 0;
}

void SlideShow::JumpToSlideIndex(sal_Int32 nIndex)
{
    if (mxController.is())
        mxController->DisplaySlideIndex(nIndex);
}

void SlideShow::JumpToSlideNumber(sal_Int32 nNumber)
{
    if (mxController.is())
        mxController->DisplaySlideNumber(nNumber);
}

sal_Int32 SlideShow::GetCurrentSlideNumber() const
{
    return mxController.is() ? mxController->GetCurrentSlideNumber() : 0;
}

sal_Int32 SlideShow::GetCurrentSlideIndex() const
{
    return mxController.is() ? mxController->currentSlideIndex() : 0;
}

void SlideShow::JumpToBookmark(const OUString& rName)
{
    if (mxController.is())
        mxController->jumpToBookmark(rName);
}

bool SlideShow::IsFullScreen() const
{
    return mxController.is() && mxController->showsFullScreen();
}

bool SlideShow::IsAlwaysOnTop() const
{
    return mxController.is() && mxController->isAlwaysOnTop();
}

bool SlideShow::KeyInput(const KeyEvent& rKEvt)
{
    return mxController.is() && mxController->KeyInput(rKEvt);
}

void SlideShow::Paint()
{
    if (mxController.is())
        mxController->PaintView();
}

bool SlideShow::Pause(bool bPause)
{
    if (mxController.is())
    {
        // Without a show there is nothing to pause, and the call has no effect.
        if (bPause)
            mxController->pauseShow();
        else
            mxController->resumeShow();
    }
    return true;
}

bool SlideShow::IsPenActive() const
{
    return mxController.is() && mxController->isPenUsed();
}

namespace
{
// The navigator's commands and the steps of its page buttons.
enum NavigatorCommand : sal_uInt16
{
    NAVIGATOR_PEN = 27291,
    NAVIGATOR_PAGE = 27292,
    NAVIGATOR_OBJECT = 27293,
};
// The underlying type is fixed, so any 16-bit argument can be cast to it; numbers outside 1 to 4
// fall through to the default branch and do nothing.
enum class NavigatorPage : sal_uInt16
{
    First = 1,
    Previous = 2,
    Next = 3,
    Last = 4,
};

} // namespace

void SlideShow::ExecuteNavigatorCommand(const QfxRequest& rReq)
{
    if (!mxController.is() || !mpDoc)
        return;
    // A command may end the show, which clears mxController. This reference keeps the controller
    // alive until the call on it has returned.
    const rtl::Reference<SlideshowImpl> xController(mxController);
    switch (rReq.GetSlot())
    {
    case NAVIGATOR_PEN:
        // The command carries no state of its own: each one flips the pen.
        xController->setPenUsed(!xController->isPenUsed());
        break;
    case NAVIGATOR_PAGE:
    {
        const auto* pPage = rReq.GetArg<QfxUInt16Item>(NAVIGATOR_PAGE);
        if (!pPage)
            break;
        switch (NavigatorPage(pPage->GetValue()))
        {
        case NavigatorPage::First:
            xController->firstSlide();
            break;
        case NavigatorPage::Previous:
            xController->previousSlide();
            break;
        case NavigatorPage::Next:
            xController->nextSlide();
            break;
        case NavigatorPage::Last:
            xController->lastSlide();
            break;
        default:
            break;
        }
        break;
    }
    case NAVIGATOR_OBJECT:
    {
        // Without the name there is no target, and the show stays on its slide.
        const auto* pName = rReq.GetArg<QfxStringItem>(NAVIGATOR_OBJECT);
        if (!pName)
            break;
        bool bMaster = false;
        // The name is tried as a page first. Slides and their notes pages alternate in the
        // document, so the page number is halved for the jump: page 1 becomes slide 0, page 3
        // slide 1 and page 5 slide 2.
        sal_uInt16 nPage = mpDoc->FindPageNumberByName(pName->GetValue(), bMaster);
        // 0xFFFF stands for "not found". The name is then taken as that of an OLE object, and the
        // jump goes to the page the object is on; bMaster is set anew for that page.
        if (nPage == 0xFFFF)
        {
            const QdrObject* pObj = mpDoc->FindOleObjectByName(pName->GetValue());
            const QdrPage* pObjPage = pObj ? pObj->GetPage() : nullptr;
            bMaster = pObjPage && pObjPage->IsMasterPage();
            nPage = pObjPage ? pObjPage->GetPageNum() : 0xFFFF;
        }
        // a master page is no slide to go to
        if (nPage != 0xFFFF && !bMaster)
            JumpToSlideNumber((sal_Int32(nPage) - 1) / 2);
        break;
    }
    default:
        break;
    }
}

sal_Int32 SlideShow::GetFirstSlideNumber() const
{
    return mxController.is() ? mxController->GetFirstSlideNumber() : 0;
}

sal_Int32 SlideShow::GetLastSlideNumber() const
{
    return mxController.is() ? mxController->GetLastSlideNumber() : 0;
}

bool SlideShow::IsEndless() const
{
    return mxController.is() && mxController->showsEndless();
}

namespace
{
// The shows running in the active frames: full screen, in a window, or both. A full-screen
// show's frame is none of its document's visible frames, and it is the one active then.
sal_Int32 showsOfActiveFrames()
{
    sal_Int32 nResult = tools::IdleStateIdle;
    // Walks the frames of all documents. The second argument false includes the hidden ones,
    // without which a full-screen show's frame would be missed.
    for (QfxViewFrame* pFrame = QfxViewFrame::GetFirst(nullptr, false); pFrame;
         pFrame = QfxViewFrame::GetNext(*pFrame, nullptr, false))
    {
        if (!pFrame->IsActive())
            continue;
        ViewShellBase* pBase = ViewShellBase::GetViewShellBase(pFrame->GetViewShell());
        // The show is found through the document, so a full-screen frame leads to the same object
        // as the frame the show was started from.
        const rtl::Reference<SlideShow> xShow =
            pBase ? SlideShow::GetSlideShowOfBase(*pBase) : rtl::Reference<SlideShow>();
        // The results are bits and are combined, so two active frames with different kinds of show
        // report both.
        if (xShow.is() && SlideShow::IsRunning(*pBase))
            nResult |= xShow->IsFullScreen() ? tools::IdleFullScreenShow : tools::IdleWindowShow;
    }
    return nResult;
}

// Background work below asks this layer whether a show runs.
const bool g_bShowStateCheckGiven = (tools::SetShowStateCheck(&showsOfActiveFrames), true);
} // namespace

namespace showcalls
{
// Ends the show whichever frame of the document is given, but only if its engine runs; a start
// still on its way is left alone. EndShowStartedFrom is stricter about the frame and also takes
// back an unfinished start.
void EndShowOf(const ViewShellBase& rBase)
{
    if (const rtl::Reference<SlideShow> xShow = SlideShow::GetSlideShowOfBase(rBase);
        xShow.is() && xShow->isShowRunning())
        xShow->endShow();
}

void ActivateForBase(ViewShellBase& rBase)
{
    SlideShow::ActivateForBase(rBase);
}
void DeactivateForBase(const ViewShellBase& rBase)
{
    SlideShow::DeactivateForBase(rBase);
}
void EndShowStartedFrom(const ViewShellBase& rBase)
{
    SlideShow::EndShowStartedFrom(rBase);
}

bool RunsFullScreenShowOf(const ViewShellBase& rBase)
{
    const rtl::Reference<SlideShow> xShow = SlideShow::GetSlideShowOfBase(rBase);
    return xShow.is() && xShow->IsFullScreenShowOfBase(rBase);
}

// Tells a painting caller whether the show takes care of this device. For the show's own window
// the show paints at once; for the document's other windows the answer is true only during a
// preview.
bool RedrawnByShow(QdDrawDocument& rDoc, const OutputDevice* pDevice)
{
    const rtl::Reference<SlideShow> xShow = SlideShow::GetRunningSlideShow(&rDoc);
    if (!xShow.is())
        return false;
    // Requiring a device first keeps a missing show window, which is null, from matching a missing
    // device.
    if (pDevice && pDevice == static_cast<const OutputDevice*>(xShow->GetShowWindow()))
    {
        xShow->Paint();
        return true;
    }
    // the preview plays over the document's windows; drawing into other devices (the
    // model's renderer, through which the show's engine gets its slides) goes on
    return xShow->GetShowMode() == SlideshowImpl::ANIMATIONMODE_PREVIEW &&
           (!pDevice || pDevice->GetOutDevType() == OUTDEV_WINDOW);
}
} // namespace showcalls
} // namespace qd
