// The command window's edit source and its forwarders.
#include <edittextsrc.hxx>

#include <accformula.hxx>
#include <editwin.hxx>

#include <guikit/outdev.hxx>
#include <guikit/window.hxx>
#include <itemstore/itempool.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/svdpool.hxx>

#include <algorithm>

namespace
{
EditEngine* engineOf(QmEditAccessible& rAccessible)
{
    QmEditWindow* pWindow = rAccessible.GetWindow();
    return pWindow ? pWindow->GetEditEngine() : nullptr;
}

// The device's map mode with its origin at (0, 0), and one with only its unit.
MapMode originMode(const OutputDevice& rDev)
{
    MapMode aMode(rDev.GetMapMode());
    aMode.SetOrigin(Point(0, 0));
    return aMode;
}
MapMode unitMode(const OutputDevice& rDev)
{
    return MapMode(rDev.GetMapMode().GetMapUnit());
}
} // namespace

// ---- text forwarder -------------------------------------------------------------------------

QmTextForwarder::QmTextForwarder(QmEditAccessible& rAccessible, QmEditSource& rSource)
    : mrAccessible(rAccessible), mrSource(rSource)
{
    if (EditEngine* pEngine = engine())
        pEngine->SetNotifyHdl(Link(this, &QmTextForwarder::NotifyHdl));
}

QmTextForwarder::~QmTextForwarder()
{
    if (EditEngine* pEngine = engine())
        pEngine->SetNotifyHdl(Link());
}

EditEngine* QmTextForwarder::engine() const
{
    return engineOf(mrAccessible);
}

long QmTextForwarder::NotifyHdl(void* pThis, void* pNotify)
{
    static_cast<QmTextForwarder*>(pThis)->OnEditEngineNotify(static_cast<EENotify*>(pNotify));
    return 0;
}

void QmTextForwarder::OnEditEngineNotify(const EENotify* pNotify)
{
    if (!pNotify)
        return;
    if (const std::unique_ptr<QfxHint> pHint = QvxEditSourceHelper::EENotification2Hint(pNotify))
        mrSource.GetBroadcaster().Broadcast(*pHint);
}

QfxItemSet QmTextForwarder::spareSet() const
{
    if (!mpSparePool)
        mpSparePool = std::make_unique<EditEngineItemPool>();
    return QfxItemSet(*mpSparePool, {EE_PARA_START, EE_ITEMS_END});
}

sal_uInt16 QmTextForwarder::GetParagraphCount() const
{
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetParagraphCount() : 0;
}

sal_uInt16 QmTextForwarder::GetTextLen(sal_uInt16 nPara) const
{
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetTextLen(nPara) : 0;
}

rtl::OUString QmTextForwarder::GetText(const ESelection& rSel) const
{
    // The engine separates paragraphs by a line feed, the line end of this system.
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetText(rSel) : rtl::OUString();
}

QfxItemSet QmTextForwarder::GetAttribs(const ESelection& rSel, sal_uInt8 nMode) const
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return spareSet();
    if (rSel.nStartPara == rSel.nEndPara)
    {
        const sal_uInt8 nFlags = nMode == 0 ? 0xFF : nMode == 1 ? 0x06 : nMode == 2 ? 0x04 : 0;
        return pEngine->GetAttribs(rSel.nStartPara, rSel.nStartPos, rSel.nEndPos, nFlags);
    }
    return pEngine->GetAttribs(rSel, nMode);
}

QfxItemSet QmTextForwarder::GetParaAttribs(sal_uInt16 nPara) const
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return spareSet();
    QfxItemSet aSet(pEngine->GetParaAttribs(nPara));
    for (sal_uInt16 nWhich = EE_PARA_START; nWhich <= EE_PARA_END; ++nWhich)
        if (aSet.GetItemState(nWhich, true) != QFX_ITEM_SET &&
            pEngine->HasParaAttrib(nPara, nWhich))
            aSet.Put(pEngine->GetParaAttrib(nPara, nWhich), nWhich);
    return aSet;
}

void QmTextForwarder::SetParaAttribs(sal_uInt16 nPara, const QfxItemSet& rSet)
{
    if (EditEngine* pEngine = engine())
        pEngine->SetParaAttribs(nPara, rSet);
}

void QmTextForwarder::RemoveAttribs(const ESelection& rSel, bool bRemoveParaAttribs,
                                    sal_uInt16 nWhich)
{
    if (EditEngine* pEngine = engine())
        pEngine->RemoveAttribs(rSel, bRemoveParaAttribs, nWhich);
}

void QmTextForwarder::GetPortions(sal_uInt16 nPara, std::vector<sal_uInt16>& rEnds) const
{
    if (EditEngine* pEngine = engine())
        pEngine->GetPortions(nPara, rEnds);
}

sal_uInt16 QmTextForwarder::GetItemState(sal_uInt16 nPara, sal_uInt16 nWhich) const
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return QFX_ITEM_DISABLED;
    return pEngine->GetParaAttribs(nPara).GetItemState(nWhich, true);
}

sal_uInt16 QmTextForwarder::GetItemState(const ESelection& rSel, sal_uInt16 nWhich) const
{
    EditEngine* pEngine = engine();
    return pEngine ? GetSelectionItemState(*pEngine, rSel, nWhich) : QFX_ITEM_DISABLED;
}

sal_uInt16 QmTextForwarder::GetSelectionItemState(const EditEngine& rEngine, const ESelection& rSel,
                                                  sal_uInt16 nWhich)
{
    if (rEngine.GetParagraphCount() == 0)
        return QFX_ITEM_DEFAULT;
    const sal_uInt16 nLast = std::min<sal_uInt16>(rSel.nEndPara, rEngine.GetParagraphCount() - 1);
    sal_uInt16 nResult = QFX_ITEM_DEFAULT;
    const QfxPoolItem* pFirst = nullptr;
    bool bHaveFirst = false;
    const auto same = [](const QfxPoolItem* a, const QfxPoolItem* b)
    { return a == b || (a && b && *a == *b); };
    for (sal_uInt16 nPara = rSel.nStartPara; nPara <= nLast; ++nPara)
    {
        const sal_Int32 nFrom = nPara == rSel.nStartPara ? rSel.nStartPos : 0;
        const sal_Int32 nTo = nPara == rSel.nEndPara ? rSel.nEndPos : rEngine.GetTextLen(nPara);
        const QfxPoolItem* pParaItem = nullptr;
        bool bEmpty = true;
        bool bGaps = false;
        sal_Int32 nLastEnd = nFrom;
        for (const EECharAttrib& rAttr : rEngine.GetCharAttribs(nPara))
        {
            const bool bZero = rAttr.nStart == rAttr.nEnd;
            if (bZero ? rAttr.nStart > nTo : rAttr.nStart >= nTo)
                break;
            if (bZero ? rAttr.nEnd < nFrom : rAttr.nEnd <= nFrom)
                continue;
            if (!rAttr.pItem || rAttr.pItem->Which() != nWhich)
                continue;
            if (pParaItem && !same(pParaItem, rAttr.pItem.get()))
                return QFX_ITEM_DONTCARE;
            if (!pParaItem)
                pParaItem = rAttr.pItem.get();
            bEmpty = false;
            if (!bGaps && rAttr.nStart > nLastEnd)
                bGaps = true;
            nLastEnd = rAttr.nEnd;
        }
        // Set only when the runs reach the range's end.
        const sal_uInt16 nState = bEmpty                      ? QFX_ITEM_DEFAULT
                                  : (bGaps || nLastEnd < nTo) ? QFX_ITEM_DONTCARE
                                                              : QFX_ITEM_SET;
        if (!bHaveFirst)
        {
            bHaveFirst = true;
            pFirst = pParaItem;
            nResult = nState;
        }
        // A paragraph unlike the first, with another item, none or a part: don't care.
        else if (!same(pParaItem, pFirst) || nState != nResult)
            return QFX_ITEM_DONTCARE;
    }
    return nResult;
}

void QmTextForwarder::QuickInsertText(const rtl::OUString& rText, const ESelection& rSel)
{
    if (EditEngine* pEngine = engine())
        pEngine->QuickInsertText(rText, rSel);
}

void QmTextForwarder::QuickSetAttribs(const QfxItemSet& rSet, const ESelection& rSel)
{
    if (EditEngine* pEngine = engine())
        pEngine->QuickSetAttribs(rSet, rSel);
}

void QmTextForwarder::QuickInsertLineBreak(const ESelection& rSel)
{
    if (EditEngine* pEngine = engine())
        pEngine->QuickInsertLineBreak(rSel);
}

QfxItemPool* QmTextForwarder::GetPool() const
{
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetEmptyItemSetPool() : nullptr;
}

std::unique_ptr<QfxItemSet> QmTextForwarder::GetEmptyItemSet() const
{
    EditEngine* pEngine = engine();
    return pEngine ? std::make_unique<QfxItemSet>(pEngine->GetEmptyItemSet()) : nullptr;
}

void QmTextForwarder::AppendParagraph()
{
    if (EditEngine* pEngine = engine())
        pEngine->InsertParagraph(pEngine->GetParagraphCount(), rtl::OUString());
}

sal_uInt16 QmTextForwarder::AppendTextPortion(sal_uInt16 nPara, const rtl::OUString& rText,
                                              const QfxItemSet& rSet)
{
    EditEngine* pEngine = engine();
    if (!pEngine || nPara >= pEngine->GetParagraphCount())
        return 0;
    const sal_uInt16 nStart = pEngine->GetTextLen(nPara);
    pEngine->QuickInsertText(rText, ESelection(nPara, nStart));
    const sal_uInt16 nEnd = pEngine->GetTextLen(nPara);
    pEngine->QuickSetAttribs(rSet, ESelection(nPara, nStart, nPara, nEnd));
    return nEnd;
}

void QmTextForwarder::CopyText(const QvxTextForwarder& rSource)
{
    const auto* pSource = dynamic_cast<const QmTextForwarder*>(&rSource);
    EditEngine* pSourceEngine = pSource ? pSource->engine() : nullptr;
    EditEngine* pEngine = engine();
    if (!pSourceEngine || !pEngine)
        return;
    const std::unique_ptr<EditTextObject> pText(pSourceEngine->CreateTextObject());
    pEngine->SetText(*pText);
}

bool QmTextForwarder::IsValid() const
{
    EditEngine* pEngine = engine();
    return pEngine && pEngine->GetUpdateMode();
}

sal_uInt16 QmTextForwarder::GetLanguage(sal_uInt16 nPara, sal_uInt16 nIndex) const
{
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetLanguage(nPara, nIndex) : 255;
}

Rectangle QmTextForwarder::GetCharBounds(sal_uInt16 nPara, sal_uInt16 nIndex) const
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return Rectangle(0, 0, 0, 0);
    if (nIndex < pEngine->GetTextLen(nPara))
        return pEngine->GetCharacterBounds(EPosition{nPara, nIndex});
    // Behind the text: a one pixel wide caret box right of the last character, as high as the
    // whole text.
    Rectangle aLast(0, 0, 0, 0);
    if (nIndex > 0)
        aLast = pEngine->GetCharacterBounds(EPosition{nPara, sal_uInt16(nIndex - 1)});
    aLast.Move(aLast.Right() - aLast.Left(), 0);
    return Rectangle(aLast.TopLeft(), Size(1, long(pEngine->GetTextHeight())));
}

Rectangle QmTextForwarder::GetParaBounds(sal_uInt16 nPara) const
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return Rectangle(0, 0, 0, 0);
    const Point aTopLeft = pEngine->GetDocPosTopLeft(nPara);
    return Rectangle(aTopLeft.X(), aTopLeft.Y(), aTopLeft.X() + long(pEngine->CalcTextWidth()),
                     aTopLeft.Y() + long(pEngine->GetTextHeight(nPara)));
}

MapMode QmTextForwarder::GetMapMode() const
{
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetRefMapMode() : MapMode(MAP_100TH_MM);
}

OutputDevice* QmTextForwarder::GetRefDevice() const
{
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetRefDevice() : nullptr;
}

bool QmTextForwarder::GetIndexAtPoint(const Point& rPoint, sal_uInt16& rPara,
                                      sal_uInt16& rIndex) const
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return false;
    const EPosition aPos = pEngine->FindDocPosition(rPoint);
    rPara = aPos.nPara;
    rIndex = aPos.nIndex;
    return true;
}

bool QmTextForwarder::GetWordIndices(sal_uInt16 nPara, sal_uInt16 nIndex, sal_uInt16& rStart,
                                     sal_uInt16& rEnd) const
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return false;
    const ESelection aWord =
        pEngine->GetWord(ESelection(nPara, nIndex, nPara, nIndex), EE_WORDTYPE_DICTIONARY);
    if (aWord.nStartPara != nPara || aWord.nEndPara != nPara)
        return false;
    rStart = aWord.nStartPos;
    rEnd = aWord.nEndPos;
    return true;
}

bool QmTextForwarder::GetAttributeRun(sal_uInt16& rStart, sal_uInt16& rEnd, sal_uInt16 nPara,
                                      sal_uInt16 nIndex) const
{
    EditEngine* pEngine = engine();
    return pEngine && QvxEditSourceHelper::GetAttributeRun(rStart, rEnd, *pEngine, nPara, nIndex);
}

sal_uInt16 QmTextForwarder::GetLineCount(sal_uInt16 nPara) const
{
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetLineCount(nPara) : 0;
}

sal_uInt16 QmTextForwarder::GetLineLen(sal_uInt16 nPara, sal_uInt16 nLine) const
{
    EditEngine* pEngine = engine();
    return pEngine ? pEngine->GetLineLen(nPara, nLine) : 0;
}

bool QmTextForwarder::Delete(const ESelection& rSel)
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return false;
    pEngine->QuickDelete(rSel);
    pEngine->QuickFormatDoc(false);
    return true;
}

bool QmTextForwarder::InsertText(const rtl::OUString& rText, const ESelection& rSel)
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return false;
    pEngine->QuickInsertText(rText, rSel);
    pEngine->QuickFormatDoc(false);
    return true;
}

bool QmTextForwarder::QuickFormatDoc(bool)
{
    EditEngine* pEngine = engine();
    if (!pEngine)
        return false;
    pEngine->QuickFormatDoc(false);
    return true;
}

// ---- view forwarders ------------------------------------------------------------------------

EditView* QmViewForwarder::view() const
{
    QmEditWindow* pWindow = mrAccessible.GetWindow();
    return pWindow ? pWindow->GetEditView() : nullptr;
}

OutputDevice* QmViewForwarder::device() const
{
    EditView* pView = view();
    return pView ? pView->GetWindow() : nullptr;
}

bool QmViewForwarder::IsValid() const
{
    return view() != nullptr;
}

bool QmViewForwarder::visArea(Rectangle& rArea) const
{
    EditView* pView = view();
    OutputDevice* pDev = device();
    EditEngine* pEngine = engineOf(mrAccessible);
    if (!pView || !pDev || !pEngine)
        return false;
    Rectangle aVis = pView->GetVisArea();
    // A view that was never scrolled shows its text from the top left.
    if (aVis.IsEmpty())
        aVis = Rectangle(Point(0, 0), pView->GetOutputArea().GetSize());
    const MapMode aUnit = unitMode(*pDev);
    aVis = pDev->LogicToLogic(aVis, &pEngine->GetRefMapMode(), &aUnit);
    rArea = pDev->LogicToPixel(aVis, originMode(*pDev));
    return true;
}

Rectangle QmViewForwarder::GetVisArea() const
{
    Rectangle aArea;
    return visArea(aArea) ? aArea : Rectangle();
}

Point QmViewForwarder::LogicToPixel(const Point& rPoint, const MapMode& rMapMode) const
{
    OutputDevice* pDev = device();
    if (!pDev)
        return Point(0, 0);
    const MapMode aUnit = unitMode(*pDev);
    return pDev->LogicToPixel(pDev->LogicToLogic(rPoint, &rMapMode, &aUnit), originMode(*pDev));
}

Point QmViewForwarder::PixelToLogic(const Point& rPoint, const MapMode& rMapMode) const
{
    OutputDevice* pDev = device();
    if (!pDev)
        return Point(0, 0);
    const MapMode aUnit = unitMode(*pDev);
    return pDev->LogicToLogic(pDev->PixelToLogic(rPoint, originMode(*pDev)), &aUnit, &rMapMode);
}

Rectangle QmEditViewForwarder::GetVisArea() const
{
    Rectangle aArea;
    return maView.visArea(aArea) ? aArea : Rectangle(0, 0, 0, 0);
}

bool QmEditViewForwarder::GetSelection(ESelection& rSelection) const
{
    EditView* pView = maView.view();
    if (!pView)
        return false;
    rSelection = pView->GetSelection();
    return true;
}

bool QmEditViewForwarder::SetSelection(const ESelection& rSelection)
{
    EditView* pView = maView.view();
    if (!pView)
        return false;
    pView->SetSelection(rSelection);
    return true;
}

bool QmEditViewForwarder::onView(void (EditView::*pAction)())
{
    EditView* pView = maView.view();
    if (!pView)
        return false;
    (pView->*pAction)();
    return true;
}

bool QmEditViewForwarder::Copy()
{
    return onView(&EditView::Copy);
}

bool QmEditViewForwarder::Cut()
{
    return onView(&EditView::Cut);
}

bool QmEditViewForwarder::Paste()
{
    EditView* pView = maView.view();
    return pView && pView->Paste();
}

// ---- edit source ----------------------------------------------------------------------------

QmEditSource::QmEditSource(QmEditWindow*, QmEditAccessible& rAccessible)
    : maViewForwarder(rAccessible), maTextForwarder(rAccessible, *this),
      maEditViewForwarder(rAccessible), mrAccessible(rAccessible)
{
}

QmEditSource::~QmEditSource() = default;

std::unique_ptr<QvxEditSource> QmEditSource::Clone() const
{
    return std::make_unique<QmEditSource>(mrAccessible.GetWindow(), mrAccessible);
}
