#include <viewshell/frameview.hxx>

#include <docmodel/drawdoc.hxx>
#include <module/qdresid.hxx>

#include <rtl/ustrbuf.hxx>

using com::tav::quor::beans::PropertyValue;
using com::tav::quor::orv::Any;
using com::tav::quor::orv::Sequence;

namespace qd
{
namespace
{
constexpr sal_uInt16 STR_LAYER_LAYOUT = 20752;

void appendNumber(rtl::OUStringBuffer& rBuf, long n)
{
    rBuf.append(rtl::OUString::number(sal_Int64(n)));
}

// A decimal number with an optional sign at nPos; false without a digit.
bool readNumber(const rtl::OUString& rText, sal_Int32& rPos, long& rValue)
{
    const sal_Int32 nLen = rText.getLength();
    sal_Int32 n = rPos;
    bool bNegative = false;
    if (n < nLen && (rText[n] == '-' || rText[n] == '+'))
        bNegative = rText[n++] == '-';
    if (n >= nLen || rText[n] < '0' || rText[n] > '9')
        return false;
    sal_Int64 nValue = 0;
    for (; n < nLen && rText[n] >= '0' && rText[n] <= '9'; ++n)
    {
        nValue = nValue * 10 + (rText[n] - '0');
        if (nValue > SAL_MAX_INT32)
            return false;
    }
    rValue = long(bNegative ? -nValue : nValue);
    rPos = n;
    return true;
}

long areaExtent(long nStart, long nEnd, bool bEmpty)
{
    if (bEmpty)
        return 0;
    const long nDiff = nEnd - nStart;
    return nDiff < 0 ? nDiff - 1 : nDiff + 1;
}

Sequence<sal_Int8> layerBytes(const LayerSet& rSet)
{
    Sequence<sal_Int8> aBytes(sal_Int32(rSet.size()));
    for (size_t n = 0; n < rSet.size(); ++n)
        aBytes[sal_Int32(n)] = sal_Int8(rSet[n]);
    return aBytes;
}

void readLayerBytes(const Any& rValue, LayerSet& rSet)
{
    Sequence<sal_Int8> aBytes;
    if (!(rValue >>= aBytes))
        return;
    rSet.fill(0);
    for (sal_Int32 n = 0; n < aBytes.getLength() && size_t(n) < rSet.size(); ++n)
        rSet[size_t(n)] = sal_uInt8(aBytes[n]);
}

template <class T> bool readValue(const Any& rValue, T& rTarget)
{
    T aValue{};
    if (!(rValue >>= aValue))
        return false;
    rTarget = aValue;
    return true;
}

bool readInt(const Any& rValue, sal_Int32& rTarget)
{
    sal_Int32 n32 = 0;
    sal_Int16 n16 = 0;
    if (rValue >>= n32)
        rTarget = n32;
    else if (rValue >>= n16)
        rTarget = n16;
    else
        return false;
    return true;
}
} // namespace

rtl::OUString WriteSnapLines(const SnapLineList& rLines)
{
    rtl::OUStringBuffer aBuf;
    for (const SnapLine& rLine : rLines)
    {
        aBuf.append(sal_Unicode(rLine.eKind));
        switch (rLine.eKind)
        {
        case SnapLine::POINT:
            appendNumber(aBuf, rLine.aPos.X());
            aBuf.append(u',');
            appendNumber(aBuf, rLine.aPos.Y());
            break;
        case SnapLine::VERTICAL:
            appendNumber(aBuf, rLine.aPos.X());
            break;
        case SnapLine::HORIZONTAL:
            appendNumber(aBuf, rLine.aPos.Y());
            break;
        }
    }
    return aBuf.makeStringAndClear();
}

SnapLineList ReadSnapLines(const rtl::OUString& rText)
{
    SnapLineList aLines;
    sal_Int32 nPos = 0;
    while (nPos < rText.getLength())
    {
        const sal_Unicode c = rText[nPos++];
        long nX = 0;
        long nY = 0;
        if (c == 'P')
        {
            if (!readNumber(rText, nPos, nX) || nPos >= rText.getLength() || rText[nPos] != ',')
                break;
            ++nPos;
            if (!readNumber(rText, nPos, nY))
                break;
            aLines.push_back({SnapLine::POINT, Point(nX, nY)});
        }
        else if (c == 'V')
        {
            if (!readNumber(rText, nPos, nX))
                break;
            aLines.push_back({SnapLine::VERTICAL, Point(nX, 0)});
        }
        else if (c == 'H')
        {
            if (!readNumber(rText, nPos, nY))
                break;
            aLines.push_back({SnapLine::HORIZONTAL, Point(0, nY)});
        }
        else
            break;
    }
    return aLines;
}

FrameView::FrameView(QdDrawDocument* pDrawDoc, FrameView* pFrameView) : m_pDrawDocument(pDrawDoc)
{
    if (!pFrameView)
    {
        m_aVisibleLayers.fill(0xFF);
        m_aPrintableLayers.fill(0xFF);
        m_aActiveLayer = QdResId(STR_LAYER_LAYOUT).toString();
        return;
    }
    m_bRuler = pFrameView->m_bRuler;
    m_aVisibleLayers = pFrameView->m_aVisibleLayers;
    m_aLockedLayers = pFrameView->m_aLockedLayers;
    m_aPrintableLayers = pFrameView->m_aPrintableLayers;
    m_aStandardHelpLines = pFrameView->m_aStandardHelpLines;
    m_aNotesHelpLines = pFrameView->m_aNotesHelpLines;
    m_aHandoutHelpLines = pFrameView->m_aHandoutHelpLines;
    m_aVisArea = pFrameView->m_aVisArea;
    m_ePageKind = pFrameView->m_ePageKind;
    m_nSelectedPage = pFrameView->m_nSelectedPage;
    m_ePageKindOnLoad = pFrameView->m_ePageKindOnLoad;
    m_nSelectedPageOnLoad = pFrameView->m_nSelectedPageOnLoad;
    m_eStandardEditMode = pFrameView->m_eStandardEditMode;
    m_eNotesEditMode = pFrameView->m_eNotesEditMode;
    m_eHandoutEditMode = pFrameView->m_eHandoutEditMode;
    m_eEditModeOnLoad = pFrameView->m_eEditModeOnLoad;
    m_bQuickEdit = pFrameView->m_bQuickEdit;
    m_nPresViewShellId = pFrameView->m_nPresViewShellId;
    m_nSlotId = pFrameView->m_nSlotId;
    m_nSlidesPerRow = pFrameView->m_nSlidesPerRow;
    m_nDrawMode = pFrameView->m_nDrawMode;
    m_fTabCtrlPercent = pFrameView->m_fTabCtrlPercent;
    m_bIsNavigatorShowingAllShapes = pFrameView->m_bIsNavigatorShowingAllShapes;
    m_ePreviousViewShellType = pFrameView->m_ePreviousViewShellType;
    m_eViewShellTypeOnLoad = pFrameView->m_eViewShellTypeOnLoad;
    m_aActiveLayer = pFrameView->m_aActiveLayer;
    m_aSettings = pFrameView->m_aSettings;
}

FrameView::~FrameView() = default;

void FrameView::Disconnect()
{
    if (m_nRefCount > 0)
        --m_nRefCount;
    if (m_nRefCount == 0)
        delete this;
}

void FrameView::SetEditModeOfPageKind(EditMode eMode, PageKind eKind)
{
    switch (eKind)
    {
    case PK_STANDARD:
        m_eStandardEditMode = eMode;
        break;
    case PK_NOTES:
        m_eNotesEditMode = eMode;
        break;
    case PK_HANDOUT:
        m_eHandoutEditMode = eMode;
        break;
    }
}

EditMode FrameView::GetEditModeOfPageKind(PageKind eKind) const
{
    switch (eKind)
    {
    case PK_STANDARD:
        return m_eStandardEditMode;
    case PK_NOTES:
        return m_eNotesEditMode;
    case PK_HANDOUT:
        return m_eHandoutEditMode;
    }
    return EM_PAGE;
}

void FrameView::WriteUserDataSequence(Sequence<PropertyValue>& rSequence, bool)
{
    std::vector<PropertyValue> aEntries;
    auto add = [&aEntries](const char16_t* pName, const Any& rValue)
    {
        PropertyValue aValue;
        aValue.Name = rtl::OUString(pName);
        aValue.Value = rValue;
        aEntries.push_back(aValue);
    };
    const DrawSettings& r = m_aSettings;
    add(u"GridIsVisible", Any(r.bGridVisible));
    add(u"GridIsFront", Any(r.bGridFront));
    add(u"IsSnapToGrid", Any(r.bSnapToGrid));
    add(u"IsSnapToPageMargins", Any(r.bSnapToPageMargins));
    add(u"IsSnapToSnapLines", Any(r.bSnapToSnapLines));
    add(u"IsSnapToObjectFrame", Any(r.bSnapToObjectFrame));
    add(u"IsSnapToObjectPoints", Any(r.bSnapToObjectPoints));
    add(u"IsPlusHandlesAlwaysVisible", Any(r.bPlusHandlesAlwaysVisible));
    add(u"IsFrameDragSingles", Any(r.bFrameDragSingles));
    add(u"EliminatePolyPointLimitAngle", Any(r.nEliminatePolyPointLimitAngle));
    add(u"IsEliminatePolyPoints", Any(r.bEliminatePolyPoints));
    add(u"VisibleLayers", Any(layerBytes(m_aVisibleLayers)));
    add(u"PrintableLayers", Any(layerBytes(m_aPrintableLayers)));
    add(u"LockedLayers", Any(layerBytes(m_aLockedLayers)));
    add(u"NoAttribs", Any(r.bNoAttribs));
    add(u"NoColors", Any(r.bNoColors));
    if (!m_aStandardHelpLines.empty())
        add(u"SnapLinesDrawing", Any(WriteSnapLines(m_aStandardHelpLines)));
    if (!m_aNotesHelpLines.empty())
        add(u"SnapLinesNotes", Any(WriteSnapLines(m_aNotesHelpLines)));
    if (!m_aHandoutHelpLines.empty())
        add(u"SnapLinesHandout", Any(WriteSnapLines(m_aHandoutHelpLines)));
    add(u"RulerIsVisible", Any(m_bRuler));
    add(u"PageKind", Any(sal_Int16(m_ePageKind)));
    add(u"SelectedPage", Any(sal_Int16(m_nSelectedPage)));
    add(u"IsLayerMode", Any(r.bLayerMode));
    add(u"IsBigHandles", Any(r.bBigHandles));
    add(u"IsDoubleClickTextEdit", Any(r.bDoubleClickTextEdit));
    add(u"IsClickChangeRotation", Any(r.bClickChangeRotation));
    add(u"SlidesPerRow", Any(sal_Int16(m_nSlidesPerRow)));
    add(u"EditModeStandard", Any(sal_Int32(m_eStandardEditMode)));
    add(u"EditModeNotes", Any(sal_Int32(m_eNotesEditMode)));
    add(u"EditModeHandout", Any(sal_Int32(m_eHandoutEditMode)));
    const bool bEmpty = m_aVisArea.IsEmpty();
    add(u"VisibleAreaTop", Any(sal_Int32(m_aVisArea.Top())));
    add(u"VisibleAreaLeft", Any(sal_Int32(m_aVisArea.Left())));
    add(u"VisibleAreaWidth",
        Any(sal_Int32(areaExtent(m_aVisArea.Left(), m_aVisArea.Right(), bEmpty))));
    add(u"VisibleAreaHeight",
        Any(sal_Int32(areaExtent(m_aVisArea.Top(), m_aVisArea.Bottom(), bEmpty))));
    add(u"GridCoarseWidth", Any(sal_Int32(r.aGridCoarse.Width())));
    add(u"GridCoarseHeight", Any(sal_Int32(r.aGridCoarse.Height())));
    add(u"GridFineWidth", Any(sal_Int32(r.aGridFine.Width())));
    add(u"GridFineHeight", Any(sal_Int32(r.aGridFine.Height())));
    add(u"GridSnapWidthXNumerator", Any(sal_Int32(r.aSnapGridWidthX.GetNumerator())));
    add(u"GridSnapWidthXDenominator", Any(sal_Int32(r.aSnapGridWidthX.GetDenominator())));
    add(u"GridSnapWidthYNumerator", Any(sal_Int32(r.aSnapGridWidthY.GetNumerator())));
    add(u"GridSnapWidthYDenominator", Any(sal_Int32(r.aSnapGridWidthY.GetDenominator())));
    add(u"IsAngleSnapEnabled", Any(r.bAngleSnapEnabled));
    add(u"SnapAngle", Any(r.nSnapAngle));

    const sal_Int32 nOld = rSequence.getLength();
    rSequence.realloc(nOld + sal_Int32(aEntries.size()));
    for (size_t n = 0; n < aEntries.size(); ++n)
        rSequence[nOld + sal_Int32(n)] = aEntries[n];
}

void FrameView::ReadUserDataSequence(const Sequence<PropertyValue>& rSequence, bool)
{
    if (rSequence.getLength() == 0)
        return;
    DrawSettings& r = m_aSettings;
    sal_Int32 nSnapXNum = r.aSnapGridWidthX.GetNumerator();
    sal_Int32 nSnapXDen = r.aSnapGridWidthX.GetDenominator();
    sal_Int32 nSnapYNum = r.aSnapGridWidthY.GetNumerator();
    sal_Int32 nSnapYDen = r.aSnapGridWidthY.GetDenominator();
    const bool bDrawDocument =
        m_pDrawDocument && m_pDrawDocument->GetDocumentType() != DOCUMENT_TYPE_IMPRESS;

    for (const PropertyValue& rValue : rSequence)
    {
        const rtl::OUString& rName = rValue.Name;
        const Any& rAny = rValue.Value;
        sal_Int32 nInt = 0;
        rtl::OUString aText;
        auto flag = [&](const char16_t* pName, bool& rFlag)
        { return rName == rtl::OUString(pName) && (readValue(rAny, rFlag), true); };
        if (rName == u"ViewId")
            continue;
        if (rName == u"SnapLinesDrawing" || rName == u"SnapLinesNotes" ||
            rName == u"SnapLinesHandout")
        {
            if (rAny >>= aText)
                (rName == u"SnapLinesDrawing" ? m_aStandardHelpLines
                 : rName == u"SnapLinesNotes" ? m_aNotesHelpLines
                                              : m_aHandoutHelpLines) = ReadSnapLines(aText);
        }
        else if (flag(u"RulerIsVisible", m_bRuler) || flag(u"GridIsVisible", r.bGridVisible) ||
                 flag(u"GridIsFront", r.bGridFront) || flag(u"IsSnapToGrid", r.bSnapToGrid) ||
                 flag(u"IsSnapToPageMargins", r.bSnapToPageMargins) ||
                 flag(u"IsSnapToSnapLines", r.bSnapToSnapLines) ||
                 flag(u"IsSnapToObjectFrame", r.bSnapToObjectFrame) ||
                 flag(u"IsSnapToObjectPoints", r.bSnapToObjectPoints) ||
                 flag(u"IsPlusHandlesAlwaysVisible", r.bPlusHandlesAlwaysVisible) ||
                 flag(u"IsFrameDragSingles", r.bFrameDragSingles) ||
                 flag(u"IsEliminatePolyPoints", r.bEliminatePolyPoints) ||
                 flag(u"NoAttribs", r.bNoAttribs) || flag(u"NoColors", r.bNoColors) ||
                 flag(u"IsLayerMode", r.bLayerMode) || flag(u"IsBigHandles", r.bBigHandles) ||
                 flag(u"IsDoubleClickTextEdit", r.bDoubleClickTextEdit) ||
                 flag(u"IsClickChangeRotation", r.bClickChangeRotation) ||
                 flag(u"IsAngleSnapEnabled", r.bAngleSnapEnabled))
        {
        }
        else if (rName == u"ActiveLayer")
            readValue(rAny, m_aActiveLayer);
        else if (rName == u"VisibleLayers" || rName == u"PrintableLayers" ||
                 rName == u"LockedLayers")
        {
            if (bDrawDocument)
                readLayerBytes(rAny, rName == u"VisibleLayers"     ? m_aVisibleLayers
                                     : rName == u"PrintableLayers" ? m_aPrintableLayers
                                                                   : m_aLockedLayers);
        }
        else if (!readInt(rAny, nInt))
            continue;
        else if (rName == u"PageKind")
        {
            // Without a document shell in another mode the stored kind is the current one.
            if (nInt >= PK_STANDARD && nInt <= PK_HANDOUT)
            {
                m_ePageKind = PageKind(nInt);
                m_ePageKindOnLoad = PageKind(nInt);
            }
        }
        else if (rName == u"SelectedPage")
        {
            m_nSelectedPage = sal_uInt16(nInt);
            m_nSelectedPageOnLoad = sal_uInt16(nInt);
        }
        else if (rName == u"EditModeStandard" || rName == u"EditModeNotes" ||
                 rName == u"EditModeHandout")
        {
            if (nInt == EM_PAGE || nInt == EM_MASTERPAGE)
                SetEditModeOfPageKind(EditMode(nInt), rName == u"EditModeStandard" ? PK_STANDARD
                                                      : rName == u"EditModeNotes"  ? PK_NOTES
                                                                                   : PK_HANDOUT);
        }
        else if (rName == u"VisibleAreaTop")
        {
            const bool bEmptyAxis = m_aVisArea.Bottom() == RECT_EMPTY;
            const long nHeight = m_aVisArea.Bottom() - m_aVisArea.Top();
            m_aVisArea.Top() = nInt;
            if (!bEmptyAxis)
                m_aVisArea.Bottom() = nInt + nHeight;
        }
        else if (rName == u"VisibleAreaLeft")
        {
            const bool bEmptyAxis = m_aVisArea.Right() == RECT_EMPTY;
            const long nWidth = m_aVisArea.Right() - m_aVisArea.Left();
            m_aVisArea.Left() = nInt;
            if (!bEmptyAxis)
                m_aVisArea.Right() = nInt + nWidth;
        }
        else if (rName == u"VisibleAreaWidth")
            m_aVisArea.Right() = m_aVisArea.Left() + nInt - 1;
        else if (rName == u"VisibleAreaHeight")
            m_aVisArea.Bottom() = m_aVisArea.Top() + nInt - 1;
        else if (rName == u"SlidesPerRow")
            m_nSlidesPerRow = sal_uInt16(nInt);
        else if (rName == u"EliminatePolyPointLimitAngle")
            r.nEliminatePolyPointLimitAngle = nInt;
        else if (rName == u"SnapAngle")
            r.nSnapAngle = nInt;
        else if (rName == u"GridCoarseWidth")
            r.aGridCoarse.Width() = nInt;
        else if (rName == u"GridCoarseHeight")
            r.aGridCoarse.Height() = nInt;
        else if (rName == u"GridFineWidth")
            r.aGridFine.Width() = nInt;
        else if (rName == u"GridFineHeight")
            r.aGridFine.Height() = nInt;
        else if (rName == u"GridSnapWidthXNumerator")
            nSnapXNum = nInt;
        else if (rName == u"GridSnapWidthXDenominator")
            nSnapXDen = nInt;
        else if (rName == u"GridSnapWidthYNumerator")
            nSnapYNum = nInt;
        else if (rName == u"GridSnapWidthYDenominator")
            nSnapYDen = nInt;
    }

    switch (m_ePageKindOnLoad)
    {
    case PK_STANDARD:
        m_eEditModeOnLoad = m_eStandardEditMode;
        break;
    case PK_NOTES:
        m_eEditModeOnLoad = m_eNotesEditMode;
        break;
    case PK_HANDOUT:
        m_eEditModeOnLoad = m_eHandoutEditMode;
        break;
    }
    // A stored denominator of 0 would make the snap grid meaningless: such a fraction is
    // left as it was.
    if (nSnapXDen != 0)
        r.aSnapGridWidthX = Fraction(nSnapXNum, nSnapXDen);
    if (nSnapYDen != 0)
        r.aSnapGridWidthY = Fraction(nSnapYNum, nSnapYDen);
}
} // namespace qd
