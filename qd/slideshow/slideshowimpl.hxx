// The controller of one running slide show: builds the slide list, the show window and the
// view the engine draws into, creates the outside slide-show engine by service name, shows
// slides on demand, turns input into navigation, runs the engine's update loop on the
// toolkit's clock and takes everything down again at its end.
#pragma once

#include <slideshow/slidelist.hxx>
#include <slideshow/slideshowsettings.hxx>

#include <basetools/color.hxx>
#include <basetools/gen.hxx>
#include <basetools/link.hxx>
#include <guikit/timer.hxx>

#include <com/tav/quor/animations/XAnimationNode.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/media/XPlayer.hxx>
#include <com/tav/quor/presentation/XSlideShow.hxx>
#include <com/tav/quor/presentation/XSlideShowController.hxx>
#include <com/tav/quor/presentation/XSlideShowListener.hxx>
#include <cppo/implbase.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ref.hxx>

#include <deque>
#include <map>
#include <memory>

class KeyEvent;
class Menu;
class MouseEvent;
class QdDrawDocument;
class QdPage;
class Window;

class VclWindowEvent;

namespace qd
{
class Window;
class QdNotesDlg;
class QdSetPenColorDlg;
class ShowPaneHider;
class ShowWindow;
class SlideShow;
class SlideShowView;
class SlideShowListenerProxy;
class View;
class ViewShell;

// One shape's click action on the shown slide.
struct WrappedShapeEventImpl
{
    sal_Int32 meClickAction = 0;
    sal_Int32 mnVerb = 0;
    rtl::OUString maStrBookmark;
};

class SlideshowImpl
    : public cppo::WeakImplHelper<com::tav::quor::presentation::XSlideShowController>
{
public:
    enum AnimationMode
    {
        ANIMATIONMODE_SHOW = 0,
        ANIMATIONMODE_PREVIEW = 2
    };

    SlideshowImpl(SlideShow* pPresentation, ViewShell* pViewShell, View* pView,
                  QdDrawDocument* pDoc, ::Window* pParentWindow);
    ~SlideshowImpl() override;

    bool RunShow(const PresentationSettingsEx* pSettings);
    // One slide played once with its effects (the given node, else the slide's own), in the
    // parent window or else in the one the show was made for; false for a master page.
    bool
    RunPreview(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& xDrawPage,
               const com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>&
                   xAnimationNode,
               ::Window* pParent);
    bool RunEngine(
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rProperties);
    // bBackwards: entered by a step back, so shown as its effects leave it
    void DisplayCurrentSlide(bool bBackwards = false);
    void Resize(const Size& rSize);
    void FirstPaint();
    void PaintView();
    // Takes everything down; safe to call twice.
    void dispose();
    bool IsDisposed() const { return mbDisposed; }

    // the show controller's operations
    bool isAlwaysOnTop() override { return maPresSettings.mbAlwaysOnTop; }
    void setAlwaysOnTop(bool bAlwaysOnTop) override;
    bool isMouseVisible() override { return maPresSettings.mbMouseVisible; }
    void setMouseVisible(bool bVisible) override;
    bool isPenUsed() override { return maPresSettings.mbMouseAsPen; }
    // The pen on or off: the engine draws with it while the left button is held.
    void setPenUsed(bool bPenUsed) override;
    sal_Int32 getPenColour() override { return mnUserPaintColor; }
    void setPenColour(sal_Int32 nColour) override;
    bool isEngineRunning() override { return mxShow.is(); }
    sal_Int32 countSlides() override;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>
    slideAt(sal_Int32 nIndex) override;
    void addShowListener(
        const com::tav::quor::orv::Reference<com::tav::quor::presentation::XSlideShowListener>&)
        override;
    void removeShowListener(
        const com::tav::quor::orv::Reference<com::tav::quor::presentation::XSlideShowListener>&)
        override;
    void nextEffect() override;
    void firstSlide() override;
    void nextSlide() override;
    void previousSlide() override;
    void lastSlide() override;
    void jumpToBookmark(const rtl::OUString& rName) override;
    void
    jumpToPage(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>&) override;
    void jumpToIndex(sal_Int32 nIndex) override;
    void stopSoundPlayback() override { stopSound(); }
    void pauseShow() override;
    void resumeShow() override;
    bool isShowPaused() override { return mbIsPaused; }
    void blankToColour(sal_Int32 nColour) override;
    void activateShow() override;
    void deactivateShow() override;
    bool isShowActive() override { return mbActive; }
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage> currentSlide() override;
    sal_Int32 currentSlideIndex() override;
    sal_Int32 nextSlideIndex() override;
    bool showsEndless() override { return maPresSettings.mbEndless; }
    bool showsFullScreen() override { return maPresSettings.mbFullScreen; }
    com::tav::quor::orv::Reference<com::tav::quor::presentation::XSlideShow> getEngine() override
    {
        return mxShow;
    }

    void DisplaySlideIndex(sal_Int32 nIndex);
    void DisplaySlideNumber(sal_Int32 nNumber);
    sal_Int32 GetSlideNumberForBookmark(const rtl::OUString& rName) const;
    sal_Int32 GetCurrentSlideNumber() const;
    sal_Int32 GetFirstSlideNumber() const;
    sal_Int32 GetLastSlideNumber() const;
    bool KeyInput(const KeyEvent& rKEvt);
    void MouseButtonUp(const MouseEvent& rMEvt);
    // A left click on the slide that no shape's click action took (the engine tells the
    // shape's listener while the view hands it the click): the engine leaves advancing to the
    // controller, which advances while clicks advance.
    void ExpectSlideClick() { mbShapeClickTaken = false; }
    void ClickOnSlide();
    void EndPresentation();
    /** The show window is being deleted by its parent (a frame closed under the show): the
        show lets it go and draws no more. */
    void ShowWindowDying(ShowWindow& rWindow);
    // A media key of a remote control or keyboard, as the application's event listener hears
    // it: next effect, blank or resume, previous, first or last slide, or the end.
    void MediaCommand(const VclWindowEvent& rEvent);
    // The notes dialog: opened beside the show, or brought up to the slide shown.
    void ShowNotes();
    void UpdateNotes();
    QdNotesDlg* GetNotesDialog() const { return mpNotesDlg.get(); }
    void RequestUpdate();
    bool IsInputFrozen() const { return mbInputFreeze; }
    sal_Int32 GetAnimationMode() const { return meAnimationMode; }
    ShowWindow* GetShowWindow() const { return mpShowWindow.get(); }
    ViewShell* GetViewShell() const { return mpViewShell; }
    SlideShowView* GetShowView() const { return mxView.get(); }
    sal_Int32 GetRestartPage() const { return mnRestartPageIndex; }
    const std::deque<sal_Int32>& GetHistory() const { return maHistory; }
    const PresentationSettings& GetSettings() const { return maPresSettings; }

    // click actions of the shown slide
    void RegisterShapeEvents(sal_Int32 nSlideNumber);
    void RemoveShapeEvents();
    void RegisterTriggerShapes(sal_Int32 nSlideNumber);
    void ClickShape(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>&);
    void HyperLinkClicked(const rtl::OUString& rUrl);
    void OpenBookmark(const rtl::OUString& rUrl);
    void OpenProgramFile(const rtl::OUString& rBookmark);
    void RunScriptMacro(const rtl::OUString& rBookmark);
    size_t CountShapeEvents() const { return maShapeEventMap.size(); }
    SlideShowListenerProxy* GetListenerProxy() const { return mxListenerProxy.get(); }

private:
    void CreateSlideList(bool bAll, bool bStartWithActualSlide, const rtl::OUString& rPresSlide);
    // A slide list in the mode over the document's slides.
    void MakeSlideController(sal_Int32 nSlideCount, AnimationSlideController::Mode eMode);
    // RunShow over a slide list that is not empty: the show window in the parent, the
    // document's commands restricted, then the engine.
    void StartAtSlideShown(const QdPage& rCurrent, const rtl::OUString& rPresSlide);
    bool StartShowWindowAndEngine();
    // The engine's property that hands it the document, whose pages it draws.
    com::tav::quor::beans::PropertyValue DocumentProperty() const;
    void
    RegisterShapes(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShapes>& xShapes);
    void RecordHistory(sal_Int32 nIndex);
    void DisposeImpl();
    // The open child windows of the document's frame closed while the show runs, and opened
    // again afterwards.
    void HideChildWindows();
    void RestoreChildWindows();
    // The office's automatic saving, off while the show is active.
    void SetAutoSaveState(bool bOn);
    // The tool bars of the frame the show runs in, hidden while it runs in a window of a
    // document opened for viewing only.
    void SetFrameToolbarsVisible(bool bVisible);
    // The document window as it was: its visible area, focus and border.
    void RestoreViewShellWindow();
    // Only the show's commands reach the document while it runs.
    void RestrictDocumentCommands(bool bRestrict);
    void ResumeFirst()
    {
        if (mbIsPaused)
            resumeShow();
    }
    // The sound a shape's click plays, until the next one, the next slide or the show's end.
    void PlaySound(const rtl::OUString& rUrl);
    void stopSound();
    DECL_LINK(UpdateHdl, void*);
    DECL_LINK(ReadyForNextInputHdl, void*);
    DECL_LINK(DeactivateHdl, void*);
    DECL_LINK(EndPresentationHdl, void*);
    DECL_LINK(EventListenerHdl, void*);
    // Escape remembers the slide shown, where the document view goes after the show.
    void RememberRestartPage();
    void PostContextMenu(const Point& rPos);
    DECL_LINK(ContextMenuHdl, void*);
    DECL_LINK(ContextMenuSelectHdl, Menu*);

    com::tav::quor::orv::Reference<com::tav::quor::presentation::XSlideShow> mxShow;
    com::tav::quor::orv::Reference<com::tav::quor::media::XPlayer> mxPlayer;
    rtl::Reference<SlideShowView> mxView;
    Timer maUpdateTimer;
    Timer maInputFreezeTimer;
    Timer maDeactivateTimer;
    View* mpView;
    ViewShell* mpViewShell;
    // Forgets the view shell (and its view) when the frame releases it under a running show.
    class ViewShellWatch;
    std::unique_ptr<ViewShellWatch> mpViewShellWatch;
    QdDrawDocument* mpDoc;
    ::Window* mpParentWindow;
    std::unique_ptr<ShowWindow> mpShowWindow;
    // the view shell's active window before the show window took its place
    qd::Window* mpOldActiveWindow = nullptr;
    // the side panes hidden while the show runs in the document window
    std::unique_ptr<ShowPaneHider> mpPaneHider;
    std::shared_ptr<AnimationSlideController> mpSlideController;
    sal_Int32 mnRestartPageIndex = 0;
    Size maPresSize{-1, -1};
    AnimationMode meAnimationMode = ANIMATIONMODE_SHOW;
    rtl::OUString maCharBuffer;
    bool mbDisposed = false;
    bool mbRehearseTimings = false;
    bool mbIsPaused = false;
    bool mbInputFreeze = false;
    bool mbShapeClickTaken = false;
    bool mbActive = false;
    bool mbAutoSaveWasOn = false;
    // the child windows closed for the show: bit i for the table's entry i, bit 31 the navigator
    sal_uInt32 mnChildMask = 0;
    bool mbEduWasVisible = false;
    PresentationSettings maPresSettings;
    sal_Int32 mnUserPaintColor = 0x00FF00;
    std::map<com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>,
             std::shared_ptr<WrappedShapeEventImpl>>
        maShapeEventMap;
    sal_uInt32 mnEndShowEvent = 0;
    sal_uInt32 mnContextMenuEvent = 0;
    Point maPopupMousePos;
    // whether the show was paused when the menu opened, or blanked through the menu since
    bool mbWasPaused = false;
    std::unique_ptr<QdSetPenColorDlg> mpPenDlg;
    std::unique_ptr<QdNotesDlg> mpNotesDlg;
    SlideShow* mpPresentation;
    rtl::Reference<SlideShowListenerProxy> mxListenerProxy;
    std::deque<sal_Int32> maHistory;
    bool mbHistoryEnabled = true;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage> mxPreviewDrawPage;
    com::tav::quor::orv::Reference<com::tav::quor::animations::XAnimationNode>
        mxPreviewAnimationNode;
};
} // namespace qd
