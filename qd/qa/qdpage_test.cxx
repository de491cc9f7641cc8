// Pages of the presentation document: defaults, names, geometry, header/footer, objects, copies.
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>

#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>

#include <gtest/gtest.h>

namespace
{
namespace qdpagetest
{

// Builds expected names from resource ids rather than literal wording, so the assertions hold for
// whatever text the loaded resources carry.
rtl::OUString res(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}

// Lets a test choose the numbering type that page names depend on. With the preset 4 a slide's
// title may supply its name; with 5 the numbered form is expected even when there is a title.
class NumberedModel : public FmFormModel
{
public:
    sal_Int32 GetPageNumType() const override { return mnType; }
    sal_Int32 mnType = 4;
};

struct QdPageTest : ::testing::Test
{
    // Runs once before the first test of the suite, because res() needs the resource directory.
    // The path is built from the program directory, so the current working directory does not
    // matter.
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
};

// The kind is set before insertion, so the model receives a page that already has its final kind.
// Callers use the returned pointer only while the model lives and never delete it.
QdPage* addPage(FmFormModel& rModel, PageKind eKind, bool bMaster = false)
{
    auto* pPage = new QdPage(rModel, nullptr, bMaster);
    pPage->SetPageKind(eKind);
    if (bMaster)
        rModel.InsertMasterPage(pPage);
    else
        rModel.InsertPage(pPage);
    return pPage;
}

TEST_F(QdPageTest, NewPageDefaults)
{
    FmFormModel aModel;
    // The page refers to the model and is not inserted into it. Locals are destroyed in reverse
    // order, so the model must be declared first to outlive the page.
    QdPage aPage(aModel, nullptr, false);
    EXPECT_EQ(aPage.GetPageKind(), PK_STANDARD);
    EXPECT_EQ(aPage.GetAutoLayout(), AUTOLAYOUT_NONE);
    EXPECT_EQ(aPage.GetTime(), 1u);
    EXPECT_EQ(aPage.GetPaperBin(), 255);
    EXPECT_TRUE(aPage.IsScaleObjects());
    EXPECT_TRUE(aPage.IsPrecious());
    EXPECT_FALSE(aPage.IsSelected());
    EXPECT_EQ(aPage.getTransitionDuration(), 2.0);
    EXPECT_TRUE(aPage.getTransitionDirection());
    EXPECT_EQ(aPage.GetOrientation(), 0); // 10 by 10 is not wider than high
    EXPECT_EQ(aPage.GetLayoutName(), rtl::OUString(u"Default~LT~Outline"));
    EXPECT_TRUE(aPage.GetPresentationShapeList().IsEmpty());
    EXPECT_EQ(aPage.getHeaderFooterSettings(), qd::HeaderFooterSettings());
}

TEST_F(QdPageTest, OrientationFollowsOnlyTheFirstSize)
{
    FmFormModel aModel;
    QdPage aPage(aModel, nullptr, false);
    aPage.SetSize(Size(28000, 21000));
    EXPECT_EQ(aPage.GetOrientation(), 1);
    // The new size is stored, but the orientation stays 1 from 28000 by 21000 although 21000 by
    // 28000 is higher than wide.
    aPage.SetSize(Size(21000, 28000));
    EXPECT_EQ(aPage.GetOrientation(), 1);
    EXPECT_EQ(aPage.GetSize(), Size(21000, 28000));
    aPage.SetLwrBorder(9);
    EXPECT_EQ(aPage.GetLwrBorder(), 9);
    EXPECT_EQ(aPage.GetLftBorder(), 0);
}

TEST_F(QdPageTest, LayoutNameNamesOnlyMasterPages)
{
    FmFormModel aModel;
    const rtl::OUString aLayout = rtl::OUString(u"Blue~LT~") + res(20778);
    QdPage aMaster(aModel, nullptr, true);
    QdPage aSlide(aModel, nullptr, false);
    aSlide.SetName(rtl::OUString(u"Mine"));
    // On a master, the part before "~LT~" becomes the real name, here "Blue". The slide stores the
    // same layout name but keeps "Mine".
    aMaster.SetLayoutName(aLayout);
    aSlide.SetLayoutName(aLayout);
    EXPECT_EQ(aMaster.GetRealName(), rtl::OUString(u"Blue"));
    EXPECT_EQ(aSlide.GetRealName(), rtl::OUString(u"Mine"));
    EXPECT_EQ(aSlide.GetLayoutName(), aLayout);
    // Without the separator there is no name to cut out, so "Blue" from the earlier call remains.
    aMaster.SetLayoutName(rtl::OUString(u"NoSeparator"));
    EXPECT_EQ(aMaster.GetRealName(), rtl::OUString(u"Blue"));
}

TEST_F(QdPageTest, NamesByKindAndNumbering)
{
    NumberedModel aModel;
    // Insertion order determines the numbers: the handout comes first, then each slide followed by
    // its notes page. Counting from zero, pSlide2 is at position 3 and pNotes2 at 4, and both are
    // expected to carry the number 2.
    QdPage* pHandout = addPage(aModel, PK_HANDOUT);
    addPage(aModel, PK_STANDARD);
    addPage(aModel, PK_NOTES);
    QdPage* pSlide2 = addPage(aModel, PK_STANDARD);
    QdPage* pNotes2 = addPage(aModel, PK_NOTES);
    QdPage* pHandoutMaster = addPage(aModel, PK_HANDOUT, true);
    QdPage* pNotesMaster = addPage(aModel, PK_NOTES, true);

    struct Case
    {
        sal_Int32 mnNumType;
        QdPage* mpPage;
        bool mbNoNumber;
        rtl::OUString maExpected;
    };
    const Case aCases[] = {
        {5, pSlide2, false, res(20754) + " 2"},
        {5, pNotes2, false, res(20754) + " 2 " + res(20797)},
        {4, pSlide2, false, res(20862) + " 2"}, // no title placeholder
        {4, pSlide2, true, res(21060)},
        {4, pNotes2, false, res(20862) + " 2 " + res(20797)},
        {4, pHandout, false, res(20795)},
        {4, pHandoutMaster, false, res(20795) + " (" + res(20798) + ")"},
        {4, pNotesMaster, false, res(20795) + " " + res(20797)},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.maExpected);
        // Set on the shared model before each GetName call, since every row states the numbering
        // type it expects.
        aModel.mnType = c.mnNumType;
        EXPECT_EQ(c.mpPage->GetName(c.mbNoNumber), c.maExpected);
    }
    // Must come after the loop, whose last row expects this master to be unnamed. An explicit name
    // replaces the leading text, while the notes suffix is still appended.
    pNotesMaster->SetName(rtl::OUString(u"Own"));
    EXPECT_EQ(pNotesMaster->GetName(), rtl::OUString(u"Own ") + res(20797));
}

TEST_F(QdPageTest, NamesComeFromTheTitleOfTheSlide)
{
    // Gives a slide a title object with two paragraphs. The second one proves that only the first
    // paragraph reaches the page name. With bEmpty set, the object still holds text, but that text
    // must not be used as a name.
    auto titled = [](QdPage& rSlide, const char16_t* pText, bool bEmpty)
    {
        auto* pTitle = new QdrRectObj(OBJ_TITLETEXT, Rectangle(Point(0, 0), Size(1000, 500)));
        rSlide.InsertObject(pTitle);
        rSlide.InsertPresObj(pTitle, PRESOBJ_TITLE);
        EditTextObject t;
        for (const char16_t* pPara : {pText, u"second line"})
        {
            EEParaData p;
            p.aText = rtl::OUString(pPara);
            t.paras().push_back(p);
        }
        pTitle->SetOutlinerParaObject(new OutlinerParaObject(t));
        pTitle->SetEmptyPresObj(bEmpty);
    };
    for (bool bRealDocument : {false, true})
    {
        SCOPED_TRACE(bRealDocument);
        std::unique_ptr<FmFormModel> pModel;
        if (bRealDocument)
            pModel = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
        else
            pModel = std::make_unique<NumberedModel>();
        addPage(*pModel, PK_HANDOUT);
        QdPage* pSlide1 = addPage(*pModel, PK_STANDARD);
        QdPage* pNotes1 = addPage(*pModel, PK_NOTES);
        QdPage* pSlide2 = addPage(*pModel, PK_STANDARD);
        QdPage* pNotes2 = addPage(*pModel, PK_NOTES);
        // The two leading control characters must not appear in the name. The literal is split
        // because a hex escape takes every hex digit that follows: "\x01Budget" would be read as
        // the character 0x1B followed by "udget".
        titled(*pSlide1,
               u"\x01\x01"
               u"Budget",
               false);
        titled(*pSlide2, u"Click to add Title", true); // still the prompt

        EXPECT_EQ(pSlide1->GetName(), rtl::OUString(u"Budget"));
        EXPECT_EQ(pSlide1->GetName(true), rtl::OUString(u"Budget"));
        // The notes page has no title object of its own; its name comes from the slide inserted
        // just before it.
        EXPECT_EQ(pNotes1->GetName(), rtl::OUString(u"Budget ") + res(20797));
        EXPECT_EQ(pSlide2->GetName(), res(20862) + " 2");
        EXPECT_EQ(pNotes2->GetName(true), res(21060) + " " + res(20797));
        if (!bRealDocument)
        {
            // The cast is valid only in this branch, where the model was created as a
            // NumberedModel.
            static_cast<NumberedModel&>(*pModel).mnType = 5; // numbering wins over titles
            EXPECT_EQ(pSlide1->GetName(), res(20754) + " 1");
        }
    }
}

TEST_F(QdPageTest, HandoutHeaderFooterLivesOnItsMaster)
{
    FmFormModel aModel;
    QdPage* pMaster = addPage(aModel, PK_HANDOUT, true);
    QdPage* pHandout = addPage(aModel, PK_HANDOUT);
    pHandout->TRG_SetMasterPage(*pMaster);
    qd::HeaderFooterSettings s;
    s.footerText = rtl::OUString(u"foot");
    s.pageNumberVisible = true;
    // Read after the master is assigned, so the later increase can only come from setting the
    // header and footer.
    const sal_uInt32 nRepaints = pMaster->GetActionChangedCount();
    pHandout->setHeaderFooterSettings(s);
    EXPECT_EQ(pMaster->getHeaderFooterSettings(), s);
    EXPECT_EQ(pHandout->getHeaderFooterSettings(), s);
    EXPECT_GT(pMaster->GetActionChangedCount(), nRepaints);

    // Without a master a handout page keeps what it is given.
    QdPage* pLone = addPage(aModel, PK_HANDOUT);
    pLone->setHeaderFooterSettings(s);
    EXPECT_EQ(pLone->getHeaderFooterSettings(), s);

    // Equality looks at every field.
    qd::HeaderFooterSettings aOther = s;
    aOther.dateTimeFormat = 5;
    EXPECT_NE(aOther, s);
    // Resets the format first, so the next inequality depends on dateTimeText alone.
    aOther = s;
    aOther.dateTimeText = rtl::OUString(u"x");
    EXPECT_NE(aOther, s);
}

TEST_F(QdPageTest, InsertedObjectsGetTheLayerOfThePageKind)
{
    FmFormModel aModel;
    struct Case
    {
        bool mbMaster;
        QdrLayerID mnBefore;
        QdrLayerID mnAfter;
    };
    // Insertion moves layer 0 to 2 on a master and layer 2 to 0 on a normal page; layers 1 and 3
    // stay as they were.
    for (const Case& c : {Case{true, 0, 2}, Case{true, 1, 1}, Case{false, 2, 0}, Case{false, 3, 3}})
    {
        SCOPED_TRACE(testing::Message() << c.mbMaster << " " << int(c.mnBefore));
        QdPage aPage(aModel, nullptr, c.mbMaster);
        auto* pObj = new QdrRectObj();
        // The layer has to be set before insertion, because insertion is the step that remaps it.
        pObj->NbcSetLayer(c.mnBefore);
        aPage.NbcInsertObject(pObj);
        EXPECT_EQ(pObj->GetLayer(), c.mnAfter);
    }
}

TEST_F(QdPageTest, RemovedAndReplacedObjectsLeaveThePresentationList)
{
    FmFormModel aModel;
    QdPage aPage(aModel, nullptr, false);
    auto* a = new QdrRectObj();
    auto* b = new QdrRectObj();
    aPage.NbcInsertObject(a);
    aPage.NbcInsertObject(b);
    aPage.GetPresentationShapeList().AddObject(*a);
    aPage.GetPresentationShapeList().AddObject(*b);

    // Removal hands the object back to the caller, hence the delete below. It also moves b to
    // index 0, which is why the replacement there returns b.
    QdrObject* pRemoved = aPage.RemoveObject(0);
    EXPECT_EQ(pRemoved, a);
    EXPECT_FALSE(aPage.GetPresentationShapeList().ContainsObject(*a));
    delete pRemoved;

    QdrObject* pReplaced = aPage.NbcReplaceObject(new QdrRectObj(), 0);
    EXPECT_EQ(pReplaced, b);
    // The replaced object leaves the list and its replacement is not entered in its place.
    EXPECT_TRUE(aPage.GetPresentationShapeList().IsEmpty());
    delete pReplaced;
    // One object is left, so index 7 is out of range and yields null.
    EXPECT_EQ(aPage.NbcRemoveObject(7), nullptr);
}

TEST_F(QdPageTest, CopyKeepsPresentationObjectsByPositionAndFreshState)
{
    FmFormModel aModel;
    QdPage aPage(aModel, nullptr, false);
    aPage.SetPageKind(PK_NOTES);
    aPage.SetSize(Size(28000, 21000));
    // Selection, preview and precious are set to the opposite of what the copy should report, so a
    // copied flag would show up.
    aPage.SetSelected(true);
    aPage.SetTime(7);
    aPage.setTransitionType(3);
    aPage.SetPrecious(false);
    aPage.SetPreview(true);
    aPage.SetFileName(rtl::OUString(u"file:///a.qdp"));
    // The plain object in the middle makes list and object positions differ: the second list entry
    // is object 2, not object 1.
    const PresObjKind aKinds[] = {PRESOBJ_OUTLINE, PRESOBJ_NONE, PRESOBJ_TITLE};
    for (PresObjKind eKind : aKinds)
    {
        auto* pObj = new QdrRectObj();
        aPage.NbcInsertObject(pObj);
        if (eKind != PRESOBJ_NONE)
        {
            aPage.InsertPresObj(pObj, eKind);
            pObj->SetUserCall(&aPage);
        }
    }
    qd::HeaderFooterSettings s;
    s.headerText = rtl::OUString(u"head");
    aPage.setHeaderFooterSettings(s);

    // Clone returns a base pointer to a new page that the caller owns.
    std::unique_ptr<QdPage> pCopy(static_cast<QdPage*>(aPage.Clone()));
    EXPECT_EQ(pCopy->GetPageKind(), PK_NOTES);
    EXPECT_EQ(pCopy->GetOrientation(), 1);
    EXPECT_EQ(pCopy->GetTime(), 7u);
    EXPECT_EQ(pCopy->getTransitionType(), 3);
    EXPECT_EQ(pCopy->GetFileName(), aPage.GetFileName());
    EXPECT_EQ(pCopy->getHeaderFooterSettings(), s);
    EXPECT_FALSE(pCopy->IsSelected());
    EXPECT_FALSE(pCopy->IsPreview());
    EXPECT_TRUE(pCopy->IsPrecious());
    // Stops the test here on a wrong count, since the checks below index objects 0 to 2.
    ASSERT_EQ(pCopy->GetObjCount(), 3u);
    qd::ShapeList& rList = pCopy->GetPresentationShapeList();
    EXPECT_EQ(rList.NextObjectAfter(nullptr), pCopy->GetObj(0));
    EXPECT_EQ(rList.NextObjectAfter(pCopy->GetObj(0)), pCopy->GetObj(2));
    EXPECT_EQ(rList.NextObjectAfter(pCopy->GetObj(2)), nullptr);
    for (sal_uInt32 i = 0; i < 3; ++i)
        EXPECT_EQ(pCopy->GetPresObjKind(pCopy->GetObj(i)), aKinds[i]) << i;
    // The source objects point to aPage, so the copy must redirect them to itself; the plain
    // object stays without a user call.
    EXPECT_EQ(pCopy->GetObj(0)->GetUserCall(), pCopy.get());
    EXPECT_EQ(pCopy->GetObj(1)->GetUserCall(), nullptr);
    EXPECT_TRUE(pCopy->IsA(QdrObjUserCall::StaticType()));
    EXPECT_TRUE(pCopy->IsA(FmFormPage::StaticType()));
}
} // namespace qdpagetest
} // namespace
