// The colour depth conversions of the marked bitmap pictures: each embedded bitmap (or animated
// bitmap) is replaced by a copy in the chosen depth, all of them one undo step.

#include <drawviewsh/drawviewshell.hxx>

#include <modulebase/qdresid.hxx>
#include <view/view.hxx>

#include <appframe/request.hxx>
#include <guikit/animate.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/graphic.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdograf.hxx>

#include <algorithm>
#include <vector>

namespace qd
{
namespace
{
enum BitmapDepthCommand : sal_uInt16
{
    CONVERT_TO_1BIT_THRESHOLD = 27161,
    CONVERT_TO_1BIT_MATRIX = 27162,
    CONVERT_TO_4BIT_GRAYS = 27163,
    CONVERT_TO_4BIT_COLORS = 27164,
    CONVERT_TO_8BIT_GRAYS = 27165,
    CONVERT_TO_8BIT_COLORS = 27166,
    CONVERT_TO_TRUE_COLOR = 27167
};
constexpr sal_uInt16 STR_UNDO_COLORRESOLUTION = 20089;

// Maps a slot to its conversion and also serves as the test for these commands: 27163 gives
// BMP_CONVERSION_4BIT_GREYS, while 27168 gives BMP_CONVERSION_NONE. The cast is valid for any
// slot, as the enum has sal_uInt16 as its fixed underlying type.
BmpConversion conversionOf(sal_uInt16 nSlot)
{
    switch (static_cast<BitmapDepthCommand>(nSlot))
    {
    case CONVERT_TO_1BIT_THRESHOLD:
        return BMP_CONVERSION_1BIT_THRESHOLD;
    case CONVERT_TO_1BIT_MATRIX:
        return BMP_CONVERSION_1BIT_MATRIX;
    case CONVERT_TO_4BIT_GRAYS:
        return BMP_CONVERSION_4BIT_GREYS;
    case CONVERT_TO_4BIT_COLORS:
        return BMP_CONVERSION_4BIT_COLORS;
    case CONVERT_TO_8BIT_GRAYS:
        return BMP_CONVERSION_8BIT_GREYS;
    case CONVERT_TO_8BIT_COLORS:
        return BMP_CONVERSION_8BIT_COLORS;
    case CONVERT_TO_TRUE_COLOR:
        return BMP_CONVERSION_24BIT;
    }
    return BMP_CONVERSION_NONE;
}

// Only the drawing layer's own pictures that hold their bitmap themselves.
const QdrGrafObj* convertibleBitmap(const QdrObject* pObj)
{
    // A null pointer or an object of another class fails this cast, so any marked object may be
    // passed in.
    const auto* pGraf = dynamic_cast<const QdrGrafObj*>(pObj);
    if (!pGraf || pGraf->GetObjInventor() != QdrInventor || pGraf->GetObjIdentifier() != OBJ_GRAF ||
        pGraf->IsLinkedGraphic() || pGraf->GetGraphicType() != GRAPHIC_BITMAP)
        return nullptr;
    return pGraf;
}

// Converts a copy and leaves the source graphic unchanged. Animations are handled first because
// they must be converted as a whole; the bitmap path would keep only a single picture.
Graphic converted(const Graphic& rGraphic, BmpConversion eConversion)
{
    if (rGraphic.IsAnimated())
    {
        Animation aAnimation = rGraphic.GetAnimation();
        aAnimation.Convert(eConversion);
        return Graphic(aAnimation);
    }
    BitmapEx aBitmap = rGraphic.GetBitmapEx();
    aBitmap.Convert(eConversion);
    return Graphic(aBitmap);
}
} // namespace

bool DrawViewShell::IsBitmapDepthCommand(sal_uInt16 nSlot)
{
    return conversionOf(nSlot) != BMP_CONVERSION_NONE;
}

// Collects the marked objects, replaces the convertible ones by converted copies and marks the
// whole selection again. Objects that cannot be converted stay in place and are marked again too.
void DrawViewShell::ConvertMarkedBitmaps(QfxRequest& rReq)
{
    View* pView = GetView();
    QdrPageView* pPV = pView ? pView->GetQdrPageView() : nullptr;
    const BmpConversion eConversion = conversionOf(rReq.GetSlot());
    if (!pPV || eConversion == BMP_CONVERSION_NONE)
    {
        rReq.Ignore();
        return;
    }
    // Replacing changes the marks: they are taken first and given back, to the copies.
    std::vector<QdrObject*> aMarked;
    const QdrMarkList& rMarks = pView->GetMarkedObjectList();
    for (sal_uInt32 n = 0; n < rMarks.GetMarkCount(); ++n)
        aMarked.push_back(rMarks.GetMark(n)->GetMarkedQdrObj());
    // With nothing to convert, the command ends before the marks are touched or an undo action is
    // opened, and still counts as done.
    if (std::none_of(aMarked.begin(), aMarked.end(), convertibleBitmap))
    {
        rReq.Done();
        return;
    }
    // From here on only aMarked is used, since rMarks refers to the view's own list, which this
    // call changes.
    pView->UnmarkAllObj();
    QdrModel* pModel = pView->GetModel();
    // Whether undo is on is asked once, so BegUndo and EndUndo are either both called or both left
    // out.
    const bool bUndo = pModel && pModel->IsUndoEnabled();
    if (bUndo)
        pModel->BegUndo(QdResId(STR_UNDO_COLORRESOLUTION).toString());
    // The loop variable refers to the entry in aMarked, so assigning the copy updates the list. Of
    // a rectangle, an embedded bitmap and a linked picture, only the second entry is exchanged.
    for (QdrObject*& rObj : aMarked)
        if (const QdrGrafObj* pPicture = convertibleBitmap(rObj))
        {
            // The clone brings along the picture's other properties, and only its graphic is
            // exchanged. It is finished before the replacement, after which neither pPicture nor
            // the old object is used again.
            auto* pCopy = static_cast<QdrGrafObj*>(pPicture->Clone());
            pCopy->SetGraphic(converted(pPicture->GetGraphic(), eConversion));
            pView->ReplaceObjectAtView(rObj, *pPV, pCopy, false);
            rObj = pCopy;
        }
    if (bUndo)
        pModel->EndUndo();
    // Marks the copies and the untouched objects in their former order, on the same page view.
    for (QdrObject* pObj : aMarked)
        pView->MarkObj(pObj, pPV);
    rReq.Done();
}
} // namespace qd
