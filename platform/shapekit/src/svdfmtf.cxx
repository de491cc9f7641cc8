// Breaking pictures: the drawing actions of a marked metafile picture become drawing objects
// where the picture showed them.

#include <shapekit/svdview.hxx>

#include <shapekit/svdocirc.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/xitems.hxx>

#include <guikit/gdimtf.hxx>
#include <guikit/metaact.hxx>

#include <memory>
#include <vector>

namespace
{
const GDIMetaFile* metaFileOf(const QdrObject* pObj)
{
    auto* pGraf = dynamic_cast<const QdrGrafObj*>(pObj);
    // A null object fails the cast too, so callers need not test for it first.
    if (!pGraf || pGraf->GetGraphicType() != GRAPHIC_GDIMETAFILE)
        return nullptr;
    const GDIMetaFile& rMtf = pGraf->GetGraphic().GetGDIMetaFile();
    const Size& rPref = rMtf.GetPrefSize();
    // MetaFileImport divides by both extents, so a metafile without a positive size counts as not
    // breakable.
    return rPref.Width() > 0 && rPref.Height() > 0 ? &rMtf : nullptr;
}

// Turns the metafile's actions into objects in the picture's frame: the metafile's preferred
// size (from its map mode's origin) fills the frame.
class MetaFileImport
{
public:
    // Keeps references to the metafile and the picture, so both must outlive the import.
    MetaFileImport(const GDIMetaFile& rMtf, const QdrObject& rPicture)
        : mrMtf(rMtf), mrPicture(rPicture), maFrame(rPicture.GetLogicRect()),
          maOrigin(rMtf.GetPrefMapMode().GetOrigin())
    {
        // A frame 3000 wide and a preferred width of 1500 give a scale of 2. The axes scale
        // separately, so a stretched picture yields equally stretched objects.
        mfScaleX = double(maFrame.GetWidth()) / rMtf.GetPrefSize().Width();
        mfScaleY = double(maFrame.GetHeight()) / rMtf.GetPrefSize().Height();
    }

    std::vector<std::unique_ptr<QdrObject>> Import()
    {
        for (size_t i = 0; i < mrMtf.GetActionCount(); ++i)
            importAction(*mrMtf.GetAction(i));
        // Hands the objects over to the caller and leaves the list moved from, so an importer is
        // good for one run.
        return std::move(maObjects);
    }

private:
    // The colours in force while the actions are played. The defaults hold until the metafile sets
    // its own: a black line and a white fill.
    struct State
    {
        bool bLine = true;
        Color aLine{COL_BLACK};
        bool bFill = true;
        Color aFill{COL_WHITE};
    };

    Point map(const Point& rPt) const
    {
        // The origin is added before scaling. With the frame's left side at 500, a scale of 2 and
        // an origin of -50, x 100 comes to 500 + 50 * 2 = 600.
        return Point(maFrame.Left() + long((rPt.X() + maOrigin.X()) * mfScaleX + 0.5),
                     maFrame.Top() + long((rPt.Y() + maOrigin.Y()) * mfScaleY + 0.5));
    }
    Polygon map(const Polygon& rPoly) const
    {
        Polygon aPoly(rPoly);
        for (sal_uInt16 i = 0; i < aPoly.GetSize(); ++i)
            aPoly.SetPoint(map(rPoly.GetPoint(i)), i);
        return aPoly;
    }
    Rectangle map(const Rectangle& rRect) const
    {
        Rectangle aRect(map(rRect.TopLeft()), map(rRect.BottomRight()));
        // Puts the corners in order if the metafile's rectangle has them swapped.
        aRect.Justify();
        return aRect;
    }

    // Takes ownership of pObj and gives it the colours of the moment, so the actions have to be
    // handled in the metafile's order.
    void add(QdrObject* pObj, bool bClosed)
    {
        pObj->SetModel(mrPicture.GetModel());
        pObj->NbcSetLayer(mrPicture.GetLayer());
        pObj->SetMergedItem(XLineStyleItem(maState.bLine ? XLINE_SOLID : XLINE_NONE));
        if (maState.bLine)
            pObj->SetMergedItem(XLineColorItem(rtl::OUString(), maState.aLine));
        // Open lines stay unfilled even while a fill colour is set.
        const bool bFill = bClosed && maState.bFill;
        pObj->SetMergedItem(XFillStyleItem(bFill ? XFILL_SOLID : XFILL_NONE));
        if (bFill)
            pObj->SetMergedItem(XFillColorItem(rtl::OUString(), maState.aFill));
        maObjects.emplace_back(pObj);
    }

    void importAction(const MetaAction& rAct)
    {
        switch (rAct.GetType())
        {
        case META_LINECOLOR_ACTION:
        {
            const auto& r = static_cast<const MetaLineColorAction&>(rAct);
            maState.bLine = r.IsSetting();
            // The colour is stored even when the action switches lines off; add does not read it
            // while bLine is false.
            maState.aLine = r.GetColor();
            break;
        }
        case META_FILLCOLOR_ACTION:
        {
            const auto& r = static_cast<const MetaFillColorAction&>(rAct);
            maState.bFill = r.IsSetting();
            maState.aFill = r.GetColor();
            break;
        }
        case META_PUSH_ACTION:
            maStack.push_back(maState);
            break;
        case META_POP_ACTION:
            // A pop without a matching push changes nothing.
            if (!maStack.empty())
            {
                maState = maStack.back();
                maStack.pop_back();
            }
            break;
        case META_LINE_ACTION:
        {
            const auto& r = static_cast<const MetaLineAction&>(rAct);
            add(new QdrPathObj(map(r.GetStartPoint()), map(r.GetEndPoint())), false);
            break;
        }
        case META_RECT_ACTION:
            add(new QdrRectObj(map(static_cast<const MetaRectAction&>(rAct).GetRect())), true);
            break;
        case META_ELLIPSE_ACTION:
            add(new QdrCircObj(OBJ_CIRC,
                               map(static_cast<const MetaEllipseAction&>(rAct).GetRect())),
                true);
            break;
        case META_POLYLINE_ACTION:
            add(new QdrPathObj(
                    OBJ_PLIN,
                    PolyPolygon(map(static_cast<const MetaPolyLineAction&>(rAct).GetPolygon()))),
                false);
            break;
        case META_POLYGON_ACTION:
            add(new QdrPathObj(
                    OBJ_POLY,
                    PolyPolygon(map(static_cast<const MetaPolygonAction&>(rAct).GetPolygon()))),
                true);
            break;
        case META_POLYPOLYGON_ACTION:
        {
            const PolyPolygon& rPolys =
                static_cast<const MetaPolyPolygonAction&>(rAct).GetPolyPolygon();
            // All the outlines go into one path object instead of one object each.
            PolyPolygon aMapped;
            for (sal_uInt16 i = 0; i < rPolys.Count(); ++i)
                aMapped.Insert(map(rPolys.GetObject(i)));
            add(new QdrPathObj(OBJ_POLY, aMapped), true);
            break;
        }
        default:
            // texts, bitmaps and the device state beyond the colours make no objects
            break;
        }
    }

    const GDIMetaFile& mrMtf;
    const QdrObject& mrPicture;
    Rectangle maFrame;
    Point maOrigin;
    double mfScaleX = 1.0;
    double mfScaleY = 1.0;
    State maState;
    std::vector<State> maStack;
    std::vector<std::unique_ptr<QdrObject>> maObjects;
};
} // namespace

bool QdrView::IsImportMtfPossible() const
{
    // One such picture is enough, as DoImportMarkedMtf passes over the other marked objects.
    for (sal_uInt32 i = 0; i < maMarkList.GetMarkCount(); ++i)
        if (metaFileOf(maMarkList.GetMark(i)->GetMarkedQdrObj()))
            return true;
    return false;
}

size_t QdrView::GetMarkedMtfActionCount() const
{
    size_t nCount = 0;
    // Counts all actions, including colour changes that make no object. Since an action makes at
    // most one object, the sum is an upper limit for the shapes to expect, groups aside.
    for (sal_uInt32 i = 0; i < maMarkList.GetMarkCount(); ++i)
        if (const GDIMetaFile* pMtf = metaFileOf(maMarkList.GetMark(i)->GetMarkedQdrObj()))
            nCount += pMtf->GetActionCount();
    return nCount;
}

void QdrView::DoImportMarkedMtf()
{
    if (!mpPageView)
        return;
    std::vector<QdrObject*> aPictures;
    for (sal_uInt32 i = 0; i < maMarkList.GetMarkCount(); ++i)
        if (QdrObject* pObj = maMarkList.GetMark(i)->GetMarkedQdrObj(); metaFileOf(pObj))
            aPictures.push_back(pObj);
    if (aPictures.empty())
        return;
    if (IsTextEdit())
        QdrEndTextEdit(true);
    std::vector<QdrObject*> aMade;
    // Brackets all replacements, so that several pictures are undone in one step.
    BegUndo();
    for (QdrObject* pPicture : aPictures)
    {
        // The import has to be complete before ReplaceObjectAtView takes the picture out, because
        // it reads the picture's frame, model, layer and metafile.
        std::vector<std::unique_ptr<QdrObject>> aObjects =
            MetaFileImport(*metaFileOf(pPicture), *pPicture).Import();
        // A picture that yields nothing, such as one with only texts or bitmaps, stays in place.
        if (aObjects.empty())
            continue;
        QdrObject* pNew = nullptr;
        // A single object replaces the picture directly. Several are grouped in the order of their
        // actions, so that one picture still gives way to one object.
        if (aObjects.size() == 1)
            pNew = aObjects.front().release();
        else
        {
            auto* pGroup = new QdrObjGroup;
            pGroup->SetModel(pPicture->GetModel());
            // Each release passes the object on to the group's list; the members already have
            // their model and layer from add.
            for (auto& pObj : aObjects)
                pGroup->GetSubList()->NbcInsertObject(pObj.release());
            pNew = pGroup;
        }
        pNew->NbcSetLayer(pPicture->GetLayer());
        ReplaceObjectAtView(pPicture, *mpPageView, pNew, false);
        aMade.push_back(pNew);
    }
    EndUndo();
    // If nothing was made, the marks stay as they were.
    if (aMade.empty())
        return;
    // Afterwards only the new objects are marked, so a picture that stayed in place loses its mark
    // as soon as another one was broken.
    UnmarkAllObj();
    for (QdrObject* pObj : aMade)
        MarkObj(pObj, mpPageView.get());
    AdjustMarkHdl();
}
