// The presentation object of one document: what other code asks to start, end or rehearse a
// slide show. While a show runs it owns the show's controller, which drives the engine; the
// object itself never talks to the engine.
#pragma once

#include <slideshow/slideshowsettings.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <cppo/weak.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ref.hxx>

#include <memory>

class KeyEvent;
class QdDrawDocument;
class WorkWindow;

namespace qd
{
class ShowWindow;
class SlideshowImpl;

class SlideShow : public cppo::OWeakObject
{
public:
    // The document's slide show object, made on first demand and kept as long as the document
    // lives; empty without a document.
    static rtl::Reference<SlideShow> GetSlideShowOfDocument(QdDrawDocument* pDoc);
    // A new object for the document (the document keeps the one its lookup makes).
    static rtl::Reference<SlideShow> Create(QdDrawDocument* pDoc);
    // The document is going: its show ends and its object is disposed.
    static void DocumentDying(QdDrawDocument* pDoc);

    // the presentation interface; all but endShow and isShowRunning throw a
    // DisposedException once the document has gone
    void startShow();
    void endShow();
    void rehearseShow();
    void startShowWithArguments(
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArguments);
    bool isShowRunning() const;
    rtl::Reference<SlideshowImpl> getShowController() const;
    void dispose();
    bool IsDisposed() const { return mpDoc == nullptr; }

    ShowWindow* GetShowWindow() const;
    sal_Int32 GetShowMode() const;
    void JumpToSlideIndex(sal_Int32 nIndex);
    void JumpToSlideNumber(sal_Int32 nNumber);
    sal_Int32 GetCurrentSlideNumber() const;
    sal_Int32 GetCurrentSlideIndex() const;
    void JumpToBookmark(const rtl::OUString& rName);
    bool IsFullScreen() const;
    bool KeyInput(const KeyEvent& rKEvt);
    void Paint();
    bool Pause(bool bPause);
    sal_Int32 GetFirstSlideNumber() const;
    sal_Int32 GetLastSlideNumber() const;
    bool IsEndless() const;
    // The top window of a full-screen show; null otherwise.
    WorkWindow* GetFullScreenWindow() const { return mpFullScreenWindow.get(); }

    ~SlideShow() override;

private:
    explicit SlideShow(QdDrawDocument* pDoc);
    void ThrowIfDisposed() const;
    void StartInPlacePresentation();
    void StartFullscreenPresentation();
    void CreateController(::Window* pParentWindow);

    rtl::Reference<SlideshowImpl> mxController;
    bool mbIsInStartup = false;
    QdDrawDocument* mpDoc;
    std::shared_ptr<PresentationSettingsEx> mxCurrentSettings;
    std::unique_ptr<WorkWindow> mpFullScreenWindow;
};
} // namespace qd
