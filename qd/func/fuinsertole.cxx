// Embedded objects inserted into the shown page (fuinsertole.hxx).
#include <func/fuinsertole.hxx>
#include <slots/qdconstants.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/filterservices.hxx>
#include <func/fuinsert.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <cppo/exception.hxx>
#include <appframe/request.hxx>
#include <basetools/errhdl.hxx>
#include <comphelper/embeddedobjectcontainer.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <mediakit/mediawindow.hxx>
#include <modulebase/qdresid.hxx>
#include <osl/file.hxx>
#include <itemstore/itemset.hxx>
#include <uitools/transfer.hxx>
#include <shapekit/insdlg.hxx>
#include <shapekit/pageitem.hxx>
#include <shapekit/pluginfiledlg.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdpage.hxx>

#include <com/tav/quor/orv/Exception.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace embed = com::tav::quor::embed;

namespace qd
{
namespace
{
// The error the framework reports for an object that cannot be made.
constexpr ErrCode ERRCODE_OBJECT_GENERAL = 0x400E;
// "The plug-in for % could not be started."
constexpr sal_uInt16 STR_PLUGIN_NOT_STARTED = 32018;
// The verb that shows an object.
constexpr long VERB_SHOW = -1;

// One row ties an insert command to the class created for it, the program name set on the shape
// and the label shown in the dialog. The text pointers refer to constants, so rows own nothing and
// can be copied freely.
struct ObjectKind
{
    sal_uInt16 nSlot;
    const char16_t* pClassId; // the office's component class ids
    const char16_t* pProgName;
    const char16_t* pUIName; // as the insert-object dialog lists it
};
// The table drives three places: kindOf searches it by slot, insertNewOfKind takes the class and
// program name from it, and insertFromDialog lists its rows in this order. A row added here is
// therefore recognised as a command, run by DoExecute and offered in the dialog without further
// changes.
constexpr ObjectKind KINDS[] = {
    {SID_INSERT_DIAGRAM, CHART_CLASS_ID, u"QuorChart", u"Chart"},
    {SID_INSERT_SPREADSHEET, SPREADSHEET_CLASS_ID, u"QuorKolv", u"Spreadsheet"},
    {SID_INSERT_MATH, FORMULA_CLASS_ID, u"QuorMath", u"Formula"},
};

// Null means that the slot has no row, which DoExecute and IsInsertObjectCommand use as their
// test. The pointer leads into the constant table, so it stays valid and must not be deleted.
const ObjectKind* kindOf(sal_uInt16 nSlot)
{
    for (const ObjectKind& r : KINDS)
        if (r.nSlot == nSlot)
            return &r;
    return nullptr;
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
    // The whole insertion, dialogs included, runs before Create returns. The caller gets a
    // function that has finished, even when the user cancelled or nothing was inserted.
    xFunc->DoExecute(rReq);
    return xFunc;
}

// This list has to match the branches of DoExecute: a slot accepted here without a branch there
// would run and do nothing. The pointer from kindOf counts as true when a row was found.
bool FuInsertOLE::IsInsertObjectCommand(sal_uInt16 nSlot)
{
    return nSlot == SID_INSERT_OBJECT || nSlot == SID_INSERT_DIAGRAM_QD ||
           nSlot == SID_INSERT_SOUND_OBJECT || nSlot == SID_INSERT_VIDEO_OBJECT ||
           nSlot == SID_INSERT_FLOATINGFRAME || nSlot == SID_INSERT_APPLET || kindOf(nSlot);
}

void FuInsertOLE::DoExecute(QfxRequest& rReq)
{
    // The insert helpers dereference document, view and window without testing them again, so this
    // check has to stay ahead of every branch.
    if (!GetDoc() || !GetView() || !GetWindow())
        return;
    // Both chart commands share one table row: 13025 is turned into 10140 before the lookup.
    // Unmapped, 13025 would match no branch and end at the SID_INSERT_OBJECT test below.
    const sal_uInt16 nSlot =
        rReq.GetSlot() == SID_INSERT_DIAGRAM_QD ? SID_INSERT_DIAGRAM : rReq.GetSlot();
    if (kindOf(nSlot))
    {
        insertNewOfKind(nSlot);
        return;
    }
    if (nSlot == SID_INSERT_SOUND_OBJECT || nSlot == SID_INSERT_VIDEO_OBJECT)
    {
        insertSoundOrVideo(nSlot);
        return;
    }
    // This may be null. The frame and applet helpers accept that and start their dialogs from
    // defaults, while for SID_INSERT_OBJECT it selects the dialog instead of a file.
    const QfxItemSet* pArgs = rReq.GetArgs();
    if (nSlot == SID_INSERT_FLOATINGFRAME)
    {
        insertFloatingFrame(pArgs);
        return;
    }
    if (nSlot == SID_INSERT_APPLET)
    {
        insertApplet(pArgs);
        return;
    }
    if (nSlot != SID_INSERT_OBJECT)
        return;
    if (!pArgs)
    {
        insertFromDialog();
        return;
    }
    const auto* pFile = pArgs->GetItem<QfxStringItem>(SID_INSERT_OBJECT_FILE_NAME, false);
    if (pFile && !pFile->GetValue().isEmpty())
        insertFromFile(pFile->GetValue());
}

void FuInsertOLE::insertFromFile(const rtl::OUString& rPath)
{
    // Storing the file gives the name under which the container keeps the object. An empty name
    // skips the lookup and leaves the reference null, so a failed store and a failed lookup both
    // end in the one error below.
    const rtl::OUString aName = odf::StoreObjectFile(*GetDoc(), rPath);
    const orv::Reference<embed::XEmbeddedObject> xObj =
        aName.isEmpty() ? nullptr : GetDoc()->getEmbeddedObjectContainer().GetEmbeddedObject(aName);
    if (!xObj.is())
    {
        ErrorHandler::HandleError(ERRCODE_OBJECT_GENERAL);
        return;
    }
    insertObject(xObj, aName, Origin::Existing);
}

// The dialog offers the kinds this office makes; the object is made in the document's own
// container, so nothing has to be moved there afterwards.
void FuInsertOLE::insertFromDialog()
{
    // The dialog gets class ids together with labels and hands back the class id, so the choice
    // needs no second lookup in the table.
    std::vector<QvxObjectServer> aServers;
    for (const ObjectKind& r : KINDS)
        aServers.push_back({rtl::OUString(r.pClassId), rtl::OUString(r.pUIName)});
    QvxInsertObjectDialog aDlg(GetWindow(), aServers);
    if (aDlg.Execute() != RET_OK)
        return;
    // A file chosen in the dialog takes the same route as a file named by the request, including
    // its error report. An empty path ends quietly.
    if (!aDlg.IsCreateNew())
    {
        if (!aDlg.GetFilePath().isEmpty())
            insertFromFile(aDlg.GetFilePath());
        return;
    }
    if (aDlg.GetClassId().isEmpty())
        return;
    // The container fills in this name while creating the object. The shape has to carry the same
    // name, as it is the key to the object in the container.
    rtl::OUString aName;
    const orv::Reference<embed::XEmbeddedObject> xObj =
        GetDoc()->getEmbeddedObjectContainer().CreateEmbeddedObject(
            comphelper::GetSequenceClassID(aDlg.GetClassId()), aName);
    if (!xObj.is())
    {
        ErrorHandler::HandleError(ERRCODE_OBJECT_GENERAL);
        return;
    }
    insertObject(xObj, aName, Origin::New);
}

void FuInsertOLE::insertFloatingFrame(const QfxItemSet* pArgs)
{
    // Arguments missing from the request leave the defaults of this structure in place. The ids
    // overlap with those of the applet: 21162 is a size item here but a string in insertApplet, so
    // they have meaning only together with the command.
    QvxFloatingFrame aFrame;
    if (pArgs)
    {
        if (const auto* p = pArgs->GetItem<QfxStringItem>(SID_FRAME_NAME, false))
            aFrame.aName = p->GetValue();
        if (const auto* p = pArgs->GetItem<QfxStringItem>(SID_FRAME_URL, false))
            aFrame.aURL = p->GetValue();
        if (const auto* p = pArgs->GetItem<QvxSizeItem>(SID_FRAME_MARGIN, false))
        {
            // Negative margins become 0, so a size of -5 x 20 gives margins of 0 and 20.
            aFrame.nMarginWidth = sal_Int32(std::max<long>(0, p->GetSize().Width()));
            aFrame.nMarginHeight = sal_Int32(std::max<long>(0, p->GetSize().Height()));
        }
        // The byte is compared with Auto before the cast, so a larger number never becomes a
        // Scrolling value and the default stays.
        if (const auto* p = pArgs->GetItem<QfxByteItem>(SID_FRAME_SCROLLING, false);
            p && p->GetValue() <= sal_uInt8(QvxFloatingFrame::Scrolling::Auto))
            aFrame.eScrolling = QvxFloatingFrame::Scrolling(p->GetValue());
        if (const auto* p = pArgs->GetItem<QfxBoolItem>(SID_FRAME_BORDER, false))
            aFrame.bBorder = p->GetValue();
    }
    // The dialog runs even when the request supplied every argument. What gets stored is the frame
    // it returns, not aFrame.
    QvxInsertFloatingFrameDialog aDlg(GetWindow(), aFrame);
    if (aDlg.Execute() != RET_OK)
        return;
    // The person named the address: a local document of the office shows its first slide.
    insertStored(odf::StoreFloatingFrame(*GetDoc(), aDlg.GetFrame(), odf::FramePicture::Contents),
                 Origin::Existing);
}

// A frame runs nothing to edit: it is inserted as an object that exists; a new applet starts.
void FuInsertOLE::insertStored(const rtl::OUString& rName, Origin eOrigin)
{
    const orv::Reference<embed::XEmbeddedObject> xObj =
        GetDoc()->getEmbeddedObjectContainer().GetEmbeddedObject(rName);
    if (!xObj.is())
    {
        // The entry was stored before this method was called, so when no object can be had from
        // it, it is discarded before the error is shown.
        odf::DiscardObject(*GetDoc(), rName);
        ErrorHandler::HandleError(ERRCODE_OBJECT_GENERAL);
        return;
    }
    insertObject(xObj, rName, eOrigin);
}

void FuInsertOLE::insertApplet(const QfxItemSet* pArgs)
{
    // The request's class, class location and options ("name=value" lines) fill the dialog.
    QvxApplet aApplet;
    if (pArgs)
    {
        if (const auto* p = pArgs->GetItem<QfxStringItem>(SID_APPLET_CLASS, false))
            aApplet.aCode = p->GetValue();
        if (const auto* p = pArgs->GetItem<QfxStringItem>(SID_APPLET_CLASS_LOCATION, false))
            aApplet.aCodeBase = p->GetValue();
        if (const auto* p = pArgs->GetItem<QfxStringItem>(SID_APPLET_COMMANDS, false))
            aApplet.aParameters = QvxInsertAppletDialog::ParseOptions(p->GetValue());
    }
    QvxInsertAppletDialog aDlg(GetWindow(), aApplet);
    if (aDlg.Execute() != RET_OK)
        return;
    insertStored(odf::StoreApplet(*GetDoc(), aDlg.GetApplet()), Origin::New);
}

void FuInsertOLE::insertNewOfKind(sal_uInt16 nSlot)
{
    // The result is dereferenced unchecked: the slot must have a row, which DoExecute has tested
    // after mapping the second chart command.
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
    const Size aSize = odf::VisualAreaOrDefault(xObj);
    // The new object is centred in the visible window, whereas insertObject centres on the page
    // and may fill a placeholder. With the centre at (10000, 7000) and a size of 8000 x 6000, the
    // top left corner is (6000, 4000).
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
    // The rectangle is set again after connecting, and the object's visible area gets the same
    // size, so shape and object agree before editing starts.
    pObj->SetLogicRect(aRect);
    odf::SetVisualArea(xObj, aRect.GetSize());
    // A new object opens for editing at once, where its class is edited in place.
    ActivateObject(pObj, VERB_SHOW);
}

// There is no plug-in component: the sound or video becomes the media object that plays it,
// kept and stored as the plug-in the file format names.
void FuInsertOLE::insertSoundOrVideo(sal_uInt16 nSlot)
{
    // Success is 0 for this dialog, unlike the others here, which return RET_OK.
    QvxPluginFileDlg aDlg(GetWindow(), nSlot);
    if (aDlg.Execute() != 0)
        return;
    const rtl::OUString aPath = aDlg.GetFile();
    rtl::OUString aURL = aPath;
    if (!aPath.startsWith(u"file:") &&
        osl::FileBase::getFileURLFromSystemPath(aPath, aURL) != osl::FileBase::E_None)
        return;
    if (aURL.isEmpty())
        return;
    if (!videvur::MediaWindow::isMediaURL(aURL, true))
    {
        ErrorBox(GetWindow(), WB_OK,
                 QdResId(STR_PLUGIN_NOT_STARTED).toString().replaceAll(u"%", aPath))
            .Execute();
        return;
    }
    const QdrPage& rPage = *GetView()->GetQdrPageView()->GetPage();
    const Size aPage = rPage.GetSize();
    // The size is the fixed default, whatever the medium's own size; FuInsertVIDevur asks the
    // medium instead.
    const Size aSize(odf::DEFAULT_OBJECT_WIDTH, odf::DEFAULT_OBJECT_HEIGHT);
    const Point aPos((aPage.Width() - aSize.Width()) / 2, (aPage.Height() - aSize.Height()) / 2);
    sal_Int8 nAction = DND_ACTION_COPY;
    GetView()->InsertMediaURL(aURL, nAction, aPos, aSize);
}

// Files, new dialog objects, frames and applets all end here. The callers have checked that xObj
// is set and pass the name under which the container keeps it.
void FuInsertOLE::insertObject(const orv::Reference<embed::XEmbeddedObject>& xObj,
                               const rtl::OUString& rName, Origin eOrigin)
{
    try
    {
        const Size aSize = odf::VisualAreaOrDefault(xObj);
        const QdrMarkList& rMarks = GetView()->GetMarkedObjectList();
        // Just a single marked object can be a placeholder; with none or several marked, a new
        // shape is made.
        QdrObject* pMarked =
            rMarks.GetMarkCount() == 1 ? rMarks.GetMark(0)->GetMarkedQdrObj() : nullptr;
        // An identifier is unique only within its inventor, so both are compared before the
        // static_cast, which checks nothing itself.
        auto* pPlaceholder = pMarked && pMarked->GetObjInventor() == QdrInventor &&
                                     pMarked->GetObjIdentifier() == OBJ_OLE2
                                 ? static_cast<QdrOle2Obj*>(pMarked)
                                 : nullptr;
        // A marked shape that already holds an object is left alone, and the new object gets its
        // own shape.
        if (pPlaceholder && !pPlaceholder->GetObjRef().is())
        {
            // the empty placeholder takes the object
            pPlaceholder->SetEmptyPresObj(false);
            pPlaceholder->NbcSetOutlinerParaObject(nullptr);
            pPlaceholder->SetObjRef(xObj);
            pPlaceholder->SetPersistName(rName);
            pPlaceholder->SetName(rName);
            pPlaceholder->Connect();
            // Here the object adapts to the placeholder, which keeps its rectangle. In the branch
            // below the shape takes the object's size.
            odf::SetVisualArea(xObj, pPlaceholder->GetLogicRect().GetSize());
            return;
        }
        const QdrPage& rPage = *GetView()->GetQdrPageView()->GetPage();
        const Size aPage = rPage.GetSize();
        // A page of 28000 x 21000 and an object of 8000 x 6000 give the corner (10000, 7500). An
        // object larger than the page gets negative offsets and stays centred.
        const Rectangle aRect(
            Point((aPage.Width() - aSize.Width()) / 2, (aPage.Height() - aSize.Height()) / 2),
            aSize);
        auto* pObj = new QdrOle2Obj(rName, aRect);
        pObj->SetModel(GetDoc());
        pObj->SetObjRef(xObj);
        if (!GetView()->InsertObjectAtView(pObj))
            return;
        pObj->Connect();
        if (eOrigin == Origin::New)
            ActivateObject(pObj, VERB_SHOW);
    }
    catch (const orv::Exception&)
    {
        // an object that fails here is left out, as the insertion goes on without it
        cppo::logDroppedException();
    }
}
} // namespace qd
