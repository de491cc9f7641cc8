// The module's records on drawing objects and their maker.
#include <anminfo.hxx>

#include <gtest/gtest.h>

#include <memory>

TEST(QdAnimationInfo, CopyDropsPathEffectAndPageBoundFields)
{
    QdrObject path;
    QdAnimationInfo info;
    info.mePresObjKind = 3;
    info.meEffect = QD_EFFECT_PATH;
    info.meTextEffect = 7;
    info.mpPathObj = &path;
    info.mnPresOrder = 4;
    info.maBookmark = u"Slide 2";
    info.meClickAction = 2;
    info.mnVerb = 9;
    info.mbActive = false;

    std::unique_ptr<QdrObjUserData> copy(info.Clone(nullptr));
    auto* c = dynamic_cast<QdAnimationInfo*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetInventor(), QdUDInventor);
    EXPECT_EQ(c->GetId(), QD_ANIMATIONINFO_ID);
    EXPECT_EQ(c->meEffect, 0);
    EXPECT_EQ(c->mpPathObj, nullptr);
    EXPECT_EQ(c->mePresObjKind, 0);
    EXPECT_EQ(c->mnPresOrder, -1);
    EXPECT_EQ(c->meTextEffect, 7);
    EXPECT_EQ(c->maBookmark, rtl::OUString(u"Slide 2"));
    EXPECT_EQ(c->meClickAction, 2);
    EXPECT_EQ(c->mnVerb, 9);
    EXPECT_FALSE(c->mbActive);

    info.meEffect = 5;
    std::unique_ptr<QdrObjUserData> copy2(info.Clone(nullptr));
    EXPECT_EQ(static_cast<QdAnimationInfo*>(copy2.get())->meEffect, 5);
}

TEST(QdAnimationInfo, Defaults)
{
    QdAnimationInfo info;
    EXPECT_TRUE(info.mbActive);
    EXPECT_EQ(info.maTransparentColor, 0xff00ffu);
    EXPECT_EQ(info.maDimColor, 0xc0c0c0u);
    EXPECT_EQ(info.mnPresOrder, -1);
    EXPECT_EQ(info.GetVersion(), 0);
    // "QDUD" with the first letter in the lowest byte.
    EXPECT_EQ(QdUDInventor, 0x44554451u);
}

TEST(AnimationInfoLookup, FindsOrCreatesAndSurvivesObjectCopy)
{
    QdrObject obj;
    EXPECT_EQ(qd::FindAnimationInfo(&obj, false), nullptr);
    EXPECT_EQ(qd::GetAnimationInfoIfAny(nullptr), nullptr);
    QdAnimationInfo* made = qd::FindAnimationInfo(&obj, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(obj.GetUserDataCount(), 1);
    EXPECT_EQ(qd::FindAnimationInfo(&obj, true), made);
    EXPECT_EQ(qd::GetAnimationInfoIfAny(&obj), made);

    made->meEffect = QD_EFFECT_PATH;
    made->mnPresOrder = 2;
    std::unique_ptr<QdrObject> copy(obj.Clone());
    QdAnimationInfo* copied = qd::GetAnimationInfoIfAny(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, made);
    EXPECT_EQ(copied->meEffect, 0);
    EXPECT_EQ(copied->mnPresOrder, -1);
}

TEST(ImageMapLookup, AnswersTheLaterOfTwoEntries)
{
    QdrObject obj;
    EXPECT_EQ(qd::FindImageMapInfo(&obj), nullptr);
    auto* first = new QdIMapInfo;
    auto* second = new QdIMapInfo;
    obj.AppendUserData(first);
    obj.AppendUserData(new QdAnimationInfo);
    obj.AppendUserData(second);
    EXPECT_EQ(qd::FindImageMapInfo(&obj), second);
}

TEST(UserDataMaker, MakesModuleRecordsOnlyWhileRegistered)
{
    QdrObject obj;
    EXPECT_EQ(QdrObjFactory::MakeNewObjUserData(QdUDInventor, QD_ANIMATIONINFO_ID, &obj), nullptr);
    qd::InsertUserDataHandler();
    std::unique_ptr<QdrObjUserData> anim(
        QdrObjFactory::MakeNewObjUserData(QdUDInventor, QD_ANIMATIONINFO_ID, &obj));
    std::unique_ptr<QdrObjUserData> imap(
        QdrObjFactory::MakeNewObjUserData(QdUDInventor, QD_IMAPINFO_ID, &obj));
    std::unique_ptr<QdrObjUserData> other(QdrObjFactory::MakeNewObjUserData(QdUDInventor, 3, &obj));
    std::unique_ptr<QdrObjUserData> foreign(
        QdrObjFactory::MakeNewObjUserData(QdrInventor, 1, &obj));
    qd::RemoveUserDataHandler();
    EXPECT_NE(dynamic_cast<QdAnimationInfo*>(anim.get()), nullptr);
    EXPECT_NE(dynamic_cast<QdIMapInfo*>(imap.get()), nullptr);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(foreign, nullptr);
    EXPECT_EQ(QdrObjFactory::MakeNewObjUserData(QdUDInventor, QD_IMAPINFO_ID, &obj), nullptr);
}

#include <guikit/bitmap.hxx>
#include <guikit/graphic.hxx>
#include <guikit/mapmod.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdotext.hxx>

namespace
{
ImageMap twoAreas()
{
    // In the graphic's own 1/100 mm: an active area at the top left, an inactive one below it.
    ImageMap map;
    map.InsertIMapObject(
        IMapRectangleObject(Rectangle(Point(0, 0), Size(1000, 1000)), rtl::OUString(u"top")));
    map.InsertIMapObject(IMapRectangleObject(Rectangle(Point(0, 1000), Size(1000, 1000)),
                                             rtl::OUString(u"below"), {}, false));
    return map;
}
} // namespace

TEST(QdIMapInfo, HitTestScalesFromTheObjectToTheGraphicAndSkipsInactiveAreas)
{
    // An embedded object of 2000 x 2000 shown at 1000 x 1000 from (500, 500).
    QdrOle2Obj ole(rtl::OUString(u"obj"), Rectangle(Point(500, 500), Size(1000, 1000)));
    ole.SetOrigObjSize(Size(2000, 2000));
    EXPECT_EQ(qd::GetHitImageMapObject(&ole, Point(600, 600)), nullptr); // no image map yet
    ole.AppendUserData(new QdIMapInfo(twoAreas()));

    IMapObject* hit = qd::GetHitImageMapObject(&ole, Point(500 + 250, 500 + 250));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetURL(), rtl::OUString(u"top"));
    EXPECT_EQ(qd::GetHitImageMapObject(&ole, Point(500 + 250, 500 + 750)), nullptr); // inactive
    EXPECT_EQ(qd::GetHitImageMapObject(&ole, Point(400, 400)), nullptr);             // outside

    // A copy of the object carries its own copy of the map.
    std::unique_ptr<QdrObject> copy(ole.Clone());
    ASSERT_NE(qd::FindImageMapInfo(copy.get()), nullptr);
    EXPECT_EQ(qd::FindImageMapInfo(copy.get())->GetImageMap().GetIMapObjectCount(), 2);
}

TEST(QdIMapInfo, GraphicsUseTheirPreferredSizeAndOtherObjectsAreNeverHit)
{
    Graphic graphic(Bitmap(Size(4, 4), 24));
    graphic.SetPrefSize(Size(20, 20));
    graphic.SetPrefMapMode(MapMode(MAP_MM)); // 2000 x 2000 hundredths of a millimetre
    QdrGrafObj graf(graphic, Rectangle(Point(0, 0), Size(1000, 1000)));
    graf.AppendUserData(new QdIMapInfo(twoAreas()));
    ASSERT_NE(qd::GetHitImageMapObject(&graf, Point(400, 400)), nullptr);
    EXPECT_EQ(qd::GetHitImageMapObject(&graf, Point(400, 600)), nullptr);

    QdrRectObj text(OBJ_TEXT, Rectangle(Point(0, 0), Size(1000, 1000)));
    text.AppendUserData(new QdIMapInfo(twoAreas()));
    EXPECT_EQ(qd::GetHitImageMapObject(&text, Point(100, 100)), nullptr);
}
