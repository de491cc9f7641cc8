// The draw view shell's answers to its drawing view: the marks changed, the model changed, the
// page was let go of; and the command states that depend on what is marked.
#include <drawviewsh/qdfielddlg.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <func/navigatorjump.hxx>

#include <controller/drawcontroller.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/stlpool.hxx>
#include <drawviewsh/rulerslots.hxx>
#include <slots/editslots.hxx>
#include <func/fudisplayorder.hxx>
#include <func/fuoaprms.hxx>
#include <func/fupoor.hxx>
#include <func/fuzoom.hxx>
#include <view/view.hxx>
#include <viewshell/eventmultiplexer.hxx>
#include <viewshell/toolbarmanager.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshellhint.hxx>
#include <viewshell/viewshellmanager.hxx>
#include <slideshow/slideshow.hxx>
#include <viewshell/window.hxx>

#include <modulebase/qdresid.hxx>

#include <cppo/exception.hxx>
#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/ipclient.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <uitools/transfer.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/distribdlg.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/obj3d.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/scene3d.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpolyclip.hxx>
#include <shapekit/zoomdlg.hxx>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_COMBINE = 27026;
constexpr sal_uInt16 SID_CONNECT = 27093;
constexpr sal_uInt16 SID_DISMANTLE = 27082;
constexpr sal_uInt16 SID_BREAK = 27094;
// Metafile pictures of this many actions or more are broken up through the break dialog.
constexpr size_t BREAK_DIALOG_ACTIONS = 5000;

constexpr sal_uInt16 SID_MASTERLAYOUTS = 27408;
constexpr sal_uInt16 SID_LINEEND_POLYGON = 27071;
constexpr sal_uInt16 SID_DISTRIBUTE_DLG = 5683;
constexpr sal_uInt16 SID_POLY_MERGE = 5679;
constexpr sal_uInt16 SID_POLY_SUBSTRACT = 5680;
constexpr sal_uInt16 SID_POLY_INTERSECT = 5681;
constexpr sal_uInt16 SID_OBJECT_ALIGN_LEFT = 10131;
constexpr sal_uInt16 SID_OBJECT_ALIGN_CENTER = 10132;
constexpr sal_uInt16 SID_OBJECT_ALIGN_RIGHT = 10133;
constexpr sal_uInt16 SID_OBJECT_ALIGN_UP = 10134;
constexpr sal_uInt16 SID_OBJECT_ALIGN_MIDDLE = 10135;
constexpr sal_uInt16 SID_OBJECT_ALIGN_DOWN = 10136;
constexpr sal_uInt16 SID_GROUP = 10454;
constexpr sal_uInt16 SID_UNGROUP = 10455;
constexpr sal_uInt16 SID_NAME_GROUP = 27027;
constexpr sal_uInt16 SID_OBJECT_TITLE_DESCRIPTION = 27033;
constexpr sal_uInt16 SID_VERTICAL = 27034;   // "MirrorVert"
constexpr sal_uInt16 SID_HORIZONTAL = 27035; // "MirrorHorz"
constexpr sal_uInt16 SID_ANIMATION_OBJECTS = 27062;
constexpr sal_uInt16 SID_GRID_FRONT = 27323;
constexpr sal_uInt16 SID_HELPLINES_FRONT = 27325;
// The resource ids the platform's title and description dialog is given.
constexpr sal_uInt32 RID_QVXDLG_OBJECT_TITLE_DESC = 10067;
constexpr sal_uInt16 SID_TEXTATTR_DLG = 27281;   // "TextAttributes"
constexpr sal_uInt16 SID_MEASURE_DLG = 27320;    // "MeasureAttributes"
constexpr sal_uInt16 SID_CONNECTION_DLG = 27338; // "ConnectorAttributes"
constexpr sal_uInt16 SID_CONNECTION_NEW_ROUTING = 27341;
// The seven colour depth conversions of a bitmap.
constexpr sal_uInt16 SID_CONVERT_TO_1BIT_THRESHOLD = 27161; // "ConvertTo1BitThreshold"
constexpr sal_uInt16 SID_CONVERT_TO_1BIT_MATRIX = 27162;    // "ConvertTo1BitMatrix"
constexpr sal_uInt16 SID_CONVERT_TO_4BIT_GRAYS = 27163;     // "ConvertTo4BitGrays"
constexpr sal_uInt16 SID_CONVERT_TO_4BIT_COLORS = 27164;    // "ConvertTo4BitColors"
constexpr sal_uInt16 SID_CONVERT_TO_8BIT_GRAYS = 27165;     // "ConvertTo8BitGrays"
constexpr sal_uInt16 SID_CONVERT_TO_8BIT_COLORS = 27166;    // "ConvertTo8BitColors"
constexpr sal_uInt16 SID_CONVERT_TO_24BIT = 27167;          // "ConvertToTrueColor"
// What needs marked objects: cut, copy, delete, the position and size dialog, the alignment and
// arrangement (reversing the order aside), zoom to the objects, the line end, duplicating,
// mirroring, grouping and naming, dismantling, breaking, combining, distributing, the shape
// merges, connecting, the effects, the field and shearing.
constexpr sal_uInt16 aNeedMarks[] = {SID_ENTER_GROUP,
                                     SID_CUT,
                                     SID_COPY,
                                     SID_DELETE,
                                     SID_ATTR_TRANSFORM,
                                     SID_OBJECT_ALIGN_LEFT,
                                     SID_OBJECT_ALIGN_CENTER,
                                     SID_OBJECT_ALIGN_RIGHT,
                                     SID_OBJECT_ALIGN_UP,
                                     SID_OBJECT_ALIGN_MIDDLE,
                                     SID_OBJECT_ALIGN_DOWN,
                                     SID_POSITION_TOP,
                                     SID_MOREFRONT,
                                     SID_MOREBACK,
                                     SID_POSITION_BOTTOM,
                                     SID_BEFORE_OBJ,
                                     SID_BEHIND_OBJ,
                                     SID_SIZE_OPTIMAL,
                                     SID_LINEEND_POLYGON,
                                     SID_COPYOBJECTS,
                                     SID_HORIZONTAL,
                                     SID_VERTICAL,
                                     SID_GROUP,
                                     SID_UNGROUP,
                                     SID_NAME_GROUP,
                                     SID_OBJECT_TITLE_DESCRIPTION,
                                     SID_DISMANTLE,
                                     SID_BREAK,
                                     SID_COMBINE,
                                     SID_DISTRIBUTE_DLG,
                                     SID_POLY_MERGE,
                                     SID_POLY_SUBSTRACT,
                                     SID_POLY_INTERSECT,
                                     SID_CONNECT,
                                     SID_ANIMATION_EFFECTS,
                                     SID_ANIMATION_OBJECTS,
                                     SID_MODIFY_FIELD,
                                     SID_OBJECT_SHEAR};
// What needs two or more: grouping, combining, distributing, the shape merges, connecting.
constexpr sal_uInt16 aNeedTwo[] = {SID_GROUP,      SID_COMBINE,        SID_DISTRIBUTE_DLG,
                                   SID_POLY_MERGE, SID_POLY_SUBSTRACT, SID_POLY_INTERSECT,
                                   SID_CONNECT};
// What one object alone takes: the line end, entering a group, its name, its title and
// description, its field.
constexpr sal_uInt16 aNeedOne[] = {SID_LINEEND_POLYGON, SID_ENTER_GROUP, SID_NAME_GROUP,
                                   SID_OBJECT_TITLE_DESCRIPTION, SID_MODIFY_FIELD};

bool asked(const QfxItemSet& rSet, sal_uInt16 nSlot)
{
    return rSet.GetItemState(nSlot) == QFX_ITEM_DEFAULT;
}

// What the single-object rules decide; any of them asked makes the marked object be looked at.
constexpr sal_uInt16 aOneObjectRules[] = {SID_BEZIER_EDIT,
                                          SID_UNGROUP,
                                          SID_ENTER_GROUP,
                                          SID_NAME_GROUP,
                                          SID_OBJECT_TITLE_DESCRIPTION,
                                          SID_ATTR_FILL_STYLE,
                                          SID_CHANGEBEZIER,
                                          SID_CHANGEPOLYGON,
                                          SID_LINEEND_POLYGON,
                                          SID_MEASURE_DLG,
                                          SID_CONNECTION_DLG,
                                          SID_CONNECTION_NEW_ROUTING,
                                          SID_OBJECT_SHEAR,
                                          SID_ORIGINAL_SIZE,
                                          SID_SAVEGRAPHIC,
                                          SID_CONVERT_TO_1BIT_THRESHOLD,
                                          SID_CONVERT_TO_1BIT_MATRIX,
                                          SID_CONVERT_TO_4BIT_GRAYS,
                                          SID_CONVERT_TO_4BIT_COLORS,
                                          SID_CONVERT_TO_8BIT_GRAYS,
                                          SID_CONVERT_TO_8BIT_COLORS,
                                          SID_CONVERT_TO_24BIT};
// The seven colour depth conversions of a bitmap.
constexpr sal_uInt16 aBitmapConversions[] = {
    SID_CONVERT_TO_1BIT_THRESHOLD, SID_CONVERT_TO_1BIT_MATRIX, SID_CONVERT_TO_4BIT_GRAYS,
    SID_CONVERT_TO_4BIT_COLORS,    SID_CONVERT_TO_8BIT_GRAYS,  SID_CONVERT_TO_8BIT_COLORS,
    SID_CONVERT_TO_24BIT};
constexpr sal_uInt16 aAlignAndArrange[] = {
    SID_OBJECT_ALIGN_LEFT, SID_OBJECT_ALIGN_CENTER, SID_OBJECT_ALIGN_RIGHT,
    SID_OBJECT_ALIGN_UP,   SID_OBJECT_ALIGN_MIDDLE, SID_OBJECT_ALIGN_DOWN,
    SID_POSITION_TOP,      SID_MOREFRONT,           SID_MOREBACK,
    SID_POSITION_BOTTOM,   SID_BEFORE_OBJ,          SID_BEHIND_OBJ,
    SID_REVERSE_ORDER};
// The connector's three line deltas, which a new routing sets back.
constexpr sal_uInt16 aEdgeLineDeltas[] = {QDRATTR_EDGELINE1DELTA, QDRATTR_EDGELINE2DELTA,
                                          QDRATTR_EDGELINE3DELTA};

void disableAll(QfxItemSet& rSet, std::initializer_list<sal_uInt16> aSlots)
{
    for (sal_uInt16 nSlot : aSlots)
        rSet.DisableItem(nSlot);
}

template <size_t N> void disableAll(QfxItemSet& rSet, const sal_uInt16 (&rSlots)[N])
{
    for (sal_uInt16 nSlot : rSlots)
        rSet.DisableItem(nSlot);
}

bool isDrawGroup(const QdrObject& rObj)
{
    return rObj.GetObjInventor() == QdrInventor && rObj.GetObjIdentifier() == OBJ_GRUP;
}

// A bitmap of the document's own, which the colour depth conversions change.
bool isEmbeddedBitmap(const QdrObject& rObj)
{
    const auto* pGraf = dynamic_cast<const QdrGrafObj*>(&rObj);
    return pGraf && pGraf->GetGraphicType() == GRAPHIC_BITMAP && !pGraf->IsLinkedGraphic();
}

// Shear needs marked objects the view can slant, distort or at least turn into paths.
void disableShearUnlessPossible(const View& rView, QfxItemSet& rSet)
{
    if (!rView.IsConvertToPathObjPossible(false) && !rView.IsShearAllowed() &&
        !rView.IsDistortAllowed(false))
        rSet.DisableItem(SID_OBJECT_SHEAR);
}

// A new routing sets the connector's line deltas back: nothing to do when they are all 0,
// nor when the marked connectors differ in one of them.
void disableNewRoutingUnlessMoved(const View& rView, QfxItemSet& rSet)
{
    QfxItemSet aAttr(rView.GetModel()->GetItemPool(), QDRATTR_EDGELINE1DELTA,
                     QDRATTR_EDGELINE3DELTA);
    rView.GetAttributes(aAttr);
    bool bAllZero = true;
    for (sal_uInt16 nWhich : aEdgeLineDeltas)
    {
        const QfxItemState eState = aAttr.GetItemState(nWhich);
        if (eState != QFX_ITEM_DEFAULT && eState != QFX_ITEM_SET)
        {
            rSet.DisableItem(SID_CONNECTION_NEW_ROUTING);
            return;
        }
        bAllZero = bAllZero && static_cast<const QfxInt32Item&>(aAttr.Get(nWhich)).GetValue() == 0;
    }
    if (bAllZero)
        rSet.DisableItem(SID_CONNECTION_NEW_ROUTING);
}

/** The rules for exactly one marked object, by its kind: what a group, a graphic, a line, a
    connector, a measure line or a 3D body cannot take is disabled. */
void disableForOneObject(const View& rView, QfxItemSet& rSet)
{
    const QdrObject& rObj = *rView.GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj();
    const sal_uInt32 nInv = rObj.GetObjInventor();
    const sal_uInt16 nId = rObj.GetObjIdentifier();
    QdrObjTransformInfoRec aInfo;
    rObj.TakeObjInfo(aInfo);
    if (!dynamic_cast<const QdrGrafObj*>(&rObj))
        rSet.DisableItem(SID_SAVEGRAPHIC);
    if (!isDrawGroup(rObj) && !dynamic_cast<const E3dScene*>(&rObj))
        rSet.DisableItem(SID_ENTER_GROUP);
    if (!isDrawGroup(rObj))
        rSet.DisableItem(SID_UNGROUP);
    if (!isEmbeddedBitmap(rObj))
        disableAll(rSet, aBitmapConversions);
    if (nInv == QdrInventor &&
        (nId == OBJ_LINE || nId == OBJ_PLIN || nId == OBJ_PATHLINE || nId == OBJ_FREELINE))
        rSet.DisableItem(SID_ATTR_FILL_STYLE);
    if (dynamic_cast<const QdrObjGroup*>(&rObj) ||
        (!dynamic_cast<const QdrPathObj*>(&rObj) && !aInfo.bCanConvToPath))
        rSet.DisableItem(SID_LINEEND_POLYGON);
    if (nInv == QdrInventor)
    {
        if (nId == OBJ_PATHLINE || nId == OBJ_PATHFILL || !aInfo.bCanConvToPath)
            rSet.DisableItem(SID_CHANGEBEZIER);
        if ((nId == OBJ_POLY || nId == OBJ_PLIN || !aInfo.bCanConvToPoly) &&
            !rView.IsSingleBitmapMarked())
            rSet.DisableItem(SID_CHANGEPOLYGON);
        if (nId == OBJ_TITLETEXT || nId == OBJ_OUTLINETEXT || nId == OBJ_TABLE)
            rSet.DisableItem(SID_TEXTATTR_DLG);
        if (nId != OBJ_MEASURE)
            rSet.DisableItem(SID_MEASURE_DLG);
    }
    else
        rSet.DisableItem(SID_MEASURE_DLG);
    if (nInv == QdrInventor && nId == OBJ_EDGE)
    {
        disableNewRoutingUnlessMoved(rView, rSet);
        disableShearUnlessPossible(rView, rSet);
    }
    else
    {
        rSet.DisableItem(SID_CONNECTION_DLG);
        if (nInv == E3dInventor)
            rSet.DisableItem(SID_OBJECT_SHEAR);
        else
            disableShearUnlessPossible(rView, rSet);
    }
    if (dynamic_cast<const E3dCompoundObject*>(&rObj))
        disableAll(rSet, aAlignAndArrange);
}

/** What the first marked objects are: at most 50 of them are looked at, up to and with the
    first text frame. */
struct MarkedKinds
{
    bool bGroup = false, bLine = false, bOtherShape = false, bTextFrame = false, bPresText = false,
         bGraphic = false, bConnector = false, bMeasure = false, bTable = false, bScene = false,
         bCompound = false;
};

MarkedKinds scanMarkedKinds(const QdrMarkList& rMarks)
{
    constexpr sal_uInt32 MAX_SCANNED = 50;
    MarkedKinds aKinds;
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount() && i < MAX_SCANNED && !aKinds.bTextFrame; ++i)
    {
        const QdrObject& rObj = *rMarks.GetMark(i)->GetMarkedQdrObj();
        if (rObj.GetObjInventor() == E3dInventor)
        {
            aKinds.bScene = aKinds.bScene || dynamic_cast<const E3dScene*>(&rObj);
            aKinds.bCompound = aKinds.bCompound || dynamic_cast<const E3dCompoundObject*>(&rObj);
            continue;
        }
        if (rObj.GetObjInventor() != QdrInventor)
            continue;
        switch (rObj.GetObjIdentifier())
        {
        case OBJ_GRUP:
            aKinds.bGroup = true;
            break;
        case OBJ_LINE:
            aKinds.bLine = true;
            break;
        case OBJ_RECT:
        case OBJ_CIRC:
        case OBJ_SECT:
        case OBJ_CARC:
        case OBJ_CCUT:
        case OBJ_PATHLINE:
        case OBJ_PATHFILL:
        case OBJ_FREELINE:
        case OBJ_FREEFILL:
            aKinds.bOtherShape = true;
            break;
        case OBJ_TEXT:
            aKinds.bTextFrame = true;
            break;
        case OBJ_TITLETEXT:
        case OBJ_OUTLINETEXT:
            aKinds.bPresText = true;
            break;
        case OBJ_GRAF:
            aKinds.bGraphic = true;
            break;
        case OBJ_EDGE:
            aKinds.bConnector = true;
            break;
        case OBJ_MEASURE:
            aKinds.bMeasure = true;
            break;
        case OBJ_TABLE:
            aKinds.bTable = true;
            break;
        default:
            break;
        }
    }
    return aKinds;
}

/** The rules for two or more marked objects by the kinds among them. */
void disableForSeveralObjects(const View& rView, QfxItemSet& rSet)
{
    const MarkedKinds aKinds = scanMarkedKinds(rView.GetMarkedObjectList());
    if (aKinds.bLine && !aKinds.bTextFrame && !aKinds.bOtherShape && !aKinds.bScene)
        rSet.DisableItem(SID_ATTR_FILL_STYLE);
    if (!aKinds.bConnector)
        rSet.DisableItem(SID_CONNECTION_DLG);
    if (aKinds.bScene)
        disableAll(rSet, {SID_COMBINE, SID_POLY_MERGE, SID_POLY_SUBSTRACT, SID_POLY_INTERSECT,
                          SID_OBJECT_SHEAR});
    else
        disableShearUnlessPossible(rView, rSet);
    if (!aKinds.bGroup)
        rSet.DisableItem(SID_UNGROUP);
    if (aKinds.bPresText || aKinds.bTable)
        rSet.DisableItem(SID_TEXTATTR_DLG);
    if (!aKinds.bMeasure)
        rSet.DisableItem(SID_MEASURE_DLG);
    if (!aKinds.bGraphic)
        disableAll(rSet, aBitmapConversions);
    if (aKinds.bCompound)
        disableAll(rSet, aAlignAndArrange);
}

// Bring to Front and Forward change nothing where the marked objects are the topmost of their
// lists already; Send to Back and Backward where they are the lowest.
void disableOrderChangesThatChangeNothing(const View& rView, QfxItemSet& rSet)
{
    if (!asked(rSet, SID_POSITION_TOP) && !asked(rSet, SID_MOREFRONT) &&
        !asked(rSet, SID_POSITION_BOTTOM) && !asked(rSet, SID_MOREBACK))
        return;
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    std::set<const QdrObject*> aMarked;
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
        aMarked.insert(rMarks.GetMark(i)->GetMarkedQdrObj());
    const auto unmarked = [&aMarked](const QdrObjList& rList, sal_uInt32 nFrom, sal_uInt32 nTo)
    {
        for (sal_uInt32 n = nFrom; n < nTo; ++n)
            if (!aMarked.count(rList.GetObj(n)))
                return true;
        return false;
    };
    bool bOnTop = true, bAtBottom = true;
    for (const QdrObject* pObj : aMarked)
        if (const QdrObjList* pList = pObj->GetObjList())
        {
            bOnTop = bOnTop && !unmarked(*pList, pObj->GetOrdNum() + 1, pList->GetObjCount());
            bAtBottom = bAtBottom && !unmarked(*pList, 0, pObj->GetOrdNum());
        }
    if (bOnTop)
        disableAll(rSet, {SID_POSITION_TOP, SID_MOREFRONT});
    if (bAtBottom)
        disableAll(rSet, {SID_POSITION_BOTTOM, SID_MOREBACK});
}

// ModifyField changes a date, author, file or time field under the open text's selection.
void disableModifyFieldUnlessOnField(const View& rView, QfxItemSet& rSet)
{
    const OutlinerView* pOLV = rView.GetTextEditOutlinerView();
    if (!pOLV || !GetEditableFieldAtSelection(*pOLV))
        rSet.DisableItem(SID_MODIFY_FIELD);
}

// The name dialog for the one marked object; no check of the name.
void renameMarkedObject(DrawViewShell& rShell)
{
    View* pView = rShell.GetView();
    const QdrMarkList& rMarks = pView->GetMarkedObjectList();
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    if (rMarks.GetMarkCount() == 1 && pFactory)
    {
        QdrObject* pObj = rMarks.GetMark(0)->GetMarkedQdrObj();
        std::unique_ptr<AbstractQvxNameDialog> pDialog(
            pFactory->CreateQvxNameDialog(nullptr, pObj->GetName(), rtl::OUString()));
        if (pDialog && pDialog->Execute() == RET_OK)
            pObj->SetName(pDialog->GetName());
    }
}
// The title and description dialog for the one marked object.
void describeMarkedObject(DrawViewShell& rShell)
{
    View* pView = rShell.GetView();
    const QdrMarkList& rMarks = pView->GetMarkedObjectList();
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    if (rMarks.GetMarkCount() == 1 && pFactory)
    {
        QdrObject* pObj = rMarks.GetMark(0)->GetMarkedQdrObj();
        std::unique_ptr<AbstractQvxObjectTitleDescDialog> pDialog(
            pFactory->CreateQvxObjectTitleDescDialog(
                nullptr, pObj->GetTitle(), pObj->GetDescription(), RID_QVXDLG_OBJECT_TITLE_DESC));
        if (pDialog && pDialog->Execute() == RET_OK)
        {
            pObj->SetTitle(pDialog->GetTitle());
            pObj->SetDescription(pDialog->GetDescription());
            // The document is saved with them.
            rShell.GetDoc()->SetChanged(true);
        }
    }
}

void invalidateNavigator(DrawViewShell& rShell)
{
    // The navigator lists the objects by their names.
    if (QfxViewFrame* pFrame = rShell.GetViewFrame())
    {
        QfxBindings& rBindings = pFrame->GetBindings();
        rBindings.Invalidate(SID_NAVIGATOR_STATE);
        rBindings.Update(SID_NAVIGATOR_STATE);
        rBindings.Invalidate(SID_CONTEXT);
        // A state word like the last is not delivered again: the navigator compares itself.
        InitNavigator(*pFrame, rShell.GetDoc());
    }
}

// Presentation objects among the marks refuse the command with the information box.
bool refusedForPresObj(DrawViewShell& rShell, bool bOnlyPresObjList = false)
{
    if (!rShell.GetView()->IsPresObjSelected(true, true, bOnlyPresObjList, false))
        return false;
    InfoBox(rShell.GetActiveWindow(), QdResId(STR_ACTION_NOTPOSSIBLE).toString()).Execute();
    return true;
}

QdrMergeMode mergeModeOf(sal_uInt16 nSlot)
{
    return nSlot == SID_POLY_MERGE       ? QdrMergeMode::Merge
           : nSlot == SID_POLY_SUBSTRACT ? QdrMergeMode::Substract
                                         : QdrMergeMode::Intersect;
}
} // namespace

namespace
{
QdrOle2Obj* singleMarkedOle(const View* pView)
{
    if (!pView || pView->GetMarkedObjectList().GetMarkCount() != 1)
        return nullptr;
    return dynamic_cast<QdrOle2Obj*>(pView->GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj());
}
} // namespace

void DrawViewShell::updateVerbs()
{
    // The verbs are the one marked embedded object's; marking no embedded object ends an
    // activation in place.
    QfxViewShell& rBase = GetViewShellBase();
    rBase.SetVerbs({});
    const QdrOle2Obj* pOle = singleMarkedOle(GetView());
    QfxInPlaceClient* pClient = GetUIActiveClient();
    if (!pOle && pClient)
        pClient->DeactivateObject();
    if (!pOle || !pOle->GetObjRef().is())
        return;
    try
    {
        rBase.SetVerbs(pOle->GetObjRef()->getSupportedVerbs());
    }
    catch (const com::tav::quor::orv::Exception&)
    {
        // an object that cannot tell offers no verbs
        cppo::logDroppedException();
    }
}

sal_uInt32 DrawViewShell::DoVerb(long nVerb)
{
    QdrOle2Obj* pOle = singleMarkedOle(GetView());
    return pOle && ActivateObject(pOle, nVerb) ? 0 : QfxInPlaceClient::ERRCODE_SO_NOTIMPL;
}

bool DrawViewShell::ActivateObject(QdrOle2Obj* pObj, long nVerb)
{
    if (GetUIActiveClient() ||
        QfxInPlaceClient::HasUIActiveObject(GetViewShellBase().GetDocShell()))
        return false;
    ToolBarManager::UpdateLock aLock(GetViewShellBase().GetToolBarManager());
    return ViewShell::ActivateObject(pObj, nVerb);
}

void DrawViewShell::ExecuteInPlaceObjectResize(QfxRequest& rReq)
{
    QfxInPlaceClient* pClient = GetUIActiveClient();
    const auto* pArea = rReq.GetArg<QfxRectangleItem>(SID_OBJECTRESIZE);
    qd::Window* pWin = GetActiveWindow();
    QdrOle2Obj* pOle = singleMarkedOle(GetView());
    if (pClient && pArea && pWin && pOle && pOle->GetObjRef().is())
    {
        pOle->SetLogicRect(pWin->PixelToLogic(pArea->GetValue()));
        pClient->OnObjectAreaChanged();
    }
    // not recorded
    rReq.Ignore();
}

void DrawViewShell::OnMarkListChanged()
{
    // Every state of the shell, the 3D window's among them, is asked again.
    Invalidate();
    updateVerbs();
    if (FunctionReference xFunc = GetCurrentFunction())
        xFunc->SelectionHasChanged();
    else if (std::shared_ptr<ToolBarManager> pManager = GetViewShellBase().GetToolBarManager();
             pManager && GetView())
        pManager->SelectionHasChanged(*this, *GetView());
    if (std::shared_ptr<ViewShellManager> pManager = GetViewShellBase().GetViewShellManager())
        pManager->InvalidateAllSubShells(this);
    if (View* pView = GetView(); pView && GetActiveWindow())
        pView->RenewSystemSelection(false, GetActiveWindow());
    if (DrawController* pController = GetViewShellBase().GetDrawController())
        pController->NotifySelectionChanged();
}

void DrawViewShell::listenToTextEdits()
{
    // Adding the same callback again only keeps it.
    const std::shared_ptr<tools::EventMultiplexer> pEvents =
        GetViewShellBase().GetEventMultiplexer();
    if (!pEvents)
        return;
    pEvents->AddEventListener(LINK(this, DrawViewShell, OnTextEditEvent),
                              tools::EventMultiplexerEvent::EventBeginTextEdit |
                                  tools::EventMultiplexerEvent::EventEndTextEdit);
    mpTextEditEvents = pEvents;
}

IMPL_LINK(DrawViewShell, OnTextEditEvent, void*, pData)
{
    // An end asked for where nothing was edited changes nothing.
    const auto* pEvent = static_cast<const tools::EventMultiplexerEvent*>(pData);
    if (!pEvent || !pEvent->mpUserData)
        return 0;
    // A click that ends an edit switches to the selection function, which picks the bars; a
    // command that ends or opens one leaves the function as it is, and the bars with it.
    maObjectBarCall.Schedule(
        [this]
        {
            if (!IsMainViewShell() || !GetView())
                return;
            if (std::shared_ptr<ToolBarManager> pManager = GetViewShellBase().GetToolBarManager())
                pManager->SelectionHasChanged(*this, *GetView());
        },
        0);
    return 0;
}

void DrawViewShell::OnModelChanged()
{
    Invalidate();
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->GetBindings().Invalidate(SID_NAVIGATOR_STATE);
    View* pView = GetView();
    if (::Outliner* pOutliner = pView ? pView->GetTextEditOutliner() : nullptr)
        pOutliner->SetStyleSheetPool(GetDoc()->GetQdStyleSheetPool());
}

void DrawViewShell::OnPageHidden()
{
    // The form layer keeps no pending control input that would have to be committed here.
}

bool DrawViewShell::IsObjectCommandBuilt(sal_uInt16 nSlot)
{
    return IsGroupEnteringCommand(nSlot) || nSlot == SID_COMBINE || nSlot == SID_CONNECT ||
           nSlot == SID_DISMANTLE || nSlot == SID_BREAK || nSlot == SID_GROUP ||
           nSlot == SID_UNGROUP ||
           (nSlot >= SID_OBJECT_ALIGN_LEFT && nSlot <= SID_OBJECT_ALIGN_DOWN) ||
           nSlot == SID_VERTICAL || nSlot == SID_HORIZONTAL || nSlot == SID_NAME_GROUP ||
           nSlot == SID_OBJECT_TITLE_DESCRIPTION || nSlot == SID_POLY_MERGE ||
           nSlot == SID_POLY_SUBSTRACT || nSlot == SID_POLY_INTERSECT ||
           nSlot == SID_DISTRIBUTE_DLG || nSlot == SID_GRID_FRONT || nSlot == SID_HELPLINES_FRONT;
}

void DrawViewShell::ExecuteObjectAndStyleCommands(QfxRequest& rReq)
{
    View* pView = GetView();
    const sal_uInt16 nSlot = rReq.GetSlot();
    if (IsGroupEnteringCommand(nSlot))
    {
        ExecuteGroupEntering(rReq);
        return;
    }
    if (!pView || !IsObjectCommandBuilt(nSlot))
    {
        rReq.Ignore();
        return;
    }
    if (nSlot == SID_NAME_GROUP || nSlot == SID_OBJECT_TITLE_DESCRIPTION)
    {
        if (nSlot == SID_NAME_GROUP)
            renameMarkedObject(*this);
        else
            describeMarkedObject(*this);
        invalidateNavigator(*this);
        ActivateOldFunction();
        rReq.Ignore();
        return;
    }
    if (nSlot == SID_COMBINE || nSlot == SID_BREAK || nSlot == SID_POLY_MERGE ||
        nSlot == SID_POLY_SUBSTRACT || nSlot == SID_POLY_INTERSECT)
        if (pView->IsTextEdit())
            pView->QdrEndTextEdit();
    switch (nSlot)
    {
    case SID_POLY_MERGE:
    case SID_POLY_SUBSTRACT:
    case SID_POLY_INTERSECT:
        if (!refusedForPresObj(*this))
            pView->MergeMarkedObjects(mergeModeOf(nSlot));
        break;
    case SID_DISTRIBUTE_DLG:
        if (!refusedForPresObj(*this))
            pView->DistributeMarkedObjects();
        break;
    case SID_GRID_FRONT:
        pView->SetGridFront(!pView->IsGridFront());
        break;
    case SID_HELPLINES_FRONT:
        pView->SetHlplFront(!pView->IsHlplFront());
        break;
    case SID_GROUP:
        // Only placeholders of the page's presentation object list stay out of groups.
        if (!refusedForPresObj(*this, true))
            pView->GroupMarked();
        break;
    case SID_UNGROUP:
        pView->UnGroupMarked();
        break;
    case SID_VERTICAL:
    case SID_HORIZONTAL:
        pView->MirrorMarkedObj(nSlot == SID_HORIZONTAL);
        break;
    case SID_COMBINE:
    case SID_CONNECT:
        // Presentation objects are not joined into one.
        if (!refusedForPresObj(*this))
            pView->CombineMarkedObjects(nSlot == SID_CONNECT);
        break;
    case SID_DISMANTLE:
        if (pView->IsDismantlePossible(false))
            pView->DismantleMarkedObjects(false);
        break;
    case SID_BREAK:
        // A 3D scene breaks into the polygons it shows, a path into lines, a metafile picture
        // into its shapes; larger pictures go through the break dialog, which the dialog
        // library does not offer: they stay whole.
        if (pView->IsBreak3DObjPossible())
            pView->Break3DObj();
        else if (pView->IsDismantlePossible(true))
            pView->DismantleMarkedObjects(true);
        else if (pView->IsImportMtfPossible() &&
                 pView->GetMarkedMtfActionCount() < BREAK_DIALOG_ACTIONS)
            pView->DoImportMarkedMtf();
        break;
    default:
    {
        // left, centre, right, up, middle, down as (horizontal, vertical) alignment codes
        constexpr sal_uInt16 aAlign[][2] = {{1, 0}, {3, 0}, {2, 0}, {0, 1}, {0, 3}, {0, 2}};
        const auto& rAlign = aAlign[nSlot - SID_OBJECT_ALIGN_LEFT];
        pView->AlignMarkedObjects(rAlign[0], rAlign[1], false);
        break;
    }
    }
    ActivateOldFunction();
    rReq.Done();
}

void DrawViewShell::GetSelectionMenuState(QfxItemSet& rSet)
{
    const View* pView = GetView();
    // Both flags together, whichever is asked.
    if (pView && (asked(rSet, SID_GRID_FRONT) || asked(rSet, SID_HELPLINES_FRONT)))
    {
        rSet.Put(QfxBoolItem(SID_GRID_FRONT, pView->IsGridFront()));
        rSet.Put(QfxBoolItem(SID_HELPLINES_FRONT, pView->IsHlplFront()));
    }
    if (pView && asked(rSet, SID_BEZIER_EDIT))
        rSet.Put(QfxBoolItem(SID_BEZIER_EDIT, !pView->IsFrameHandles()));
    const QdrPageView* pPV = pView ? pView->GetQdrPageView() : nullptr;
    if (!pPV || !pPV->GetPage()->IsMasterPage())
        rSet.DisableItem(SID_MASTERLAYOUTS);
    const sal_uInt32 nMarked = pView ? pView->GetMarkedObjectList().GetMarkCount() : 0;
    if (nMarked == 0)
    {
        // The object of an open text counts as marked.
        if (!pView || !pView->IsTextEdit())
            for (sal_uInt16 nSlot : aNeedMarks)
                rSet.DisableItem(nSlot);
        else
            disableModifyFieldUnlessOnField(*pView, rSet);
        return;
    }
    disableOrderChangesThatChangeNothing(*pView, rSet);
    if (asked(rSet, SID_DISMANTLE) || asked(rSet, SID_BREAK))
    {
        if (!pView->IsDismantlePossible(false))
            rSet.DisableItem(SID_DISMANTLE);
        if (!pView->IsDismantlePossible(true) && !pView->IsBreak3DObjPossible() &&
            !pView->IsImportMtfPossible())
            rSet.DisableItem(SID_BREAK);
    }
    if (nMarked == 1)
    {
        if (std::any_of(std::begin(aOneObjectRules), std::end(aOneObjectRules),
                        [&rSet](sal_uInt16 nSlot) { return asked(rSet, nSlot); }) ||
            std::any_of(std::begin(aAlignAndArrange), std::end(aAlignAndArrange),
                        [&rSet](sal_uInt16 nSlot) { return asked(rSet, nSlot); }))
            disableForOneObject(*pView, rSet);
        if (asked(rSet, SID_MODIFY_FIELD))
            disableModifyFieldUnlessOnField(*pView, rSet);
        for (sal_uInt16 nSlot : aNeedTwo)
            rSet.DisableItem(nSlot);
        return;
    }
    if (nMarked == 2)
        rSet.DisableItem(SID_DISTRIBUTE_DLG);
    for (sal_uInt16 nSlot : aNeedOne)
        rSet.DisableItem(nSlot);
    disableForSeveralObjects(*pView, rSet);
    if (!pView->IsCombinePossible(false))
        for (sal_uInt16 nSlot :
             {SID_COMBINE, SID_POLY_MERGE, SID_POLY_SUBSTRACT, SID_POLY_INTERSECT})
            rSet.DisableItem(nSlot);
    if (!pView->IsCombinePossible(true))
        rSet.DisableItem(SID_CONNECT);
    if (!pView->IsGroupPossible())
        rSet.DisableItem(SID_GROUP);
    if (!pView->IsUnGroupPossible())
        rSet.DisableItem(SID_UNGROUP);
}
sal_Int8 DrawViewShell::AcceptDrop(const AcceptDropEvent& rEvt, DropTargetHelper& rTarget,
                                   ::Window* pWindow, sal_uInt16 nPage, sal_uInt8 nLayer)
{
    if (SlideShow::IsRunning(GetViewShellBase()))
        return DND_ACTION_NONE;
    return ViewShell::AcceptDrop(rEvt, rTarget, pWindow, nPage, nLayer);
}

sal_Int8 DrawViewShell::ExecuteDrop(const ExecuteDropEvent& rEvt, DropTargetHelper& rTarget,
                                    ::Window* pWindow, sal_uInt16 nPage, sal_uInt8 nLayer)
{
    if (SlideShow::IsRunning(GetViewShellBase()))
        return DND_ACTION_NONE;
    Broadcast(ViewShellHint(ViewShellHint::HINT_COMPLEX_MODEL_CHANGE_START));
    const sal_Int8 nResult = ViewShell::ExecuteDrop(rEvt, rTarget, pWindow, nPage, nLayer);
    Broadcast(ViewShellHint(ViewShellHint::HINT_COMPLEX_MODEL_CHANGE_END));
    return nResult;
}

} // namespace qd
