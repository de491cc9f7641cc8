// The embedded-object client: the requested area kept inside the view's work area, and the
// frame following the object's own size.
#include <view/client.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <view/view.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>

#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <itemstore/brdcst.hxx>
#include <shapekit/svdhint.hxx>
#include <shapekit/svdoole2.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
struct ClientTest : ::testing::Test
{
    void SetUp() override
    {
        Application::ImplResetForTest();
        maDoc.CreateFirstPages();
        maDoc.StopWorkStartupDelay();
        mpBase = std::make_unique<qd::ViewShellBase>(&maDoc);
        mpShell = std::make_unique<qd::DrawViewShell>(*mpBase, PK_STANDARD);
        mpView = std::make_unique<qd::View>(maDoc, nullptr, mpShell.get());
        mpShell->SetView(mpView.get());
        QdPage* pSlide = maDoc.GetQdPage(0, PK_STANDARD);
        mpObj = new QdrOle2Obj(rtl::OUString(u"Object 1"),
                               Rectangle(Point(1000, 1000), Size(4000, 3000)));
        pSlide->InsertObject(mpObj);
        mpView->MarkObj(mpObj, mpView->ShowQdrPage(pSlide));
        mpView->SetWorkArea(Rectangle(Point(0, 0), Size(28000, 21000)));
        mpClient = std::make_unique<qd::Client>(mpObj, mpShell.get(), mpShell->GetActiveWindow());
        mpClient->OnObjectAreaChanged();
    }
    void TearDown() override
    {
        mpClient.reset();
        mpShell->SetView(nullptr);
        mpView.reset();
        mpShell.reset();
        mpBase.reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    Rectangle adjusted(const Rectangle& rRequest)
    {
        Rectangle aRect = rRequest;
        mpClient->AdjustRequestedArea(aRect);
        return aRect;
    }

    QdDrawDocument maDoc{DOCUMENT_TYPE_IMPRESS};
    std::unique_ptr<qd::ViewShellBase> mpBase;
    std::unique_ptr<qd::DrawViewShell> mpShell;
    std::unique_ptr<qd::View> mpView;
    QdrOle2Obj* mpObj = nullptr;
    std::unique_ptr<qd::Client> mpClient;
};

TEST_F(ClientTest, TheObjectAreaIsTheMarkedObjectsRectangle)
{
    EXPECT_EQ(mpClient->GetObjArea(), mpObj->GetLogicRect());
    EXPECT_EQ(mpClient->GetObjectName(), rtl::OUString(u"Object 1"));
}

TEST_F(ClientTest, RequestedAreasStayInsideTheWorkArea)
{
    struct Case
    {
        Rectangle aRequest;
        Rectangle aExpected;
    } const aCases[] = {
        // inside: unchanged
        {Rectangle(Point(2000, 2000), Size(5000, 5000)),
         Rectangle(Point(2000, 2000), Size(5000, 5000))},
        // out at the right: shifted left until its right edge is the area's
        {Rectangle(Point(26000, 100), Size(5000, 1000)),
         Rectangle(Point(23000, 100), Size(5000, 1000))},
        // out at the top left: shifted in
        {Rectangle(Point(-300, -200), Size(1000, 1000)), Rectangle(Point(0, 0), Size(1000, 1000))},
        // wider than the area: its right edge ends at the area's right edge
        {Rectangle(Point(100, 100), Size(30000, 1000)),
         Rectangle(Point(-2000, 100), Size(30000, 1000))},
    };
    for (const Case& c : aCases)
    {
        const Rectangle aResult = adjusted(c.aRequest);
        EXPECT_EQ(aResult, c.aExpected) << c.aRequest.Left() << "," << c.aRequest.Top();
        EXPECT_EQ(aResult.GetSize(), c.aRequest.GetSize());
    }
}

TEST_F(ClientTest, ProtectionKeepsPositionOrSize)
{
    mpObj->SetMoveProtect(true);
    // The old position is kept and nothing is shifted, also where it sticks out.
    EXPECT_EQ(adjusted(Rectangle(Point(27000, 5000), Size(6000, 2000))),
              Rectangle(Point(1000, 1000), Size(6000, 2000)));
    mpObj->SetMoveProtect(false);
    mpObj->SetResizeProtect(true);
    EXPECT_EQ(adjusted(Rectangle(Point(3000, 3000), Size(100, 100))),
              Rectangle(Point(3000, 3000), Size(4000, 3000)));
}

TEST_F(ClientTest, ViewChangesResizeOnlyWhenAPixelChanges)
{
    const Rectangle aBefore = mpObj->GetLogicRect();
    // The object's own size differs by a few 1/100 mm: only a repaint.
    mpClient->SetObjectVisualAreaSize(Size(4005, 3003));
    const sal_uInt32 nRepaints = mpObj->GetActionChangedCount();
    mpClient->OnViewChanged();
    EXPECT_EQ(mpObj->GetLogicRect(), aBefore);
    EXPECT_EQ(mpObj->GetActionChangedCount(), nRepaints + 1);

    // At half the scale the frame takes half the object's size.
    mpClient->SetObjectVisualAreaSize(Size(8000, 6000));
    mpClient->SetSizeScale(Fraction(1, 2), Fraction(1, 2));
    mpClient->OnViewChanged();
    EXPECT_EQ(mpObj->GetLogicRect(), Rectangle(Point(1000, 1000), Size(4000, 3000)));
    mpClient->SetSizeScale(Fraction(1, 1), Fraction(1, 1));
    mpClient->OnViewChanged();
    EXPECT_EQ(mpObj->GetLogicRect(), Rectangle(Point(1000, 1000), Size(8000, 6000)));
}

// The slide pane's thumbnails are renewed from the document's object-change hints: a new
// picture of an object edited in place must reach them as other changes of the page do.
TEST_F(ClientTest, ANewPictureOfTheObjectIsAChangeOfItsPage)
{
    struct ObjectChanges : QfxListener
    {
        void Notify(QfxBroadcaster&, const QfxHint& rHint) override
        {
            if (const auto* pHint = dynamic_cast<const QdrHint*>(&rHint))
                if (pHint->GetKind() == HINT_OBJCHG)
                    aObjects.push_back(pHint->GetObject());
        }
        std::vector<const QdrObject*> aObjects;
    } aChanges;
    aChanges.StartListening(maDoc);
    const std::vector<sal_uInt8> aPicture{0x89, 'P', 'N', 'G'};
    mpClient->ReplacementChanged(aPicture, rtl::OUString(u"image/png"));
    EXPECT_EQ(aChanges.aObjects, std::vector<const QdrObject*>{mpObj});
    aChanges.EndListening(maDoc);
}
} // namespace
