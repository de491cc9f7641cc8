/*
 * Gives each test its own document, frame, view shell base and graphic view shell, built in that
 * order and released in reverse, because each later object is constructed from earlier ones. The
 * shell is pushed on the frame's dispatcher, so commands reach it by slot number, while clicks go
 * straight to the tab bar as mouse events. Both ways end in settle(), so a test reads the tabs,
 * the view's flags and the document's layers after queued work has run. The dialog scripts,
 * windows and application state are static, and are reset so that no test inherits them.
 */
#pragma once
// A drawing's graphic view shell with its layer tab bar, in a shown frame: the layer commands
// through its dispatcher and clicks on its tabs, with the model and the view to check.
#include "drawediting.hxx"
#include "frameworktesting.hxx"
#include "viewframetest.hxx"

#include <docshell/drawdocshell.hxx>
#include <docmodel/layerundo.hxx>
#include <drawviewsh/graphicviewshell.hxx>
#include <slots/editslots.hxx>
#include <drawviewsh/layertabbar.hxx>
#include <view/view.hxx>
#include <viewshell/viewshellbase.hxx>

#include <appframe/dispatch.hxx>
#include <guikit/dialog.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/items.hxx>
#include <shapekit/svdlayer.hxx>
#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qdtest
{
class DrawingLayersFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override
    {
        // The scripts are static and outlive a fixture, so they are cleared before a test as well
        // as after it.
        ModalScript::Reset();
        DialogScript::Reset();
        mpDocShell = std::make_unique<qd::DrawDocShell>(1, false, DOCUMENT_TYPE_DRAW);
        mpDocShell->InitNew();
        doc().CreateFirstPages();
        doc().StopWorkStartupDelay();
        // The undo stack starts empty, so a test finds only the actions of its own commands there.
        mpDocShell->ClearUndoBuffer();
        mpFrame = qdtest::makeShownFrame(*mpDocShell, Size(640, 480));
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), mpDocShell->GetDoc());
        mpShell = std::make_unique<qd::GraphicViewShell>(mpFrame.get(), *mpBase,
                                                         &mpFrame->GetWindow(), nullptr);
        mpShell->Resize();
        // The window's main view, as the framework makes it: the document works with it.
        mpShell->SetIsMainViewShell(true);
        mpDispatcher = mpFrame->GetDispatcher();
        mpDispatcher->Push(*mpShell);
        mpDispatcher->Flush();
        // A fatal failure here skips the test body, but TearDown still runs; by now all that it
        // touches is set.
        ASSERT_NE(nullptr, tabs());
    }
    void TearDown() override
    {
        // The shell leaves the dispatcher before it is destroyed, as the dispatcher refers to it
        // by address.
        mpDispatcher->Pop(*mpShell);
        mpDispatcher->Flush();
        // Undo actions go while the document they refer to still exists.
        undo().Clear();
        mpShell.reset();
        mpBase.reset();
        mpFrame.reset();
        mpDocShell.reset();
        ModalScript::Reset();
        DialogScript::Reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    QdDrawDocument& doc() { return *mpDocShell->GetDoc(); }
    qd::View& view() { return *mpShell->GetView(); }
    qd::LayerTabBar* tabs() { return mpShell->GetLayerTabControl(); }
    QfxUndoManager& undo() { return *mpDocShell->GetUndoManager(); }
    void settle()
    {
        // Waiting events come first, since handling them may queue commands, which the dispatcher
        // then runs.
        Application::Reschedule(true);
        mpDispatcher->ExecutePending();
    }
    /** The tabs as "id:name", a "-" after a hidden layer's, the current one in brackets. */
    std::string tabTexts()
    {
        std::string s;
        for (sal_uInt16 i = 0; i < tabs()->GetPageCount(); ++i)
        {
            const sal_uInt16 nId = tabs()->GetPageId(i);
            // The dash is added before the brackets: with tab 2 hidden and current, three tabs
            // read "1:A [2:B-] 3:C".
            std::string sTab = std::to_string(nId) + ":" + str(tabs()->GetPageText(nId)) +
                               ((tabs()->GetPageBits(nId) & qd::TPB_SPECIAL) ? "-" : "");
            if (nId == tabs()->GetCurPageId())
                sTab = "[" + sTab + "]";
            s += (s.empty() ? "" : " ") + sTab;
        }
        return s;
    }
    void click(const Point& rPos, sal_uInt16 nModifier = 0)
    {
        // A single left press with no release; a test that needs the release must send it itself.
        tabs()->MouseButtonDown(MouseEvent(rPos, 1, 0, MOUSE_LEFT, nModifier));
        settle();
    }
    void clickTab(sal_uInt16 nId, sal_uInt16 nModifier = 0)
    {
        click(tabs()->GetPageRect(nId).Center(), nModifier);
    }
    QfxDispatchError layerCommand(sal_uInt16 nSlot, std::initializer_list<const QfxPoolItem*> aArgs)
    {
        mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON, aArgs);
        settle();
        return mpDispatcher->GetLastError();
    }
    /** InsertLayer or ModifyLayer as a macro calls them. */
    QfxDispatchError withValues(sal_uInt16 nSlot, const char16_t* pName, bool bVisible,
                                bool bLocked, bool bPrintable)
    {
        // The items live on this stack frame and are passed by address, which holds because
        // layerCommand runs the command before it returns.
        const QfxStringItem aName(qd::ID_VAL_LAYERNAME, rtl::OUString(pName));
        const QfxBoolItem aVisible(qd::ID_VAL_ISVISIBLE, bVisible);
        const QfxBoolItem aLocked(qd::ID_VAL_ISLOCKED, bLocked);
        const QfxBoolItem aPrintable(qd::ID_VAL_ISPRINTABLE, bPrintable);
        return layerCommand(nSlot, {&aName, &aVisible, &aLocked, &aPrintable});
    }
    /** What the view says of the layer: "visible locked printable" as v/l/p or dashes. */
    std::string flags(const char16_t* pName)
    {
        // A visible, unlocked, printable layer gives "v-p".
        const rtl::OUString aName(pName);
        return std::string(view().IsLayerVisible(aName) ? "v" : "-") +
               (view().IsLayerLocked(aName) ? "l" : "-") +
               (view().IsLayerPrintable(aName) ? "p" : "-");
    }
    QdrLayer* layer(const char16_t* pName) { return doc().GetLayerAdmin().GetLayer(pName); }

    // Declared in the order of creation, so that implicit destruction would also run from the
    // shell back to the document shell.
    std::unique_ptr<qd::DrawDocShell> mpDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    std::unique_ptr<qd::GraphicViewShell> mpShell;
    // Not owned: it belongs to mpFrame and is valid only as long as that is.
    QfxDispatcher* mpDispatcher = nullptr;
};
} // namespace qdtest
