/*
 * Gives each test a live outline view to type into. SetUp builds from the document outwards: a
 * document shell with its first pages and an emptied undo history, a shown frame on it, then the
 * base and the outline shell, which goes on the frame's dispatcher. The key, text and command
 * helpers go through that dispatcher, and the key and text ones through the shell's active window
 * too, so they need a finished SetUp. TearDown undoes the chain in reverse.
 */
#pragma once
// An outline view shell over a new presentation's document shell, in a shown frame whose
// dispatcher has the shell pushed; keys go to its window on the toolkit's loop.

#include "viewframetest.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdundo.hxx>
#include <docshell/drawdocshell.hxx>
#include <view/outlineview.hxx>
#include <drawviewsh/outlineviewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>

#include <appframe/dispatch.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace qdtest
{
class OutlineShellFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override
    {
        mpDocShell = std::make_unique<qd::DrawDocShell>(1, false, DOCUMENT_TYPE_IMPRESS);
        mpDocShell->InitNew();
        doc().CreateFirstPages();
        doc().StopWorkStartupDelay();
        // Undo steps left by building the first pages are dropped here, so a test can compare the
        // undo count with zero.
        mpDocShell->ClearUndoBuffer();
        mpFrame = qdtest::makeShownFrame(*mpDocShell, Size(640, 480));
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), mpDocShell->GetDoc());
        mpShell = std::make_unique<qd::OutlineViewShell>(mpFrame.get(), *mpBase,
                                                         &mpFrame->GetWindow(), nullptr);
        mpShell->Resize();
        mpDispatcher = mpFrame->GetDispatcher();
        mpDispatcher->Push(*mpShell);
        mpDispatcher->Flush();
    }
    void TearDown() override
    {
        // The shell leaves the dispatcher while both still exist; the objects then go from the
        // last built to the first.
        mpDispatcher->Pop(*mpShell);
        mpDispatcher->Flush();
        mpShell.reset();
        mpBase.reset();
        mpFrame.reset();
        mpDocShell.reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    QdDrawDocument& doc() { return *mpDocShell->GetDoc(); }
    qd::OutlineView& view() { return *mpShell->GetOutlineView(); }
    QfxUndoManager& undo() { return *mpDocShell->GetUndoManager(); }

    void key(sal_uInt16 nCode, sal_Unicode cChar = 0, sal_uInt16 nModifier = 0)
    {
        pressKey(*mpShell->GetActiveWindow(), *mpDispatcher, nCode, cChar, nModifier);
    }
    void type(const char* pText) { typeKeys(*mpShell->GetActiveWindow(), *mpDispatcher, pText); }
    void settle() { settleLoop(*mpDispatcher); }
    QfxDispatchError run(const char16_t* pCommand) { return runCommand(*mpDispatcher, pCommand); }
    std::unique_ptr<qd::DrawDocShell> mpDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    std::unique_ptr<qd::OutlineViewShell> mpShell;
    // Borrowed from mpFrame, so it is of no use once the frame is reset.
    QfxDispatcher* mpDispatcher = nullptr;
};
} // namespace qdtest
