// The module's transferable: the work document or page list it carries, the formats it offers and
// their rendering, and views forgotten when they die.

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
#include <cppo/exception.hxx>
#include <cppo/tunnel.hxx>
#include <guikit/graphic.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/hint.hxx>
#include <osl/filecontents.hxx>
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
// WriteObject gets an untyped pointer and casts it back by this number alone. The pointer passed
// to SetObject must therefore be a qd::DrawDocShell* here, and a QdrModel* with
// OBJECT_DRAWING_MODEL.
constexpr sal_uInt32 OBJECT_DOCSHELL = 2;

// Returns the slot by reference, so the same function reads and sets it. The slot owns nothing;
// ObjectReleased empties it when the object it points to goes.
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

// Null for a null document, so callers can pass a work document that was never set.
QdPage* firstSlide(QdDrawDocument* pDoc)
{
    return pDoc ? pDoc->GetQdPage(0, PK_STANDARD) : nullptr;
}

// The table that is the only object on the document's first slide, or null.
qdr::table::QdrTableObj* singleTable(QdDrawDocument* pDoc)
{
    // The count is tested before GetObj(0) is reached, so an empty page stops at the first
    // condition. A table with one more shape beside it gives null as well.
    QdPage* pPage = firstSlide(pDoc);
    if (!pPage || pPage->GetObjCount() != 1 || pPage->GetObj(0)->GetObjInventor() != QdrInventor ||
        pPage->GetObj(0)->GetObjIdentifier() != OBJ_TABLE)
        return nullptr;
    return dynamic_cast<qdr::table::QdrTableObj*>(pPage->GetObj(0));
}

} // namespace

// The intern view starts as the source view, so formats are rendered there until CreateContent
// makes a view of its own. Without late init CreateContent runs before a work document can be set
// and can draw on the source view only; a work document set later is picked up by the next call.
QdTransferable::QdTransferable(QdDrawDocument* pSourceDoc, qd::View* pSourceView, bool bLateInit)
    : mpSourceView(pSourceView), mpInternView(pSourceView), mpSourceDoc(pSourceDoc),
      mbLateInit(bLateInit)
{
    liveTransferables().insert(this);
    // Notify drops mpSourceDoc when the document reports that it is cleared.
    if (mpSourceDoc)
        StartListening(*mpSourceDoc);
    if (!mbLateInit)
        CreateContent();
}

QdTransferable::~QdTransferable()
{
    SolarMutexGuard aGuard;
    // Leaves the registry before anything is torn down, so a ForgetView running during the deletes
    // below no longer meets this object.
    liveTransferables().erase(this);
    EndListeningAll();
    // A virtual call from a destructor reaches this class's own version, which empties the drag,
    // clipboard and selection slots that still point here.
    ObjectReleased();
    // The view was built over *mpInternDoc, so it has to go before that document. A view borrowed
    // from the source is left alone.
    if (mbOwnView)
        delete mpInternView;
    mpInternView = nullptr;
    // The shell goes before the document it shows.
    mpDocShellRef.reset();
    if (mbOwnDocument)
        delete mpInternDoc;
}

// Setting mpInternDoc too keeps CreateContent from copying the source view's marked objects, since
// that branch needs it to be null.
void QdTransferable::SetWorkDocument(QdDrawDocument* pWorkDoc)
{
    mpWorkDoc = pWorkDoc;
    mpInternDoc = pWorkDoc;
}

void QdTransferable::TakeWorkDocument(QdDrawDocument* pWorkDoc)
{
    SetWorkDocument(pWorkDoc);
    // A document with a shell stays with that shell, and a null document leaves nothing to delete.
    mbOwnDocument = pWorkDoc && !pWorkDoc->GetDocSh();
}

void QdTransferable::ReplaceObjectDescriptor(const TransferableObjectDescriptor& rDescriptor)
{
    // Keeps a copy, so the caller's descriptor need not outlive the call.
    mpObjDescriptor = std::make_unique<TransferableObjectDescriptor>(rDescriptor);
}

// Makes once what the formats are rendered from: the view over the work document, or a work
// document holding a copy of the source view's marked objects.
void QdTransferable::CreateContent()
{
    // Each branch fills the pointer that its own condition wants null, so repeated calls do not
    // make the content again. With both a work document and a source view neither branch runs, and
    // the source view's marks are rendered; once that view is forgotten, the next call builds a
    // view over the work document.
    if (mpWorkDoc && !mpInternView)
    {
        mbOwnView = true;
        QdPage* pPage = firstSlide(mpWorkDoc);
        if (pPage && pPage->GetObjCount() == 1)
            ReplaceObject(pPage->GetObj(0));
        auto* pView = new qd::View(*mpInternDoc, nullptr);
        mpInternView = pView;
        pView->SetMarkHdlHidden(true);
        // The formats are rendered through the GetAllMarked calls, so whatever is not marked here
        // would be missing from the output.
        if (QdrPageView* pPV = pView->ShowQdrPage(pPage))
            pView->MarkAllObj(pPV);
    }
    else if (mpSourceView && !mpInternDoc)
    {
        // A replacement graphic or image map can stand for the content only when a single object
        // is marked; with two or more they stay unset.
        const QdrMarkList& rMarks = mpSourceView->GetMarkedObjectList();
        if (rMarks.GetMarkCount() == 1)
            ReplaceObject(rMarks.GetMark(0)->GetMarkedQdrObj());
        QdrModel* pModel = mpSourceView->GetAllMarkedModel();
        mpInternDoc = dynamic_cast<QdDrawDocument*>(pModel);
        // A model of another class is of no use here and has no other owner. mpInternDoc stays
        // null, so a later call tries again.
        if (!mpInternDoc)
            delete pModel;
        if (mpInternDoc)
        {
            // A model made without a shell is the transferable's to delete.
            mbOwnDocument = !mpDocShellRef && !mpInternDoc->GetDocSh();
            QdPage* pPage = firstSlide(mpInternDoc);
            QdrPageView* pSourcePV = mpSourceView->GetQdrPageView();
            auto* pSourcePage = pSourcePV ? dynamic_cast<QdPage*>(pSourcePV->GetPage()) : nullptr;
            if (pPage && pSourcePage)
            {
                pPage->SetSize(pSourcePage->GetSize());
                pPage->SetLayoutName(pSourcePage->GetLayoutName());
            }
            QdStyleSheetPool* pSource = mpSourceView->GetDoc().GetQdStyleSheetPool();
            QdStyleSheetPool* pTarget = mpInternDoc->GetQdStyleSheetPool();
            if (pSource && pTarget && pSourcePage)
            {
                // The copied objects refer to styles by way of their document's pool, so graphic
                // styles, cell styles and table designs come along with them, followed by the
                // sheets of the source page's layout.
                pTarget->CopyGraphicStyles(*pSource);
                pTarget->CopyCellStyles(*pSource);
                pTarget->CopyTableDesigns(*pSource);
                OUString aLayout = pSourcePage->GetLayoutName();
                // Cuts the layout name down to the part before the marker: in "Default~LT~Outline"
                // the marker is at 7, so copy(0, 7) leaves "Default". A name without the marker
                // gives -1 and is used whole.
                if (const sal_Int32 n = aLayout.indexOf(u"~LT~"); n >= 0)
                    aLayout = aLayout.copy(0, n);
                QdStyleSheetPool::SheetVector aCreated;
                pTarget->CopyLayoutSheetsFrom(aLayout, *pSource, aCreated);
            }
        }
    }

    // Works only while the area is still empty. Without this test a later GetData would measure
    // and shift the content again.
    if (maVisArea.IsEmpty() && mpInternDoc && mpInternView && mpInternDoc->GetPageCount() != 0)
    {
        QdPage* pPage = firstSlide(mpInternDoc);
        if (mpInternDoc->GetPageCount() == 1 && pPage)
        {
            // Moves the content so that its top left corner is the origin. Marks covering 300 by
            // 200 at (1000, 500) shift every object by (-1000, -500), and the area ends as 300 by
            // 200 at (0, 0). With several pages nothing moves and the first page's size is taken.
            maVisArea = mpInternView->GetMarkedObjRect();
            const Point aOrigin = maVisArea.TopLeft();
            const Size aMove(-aOrigin.X(), -aOrigin.Y());
            for (sal_uInt32 i = 0; i < pPage->GetObjCount(); ++i)
                pPage->GetObj(i)->NbcMove(aMove);
        }
        else if (pPage)
            maVisArea.SetSize(pPage->GetSize());
        maVisArea.SetPos(Point());
    }
}

void QdTransferable::ReplaceObject(QdrObject* pObj)
{
    // Cleared before the null test, so nothing from an earlier object survives, even when the new
    // one is null.
    mpGraphic.reset();
    mpBookmark.reset();
    mpImageMap.reset();
    if (!pObj)
        return;
    // Embedded objects carry only their names here, and text has no fields: neither gives a
    // replacement graphic or a bookmark.
    const bool bFormControl =
        pObj->GetObjInventor() == FmFormInventor && pObj->GetObjIdentifier() == 2;
    // An object with animation info gets no replacement graphic. mpGraphic stays null and
    // AddSupportedFormats then offers the document formats instead of the picture ones.
    if (auto* pGraf = dynamic_cast<QdrGrafObj*>(pObj);
        pGraf && mpSourceDoc && !qd::GetAnimationInfoIfAny(pObj))
        mpGraphic = std::make_unique<Graphic>(pGraf->GetGraphic());
    if (bFormControl)
        // Without a control model the replacement ends here.
        return;
    if (QdIMapInfo* pInfo = qd::FindImageMapInfo(pObj))
        mpImageMap = std::make_unique<ImageMap>(pInfo->GetImageMap());
    mbFormControl = false;
}

void QdTransferable::AddSupportedFormats()
{
    // Pages held by name only offer no format at all; they are reached through GetPageBookmarks
    // and GetPageDocShell.
    if (mbPageTransferable && !mbPersistentPages)
        return;
    // Late init puts the content off until GetData. Unless it was made earlier, mpGraphic and
    // mpImageMap are still null below, and the document formats are offered.
    if (!mbLateInit)
        CreateContent();
    if (mpObjDescriptor)
        AddFormat(QOT_FORMATSTR_ID_OBJECTDESCRIPTOR);
    if (mpGraphic)
    {
        AddFormat(QOT_FORMATSTR_ID_DRAWING);
        AddFormat(QOT_FORMATSTR_ID_SVXB);
        // Both branches offer the same two formats and differ in order only: the bitmap leads for
        // a bitmap graphic, the metafile for other kinds.
        if (mpGraphic->GetType() == GRAPHIC_BITMAP)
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
    else if (mpBookmark)
    {
        AddFormat(QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK);
        AddFormat(QOT_FORMAT_STRING);
    }
    else
    {
        AddFormat(QOT_FORMATSTR_ID_EMBED_SOURCE);
        AddFormat(QOT_FORMATSTR_ID_DRAWING);
        // This test and the table test below look at the work document. Content copied from a
        // source view without one therefore offers the pictures but not RTF.
        QdPage* pPage = firstSlide(mpWorkDoc);
        bool bOnlyControls = false;
        if (pPage && pPage->GetObjCount() != 0)
        {
            // Assumes controls only, and the loop ends at the first object that is something else.
            // An empty page skips this block and keeps the picture formats.
            bOnlyControls = true;
            for (sal_uInt32 i = 0; i < pPage->GetObjCount() && bOnlyControls; ++i)
                bOnlyControls = pPage->GetObj(i)->GetObjInventor() == FmFormInventor;
        }
        if (!bOnlyControls)
        {
            AddFormat(QOT_FORMAT_GDIMETAFILE);
            AddFormat(QOT_FORMAT_BITMAP);
        }
        if (singleTable(mpWorkDoc))
            AddFormat(QOT_FORMAT_RTF);
    }
    if (mpImageMap)
        AddFormat(QOT_FORMATSTR_ID_SVIM);
}

bool QdTransferable::GetData(sal_uInt32 nFormat)
{
    // Needed for late init, and also when the view or work document changed after the formats were
    // listed.
    CreateContent();
    switch (nFormat)
    {
    case QOT_FORMATSTR_ID_OBJECTDESCRIPTOR:
    case QOT_FORMATSTR_ID_LINKSRCDESCRIPTOR:
        return mpObjDescriptor && SetTransferableObjectDescriptor(*mpObjDescriptor);
    case QOT_FORMATSTR_ID_DRAWING:
    {
        if (!mpInternView)
            return false;
        // This model belongs to the request and is deleted on return, unlike the shell of the
        // embed source format, which is kept.
        std::unique_ptr<QdrModel> pModel(mpInternView->GetAllMarkedModel());
        return pModel && SetObject(pModel.get(), OBJECT_DRAWING_MODEL, nFormat);
    }
    case QOT_FORMAT_STRING:
        return mpBookmark && SetString(mpBookmark->maURL);
    case QOT_FORMATSTR_ID_SVXB:
        return mpGraphic && SetGraphic(*mpGraphic);
    case QOT_FORMATSTR_ID_SVIM:
        return mpImageMap && SetImageMap(*mpImageMap);
    case QOT_FORMATSTR_ID_EMBED_SOURCE:
        if (mpBookmark || !mpInternDoc)
            return false;
        // Made on the first request and reused by later ones; GetDocShell returns null until then.
        if (!mpDocShellRef)
        {
            // The shell shows the intern document and does not own it.
            mpDocShellRef = std::make_unique<qd::DrawDocShell>(mpInternDoc, 0, true,
                                                               mpInternDoc->GetDocumentType());
            mpDocShellRef->InitNew();
        }
        return SetObject(mpDocShellRef.get(), OBJECT_DOCSHELL, nFormat);
    case QOT_FORMAT_GDIMETAFILE:
        // With a view its result is final, even a failure. The bookmark is tried only when there
        // is no view; the bitmap case follows the same rule.
        if (mpInternView)
            return SetGDIMetaFile(mpInternView->GetAllMarkedMetaFile(true));
        return mpBookmark && SetINetBookmark(*mpBookmark);
    case QOT_FORMAT_BITMAP:
        if (mpInternView)
            return SetBitmapEx(mpInternView->GetAllMarkedBitmap(true));
        return mpBookmark && SetINetBookmark(*mpBookmark);
    case QOT_FORMAT_RTF:
        // The table is looked up again, because the document may have changed since RTF was
        // offered.
        if (auto* pTable = singleTable(mpWorkDoc))
        {
            QvMemoryStream aStream;
            qdr::table::ExportAsRTF(aStream, *pTable);
            const auto* pData = static_cast<const sal_Int8*>(aStream.GetData());
            // Copies the bytes up to the end of data, since the stream's buffer goes when the
            // block is left.
            return SetBytes(std::vector<sal_Int8>(pData, pData + aStream.GetEndOfData()));
        }
        return mpBookmark && SetINetBookmark(*mpBookmark);
    default:
        return mpBookmark && SetINetBookmark(*mpBookmark);
    }
}

bool QdTransferable::WriteObject(QvStream& rOStm, void* pUserObject, sal_uInt32 nUserObjectId,
                                 sal_uInt32)
{
    switch (nUserObjectId)
    {
    case OBJECT_DRAWING_MODEL:
    {
        // A void pointer has to be cast back to the type it was made from, here QdrModel*. Only
        // then can dynamic_cast tell whether it is a document of this module.
        auto* pDoc = dynamic_cast<QdDrawDocument*>(static_cast<QdrModel*>(pUserObject));
        if (!pDoc)
            return false;
        // The model is written as a package of its own, through a shell that only shows it.
        qd::DrawDocShell aShell(pDoc, 0, true, pDoc->GetDocumentType());
        const bool bOk = qd::SavePackageInto(aShell, rOStm);
        // The shell is local and dies on return while the document lives on with the caller, so
        // the link is cut first. Storing the result beforehand has it cut after a failed save too.
        pDoc->SetDocSh(nullptr);
        return bOk;
    }
    case OBJECT_DOCSHELL:
        return qd::SavePackageInto(*static_cast<qd::DrawDocShell*>(pUserObject), rOStm);
    default:
        return false;
    }
}

void QdTransferable::TakePageNames(const std::vector<OUString>& rPageNames, bool bPersistent)
{
    // Without a source document there are no pages to name, and the earlier state stays as it was,
    // flags and formats included.
    if (!mpSourceDoc)
        return;
    // The view must let go of its page before ClearModel empties the document it shows; the page
    // is shown and marked again at the end.
    if (mpInternView)
        mpInternView->HideQdrPage();
    if (mpWorkDoc)
        mpWorkDoc->ClearModel(false);
    mpPageDocShell = nullptr;
    maPageBookmarks.clear();
    // Persistent pages are copied now and do not need the source later. Otherwise, or when there
    // is no work document to copy into, just the names and the source's shell are kept.
    if (bPersistent && mpWorkDoc)
    {
        mpWorkDoc->CreateFirstPages(mpSourceDoc);
        mpWorkDoc->InsertBookmarkPages(&rPageNames, nullptr, 1, mpSourceDoc,
                                       {.mbReplace = true, .mbNoDialogs = true, .mbCopy = true});
    }
    else
    {
        mpPageDocShell = mpSourceDoc->GetDocSh();
        maPageBookmarks = rPageNames;
    }
    if (mpInternView && mpWorkDoc)
        if (QdrPageView* pPV = mpInternView->ShowQdrPage(firstSlide(mpWorkDoc)))
            mpInternView->MarkAllObj(pPV);
    mbPageTransferable = true;
    mbPersistentPages = bPersistent;
    // What is offered follows the pages.
    ClearFormats();
}

void QdTransferable::DragFinished(sal_Int8 nDropAction)
{
    // A view forgotten during the drag is not told how it ended.
    if (mpSourceView)
        mpSourceView->DragFinished(nDropAction);
}

void QdTransferable::ForgetSourceView()
{
    // Compared before mpSourceView is cleared, as the test needs its old value. A view made here
    // is kept, because it shows the work document and not the source.
    if (mpInternView == mpSourceView && !mbOwnView)
        mpInternView = nullptr;
    mpSourceView = nullptr;
}

void QdTransferable::ObjectReleased()
{
    // Each slot is emptied only if it still points here; a newer transferable may have taken it,
    // and that one must stay.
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
    // Stores the pointer without taking ownership, so the previous drag object is not deleted.
    dragObject() = pTransferable;
}

void QdTransferable::ForgetView(const qd::View* pView)
{
    if (!pView)
        return;
    // Views are compared by address and not used, so a view can call this from its own destructor.
    for (QdTransferable* p : liveTransferables())
    {
        if (p->mpSourceView == pView)
            p->mpSourceView = nullptr;
        // A view made by the transferable keeps its pointer, since the destructor deletes it
        // through that.
        if (p->mpInternView == pView && !p->mbOwnView)
            p->mpInternView = nullptr;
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
        if (pHint->GetKind() == HINT_MODELCLEARED && &rBC == mpSourceDoc)
        {
            // Needs the document, so it comes before the pointer is cleared. From then on
            // ReplaceObject takes no graphic and TakePageNames does nothing. Hints from other
            // broadcasters fail the address test and are ignored.
            EndListening(*mpSourceDoc);
            mpSourceDoc = nullptr;
        }
    }
    else if (const auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint);
             pSimple && pSimple->GetId() == 1 && &rBC == mpSourceDoc)
        mpSourceDoc = nullptr;
}

const orv::Sequence<sal_Int8>& QdTransferable::GetTunnelId()
{
    // The lambda runs on the first call only. The id must stay the same for the whole process,
    // because a reader is recognised by comparing it.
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
        // An exception thrown while asking is logged and answered with null, so callers have one
        // failure to test for.
        return cppo::getFromTunnel<QdTransferable>(xIf);
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return nullptr;
    }
}

namespace qd
{
namespace
{
// A directory of its own for the package file, removed with it.
class PackageTempFile
{
public:
    PackageTempFile()
    {
        // A writable array, because mkdtemp replaces the X's in place. On failure maDir stays
        // empty and IsValid returns false.
        char aTemplate[] = "/tmp/qdxferXXXXXX";
        if (::mkdtemp(aTemplate))
            maDir = aTemplate;
    }
    ~PackageTempFile()
    {
        if (maDir.empty())
            return;
        // rmdir removes only an empty directory, so the file goes first. If no file was written,
        // this call fails without harm.
        std::remove(GetPath().c_str());
        ::rmdir(maDir.c_str());
    }
    // Two copies would share one directory, and the first to die would remove it under the other.
    PackageTempFile(const PackageTempFile&) = delete;
    PackageTempFile& operator=(const PackageTempFile&) = delete;
    bool IsValid() const { return !maDir.empty(); }
    // Meaningful only after IsValid: with an empty maDir the result would be "/content.qbr", in
    // the root directory.
    std::string GetPath() const { return maDir + "/content.qbr"; }

private:
    std::string maDir;
};
} // namespace

bool SavePackageInto(DrawDocShell& rShell, QvStream& rStream)
{
    PackageTempFile aFile;
    if (!aFile.IsValid())
        return false;
    {
        // The inner block ends the medium's life before the file is read back.
        QfxMedium aMedium(OUString::fromUtf8(aFile.GetPath()), STREAM_WRITE);
        if (!rShell.SaveAs(aMedium))
            return false;
    }
    std::string aBytes;
    // An empty file counts as a failure, even if SaveAs reported success.
    if (!osl::readFileContents(aFile.GetPath(), aBytes) || aBytes.empty())
        return false;
    rStream.SetBufferSize(0xFF00);
    rStream.Write(aBytes.data(), aBytes.size());
    rStream.Flush();
    // Asked after Flush, because a buffered write may fail only when it is flushed.
    return rStream.GetError() == 0;
}

bool LoadPackageFrom(DrawDocShell& rShell, const orv::Sequence<sal_Int8>& rBytes)
{
    PackageTempFile aFile;
    if (!aFile.IsValid() || rBytes.getLength() == 0)
        return false;
    {
        // Leaving the block closes the stream and flushes it, so the medium below finds the bytes
        // in the file.
        std::ofstream aOut(aFile.GetPath(), std::ios::binary);
        aOut.write(reinterpret_cast<const char*>(rBytes.getConstArray()), rBytes.getLength());
        if (!aOut.good())
            return false;
    }
    // aFile was declared earlier and is destroyed later, so the file is still there while this
    // medium exists.
    QfxMedium aMedium(OUString::fromUtf8(aFile.GetPath()), STREAM_STD_READ);
    return rShell.Load(aMedium);
}
} // namespace qd
