// The image map editor of a drawing: shown for the marked graphic, it edits that graphic's
// map, and Apply gives the map to the graphic; a graphic the editor does not work on keeps
// its own.
#include "drawediting.hxx"

#include <docmodel/anminfo.hxx>

#include <appframe/viewfrm.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/button.hxx>
#include <guikit/edit.hxx>
#include <guikit/event.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/items.hxx>
#include <shapekit/imapdlg.hxx>
#include <shapekit/svdograf.hxx>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
namespace drawimagemaptest
{
using qdtest::DrawEditingFixture;
using rtl::OUString;

constexpr sal_uInt16 SID_IMAP_EXEC = 10374;

template <class T> T* control(::Window& rParent, sal_uInt16 nId)
{
    for (sal_uInt16 i = 0; i < rParent.GetChildCount(); ++i)
        if (rParent.GetChild(i)->GetId() == nId)
            return dynamic_cast<T*>(rParent.GetChild(i));
    return nullptr;
}

class ImageMapEditing : public DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        QvxIMapDlgChildWindow::RegisterChildWindow(false, nullptr);
    }
    void TearDown() override
    {
        QfxChildWindow::ImplResetFactoriesForTest();
        DrawEditingFixture::TearDown();
    }
    /** A 40 × 20 picture of 4 × 2 cm, left half green, right half blue, marked on the page. */
    QdrGrafObj* insertGraphic(const Point& rAt)
    {
        Graphic aGraphic(qdtest::twoColourBitmap());
        aGraphic.SetPrefMapMode(MapMode(MAP_100TH_MM));
        aGraphic.SetPrefSize(Size(4000, 2000));
        auto* pGraf = new QdrGrafObj(aGraphic, Rectangle(rAt, Size(4000, 2000)));
        view().UnmarkAllObj();
        EXPECT_TRUE(view().InsertObjectAtView(pGraf));
        return pGraf;
    }
    QvxIMapDlg* editor() const
    {
        auto* pChild = dynamic_cast<QvxIMapDlgChildWindow*>(
            mpFrame->GetChildWindow(QvxIMapDlgChildWindow::ID));
        return pChild ? pChild->GetIMapDlg() : nullptr;
    }
    bool executeState()
    {
        const QfxPoolItem* pState = nullptr;
        EXPECT_EQ(mpDispatcher->QueryState(SID_IMAP_EXEC, pState), QFX_ITEM_SET);
        const auto* pBool = dynamic_cast<const QfxBoolItem*>(pState);
        return pBool && pBool->GetValue();
    }
    /** A drag over the editor's picture, in its pixels. */
    static void dragIn(QvxIMapDlg& rEditor, const Point& rFrom, const Point& rTo)
    {
        rEditor.MouseButtonDown(MouseEvent(rFrom, 1, 0, MOUSE_LEFT));
        rEditor.MouseMove(MouseEvent(rTo, 0, 0, MOUSE_LEFT));
        rEditor.MouseButtonUp(MouseEvent(rTo, 1, 0, MOUSE_LEFT));
    }
};

TEST_F(ImageMapEditing, TheEditorWorksOnTheMarkedGraphicAndApplyGivesItTheMap)
{
    QdrGrafObj* pGraf = insertGraphic(Point(1000, 1000));
    ASSERT_EQ(marked(), 1u);
    EXPECT_TRUE(executeState()) << "no editor yet";
    ASSERT_EQ(run(u".orv:ImageMapDialog"), QfxDispatchError::None);
    QvxIMapDlg* pEditor = editor();
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(pEditor->GetEditingObject(), pGraf);
    EXPECT_EQ(pEditor->GetGraphic(), pGraf->GetGraphic());
    EXPECT_EQ(pEditor->GetImageMap().GetIMapObjectCount(), 0u);
    EXPECT_FALSE(executeState()) << "the editor works on the marked graphic";

    // 412 × 248 pixels leave 400 × 200 below the tool row: a pixel is 0.1 mm of the picture.
    pEditor->SetOutputSizePixel(Size(412, 248));
    EXPECT_EQ(pEditor->GetPictureArea(), Rectangle(Point(6, 42), Size(400, 200)));
    auto* pURL = control<Edit>(*pEditor, QvxIMapDlg::ED_URL);
    ASSERT_NE(pURL, nullptr);
    pURL->SetText(u"https://example.org/green");
    dragIn(*pEditor, Point(16, 52), Point(206, 142));
    // A click without a drag adds nothing.
    dragIn(*pEditor, Point(300, 100), Point(300, 100));
    ASSERT_EQ(pEditor->GetImageMap().GetIMapObjectCount(), 1u);
    EXPECT_EQ(pGraf->GetUserDataCount(), 0u) << "not given before Apply";

    maDoc.SetChanged(false);
    auto* pApply = control<PushButton>(*pEditor, QvxIMapDlg::BTN_APPLY);
    ASSERT_NE(pApply, nullptr);
    pApply->Click();
    const QdIMapInfo* pInfo = qd::FindImageMapInfo(pGraf);
    ASSERT_NE(pInfo, nullptr);
    ASSERT_EQ(pInfo->GetImageMap().GetIMapObjectCount(), 1u);
    const auto* pArea =
        dynamic_cast<const IMapRectangleObject*>(pInfo->GetImageMap().GetIMapObject(0));
    ASSERT_NE(pArea, nullptr);
    EXPECT_EQ(pArea->GetRectangle(), Rectangle(Point(100, 100), Point(2000, 1000)));
    EXPECT_EQ(pArea->GetURL(), OUString(u"https://example.org/green"));
    EXPECT_TRUE(maDoc.IsChanged());
    // The page's map answers a click on the green half with the link.
    const IMapObject* pHit = qd::GetHitImageMapObject(pGraf, Point(1500, 1200));
    ASSERT_NE(pHit, nullptr);
    EXPECT_EQ(pHit->GetURL(), OUString(u"https://example.org/green"));

    // Switched off, the editor goes and the command is free again.
    ASSERT_EQ(run(u".orv:ImageMapDialog"), QfxDispatchError::None);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(executeState());
}

TEST_F(ImageMapEditing, AGraphicTheEditorDoesNotWorkOnKeepsItsMap)
{
    QdrGrafObj* pFirst = insertGraphic(Point(1000, 1000));
    ASSERT_EQ(run(u".orv:ImageMapDialog"), QfxDispatchError::None);
    ASSERT_NE(editor(), nullptr);
    ASSERT_EQ(editor()->GetEditingObject(), pFirst);
    ImageMap aMap;
    aMap.InsertIMapObject(IMapCircleObject(Point(500, 500), 400, u"https://example.org/c"));

    // Another graphic marked while the editor works on the first: Apply leaves both alone.
    QdrGrafObj* pSecond = insertGraphic(Point(6000, 1000));
    ASSERT_EQ(marked(), 1u);
    editor()->Update(pFirst->GetGraphic(), &aMap, nullptr, pFirst);
    EXPECT_TRUE(executeState());
    mpDispatcher->Execute(SID_IMAP_EXEC, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(qd::FindImageMapInfo(pSecond), nullptr);
    EXPECT_EQ(qd::FindImageMapInfo(pFirst), nullptr);

    // Nothing marked: nothing to give the map to.
    view().UnmarkAllObj();
    mpDispatcher->Execute(SID_IMAP_EXEC, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(qd::FindImageMapInfo(pFirst), nullptr);

    // The first marked again: its existing record takes the map, none is added.
    view().MarkObj(pFirst, view().GetQdrPageView());
    pFirst->AppendUserData(new QdIMapInfo(ImageMap()));
    editor()->Update(pFirst->GetGraphic(), &aMap, nullptr, pFirst);
    mpDispatcher->Execute(SID_IMAP_EXEC, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(pFirst->GetUserDataCount(), 1u);
    ASSERT_NE(qd::FindImageMapInfo(pFirst), nullptr);
    EXPECT_EQ(qd::FindImageMapInfo(pFirst)->GetImageMap().GetIMapObjectCount(), 1u);
}

TEST_F(ImageMapEditing, TheEditorShowsTheGraphicsMapAndOnlyGraphicsOrEmbeddedObjects)
{
    QdrGrafObj* pGraf = insertGraphic(Point(1000, 1000));
    ImageMap aMap;
    aMap.InsertIMapObject(
        IMapRectangleObject(Rectangle(Point(2200, 200), Point(3700, 1700)), u"b"));
    aMap.InsertIMapObject(IMapCircleObject(Point(1000, 1000), 600, u"g"));
    pGraf->AppendUserData(new QdIMapInfo(aMap));
    ASSERT_EQ(run(u".orv:ImageMapDialog"), QfxDispatchError::None);
    QvxIMapDlg* pEditor = editor();
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(pEditor->GetImageMap().GetIMapObjectCount(), 2u);

    // A rectangle is no picture: the editor stays on the graphic.
    QdrObject* pRect = drawRect(Point(300, 250), Point(400, 300));
    ASSERT_NE(pRect, nullptr);
    mpShell->UpdateImageMapDialog(pRect);
    EXPECT_EQ(pEditor->GetEditingObject(), pGraf);

    pEditor->SetOutputSizePixel(Size(412, 248));
    pEditor->Show();
    Bitmap aBitmap = RenderWindow(*pEditor);
    const std::filesystem::path aPath = std::filesystem::temp_directory_path() /
                                        ("quor_imapdlg_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(WriteBitmapToPNG(aBitmap, OUString::createFromAscii(aPath.c_str())));
    if (!std::getenv("QUOR_KEEP_IMAPDLG_PNG"))
        std::filesystem::remove(aPath);
    BitmapReadAccess aAcc(aBitmap);
    ASSERT_TRUE(aAcc.IsValid());
    auto rgb = [&](long nX, long nY)
    {
        const BitmapColor c = aAcc.GetPixel(nY, nX);
        return std::to_string(c.GetRed()) + "," + std::to_string(c.GetGreen()) + "," +
               std::to_string(c.GetBlue());
    };
    // The picture scaled into its area: green left, blue right; the rectangle's outline red
    // over the blue half (22 mm into the picture is window pixel 6 + 220).
    EXPECT_EQ(rgb(56, 60), "0,160,0");
    EXPECT_EQ(rgb(300, 100), "0,0,255");
    EXPECT_EQ(rgb(226, 100), "255,0,0");
}
} // namespace drawimagemaptest
} // namespace
