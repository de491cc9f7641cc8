// The presentation object of one document: what other code asks to start, end or rehearse a
// slide show. While a show runs it owns the show's controller, which drives the engine; the
// object itself never talks to the engine.
#pragma once

#include <slideshow/slideshowsettings.hxx>

#include <basetools/link.hxx>
#include <comphelper/propertysethelper.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/presentation/XPresentation2.hxx>
#include <cppo/implbase.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ref.hxx>

#include <memory>

class KeyEvent;
class QdDocPreviewShow;
class QfxRequest;
class QfxViewFrame;
class QdDrawDocument;
class Size;

namespace qd
{
class FrameView;
class FullScreenWorkWindow;
class ShowWindow;
class SlideshowImpl;
class View;
class ViewShell;
class ViewShellBase;

class SlideShow : public cppo::WeakImplHelper<com::tav::quor::presentation::XPresentation2,
                                              com::tav::quor::lang::XServiceInfo>,
                  public comphelper::PropertySetHelper
{
public:
    // The document's slide show object, made on first demand and kept as long as the document
    // lives; empty without a document.
    static rtl::Reference<SlideShow> GetSlideShowOfDocument(QdDrawDocument* pDoc);
    // The document's show while it runs; empty otherwise (no show object is made).
    static rtl::Reference<SlideShow> GetRunningSlideShow(QdDrawDocument* pDoc);
    // A frame that goes ends the show that runs in it.
    static void EndShowStartedFrom(const ViewShellBase& rBase);
    // A new object for the document (the document keeps the one its lookup makes).
    static rtl::Reference<SlideShow> Create(QdDrawDocument* pDoc);
    // The display of a full-screen show: the option "Display" less one when it is above 0,
    // else the display access service's default display (the option's value without it).
    static sal_Int32 GetDisplay();
    // The document is going: its show ends and its object is disposed.
    static void DocumentDying(QdDrawDocument* pDoc);
    // The document's shell is going: a show of the document ends, and with it the frame it
    // opened on that shell.
    static void EndShowOfDocument(QdDrawDocument* pDoc);
    // The show object of the base's document, when the document has one; none is made here.
    static rtl::Reference<SlideShow> GetSlideShowOfBase(const ViewShellBase& rBase);
    // Whether the show of the base's document runs.
    static bool IsRunning(const ViewShellBase& rBase);
    // A preview of one slide in the window (see SlideshowImpl::RunPreview) by the show of the
    // base's document; false when it has none.
    static bool StartPreviewOfBase(
        const ViewShellBase& rBase,
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& xDrawPage,
        const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>&
            xAnimationNode,
        ::Window* pParent);
    // A view shell of the base was activated or deactivated as the frame's: the show of its
    // document goes on, or pauses unless the frame comes back at once.
    static void ActivateForBase(ViewShellBase& rBase);
    static void DeactivateForBase(const ViewShellBase& rBase);

    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override;
    void acquire() noexcept override { WeakImplHelper::acquire(); }
    void release() noexcept override { WeakImplHelper::release(); }
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> getTypes() override;

    // the presentation interface; all but endShow and isShowRunning throw a
    // DisposedException once the document has gone, as do the property values
    void startShow() override;
    void endShow() override;
    void rehearseShow() override;
    void startShowWithArguments(
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArguments)
        override;
    bool isShowRunning() override;
    com::tav::quor::orv::Reference<com::tav::quor::presentation::XSlideShowController>
    getShowController() override;
    // The running show's controller itself; empty while no show runs.
    rtl::Reference<SlideshowImpl> GetController() const;
    void dispose();

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
    bool IsDisposed() const { return mpDoc == nullptr; }
    /** The document shown; null once disposed. */
    QdDrawDocument* GetDocument() const { return mpDoc; }

    ShowWindow* GetShowWindow() const;
    sal_Int32 GetShowMode() const;
    void JumpToSlideIndex(sal_Int32 nIndex);
    void JumpToSlideNumber(sal_Int32 nNumber);
    sal_Int32 GetCurrentSlideNumber() const;
    sal_Int32 GetCurrentSlideIndex() const;
    void JumpToBookmark(const rtl::OUString& rName);
    bool IsFullScreen() const;
    bool IsAlwaysOnTop() const;
    // Starts the preview of one slide, as the start arguments "Preview", "FirstPage",
    // "AnimationNode" and "ParentWindow" ask for it; true.
    bool StartPreview(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& xDrawPage,
        const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>&
            xAnimationNode,
        ::Window* pParent);
    // The preview of one slide's transition in the window, without any frame of the document;
    // false when none starts.
    bool StartPreviewInWindow(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& xDrawPage,
        ::Window& rParent);
    // The document preview control's show (`QdDocPreviewWin::SetShowMaker`): a show object of
    // the document's own, disposed with the maker's answer.
    static std::unique_ptr<QdDocPreviewShow> MakeDocPreviewShow(QdDrawDocument& rDoc);
    // The window the show runs in has that size now.
    void Resize(const Size& rSizePixel);
    // Whether the show runs in a full-screen frame of its own, started from that base.
    bool IsFullScreenShowOfBase(const ViewShellBase& rBase) const;
    // A view of the base became active: the full-screen frame's view starts the show waiting
    // for it; a running show is activated.
    void Activate(ViewShellBase& rBase);
    // The controller's deferred deactivation; only while a controller exists.
    void Deactivate();
    bool KeyInput(const KeyEvent& rKEvt);
    void Paint();
    bool Pause(bool bPause);
    sal_Int32 GetFirstSlideNumber() const;
    sal_Int32 GetLastSlideNumber() const;
    bool IsEndless() const;
    bool IsPenActive() const;
    // The navigator's pen, page and object commands while this show runs.
    void ExecuteNavigatorCommand(const QfxRequest& rReq);
    // The top window of a full-screen show, which holds its frame; null otherwise.
    FullScreenWorkWindow* GetFullScreenWindow() const;
    // The view shell base of the full-screen show's frame; null otherwise.
    ViewShellBase* GetFullScreenViewShellBase() const { return mpFullScreenViewShellBase; }

    ~SlideShow() override;

protected:
    // The document's show settings; a refused value leaves every setting as it was.
    void ApplyPropertyValues(const comphelper::PropertyMapEntries& rEntries,
                             const com::tav::quor::orv::Any* pValues) override;
    void ReadPropertyValues(const comphelper::PropertyMapEntries& rEntries,
                            com::tav::quor::orv::Any* pValues) override;

private:
    explicit SlideShow(QdDrawDocument* pDoc);
    void ThrowIfDisposed() const;
    void StartInPlacePresentation();
    void StartFullscreenPresentation();
    void CreateController(ViewShell* pViewShell, View* pView, ::Window* pParentWindow);
    // The start that waited for the frame to show the slide view goes on.
    DECL_LINK(StartInPlaceHdl, void*);
    void ReturnToViewBeforeShow(ViewShellBase& rBase, ViewShell& rShell);
    // The frame of this document the show starts from: the current one, else the first.
    ViewShellBase* FindViewShellBase() const;

    rtl::Reference<SlideshowImpl> mxController;
    bool mbIsInStartup = false;
    sal_uInt32 mnStartEvent = 0;
    QdDrawDocument* mpDoc;
    std::shared_ptr<PresentationSettingsEx> mxCurrentSettings;
    // the hidden frame of a full-screen show, in its work window, with its view's base
    QfxViewFrame* mpFullScreenFrame = nullptr;
    ViewShellBase* mpFullScreenViewShellBase = nullptr;
    // the frame view the full-screen frame's view starts from, until that view takes it
    std::unique_ptr<FrameView> mpFullScreenFrameView;
    // the frame the show was started from, while the show runs
    ViewShellBase* mpCurrentViewShellBase = nullptr;
};
} // namespace qd
