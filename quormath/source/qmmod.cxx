#include <qmmod.hxx>
#include <view.hxx>

#include <qmconfig.hxx>

#include <appframe/interface.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>

#include <mutex>

QmModule::QmModule() : QfxModule(ResMgr::CreateResMgr("qm")) {}

QmModule::~QmModule() = default;

QmModule* QmModule::Get()
{
    return static_cast<QmModule*>(*GetAppData(QM_APP_DATA_SLOT));
}

QmModule& QmModule::Start()
{
    // Once per process, also when someone has emptied the slot meanwhile.
    static std::once_flag aStarted;
    static QmModule* pStarted = nullptr;
    std::call_once(aStarted,
                   []
                   {
                       pStarted = new QmModule; // lives until the process ends
                       *GetAppData(QM_APP_DATA_SLOT) = pStarted;
                       QmViewShell::GetStaticInterface()->Register(pStarted);
                       RegisterFormulaChildWindows(pStarted);
                   });
    return *pStarted;
}

QmConfig& QmModule::Configuration()
{
    if (!mpConfig)
        mpConfig = std::make_unique<QmConfig>();
    return *mpConfig;
}

QmSymSetManager& QmModule::SymbolSets()
{
    return Configuration().SymbolSetManager();
}

VirtualDevice& QmModule::ScratchDevice()
{
    if (!mpScratchDevice)
    {
        mpScratchDevice = std::make_unique<VirtualDevice>();
        mpScratchDevice->SetMapMode(MapMode(MAP_100TH_MM));
    }
    return *mpScratchDevice;
}

ResId QmResId(sal_uInt32 nId)
{
    return ResId(nId, QmModule::Start().GetResMgr());
}
