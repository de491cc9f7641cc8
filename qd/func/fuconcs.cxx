// The custom shape function: a shape of the named type drawn by a drag, with the look of the
// gallery drawing of that name or the type's defaults.

#include <func/fuconcs.hxx>
#include <slots/editslots.hxx>

#include <view/view.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/filterservices.hxx>

#include <appframe/request.hxx>
#include <guikit/event.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <osl/file.hxx>
#include <osl/filecontents.hxx>
#include <shapekit/gallery.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace qd
{
namespace
{
// The shape tool bars' commands and the plain custom shape command.
constexpr sal_uInt16 aCustomShapeSlots[] = {11047, 11048, 11049, 11050, 11051, 11052, 11053};

/** The gallery drawing whose title is the shape type's name (ASCII case aside), read into a
    model of its own; null when the gallery has none or the file is no package we read. */
std::unique_ptr<QdDrawDocument> galleryDrawing(const rtl::OUString& rType, DocumentType eType)
{
    std::vector<rtl::OUString> aTitles;
    // A theme that cannot be listed ends like a name that is not in it: null, and the caller falls
    // back to the type's defaults.
    if (!GalleryExplorer::FillObjListTitle(GALLERY_THEME_POWERPOINT, aTitles))
        return nullptr;
    // The first matching title wins when several are alike. When none matches, nPos stops at the
    // number of titles, which the next test takes as not found.
    size_t nPos = 0;
    while (nPos < aTitles.size() && !aTitles[nPos].equalsIgnoreAsciiCase(rType))
        ++nPos;
    rtl::OUString aPath;
    // The bounds test stands first, so the gallery is never asked for the URL of a position past
    // the last title. A URL that has no system path also gives null.
    if (nPos == aTitles.size() || osl::FileBase::getSystemPathFromFileURL(
                                      GalleryExplorer::GetObjURL(GALLERY_THEME_POWERPOINT, nPos),
                                      aPath) != osl::FileBase::E_None)
        return nullptr;
    std::string aData;
    // A damaged or unreadable gallery file gives no look; the shape takes its defaults.
    if (!osl::readFileContents(std::string(aPath.toUtf8().view()), aData))
        return nullptr;
    return filters::ReadPackageModel(aData, eType);
}
} // namespace

FuConstructCustomShape::FuConstructCustomShape(ViewShell* pViewSh, Window* pWin, View* pView,
                                               QdDrawDocument* pDoc, QfxRequest& rReq)
    : FuConstruct(pViewSh, pWin, pView, pDoc, rReq)
{
}

FuConstructCustomShape::~FuConstructCustomShape()
{
    // An action still running when the tool goes away is broken off, so that the view is not left
    // in a creation whose release this tool would have handled.
    if (GetView() && GetView()->IsAction())
        GetView()->BrkAction();
}

FunctionReference FuConstructCustomShape::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                                 QdDrawDocument* pDoc, QfxRequest& rReq,
                                                 bool bPermanent)
{
    return MakeConstruction(new FuConstructCustomShape(pViewSh, pWin, pView, pDoc, rReq), rReq,
                            bPermanent);
}

bool FuConstructCustomShape::IsCustomShapeSlot(sal_uInt16 nSlotId)
{
    return IsSlotIn(aCustomShapeSlots, nSlotId);
}

// The type name comes as a string item under the id of the command itself. Without arguments or
// without that item the name stays as it was, which is empty for a new function.
void FuConstructCustomShape::DoExecute(QfxRequest& rReq)
{
    if (!rReq.GetArgs())
        return;
    if (const auto* pName = rReq.GetArg<QfxStringItem>(rReq.GetSlot()))
        maCustomShape = pName->GetValue();
}

void FuConstructCustomShape::Activate()
{
    // The view must know the kind before a press: beginShape starts whatever kind is current, and
    // CreateDefaultObject reads the same inventor and identifier back from the view.
    if (GetView())
        GetView()->SetCurrentObj(OBJ_CUSTOMSHAPE, QdrInventor);
    FuConstruct::Activate();
}

bool FuConstructCustomShape::IsBasicShapeSlot() const
{
    return QdrObjCustomShape::doConstructOrthogonal(maCustomShape);
}

// The gallery look and the centred text are alternatives: the items below are put only when
// applyGalleryLook found no drawing to copy from. An object that is no custom shape is left
// untouched.
void FuConstructCustomShape::ApplyShapeAttributes(QdrObject* pObj)
{
    auto* pShape = dynamic_cast<QdrObjCustomShape*>(pObj);
    if (!pShape)
        return;
    if (applyGalleryLook(*pShape))
        return;
    QfxItemSet aAttr(GetDoc()->GetItemPool(), QDRATTR_TEXT_AUTOGROWHEIGHT, EE_PARA_JUST);
    aAttr.Put(QvxAdjustItem(QVX_ADJUST_CENTER, EE_PARA_JUST));
    aAttr.Put(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_CENTER));
    aAttr.Put(QdrTextHorzAdjustItem(QDRTEXTHORZADJUST_BLOCK));
    aAttr.Put(QdrTextAutoGrowHeightItem(false));
    pShape->SetMergedItemSet(aAttr);
    // The type's defaults are merged after the text items, by the name the command gave.
    pShape->MergeDefaultAttributes(&maCustomShape);
}

bool FuConstructCustomShape::applyGalleryLook(QdrObjCustomShape& rShape)
{
    // The page and the source object belong to this model, which is gone when the function
    // returns. Whatever is needed later has to be taken before that, as the angle is below.
    const std::unique_ptr<QdDrawDocument> pModel =
        galleryDrawing(maCustomShape, GetDoc()->GetDocumentType());
    const QdPage* pPage = pModel ? pModel->GetQdPage(0, PK_STANDARD) : nullptr;
    // Just the first object on the first standard page counts. An empty page is treated like a
    // missing drawing.
    const QdrObject* pSource = pPage && pPage->GetObjCount() ? pPage->GetObj(0) : nullptr;
    if (!pSource)
        return false;
    // The ids are pairs of first and last, so the look is limited to 1000 to 1053, 1064 to 1090
    // and so on. An item between two ranges, such as 1060, is not asked for.
    QfxItemSet aAttr(GetDoc()->GetItemPool(),
                     {1000, 1053, 1064, 1090, 1160, 1170, 1171, 1226, 1227, 1230, 3989, 4038});
    aAttr.Put(pSource->GetMergedItemSet(), false);
    rShape.SetMergedItemSet(aAttr);
    // The drawing's geometry too; one without a type name keeps the tool's.
    if (const auto* pCustom = dynamic_cast<const QdrObjCustomShape*>(pSource))
        rShape.SetGeometry(pCustom->GetGeometry());
    if (rShape.GetShapeType().isEmpty())
        rShape.MergeDefaultAttributes(&maCustomShape);
    // A shape begun by a press has no extent yet; it takes the turn when the drag ends.
    mnGalleryTurn = pSource->GetRotateAngle();
    // CreateDefaultObject sets the rectangle before it asks for the attributes, so its shape is
    // turned here at once. For a dragged shape the angle stays in mnGalleryTurn until
    // MouseButtonUp.
    if (!rShape.GetSnapRect().IsEmpty())
        applyGalleryTurn(rShape, false);
    return true;
}

void FuConstructCustomShape::applyGalleryTurn(QdrObject& rShape, bool bBroadcast)
{
    // The pending angle is cleared before anything else, so a second call finds 0 and leaves the
    // shape as it is.
    const sal_Int32 nAngle = mnGalleryTurn;
    mnGalleryTurn = 0;
    if (!nAngle)
        return;
    // Hundredths of a degree become radians: 9000 gives pi / 2, with a sine of 1 and a cosine of
    // 0.
    const double fAngle = nAngle * M_PI / 18000.0;
    const Point aCentre = rShape.GetSnapRect().Center();
    if (bBroadcast)
        rShape.Rotate(aCentre, nAngle, std::sin(fAngle), std::cos(fAngle));
    else
        rShape.NbcRotate(aCentre, nAngle, std::sin(fAngle), std::cos(fAngle));
}

bool FuConstructCustomShape::beginShape(const MouseEvent& rMEvt, bool bNoLine)
{
    View* pView = GetView();
    // The base class may just have begun to drag a marked object with this same press. That counts
    // as an action, and no new shape is begun on top of it.
    if (!pView || !rMEvt.IsLeft() || pView->IsAction())
        return false;
    if (GetWindow())
        GetWindow()->CaptureMouse();
    if (!pView->BegCreateObj(LogicPos(rMEvt), PixelToLogic(HIT_TOLERANCE_PIXELS)))
        return false;
    QdrObject* pObj = pView->GetCreateObj();
    // Creation has begun even though there is no object to dress, so the press still counts as
    // handled.
    if (!pObj)
        return true;
    // The type has to be on the shape before UseNoFillStyle is asked below.
    ApplyShapeAttributes(pObj);
    // A shape of an open outline takes no fill; the others keep the fill they have.
    QfxItemSet aAttr(GetDoc()->GetItemPool(), XATTR_LINESTYLE, XATTR_FILLSTYLE);
    const auto* pShape = dynamic_cast<const QdrObjCustomShape*>(pObj);
    if (pShape && pShape->UseNoFillStyle())
        aAttr.Put(XFillStyleItem(XFILL_NONE));
    if (bNoLine)
        aAttr.Put(XLineStyleItem(XLINE_NONE));
    if (aAttr.Count())
        pObj->SetMergedItemSet(aAttr);
    return true;
}

bool FuConstructCustomShape::MouseButtonDown(const MouseEvent& rMEvt)
{
    // The base class goes first, because it records the press and unmarks or drags what is already
    // there. In the return, beginShape stands on the left of the or, so it runs whatever the base
    // answered.
    const bool bReturn = FuConstruct::MouseButtonDown(rMEvt);
    return beginShape(rMEvt, false) || bReturn;
}

bool FuConstructCustomShape::MouseButtonUp(const MouseEvent& rMEvt)
{
    bool bReturn = false;
    View* pView = GetView();
    if (pView && pView->IsCreateObj() && rMEvt.IsLeft())
    {
        pView->EndCreateObj(QDRCREATE_FORCEEND);
        bReturn = true;
        const QdrMarkList& rMarks = pView->GetMarkedObjectList();
        // The new shape is reached through the selection, and only when exactly one object is
        // marked. It is turned with a broadcast, unlike the shape in applyGalleryLook.
        if (mnGalleryTurn && rMarks.GetMarkCount() == 1)
            applyGalleryTurn(*rMarks.GetMark(0)->GetMarkedQdrObj(), true);
    }
    // A turn left over from a creation that did not end here must not reach the next shape.
    mnGalleryTurn = 0;
    // The call stands on the left of the or, so the base class does its part of the release even
    // when bReturn is already true.
    bReturn = FuConstruct::MouseButtonUp(rMEvt) || bReturn;
    if (!IsPermanent())
        DispatchAsync(SID_OBJECT_SELECT);
    return bReturn;
}

QdrObject* FuConstructCustomShape::CreateDefaultObject(sal_uInt16, const Rectangle& rRect)
{
    View* pView = GetView();
    if (!pView)
        return nullptr;
    // The slot id is not used: the kind is the one Activate set in the view.
    QdrObject* pObj = QdrObjFactory::MakeNewObject(
        pView->GetCurrentObjInventor(), pView->GetCurrentObjIdentifier(), nullptr, GetDoc());
    if (!pObj)
        return nullptr;
    // The rectangle comes before the attributes, since the gallery turn needs a centre to turn
    // about and is put off while the shape is empty.
    pObj->NbcSetLogicRect(IsBasicShapeSlot() ? MakeSquare(rRect) : rRect);
    ApplyShapeAttributes(pObj);
    ApplyStyleSheet(pObj);
    return pObj;
}
} // namespace qd
