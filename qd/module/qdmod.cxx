#include <qdmod.hxx>

#include <QdGlobalResourceContainer.hxx>

#include <basetools/resmgr.hxx>

TYPEINIT1(QdModule, QfxModule);

QdModule::QdModule(ResMgr* pResMgr)
    : QfxModule(pResMgr), mpResourceContainer(new qd::QdGlobalResourceContainer)
{
}

QdModule::~QdModule() = default;

QdModule* QdModule::Get()
{
    QfxModule* pModule = *GetAppData(QD_APPDATA_SLOT);
    return pModule && pModule->IsA(QdModule::StaticType()) ? static_cast<QdModule*>(pModule)
                                                           : nullptr;
}

namespace qd
{
QdModule* InitModuleObject()
{
    QfxModule** pSlot = GetAppData(QD_APPDATA_SLOT);
    if (!*pSlot)
        *pSlot = new QdModule(ResMgr::CreateResMgr("qd"));
    return QdModule::Get();
}

void ExitModuleObject()
{
    QfxModule** pSlot = GetAppData(QD_APPDATA_SLOT);
    delete *pSlot;
    *pSlot = nullptr;
}
} // namespace qd
