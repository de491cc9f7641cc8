// Presentation objects of a page: registry, creation per kind, default rectangles, prompt texts,
// style sheets, the paint decision and undo of creation.
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/qdundo.hxx>
#include <docmodel/stlpool.hxx>
#include <docmodel/stlsheet.hxx>
#include <docmodel/undofactory.hxx>

#include <guikit/svapp.hxx>
#include <itemstore/items.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/flditem.hxx>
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
#include <typeinfo>
#include <vector>

namespace
{

// Checks how a page creates, registers, places, styles, paints and removes its presentation
// objects. The fixture makes a document with its first pages and keeps pointers to the slide,
// notes and handout pages and their masters; most tests create placeholders on these and compare
// them with tables of expected values. Expected names and prompts come from the same resources the
// application uses, so the resource directory has to be set before any test runs. Style sheets are
// found by name, which makes the layout name's part before "~LT~" the link between page and pool.
rtl::OUString res(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}
// Cuts towards zero, as the expected rectangles need: 837.9 becomes 837, not 838.
long t(double v)
{
    return long(v);
}
Rectangle at(long x, long y, long w, long h)
{
    return Rectangle(Point(x, y), Size(w, h));
}
// Gives rectangles a readable form for comparing. An empty one still shows its position, so two
// empty rectangles at different places do not count as equal.
std::string str(const Rectangle& r)
{
    if (r.IsEmpty())
        return "(" + std::to_string(r.Left()) + "," + std::to_string(r.Top()) + " empty)";
    return "(" + std::to_string(r.Left()) + "," + std::to_string(r.Top()) + " " +
           std::to_string(r.GetWidth()) + "x" + std::to_string(r.GetHeight()) + ")";
}

struct PresObjTest : ::testing::Test
{
    // Runs once before the first test of the suite; res() and the names built from it depend on
    // this directory.
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        Application::ImplResetForTest();
        mpDoc = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
        // The pages fetched next exist only after this call.
        mpDoc->CreateFirstPages();
        mpSlide = mpDoc->GetQdPage(0, PK_STANDARD);
        mpNotes = mpDoc->GetQdPage(0, PK_NOTES);
        mpHandout = mpDoc->GetQdPage(0, PK_HANDOUT);
        mpMaster = static_cast<QdPage*>(&mpSlide->TRG_GetMasterPage());
        mpNotesMaster = static_cast<QdPage*>(&mpNotes->TRG_GetMasterPage());
        mpHandoutMaster = static_cast<QdPage*>(&mpHandout->TRG_GetMasterPage());
        // The pool makes a layout's sheets from the name before the separator.
        const rtl::OUString aLayout = mpSlide->GetLayoutName();
        // For a layout called "Elsewhere~LT~Outline" the pool is given "Elsewhere". Without these
        // sheets the lookups by kind and by help id would find nothing.
        mpDoc->GetQdStyleSheetPool()->CreateLayoutSheets(
            aLayout.copy(0, aLayout.indexOf(rtl::OUString(u"~LT~"))));
    }
    void TearDown() override
    {
        // The document lets go of the undo manager first, then the recorded actions are dropped
        // while the objects they refer to can still exist, and the document goes last.
        mpDoc->SetQdrUndoManager(nullptr);
        maUndo.Clear();
        mpDoc.reset();
        Application::ImplResetForTest();
    }

    // Everything up to and including the separator, whose length is the 4 added here:
    // "Elsewhere~LT~Outline" gives "Elsewhere~LT~". Names of sheets are this prefix followed by a
    // resource string.
    rtl::OUString prefix() const
    {
        const rtl::OUString aName = mpSlide->GetLayoutName();
        return aName.copy(0, aName.indexOf(rtl::OUString(u"~LT~")) + 4);
    }
    // A missing object and an object without a sheet both give an empty string, which the tables
    // use for "no sheet".
    static std::string sheetName(const QdrObject* pObj)
    {
        return pObj && pObj->GetStyleSheet()
                   ? std::string(pObj->GetStyleSheet()->GetName().toUtf8().getStr())
                   : std::string();
    }
    // Replaces the object's text with one paragraph per entry; an empty list leaves a single empty
    // paragraph. The object then no longer counts as an empty placeholder, which is what makes it
    // look filled in by a user.
    static void setParagraphs(QdrObject& rObj, const std::vector<rtl::OUString>& rParas)
    {
        // The outliner works on the pool of the object's own model, so the items in the new text
        // belong to the pool that the object uses.
        Outliner aOut(&rObj.GetModel()->GetItemPool(), OUTLINERMODE_TEXTOBJECT);
        aOut.SetText(rParas.empty() ? rtl::OUString() : rParas[0]);
        for (std::size_t i = 1; i < rParas.size(); ++i)
            aOut.Insert(rParas[i]);
        rObj.SetOutlinerParaObject(aOut.CreateParaObject());
        rObj.SetEmptyPresObj(false);
    }
    // Finds an item only if it is set on the object itself: the search leaves out parent sets, so
    // a value that merely comes from a style sheet gives null. An item of another class gives null
    // too. The pointer belongs to the item set and must not be deleted.
    template <class Item> static const Item* ownItem(const QdrObject& rObj, sal_uInt16 nWhich)
    {
        const QfxPoolItem* pItem = nullptr;
        if (rObj.GetMergedItemSet().GetItemState(nWhich, false, &pItem) != QFX_ITEM_SET)
            return nullptr;
        return dynamic_cast<const Item*>(pItem);
    }

    std::unique_ptr<QdDrawDocument> mpDoc;
    // Declared after the document and therefore destroyed before it, should TearDown() not have
    // emptied it.
    qd::UndoManager maUndo;
    // The page pointers are borrowed from the document and become invalid when TearDown() resets
    // it.
    QdPage* mpSlide = nullptr;
    QdPage* mpNotes = nullptr;
    QdPage* mpHandout = nullptr;
    QdPage* mpMaster = nullptr;
    QdPage* mpNotesMaster = nullptr;
    QdPage* mpHandoutMaster = nullptr;
};

// ---------------------------------------------------------------- registry

TEST_F(PresObjTest, RegistryKeepsOneEntryPerObjectInListOrder)
{
    auto* a = new QdrRectObj(OBJ_TEXT, at(0, 0, 10, 10));
    auto* b = new QdrRectObj(OBJ_TEXT, at(0, 0, 10, 10));
    auto* c = new QdrRectObj(OBJ_TEXT, at(0, 0, 10, 10));
    // Being on the page and being registered as a presentation object are separate: these three
    // have no kind until InsertPresObj() names one.
    for (QdrObject* o : {a, b, c})
        mpSlide->InsertObject(o);

    // A null object adds no entry; b is still found as the title afterwards.
    mpSlide->InsertPresObj(nullptr, PRESOBJ_TITLE);
    mpSlide->InsertPresObj(a, PRESOBJ_OUTLINE);
    mpSlide->InsertPresObj(b, PRESOBJ_TITLE);
    mpSlide->InsertPresObj(c, PRESOBJ_TEXT);
    // The entry keeps its place and only changes its kind, so the list reads a outline, b title, c
    // outline.
    mpSlide->InsertPresObj(c, PRESOBJ_OUTLINE); // again: one entry, the last kind

    EXPECT_EQ(mpSlide->GetPresObjKind(c), PRESOBJ_OUTLINE);
    EXPECT_EQ(mpSlide->GetPresObj(PRESOBJ_OUTLINE), a);
    // The index counts from 1 among the objects of one kind: a is the first outline and c the
    // second. An index of 0, a negative one or one past the last match gives null.
    EXPECT_EQ(mpSlide->GetPresObj(PRESOBJ_OUTLINE, 2), c);
    EXPECT_EQ(mpSlide->GetPresObj(PRESOBJ_OUTLINE, 3), nullptr);
    EXPECT_EQ(mpSlide->GetPresObj(PRESOBJ_TITLE, 2), nullptr);
    EXPECT_EQ(mpSlide->GetPresObj(PRESOBJ_TITLE, 0), nullptr);
    EXPECT_EQ(mpSlide->GetPresObj(PRESOBJ_TITLE, -1), nullptr);
    EXPECT_EQ(mpSlide->GetPresObj(PRESOBJ_TEXT), nullptr);

    std::vector<QdrObject*> aFound;
    // The result follows the order of the requested kinds first and the order of the list second:
    // the title b, then the outlines a and c. A kind without objects adds nothing.
    mpSlide->GetPresObjects({PRESOBJ_TITLE, PRESOBJ_OUTLINE, PRESOBJ_NOTES}, aFound);
    EXPECT_EQ(aFound, (std::vector<QdrObject*>{b, a, c}));

    mpSlide->RemovePresObj(nullptr);
    auto* pStranger = new QdrRectObj(OBJ_TEXT, at(0, 0, 1, 1));
    mpSlide->InsertObject(pStranger);
    mpSlide->RemovePresObj(pStranger); // not in the list: nothing
    EXPECT_EQ(mpSlide->GetPresObjKind(pStranger), PRESOBJ_NONE);
    mpSlide->RemovePresObj(a);
    EXPECT_FALSE(mpSlide->IsPresObj(a));
    EXPECT_EQ(mpSlide->GetPresObjKind(a), PRESOBJ_NONE);
    // With a out of the list, c moves up to be the first outline.
    EXPECT_EQ(mpSlide->GetPresObj(PRESOBJ_OUTLINE), c);
    EXPECT_EQ(a->GetPage(), mpSlide); // it stays on the page
}

// ---------------------------------------------------------------- creation per kind

struct KindCase
{
    PresObjKind meKind;
    int mnIdentifier; // -1: nothing is made
    // Whether the new object still counts as an unfilled placeholder.
    bool mbEmpty;
    int mnSheet; // 0 none, 1 title, 2 outline 1, 3 subtitle, 4 background, 5 notes, 6 background
                 // objects
    const char* mpProgName;
    bool mbMoveProtect, mbResizeProtect;
};
// One row for each kind, with values beyond the named kinds at the end. The value kinds 18 and 40,
// like PRESOBJ_NONE and PRESOBJ_IMAGE, make nothing. The four header and footer kinds are not
// empty, since they hold a field from the start.
const KindCase KINDS[] = {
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
    // Copies the text into a std::string, because the temporary UTF-8 buffer is gone once the
    // statement ends.
    auto utf8 = [](const rtl::OUString& s) { return std::string(s.toUtf8().getStr()); };
    // The position in this array is the number in the table's mnSheet, so both must be changed
    // together.
    const std::string aSheets[] = {"",
                                   utf8(p + res(STR_LAYOUT_TITLE)),
                                   utf8(mpSlide->GetLayoutName() + " 1"),
                                   utf8(p + res(STR_LAYOUT_SUBTITLE)),
                                   utf8(p + res(STR_LAYOUT_BACKGROUND)),
                                   utf8(p + res(STR_LAYOUT_NOTES)),
                                   utf8(p + res(STR_LAYOUT_BACKGROUNDOBJECTS))};
    const QdrLayerID nBackgroundLayer =
        mpDoc->GetLayerAdmin().GetLayerID(res(STR_LAYER_BCKGRND), false);
    const QdrLayerID nObjectsLayer =
        mpDoc->GetLayerAdmin().GetLayerID(res(STR_LAYER_BCKGRNDOBJ), false);
    // If a layer were not found, the layer comparisons below would compare against the "not found"
    // value.
    ASSERT_NE(nBackgroundLayer, QDRLAYER_NOTFOUND);
    ASSERT_NE(nObjectsLayer, QDRLAYER_NOTFOUND);

    for (QdPage* pPage : {mpSlide, mpMaster})
        for (const KindCase& k : KINDS)
        {
            SCOPED_TRACE("kind " + std::to_string(k.meKind) +
                         (pPage == mpMaster ? " on the master" : " on the slide"));
            // Objects pile up from one kind to the next, so each round measures against the count
            // it starts with.
            const sal_uInt32 nBefore = pPage->GetObjCount();
            const Rectangle aRect = at(1000, 2000, 8000, 3000);
            QdrObject* pObj = pPage->CreatePresObj(k.meKind, false, aRect);
            if (k.mnIdentifier < 0)
            {
                EXPECT_EQ(pObj, nullptr);
                EXPECT_EQ(pPage->GetObjCount(), nBefore);
                continue;
            }
            ASSERT_NE(pObj, nullptr);
            EXPECT_EQ(pPage->GetObjCount(), nBefore + 1);
            // New objects go to the end: with nBefore objects present the new one has index
            // nBefore.
            EXPECT_EQ(pPage->GetObj(nBefore), pObj);
            EXPECT_EQ(pObj->GetObjIdentifier(), k.mnIdentifier);
            EXPECT_EQ(pPage->GetPresObjKind(pObj), k.meKind);
            EXPECT_EQ(pObj->IsEmptyPresObj(), k.mbEmpty);
            EXPECT_EQ(sheetName(pObj), aSheets[k.mnSheet]);
            EXPECT_EQ(pObj->IsMoveProtect(), k.mbMoveProtect);
            EXPECT_EQ(pObj->IsResizeProtect(), k.mbResizeProtect);
            EXPECT_EQ(pObj->GetUserCall(), pPage);
            EXPECT_EQ(str(pObj->GetLogicRect()), str(aRect));
            if (auto* pOle = dynamic_cast<QdrOle2Obj*>(pObj))
            {
                EXPECT_EQ(std::string(pOle->GetProgName().toUtf8().getStr()), k.mpProgName);
                EXPECT_TRUE(pOle->IsEmpty());
            }
            // The range relies on the order of the enumerators. From graphic to table these kinds
            // carry the contour attribute as their own item.
            if (k.meKind >= PRESOBJ_GRAPHIC && k.meKind <= PRESOBJ_TABLE)
            {
                auto* pContour = ownItem<QdrTextContourFrameItem>(*pObj, QDRATTR_TEXT_CONTOURFRAME);
                ASSERT_NE(pContour, nullptr);
                EXPECT_TRUE(pContour->GetValue());
            }
            // On a master, title, outline and notes placeholders only set the format and are not
            // shown beneath a slide. The same kinds on a slide do not get this mark.
            const bool bHiddenAsMaster =
                pPage == mpMaster && (k.meKind == PRESOBJ_TITLE || k.meKind == PRESOBJ_OUTLINE ||
                                      k.meKind == PRESOBJ_NOTES);
            EXPECT_EQ(pObj->IsNotVisibleAsMaster(), bHiddenAsMaster);
            // The layer is checked only for objects on the master: the background rectangle lies
            // on the background layer, everything else on that of the background objects.
            if (pPage == mpMaster)
            {
                EXPECT_EQ(pObj->GetLayer(),
                          k.meKind == PRESOBJ_BACKGROUND ? nBackgroundLayer : nObjectsLayer);
            }
        }

    // A page preview shows the page before it; a handout preview the first slide.
    auto* pPreview =
        dynamic_cast<QdrPageObj*>(mpNotes->CreatePresObj(PRESOBJ_PAGE, false, at(0, 0, 10, 10)));
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetReferencedPage(), mpSlide);
    auto* pFirst = dynamic_cast<QdrPageObj*>(
        mpHandoutMaster->CreatePresObj(PRESOBJ_HANDOUT, false, at(0, 0, 10, 10)));
    // Fails the test before the pointer is used, in case the handout kind made some other sort of
    // object.
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetReferencedPage(), mpSlide);
}

TEST_F(PresObjTest, TextPlaceholdersGetFrameAttributesByPageAndDirection)
{
    const Rectangle aRect = at(500, 600, 7000, 2500);
    struct Case
    {
        QdPage* mpPage;
        bool mbVertical;
    };
    // All four pairs of page and direction are run, since direction decides which side is limited
    // and the page decides about growing.
    for (const Case& c :
         {Case{mpSlide, false}, Case{mpSlide, true}, Case{mpMaster, false}, Case{mpMaster, true}})
    {
        SCOPED_TRACE(std::string(c.mpPage == mpMaster ? "master" : "slide") +
                     (c.mbVertical ? " vertical" : ""));
        QdrObject* pObj = c.mpPage->CreatePresObj(PRESOBJ_TITLE, c.mbVertical, aRect);
        auto* pText = dynamic_cast<QdrTextObj*>(pObj);
        ASSERT_NE(pText, nullptr);
        EXPECT_EQ(pText->IsVerticalWriting(), c.mbVertical);
        const auto* pMinWidth =
            ownItem<QdrTextMinFrameWidthItem>(*pObj, QDRATTR_TEXT_MINFRAMEWIDTH);
        const auto* pMinHeight =
            ownItem<QdrTextMinFrameHeightItem>(*pObj, QDRATTR_TEXT_MINFRAMEHEIGHT);
        // The minimum applies to the side across the lines: the width of 7000 for vertical
        // writing, the height of 2500 for horizontal.
        if (c.mbVertical)
        {
            ASSERT_NE(pMinWidth, nullptr);
            EXPECT_EQ(pMinWidth->GetValue(), 7000);
        }
        else
        {
            ASSERT_NE(pMinHeight, nullptr);
            EXPECT_EQ(pMinHeight->GetValue(), 2500);
        }
        const auto* pGrow = ownItem<QfxBoolItem>(*pObj, c.mbVertical ? QDRATTR_TEXT_AUTOGROWWIDTH
                                                                     : QDRATTR_TEXT_AUTOGROWHEIGHT);
        // On the master growing is switched off by an item of its own. On a slide there is no such
        // item, which is different from an item with the value false.
        if (c.mpPage == mpMaster)
        {
            ASSERT_NE(pGrow, nullptr);
            EXPECT_FALSE(pGrow->GetValue());
        }
        else
            EXPECT_EQ(pGrow, nullptr);
    }
}

TEST_F(PresObjTest, ImportedPlaceholdersCarryTheImportMark)
{
    QdrObject* pPlain = mpSlide->CreatePresObj(PRESOBJ_TITLE, false, at(0, 0, 100, 100));
    // The last argument marks the object as imported; the plain title above leaves it at its
    // default.
    QdrObject* pImported =
        mpSlide->CreatePresObj(PRESOBJ_OUTLINE, false, at(0, 0, 100, 100), false, true);
    // An ordinary placeholder does not carry the mark with a false value, it has no such item at
    // all.
    EXPECT_EQ(ownItem<QfxBoolItem>(*pPlain, QDRATTR_XMLATTRIBUTES), nullptr);
    const auto* pMark = ownItem<QfxBoolItem>(*pImported, QDRATTR_XMLATTRIBUTES);
    ASSERT_NE(pMark, nullptr);
    EXPECT_TRUE(pMark->GetValue());
}

TEST_F(PresObjTest, FieldPlaceholdersAdjustByPageKind)
{
    // paragraph adjustment: -1 none; vertical adjustment: -1 none
    struct Case
    {
        PresObjKind meKind;
        int mnStandardAdjust, mnOtherAdjust;
        bool mbBottomOnOthers;
        // A reference is enough here, because type_info objects live as long as the program.
        const std::type_info& mrField;
    };
    // The footer shows both columns at work: on a slide master it is centred with no vertical
    // item, while on the notes and handout masters it has no paragraph adjustment but sits at the
    // bottom.
    const Case aCases[] = {
        {PRESOBJ_HEADER, -1, -1, false, typeid(QvxHeaderField)},
        {PRESOBJ_FOOTER, QVX_ADJUST_CENTER, -1, true, typeid(QvxFooterField)},
        {PRESOBJ_DATETIME, -1, QVX_ADJUST_RIGHT, false, typeid(QvxDateTimeField)},
        {PRESOBJ_SLIDENUMBER, QVX_ADJUST_RIGHT, QVX_ADJUST_RIGHT, true, typeid(QvxPageField)},
    };
    for (const Case& c : aCases)
        for (QdPage* pPage : {mpMaster, mpNotesMaster, mpHandoutMaster})
        {
            SCOPED_TRACE("kind " + std::to_string(c.meKind) + " page kind " +
                         std::to_string(pPage->GetPageKind()));
            QdrObject* pObj = pPage->CreatePresObj(c.meKind, false, at(0, 0, 5000, 1000));
            ASSERT_NE(pObj, nullptr);
            const bool bStandard = pPage->GetPageKind() == PK_STANDARD;
            const int nAdjust = bStandard ? c.mnStandardAdjust : c.mnOtherAdjust;
            // A null result means the adjustment is left to the inherited value, so the -1 rows
            // expect no item rather than a left-adjusted one.
            const auto* pJust = ownItem<QvxAdjustItem>(*pObj, EE_PARA_JUST);
            if (nAdjust < 0)
                EXPECT_EQ(pJust, nullptr);
            else
            {
                ASSERT_NE(pJust, nullptr);
                EXPECT_EQ(int(pJust->GetAdjust()), nAdjust);
            }
            const auto* pVert = ownItem<QdrTextVertAdjustItem>(*pObj, QDRATTR_TEXT_VERTADJUST);
            if (!bStandard && c.mbBottomOnOthers)
            {
                ASSERT_NE(pVert, nullptr);
                EXPECT_EQ(pVert->GetValue(), QDRTEXTVERTADJUST_BOTTOM);
            }
            else
                EXPECT_EQ(pVert, nullptr);
            // Western, Asian and complex scripts each have their own height item, and all three
            // must be set for the field to look the same in any of them.
            for (sal_uInt16 nWhich :
                 {EE_CHAR_FONTHEIGHT, EE_CHAR_FONTHEIGHT_CJK, EE_CHAR_FONTHEIGHT_CTL})
            {
                const auto* pHeight = ownItem<QvxFontHeightItem>(*pObj, nWhich);
                ASSERT_NE(pHeight, nullptr) << nWhich;
                EXPECT_EQ(pHeight->GetHeight(), 493u);
                EXPECT_EQ(pHeight->GetProp(), 100);
            }
            // The text is the field alone.
            const OutlinerParaObject* pText = pObj->GetOutlinerParaObject();
            ASSERT_NE(pText, nullptr);
            // A text without paragraphs makes at() throw instead of reading past the end.
            const EEParaData& rPara = pText->GetTextObject().paras().at(0);
            // A field takes up one placeholder character in the text, so a paragraph of exactly
            // this character contains nothing besides the field.
            EXPECT_EQ(rPara.aText, rtl::OUString(u"\x0001"));
            bool bFieldFound = false;
            for (const EECharAttrib& a : rPara.aCharAttribs)
                if (a.pItem && a.pItem->Which() == EE_FEATURE_FIELD)
                {
                    bFieldFound = true;
                    const auto* pField = dynamic_cast<const QvxFieldItem*>(a.pItem.get());
                    ASSERT_NE(pField, nullptr);
                    ASSERT_NE(pField->GetField(), nullptr);
                    // Applied to the object behind the pointer, typeid gives its actual class, not
                    // the declared base class.
                    EXPECT_EQ(typeid(*pField->GetField()), c.mrField);
                    // The attribute runs from 0 to 1 and so covers the single placeholder
                    // character.
                    EXPECT_EQ(a.nStart, 0);
                    EXPECT_EQ(a.nEnd, 1);
                }
            // Without this check a paragraph with no field attribute would pass, as the loop would
            // have tested nothing.
            EXPECT_TRUE(bFieldFound);
        }
}

// ---------------------------------------------------------------- default rectangles

TEST_F(PresObjTest, DefaultRectanglesFollowTheRatios)
{
    struct Geometry
    {
        // The page's width and height, followed by its left, upper, right and lower borders.
        long W, H, L, U, R, mnLo;
    };
    // A slide format without borders, an upright format with four different borders, so that
    // mixed-up sides show, and a page without extent.
    for (const Geometry g :
         {Geometry{28000, 21000, 0, 0, 0, 0}, Geometry{21000, 29700, 1000, 1500, 800, 2000},
          Geometry{0, 0, 0, 0, 0, 0}})
        for (QdPage* pPage : {mpSlide, mpNotes, mpHandout})
        {
            SCOPED_TRACE(std::to_string(g.W) + "x" + std::to_string(g.H) + " page kind " +
                         std::to_string(pPage->GetPageKind()));
            pPage->SetSize(Size(g.W, g.H));
            pPage->SetBorder(g.L, g.U, g.R, g.mnLo);
            // The area inside the borders, on which all ratios are based. The second geometry
            // gives 19200 by 26200.
            const long w = g.W - g.L - g.R, h = g.H - g.U - g.mnLo;
            // The background reaches one unit further than the inner area both ways: 28000x21000
            // gives 28001x21001, and a page without extent still gives 1x1.
            EXPECT_EQ(str(pPage->GetDefaultPresObjRect(PRESOBJ_BACKGROUND)),
                      str(at(g.L, g.U, w + 1, h + 1)));
            // A graphic has no default place; the result equals a default-constructed rectangle.
            EXPECT_EQ(str(pPage->GetDefaultPresObjRect(PRESOBJ_GRAPHIC)), str(Rectangle()));
            if (pPage == mpSlide)
            {
                // Offsets are cut to whole units before the border is added. For the second
                // geometry the top is 1500 + 1045 = 2545, from 1045.38, and the height is 4375,
                // from 4375.4.
                EXPECT_EQ(str(pPage->GetTitleRect()), str(at(g.L + t(0.05 * w), g.U + t(0.0399 * h),
                                                             t(0.9 * w), t(0.167 * h))));
                EXPECT_EQ(str(pPage->GetLayoutRect()),
                          str(at(g.L + t(0.05 * w), g.U + t(0.234 * h), t(0.9 * w), t(0.66 * h))));
                // The slide's three fields share one row near the bottom. In the second geometry
                // 23868.2 + 1500 gives a top of 25368, and 1807.8 a height of 1807.
                const long y = t(0.911 * h + g.U), nRowH = t(0.069 * h);
                EXPECT_EQ(str(pPage->GetDefaultPresObjRect(PRESOBJ_DATETIME)),
                          str(at(t(0.05 * w + g.L), y, t(0.233 * w), nRowH)));
                EXPECT_EQ(str(pPage->GetDefaultPresObjRect(PRESOBJ_FOOTER)),
                          str(at(t(0.342 * w + g.L), y, t(0.317 * w), nRowH)));
                EXPECT_EQ(str(pPage->GetDefaultPresObjRect(PRESOBJ_SLIDENUMBER)),
                          str(at(t(0.717 * w + g.L), y, t(0.233 * w), nRowH)));
                // A slide has no place for a header, unlike notes and handout pages, which go on
                // to the checks below.
                EXPECT_EQ(str(pPage->GetDefaultPresObjRect(PRESOBJ_HEADER)), str(Rectangle()));
                continue;
            }
            if (pPage == mpHandout)
            {
                // A handout has neither a title nor a layout area.
                EXPECT_TRUE(pPage->GetTitleRect().IsEmpty());
                EXPECT_TRUE(pPage->GetLayoutRect().IsEmpty());
            }
            else
                EXPECT_EQ(str(pPage->GetLayoutRect()),
                          str(at(g.L + t(0.1 * w), g.U + t(0.475 * h), t(0.8 * w), t(0.45 * h))));
            // Notes and handout pages put four fields of equal size into the corners of the inner
            // area. In the second geometry the width is 8332, from 8332.8, so the right-hand ones
            // start at 1000 + 19200 - 8332 = 11868.
            const long nFw = t(0.434 * w), nFh = t(0.05 * h);
            EXPECT_EQ(str(pPage->GetDefaultPresObjRect(PRESOBJ_HEADER)),
                      str(at(g.L, g.U, nFw, nFh)));
            EXPECT_EQ(str(pPage->GetDefaultPresObjRect(PRESOBJ_DATETIME)),
                      str(at(g.L + w - nFw, g.U, nFw, nFh)));
            EXPECT_EQ(str(pPage->GetDefaultPresObjRect(PRESOBJ_FOOTER)),
                      str(at(g.L, g.U + h - nFh, nFw, nFh)));
            EXPECT_EQ(str(pPage->GetDefaultPresObjRect(PRESOBJ_SLIDENUMBER)),
                      str(at(g.L + w - nFw, g.U + h - nFh, nFw, nFh)));
        }
}

TEST_F(PresObjTest, KnownRectanglesOfTheStandardSizes)
{
    mpSlide->SetSize(Size(28000, 21000));
    mpSlide->SetBorder(0, 0, 0, 0);
    // Fixed numbers do not depend on t() or on the ratios written out above: 0.0399 * 21000 is
    // 837.9 and gives 837, and 0.167 * 21000 gives 3507.
    EXPECT_EQ(str(mpSlide->GetTitleRect()), "(1400,837 25200x3507)");
    EXPECT_EQ(str(mpSlide->GetLayoutRect()), "(1400,4914 25200x13860)");
    // Where the page has no default rectangle for a kind, nothing is created and null comes back.
    EXPECT_EQ(mpSlide->CreateDefaultPresObj(PRESOBJ_HEADER, true), nullptr);
    EXPECT_EQ(mpSlide->CreateDefaultPresObj(PRESOBJ_GRAPHIC, true), nullptr);

    mpNotes->SetSize(Size(28000, 21000));
    mpNotes->SetBorder(0, 0, 0, 0);
    EXPECT_EQ(str(mpNotes->GetDefaultPresObjRect(PRESOBJ_HEADER)), "(0,0 12152x1050)");
    // The far corner is the page less the field: 28000 - 12152 = 15848 and 21000 - 1050 = 19950.
    EXPECT_EQ(str(mpNotes->GetDefaultPresObjRect(PRESOBJ_SLIDENUMBER)), "(15848,19950 12152x1050)");
    QdrObject* pHeader = mpNotes->CreateDefaultPresObj(PRESOBJ_HEADER, true);
    ASSERT_NE(pHeader, nullptr);
    EXPECT_EQ(str(pHeader->GetLogicRect()), "(0,0 12152x1050)");
}

TEST_F(PresObjTest, NotesTitleAreaWithoutAUsableSlideHasNoSize)
{
    // A notes page in no page list has no slide; one whose slide has no extent gets no preview.
    QdPage aLonely(*mpDoc, nullptr);
    aLonely.SetPageKind(PK_NOTES);
    aLonely.SetSize(Size(21000, 29700));
    aLonely.SetBorder(0, 0, 0, 0);
    const Rectangle r = aLonely.GetTitleRect();
    EXPECT_EQ(r.Left(), 0);
    // The position is still worked out from the page's own height, 2257.2 cut to 2257, although
    // the area has no size.
    EXPECT_EQ(r.Top(), t(0.076 * 29700));
    EXPECT_TRUE(r.IsEmpty());

    // One side of zero is enough to leave the slide without a usable shape, so each side is tried
    // alone as well as both.
    for (const Size& rSize : {Size(0, 0), Size(28000, 0), Size(0, 21000)})
    {
        // The slide is changed but the notes page is asked: the title area of a notes page holds
        // the slide's preview and depends on its size.
        mpSlide->SetSize(rSize);
        const Rectangle n = mpNotes->GetTitleRect();
        EXPECT_TRUE(n.IsEmpty()) << rSize.Width() << "x" << rSize.Height();
    }
}

// ---------------------------------------------------------------- texts

TEST_F(PresObjTest, PromptTextsByKindAndPage)
{
    struct Case
    {
        PresObjKind meKind;
        sal_uInt16 mnOnSlide, mnOnMaster, mnOnNotesMaster; // 0: empty
    };
    // Only title, outline and notes have a prompt of their own on masters. The notes master
    // differs from the slide master in the title alone. Background, footer and no kind have no
    // prompt.
    const Case aCases[] = {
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
    for (const Case& c : aCases)
    {
        const sal_uInt16 aIds[] = {c.mnOnSlide, c.mnOnMaster, c.mnOnNotesMaster};
        const QdPage* aPages[] = {mpSlide, mpMaster, mpNotesMaster};
        // An id of 0 stands for an empty text and is never looked up as a resource.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(aPages[i]->GetPresObjText(c.meKind), aIds[i] ? res(aIds[i]) : rtl::OUString())
                << "kind " << c.meKind << " page " << i;
    }
}

TEST_F(PresObjTest, MasterOutlineShowsEveryLevel)
{
    mpMaster->CreatePresObj(PRESOBJ_OUTLINE, false, at(0, 0, 20000, 10000));
    const OutlinerParaObject* pText =
        mpMaster->GetPresObj(PRESOBJ_OUTLINE)->GetOutlinerParaObject();
    ASSERT_NE(pText, nullptr);
    // One paragraph for each of the nine outline levels; the loop below relies on all of them
    // being there.
    ASSERT_EQ(pText->GetTextObject().GetParagraphCount(), 9);
    EXPECT_EQ(mpMaster->GetTextForPageObj(PRESOBJ_OUTLINE, 0),
              rtl::OUString(u"\t") + res(STR_PRESOBJ_MPOUTLINE));
    // Levels count from 1 and paragraphs from 0, so level 2 is paragraph 1. The number of leading
    // tabs equals the level.
    for (int nLevel = 2; nLevel <= 9; ++nLevel)
    {
        rtl::OUString aExpected;
        for (int i = 0; i < nLevel; ++i)
            aExpected += "\t";
        // Relies on consecutive resource ids: level 2 takes the first one and level 9 the one 7
        // further on.
        aExpected += res(sal_uInt16(STR_PRESOBJ_MPOUTLLAYER2 + nLevel - 2));
        EXPECT_EQ(mpMaster->GetTextForPageObj(PRESOBJ_OUTLINE, nLevel - 1), aExpected) << nLevel;
    }
    // On a slide it is one tabbed paragraph.
    mpSlide->CreatePresObj(PRESOBJ_OUTLINE, false, at(0, 0, 20000, 10000));
    // Without a paragraph number the whole text is returned, so this also shows that the slide's
    // outline has no further levels.
    EXPECT_EQ(mpSlide->GetTextForPageObj(PRESOBJ_OUTLINE),
              rtl::OUString(u"\t") + res(STR_PRESOBJ_OUTLINE));
}

TEST_F(PresObjTest, TextOfPageObjectsByParagraph)
{
    EXPECT_EQ(mpSlide->GetTextForPageObj(PRESOBJ_TITLE, 0), rtl::OUString()); // no title
    QdrObject* pTitle = mpSlide->CreatePresObj(PRESOBJ_TITLE, false, at(0, 0, 100, 100));
    setParagraphs(*pTitle, {rtl::OUString(u"first"), rtl::OUString(u"second")});
    struct Case
    {
        sal_Int32 mnParagraph;
        const char16_t* mpText;
    };
    // A number outside the text, whether 5 or -1, selects all paragraphs, joined without any
    // separator.
    for (const Case& c :
         {Case{0, u"first"}, Case{1, u"second"}, Case{5, u"firstsecond"}, Case{-1, u"firstsecond"}})
        EXPECT_EQ(mpSlide->GetTextForPageObj(PRESOBJ_TITLE, c.mnParagraph), rtl::OUString(c.mpText))
            << c.mnParagraph;

    // Replaces the whole text: both earlier paragraphs are gone afterwards.
    mpSlide->SetTextForPageObj(PRESOBJ_TITLE, rtl::OUString(u"new"));
    EXPECT_EQ(mpSlide->GetTextForPageObj(PRESOBJ_TITLE), rtl::OUString(u"new"));
    mpSlide->SetTextForPageObj(PRESOBJ_NOTES,
                               rtl::OUString(u"nowhere")); // no such object: nothing
}

TEST_F(PresObjTest, NotesTextSkipsThePrompt)
{
    QdrObject* n = mpNotes->CreatePresObj(PRESOBJ_NOTES, false, at(0, 0, 100, 100));
    // Collects the text of the notes placeholder into what GetNotes() returns, so it has to be
    // called again after each change of the text.
    mpNotes->GetPresObjNotes();
    EXPECT_EQ(mpNotes->GetNotes(), rtl::OUString()); // only the prompt
    setParagraphs(*n, {rtl::OUString(u"one"), res(STR_PRESOBJ_NOTESTEXT), rtl::OUString(u"two")});
    mpNotes->GetPresObjNotes();
    // The paragraph equal to the prompt is left out even between real ones, and each one kept is
    // followed by a carriage return, including the last.
    EXPECT_EQ(mpNotes->GetNotes(), rtl::OUString(u"one\rtwo\r"));
}

TEST_F(PresObjTest, RestoreDefaultTextOnlyForTextPlaceholders)
{
    QdrObject* pGraphic = mpSlide->CreatePresObj(PRESOBJ_GRAPHIC, false, at(0, 0, 100, 100));
    // Being an empty placeholder is not enough: a graphic has no text to restore. Null and a text
    // object that is not registered are turned down as well.
    EXPECT_FALSE(mpSlide->RestoreDefaultText(pGraphic));
    EXPECT_FALSE(mpSlide->RestoreDefaultText(nullptr));
    auto* pPlain = new QdrRectObj(OBJ_TEXT, at(0, 0, 10, 10));
    mpSlide->InsertObject(pPlain);
    EXPECT_FALSE(mpSlide->RestoreDefaultText(pPlain));

    QdrObject* pTitle = mpSlide->CreatePresObj(PRESOBJ_TITLE, false, at(0, 0, 100, 100));
    // Leaves one empty paragraph, clears the placeholder mark, and the next line takes the sheet
    // away, so that text, mark and sheet all have to be restored.
    setParagraphs(*pTitle, {rtl::OUString()});
    pTitle->SetStyleSheet(nullptr, false);
    ASSERT_TRUE(mpSlide->RestoreDefaultText(pTitle));
    EXPECT_TRUE(pTitle->IsEmptyPresObj());
    EXPECT_EQ(mpSlide->GetTextForPageObj(PRESOBJ_TITLE), res(STR_PRESOBJ_TITLE));
    EXPECT_EQ(pTitle->GetStyleSheet(), mpSlide->GetStyleSheetForPresObj(PRESOBJ_TITLE));
}

TEST_F(PresObjTest, RemoveEmptyPresentationObjectsKeepsFilledOnes)
{
    QdrObject* pTitle = mpSlide->CreatePresObj(PRESOBJ_TITLE, false, at(0, 0, 100, 100));
    mpSlide->CreatePresObj(PRESOBJ_OUTLINE, false, at(0, 0, 100, 100));
    mpSlide->CreatePresObj(PRESOBJ_GRAPHIC, false, at(0, 0, 100, 100));
    mpSlide->CreatePresObj(PRESOBJ_FOOTER, false, at(0, 0, 100, 100)); // fields are never empty
    // Giving the title a text clears its empty mark, and this is what saves it from the removal.
    setParagraphs(*pTitle, {rtl::OUString(u"kept")});
    mpSlide->RemoveEmptyPresentationObjects();
    // The two remaining objects keep their order, so the footer has moved up from index 3 to 1.
    ASSERT_EQ(mpSlide->GetObjCount(), 2u);
    EXPECT_EQ(mpSlide->GetObj(0), pTitle);
    EXPECT_EQ(mpSlide->GetPresObjKind(mpSlide->GetObj(1)), PRESOBJ_FOOTER);
    // The removed outline has to leave the registry as well, or the page would hand out a pointer
    // to an object it no longer has.
    EXPECT_EQ(mpSlide->GetPresObj(PRESOBJ_OUTLINE), nullptr);
}

// ---------------------------------------------------------------- style sheets

TEST_F(PresObjTest, StyleSheetsOfTheKindsAndHelpIds)
{
    const rtl::OUString p = prefix();
    struct Case
    {
        PresObjKind meKind;
        rtl::OUString maName; // empty: none
    };
    // The field kinds share the sheet of the background objects, while graphic, page preview and
    // no kind have none.
    const Case aCases[] = {
        {PRESOBJ_TITLE, p + res(STR_LAYOUT_TITLE)},
        {PRESOBJ_OUTLINE, mpSlide->GetLayoutName() + " 1"},
        {PRESOBJ_TEXT, p + res(STR_LAYOUT_SUBTITLE)},
        {PRESOBJ_BACKGROUND, p + res(STR_LAYOUT_BACKGROUND)},
        {PRESOBJ_NOTES, p + res(STR_LAYOUT_NOTES)},
        {PRESOBJ_HEADER, p + res(STR_LAYOUT_BACKGROUNDOBJECTS)},
        {PRESOBJ_SLIDENUMBER, p + res(STR_LAYOUT_BACKGROUNDOBJECTS)},
        {PRESOBJ_GRAPHIC, rtl::OUString()},
        {PRESOBJ_PAGE, rtl::OUString()},
        {PRESOBJ_NONE, rtl::OUString()},
    };
    for (const Case& c : aCases)
    {
        QfxStyleSheet* pSheet = mpSlide->GetStyleSheetForPresObj(c.meKind);
        EXPECT_EQ(pSheet ? pSheet->GetName() : rtl::OUString(), c.maName) << c.meKind;
    }

    struct HelpCase
    {
        sal_uInt32 mnHelp;
        rtl::OUString maName;
    };
    // Outline levels are addressed by adding 1 to 9 to the base id. The base itself stands for no
    // level and finds nothing, like the two plain numbers at the end.
    const HelpCase aHelps[] = {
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
    for (const HelpCase& h : aHelps)
    {
        QdStyleSheet* pSheet = mpSlide->getPresentationStyle(h.mnHelp);
        EXPECT_EQ(pSheet ? pSheet->GetName() : rtl::OUString(), h.maName) << h.mnHelp;
    }

    // Without the layout's sheets in the pool nothing is found.
    mpSlide->SetLayoutName(rtl::OUString(u"Elsewhere~LT~Outline"));
    // The pool still holds the sheets under the old prefix, but the page looks them up under its
    // new layout name.
    EXPECT_EQ(mpSlide->GetStyleSheetForPresObj(PRESOBJ_TITLE), nullptr);
    EXPECT_EQ(mpSlide->getPresentationStyle(HID_PSEUDOSHEET_TITLE), nullptr);
}

TEST_F(PresObjTest, HandoutPlaceholdersGetNoStyleSheet)
{
    QdrObject* pFooter = mpHandoutMaster->CreatePresObj(PRESOBJ_FOOTER, false, at(0, 0, 100, 100));
    ASSERT_NE(pFooter, nullptr);
    // The same kind gets the sheet of the background objects on a slide master; on the handout
    // master there is none.
    EXPECT_EQ(pFooter->GetStyleSheet(), nullptr);
}

// ---------------------------------------------------------------- painting

TEST_F(PresObjTest, VisibilityOfPlaceholdersInViews)
{
    // The title belongs to the slide, the other three to its master; all are empty except the
    // footer, which holds a field.
    QdrObject* pTitle = mpSlide->CreatePresObj(PRESOBJ_TITLE, false, at(0, 0, 100, 100));
    QdrObject* pBackground = mpMaster->CreatePresObj(PRESOBJ_BACKGROUND, false, at(0, 0, 100, 100));
    QdrObject* pFooter = mpMaster->CreatePresObj(PRESOBJ_FOOTER, false, at(0, 0, 100, 100));
    QdrObject* pMasterPreview = mpMaster->CreatePresObj(PRESOBJ_PAGE, false, at(0, 0, 100, 100));

    struct Case
    {
        const char* mpWhat;
        QdrObject* mpObj;
        bool mbPageVisible, mbModeQuery, mbOtherPageView, mbBeneath, mbEdit;
        bool mbExpected;
    };
    // An empty placeholder is shown only in a plain editing view: each of the title rows after the
    // first changes one condition and must hide it. The background rectangle is the exception and
    // stays visible in a show although it is empty.
    const Case aCases[] = {
        {"empty title, editing view", pTitle, true, false, false, false, true, true},
        {"empty title, preview or show", pTitle, true, true, false, false, true, false},
        {"empty title, not editing", pTitle, true, false, false, false, false, false},
        {"empty title, other page view", pTitle, true, false, true, false, true, false},
        {"page not visible", pTitle, false, false, false, false, true, false},
        {"no object", nullptr, true, false, false, false, true, false},
        {"empty background rectangle in a show", pBackground, true, true, false, false, true, true},
        {"master footer beneath a slide", pFooter, true, false, false, true, true, true},
        {"page preview on a master", pMasterPreview, true, false, false, false, true, false},
    };
    for (const Case& c : aCases)
    {
        qd::PresObjPaintContext aContext;
        aContext.mpObject = c.mpObj;
        // The slide is the page on display in every row, also for the objects that lie on the
        // master.
        aContext.mpVisualizedPage = mpSlide;
        aContext.mbPageVisible = c.mbPageVisible;
        aContext.mbModeQuery = c.mbModeQuery;
        aContext.mbOtherPageView = c.mbOtherPageView;
        aContext.mbPaintingMasterBeneathPage = c.mbBeneath;
        EXPECT_EQ(mpSlide->checkVisibility(aContext, c.mbEdit), c.mbExpected) << c.mpWhat;
    }

    // The drawing layer's own question is that of a plain editing view.
    const QdrPage& rPlain = *mpSlide;
    // Called through the base class with only the object and the edit flag; the answer must match
    // the table's first and third rows.
    EXPECT_TRUE(rPlain.checkVisibility(*pTitle, true));
    EXPECT_FALSE(rPlain.checkVisibility(*pTitle, false));

    // The slide's header and footer settings decide about the master's fields beneath it.
    qd::HeaderFooterSettings aSettings = mpSlide->getHeaderFooterSettings();
    // The settings are a copy, so the change takes effect only once it is set on the slide again.
    aSettings.footerVisible = false;
    mpSlide->setHeaderFooterSettings(aSettings);
    qd::PresObjPaintContext aBeneath;
    aBeneath.mpObject = pFooter;
    aBeneath.mpVisualizedPage = mpSlide;
    aBeneath.mbPaintingMasterBeneathPage = true;
    // The master is asked, but the footer setting comes from the page on display, which is the
    // slide.
    EXPECT_FALSE(mpMaster->checkVisibility(aBeneath, true));
    aBeneath.mbPaintingMasterBeneathPage = false;
    EXPECT_TRUE(mpMaster->checkVisibility(aBeneath, true)); // editing the master itself

    // A preview page shows empty placeholders only while master pages are edited.
    mpSlide->SetPreview(true);
    qd::PresObjPaintContext aPreview;
    aPreview.mpObject = pTitle;
    aPreview.mpVisualizedPage = mpSlide;
    // Visible a few lines above under the same conditions, the empty title is now hidden by the
    // preview state alone.
    EXPECT_FALSE(mpSlide->checkVisibility(aPreview, true));
    // The second question differs from the first only in this flag.
    aPreview.mbMasterPageEditing = true;
    EXPECT_TRUE(mpSlide->checkVisibility(aPreview, true));
}

// ---------------------------------------------------------------- undo

TEST_F(PresObjTest, UndoOfCreationRemovesThePlaceholder)
{
    // From here on the document reports its changes to this manager; TearDown() detaches it again.
    mpDoc->SetQdrUndoManager(&maUndo);
    mpDoc->SetQdrUndoFactory(new qd::UndoFactory);

    mpSlide->CreatePresObj(PRESOBJ_TITLE, false,
                           at(0, 0, 100, 100)); // no list action: not recorded
    // Creation outside a list action leaves nothing to undo, so the title stays on the page.
    EXPECT_FALSE(maUndo.Undo());
    ASSERT_EQ(mpSlide->GetObjCount(), 1u);

    // Only what is created between entering and leaving the list action is recorded, and it forms
    // one step for undo.
    maUndo.EnterListAction(rtl::OUString(u"create"), rtl::OUString());
    QdrObject* pOutline = mpSlide->CreatePresObj(PRESOBJ_OUTLINE, false, at(0, 0, 100, 100));
    // The list has to be closed before Undo(), which then takes the step back as a whole.
    maUndo.LeaveListAction();
    ASSERT_EQ(mpSlide->GetObjCount(), 2u);

    ASSERT_TRUE(maUndo.Undo());
    EXPECT_EQ(mpSlide->GetObjCount(), 1u);
    // Undo takes the outline off the page and out of the registry, and both have to go together.
    EXPECT_EQ(mpSlide->GetPresObj(PRESOBJ_OUTLINE), nullptr);

    ASSERT_TRUE(maUndo.Redo());
    ASSERT_EQ(mpSlide->GetObjCount(), 2u);
    // Redo puts back the very same object, not a new one, so other pointers to it are valid again.
    EXPECT_EQ(mpSlide->GetObj(1), pOutline);
    EXPECT_EQ(mpSlide->GetPresObj(PRESOBJ_OUTLINE), pOutline);
    // The link from the object back to its page is restored too; without it the page would not
    // hear of later changes to the outline.
    EXPECT_EQ(pOutline->GetUserCall(), mpSlide);
}

} // namespace
