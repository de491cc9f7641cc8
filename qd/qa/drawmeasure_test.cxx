// The measure line tool as a user draws with it: the object it makes, with the measure style
// and on the layer of measure lines, by dragging and from the keyboard; and measure lines kept
// in the saved package as another program reads and writes it.
#include "drawediting.hxx"

#include <docmodel/stlpool.hxx>
#include <modulebase/qdresid.hxx>
#include <modulebase/optsitem.hxx>
#include <module/qdmod.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdomeasure.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>
#include <guikit/field.hxx>
#include <uitools/style.hxx>

namespace
{
using qdtest::DrawEditingFixture;

// Needed for the keyboard test, which passes a modifier to Execute; the dragging test starts the
// tool by its command name.
constexpr sal_uInt16 SID_DRAW_MEASURELINE = 27051;

// Adds to the editing fixture what a measure line depends on, the default styles and a known unit,
// and finds the lines made by walking the document's pages.
class DrawMeasure : public DrawEditingFixture
{
protected:
    void SetUp() override
    {
        // The base sets up the document and shell first, since the steps below work on maDoc.
        DrawEditingFixture::SetUp();
        // The graphic styles of a new document, the measure style among them.
        maDoc.CreateDefaultGraphicStyles();
        maDoc.SetUIUnit(FUNIT_CM);
    }
    /** The measure lines of the pages, in order. */
    static std::vector<const QdrMeasureObj*> measuresOf(const QdDrawDocument& rDoc)
    {
        // Only objects directly on a page are looked at; a measure line inside a group would not
        // be found. The pointers stay the document's and must not outlive it.
        std::vector<const QdrMeasureObj*> aMeasures;
        for (sal_uInt16 i = 0; i < rDoc.GetPageCount(); ++i)
            for (size_t n = 0; n < rDoc.GetPage(i)->GetObjCount(); ++n)
                if (const auto* p = dynamic_cast<const QdrMeasureObj*>(rDoc.GetPage(i)->GetObj(n)))
                    aMeasures.push_back(p);
        return aMeasures;
    }
    const QdrMeasureObj* last()
    {
        const std::vector<const QdrMeasureObj*> aMeasures = measuresOf(maDoc);
        // The last in page and object order, which is the newest as long as the tests add to the
        // end of a single page.
        return aMeasures.empty() ? nullptr : aMeasures.back();
    }
    std::string layerOf(const QdrObject& rObj)
    {
        // A missing layer gives an empty name, so a check fails with readable text instead of a
        // null access.
        const QdrLayer* pLayer = maDoc.GetLayerAdmin().GetLayerPerID(rObj.GetLayer());
        return pLayer ? pLayer->GetName().toUtf8().getStr() : "";
    }
    static std::string styleOf(const QdrObject& rObj)
    {
        return rObj.GetStyleSheet() ? rObj.GetStyleSheet()->GetName().toUtf8().getStr() : "";
    }
    // Taken from the resources rather than spelled out, so the comparison holds in whatever
    // language they are loaded.
    static std::string measureLayer() { return QdResId(20842).toString().toUtf8().getStr(); }
};

TEST_F(DrawMeasure, DraggingMeasuresFromPressToReleaseOnTheMeasureLayer)
{
    ASSERT_EQ(run(u".orv:MeasureLine"), QfxDispatchError::None);
    // The drag is given in window pixels, while the object's points are in document units, hence
    // logic() in the checks below.
    drag(Point(100, 200), Point(300, 200));
    ASSERT_EQ(page().GetObjCount(), 1u);
    const QdrMeasureObj* pMeasure = last();
    ASSERT_TRUE(pMeasure) << "the tool makes a measure line";
    EXPECT_EQ(pMeasure->GetObjIdentifier(), OBJ_MEASURE);
    EXPECT_EQ(pMeasure->GetPoint(0), logic(Point(100, 200)));
    EXPECT_EQ(pMeasure->GetPoint(1), logic(Point(300, 200)));
    EXPECT_EQ(layerOf(*pMeasure), measureLayer());
    // The measure style, its arrows and its unit, no hard attributes over it.
    EXPECT_EQ(styleOf(*pMeasure), QdResId(20818).toString().toUtf8().getStr());
    // The false leaves the style out of the lookup, so only an attribute set on the object itself
    // would count as set. The width and unit checks that follow read through to the style.
    EXPECT_NE(pMeasure->GetMergedItemSet().GetItemState(XATTR_LINESTART, false), QFX_ITEM_SET);
    EXPECT_EQ(static_cast<const XLineStartWidthItem&>(pMeasure->GetMergedItem(XATTR_LINESTARTWIDTH))
                  .GetValue(),
              200);
    EXPECT_TRUE(
        static_cast<const QdrMeasureShowUnitItem&>(pMeasure->GetMergedItem(QDRATTR_MEASURESHOWUNIT))
            .GetValue());
    // The number depends on how pixels map to document units, so just the ending with the unit is
    // compared.
    const std::string aText = pMeasure->GetMeasureText().toUtf8().getStr();
    EXPECT_EQ(aText.substr(aText.size() - 3), " cm") << aText;
    EXPECT_EQ(currentTool(), qdtest::SID_OBJECT_SELECT) << "used once, it hands over";
}

TEST_F(DrawMeasure, FromTheKeyboardItMeasuresAcrossTheMiddleOfTheDefaultSize)
{
    // With the modifier the command makes the object at once, with no drag, so its size and place
    // have to come from the defaults checked below.
    mpDispatcher->Execute(SID_DRAW_MEASURELINE, QFX_CALLMODE_SYNCHRON, {}, KEY_MOD1);
    settle();
    const QdrMeasureObj* pMeasure = last();
    ASSERT_TRUE(pMeasure);
    const QdOptions* pOptions =
        QdModule::Get()->GetOptionsOfDocType(sal_Int32(maDoc.GetDocumentType()));
    ASSERT_TRUE(pOptions);
    // A rectangle of width w runs from x to x + w - 1, so the two ends lie one unit closer than
    // the width: a width of 5000 puts them 4999 apart.
    const Point aStart = pMeasure->GetPoint(0), aEnd = pMeasure->GetPoint(1);
    EXPECT_EQ(aStart.Y(), aEnd.Y()) << "across the middle";
    // The rectangle's edges are inside it.
    EXPECT_EQ(aEnd.X() - aStart.X() + 1, long(pOptions->GetDefaultObjectSizeWidth()));
    // The centre of the visible part of the window, converted to document units.
    const Point aCentre =
        win().PixelToLogic(Rectangle(Point(), win().GetOutputSizePixel())).Center();
    // A tolerance of one unit takes up the rounding of the integer halving and of the pixel
    // conversion.
    EXPECT_NEAR((aStart.X() + aEnd.X()) / 2, aCentre.X(), 1);
    EXPECT_NEAR(aStart.Y(), aCentre.Y(), 1);
    EXPECT_EQ(layerOf(*pMeasure), measureLayer());
    EXPECT_EQ(styleOf(*pMeasure), QdResId(20818).toString().toUtf8().getStr());
}

TEST_F(DrawMeasure, AMeasureLineWrittenByAnotherToolIsLoaded)
{
    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    // An empty string means that the script ran and the document loaded. The script uses doc and
    // mp without defining them, so the helper has to supply both.
    ASSERT_EQ("", qdtest::loadWithOdf(aLoaded, R"(
from odf.draw import Page, Measure
from odf.text import P
page = Page(name='one', masterpagename=mp)
m = Measure(x1='1cm', y1='2cm', x2='5cm', y2='4.5cm')
m.addElement(P(text='4.72 cm'))
page.addElement(m)
doc.presentation.addElement(page)
)"));
    const std::vector<const QdrMeasureObj*> aMeasures = measuresOf(aLoaded);
    ASSERT_EQ(aMeasures.size(), 1u);
    // One centimetre is 1000 document units of a hundredth of a millimetre, so 4.5cm becomes 4500.
    EXPECT_EQ(aMeasures[0]->GetPoint(0), Point(1000, 2000));
    EXPECT_EQ(aMeasures[0]->GetPoint(1), Point(5000, 4500));
    // The written text agrees with the points: 4 cm across and 2.5 cm down give a length of about
    // 4.72 cm. Even so it is not stored as text of the object.
    EXPECT_EQ(aMeasures[0]->GetOutlinerParaObject(), nullptr)
        << "the text is the length of its points, not kept apart";
}

// Another tool's measure lines with units of their own in their styles (python3-odf writes
// them): each shows its length in its own unit, "automatic" or none in the document's.
TEST_F(DrawMeasure, AMeasureLinesOwnUnitFromAnotherToolIsShown)
{
    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    // This is a second document, so the unit set on maDoc in SetUp does not reach it.
    aLoaded.SetUIUnit(FUNIT_CM);
    ASSERT_EQ("", qdtest::loadWithOdf(aLoaded, R"(
from odf.draw import Page, Measure
from odf.style import Style, GraphicProperties
from odf.namespaces import DRAWNS
page = Page(name='one', masterpagename=mp)
for n, (unit, show) in enumerate([('inch', 'true'), ('pt', 'false'), ('automatic', 'true'),
                                  (None, 'true'), ('furlong', 'true')]):
    st = Style(name='gr%d' % n, family='graphic')
    gp = GraphicProperties()
    if unit:
        gp.setAttrNS(DRAWNS, 'measure-unit', unit)
    gp.setAttrNS(DRAWNS, 'show-unit', show)
    st.addElement(gp)
    doc.automaticstyles.addElement(st)
    page.addElement(Measure(stylename=st, x1='0cm', y1='%dcm' % n, x2='5cm', y2='%dcm' % n))
doc.presentation.addElement(page)
)"));
    // Every line is 5 cm long: 5 / 2.54 gives 1.97 inches, and 5 / 2.54 * 72 gives 141.73 points,
    // shown bare because its style has show-unit false.
    const std::vector<const QdrMeasureObj*> aMeasures = measuresOf(aLoaded);
    std::vector<std::string> aTexts;
    for (const QdrMeasureObj* p : aMeasures)
        aTexts.emplace_back(p->GetMeasureText().toUtf8().getStr());
    // An unknown unit is passed over: the document's.
    EXPECT_EQ(aTexts,
              (std::vector<std::string>{"1.97 \"", "141.73", "5.00 cm", "5.00 cm", "5.00 cm"}));
}

TEST_F(DrawMeasure, AMeasureLineIsSavedWithItsPointsAndLength)
{
    // Made directly and not with the tool, so it gets no measure style, and the unit has to be
    // switched on by hand below.
    auto* pMeasure = new QdrMeasureObj(Point(2000, 3000), Point(8000, 3000));
    pMeasure->SetModel(&maDoc);
    pMeasure->SetMergedItem(QdrMeasureShowUnitItem(true));
    // The page takes the object over; the test must not delete it.
    page().InsertObject(pMeasure);
    // The script prints one row for each measure line, with paragraphs joined by a bar. Comparing
    // the whole output therefore also catches an extra line or paragraph.
    const std::string aOut = qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import draw, teletype, text
from odf.namespaces import SVGNS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for node in page.getElementsByType(draw.Measure):
    a = node.attributes
    print(node.qname[1], a.get((SVGNS, 'x1')), a.get((SVGNS, 'y1')), a.get((SVGNS, 'x2')),
          a.get((SVGNS, 'y2')), '|'.join(teletype.extractText(p) for p in node.getElementsByType(text.P)))
)");
    // The points 2000 and 8000 are saved as 2.000cm and 8.000cm, and their distance of 6000 as the
    // text 6.00 cm.
    EXPECT_EQ(aOut, "measure 2.000cm 3.000cm 8.000cm 3.000cm 6.00 cm\n");
}
} // namespace
