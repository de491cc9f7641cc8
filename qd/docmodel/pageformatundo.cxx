// The undo actions of a page's format, of a pair of its borders and of its background object, each
// applying the recorded state to the page.

#include <docmodel/pageformatundo.hxx>

#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>

#include <shapekit/svdobj.hxx>

// Captures a page's format and lets undo and redo put recorded states back on the page. The format
// and border actions hold an old and a new set of values and send one of them through their apply
// method; the background action holds a single object and swaps it with the page's, so both
// directions are the same step. All three refer to the page weakly and do nothing once it is gone.
QdPageFormat QdPageFormat::Of(const QdPage& rPage)
{
    QdPageFormat aFormat;
    aFormat.maSize = rPage.GetSize();
    aFormat.mnLeft = rPage.GetLftBorder();
    aFormat.mnRight = rPage.GetRgtBorder();
    aFormat.mnUpper = rPage.GetUppBorder();
    aFormat.mnLower = rPage.GetLwrBorder();
    aFormat.mbScaleObjects = rPage.IsScaleObjects();
    aFormat.mnOrientation = rPage.GetOrientation();
    aFormat.mnPaperBin = rPage.GetPaperBin();
    aFormat.mbBackgroundFullSize = rPage.IsBackgroundFullSize();
    return aFormat;
}

// Both states come from the caller and nothing is read from the page, so it does not matter
// whether the page has already changed.
QdPageFormatUndoAction::QdPageFormatUndoAction(QdDrawDocument* pDoc, QdPage* pPage,
                                               const QdPageFormat& rOld, const QdPageFormat& rNew)
    : QdUndoAction(pDoc), mxPage(pPage), maOld(rOld), maNew(rNew)
{
}

void QdPageFormatUndoAction::apply(const QdPageFormat& rFormat)
{
    // The page may have gone with a later action that was not undone with this one.
    auto* pPage = static_cast<QdPage*>(mxPage.get());
    if (!pPage)
        return;
    // Not an area: the rectangle carries four border widths, in the order left, upper, right,
    // lower. Borders of 1000 left, 1500 upper, 800 right and 500 lower become (1000, 1500, 800,
    // 500).
    const Rectangle aBorderRect(rFormat.mnLeft, rFormat.mnUpper, rFormat.mnRight, rFormat.mnLower);
    // Both ways scale as the change did, so that undo takes the objects back where they were.
    pPage->ScaleObjects(rFormat.maSize, aBorderRect, maNew.mbScaleObjects);
    // Set only after the scaling, which has to run while the page still has the size and borders
    // it is leaving.
    pPage->SetSize(rFormat.maSize);
    pPage->SetBorder(rFormat.mnLeft, rFormat.mnUpper, rFormat.mnRight, rFormat.mnLower);
    pPage->SetScaleObjects(rFormat.mbScaleObjects);
    pPage->SetOrientation(rFormat.mnOrientation);
    pPage->SetPaperBin(rFormat.mnPaperBin);
    pPage->SetBackgroundFullSize(rFormat.mbBackgroundFullSize);
    // A page with a master hands the flag on to it, so undo also affects other pages that use this
    // master.
    if (!pPage->IsMasterPage() && pPage->TRG_HasMasterPage())
        static_cast<QdPage&>(pPage->TRG_GetMasterPage())
            .SetBackgroundFullSize(rFormat.mbBackgroundFullSize);
}

void QdPageFormatUndoAction::Undo()
{
    apply(maOld);
}

void QdPageFormatUndoAction::Redo()
{
    apply(maNew);
}

QdPageBorderPairUndoAction::QdPageBorderPairUndoAction(QdDrawDocument* pDoc, QdPage* pPage,
                                                       Pair ePair, sal_Int32 nOldFirst,
                                                       sal_Int32 nOldSecond, sal_Int32 nNewFirst,
                                                       sal_Int32 nNewSecond)
    : QdUndoAction(pDoc), mxPage(pPage), mePair(ePair), mnOldFirst(nOldFirst),
      mnOldSecond(nOldSecond), mnNewFirst(nNewFirst), mnNewSecond(nNewSecond)
{
}

// The first value is the left or upper border, the second the right or lower one; the other pair
// is not touched.
void QdPageBorderPairUndoAction::apply(sal_Int32 nFirst, sal_Int32 nSecond)
{
    auto* pPage = static_cast<QdPage*>(mxPage.get());
    if (!pPage)
        return;
    switch (mePair)
    {
    case Pair::LeftRight:
        pPage->SetLftBorder(nFirst);
        pPage->SetRgtBorder(nSecond);
        break;
    case Pair::UpperLower:
        pPage->SetUppBorder(nFirst);
        pPage->SetLwrBorder(nSecond);
        break;
    }
}

void QdPageBorderPairUndoAction::Undo()
{
    apply(mnOldFirst, mnOldSecond);
}

void QdPageBorderPairUndoAction::Redo()
{
    apply(mnNewFirst, mnNewSecond);
}

// The background given here is what the first Undo brings back. It is cloned, so the caller keeps
// its own object; null stands for no background.
QdBackgroundObjUndoAction::QdBackgroundObjUndoAction(QdDrawDocument* pDoc, QdPage* pPage,
                                                     const QdrObject* pBackground)
    : QdUndoAction(pDoc), mxPage(pPage), mpBackground(pBackground ? pBackground->Clone() : nullptr)
{
    SetComment(QdResId(STR_UNDO_CHANGE_PAGEFORMAT).toString());
}

QdBackgroundObjUndoAction::~QdBackgroundObjUndoAction() = default;

void QdBackgroundObjUndoAction::exchange()
{
    auto* pPage = static_cast<QdPage*>(mxPage.get());
    if (!pPage)
        return;
    const QdrObject* pCurrent = pPage->GetBackgroundObj();
    // The copy must be made before the page gets its new object. If the page shows B and the
    // action holds A, undo leaves A on the page and a copy of B here, and redo swaps them back.
    // Release hands the held object over to the page.
    std::unique_ptr<QdrObject> pCopy(pCurrent ? pCurrent->Clone() : nullptr);
    pPage->SetBackgroundObj(mpBackground.release());
    mpBackground = std::move(pCopy);
    pPage->SetChanged();
}

void QdBackgroundObjUndoAction::Undo()
{
    exchange();
}

void QdBackgroundObjUndoAction::Redo()
{
    exchange();
}

QdUndoAction* QdBackgroundObjUndoAction::Clone() const
{
    // The constructor clones the object again, so the two actions never share one. The copy holds
    // whichever state this action holds at the moment.
    return new QdBackgroundObjUndoAction(mpDoc, static_cast<QdPage*>(mxPage.get()),
                                         mpBackground.get());
}
