#include <qdmod.hxx>

#include <DrawDocShell.hxx>
#include <QdGlobalResourceContainer.hxx>
#include <optsitem.hxx>

#include <basetools/resmgr.hxx>
#include <itemstore/hint.hxx>

TYPEINIT1(QdModule, QfxModule);

QdModule::QdModule(ResMgr* pResMgr)
    : QfxModule(pResMgr), mpResourceContainer(new qd::QdGlobalResourceContainer)
{
}

QdModule::~QdModule() = default;

QdOptions* QdModule::GetOptionsOfDocType(sal_Int32 nDocType)
{
    if (nDocType == 0)
    {
        if (!mpImpressOptions)
            mpImpressOptions.reset(new QdOptions(QD_OPTION_PRESENTATION));
        return mpImpressOptions.get();
    }
    if (nDocType == 1)
    {
        if (!mpDrawOptions)
            mpDrawOptions.reset(new QdOptions(QD_OPTION_DRAW));
        return mpDrawOptions.get();
    }
    return nullptr;
}

void QdModule::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    const auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint);
    if (pSimple && pSimple->GetId() == 0x40)
    {
        mpImpressOptions.reset();
        mpDrawOptions.reset();
    }
}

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
    {
        *pSlot = new QdModule(ResMgr::CreateResMgr("qd"));
        // Bookmark files are read through the document shell's filters, unless the host
        // installed a loader of its own.
        if (!QdDrawDocument::HasBookmarkDocumentLoader())
            QdDrawDocument::SetBookmarkDocumentLoader(&DrawDocShell::LoadBookmarkDocument);
    }
    return QdModule::Get();
}

void ExitModuleObject()
{
    QfxModule** pSlot = GetAppData(QD_APPDATA_SLOT);
    delete *pSlot;
    *pSlot = nullptr;
}
} // namespace qd
