// The presentation layout of a page: its layout name, the master page of that layout and the
// layout style sheets its objects use and listen to.
#include "pagerange.hxx"
#include "presobjimpl.hxx"

#include <docmodel/qdglob.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/stlpool.hxx>

#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdotext.hxx>
#include <uitools/style.hxx>

#include <memory>
#include <vector>

namespace
{

using qd::presobj::outlineSheetName;

const rtl::OUString& pageLayoutLtSeparator()
{
    static const rtl::OUString s_aSep = rtl::OUString::createFromAscii(QD_LT_SEPARATOR);
    return s_aSep;
}

/** Outline depths -1 .. 8 use the levels 1, 1, 2, .. 9. */
sal_Int32 levelOfDepth(sal_Int16 nDepth)
{
    return nDepth < 0 ? 1 : nDepth + 1;
}

struct SheetPair
{
    QfxStyleSheet* mpOld;
    QfxStyleSheet* mpNew;
};

struct RenameRecord
{
    QfxStyleFamily meFamily;
    rtl::OUString maOldName;
    rtl::OUString maNewName;
};

/** Gives the paragraphs of that depth the sheet name in the layout family. */
void setParagraphSheets(OutlinerParaObject& rText, sal_Int16 nDepth, const rtl::OUString& rName)
{
    EditTextObject& rTextObject = rText.GetTextObject();
    for (sal_uInt16 nPara = 0; nPara < rText.Count() && nPara < rTextObject.GetParagraphCount();
         ++nPara)
        if (rText.GetDepth(nPara) == nDepth)
            rTextObject.SetStyleSheet(nPara, rName, QFX_STYLE_FAMILY_PAGE);
}

bool isDrawingLayerObj(const QdrObject& rObj, sal_uInt16 nId)
{
    return rObj.GetObjInventor() == QdrInventor && rObj.GetObjIdentifier() == nId;
}

} // namespace

void QdPage::SetPresentationLayout(const rtl::OUString& rLayoutPrefix, bool bReplaceStyleSheets,
                                   bool bSetMasterPage, bool bReverseOrder)
{
    // Sets the layout name, then (on request) the master page of the new layout, and moves
    // every outline, title and presentation object from the old layout's sheets to the new
    // one's: outline objects change what they listen to and the sheet names in their text.
    const rtl::OUString aOldLayoutName(maLayoutName);
    rtl::OUString aNewLayoutName(rLayoutPrefix);
    aNewLayoutName += pageLayoutLtSeparator();
    aNewLayoutName += QdResId(STR_LAYOUT_OUTLINE).toString();
    maLayoutName = aNewLayoutName;

    QdrModel* pModel = GetModel();
    if (bSetMasterPage && !IsMasterPage() && pModel)
    {
        QdPage* pFound = nullptr;
        QdPage* pFirstOfKind = nullptr;
        for (QdPage* pMaster : qd::masterPagesOf(*pModel, mePageKind))
        {
            if (!pFirstOfKind)
                pFirstOfKind = pMaster;
            // In reverse order the last master of the layout wins.
            if ((!pFound || bReverseOrder) && pMaster->GetLayoutName() == aNewLayoutName)
                pFound = pMaster;
        }
        if (!pFound)
            pFound = pFirstOfKind;
        // The same master keeps its visible layers: only the sheets change then.
        if (pFound && pFound != TRG_GetMasterPagePtr())
            TRG_SetMasterPage(*pFound);
    }

    QfxStyleSheetBasePool* pPool = pModel ? pModel->GetStyleSheetPool() : nullptr;
    auto findSheet = [pPool](const rtl::OUString& rName) -> QfxStyleSheet*
    {
        return pPool ? dynamic_cast<QfxStyleSheet*>(pPool->Find(rName, QFX_STYLE_FAMILY_PAGE))
                     : nullptr;
    };

    std::vector<SheetPair> aPairs;
    std::vector<std::unique_ptr<RenameRecord>> aRenames;
    bool bPairsBuilt = false;

    const sal_uInt32 nObjCount = GetObjCount();
    for (sal_uInt32 i = 0; i < nObjCount; ++i)
    {
        QdrObject* pObj = GetObj(i);
        PresObjKind eKind;
        if (isDrawingLayerObj(*pObj, OBJ_OUTLINETEXT))
        {
            if (!bReplaceStyleSheets || !bPairsBuilt)
            {
                bPairsBuilt = true;
                for (sal_Int16 nDepth = -1; nDepth <= 8; ++nDepth)
                {
                    const sal_Int32 nLevel = levelOfDepth(nDepth);
                    const rtl::OUString aOldName = outlineSheetName(aOldLayoutName, nLevel);
                    const rtl::OUString aNewName = outlineSheetName(aNewLayoutName, nLevel);
                    QfxStyleSheet* pOldSheet = findSheet(aOldName);
                    QfxStyleSheet* pNewSheet = findSheet(aNewName);
                    aPairs.push_back({pOldSheet, pNewSheet});
                    if (bReplaceStyleSheets && pNewSheet)
                        aRenames.push_back(std::make_unique<RenameRecord>(
                            RenameRecord{pNewSheet->GetFamily(), aOldName, aNewName}));
                    else if (OutlinerParaObject* pText = pObj->GetOutlinerParaObject())
                        setParagraphSheets(*pText, nDepth, aNewName);
                }
            }
            for (const SheetPair& rPair : aPairs)
            {
                if (rPair.mpOld == rPair.mpNew)
                    continue;
                if (rPair.mpOld)
                    pObj->EndListening(*rPair.mpOld);
                if (rPair.mpNew && !pObj->IsListening(*rPair.mpNew))
                    pObj->StartListening(*rPair.mpNew);
            }
            if (bReplaceStyleSheets)
                if (OutlinerParaObject* pText = pObj->GetOutlinerParaObject())
                    for (const auto& r : aRenames)
                        pText->ChangeStyleSheetName(sal_uInt16(r->meFamily), r->maOldName,
                                                    r->maNewName);
            eKind = PRESOBJ_OUTLINE;
        }
        else if (isDrawingLayerObj(*pObj, OBJ_TITLETEXT))
            eKind = PRESOBJ_TITLE;
        else
            eKind = GetPresObjKind(pObj);

        if (QfxStyleSheet* pSheet = GetStyleSheetForPresObj(eKind))
            pObj->SetStyleSheet(pSheet, true);
    }
}

void QdPage::EndListenOutlineText()
{
    QdrObject* pOutline = GetPresObj(PRESOBJ_OUTLINE);
    if (!pOutline || !GetModel())
        return;
    auto* pPool = dynamic_cast<QdStyleSheetPool*>(GetModel()->GetStyleSheetPool());
    if (!pPool)
        return;
    rtl::OUString aPrefix(maLayoutName);
    const sal_Int32 nSep = aPrefix.indexOf(pageLayoutLtSeparator());
    if (nSep >= 0)
        aPrefix = aPrefix.copy(0, nSep);
    for (QfxStyleSheetBase* pBase : pPool->CollectOutlineSheets(aPrefix))
    {
        auto* pSheet = dynamic_cast<QfxStyleSheet*>(pBase);
        if (!pSheet)
            break;
        pOutline->EndListening(*pSheet);
    }
}
