// The module's records on drawing objects and their maker.
#include <docmodel/anminfo.hxx>

#include <gtest/gtest.h>

#include <memory>

// Checks the records that drawing objects carry as user data: what a copy of a record keeps, how a
// record is found or created on an object, which requests the registered maker answers, and how a
// point on an object reaches an area of its image map. The tests append records to an object and
// read them back through the qd functions, and they hold cloned or freshly made ones in a
// unique_ptr. Order matters for the maker, which answers only between InsertUserDataHandler and
// RemoveUserDataHandler. The hit tests share the map built by twoAreas.
TEST(QdAnimationInfo, CopyDropsPathEffectAndPageBoundFields)
{
    QdrObject aPath;
    QdAnimationInfo aInfo;
    aInfo.mePresObjKind = 3;
    aInfo.meEffect = QD_EFFECT_PATH;
    aInfo.meTextEffect = 7;
    aInfo.mpPathObj = &aPath;
    aInfo.mnPresOrder = 4;
    aInfo.maBookmark = u"Slide 2";
    aInfo.meClickAction = 2;
    aInfo.mnVerb = 9;
    // False is the opposite of the default, so the copy can only show it by taking it over.
    aInfo.mbActive = false;

    std::unique_ptr<QdrObjUserData> pCopy(aInfo.Clone(nullptr));
    auto* c = dynamic_cast<QdAnimationInfo*>(pCopy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetInventor(), QD_UDINVENTOR);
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

    // Only the path effect is reset. With 5 instead of QD_EFFECT_PATH the clone keeps the value,
    // although the source still points to a path object.
    aInfo.meEffect = 5;
    std::unique_ptr<QdrObjUserData> pCopy2(aInfo.Clone(nullptr));
    EXPECT_EQ(static_cast<QdAnimationInfo*>(pCopy2.get())->meEffect, 5);
}

TEST(QdAnimationInfo, Defaults)
{
    QdAnimationInfo aInfo;
    EXPECT_TRUE(aInfo.mbActive);
    EXPECT_EQ(aInfo.maTransparentColor, 0xff00ffu);
    EXPECT_EQ(aInfo.maDimColor, 0xc0c0c0u);
    EXPECT_EQ(aInfo.mnPresOrder, -1);
    EXPECT_EQ(aInfo.GetVersion(), 0);
    // "QDUD" with the first letter in the lowest byte.
    EXPECT_EQ(QD_UDINVENTOR, 0x44554451u);
}

TEST(AnimationInfoLookup, FindsOrCreatesAndSurvivesObjectCopy)
{
    QdrObject aObj;
    EXPECT_EQ(qd::FindAnimationInfo(&aObj, false), nullptr);
    EXPECT_EQ(qd::GetAnimationInfoIfAny(nullptr), nullptr);
    QdAnimationInfo* pMade = qd::FindAnimationInfo(&aObj, true);
    ASSERT_NE(pMade, nullptr);
    // Exactly one record means that the lookup with false appended nothing and the creating call
    // appended one.
    EXPECT_EQ(aObj.GetUserDataCount(), 1);
    EXPECT_EQ(qd::FindAnimationInfo(&aObj, true), pMade);
    EXPECT_EQ(qd::GetAnimationInfoIfAny(&aObj), pMade);

    pMade->meEffect = QD_EFFECT_PATH;
    pMade->mnPresOrder = 2;
    // Copying the object copies its records by the same rules as a direct Clone, so the path
    // effect becomes 0 and the order 2 becomes -1.
    std::unique_ptr<QdrObject> pCopy(aObj.Clone());
    QdAnimationInfo* pCopied = qd::GetAnimationInfoIfAny(pCopy.get());
    ASSERT_NE(pCopied, nullptr);
    EXPECT_NE(pCopied, pMade);
    EXPECT_EQ(pCopied->meEffect, 0);
    EXPECT_EQ(pCopied->mnPresOrder, -1);
}

TEST(ImageMapLookup, AnswersTheLaterOfTwoEntries)
{
    QdrObject aObj;
    EXPECT_EQ(qd::FindImageMapInfo(&aObj), nullptr);
    auto* pFirst = new QdIMapInfo;
    auto* pSecond = new QdIMapInfo;
    aObj.AppendUserData(pFirst);
    // A record of another kind stands between the two, so the lookup has to tell kinds apart and
    // still go on to the last match.
    aObj.AppendUserData(new QdAnimationInfo);
    aObj.AppendUserData(pSecond);
    EXPECT_EQ(qd::FindImageMapInfo(&aObj), pSecond);
}

TEST(UserDataMaker, MakesModuleRecordsOnlyWhileRegistered)
{
    QdrObject aObj;
    EXPECT_EQ(QdrObjFactory::MakeNewObjUserData(QD_UDINVENTOR, QD_ANIMATIONINFO_ID, &aObj),
              nullptr);
    qd::InsertUserDataHandler();
    std::unique_ptr<QdrObjUserData> pAnim(
        QdrObjFactory::MakeNewObjUserData(QD_UDINVENTOR, QD_ANIMATIONINFO_ID, &aObj));
    std::unique_ptr<QdrObjUserData> pImap(
        QdrObjFactory::MakeNewObjUserData(QD_UDINVENTOR, QD_IMAPINFO_ID, &aObj));
    // Inventor and id must both fit: here the id is unknown under the module's inventor, and in
    // the next request the inventor is another one.
    std::unique_ptr<QdrObjUserData> pOther(
        QdrObjFactory::MakeNewObjUserData(QD_UDINVENTOR, 3, &aObj));
    std::unique_ptr<QdrObjUserData> pForeign(
        QdrObjFactory::MakeNewObjUserData(QdrInventor, 1, &aObj));
    // Records already made outlive the handler and are checked after its removal. The last request
    // of the test needs the handler gone.
    qd::RemoveUserDataHandler();
    EXPECT_NE(dynamic_cast<QdAnimationInfo*>(pAnim.get()), nullptr);
    EXPECT_NE(dynamic_cast<QdIMapInfo*>(pImap.get()), nullptr);
    EXPECT_EQ(pOther, nullptr);
    EXPECT_EQ(pForeign, nullptr);
    EXPECT_EQ(QdrObjFactory::MakeNewObjUserData(QD_UDINVENTOR, QD_IMAPINFO_ID, &aObj), nullptr);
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
    ImageMap aMap;
    aMap.InsertIMapObject(
        IMapRectangleObject(Rectangle(Point(0, 0), Size(1000, 1000)), rtl::OUString(u"top")));
    // The last argument makes the area inactive. It still counts as an entry of the map, but a hit
    // on it answers null.
    aMap.InsertIMapObject(IMapRectangleObject(Rectangle(Point(0, 1000), Size(1000, 1000)),
                                              rtl::OUString(u"below"), {}, false));
    return aMap;
}
} // namespace

TEST(QdIMapInfo, HitTestScalesFromTheObjectToTheGraphicAndSkipsInactiveAreas)
{
    // An embedded object of 2000 x 2000 shown at 1000 x 1000 from (500, 500).
    QdrOle2Obj aOle(rtl::OUString(u"obj"), Rectangle(Point(500, 500), Size(1000, 1000)));
    aOle.SetOrigObjSize(Size(2000, 2000));
    EXPECT_EQ(qd::GetHitImageMapObject(&aOle, Point(600, 600)), nullptr); // no image map yet
    aOle.AppendUserData(new QdIMapInfo(twoAreas()));

    // The offset of 250 is doubled by 2000 / 1000 to 500, inside the top area. The offset of 750
    // below becomes 1500, in the inactive one; unscaled it would wrongly hit the top area.
    IMapObject* pHit = qd::GetHitImageMapObject(&aOle, Point(500 + 250, 500 + 250));
    ASSERT_NE(pHit, nullptr);
    EXPECT_EQ(pHit->GetURL(), rtl::OUString(u"top"));
    EXPECT_EQ(qd::GetHitImageMapObject(&aOle, Point(500 + 250, 500 + 750)), nullptr); // inactive
    EXPECT_EQ(qd::GetHitImageMapObject(&aOle, Point(400, 400)), nullptr);             // outside

    // A copy of the object carries its own copy of the map.
    std::unique_ptr<QdrObject> pCopy(aOle.Clone());
    ASSERT_NE(qd::FindImageMapInfo(pCopy.get()), nullptr);
    EXPECT_EQ(qd::FindImageMapInfo(pCopy.get())->GetImageMap().GetIMapObjectCount(), 2);
}

TEST(QdIMapInfo, GraphicsUseTheirPreferredSizeAndOtherObjectsAreNeverHit)
{
    Graphic aGraphic(Bitmap(Size(4, 4), 24));
    aGraphic.SetPrefSize(Size(20, 20));
    aGraphic.SetPrefMapMode(MapMode(MAP_MM)); // 2000 x 2000 hundredths of a millimetre
    QdrGrafObj aGraf(aGraphic, Rectangle(Point(0, 0), Size(1000, 1000)));
    aGraf.AppendUserData(new QdIMapInfo(twoAreas()));
    ASSERT_NE(qd::GetHitImageMapObject(&aGraf, Point(400, 400)), nullptr);
    // 600 scales to 1200 and falls into the inactive area, while 400 above scales to 800 and hits
    // the top one.
    EXPECT_EQ(qd::GetHitImageMapObject(&aGraf, Point(400, 600)), nullptr);

    // The point would lie in the active area even without scaling, so the null answer comes from
    // the kind of object alone.
    QdrRectObj aText(OBJ_TEXT, Rectangle(Point(0, 0), Size(1000, 1000)));
    aText.AppendUserData(new QdIMapInfo(twoAreas()));
    EXPECT_EQ(qd::GetHitImageMapObject(&aText, Point(100, 100)), nullptr);
}
