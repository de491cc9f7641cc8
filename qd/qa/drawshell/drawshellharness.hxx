#pragma once

// A draw view shell on the first slide of a new presentation, in a shown frame whose
// dispatcher has the shell pushed, and input as a user gives it: posted mouse and key events
// into the frame's window and commands through its dispatcher. The document's undo actions go
// to one undo manager. Tests wrap it in their fixtures; benchmarks use it as it is.

#include "viewframetest.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <func/fupoor.hxx>
#include <view/view.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>

#include <appframe/dispatch.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <uitools/transfer.hxx>

#include <memory>

namespace qdtest
{
class DrawShellHarness
{
public:
    /** Shows the frame with its shell at that size; closeShell undoes it. */
    void openShell(const Size& rSize)
    {
        // The document shell's undo manager, which the document's actions go to.
        maDoc.SetQdrUndoManager(&maUndoManager);
        maDocShell.SetUndoManager(&maUndoManager);
        maDoc.CreateFirstPages();
        maDoc.StopWorkStartupDelay();
        mpFrame = makeShownFrame(maDocShell, rSize);
        ::Window* pPane = new ::Window(&mpFrame->GetWindow());
        pPane->SetPosSizePixel(Point(0, 0), rSize);
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), &maDoc);
        mpShell = std::make_unique<qd::DrawViewShell>(mpFrame.get(), pPane, *mpBase, PK_STANDARD);
        mpShell->Resize();
        mpDispatcher = mpFrame->GetDispatcher();
        mpDispatcher->Push(*mpShell);
        mpDispatcher->Flush();
    }
    void closeShell()
    {
        // A drag the test left under way ends with it, as a released mouse would end it.
        TransferableHelper::DropRunningDrag(nullptr, Point(), DND_ACTION_NONE);
        if (mpShell)
            mpDispatcher->Pop(*mpShell);
        if (mpDispatcher)
            mpDispatcher->Flush();
        mpShell.reset();
        mpBase.reset();
        mpFrame.reset();
        // As the document shell does: its undo actions go before the document they refer to.
        maUndoManager.Clear();
        maDoc.SetQdrUndoManager(nullptr);
        maDocShell.SetUndoManager(nullptr);
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }

    QfxDispatchError run(const char16_t* pCommand) { return runCommand(*mpDispatcher, pCommand); }

    qd::View& view() { return *mpShell->GetView(); }
    /** The page shown: in master mode the master. */
    QdPage& page() { return *mpShell->GetCurrentPage(); }
    qd::Window& win() { return *mpShell->GetActiveWindow(); }
    /** The logical position of a pixel of the view window, as the toolkit maps it. */
    Point logic(const Point& rPixel) { return win().PixelToLogic(rPixel); }

    /** A pixel of the view window as a position of the frame's window, where input arrives. */
    Point top(const Point& rPixel)
    {
        return mpFrame->GetWindow().ScreenToOutputPixel(win().OutputToScreenPixel(rPixel));
    }
    void press(const Point& rPixel, sal_uInt16 nModifier = 0, sal_uInt16 nClicks = 1)
    {
        mpFrame->GetWindow().DispatchMouseButtonDown(
            MouseEvent(top(rPixel), nClicks, 0, MOUSE_LEFT, nModifier));
    }
    void moveTo(const Point& rPixel, sal_uInt16 nModifier = 0)
    {
        mpFrame->GetWindow().DispatchMouseMove(
            MouseEvent(top(rPixel), 0, 0, MOUSE_LEFT, nModifier));
    }
    void release(const Point& rPixel, sal_uInt16 nModifier = 0, sal_uInt16 nClicks = 1)
    {
        mpFrame->GetWindow().DispatchMouseButtonUp(
            MouseEvent(top(rPixel), nClicks, 0, MOUSE_LEFT, nModifier));
        settle();
    }
    void drag(const Point& rFrom, const Point& rTo, sal_uInt16 nModifier = 0)
    {
        press(rFrom, nModifier);
        moveTo(Point((rFrom.X() + rTo.X()) / 2, (rFrom.Y() + rTo.Y()) / 2), nModifier);
        moveTo(rTo, nModifier);
        release(rTo, nModifier);
    }
    void click(const Point& rPixel, sal_uInt16 nModifier = 0)
    {
        press(rPixel, nModifier);
        release(rPixel, nModifier);
    }
    void key(sal_uInt16 nCode, sal_Unicode cChar = 0, sal_uInt16 nModifier = 0)
    {
        pressKey(win(), *mpDispatcher, nCode, cChar, nModifier);
    }
    void type(const char* pText) { typeKeys(win(), *mpDispatcher, pText); }
    /** Posted events and queued commands run. */
    void settle() { settleLoop(*mpDispatcher); }
    sal_uInt16 currentTool() const
    {
        qd::FunctionReference xFunc = mpShell->GetCurrentFunction();
        return xFunc ? xFunc->GetSlotID() : 0;
    }
    QdrObject* obj(sal_uInt32 n) { return page().GetObj(n); }
    sal_uInt32 marked() const { return mpShell->GetView()->GetMarkedObjectList().GetMarkCount(); }

    qd::UndoManager maUndoManager;
    QdDrawDocument maDoc{DOCUMENT_TYPE_IMPRESS};
    QfxObjectShell maDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    std::unique_ptr<qd::DrawViewShell> mpShell;
    QfxDispatcher* mpDispatcher = nullptr;
};
} // namespace qdtest
