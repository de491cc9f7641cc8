// The slide sorter: the owner of its model, view and controller, of the content window and of
// the two scroll bars with their filler box. Other subsystems hold only this object and reach
// the rest through it. It is hosted by a view shell that brings its own windows, or by a host
// without windows (a parent window is then enough).
#pragma once

#include <viewshell/viewshellbase.hxx>
#include <func/fupoor.hxx>

#include <basetools/gen.hxx>
#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Reference.hxx>

#include <memory>

class QdDrawDocument;
class ScrollBar;
class ScrollBarBox;
class Window;

namespace qd
{
class ViewShell;
class Window;
} // namespace qd

namespace qd::slidesorter
{
namespace controller
{
class Properties;
class SlideSorterController;
} // namespace controller
namespace model
{
class SlideSorterModel;
}
namespace view
{
class SlideSorterView;
}

class SlideSorter
{
public:
    /** For a view shell that owns its windows. */
    static std::shared_ptr<SlideSorter>
    CreateSlideSorter(ViewShell& rViewShell, const std::shared_ptr<qd::Window>& rpContentWindow,
                      const std::shared_ptr<ScrollBar>& rpHorizontalScrollBar,
                      const std::shared_ptr<ScrollBar>& rpVerticalScrollBar,
                      const std::shared_ptr<ScrollBarBox>& rpScrollBarFiller);
    /** For a host without windows: they are made as children of the parent window. The view
        shell may be null. */
    static std::shared_ptr<SlideSorter>
    CreateSlideSorter(ViewShellBase& rBase, ViewShell* pViewShell, ::Window& rParentWindow);
    virtual ~SlideSorter();
    /** The component model of the document, whose page collections the model shows. */
    static com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    DocumentModelOf(QdDrawDocument* pDocument);
    SlideSorter(const SlideSorter&) = delete;
    SlideSorter& operator=(const SlideSorter&) = delete;

    bool IsValid() const { return mbIsValid; }
    model::SlideSorterModel& GetModel() const { return *mpModel; }
    view::SlideSorterView& GetView() const { return *mpView; }
    controller::SlideSorterController& GetController() const { return *mpController; }
    const std::shared_ptr<controller::Properties>& GetProperties() const { return mpProperties; }
    ViewShell* GetViewShell() const { return mpViewShell; }
    ViewShellBase* GetViewShellBase() const { return mpViewShellBase; }
    qd::Window* GetContentWindow() const { return mpContentWindow.get(); }
    ScrollBar* GetHorizontalScrollBar() const { return mpHorizontalScrollBar.get(); }
    ScrollBar* GetVerticalScrollBar() const { return mpVerticalScrollBar.get(); }
    ScrollBarBox* GetScrollBarFiller() const { return mpScrollBarFiller.get(); }

    /** Lays the slide sorter out in that rectangle of its parent; nothing for an empty size. */
    void ArrangeGUIElements(const Point& rOffset, const Size& rSize);
    bool IsLayoutPending() const { return mbLayoutPending; }
    /** The view shell moved to another pane. */
    bool RelocateToWindow(::Window* pParentWindow);
    void Paint(const Rectangle& rRepaintArea);
    /** The room the visible scroll bars take on the right and at the bottom. */
    BorderPixel GetBorder() const;
    /** The function takes the content window's input; with a view shell it is the shell's
        current and permanent function. */
    void SetCurrentFunction(const FunctionReference& rpFunction);

protected:
    SlideSorter(ViewShell* pViewShell, ViewShellBase* pBase,
                std::shared_ptr<qd::Window> pContentWindow,
                std::shared_ptr<ScrollBar> pHorizontalScrollBar,
                std::shared_ptr<ScrollBar> pVerticalScrollBar,
                std::shared_ptr<ScrollBarBox> pScrollBarFiller);

    virtual void CreateModelViewController();
    virtual std::unique_ptr<model::SlideSorterModel> CreateModel();
    virtual std::unique_ptr<view::SlideSorterView> CreateView();
    virtual std::unique_ptr<controller::SlideSorterController> CreateController();

private:
    class ContentWindow;

    void Init();
    void SetupControls();
    void SetupListeners();
    void ReleaseListeners();

    bool mbIsValid = false;
    std::shared_ptr<controller::Properties> mpProperties;
    std::unique_ptr<controller::SlideSorterController> mpController;
    std::unique_ptr<model::SlideSorterModel> mpModel;
    std::unique_ptr<view::SlideSorterView> mpView;
    ViewShell* mpViewShell;
    ViewShellBase* mpViewShellBase;
    std::shared_ptr<qd::Window> mpContentWindow;
    std::shared_ptr<ScrollBar> mpHorizontalScrollBar;
    std::shared_ptr<ScrollBar> mpVerticalScrollBar;
    std::shared_ptr<ScrollBarBox> mpScrollBarFiller;
    bool mbLayoutPending = true;
};
} // namespace qd::slidesorter
