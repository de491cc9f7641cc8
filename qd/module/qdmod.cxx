// The presentation module object: its interface, options per document type, the option storage
// file, the search item, the format paintbrush and bookmark loading.

#include <module/qdmod.hxx>

#include <modulebase/moduleservices.hxx>

#include <docshell/drawdocshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <viewshell/viewshellbasekinds.hxx>
#include <modulebase/qdglobalresourcecontainer.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshell.hxx>
#include <view/docprev.hxx>
#include <view/formatclipboard.hxx>
#include <slideshow/slideshow.hxx>
#include <modulebase/optsitem.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <modulebase/qdresid.hxx>
#include <navigator/navigatortree.hxx>
#include <slots/slottable.hxx>

#include <appframe/bindings.hxx>
#include <appframe/docfac.hxx>
#include <appframe/errorhandler.hxx>
#include <appframe/interface.hxx>
#include <appframe/srchitem.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/virdev.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/numformat.hxx>
#include <itemstore/moduleoptions.hxx>

#include <basetools/resmgr.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/items.hxx>
#include <basetools/errcode.hxx>
#include <basetools/urlobj.hxx>
#include <itemstore/pathoptions.hxx>
#include <storagekit/storage.hxx>
#include <storagekit/storageerror.hxx>
#include <shapekit/obj3d.hxx>
#include <osl/filecontents.hxx>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <vector>

TYPEINIT1(QdModule, QfxModule);

QdModule::QdModule(ResMgr* pResMgr)
    : QfxModule(pResMgr), mpResourceContainer(new qd::QdGlobalResourceContainer)
{
    SetName(u"QuorDraw");
    mpVirtualRefDevice = std::make_unique<VirtualDevice>(0);
    mpVirtualRefDevice->SetMapMode(MapMode(MAP_100TH_MM));
    mpSearchItem = std::make_unique<QvxSearchItem>(10291);
    mpSearchItem->SetAppFlag(QVX_SEARCHAPP_DRAW);
    mpE3dFactory = std::make_unique<E3dObjFactory>();
    // The dialog library's insert dialog lists a file through the navigator's tree.
    SetFileContentsListMaker(&qd::QdPageObjsTLB::MakeFileContentsList);
    // A code of the module is named by the error resource, which says it in one text.
    mpErrorHandler = std::make_unique<QfxErrorHandler>(
        QD_ERRCODE_FIRST, QD_ERRCODE_LAST,
        [](ErrCode nCode)
        {
            char aCode[16];
            std::snprintf(aCode, sizeof aCode, "0x%X", unsigned(nCode & ~ERRCODE_WARNING_MASK));
            return QdResId(QD_ERROR_TEXTS)
                .toString()
                .replaceAll(u"$(CODE)", rtl::OUString::createFromAscii(aCode));
        });
}

void QdModule::SetSearchItem(const QvxSearchItem& rItem)
{
    mpSearchItem.reset(static_cast<QvxSearchItem*>(rItem.Clone()));
}

QdModule::~QdModule()
{
    RemoveApplicationEventListener();
    StoreOptionStorage();
}

namespace
{
QfxInterface* pModuleInterface = nullptr;
}

QfxInterface* QdModule::GetStaticInterface()
{
    return qd::slots::GetClassInterface(
        pModuleInterface, "QdModule",
        []
        {
            pModuleInterface->RegisterStatusBar(QdResId(23007));
            qd::slots::BindExecMember("QdModule::ExecuteCommand",
                                      [](QfxShell& rShell, QfxRequest& rReq)
                                      {
                                          if (auto* p = dynamic_cast<QdModule*>(&rShell))
                                              p->ExecuteCommand(rReq);
                                      });
            qd::slots::BindStateMember("QdModule::GetCommandState",
                                       [](QfxShell& rShell, QfxItemSet& rSet)
                                       {
                                           if (auto* p = dynamic_cast<QdModule*>(&rShell))
                                               p->GetCommandState(rSet);
                                       });
        });
}

void QdModule::RegisterInterface(QfxModule* pModule)
{
    GetStaticInterface()->Register(pModule);
}

QotStorageStream* QdModule::GetOptionStream(const rtl::OUString& rOptionName, sal_Int32 nMode)
{
    auto* pShell = dynamic_cast<qd::DrawDocShell*>(QfxObjectShell::Current());
    if (!pShell)
        return nullptr;
    if (!mpOptionStorage)
    {
        // A file that is there but unreadable is left alone: writing over it would lose it.
        const rtl::OUString aFolder = QvtPathOptions().GetUserConfigPath();
        rtl::OUString aFolderPath;
        if (aFolder.startsWith(u"file://"))
            aFolderPath = INetURLObject(aFolder).getFSysPath();
        else
            aFolderPath = aFolder;
        const std::filesystem::path aPath =
            std::filesystem::path(aFolderPath.toUtf8().getStr()) / "drawing.cfg";
        std::error_code ec;
        if (std::filesystem::exists(aPath, ec))
        {
            std::string aBytes;
            if (!osl::readFileContents(aPath.string(), aBytes))
            {
                mnOptionStorageError = ERRCODE_IO_CANTREAD;
                return nullptr;
            }
            mpOptionStorage = qd::ReadOptionStorage(aBytes.data(), aBytes.size());
            if (!mpOptionStorage)
            {
                mnOptionStorageError = ERRCODE_IO_WRONGFORMAT;
                return nullptr;
            }
        }
        else
            mpOptionStorage.reset(new QotStorage);
        mnOptionStorageError = 0;
        maOptionStoragePath = rtl::OUString::fromUtf8(aPath.string().c_str());
    }
    const rtl::OUString aName =
        (pShell->GetDocumentType() == DOCUMENT_TYPE_DRAW ? u"Draw_" : u"Brevant_") + rOptionName;
    if (nMode != 1 && !mpOptionStorage->IsStream(aName))
        return nullptr;
    if (nMode == 1)
        mbOptionStorageWritten = true;
    return mpOptionStorage->OpenQotStream(aName, QotMode::Read | QotMode::Write);
}

bool QdModule::StoreOptionStorage()
{
    if (!mpOptionStorage || !mbOptionStorageWritten)
        return true;
    std::error_code ec;
    std::filesystem::create_directories(
        std::filesystem::path(maOptionStoragePath.toUtf8().getStr()).parent_path(), ec);
    try
    {
        mpOptionStorage->SaveToFile(maOptionStoragePath);
    }
    catch (const QotStorageError&)
    {
        // the file at the path is as it was; the module keeps the streams for the next try
        mnOptionStorageError = ERRCODE_IO_CANTWRITE;
        return false;
    }
    mbOptionStorageWritten = false;
    return true;
}

void QdModule::EndFormatPaintbrushOnSlot(sal_uInt16 nSlot)
{
    constexpr sal_uInt16 SID_FORMATPAINTBRUSH = 5715;
    constexpr sal_uInt16 SID_OBJECT_SELECT = 10128;
    if (nSlot == SID_FORMATPAINTBRUSH || nSlot == SID_OBJECT_SELECT)
        return;
    QdFormatClipboard* pStore = GetFormatClipboardSingleton(false);
    if (!pStore)
        return;
    if (pStore->IsFilled())
        pStore->Reset();
    auto* pDocShell = dynamic_cast<qd::DrawDocShell*>(QfxObjectShell::Current());
    qd::ViewShell* pViewShell = pDocShell ? pDocShell->GetActiveViewShell() : nullptr;
    if (QfxViewFrame* pFrame = pViewShell ? pViewShell->GetViewFrame() : nullptr)
        pFrame->GetBindings().Invalidate(SID_FORMATPAINTBRUSH);
}

bool QdModule::IsFormatBrushState() const
{
    const QdFormatClipboard* pStore = GetFormatClipboardSingleton(false);
    return pStore && pStore->IsFilled();
}

QdOptions* QdModule::GetOptionsOfDocType(sal_Int32 nDocType)
{
    std::unique_ptr<QdOptions>* pOptions = nDocType == 0   ? &mpImpressOptions
                                           : nDocType == 1 ? &mpDrawOptions
                                                           : nullptr;
    if (!pOptions)
        return nullptr;
    if (!*pOptions)
        pOptions->reset(new QdOptions(nDocType == 0 ? QD_OPTION_PRESENTATION : QD_OPTION_DRAW));
    // The module's unit follows the options of the document the user works on.
    const sal_uInt16 nMetric = (*pOptions)->GetMetric();
    auto* pShell = dynamic_cast<qd::DrawDocShell*>(QfxObjectShell::Current());
    if (nMetric != 0xFFFF && pShell && pShell->GetDocumentType() == nDocType)
        PutItem(QfxUInt16Item(QD_SID_ATTR_METRIC, nMetric));
    return pOptions->get();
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
ResMgr& GetModuleResMgr()
{
    // The module object normally exists before any resource is asked for; code run without the
    // module's start-up (tests, tools) gets it made here.
    return *InitModuleObject()->GetResMgr();
}

const QvNumberFormatter& GetModuleNumberFormatter()
{
    return *InitModuleObject()->GetNumberFormatter();
}

QdOptions* GetModuleOptions(DocumentType eType)
{
    QdModule* pModule = QdModule::Get();
    return pModule ? pModule->GetOptionsOfDocType(eType) : nullptr;
}

Link GetModuleFieldTextLink()
{
    return QdModule::GetFieldTextLink();
}

bool HasModuleObject()
{
    return QdModule::Get() != nullptr;
}

VirtualDevice* GetModuleRefDevice()
{
    const QdModule* pModule = QdModule::Get();
    return pModule ? pModule->GetVirtualRefDevice() : nullptr;
}

bool IsModuleWaterCan()
{
    const QdModule* pModule = QdModule::Get();
    return pModule && pModule->GetWaterCan();
}

void SetModuleWaterCan(bool bWaterCan)
{
    if (QdModule* pModule = QdModule::Get())
        pModule->SetWaterCan(bWaterCan);
}

QvxSearchItem* GetModuleSearchItem()
{
    const QdModule* pModule = QdModule::Get();
    return pModule ? pModule->GetSearchItem() : nullptr;
}

void SetModuleSearchItem(const QvxSearchItem& rItem)
{
    if (QdModule* pModule = QdModule::Get())
        pModule->SetSearchItem(rItem);
}

void EndModuleFormatPaintbrushOnSlot(sal_uInt16 nSlot)
{
    if (QdModule* pModule = QdModule::Get())
        pModule->EndFormatPaintbrushOnSlot(nSlot);
}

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
        // Each application that is enabled names its documents' service.
        if (QvtModuleOptions().IsBrevant())
            DrawDocShell::Factory().SetDocumentServiceName(
                rtl::OUString(u"com.tav.quor.presentation.PresentationDocument"));
        if (QvtModuleOptions().IsDraw())
            GraphicDocShell::Factory().SetDocumentServiceName(
                rtl::OUString(u"com.tav.quor.drawing.DrawingDocument"));
        // The office's frames of both kinds offer the module's commands.
        DrawDocShell::Factory().SetModule(*pSlot);
        GraphicDocShell::Factory().SetModule(*pSlot);
        // the dialogs' preview controls play transitions through the show
        QdDocPreviewWin::SetShowMaker(&SlideShow::MakeDocPreviewShow);
        RegisterViewShellBaseFactories();
        RegisterShellInterfaces();
        RegisterModuleControls();
    }
    return QdModule::Get();
}

void ExitModuleObject()
{
    QfxModule** pSlot = GetAppData(QD_APPDATA_SLOT);
    DrawDocShell::Factory().SetModule(nullptr);
    GraphicDocShell::Factory().SetModule(nullptr);
    delete *pSlot;
    *pSlot = nullptr;
}

void InitDrawModule()
{
    if (*GetAppData(QD_APPDATA_SLOT))
        return;
    InitModuleObject();
}

void ExitDrawModule()
{
    ExitModuleObject();
}

DrawDocShell* GetCurrentDrawDocShell()
{
    return dynamic_cast<DrawDocShell*>(QfxObjectShell::Current());
}

ViewShell* GetActiveViewShell(DrawDocShell& rDocShell)
{
    auto mainOf = [](QfxViewFrame* pFrame) -> ViewShell*
    {
        ViewShellBase* pBase =
            pFrame ? ViewShellBase::GetViewShellBase(pFrame->GetViewShell()) : nullptr;
        return pBase ? pBase->GetMainViewShell().get() : nullptr;
    };
    if (QfxViewFrame* pCurrent = QfxViewFrame::Current();
        pCurrent && pCurrent->GetObjectShell() == &rDocShell)
        if (ViewShell* p = mainOf(pCurrent))
            return p;
    for (QfxViewFrame* p = QfxViewFrame::GetFirst(&rDocShell, false); p;
         p = QfxViewFrame::GetNext(*p, &rDocShell, false))
        if (ViewShell* pShell = mainOf(p))
            return pShell;
    return nullptr;
}
} // namespace qd
