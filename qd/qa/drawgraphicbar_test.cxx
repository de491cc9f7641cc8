// The graphic object bar in a drawing: the graphic attribute commands through the dispatcher on
// the marked graphic, their states, one undo step each, and the graphic filter commands.
#include "drawediting.hxx"

#include <view/graphicobjectbar.hxx>

#include <appframe/request.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/graphic.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdgrafattr.hxx>
#include <shapekit/svdograf.hxx>

#include <memory>

namespace
{
using qdtest::DrawEditingFixture;

// Drives the graphic object bar against one small bitmap that is inserted into the drawing and
// left marked. Attribute commands go through the dispatcher to the bar. Their effect is then read
// back in three places: the object's merged item, the slot's state and the undo manager's count.
// All of this rests on the bar being pushed on the dispatcher and on an undo list that starts
// empty. The filter test hands its request to the bar itself, because the filter slots are
// disabled.
constexpr sal_uInt16 SID_GRFFILTER_INVERT = 10470, SID_GRFFILTER_SOBEL = 10474,
                     SID_GRFFILTER_SOLARIZE = 10480, SID_ATTR_GRAF_LUMINANCE = 10863,
                     SID_ATTR_GRAF_GAMMA = 10868, SID_ATTR_GRAF_INVERT = 10870,
                     SID_ATTR_GRAF_MODE = 10871, SID_COLOR_SETTINGS = 11044;

class DrawGraphicBar : public DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        // The graphic goes in before the bar is pushed, so the bar finds a marked graphic at the
        // first state query.
        mpGraf = insertGraphic(Graphic(Bitmap(Size(4, 4), 24)));
        mpBar = std::make_unique<qd::GraphicObjectBar>(mpShell.get(), &view());
        mpDispatcher->Push(*mpBar);
        mpDispatcher->Flush();
        // Inserting the graphic may have left an undo action; cleared, the counts in the tests
        // start from zero.
        maUndoManager.Clear();
    }
    // The reverse of SetUp: the bar leaves the dispatcher before it is destroyed, and is destroyed
    // before the shell and view it was built on are torn down.
    void TearDown() override
    {
        mpDispatcher->Pop(*mpBar);
        mpDispatcher->Flush();
        mpBar.reset();
        DrawEditingFixture::TearDown();
    }
    // Replaces the marks with the new object. The insertion is checked with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    QdrGrafObj* insertGraphic(const Graphic& rGraphic)
    {
        auto* pGraf = new QdrGrafObj(rGraphic, Rectangle(Point(2000, 2000), Size(4000, 4000)));
        pGraf->SetModel(&maDoc);
        view().UnmarkAllObj();
        EXPECT_TRUE(view().InsertObjectAtView(pGraf));
        return pGraf;
    }
    bool enabled(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED;
    }
    const QfxPoolItem* stateOf(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        mpDispatcher->QueryState(nSlot, pState);
        return pState;
    }
    // The argument's own id names the slot to execute, so one item is both command and value. This
    // overload hides the fixture's run() that takes a command URL.
    void run(const QfxPoolItem& rArg)
    {
        QfxAllItemSet aArgs(maDoc.GetItemPool());
        aArgs.Put(rArg);
        mpDispatcher->Execute(rArg.Which(), QFX_CALLMODE_SYNCHRON, aArgs);
        settle();
    }

    QdrGrafObj* mpGraf = nullptr;
    std::unique_ptr<qd::GraphicObjectBar> mpBar;
};

TEST_F(DrawGraphicBar, AttributeCommandsSetTheGraphicsAttributesAsOneUndoStep)
{
    EXPECT_EQ(mpBar->GetName(), rtl::OUString(u"Graphic objectbar"));
    EXPECT_EQ(mpBar->GetHelpId(), 213u);
    const auto* pLuminance = dynamic_cast<const QfxInt16Item*>(stateOf(SID_ATTR_GRAF_LUMINANCE));
    ASSERT_NE(pLuminance, nullptr);
    EXPECT_EQ(pLuminance->GetValue(), 0);

    struct Case
    {
        std::shared_ptr<QfxPoolItem> pArg;
        // The attribute's id at the object; pArg carries the slot id instead.
        sal_uInt16 nWhich;
    } const aCases[] = {
        {std::make_shared<QfxInt16Item>(SID_ATTR_GRAF_LUMINANCE, -40), QDRATTR_GRAFLUMINANCE},
        {std::make_shared<QfxUInt32Item>(SID_ATTR_GRAF_GAMMA, 250), QDRATTR_GRAFGAMMA},
        {std::make_shared<QfxBoolItem>(SID_ATTR_GRAF_INVERT, true), QDRATTR_GRAFINVERT},
        {std::make_shared<QfxUInt16Item>(SID_ATTR_GRAF_MODE, GRAPHICDRAWMODE_GREYS),
         QDRATTR_GRAFMODE},
    };
    for (const Case& c : aCases)
    {
        maUndoManager.Clear();
        run(*c.pArg);
        // The same value under the attribute's id: slot 10863 with -40 becomes
        // QDRATTR_GRAFLUMINANCE with -40, ready to compare with the object's item.
        std::unique_ptr<QfxPoolItem> pSet(c.pArg->Clone());
        pSet->SetWhich(c.nWhich);
        EXPECT_TRUE(mpGraf->GetMergedItem(c.nWhich) == *pSet) << c.pArg->Which();
        const QfxPoolItem* pState = stateOf(c.pArg->Which());
        ASSERT_NE(pState, nullptr) << c.pArg->Which();
        EXPECT_TRUE(*pState == *c.pArg) << c.pArg->Which();
        EXPECT_EQ(maUndoManager.GetUndoActionCount(), 1u) << c.pArg->Which();
        maUndoManager.Undo();
        // Undo is checked as "no longer the set value", so a case needs a value other than the
        // starting one, as -40 differs from 0.
        EXPECT_FALSE(mpGraf->GetMergedItem(c.nWhich) == *pSet) << c.pArg->Which();
    }
    // out of range: refused, nothing changes
    run(QfxInt16Item(SID_ATTR_GRAF_LUMINANCE, 101));
    // The last case's Undo took the count from 1 back to 0, so a step added by the refused 101
    // would show here.
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 0u);
    EXPECT_FALSE(enabled(SID_COLOR_SETTINGS)) << "no colour bar";

    view().UnmarkAllObj();
    EXPECT_FALSE(enabled(SID_ATTR_GRAF_LUMINANCE)) << "no graphic marked";
}

TEST_F(DrawGraphicBar, FiltersAreOfferedOnlyForOneMarkedBitmapAndNoneIsDefined)
{
    // one bitmap marked: still no filter the drawing layer has
    for (sal_uInt16 nSlot : {SID_GRFFILTER_INVERT, SID_GRFFILTER_SOBEL, SID_GRFFILTER_SOLARIZE})
        EXPECT_FALSE(enabled(nSlot)) << nSlot;
    EXPECT_FALSE(QvxGraphicFilter::IsGrfFilterSlotAvailable(SID_GRFFILTER_SOBEL));

    // a filter call that fails changes nothing and adds no undo step
    const Graphic aBefore = mpGraf->GetGraphic();
    QfxRequest aReq(SID_GRFFILTER_SOBEL, QFX_CALLMODE_SYNCHRON, maDoc.GetItemPool());
    mpBar->ExecuteFilter(aReq);
    ASSERT_EQ(page().GetObjCount(), 1u);
    // The same pointer, so the object was not replaced by a filtered copy either.
    EXPECT_EQ(page().GetObj(0), mpGraf);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 0u);

    Graphic aEmpty;
    QfxRequest aOther(SID_GRFFILTER_INVERT, QFX_CALLMODE_SYNCHRON, maDoc.GetItemPool());
    // The graphic's type is judged before the slot: the same request gives the type error for an
    // empty graphic and the slot error for a bitmap.
    EXPECT_EQ(QvxGraphicFilter::ExecuteGrfFilterSlot(aOther, aEmpty),
              QVXGRAPHICFILTER_UNSUPPORTED_GRAPHICTYPE);
    Graphic aBitmap = aBefore;
    EXPECT_EQ(QvxGraphicFilter::ExecuteGrfFilterSlot(aOther, aBitmap),
              QVXGRAPHICFILTER_UNSUPPORTED_SLOT);
}
} // namespace
