// The insertion of pasted and dropped data: the module's own transferables go to the own branch
// (viewpaste.cxx); anything else is read in exactly one format, the first of a fixed ladder from
// the richest (the module's drawing stream) to the poorest (plain text) that the data offers.
// The rung that applies decides alone: when its data cannot be read, nothing is inserted.

#include <view/view.hxx>

#include <view/qdxfer.hxx>

#include <docshell/drawdocshell.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>
#include <docmodel/anminfo.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/stlpool.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/undoobjects.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <slots/editslots.hxx>
#include <viewshell/functioncalls.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/filterservices.hxx>

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <appframe/request.hxx>
#include <basetools/fract.hxx>
#include <basetools/errhdl.hxx>
#include <basetools/stream.hxx>
#include <basetools/urlobj.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/graphic.hxx>
#include <guikit/metaact.hxx>
#include <guikit/outdev.hxx>
#include <guikit/winrender.hxx>
#include <shapekit/dbaexchange.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdoorv.hxx>
#include <shapekit/svdotable.hxx>
#include <shapekit/xexch.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/itemids.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <storagekit/exchange.hxx>
#include <uitools/filter.hxx>
#include <uitools/imap.hxx>
#include <uitools/transfer.hxx>
#include <mediakit/mediawindow.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/embed/XVisualObject.hxx>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

namespace orv = com::tav::quor::orv;
namespace embed = com::tav::quor::embed;
namespace awt = com::tav::quor::awt;

namespace
{
constexpr sal_uInt16 STR_UNDO_REPLACE_GRAPHIC = 20067;
// What a dropped file's object without a size of its own gets, in its own units.
constexpr sal_Int32 DROPPED_OBJECT_WIDTH = 1410, DROPPED_OBJECT_HEIGHT = 1000;
constexpr sal_Int64 ASPECT_CONTENT = 1;
// The file import's arguments as the command table names them.
constexpr sal_uInt16 SID_INSERTFILE_NAME = 27231;
constexpr sal_uInt16 SID_INSERTFILE_FILTER = 27232;
// Filters a dropped file is not guessed for.
constexpr QfxFilterFlags FILTERS_NOT_GUESSED = 0x60200;
// What makes a dropped file go to the file import: words of its filter's name, or the
// extensions of the office's own presentations and drawings in its name.
constexpr const char16_t* TEXT_FILTER_WORDS[] = {u"Text", u"Rich", u"RTF", u"HTML"};
constexpr const char16_t* OWN_DOCUMENT_EXTENSIONS[] = {u".qdd", u".qda", u".qxd",
                                                       u".qxi", u".qtd", u".qti"};

// The filter whose file the file import reads into the page (a text, RTF or HTML file, or a
// presentation of the office's own formats); none for other files.
std::optional<rtl::OUString> importFilterOf(const rtl::OUString& rFile)
{
    QfxMedium aMedium(rFile, STREAM_READ | STREAM_SHARE_DENYNONE);
    const QfxFilter* pFilter = nullptr;
    if (QfxFilterMatcher().GuessFilter(aMedium, &pFilter, QFX_FILTER_IMPORT, FILTERS_NOT_GUESSED) !=
            ERRCODE_NONE ||
        !pFilter)
        return std::nullopt;
    std::vector<rtl::OUString> aMimeTypes;
    qd::functioncalls::GetInsertFileMimeTypes(aMimeTypes);
    const rtl::OUString& rFilter = pFilter->GetFilterName();
    const auto containsAny = [](const rtl::OUString& rText, const auto& rWords)
    {
        return std::any_of(std::begin(rWords), std::end(rWords),
                           [&rText](const char16_t* p) { return rText.indexOf(p) >= 0; });
    };
    const bool bImported = std::find(aMimeTypes.begin(), aMimeTypes.end(),
                                     pFilter->GetMimeType()) != aMimeTypes.end() ||
                           containsAny(rFilter, TEXT_FILTER_WORDS) ||
                           containsAny(rFile.toAsciiLowerCase(), OWN_DOCUMENT_EXTENSIONS);
    if (!bImported)
        return std::nullopt;
    return rFilter;
}

// Formats next to plain text that mean the text is only a stand-in (a bookmark's URL, say).
constexpr sal_uInt32 aTextStandInFormats[] = {17, QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK, 90};

// The format is wanted (forced, or any) and the data offers it.
bool offered(const TransferableDataHelper& rData, sal_uInt32 nForced, sal_uInt32 nFormat)
{
    return (nForced == 0 || nForced == nFormat) && rData.HasFormat(nFormat);
}

// The RTF of the data holds a table: a line with a row definition.
bool rtfHoldsTable(const TransferableDataHelper& rData)
{
    orv::Sequence<sal_Int8> aBytes;
    if (!rData.GetSequence(QOT_FORMAT_RTF, aBytes))
        return false;
    const std::string_view aText(reinterpret_cast<const char*>(aBytes.getConstArray()),
                                 size_t(aBytes.getLength()));
    return aText.find("\\trowd") != std::string_view::npos;
}

// The stream's table, read into a 1 x 1 table of 200 x 200 at the origin of the document's first
// page, with the default style sheet and the design "default" of the document it is for (pTarget,
// where it goes after); false (the table taken off again) when the stream holds none.
bool readRtfIntoTable(QvStream& rStream, QdDrawDocument& rDoc, QdrModel* pTarget)
{
    rStream.Seek(0);
    QdrPage* pPage = rDoc.GetPageCount() ? rDoc.GetPage(0) : nullptr;
    if (!pPage)
        return false;
    auto* pTable = new qdr::table::QdrTableObj(Rectangle(Point(0, 0), Size(200, 200)), 1, 1);
    pTable->SetModel(&rDoc);
    if (QfxStyleSheet* pSheet = rDoc.GetDefaultStyleSheet())
        pTable->NbcSetStyleSheet(pSheet, true);
    qd::ApplyTableStyle(pTarget, pTable, rtl::OUString());
    pPage->InsertObject(pTable);
    if (qdr::table::ImportAsRTF(rStream, *pTable))
        return true;
    delete pPage->RemoveObject(pTable->GetOrdNum());
    return false;
}

std::unique_ptr<QvMemoryStream> streamOf(const TransferableDataHelper& rData, sal_uInt32 nFormat)
{
    orv::Sequence<sal_Int8> aBytes;
    if (!rData.GetSequence(nFormat, aBytes) || aBytes.getLength() == 0)
        return nullptr;
    auto pStream = std::make_unique<QvMemoryStream>();
    pStream->Write(aBytes.getConstArray(), size_t(aBytes.getLength()));
    pStream->Seek(0);
    return pStream;
}

// RTF holding a table: the table read into a document of its own, pasted from there onto the
// page at the position.
bool pasteRtfTable(qd::View& rView, const TransferableDataHelper& rData, const Point& rPos,
                   QdrPage* pPage, sal_uInt32 nOptions)
{
    std::unique_ptr<QvMemoryStream> pStream = streamOf(rData, QOT_FORMAT_RTF);
    if (!pStream)
        return false;
    QdDrawDocument aTemp(DOCUMENT_TYPE_IMPRESS);
    aTemp.GetItemPool().SetDefaultMetric(QFX_MAPUNIT_100TH_MM);
    aTemp.InsertPage(aTemp.AllocPage(false));
    return readRtfIntoTable(*pStream, aTemp, rView.GetModel()) &&
           rView.Paste(aTemp, rPos, pPage, nOptions);
}

void appendImageMap(QdrObject& rObj, const ImageMap* pImageMap)
{
    if (pImageMap)
        rObj.AppendUserData(new QdIMapInfo(*pImageMap));
}

bool isMetaBitmap(sal_uInt16 nType)
{
    return nType == META_BMP_ACTION || nType == META_BMPSCALE_ACTION ||
           nType == META_BMPEX_ACTION || nType == META_BMPEXSCALE_ACTION;
}

// Masks, clipping, colours, fonts, map modes and the like draw nothing of their own.
bool isMetaStateOnly(sal_uInt16 nType)
{
    return nType < 101 || nType > 148 || (nType >= 122 && nType <= 124) ||
           (nType >= 128 && nType <= 142) || nType == 144 || nType == 145;
}

Graphic bitmapOfAction(const MetaAction& rAction)
{
    switch (rAction.GetType())
    {
    case META_BMP_ACTION:
        return Graphic(static_cast<const MetaBmpAction&>(rAction).GetBitmap());
    case META_BMPSCALE_ACTION:
        return Graphic(static_cast<const MetaBmpScaleAction&>(rAction).GetBitmap());
    case META_BMPEX_ACTION:
        return Graphic(static_cast<const MetaBmpExAction&>(rAction).GetBitmapEx());
    default:
        return Graphic(static_cast<const MetaBmpExScaleAction&>(rAction).GetBitmapEx());
    }
}
// An embedded object's stream from the data (a compound file or a package) as the document's
// object, with the first picture the data offers, as PNG, for its replacement; its persist name,
// empty when the stream is neither.
rtl::OUString storeEmbeddedData(QdDrawDocument& rDoc, const TransferableDataHelper& rData,
                                const orv::Sequence<sal_Int8>& rBytes)
{
    const auto* pBytes = reinterpret_cast<const sal_uInt8*>(rBytes.getConstArray());
    const rtl::OUString aName =
        qd::odf::StoreObjectData(rDoc, std::vector<sal_uInt8>(pBytes, pBytes + rBytes.getLength()));
    if (aName.isEmpty())
        return aName;
    for (const sal_uInt32 nFormat :
         {QOT_FORMATSTR_ID_SVXB, QOT_FORMAT_GDIMETAFILE, QOT_FORMAT_BITMAP})
    {
        Graphic aGraphic;
        std::vector<sal_uInt8> aPNG;
        if (rData.HasFormat(nFormat) && rData.GetGraphic(nFormat, aGraphic) &&
            EncodeBitmapToPNG(aGraphic.GetBitmap(), aPNG))
        {
            qd::odf::StoreReplacement(rDoc, aName, aPNG, u"image/png");
            break;
        }
    }
    return aName;
}
} // namespace

namespace qd
{
// What the set-up of InsertData found, for the rungs of the ladder.
struct View::InsertContext
{
    const TransferableDataHelper& rData;
    sal_uInt32 nFormat;
    bool bLink;
    bool bDrag;
    QdrObject* pPickObj;
    QdrPage* pPage;
    sal_uInt32 nOptions;
    QdTransferable* pOwnData;
    const ImageMap* pImageMap;
    bool bTable;
};

bool View::InsertData(const TransferableDataHelper& rData, const Point& rPos, sal_Int8& rDnDAction,
                      bool bDrag, sal_uInt32 nFormat, sal_uInt16 nPage, sal_uInt8 nLayer)
{
    maDropPos = rPos;
    mnAction = rDnDAction;
    mbIsDropAllowed = false;
    const TransferableDataHelper aData(rData);
    const bool bLink = (rDnDAction & DND_ACTION_LINK) != 0;
    const bool bCopy = (rDnDAction & DND_ACTION_COPY) != 0 || bLink;
    const sal_uInt32 nOptions = QDRINSERT_SETDEFLAYER;
    QdrObject* pPickObj = bDrag ? PickObj(rPos, hitTolerance()) : nullptr;
    QdrPage* pPage = nPage != 0xFFFF ? mrDoc.GetPage(nPage) : nullptr;
    QdTransferable* pOwnData = OwnTransferable(aData);

    std::unique_ptr<ImageMap> pImageMap;
    if (!pOwnData && aData.HasFormat(QOT_FORMATSTR_ID_SVIM))
    {
        pImageMap = std::make_unique<ImageMap>();
        if (!aData.GetImageMap(QOT_FORMATSTR_ID_SVIM, *pImageMap))
            pImageMap.reset();
    }
    bool bTable = false;
    if (!bLink && (nFormat == 0 || nFormat == QOT_FORMAT_RTF) && aData.HasFormat(QOT_FORMAT_RTF) &&
        !aData.HasFormat(QOT_FORMATSTR_ID_DRAWING) && rtfHoldsTable(aData))
    {
        bTable = true;
        nFormat = QOT_FORMAT_RTF;
    }

    bool bReturn = false;
    if (pOwnData && nFormat == 0)
    {
        bReturn = insertOwnData(*pOwnData, pPage, bCopy, nOptions, nLayer);
    }
    else
    {
        const InsertContext aContext{aData, nFormat,  bLink,    bDrag,           pPickObj,
                                     pPage, nOptions, pOwnData, pImageMap.get(), bTable};
        bReturn = insertByFormat(aContext);
    }
    rDnDAction = mnAction;
    mbIsDropAllowed = true;
    return bReturn;
}

// A column of a data source (as the data browser copies one) becomes a field control centred
// on the drop position.
bool View::insertFieldControl(const TransferableDataHelper& rData)
{
    QdrObject* pObj =
        FmFormView::CreateFieldControl(qvx::OColumnTransferable::extractColumnDescriptor(rData));
    if (!pObj)
        return false;
    Rectangle aRect = pObj->GetLogicRect();
    const Size aSize = aRect.GetSize();
    maDropPos = Point(maDropPos.X() - (aSize.Width() >> 1), maDropPos.Y() - (aSize.Height() >> 1));
    aRect.SetPos(maDropPos);
    pObj->SetLogicRect(aRect);
    return InsertObjectAtView(pObj);
}

long View::hitTolerance() const
{
    const ::Window* pWin = mpViewShell ? mpViewShell->GetActiveWindow() : nullptr;
    return pWin ? pWin->PixelToLogic(Size(2, 0)).Width() : 0;
}

// The ladder: the first rung whose condition holds inserts, or nothing does.
bool View::insertByFormat(const InsertContext& rCtx)
{
    const TransferableDataHelper& rData = rCtx.rData;
    const sal_uInt32 nFormat = rCtx.nFormat;
    if (offered(rData, nFormat, QOT_FORMATSTR_ID_DRAWING))
        return insertDrawingStream(rCtx);
    if (offered(rData, nFormat, QOT_FORMATSTR_ID_DBFIELD))
        return insertFieldControl(rData);
    if (!rCtx.bLink &&
        (offered(rData, nFormat, QOT_FORMATSTR_ID_EMBED_SOURCE) ||
         offered(rData, nFormat, QOT_FORMATSTR_ID_EMBEDDED_OBJ)) &&
        rData.HasFormat(QOT_FORMATSTR_ID_OBJECTDESCRIPTOR))
        return insertEmbeddedDocument(rCtx);
    if (!rCtx.bLink &&
        (offered(rData, nFormat, QOT_FORMATSTR_ID_EMBEDDED_OBJ_OLE) ||
         offered(rData, nFormat, QOT_FORMATSTR_ID_EMBED_SOURCE_OLE)) &&
        rData.HasFormat(QOT_FORMATSTR_ID_OBJECTDESCRIPTOR_OLE))
    {
        // The system's OLE objects do not exist on this platform: only their metafile is
        // taken, and the rung still reports that no object was inserted.
        if (rData.HasFormat(QOT_FORMAT_GDIMETAFILE))
            InsertMetaFile(rData, maDropPos, rCtx.pImageMap, true);
        return false;
    }
    const bool bGraphicAllowed = !rCtx.bLink || rCtx.pPickObj;
    if (bGraphicAllowed && offered(rData, nFormat, QOT_FORMATSTR_ID_SVXB))
        return insertGraphicData(rCtx, QOT_FORMATSTR_ID_SVXB);
    if (bGraphicAllowed && offered(rData, nFormat, QOT_FORMAT_GDIMETAFILE))
        return InsertMetaFile(rData, graphicInsertPoint(rCtx), rCtx.pImageMap, nFormat == 0);
    if (bGraphicAllowed && offered(rData, nFormat, QOT_FORMAT_BITMAP))
        return insertGraphicData(rCtx, QOT_FORMAT_BITMAP);
    // A fill changes the object under the drop and inserts nothing.
    if (rCtx.pPickObj && offered(rData, nFormat, QOT_FORMATSTR_ID_XFA))
    {
        applyFillExchange(rCtx);
        return false;
    }
    if (!rCtx.bLink && offered(rData, nFormat, QOT_FORMATSTR_ID_HTML))
        return insertTextStream(rCtx, QOT_FORMATSTR_ID_HTML, EE_FORMAT_HTML);
    if (!rCtx.bLink && offered(rData, nFormat, QOT_FORMATSTR_ID_EDITENGINE))
        return insertTextStream(rCtx, QOT_FORMATSTR_ID_EDITENGINE, EE_FORMAT_BIN);
    if (!rCtx.bLink && offered(rData, nFormat, QOT_FORMAT_RTF))
    {
        if (rCtx.bTable)
            return pasteRtfTable(*this, rData, maDropPos, rCtx.pPage, rCtx.nOptions);
        return insertTextStream(rCtx, QOT_FORMAT_RTF, EE_FORMAT_RTF);
    }
    if (offered(rData, nFormat, QOT_FORMAT_FILE_LIST))
        return takeDroppedFiles(rCtx, QOT_FORMAT_FILE_LIST);
    if (offered(rData, nFormat, QOT_FORMAT_FILE))
        return takeDroppedFiles(rCtx, QOT_FORMAT_FILE);
    const bool bStandIn =
        std::any_of(std::begin(aTextStandInFormats), std::end(aTextStandInFormats),
                    [&rData](sal_uInt32 n) { return rData.HasFormat(n); });
    if (!rCtx.bLink && offered(rData, nFormat, QOT_FORMAT_STRING) &&
        (nFormat == QOT_FORMAT_STRING || !bStandIn))
        return insertPlainText(rCtx);
    return false;
}

// Rung 1: the drawing stream is a package of the module, loaded into a document of its own.
bool View::insertDrawingStream(const InsertContext& rCtx)
{
    orv::Sequence<sal_Int8> aBytes;
    if (!rCtx.rData.GetSequence(QOT_FORMATSTR_ID_DRAWING, aBytes))
        return false;
    DrawDocShell aShell(5, false, DOCUMENT_TYPE_IMPRESS);
    aShell.InitNew();
    if (!LoadPackageFrom(aShell, aBytes))
        return false;
    QdDrawDocument* pWorkDoc = aShell.GetDoc();
    QdPage* pFirst = pWorkDoc ? pWorkDoc->GetQdPage(0, PK_STANDARD) : nullptr;
    if (!pFirst)
        return false;
    if (pFirst->GetObjCount() == 1)
    {
        const QdrObject& rOne = *pFirst->GetObj(0);
        QdrObject* pPick = PickObj(maDropPos, hitTolerance());
        if ((mnAction & DND_ACTION_MOVE) && pPick)
        {
            replaceByObject(rOne.Clone(), *pPick);
            mnAction = DND_ACTION_COPY;
            return false;
        }
        if ((mnAction & DND_ACTION_LINK) && rCtx.pPickObj && !dynamic_cast<QdrGrafObj*>(pPick) &&
            !dynamic_cast<QdrOle2Obj*>(pPick) && pPick == rCtx.pPickObj)
        {
            takeAttributes(*pPick, rOne);
            return false;
        }
    }
    return pastePackageDocument(*pWorkDoc, rCtx);
}

// Rung 3: an embedded document of this module is pasted as objects; another kind's embedded
// object is kept as its stored data.
bool View::insertEmbeddedDocument(const InsertContext& rCtx)
{
    TransferableObjectDescriptor aDesc;
    if (!rCtx.rData.GetTransferableObjectDescriptor(QOT_FORMATSTR_ID_OBJECTDESCRIPTOR, aDesc))
        return false;
    const sal_uInt32 nStreamFormat =
        rCtx.nFormat
            ? rCtx.nFormat
            : (rCtx.rData.HasFormat(QOT_FORMATSTR_ID_EMBED_SOURCE) ? QOT_FORMATSTR_ID_EMBED_SOURCE
                                                                   : QOT_FORMATSTR_ID_EMBEDDED_OBJ);
    orv::Sequence<sal_Int8> aBytes;
    if (!rCtx.rData.GetSequence(nStreamFormat, aBytes))
        return false;
    if (aDesc.maClassName != DrawDocShell::GetClassId().GetHexName())
    {
        // Another kind's object: its data goes into the document's objects.
        const rtl::OUString aName = storeEmbeddedData(mrDoc, rCtx.rData, aBytes);
        const orv::Reference<embed::XEmbeddedObject> xObj =
            aName.isEmpty() ? nullptr : mrDoc.getEmbeddedObjectContainer().GetEmbeddedObject(aName);
        if (!xObj.is())
            return false;
        if (aDesc.maSize.Width() && aDesc.maSize.Height())
            odf::SetVisualArea(xObj, aDesc.maSize);
        const Size aSize = odf::VisualAreaOrDefault(xObj);
        // Centred on the drop position as far as the largest object would be; never shrunk.
        const Size& rMax = mrDoc.GetMaxObjSize();
        maDropPos = Point(maDropPos.X() - (std::min(aSize.Width(), rMax.Width()) >> 1),
                          maDropPos.Y() - (std::min(aSize.Height(), rMax.Height()) >> 1));
        auto* pObj = new QdrOle2Obj(aName, Rectangle(maDropPos, aSize));
        pObj->SetModel(&mrDoc);
        pObj->SetObjRef(xObj);
        pObj->SetAspect(aDesc.mnViewAspect);
        if (!InsertObjectAtView(pObj))
            return false;
        pObj->Connect();
        appendImageMap(*pObj, rCtx.pImageMap);
        return true;
    }
    DrawDocShell aShell(0, true, mrDoc.GetDocumentType());
    aShell.InitNew();
    if (!LoadPackageFrom(aShell, aBytes) || !aShell.GetDoc())
        return false;
    QdDrawDocument& rWorkDoc = *aShell.GetDoc();
    for (sal_uInt16 n = rWorkDoc.GetPageCount(); n-- > 0;)
        if (static_cast<QdPage*>(rWorkDoc.GetPage(n))->GetPageKind() != PK_STANDARD)
            rWorkDoc.DeletePage(n);
    return pastePackageDocument(rWorkDoc, rCtx);
}

bool View::pastePackageDocument(QdDrawDocument& rWorkDoc, const InsertContext& rCtx)
{
    if (QdPage* pFirst = rWorkDoc.GetQdPage(0, PK_STANDARD))
    {
        pFirst->SetRectsDirty();
        if (rCtx.pOwnData)
        {
            const Rectangle aSnap = AllObjectsSnapRect(*pFirst);
            maDropPos = Point(rCtx.pOwnData->GetStartPos().X() + (aSnap.GetWidth() >> 1),
                              rCtx.pOwnData->GetStartPos().Y() + (aSnap.GetHeight() >> 1));
        }
    }
    const bool bPasted = Paste(rWorkDoc, maDropPos, rCtx.pPage, rCtx.nOptions);
    if (bPasted)
    {
        QdrPageView* pPV = GetQdrPageView();
        repairPastedLayout(rCtx.pPage ? rCtx.pPage : pPV ? pPV->GetPage() : nullptr);
    }
    return bPasted;
}

void View::replaceByObject(QdrObject* pNew, QdrObject& rTarget)
{
    QdrPageView* pPV = GetQdrPageView();
    if (!pNew || !pPV)
    {
        delete pNew;
        return;
    }
    const Rectangle aOwn = pNew->GetCurrentBoundRect();
    const Rectangle& rTargetRect = rTarget.GetCurrentBoundRect();
    if (aOwn.GetWidth() > 0 && aOwn.GetHeight() > 0)
        pNew->NbcResize(aOwn.TopLeft(), Fraction(rTargetRect.GetWidth(), aOwn.GetWidth()),
                        Fraction(rTargetRect.GetHeight(), aOwn.GetHeight()));
    const Rectangle& rScaled = pNew->GetCurrentBoundRect();
    pNew->NbcMove(Size(rTargetRect.Left() - rScaled.Left(), rTargetRect.Top() - rScaled.Top()));
    pNew->SetModel(&mrDoc);
    BegUndo(QdResId(STR_UNDO_DRAGDROP).toString());
    pNew->NbcSetLayer(rTarget.GetLayer());
    QdrPage* pPage = pPV->GetPage();
    pPage->InsertObject(pNew);
    mrDoc.AddUndo(mrDoc.GetQdrUndoFactory().CreateUndoNewObject(*pNew));
    removeWithUndo(rTarget);
    EndUndo();
}

void View::removeWithUndo(QdrObject& rObj)
{
    QdrObjList* pList = rObj.GetObjList();
    if (!pList)
        return;
    const bool bUndo = mrDoc.IsUndoEnabled();
    if (bUndo)
        mrDoc.AddUndo(mrDoc.GetQdrUndoFactory().CreateUndoDeleteObject(rObj));
    // The undo action keeps the object; without undo it goes now.
    QdrObject* pRemoved = pList->RemoveObject(rObj.GetOrdNum());
    if (!bUndo)
        delete pRemoved;
}

void View::takeAttributes(QdrObject& rTarget, const QdrObject& rSource)
{
    BegUndo(QdResId(STR_UNDO_DRAGDROP).toString());
    mrDoc.AddUndo(mrDoc.GetQdrUndoFactory().CreateUndoAttrObject(rTarget));
    QfxItemSet aSet(mrDoc.GetItemPool());
    aSet.Put(rSource.GetMergedItemSet(), false);
    aSet.ClearItem(QDRATTR_ECKENRADIUS);
    rTarget.SetMergedItemSetAndBroadcast(aSet);
    EndUndo();
}

void View::applyFillExchange(const InsertContext& rCtx)
{
    std::unique_ptr<QvMemoryStream> pStream = streamOf(rCtx.rData, QOT_FORMATSTR_ID_XFA);
    if (!pStream)
        return;
    XFillExchangeData aFill(mrDoc.GetItemPool());
    if (!aFill.Read(*pStream))
        return;
    QdrObject& rObj = *rCtx.pPickObj;
    BegUndo(QdResId(STR_UNDO_DRAGDROP).toString());
    mrDoc.AddUndo(mrDoc.GetQdrUndoFactory().CreateUndoAttrObject(rObj));
    const QfxItemSet& rFill = aFill.GetXFillAttrSet();
    const XFillStyle eStyle =
        static_cast<const XFillStyleItem&>(rFill.Get(XATTR_FILLSTYLE)).GetValue();
    if (eStyle == XFILL_NONE || eStyle == XFILL_SOLID)
    {
        const auto& rColor = static_cast<const XFillColorItem&>(rFill.Get(XATTR_FILLCOLOR));
        const auto nTol = sal_uInt16(hitTolerance());
        const long nOff = 2 * long(nTol);
        const Point& rPos = maDropPos;
        // Well inside a closed shape the drop fills it; near its edge it colours the outline.
        const Point aProbes[] = {Point(rPos.X() + nOff, rPos.Y()), Point(rPos.X() - nOff, rPos.Y()),
                                 Point(rPos.X(), rPos.Y() + nOff),
                                 Point(rPos.X(), rPos.Y() - nOff)};
        const bool bInside =
            rObj.IsClosedObj() &&
            std::all_of(std::begin(aProbes), std::end(aProbes),
                        [&rObj, nTol](const Point& rProbe) { return rObj.IsHit(rProbe, nTol); });
        QfxItemSet aSet(mrDoc.GetItemPool());
        if (bInside)
        {
            if (eStyle == XFILL_SOLID)
                aSet.Put(XFillColorItem(rColor.GetName(), rColor.GetColorValue()));
            aSet.Put(XFillStyleItem(eStyle));
        }
        else
            aSet.Put(XLineColorItem(rColor.GetName(), rColor.GetColorValue()));
        rObj.SetMergedItemSetAndBroadcast(aSet);
    }
    EndUndo();
}

// Where a graphic of the own data goes: centred on its copy's place, else at the drop position.
Point View::graphicInsertPoint(const InsertContext& rCtx) const
{
    QdDrawDocument* pWorkDoc = rCtx.pOwnData ? rCtx.pOwnData->GetWorkDocument() : nullptr;
    if (!pWorkDoc || pWorkDoc->GetPageCount() == 0)
        return maDropPos;
    QdrPage* pWorkPage =
        pWorkDoc->GetPageCount() > 1 ? pWorkDoc->GetQdPage(0, PK_STANDARD) : pWorkDoc->GetPage(0);
    if (!pWorkPage)
        return maDropPos;
    pWorkPage->SetRectsDirty();
    const Rectangle aSnap = AllObjectsSnapRect(*pWorkPage);
    return Point(rCtx.pOwnData->GetStartPos().X() + (aSnap.GetWidth() >> 1),
                 rCtx.pOwnData->GetStartPos().Y() + (aSnap.GetHeight() >> 1));
}

// Rungs 5 and 7: a graphic of the toolkit, or a bitmap, becomes a graphic object.
bool View::insertGraphicData(const InsertContext& rCtx, sal_uInt32 nFormat)
{
    Graphic aGraphic;
    if (!rCtx.rData.GetGraphic(nFormat, aGraphic) || aGraphic.GetType() == GRAPHIC_NONE)
        return false;
    Point aInsertPos = graphicInsertPoint(rCtx);
    // A bitmap is kept in the area at its size as it is; a graphic at its size in the model.
    Size aSize = aGraphic.GetPrefSize();
    if (nFormat == QOT_FORMATSTR_ID_SVXB)
        aSize = OutputDevice::LogicToLogic(aSize, aGraphic.GetPrefMapMode(), MapMode(MAP_100TH_MM));
    FitPosIntoArea(aInsertPos, aSize, GetWorkArea());
    InsertGraphic(aGraphic, mnAction, aInsertPos, nullptr, rCtx.pImageMap);
    return true;
}

// Rungs 9 to 11: into the open text when the drop lands on it (or a paste while editing),
// else as a new text object.
bool View::insertTextStream(const InsertContext& rCtx, sal_uInt32 nFormat, sal_uInt16 eEditFormat)
{
    std::unique_ptr<QvMemoryStream> pStream = streamOf(rCtx.rData, nFormat);
    if (!pStream)
        return false;
    if (OutlinerView* pOLV = GetTextEditOutlinerView();
        pOLV && nFormat != QOT_FORMATSTR_ID_HTML && (!rCtx.bDrag || textEditHit()))
        return pOLV->Read(*pStream, rtl::OUString(), EETextFormat(eEditFormat), false) ==
               ERRCODE_NONE;
    return Paste(*pStream, rtl::OUString(), eEditFormat, maDropPos, rCtx.pPage, rCtx.nOptions);
}

bool View::textEditHit() const
{
    const QdrObject* pTextObj = GetTextEditObject();
    return pTextObj && pTextObj->GetLogicRect().IsInside(maDropPos);
}

// Rung 14: plain text into the open text at its selection, else as a new text object.
bool View::insertPlainText(const InsertContext& rCtx)
{
    rtl::OUString aText;
    if (!rCtx.rData.GetString(QOT_FORMAT_STRING, aText) || aText.getLength() > PASTE_TEXT_MAX_LEN)
        return false;
    if (OutlinerView* pOLV = GetTextEditOutlinerView())
        return pOLV->InsertText(aText, false);
    return Paste(aText, maDropPos, rCtx.pPage, rCtx.nOptions);
}

// Rungs 12 and 13: the files are inserted once the timer fires; the drop is handed on even when
// the names cannot be read.
bool View::takeDroppedFiles(const InsertContext& rCtx, sal_uInt32 nFormat)
{
    rtl::OUString aText;
    if (!rCtx.rData.GetString(nFormat, aText))
        return true;
    maDropFileNames.clear();
    if (nFormat == QOT_FORMAT_FILE)
        maDropFileNames.push_back(aText);
    else
        // A list holds one name a line.
        for (sal_Int32 nIndex = 0; nIndex >= 0;)
        {
            rtl::OUString aName = aText.getToken(0, u'\n', nIndex);
            if (aName.endsWith(u"\r"))
                aName = aName.copy(0, aName.getLength() - 1);
            if (!aName.isEmpty())
                maDropFileNames.push_back(aName);
        }
    maDropFileTimer.Start();
    return true;
}

IMPL_LINK_NOARG(View, InsertDroppedFiles)
{
    if (!mpViewShell)
        return 0;
    ErrCode nError = ERRCODE_NONE;
    const std::vector<rtl::OUString> aNames = maDropFileNames;
    for (size_t i = 0; i < aNames.size() && nError == ERRCODE_NONE; ++i)
        nError = insertDroppedFile(aNames[i], i == 0);
    if (nError != ERRCODE_NONE)
        ErrorHandler::HandleError(nError);
    return long(nError);
}

// One dropped file as what it is: a picture, a text or document the file import reads into the
// page, a medium, a link button (for a linking drop), or an object made from the file. Flash
// files would be plug-in objects, which no component makes here: they insert nothing, as a
// plug-in that cannot start is not reported.
ErrCode View::insertDroppedFile(const rtl::OUString& rName, bool bFirst)
{
    INetURLObject aURL(rName);
    if (aURL.HasError())
        aURL = INetURLObject(rName, INET_PROT_FILE);
    const rtl::OUString aFile = aURL.GetMainURL(INetURLObject::NO_DECODE);
    const sal_Int32 nDot = aFile.lastIndexOf(u'.');
    const bool bFlash = nDot >= 0 && aFile.copy(nDot) == u".swf";
    if (!videvur::MediaWindow::isMediaURL(aFile))
    {
        const rtl::OUString aPath = aURL.getFSysPath();
        QvFileStream aStream(aPath, STREAM_READ);
        Graphic aGraphic;
        if (aStream.GetError() == ERRCODE_NONE &&
            GetGrfFilter()->ImportGraphic(aGraphic, aPath, aStream) == GRFILTER_OK)
        {
            // The first file takes the drop's action; the others are plain insertions.
            sal_Int8 nAction = bFirst ? mnAction : DND_ACTION_NONE;
            InsertGraphic(aGraphic, nAction, maDropPos, nullptr, nullptr);
            if (bFirst)
                mnAction = nAction;
            return ERRCODE_NONE;
        }
        if (std::optional<rtl::OUString> aFilter = bFlash ? std::nullopt : importFilterOf(aFile))
        {
            importDroppedFile(aFile, *aFilter);
            return ERRCODE_NONE;
        }
    }
    Size aPrefSize;
    if (videvur::MediaWindow::isMediaURL(aFile) &&
        videvur::MediaWindow::isMediaURL(aFile, true, &aPrefSize))
    {
        InsertMediaURL(aFile, mnAction, maDropPos,
                       MediaSize(aPrefSize, mpViewShell->GetActiveWindow()));
        return ERRCODE_NONE;
    }
    if (mnAction & DND_ACTION_LINK)
    {
        if (auto* pDrawShell = dynamic_cast<DrawShellAccess*>(mpViewShell))
            pDrawShell->InsertURLButton(aFile, aFile, rtl::OUString(), &maDropPos);
        return ERRCODE_NONE;
    }
    if (bFlash)
        return ERRCODE_NONE;
    return insertDroppedObject(aURL.getFSysPath()) ? ERRCODE_NONE : ERRCODE_IO_GENERAL;
}

// The file import of the text or document, as its command with the file and its filter.
void View::importDroppedFile(const rtl::OUString& rFile, const rtl::OUString& rFilter)
{
    QfxAllItemSet aArgs(mrDoc.GetItemPool());
    aArgs.Put(QfxStringItem(SID_INSERTFILE_NAME, rFile));
    aArgs.Put(QfxStringItem(SID_INSERTFILE_FILTER, rFilter));
    QfxRequest aReq(SID_INSERTFILE, QFX_CALLMODE_SYNCHRON, aArgs);
    functioncalls::RunInsertFile(mpViewShell, mpViewShell->GetActiveWindow(), this, &mrDoc, aReq);
}

// An object of the document made from the file (a package of the office's formats, or another
// program's compound file) at the drop position; false when the file makes none or the view
// takes no object, and then nothing of the file stays in the document.
bool View::insertDroppedObject(const rtl::OUString& rPath)
{
    const rtl::OUString aName = odf::StoreObjectFile(mrDoc, rPath);
    if (aName.isEmpty())
        return false;
    const orv::Reference<embed::XEmbeddedObject> xObj =
        mrDoc.getEmbeddedObjectContainer().GetEmbeddedObject(aName);
    if (!xObj.is())
    {
        odf::DiscardObject(mrDoc, aName);
        return false;
    }
    orv::Reference<embed::XVisualObject> xVisual(xObj, orv::QUERY);
    const awt::Size aArea = xVisual.is() ? xVisual->getVisualAreaSize(ASPECT_CONTENT) : awt::Size();
    const Size aSize = aArea.Width > 0 && aArea.Height > 0
                           ? Size(aArea.Width, aArea.Height)
                           : Size(DROPPED_OBJECT_WIDTH, DROPPED_OBJECT_HEIGHT);
    const Rectangle aRect(maDropPos, aSize);
    auto* pObj = new QdrOle2Obj(aName, aRect);
    pObj->SetModel(&mrDoc);
    pObj->SetObjRef(xObj);
    if (!InsertObjectAtView(pObj))
    {
        // No object shows the stored data: it would be saved with the document unseen.
        odf::DiscardObject(mrDoc, aName);
        return false;
    }
    pObj->Connect();
    pObj->SetLogicRect(aRect);
    odf::SetVisualArea(xObj, aRect.GetSize());
    return true;
}

bool View::InsertMetaFile(const TransferableDataHelper& rData, const Point& rPos,
                          const ImageMap* pImageMap, bool bOptimize)
{
    Graphic aMtfGraphic;
    if (!rData.GetGraphic(QOT_FORMAT_GDIMETAFILE, aMtfGraphic) ||
        aMtfGraphic.GetType() != GRAPHIC_GDIMETAFILE)
        return false;
    const GDIMetaFile& rMtf = aMtfGraphic.GetGDIMetaFile();
    Graphic aBitmap;
    bool bVector = false;
    bool bFoundBitmap = false;
    for (size_t i = 0; bOptimize && !bVector && i < rMtf.GetActionCount(); ++i)
    {
        const MetaAction* pAction = rMtf.GetAction(i);
        if (!pAction || isMetaStateOnly(pAction->GetType()))
            continue;
        if (!isMetaBitmap(pAction->GetType()) || bFoundBitmap)
            bVector = true;
        else
        {
            aBitmap = bitmapOfAction(*pAction);
            bFoundBitmap = true;
        }
    }
    if (!bFoundBitmap)
        bVector = true;
    Point aPos = rPos;
    const Size aSize = bVector ? rMtf.GetPrefSize() : aBitmap.GetSizePixel();
    FitPosIntoArea(aPos, aSize, GetWorkArea());
    Graphic aGraphic = bVector ? Graphic(rMtf) : aBitmap;
    if (bVector)
    {
        aGraphic.SetPrefMapMode(rMtf.GetPrefMapMode());
        aGraphic.SetPrefSize(rMtf.GetPrefSize());
    }
    InsertGraphic(aGraphic, mnAction, aPos, nullptr, pImageMap);
    return true;
}

void View::FitPosIntoArea(Point& rPos, const Size& rSize, const Rectangle& rArea)
{
    if (rArea.IsEmpty())
        return;
    const Rectangle aRect(Point(rPos.X() - rSize.Width() / 2, rPos.Y() - rSize.Height() / 2),
                          rSize);
    if (aRect.IsInside(rArea))
        return;
    if (aRect.Left() < rArea.Left())
        rPos.X() += rArea.Left() - aRect.Left();
    if (aRect.Right() > rArea.Right())
        rPos.X() += rArea.Right() - aRect.Right();
    if (aRect.Top() < rArea.Top())
        rPos.Y() += rArea.Top() - aRect.Top();
    if (aRect.Bottom() > rArea.Bottom())
        rPos.Y() += rArea.Bottom() - aRect.Bottom();
}

QdrGrafObj* View::InsertGraphic(const Graphic& rGraphic, sal_Int8& rAction, const Point& rPos,
                                QdrObject* pObj, const ImageMap* pImageMap)
{
    if (IsTextEdit())
        QdrEndTextEdit(true);
    mnAction = rAction;
    QdrPageView* pPV = GetQdrPageView();
    QdrObject* pTarget = pObj ? pObj : pPV ? PickObj(rPos, hitTolerance()) : nullptr;
    QdrGrafObj* pNew = nullptr;
    if (mnAction == DND_ACTION_LINK && pTarget && pPV)
        pNew = linkGraphicInto(rGraphic, *pTarget, pImageMap);
    else if (pPV)
        pNew = newGraphicObject(rGraphic, rPos, pTarget, pImageMap);
    rAction = mnAction;
    return pNew;
}

// A link dropped onto a graphic replaces its graphic; a closed shape is filled with its bitmap.
QdrGrafObj* View::linkGraphicInto(const Graphic& rGraphic, QdrObject& rTarget,
                                  const ImageMap* pImageMap)
{
    auto* pTargetGraf = dynamic_cast<QdrGrafObj*>(&rTarget);
    if (!pTargetGraf)
    {
        if (rTarget.IsClosedObj() && !dynamic_cast<QdrOle2Obj*>(&rTarget))
            fillWithBitmap(rTarget, rGraphic);
        return nullptr;
    }
    auto* pClone = static_cast<QdrGrafObj*>(pTargetGraf->Clone());
    pClone->SetGraphic(rGraphic);
    // An empty picture placeholder filled is its picture, fitted into its place.
    if (pClone->IsEmptyPresObj())
    {
        pClone->AdjustToMaxRect(pClone->GetLogicRect(), false);
        pClone->SetOutlinerParaObject(nullptr);
        pClone->SetEmptyPresObj(false);
    }
    appendImageMap(*pClone, pImageMap);
    QdrObjList* pList = rTarget.GetObjList();
    if (!pList)
    {
        delete pClone;
        return nullptr;
    }
    // The layout's picture place stays the page's: the clone takes the target's part in it.
    auto* pPage = dynamic_cast<QdPage*>(rTarget.GetPage());
    const bool bPlaceholder = pPage && pPage->GetPresObjKind(&rTarget) == PRESOBJ_GRAPHIC;
    QdrObjUserCall* pUserCall = rTarget.GetUserCall();
    BegUndo(QdResId(STR_UNDO_REPLACE_GRAPHIC).toString());
    const sal_uInt32 nOrd = rTarget.GetOrdNum();
    if (bPlaceholder && mrDoc.IsUndoEnabled())
        mrDoc.AddUndo(new UndoObjectPresentationKind(rTarget));
    removeWithUndo(rTarget);
    pList->InsertObject(pClone, nOrd);
    mrDoc.AddUndo(mrDoc.GetQdrUndoFactory().CreateUndoNewObject(*pClone));
    if (bPlaceholder)
    {
        if (mrDoc.IsUndoEnabled())
        {
            mrDoc.AddUndo(new UndoObjectPresentationKind(*pClone));
            mrDoc.AddUndo(new UndoObjectUserCall(*pClone));
        }
        pPage->InsertPresObj(pClone, PRESOBJ_GRAPHIC);
        pClone->SetUserCall(pUserCall);
    }
    EndUndo();
    UnmarkAllObj();
    MarkObj(pClone, GetQdrPageView());
    return pClone;
}

void View::fillWithBitmap(QdrObject& rTarget, const Graphic& rGraphic)
{
    BegUndo(QdResId(STR_UNDO_DRAGDROP).toString());
    mrDoc.AddUndo(mrDoc.GetQdrUndoFactory().CreateUndoAttrObject(rTarget));
    EndUndo();
    QfxItemSet aSet(mrDoc.GetItemPool(), XATTR_FILLSTYLE, XATTR_FILLBITMAP);
    aSet.Put(XFillStyleItem(XFILL_BITMAP));
    aSet.Put(XFillBitmapItem(rtl::OUString(), rGraphic.GetBitmap()));
    rTarget.SetMergedItemSetAndBroadcast(aSet);
}

QdrGrafObj* View::newGraphicObject(const Graphic& rGraphic, const Point& rPos, QdrObject* pTarget,
                                   const ImageMap* pImageMap)
{
    QdrPageView* pPV = GetQdrPageView();
    const ::Window* pWin = mpViewShell ? mpViewShell->GetActiveWindow() : nullptr;
    const OutputDevice* pDev = pWin ? pWin : OutputDevice::GetDefaultDevice();
    const Size aSize = PreferredSize(rGraphic, *pDev);
    auto* pNew = new QdrGrafObj(rGraphic, Rectangle(rPos, aSize));
    pNew->SetModel(&mrDoc);
    const QdrPage& rPage = *pPV->GetPage();
    const Size aPageSize = rPage.GetSize();
    pNew->AdjustToMaxRect(
        Rectangle(Point(), Size(aPageSize.Width() - rPage.GetLftBorder() - rPage.GetRgtBorder(),
                                aPageSize.Height() - rPage.GetUppBorder() - rPage.GetLwrBorder())),
        true);
    if ((mnAction & DND_ACTION_MOVE) && pTarget && !isPresentationTarget(*pTarget))
    {
        appendImageMap(*pNew, pImageMap);
        replaceByObject(pNew, *pTarget);
        mnAction = DND_ACTION_COPY;
        return pNew;
    }
    if (InsertObjectAtView(pNew))
        appendImageMap(*pNew, pImageMap);
    else
        pNew = nullptr;
    return pNew;
}

bool View::isPresentationTarget(const QdrObject& rTarget) const
{
    if (!rTarget.IsEmptyPresObj() && !rTarget.GetUserCall())
        return false;
    const auto* pPage = dynamic_cast<const QdPage*>(rTarget.GetPage());
    return pPage && pPage->IsMasterPage() && pPage->IsPresObj(&rTarget);
}
} // namespace qd
