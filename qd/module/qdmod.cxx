#include <qdmod.hxx>

#include <basetools/resmgr.hxx>

TYPEINIT1(QdModule, QfxModule);

QdModule::QdModule(ResMgr* resMgr) : QfxModule(resMgr) {}

QdModule::~QdModule() = default;

QdModule* QdModule::Get()
{
    QfxModule* module = *GetAppData(QD_APPDATA_SLOT);
    return module && module->IsA(QdModule::StaticType()) ? static_cast<QdModule*>(module) : nullptr;
}

namespace qd
{
QdModule* InitModuleObject()
{
    QfxModule** slot = GetAppData(QD_APPDATA_SLOT);
    if (!*slot)
        *slot = new QdModule(ResMgr::CreateResMgr("qd"));
    return QdModule::Get();
}

void ExitModuleObject()
{
    QfxModule** slot = GetAppData(QD_APPDATA_SLOT);
    delete *slot;
    *slot = nullptr;
}
} // namespace qd
