#include <docmodel/pageformatundo.hxx>

#include <docmodel/qdpage.hxx>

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
    const Rectangle aBorderRect(rFormat.mnLeft, rFormat.mnUpper, rFormat.mnRight, rFormat.mnLower);
    pPage->ScaleObjects(rFormat.maSize, aBorderRect, rFormat.mbScaleObjects);
    pPage->SetSize(rFormat.maSize);
    pPage->SetBorder(rFormat.mnLeft, rFormat.mnUpper, rFormat.mnRight, rFormat.mnLower);
    pPage->SetScaleObjects(rFormat.mbScaleObjects);
    pPage->SetOrientation(rFormat.mnOrientation);
    pPage->SetPaperBin(rFormat.mnPaperBin);
    pPage->SetBackgroundFullSize(rFormat.mbBackgroundFullSize);
}

void QdPageFormatUndoAction::Undo()
{
    apply(maOld);
}

void QdPageFormatUndoAction::Redo()
{
    apply(maNew);
}
