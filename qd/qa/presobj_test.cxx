// Presentation objects of a page: registry, creation per kind, default rectangles, prompt texts,
// style sheets, the paint decision and undo of creation.
#include <drawdoc.hxx>
#include <qdglob.hxx>
#include <qdpage.hxx>
#include <qdresid.hxx>
#include <qdundo.hxx>
#include <stlpool.hxx>
#include <stlsheet.hxx>
#include <undofactory.hxx>

#include <guikit/svapp.hxx>
#include <itemstore/items.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdopage.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

rtl::OUString res(sal_uInt16 id)
{
    return QdResId(id).toString();
}
long t(double v)
{
    return long(v);
}
Rectangle at(long x, long y, long w, long h)
{
    return Rectangle(Point(x, y), Size(w, h));
}
std::string str(const Rectangle& r)
{
    if (r.IsEmpty())
        return "(" + std::to_string(r.Left()) + "," + std::to_string(r.Top()) + " empty)";
    return "(" + std::to_string(r.Left()) + "," + std::to_string(r.Top()) + " " +
           std::to_string(r.GetWidth()) + "x" + std::to_string(r.GetHeight()) + ")";
}

struct PresObjTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        Application::ImplResetForTest();
        doc = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
        doc->CreateFirstPages();
        slide = doc->GetQdPage(0, PK_STANDARD);
        notes = doc->GetQdPage(0, PK_NOTES);
        handout = doc->GetQdPage(0, PK_HANDOUT);
        master = static_cast<QdPage*>(&slide->TRG_GetMasterPage());
        notesMaster = static_cast<QdPage*>(&notes->TRG_GetMasterPage());
        handoutMaster = static_cast<QdPage*>(&handout->TRG_GetMasterPage());
        // The pool makes a layout's sheets from the name before the separator.
        const rtl::OUString layout = slide->GetLayoutName();
        doc->GetQdStyleSheetPool()->CreateLayoutSheets(
            layout.copy(0, layout.indexOf(rtl::OUString(u"~LT~"))));
    }
    void TearDown() override
    {
        doc->SetQdrUndoManager(nullptr);
        undo.Clear();
        doc.reset();
        Application::ImplResetForTest();
    }

    rtl::OUString prefix() const
    {
        const rtl::OUString name = slide->GetLayoutName();
        return name.copy(0, name.indexOf(rtl::OUString(u"~LT~")) + 4);
    }
    static std::string sheetName(const QdrObject* obj)
    {
        return obj && obj->GetStyleSheet()
                   ? std::string(obj->GetStyleSheet()->GetName().toUtf8().getStr())
                   : std::string();
    }
    static void setParagraphs(QdrObject& obj, const std::vector<rtl::OUString>& paras)
    {
        Outliner out(&obj.GetModel()->GetItemPool(), OUTLINERMODE_TEXTOBJECT);
        out.SetText(paras.empty() ? rtl::OUString() : paras[0]);
        for (std::size_t i = 1; i < paras.size(); ++i)
            out.Insert(paras[i]);
        obj.SetOutlinerParaObject(out.CreateParaObject());
        obj.SetEmptyPresObj(false);
    }
    template <class Item> static const Item* ownItem(const QdrObject& obj, sal_uInt16 which)
    {
        const QfxPoolItem* item = nullptr;
        if (obj.GetMergedItemSet().GetItemState(which, false, &item) != QFX_ITEM_SET)
            return nullptr;
        return dynamic_cast<const Item*>(item);
    }

    std::unique_ptr<QdDrawDocument> doc;
    qd::UndoManager undo;
    QdPage* slide = nullptr;
    QdPage* notes = nullptr;
    QdPage* handout = nullptr;
    QdPage* master = nullptr;
    QdPage* notesMaster = nullptr;
    QdPage* handoutMaster = nullptr;
};

// ---------------------------------------------------------------- registry

TEST_F(PresObjTest, RegistryKeepsOneEntryPerObjectInListOrder)
{
    auto* a = new QdrRectObj(OBJ_TEXT, at(0, 0, 10, 10));
    auto* b = new QdrRectObj(OBJ_TEXT, at(0, 0, 10, 10));
    auto* c = new QdrRectObj(OBJ_TEXT, at(0, 0, 10, 10));
    for (QdrObject* o : {a, b, c})
        slide->InsertObject(o);

    slide->InsertPresObj(nullptr, PRESOBJ_TITLE);
    slide->InsertPresObj(a, PRESOBJ_OUTLINE);
    slide->InsertPresObj(b, PRESOBJ_TITLE);
    slide->InsertPresObj(c, PRESOBJ_TEXT);
    slide->InsertPresObj(c, PRESOBJ_OUTLINE); // again: one entry, the last kind

    EXPECT_EQ(slide->GetPresObjKind(c), PRESOBJ_OUTLINE);
    EXPECT_EQ(slide->GetPresObj(PRESOBJ_OUTLINE), a);
    EXPECT_EQ(slide->GetPresObj(PRESOBJ_OUTLINE, 2), c);
    EXPECT_EQ(slide->GetPresObj(PRESOBJ_OUTLINE, 3), nullptr);
    EXPECT_EQ(slide->GetPresObj(PRESOBJ_TITLE, 2), nullptr);
    EXPECT_EQ(slide->GetPresObj(PRESOBJ_TITLE, 0), nullptr);
    EXPECT_EQ(slide->GetPresObj(PRESOBJ_TITLE, -1), nullptr);
    EXPECT_EQ(slide->GetPresObj(PRESOBJ_TEXT), nullptr);

    std::vector<QdrObject*> found;
    slide->GetPresObjects({PRESOBJ_TITLE, PRESOBJ_OUTLINE, PRESOBJ_NOTES}, found);
    EXPECT_EQ(found, (std::vector<QdrObject*>{b, a, c}));

    slide->RemovePresObj(nullptr);
    auto* stranger = new QdrRectObj(OBJ_TEXT, at(0, 0, 1, 1));
    slide->InsertObject(stranger);
    slide->RemovePresObj(stranger); // not in the list: nothing
    EXPECT_EQ(slide->GetPresObjKind(stranger), PRESOBJ_NONE);
    slide->RemovePresObj(a);
    EXPECT_FALSE(slide->IsPresObj(a));
    EXPECT_EQ(slide->GetPresObjKind(a), PRESOBJ_NONE);
    EXPECT_EQ(slide->GetPresObj(PRESOBJ_OUTLINE), c);
    EXPECT_EQ(a->GetPage(), slide); // it stays on the page
}

// ---------------------------------------------------------------- creation per kind

struct KindCase
{
    PresObjKind kind;
    int identifier; // -1: nothing is made
    bool empty;
    int sheet; // 0 none, 1 title, 2 outline 1, 3 subtitle, 4 background, 5 notes, 6 background
               // objects
    const char* progName;
    bool moveProtect, resizeProtect;
};
const KindCase kKinds[] = {
    {PRESOBJ_NONE, -1, false, 0, "", false, false},
    {PRESOBJ_TITLE, OBJ_TITLETEXT, true, 1, "", false, false},
    {PRESOBJ_OUTLINE, OBJ_OUTLINETEXT, true, 2, "", false, false},
    {PRESOBJ_TEXT, OBJ_TEXT, true, 3, "", false, false},
    {PRESOBJ_GRAPHIC, OBJ_GRAF, true, 0, "", false, false},
    {PRESOBJ_OBJECT, OBJ_OLE2, true, 0, "", false, false},
    {PRESOBJ_CHART, OBJ_OLE2, true, 0, "QuorChart", false, false},
    {PRESOBJ_ORGCHART, OBJ_OLE2, true, 0, "QuorOrg", false, false},
    {PRESOBJ_TABLE, OBJ_OLE2, true, 0, "QuorKolv", false, false},
    {PRESOBJ_IMAGE, -1, false, 0, "", false, false},
    {PRESOBJ_BACKGROUND, OBJ_RECT, true, 4, "", true, true},
    {PRESOBJ_PAGE, OBJ_PAGE, true, 0, "", false, true},
    {PRESOBJ_HANDOUT, OBJ_PAGE, true, 0, "", false, true},
    {PRESOBJ_NOTES, OBJ_TEXT, true, 5, "", false, false},
    {PRESOBJ_HEADER, OBJ_TEXT, false, 6, "", false, false},
    {PRESOBJ_FOOTER, OBJ_TEXT, false, 6, "", false, false},
    {PRESOBJ_DATETIME, OBJ_TEXT, false, 6, "", false, false},
    {PRESOBJ_SLIDENUMBER, OBJ_TEXT, false, 6, "", false, false},
    {PresObjKind(18), -1, false, 0, "", false, false},
    {PresObjKind(40), -1, false, 0, "", false, false},
};

TEST_F(PresObjTest, CreatePresObjMakesTheObjectOfEachKind)
{
    const rtl::OUString p = prefix();
    auto utf8 = [](const rtl::OUString& s) { return std::string(s.toUtf8().getStr()); };
    const std::string sheets[] = {"",
                                  utf8(p + res(STR_LAYOUT_TITLE)),
                                  utf8(slide->GetLayoutName() + " 1"),
                                  utf8(p + res(STR_LAYOUT_SUBTITLE)),
                                  utf8(p + res(STR_LAYOUT_BACKGROUND)),
                                  utf8(p + res(STR_LAYOUT_NOTES)),
                                  utf8(p + res(STR_LAYOUT_BACKGROUNDOBJECTS))};
    const QdrLayerID backgroundLayer =
        doc->GetLayerAdmin().GetLayerID(res(STR_LAYER_BCKGRND), false);
    const QdrLayerID objectsLayer =
        doc->GetLayerAdmin().GetLayerID(res(STR_LAYER_BCKGRNDOBJ), false);
    ASSERT_NE(backgroundLayer, QDRLAYER_NOTFOUND);
    ASSERT_NE(objectsLayer, QDRLAYER_NOTFOUND);

    for (QdPage* page : {slide, master})
        for (const KindCase& k : kKinds)
        {
            SCOPED_TRACE("kind " + std::to_string(k.kind) +
                         (page == master ? " on the master" : " on the slide"));
            const sal_uInt32 before = page->GetObjCount();
            const Rectangle rect = at(1000, 2000, 8000, 3000);
            QdrObject* obj = page->CreatePresObj(k.kind, false, rect);
            if (k.identifier < 0)
            {
                EXPECT_EQ(obj, nullptr);
                EXPECT_EQ(page->GetObjCount(), before);
                continue;
            }
            ASSERT_NE(obj, nullptr);
            EXPECT_EQ(page->GetObjCount(), before + 1);
            EXPECT_EQ(page->GetObj(before), obj);
            EXPECT_EQ(obj->GetObjIdentifier(), k.identifier);
            EXPECT_EQ(page->GetPresObjKind(obj), k.kind);
            EXPECT_EQ(obj->IsEmptyPresObj(), k.empty);
            EXPECT_EQ(sheetName(obj), sheets[k.sheet]);
            EXPECT_EQ(obj->IsMoveProtect(), k.moveProtect);
            EXPECT_EQ(obj->IsResizeProtect(), k.resizeProtect);
            EXPECT_EQ(obj->GetUserCall(), page);
            EXPECT_EQ(str(obj->GetLogicRect()), str(rect));
            if (auto* ole = dynamic_cast<QdrOle2Obj*>(obj))
            {
                EXPECT_EQ(std::string(ole->GetProgName().toUtf8().getStr()), k.progName);
                EXPECT_TRUE(ole->IsEmpty());
            }
            if (k.kind >= PRESOBJ_GRAPHIC && k.kind <= PRESOBJ_TABLE)
            {
                auto* contour = ownItem<QdrTextContourFrameItem>(*obj, QDRATTR_TEXT_CONTOURFRAME);
                ASSERT_NE(contour, nullptr);
                EXPECT_TRUE(contour->GetValue());
            }
            const bool hiddenAsMaster =
                page == master &&
                (k.kind == PRESOBJ_TITLE || k.kind == PRESOBJ_OUTLINE || k.kind == PRESOBJ_NOTES);
            EXPECT_EQ(obj->IsNotVisibleAsMaster(), hiddenAsMaster);
            if (page == master)
            {
                EXPECT_EQ(obj->GetLayer(),
                          k.kind == PRESOBJ_BACKGROUND ? backgroundLayer : objectsLayer);
            }
        }

    // A page preview shows the page before it; a handout preview the first slide.
    auto* preview =
        dynamic_cast<QdrPageObj*>(notes->CreatePresObj(PRESOBJ_PAGE, false, at(0, 0, 10, 10)));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetReferencedPage(), slide);
    auto* first = dynamic_cast<QdrPageObj*>(
        handoutMaster->CreatePresObj(PRESOBJ_HANDOUT, false, at(0, 0, 10, 10)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetReferencedPage(), slide);
}

TEST_F(PresObjTest, TextPlaceholdersGetFrameAttributesByPageAndDirection)
{
    const Rectangle rect = at(500, 600, 7000, 2500);
    struct Case
    {
        QdPage* page;
        bool vertical;
    };
    for (const Case& c :
         {Case{slide, false}, Case{slide, true}, Case{master, false}, Case{master, true}})
    {
        SCOPED_TRACE(std::string(c.page == master ? "master" : "slide") +
                     (c.vertical ? " vertical" : ""));
        QdrObject* obj = c.page->CreatePresObj(PRESOBJ_TITLE, c.vertical, rect);
        auto* text = dynamic_cast<QdrTextObj*>(obj);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->IsVerticalWriting(), c.vertical);
        const auto* minWidth = ownItem<QdrTextMinFrameWidthItem>(*obj, QDRATTR_TEXT_MINFRAMEWIDTH);
        const auto* minHeight =
            ownItem<QdrTextMinFrameHeightItem>(*obj, QDRATTR_TEXT_MINFRAMEHEIGHT);
        if (c.vertical)
        {
            ASSERT_NE(minWidth, nullptr);
            EXPECT_EQ(minWidth->GetValue(), 7000);
        }
        else
        {
            ASSERT_NE(minHeight, nullptr);
            EXPECT_EQ(minHeight->GetValue(), 2500);
        }
        const auto* grow = ownItem<QfxBoolItem>(*obj, c.vertical ? QDRATTR_TEXT_AUTOGROWWIDTH
                                                                 : QDRATTR_TEXT_AUTOGROWHEIGHT);
        if (c.page == master)
        {
            ASSERT_NE(grow, nullptr);
            EXPECT_FALSE(grow->GetValue());
        }
        else
            EXPECT_EQ(grow, nullptr);
    }
}

TEST_F(PresObjTest, ImportedPlaceholdersCarryTheImportMark)
{
    QdrObject* plain = slide->CreatePresObj(PRESOBJ_TITLE, false, at(0, 0, 100, 100));
    QdrObject* imported =
        slide->CreatePresObj(PRESOBJ_OUTLINE, false, at(0, 0, 100, 100), false, true);
    EXPECT_EQ(ownItem<QfxBoolItem>(*plain, QDRATTR_XMLATTRIBUTES), nullptr);
    const auto* mark = ownItem<QfxBoolItem>(*imported, QDRATTR_XMLATTRIBUTES);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->GetValue());
}

TEST_F(PresObjTest, FieldPlaceholdersAdjustByPageKind)
{
    // paragraph adjustment: -1 none; vertical adjustment: -1 none
    struct Case
    {
        PresObjKind kind;
        int standardAdjust, otherAdjust;
        bool bottomOnOthers;
        sal_uInt16 field;
    };
    const Case cases[] = {
        {PRESOBJ_HEADER, -1, -1, false, QD_FIELD_HEADER},
        {PRESOBJ_FOOTER, QVX_ADJUST_CENTER, -1, true, QD_FIELD_FOOTER},
        {PRESOBJ_DATETIME, -1, QVX_ADJUST_RIGHT, false, QD_FIELD_DATETIME},
        {PRESOBJ_SLIDENUMBER, QVX_ADJUST_RIGHT, QVX_ADJUST_RIGHT, true, QD_FIELD_PAGE},
    };
    for (const Case& c : cases)
        for (QdPage* page : {master, notesMaster, handoutMaster})
        {
            SCOPED_TRACE("kind " + std::to_string(c.kind) + " page kind " +
                         std::to_string(page->GetPageKind()));
            QdrObject* obj = page->CreatePresObj(c.kind, false, at(0, 0, 5000, 1000));
            ASSERT_NE(obj, nullptr);
            const bool standard = page->GetPageKind() == PK_STANDARD;
            const int adjust = standard ? c.standardAdjust : c.otherAdjust;
            const auto* just = ownItem<QvxAdjustItem>(*obj, EE_PARA_JUST);
            if (adjust < 0)
                EXPECT_EQ(just, nullptr);
            else
            {
                ASSERT_NE(just, nullptr);
                EXPECT_EQ(int(just->GetAdjust()), adjust);
            }
            const auto* vert = ownItem<QdrTextVertAdjustItem>(*obj, QDRATTR_TEXT_VERTADJUST);
            if (!standard && c.bottomOnOthers)
            {
                ASSERT_NE(vert, nullptr);
                EXPECT_EQ(vert->GetValue(), QDRTEXTVERTADJUST_BOTTOM);
            }
            else
                EXPECT_EQ(vert, nullptr);
            for (sal_uInt16 which :
                 {EE_CHAR_FONTHEIGHT, EE_CHAR_FONTHEIGHT_CJK, EE_CHAR_FONTHEIGHT_CTL})
            {
                const auto* height = ownItem<QvxFontHeightItem>(*obj, which);
                ASSERT_NE(height, nullptr) << which;
                EXPECT_EQ(height->GetHeight(), 493u);
                EXPECT_EQ(height->GetProp(), 100);
            }
            // The text is the field alone.
            const OutlinerParaObject* text = obj->GetOutlinerParaObject();
            ASSERT_NE(text, nullptr);
            const EEParaData& para = text->GetTextObject().paras().at(0);
            EXPECT_EQ(para.aText, rtl::OUString(u"\x0001"));
            bool fieldFound = false;
            for (const EECharAttrib& a : para.aCharAttribs)
                if (a.pItem && a.pItem->Which() == EE_FEATURE_FIELD)
                {
                    fieldFound = true;
                    EXPECT_EQ(static_cast<const QfxUInt16Item&>(*a.pItem).GetValue(), c.field);
                    EXPECT_EQ(a.nStart, 0);
                    EXPECT_EQ(a.nEnd, 1);
                }
            EXPECT_TRUE(fieldFound);
        }
}

// ---------------------------------------------------------------- default rectangles

TEST_F(PresObjTest, DefaultRectanglesFollowTheRatios)
{
    struct Geometry
    {
        long W, H, L, U, R, Lo;
    };
    for (const Geometry g :
         {Geometry{28000, 21000, 0, 0, 0, 0}, Geometry{21000, 29700, 1000, 1500, 800, 2000},
          Geometry{0, 0, 0, 0, 0, 0}})
        for (QdPage* page : {slide, notes, handout})
        {
            SCOPED_TRACE(std::to_string(g.W) + "x" + std::to_string(g.H) + " page kind " +
                         std::to_string(page->GetPageKind()));
            page->SetSize(Size(g.W, g.H));
            page->SetBorder(g.L, g.U, g.R, g.Lo);
            const long w = g.W - g.L - g.R, h = g.H - g.U - g.Lo;
            EXPECT_EQ(str(page->GetDefaultPresObjRect(PRESOBJ_BACKGROUND)),
                      str(at(g.L, g.U, w + 1, h + 1)));
            EXPECT_EQ(str(page->GetDefaultPresObjRect(PRESOBJ_GRAPHIC)), str(Rectangle()));
            if (page == slide)
            {
                EXPECT_EQ(str(page->GetTitleRect()), str(at(g.L + t(0.05 * w), g.U + t(0.0399 * h),
                                                            t(0.9 * w), t(0.167 * h))));
                EXPECT_EQ(str(page->GetLayoutRect()),
                          str(at(g.L + t(0.05 * w), g.U + t(0.234 * h), t(0.9 * w), t(0.66 * h))));
                const long y = t(0.911 * h + g.U), rowH = t(0.069 * h);
                EXPECT_EQ(str(page->GetDefaultPresObjRect(PRESOBJ_DATETIME)),
                          str(at(t(0.05 * w + g.L), y, t(0.233 * w), rowH)));
                EXPECT_EQ(str(page->GetDefaultPresObjRect(PRESOBJ_FOOTER)),
                          str(at(t(0.342 * w + g.L), y, t(0.317 * w), rowH)));
                EXPECT_EQ(str(page->GetDefaultPresObjRect(PRESOBJ_SLIDENUMBER)),
                          str(at(t(0.717 * w + g.L), y, t(0.233 * w), rowH)));
                EXPECT_EQ(str(page->GetDefaultPresObjRect(PRESOBJ_HEADER)), str(Rectangle()));
                continue;
            }
            if (page == handout)
            {
                EXPECT_TRUE(page->GetTitleRect().IsEmpty());
                EXPECT_TRUE(page->GetLayoutRect().IsEmpty());
            }
            else
                EXPECT_EQ(str(page->GetLayoutRect()),
                          str(at(g.L + t(0.1 * w), g.U + t(0.475 * h), t(0.8 * w), t(0.45 * h))));
            const long fw = t(0.434 * w), fh = t(0.05 * h);
            EXPECT_EQ(str(page->GetDefaultPresObjRect(PRESOBJ_HEADER)), str(at(g.L, g.U, fw, fh)));
            EXPECT_EQ(str(page->GetDefaultPresObjRect(PRESOBJ_DATETIME)),
                      str(at(g.L + w - fw, g.U, fw, fh)));
            EXPECT_EQ(str(page->GetDefaultPresObjRect(PRESOBJ_FOOTER)),
                      str(at(g.L, g.U + h - fh, fw, fh)));
            EXPECT_EQ(str(page->GetDefaultPresObjRect(PRESOBJ_SLIDENUMBER)),
                      str(at(g.L + w - fw, g.U + h - fh, fw, fh)));
        }
}

TEST_F(PresObjTest, KnownRectanglesOfTheStandardSizes)
{
    slide->SetSize(Size(28000, 21000));
    slide->SetBorder(0, 0, 0, 0);
    EXPECT_EQ(str(slide->GetTitleRect()), "(1400,837 25200x3507)");
    EXPECT_EQ(str(slide->GetLayoutRect()), "(1400,4914 25200x13860)");
    EXPECT_EQ(slide->CreateDefaultPresObj(PRESOBJ_HEADER, true), nullptr);
    EXPECT_EQ(slide->CreateDefaultPresObj(PRESOBJ_GRAPHIC, true), nullptr);

    notes->SetSize(Size(28000, 21000));
    notes->SetBorder(0, 0, 0, 0);
    EXPECT_EQ(str(notes->GetDefaultPresObjRect(PRESOBJ_HEADER)), "(0,0 12152x1050)");
    EXPECT_EQ(str(notes->GetDefaultPresObjRect(PRESOBJ_SLIDENUMBER)), "(15848,19950 12152x1050)");
    QdrObject* header = notes->CreateDefaultPresObj(PRESOBJ_HEADER, true);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(str(header->GetLogicRect()), "(0,0 12152x1050)");
}

TEST_F(PresObjTest, NotesTitleAreaWithoutAUsableSlideHasNoSize)
{
    // A notes page in no page list has no slide; one whose slide has no extent gets no preview.
    QdPage lonely(*doc, nullptr);
    lonely.SetPageKind(PK_NOTES);
    lonely.SetSize(Size(21000, 29700));
    lonely.SetBorder(0, 0, 0, 0);
    const Rectangle r = lonely.GetTitleRect();
    EXPECT_EQ(r.Left(), 0);
    EXPECT_EQ(r.Top(), t(0.076 * 29700));
    EXPECT_TRUE(r.IsEmpty());

    for (const Size& size : {Size(0, 0), Size(28000, 0), Size(0, 21000)})
    {
        slide->SetSize(size);
        const Rectangle n = notes->GetTitleRect();
        EXPECT_TRUE(n.IsEmpty()) << size.Width() << "x" << size.Height();
    }
}

// ---------------------------------------------------------------- texts

TEST_F(PresObjTest, PromptTextsByKindAndPage)
{
    struct Case
    {
        PresObjKind kind;
        sal_uInt16 onSlide, onMaster, onNotesMaster; // 0: empty
    };
    const Case cases[] = {
        {PRESOBJ_TITLE, STR_PRESOBJ_TITLE, STR_PRESOBJ_MPTITLE, STR_PRESOBJ_MPNOTESTITLE},
        {PRESOBJ_OUTLINE, STR_PRESOBJ_OUTLINE, STR_PRESOBJ_MPOUTLINE, STR_PRESOBJ_MPOUTLINE},
        {PRESOBJ_TEXT, STR_PRESOBJ_TEXT, STR_PRESOBJ_TEXT, STR_PRESOBJ_TEXT},
        {PRESOBJ_GRAPHIC, STR_PRESOBJ_GRAPHIC, STR_PRESOBJ_GRAPHIC, STR_PRESOBJ_GRAPHIC},
        {PRESOBJ_OBJECT, STR_PRESOBJ_OBJECT, STR_PRESOBJ_OBJECT, STR_PRESOBJ_OBJECT},
        {PRESOBJ_CHART, STR_PRESOBJ_CHART, STR_PRESOBJ_CHART, STR_PRESOBJ_CHART},
        {PRESOBJ_ORGCHART, STR_PRESOBJ_ORGCHART, STR_PRESOBJ_ORGCHART, STR_PRESOBJ_ORGCHART},
        {PRESOBJ_TABLE, STR_PRESOBJ_TABLE, STR_PRESOBJ_TABLE, STR_PRESOBJ_TABLE},
        {PRESOBJ_NOTES, STR_PRESOBJ_NOTESTEXT, STR_PRESOBJ_MPNOTESTEXT, STR_PRESOBJ_MPNOTESTEXT},
        {PRESOBJ_BACKGROUND, 0, 0, 0},
        {PRESOBJ_FOOTER, 0, 0, 0},
        {PRESOBJ_NONE, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const sal_uInt16 ids[] = {c.onSlide, c.onMaster, c.onNotesMaster};
        const QdPage* pages[] = {slide, master, notesMaster};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pages[i]->GetPresObjText(c.kind), ids[i] ? res(ids[i]) : rtl::OUString())
                << "kind " << c.kind << " page " << i;
    }
}

TEST_F(PresObjTest, MasterOutlineShowsEveryLevel)
{
    master->CreatePresObj(PRESOBJ_OUTLINE, false, at(0, 0, 20000, 10000));
    const OutlinerParaObject* text = master->GetPresObj(PRESOBJ_OUTLINE)->GetOutlinerParaObject();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->GetTextObject().GetParagraphCount(), 9);
    EXPECT_EQ(master->GetTextForPageObj(PRESOBJ_OUTLINE, 0),
              rtl::OUString(u"\t") + res(STR_PRESOBJ_MPOUTLINE));
    for (int level = 2; level <= 9; ++level)
    {
        rtl::OUString expected;
        for (int i = 0; i < level; ++i)
            expected += "\t";
        expected += res(sal_uInt16(STR_PRESOBJ_MPOUTLLAYER2 + level - 2));
        EXPECT_EQ(master->GetTextForPageObj(PRESOBJ_OUTLINE, level - 1), expected) << level;
    }
    // On a slide it is one tabbed paragraph.
    slide->CreatePresObj(PRESOBJ_OUTLINE, false, at(0, 0, 20000, 10000));
    EXPECT_EQ(slide->GetTextForPageObj(PRESOBJ_OUTLINE),
              rtl::OUString(u"\t") + res(STR_PRESOBJ_OUTLINE));
}

TEST_F(PresObjTest, TextOfPageObjectsByParagraph)
{
    EXPECT_EQ(slide->GetTextForPageObj(PRESOBJ_TITLE, 0), rtl::OUString()); // no title
    QdrObject* title = slide->CreatePresObj(PRESOBJ_TITLE, false, at(0, 0, 100, 100));
    setParagraphs(*title, {rtl::OUString(u"first"), rtl::OUString(u"second")});
    struct Case
    {
        sal_Int32 paragraph;
        const char16_t* text;
    };
    for (const Case& c :
         {Case{0, u"first"}, Case{1, u"second"}, Case{5, u"firstsecond"}, Case{-1, u"firstsecond"}})
        EXPECT_EQ(slide->GetTextForPageObj(PRESOBJ_TITLE, c.paragraph), rtl::OUString(c.text))
            << c.paragraph;

    slide->SetTextForPageObj(PRESOBJ_TITLE, rtl::OUString(u"new"));
    EXPECT_EQ(slide->GetTextForPageObj(PRESOBJ_TITLE), rtl::OUString(u"new"));
    slide->SetTextForPageObj(PRESOBJ_NOTES, rtl::OUString(u"nowhere")); // no such object: nothing
}

TEST_F(PresObjTest, NotesTextSkipsThePrompt)
{
    QdrObject* n = notes->CreatePresObj(PRESOBJ_NOTES, false, at(0, 0, 100, 100));
    notes->GetPresObjNotes();
    EXPECT_EQ(notes->GetNotes(), rtl::OUString()); // only the prompt
    setParagraphs(*n, {rtl::OUString(u"one"), res(STR_PRESOBJ_NOTESTEXT), rtl::OUString(u"two")});
    notes->GetPresObjNotes();
    EXPECT_EQ(notes->GetNotes(), rtl::OUString(u"one\rtwo\r"));
}

TEST_F(PresObjTest, RestoreDefaultTextOnlyForTextPlaceholders)
{
    QdrObject* graphic = slide->CreatePresObj(PRESOBJ_GRAPHIC, false, at(0, 0, 100, 100));
    EXPECT_FALSE(slide->RestoreDefaultText(graphic));
    EXPECT_FALSE(slide->RestoreDefaultText(nullptr));
    auto* plain = new QdrRectObj(OBJ_TEXT, at(0, 0, 10, 10));
    slide->InsertObject(plain);
    EXPECT_FALSE(slide->RestoreDefaultText(plain));

    QdrObject* title = slide->CreatePresObj(PRESOBJ_TITLE, false, at(0, 0, 100, 100));
    setParagraphs(*title, {rtl::OUString()});
    title->SetStyleSheet(nullptr, false);
    ASSERT_TRUE(slide->RestoreDefaultText(title));
    EXPECT_TRUE(title->IsEmptyPresObj());
    EXPECT_EQ(slide->GetTextForPageObj(PRESOBJ_TITLE), res(STR_PRESOBJ_TITLE));
    EXPECT_EQ(title->GetStyleSheet(), slide->GetStyleSheetForPresObj(PRESOBJ_TITLE));
}

TEST_F(PresObjTest, RemoveEmptyPresentationObjectsKeepsFilledOnes)
{
    QdrObject* title = slide->CreatePresObj(PRESOBJ_TITLE, false, at(0, 0, 100, 100));
    slide->CreatePresObj(PRESOBJ_OUTLINE, false, at(0, 0, 100, 100));
    slide->CreatePresObj(PRESOBJ_GRAPHIC, false, at(0, 0, 100, 100));
    slide->CreatePresObj(PRESOBJ_FOOTER, false, at(0, 0, 100, 100)); // fields are never empty
    setParagraphs(*title, {rtl::OUString(u"kept")});
    slide->RemoveEmptyPresentationObjects();
    ASSERT_EQ(slide->GetObjCount(), 2u);
    EXPECT_EQ(slide->GetObj(0), title);
    EXPECT_EQ(slide->GetPresObjKind(slide->GetObj(1)), PRESOBJ_FOOTER);
    EXPECT_EQ(slide->GetPresObj(PRESOBJ_OUTLINE), nullptr);
}

// ---------------------------------------------------------------- style sheets

TEST_F(PresObjTest, StyleSheetsOfTheKindsAndHelpIds)
{
    const rtl::OUString p = prefix();
    struct Case
    {
        PresObjKind kind;
        rtl::OUString name; // empty: none
    };
    const Case cases[] = {
        {PRESOBJ_TITLE, p + res(STR_LAYOUT_TITLE)},
        {PRESOBJ_OUTLINE, slide->GetLayoutName() + " 1"},
        {PRESOBJ_TEXT, p + res(STR_LAYOUT_SUBTITLE)},
        {PRESOBJ_BACKGROUND, p + res(STR_LAYOUT_BACKGROUND)},
        {PRESOBJ_NOTES, p + res(STR_LAYOUT_NOTES)},
        {PRESOBJ_HEADER, p + res(STR_LAYOUT_BACKGROUNDOBJECTS)},
        {PRESOBJ_SLIDENUMBER, p + res(STR_LAYOUT_BACKGROUNDOBJECTS)},
        {PRESOBJ_GRAPHIC, rtl::OUString()},
        {PRESOBJ_PAGE, rtl::OUString()},
        {PRESOBJ_NONE, rtl::OUString()},
    };
    for (const Case& c : cases)
    {
        QfxStyleSheet* sheet = slide->GetStyleSheetForPresObj(c.kind);
        EXPECT_EQ(sheet ? sheet->GetName() : rtl::OUString(), c.name) << c.kind;
    }

    struct HelpCase
    {
        sal_uInt32 help;
        rtl::OUString name;
    };
    const HelpCase helps[] = {
        {HID_PSEUDOSHEET_TITLE, p + res(STR_LAYOUT_TITLE)},
        {HID_PSEUDOSHEET_OUTLINE + 1, p + res(STR_LAYOUT_OUTLINE) + " 1"},
        {HID_PSEUDOSHEET_OUTLINE + 9, p + res(STR_LAYOUT_OUTLINE) + " 9"},
        {HID_PSEUDOSHEET_BACKGROUNDOBJECTS, p + res(STR_LAYOUT_BACKGROUNDOBJECTS)},
        {HID_PSEUDOSHEET_BACKGROUND, p + res(STR_LAYOUT_BACKGROUND)},
        {HID_PSEUDOSHEET_NOTES, p + res(STR_LAYOUT_NOTES)},
        {HID_PSEUDOSHEET_SUBTITLE, p + res(STR_LAYOUT_SUBTITLE)},
        {HID_PSEUDOSHEET_OUTLINE, rtl::OUString()},
        {59867, rtl::OUString()},
        {0, rtl::OUString()},
    };
    for (const HelpCase& h : helps)
    {
        QdStyleSheet* sheet = slide->getPresentationStyle(h.help);
        EXPECT_EQ(sheet ? sheet->GetName() : rtl::OUString(), h.name) << h.help;
    }

    // Without the layout's sheets in the pool nothing is found.
    slide->SetLayoutName(rtl::OUString(u"Elsewhere~LT~Outline"));
    EXPECT_EQ(slide->GetStyleSheetForPresObj(PRESOBJ_TITLE), nullptr);
    EXPECT_EQ(slide->getPresentationStyle(HID_PSEUDOSHEET_TITLE), nullptr);
}

TEST_F(PresObjTest, HandoutPlaceholdersGetNoStyleSheet)
{
    QdrObject* footer = handoutMaster->CreatePresObj(PRESOBJ_FOOTER, false, at(0, 0, 100, 100));
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->GetStyleSheet(), nullptr);
}

// ---------------------------------------------------------------- painting

TEST_F(PresObjTest, VisibilityOfPlaceholdersInViews)
{
    QdrObject* title = slide->CreatePresObj(PRESOBJ_TITLE, false, at(0, 0, 100, 100));
    QdrObject* background = master->CreatePresObj(PRESOBJ_BACKGROUND, false, at(0, 0, 100, 100));
    QdrObject* footer = master->CreatePresObj(PRESOBJ_FOOTER, false, at(0, 0, 100, 100));
    QdrObject* masterPreview = master->CreatePresObj(PRESOBJ_PAGE, false, at(0, 0, 100, 100));

    struct Case
    {
        const char* what;
        QdrObject* obj;
        bool pageVisible, modeQuery, otherPageView, beneath, edit;
        bool expected;
    };
    const Case cases[] = {
        {"empty title, editing view", title, true, false, false, false, true, true},
        {"empty title, preview or show", title, true, true, false, false, true, false},
        {"empty title, not editing", title, true, false, false, false, false, false},
        {"empty title, other page view", title, true, false, true, false, true, false},
        {"page not visible", title, false, false, false, false, true, false},
        {"no object", nullptr, true, false, false, false, true, false},
        {"empty background rectangle in a show", background, true, true, false, false, true, true},
        {"master footer beneath a slide", footer, true, false, false, true, true, true},
        {"page preview on a master", masterPreview, true, false, false, false, true, false},
    };
    for (const Case& c : cases)
    {
        qd::PresObjPaintContext context;
        context.object = c.obj;
        context.visualizedPage = slide;
        context.pageVisible = c.pageVisible;
        context.modeQuery = c.modeQuery;
        context.otherPageView = c.otherPageView;
        context.paintingMasterBeneathPage = c.beneath;
        EXPECT_EQ(slide->checkVisibility(context, c.edit), c.expected) << c.what;
    }

    // The drawing layer's own question is that of a plain editing view.
    const QdrPage& plain = *slide;
    EXPECT_TRUE(plain.checkVisibility(*title, true));
    EXPECT_FALSE(plain.checkVisibility(*title, false));

    // The slide's header and footer settings decide about the master's fields beneath it.
    qd::HeaderFooterSettings settings = slide->getHeaderFooterSettings();
    settings.footerVisible = false;
    slide->setHeaderFooterSettings(settings);
    qd::PresObjPaintContext beneath;
    beneath.object = footer;
    beneath.visualizedPage = slide;
    beneath.paintingMasterBeneathPage = true;
    EXPECT_FALSE(master->checkVisibility(beneath, true));
    beneath.paintingMasterBeneathPage = false;
    EXPECT_TRUE(master->checkVisibility(beneath, true)); // editing the master itself

    // A preview page shows empty placeholders only while master pages are edited.
    slide->SetPreview(true);
    qd::PresObjPaintContext preview;
    preview.object = title;
    preview.visualizedPage = slide;
    EXPECT_FALSE(slide->checkVisibility(preview, true));
    preview.masterPageEditing = true;
    EXPECT_TRUE(slide->checkVisibility(preview, true));
}

// ---------------------------------------------------------------- undo

TEST_F(PresObjTest, UndoOfCreationRemovesThePlaceholder)
{
    doc->SetQdrUndoManager(&undo);
    doc->SetQdrUndoFactory(new qd::UndoFactory);

    slide->CreatePresObj(PRESOBJ_TITLE, false, at(0, 0, 100, 100)); // no list action: not recorded
    EXPECT_FALSE(undo.Undo());
    ASSERT_EQ(slide->GetObjCount(), 1u);

    undo.EnterListAction(rtl::OUString(u"create"), rtl::OUString());
    QdrObject* outline = slide->CreatePresObj(PRESOBJ_OUTLINE, false, at(0, 0, 100, 100));
    undo.LeaveListAction();
    ASSERT_EQ(slide->GetObjCount(), 2u);

    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(slide->GetObjCount(), 1u);
    EXPECT_EQ(slide->GetPresObj(PRESOBJ_OUTLINE), nullptr);

    ASSERT_TRUE(undo.Redo());
    ASSERT_EQ(slide->GetObjCount(), 2u);
    EXPECT_EQ(slide->GetObj(1), outline);
    EXPECT_EQ(slide->GetPresObj(PRESOBJ_OUTLINE), outline);
    EXPECT_EQ(outline->GetUserCall(), slide);
}

} // namespace
