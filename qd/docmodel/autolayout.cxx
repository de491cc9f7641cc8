// Auto layouts: which placeholders a page has and where they go. Placeholders follow their area
// while their user call is the page; a user's move cuts that link until the next layout with
// the init flag.

#include "pagerange.hxx"
#include "presobjimpl.hxx"

#include <docmodel/qdglob.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/stlpool.hxx>
#include <docmodel/undoobjects.hxx>

#include <itemstore/items.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdopage.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/textitems.hxx>

#include <algorithm>
#include <array>

namespace
{
using qd::AutoLayoutEntry;

constexpr PresObjKind T = PRESOBJ_TITLE, O = PRESOBJ_OUTLINE, X = PRESOBJ_TEXT, G = PRESOBJ_GRAPHIC,
                      B = PRESOBJ_OBJECT, C = PRESOBJ_CHART, R = PRESOBJ_ORGCHART,
                      K = PRESOBJ_TABLE, P = PRESOBJ_PAGE, N = PRESOBJ_NOTES, E = PRESOBJ_NONE;

constexpr int LAYOUT_COUNT = 32;

const std::array<AutoLayoutEntry, LAYOUT_COUNT>& layoutTable()
{
    using enum qd::Arrangement;
    // clang-format off
    static const std::array<AutoLayoutEntry, LAYOUT_COUNT> s_aTable = {{
        {Whole,                {T, X}, {}},                      // 0 title slide
        {Whole,                {T, O}, {}},                      // 1
        {Whole,                {T, C}, {}},                      // 2
        {TwoColumns,           {T, O, O}, {}},                   // 3
        {TwoColumns,           {T, O, C}, {}},                   // 4
        {Whole,                {T, R}, {}},                      // 5
        {TwoColumns,           {T, O, G}, {}},                   // 6
        {TwoColumns,           {T, C, O}, {}},                   // 7
        {Whole,                {T, K}, {}},                      // 8
        {TwoColumns,           {T, G, O}, {}},                   // 9
        {TwoColumns,           {T, O, B}, {}},                   // 10
        {Whole,                {T, B}, {}},                      // 11
        {ColumnAndTwoCells,    {T, O, B, B}, {}},                // 12
        {TwoColumns,           {T, B, O}, {}},                   // 13
        {TwoRows,              {T, B, O}, {}},                   // 14
        {TwoCellsAndColumn,    {T, B, B, O}, {}},                // 15
        {TwoCellsAndRow,       {T, B, B, O}, {}},                // 16
        {TwoRows,              {T, O, B}, {}},                   // 17
        {FourCells,            {T, B, B, B, B}, {}},             // 18
        {Whole,                {T}, {}},                         // 19
        {Whole,                {E}, {}},                         // 20 none
        {Whole,                {P, N}, {}},                      // 21 notes
        {Whole,                {E}, {}},                         // 22 .. 26 handouts
        {Whole,                {E}, {}},
        {Whole,                {E}, {}},
        {Whole,                {E}, {}},
        {Whole,                {E}, {}},
        {VerticalTitleTwoRows, {T, O, C}, {true, true, false}},  // 27
        {VerticalTitleOneArea, {T, O}, {true, true}},            // 28
        {Whole,                {T, O}, {false, true}},           // 29
        {TwoColumnsFixed,      {T, G, O}, {false, false, true}}, // 30
        {Whole,                {E}, {}},                         // 31
    }};
    // clang-format on
    return s_aTable;
}

bool hasText(const QdrObject& rObj)
{
    if (auto* pText = dynamic_cast<const QdrTextObj*>(&rObj))
        return pText->HasText();
    return rObj.GetOutlinerParaObject() != nullptr;
}

/** The object's value of a yes/no attribute, its pool's default when it sets none. */
bool boolItem(const QdrObject& rObj, sal_uInt16 nWhich, bool bFallback)
{
    const auto* pItem = dynamic_cast<const QfxBoolItem*>(&rObj.GetMergedItemSet().Get(nWhich));
    return pItem ? pItem->GetValue() : bFallback;
}

bool isLayoutSheet(const QdrObject& rObj)
{
    const QfxStyleSheet* pSheet = rObj.GetStyleSheet();
    return pSheet && pSheet->GetFamily() == QFX_STYLE_FAMILY_PAGE;
}

/** Whether an existing object can stand in for a missing placeholder of the kind. */
bool fitsKind(const QdrObject& rObj, PresObjKind eKind)
{
    const sal_uInt16 nId = rObj.GetObjIdentifier();
    const auto* pOle = dynamic_cast<const QdrOle2Obj*>(&rObj);
    switch (eKind)
    {
    case PRESOBJ_TITLE:
        return nId == OBJ_TITLETEXT;
    case PRESOBJ_OUTLINE:
    case PRESOBJ_TEXT:
    case PRESOBJ_NOTES:
        return nId == OBJ_OUTLINETEXT || (nId == OBJ_TEXT && isLayoutSheet(rObj));
    case PRESOBJ_GRAPHIC:
        return nId == OBJ_GRAF;
    case PRESOBJ_OBJECT:
        // The platform keeps no class ids: an embedded object of the chart, organisation chart
        // and spreadsheet programs belongs to its own kind.
        return pOle && (pOle->IsEmpty() ||
                        (!pOle->IsChart() && pOle->GetProgName() != "QuorChart" &&
                         pOle->GetProgName() != "QuorOrg" && pOle->GetProgName() != "QuorKolv"));
    case PRESOBJ_CHART:
        return pOle && (pOle->GetProgName() == "QuorChart" || pOle->IsChart());
    case PRESOBJ_TABLE:
        return pOle && pOle->GetProgName() == "QuorKolv";
    case PRESOBJ_PAGE:
    case PRESOBJ_HANDOUT:
        return nId == OBJ_PAGE;
    default:
        return false;
    }
}

/** Removes an object from its page: recorded as a deletion with undo, else destroyed. */
void deleteObject(QdrPage& rPage, QdrObject* pObj, qd::UndoManager* pUndo)
{
    if (pUndo && rPage.GetModel())
        pUndo->AddUndoAction(rPage.GetModel()->GetQdrUndoFactory().CreateUndoDeleteObject(*pObj));
    rPage.RemoveObject(pObj->GetOrdNum());
    if (!pUndo)
        delete pObj;
}
/** The placeholders of the layout's kinds in layout order: the page's presentation objects of
    each kind by occurrence, and with bInit, for the missing ones, objects the page adopts. */
std::array<QdrObject*, 18> findPlaceholders(QdPage& rPage, const qd::AutoLayoutEntry& rEntry,
                                            bool bInit)
{
    std::array<QdrObject*, 18> aFound{};
    std::array<int, 18> aOccurrence;
    aOccurrence.fill(1);
    bool bMissing = false;
    for (int i = 0; i < 5 && rEntry.maKinds[i] != PRESOBJ_NONE; ++i)
    {
        const PresObjKind eKind = rEntry.maKinds[i];
        if (QdrObject* pObj = rPage.GetPresObj(eKind, aOccurrence[eKind]))
        {
            aFound[i] = pObj;
            ++aOccurrence[eKind];
        }
        else
            bMissing = true;
    }
    if (bMissing && bInit)
    {
        for (int i = 0; i < 5 && rEntry.maKinds[i] != PRESOBJ_NONE; ++i)
        {
            if (aFound[i])
                continue;
            for (sal_uInt32 n = 0; n < rPage.GetObjCount(); ++n)
            {
                QdrObject* pObj = rPage.GetObj(n);
                if (pObj->IsEmptyPresObj() || pObj->GetObjInventor() != QdrInventor ||
                    std::find(aFound.begin(), aFound.end(), pObj) != aFound.end() ||
                    !fitsKind(*pObj, rEntry.maKinds[i]))
                    continue;
                aFound[i] = pObj;
                break;
            }
        }
    }

    return aFound;
}
/** A new placeholder of the kind in place of pOld, an object with the wrong kind of text. When
    pOld has text, the new one takes it over (an outline turns subtitle paragraphs into level 1,
    a text loses the first-line indent) and pOld leaves the page; otherwise pOld stays. */
QdrObject* replaceWithPlaceholder(QdPage& rPage, QdrObject* pOld, PresObjKind eKind, bool bVertical,
                                  const Rectangle& rRect, qd::UndoManager* pUndo)
{
    QdDrawDocument* pDoc = qd::presobj::docOf(rPage);
    QdrObject* pObj = rPage.CreatePresObj(eKind, bVertical, rRect, false, false);
    const OutlinerParaObject* pOldText = pOld->GetOutlinerParaObject();
    QdrOutliner* pOutliner = pDoc ? pDoc->GetInternalOutliner(true) : nullptr;
    if (pObj && pOldText && hasText(*pOld) && pOutliner)
    {
        pOutliner->Clear();
        pOutliner->SetText(*pOldText);
        if (eKind == PRESOBJ_OUTLINE)
        {
            QfxStyleSheet* pSubtitle = rPage.GetStyleSheetForPresObj(PRESOBJ_TEXT);
            QfxStyleSheet* pLevel1 = rPage.GetStyleSheetForPresObj(PRESOBJ_OUTLINE);
            if (pSubtitle && pLevel1)
                for (sal_uInt16 p = 0; p < pOutliner->GetParagraphCount(); ++p)
                    if (pOutliner->GetStyleSheet(p) == pSubtitle)
                        pOutliner->SetStyleSheet(p, pLevel1);
        }
        pObj->SetOutlinerParaObject(pOutliner->CreateParaObject());
        pOutliner->Clear();
        pObj->SetEmptyPresObj(false);
        if (eKind == PRESOBJ_TEXT)
        {
            const auto* pLr = dynamic_cast<const QvxLRSpaceItem*>(
                pObj->GetMergedItemSet().GetItem(EE_PARA_LRSPACE));
            QvxLRSpaceItem aItem(pLr ? *pLr : QvxLRSpaceItem(EE_PARA_LRSPACE));
            aItem.SetTxtFirstLineOfst(0, 100);
            aItem.AdjustLeft();
            pObj->SetMergedItem(aItem);
            if (QfxStyleSheet* pSubtitle = rPage.GetStyleSheetForPresObj(PRESOBJ_TEXT))
                pObj->SetStyleSheet(pSubtitle, true);
        }
        deleteObject(rPage, pOld, pUndo);
    }
    return pObj;
}

} // namespace

const qd::AutoLayoutEntry& qd::GetAutoLayoutEntry(AutoLayout nLayout)
{
    const auto& rTable = layoutTable();
    return rTable[std::size_t(nLayout >= 0 && nLayout < LAYOUT_COUNT ? nLayout : AUTOLAYOUT_NONE)];
}

void QdPage::SetAutoLayout(AutoLayout nLayout, bool bInit, bool bCreate)
{
    qd::presobj::LayoutLock aLock(this);
    qd::UndoManager* pUndo = qd::presobj::recordingUndoManager(*this);

    // The page keeps the value it was given (a file may name a layout of a later version);
    // a value it does not know is arranged as no layout.
    meAutoLayout = nLayout;
    if (nLayout < 0 || nLayout >= LAYOUT_COUNT)
        nLayout = AUTOLAYOUT_NONE;
    CreateTitleAndLayout(bInit, bCreate);

    if ((nLayout == AUTOLAYOUT_NONE && maPresentationShapeList.IsEmpty()) || IsMasterPage())
        return;

    const qd::AutoLayoutEntry& rEntry = qd::GetAutoLayoutEntry(nLayout);
    const std::array<Rectangle, 5> aAreas = CalculateAutoLayoutAreas(rEntry.meArrangement, nLayout);

    const std::array<QdrObject*, 18> aFound = findPlaceholders(*this, rEntry, bInit);

    std::vector<QdrObject*> aUsed;
    for (int i = 0; i < 5 && rEntry.maKinds[i] != PRESOBJ_NONE; ++i)
        if (QdrObject* pObj = InsertAutoLayoutShape(aFound[i], rEntry.maKinds[i],
                                                    rEntry.maVertical[i], bInit, aAreas[i]))
            aUsed.push_back(pObj);

    if (!bInit)
        return;
    std::vector<QdrObject*> aUnused;
    // A page's own background is part of no layout: it stays whatever the layout.
    for (QdrObject* pObj = maPresentationShapeList.NextObjectAfter(nullptr); pObj;
         pObj = maPresentationShapeList.NextObjectAfter(pObj))
        if (std::find(aUsed.begin(), aUsed.end(), pObj) == aUsed.end() &&
            GetPresObjKind(pObj) != PRESOBJ_BACKGROUND)
            aUnused.push_back(pObj);
    for (QdrObject* pObj : aUnused)
    {
        if (pObj->IsEmptyPresObj())
        {
            deleteObject(*this, pObj, pUndo);
            continue;
        }
        // Content the user wrote stays, as an ordinary object.
        if (pUndo)
        {
            pUndo->AddUndoAction(new qd::UndoObjectPresentationKind(*pObj));
            if (pObj->GetUserCall())
                pUndo->AddUndoAction(new qd::UndoObjectUserCall(*pObj));
        }
        maPresentationShapeList.DropObject(*pObj);
        pObj->SetUserCall(nullptr);
    }
}

void QdPage::CreateTitleAndLayout(bool bInit, bool bCreate)
{
    QdPage* pMaster = IsMasterPage() ? this : dynamic_cast<QdPage*>(TRG_GetMasterPagePtr());
    if (!pMaster)
        return;
    QdDrawDocument* pDoc = qd::presobj::docOf(*this);

    if (mePageKind == PK_STANDARD && !pMaster->GetPresObj(PRESOBJ_BACKGROUND))
        pMaster->CreateDefaultPresObj(PRESOBJ_BACKGROUND, true);
    if (pDoc && pDoc->GetDocumentType() == DOCUMENT_TYPE_DRAW)
        return;

    if (mePageKind == PK_HANDOUT)
    {
        if (bInit && pDoc)
        {
            qd::UndoManager* pUndo = qd::presobj::recordingUndoManager(*pMaster);
            std::vector<QdrObject*> aPreviews;
            pMaster->GetPresObjects({PRESOBJ_HANDOUT}, aPreviews);
            for (QdrObject* pObj : aPreviews)
                deleteObject(*pMaster, pObj, pUndo);

            std::vector<Rectangle> aAreas;
            CalculateHandoutAreas(*pDoc, pMaster->GetAutoLayout(), false, aAreas);
            const bool bEverySecond = pMaster->GetAutoLayout() == AUTOLAYOUT_HANDOUT3;
            sal_uInt16 nPageNum = 1;
            for (std::size_t i = 0; i < aAreas.size(); ++i)
            {
                if (bEverySecond && i % 2 == 1)
                    continue;
                QdrObject* pMade =
                    pMaster->CreatePresObj(PRESOBJ_HANDOUT, false, aAreas[i], true, false);
                if (auto* pPreview = dynamic_cast<QdrPageObj*>(pMade))
                    pPreview->SetReferencedPage(
                        nPageNum < pDoc->GetPageCount() ? pDoc->GetPage(nPageNum) : nullptr);
                nPageNum = sal_uInt16(nPageNum + 2);
            }
        }
    }
    else
    {
        if (!pMaster->GetPresObj(PRESOBJ_TITLE))
            pMaster->CreateDefaultPresObj(PRESOBJ_TITLE, true);
        const PresObjKind eBody = mePageKind == PK_NOTES ? PRESOBJ_NOTES : PRESOBJ_OUTLINE;
        if (!pMaster->GetPresObj(eBody))
            pMaster->CreateDefaultPresObj(eBody, true);
    }

    if (!bCreate)
        return;
    if (mePageKind != PK_STANDARD && !pMaster->GetPresObj(PRESOBJ_HEADER))
        pMaster->CreateDefaultPresObj(PRESOBJ_HEADER, true);
    for (PresObjKind eKind : {PRESOBJ_DATETIME, PRESOBJ_FOOTER, PRESOBJ_SLIDENUMBER})
        if (!pMaster->GetPresObj(eKind))
            pMaster->CreatePresObj(eKind, false, pMaster->GetDefaultPresObjRect(eKind), true,
                                   false);
}

QdrObject* QdPage::InsertAutoLayoutShape(QdrObject* pObj, PresObjKind eKind, bool bVertical,
                                         bool bInit, const Rectangle& rRect)
{
    // Creates (with bInit) or takes the placeholder, converts an outline or text of the wrong
    // kind, puts it into its area with the page as its user call, matches its writing
    // direction and frame growth, and registers it (with bInit); an object without user call is
    // left alone without bInit. Undo is recorded as for the layout.
    // Placing the object sends its user call: the page must not take that for a user's move.
    qd::presobj::LayoutLock aLock(this);
    qd::UndoManager* pUndo = qd::presobj::recordingUndoManager(*this);

    if (!pObj)
    {
        if (!bInit)
            return nullptr;
        pObj = CreatePresObj(eKind, bVertical, rRect, false, false);
    }
    else if (pObj->GetUserCall() || bInit)
    {
        if (bInit && (eKind == PRESOBJ_OUTLINE || eKind == PRESOBJ_TEXT) &&
            pObj->GetObjIdentifier() != (eKind == PRESOBJ_OUTLINE ? OBJ_OUTLINETEXT : OBJ_TEXT))
            pObj = replaceWithPlaceholder(*this, pObj, eKind, bVertical, rRect, pUndo);

        if (pUndo && GetModel())
        {
            QdrUndoFactory& rFactory = GetModel()->GetQdrUndoFactory();
            pUndo->AddUndoAction(rFactory.CreateUndoGeoObject(*pObj));
            pUndo->AddUndoAction(rFactory.CreateUndoAttrObject(*pObj, true, true));
            pUndo->AddUndoAction(new qd::UndoObjectUserCall(*pObj));
        }

        auto* pGraphic = dynamic_cast<QdrGrafObj*>(pObj);
        if (pGraphic && !pObj->IsEmptyPresObj())
            pGraphic->AdjustToMaxRect(rRect, false);
        else
            pObj->SetLogicRect(rRect);
        pObj->SetUserCall(this);

        if (auto* pText = dynamic_cast<QdrTextObj*>(pObj))
        {
            if (pText->IsVerticalWriting() != bVertical)
            {
                pText->SetVerticalWriting(bVertical);
                if (eKind == PRESOBJ_OUTLINE)
                    pObj->SetMergedItem(QdrTextHorzAdjustItem(bVertical ? QDRTEXTHORZADJUST_RIGHT
                                                                        : QDRTEXTHORZADJUST_BLOCK));
            }
            if (!IsMasterPage())
            {
                if (boolItem(*pObj, QDRATTR_TEXT_AUTOGROWHEIGHT, true))
                {
                    pObj->SetMergedItem(QdrTextMinFrameHeightItem(sal_Int32(rRect.GetHeight())));
                    pObj->SetMergedItem(QdrTextAutoGrowHeightItem(false));
                    pObj->SetLogicRect(rRect);
                    pObj->SetMergedItem(QdrTextAutoGrowHeightItem(true));
                }
                if (boolItem(*pObj, QDRATTR_TEXT_AUTOGROWWIDTH, false))
                {
                    pObj->SetMergedItem(QdrTextMinFrameWidthItem(sal_Int32(rRect.GetWidth())));
                    pObj->SetMergedItem(QdrTextAutoGrowWidthItem(false));
                    pObj->SetLogicRect(rRect);
                    pObj->SetMergedItem(QdrTextAutoGrowWidthItem(true));
                }
            }
        }
    }
    else
        return pObj;

    if (pObj && bInit)
    {
        if (!IsPresObj(pObj))
        {
            if (pUndo)
                pUndo->AddUndoAction(new qd::UndoObjectPresentationKind(*pObj));
            InsertPresObj(pObj, eKind);
        }
        if (bVertical && (eKind == PRESOBJ_TITLE || eKind == PRESOBJ_OUTLINE))
        {
            pObj->SetMergedItem(QdrTextAutoGrowWidthItem(true));
            pObj->SetMergedItem(QdrTextAutoGrowHeightItem(false));
            if (eKind == PRESOBJ_OUTLINE)
            {
                pObj->SetMergedItem(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_TOP));
                pObj->SetMergedItem(QdrTextHorzAdjustItem(QDRTEXTHORZADJUST_RIGHT));
            }
        }
    }
    return pObj;
}

void QdPage::Changed(const QdrObject& rObj, QdrUserCallType eType, const Rectangle&)
{
    if (mnLayoutLockCount > 0 || (eType != QDRUSERCALL_MOVEONLY && eType != QDRUSERCALL_RESIZE))
        return;
    QdrModel* pModel = GetModel();
    if (pModel && pModel->isLocked())
        return;

    if (IsMasterPage())
    {
        // The pages shown on this master follow its placeholders.
        if (!pModel)
            return;
        for (QdPage* pPage : qd::pagesOf(*pModel, mePageKind))
            if (pPage->TRG_GetMasterPagePtr() == this)
                pPage->SetAutoLayout(pPage->GetAutoLayout(), false, false);
        return;
    }

    // The user moved or resized it: it no longer follows the layout.
    QdrObject& rChanged = const_cast<QdrObject&>(rObj);
    if (qd::UndoManager* pUndo = qd::presobj::recordingUndoManager(*this))
        pUndo->AddUndoAction(new qd::UndoObjectUserCall(rChanged));
    rChanged.SetUserCall(nullptr);
}
