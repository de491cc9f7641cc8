// The extrusion and fontwork bars: their commands on the marked custom shapes' geometry and
// text attributes, each one undo step, their states, and the extrusion as the painter shows it.
#include <shapekit/extrusionbar.hxx>
#include <shapekit/extrusiondlg.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xsecondaryfillitem.hxx>

#include <appframe/bindings.hxx>
#include <appframe/request.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/field.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <uitools/undo.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using rtl::OUString;

namespace
{
// The string is copied out of the temporary UTF-8 buffer before that buffer ends with the
// statement, so the result can be kept, compared with literals and printed by gtest.
std::string str(const OUString& s)
{
    return s.toUtf8().getStr();
}

// One model with one page, shown in one view, with an undo manager attached. The helpers send
// requests and state queries to the bars the way a command would arrive, so the tests read results
// from the shape's geometry, the reported state and the undo stack.
struct ExtrusionBarTest : ::testing::Test
{
    void SetUp() override
    {
        maModel.SetQdrUndoManager(&maUndo);
        mpPage = maModel.AllocPage(false);
        mpPage->SetSize(Size(28000, 21000));
        maModel.InsertPage(mpPage);
        mpView = std::make_unique<QdrView>(&maModel);
        mpPageView = mpView->ShowQdrPage(mpPage);
    }
    // The order matters: the view goes first because it was built on the model, then the recorded
    // undo actions are dropped while the model and its shapes still exist, and only then is the
    // manager detached.
    void TearDown() override
    {
        mpView.reset();
        maUndo.Clear();
        maModel.SetQdrUndoManager(nullptr);
    }

    // The geometry is complete before the shape is inserted. Setting draw:text-path is what makes
    // the bars treat the shape as fontwork. The page takes the shape over, so tests use the
    // returned pointer without deleting it.
    QdrObjCustomShape* addShape(const Rectangle& rRect, const char* pType, bool bFontwork = false)
    {
        auto* pShape = new QdrObjCustomShape(rRect);
        QdrCustomShapeGeometry aGeo;
        aGeo.Set(u"draw:type", OUString::createFromAscii(pType));
        if (bFontwork)
            aGeo.Set(u"draw:text-path", u"true");
        pShape->SetGeometry(aGeo);
        mpPage->InsertObject(pShape);
        return pShape;
    }

    // A property that is not set reads as an empty string, which is how the tests tell "taken back
    // by undo" from an explicit "false".
    std::string geo(const QdrObjCustomShape& r, const char* pName) const
    {
        return str(r.GetGeometry().Get(OUString::createFromAscii(pName)));
    }

    /** Runs the command (with its argument, if any) on the extrusion bar or the fontwork bar. */
    bool run(sal_uInt16 nSlot, const QfxPoolItem* pArg = nullptr, bool bFontwork = false)
    {
        // The set covers a single id, so it must be ranged by the argument's own id, which can
        // differ from the slot: 10976 is sent with a depth item of id 10970 and also with a unit
        // item of id 12008.
        const sal_uInt16 nWhich = pArg ? pArg->Which() : nSlot;
        QfxItemSet aArgs(maModel.GetItemPool(), nWhich, nWhich);
        if (pArg)
            aArgs.Put(*pArg);
        QfxRequest aReq(nSlot, QFX_CALLMODE_SYNCHRON, aArgs);
        if (bFontwork)
            qvx::FontworkBar::execute(mpView.get(), aReq, maBindings);
        else
            qvx::ExtrusionBar::execute(mpView.get(), aReq, maBindings);
        // Done is the bar's report that it carried the command out. Refused arguments, disabled
        // commands and cancelled dialogs all come back as false.
        return aReq.IsDone();
    }

    /** The state of a command: "disabled", "invalid" (the shapes differ), or the value. */
    std::string state(sal_uInt16 nSlot, bool bFontwork = false)
    {
        QfxItemSet aSet(maModel.GetItemPool(), nSlot, nSlot);
        if (bFontwork)
            qvx::FontworkBar::getState(mpView.get(), aSet);
        else
            qvx::ExtrusionBar::getState(mpView.get(), aSet);
        const QfxPoolItem* pItem = nullptr;
        // The bar answers by disabling, invalidating or putting an item into the set. If it does
        // none of these the default branch gives "enabled", the answer for commands without a
        // value such as 10961.
        switch (aSet.GetItemState(nSlot, false, &pItem))
        {
        case QFX_ITEM_DISABLED:
            return "disabled";
        case QFX_ITEM_DONTCARE:
            return "invalid";
        case QFX_ITEM_SET:
            break;
        default:
            return "enabled";
        }
        if (const auto* p = dynamic_cast<const QfxBoolItem*>(pItem))
            return p->GetValue() ? "true" : "false";
        if (const auto* p = dynamic_cast<const QfxInt32Item*>(pItem))
            return std::to_string(p->GetValue());
        // The fraction is cut off, so a depth of 1270.0 reads "1270".
        if (const auto* p = dynamic_cast<const QvxDoubleItem*>(pItem))
            return std::to_string(long(p->GetValue()));
        if (const auto* p = dynamic_cast<const QfxStringItem*>(pItem))
            return str(p->GetValue());
        // An item type without a branch above shows up as a failed comparison rather than passing
        // unnoticed.
        return "?";
    }

    // Members are destroyed in reverse order, so the undo manager outlives the model declared
    // after it. TearDown therefore has to empty it first.
    QfxUndoManager maUndo;
    QdrModel maModel;
    QdrPage* mpPage = nullptr;
    std::unique_ptr<QdrView> mpView;
    QdrPageView* mpPageView = nullptr;
    QfxBindings maBindings;
};

// Follows the on/off switch through a mixed selection and back through undo.
TEST_F(ExtrusionBarTest, TheSwitchExtrudesTheMarkedCustomShapesAndUndoTakesItBack)
{
    QdrObjCustomShape* pA = addShape(Rectangle(Point(1000, 1000), Size(4000, 3000)), "rectangle");
    QdrObjCustomShape* pB = addShape(Rectangle(Point(8000, 1000), Size(4000, 3000)), "ellipse");
    // The control object: it is not a custom shape, so marking it must not bring the bar to life.
    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 8000), Size(2000, 2000)));
    mpPage->InsertObject(pRect);

    // Nothing marked, or only a plain rectangle: the bar is dead.
    EXPECT_EQ(state(10960), "disabled");
    EXPECT_FALSE(qvx::checkForSelectedCustomShapes(mpView.get(), false));
    mpView->MarkObj(pRect, mpPageView);
    EXPECT_EQ(state(10960), "disabled");
    EXPECT_FALSE(run(10960));

    // Marking adds to the selection, so the plain rectangle stays marked from here on and the
    // commands have to pass over it.
    mpView->MarkObj(pA, mpPageView);
    mpView->MarkObj(pB, mpPageView);
    EXPECT_TRUE(qvx::checkForSelectedCustomShapes(mpView.get(), false));
    // With true as second argument the check asks for an extruded shape, not just for any custom
    // shape.
    EXPECT_FALSE(qvx::checkForSelectedCustomShapes(mpView.get(), true));
    EXPECT_EQ(state(10960), "false");
    EXPECT_EQ(state(10961), "disabled"); // tilting needs an extruded shape

    // Two shapes are about to change, yet the count may grow by one only.
    const sal_uInt16 nBefore = maUndo.GetUndoActionCount();
    EXPECT_TRUE(run(10960));
    EXPECT_EQ(geo(*pA, "draw:extrusion"), "true");
    EXPECT_EQ(geo(*pB, "draw:extrusion"), "true");
    EXPECT_EQ(maUndo.GetUndoActionCount(), nBefore + 1);
    EXPECT_EQ(str(maUndo.GetUndoActionComment()), "Extrusion On/Off");
    EXPECT_TRUE(qvx::checkForSelectedCustomShapes(mpView.get(), true));
    EXPECT_EQ(state(10960), "true");
    EXPECT_EQ(state(10961), "enabled");

    // One shape switched off by hand: the switch turns both on again rather than off.
    QdrCustomShapeGeometry aGeo = pB->GetGeometry();
    aGeo.Set(u"draw:extrusion", u"false");
    // This goes past the bar and the undo manager, so it adds no step of its own to the three runs
    // undone below.
    pB->SetGeometry(aGeo);
    EXPECT_EQ(state(10960), "false");
    EXPECT_TRUE(run(10960));
    EXPECT_EQ(geo(*pB, "draw:extrusion"), "true");
    EXPECT_TRUE(run(10960));
    EXPECT_EQ(geo(*pA, "draw:extrusion"), "false");
    EXPECT_EQ(geo(*pB, "draw:extrusion"), "false");

    // The three runs unwind in turn: the first undo brings back both on, the second the mixed
    // state with only pA on, the third the geometry without the property at all, hence "" and not
    // "false".
    maUndo.Undo();
    EXPECT_EQ(geo(*pA, "draw:extrusion"), "true");
    maUndo.Undo();
    maUndo.Undo();
    EXPECT_EQ(geo(*pA, "draw:extrusion"), "");
    EXPECT_EQ(geo(*pB, "draw:extrusion"), "");
    EXPECT_EQ(geo(*pA, "draw:type"), "rectangle");
    // Undoing the geometry keeps the frame where it was.
    EXPECT_EQ(pA->GetLogicRect(), Rectangle(Point(1000, 1000), Size(4000, 3000)));
}

// Runs a table of commands on one shape, checking for each the property written, the single undo
// step and the value read back.
TEST_F(ExtrusionBarTest, EachCommandWritesItsGeometryAndTheStateReadsItBack)
{
    QdrObjCustomShape* pShape = addShape(Rectangle(Point(1000, 1000), Size(4000, 3000)), "star5");
    mpView->MarkObj(pShape, mpPageView);
    // The switch and the 20 cases make 21 steps. At a lower limit the oldest step would be dropped
    // for each new one and the count would no longer grow by one.
    maUndo.SetMaxUndoActionCount(100); // one step for each case
    ASSERT_TRUE(run(10960));

    // The file format's defaults: 1.27 cm deep, parallel, skewed down to the left, matte,
    // the normal light from the right.
    EXPECT_EQ(state(10970), "1270");
    EXPECT_EQ(state(10972), "1");
    // Directions are numbered row by row over a three by three grid: 2 is up right, 4 the middle,
    // 6 down left and 8 down right.
    EXPECT_EQ(state(10971), "6");
    EXPECT_EQ(state(10975), "1");
    EXPECT_EQ(state(10974), "1");
    EXPECT_EQ(state(10973), "5");

    // One command with its expected outcome. A null pArg sends the command without a value, and a
    // null pState skips the read-back for commands that have none.
    struct Case
    {
        sal_uInt16 nSlot;
        // Owning the item makes a case movable but not copyable, so the loop has to take the cases
        // by reference.
        std::unique_ptr<QfxPoolItem> pArg;
        const char* pProperty;
        const char* pValue;
        const char* pState;
    };
    // The cases build on each other and cannot be reordered freely. Tilts add up in steps of 5
    // degrees: "-5 0", "-5 -5", "0 -5", "0 0". A direction is written as a skew in parallel
    // projection but as a viewpoint in perspective, so direction 0 stands between the two
    // projection cases. Depths are sent in 1/100 mm: 2500 becomes "2.5cm 0". The surfaces run 0,
    // 3, 2, 1, so each state must not be coloured by what the one before left behind.
    Case aCases[] = {
        {10961, nullptr, "draw:extrusion-rotation-angle", "-5 0", nullptr},
        {10963, nullptr, "draw:extrusion-rotation-angle", "-5 -5", nullptr},
        {10962, nullptr, "draw:extrusion-rotation-angle", "0 -5", nullptr},
        {10964, nullptr, "draw:extrusion-rotation-angle", "0 0", nullptr},
        {10970, std::make_unique<QvxDoubleItem>(10970, 2500.0), "draw:extrusion-depth", "2.5cm 0",
         "2500"},
        {10976, std::make_unique<QvxDoubleItem>(10970, 500.0), "draw:extrusion-depth", "0.5cm 0",
         "500"},
        {10971, std::make_unique<QfxInt32Item>(10971, 2), "draw:extrusion-skew", "50 45", "2"},
        {10971, std::make_unique<QfxInt32Item>(10971, 4), "draw:extrusion-skew", "0 -135", "4"},
        {10971, std::make_unique<QfxInt32Item>(10971, 7), "draw:extrusion-skew", "50 -90", "7"},
        {10972, std::make_unique<QfxInt32Item>(10972, 0), "dr3d:projection", "perspective", "0"},
        {10971, std::make_unique<QfxInt32Item>(10971, 0), "draw:extrusion-viewpoint",
         "-3.5cm 3.5cm 25cm", "0"},
        {10972, std::make_unique<QfxInt32Item>(10972, 1), "dr3d:projection", "parallel", "1"},
        {10973, std::make_unique<QfxInt32Item>(10973, 1), "draw:extrusion-first-light-direction",
         "(0 5 1)", "1"},
        {10973, std::make_unique<QfxInt32Item>(10973, 4), "draw:extrusion-first-light-direction",
         "(0 0 10)", "4"},
        {10974, std::make_unique<QfxInt32Item>(10974, 0), "draw:extrusion-first-light-level",
         "100%", "0"},
        {10974, std::make_unique<QfxInt32Item>(10974, 2), "draw:extrusion-first-light-level", "33%",
         "2"},
        {10975, std::make_unique<QfxInt32Item>(10975, 0), "dr3d:shade-mode", "draft", "0"},
        {10975, std::make_unique<QfxInt32Item>(10975, 3), "draw:extrusion-metal", "true", "3"},
        {10975, std::make_unique<QfxInt32Item>(10975, 2), "draw:extrusion-specularity", "80%", "2"},
        {10975, std::make_unique<QfxInt32Item>(10975, 1), "draw:extrusion-specularity", "0%", "1"},
    };
    for (const Case& c : aCases)
    {
        const sal_uInt16 nBefore = maUndo.GetUndoActionCount();
        EXPECT_TRUE(run(c.nSlot, c.pArg.get())) << c.nSlot;
        EXPECT_EQ(geo(*pShape, c.pProperty), c.pValue) << c.nSlot;
        EXPECT_EQ(maUndo.GetUndoActionCount(), nBefore + 1) << c.nSlot;
        // The state reads the value from the command's slot, the depth dialog's from the depth.
        if (c.pState)
        {
            EXPECT_EQ(state(c.nSlot == 10976 ? 10970 : c.nSlot), c.pState) << c.nSlot;
        }
    }
    // Twenty edits of single properties must leave the rest of the geometry alone.
    EXPECT_EQ(geo(*pShape, "draw:type"), "star5");
}

// Each refused request must leave both the geometry and the undo stack as they were.
TEST_F(ExtrusionBarTest, BadArgumentsChangeNothing)
{
    QdrObjCustomShape* pShape = addShape(Rectangle(Point(1000, 1000), Size(4000, 3000)), "ring");
    mpView->MarkObj(pShape, mpPageView);
    // Extruded first, so that a refusal below comes from the argument and not from a disabled
    // command.
    ASSERT_TRUE(run(10960));
    const QdrCustomShapeGeometry aBefore = pShape->GetGeometry();
    const sal_uInt16 nBefore = maUndo.GetUndoActionCount();
    // A depth of 2e7 in 1/100 mm is 200 m. NaN is a case of its own because every ordered
    // comparison with it is false, so a plain "below minimum or above maximum" test would let it
    // through.
    const QvxDoubleItem aNegative(10970, -1.0), aNan(10970, std::nan("")), aDeep(10970, 2e7);
    // Most of these lie one past the end of their range: directions end at 8, projections at 1,
    // intensities at 2 and surfaces at 3.
    const QfxInt32Item aFarDirection(10971, 9), aLowDirection(10971, -1), aProjection(10972, 2),
        aIntensity(10974, 3), aSurface(10975, 4), aLight(10973, 12);
    // The right id with the wrong item class: the bar has to check the type before it reads a
    // number from the item.
    const QfxStringItem aWrongType(10971, u"2");
    // The entries with nullptr send a command that needs a value without one.
    const std::pair<sal_uInt16, const QfxPoolItem*> aCases[] = {
        {10970, &aNegative},  {10970, &aDeep},         {10970, &aNan},
        {10970, nullptr},     {10971, &aFarDirection}, {10971, &aLowDirection},
        {10971, &aWrongType}, {10972, &aProjection},   {10974, &aIntensity},
        {10975, &aSurface},   {10973, &aLight},        {10965, nullptr},
        {10969, nullptr},
    };
    for (const auto& [nSlot, pArg] : aCases)
        EXPECT_FALSE(run(nSlot, pArg)) << nSlot;
    EXPECT_EQ(pShape->GetGeometry(), aBefore);
    EXPECT_EQ(maUndo.GetUndoActionCount(), nBefore);

    // Shapes that disagree leave the state open.
    QdrObjCustomShape* pOther = addShape(Rectangle(Point(8000, 1000), Size(4000, 3000)), "ring");
    mpView->MarkObj(pOther, mpPageView);
    // pShape is extruded and pOther is not, so the switch turns both on. Both then have the
    // default depth and the state is a single value.
    ASSERT_TRUE(run(10960));
    EXPECT_EQ(state(10970), "1270");
    mpView->UnmarkAllObj();
    mpView->MarkObj(pOther, mpPageView);
    const QvxDoubleItem aDepth(10970, 3000.0);
    // Only pOther is marked here, so it alone goes to 3000. With pShape marked again at 1270 there
    // is no common value to report.
    ASSERT_TRUE(run(10970, &aDepth));
    mpView->MarkObj(pShape, mpPageView);
    EXPECT_EQ(state(10970), "invalid");
}

// Runs the fontwork commands on a selection that also holds an ordinary custom shape, then takes
// everything back step by step.
TEST_F(ExtrusionBarTest, TheFontworkBarChangesTypeHeightsAlignmentSpacingAndKerning)
{
    QdrObjCustomShape* pText =
        addShape(Rectangle(Point(1000, 1000), Size(8000, 2000)), "fontwork-wave", true);
    QdrObjCustomShape* pPlain = addShape(Rectangle(Point(1000, 5000), Size(2000, 2000)), "ring");
    mpView->MarkObj(pPlain, mpPageView);
    sal_uInt32 nStatus = 0;
    EXPECT_FALSE(qvx::checkForSelectedFontWork(mpView.get(), nStatus));
    EXPECT_EQ(state(10979, true), "disabled");
    const QfxStringItem aType(10979, u"fontwork-arch-up-curve");
    EXPECT_FALSE(run(10979, &aType, true));
    EXPECT_EQ(geo(*pPlain, "draw:type"), "ring");

    // The ring stays marked, yet the state below is "fontwork-wave" and not "invalid": shapes that
    // are not fontwork do not count towards it.
    mpView->MarkObj(pText, mpPageView);
    EXPECT_TRUE(qvx::checkForSelectedFontWork(mpView.get(), nStatus));
    EXPECT_EQ(state(10979, true), "fontwork-wave");
    EXPECT_EQ(state(10980, true), "false");
    EXPECT_EQ(state(10984, true), "0");
    EXPECT_EQ(state(10985, true), "100");
    EXPECT_EQ(state(10986, true), "false");
    EXPECT_EQ(state(10977, true), "disabled"); // no gallery

    EXPECT_TRUE(run(10979, &aType, true));
    EXPECT_EQ(geo(*pText, "draw:type"), "fontwork-arch-up-curve");
    EXPECT_EQ(geo(*pPlain, "draw:type"), "ring"); // only fontwork takes the fontwork type
    EXPECT_EQ(state(10979, true), "fontwork-arch-up-curve");
    EXPECT_TRUE(run(10980, nullptr, true));
    EXPECT_EQ(geo(*pText, "draw:text-path-same-letter-heights"), "true");
    EXPECT_EQ(state(10980, true), "true");

    // The number sent, and the two text attributes it is expected to turn into.
    struct Alignment
    {
        sal_Int32 nValue;
        QvxAdjust eAdjust;
        QdrFitToSizeType eFit;
    };
    // Values 3 and 4 share the block adjustment and differ only in the fit-to-size item, so the
    // state has to read both attributes. Running 4 before 2 and 3 also shows that the fit is set
    // back to none when another alignment follows.
    for (const Alignment& a : {Alignment{1, QVX_ADJUST_CENTER, QDRTEXTFIT_NONE},
                               Alignment{4, QVX_ADJUST_BLOCK, QDRTEXTFIT_ALLLINES},
                               Alignment{2, QVX_ADJUST_RIGHT, QDRTEXTFIT_NONE},
                               Alignment{3, QVX_ADJUST_BLOCK, QDRTEXTFIT_NONE}})
    {
        const QfxInt32Item aArg(10984, a.nValue);
        EXPECT_TRUE(run(10984, &aArg, true)) << a.nValue;
        const QfxItemSet& rSet = pText->GetMergedItemSet();
        EXPECT_EQ(static_cast<const QvxAdjustItem&>(rSet.Get(EE_PARA_JUST)).GetAdjust(), a.eAdjust);
        EXPECT_EQ(static_cast<const QdrTextFitToSizeTypeItem&>(rSet.Get(QDRATTR_TEXT_FITTOSIZE))
                      .GetValue(),
                  a.eFit);
        EXPECT_EQ(state(10984, true), std::to_string(a.nValue));
    }
    // The values run from 0, the starting state, to 4, so 5 is the first one out of range.
    const QfxInt32Item aBadAlignment(10984, 5);
    EXPECT_FALSE(run(10984, &aBadAlignment, true));

    const QfxInt32Item aLoose(10985, 120), aZero(10985, 0);
    EXPECT_TRUE(run(10985, &aLoose, true));
    EXPECT_EQ(state(10985, true), "120");
    // A spacing of zero percent is refused, and the 120 set before stays in place without a new
    // undo step.
    EXPECT_FALSE(run(10985, &aZero, true));
    const QfxInt32Item aTight(10985, 90);
    EXPECT_TRUE(run(11054, &aTight, true)); // the dialog's command with its value
    EXPECT_EQ(state(10985, true), "90");
    EXPECT_TRUE(run(10986, nullptr, true));
    EXPECT_EQ(state(10986, true), "true");

    // Each was one undo step: back to the start, type and all.
    for (int i = 0; i < 9; ++i)
        maUndo.Undo();
    // Nine steps were recorded: type, letter heights, four alignments, two spacings and kerning.
    // Had a refused command added one as well, nine undos would stop short of the first type.
    EXPECT_EQ(geo(*pText, "draw:type"), "fontwork-wave");
    EXPECT_EQ(geo(*pText, "draw:text-path-same-letter-heights"), "");
    EXPECT_EQ(state(10984, true), "0");
    EXPECT_EQ(state(10985, true), "100");
    EXPECT_EQ(state(10986, true), "false");
}

// A colour command changes two places, a flag in the geometry and the secondary fill colour among
// the attributes, and both must travel together through undo.
TEST_F(ExtrusionBarTest, TheColourCommandGivesTheSidesTheirOwnColourInOneUndoStep)
{
    QdrObjCustomShape* pShape = addShape(Rectangle(Point(1000, 1000), Size(4000, 3000)), "cube");
    pShape->SetMergedItem(XFillColorItem(OUString(), Color(0x00, 0x80, 0xFF)));
    mpView->MarkObj(pShape, mpPageView);
    // The item carries the command's id 10969, because that is where the bar looks for its
    // argument.
    const QvxColorItem aRed(Color(0xC0, 0x00, 0x00), 10969);
    EXPECT_FALSE(run(10969, &aRed)); // not extruded yet
    ASSERT_TRUE(run(10960));
    // Until a colour is given the sides take the fill colour.
    EXPECT_EQ(qvx::GetExtrusionColor(*pShape), Color(0x00, 0x80, 0xFF));

    const sal_uInt16 nBefore = maUndo.GetUndoActionCount();
    EXPECT_TRUE(run(10969, &aRed));
    EXPECT_EQ(geo(*pShape, "draw:extrusion-color"), "true");
    EXPECT_EQ(
        static_cast<const XSecondaryFillColorItem&>(pShape->GetMergedItem(XATTR_SECONDARYFILLCOLOR))
            .GetColorValue(),
        Color(0xC0, 0x00, 0x00));
    // The flag and the colour item were both written, but as one step.
    EXPECT_EQ(maUndo.GetUndoActionCount(), nBefore + 1);
    // The set is queried directly because state() has no branch for colour items.
    QfxItemSet aSet(maModel.GetItemPool(), 10969, 10969);
    qvx::ExtrusionBar::getState(mpView.get(), aSet);
    const auto* pState = dynamic_cast<const QvxColorItem*>(aSet.GetItem(10969));
    ASSERT_NE(pState, nullptr);
    EXPECT_EQ(pState->GetValue(), Color(0xC0, 0x00, 0x00));

    // One undo removes the flag too, and without it the side colour falls back to the fill colour.
    maUndo.Undo();
    EXPECT_EQ(geo(*pShape, "draw:extrusion-color"), "");
    EXPECT_EQ(qvx::GetExtrusionColor(*pShape), Color(0x00, 0x80, 0xFF));
}

// Drives the depth and spacing dialogs through scripted answers, accepted and cancelled.
TEST_F(ExtrusionBarTest, TheDialogCommandsAskForTheValueWithoutOne)
{
    // One shape that is both fontwork and extruded, so both bars accept it.
    QdrObjCustomShape* pShape =
        addShape(Rectangle(Point(1000, 1000), Size(8000, 2000)), "fontwork-wave", true);
    mpView->MarkObj(pShape, mpPageView);
    ASSERT_TRUE(run(10960));
    // Clears answers left over in the script, which would otherwise be given to the wrong dialog.
    DialogScript::Reset();
    // The value typed in the unit the request names: 0.5 inch; the field showed the depth.
    std::string aShown;
    // The answer is queued before the command because the dialog opens and closes inside run().
    // Capturing aShown by reference works since that call happens while this function is still
    // active.
    DialogScript::Push(
        [&aShown](Dialog& rDialog)
        {
            auto* pField = rDialog.GetControl<MetricField>(qvx::ExtrusionDepthDialog::MTR_DEPTH);
            aShown = str(pField->GetText());
            const std::string aPath = ::testing::TempDir() + "quor_extrusion_depth_dialog.png";
            EXPECT_TRUE(RenderWindowToPNG(rDialog, OUString::createFromAscii(aPath.c_str())));
            pField->SetText(u"0.5");
            // Turns the typed text into the field's value before OK is clicked.
            pField->Reformat();
            rDialog.GetControl<OKButton>(qvx::ExtrusionDepthDialog::BTN_OK)->Click();
        });
    // This item gives the unit and not a depth, so the dialog still has to ask.
    const QfxUInt16Item aInch(12008, FUNIT_INCH);
    EXPECT_TRUE(run(10976, &aInch));
    // The default depth of 1270 in 1/100 mm divided by 2540 per inch is 0.50.
    EXPECT_EQ(aShown, "0.50 \"");
    // The typed 0.5 inch is converted back: 0.5 times 2.54 cm is 1.27 cm.
    EXPECT_EQ(geo(*pShape, "draw:extrusion-depth"), "1.27cm 0");

    // Cancelled: nothing changes and no undo step comes.
    const sal_uInt16 nBefore = maUndo.GetUndoActionCount();
    DialogScript::PushResult(RET_CANCEL);
    EXPECT_FALSE(run(10976));
    DialogScript::PushResult(RET_CANCEL);
    EXPECT_FALSE(run(11054, nullptr, true));
    EXPECT_EQ(maUndo.GetUndoActionCount(), nBefore);

    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto* pField =
                rDialog.GetControl<MetricField>(qvx::FontworkCharacterSpacingDialog::MTR_SPACING);
            // The field opens with the shape's current spacing, here still the default of 100
            // percent.
            EXPECT_EQ(pField->GetValue(), 100);
            pField->SetText(u"150");
            pField->Reformat();
            rDialog.GetControl<OKButton>(qvx::FontworkCharacterSpacingDialog::BTN_OK)->Click();
        });
    EXPECT_TRUE(run(11054, nullptr, true));
    EXPECT_EQ(state(10985, true), "150");
    // All four scripted answers were used, so none of the commands skipped its dialog.
    EXPECT_FALSE(DialogScript::HasPending());
    DialogScript::Reset();
}

// Paints the page on white into an 8 cm square picture and keeps it for a person to look at.
struct Picture
{
    Picture(const QdrPage& rPage, const char* pName)
    {
        maDev.SetOutputSizePixel(Size(300, 300));
        maDev.SetFillColor(Color(COL_WHITE));
        // No line colour means no outline around the white background.
        maDev.SetLineColor();
        maDev.DrawRect(Rectangle(Point(0, 0), Size(300, 300)));
        // Set after the background, which is drawn in pixels. From here on the device takes page
        // coordinates.
        maDev.SetMapMode(MapMode(MAP_100TH_MM));
        QdrPaintPage(maDev, rPage, Rectangle());
        // With mapping off, the point and size given to GetBitmap count as pixels again.
        maDev.EnableMapMode(false);
        maBmp = maDev.GetBitmap(Point(0, 0), Size(300, 300));
        const std::string aPath = ::testing::TempDir() + "quor_extrusion_" + pName + ".png";
        EXPECT_TRUE(WriteBitmapToPNG(maBmp, OUString::createFromAscii(aPath.c_str())));
    }
    /** The colour at a point of the page (1/100 mm). */
    Color at(long nX, long nY)
    {
        // The device's own mapping is off by now, so the map mode is passed in. 300 pixels cover 8
        // cm, so 4000 lands near pixel 150. Points beyond about 8000 would lie outside the bitmap.
        const Point aPixel = maDev.LogicToPixel(Point(nX, nY), MapMode(MAP_100TH_MM));
        Bitmap::ScopedReadAccess pAcc(maBmp);
        // The accessor takes the row first, then the column.
        const BitmapColor c = pAcc->GetColor(aPixel.Y(), aPixel.X());
        return Color(c.GetRed(), c.GetGreen(), c.GetBlue());
    }
    VirtualDevice maDev;
    Bitmap maBmp;
};

// Samples single points of the painted page to see on which side of the square the body appears as
// direction, surface, projection, colour and rotation change.
TEST_F(ExtrusionBarTest, TheExtrudedShapeShowsItsSidesWhereTheDepthGoes)
{
    // A 3 cm square from 2.5 cm to 5.5 cm.
    QdrObjCustomShape* pShape =
        addShape(Rectangle(Point(2500, 2500), Size(3000, 3000)), "rectangle");
    pShape->SetMergedItem(XFillColorItem(OUString(), Color(0x00, 0x80, 0xFF)));
    mpView->MarkObj(pShape, mpPageView);
    const Color aWhite(COL_WHITE), aFace(0x00, 0x80, 0xFF);
    // Below left and above right of the square.
    const Point aBelowLeft(2300, 5900), aAboveRight(5900, 2300);

    // The baseline: the sampled corner is white without extrusion, so a colour found there later
    // comes from the sides.
    Picture aFlat(*mpPage, "off");
    EXPECT_EQ(aFlat.at(aBelowLeft.X(), aBelowLeft.Y()), aWhite);

    ASSERT_TRUE(run(10960));
    const QvxDoubleItem aDepth(10970, 2000.0);
    ASSERT_TRUE(run(10970, &aDepth));
    // Skewed by half the depth down to the left: the sides there in a shade of the fill, the
    // opposite corner white, the face in its colour.
    Picture aParallel(*mpPage, "parallel");
    // Half of the 2000 depth is a shift of 1000 along the diagonal, about 707 each way. The back
    // face therefore reaches x 1793 and y 6207, and the point at 2300, 5900 lies on the sides
    // between the two faces.
    const Color aSide = aParallel.at(aBelowLeft.X(), aBelowLeft.Y());
    EXPECT_NE(aSide, aWhite);
    EXPECT_NE(aSide, aFace);
    // Shading darkens or lightens the fill but keeps its hue, so blue still outweighs red.
    EXPECT_GT(aSide.GetBlue(), aSide.GetRed());
    EXPECT_EQ(aParallel.at(aAboveRight.X(), aAboveRight.Y()), aWhite);
    EXPECT_EQ(aParallel.at(4000, 4000), aFace);

    const QfxInt32Item aUpRight(10971, 2);
    ASSERT_TRUE(run(10971, &aUpRight));
    Picture aTurned(*mpPage, "upright");
    EXPECT_EQ(aTurned.at(aBelowLeft.X(), aBelowLeft.Y()), aWhite);
    EXPECT_NE(aTurned.at(aAboveRight.X(), aAboveRight.Y()), aWhite);

    // Wireframe: edges only, no face.
    const QfxInt32Item aWire(10975, 0);
    ASSERT_TRUE(run(10975, &aWire));
    Picture aWireframe(*mpPage, "wireframe");
    EXPECT_EQ(aWireframe.at(4000, 4000), aWhite);
    // The edge joining the upper right corners runs from 5500, 2500 to about 6207, 1793. At x 5900
    // it passes y 2100, some 200 away from the sampled point, so the point shows the gap between
    // edges.
    EXPECT_EQ(aWireframe.at(aAboveRight.X(), aAboveRight.Y()), aWhite);

    // Perspective with the eye to the lower right: the back face, smaller, shows beyond the
    // bottom and right edges only (the eye 25 cm away, the body 2 cm deep: 1.5 mm of side).
    const QfxInt32Item aFilled(10975, 1), aPerspective(10972, 0), aDownRight(10971, 8);
    ASSERT_TRUE(run(10975, &aFilled));
    // The projection comes before the direction, because the direction is stored for whichever
    // projection is current.
    ASSERT_TRUE(run(10972, &aPerspective));
    ASSERT_TRUE(run(10971, &aDownRight));
    Picture aPersp(*mpPage, "perspective");
    // The eye sits 3500 right of the middle, at x 7500, and the back face is scaled towards it by
    // 25/27. The right edge at 5500 moves to about 5648, so 5600 hits a side. The left edge at
    // 2500 moves inwards to about 2870 and stays hidden, which leaves 2400 white. The vertical
    // direction works the same way.
    EXPECT_NE(aPersp.at(4000, 5600), aWhite);
    EXPECT_NE(aPersp.at(5600, 4000), aWhite);
    EXPECT_EQ(aPersp.at(4000, 2400), aWhite);
    EXPECT_EQ(aPersp.at(2400, 4000), aWhite);

    // Their own colour, lit from the front: the sides in a shade of red, the face blue.
    const QvxColorItem aRed(Color(0xFF, 0x00, 0x00), 10969);
    const QfxInt32Item aParallelAgain(10972, 1), aDownLeft(10971, 6), aFront(10973, 4);
    // Parallel must be back before direction 6 is sent, so that it is written as a skew.
    ASSERT_TRUE(run(10972, &aParallelAgain));
    ASSERT_TRUE(run(10971, &aDownLeft));
    ASSERT_TRUE(run(10973, &aFront));
    ASSERT_TRUE(run(10969, &aRed));
    Picture aColoured(*mpPage, "colour");
    const Color aRedSide = aColoured.at(aBelowLeft.X(), aBelowLeft.Y());
    EXPECT_GT(aRedSide.GetRed(), 0);
    // Shading scales pure red, so green and blue have to stay exactly zero. White would fail here
    // as well.
    EXPECT_EQ(aRedSide.GetGreen(), 0);
    EXPECT_EQ(aRedSide.GetBlue(), 0);
    EXPECT_EQ(aColoured.at(4000, 4000), aFace);

    // Turned by 45 degrees about its middle, a diamond: the sides still go down to the left,
    // behind its lower left edge.
    pShape->Rotate(Point(4000, 4000), 4500, std::sin(M_PI / 4), std::cos(M_PI / 4));
    Picture aTurnedShape(*mpPage, "turned");
    // The diamond's half diagonal is about 2121, so its lower left edge is where the distances
    // left of and below the middle add up to that. This point has 1700 + 1000 = 2700, outside the
    // face but within the 1414 that the skew adds. Zero green with some red rules out both white
    // and the blue face.
    EXPECT_EQ(aTurnedShape.at(2300, 5000).GetGreen(), 0);
    EXPECT_GT(aTurnedShape.at(2300, 5000).GetRed(), 0);
    EXPECT_EQ(aTurnedShape.at(4000, 4000), aFace);
    EXPECT_EQ(aTurnedShape.at(aAboveRight.X(), aAboveRight.Y()), aWhite);
}
// Sets the geometry directly, as loaded values would arrive, so none of the bar's argument checks
// stand in front of the reader and the painter.
TEST_F(ExtrusionBarTest, AbsurdValuesFromAFileAreReadWithinBoundsAndPaint)
{
    QdrObjCustomShape* pShape =
        addShape(Rectangle(Point(2500, 2500), Size(3000, 3000)), "rectangle");
    QdrCustomShapeGeometry aGeo = pShape->GetGeometry();
    aGeo.Set(u"draw:extrusion", u"true");
    aGeo.Set(u"draw:extrusion-depth", u"1e12cm 0");
    aGeo.Set(u"draw:extrusion-skew", u"1e300 45");
    // Both words can be parsed as floating-point values by common number readers, so the angles
    // need a check for finite numbers.
    aGeo.Set(u"draw:extrusion-rotation-angle", u"nan inf");
    aGeo.Set(u"draw:extrusion-first-light-level", u"x");
    pShape->SetGeometry(aGeo);
    const qvx::ExtrusionProperties r = qvx::GetExtrusion(*pShape);
    EXPECT_EQ(r.fDepth, 1270.0); // the default, not a depth beyond any page
    EXPECT_EQ(r.fRotateX, 0.0);
    // Text that is no number falls back to the default light level of 66 percent.
    EXPECT_EQ(r.fLightLevel, 66.0);
    Picture aPicture(*mpPage, "absurd");
    // No fill was set on this shape, so the face shows the default fill colour. It also proves
    // that painting finished with the huge skew in place.
    EXPECT_EQ(aPicture.at(4000, 4000), Color(RGB_COLORDATA(0x99, 0xCC, 0xFF))); // the face
}
} // namespace
