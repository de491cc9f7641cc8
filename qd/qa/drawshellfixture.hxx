#pragma once

// A draw view shell on the first slide of a new presentation, in a shown frame whose
// dispatcher has the shell pushed; the document's undo actions go to one undo manager.

#include "viewframetest.hxx"

#include <drawviewsh/drawviewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdundo.hxx>

#include <appframe/dispatch.hxx>
#include <guikit/svapp.hxx>
#include <uitools/transfer.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace qdtest
{
class DrawShellFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { useModuleResources(); }
    void SetUp() override
    {
        // The document shell's undo manager, which the document's actions go to.
        maDoc.SetQdrUndoManager(&maUndoManager);
        maDocShell.SetUndoManager(&maUndoManager);
        maDoc.CreateFirstPages();
        maDoc.StopWorkStartupDelay();
        mpFrame = makeShownFrame(maDocShell, Size(500, 400));
        ::Window* pPane = new ::Window(&mpFrame->GetWindow());
        pPane->SetPosSizePixel(Point(0, 0), Size(500, 400));
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), &maDoc);
        mpShell = std::make_unique<qd::DrawViewShell>(mpFrame.get(), pPane, *mpBase, PK_STANDARD);
        mpShell->Resize();
        mpDispatcher = mpFrame->GetDispatcher();
        mpDispatcher->Push(*mpShell);
        mpDispatcher->Flush();
    }
    void TearDown() override
    {
        // A drag the test left under way ends with it, as a released mouse would end it.
        TransferableHelper::DropRunningDrag(nullptr, Point(), DND_ACTION_NONE);
        if (mpShell)
            mpDispatcher->Pop(*mpShell);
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
    QfxDispatchError run(const char16_t* pCommand)
    {
        mpDispatcher->Execute(rtl::OUString(pCommand), QFX_CALLMODE_SYNCHRON);
        return mpDispatcher->GetLastError();
    }

    qd::UndoManager maUndoManager;
    QdDrawDocument maDoc{DOCUMENT_TYPE_IMPRESS};
    QfxObjectShell maDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    std::unique_ptr<qd::DrawViewShell> mpShell;
    QfxDispatcher* mpDispatcher = nullptr;
};
} // namespace qdtest
