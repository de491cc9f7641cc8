// The draw view's hooks into the drawing view: the bottom limit of a master page's objects, and
// the client view's painting at once.
#include "drawshellfixture.hxx"

#include <docmodel/qdpage.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>
#include <docshell/drawdocshell.hxx>
#include <view/drawview.hxx>

#include <guikit/mapmod.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST(MasterOrder, OnAMasterPageNothingGoesBelowTheBackground)
{
    qdtest::useModuleResources();
    qd::DrawDocShell aDocShell(0, false, DOCUMENT_TYPE_IMPRESS);
    QdDrawDocument* pDoc = aDocShell.GetDoc();
    pDoc->CreateFirstPages();
    pDoc->StopWorkStartupDelay();
    QdPage* pSlide = pDoc->GetQdPage(0, PK_STANDARD);
    ASSERT_NE(pSlide, nullptr);
    pSlide->CreateTitleAndLayout(true, true);
    auto* pMaster = dynamic_cast<QdPage*>(&pSlide->TRG_GetMasterPage());
    ASSERT_NE(pMaster, nullptr);
    QdrObject* pBackground = pMaster->GetPresObj(PRESOBJ_BACKGROUND);
    ASSERT_NE(pBackground, nullptr) << "the master has its background placeholder";

    qd::DrawView aView(aDocShell, nullptr);
    struct Case
    {
        QdPage* pPage;
        bool bLimited;
    };
    for (const Case& r : {Case{pMaster, true}, Case{pSlide, false}})
    {
        auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000)));
        r.pPage->InsertObject(pRect);
        aView.ShowQdrPage(r.pPage);
        aView.MarkObj(pRect, aView.GetQdrPageView());
        aView.PutMarkedToBtm();
        EXPECT_EQ(pRect->GetOrdNum(), r.bLimited ? pBackground->GetOrdNum() + 1 : 0u);
        aView.UnmarkAllObj();
    }
}

TEST(ClientViewPaint, AClientViewPaintsAtOnceWhereADrawViewInvalidates)
{
    qdtest::useModuleResources();
    qd::DrawDocShell aDocShell(0, false, DOCUMENT_TYPE_IMPRESS);
    QdDrawDocument* pDoc = aDocShell.GetDoc();
    pDoc->CreateFirstPages();
    pDoc->StopWorkStartupDelay();
    QdPage* pSlide = pDoc->GetQdPage(0, PK_STANDARD);
    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000)));
    pSlide->InsertObject(pRect);
    for (bool bClient : {false, true})
    {
        WorkWindow aWin;
        aWin.SetSizePixel(Size(300, 200));
        aWin.SetMapMode(MapMode(MAP_100TH_MM));
        aWin.Show();
        std::unique_ptr<qd::DrawView> pView =
            bClient ? std::make_unique<qd::ClientView>(aDocShell, &aWin)
                    : std::make_unique<qd::DrawView>(aDocShell, &aWin);
        pView->SetPageVisible(true);
        pView->ShowQdrPage(pSlide);
        aWin.Update(); // the first paint
        ASSERT_FALSE(aWin.IsInvalidated());
        pView->MarkObj(pRect, pView->GetQdrPageView());
        pView->MoveMarkedObj(Size(500, 0));
        EXPECT_EQ(aWin.IsInvalidated(), !bClient) << bClient;
        pView->UnmarkAllObj();
        pView->HideQdrPage();
    }
}

TEST(DrawViewVisible, TheShellScrollsARectangleIntoViewAndNothingForAnEmptyOne)
{
    qdtest::useModuleResources();
    qd::DrawDocShell aDocShell(0, false, DOCUMENT_TYPE_IMPRESS);
    QdDrawDocument* pDoc = aDocShell.GetDoc();
    pDoc->CreateFirstPages();
    pDoc->StopWorkStartupDelay();
    {
        std::unique_ptr<QfxViewFrame> pFrame = qdtest::makeShownFrame(aDocShell, Size(500, 400));
        ::Window* pPane = new ::Window(&pFrame->GetWindow());
        pPane->SetPosSizePixel(Point(0, 0), Size(500, 400));
        qd::ViewShellBase aBase(pFrame.get(), pDoc);
        qd::DrawViewShell aShell(pFrame.get(), pPane, aBase, PK_STANDARD);
        aShell.Resize();
        auto* pView = dynamic_cast<qd::DrawView*>(aShell.GetView());
        ASSERT_NE(pView, nullptr);
        qd::Window& rWin = *aShell.GetActiveWindow();
        aShell.SetZoom(400);
        auto visible = [&]
        { return rWin.PixelToLogic(Rectangle(Point(0, 0), rWin.GetOutputSizePixel())); };
        const Rectangle aBefore = visible();
        const Size aPage = aShell.GetActualPage()->GetSize();
        const Rectangle aCorner(Point(aPage.Width() - 1500, aPage.Height() - 1500),
                                Size(1000, 1000));
        ASSERT_FALSE(aBefore.IsInside(aCorner));
        pView->MakeVisible(Rectangle(), rWin);
        EXPECT_EQ(visible(), aBefore) << "an empty rectangle moves nothing";
        pView->MakeVisible(aCorner, rWin);
        EXPECT_TRUE(visible().IsInside(aCorner));
    }
    ::Window::ImplResetForTest();
    Application::ImplResetForTest();
}
} // namespace
