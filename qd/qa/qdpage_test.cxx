// Pages of the presentation document: defaults, names, geometry, header/footer, objects, copies.
#include <drawdoc.hxx>
#include <qdpage.hxx>
#include <qdresid.hxx>

#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>

#include <gtest/gtest.h>

namespace
{

rtl::OUString res(sal_uInt16 id)
{
    return QdResId(id).toString();
}

class NumberedModel : public FmFormModel
{
public:
    sal_Int32 GetPageNumType() const override { return mnType; }
    sal_Int32 mnType = 4;
};

struct QdPageTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
};

QdPage* addPage(FmFormModel& model, PageKind kind, bool master = false)
{
    auto* page = new QdPage(model, nullptr, master);
    page->SetPageKind(kind);
    if (master)
        model.InsertMasterPage(page);
    else
        model.InsertPage(page);
    return page;
}

TEST_F(QdPageTest, NewPageDefaults)
{
    FmFormModel model;
    QdPage page(model, nullptr, false);
    EXPECT_EQ(page.GetPageKind(), PK_STANDARD);
    EXPECT_EQ(page.GetAutoLayout(), AUTOLAYOUT_NONE);
    EXPECT_EQ(page.GetTime(), 1u);
    EXPECT_EQ(page.GetPaperBin(), 255);
    EXPECT_TRUE(page.IsScaleObjects());
    EXPECT_TRUE(page.IsPrecious());
    EXPECT_FALSE(page.IsSelected());
    EXPECT_EQ(page.getTransitionDuration(), 2.0);
    EXPECT_TRUE(page.getTransitionDirection());
    EXPECT_EQ(page.GetOrientation(), 0); // 10 by 10 is not wider than high
    EXPECT_EQ(page.GetLayoutName(), rtl::OUString(u"Default~LT~Outline"));
    EXPECT_TRUE(page.GetPresentationShapeList().IsEmpty());
    EXPECT_EQ(page.getHeaderFooterSettings(), qd::HeaderFooterSettings());
}

TEST_F(QdPageTest, OrientationFollowsOnlyTheFirstSize)
{
    FmFormModel model;
    QdPage page(model, nullptr, false);
    page.SetSize(Size(28000, 21000));
    EXPECT_EQ(page.GetOrientation(), 1);
    page.SetSize(Size(21000, 28000));
    EXPECT_EQ(page.GetOrientation(), 1);
    EXPECT_EQ(page.GetSize(), Size(21000, 28000));
    page.SetLwrBorder(9);
    EXPECT_EQ(page.GetLwrBorder(), 9);
    EXPECT_EQ(page.GetLftBorder(), 0);
}

TEST_F(QdPageTest, LayoutNameNamesOnlyMasterPages)
{
    FmFormModel model;
    const rtl::OUString layout = rtl::OUString(u"Blue~LT~") + res(20778);
    QdPage master(model, nullptr, true);
    QdPage slide(model, nullptr, false);
    slide.SetName(rtl::OUString(u"Mine"));
    master.SetLayoutName(layout);
    slide.SetLayoutName(layout);
    EXPECT_EQ(master.GetRealName(), rtl::OUString(u"Blue"));
    EXPECT_EQ(slide.GetRealName(), rtl::OUString(u"Mine"));
    EXPECT_EQ(slide.GetLayoutName(), layout);
    master.SetLayoutName(rtl::OUString(u"NoSeparator"));
    EXPECT_EQ(master.GetRealName(), rtl::OUString(u"Blue"));
}

TEST_F(QdPageTest, NamesByKindAndNumbering)
{
    NumberedModel model;
    QdPage* handout = addPage(model, PK_HANDOUT);
    addPage(model, PK_STANDARD);
    addPage(model, PK_NOTES);
    QdPage* slide2 = addPage(model, PK_STANDARD);
    QdPage* notes2 = addPage(model, PK_NOTES);
    QdPage* handoutMaster = addPage(model, PK_HANDOUT, true);
    QdPage* notesMaster = addPage(model, PK_NOTES, true);

    struct Case
    {
        sal_Int32 numType;
        QdPage* page;
        bool noNumber;
        rtl::OUString expected;
    };
    const Case cases[] = {
        {5, slide2, false, res(20754) + " 2"},
        {5, notes2, false, res(20754) + " 2 " + res(20797)},
        {4, slide2, false, res(20862) + " 2"}, // no title placeholder
        {4, slide2, true, res(21060)},
        {4, notes2, false, res(20862) + " 2 " + res(20797)},
        {4, handout, false, res(20795)},
        {4, handoutMaster, false, res(20795) + " (" + res(20798) + ")"},
        {4, notesMaster, false, res(20795) + " " + res(20797)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        model.mnType = c.numType;
        EXPECT_EQ(c.page->GetName(c.noNumber), c.expected);
    }
    notesMaster->SetName(rtl::OUString(u"Own"));
    EXPECT_EQ(notesMaster->GetName(), rtl::OUString(u"Own ") + res(20797));
}

TEST_F(QdPageTest, NamesComeFromTheTitleOfTheSlide)
{
    auto titled = [](QdPage& slide, const char16_t* text, bool empty)
    {
        auto* title = new QdrRectObj(OBJ_TITLETEXT, Rectangle(Point(0, 0), Size(1000, 500)));
        slide.InsertObject(title);
        slide.InsertPresObj(title, PRESOBJ_TITLE);
        EditTextObject t;
        for (const char16_t* para : {text, u"second line"})
        {
            EEParaData p;
            p.aText = rtl::OUString(para);
            t.paras().push_back(p);
        }
        title->SetOutlinerParaObject(new OutlinerParaObject(t));
        title->SetEmptyPresObj(empty);
    };
    for (bool realDocument : {false, true})
    {
        SCOPED_TRACE(realDocument);
        std::unique_ptr<FmFormModel> model;
        if (realDocument)
            model = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
        else
            model = std::make_unique<NumberedModel>();
        addPage(*model, PK_HANDOUT);
        QdPage* slide1 = addPage(*model, PK_STANDARD);
        QdPage* notes1 = addPage(*model, PK_NOTES);
        QdPage* slide2 = addPage(*model, PK_STANDARD);
        QdPage* notes2 = addPage(*model, PK_NOTES);
        titled(*slide1,
               u"\x01\x01"
               u"Budget",
               false);
        titled(*slide2, u"Click to add Title", true); // still the prompt

        EXPECT_EQ(slide1->GetName(), rtl::OUString(u"Budget"));
        EXPECT_EQ(slide1->GetName(true), rtl::OUString(u"Budget"));
        EXPECT_EQ(notes1->GetName(), rtl::OUString(u"Budget ") + res(20797));
        EXPECT_EQ(slide2->GetName(), res(20862) + " 2");
        EXPECT_EQ(notes2->GetName(true), res(21060) + " " + res(20797));
        if (!realDocument)
        {
            static_cast<NumberedModel&>(*model).mnType = 5; // numbering wins over titles
            EXPECT_EQ(slide1->GetName(), res(20754) + " 1");
        }
    }
}

TEST_F(QdPageTest, HandoutHeaderFooterLivesOnItsMaster)
{
    FmFormModel model;
    QdPage* master = addPage(model, PK_HANDOUT, true);
    QdPage* handout = addPage(model, PK_HANDOUT);
    handout->TRG_SetMasterPage(*master);
    qd::HeaderFooterSettings s;
    s.footerText = rtl::OUString(u"foot");
    s.pageNumberVisible = true;
    const sal_uInt32 repaints = master->GetActionChangedCount();
    handout->setHeaderFooterSettings(s);
    EXPECT_EQ(master->getHeaderFooterSettings(), s);
    EXPECT_EQ(handout->getHeaderFooterSettings(), s);
    EXPECT_GT(master->GetActionChangedCount(), repaints);

    // Without a master a handout page keeps what it is given.
    QdPage* lone = addPage(model, PK_HANDOUT);
    lone->setHeaderFooterSettings(s);
    EXPECT_EQ(lone->getHeaderFooterSettings(), s);

    // Equality looks at every field.
    qd::HeaderFooterSettings other = s;
    other.dateTimeFormat = 5;
    EXPECT_NE(other, s);
    other = s;
    other.dateTimeText = rtl::OUString(u"x");
    EXPECT_NE(other, s);
}

TEST_F(QdPageTest, InsertedObjectsGetTheLayerOfThePageKind)
{
    FmFormModel model;
    struct Case
    {
        bool master;
        QdrLayerID before;
        QdrLayerID after;
    };
    for (const Case& c : {Case{true, 0, 2}, Case{true, 1, 1}, Case{false, 2, 0}, Case{false, 3, 3}})
    {
        SCOPED_TRACE(testing::Message() << c.master << " " << int(c.before));
        QdPage page(model, nullptr, c.master);
        auto* obj = new QdrRectObj();
        obj->NbcSetLayer(c.before);
        page.NbcInsertObject(obj);
        EXPECT_EQ(obj->GetLayer(), c.after);
    }
}

TEST_F(QdPageTest, RemovedAndReplacedObjectsLeaveThePresentationList)
{
    FmFormModel model;
    QdPage page(model, nullptr, false);
    auto* a = new QdrRectObj();
    auto* b = new QdrRectObj();
    page.NbcInsertObject(a);
    page.NbcInsertObject(b);
    page.GetPresentationShapeList().AddObject(*a);
    page.GetPresentationShapeList().AddObject(*b);

    QdrObject* removed = page.RemoveObject(0);
    EXPECT_EQ(removed, a);
    EXPECT_FALSE(page.GetPresentationShapeList().ContainsObject(*a));
    delete removed;

    QdrObject* replaced = page.NbcReplaceObject(new QdrRectObj(), 0);
    EXPECT_EQ(replaced, b);
    EXPECT_TRUE(page.GetPresentationShapeList().IsEmpty());
    delete replaced;
    EXPECT_EQ(page.NbcRemoveObject(7), nullptr);
}

TEST_F(QdPageTest, CopyKeepsPresentationObjectsByPositionAndFreshState)
{
    FmFormModel model;
    QdPage page(model, nullptr, false);
    page.SetPageKind(PK_NOTES);
    page.SetSize(Size(28000, 21000));
    page.SetSelected(true);
    page.SetTime(7);
    page.setTransitionType(3);
    page.SetPrecious(false);
    page.SetPreview(true);
    page.SetFileName(rtl::OUString(u"file:///a.qdp"));
    const PresObjKind kinds[] = {PRESOBJ_OUTLINE, PRESOBJ_NONE, PRESOBJ_TITLE};
    for (PresObjKind kind : kinds)
    {
        auto* obj = new QdrRectObj();
        page.NbcInsertObject(obj);
        if (kind != PRESOBJ_NONE)
        {
            page.InsertPresObj(obj, kind);
            obj->SetUserCall(&page);
        }
    }
    qd::HeaderFooterSettings s;
    s.headerText = rtl::OUString(u"head");
    page.setHeaderFooterSettings(s);

    std::unique_ptr<QdPage> copy(static_cast<QdPage*>(page.Clone()));
    EXPECT_EQ(copy->GetPageKind(), PK_NOTES);
    EXPECT_EQ(copy->GetOrientation(), 1);
    EXPECT_EQ(copy->GetTime(), 7u);
    EXPECT_EQ(copy->getTransitionType(), 3);
    EXPECT_EQ(copy->GetFileName(), page.GetFileName());
    EXPECT_EQ(copy->getHeaderFooterSettings(), s);
    EXPECT_FALSE(copy->IsSelected());
    EXPECT_FALSE(copy->IsPreview());
    EXPECT_TRUE(copy->IsPrecious());
    ASSERT_EQ(copy->GetObjCount(), 3u);
    qd::ShapeList& list = copy->GetPresentationShapeList();
    EXPECT_EQ(list.NextObjectAfter(nullptr), copy->GetObj(0));
    EXPECT_EQ(list.NextObjectAfter(copy->GetObj(0)), copy->GetObj(2));
    EXPECT_EQ(list.NextObjectAfter(copy->GetObj(2)), nullptr);
    for (sal_uInt32 i = 0; i < 3; ++i)
        EXPECT_EQ(copy->GetPresObjKind(copy->GetObj(i)), kinds[i]) << i;
    EXPECT_EQ(copy->GetObj(0)->GetUserCall(), copy.get());
    EXPECT_EQ(copy->GetObj(1)->GetUserCall(), nullptr);
    EXPECT_TRUE(copy->IsA(QdrObjUserCall::StaticType()));
    EXPECT_TRUE(copy->IsA(FmFormPage::StaticType()));
}

} // namespace
