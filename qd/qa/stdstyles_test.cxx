// The styles of a new presentation: graphic styles, the default layout's sheets, the default
// sheet and the placeholders' sheets; the default fonts and the complex-script heights.
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/stlsheet.hxx>

#include <guikit/outdev.hxx>
#include <guikit/svapp.hxx>
#include <i18npool/mslangid.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/itemset.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/boxitem.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/drawing/PolyPolygonBezierCoords.hxx>
#include <com/tav/quor/container/XNameReplace.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/style/XStyle.hxx>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace drawing = com::tav::quor::drawing;

namespace
{

// Fixture for the style tests. The toolkit state and the configured interface language are
// process-wide, so every test starts from a reset application and leaves both as it found them.
// The helpers are static and keep nothing between calls; each test builds its own documents.
struct StdStylesTest : ::testing::Test
{
    // Runs once, before the first test: the names that QdResId looks up come from this directory,
    // so it has to be set before a document or an expectation asks for one.
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override { Application::ImplResetForTest(); }
    void TearDown() override
    {
        // Some tests switch to a Korean or Thai interface. Without this line that language would
        // carry over into the next test and change its default fonts and complex-script heights.
        MsLangId::setConfiguredSystemUILanguage(MsLangId::LANGUAGE_SYSTEM);
        Application::ImplResetForTest();
    }

    // Builds a document as a new, empty presentation: first the pages, then the completion as
    // NEW_DOC, then the end of the startup delay. The caller owns it. Pool references and sheet
    // pointers taken from it are good only while it lives; AStyleHeldPastItsDocumentIsDisposed
    // shows what a sheet does afterwards.
    static std::unique_ptr<QdDrawDocument> newPresentation()
    {
        auto pDoc = std::make_unique<QdDrawDocument>(DOCUMENT_TYPE_IMPRESS);
        pDoc->CreateFirstPages();
        pDoc->CompleteNewOrLoad(NEW_DOC);
        pDoc->StopWorkStartupDelay();
        return pDoc;
    }

    // Walks the whole pool, because graphic styles, cell styles and layout sheets lie side by side
    // in one list and only the family tells them apart.
    static sal_uInt16 countFamily(QdStyleSheetPool& rPool, QfxStyleFamily eFamily)
    {
        sal_uInt16 n = 0;
        for (const auto& rSheet : rPool.GetStyles())
            if (rSheet->GetFamily() == eFamily)
                ++n;
        return n;
    }

    // Finds a graphic style by its API name, which stays the same in every interface language,
    // while GetName gives the translated one. Returns the first match, not owned by the caller, or
    // null when there is none, so a new name needs an ASSERT before it is dereferenced. Sheets of
    // another class are passed over by the cast.
    static QdStyleSheet* graphicByApiName(QdStyleSheetPool& rPool, const char16_t* pName)
    {
        for (const auto& rSheet : rPool.GetStyles())
            if (auto* pSheet = dynamic_cast<QdStyleSheet*>(rSheet.get()))
                if (pSheet->GetFamily() == QFX_STYLE_FAMILY_PARA &&
                    pSheet->GetApiName() == rtl::OUString(pName))
                    return pSheet;
        return nullptr;
    }
};

TEST_F(StdStylesTest, ANewPresentationHasItsStylesAndItsPlaceholdersUseThem)
{
    auto pDoc = newPresentation();
    QdStyleSheetPool& rPool = *pDoc->GetQdStyleSheetPool();
    // These are the 15 styles that the table in GraphicStylesDeriveFromTheStandardStyle lists row
    // by row; a style added to the pool changes both places.
    EXPECT_EQ(countFamily(rPool, QFX_STYLE_FAMILY_PARA), 15);
    const rtl::OUString aLayout = QdResId(STR_LAYOUT_DEFAULT_NAME).toString();
    QdStyleSheetPool::SheetVector aLayoutSheets;
    rPool.CollectLayoutSheets(aLayout, aLayoutSheets);
    EXPECT_EQ(aLayoutSheets.size(), 14u);

    QfxStyleSheet* pDefault = pDoc->GetDefaultStyleSheet();
    ASSERT_NE(pDefault, nullptr);
    EXPECT_EQ(pDefault->GetName(), QdResId(STR_STANDARD_STYLESHEET_NAME).toString());
    // The same sheet has two names: the translated one checked above and the fixed "standard" that
    // graphicByApiName looks for.
    EXPECT_EQ(static_cast<QdStyleSheet*>(pDefault)->GetApiName(), rtl::OUString(u"standard"));

    QdPage* pSlide = pDoc->GetQdPage(0, PK_STANDARD);
    // The title layout is set first, because the placeholder fetched next belongs to it.
    pSlide->SetAutoLayout(AUTOLAYOUT_TITLE, true, true);
    QdrObject* pTitle = pSlide->GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(pTitle, nullptr);
    ASSERT_NE(pTitle->GetStyleSheet(), nullptr);
    // Compares pointers, not names: the placeholder has to use the layout's own title sheet, so
    // that a change to that sheet reaches the slide.
    EXPECT_EQ(pTitle->GetStyleSheet(), rPool.FindTitleSheet(aLayout));
}

TEST_F(StdStylesTest, TheStandardStyleHoldsTheTableEntriesAndArrowsEndTheirLines)
{
    auto pDoc = newPresentation();
    QdStyleSheetPool& rPool = *pDoc->GetQdStyleSheetPool();
    QdStyleSheet* pStandard = graphicByApiName(rPool, u"standard");
    ASSERT_NE(pStandard, nullptr);
    const QfxItemSet& rSet = pStandard->GetItemSet();
    // With false the state is that of this set alone, without its parents. The value checks below
    // could also be met by a pool default; this one proves that the style itself holds the entry.
    ASSERT_EQ(rSet.GetItemState(XATTR_LINEDASH, false), QFX_ITEM_SET);
    EXPECT_TRUE(static_cast<const XLineDashItem&>(rSet.Get(XATTR_LINEDASH)).GetDashValue() ==
                XDash());
    const XGradient& rGradient =
        static_cast<const XFillGradientItem&>(rSet.Get(XATTR_FILLGRADIENT)).GetGradientValue();
    EXPECT_EQ(rGradient.aStartColor, Color(COL_BLACK));
    // GetColor gives the plain number, here white, so the gradient runs from black to white.
    EXPECT_EQ(rGradient.aEndColor.GetColor(), 0xFFFFFFu);
    EXPECT_EQ(rGradient.nOfsX, 50);
    EXPECT_EQ(rGradient.nIntensEnd, 100);
    EXPECT_TRUE(static_cast<const XFillHatchItem&>(rSet.Get(XATTR_FILLHATCH)).GetHatchValue() ==
                XHatch());
    const Bitmap& rBitmap =
        static_cast<const XFillBitmapItem&>(rSet.Get(XATTR_FILLBITMAP)).GetBitmapValue();
    EXPECT_EQ(rBitmap.GetSizePixel(), Size(32, 32));
    EXPECT_EQ(rBitmap.GetBitCount(), 8);
    // The standard style has no line start of its own, an empty polygon. The arrow found in the
    // two styles below therefore can't be inherited and has to be set in each of them.
    EXPECT_EQ(
        static_cast<const XLineStartItem&>(rSet.Get(XATTR_LINESTART)).GetLineEndValue().Count(), 0);

    // the arrow through the style's properties, as the automation reads it
    for (const char16_t* pName : {u"objectwitharrow", u"measure"})
    {
        // The loop runs the same checks for both styles; the trace puts the style's name into a
        // failure message.
        SCOPED_TRACE(rtl::OUString(pName).toUtf8());
        QdStyleSheet* pSheet = graphicByApiName(rPool, pName);
        ASSERT_NE(pSheet, nullptr);
        EXPECT_EQ(pSheet->getPropertyValue(u"LineStartName"),
                  com::tav::quor::orv::Any(rtl::OUString(u"Arrow")));
        drawing::PolyPolygonBezierCoords aStart;
        // The extraction returns false when the value is of another type, which would leave aStart
        // empty; the assertion stops the test before the coordinates are indexed.
        ASSERT_TRUE(pSheet->getPropertyValue(u"LineStart") >>= aStart);
        ASSERT_EQ(aStart.Coordinates.getLength(), 1);
        // Three points are read below, so at least three must be there. More are allowed, for
        // instance a closing point that repeats the first.
        ASSERT_GE(aStart.Coordinates[0].getLength(), 3);
        EXPECT_EQ(aStart.Coordinates[0][0].X, 10);
        EXPECT_EQ(aStart.Coordinates[0][1].Y, 30);
        EXPECT_EQ(aStart.Coordinates[0][2].X, 20);
    }
    // The loop has already asserted that both styles exist, so the lookups from here on are
    // dereferenced directly. The measure style has a line end as well as a start.
    EXPECT_TRUE(graphicByApiName(rPool, u"measure")->getPropertyValue(u"LineEnd").hasValue());
    EXPECT_EQ(graphicByApiName(rPool, u"objectwitharrow")->getPropertyValue(u"LineEndName"),
              com::tav::quor::orv::Any(rtl::OUString()));
}

TEST_F(StdStylesTest, GraphicStylesDeriveFromTheStandardStyle)
{
    auto pDoc = newPresentation();
    QdStyleSheetPool& rPool = *pDoc->GetQdStyleSheetPool();
    QdStyleSheet* pStandard = graphicByApiName(rPool, u"standard");
    ASSERT_NE(pStandard, nullptr);
    // The standard style is the root of the graphic styles, which is why the parent check in the
    // loop leaves it out.
    EXPECT_TRUE(pStandard->GetParent().isEmpty());

    // One row per graphic style with the values in effect, that is, the style's own ones over
    // those inherited from the standard style.
    struct Case
    {
        const char16_t* mpApiName;
        XLineStyle meLine;
        XFillStyle meFill;
        // The colour counts even where meFill is XFILL_NONE: "text" turns the fill off but still
        // inherits 0x99CCFF, which would show again if the fill were turned on.
        sal_uInt32 mnFill;
        bool mbShadow;
        // Height of the Latin script only; the other scripts have items of their own.
        sal_uInt32 mnHeight;
        FontWeight meWeight;
        QvxAdjust meAdjust;
    };
    const Case aCases[] = {
        {u"standard", XLINE_SOLID, XFILL_SOLID, 0x99CCFF, false, 635, WEIGHT_NORMAL,
         QVX_ADJUST_LEFT},
        {u"objectwitharrow", XLINE_SOLID, XFILL_SOLID, 0x99CCFF, false, 635, WEIGHT_NORMAL,
         QVX_ADJUST_LEFT},
        // only the shadow changes
        {u"objectwithshadow", XLINE_SOLID, XFILL_SOLID, 0x99CCFF, true, 635, WEIGHT_NORMAL,
         QVX_ADJUST_LEFT},
        {u"objectwithoutfill", XLINE_SOLID, XFILL_NONE, 0x99CCFF, false, 635, WEIGHT_NORMAL,
         QVX_ADJUST_LEFT},
        {u"text", XLINE_NONE, XFILL_NONE, 0x99CCFF, false, 635, WEIGHT_NORMAL, QVX_ADJUST_LEFT},
        {u"textbody", XLINE_NONE, XFILL_NONE, 0x99CCFF, false, 564, WEIGHT_NORMAL, QVX_ADJUST_LEFT},
        {u"textbodyjustfied", XLINE_NONE, XFILL_NONE, 0x99CCFF, false, 635, WEIGHT_NORMAL,
         QVX_ADJUST_BLOCK},
        {u"textbodyindent", XLINE_NONE, XFILL_NONE, 0x99CCFF, false, 635, WEIGHT_NORMAL,
         QVX_ADJUST_LEFT},
        {u"title", XLINE_NONE, XFILL_NONE, 0x99CCFF, false, 1551, WEIGHT_NORMAL, QVX_ADJUST_LEFT},
        {u"title1", XLINE_NONE, XFILL_SOLID, 0x008080, true, 846, WEIGHT_NORMAL, QVX_ADJUST_CENTER},
        {u"title2", XLINE_SOLID, XFILL_SOLID, 0xFFCC99, true, 1270, WEIGHT_NORMAL,
         QVX_ADJUST_CENTER},
        {u"headline", XLINE_NONE, XFILL_NONE, 0x99CCFF, false, 846, WEIGHT_NORMAL, QVX_ADJUST_LEFT},
        {u"headline1", XLINE_NONE, XFILL_NONE, 0x99CCFF, false, 635, WEIGHT_BOLD, QVX_ADJUST_LEFT},
        {u"headline2", XLINE_NONE, XFILL_NONE, 0x99CCFF, false, 494, WEIGHT_BOLD, QVX_ADJUST_LEFT},
        {u"measure", XLINE_SOLID, XFILL_NONE, 0x99CCFF, false, 423, WEIGHT_NORMAL, QVX_ADJUST_LEFT},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rtl::OUString(rCase.mpApiName).toUtf8());
        QdStyleSheet* pSheet = graphicByApiName(rPool, rCase.mpApiName);
        ASSERT_NE(pSheet, nullptr);
        if (pSheet != pStandard)
        {
            // GetParent gives the parent's translated name, so it is compared with GetName and not
            // with the API name "standard".
            EXPECT_EQ(pSheet->GetParent(), pStandard->GetName());
        }
        // Get on this set falls back to the parent for what the style does not hold.
        // "objectwithshadow" thus answers 0x99CCFF for the fill colour, although the check after
        // the loop finds no such item in its own set.
        const QfxItemSet& rSet = pSheet->GetItemSet();
        EXPECT_EQ(static_cast<const XLineStyleItem&>(rSet.Get(XATTR_LINESTYLE)).GetValue(),
                  rCase.meLine);
        EXPECT_EQ(static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue(),
                  rCase.meFill);
        EXPECT_EQ(static_cast<const XFillColorItem&>(rSet.Get(XATTR_FILLCOLOR))
                      .GetColorValue()
                      .GetColor(),
                  rCase.mnFill);
        EXPECT_EQ(static_cast<const QdrShadowItem&>(rSet.Get(QDRATTR_SHADOW)).GetValue(),
                  rCase.mbShadow);
        // For "title" this is 1551, while the Asian height checked next is still the 635 of the
        // standard style.
        EXPECT_EQ(static_cast<const QvxFontHeightItem&>(rSet.Get(EE_CHAR_FONTHEIGHT)).GetHeight(),
                  rCase.mnHeight);
        // the child heights set the Latin height only
        EXPECT_EQ(
            static_cast<const QvxFontHeightItem&>(rSet.Get(EE_CHAR_FONTHEIGHT_CJK)).GetHeight(),
            635u);
        EXPECT_EQ(static_cast<const QvxWeightItem&>(rSet.Get(EE_CHAR_WEIGHT)).GetWeight(),
                  rCase.meWeight);
        EXPECT_EQ(static_cast<const QvxAdjustItem&>(rSet.Get(EE_PARA_JUST)).GetAdjust(),
                  rCase.meAdjust);
        // The same for every row, so no style may change the left text distance.
        EXPECT_EQ(
            static_cast<const QdrTextLeftDistItem&>(rSet.Get(QDRATTR_TEXT_LEFTDIST)).GetValue(),
            250);
    }

    // the standard style's own set holds the fonts and the bullet; a child holds only its changes
    EXPECT_EQ(pStandard->GetItemSet().GetItemState(EE_PARA_BULLET, false), QFX_ITEM_SET);
    EXPECT_EQ(pStandard->GetItemSet().GetItemState(EE_PARA_NUMBULLET, false), QFX_ITEM_SET);
    QdStyleSheet* pShadow = graphicByApiName(rPool, u"objectwithshadow");
    // The counterpart of the checks on the standard style: the shadow style must not carry a copy
    // of the fill colour. With a copy, a new colour in the standard style would no longer reach
    // it.
    EXPECT_NE(pShadow->GetItemSet().GetItemState(XATTR_FILLCOLOR, false), QFX_ITEM_SET);
    const auto& rIndent = static_cast<const QvxLRSpaceItem&>(
        graphicByApiName(rPool, u"textbodyindent")->GetItemSet().Get(EE_PARA_LRSPACE));
    // A positive offset moves the first line in, by 600.
    EXPECT_EQ(rIndent.GetTxtFirstLineOfst(), 600);
}

TEST_F(StdStylesTest, DefaultFontsComeFromTheToolkitForTheDocumentsLanguages)
{
    // A bare document without pages is enough here, since the default fonts depend on languages
    // and not on styles or slides.
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.SetScriptLanguage(MsLangId::LANGUAGE_ENGLISH_US, EE_CHAR_LANGUAGE);
    Font aLatin, aAsian, aComplex;
    aDoc.GetDefaultFonts(aLatin, aAsian, aComplex);
    EXPECT_FALSE(aLatin.GetName().isEmpty());
    EXPECT_FALSE(aAsian.GetName().isEmpty());
    EXPECT_FALSE(aComplex.GetName().isEmpty());
    // The expected font is asked of the toolkit instead of being written down, because the name
    // may differ between systems.
    const Font aExpected = OutputDevice::GetDefaultFont(DEFAULTFONT_LATIN_PRESENTATION,
                                                        MsLangId::LANGUAGE_ENGLISH_US, 1);
    EXPECT_EQ(aLatin.GetName(), aExpected.GetName());

    // a Korean user interface takes the Latin font for Korean
    MsLangId::setConfiguredSystemUILanguage(MsLangId::LANGUAGE_KOREAN);
    // The document's Latin language is still US English, so a different answer can only come from
    // the interface language. The call overwrites all three fonts.
    aDoc.GetDefaultFonts(aLatin, aAsian, aComplex);
    const Font aKorean =
        OutputDevice::GetDefaultFont(DEFAULTFONT_LATIN_PRESENTATION, MsLangId::LANGUAGE_KOREAN, 1);
    EXPECT_EQ(aLatin.GetName(), aKorean.GetName());
}

// Checks the scaling function by itself and then its effect on a new presentation's standard
// style.
TEST_F(StdStylesTest, ComplexScriptHeightGrowsOnlyUnderAThaiInterface)
{
    const struct
    {
        // 0x041E is the Windows language identifier for Thai. The Korean row shows that an Asian
        // interface alone is not enough to make the height grow.
        sal_uInt16 mnUiLanguage;
        sal_uInt32 mnHeight;
        // No single factor gives both Thai results: 847 / 635 is about 1.334 and 2081 / 1551 about
        // 1.342, further apart than rounding to a whole number explains. Zero stays zero, and
        // under the other languages the height comes back unchanged.
        sal_uInt32 mnExpected;
    } aCases[] = {
        {MsLangId::LANGUAGE_ENGLISH_US, 635, 635},
        {0x041E, 635, 847},
        {0x041E, 1551, 2081},
        {0x041E, 0, 0},
        {MsLangId::LANGUAGE_KOREAN, 1551, 1551},
    };
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    for (const auto& rCase : aCases)
    {
        MsLangId::setConfiguredSystemUILanguage(rCase.mnUiLanguage);
        EXPECT_EQ(aDoc.ScaleComplexFontHeight(rCase.mnHeight), rCase.mnExpected)
            << rCase.mnUiLanguage << " " << rCase.mnHeight;
    }

    // Set before the presentation is built, so that its standard style gets its heights under the
    // Thai interface. The loop ended with Korean, which would leave the complex-script height at
    // 635.
    MsLangId::setConfiguredSystemUILanguage(0x041E);
    auto pDoc = newPresentation();
    QdStyleSheet* pStandard = graphicByApiName(*pDoc->GetQdStyleSheetPool(), u"standard");
    const QfxItemSet& rSet = pStandard->GetItemSet();
    EXPECT_EQ(static_cast<const QvxFontHeightItem&>(rSet.Get(EE_CHAR_FONTHEIGHT)).GetHeight(),
              635u);
    EXPECT_EQ(static_cast<const QvxFontHeightItem&>(rSet.Get(EE_CHAR_FONTHEIGHT_CTL)).GetHeight(),
              847u);
}

TEST_F(StdStylesTest, AStyleHeldPastItsDocumentIsDisposed)
{
    namespace orv = com::tav::quor::orv;
    // Declared outside the block so that they outlive the document; one holds a style that came
    // with the presentation, the other a style created later.
    orv::Reference<com::tav::quor::style::XStyle> xTitle, xUser;
    {
        auto pDoc = newPresentation();
        QdStyleSheetPool& rPool = *pDoc->GetQdStyleSheetPool();
        xTitle = graphicByApiName(rPool, u"title1");
        // Declared after pDoc and so released before the document goes; from then on xUser keeps
        // the new style alive.
        rtl::Reference<QdStyleSheet> xNew =
            QdStyleSheet::CreateUserStyle(rPool, QFX_STYLE_FAMILY_PARA);
        xUser = xNew.get();
        // The API answers with the fixed API name, unlike GetParent, which gives the translated
        // one. The call also shows that the style works while its document lives.
        EXPECT_EQ(xTitle->getParentStyle(), rtl::OUString(u"standard"));
    }
    for (const auto& xStyle : {xTitle, xUser})
    {
        // After the document is gone each of these calls has to report the disposal with an
        // exception instead of reaching for the pool.
        EXPECT_THROW(xStyle->getName(), com::tav::quor::lang::DisposedException);
        EXPECT_THROW(xStyle->getParentStyle(), com::tav::quor::lang::DisposedException);
        EXPECT_THROW(xStyle->isInUse(), com::tav::quor::lang::DisposedException);
    }
    // Releasing the references here, with the document already destroyed, also exercises the end
    // of a sheet that has outlived its pool.
    xTitle.clear();
    xUser.clear();
}

namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;

// The pool hands out its style families by name; the one called "table" holds the table designs,
// not the cell styles they use. The reference is empty if the family does not offer the container
// interface.
orv::Reference<container::XNameContainer> tableFamily(QdDrawDocument& rDoc)
{
    return orv::Reference<container::XNameContainer>(
        rDoc.GetQdStyleSheetPool()->getByName(u"table"), orv::QUERY);
}

// area name -> cell style name of one design
std::map<std::string, std::string> cellsOf(const orv::Reference<container::XNameContainer>& xFamily,
                                           const char16_t* pDesign)
{
    // An area without a cell style is still entered, with an empty text. Looking up an unknown
    // area with [] gives an empty text too, so only a comparison of the whole map tells the two
    // apart.
    std::map<std::string, std::string> aOut;
    orv::Reference<container::XNameAccess> xDesign(xFamily->getByName(pDesign), orv::QUERY);
    for (const rtl::OUString& rArea : xDesign->getElementNames())
    {
        orv::Reference<com::tav::quor::style::XStyle> xCell(xDesign->getByName(rArea), orv::QUERY);
        aOut[rArea.toUtf8().getStr()] = xCell.is() ? xCell->getName().toUtf8().getStr() : "";
    }
    return aOut;
}

TEST_F(StdStylesTest, ANewPresentationHasElevenTableDesignsOverItsCellStyles)
{
    auto pDoc = newPresentation();
    QdStyleSheetPool& rPool = *pDoc->GetQdStyleSheetPool();
    // The total fits one "default" cell style and three numbered ones for each of the eleven
    // designs: 1 + 11 * 3 = 34.
    EXPECT_EQ(countFamily(rPool, QFX_STYLE_FAMILY_FRAME), 34);
    auto xFamily = tableFamily(*pDoc);
    ASSERT_TRUE(xFamily.is());
    std::vector<std::string> aNames;
    for (const rtl::OUString& rName : xFamily->getElementNames())
        aNames.emplace_back(rName.toUtf8().getStr());
    // Compares the order as well as the names, so the family has to list its designs in this
    // sequence.
    EXPECT_EQ(aNames,
              (std::vector<std::string>{"default", "bw", "orange", "turquise", "gray", "tav",
                                        "earth", "green", "seetang", "lightblue", "yellow"}));
    // The blue cell styles belong to the design called "default"; there is no design under their
    // own name.
    EXPECT_FALSE(xFamily->hasByName(u"blue"));

    // The numbers follow the role of an area: 1 for the body, 2 for the alternating rows and
    // columns, 3 for the first and last row and column.
    const std::map<std::string, std::string> aDefault = {
        {"body", "blue1"},       {"odd-rows", "blue2"},     {"odd-columns", "blue2"},
        {"first-row", "blue3"},  {"first-column", "blue3"}, {"last-row", "blue3"},
        {"last-column", "blue3"}};
    EXPECT_EQ(cellsOf(xFamily, u"default"), aDefault);
    EXPECT_EQ(cellsOf(xFamily, u"bw")["last-column"], "bw3");

    // the theme cells change the fill only and inherit the rest from "default"
    const struct
    {
        // Names of cell styles. "default" is here the parent of the others and not the design of
        // the same name.
        const char16_t* mpName;
        sal_uInt32 mnFill;
    } aCells[] = {{u"default", 0xCCCCFF},
                  {u"bw3", 0x000000},
                  {u"blue1", 0x99CCFF},
                  {u"yellow2", 0xFFFF99},
                  {u"turquise3", 0x198A8A}};
    for (const auto& rCell : aCells)
    {
        QfxStyleSheetBase* pCell = rPool.Find(rCell.mpName, QFX_STYLE_FAMILY_FRAME);
        ASSERT_NE(pCell, nullptr) << rtl::OUString(rCell.mpName).toUtf8();
        const QfxItemSet& rSet = pCell->GetItemSet();
        EXPECT_EQ(static_cast<const XFillColorItem&>(rSet.Get(XATTR_FILLCOLOR))
                      .GetColorValue()
                      .GetColor(),
                  rCell.mnFill);
        // This distance, the font height and the border are the same for every cell style, whether
        // held by "default" itself or inherited from it.
        EXPECT_EQ(
            static_cast<const QdrTextUpperDistItem&>(rSet.Get(QDRATTR_TEXT_UPPERDIST)).GetValue(),
            130);
        EXPECT_EQ(static_cast<const QvxFontHeightItem&>(rSet.Get(EE_CHAR_FONTHEIGHT)).GetHeight(),
                  635u);
        // a thin white line on every side
        const auto& rBorder = static_cast<const QvxBoxItem&>(rSet.Get(QDRATTR_TABLE_BORDER));
        for (QvxBoxLine eSide : {BOX_LINE_TOP, BOX_LINE_BOTTOM, BOX_LINE_LEFT, BOX_LINE_RIGHT})
        {
            // GetLine gives no value for a side without a line, so this has to hold before the
            // next line dereferences it.
            ASSERT_TRUE(rBorder.GetLine(eSide).has_value()) << "side " << eSide;
            EXPECT_TRUE(*rBorder.GetLine(eSide) == (QvxBorderLine{Color(0xFFFFFF), 1, 0, 0}));
        }
        if (pCell->GetName() != rtl::OUString(u"default"))
        {
            EXPECT_EQ(pCell->GetParent(), rtl::OUString(u"default"));
            // Read from the style's own set: the 635 found above must come through the parent, so
            // that a change to "default" reaches all designs.
            EXPECT_NE(rSet.GetItemState(EE_CHAR_FONTHEIGHT, false), QFX_ITEM_SET);
            EXPECT_NE(rSet.GetItemState(QDRATTR_TABLE_BORDER, false), QFX_ITEM_SET);
        }
    }
}

TEST_F(StdStylesTest, TableDesignsCopyOverTheTargetsOwnCellStyles)
{
    auto pSource = newPresentation();
    // the source's "bw" design gets a cell style that the target lacks
    QfxStyleSheetBase& rExtra =
        pSource->GetQdStyleSheetPool()->Make(u"extra", QFX_STYLE_FAMILY_FRAME, 0);
    // The design itself is asked for the interface that replaces entries. Only the body of the
    // source's "bw" changes, from then on using "extra"; its other areas keep their cells.
    orv::Reference<container::XNameReplace> xBw(tableFamily(*pSource)->getByName(u"bw"),
                                                orv::QUERY);
    xBw->replaceByName(u"body", orv::makeAny(orv::Reference<com::tav::quor::style::XStyle>(
                                    dynamic_cast<QdStyleSheet*>(&rExtra))));

    QdDrawDocument aTarget(DOCUMENT_TYPE_IMPRESS);
    QdStyleSheetPool& rTarget = *aTarget.GetQdStyleSheetPool();
    // The cell styles go first, because the copied designs are tied to cells of the same name in
    // the target.
    rTarget.CopyCellStyles(*pSource->GetQdStyleSheetPool());
    // Takes away the one style that "bw" needs for its body, to produce a design whose cell can't
    // be found. Without this line the copy above would have supplied it.
    rTarget.Remove(rTarget.Find(u"extra", QFX_STYLE_FAMILY_FRAME));
    rTarget.CopyTableDesigns(*pSource->GetQdStyleSheetPool());

    auto xFamily = tableFamily(aTarget);
    EXPECT_EQ(xFamily->getElementNames().getLength(), 11);
    auto aCells = cellsOf(xFamily, u"default");
    EXPECT_EQ(aCells["body"], "blue1");
    EXPECT_EQ(aCells["last-row"], "blue3");
    // the cells are the target's own styles
    orv::Reference<container::XNameAccess> xDesign(xFamily->getByName(u"orange"), orv::QUERY);
    orv::Reference<com::tav::quor::style::XStyle> xCell(xDesign->getByName(u"body"), orv::QUERY);
    // Both sides are brought to the same interface type before the pointers are compared. A design
    // that still pointed to the source's orange1 would pass a comparison by name but fail this
    // one.
    EXPECT_EQ(xCell.get(), static_cast<com::tav::quor::style::XStyle*>(dynamic_cast<QdStyleSheet*>(
                               rTarget.Find(u"orange1", QFX_STYLE_FAMILY_FRAME))));
    // the missing cell style leaves the new design's default: no cell
    aCells = cellsOf(xFamily, u"bw");
    EXPECT_EQ(aCells["body"], "");
    // One missing cell does not spoil the rest of the design: the first row still finds its style.
    EXPECT_EQ(aCells["first-row"], "bw3");

    // copying again replaces the designs of the same names
    rTarget.CopyTableDesigns(*pSource->GetQdStyleSheetPool());
    // Still 11 and not 22, read through the reference fetched before the second copy.
    EXPECT_EQ(xFamily->getElementNames().getLength(), 11);
}

TEST_F(StdStylesTest, DocumentDefaultsOfWritingBulletsAndPageNumbers)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    const QfxItemPool& rPool = aDoc.GetItemPool();
    // Fetches the pool default anew on every call, since SetDefaultWritingMode may put another
    // item in its place and a kept pointer would then be stale.
    auto adjust = [&] {
        return static_cast<const QvxAdjustItem*>(rPool.GetPoolDefaultItem(EE_PARA_JUST))
            ->GetAdjust();
    };
    EXPECT_EQ(aDoc.GetDefaultWritingMode(), 0);
    // right to left also aligns right; another value changes nothing
    const struct
    {
        // The rows build on each other and must stay in this order. 7 and -1 are not accepted, so
        // the mode stays at the 1 set by the first row. The last two rows go to right to left and
        // back to 0, which has to bring the left alignment back too.
        sal_Int32 mnSet, mnMode;
        QvxAdjust meAdjust;
    } aModes[] = {{1, 1, QVX_ADJUST_RIGHT}, {7, 1, QVX_ADJUST_RIGHT}, {-1, 1, QVX_ADJUST_RIGHT},
                  {2, 2, QVX_ADJUST_LEFT},  {1, 1, QVX_ADJUST_RIGHT}, {0, 0, QVX_ADJUST_LEFT}};
    for (const auto& rCase : aModes)
    {
        aDoc.SetDefaultWritingMode(rCase.mnSet);
        EXPECT_EQ(aDoc.GetDefaultWritingMode(), rCase.mnMode) << rCase.mnSet;
        EXPECT_EQ(adjust(), rCase.meAdjust) << rCase.mnSet;
    }

    // the constructor's bullets: U+25CF at 45 % in the bullet font at 846
    const auto* pBullet =
        dynamic_cast<const QvxBulletItem*>(rPool.GetPoolDefaultItem(EE_PARA_BULLET));
    ASSERT_NE(pBullet, nullptr);
    EXPECT_EQ(pBullet->GetSymbol(), sal_Unicode(0x25CF));
    EXPECT_EQ(pBullet->GetScale(), 45);
    EXPECT_EQ(pBullet->GetFont().GetHeight(), 846);
    EXPECT_EQ(pBullet->GetFont().GetName(), QdStyleSheetPool::MakeBulletFont().GetName());
    const auto* pNumbering =
        dynamic_cast<const QvxNumBulletItem*>(rPool.GetPoolDefaultItem(EE_PARA_NUMBULLET));
    ASSERT_NE(pNumbering, nullptr);
    const QvxNumRule& rRule = pNumbering->GetNumRule();
    // Level 0 has no indent; the levels checked after it fit 600 * (level + 1): 1200 for level 1
    // and 6000 for level 9.
    EXPECT_EQ(rRule.GetLevel(0).GetAbsLSpace(), 0);
    EXPECT_EQ(rRule.GetLevel(1).GetAbsLSpace(), 1200);
    EXPECT_EQ(rRule.GetLevel(9).GetAbsLSpace(), 6000);
    // The negative offset makes a hanging indent: on level 9 the first line starts at 6000 - 600 =
    // 5400, the following ones at 6000.
    EXPECT_EQ(rRule.GetLevel(9).GetFirstLineOffset(), -600);

    const struct
    {
        // 0 and 1 give capital and small letters, 2 and 3 capital and small Roman numerals, 4
        // digits, and 5 a single space whatever the number. The unlisted 9 gives digits like 4.
        sal_Int32 mnType;
        sal_uInt16 mnNumber;
        // The letters count without a zero: 26 is Z, 27 = 26 + 1 is AA, 52 = 26 + 26 is AZ and 53
        // = 2 * 26 + 1 is BA. 1994 splits into M, CM, XC and IV.
        const char* mpText;
    } aNumbers[] = {{0, 1, "A"},   {0, 26, "Z"},  {0, 27, "AA"},        {0, 52, "AZ"},
                    {0, 53, "BA"}, {1, 28, "ab"}, {2, 1994, "MCMXCIV"}, {3, 49, "xlix"},
                    {5, 7, " "},   {4, 12, "12"}, {9, 12, "12"}};
    for (const auto& rCase : aNumbers)
    {
        // Each row sets its own type, so these rows, unlike the writing modes, do not depend on
        // their order.
        aDoc.SetPageNumType(rCase.mnType);
        EXPECT_EQ(aDoc.CreatePageNumberText(rCase.mnNumber),
                  rtl::OUString::createFromAscii(rCase.mpText))
            << rCase.mnType << " " << rCase.mnNumber;
    }
}

TEST_F(StdStylesTest, ChangesUnderAGuardLeaveTheChangedFlagAsItWas)
{
    for (bool bChangedBefore : {false, true})
    {
        auto pDoc = newPresentation();
        // Set after the presentation is built, so the flag's starting value does not depend on
        // what building it did.
        pDoc->SetChanged(bChangedBefore);
        {
            // The guard lives only in this inner block; the flag goes back to its old value when
            // the block ends, before the checks.
            qd::ModifiedStateGuard aGuard(pDoc.get());
            pDoc->InsertNewSlide(0);
            // Turns the flag to the opposite of its starting value in both rounds, so the check
            // can't pass merely because nothing touched it.
            pDoc->SetChanged(!bChangedBefore);
        }
        EXPECT_EQ(pDoc->IsChanged(), bChangedBefore);
        // Only the flag is restored; the inserted slide stays, one from the new presentation and
        // one added.
        EXPECT_EQ(pDoc->GetQdPageCount(PK_STANDARD), 2);
    }
    // no document: nothing to guard
    qd::ModifiedStateGuard aNothing(nullptr);
}

} // namespace
