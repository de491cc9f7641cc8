// The undo action of a style sheet's attributes: the old or new set copied back and the sheet's
// listeners told, under the style's shown name.

#include <docmodel/stlsheetundo.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/stlsheet.hxx>

#include <itemstore/itemset.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdmodel.hxx>

#include <algorithm>

// Keeps a style sheet's attributes from before and after a change as two separate sets and writes
// one of them back on undo or redo. Undo and Redo differ only in the set they hand to Restore,
// which replaces the sheet's attributes and then broadcasts the change. The undo text with the
// style's shown name is built once, in the constructor, so a later renaming does not alter it.
TYPEINIT1(StyleSheetUndoAction, QdUndoAction);

namespace
{
constexpr sal_uInt16 STR_UNDO_CHANGE_STYLE = 20349;

rtl::OUString sheetUndoResString(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}

// The name the user knows the style by: without its layout prefix, the layout roles by their
// shown names, outline levels as "Outline n".
rtl::OUString displayName(const rtl::OUString& rSheetName)
{
    rtl::OUString aName = rSheetName;
    const rtl::OUString aSeparator = rtl::OUString::createFromAscii(QD_LT_SEPARATOR);
    // The cut lands just behind the separator: in "Default~LT~Title" it is found at 7, so the name
    // goes on from 11 as "Title". A name without the separator stays whole.
    if (const sal_Int32 nSep = aName.indexOf(aSeparator); nSep >= 0)
        aName = aName.copy(nSep + aSeparator.getLength());
    static constexpr sal_uInt16 aShown[][2] = {
        {STR_LAYOUT_TITLE, STR_PSEUDOSHEET_TITLE},
        {STR_LAYOUT_SUBTITLE, STR_PSEUDOSHEET_SUBTITLE},
        {STR_LAYOUT_BACKGROUND, STR_PSEUDOSHEET_BACKGROUND},
        {STR_LAYOUT_BACKGROUNDOBJECTS, STR_PSEUDOSHEET_BACKGROUNDOBJECTS},
        {STR_LAYOUT_NOTES, STR_PSEUDOSHEET_NOTES}};
    for (const auto& rPair : aShown)
        if (aName == sheetUndoResString(rPair[0]))
            return sheetUndoResString(rPair[1]);
    const rtl::OUString aOutline = sheetUndoResString(STR_PSEUDOSHEET_OUTLINE);
    if (aName.indexOf(aOutline) >= 0)
        aName = sheetUndoResString(STR_LAYOUT_OUTLINE) +
                aName.copy(std::min(aOutline.getLength(), aName.getLength()));
    return aName;
}

std::unique_ptr<QfxItemSet> copyInto(const QdDrawDocument* pDoc, QfxItemPool& rPool,
                                     const QfxItemSet& rSet)
{
    // The copy has the source's ranges, so it has room for every attribute of the source, but
    // belongs to the target pool.
    auto pCopy = std::make_unique<QfxItemSet>(rPool, rSet.GetRanges());
    if (pDoc)
        pDoc->MigrateItemSet(&rSet, pCopy.get());
    else
        pCopy->Put(rSet, false);
    return pCopy;
}
} // namespace

StyleSheetUndoAction::StyleSheetUndoAction(QdDrawDocument* pDoc, QfxStyleSheetBase* pStyleSheet,
                                           const QfxItemSet* pNewSet)
    : QdUndoAction(pDoc), mpStyleSheet(pStyleSheet)
{
    // Both records live in the global drawing pool, not the document's. The old set is read from
    // the sheet here, so the action must be made before the new attributes are applied; pNewSet
    // must not be null.
    QfxItemPool& rGlobal = QdrObject::GetGlobalDrawObjectItemPool();
    mpNewSet = copyInto(pDoc, rGlobal, *pNewSet);
    mpOldSet = copyInto(pDoc, rGlobal, pStyleSheet->GetItemSet());

    SetComment(sheetUndoResString(STR_UNDO_CHANGE_STYLE)
                   .replaceFirst(u"$", displayName(pStyleSheet->GetName())));
}

StyleSheetUndoAction::~StyleSheetUndoAction() = default;

void StyleSheetUndoAction::Restore(const QfxItemSet& rSet)
{
    QfxItemSet& rSheetSet = mpStyleSheet->GetItemSet();
    std::unique_ptr<QfxItemSet> pInPool =
        copyInto(mpDoc, mpDoc ? mpDoc->GetItemPool() : *rSheetSet.GetPool(), rSet);
    // the recorded attributes replace the sheet's: an attribute the change added goes again
    rSheetSet.ClearItem();
    rSheetSet.Put(*pInPool);
    // For a pseudo sheet, GetItemSet answers the real layout sheet's set, so the real sheet is the
    // one that changed and its listeners have to be told.
    QfxStyleSheetBase* pNotifier = mpStyleSheet;
    if (mpStyleSheet->GetFamily() == QFX_STYLE_FAMILY_PSEUDO)
        if (auto* pQdSheet = dynamic_cast<QdStyleSheet*>(mpStyleSheet))
            if (QdStyleSheet* pReal = pQdSheet->FindRealLayoutStyleSheet())
                pNotifier = pReal;
    if (auto* pBroadcaster = dynamic_cast<QfxStyleSheet*>(pNotifier))
        pBroadcaster->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
}

void StyleSheetUndoAction::Undo()
{
    Restore(*mpOldSet);
}

void StyleSheetUndoAction::Redo()
{
    Restore(*mpNewSet);
}
