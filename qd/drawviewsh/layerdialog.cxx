// The layer dialog child window, its registration with the module, and its layer tabs kept on the
// main draw view shell.

#include <drawviewsh/layerdialog.hxx>

#include <drawviewsh/drawviewshell.hxx>
#include <drawviewsh/layertabbar.hxx>
#include <modulebase/modulechildwindows.hxx>
#include <modulebase/qdresid.hxx>
#include <viewshell/eventmultiplexer.hxx>
#include <viewshell/viewshellbase.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>

namespace qd
{
namespace
{
// The tabs' height and the docked dialog's width, in pixels.
constexpr long TAB_BAR_HEIGHT = 17, DIALOG_WIDTH = 300;
constexpr sal_uInt16 STR_LAYER_DIALOG_TITLE = 20249;

// Walks from the bindings over the dispatcher and its frame to the base, and gives null as soon as
// one link is missing. The dialog then has no base and stays without tabs.
ViewShellBase* baseOf(QfxBindings* pBindings)
{
    QfxDispatcher* pDispatcher = pBindings ? pBindings->GetDispatcher() : nullptr;
    QfxViewFrame* pFrame = pDispatcher ? pDispatcher->GetFrame() : nullptr;
    return pFrame ? ViewShellBase::GetViewShellBase(pFrame->GetViewShell()) : nullptr;
}

QfxChildWindow* createLayerDialog(::Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                                  QfxChildWinInfo*)
{
    return new LayerDialogWrapper(pParent, nId, pBindings);
}
} // namespace

// Listens for main views coming and going, then connects to the one that may already be there.
// Without a base or a multiplexer no events arrive.
LayerDialogContent::LayerDialogContent(::Window* pParent, QfxBindings* pBindings,
                                       ViewShellBase* pBase)
    : PaneDockingWindow(pParent, pBindings, LayerDialogChildWindow::ID, rtl::OUString(u"Layer")),
      mpBase(pBase)
{
    SetDockingSize(Size(DIALOG_WIDTH, 0));
    if (mpBase)
        if (std::shared_ptr<tools::EventMultiplexer> pMultiplexer = mpBase->GetEventMultiplexer())
            pMultiplexer->AddEventListener(LINK(this, LayerDialogContent, EventMultiplexerListener),
                                           tools::EventMultiplexerEvent::EventMainViewAdded |
                                               tools::EventMultiplexerEvent::EventMainViewRemoved);
    Connect();
}

// The listener goes first, so that no event can call Connect on a dialog being destroyed.
// Disconnect then makes the shell forget the tabs before they are deleted.
LayerDialogContent::~LayerDialogContent()
{
    if (mpBase)
        if (std::shared_ptr<tools::EventMultiplexer> pMultiplexer = mpBase->GetEventMultiplexer())
            pMultiplexer->RemoveEventListener(
                LINK(this, LayerDialogContent, EventMultiplexerListener));
    Disconnect();
}

// Drops the old tabs first, so it can run again while some exist. A main view shell of another
// type leaves the dialog empty until the next EventMainViewAdded.
void LayerDialogContent::Connect()
{
    Disconnect();
    auto* pShell =
        mpBase ? dynamic_cast<DrawViewShell*>(mpBase->GetMainViewShell().get()) : nullptr;
    if (!pShell)
        return;
    mpShell = pShell;
    mpLayerTabBar = std::make_unique<LayerTabBar>(*pShell, GetContentWindow());
    // the shell lets go of the tabs when it goes before the dialog
    pShell->AttachLayerTabBar(mpLayerTabBar.get(), [this] { Disconnect(); });
    mpLayerTabBar->Show();
    // LayerTabBar starts with size 0, so new tabs stay invisible until Resize gives them the
    // content window's width.
    Resize();
}

// The shell is told while the tabs still exist, then the tabs are deleted; the other order would
// leave it a dangling pointer for a moment. With nothing connected this changes nothing.
void LayerDialogContent::Disconnect()
{
    if (mpShell)
        mpShell->AttachLayerTabBar(nullptr, {});
    mpShell = nullptr;
    mpLayerTabBar.reset();
}

void LayerDialogContent::Resize()
{
    // The base runs first, because the tabs take their width from the content window afterwards.
    // Resize may also come while there are no tabs.
    PaneDockingWindow::Resize();
    if (mpLayerTabBar)
        mpLayerTabBar->SetPosSizePixel(
            Point(0, 0), Size(GetContentWindow()->GetSizePixel().Width(), TAB_BAR_HEIGHT));
}

IMPL_LINK(LayerDialogContent, EventMultiplexerListener, void*, pData)
{
    const auto* pEvent = static_cast<const tools::EventMultiplexerEvent*>(pData);
    if (!pEvent)
        return 0;
    if (pEvent->meEventId == tools::EventMultiplexerEvent::EventMainViewRemoved)
        Disconnect();
    else if (pEvent->meEventId == tools::EventMultiplexerEvent::EventMainViewAdded)
        Connect();
    return 0;
}

LayerDialogWrapper::LayerDialogWrapper(::Window* pParent, sal_uInt16 nId, QfxBindings* pBindings)
    : QfxChildWindow(pParent, nId)
{
    SetWindow(new LayerDialogContent(pParent, pBindings, baseOf(pBindings)));
    SetAlignment(QFX_ALIGN_RIGHT);
}

void LayerDialogChildWindow::RegisterChildWindow(bool bVisible, QfxModule* pModule,
                                                 sal_uInt16 nFlags)
{
    QfxChildWindow::RegisterChildWindow(
        bVisible, pModule, QfxChildWinFactory{&createLayerDialog, ID, 0xFFFF, nFlags, {}});
}
} // namespace qd
