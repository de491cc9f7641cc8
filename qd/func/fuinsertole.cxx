// Embedded objects inserted into the shown page (fuinsertole.hxx).
#include <func/fuinsertole.hxx>

#include <docmodel/drawdoc.hxx>
#include <filter/xml/odfobjects.hxx>
#include <func/fuinsert.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/request.hxx>
#include <basetools/errhdl.hxx>
#include <comphelper/embeddedobjectcontainer.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdpage.hxx>
#include <storagekit/storage.hxx>
#include <storagekit/storageerror.hxx>
#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/embed/XVisualObject.hxx>
#include <com/tav/quor/orv/Exception.hxx>

#include <fstream>
#include <iterator>

namespace orv = com::tav::quor::orv;
namespace embed = com::tav::quor::embed;
namespace awt = com::tav::quor::awt;

namespace qd
{
namespace
{
// The error the framework reports for an object that cannot be made.
constexpr ErrCode ERRCODE_OBJECT_GENERAL = 0x400E;
// What an object without a size of its own gets, in 1/100 mm.
constexpr sal_Int32 DEFAULT_WIDTH = 14100, DEFAULT_HEIGHT = 10000;
// The content aspect, the one these objects are shown in.
constexpr sal_Int64 ASPECT_CONTENT = 1;
constexpr sal_uInt32 OLE2_IDENTIFIER = 23;

struct ObjectKind
{
    sal_uInt16 nSlot;
    const char16_t* pClassId; // the office's component class ids
    const char16_t* pProgName;
};
constexpr ObjectKind KINDS[] = {
    {SID_INSERT_DIAGRAM, u"12DCAE26-281F-416F-A234-C3086127382E", u"QuorChart"},
    {SID_INSERT_SPREADSHEET, u"47BBB4CB-CE4C-4E80-A591-42D9AE74950F", u"QuorKolv"},
    {SID_INSERT_MATH, u"078B7ABA-54FC-457F-8551-6147E776A997", u"QuorMath"},
};

const ObjectKind* kindOf(sal_uInt16 nSlot)
{
    for (const ObjectKind& r : KINDS)
        if (r.nSlot == nSlot)
            return &r;
    return nullptr;
}

// The object's size for the content aspect (its objects keep 1/100 mm); an empty one gets the
// default size, which the object keeps.
Size visualAreaOf(const orv::Reference<embed::XEmbeddedObject>& xObj)
{
    orv::Reference<embed::XVisualObject> xVisual(xObj, orv::QUERY);
    if (!xVisual.is())
        return Size(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    const awt::Size aSize = xVisual->getVisualAreaSize(ASPECT_CONTENT);
    if (aSize.Width > 0 && aSize.Height > 0)
        return Size(aSize.Width, aSize.Height);
    xVisual->setVisualAreaSize(ASPECT_CONTENT, awt::Size{DEFAULT_WIDTH, DEFAULT_HEIGHT});
    return Size(DEFAULT_WIDTH, DEFAULT_HEIGHT);
}

void setVisualArea(const orv::Reference<embed::XEmbeddedObject>& xObj, const Size& rSize)
{
    if (orv::Reference<embed::XVisualObject> xVisual(xObj, orv::QUERY); xVisual.is())
        xVisual->setVisualAreaSize(ASPECT_CONTENT,
                                   awt::Size{sal_Int32(rSize.Width()), sal_Int32(rSize.Height())});
}

std::vector<sal_uInt8> readFile(const std::string& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    return std::vector<sal_uInt8>(std::istreambuf_iterator<char>(aIn),
                                  std::istreambuf_iterator<char>());
}

// The file as an object of the document: a package of this office's formats as its
// sub-document, a compound file as another program's object; empty for any other file.
rtl::OUString storeFile(QdDrawDocument& rDoc, const rtl::OUString& rPath)
{
    const std::vector<sal_uInt8> aData = readFile(std::string(rPath.toUtf8().view()));
    if (QotStorage::IsStorageFile(aData.data(), aData.size()))
        return odf::StoreForeignObject(rDoc, aData, nullptr, {});
    try
    {
        const auto pPackage = QotZipStorage::CreateFromBytes(aData.data(), aData.size());
        if (!pPackage->GetMediaType().isEmpty())
            return odf::StoreSubDocument(rDoc, *pPackage);
    }
    catch (const QotPackageError&)
    {
        // no package: the file is no object this office can keep
    }
    return {};
}
} // namespace

FuInsertOLE::FuInsertOLE(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                         QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuInsertOLE::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                      QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuInsertOLE(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

bool FuInsertOLE::IsInsertObjectCommand(sal_uInt16 nSlot)
{
    return nSlot == SID_INSERT_OBJECT || nSlot == SID_INSERT_DIAGRAM_QD || kindOf(nSlot);
}

void FuInsertOLE::DoExecute(QfxRequest& rReq)
{
    if (!GetDoc() || !GetView() || !GetWindow())
        return;
    const sal_uInt16 nSlot =
        rReq.GetSlot() == SID_INSERT_DIAGRAM_QD ? SID_INSERT_DIAGRAM : rReq.GetSlot();
    if (kindOf(nSlot))
    {
        insertNewOfKind(nSlot);
        return;
    }
    if (nSlot != SID_INSERT_OBJECT)
        return;
    // The insert-object dialog is not built: the object comes from the request's arguments.
    const QfxItemSet* pArgs = rReq.GetArgs();
    const auto* pFile =
        pArgs ? pArgs->GetItem<QfxStringItem>(SID_INSERT_OBJECT_FILE_NAME, false) : nullptr;
    if (!pFile || pFile->GetValue().isEmpty())
        return;
    comphelper::EmbeddedObjectContainer& rContainer = GetDoc()->getEmbeddedObjectContainer();
    const rtl::OUString aName = storeFile(*GetDoc(), pFile->GetValue());
    const orv::Reference<embed::XEmbeddedObject> xObj =
        aName.isEmpty() ? nullptr : rContainer.GetEmbeddedObject(aName);
    if (!xObj.is())
    {
        ErrorHandler::HandleError(ERRCODE_OBJECT_GENERAL);
        return;
    }
    insertObject(xObj, aName);
}

void FuInsertOLE::insertNewOfKind(sal_uInt16 nSlot)
{
    const ObjectKind& rKind = *kindOf(nSlot);
    rtl::OUString aName;
    const orv::Reference<embed::XEmbeddedObject> xObj =
        GetDoc()->getEmbeddedObjectContainer().CreateEmbeddedObject(
            comphelper::GetSequenceClassID(rKind.pClassId), aName);
    if (!xObj.is())
    {
        ErrorHandler::HandleError(ERRCODE_OBJECT_GENERAL);
        return;
    }
    const Size aSize = visualAreaOf(xObj);
    const Point aCentre = WindowCentre(*GetWindow());
    const Rectangle aRect(Point(aCentre.X() - aSize.Width() / 2, aCentre.Y() - aSize.Height() / 2),
                          aSize);
    auto* pObj = new QdrOle2Obj(aName, aRect);
    pObj->SetModel(GetDoc());
    pObj->SetObjRef(xObj);
    if (!GetView()->InsertObjectAtView(pObj))
        return;
    pObj->Connect();
    pObj->SetProgName(rKind.pProgName);
    pObj->SetLogicRect(aRect);
    setVisualArea(xObj, aRect.GetSize());
}

void FuInsertOLE::insertObject(const orv::Reference<embed::XEmbeddedObject>& xObj,
                               const rtl::OUString& rName)
{
    try
    {
        const Size aSize = visualAreaOf(xObj);
        const QdrMarkList& rMarks = GetView()->GetMarkedObjectList();
        QdrObject* pMarked =
            rMarks.GetMarkCount() == 1 ? rMarks.GetMark(0)->GetMarkedQdrObj() : nullptr;
        auto* pPlaceholder = pMarked && pMarked->GetObjInventor() == QdrInventor &&
                                     pMarked->GetObjIdentifier() == OLE2_IDENTIFIER
                                 ? static_cast<QdrOle2Obj*>(pMarked)
                                 : nullptr;
        if (pPlaceholder && !pPlaceholder->GetObjRef().is())
        {
            // the empty placeholder takes the object
            pPlaceholder->SetEmptyPresObj(false);
            pPlaceholder->NbcSetOutlinerParaObject(nullptr);
            pPlaceholder->SetObjRef(xObj);
            pPlaceholder->SetPersistName(rName);
            pPlaceholder->SetName(rName);
            pPlaceholder->Connect();
            setVisualArea(xObj, pPlaceholder->GetLogicRect().GetSize());
            return;
        }
        const QdrPage& rPage = *GetView()->GetQdrPageView()->GetPage();
        const Size aPage = rPage.GetSize();
        const Rectangle aRect(
            Point((aPage.Width() - aSize.Width()) / 2, (aPage.Height() - aSize.Height()) / 2),
            aSize);
        auto* pObj = new QdrOle2Obj(rName, aRect);
        pObj->SetModel(GetDoc());
        pObj->SetObjRef(xObj);
        if (GetView()->InsertObjectAtView(pObj))
            pObj->Connect();
    }
    catch (const orv::Exception&)
    {
        // an object that fails here is left out, as the insertion goes on without it
    }
}
} // namespace qd
