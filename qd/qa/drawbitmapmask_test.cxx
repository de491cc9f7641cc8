// The bitmap mask of a drawing: its pipette takes the colour under the mouse in the view, and
// Replace puts the marked picture with the colours replaced in its place, as one undo step; a
// linked picture only when the user lets its link go.
#include "drawediting.hxx"

#include <appframe/viewfrm.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/button.hxx>
#include <guikit/event.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <shapekit/bmpmask.hxx>
#include <shapekit/svdograf.hxx>
#include <docmodel/anminfo.hxx>

#include <com/tav/quor/presentation/ClickAction.hxx>

#include <string>

namespace
{
namespace drawbitmapmasktest
{
using qdtest::DrawEditingFixture;
using rtl::OUString;

// The first slot is a switch that takes a bool item, the second is read for whether Replace is
// possible.
constexpr sal_uInt16 SID_BMPMASK_PIPETTE = 10351;
constexpr sal_uInt16 SID_BMPMASK_EXEC = 10353;

// Colours are compared as text so that a failure shows the parts, for example "0,160,0" for the
// picture's green.
std::string rgb(const Color& c)
{
    return std::to_string(c.GetRed()) + "," + std::to_string(c.GetGreen()) + "," +
           std::to_string(c.GetBlue());
}

class BitmapMasking : public DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        // The mask's window has to be registered before a test runs the command that opens it.
        QvxBmpMaskChildWindow::RegisterChildWindow(false, nullptr);
        // Starts with no answers and no shown boxes from before; the link test counts the boxes
        // and reads the first.
        ModalScript::Reset();
    }
    void TearDown() override
    {
        // The pipette is the process's: it must not outlive the test.
        const QfxBoolItem aOff(SID_BMPMASK_PIPETTE, false);
        // Needs the dispatcher, so it runs before the base class takes the view down. Switching
        // off a pipette that is already off is the usual case here.
        mpDispatcher->Execute(SID_BMPMASK_PIPETTE, QFX_CALLMODE_SYNCHRON, {&aOff});
        ModalScript::Reset();
        QfxChildWindow::ImplResetFactoriesForTest();
        DrawEditingFixture::TearDown();
    }
    /** A 40 × 20 picture, left half green, right half blue, marked on the page. */
    QdrGrafObj* insertGraphic()
    {
        // 40 pixels over 8000 units and 20 over 4000 make 200 units a pixel. So the logic point
        // (3000, 3000) lies at pixel (5, 5), and the green half ends at x = 6000.
        auto* pGraf = new QdrGrafObj(Graphic(qdtest::twoColourBitmap()),
                                     Rectangle(Point(2000, 2000), Size(8000, 4000)));
        EXPECT_TRUE(view().InsertObjectAtView(pGraf));
        return pGraf;
    }
    // Null as long as the window is not open, so the tests check it once after running the
    // command.
    QvxBmpMask* mask() const
    {
        auto* pChild = dynamic_cast<QvxBmpMaskChildWindow*>(
            mpFrame->GetChildWindow(QvxBmpMaskChildWindow::ID));
        return pChild ? pChild->GetBmpMask() : nullptr;
    }
    // The slot must be available in either case; its bool tells whether there is something to
    // mask. The query also has an effect of its own: it is what hands the mask the colour table.
    bool execState()
    {
        const QfxPoolItem* pState = nullptr;
        EXPECT_EQ(mpDispatcher->QueryState(SID_BMPMASK_EXEC, pState), QFX_ITEM_SET);
        const auto* pBool = dynamic_cast<const QfxBoolItem*>(pState);
        return pBool && pBool->GetValue();
    }
    static std::string pixelOf(const QdrGrafObj& rGraf, long x, long y)
    {
        // The bitmap is kept in a variable because the accessor reads from it for as long as it
        // lives.
        Bitmap aBitmap = rGraf.GetGraphic().GetBitmap();
        BitmapReadAccess aAcc(aBitmap);
        // GetPixel takes the row first, so y comes before x.
        const BitmapColor c = aAcc.GetPixel(y, x);
        return std::to_string(c.GetRed()) + "," + std::to_string(c.GetGreen()) + "," +
               std::to_string(c.GetBlue());
    }
    /** Green becomes red. */
    void replaceGreenByRed()
    {
        // The source is the exact green of the picture, so the tolerance of 10 is not needed for a
        // match and is far too small to reach the blue half. Only a row that is switched on takes
        // part.
        QvxBmpMask::Row aRow;
        aRow.bOn = true;
        aRow.aSource = Color(0, 160, 0);
        aRow.nTolerance = 10;
        aRow.aReplacement = Color(COL_LIGHTRED);
        mask()->SetRow(0, aRow);
    }
    void clickReplace()
    {
        // Goes through the real button, found by its id, so the whole way from the click to the
        // document is tested. The window must be open, as mask() is dereferenced.
        auto* pButton = dynamic_cast<PushButton*>(findChild(*mask(), QvxBmpMask::BTN_EXEC));
        ASSERT_NE(pButton, nullptr);
        pButton->Click();
    }
    // Looks at the direct children only and returns null if none has the id; the callers check for
    // that.
    static ::Window* findChild(::Window& rParent, sal_uInt16 nId)
    {
        for (sal_uInt16 i = 0; i < rParent.GetChildCount(); ++i)
            if (rParent.GetChild(i)->GetId() == nId)
                return rParent.GetChild(i);
        return nullptr;
    }
};

TEST_F(BitmapMasking, ReplaceIsOneUndoStepForTheMarkedPicture)
{
    QdrGrafObj* pGraf = insertGraphic();
    ASSERT_EQ(run(u".orv:BmpMask"), QfxDispatchError::None);
    ASSERT_NE(mask(), nullptr);
    // The order of these three checks matters: the table is missing until the state is asked for,
    // and execState() does the asking.
    EXPECT_TRUE(mask()->NeedsColorTable());
    EXPECT_TRUE(execState());
    EXPECT_FALSE(mask()->NeedsColorTable()) << "the state gave it the document's colours";

    // Nothing of the picture matches: nothing changes, no undo step.
    QvxBmpMask::Row aRow;
    aRow.bOn = true;
    // The picture has only green and blue, so an enabled row for yellow finds no pixel.
    aRow.aSource = Color(COL_YELLOW);
    mask()->SetRow(0, aRow);
    const sal_uInt16 nUndo = maUndoManager.GetUndoActionCount();
    clickReplace();
    // The same pointer shows that the object was not even exchanged for an equal copy.
    EXPECT_EQ(obj(0), pGraf);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo);

    // Writes row 0 again, so the yellow row is gone and not merely joined by another.
    replaceGreenByRed();
    clickReplace();
    ASSERT_EQ(page().GetObjCount(), 1u);
    auto* pMasked = dynamic_cast<QdrGrafObj*>(obj(0));
    ASSERT_NE(pMasked, nullptr);
    // Replace does not change the object but puts a new one in its place. Together with the count
    // of 1 this shows an exchange and not an addition.
    EXPECT_NE(pMasked, pGraf);
    // Pixel 5 lies in the green half and becomes red; pixel 30 is past the middle at 20 and stays
    // blue.
    EXPECT_EQ(pixelOf(*pMasked, 5, 5), "255,0,0");
    EXPECT_EQ(pixelOf(*pMasked, 30, 5), "0,0,255");
    EXPECT_EQ(pMasked->GetLogicRect(), Rectangle(Point(2000, 2000), Size(8000, 4000)));
    // The mark has to move to the new object, or the next command would have no valid target.
    ASSERT_EQ(marked(), 1u);
    EXPECT_EQ(view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), pMasked);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);

    ASSERT_TRUE(maUndoManager.Undo());
    ASSERT_EQ(page().GetObjCount(), 1u);
    // Undo brings back the very same object, so it has to be kept alive by the undo step while it
    // is off the page.
    EXPECT_EQ(obj(0), pGraf);
    EXPECT_EQ(pixelOf(*pGraf, 5, 5), "0,160,0");

    // A rectangle, or text being edited, is nothing to mask.
    drawRect(Point(300, 300), Point(350, 340));
    // The slot is still available but its value is now false, since the drawn rectangle is marked
    // instead of the picture.
    EXPECT_FALSE(execState());
}

TEST_F(BitmapMasking, ALinkedPictureIsMaskedOnlyOnceItsLinkIsLetGo)
{
    QdrGrafObj* pGraf = insertGraphic();
    // Only the link is set; the pixels stay those of insertGraphic, so the result can be checked
    // in the same way as before.
    pGraf->SetGraphicLink(u"file:///tmp/picture.png", u"PNG");
    ASSERT_EQ(run(u".orv:BmpMask"), QfxDispatchError::None);
    ASSERT_NE(mask(), nullptr);
    replaceGreenByRed();

    // The answer is queued before the click because the question is asked, and has to be answered,
    // while Click() runs.
    ModalScript::PushAnswer(RET_NO);
    clickReplace();
    EXPECT_EQ(obj(0), pGraf);
    EXPECT_TRUE(pGraf->IsLinkedGraphic());

    // The refusal left the mask's row as it was, so the same click is simply repeated with the
    // other answer.
    ModalScript::PushAnswer(RET_YES);
    clickReplace();
    auto* pMasked = dynamic_cast<QdrGrafObj*>(obj(0));
    ASSERT_NE(pMasked, nullptr);
    EXPECT_NE(pMasked, pGraf);
    EXPECT_FALSE(pMasked->IsLinkedGraphic());
    EXPECT_EQ(pixelOf(*pMasked, 5, 5), "255,0,0");
    // One question for each of the two clicks: the first refusal is not remembered.
    ASSERT_EQ(ModalScript::GetShown().size(), 2u);
    EXPECT_EQ(ModalScript::GetShown()[0].aMessage,
              OUString(u"This graphic object is linked to the document. Do you want to unlink the "
                       u"graphics in order to edit it?"));
}

TEST_F(BitmapMasking, ThePipetteTakesTheColourUnderTheMouseIntoTheCurrentRow)
{
    insertGraphic();
    ASSERT_EQ(run(u".orv:BmpMask"), QfxDispatchError::None);
    ASSERT_NE(mask(), nullptr);
    EXPECT_FALSE(qd::DrawViewShell::IsPipetteActive());
    // Out of the view's way, as a floating window would be.
    mask()->SetPosPixel(Point(0, 400));
    auto* pPipette = dynamic_cast<PushButton*>(findChild(*mask(), QvxBmpMask::BTN_PIPETTE));
    ASSERT_NE(pPipette, nullptr);
    pPipette->Click();
    EXPECT_TRUE(qd::DrawViewShell::IsPipetteActive());
    // Chosen after the pipette is on and different from row 0, so the check shows that the colour
    // goes to the row that is current at the click.
    mask()->SetCurrentRow(2);

    // Over the picture's green half, as the window shows it.
    win().Invalidate();
    // The pipette is compared with the pixel the window shows, so the picture must be painted
    // before it is read.
    win().Update();
    const Point aGreen = win().LogicToPixel(Point(3000, 3000));
    // Moving only shows the colour in the mask's window; the click below is what writes it into
    // the row.
    moveTo(aGreen);
    EXPECT_EQ(rgb(mask()->GetPipetteColor()), rgb(win().GetPixel(Point(3000, 3000))));
    // The comparison with the window alone would also hold for an unpainted one; the fixed value
    // makes sure it is the picture's green.
    EXPECT_EQ(rgb(mask()->GetPipetteColor()), "0,160,0");
    click(aGreen);
    EXPECT_TRUE(mask()->GetRow(2).bOn);
    EXPECT_EQ(rgb(mask()->GetRow(2).aSource), "0,160,0");
    EXPECT_FALSE(mask()->GetRow(0).bOn);
    EXPECT_FALSE(qd::DrawViewShell::IsPipetteActive()) << "one click takes one colour";

    // Off, the mouse leaves the window's colour alone.
    moveTo(win().LogicToPixel(Point(9000, 3000)));
    // The point lies in the blue half, at pixel (9000 - 2000) / 200 = 35, so a pipette still at
    // work would show 0,0,255.
    EXPECT_EQ(rgb(mask()->GetPipetteColor()), "0,160,0");
}
} // namespace drawbitmapmasktest
} // namespace

namespace
{
namespace drawbitmapmasktest
{
// While the bitmap mask's window is shown the pointer in the view is the hand while its
// pipette picks colours and the arrow otherwise, also over an object a click would run.
TEST_F(BitmapMasking, ThePipettesPointerIsTheHand)
{
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    auto* pNext = new QdrRectObj(logicRect(Point(40, 40), Point(120, 100)));
    // Put straight on the page without a mark, so the pointer is decided by the click action and
    // not by a handle or a move.
    page().InsertObject(pNext);
    qd::FindAnimationInfo(pNext, true)->meClickAction =
        sal_Int32(com::tav::quor::presentation::ClickAction_NEXTPAGE);
    moveTo(Point(80, 70));
    // The starting point: without the mask's window the object's action gives the hand. Otherwise
    // the arrow in the first case below would prove nothing.
    ASSERT_EQ(win().GetPointer(), POINTER_REFHAND) << "the object's action";
    ASSERT_EQ(run(u".orv:BmpMask"), QfxDispatchError::None);
    ASSERT_NE(mask(), nullptr);
    auto* pPipette = dynamic_cast<PushButton*>(findChild(*mask(), QvxBmpMask::BTN_PIPETTE));
    ASSERT_NE(pPipette, nullptr);
    // The cases cover both places with the pipette on and off. Over the object the hand looks the
    // same for the action and for the pipette, so it is the arrow of the first case that shows the
    // action is overruled.
    const struct
    {
        Point aAt;
        bool bPipette;
        sal_uInt16 nPointer;
    } aCases[] = {
        {Point(80, 70), false, POINTER_ARROW},
        {Point(300, 300), true, POINTER_REFHAND},
        {Point(80, 70), true, POINTER_REFHAND},
        {Point(300, 300), false, POINTER_ARROW},
    };
    for (const auto& c : aCases)
    {
        // The button switches over, so it is clicked only if the state differs: before the second
        // case and before the fourth.
        if (mask()->IsPipetteOn() != c.bPipette)
            pPipette->Click();
        ASSERT_EQ(mask()->IsPipetteOn(), c.bPipette);
        moveTo(c.aAt);
        EXPECT_EQ(win().GetPointer(), c.nPointer) << c.aAt.X() << (c.bPipette ? " pipette" : "");
    }
    // The same command closes the window again. The pipette is off by then, so the hand seen
    // afterwards can only come from the object's action.
    ASSERT_EQ(run(u".orv:BmpMask"), QfxDispatchError::None);
    moveTo(Point(80, 70));
    EXPECT_EQ(win().GetPointer(), POINTER_REFHAND) << "the window gone";
}
} // namespace drawbitmapmasktest
} // namespace
