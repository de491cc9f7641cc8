// The formula module: its interface, state, and the configuration, symbols and resources it owns.
#include <qmmod.hxx>
#include <view.hxx>

#include <docsh.hxx>
#include <editwin.hxx>
#include <fmtdialogs.hxx>
#include <qmconfig.hxx>

#include <appframe/docfac.hxx>
#include <appframe/interface.hxx>
#include <appframe/msg.hxx>
#include <appframe/stbctrl.hxx>
#include <appframe/viewfrm.hxx>
#include <appframe/xmlsecctrl.hxx>
#include <guikit/status.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/stbctrls.hxx>
#include <uitools/colorcfg.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>

#include <iterator>
#include <mutex>

namespace
{
QfxItemTypeInfo aModuleVoidType{nullptr, 0, nullptr};
QfxItemTypeInfo aModuleStringType{nullptr, 0, nullptr};

// The cast is unchecked, so this function may serve only slots of the module's own interface,
// where the shell is a QmModule.
void ModuleStateStub(QfxShell* p, QfxItemSet& s)
{
    static_cast<QmModule*>(p)->GetState(s);
}

QfxFormalArgument aModuleArgs[] = {{&aModuleStringType, "FileName", QM_SID_LOADEVENTS}};

QfxSlot aModuleSlots[] = {
    {QM_SID_LOADEVENTS, 32706, QM_SID_LOADEVENTS, 0x304421, 0xFFFF, 0, nullptr, &ModuleStateStub,
     &aModuleVoidType, ".LoadEvents", ".LoadEvents", nullptr, nullptr, &aModuleArgs[0], 1, 0,
     "LoadEvents"},
};
} // namespace

QfxInterface* QmModule::GetStaticInterface()
{
    // The static is initialised by a function so that creating the interface and registering its
    // status bar happen together, once, on the first call.
    static QfxInterface* pInterface = []
    {
        static QfxInterface aInterface("QmModule", 260u, 340, nullptr, aModuleSlots,
                                       sal_uInt16(std::size(aModuleSlots)));
        // Only the id is kept: the module may not exist yet.
        aInterface.RegisterStatusBar(ResId(20816, nullptr));
        return &aInterface;
    }();
    return pInterface;
}

void QmModule::GetState(QfxItemSet& rSet)
{
    // Disabled without any condition, so the slot never shows as available through this state
    // function.
    rSet.DisableItem(QM_SID_LOADEVENTS);
}

QmModule::QmModule()
    : QfxModule(ResMgr::CreateResMgr("qm")),
      maItemPool(rtl::OUString(u"QmModule"), QM_ITEM_PRINTTITLE, QM_ITEM_NOSPACESRIGHT, nullptr)
{
}

QmModule::~QmModule()
{
    // Runs before the members are destroyed, so listening to the colour configuration ends while
    // that object still exists.
    EndListeningAll();
}

// GetAppData gives the address of the slot, and its content is the module. The result is null
// while the slot is empty, so callers have to test it; Start is the way to get a module for
// certain.
QmModule* QmModule::Get()
{
    return static_cast<QmModule*>(*GetAppData(QM_APP_DATA_SLOT));
}

QmModule& QmModule::Start()
{
    // Once per process, also when someone has emptied the slot meanwhile.
    static std::once_flag aStarted;
    // Kept apart from the application slot, so that Start returns the same module whatever the
    // slot holds later.
    static QmModule* pStarted = nullptr;
    // Other threads wait here until the first call is done. Nothing inside may call Start again,
    // not even through QmResId, because re-entering the same flag does not return.
    std::call_once(aStarted,
                   []
                   {
                       QfxObjectFactory& rFactory = FormulaDocumentFactory();
                       pStarted = new QmModule; // lives until the process ends
                       *GetAppData(QM_APP_DATA_SLOT) = pStarted;
                       rFactory.SetDocumentServiceName(
                           rtl::OUString(u"com.tav.quor.formula.FormulaProperties"));
                       GetStaticInterface()->Register(pStarted);
                       QmDocShell::GetStaticInterface()->Register(pStarted);
                       QmViewShell::GetStaticInterface()->Register(pStarted);
                       QmViewShell::RegisterFactory(1);
                       QvxZoomStatusBarControl::RegisterControl(QM_SID_ATTR_ZOOM, pStarted);
                       QvxModifyControl::RegisterControl(QM_SID_TEXTSTATUS, pStarted);
                       QvxUndoRedoControl::RegisterControl(QM_SID_UNDO, pStarted);
                       QvxUndoRedoControl::RegisterControl(QM_SID_REDO, pStarted);
                       XmlSecStatusBarControl::RegisterControl(QM_SID_SIGNATURE, pStarted);
                       RegisterFormulaChildWindows(pStarted);
                   });
    return *pStarted;
}

// Created on first use, so starting the module does not load the settings. The module owns the
// object, and the reference holds as long as the module does.
QmConfig& QmModule::Configuration()
{
    if (!mpConfig)
        mpConfig = std::make_unique<QmConfig>();
    return *mpConfig;
}

// Asking for the symbols also creates the configuration if it does not exist yet.
QmSymSetManager& QmModule::SymbolSets()
{
    return Configuration().SymbolSetManager();
}

// One device is shared by all callers. The map mode is set only at creation, so whoever changes
// it, or the font, passes that change on to the next user.
VirtualDevice& QmModule::ScratchDevice()
{
    if (!mpScratchDevice)
    {
        mpScratchDevice = std::make_unique<VirtualDevice>();
        mpScratchDevice->SetMapMode(MapMode(MAP_100TH_MM));
    }
    return *mpScratchDevice;
}

qvtools::ColorConfig& QmModule::ColourConfiguration()
{
    if (!mpColourConfig)
    {
        // The member is assigned before the views are recoloured, so a view that asks for the
        // colours during that step gets this object instead of starting a second creation.
        mpColourConfig = std::make_unique<qvtools::ColorConfig>();
        RecolourViews();
        StartListening(*mpColourConfig);
    }
    return *mpColourConfig;
}

void QmModule::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    // The cast gives null for hints of other classes, and simple hints with another id are ignored
    // as well.
    const auto* pHint = PtrCast<QfxSimpleHint>(&rHint);
    if (pHint && pHint->GetId() == QVT_HINT_COLORSCHANGED)
        RecolourViews();
}

void QmModule::RecolourViews()
{
    // The walk covers the view frames of the whole application, so views that are not formula
    // views are skipped.
    for (QfxViewFrame* pFrame = QfxViewFrame::GetFirst(); pFrame;
         pFrame = QfxViewFrame::GetNext(*pFrame))
    {
        auto* pView = PtrCast<QmViewShell>(pFrame->GetViewShell());
        if (!pView)
            continue;
        QmGraphicWindow::ApplyDocumentColour(pView->GetGraphicWindow());
        // A view may have no edit window, while its graphic window is taken as present.
        if (QmEditWindow* pEdit = pView->GetEditWindow())
            pEdit->ApplyColorConfig();
    }
}

// Gives null for an id other than the module's options set. The ids in the list are pairs of first
// and last: one range from title to zoom and one holding a single item. The set refers to
// maItemPool, so it must not outlive the module.
std::unique_ptr<QfxItemSet> QmModule::CreateItemSet(sal_uInt16 nId)
{
    if (nId != QM_OPTIONS_SET_ID)
        return nullptr;
    // The print options: size mode, zoom, title, text, frame and the line-end option.
    auto pSet = std::make_unique<QfxItemSet>(
        maItemPool,
        std::initializer_list<sal_uInt16>{QM_ITEM_PRINTTITLE, QM_ITEM_PRINTZOOM,
                                          QM_ITEM_NOSPACESRIGHT, QM_ITEM_NOSPACESRIGHT});
    Configuration().FillOptionItems(*pSet);
    return pSet;
}

// Takes back the set made by CreateItemSet; other ids are ignored.
void QmModule::ApplyItemSet(sal_uInt16 nId, const QfxItemSet& rSet)
{
    if (nId == QM_OPTIONS_SET_ID)
        Configuration().ApplyOptionItems(rSet);
}

QfxTabPage* QmModule::MakeOptionsPage(sal_uInt16 nId, Window* pParent, const QfxItemSet& rSet)
{
    return nId == QM_OPTIONS_PAGE_ID ? QmPrintOptionsTabPage::Create(pParent, rSet) : nullptr;
}

void QmModule::BuildStatusBar(StatusBar& rBar)
{
    rBar.InsertItem(QM_SID_TEXTSTATUS, 300, 9);
    // The width is measured from a sample text in the bar's own font, so the field follows the
    // font size.
    rBar.InsertItem(QM_SID_ATTR_ZOOM, rBar.GetTextWidth(rtl::OUString(u" 100% ")), 10);
    rBar.InsertItem(QM_SID_MODIFYSTATUS, rBar.GetTextWidth(rtl::OUString(u" * ")), 10);
    rBar.InsertItem(QM_SID_SIGNATURE, XmlSecStatusBarControl::GetDefItemWidth(rBar), 128);
    rBar.SetHelpId(QM_SID_SIGNATURE, std::to_string(QM_SID_SIGNATURE));
}

// Goes through Start, not Get, so a resource can be asked for before anything else has created the
// module.
ResId QmResId(sal_uInt32 nId)
{
    return ResId(nId, QmModule::Start().GetResMgr());
}
