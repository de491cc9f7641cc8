// The slide sorter: its model, view and controller made in order, its windows taken from the view
// shell or made, and its end.

#include <slidesorter/slidesorter.hxx>

#include <slidesorter/controller/properties.hxx>
#include <slidesorter/controller/scrollbarhandler.hxx>
#include <slidesorter/controller/slidesortercontroller.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/view/slidesorterview.hxx>

#include <docmodel/drawdoc.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>

#include <awtbridge/accwindow.hxx>
#include <guikit/event.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/svapp.hxx>

namespace qd::slidesorter
{
/** The window the slide sorter paints into when no view shell brings one: its input goes to
    the current function, and is dropped without one. */
class SlideSorter::ContentWindow : public qd::Window
{
public:
    // The window holds a plain reference to the slide sorter, which owns the window through a
    // shared pointer. A shared pointer in this direction too would form a cycle that never frees
    // either object.
    ContentWindow(::Window& rParent, SlideSorter& rSlideSorter)
        : qd::Window(&rParent), mrSlideSorter(rSlideSorter)
    {
    }
    void SetCurrentFunction(const FunctionReference& rpFunction) { mpCurrentFunction = rpFunction; }
    void KeyInput(const KeyEvent& rEvent) override
    {
        if (mpCurrentFunction)
            mpCurrentFunction->KeyInput(rEvent);
    }
    void MouseMove(const MouseEvent& rEvent) override
    {
        if (mpCurrentFunction)
            mpCurrentFunction->MouseMove(rEvent);
    }
    void MouseButtonUp(const MouseEvent& rEvent) override
    {
        if (mpCurrentFunction)
            mpCurrentFunction->MouseButtonUp(rEvent);
    }
    void MouseButtonDown(const MouseEvent& rEvent) override
    {
        if (mpCurrentFunction)
            mpCurrentFunction->MouseButtonDown(rEvent);
    }
    void Command(const CommandEvent& rEvent) override
    {
        if (mpCurrentFunction)
            mpCurrentFunction->Command(rEvent);
    }
    // Painting does not pass through the current function. It goes to SlideSorter::Paint, which
    // hands the rectangle to the controller together with the content window and does nothing
    // while there is no controller.
    void Paint(const Rectangle& rRect) override { mrSlideSorter.Paint(rRect); }
    long Notify(NotifyEvent&) override { return 0; }

private:
    SlideSorter& mrSlideSorter;
    // Empty until SlideSorter::SetCurrentFunction stores a function here, which happens only when
    // the slide sorter has no view shell. The slide sorter's destructor empties it again before it
    // deletes the controller.
    FunctionReference mpCurrentFunction;
};

std::shared_ptr<SlideSorter>
SlideSorter::CreateSlideSorter(ViewShell& rViewShell,
                               const std::shared_ptr<qd::Window>& rpContentWindow,
                               const std::shared_ptr<ScrollBar>& rpHorizontalScrollBar,
                               const std::shared_ptr<ScrollBar>& rpVerticalScrollBar,
                               const std::shared_ptr<ScrollBarBox>& rpScrollBarFiller)
{
    // The constructor is protected, so std::make_shared could not call it; this static member can
    // use new directly.
    std::shared_ptr<SlideSorter> pSlideSorter(
        new SlideSorter(&rViewShell, &rViewShell.GetViewShellBase(), rpContentWindow,
                        rpHorizontalScrollBar, rpVerticalScrollBar, rpScrollBarFiller));
    pSlideSorter->Init();
    return pSlideSorter;
}

std::shared_ptr<SlideSorter>
SlideSorter::CreateSlideSorter(ViewShellBase& rBase, ViewShell* pViewShell, ::Window& rParentWindow)
{
    std::shared_ptr<SlideSorter> pSlideSorter(
        new SlideSorter(pViewShell, &rBase, nullptr, nullptr, nullptr, nullptr));
    // The window needs a finished SlideSorter to refer to, so it is made after the object. It must
    // also be in place before Init, because CreateView passes the content window's pointer to the
    // view and Init sets up the scroll bars.
    auto pContentWindow = std::make_shared<ContentWindow>(rParentWindow, *pSlideSorter);
    pSlideSorter->mpContentWindow = pContentWindow;
    pSlideSorter->mpHorizontalScrollBar =
        std::make_shared<ScrollBar>(&rParentWindow, WB_HORZ | WB_DRAG);
    pSlideSorter->mpVerticalScrollBar =
        std::make_shared<ScrollBar>(&rParentWindow, WB_VERT | WB_DRAG);
    pSlideSorter->mpScrollBarFiller = std::make_shared<ScrollBarBox>(&rParentWindow);
    pSlideSorter->Init();
    return pSlideSorter;
}

// Asks the document for its model first and falls back to the document shell's model. The result
// is an empty reference for a null document, or when neither source has a model.
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
SlideSorter::DocumentModelOf(QdDrawDocument* pDocument)
{
    if (!pDocument)
        return {};
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> xModel =
        pDocument->getOrvModel();
    if (!xModel.is() && pDocument->GetDocSh())
        xModel = pDocument->GetDocSh()->GetModel();
    return xModel;
}

// Only stores what it is given, and the windows may be null here. The model, view and controller
// are left to Init, since they are made through virtual methods and a virtual call from a
// constructor would not reach an override in a derived class.
SlideSorter::SlideSorter(ViewShell* pViewShell, ViewShellBase* pBase,
                         std::shared_ptr<qd::Window> pContentWindow,
                         std::shared_ptr<ScrollBar> pHorizontalScrollBar,
                         std::shared_ptr<ScrollBar> pVerticalScrollBar,
                         std::shared_ptr<ScrollBarBox> pScrollBarFiller)
    : mpProperties(std::make_shared<controller::Properties>()), mpViewShell(pViewShell),
      mpViewShellBase(pBase), mpContentWindow(std::move(pContentWindow)),
      mpHorizontalScrollBar(std::move(pHorizontalScrollBar)),
      mpVerticalScrollBar(std::move(pVerticalScrollBar)),
      mpScrollBarFiller(std::move(pScrollBarFiller))
{
}

SlideSorter::~SlideSorter()
{
    // The accessible view listens to the controller and the view: it goes before them.
    if (mpContentWindow)
        awtbridge::ClearWindowAccessible(mpContentWindow.get());
    // The application's listener link points into the controller, so it has to be removed while
    // the controller still exists.
    ReleaseListeners();
    if (auto* pContent = dynamic_cast<ContentWindow*>(mpContentWindow.get()))
        pContent->SetCurrentFunction({});
    // The explicit order matters. The controller is declared before the model and the view, so
    // implicit destruction would remove it last, after the objects it works with. Here the
    // controller goes first, then the view, which refers to the model, and then the model; the
    // windows follow.
    mpController.reset();
    mpView.reset();
    mpModel.reset();
    mpHorizontalScrollBar.reset();
    mpVerticalScrollBar.reset();
    mpScrollBarFiller.reset();
    mpContentWindow.reset();
}

// Runs once, from the two factory methods, after the windows have been assigned. It builds the
// three parts, connects the listeners and then prepares the content window, if there is one.
void SlideSorter::Init()
{
    CreateModelViewController();
    SetupListeners();
    if (mpContentWindow)
    {
        mpContentWindow->SetBackground();
        mpContentWindow->SetViewOrigin(Point(0, 0));
        mpContentWindow->SetCenterAllowed(false);
        // The window stays hidden while the controls are set up and appears only when they are
        // ready.
        mpContentWindow->Hide();
        SetupControls();
        mpContentWindow->Show();
    }
    // Set as the last step, so IsValid answers true only after everything above has run.
    // SlideSorterService uses it to decide whether its calls may reach this object.
    mbIsValid = true;
}

// The order follows the dependencies: the view's constructor takes the model, and the controller's
// takes the whole slide sorter.
void SlideSorter::CreateModelViewController()
{
    mpModel = CreateModel();
    mpView = CreateView();
    mpController = CreateController();
    // The model gets its page list before the controller's Init, so that Init already finds the
    // pages.
    if (mpModel)
        mpModel->UpdatePageList(DocumentModelOf(mpModel->GetDocument()));
    if (mpController)
        mpController->Init();
}

std::unique_ptr<model::SlideSorterModel> SlideSorter::CreateModel()
{
    if (!mpViewShellBase)
        return nullptr;
    return std::make_unique<model::SlideSorterModel>(mpViewShellBase->GetDocument());
}

std::unique_ptr<view::SlideSorterView> SlideSorter::CreateView()
{
    return std::make_unique<view::SlideSorterView>(*mpModel, mpProperties, mpContentWindow.get());
}

std::unique_ptr<controller::SlideSorterController> SlideSorter::CreateController()
{
    return std::make_unique<controller::SlideSorterController>(*this);
}

void SlideSorter::SetupControls()
{
    if (mpVerticalScrollBar)
        mpVerticalScrollBar->Show();
}

// The application's listeners hear every window's events too, the content window's and its
// parent's among them: one registration there serves all three.
void SlideSorter::SetupListeners()
{
    if (!mpController)
        return;
    Application::AddEventListener(
        LINK(mpController.get(), controller::SlideSorterController, WindowEventHandler));
    mpController->GetScrollBarHandler().Connect();
}

// Undoes SetupListeners in reverse order. The link must name the same controller and handler as
// the registration, so this has to run before the controller is replaced or deleted.
void SlideSorter::ReleaseListeners()
{
    if (!mpController)
        return;
    mpController->GetScrollBarHandler().Disconnect();
    Application::RemoveEventListener(
        LINK(mpController.get(), controller::SlideSorterController, WindowEventHandler));
}

// An empty size or a missing controller returns before anything changes, so the layout stays
// pending. A call with 300 x 0 leaves IsLayoutPending true; a later one with 300 x 200 does the
// layout and clears it.
void SlideSorter::ArrangeGUIElements(const Point& rOffset, const Size& rSize)
{
    if (rSize.Width() <= 0 || rSize.Height() <= 0 || !mpController)
        return;
    // Output is off while the controller rearranges the area, so half-finished layouts are not
    // drawn.
    if (mpContentWindow)
        mpContentWindow->EnableOutput(false);
    mpController->SetAvailableArea(Rectangle(rOffset, rSize));
    if (mpContentWindow)
        mpContentWindow->EnableOutput(true);
    mbLayoutPending = false;
}

// The listeners are taken off before the move and put back afterwards, so the controller does not
// react to window events caused by the move itself.
bool SlideSorter::RelocateToWindow(::Window* pParentWindow)
{
    ReleaseListeners();
    // The qualified name calls ViewShell's own implementation and bypasses virtual dispatch, so an
    // override in a derived shell is not entered from here.
    if (mpViewShell)
        mpViewShell->ViewShell::MoveToParentWindow(pParentWindow);
    SetupControls();
    SetupListeners();
    if (mpContentWindow)
    {
        mpContentWindow->Hide();
        mpContentWindow->Show();
    }
    return true;
}

void SlideSorter::Paint(const Rectangle& rRepaintArea)
{
    if (mpController)
        mpController->Paint(rRepaintArea, GetContentWindow());
}

// A hidden bar takes no room. With only a vertical bar visible whose optimal width is 16, nRight
// becomes 16 and nBottom keeps its initial value.
BorderPixel SlideSorter::GetBorder() const
{
    BorderPixel aBorder;
    if (mpVerticalScrollBar && mpVerticalScrollBar->IsVisible())
        aBorder.nRight = mpVerticalScrollBar->GetOptimalSize().Width();
    if (mpHorizontalScrollBar && mpHorizontalScrollBar->IsVisible())
        aBorder.nBottom = mpHorizontalScrollBar->GetOptimalSize().Height();
    return aBorder;
}

// A view shell takes precedence even when the slide sorter made its own content window. The
// function goes to that window only without a shell, and the cast fails harmlessly for a window
// that came from elsewhere.
void SlideSorter::SetCurrentFunction(const FunctionReference& rpFunction)
{
    if (mpViewShell)
    {
        mpViewShell->SetCurrentFunction(rpFunction);
        mpViewShell->SetOldFunction(rpFunction);
    }
    else if (auto* pContent = dynamic_cast<ContentWindow*>(mpContentWindow.get()))
        pContent->SetCurrentFunction(rpFunction);
}
} // namespace qd::slidesorter
