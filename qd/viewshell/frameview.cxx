// The frame view: the window's view settings kept and updated, and written to and read from the
// document's stored view data.

#include <viewshell/frameview.hxx>

#include <docmodel/drawdoc.hxx>
#include <modulebase/moduleservices.hxx>
#include <modulebase/optsitem.hxx>
#include <modulebase/qdresid.hxx>

#include <algorithm>
#include <memory>

#include <rtl/ustrbuf.hxx>

using com::tav::quor::beans::PropertyValue;
using com::tav::quor::orv::Any;
using com::tav::quor::orv::Sequence;

namespace qd
{
namespace
{
// Holds one window's view settings in memory and carries them to and from a document as a list of
// named property values. A FrameView starts from another view or from the module options, and
// Update can apply options again later. WriteUserDataSequence and ReadUserDataSequence must agree
// on the names and on the text form of snap lines. Reading overwrites just the settings the list
// names, so the state before the call decides the rest. SetFrameViewsFromViewData builds a whole
// set of views this way and then puts it in place of the document's old set.
constexpr sal_uInt16 STR_LAYER_LAYOUT = 20752;
// A stored pane wider than any screen is taken as this; the window narrows it further.
constexpr sal_Int32 MAX_PANE_WIDTH = 16384;

void appendNumber(rtl::OUStringBuffer& rBuf, long n)
{
    rBuf.append(rtl::OUString::number(sal_Int64(n)));
}

// A decimal number with an optional sign at nPos; false without a digit.
bool readNumber(const rtl::OUString& rText, sal_Int32& rPos, long& rValue)
{
    const sal_Int32 nLen = rText.getLength();
    // Works on a copy: rPos and rValue are written only on success, so a failed read leaves the
    // caller's position where it was. For "-12,7" read from 0 the value is -12 and the position
    // becomes 3, the comma.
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
        // Checking after each digit keeps nValue small enough that the next step cannot overflow
        // 64 bits. The magnitude is checked before the sign is applied, so -2147483647 is read but
        // -2147483648 is refused.
        if (nValue > SAL_MAX_INT32)
            return false;
    }
    rValue = long(bNegative ? -nValue : nValue);
    rPos = n;
    return true;
}

// Both ends belong to the area, hence the extra one away from zero: 0 to 99 gives 100, 5 to 5
// gives 1 and 10 to 5 gives -6. An empty area has no usable end, so the caller's flag decides and
// the result is 0.
long areaExtent(long nStart, long nEnd, bool bEmpty)
{
    if (bEmpty)
        return 0;
    const long nDiff = nEnd - nStart;
    return nDiff < 0 ? nDiff - 1 : nDiff + 1;
}

// Byte values above 127 change sign on the way out and come back unchanged: 0xFF is stored as -1,
// and readLayerBytes casts it back to 0xFF.
Sequence<sal_Int8> layerBytes(const LayerSet& rSet)
{
    Sequence<sal_Int8> aBytes(sal_Int32(rSet.size()));
    for (size_t n = 0; n < rSet.size(); ++n)
        aBytes[sal_Int32(n)] = sal_Int8(rSet[n]);
    return aBytes;
}

// A value of another type leaves the set alone. Otherwise the set is cleared first, so a sequence
// shorter than the set leaves the remaining bytes at 0, and bytes beyond the set's size are
// ignored.
void readLayerBytes(const Any& rValue, LayerSet& rSet)
{
    Sequence<sal_Int8> aBytes;
    if (!(rValue >>= aBytes))
        return;
    rSet.fill(0);
    for (sal_Int32 n = 0; n < aBytes.getLength() && size_t(n) < rSet.size(); ++n)
        rSet[size_t(n)] = sal_uInt8(aBytes[n]);
}

// Extracts into a temporary, so that a value of the wrong type leaves the target as it was.
template <class T> bool readValue(const Any& rValue, T& rTarget)
{
    T aValue{};
    if (!(rValue >>= aValue))
        return false;
    rTarget = aValue;
    return true;
}

// Accepts both widths, because the writer stores some numbers, such as PageKind, as sal_Int16 and
// others, such as EditModeStandard, as sal_Int32. Anything else returns false with the target
// untouched.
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

// Writes one letter for the kind of each line and then its numbers, with nothing between entries:
// a point at 100,200, a vertical line at 50 and a horizontal one at -30 give P100,200V50H-30. The
// letter is the enum value itself, so the kinds must keep the values P, V and H that ReadSnapLines
// looks for.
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

// Parsing stops at the first thing it cannot read and keeps the lines found so far: V50X7H30
// yields just the vertical line at 50. No separator is needed, as each number ends at the next
// letter.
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
            // An entry is added only once it is complete: P10V5 has no comma after the 10, so
            // parsing stops here without any line.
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

// With a source view the settings are copied one by one, so a newly added member has to be listed
// here too. The document comes from the parameter, and the reference count is not taken over.
FrameView::FrameView(QdDrawDocument* pDrawDoc, FrameView* pFrameView) : mpDrawDocument(pDrawDoc)
{
    if (!pFrameView)
    {
        // 0xFF sets every bit, so all layers start out visible and printable. Without a document
        // no options are consulted and the remaining settings keep their initial values.
        maVisibleLayers.fill(0xFF);
        maPrintableLayers.fill(0xFF);
        maActiveLayer = QdResId(STR_LAYER_LAYOUT).toString();
        // A new view starts as the module's options for its kind of document say.
        if (mpDrawDocument)
            Update(GetModuleOptions(mpDrawDocument->GetDocumentType()));
        return;
    }
    mbRuler = pFrameView->mbRuler;
    maVisibleLayers = pFrameView->maVisibleLayers;
    maLockedLayers = pFrameView->maLockedLayers;
    maPrintableLayers = pFrameView->maPrintableLayers;
    maStandardHelpLines = pFrameView->maStandardHelpLines;
    maNotesHelpLines = pFrameView->maNotesHelpLines;
    maHandoutHelpLines = pFrameView->maHandoutHelpLines;
    maVisArea = pFrameView->maVisArea;
    mePageKind = pFrameView->mePageKind;
    mnSelectedPage = pFrameView->mnSelectedPage;
    mePageKindOnLoad = pFrameView->mePageKindOnLoad;
    mnSelectedPageOnLoad = pFrameView->mnSelectedPageOnLoad;
    meStandardEditMode = pFrameView->meStandardEditMode;
    meNotesEditMode = pFrameView->meNotesEditMode;
    meHandoutEditMode = pFrameView->meHandoutEditMode;
    meEditModeOnLoad = pFrameView->meEditModeOnLoad;
    mbQuickEdit = pFrameView->mbQuickEdit;
    mnPresViewShellId = pFrameView->mnPresViewShellId;
    mnSlotId = pFrameView->mnSlotId;
    mnSlidesPerRow = pFrameView->mnSlidesPerRow;
    mnLeftPaneWidth = pFrameView->mnLeftPaneWidth;
    mnRightPaneWidth = pFrameView->mnRightPaneWidth;
    mnDrawMode = pFrameView->mnDrawMode;
    mfTabCtrlPercent = pFrameView->mfTabCtrlPercent;
    mbIsNavigatorShowingAllShapes = pFrameView->mbIsNavigatorShowingAllShapes;
    mePreviousViewShellType = pFrameView->mePreviousViewShellType;
    meViewShellTypeOnLoad = pFrameView->meViewShellTypeOnLoad;
    maActiveLayer = pFrameView->maActiveLayer;
    maSettings = pFrameView->maSettings;
}

FrameView::~FrameView() = default;

// A null pointer changes nothing. What the options do not cover here, such as the page kind, the
// layers and the pane widths, stays as it is.
void FrameView::Update(const QdOptions* pOptions)
{
    if (!pOptions)
        return;
    maSettings.bHlplVisible = pOptions->IsHelplines();
    maSettings.bDragStripes = pOptions->IsDragStripes();
    maSettings.bSolidMarkHdl = pOptions->IsSolidMarkHdl();
    maSettings.bSolidDragging = pOptions->IsSolidDragging();
    maSettings.bBigHandles = pOptions->IsBigHandles();
    maSettings.bDoubleClickTextEdit = pOptions->IsDoubleClickTextEdit();
    maSettings.bClickChangeRotation = pOptions->IsClickChangeRotation();
    maSettings.bDragWithCopy = pOptions->IsDragWithCopy();
    maSettings.bMarkedHitMovesAlways = pOptions->IsMarkedHitMovesAlways();
    maSettings.bMoveOnlyDragging = pOptions->IsMoveOnlyDragging();
    maSettings.bCrookNoContortion = pOptions->IsCrookNoContortion();
    maSettings.bMasterPagePaintCaching = pOptions->IsMasterPagePaintCaching();
    mbQuickEdit = pOptions->IsQuickEdit();
    maSettings.bSnapToSnapLines = pOptions->IsSnapHelplines();
    maSettings.bSnapToPageMargins = pOptions->IsSnapBorder();
    maSettings.bSnapToObjectFrame = pOptions->IsSnapFrame();
    maSettings.bSnapToObjectPoints = pOptions->IsSnapPoints();
    maSettings.bOrtho = pOptions->IsOrtho();
    maSettings.bBigOrtho = pOptions->IsBigOrtho();
    maSettings.bAngleSnapEnabled = pOptions->IsRotate();
    maSettings.nSnapAngle = pOptions->GetAngle();
    // A negative snap area counts as 0; cast straight to the unsigned type, -5 would become 65531.
    maSettings.nSnapMagneticPixel = sal_uInt16(std::max<sal_Int16>(0, pOptions->GetSnapArea()));
    maSettings.nEliminatePolyPointLimitAngle = pOptions->GetEliminatePolyPointLimitAngle();
    maSettings.bGridVisible = pOptions->GetGridVisible();
    maSettings.bSnapToGrid = pOptions->GetUseGridSnap();
    // This setting belongs to the document and not to this view, so updating one frame view
    // changes it for every view of that document.
    if (mpDrawDocument)
        mpDrawDocument->SetPickThroughTransparentTextFrames(pOptions->IsPickThrough());
}

// The count does not go below 0, and a view whose count is already 0 is deleted as well. The
// object must have been made with new, and the caller must not use it after this call, as it may
// be gone.
void FrameView::Disconnect()
{
    if (mnRefCount > 0)
        --mnRefCount;
    if (mnRefCount == 0)
        delete this;
}

void FrameView::SetEditModeOfPageKind(EditMode eMode, PageKind eKind)
{
    switch (eKind)
    {
    case PK_STANDARD:
        meStandardEditMode = eMode;
        break;
    case PK_NOTES:
        meNotesEditMode = eMode;
        break;
    case PK_HANDOUT:
        meHandoutEditMode = eMode;
        break;
    }
}

EditMode FrameView::GetEditModeOfPageKind(PageKind eKind) const
{
    switch (eKind)
    {
    case PK_STANDARD:
        return meStandardEditMode;
    case PK_NOTES:
        return meNotesEditMode;
    case PK_HANDOUT:
        return meHandoutEditMode;
    }
    // Reached only by a value that is none of the three kinds, such as an unchecked number cast to
    // PageKind.
    return EM_PAGE;
}

// Appends one entry per view setting (flags, snap grid, help lines, visible area, page kind
// and edit modes) to the sequence, which ReadUserDataSequence reads back.
void FrameView::WriteUserDataSequence(Sequence<PropertyValue>& rSequence, bool)
{
    // Collected here first, because the number of entries depends on which help lines and pane
    // widths there are; the sequence then grows just once.
    std::vector<PropertyValue> aEntries;
    auto add = [&aEntries](const char16_t* pName, const Any& rValue)
    {
        PropertyValue aValue;
        aValue.Name = rtl::OUString(pName);
        aValue.Value = rValue;
        aEntries.push_back(aValue);
    };
    const DrawSettings& r = maSettings;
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
    add(u"VisibleLayers", Any(layerBytes(maVisibleLayers)));
    add(u"PrintableLayers", Any(layerBytes(maPrintableLayers)));
    add(u"LockedLayers", Any(layerBytes(maLockedLayers)));
    add(u"NoAttribs", Any(r.bNoAttribs));
    add(u"NoColors", Any(r.bNoColors));
    // An empty list writes no entry. The reader leaves a list without an entry alone, so a newly
    // made view ends up without such lines.
    if (!maStandardHelpLines.empty())
        add(u"SnapLinesDrawing", Any(WriteSnapLines(maStandardHelpLines)));
    if (!maNotesHelpLines.empty())
        add(u"SnapLinesNotes", Any(WriteSnapLines(maNotesHelpLines)));
    if (!maHandoutHelpLines.empty())
        add(u"SnapLinesHandout", Any(WriteSnapLines(maHandoutHelpLines)));
    add(u"RulerIsVisible", Any(mbRuler));
    add(u"PageKind", Any(sal_Int16(mePageKind)));
    add(u"SelectedPage", Any(sal_Int16(mnSelectedPage)));
    add(u"IsLayerMode", Any(r.bLayerMode));
    add(u"IsBigHandles", Any(r.bBigHandles));
    add(u"IsDoubleClickTextEdit", Any(r.bDoubleClickTextEdit));
    add(u"IsClickChangeRotation", Any(r.bClickChangeRotation));
    add(u"SlidesPerRow", Any(sal_Int16(mnSlidesPerRow)));
    // Only widths a person dragged: the others follow the window's defaults.
    if (mnLeftPaneWidth > 0)
        add(u"LeftPaneWidth", Any(mnLeftPaneWidth));
    if (mnRightPaneWidth > 0)
        add(u"RightPaneWidth", Any(mnRightPaneWidth));
    add(u"EditModeStandard", Any(sal_Int32(meStandardEditMode)));
    add(u"EditModeNotes", Any(sal_Int32(meNotesEditMode)));
    add(u"EditModeHandout", Any(sal_Int32(meHandoutEditMode)));
    // The far ends of an empty rectangle are markers and not coordinates, so areaExtent has to be
    // told not to calculate with them.
    const bool bEmpty = maVisArea.IsEmpty();
    add(u"VisibleAreaTop", Any(sal_Int32(maVisArea.Top())));
    add(u"VisibleAreaLeft", Any(sal_Int32(maVisArea.Left())));
    add(u"VisibleAreaWidth",
        Any(sal_Int32(areaExtent(maVisArea.Left(), maVisArea.Right(), bEmpty))));
    add(u"VisibleAreaHeight",
        Any(sal_Int32(areaExtent(maVisArea.Top(), maVisArea.Bottom(), bEmpty))));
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

    // Entries already in the sequence are kept: with 3 of them, the first new one goes to index 3.
    const sal_Int32 nOld = rSequence.getLength();
    rSequence.realloc(nOld + sal_Int32(aEntries.size()));
    for (size_t n = 0; n < aEntries.size(); ++n)
        rSequence[nOld + sal_Int32(n)] = aEntries[n];
}

// Takes every setting the sequence names, as WriteUserDataSequence writes them, and leaves the
// others as they are; unknown names are passed over.
void FrameView::ReadUserDataSequence(const Sequence<PropertyValue>& rSequence, bool)
{
    if (rSequence.getLength() == 0)
        return;
    DrawSettings& r = maSettings;
    // The parts start from the current fractions and are combined only after the loop, since
    // entries may come in any order and a sequence may name just one part. With 1000/1 in place
    // and only a denominator of 4 read, the result is 1000/4, that is 250.
    sal_Int32 nSnapXNum = r.aSnapGridWidthX.GetNumerator();
    sal_Int32 nSnapXDen = r.aSnapGridWidthX.GetDenominator();
    sal_Int32 nSnapYNum = r.aSnapGridWidthY.GetNumerator();
    sal_Int32 nSnapYDen = r.aSnapGridWidthY.GetDenominator();
    // Without a document this is false, so the layer entries are then passed over just as for an
    // Impress document.
    const bool bDrawDocument =
        mpDrawDocument && mpDrawDocument->GetDocumentType() != DOCUMENT_TYPE_IMPRESS;

    for (const PropertyValue& rValue : rSequence)
    {
        const rtl::OUString& rName = rValue.Name;
        const Any& rAny = rValue.Value;
        sal_Int32 nInt = 0;
        rtl::OUString aText;
        // True as soon as the name matches, even when the value has the wrong type, because the
        // comma drops the result of readValue. The long condition below does its work by calling
        // this until one name matches, which is why its body is empty.
        auto flag = [&](const char16_t* pName, bool& rFlag)
        { return rName == rtl::OUString(pName) && (readValue(rAny, rFlag), true); };
        if (rName == u"ViewId")
            continue;
        if (rName == u"SnapLinesDrawing" || rName == u"SnapLinesNotes" ||
            rName == u"SnapLinesHandout")
        {
            if (rAny >>= aText)
                (rName == u"SnapLinesDrawing" ? maStandardHelpLines
                 : rName == u"SnapLinesNotes" ? maNotesHelpLines
                                              : maHandoutHelpLines) = ReadSnapLines(aText);
        }
        else if (flag(u"RulerIsVisible", mbRuler) || flag(u"GridIsVisible", r.bGridVisible) ||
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
            readValue(rAny, maActiveLayer);
        else if (rName == u"VisibleLayers" || rName == u"PrintableLayers" ||
                 rName == u"LockedLayers")
        {
            if (bDrawDocument)
                readLayerBytes(rAny, rName == u"VisibleLayers"     ? maVisibleLayers
                                     : rName == u"PrintableLayers" ? maPrintableLayers
                                                                   : maLockedLayers);
        }
        else if (!readInt(rAny, nInt))
            continue;
        else if (rName == u"PageKind")
        {
            // Without a document shell in another mode the stored kind is the current one.
            if (nInt >= PK_STANDARD && nInt <= PK_HANDOUT)
            {
                // The kind on load is kept apart from the current one and decides after the loop
                // which edit mode becomes meEditModeOnLoad. The range check keeps the cast within
                // the enum.
                mePageKind = PageKind(nInt);
                mePageKindOnLoad = PageKind(nInt);
            }
        }
        else if (rName == u"SelectedPage")
        {
            // The page number is written as sal_Int16, so 40000 arrives as -25536; the cast to
            // sal_uInt16 turns it back into 40000.
            mnSelectedPage = sal_uInt16(nInt);
            mnSelectedPageOnLoad = sal_uInt16(nInt);
        }
        else if (rName == u"EditModeStandard" || rName == u"EditModeNotes" ||
                 rName == u"EditModeHandout")
        {
            // A number that is neither of the two modes is dropped, and the mode for that page
            // kind stays.
            if (nInt == EM_PAGE || nInt == EM_MASTERPAGE)
                SetEditModeOfPageKind(EditMode(nInt), rName == u"EditModeStandard" ? PK_STANDARD
                                                      : rName == u"EditModeNotes"  ? PK_NOTES
                                                                                   : PK_HANDOUT);
        }
        else if (rName == u"VisibleAreaTop")
        {
            // Moving the top takes the bottom along, so the height survives and the two entries
            // may come in either order: with the top at 0, a height of 100 puts the bottom at 99,
            // and a top of 50 read after that moves it to 149. RECT_EMPTY marks an axis without
            // extent and must not be shifted like a coordinate.
            const bool bEmptyAxis = maVisArea.Bottom() == RECT_EMPTY;
            const long nHeight = maVisArea.Bottom() - maVisArea.Top();
            maVisArea.Top() = nInt;
            if (!bEmptyAxis)
                maVisArea.Bottom() = nInt + nHeight;
        }
        else if (rName == u"VisibleAreaLeft")
        {
            // The horizontal axis is tested by itself, as a width may already have been read when
            // the height has not.
            const bool bEmptyAxis = maVisArea.Right() == RECT_EMPTY;
            const long nWidth = maVisArea.Right() - maVisArea.Left();
            maVisArea.Left() = nInt;
            if (!bEmptyAxis)
                maVisArea.Right() = nInt + nWidth;
        }
        else if (rName == u"VisibleAreaWidth")
            maVisArea.Right() = maVisArea.Left() + nInt - 1;
        else if (rName == u"VisibleAreaHeight")
            maVisArea.Bottom() = maVisArea.Top() + nInt - 1;
        else if (rName == u"SlidesPerRow")
            mnSlidesPerRow = sal_uInt16(nInt);
        else if (rName == u"LeftPaneWidth")
            mnLeftPaneWidth = std::clamp<sal_Int32>(nInt, 0, MAX_PANE_WIDTH);
        else if (rName == u"RightPaneWidth")
            mnRightPaneWidth = std::clamp<sal_Int32>(nInt, 0, MAX_PANE_WIDTH);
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

    // Done after the loop, because the PageKind entry may come after those for the edit modes.
    // Without a PageKind entry the earlier kind on load is used.
    switch (mePageKindOnLoad)
    {
    case PK_STANDARD:
        meEditModeOnLoad = meStandardEditMode;
        break;
    case PK_NOTES:
        meEditModeOnLoad = meNotesEditMode;
        break;
    case PK_HANDOUT:
        meEditModeOnLoad = meHandoutEditMode;
        break;
    }
    // A stored denominator of 0 would make the snap grid meaningless: such a fraction is
    // left as it was.
    if (nSnapXDen != 0)
        r.aSnapGridWidthX = Fraction(nSnapXNum, nSnapXDen);
    // The axes are judged apart, so a zero denominator in one does not keep the other from being
    // taken.
    if (nSnapYDen != 0)
        r.aSnapGridWidthY = Fraction(nSnapYNum, nSnapYDen);
}

// Replaces the whole set and keeps the order of rViews; with an empty list nothing is appended
// after the clearing. If making or reading a view throws, the old views are still in place.
void SetFrameViewsFromViewData(QdDrawDocument& rDoc,
                               const std::vector<Sequence<PropertyValue>>& rViews)
{
    // made before the old ones go, so that none copies what it replaces
    std::vector<std::unique_ptr<FrameView>> aFrameViews;
    for (const Sequence<PropertyValue>& rView : rViews)
    {
        // Each view starts from the module options for the document's type, which stay in force
        // for the options that the sequence does not name.
        aFrameViews.push_back(std::make_unique<FrameView>(&rDoc));
        aFrameViews.back()->ReadUserDataSequence(rView);
    }
    rDoc.ClearFrameViews();
    // The move gives each view away, so the vector must not be used for access to the views
    // afterwards.
    for (std::unique_ptr<FrameView>& pView : aFrameViews)
        rDoc.AppendFrameView(std::move(pView));
}
} // namespace qd

// Deletes at once, without a look at the reference count that Disconnect keeps; a null pointer has
// no effect. The delete stands here because FrameView must be a complete type for its destructor
// to run, while users of the deleter can do with a forward declaration.
void qd::FrameViewDeleter::operator()(FrameView* pFrameView) const
{
    delete pFrameView;
}
