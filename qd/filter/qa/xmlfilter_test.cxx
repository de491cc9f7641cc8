// The XML package filter on a document model: save, load and save again give the same package;
// python3-odf reads what we write and we read what it writes; damaged packages load nothing and
// leave the file alone; a failed save leaves the old file. Also the filter base and the
// numbering transform for documents of older versions.

#include <cusshow.hxx>
#include <drawdoc.hxx>
#include <presobj.hxx>
#include <qdfilter.hxx>
#include <qdpage.hxx>
#include <qdxmlwrp.hxx>
#include <stlpool.hxx>

#include "../xml/numtransform.hxx"
#include "../xml/odfmodel.hxx"

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <appframe/unoanyitem.hxx>
#include <cppo/implbase.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <odfio/package.hxx>
#include <odfio/services.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xmlcnitm.hxx>
#include <storagekit/zipstorage.hxx>
#include <uitools/style.hxx>

#include <runcommand.hxx>

#include <com/tav/quor/animations/TransitionSubType.hxx>
#include <com/tav/quor/animations/TransitionType.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{

namespace task = com::tav::quor::task;
namespace animations = com::tav::quor::animations;
const char PYTHON[] = "/usr/bin/python3";

rtl::OUString u(const std::string& r)
{
    return rtl::OUString::fromUtf8(r);
}

std::string s(const rtl::OUString& r)
{
    return std::string(r.toUtf8().view());
}

std::string readFile(const std::string& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    std::ostringstream aOut;
    aOut << aIn.rdbuf();
    return aOut.str();
}

void writeFile(const std::string& rPath, const std::string& rData)
{
    std::ofstream(rPath, std::ios::binary) << rData;
}

struct TestShell : qd::FilterShell
{
    explicit TestShell(DocumentType eType = DOCUMENT_TYPE_IMPRESS) : aDoc(eType) {}
    QdDrawDocument* GetDoc() override { return &aDoc; }
    DocumentType GetDocumentType() const override { return aDoc.GetDocumentType(); }
    bool IsEmbedded() const override { return bEmbedded; }
    void ClearUndoBuffer() override { ++nUndoCleared; }
    QdDrawDocument aDoc;
    bool bEmbedded = false;
    int nUndoCleared = 0;
};

struct Indicator : cppo::WeakImplHelper1<task::XStatusIndicator>
{
    std::string aLog;
    void start(const rtl::OUString& rText, sal_Int32 nRange) override
    {
        aLog += "start(" + s(rText) + "," + std::to_string(nRange) + ")";
    }
    void end() override { aLog += "end"; }
    void setText(const rtl::OUString&) override {}
    void setValue(sal_Int32) override {}
    void reset() override {}
};

struct XmlFilterTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        Application::ImplResetForTest();
        char aTemplate[] = "/tmp/qd-xmlfilter-XXXXXX";
        maDir = ::mkdtemp(aTemplate);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(maDir);
        odfio::SetProcessServiceFactory(nullptr);
        Application::ImplResetForTest();
    }
    std::string file(const std::string& r) const { return maDir + "/" + r; }

    static bool save(TestShell& rShell, const std::string& rPath)
    {
        QfxMedium aMedium(u(rPath), STREAM_WRITE);
        qd::FilterMedium aFilterMedium(aMedium);
        QdXMLFilter aFilter(aFilterMedium, rShell, true);
        // What the document shell does: the file is replaced only after a whole export.
        return aFilter.ExportDocument() && aFilterMedium.Commit();
    }

    static bool load(TestShell& rShell, const std::string& rPath, ErrCode& rError,
                     qd::FilterErrorInfo* pInfo = nullptr, QdXMLFilterMode eMode = QDXMLMODE_Normal,
                     sal_uInt32 nVersion = 0)
    {
        QfxMedium aMedium(u(rPath), STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        QdXMLFilter aFilter(aFilterMedium, rShell, true, eMode, nVersion);
        const bool bOk = aFilter.ImportDocument(rError);
        if (pInfo)
            *pInfo = aFilter.GetLastError();
        return bOk;
    }

    static std::string stream(const std::string& rPackage, const char* pName)
    {
        auto pStorage = QotZipStorage::CreateFromBytes(rPackage.data(), rPackage.size());
        const auto& r =
            pStorage->OpenStreamElement(rtl::OUString::createFromAscii(pName), QotElementMode::READ)
                ->GetData();
        return {r.begin(), r.end()};
    }

    // Text the user wrote: one paragraph per line, no longer a placeholder.
    static void setText(QdrObject& rObj, const std::vector<std::string>& rLines, sal_Int16 nDepth,
                        sal_uInt16 nMode)
    {
        EditTextObject aEdit;
        std::vector<ParagraphData> aData;
        for (const std::string& r : rLines)
        {
            aEdit.paras().emplace_back().aText = u(r);
            ParagraphData d;
            d.nDepth = nDepth;
            aData.push_back(d);
        }
        rObj.NbcSetOutlinerParaObject(new OutlinerParaObject(aEdit, aData, nMode));
        rObj.SetEmptyPresObj(false);
    }

    // Three slides with titles and outlines, a named slide, a group with a filled rectangle,
    // a bold run, a custom show and footers.
    static void buildSample(QdDrawDocument& rDoc)
    {
        // A new presentation, as the import starts one: with its standard styles.
        rDoc.CompleteNewOrLoad(NEW_DOC);
        rDoc.CreateFirstPages();
        rDoc.StopWorkStartupDelay();
        rDoc.GetQdPage(0, PK_STANDARD)->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, true);
        rDoc.InsertNewSlide(0);
        rDoc.InsertNewSlide(1);
        for (sal_uInt16 i = 0; i < 3; ++i)
        {
            QdPage* p = rDoc.GetQdPage(i, PK_STANDARD);
            setText(*p->GetPresObj(PRESOBJ_TITLE), {"Title " + std::to_string(i + 1)}, -1,
                    OUTLINERMODE_TITLEOBJECT);
            setText(*p->GetPresObj(PRESOBJ_OUTLINE), {"Point A", "Point B"}, 0,
                    OUTLINERMODE_OUTLINEOBJECT);
            qd::HeaderFooterSettings aHF = p->getHeaderFooterSettings();
            aHF.footerText = u("Confidential & <internal>");
            aHF.pageNumberVisible = i == 2;
            p->setHeaderFooterSettings(aHF);
        }
        QdPage* pSecond = rDoc.GetQdPage(1, PK_STANDARD);
        pSecond->SetName(u("Results"));
        pSecond->SetExcluded(true);                       // hidden in the slide show
        rDoc.GetQdPage(2, PK_STANDARD)->SetPresChange(1); // moves on after 75 seconds
        rDoc.GetQdPage(2, PK_STANDARD)->SetTime(75);
        // Transitions: a fade through a colour, played backwards, and a plain wipe.
        QdPage* pFirst = rDoc.GetQdPage(0, PK_STANDARD);
        pFirst->setTransitionType(animations::TransitionType::FADE);
        pFirst->setTransitionSubtype(animations::TransitionSubType::FADE_OVER_COLOR);
        pFirst->setTransitionDirection(false);
        pFirst->setTransitionFadeColor(0x102030);
        rDoc.GetQdPage(2, PK_STANDARD)->setTransitionType(animations::TransitionType::BAR_WIPE);
        rDoc.GetQdPage(2, PK_STANDARD)
            ->setTransitionSubtype(animations::TransitionSubType::TOP_TO_BOTTOM);
        // The master's background: its background object's own fill.
        QdrObject* pBackground =
            rDoc.GetMasterQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_BACKGROUND);
        ASSERT_TRUE(pBackground);
        pBackground->SetMergedItem(XFillStyleItem(XFILL_SOLID));
        pBackground->SetMergedItem(XFillColorItem(rtl::OUString(), Color(0x20, 0x40, 0x60)));

        auto* pGroup = new QdrObjGroup;
        auto* pRect = new QdrRectObj(Rectangle(Point(1000, 2000), Size(3000, 4000)));
        pRect->SetModel(&rDoc);
        pRect->SetMergedItem(XFillColorItem(rtl::OUString(), Color(0xff, 0x80, 0x00)));
        pGroup->GetSubList()->NbcInsertObject(pRect);
        pSecond->NbcInsertObject(pGroup);

        // A bold "world" in a free text frame.
        auto* pText = new QdrRectObj(OBJ_TEXT, Rectangle(Point(500, 15000), Size(8000, 1500)));
        pText->SetModel(&rDoc);
        EditTextObject aEdit;
        EEParaData& rPara = aEdit.paras().emplace_back();
        rPara.aText = u("hello world");
        rPara.aCharAttribs.push_back(
            {std::make_shared<QvxWeightItem>(WEIGHT_BOLD, EE_CHAR_WEIGHT), 6, 11});
        pText->NbcSetOutlinerParaObject(new OutlinerParaObject(aEdit));
        // A layer of the user's own.
        pText->NbcSetLayer(rDoc.GetLayerAdmin().NewLayer(u("Notes for me"))->GetID());
        pSecond->NbcInsertObject(pText);

        // A graphic style with a parent and a cell style.
        QfxStyleSheetBasePool* pPool = rDoc.GetStyleSheetPool();
        QfxStyleSheetBase& rBase = pPool->Make(u("Base shapes"), QFX_STYLE_FAMILY_PARA);
        rBase.GetItemSet().Put(XLineWidthItem(50));
        QfxStyleSheetBase& rRed = pPool->Make(u("Red_5_fill"), QFX_STYLE_FAMILY_PARA);
        rRed.SetParent(u("Base shapes"));
        rRed.GetItemSet().Put(XFillColorItem(rtl::OUString(), Color(0xff, 0, 0)));
        QfxStyleSheetBase& rCell = pPool->Make(u("cell heading"), QFX_STYLE_FAMILY_FRAME);
        rCell.GetItemSet().Put(QvxWeightItem(WEIGHT_BOLD, EE_CHAR_WEIGHT));
        pRect->NbcSetStyleSheet(static_cast<QfxStyleSheet*>(&rRed), true);

        QdCustomShowList* pShows = rDoc.GetCustomShowList(true);
        auto* pShow = new QdCustomShow(&rDoc);
        pShow->SetName(u("Short"));
        pShow->Insert(rDoc.GetQdPage(2, PK_STANDARD));
        pShow->Insert(rDoc.GetQdPage(0, PK_STANDARD));
        pShows->Insert(pShow);
    }

    std::string maDir;
};

TEST_F(XmlFilterTest, SaveLoadSaveGivesTheSameContent)
{
    TestShell aFirst;
    buildSample(aFirst.aDoc);
    const std::string aPathA = file("a.odp"), aPathB = file("b.odp");
    ASSERT_TRUE(save(aFirst, aPathA));

    TestShell aSecond;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aSecond, aPathA, nError));
    EXPECT_EQ(nError, ERRCODE_NONE);
    EXPECT_EQ(aSecond.nUndoCleared, 1);
    QdDrawDocument& rDoc = aSecond.aDoc;
    ASSERT_EQ(rDoc.GetQdPageCount(PK_STANDARD), 3);
    ASSERT_EQ(rDoc.GetQdPageCount(PK_NOTES), 3);
    for (sal_uInt16 i = 0; i < 3; ++i)
    {
        QdPage* p = rDoc.GetQdPage(i, PK_STANDARD);
        EXPECT_EQ(s(p->GetTextForPageObj(PRESOBJ_TITLE)), "Title " + std::to_string(i + 1));
        EXPECT_EQ(s(p->GetTextForPageObj(PRESOBJ_OUTLINE, 1)), "Point B");
        EXPECT_EQ(s(p->getHeaderFooterSettings().footerText), "Confidential & <internal>");
        EXPECT_EQ(p->getHeaderFooterSettings().pageNumberVisible, i == 2);
        EXPECT_EQ(p->GetAutoLayout(), AUTOLAYOUT_TITLE_CONTENT);
        ASSERT_TRUE(p->TRG_HasMasterPage());
        EXPECT_EQ(&p->TRG_GetMasterPage(), rDoc.GetMasterQdPage(0, PK_STANDARD));
    }
    QdPage* pSecond = rDoc.GetQdPage(1, PK_STANDARD);
    EXPECT_EQ(s(pSecond->GetRealName()), "Results");
    EXPECT_TRUE(pSecond->IsExcluded());
    EXPECT_FALSE(rDoc.GetQdPage(0, PK_STANDARD)->IsExcluded());
    EXPECT_EQ(rDoc.GetQdPage(2, PK_STANDARD)->GetPresChange(), 1);
    EXPECT_EQ(rDoc.GetQdPage(2, PK_STANDARD)->GetTime(), 75u);
    EXPECT_EQ(rDoc.GetQdPage(0, PK_STANDARD)->GetPresChange(), 0);
    const struct
    {
        sal_Int16 nType, nSubtype;
        bool bForward;
        sal_Int32 nColor;
    } aTransitions[] = {
        {animations::TransitionType::FADE, animations::TransitionSubType::FADE_OVER_COLOR, false,
         0x102030},
        {0, 0, true, 0},
        {animations::TransitionType::BAR_WIPE, animations::TransitionSubType::TOP_TO_BOTTOM, true,
         0},
    };
    for (sal_uInt16 i = 0; i < 3; ++i)
    {
        const QdPage* p = rDoc.GetQdPage(i, PK_STANDARD);
        EXPECT_EQ(p->getTransitionType(), aTransitions[i].nType) << i;
        EXPECT_EQ(p->getTransitionSubtype(), aTransitions[i].nSubtype) << i;
        EXPECT_EQ(p->getTransitionDirection(), aTransitions[i].bForward) << i;
        EXPECT_EQ(p->getTransitionFadeColor(), aTransitions[i].nColor) << i;
    }
    EXPECT_TRUE(rDoc.GetQdPage(0, PK_STANDARD)->GetRealName().isEmpty());
    ASSERT_EQ(pSecond->GetObjCount(), 4u);
    const QdrObject* pGroup = pSecond->GetObj(2);
    ASSERT_EQ(pGroup->GetObjIdentifier(), OBJ_GRUP);
    const QdrObject* pRect = pGroup->GetSubList()->GetObj(0);
    ASSERT_TRUE(pRect);
    EXPECT_EQ(pRect->GetLogicRect(), Rectangle(Point(1000, 2000), Size(3000, 4000)));
    const auto& rFill =
        static_cast<const XFillColorItem&>(pRect->GetMergedItemSet().Get(XATTR_FILLCOLOR));
    EXPECT_EQ(rFill.GetColorValue().GetRGBColor(), RGB_COLORDATA(0xff, 0x80, 0x00));
    ASSERT_TRUE(pRect->GetStyleSheet());
    EXPECT_EQ(s(pRect->GetStyleSheet()->GetName()), "Red_5_fill");
    EXPECT_EQ(s(pRect->GetStyleSheet()->GetParent()), "Base shapes");
    QfxStyleSheetBasePool* pPool = rDoc.GetStyleSheetPool();
    QfxStyleSheetBase* pBase = pPool->Find(u("Base shapes"), QFX_STYLE_FAMILY_PARA);
    ASSERT_TRUE(pBase);
    EXPECT_EQ(
        static_cast<const XLineWidthItem&>(pBase->GetItemSet().Get(XATTR_LINEWIDTH)).GetValue(),
        50);
    QfxStyleSheetBase* pCell = pPool->Find(u("cell heading"), QFX_STYLE_FAMILY_FRAME);
    ASSERT_TRUE(pCell);
    EXPECT_TRUE(pCell->GetItemSet().GetItem(EE_CHAR_WEIGHT, false));
    const QdrObject* pText = pSecond->GetObj(3);
    ASSERT_TRUE(pText->GetOutlinerParaObject());
    EXPECT_EQ(pText->GetLayer(), rDoc.GetLayerAdmin().GetLayerID(u("Notes for me")));
    EXPECT_EQ(pGroup->GetLayer(), rDoc.GetLayerAdmin().GetLayerID(u("Layout")));
    // Master objects sit on the background objects layer, under its name in the file.
    const QdrObject* pMasterTitle = rDoc.GetMasterQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_TITLE);
    ASSERT_TRUE(pMasterTitle);
    EXPECT_EQ(pMasterTitle->GetLayer(), rDoc.GetLayerAdmin().GetLayerID(u("Background objects")));
    EXPECT_NE(stream(readFile(aPathA), "styles.xml").find("draw:layer=\"backgroundobjects\""),
              std::string::npos);
    const EEParaData& rPara = pText->GetOutlinerParaObject()->GetTextObject().paras()[0];
    EXPECT_EQ(s(rPara.aText), "hello world");
    ASSERT_EQ(rPara.aCharAttribs.size(), 1u);
    EXPECT_EQ(rPara.aCharAttribs[0].nStart, 6);
    EXPECT_EQ(rPara.aCharAttribs[0].nEnd, 11);
    EXPECT_EQ(static_cast<const QvxWeightItem&>(*rPara.aCharAttribs[0].pItem).GetWeight(),
              WEIGHT_BOLD);
    const QdrObject* pBackground =
        rDoc.GetMasterQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_BACKGROUND);
    ASSERT_TRUE(pBackground);
    EXPECT_EQ(
        static_cast<const XFillColorItem&>(pBackground->GetMergedItemSet().Get(XATTR_FILLCOLOR))
            .GetColorValue()
            .GetRGBColor(),
        RGB_COLORDATA(0x20, 0x40, 0x60));
    QdCustomShowList* pShows = rDoc.GetCustomShowList(false);
    ASSERT_TRUE(pShows);
    ASSERT_EQ(pShows->Count(), 1u);
    EXPECT_EQ(s(pShows->GetObject(0)->GetName()), "Short");
    ASSERT_EQ(pShows->GetObject(0)->Count(), 2u);
    EXPECT_EQ(pShows->GetObject(0)->GetObject(0), rDoc.GetQdPage(2, PK_STANDARD));

    ASSERT_TRUE(save(aSecond, aPathB));
    const std::string aA = readFile(aPathA), aB = readFile(aPathB);
    for (const char* pStream : {"content.xml", "styles.xml", "settings.xml", "meta.xml"})
        EXPECT_EQ(stream(aA, pStream), stream(aB, pStream)) << pStream;
}

TEST_F(XmlFilterTest, PythonOdfReadsWhatWeSave)
{
    TestShell aShell;
    buildSample(aShell.aDoc);
    const std::string aPath = file("ours.odp");
    ASSERT_TRUE(save(aShell, aPath));
    std::string aOut;
    ASSERT_EQ(quortest::run({"unzip", "-t", aPath}, &aOut), 0) << "unzip -t: " << aOut;
    for (const char* pStream : {"content.xml", "styles.xml", "meta.xml", "settings.xml"})
    {
        const std::string aStreamPath = file(pStream);
        writeFile(aStreamPath, stream(readFile(aPath), pStream));
        EXPECT_EQ(quortest::run({"xmllint", "--noout", "--nonet", aStreamPath}, &aOut), 0)
            << pStream << " (xmllint comes with libxml2-utils): " << aOut;
    }
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw, text, teletype, style
doc = load(sys.argv[1])
for page in doc.getElementsByType(draw.Page):
    frames = [f for f in page.childNodes if f.qname == (draw.DRAWNS, 'frame')]
    cls = [f.getAttribute('class') for f in frames]
    texts = [teletype.extractText(p) for f in frames for p in f.getElementsByType(text.P)]
    print(cls, texts)
print(sorted(s.getAttribute('name') for s in doc.styles.getElementsByType(style.Style) if s.getAttribute('family') == 'graphic')[:3])
for mp in doc.masterstyles.getElementsByType(style.MasterPage):
    dp = [s for s in doc.automaticstyles.getElementsByType(style.Style) if s.getAttribute('name') == mp.getAttribute('stylename')]
    props = [p for s in dp for p in s.getElementsByType(style.DrawingPageProperties)]
    print('background', [(p.getAttribute('fill'), p.getAttribute('fillcolor')) for p in props])
for page in doc.getElementsByType(draw.Page):
    dp = [s for s in doc.automaticstyles.getElementsByType(style.Style) if s.getAttribute('name') == page.getAttribute('stylename')]
    props = [p for s in dp for p in s.getElementsByType(style.DrawingPageProperties)]
    print('transition', [(p.getAttribute('type'), p.getAttribute('subtype'), p.getAttribute('direction'), p.getAttribute('fadecolor')) for p in props])
)";
    ASSERT_EQ(quortest::run({PYTHON, "-c", pScript, aPath}, &aOut), 0)
        << "python3-odf could not read the document (install python3-odf): " << aOut;
    std::istringstream aLines(aOut);
    std::string aLine;
    std::getline(aLines, aLine);
    EXPECT_EQ(aLine, "['title', 'outline'] ['Title 1', 'Point A', 'Point B']");
    std::getline(aLines, aLine);
    EXPECT_EQ(aLine, "['title', 'outline', None] ['Title 2', 'Point A', 'Point B', 'hello world']");
    std::getline(aLines, aLine);
    EXPECT_EQ(aLine.substr(0, 1), "[") << aOut;
    EXPECT_NE(aOut.find("\nbackground [('solid', '#204060')]\n"), std::string::npos) << aOut;
    EXPECT_NE(aOut.find("\ntransition [('fade', 'fadeOverColor', 'reverse', '#102030')]\n"
                        "transition [(None, None, None, None)]\n"
                        "transition [('barWipe', 'topToBottom', 'forward', None)]\n"),
              std::string::npos)
        << aOut;
}

TEST_F(XmlFilterTest, LoadsWhatPythonOdfWrote)
{
    const std::string aPath = file("peer.odp");
    const char* pScript = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, PageLayoutProperties, TextProperties, GraphicProperties, DrawingPageProperties
from odf.text import P, Span, List, ListItem
from odf.draw import Page, Frame, TextBox, Rect
doc = OpenDocumentPresentation()
pl = PageLayout(name="PM1")
pl.addElement(PageLayoutProperties(pagewidth="25.4cm", pageheight="19.05cm", printorientation="landscape"))
doc.automaticstyles.addElement(pl)
sky = Style(name="Mdp1", family="drawing-page")
sky.addElement(DrawingPageProperties(fill="solid", fillcolor="#87ceeb"))
doc.automaticstyles.addElement(sky)
mp = MasterPage(name="Sky", pagelayoutname=pl, stylename=sky)
doc.masterstyles.addElement(mp)
boxes = Style(name="Boxes", family="graphic")
boxes.addElement(GraphicProperties(fill="solid", fillcolor="#336699"))
doc.styles.addElement(boxes)
bold = Style(name="T1", family="text")
bold.addElement(TextProperties(fontweight="bold"))
doc.automaticstyles.addElement(bold)
iris = Style(name="dp1", family="drawing-page")
iris.addElement(DrawingPageProperties(type="irisWipe", subtype="diamond", direction="reverse"))
doc.automaticstyles.addElement(iris)
odd = Style(name="dp2", family="drawing-page")
odd.addElement(DrawingPageProperties(type="noSuchWipe", subtype="diamond"))
doc.automaticstyles.addElement(odd)
for n in range(1, 6):
    page = Page(name="Chapter-%d" % n, masterpagename=mp, stylename=iris if n == 2 else odd if n == 3 else None)
    doc.presentation.addElement(page)
    f = Frame(width="20cm", height="3cm", x="2cm", y="1cm", attributes={'class': 'title'})
    page.addElement(f)
    tb = TextBox(); f.addElement(tb)
    p = P(text="Part %d: " % n); p.addElement(Span(stylename=bold, text="bold")); tb.addElement(p)
    o = Frame(width="20cm", height="10cm", x="2cm", y="5cm", attributes={'class': 'outline'})
    page.addElement(o)
    tb2 = TextBox(); o.addElement(tb2)
    l = List(); tb2.addElement(l)
    for k in ("one", "two"):
        li = ListItem(); l.addElement(li); li.addElement(P(text=k))
    page.addElement(Rect(stylename=boxes, width="1in", height="1in", x="1cm", y="15cm"))
doc.save(sys.argv[1])
)";
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", pScript, aPath}, &aOut), 0)
        << "python3-odf could not write the fixture (install python3-odf): " << aOut;
    TestShell aShell;
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aShell, aPath, nError));
    QdDrawDocument& rDoc = aShell.aDoc;
    ASSERT_EQ(rDoc.GetQdPageCount(PK_STANDARD), 5);
    ASSERT_EQ(rDoc.GetMasterQdPageCount(PK_STANDARD), 1);
    EXPECT_EQ(s(rDoc.GetMasterQdPage(0, PK_STANDARD)->GetRealName()), "Sky");
    EXPECT_EQ(rDoc.GetMasterQdPage(0, PK_STANDARD)->GetSize(), Size(25400, 19050));
    const QdrObject* pSky = rDoc.GetMasterQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_BACKGROUND);
    ASSERT_TRUE(pSky) << "the master's background";
    EXPECT_EQ(static_cast<const XFillColorItem&>(pSky->GetMergedItemSet().Get(XATTR_FILLCOLOR))
                  .GetColorValue()
                  .GetRGBColor(),
              RGB_COLORDATA(0x87, 0xce, 0xeb));
    // The peer's transitions: a known one is taken, an unknown type leaves the slide without.
    const QdPage* pIris = rDoc.GetQdPage(1, PK_STANDARD);
    EXPECT_EQ(pIris->getTransitionType(), animations::TransitionType::IRIS_WIPE);
    EXPECT_EQ(pIris->getTransitionSubtype(), animations::TransitionSubType::DIAMOND);
    EXPECT_FALSE(pIris->getTransitionDirection());
    EXPECT_EQ(rDoc.GetQdPage(2, PK_STANDARD)->getTransitionType(), 0);
    QdPage* p = rDoc.GetQdPage(3, PK_STANDARD);
    EXPECT_EQ(s(p->GetRealName()), "Chapter-4");
    EXPECT_EQ(p->GetSize(), Size(25400, 19050));
    EXPECT_EQ(s(p->GetTextForPageObj(PRESOBJ_TITLE)), "Part 4: bold");
    EXPECT_EQ(s(p->GetTextForPageObj(PRESOBJ_OUTLINE, 1)), "two");
    const QdrObject* pTitle = p->GetPresObj(PRESOBJ_TITLE);
    ASSERT_TRUE(pTitle);
    EXPECT_EQ(pTitle->GetObjIdentifier(), OBJ_TITLETEXT);
    EXPECT_EQ(pTitle->GetLogicRect(), Rectangle(Point(2000, 1000), Size(20000, 3000)));
    const EEParaData& rPara = pTitle->GetOutlinerParaObject()->GetTextObject().paras()[0];
    ASSERT_EQ(rPara.aCharAttribs.size(), 1u);
    EXPECT_EQ(rPara.aCharAttribs[0].nStart, 8);
    EXPECT_EQ(rPara.aCharAttribs[0].pItem->Which(), EE_CHAR_WEIGHT);
    ASSERT_EQ(p->GetObjCount(), 3u);
    const QdrObject* pRect = p->GetObj(2);
    EXPECT_EQ(pRect->GetObjIdentifier(), OBJ_RECT);
    ASSERT_TRUE(pRect->GetStyleSheet());
    EXPECT_EQ(s(pRect->GetStyleSheet()->GetName()), "Boxes");
    const auto& rFill =
        static_cast<const XFillColorItem&>(pRect->GetMergedItemSet().Get(XATTR_FILLCOLOR));
    EXPECT_EQ(rFill.GetColorValue().GetRGBColor(), RGB_COLORDATA(0x33, 0x66, 0x99));

    // Loading only the styles brings the graphic style and no slide.
    TestShell aStyles;
    ASSERT_TRUE(load(aStyles, aPath, nError, nullptr, QDXMLMODE_Organizer));
    EXPECT_EQ(aStyles.aDoc.GetQdPageCount(PK_STANDARD), 1);
    QfxStyleSheetBase* pBoxes =
        aStyles.aDoc.GetStyleSheetPool()->Find(u("Boxes"), QFX_STYLE_FAMILY_PARA);
    ASSERT_TRUE(pBoxes);
    EXPECT_EQ(static_cast<const XFillColorItem&>(pBoxes->GetItemSet().Get(XATTR_FILLCOLOR))
                  .GetColorValue()
                  .GetRGBColor(),
              RGB_COLORDATA(0x33, 0x66, 0x99));
}

// A package of ours with one stream replaced or removed, or another media type.
std::string altered(const std::string& rGood, const char* pStream, const std::string* pData,
                    const char* pMediaType = nullptr)
{
    auto pStorage =
        QotZipStorage::CreateFromBytes(rGood.data(), rGood.size(), QotElementMode::READWRITE);
    if (pMediaType)
        pStorage->SetMediaType(rtl::OUString::createFromAscii(pMediaType));
    if (pStream && pData)
    {
        QotZipStream* p =
            pStorage->OpenStreamElement(rtl::OUString::createFromAscii(pStream),
                                        QotElementMode::READWRITE | QotElementMode::TRUNCATE);
        p->Write(pData->data(), pData->size());
    }
    else if (pStream)
        pStorage->RemoveElement(rtl::OUString::createFromAscii(pStream));
    const auto aBytes = pStorage->GetBytes();
    return {aBytes.begin(), aBytes.end()};
}

TEST_F(XmlFilterTest, DamagedPackagesLoadNothingAndLeaveTheFile)
{
    TestShell aSource;
    buildSample(aSource.aDoc);
    ASSERT_TRUE(save(aSource, file("good.odp")));
    const std::string aGood = readFile(file("good.odp"));
    std::string aBadDirectory = aGood;
    aBadDirectory[aBadDirectory.rfind("PK\1\2") + 2] = 'X';
    const std::string aBroken = "<office:document-content xmlns:office=\"urn:oasis:names:tc:"
                                "opendocument:xmlns:office:1.0\">\n<office:body>";
    const std::string aBrokenStyles = "<office:document-styles xmlns:office=\"urn:oasis:names:"
                                      "tc:opendocument:xmlns:office:1.0\"><a></b>";
    const std::string aLaughs = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
                                "<r>&b;</r>";
    struct Case
    {
        const char* pName;
        std::string aBytes;
        ErrCode nShellError; // what the referenced error code says afterwards
        ErrCode nReported;   // the code of the error the filter reports
        const char* pStream;
        const char* pMessagePart;
    };
    const Case CASES[] = {
        {"no zip", "plain text, no package", ERRCODE_QD_BROKEN_PACKAGE, ERRCODE_QD_BROKEN_PACKAGE,
         "", ""},
        {"bad zip directory", aBadDirectory, ERRCODE_QD_BROKEN_PACKAGE, ERRCODE_QD_BROKEN_PACKAGE,
         "", ""},
        {"cut off", aGood.substr(0, aGood.size() / 2), ERRCODE_QD_BROKEN_PACKAGE,
         ERRCODE_QD_BROKEN_PACKAGE, "", ""},
        {"content not well formed", altered(aGood, "content.xml", &aBroken), ERRCODE_NONE,
         ERRCODE_QD_FORMAT_IN_STREAM, "content.xml", ""},
        {"styles not well formed", altered(aGood, "styles.xml", &aBrokenStyles), ERRCODE_NONE,
         ERRCODE_QD_FORMAT_IN_STREAM, "styles.xml", ""},
        {"entity expansion", altered(aGood, "content.xml", &aLaughs), ERRCODE_NONE,
         ERRCODE_QD_FORMAT_IN_STREAM, "content.xml", "document type declarations"},
        {"wrong media type",
         altered(aGood, nullptr, nullptr, "application/vnd.oasis.opendocument.spreadsheet"),
         ERRCODE_NONE, ERRCODE_QD_GENERAL_READ, "", "spreadsheet"},
    };
    for (const Case& c : CASES)
    {
        const std::string aPath = file("damaged.odp");
        writeFile(aPath, c.aBytes);
        std::vector<qd::FilterErrorInfo> aShown;
        qd::SetFilterErrorHandler([&](const qd::FilterErrorInfo& r) { aShown.push_back(r); });
        TestShell aShell;
        ErrCode nError = ERRCODE_NONE;
        qd::FilterErrorInfo aInfo;
        EXPECT_FALSE(load(aShell, aPath, nError, &aInfo)) << c.pName;
        qd::SetFilterErrorHandler({});
        EXPECT_EQ(nError, c.nShellError) << c.pName;
        EXPECT_EQ(aInfo.nCode, c.nReported) << c.pName << ": [" << aInfo.aMessage << "]";
        EXPECT_EQ(aInfo.aStreamName, c.pStream) << c.pName;
        EXPECT_FALSE(aInfo.aMessage.empty()) << c.pName;
        EXPECT_NE(aInfo.aMessage.find(c.pMessagePart), std::string::npos)
            << c.pName << ": " << aInfo.aMessage;
        if (c.nReported == ERRCODE_QD_FORMAT_IN_STREAM)
        {
            ASSERT_EQ(aShown.size(), 1u) << c.pName;
            EXPECT_FALSE(aShown[0].aPosition.empty()) << c.pName;
        }
        // Nothing of the package reached the document: it has the one empty slide it was made with.
        EXPECT_EQ(aShell.aDoc.GetQdPageCount(PK_STANDARD), 1) << c.pName;
        EXPECT_EQ(aShell.aDoc.GetQdPage(0, PK_STANDARD)->GetTextForPageObj(PRESOBJ_TITLE), "")
            << c.pName;
        EXPECT_EQ(readFile(aPath), c.aBytes) << c.pName << ": the file changed";
    }
}

TEST_F(XmlFilterTest, DrawingsAreGraphicsPackages)
{
    TestShell aShell(DOCUMENT_TYPE_DRAW);
    aShell.aDoc.CreateFirstPages();
    auto* pRect = new QdrRectObj(Rectangle(Point(100, 100), Size(2000, 1000)));
    pRect->SetModel(&aShell.aDoc);
    aShell.aDoc.GetQdPage(0, PK_STANDARD)->NbcInsertObject(pRect);
    ASSERT_TRUE(save(aShell, file("d.odg")));
    const std::string aBytes = readFile(file("d.odg"));
    EXPECT_EQ(aBytes.substr(38, 43), "application/vnd.oasis.opendocument.graphics");
    EXPECT_NE(stream(aBytes, "content.xml").find("<office:drawing>"), std::string::npos);
    TestShell aBack(DOCUMENT_TYPE_DRAW);
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(load(aBack, file("d.odg"), nError));
    QdPage* pPage = aBack.aDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_EQ(pPage->GetObjCount(), 1u);
    EXPECT_EQ(pPage->GetObj(0)->GetLogicRect(), Rectangle(Point(100, 100), Size(2000, 1000)));
}

TEST_F(XmlFilterTest, ZipBombIsABrokenPackage)
{
    const std::string aPath = file("bomb.odp");
    const char* pScript = R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)
z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.presentation')
with z.open('content.xml', 'w', force_zip64=True) as f:
    block = b' ' * (1 << 20)
    for i in range(300):
        f.write(block)
z.close()
)";
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", pScript, aPath}, &aOut), 0) << aOut;
    TestShell aShell;
    ErrCode nError = ERRCODE_NONE;
    EXPECT_FALSE(load(aShell, aPath, nError));
    EXPECT_EQ(nError, ERRCODE_QD_BROKEN_PACKAGE);
}

TEST_F(XmlFilterTest, WhatMayFailAndWhatIsMissing)
{
    TestShell aSource;
    buildSample(aSource.aDoc);
    ASSERT_TRUE(save(aSource, file("good.odp")));
    const std::string aGood = readFile(file("good.odp"));
    const std::string aBroken = "<office:document-meta";

    // meta.xml that is not well formed is a warning: shown, then the document loads.
    writeFile(file("meta.odp"), altered(aGood, "meta.xml", &aBroken));
    std::vector<qd::FilterErrorInfo> aShown;
    qd::SetFilterErrorHandler([&](const qd::FilterErrorInfo& r) { aShown.push_back(r); });
    TestShell aShell;
    ErrCode nError = ERRCODE_NONE;
    EXPECT_TRUE(load(aShell, file("meta.odp"), nError));
    qd::SetFilterErrorHandler({});
    ASSERT_EQ(aShown.size(), 1u);
    EXPECT_EQ(aShown[0].nCode, ERRCODE_QD_FORMAT_WARNING_IN_STREAM);
    EXPECT_EQ(aShown[0].aStreamName, "meta.xml");
    EXPECT_EQ(aShown[0].aPosition, "1,22");
    EXPECT_EQ(aShell.aDoc.GetQdPageCount(PK_STANDARD), 3);

    // A package without content.xml is no error: the styles arrive, the pages do not.
    writeFile(file("nocontent.odp"), altered(aGood, "content.xml", nullptr));
    TestShell aNoContent;
    EXPECT_TRUE(load(aNoContent, file("nocontent.odp"), nError));
    EXPECT_EQ(aNoContent.aDoc.GetQdPageCount(PK_STANDARD), 1);

    // Without styles.xml the slides arrive with the first master.
    writeFile(file("nostyles.odp"), altered(aGood, "styles.xml", nullptr));
    TestShell aNoStyles;
    EXPECT_TRUE(load(aNoStyles, file("nostyles.odp"), nError));
    ASSERT_EQ(aNoStyles.aDoc.GetQdPageCount(PK_STANDARD), 3);
    for (sal_uInt16 i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(aNoStyles.aDoc.GetQdPage(i, PK_STANDARD)->TRG_HasMasterPage()) << i;
        EXPECT_TRUE(aNoStyles.aDoc.GetQdPage(i, PK_NOTES)->TRG_HasMasterPage()) << i;
    }

    // Older stream names are read.
    auto pStorage =
        QotZipStorage::CreateFromBytes(aGood.data(), aGood.size(), QotElementMode::READWRITE);
    pStorage->RenameElement(u("content.xml"), u("Content.xml"));
    pStorage->RenameElement(u("meta.xml"), u("Meta.xml"));
    pStorage->SaveToFile(u(file("oldnames.odp")));
    TestShell aOldNames;
    EXPECT_TRUE(load(aOldNames, file("oldnames.odp"), nError));
    EXPECT_EQ(aOldNames.aDoc.GetQdPageCount(PK_STANDARD), 3);

    // Loading only the styles reads no pages.
    TestShell aStylesOnly;
    EXPECT_TRUE(load(aStylesOnly, file("good.odp"), nError, nullptr, QDXMLMODE_Organizer));
    EXPECT_EQ(aStylesOnly.aDoc.GetQdPageCount(PK_STANDARD), 1);

    // The older vocabulary's services are not here: the load fails as a read error.
    TestShell aOld;
    qd::FilterErrorInfo aInfo;
    EXPECT_FALSE(load(aOld, file("good.odp"), nError, &aInfo, QDXMLMODE_Normal, QDXML_VERSION_OLD));
    EXPECT_EQ(aOld.aDoc.GetQdPageCount(PK_STANDARD), 1);
}

// A factory whose content exporter is missing or fails half way.
struct FailingFactory : odfio::ServiceFactory
{
    std::unique_ptr<odfio::XmlExportService> createExporter(const std::string& rName,
                                                            odfio::InfoPropertySet* pInfo) override
    {
        if (rName.find("Content") != std::string::npos)
            return nullptr;
        return odfio::ServiceFactory::createExporter(rName, pInfo);
    }
};

TEST_F(XmlFilterTest, FailedSaveLeavesTheOldFile)
{
    TestShell aShell;
    buildSample(aShell.aDoc);
    const std::string aPath = file("kept.odp");
    writeFile(aPath, "the old document");
    FailingFactory aFactory;
    odfio::SetProcessServiceFactory(&aFactory);
    EXPECT_FALSE(save(aShell, aPath));
    odfio::SetProcessServiceFactory(nullptr);
    EXPECT_EQ(readFile(aPath), "the old document");
    for (const auto& r : std::filesystem::directory_iterator(maDir))
        EXPECT_EQ(r.path().filename(), "kept.odp") << "a temporary file was left behind";

    // A target the package cannot be written to leaves nothing.
    EXPECT_FALSE(save(aShell, file("no/such/dir/x.odp")));
    EXPECT_FALSE(std::filesystem::exists(file("no")));
    // And a whole export replaces the file.
    EXPECT_TRUE(save(aShell, aPath));
    EXPECT_EQ(readFile(aPath).substr(0, 2), "PK");
}

TEST_F(XmlFilterTest, ProgressAndEmbeddedObjects)
{
    TestShell aShell;
    buildSample(aShell.aDoc);
    aShell.bEmbedded = true;
    rtl::Reference<Indicator> xIndicator(new Indicator);
    const std::string aPath = file("embedded.odp");
    {
        auto* pSet = new QfxItemSet(aShell.aDoc.GetItemPool(), {6597, 6597, 6701, 6701});
        pSet->Put(QfxUnoAnyItem(
            QID_PROGRESS_STATUSBAR_CONTROL,
            com::tav::quor::orv::Any(
                com::tav::quor::orv::Reference<task::XStatusIndicator>(xIndicator.get()))));
        QfxMedium aMedium(u(aPath), STREAM_WRITE, false, nullptr, pSet);
        qd::FilterMedium aFilterMedium(aMedium);
        QdXMLFilter aFilter(aFilterMedium, aShell, true);
        ASSERT_TRUE(aFilter.ExportDocument());
        ASSERT_TRUE(aFilterMedium.Commit());
    }
    EXPECT_EQ(xIndicator->aLog, "start(Saving document,1000000)end");
    // An embedded document is written without meta.xml.
    auto pStorage = QotZipStorage::OpenFile(u(aPath), QotElementMode::READ);
    EXPECT_FALSE(pStorage->HasByName(u("meta.xml")));
    EXPECT_TRUE(pStorage->HasByName(u("content.xml")));
}

// A package made by hand whose outline paragraph carries the older numbering switch.
std::string olderNumbering(const std::string& rGenerator)
{
    odfio::PresentationDocument d;
    d.aMeta.aGenerator = rGenerator;
    d.aMasterPages.push_back({"Default", "", "", "", {}, {}});
    odfio::Style aPara;
    aPara.aFamily = "paragraph";
    aPara.aName = "P1";
    aPara.aParagraph.Set("fo:margin-left", "1cm");
    aPara.aParagraph.Set("fo:text-indent", "-0.5cm");
    aPara.aParagraph.Set("text:enable-numbering", "true");
    d.aAutoStyles.push_back(aPara);
    odfio::DrawPage p;
    p.aName = "page1";
    p.aMasterPage = "Default";
    odfio::Shape aOutline;
    aOutline.aPresentationClass = "outline";
    aOutline.nWidth = aOutline.nHeight = 5000;
    odfio::TextParagraph aText;
    aText.aStyle = "P1";
    aText.nListLevel = 0;
    aText.aSpans.push_back({"numbered", ""});
    aOutline.aText.push_back(aText);
    p.aShapes.push_back(aOutline);
    d.aPages.push_back(p);
    auto pStorage = QotZipStorage::CreateEmpty();
    odfio::WritePackage(d, *pStorage);
    const auto aBytes = pStorage->GetBytes();
    return {aBytes.begin(), aBytes.end()};
}

TEST_F(XmlFilterTest, OlderVersionsGetTheirNumberingTransformed)
{
    struct Case
    {
        const char* pGenerator;
        bool bTransformed;
    };
    for (const Case& c : {Case{"Brevant/680$Build-9316", true},
                          Case{"Brevant/300$Build-9400", false}, Case{"odfpy/1.4.2", false}})
    {
        writeFile(file("old.odp"), olderNumbering(c.pGenerator));
        TestShell aShell;
        ErrCode nError = ERRCODE_NONE;
        ASSERT_TRUE(load(aShell, file("old.odp"), nError)) << c.pGenerator;
        const QdrObject* pObj = aShell.aDoc.GetQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_OUTLINE);
        ASSERT_TRUE(pObj && pObj->GetOutlinerParaObject()) << c.pGenerator;
        const QfxItemSet* pSet = pObj->GetOutlinerParaObject()->GetTextObject().GetParaAttribs(0);
        ASSERT_TRUE(pSet) << c.pGenerator;
        const auto* pLR = pSet->GetItem<QvxLRSpaceItem>(EE_PARA_LRSPACE, false);
        ASSERT_TRUE(pLR) << c.pGenerator;
        EXPECT_EQ(pLR->GetTxtFirstLineOfst() == 0, c.bTransformed) << c.pGenerator;
        EXPECT_EQ(pSet->GetItem(EE_PARA_XMLATTRIBS, false) == nullptr, c.bTransformed)
            << c.pGenerator;
        EXPECT_EQ(pObj->GetOutlinerParaObject()->GetDepth(0), 0) << c.pGenerator;
    }
}

TEST_F(XmlFilterTest, MoreSlidesThanTheModelHoldsAreRefusedWhole)
{
    odfio::PresentationDocument d;
    d.aMasterPages.push_back({"Default", "", "", "", {}, {}});
    d.aPages.resize(40000);
    for (std::size_t i = 0; i < d.aPages.size(); ++i)
        d.aPages[i].aMasterPage = "Default";
    auto pStorage = QotZipStorage::CreateEmpty();
    odfio::WritePackage(d, *pStorage);
    pStorage->SaveToFile(u(file("huge.odp")));
    TestShell aShell;
    ErrCode nError = ERRCODE_NONE;
    qd::FilterErrorInfo aInfo;
    EXPECT_FALSE(load(aShell, file("huge.odp"), nError, &aInfo));
    EXPECT_NE(aInfo.aMessage.find("40000 slides"), std::string::npos) << aInfo.aMessage;
    EXPECT_EQ(aShell.aDoc.GetQdPageCount(PK_STANDARD), 1);
}

TEST_F(XmlFilterTest, AProgressItemThatHoldsNoIndicatorIsIgnored)
{
    TestShell aShell;
    buildSample(aShell.aDoc);
    auto* pSet = new QfxItemSet(aShell.aDoc.GetItemPool(), {6597, 6597});
    pSet->Put(
        QfxUnoAnyItem(QID_PROGRESS_STATUSBAR_CONTROL, com::tav::quor::orv::Any(sal_Int32(5))));
    QfxMedium aMedium(u(file("p.odp")), STREAM_WRITE, false, nullptr, pSet);
    qd::FilterMedium aFilterMedium(aMedium);
    QdXMLFilter aFilter(aFilterMedium, aShell, true);
    EXPECT_TRUE(aFilter.ExportDocument());
    EXPECT_TRUE(aFilterMedium.Commit());
}

TEST(XmlFilterNames, StyleNamesSurviveTheirEncoding)
{
    struct Case
    {
        const char* pName;
        const char* pEncoded;
    };
    const Case CASES[] = {
        {"Default", "Default"},
        {"Object with no fill", "Object_20_with_20_no_20_fill"},
        {"a_b_c", "a_5f_b_c"},
        {"x_20_y", "x_5f_20_y"},
        {"1st", "_31_st"},
        {"Gr\xc3\xbc\xc3\x9f"
         "e",
         "Gr\xc3\xbc\xc3\x9f"
         "e"},
        {"_", "_"},
    };
    for (const Case& c : CASES)
    {
        EXPECT_EQ(qd::odf::EncodeStyleName(u(c.pName)), c.pEncoded) << c.pName;
        EXPECT_EQ(s(qd::odf::DecodeStyleName(c.pEncoded)), c.pName) << c.pEncoded;
    }
}

TEST(XmlFilterNames, ServicesByVocabularyDirectionAndKind)
{
    EXPECT_STREQ(QdXMLFilter::SelectServiceNames(false, false, false).pContent,
                 "com.tav.quor.comp.Brevant.XMLOasisContentExporter");
    EXPECT_STREQ(QdXMLFilter::SelectServiceNames(false, true, true).pSettings,
                 "com.tav.quor.comp.Draw.XMLOasisSettingsImporter");
    EXPECT_STREQ(QdXMLFilter::SelectServiceNames(true, true, false).pMeta,
                 "com.tav.quor.comp.Brevant.XMLMetaImporter");
    EXPECT_STREQ(QdXMLFilter::SelectServiceNames(true, false, true).pStyles,
                 "com.tav.quor.comp.Draw.XMLStylesExporter");
}

TEST(XmlFilterNames, BuildIdsThatNeedTheNumberingTransform)
{
    struct Case
    {
        const char* pBuildId;
        const char* pType;
        bool bNeeds;
    };
    const Case CASES[] = {
        {"300$9315", "", true},
        {"680$1", "", true},
        {"645$7", "", true},
        {"640$1", "", true},
        {"300$9316", "", false},
        {"300$0", "", false},
        {"646$1", "", false},
        {"680", "", false},
        {"x$1", "", false},
        {"", "brevant_QuorBrevant_XML", true},
        {"", "draw_QuorDraw_XML", true},
        {"", "brevant8", false},
        {"", "", false},
    };
    for (const Case& c : CASES)
        EXPECT_EQ(QdXMLFilter::NeedsNumberingTransform(c.pBuildId, u(c.pType)), c.bNeeds)
            << c.pBuildId << " " << c.pType;
}

TEST(QdFilterBase, LibraryNamesAndDrawingBit)
{
    EXPECT_EQ(s(QdFilter::BuildLibraryFileName(u("abc"))), "libabcmi.so");
    EXPECT_EQ(s(QdFilter::BuildLibraryFileName(u(""))), "libmi.so");
    struct Probe : QdFilter
    {
        using QdFilter::QdFilter;
        bool ExportDocument() override { return false; }
        bool Load(const char* p) { return LoadFilterLibrary(u(p)) != nullptr; }
    };
    QfxMedium aMedium(u("/tmp/none.odg"), STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    TestShell aDraw(DOCUMENT_TYPE_DRAW), aPres;
    EXPECT_TRUE(Probe(aFilterMedium, aDraw, false).IsDraw());
    EXPECT_FALSE(Probe(aFilterMedium, aPres, false).IsDraw());
    EXPECT_FALSE(Probe(aFilterMedium, aPres, false).Load("nosuchfilter"));
}

// ---------------------------------------------------------------------------------------
// The numbering transform

const rtl::OUString TEXT_NS(u"urn:oasis:names:tc:opendocument:xmlns:text:1.0");

QvxXMLAttrContainerItem container(sal_uInt16 nWhich,
                                  std::initializer_list<std::pair<const char*, const char*>> a)
{
    QvxXMLAttrContainerItem aItem(nWhich);
    for (const auto& [pLocal, pValue] : a)
        aItem.AddAttr(u("text"), std::string(pLocal) == "foreign" ? u("urn:x") : TEXT_NS, u(pLocal),
                      u(pValue));
    return aItem;
}

struct NumberingTest : XmlFilterTest
{
    // An outline object on the first slide with one paragraph per entry of depths.
    QdrTextObj* outline(QdDrawDocument& rDoc, const std::vector<sal_Int16>& rDepths,
                        const std::vector<const QfxItemSet*>& rSets)
    {
        rDoc.CreateFirstPages();
        auto* pObj = new QdrRectObj(OBJ_OUTLINETEXT, Rectangle(Point(0, 0), Size(1000, 1000)));
        pObj->SetModel(&rDoc);
        EditTextObject aEdit;
        std::vector<ParagraphData> aData;
        for (std::size_t i = 0; i < rDepths.size(); ++i)
        {
            EEParaData& r = aEdit.paras().emplace_back();
            r.aText = u("p" + std::to_string(i));
            if (rSets[i])
                r.pParaAttribs = std::make_shared<QfxItemSet>(*rSets[i]);
            ParagraphData d;
            d.nDepth = rDepths[i];
            aData.push_back(d);
        }
        pObj->NbcSetOutlinerParaObject(
            new OutlinerParaObject(aEdit, aData, OUTLINERMODE_OUTLINEOBJECT));
        rDoc.GetQdPage(0, PK_STANDARD)->NbcInsertObject(pObj);
        return pObj;
    }
};

TEST_F(NumberingTest, ContainersLoseTheAttributeAndKeepTheRest)
{
    TestShell aShell;
    QfxItemSet aOnly(aShell.aDoc.GetItemPool());
    aOnly.Put(container(EE_PARA_XMLATTRIBS, {{"enable-numbering", "false"}}));
    EXPECT_TRUE(NumberingTransform::RemoveEnableNumbering(aOnly, EE_PARA_XMLATTRIBS));
    EXPECT_FALSE(aOnly.GetItem(EE_PARA_XMLATTRIBS, false));

    QfxItemSet aMore(aShell.aDoc.GetItemPool());
    aMore.Put(container(QDRATTR_XMLATTRIBUTES,
                        {{"a", "1"}, {"enable-numbering", "true"}, {"foreign", "2"}, {"b", "3"}}));
    bool bEnabled = false;
    EXPECT_TRUE(NumberingTransform::HasEnableNumbering(aMore, QDRATTR_XMLATTRIBUTES, bEnabled));
    EXPECT_TRUE(bEnabled);
    EXPECT_TRUE(NumberingTransform::RemoveEnableNumbering(aMore, QDRATTR_XMLATTRIBUTES));
    const auto* pLeft = aMore.GetItem<QvxXMLAttrContainerItem>(QDRATTR_XMLATTRIBUTES, false);
    ASSERT_TRUE(pLeft);
    std::string aNames;
    for (const QvxXMLAttribute& r : pLeft->GetAttributes())
        aNames += s(r.aLocalName) + "=" + s(r.aValue) + " ";
    EXPECT_EQ(aNames, "a=1 foreign=2 b=3 ");
    EXPECT_FALSE(NumberingTransform::RemoveEnableNumbering(aMore, QDRATTR_XMLATTRIBUTES));
    // Another namespace is another attribute.
    QfxItemSet aForeign(aShell.aDoc.GetItemPool());
    QvxXMLAttrContainerItem aItem(EE_PARA_XMLATTRIBS);
    aItem.AddAttr(u("x"), u("urn:x"), u("enable-numbering"), u("true"));
    aForeign.Put(aItem);
    EXPECT_FALSE(NumberingTransform::HasEnableNumbering(aForeign, EE_PARA_XMLATTRIBS, bEnabled));
}

TEST_F(NumberingTest, ParagraphsKeepOrLoseTheirDepth)
{
    TestShell aShell;
    QdDrawDocument& rDoc = aShell.aDoc;
    QfxItemSet aEnabled(rDoc.GetItemPool());
    aEnabled.Put(container(EE_PARA_XMLATTRIBS, {{"enable-numbering", "true"}}));
    aEnabled.Put(QvxLRSpaceItem(800, 0, 1000, -200, EE_PARA_LRSPACE));
    QfxItemSet aDisabled(rDoc.GetItemPool());
    aDisabled.Put(container(EE_PARA_XMLATTRIBS, {{"enable-numbering", "false"}, {"b", "1"}}));
    QdrTextObj* pObj = outline(rDoc, {1, 2, 1, -1}, {&aEnabled, &aDisabled, nullptr, nullptr});

    NumberingTransform aTransform(&rDoc);

    const OutlinerParaObject* pText = pObj->GetOutlinerParaObject();
    ASSERT_TRUE(pText);
    // "true": the depth stays, the indent goes to zero, the attribute is gone.
    EXPECT_EQ(pText->GetDepth(0), 1);
    const QfxItemSet* pFirst = pText->GetTextObject().GetParaAttribs(0);
    ASSERT_TRUE(pFirst);
    EXPECT_FALSE(pFirst->GetItem(EE_PARA_XMLATTRIBS, false));
    const auto* pLR = pFirst->GetItem<QvxLRSpaceItem>(EE_PARA_LRSPACE, false);
    ASSERT_TRUE(pLR);
    EXPECT_EQ(pLR->GetLeft(), 0);
    EXPECT_EQ(pLR->GetTxtFirstLineOfst(), 0);
    // "false" and no attribute anywhere: no outline level any more.
    EXPECT_EQ(pText->GetDepth(1), -1);
    EXPECT_EQ(pText->GetDepth(2), -1);
    const QfxItemSet* pSecond = pText->GetTextObject().GetParaAttribs(1);
    ASSERT_TRUE(pSecond);
    const auto* pRest = pSecond->GetItem<QvxXMLAttrContainerItem>(EE_PARA_XMLATTRIBS, false);
    ASSERT_TRUE(pRest);
    EXPECT_EQ(pRest->GetAttrCount(), 1);
    // No outline level to begin with: kept.
    EXPECT_EQ(pText->GetDepth(3), -1);
}

TEST_F(NumberingTest, StyleSaysTrueAndGroupsAreSearched)
{
    TestShell aShell;
    QdDrawDocument& rDoc = aShell.aDoc;
    rDoc.CreateFirstPages();
    QfxStyleSheetBasePool* pPool = rDoc.GetStyleSheetPool();
    QfxStyleSheetBase& rParent = pPool->Make(u("numbered"), QFX_STYLE_FAMILY_PARA);
    rParent.GetItemSet().Put(container(EE_PARA_XMLATTRIBS, {{"enable-numbering", "true"}}));
    rParent.GetItemSet().Put(QvxLRSpaceItem(500, 0, 500, 300, EE_PARA_LRSPACE));
    QfxStyleSheetBase& rChild = pPool->Make(u("child"), QFX_STYLE_FAMILY_PARA);
    rChild.SetParent(u("numbered"));

    bool bEnabled = false;
    QfxItemSet aEmpty(rDoc.GetItemPool());
    EXPECT_TRUE(NumberingTransform::FindEnableNumbering(aEmpty, &rChild, bEnabled));
    EXPECT_TRUE(bEnabled);

    // A text frame inside a group inside a group: found and treated.
    auto* pOuter = new QdrObjGroup;
    auto* pInner = new QdrObjGroup;
    auto* pText = new QdrRectObj(OBJ_TEXT, Rectangle(Point(0, 0), Size(100, 100)));
    pText->SetModel(&rDoc);
    EditTextObject aEdit;
    EEParaData& r = aEdit.paras().emplace_back();
    r.aText = u("x");
    r.pParaAttribs = std::make_shared<QfxItemSet>(rDoc.GetItemPool());
    r.pParaAttribs->Put(container(EE_PARA_XMLATTRIBS, {{"enable-numbering", "false"}}));
    ParagraphData d;
    d.nDepth = 0;
    pText->NbcSetOutlinerParaObject(new OutlinerParaObject(aEdit, {d}, OUTLINERMODE_TEXTOBJECT));
    pInner->GetSubList()->NbcInsertObject(pText);
    pOuter->GetSubList()->NbcInsertObject(pInner);
    rDoc.GetQdPage(0, PK_STANDARD)->NbcInsertObject(pOuter);

    NumberingTransform aTransform(&rDoc);

    const QfxItemSet* pSet = pText->GetOutlinerParaObject()->GetTextObject().GetParaAttribs(0);
    EXPECT_TRUE(!pSet || !pSet->GetItem(EE_PARA_XMLATTRIBS, false));
    // The style sheet itself: indent reset, attribute removed.
    EXPECT_FALSE(rParent.GetItemSet().GetItem(EE_PARA_XMLATTRIBS, false));
    EXPECT_EQ(static_cast<const QvxLRSpaceItem&>(rParent.GetItemSet().Get(EE_PARA_LRSPACE))
                  .GetTxtFirstLineOfst(),
              0);
    NumberingTransform aNothing(nullptr);
}

} // namespace
