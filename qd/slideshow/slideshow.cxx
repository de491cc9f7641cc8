#include <slideshow/slideshow.hxx>

#include <slideshow/showwindow.hxx>
#include <slideshow/slideshowimpl.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>

#include <awtbridge/orvhelper.hxx>
#include <guikit/svapp.hxx>
#include <guikit/wall.hxx>
#include <guikit/window.hxx>

#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <map>

namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace qd
{
namespace
{
// The one slide show object each document keeps for its lifetime.
std::map<QdDrawDocument*, rtl::Reference<SlideShow>>& ShowsOfDocuments()
{
    static std::map<QdDrawDocument*, rtl::Reference<SlideShow>> aShows;
    return aShows;
}

[[noreturn]] void RefuseStartArgument(const OUString& rName)
{
    throw lang::IllegalArgumentException(
        u"not a start argument of a show, or of the wrong type: " + rName, {}, 0);
}
} // namespace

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
        bool b = false;
        if (!(rValue >>= b))
            RefuseStartArgument(rName);
        *pFlag = b;
        return;
    }
    if (rName == u"AnimationNode")
    {
        if (rValue.hasValue() && !(rValue >>= mxAnimationNode))
            RefuseStartArgument(rName);
        return;
    }
    if (rName == u"ParentWindow")
    {
        orv::Reference<awt::XWindow> xWindow;
        if (rValue.hasValue() && !(rValue >>= xWindow))
            RefuseStartArgument(rName);
        mpParentWindow = ZAVOrvHelper::GetWindow(xWindow);
        return;
    }
    if (rName == u"FirstPage")
    {
        OUString aName;
        if (rValue >>= aName)
        {
            maPresPage = aName;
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
        sal_Int32 nPause = 0;
        if (!(rValue >>= nPause) || nPause < 0)
            RefuseStartArgument(rName);
        mnPauseTimeout = nPause;
        return;
    }
    RefuseStartArgument(rName);
}

SlideShow::SlideShow(QdDrawDocument* pDoc) : mpDoc(pDoc) {}

SlideShow::~SlideShow()
{
    if (mxController.is())
        mxController->dispose();
}

rtl::Reference<SlideShow> SlideShow::Create(QdDrawDocument* pDoc)
{
    return new SlideShow(pDoc);
}

rtl::Reference<SlideShow> SlideShow::GetSlideShowOfDocument(QdDrawDocument* pDoc)
{
    if (!pDoc)
        return {};
    rtl::Reference<SlideShow>& rShow = ShowsOfDocuments()[pDoc];
    if (!rShow.is())
        rShow = Create(pDoc);
    return rShow;
}

void SlideShow::DocumentDying(QdDrawDocument* pDoc)
{
    auto& rShows = ShowsOfDocuments();
    const auto it = rShows.find(pDoc);
    if (it == rShows.end())
        return;
    const rtl::Reference<SlideShow> xShow = it->second;
    rShows.erase(it);
    xShow->dispose();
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
    startShowWithArguments({});
}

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
    if (mxController.is())
        endShow();
    else if (mbIsInStartup)
        return;
    mbIsInStartup = true;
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
    mxCurrentSettings = xSettings;
    if (!mxCurrentSettings->mbFullScreen || mxCurrentSettings->mbPreview)
        StartInPlacePresentation();
    else
        StartFullscreenPresentation();
}

void SlideShow::StartInPlacePresentation()
{
    // Without a frame of the document the show runs in the window the caller gave.
    if (mxCurrentSettings->mpParentWindow)
        CreateController(mxCurrentSettings->mpParentWindow);
    if (!mxController.is())
    {
        endShow();
        return;
    }
    if (!mxController->RunShow(mxCurrentSettings.get()))
        endShow();
}

void SlideShow::StartFullscreenPresentation()
{
    // The show's own top window stands for the full-screen frame and its presentation view.
    mpFullScreenWindow = std::make_unique<WorkWindow>(nullptr, WB_BORDER);
    mpFullScreenWindow->ShowFullScreenMode(true, 0);
    mpFullScreenWindow->SetSizePixel(Size(1024, 768));
    mpFullScreenWindow->SetBackground(Wallpaper(Color(COL_BLACK)));
    mpFullScreenWindow->Show();
    CreateController(mpFullScreenWindow.get());
    if (!mxController->RunShow(mxCurrentSettings.get()))
        endShow();
}

void SlideShow::CreateController(::Window* pParentWindow)
{
    mxController = new SlideshowImpl(this, nullptr, nullptr, mpDoc, pParentWindow);
    mbIsInStartup = false;
}

void SlideShow::endShow()
{
    SolarMutexGuard aGuard;
    mbIsInStartup = false;
    const rtl::Reference<SlideshowImpl> xController = mxController;
    mxController.clear();
    if (xController.is())
        xController->dispose();
    if (mpFullScreenWindow)
    {
        mpFullScreenWindow->ShowFullScreenMode(false, 0);
        mpFullScreenWindow.reset();
    }
}

bool SlideShow::isShowRunning() const
{
    SolarMutexGuard aGuard;
    return mxController.is() && mxController->isEngineRunning();
}

rtl::Reference<SlideshowImpl> SlideShow::getShowController() const
{
    ThrowIfDisposed();
    return mxController;
}

void SlideShow::dispose()
{
    SolarMutexGuard aGuard;
    endShow();
    mpDoc = nullptr;
    mxCurrentSettings.reset();
}

ShowWindow* SlideShow::GetShowWindow() const
{
    return mxController.is() ? mxController->GetShowWindow() : nullptr;
}

sal_Int32 SlideShow::GetShowMode() const
{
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
        if (bPause)
            mxController->pauseShow();
        else
            mxController->resumeShow();
    }
    return true;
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
} // namespace qd
