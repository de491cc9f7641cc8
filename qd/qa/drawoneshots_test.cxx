// The draw view shell's options bar, its macro attribute commands and its attribute, page and
// conversion one-shots, run through the dispatcher with argument sets; the model, the
// document's tables and the undo stack are checked after each step.
#include "drawshellfixture.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/stlpool.hxx>
#include <modulebase/qdresid.hxx>
#include <unoapi/unomodel.hxx>
#include <view/view.hxx>
#include <module/qdmod.hxx>
#include <drawviewsh/tabcontrol.hxx>
#include <viewshell/frameview.hxx>

#include <appframe/request.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/wintypes.hxx>
#include <guikit/graphic.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/namedlg.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>
#include <shapekit/xtable.hxx>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace
{
// Fixture for the tests below. The shell, dispatcher, document and undo manager come from the
// base; this class adds an empty first slide to work on, a frame view of its own, and helpers that
// send a slot, ask its state or read an attribute from an object.
class DrawOneShots : public qdtest::DrawShellFixture
{
protected:
    void SetUp() override
    {
        // The base has to run first, because the shell and the document used in the next lines
        // belong to it.
        qdtest::DrawShellFixture::SetUp();
        mpView = mpShell->GetView();
        mpSlide = maDoc.GetQdPage(0, PK_STANDARD);
        // RemoveObject hands the object back to the caller, who has to delete it. With the slide
        // emptied, tests can rely on exact object counts and on position 0 being the first shape
        // they insert.
        while (mpSlide->GetObjCount())
            delete mpSlide->RemoveObject(0);
        // This comes after the slide is emptied, so that no step recorded during set-up can be
        // reached by a test that calls Undo.
        maUndoManager.Clear();
        // The options reach the view through the shell's frame view.
        mpFrameView = std::make_unique<qd::FrameView>(&maDoc);
        mpShell->SetFrameView(mpFrameView.get());
    }
    void TearDown() override
    {
        // The shell was given a bare pointer to the frame view, so the base is taken down while
        // that object still exists, and only then is it freed. Swapping the two lines would leave
        // the shell with a dangling pointer during its tear-down.
        qdtest::DrawShellFixture::TearDown();
        mpFrameView.reset();
    }
    // Puts the object on the first slide and adds it to the marks without clearing the earlier
    // ones, so three calls leave three objects marked. The slide owns the object from here on and
    // tests must not delete it. The pointer comes back with its own type, which saves the caller a
    // cast.
    template <class Obj> Obj* add(Obj* pObj)
    {
        mpSlide->InsertObject(pObj);
        mpView->MarkObj(pObj, mpView->GetQdrPageView());
        return pObj;
    }
    QdrObject* addRect(const Rectangle& rRect) { return add(new QdrRectObj(rRect)); }
    void exec(sal_uInt16 nSlot, std::initializer_list<const QfxPoolItem*> aArgs = {})
    {
        // An empty list takes the same path as no list, which is the call without arguments that
        // many slots treat as a toggle. The items are passed by address and usually live on the
        // caller's stack; the synchronous call is finished before they go out of scope.
        if (aArgs.size())
            mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON, aArgs);
        else
            mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON);
    }
    bool enabled(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        // Only the disabled state counts as no. An unknown or ambiguous state therefore reads as
        // enabled, and the state item itself is ignored.
        return mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED;
    }
    bool boolState(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        mpDispatcher->QueryState(nSlot, pState);
        // The cast gives null when the slot returns no item or one of another type. That is
        // recorded as a failure with the slot number, and the function then returns false instead
        // of reading through the pointer, so the test goes on.
        const auto* pBool = PtrCast<QfxBoolItem>(pState);
        EXPECT_TRUE(pBool) << "no state for " << nSlot;
        return pBool && pBool->GetValue();
    }
    static XFillStyle fillStyle(const QdrObject& r)
    {
        // The cast is unchecked and relies on XATTR_FILLSTYLE holding an XFillStyleItem.
        return static_cast<const XFillStyleItem&>(r.GetMergedItem(XATTR_FILLSTYLE)).GetValue();
    }
    // Reads a number from an attribute whose item derives from QdrMetricItem, such as the line
    // width, the arrow head widths or the minimum frame height. The cast is unchecked, so an id
    // with another item type must not be passed.
    static sal_Int32 metric(const QdrObject& r, sal_uInt16 nWhich)
    {
        return static_cast<const QdrMetricItem&>(r.GetMergedItem(nWhich)).GetValue();
    }

    // Both pointers are borrowed, from the shell and from the document, and are fetched anew for
    // each test. The slide is the standard page at index 0.
    qd::View* mpView = nullptr;
    QdPage* mpSlide = nullptr;
    std::unique_ptr<qd::FrameView> mpFrameView;
};

// ---- the options bar ------------------------------------------------------------------------

struct SwitchCase
{
    sal_uInt16 nSlot;
    const char* pName;
    // Reads the setting straight from where it is kept, past the dispatcher. It takes view, frame
    // view and document because the switches are spread over all three; lambdas without captures
    // convert to this plain function pointer.
    bool (*pInView)(const qd::View&, qd::FrameView&, QdDrawDocument&);
};

// One row for each switch; the test below loops over the table, so a new switch needs only a new
// row. The first row is negated: its slot is on when the view's handles are not solid. PickThrough
// is read from the document and the last three rows from the frame view's settings.
const SwitchCase aSwitchCases[] = {
    {27150, "HandlesDraft",
     [](const qd::View& r, qd::FrameView&, QdDrawDocument&) { return !r.IsSolidMarkHdl(); }},
    {27151, "SolidCreate",
     [](const qd::View& r, qd::FrameView&, QdDrawDocument&) { return r.IsSolidDragging(); }},
    {27322, "GridVisible",
     [](const qd::View& r, qd::FrameView&, QdDrawDocument&) { return r.IsGridVisible(); }},
    {27154, "GridUse",
     [](const qd::View& r, qd::FrameView&, QdDrawDocument&) { return r.IsGridSnap(); }},
    {27324, "HelplinesVisible",
     [](const qd::View& r, qd::FrameView&, QdDrawDocument&) { return r.IsHlplVisible(); }},
    {27152, "HelplinesUse",
     [](const qd::View& r, qd::FrameView&, QdDrawDocument&) { return r.IsHlplSnap(); }},
    {27153, "HelplinesMove",
     [](const qd::View& r, qd::FrameView&, QdDrawDocument&) { return r.IsDragStripes(); }},
    {27155, "SnapBorder",
     [](const qd::View& r, qd::FrameView&, QdDrawDocument&) { return r.IsBordSnap(); }},
    {27156, "SnapFrame",
     [](const qd::View& r, qd::FrameView&, QdDrawDocument&) { return r.IsOFrmSnap(); }},
    {27157, "SnapPoints",
     [](const qd::View& r, qd::FrameView&, QdDrawDocument&) { return r.IsOPntSnap(); }},
    {27158, "QuickEdit",
     [](const qd::View& r, qd::FrameView&, QdDrawDocument&) { return r.IsQuickTextEditMode(); }},
    {27159, "PickThrough",
     [](const qd::View&, qd::FrameView&, QdDrawDocument& rDoc)
     { return rDoc.IsPickThroughTransparentTextFrames(); }},
    {27168, "BigHandles",
     [](const qd::View&, qd::FrameView& rFrame, QdDrawDocument&)
     { return rFrame.GetSettings().bBigHandles; }},
    {27169, "DoubleClickTextEdit",
     [](const qd::View&, qd::FrameView& rFrame, QdDrawDocument&)
     { return rFrame.GetSettings().bDoubleClickTextEdit; }},
    {27170, "ClickChangeRotation",
     [](const qd::View&, qd::FrameView& rFrame, QdDrawDocument&)
     { return rFrame.GetSettings().bClickChangeRotation; }},
};

TEST_F(DrawOneShots, EachOptionsBarSwitchShowsTheViewsSettingAndTogglesItBothWays)
{
    qd::FrameView& rFrame = *mpShell->GetFrameView();
    for (const SwitchCase& rCase : aSwitchCases)
    {
        SCOPED_TRACE(rCase.pName);
        // The starting value is read and not assumed, so the test holds whatever the default of a
        // switch is.
        const bool bBefore = rCase.pInView(*mpView, rFrame, maDoc);
        EXPECT_EQ(boolState(rCase.nSlot), bBefore);
        exec(rCase.nSlot);
        EXPECT_EQ(rCase.pInView(*mpView, rFrame, maDoc), !bBefore);
        EXPECT_EQ(boolState(rCase.nSlot), !bBefore);
        // The other switches stay as they were.
        for (const SwitchCase& rOther : aSwitchCases)
        {
            // Each other slot is compared with what its own getter reads at this moment. With 15
            // rows that makes 14 comparisons for each toggle, and a slot whose reported state
            // disagrees with its setting is named in the failure.
            if (rOther.nSlot != rCase.nSlot)
            {
                EXPECT_EQ(boolState(rOther.nSlot), rOther.pInView(*mpView, rFrame, maDoc))
                    << rOther.pName;
            }
        }
        // The second toggle checks the way back and also returns the switch to its first value, so
        // the next row starts from the settings this one found.
        exec(rCase.nSlot);
        EXPECT_EQ(rCase.pInView(*mpView, rFrame, maDoc), bBefore);
    }
}

TEST_F(DrawOneShots, ASwitchReachesAnotherViewOfTheDocumentTypeThroughItsOptions)
{
    const bool bGrid = mpView->IsGridVisible();
    exec(27322); // GridVisible
    // A frame view made afterwards takes the options of the document type.
    qd::FrameView aOther(&maDoc);
    // This frame view is not handed to the shell, so the toggle has to reach it through the
    // module's options for document type 0.
    aOther.Update(QdModule::Get()->GetOptionsOfDocType(0));
    EXPECT_EQ(aOther.GetSettings().bGridVisible, !bGrid);
    // Besides checking the other direction, this puts the module's options back. They are not part
    // of the fixture, so a changed value could carry over into later tests.
    exec(27322);
    aOther.Update(QdModule::Get()->GetOptionsOfDocType(0));
    EXPECT_EQ(aOther.GetSettings().bGridVisible, bGrid);
}

// ---- macro attribute commands --------------------------------------------------------------

constexpr sal_uInt16 ARG_NAME = 27246, ARG_STYLE = 27240, ARG_ANGLE = 27214, ARG_BORDER = 27199,
                     ARG_XOFFSET = 27210, ARG_YOFFSET = 27211, ARG_START_INTENS = 27198,
                     ARG_END_INTENS = 27197, ARG_RED = 27237, ARG_GREEN = 27238, ARG_BLUE = 27239,
                     ARG_DISTANCE = 27245, ARG_WHAT_KIND = 27217;

TEST_F(DrawOneShots, GradientMacroAddsABlackGradientAndTheColourMacroChangesOnlyItsStart)
{
    QdrObject* pRect = addRect(Rectangle(Point(1000, 1000), Size(2000, 2000)));
    const QfxStringItem aName(ARG_NAME, rtl::OUString(u"Dusk"));
    // Style 1 becomes XGRAD_AXIAL and the angle is given in whole degrees but stored in tenths, so
    // 45 becomes 450. Border, offsets and intensities are stored as given.
    const QfxUInt32Item aStyle(ARG_STYLE, 1), aAngle(ARG_ANGLE, 45), aBorder(ARG_BORDER, 10),
        aX(ARG_XOFFSET, 20), aY(ARG_YOFFSET, 30), aStart(ARG_START_INTENS, 90),
        aEnd(ARG_END_INTENS, 80);
    // The list may already hold entries, so the count is remembered. A new entry goes to the end,
    // which makes nCount its index in the lookups further down.
    const sal_Int32 nCount = maDoc.GetGradientList().Count();
    exec(27264, {&aName, &aStyle, &aAngle, &aBorder, &aX, &aY, &aStart, &aEnd});
    ASSERT_EQ(maDoc.GetGradientList().Count(), nCount + 1);
    const XGradientEntry* pEntry = maDoc.GetGradientList().Get(rtl::OUString(u"Dusk"));
    ASSERT_TRUE(pEntry);
    EXPECT_EQ(pEntry->GetValue().eStyle, XGRAD_AXIAL);
    EXPECT_EQ(pEntry->GetValue().nAngle, 450);
    EXPECT_EQ(pEntry->GetValue().nBorder, 10);
    EXPECT_EQ(pEntry->GetValue().nOfsX, 20);
    EXPECT_EQ(pEntry->GetValue().nOfsY, 30);
    EXPECT_EQ(pEntry->GetValue().nIntensStart, 90);
    EXPECT_EQ(pEntry->GetValue().nIntensEnd, 80);
    EXPECT_EQ(pEntry->GetValue().aStartColor.GetColor(), COL_BLACK);
    EXPECT_EQ(pEntry->GetValue().aEndColor.GetColor(), COL_BLACK);
    // The command does more than fill the table: the marked rectangle gets the gradient as its
    // fill at once.
    EXPECT_EQ(fillStyle(*pRect), XFILL_GRADIENT);
    EXPECT_EQ(static_cast<const XFillGradientItem&>(pRect->GetMergedItem(XATTR_FILLGRADIENT))
                  .GetGradientValue()
                  .nAngle,
              450);

    // The start colour only; the entry stays where it is.
    const QfxUInt32Item aRed(ARG_RED, 300), aGreen(ARG_GREEN, 102), aBlue(ARG_BLUE, 153);
    // A colour channel has eight bits, so a red of 300 keeps only 300 - 256 = 44, while 102 and
    // 153 fit and stay as they are. The call is accepted, unlike the one with the angle out of
    // range below.
    exec(27276, {&aName, &aRed, &aGreen, &aBlue});
    ASSERT_EQ(maDoc.GetGradientList().Count(), nCount + 1);
    // The entry is fetched again because the command may have put a new one in its place, which
    // would leave the old pointer invalid. Looking it up by index also shows that its position is
    // the same.
    pEntry = maDoc.GetGradientList().Get(nCount);
    EXPECT_EQ(pEntry->GetValue().aStartColor.GetColor(), Color(44, 102, 153).GetColor());
    EXPECT_EQ(pEntry->GetValue().aEndColor.GetColor(), COL_BLACK);
    EXPECT_EQ(pEntry->GetValue().nAngle, 450);

    // An angle of 361 and a call short of an argument change nothing.
    const QfxUInt32Item aWide(ARG_ANGLE, 361);
    // The first call has all eight arguments but too wide an angle, which would have shown up as
    // 3610. The second has a good angle but lacks the end intensity. Both use the existing name,
    // so the count and the old angle are checked together.
    exec(27264, {&aName, &aStyle, &aWide, &aBorder, &aX, &aY, &aStart, &aEnd});
    exec(27264, {&aName, &aStyle, &aAngle, &aBorder, &aX, &aY, &aStart});
    EXPECT_EQ(maDoc.GetGradientList().Count(), nCount + 1);
    EXPECT_EQ(maDoc.GetGradientList().Get(nCount)->GetValue().nAngle, 450);
}

TEST_F(DrawOneShots, MacroColoursStylesAndTablesReachTheMarkedObjects)
{
    QdrObject* pRect = addRect(Rectangle(Point(1000, 1000), Size(2000, 2000)));
    const QfxUInt32Item aRed(ARG_RED, 51), aGreen(ARG_GREEN, 102), aBlue(ARG_BLUE, 153);
    exec(27263, {&aRed, &aGreen, &aBlue}); // SetFillColor
    EXPECT_EQ(fillStyle(*pRect), XFILL_SOLID);
    EXPECT_EQ(static_cast<const XFillColorItem&>(pRect->GetMergedItem(XATTR_FILLCOLOR))
                  .GetColorValue()
                  .GetColor(),
              Color(51, 102, 153).GetColor());

    // GetGreen answers from the fill colour for kind 2, GetRed from the line colour for 1.
    QfxItemSet aAsk(maDoc.GetItemPool(), 27259, 27261);
    // The set is created for the slots 27259 to 27261 only. The argument 27217 lies outside that
    // range, which therefore has to be widened before the kind is put in.
    aAsk.MergeRange(ARG_WHAT_KIND, ARG_WHAT_KIND);
    aAsk.Put(QfxUInt32Item(ARG_WHAT_KIND, 2));
    // The slot starts out without a value, so the 102 read below has to come from the handler. It
    // is the green part of the fill colour set by SetFillColor above.
    aAsk.InvalidateItem(27261);
    mpShell->GetMacroAttributeState(aAsk);
    const auto* pGreen = aAsk.GetItem<QfxUInt32Item>(27261);
    ASSERT_TRUE(pGreen);
    EXPECT_EQ(pGreen->GetValue(), 102u);

    // A hatch by name, then its colour in place; an unknown name selects nothing.
    const QfxStringItem aName(ARG_NAME, rtl::OUString(u"Grid"));
    // Style 1 becomes XHATCH_DOUBLE, the distance of 75 is kept, and the angle of 30 degrees is
    // stored as 300 tenths.
    const QfxUInt32Item aStyle(ARG_STYLE, 1), aDistance(ARG_DISTANCE, 75), aAngle(ARG_ANGLE, 30);
    exec(27270, {&aName, &aStyle, &aDistance, &aAngle}); // Hatch
    const XHatchEntry* pHatch = maDoc.GetHatchList().Get(rtl::OUString(u"Grid"));
    ASSERT_TRUE(pHatch);
    EXPECT_EQ(pHatch->GetValue().eStyle, XHATCH_DOUBLE);
    EXPECT_EQ(pHatch->GetValue().nDistance, 75);
    EXPECT_EQ(pHatch->GetValue().nAngle, 300);
    EXPECT_EQ(fillStyle(*pRect), XFILL_HATCH);
    exec(27275, {&aName, &aRed, &aGreen, &aBlue}); // HatchColor
    // Fetched by name again, since the colour command may have replaced the entry. The distance is
    // checked too, to show that only the colour changed.
    pHatch = maDoc.GetHatchList().Get(rtl::OUString(u"Grid"));
    EXPECT_EQ(pHatch->GetValue().aColor.GetColor(), Color(51, 102, 153).GetColor());
    EXPECT_EQ(pHatch->GetValue().nDistance, 75);

    // Style 0 removes the fill. The next steps need this start: an unknown hatch name must leave
    // the object unfilled, and the known one must bring the hatch back.
    const QfxUInt32Item aNone(ARG_STYLE, 0);
    exec(27262, {&aNone}); // SetFillStyle
    EXPECT_EQ(fillStyle(*pRect), XFILL_NONE);
    const QfxStringItem aUnknown(ARG_NAME, rtl::OUString(u"No such hatch"));
    exec(27279, {&aUnknown}); // SelectHatch
    EXPECT_EQ(fillStyle(*pRect), XFILL_NONE);
    exec(27279, {&aName});
    EXPECT_EQ(fillStyle(*pRect), XFILL_HATCH);
    // The object still has the hatch from the step before, so a style that was wrongly accepted
    // would show as a different fill.
    const QfxUInt32Item aFive(ARG_STYLE, 5);
    exec(27262, {&aFive}); // out of range: nothing
    EXPECT_EQ(fillStyle(*pRect), XFILL_HATCH);

    // This comes last because the commands above work on the marked rectangle.
    exec(27280); // DeSelect
    EXPECT_FALSE(mpView->AreObjectsMarked());
}

TEST_F(DrawOneShots, DashMacroReplacesAnEntryOfTheSameNameInItsPlace)
{
    QdrObject* pRect = addRect(Rectangle(Point(1000, 1000), Size(2000, 2000)));
    // A reference to the document's own table, so what the command does to it is seen here without
    // fetching the list again.
    XDashList& rDashes = maDoc.GetDashList();
    rDashes.Insert(XDashEntry(rtl::OUString(u"First"), XDash()));
    rDashes.Insert(XDashEntry(rtl::OUString(u"Fine"), XDash()));
    rDashes.Insert(XDashEntry(rtl::OUString(u"Last"), XDash()));
    // Fine has a neighbour on each side. If the command removed the entry and appended a new one,
    // the count would still match but the index would move to the end, so both are checked.
    const sal_Int32 nFine = rDashes.GetIndex(rtl::OUString(u"Fine"));
    const sal_Int32 nCount = rDashes.Count();
    const QfxStringItem aName(ARG_NAME, rtl::OUString(u"Fine"));
    // Style 1 becomes XDASH_ROUND, and the other five numbers reach the dash unchanged. Each has a
    // different value, so swapped arguments would be noticed.
    const QfxUInt32Item aStyle(ARG_STYLE, 1), aDots(27241, 3), aDotLen(27242, 40),
        aDashes(27243, 2), aDashLen(27244, 90), aDistance(ARG_DISTANCE, 25);
    exec(27267, {&aName, &aStyle, &aDots, &aDotLen, &aDashes, &aDashLen, &aDistance});
    EXPECT_EQ(rDashes.Count(), nCount);
    ASSERT_EQ(rDashes.GetIndex(rtl::OUString(u"Fine")), nFine);
    // The reference is taken only after the command has run, because an entry fetched earlier may
    // be the one that was replaced.
    const XDash& rDash = rDashes.Get(nFine)->GetValue();
    EXPECT_EQ(rDash.eStyle, XDASH_ROUND);
    EXPECT_EQ(rDash.nDots, 3);
    EXPECT_EQ(rDash.nDotLen, 40u);
    EXPECT_EQ(rDash.nDashes, 2);
    EXPECT_EQ(rDash.nDashLen, 90u);
    EXPECT_EQ(rDash.nDistance, 25u);
    EXPECT_EQ(static_cast<const XLineStyleItem&>(pRect->GetMergedItem(XATTR_LINESTYLE)).GetValue(),
              XLINE_DASH);
    EXPECT_EQ(static_cast<const XLineDashItem&>(pRect->GetMergedItem(XATTR_LINEDASH))
                  .GetDashValue()
                  .nDashLen,
              90u);
}

// ---- the attribute commands with and without arguments --------------------------------------

struct LineWidthCase
{
    // nEnds is the width of both arrow heads before the change, nGrownEnds the width expected
    // after it: nEnds + (nNewWidth - nOldWidth) * 3 / 2, but not below 0.
    sal_Int32 nOldWidth, nEnds, nNewWidth, nGrownEnds;
};

TEST_F(DrawOneShots, LineWidthGrowsTheArrowHeadsByOneAndAHalfTimesItsChange)
{
    // Traced: 200 + (300 - 100) * 3 / 2 = 500. From 300 to 0 the sum is 100 - 450 = -350, which is
    // held at 0. From 0 to 40 it is 300 + 60 = 360. An unchanged width of 50 leaves the heads at
    // 350.
    for (const LineWidthCase& rCase :
         {LineWidthCase{100, 200, 300, 500}, LineWidthCase{300, 100, 0, 0},
          LineWidthCase{0, 300, 40, 360}, LineWidthCase{50, 350, 50, 350}})
    {
        SCOPED_TRACE(rCase.nNewWidth);
        // Marks add up, so without this the lines of earlier rounds would be changed by the
        // command as well.
        mpView->UnmarkAllObj();
        Polygon aLine;
        aLine.Insert(POLY_APPEND, Point(1000, 1000));
        aLine.Insert(POLY_APPEND, Point(5000, 1000));
        QdrObject* pLine = add(new QdrPathObj(OBJ_PLIN, PolyPolygon(aLine)));
        pLine->SetMergedItem(XLineWidthItem(rCase.nOldWidth));
        pLine->SetMergedItem(XLineStartWidthItem(rCase.nEnds));
        pLine->SetMergedItem(XLineEndWidthItem(rCase.nEnds));
        // Counted only after the starting widths are set, so that the difference of one belongs to
        // the command alone.
        const size_t nUndo = maUndoManager.GetUndoActionCount();
        const XLineWidthItem aWidth(rCase.nNewWidth);
        const QfxPoolItem* pArg = &aWidth;
        mpDispatcher->Execute(10171, QFX_CALLMODE_SYNCHRON, {pArg});
        EXPECT_EQ(metric(*pLine, XATTR_LINEWIDTH), rCase.nNewWidth);
        EXPECT_EQ(metric(*pLine, XATTR_LINESTARTWIDTH), rCase.nGrownEnds);
        EXPECT_EQ(metric(*pLine, XATTR_LINEENDWIDTH), rCase.nGrownEnds);
        // One undo step takes width and arrow heads back.
        EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);
        maUndoManager.Undo();
        EXPECT_EQ(metric(*pLine, XATTR_LINEWIDTH), rCase.nOldWidth);
        EXPECT_EQ(metric(*pLine, XATTR_LINESTARTWIDTH), rCase.nEnds);
    }
}

TEST_F(DrawOneShots, AShadowGivesUnfilledShapesAWhiteFillButLeavesPicturesAloneInOneUndoStep)
{
    QdrObject* pRect = addRect(Rectangle(Point(1000, 1000), Size(2000, 2000)));
    // Both objects are explicitly unfilled, so the white fill seen later on the rectangle can only
    // come from the shadow command.
    pRect->SetMergedItem(XFillStyleItem(XFILL_NONE));
    auto* pGraf = add(new QdrGrafObj(Graphic(Bitmap(Size(4, 4), 24)),
                                     Rectangle(Point(4000, 1000), Size(2000, 2000))));
    pGraf->SetMergedItem(XFillStyleItem(XFILL_NONE));
    const size_t nUndo = maUndoManager.GetUndoActionCount();
    const QdrShadowItem aShadow(true);
    // Both objects are still marked, so a single command meets the two cases, the shape that gets
    // a fill and the picture that does not.
    exec(10299, {&aShadow});
    EXPECT_EQ(fillStyle(*pRect), XFILL_SOLID);
    EXPECT_EQ(static_cast<const XFillColorItem&>(pRect->GetMergedItem(XATTR_FILLCOLOR))
                  .GetColorValue()
                  .GetColor(),
              COL_WHITE);
    EXPECT_TRUE(static_cast<const QfxBoolItem&>(pRect->GetMergedItem(QDRATTR_SHADOW)).GetValue());
    EXPECT_EQ(fillStyle(*pGraf), XFILL_NONE);
    EXPECT_TRUE(static_cast<const QfxBoolItem&>(pGraf->GetMergedItem(QDRATTR_SHADOW)).GetValue());
    // Undo below takes back one step only. If shadow and fill were recorded separately, the checks
    // after it would be meaningless, so the test stops here in that case.
    ASSERT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);
    maUndoManager.Undo();
    EXPECT_EQ(fillStyle(*pRect), XFILL_NONE);
    EXPECT_FALSE(static_cast<const QfxBoolItem&>(pRect->GetMergedItem(QDRATTR_SHADOW)).GetValue());
}

TEST_F(DrawOneShots, ResetOfHardAttributesAndHyphenationOnTheMarkedObjects)
{
    auto* pText = add(new QdrRectObj(OBJ_TEXT, Rectangle(Point(1000, 1000), Size(3000, 1000))));
    // These hard attributes differ from what the text object shows after the reset, which is no
    // fill and no line, so each one that survived would be noticed.
    pText->SetMergedItem(XFillStyleItem(XFILL_SOLID));
    pText->SetMergedItem(XFillColorItem(rtl::OUString(), Color(COL_LIGHTRED)));
    pText->SetMergedItem(XLineStyleItem(XLINE_SOLID));
    pText->SetMergedItem(XLineWidthItem(80));

    // Without arguments hyphenation is switched on; with the argument as it says.
    exec(27340);
    EXPECT_TRUE(
        static_cast<const QfxBoolItem&>(pText->GetMergedItem(EE_PARA_HYPHENATE)).GetValue());
    EXPECT_TRUE(boolState(27340));
    // The argument carries the slot's own id. With it the value is set as given, so repeating the
    // call would not switch hyphenation back on.
    const QfxBoolItem aOff(27340, false);
    exec(27340, {&aOff});
    EXPECT_FALSE(
        static_cast<const QfxBoolItem&>(pText->GetMergedItem(EE_PARA_HYPHENATE)).GetValue());
    EXPECT_FALSE(boolState(27340));

    // The shell's own handler: the dispatcher offers the reset only with a style sheet.
    QfxRequest aReset(10456, QFX_CALLMODE_SYNCHRON, maDoc.GetItemPool());
    mpShell->ExecuteOneShotCommand(aReset);
    EXPECT_EQ(fillStyle(*pText), XFILL_NONE);
    EXPECT_EQ(static_cast<const XLineStyleItem&>(pText->GetMergedItem(XATTR_LINESTYLE)).GetValue(),
              XLINE_NONE);
    // The false restricts the question to the object's own set. The default state thus proves that
    // the hard line width of 80 is gone, and not merely that the resulting value happens to be the
    // same.
    EXPECT_EQ(pText->GetMergedItemSet().GetItemState(XATTR_LINEWIDTH, false), QFX_ITEM_DEFAULT);
    maUndoManager.Undo();
    EXPECT_EQ(fillStyle(*pText), XFILL_SOLID);
    EXPECT_EQ(metric(*pText, XATTR_LINEWIDTH), 80);
}

// The reset gives a title placeholder of the page shown, a slide's or in master mode the
// master's, its title style back and keeps how its frame grows.
TEST_F(DrawOneShots, ResetGivesTheShownPagesTitleItsStyleBackAndKeepsHowItGrows)
{
    // The slide round comes first because only it creates the layout's style sheets; the master
    // round makes none of its own.
    for (const bool bMaster : {false, true})
    {
        SCOPED_TRACE(bMaster ? "master" : "slide");
        if (!bMaster) // the layout's sheets, as a new presentation has them
        {
            // The layout name is made of the layout, the separator ~LT~ and a suffix, and the pool
            // wants only the part before the separator: a name like Plain~LT~Outline gives Plain.
            // The name has to contain the separator, as the search would otherwise return -1 as
            // the length.
            const rtl::OUString aLayout = mpSlide->GetLayoutName();
            maDoc.GetQdStyleSheetPool()->CreateLayoutSheets(
                aLayout.copy(0, aLayout.indexOf(rtl::OUString(u"~LT~"))));
        }
        mpShell->ChangeEditMode(bMaster ? qd::EM_MASTERPAGE : qd::EM_PAGE, false);
        QdPage* pPage = mpShell->GetCurrentPage();
        ASSERT_NE(pPage, nullptr);
        ASSERT_EQ(pPage->IsMasterPage(), bMaster);
        if (bMaster)
            pPage->CreateTitleAndLayout(true, true);
        else
            pPage->SetAutoLayout(AUTOLAYOUT_TITLE, true, true);
        QdrObject* pTitle = pPage->GetPresObj(PRESOBJ_TITLE);
        ASSERT_NE(pTitle, nullptr);
        QfxStyleSheet* pTitleStyle = pPage->GetStyleSheetForPresObj(PRESOBJ_TITLE);
        ASSERT_NE(pTitleStyle, nullptr);
        // The title is brought out of its normal state: no style sheet, a frame that does not
        // grow, a minimum height of 1500 and a solid fill. The reset has to restore the style and
        // drop the fill, but keep the two frame settings.
        pTitle->SetStyleSheet(nullptr, true);
        pTitle->SetMergedItem(QdrTextAutoGrowHeightItem(false));
        pTitle->SetMergedItem(QdrTextMinFrameHeightItem(1500));
        pTitle->SetMergedItem(XFillStyleItem(XFILL_SOLID));
        mpView->UnmarkAllObj();
        // The page view is asked for here and not earlier, because the change of edit mode above
        // decides which page it shows.
        mpView->MarkObj(pTitle, mpView->GetQdrPageView());
        QfxRequest aReset(10456, QFX_CALLMODE_SYNCHRON, maDoc.GetItemPool());
        mpShell->ExecuteOneShotCommand(aReset);
        EXPECT_EQ(pTitle->GetStyleSheet(), pTitleStyle);
        EXPECT_EQ(fillStyle(*pTitle), XFILL_NONE);
        EXPECT_FALSE(
            static_cast<const QfxBoolItem&>(pTitle->GetMergedItem(QDRATTR_TEXT_AUTOGROWHEIGHT))
                .GetValue());
        EXPECT_EQ(metric(*pTitle, QDRATTR_TEXT_MINFRAMEHEIGHT), 1500);
        // The mark is dropped before the next round switches to the master and marks that page's
        // title.
        mpView->UnmarkAllObj();
    }
}

// ---- page size and margins --------------------------------------------------------------------

TEST_F(DrawOneShots, PageSizeAndMarginsFromAMacroReachEveryPageAndMasterOfTheKind)
{
    // A second slide is needed to show that the command reaches more than the current page.
    maDoc.InsertNewSlide(0);
    ASSERT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 2);
    const Size aOld = mpSlide->GetSize();
    const QfxUInt32Item aWidth(27218, 20000), aHeight(27233, 15000);
    const QfxBoolItem aScale(27224, false);
    // Without the scale argument the call is incomplete. It is tried before the full call, while
    // the slide still has its old size, so any effect would show.
    exec(27253, {&aWidth, &aHeight}); // short of an argument: nothing
    EXPECT_EQ(mpSlide->GetSize(), aOld);
    exec(27253, {&aWidth, &aHeight, &aScale});
    for (sal_uInt16 i = 0; i < maDoc.GetQdPageCount(PK_STANDARD); ++i)
        EXPECT_EQ(maDoc.GetQdPage(i, PK_STANDARD)->GetSize(), Size(20000, 15000));
    for (sal_uInt16 i = 0; i < maDoc.GetMasterQdPageCount(PK_STANDARD); ++i)
        EXPECT_EQ(maDoc.GetMasterQdPage(i, PK_STANDARD)->GetSize(), Size(20000, 15000));
    // The notes keep theirs.
    EXPECT_NE(maDoc.GetQdPage(0, PK_NOTES)->GetSize(), Size(20000, 15000));

    const QfxUInt32Item aLeft(27222, 500), aRight(27223, 600), aTop(27220, 700),
        aBottom(27221, 800);
    // The scale argument is passed here too; the command expects it besides the four margins. The
    // four values differ, so mixed-up sides would be noticed, and the size set before has to stay.
    exec(27254, {&aLeft, &aRight, &aTop, &aBottom, &aScale});
    for (sal_uInt16 i = 0; i < maDoc.GetQdPageCount(PK_STANDARD); ++i)
    {
        const QdPage* pPage = maDoc.GetQdPage(i, PK_STANDARD);
        EXPECT_EQ(pPage->GetSize(), Size(20000, 15000));
        EXPECT_EQ(pPage->GetLftBorder(), 500);
        EXPECT_EQ(pPage->GetRgtBorder(), 600);
        EXPECT_EQ(pPage->GetUppBorder(), 700);
        EXPECT_EQ(pPage->GetLwrBorder(), 800);
    }
    // Each command is one undo step, taken back in reverse: first the margins, then the size.
    maUndoManager.Undo();
    maUndoManager.Undo();
    EXPECT_EQ(mpSlide->GetSize(), aOld);
}

// ---- conversion into a picture --------------------------------------------------------------

TEST_F(DrawOneShots, ThreeMarkedObjectsBecomeOnePictureInThePlaceOfTheFirst)
{
    // Nothing is marked yet, so neither conversion is offered.
    EXPECT_FALSE(enabled(27378));
    EXPECT_FALSE(enabled(27379));
    addRect(Rectangle(Point(1000, 1000), Size(1000, 1000)));
    addRect(Rectangle(Point(3000, 1000), Size(1000, 1000)));
    addRect(Rectangle(Point(1000, 3000), Size(1000, 1000)));
    // Inserted directly and not through add, so it stays unmarked. It follows the three rectangles
    // in the page's order and must remain behind the picture that replaces them.
    auto* pBehind = new QdrRectObj(Rectangle(Point(8000, 8000), Size(500, 500)));
    mpSlide->InsertObject(pBehind);
    EXPECT_TRUE(enabled(27378));
    const size_t nUndo = maUndoManager.GetUndoActionCount();
    exec(27378);
    // Three of the four objects are merged into one, which leaves the picture at position 0 and
    // the unmarked rectangle at position 1.
    ASSERT_EQ(mpSlide->GetObjCount(), 2u);
    const auto* pGraf = dynamic_cast<const QdrGrafObj*>(mpSlide->GetObj(0));
    ASSERT_TRUE(pGraf);
    EXPECT_EQ(pGraf->GetGraphicType(), GRAPHIC_BITMAP);
    // The picture covers the area around all three: from 1000 to 4000 in both directions, hence a
    // size of 3000 by 3000, including the corner where there was no object.
    EXPECT_EQ(pGraf->GetLogicRect(), Rectangle(Point(1000, 1000), Size(3000, 3000)));
    EXPECT_EQ(mpSlide->GetObj(1), pBehind);
    // The new picture is the one marked object, so the two state queries that follow are answered
    // for it.
    EXPECT_EQ(mpView->GetMarkedObjectList().GetMarkCount(), 1u);
    // A bitmap is not made a bitmap again, but may become a metafile.
    EXPECT_FALSE(enabled(27378));
    EXPECT_TRUE(enabled(27379));
    ASSERT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);
    maUndoManager.Undo();
    EXPECT_EQ(mpSlide->GetObjCount(), 4u);
    EXPECT_FALSE(dynamic_cast<const QdrGrafObj*>(mpSlide->GetObj(0)));
}

TEST_F(DrawOneShots, AConvertedMetafileIsAMetafilePicture)
{
    addRect(Rectangle(Point(1000, 1000), Size(2000, 1000)));
    // With a single object the picture takes over exactly its rectangle; only the kind of graphic
    // differs from the bitmap conversion.
    exec(27379);
    ASSERT_EQ(mpSlide->GetObjCount(), 1u);
    const auto* pGraf = dynamic_cast<const QdrGrafObj*>(mpSlide->GetObj(0));
    ASSERT_TRUE(pGraf);
    EXPECT_EQ(pGraf->GetGraphicType(), GRAPHIC_GDIMETAFILE);
    EXPECT_EQ(pGraf->GetLogicRect(), Rectangle(Point(1000, 1000), Size(2000, 1000)));
}
} // namespace

// ---- master views ------------------------------------------------------------------------------

namespace
{
// Unnamed namespaces in one source file are the same namespace, so the tests in the later blocks
// can use these constants as well as the fixture.
constexpr sal_uInt16 SID_PAGEMODE = 27049, SID_MASTERPAGE = 27053, SID_SLIDE_MASTERPAGE = 27348,
                     SID_HANDOUT_MASTERPAGE = 27349, SID_NOTES_MASTERPAGE = 27350,
                     SID_TITLE_MASTERPAGE = 27351, SID_CLOSE_MASTER_VIEW = 27434,
                     SID_SHOW_RULER = 27040;

TEST_F(DrawOneShots, TheSlideMasterViewOpensOnTheShownSlidesMasterAndClosesOnTheFirstSlide)
{
    maDoc.InsertNewSlide(0);
    // The second slide is shown on purpose: closing the master view leads to the first one, and
    // starting there would hide the difference.
    mpShell->SwitchPage(1);
    EXPECT_TRUE(boolState(SID_PAGEMODE));
    EXPECT_FALSE(boolState(SID_MASTERPAGE));
    EXPECT_FALSE(boolState(SID_SLIDE_MASTERPAGE));
    EXPECT_FALSE(enabled(SID_CLOSE_MASTER_VIEW));

    exec(SID_SLIDE_MASTERPAGE);
    EXPECT_EQ(mpShell->GetEditMode(), qd::EM_MASTERPAGE);
    const QdrPage* pShown = mpView->GetQdrPageView()->GetPage();
    ASSERT_TRUE(pShown);
    EXPECT_TRUE(pShown->IsMasterPage());
    EXPECT_EQ(pShown, &maDoc.GetQdPage(1, PK_STANDARD)->TRG_GetMasterPage());
    // The active layer changes along with the edit mode, so that new objects go to the layer for
    // background objects while a master is shown.
    EXPECT_EQ(mpView->GetActiveLayer(), QdResId(STR_LAYER_BCKGRNDOBJ).toString());
    EXPECT_FALSE(boolState(SID_PAGEMODE));
    EXPECT_TRUE(boolState(SID_MASTERPAGE));
    EXPECT_FALSE(boolState(SID_NOTES_MASTERPAGE));
    EXPECT_FALSE(boolState(SID_HANDOUT_MASTERPAGE));
    EXPECT_TRUE(enabled(SID_CLOSE_MASTER_VIEW));

    exec(SID_CLOSE_MASTER_VIEW);
    EXPECT_EQ(mpShell->GetEditMode(), qd::EM_PAGE);
    EXPECT_EQ(mpShell->GetActualPage(), maDoc.GetQdPage(0, PK_STANDARD));
    EXPECT_TRUE(boolState(SID_PAGEMODE));
    EXPECT_FALSE(enabled(SID_CLOSE_MASTER_VIEW));
}

TEST_F(DrawOneShots, TheTitleMasterCommandFollowsTheFirstTitleSlide)
{
    maDoc.InsertNewSlide(0);
    // Both slides get a layout without a title slide's form, since the state of the command
    // depends on the layouts found in the document.
    maDoc.GetQdPage(0, PK_STANDARD)->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT);
    maDoc.GetQdPage(1, PK_STANDARD)->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT);
    // Without a title slide there is no title master to show.
    EXPECT_FALSE(enabled(SID_TITLE_MASTERPAGE));
    maDoc.GetQdPage(1, PK_STANDARD)->SetAutoLayout(AUTOLAYOUT_TITLE);
    EXPECT_TRUE(enabled(SID_TITLE_MASTERPAGE));
    EXPECT_FALSE(boolState(SID_TITLE_MASTERPAGE));

    // The title master shows the title slide's master, and the slide master is not checked.
    exec(SID_TITLE_MASTERPAGE);
    EXPECT_EQ(mpShell->GetEditMode(), qd::EM_MASTERPAGE);
    // The title slide is the second one, while the first is on view, so the page shown has to be
    // found through the layout and not through the current slide.
    EXPECT_EQ(mpView->GetQdrPageView()->GetPage(),
              &maDoc.GetQdPage(1, PK_STANDARD)->TRG_GetMasterPage());
    // Both master commands lead to the same edit mode. Which one is checked therefore has to be
    // decided by more than the mode.
    EXPECT_TRUE(boolState(SID_TITLE_MASTERPAGE));
    EXPECT_FALSE(boolState(SID_SLIDE_MASTERPAGE));
}

TEST_F(DrawOneShots, TheNotesMasterFromTheSlideViewAsksForTheNotesViewInMasterMode)
{
    exec(SID_NOTES_MASTERPAGE);
    // This view stays on its slides; the notes view is to open on its masters.
    EXPECT_EQ(mpShell->GetEditMode(), qd::EM_PAGE);
    // The frame view keeps an edit mode for each kind of page. The command changes the one for
    // notes and leaves the one for slides alone, which is how the wish is passed on to the notes
    // view.
    EXPECT_EQ(mpFrameView->GetEditModeOfPageKind(PK_NOTES), qd::EM_MASTERPAGE);
    EXPECT_EQ(mpFrameView->GetEditModeOfPageKind(PK_STANDARD), qd::EM_PAGE);
}

TEST_F(DrawOneShots, ShowRulerSwitchesTheRulersAndSaysWhetherTheyShow)
{
    const bool bRuler = mpShell->HasRuler();
    EXPECT_EQ(boolState(SID_SHOW_RULER), bRuler);
    exec(SID_SHOW_RULER);
    EXPECT_EQ(mpShell->HasRuler(), !bRuler);
    EXPECT_EQ(boolState(SID_SHOW_RULER), !bRuler);
    // With an argument the slot sets the value and does not toggle. It is given the value already
    // in force, so the rulers must stay as they are; the call without arguments then switches them
    // back.
    const QfxBoolItem aSame(SID_SHOW_RULER, !bRuler);
    exec(SID_SHOW_RULER, {&aSame});
    EXPECT_EQ(mpShell->HasRuler(), !bRuler);
    exec(SID_SHOW_RULER);
    EXPECT_EQ(mpShell->HasRuler(), bRuler);
}
} // namespace

// ---- deleting and renaming the current slide ---------------------------------------------------

namespace
{
constexpr sal_uInt16 SID_DELETE_PAGE = 27080, SID_RENAMEPAGE = 27268, SID_RENAMEPAGE_QUICK = 27405;

TEST_F(DrawOneShots, InsertMasterPagePutsAMasterWithItsPlaceholdersAfterTheCurrentOne)
{
    constexpr sal_uInt16 SID_INSERT_MASTER_PAGE = 27431;
    // The command works through the document's automation model.
    const rtl::Reference<QdXBrevantDocument> xModel = new QdXBrevantDocument(&maDoc, false);
    // A second master is added behind the first, so that inserting after the current one can be
    // told apart from appending at the end.
    xModel->getMasterPageCollection()->insertNewPageAt(1);
    ASSERT_EQ(maDoc.GetMasterQdPageCount(PK_STANDARD), 2);
    QdPage* pFirst = maDoc.GetMasterQdPage(0, PK_STANDARD);
    QdPage* pSecond = maDoc.GetMasterQdPage(1, PK_STANDARD);
    const size_t nFirstObjects = pFirst->GetObjCount();
    EXPECT_FALSE(enabled(SID_INSERT_MASTER_PAGE)) << "only where masters are shown";

    exec(SID_SLIDE_MASTERPAGE);
    // Tab ids start at 1, so this is the master with index 0. The new one is therefore expected at
    // index 1, and the former second master moves to index 2.
    ASSERT_EQ(mpShell->GetCurrentPageTabId(), 1);
    exec(SID_INSERT_MASTER_PAGE);
    ASSERT_EQ(maDoc.GetMasterQdPageCount(PK_STANDARD), 3);
    // Standard and notes masters go in pairs, so the notes side has to grow to three as well.
    EXPECT_EQ(maDoc.GetMasterQdPageCount(PK_NOTES), 3);
    EXPECT_EQ(maDoc.GetMasterQdPage(0, PK_STANDARD), pFirst);
    EXPECT_EQ(maDoc.GetMasterQdPage(2, PK_STANDARD), pSecond) << "the new one comes between";
    const QdPage* pNew = maDoc.GetMasterQdPage(1, PK_STANDARD);
    EXPECT_NE(pNew->GetPresObj(PRESOBJ_TITLE), nullptr);
    EXPECT_NE(pNew->GetPresObj(PRESOBJ_OUTLINE), nullptr);
    EXPECT_EQ(pFirst->GetObjCount(), nFirstObjects);
    // The model works on the fixture's document and has to let go of it before that is taken down.
    xModel->dispose();
}

TEST_F(DrawOneShots, DeleteSlideTakesTheCurrentSlideWithItsNotesInOneUndoStep)
{
    EXPECT_FALSE(enabled(SID_DELETE_PAGE)); // the only slide stays
    maDoc.InsertNewSlide(0);
    maDoc.InsertNewSlide(1);
    ASSERT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 3);
    // The pages are remembered by pointer, so the checks can tell which page went and which moved
    // up, not merely how many are left.
    QdPage* pFirst = maDoc.GetQdPage(0, PK_STANDARD);
    QdPage* pSecond = maDoc.GetQdPage(1, PK_STANDARD);
    QdPage* pSecondNotes = maDoc.GetQdPage(1, PK_NOTES);
    QdPage* pThird = maDoc.GetQdPage(2, PK_STANDARD);
    // The middle slide is deleted, so there is a neighbour on each side that must survive.
    mpShell->SwitchPage(1);
    ASSERT_TRUE(enabled(SID_DELETE_PAGE));
    const size_t nUndo = maUndoManager.GetUndoActionCount();
    exec(SID_DELETE_PAGE);
    ASSERT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 2);
    EXPECT_EQ(maDoc.GetQdPageCount(PK_NOTES), 2);
    EXPECT_EQ(maDoc.GetQdPage(0, PK_STANDARD), pFirst);
    EXPECT_EQ(maDoc.GetQdPage(1, PK_STANDARD), pThird);
    // The deleted page is only compared by address here; its contents must not be read while it is
    // out of the document.
    EXPECT_NE(mpShell->GetActualPage(), pSecond);
    ASSERT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);
    maUndoManager.Undo();
    ASSERT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 3);
    // Undo puts back the same page objects, not copies, for the slide as well as for its notes.
    EXPECT_EQ(maDoc.GetQdPage(1, PK_STANDARD), pSecond);
    EXPECT_EQ(maDoc.GetQdPage(1, PK_NOTES), pSecondNotes);

    // Masters are not deleted this way.
    exec(SID_SLIDE_MASTERPAGE);
    EXPECT_FALSE(enabled(SID_DELETE_PAGE));
}

TEST_F(DrawOneShots, RenameSlideAsksForTheNameAndKeepsItWhenNoOtherPageHasIt)
{
    maDoc.InsertNewSlide(0);
    // The first slide gets a known name, so that the last attempt below can run into a name
    // already taken.
    maDoc.GetQdPage(0, PK_STANDARD)->SetName(rtl::OUString(u"Opening"));
    mpShell->SwitchPage(1);
    // Queues the answer for the next dialog: it types the name and closes with the given result.
    // The inner function runs only later, inside the command, when answer has already returned, so
    // it captures by value.
    const auto answer = [](const char16_t* pName, sal_uInt16 nResult)
    {
        DialogScript::Push(
            [pName, nResult](Dialog& rDialog)
            {
                rDialog.GetControl<Edit>(QvxNameDialog::ED_NAME)->SetText(pName);
                rDialog.EndDialog(nResult);
            });
    };
    // Tab ids count from 1, so 2 is the second slide. Its text is read before the renaming and has
    // to be the name the dialog offers.
    const rtl::OUString aShown = mpShell->GetPageTabControl()->GetPageText(2);
    rtl::OUString aOffered;
    // The reference to aOffered is good because the dialog runs inside the exec below, while the
    // variable still exists.
    DialogScript::Push(
        [&aOffered](Dialog& rDialog)
        {
            Edit* pEdit = rDialog.GetControl<Edit>(QvxNameDialog::ED_NAME);
            aOffered = pEdit->GetText();
            pEdit->SetText(rtl::OUString(u"Plans"));
            rDialog.EndDialog(RET_OK);
        });
    exec(SID_RENAMEPAGE);
    EXPECT_EQ(aOffered, aShown);
    // An answer still waiting would mean that no dialog had opened, and the checks after this
    // would say nothing about it.
    EXPECT_FALSE(DialogScript::HasPending());
    ASSERT_FALSE(DialogScript::GetShown().empty());
    EXPECT_EQ(DialogScript::GetShown().back(), u"Rename Slide");
    EXPECT_EQ(maDoc.GetQdPage(1, PK_STANDARD)->GetRealName(), u"Plans");
    EXPECT_EQ(mpShell->GetPageTabControl()->GetPageText(2), u"Plans");
    // Cancelled, or the name of another slide: nothing changes.
    answer(u"Other", RET_CANCEL);
    exec(SID_RENAMEPAGE);
    answer(u"Opening", RET_OK);
    exec(SID_RENAMEPAGE);
    EXPECT_EQ(maDoc.GetQdPage(1, PK_STANDARD)->GetRealName(), u"Plans");

    // No answer is queued for this one: the name is edited directly on the tab, without a dialog.
    exec(SID_RENAMEPAGE_QUICK);
    EXPECT_TRUE(mpShell->GetPageTabControl()->IsInEditMode());
}
} // namespace

namespace
{
TEST_F(DrawOneShots, CloseObjectClosesAndReopensTheMarkedPathInOneUndoStepEach)
{
    // Three corners are enough for an area, so the path can be closed; as OBJ_PLIN it starts out
    // open.
    Polygon aOpen;
    for (const Point& r : {Point(1000, 1000), Point(4000, 1000), Point(2500, 3000)})
        aOpen.Insert(POLY_APPEND, r);
    auto* pPath = add(new QdrPathObj(OBJ_PLIN, PolyPolygon(aOpen)));
    ASSERT_FALSE(pPath->IsClosedObj());
    const size_t nUndo = maUndoManager.GetUndoActionCount();
    exec(27109);
    EXPECT_TRUE(pPath->IsClosedObj());
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);
    // The same slot works both ways, depending on whether the marked path is closed at that
    // moment.
    exec(27109);
    EXPECT_FALSE(pPath->IsClosedObj());
    // The steps come back in reverse: the first Undo takes back the reopening, so the path is
    // closed again, and the second takes back the closing.
    maUndoManager.Undo();
    EXPECT_TRUE(pPath->IsClosedObj());
    maUndoManager.Undo();
    EXPECT_FALSE(pPath->IsClosedObj());
    // The animation and transition panels are always offered.
    for (const sal_uInt16 nPanel : {27328, 27334, 27335})
        EXPECT_TRUE(enabled(nPanel)) << nPanel;
}
} // namespace

namespace
{
TEST_F(DrawOneShots, AssignLayoutGivesTheNamedSlideTheLayoutOnlyWithBothArguments)
{
    maDoc.InsertNewSlide(0);
    // The slide starts with another layout than the one assigned later, so that both the refused
    // and the accepted call can be told by the result.
    maDoc.GetQdPage(1, PK_STANDARD)->SetAutoLayout(AUTOLAYOUT_TITLE);
    // The page argument counts from 0, so 1 means the second slide, the one read back through
    // GetQdPage(1).
    const QfxUInt32Item aPage(27212, 1), aLayout(27226, AUTOLAYOUT_TITLE_CONTENT);
    exec(27435, {&aLayout});
    EXPECT_EQ(maDoc.GetQdPage(1, PK_STANDARD)->GetAutoLayout(), AUTOLAYOUT_TITLE);
    exec(27435, {&aPage, &aLayout});
    EXPECT_EQ(maDoc.GetQdPage(1, PK_STANDARD)->GetAutoLayout(), AUTOLAYOUT_TITLE_CONTENT);
    // The layout is more than a stored value: the slide also has the outline placeholder that
    // belongs to it.
    EXPECT_NE(maDoc.GetQdPage(1, PK_STANDARD)->GetPresObj(PRESOBJ_OUTLINE), nullptr);
}
} // namespace
