#include <view/qdxfer.hxx>

#include <docshell/drawdocshell.hxx>
#include <view/view.hxx>
#include <docmodel/anminfo.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/stlpool.hxx>
#include <docmodel/stlsheet.hxx>

#include <appframe/docfile.hxx>
#include <basetools/stream.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/tunnel.hxx>
#include <guikit/graphic.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/hint.hxx>
#include <osl/mutex.hxx>
#include <shapekit/svdhint.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdotable.hxx>
#include <shapekit/svdtypes.hxx>
#include <storagekit/exchange.hxx>
#include <uitools/imap.hxx>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_set>

#include <stdlib.h>
#include <unistd.h>

namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
// The kinds of user objects handed to SetObject.
constexpr sal_uInt32 OBJECT_DRAWING_MODEL = 1;
constexpr sal_uInt32 OBJECT_DOCSHELL = 2;

QdTransferable*& dragObject()
{
    static QdTransferable* s_pDrag = nullptr;
    return s_pDrag;
}

// Every live transferable, so that a dying view can be forgotten by those that point to it.
std::unordered_set<QdTransferable*>& liveTransferables()
{
    static std::unordered_set<QdTransferable*> s_aLive;
    return s_aLive;
}

QdTransferable*& clipboardObject()
{
    static QdTransferable* s_pClip = nullptr;
    return s_pClip;
}

QdTransferable*& selectionObject()
{
    static QdTransferable* s_pSelection = nullptr;
    return s_pSelection;
}

QdPage* firstSlide(QdDrawDocument* pDoc)
{
    return pDoc ? pDoc->GetQdPage(0, PK_STANDARD) : nullptr;
}

// The table that is the only object on the document's first slide, or null.
qdr::table::QdrTableObj* singleTable(QdDrawDocument* pDoc)
{
    QdPage* pPage = firstSlide(pDoc);
    if (!pPage || pPage->GetObjCount() != 1 || pPage->GetObj(0)->GetObjInventor() != QdrInventor ||
        pPage->GetObj(0)->GetObjIdentifier() != OBJ_TABLE)
        return nullptr;
    return dynamic_cast<qdr::table::QdrTableObj*>(pPage->GetObj(0));
}

// Saves the shell's document as a package into a temporary file and copies the file into the
// stream; false when any step fails, so that no empty data passes for a document.
bool savePackageInto(qd::DrawDocShell& rShell, QvStream& rStream)
{
    char aTemplate[] = "/tmp/qdxferXXXXXX";
    if (!::mkdtemp(aTemplate))
        return false;
    const std::string aDir = aTemplate;
    const std::string aPath = aDir + "/content.qbr";
    bool bOk = false;
    {
        QfxMedium aMedium(OUString::fromUtf8(aPath), STREAM_WRITE);
        bOk = rShell.SaveAs(aMedium);
    }
    if (bOk)
    {
        std::ifstream aFile(aPath, std::ios::binary);
        const std::string aBytes((std::istreambuf_iterator<char>(aFile)),
                                 std::istreambuf_iterator<char>());
        bOk = aFile.good() || aFile.eof();
        bOk = bOk && !aBytes.empty();
        if (bOk)
        {
            rStream.SetBufferSize(0xFF00);
            rStream.Write(aBytes.data(), aBytes.size());
            rStream.Flush();
            bOk = rStream.GetError() == 0;
        }
    }
    std::remove(aPath.c_str());
    ::rmdir(aDir.c_str());
    return bOk;
}
} // namespace

QdTransferable::QdTransferable(QdDrawDocument* pSourceDoc, qd::View* pSourceView, bool bLateInit)
    : m_pSourceView(pSourceView), m_pInternView(pSourceView), m_pSourceDoc(pSourceDoc),
      m_bLateInit(bLateInit)
{
    liveTransferables().insert(this);
    if (m_pSourceDoc)
        StartListening(*m_pSourceDoc);
    if (!m_bLateInit)
        CreateContent();
}

QdTransferable::~QdTransferable()
{
    SolarMutexGuard aGuard;
    liveTransferables().erase(this);
    EndListeningAll();
    ObjectReleased();
    if (m_bOwnView)
        delete m_pInternView;
    m_pInternView = nullptr;
    // The shell goes before the document it shows.
    m_pDocShellRef.reset();
    if (m_bOwnDocument)
        delete m_pInternDoc;
}

void QdTransferable::SetWorkDocument(QdDrawDocument* pWorkDoc)
{
    m_pWorkDoc = pWorkDoc;
    m_pInternDoc = pWorkDoc;
}

void QdTransferable::ReplaceObjectDescriptor(const TransferableObjectDescriptor& rDescriptor)
{
    m_pObjDescriptor = std::make_unique<TransferableObjectDescriptor>(rDescriptor);
}

void QdTransferable::CreateContent()
{
    if (m_pWorkDoc && !m_pInternView)
    {
        m_bOwnView = true;
        QdPage* pPage = firstSlide(m_pWorkDoc);
        if (pPage && pPage->GetObjCount() == 1)
            ReplaceObject(pPage->GetObj(0));
        auto* pView = new qd::View(*m_pInternDoc, nullptr);
        m_pInternView = pView;
        pView->SetMarkHdlHidden(true);
        if (QdrPageView* pPV = pView->ShowQdrPage(pPage))
            pView->MarkAllObj(pPV);
    }
    else if (m_pSourceView && !m_pInternDoc)
    {
        const QdrMarkList& rMarks = m_pSourceView->GetMarkedObjectList();
        if (rMarks.GetMarkCount() == 1)
            ReplaceObject(rMarks.GetMark(0)->GetMarkedQdrObj());
        QdrModel* pModel = m_pSourceView->GetAllMarkedModel();
        m_pInternDoc = dynamic_cast<QdDrawDocument*>(pModel);
        if (!m_pInternDoc)
            delete pModel;
        if (m_pInternDoc)
        {
            // A model made without a shell is the transferable's to delete.
            m_bOwnDocument = !m_pDocShellRef && !m_pInternDoc->GetDocSh();
            QdPage* pPage = firstSlide(m_pInternDoc);
            QdrPageView* pSourcePV = m_pSourceView->GetQdrPageView();
            auto* pSourcePage = pSourcePV ? dynamic_cast<QdPage*>(pSourcePV->GetPage()) : nullptr;
            if (pPage && pSourcePage)
            {
                pPage->SetSize(pSourcePage->GetSize());
                pPage->SetLayoutName(pSourcePage->GetLayoutName());
            }
            QdStyleSheetPool* pSource = m_pSourceView->GetDoc().GetQdStyleSheetPool();
            QdStyleSheetPool* pTarget = m_pInternDoc->GetQdStyleSheetPool();
            if (pSource && pTarget && pSourcePage)
            {
                pTarget->CopyGraphicStyles(*pSource);
                pTarget->CopyCellStyles(*pSource);
                pTarget->CopyTableDesigns(*pSource);
                OUString aLayout = pSourcePage->GetLayoutName();
                if (const sal_Int32 n = aLayout.indexOf(u"~LT~"); n >= 0)
                    aLayout = aLayout.copy(0, n);
                QdStyleSheetPool::SheetVector aCreated;
                pTarget->CopyLayoutSheetsFrom(aLayout, *pSource, aCreated);
            }
        }
    }

    if (m_aVisArea.IsEmpty() && m_pInternDoc && m_pInternView && m_pInternDoc->GetPageCount() != 0)
    {
        QdPage* pPage = firstSlide(m_pInternDoc);
        if (m_pInternDoc->GetPageCount() == 1 && pPage)
        {
            m_aVisArea = m_pInternView->GetMarkedObjRect();
            const Point aOrigin = m_aVisArea.TopLeft();
            const Size aMove(-aOrigin.X(), -aOrigin.Y());
            for (sal_uInt32 i = 0; i < pPage->GetObjCount(); ++i)
                pPage->GetObj(i)->NbcMove(aMove);
        }
        else if (pPage)
            m_aVisArea.SetSize(pPage->GetSize());
        m_aVisArea.SetPos(Point());
    }
}

void QdTransferable::ReplaceObject(QdrObject* pObj)
{
    m_pGraphic.reset();
    m_pBookmark.reset();
    m_pImageMap.reset();
    if (!pObj)
        return;
    // Embedded objects carry only their names here, and text has no fields: neither gives a
    // replacement graphic or a bookmark.
    const bool bFormControl =
        pObj->GetObjInventor() == FmFormInventor && pObj->GetObjIdentifier() == 2;
    if (auto* pGraf = dynamic_cast<QdrGrafObj*>(pObj);
        pGraf && m_pSourceDoc && !qd::GetAnimationInfoIfAny(pObj))
        m_pGraphic = std::make_unique<Graphic>(pGraf->GetGraphic());
    if (bFormControl)
        // Without a control model the replacement ends here.
        return;
    if (QdIMapInfo* pInfo = qd::FindImageMapInfo(pObj))
        m_pImageMap = std::make_unique<ImageMap>(pInfo->GetImageMap());
    m_bFormControl = false;
}

void QdTransferable::AddSupportedFormats()
{
    if (m_bPageTransferable && !m_bPersistentPages)
        return;
    if (!m_bLateInit)
        CreateContent();
    if (m_pObjDescriptor)
        AddFormat(QOT_FORMATSTR_ID_OBJECTDESCRIPTOR);
    if (m_pGraphic)
    {
        AddFormat(QOT_FORMATSTR_ID_DRAWING);
        AddFormat(QOT_FORMATSTR_ID_SVXB);
        if (m_pGraphic->GetType() == GRAPHIC_BITMAP)
        {
            AddFormat(QOT_FORMAT_BITMAP);
            AddFormat(QOT_FORMAT_GDIMETAFILE);
        }
        else
        {
            AddFormat(QOT_FORMAT_GDIMETAFILE);
            AddFormat(QOT_FORMAT_BITMAP);
        }
    }
    else if (m_pBookmark)
    {
        AddFormat(QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK);
        AddFormat(QOT_FORMAT_STRING);
    }
    else
    {
        AddFormat(QOT_FORMATSTR_ID_EMBED_SOURCE);
        AddFormat(QOT_FORMATSTR_ID_DRAWING);
        QdPage* pPage = firstSlide(m_pWorkDoc);
        bool bOnlyControls = false;
        if (pPage && pPage->GetObjCount() != 0)
        {
            bOnlyControls = true;
            for (sal_uInt32 i = 0; i < pPage->GetObjCount() && bOnlyControls; ++i)
                bOnlyControls = pPage->GetObj(i)->GetObjInventor() == FmFormInventor;
        }
        if (!bOnlyControls)
        {
            AddFormat(QOT_FORMAT_GDIMETAFILE);
            AddFormat(QOT_FORMAT_BITMAP);
        }
        if (singleTable(m_pWorkDoc))
            AddFormat(QOT_FORMAT_RTF);
    }
    if (m_pImageMap)
        AddFormat(QOT_FORMATSTR_ID_SVIM);
}

bool QdTransferable::GetData(sal_uInt32 nFormat)
{
    CreateContent();
    switch (nFormat)
    {
    case QOT_FORMATSTR_ID_OBJECTDESCRIPTOR:
    case QOT_FORMATSTR_ID_LINKSRCDESCRIPTOR:
        return m_pObjDescriptor && SetTransferableObjectDescriptor(*m_pObjDescriptor);
    case QOT_FORMATSTR_ID_DRAWING:
    {
        if (!m_pInternView)
            return false;
        std::unique_ptr<QdrModel> pModel(m_pInternView->GetAllMarkedModel());
        return pModel && SetObject(pModel.get(), OBJECT_DRAWING_MODEL, nFormat);
    }
    case QOT_FORMAT_STRING:
        return m_pBookmark && SetString(m_pBookmark->maURL);
    case QOT_FORMATSTR_ID_SVXB:
        return m_pGraphic && SetGraphic(*m_pGraphic);
    case QOT_FORMATSTR_ID_SVIM:
        return m_pImageMap && SetImageMap(*m_pImageMap);
    case QOT_FORMATSTR_ID_EMBED_SOURCE:
        if (m_pBookmark || !m_pInternDoc)
            return false;
        if (!m_pDocShellRef)
        {
            // The shell shows the intern document and does not own it.
            m_pDocShellRef = std::make_unique<qd::DrawDocShell>(m_pInternDoc, 0, true,
                                                                m_pInternDoc->GetDocumentType());
            m_pDocShellRef->InitNew();
        }
        return SetObject(m_pDocShellRef.get(), OBJECT_DOCSHELL, nFormat);
    case QOT_FORMAT_GDIMETAFILE:
        if (m_pInternView)
            return SetGDIMetaFile(m_pInternView->GetAllMarkedMetaFile(true));
        return m_pBookmark && SetINetBookmark(*m_pBookmark);
    case QOT_FORMAT_BITMAP:
        if (m_pInternView)
            return SetBitmapEx(m_pInternView->GetAllMarkedBitmap(true));
        return m_pBookmark && SetINetBookmark(*m_pBookmark);
    case QOT_FORMAT_RTF:
        if (auto* pTable = singleTable(m_pWorkDoc))
        {
            QvMemoryStream aStream;
            qdr::table::ExportAsRTF(aStream, *pTable);
            const auto* pData = static_cast<const sal_Int8*>(aStream.GetData());
            return SetBytes(std::vector<sal_Int8>(pData, pData + aStream.GetEndOfData()));
        }
        return m_pBookmark && SetINetBookmark(*m_pBookmark);
    default:
        return m_pBookmark && SetINetBookmark(*m_pBookmark);
    }
}

bool QdTransferable::WriteObject(QvStream& rOStm, void* pUserObject, sal_uInt32 nUserObjectId,
                                 sal_uInt32)
{
    switch (nUserObjectId)
    {
    case OBJECT_DRAWING_MODEL:
    {
        auto* pDoc = dynamic_cast<QdDrawDocument*>(static_cast<QdrModel*>(pUserObject));
        if (!pDoc)
            return false;
        // The model is written as a package of its own, through a shell that only shows it.
        qd::DrawDocShell aShell(pDoc, 0, true, pDoc->GetDocumentType());
        const bool bOk = savePackageInto(aShell, rOStm);
        pDoc->SetDocSh(nullptr);
        return bOk;
    }
    case OBJECT_DOCSHELL:
        return savePackageInto(*static_cast<qd::DrawDocShell*>(pUserObject), rOStm);
    default:
        return false;
    }
}

void QdTransferable::TakePageNames(const std::vector<OUString>& rPageNames, bool bPersistent)
{
    if (!m_pSourceDoc)
        return;
    if (m_pInternView)
        m_pInternView->HideQdrPage();
    if (m_pWorkDoc)
        m_pWorkDoc->ClearModel(false);
    m_pPageDocShell = nullptr;
    m_aPageBookmarks.clear();
    if (bPersistent && m_pWorkDoc)
    {
        m_pWorkDoc->CreateFirstPages(m_pSourceDoc);
        m_pWorkDoc->InsertBookmarkPages(&rPageNames, nullptr, 1, m_pSourceDoc,
                                        {.mbReplace = true, .mbNoDialogs = true, .mbCopy = true});
    }
    else
    {
        m_pPageDocShell = m_pSourceDoc->GetDocSh();
        m_aPageBookmarks = rPageNames;
    }
    if (m_pInternView && m_pWorkDoc)
        if (QdrPageView* pPV = m_pInternView->ShowQdrPage(firstSlide(m_pWorkDoc)))
            m_pInternView->MarkAllObj(pPV);
    m_bPageTransferable = true;
    m_bPersistentPages = bPersistent;
    // What is offered follows the pages.
    ClearFormats();
}

void QdTransferable::DragFinished(sal_Int8 nDropAction)
{
    if (m_pSourceView)
        m_pSourceView->DragFinished(nDropAction);
}

void QdTransferable::ForgetSourceView()
{
    if (m_pInternView == m_pSourceView && !m_bOwnView)
        m_pInternView = nullptr;
    m_pSourceView = nullptr;
}

void QdTransferable::ObjectReleased()
{
    if (dragObject() == this)
        dragObject() = nullptr;
    if (clipboardObject() == this)
        clipboardObject() = nullptr;
    if (selectionObject() == this)
        selectionObject() = nullptr;
}

QdTransferable* QdTransferable::GetDragObject()
{
    return dragObject();
}

void QdTransferable::SetDragObject(QdTransferable* pTransferable)
{
    dragObject() = pTransferable;
}

void QdTransferable::ForgetView(const qd::View* pView)
{
    if (!pView)
        return;
    for (QdTransferable* p : liveTransferables())
    {
        if (p->m_pSourceView == pView)
            p->m_pSourceView = nullptr;
        if (p->m_pInternView == pView && !p->m_bOwnView)
            p->m_pInternView = nullptr;
    }
}

QdTransferable* QdTransferable::GetClipboardObject()
{
    return clipboardObject();
}

void QdTransferable::SetClipboardObject(QdTransferable* pTransferable)
{
    clipboardObject() = pTransferable;
}

QdTransferable* QdTransferable::GetSelectionObject()
{
    return selectionObject();
}

void QdTransferable::SetSelectionObject(QdTransferable* pTransferable)
{
    selectionObject() = pTransferable;
}

void QdTransferable::Notify(QfxBroadcaster& rBC, const QfxHint& rHint)
{
    if (const auto* pHint = dynamic_cast<const QdrHint*>(&rHint))
    {
        if (pHint->GetKind() == HINT_MODELCLEARED && &rBC == m_pSourceDoc)
        {
            EndListening(*m_pSourceDoc);
            m_pSourceDoc = nullptr;
        }
    }
    else if (const auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint);
             pSimple && pSimple->GetId() == 1 && &rBC == m_pSourceDoc)
        m_pSourceDoc = nullptr;
}

const orv::Sequence<sal_Int8>& QdTransferable::GetTunnelId()
{
    static const orv::Sequence<sal_Int8> s_aId = []
    {
        osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
        return cppo::createTunnelId();
    }();
    return s_aId;
}

sal_Int64 QdTransferable::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    // Readers that know only the base reach it through the base's id.
    if (const sal_Int64 n = cppo::getSomethingImpl(rId, this))
        return n;
    return TransferableHelper::getSomething(rId);
}

QdTransferable* QdTransferable::FromInterface(const orv::Reference<orv::XInterface>& xIf)
{
    try
    {
        return cppo::getFromTunnel<QdTransferable>(xIf);
    }
    catch (const orv::Exception&)
    {
        return nullptr;
    }
}
