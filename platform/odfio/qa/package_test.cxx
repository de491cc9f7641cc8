// Whole packages: what we write is read back by us and by python3-odf, unzip and xmllint; what
// python3-odf writes is read with its pages, shapes, text and styles; damaged packages give a
// clear error.

#include <odfio/package.hxx>
#include <odfio/services.hxx>

#include <storagekit/zipstorage.hxx>

#include <runcommand.hxx>

#include "odfiotest.hxx"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{

using odfiotest::packageStreams;
using odfiotest::PYTHON;
using odfiotest::readFile;
using odfiotest::TempDir;
using odfiotest::writeFile;

// Builds a paragraph with exactly one span; callers append further spans themselves. Level -1
// marks a paragraph outside a list, 0 the outermost list level and 1 a list nested in it.
odfio::TextParagraph para(std::string aText, int nLevel = -1, std::string aStyle = {},
                          std::string aSpanStyle = {})
{
    odfio::TextParagraph p;
    p.aStyle = std::move(aStyle);
    p.nListLevel = nLevel;
    p.aSpans.push_back({std::move(aText), std::move(aSpanStyle)});
    return p;
}

// The shared fixture: the round trip, the foreign tools and the damaged packages all start from
// it. The exact text expected from Python further down repeats its titles, texts and views, so a
// change here has to be made there too.
odfio::PresentationDocument sampleDocument()
{
    odfio::PresentationDocument d;
    // The angle brackets and the ampersand must be escaped in the XML and come back as plain
    // characters.
    d.aMeta.aTitle = "Quarterly <review> & plans";
    d.aMeta.aGenerator = "Quor/1.0";
    d.aSettings.push_back({"IsSummationOfParagraphs", "boolean", "true"});
    // Two views with different sets of entries, so entries must stay with their own view. Each
    // value is held as text beside its type name and is expected back letter for letter.
    d.aViews = {{{"ViewId", "string", "view1"},
                 {"PageKind", "short", "1"},
                 {"VisibleLayers", "base64Binary", "//8="},
                 {"IsLayerMode", "boolean", "false"}},
                {{"ViewId", "string", "view2"}, {"VisibleAreaWidth", "int", "28000"}}};
    // Lengths are in thousandths of a centimetre, so 28000 by 21000 is a page of 28 by 21 cm. PM1
    // serves the slides through the master, PM2 the master's notes page.
    d.aPageLayouts.push_back({"PM1", 28000, 21000, 0, 0, 0, 0, "landscape"});
    d.aPageLayouts.push_back({"PM2", 21000, 29700, 1000, 1000, 1000, 1000, "portrait"});
    d.aPresentationPageLayouts.push_back("AL1T0");
    d.aLayers = {"layout", "background", "backgroundobjects", "my own layer"};
    odfio::Style aTitle;
    aTitle.aFamily = "presentation";
    aTitle.aName = "Default-title";
    aTitle.aText.Set("fo:font-size", "44pt");
    aTitle.aText.Set("fo:font-weight", "bold");
    d.aStyles.push_back(aTitle);
    odfio::Style aGraphic;
    aGraphic.aFamily = "graphic";
    aGraphic.aName = "standard";
    aGraphic.aDisplayName = "Default";
    aGraphic.aGraphic.Set("draw:fill-color", "#99ccff");
    d.aStyles.push_back(aGraphic);
    odfio::Style aItalic;
    aItalic.aFamily = "text";
    aItalic.aName = "T1";
    aItalic.aText.Set("fo:font-style", "italic");
    aItalic.aText.Set("fo:color", "#ff0000");
    d.aAutoStyles.push_back(aItalic);
    odfio::MasterPage m;
    m.aName = "Default";
    m.aPageLayout = "PM1";
    // This shape is finished before it is pushed, because the master keeps a copy. The slides
    // below copy it again and clear the placeholder flag on their copy, which leaves the master's
    // shape as it was.
    odfio::Shape aMasterTitle;
    aMasterTitle.aPresentationClass = "title";
    aMasterTitle.bPlaceholder = true;
    aMasterTitle.nX = 1400;
    aMasterTitle.nY = 837;
    aMasterTitle.nWidth = 25199;
    aMasterTitle.nHeight = 3507;
    m.aShapes.push_back(aMasterTitle);
    m.aNotes.bPresent = true;
    m.aNotes.aPageLayout = "PM2";
    d.aMasterPages.push_back(m);
    for (int i = 1; i <= 2; ++i)
    {
        odfio::DrawPage p;
        // The space in the name matters: Python shows it encoded, while our own reader must give
        // it back as a space.
        p.aName = "Slide " + std::to_string(i);
        p.aMasterPage = "Default";
        p.aPresentationLayout = "AL1T0";
        // Refers by name to the footer declaration pushed after the loop.
        p.aUseFooter = "ftr1";
        odfio::Shape aTitleShape = aMasterTitle;
        aTitleShape.bPlaceholder = false;
        aTitleShape.aPresentationStyle = "Default-title";
        aTitleShape.aText.push_back(para("Title " + std::to_string(i)));
        p.aShapes.push_back(aTitleShape);
        odfio::Shape aBody;
        aBody.aPresentationClass = "outline";
        aBody.nX = 1400;
        aBody.nY = 4914;
        aBody.nWidth = 25199;
        aBody.nHeight = 13893;
        aBody.nCornerRadius = 350; // kept on its text box
        // XML text in this format collapses runs of white space, so the leading spaces, the double
        // space and the tab survive only if the writer turns them into elements of their own.
        aBody.aText.push_back(para("  two  spaces\tand a tab", 0));
        aBody.aText.push_back(para("second level", 1));
        // Has to stand before the next push, since back() means the second level paragraph only
        // until then. The page number in the id, body1p2 and body2p2, keeps it unique in the
        // document.
        aBody.aText.back().aId = "body" + std::to_string(i) + "p2"; // an effect's target
        // Level -1 after two list paragraphs makes the writer close the list first. The second
        // span carries a style and a line break inside its text, and both must survive.
        odfio::TextParagraph aMixed = para("plain ");
        aMixed.aSpans.push_back({"italic\nred", "T1"});
        aBody.aText.push_back(aMixed);
        p.aShapes.push_back(aBody);
        odfio::Shape aGroup;
        aGroup.eKind = odfio::ShapeKind::Group;
        odfio::Shape aRect;
        aRect.eKind = odfio::ShapeKind::Rectangle;
        aRect.aStyle = "standard";
        // Names the last entry of aLayers, so a layer beyond the usual ones is used as well as
        // declared.
        aRect.aLayer = "my own layer";
        aRect.nX = 100;
        aRect.nY = 200;
        aRect.nWidth = 3000;
        aRect.nHeight = 4000;
        // Copies the rectangle, so its fields must be set before this line; likewise the group is
        // pushed to the page only once its child is in.
        aGroup.aChildren.push_back(aRect);
        p.aShapes.push_back(aGroup);
        p.aNotes.bPresent = true;
        odfio::Shape aThumb;
        aThumb.eKind = odfio::ShapeKind::PageThumbnail;
        aThumb.aPresentationClass = "page";
        // Pages count from 1 here, so the thumbnail on the notes of the first slide points to page
        // 1.
        aThumb.nPageNumber = i;
        aThumb.nWidth = 14000;
        aThumb.nHeight = 10500;
        p.aNotes.aShapes.push_back(aThumb);
        d.aPages.push_back(p);
    }
    // The two declarations differ in kind, text, flag and last field, so a reader that mixes up
    // the kinds or drops the empty text is noticed.
    d.aDecls.push_back({odfio::HeaderFooterDecl::Footer, "ftr1", "Company confidential", true, {}});
    d.aDecls.push_back({odfio::HeaderFooterDecl::DateTime, "dtd1", "", false, "D1"});
    // The show runs backwards and names Slide 2 twice: order and repeats are part of the value, so
    // reading it into a set would lose data.
    d.aCustomShows.push_back({"Short", {"Slide 2", "Slide 1", "Slide 2"}});
    return d;
}

// Saves into an empty storage held in memory and returns the whole zip. The string is built from a
// range, not from a C string, because zip data contains zero bytes.
std::string packageBytes(const odfio::PresentationDocument& rDoc, bool bPretty = false)
{
    auto pStorage = QotZipStorage::CreateEmpty();
    odfio::WritePackage(rDoc, *pStorage, bPretty);
    const auto aBytes = pStorage->GetBytes();
    return {aBytes.begin(), aBytes.end()};
}

TEST(OdfPackage, WrittenPackageReadsBackTheSame)
{
    const odfio::PresentationDocument aDoc = sampleDocument();
    // Both layouts must give the same document, so white space added for indentation must not end
    // up in the text of a paragraph.
    for (bool bPretty : {false, true})
    {
        const std::string aBytes = packageBytes(aDoc, bPretty);
        const odfio::PresentationDocument aBack = odfio::ReadPackage(aBytes.data(), aBytes.size());
        // The parts are compared one by one first, so that a failure names the part that differs.
        EXPECT_EQ(aBack.aPages, aDoc.aPages) << bPretty;
        EXPECT_EQ(aBack.aMasterPages, aDoc.aMasterPages);
        EXPECT_EQ(aBack.aStyles, aDoc.aStyles);
        EXPECT_EQ(aBack.aAutoStyles, aDoc.aAutoStyles);
        EXPECT_EQ(aBack.aPageLayouts, aDoc.aPageLayouts);
        EXPECT_EQ(aBack.aPresentationPageLayouts, aDoc.aPresentationPageLayouts);
        EXPECT_EQ(aBack.aLayers, aDoc.aLayers);
        EXPECT_EQ(aBack.aDecls, aDoc.aDecls);
        EXPECT_EQ(aBack.aCustomShows, aDoc.aCustomShows);
        EXPECT_EQ(aBack.aSettings, aDoc.aSettings);
        EXPECT_EQ(aBack.aViews, aDoc.aViews);
        EXPECT_EQ(aBack.aMeta, aDoc.aMeta);
        // Catches a difference in whatever the equality operator covers beyond the parts listed
        // above.
        EXPECT_TRUE(aBack == aDoc);
        // Saves what was read, not the original. Sizes can be compared since zip timestamps have a
        // fixed width, but the contents are compared stream by stream because those timestamps may
        // differ.
        const std::string aAgain = packageBytes(aBack, bPretty);
        EXPECT_EQ(aAgain.size(), aBytes.size());
        EXPECT_EQ(packageStreams(aAgain), packageStreams(aBytes))
            << "save, load, save changed the package";
    }
}

// A reader and a writer can share the same mistake and still agree, so here programs that use none
// of our code judge the package.
TEST(OdfPackage, WrittenPackagePassesUnzipXmllintAndPythonOdf)
{
    TempDir aDir;
    const std::string aPath = aDir.file("out.odp");
    const std::string aBytes = packageBytes(sampleDocument());
    writeFile(aPath, aBytes);

    // mimetype first, stored, no extra field, right at the start of the file.
    ASSERT_GT(aBytes.size(), 38u + 47u);
    // Offsets follow the zip local header: 4 bytes of signature, the compression method at 8, the
    // length of the extra field at 28 and the name at 30. The name mimetype takes 8 bytes, so its
    // data starts at 30 + 8 = 38 and runs for the 47 characters of the media type.
    EXPECT_EQ(aBytes.substr(0, 4), std::string("PK\3\4"));
    EXPECT_EQ(aBytes[8], 0) << "mimetype is compressed";
    EXPECT_EQ(aBytes.substr(30, 8), "mimetype");
    // An extra field would sit between name and data and push the media type away from offset 38,
    // where file type detection looks for it.
    EXPECT_EQ(aBytes[28], 0) << "mimetype has an extra field";
    EXPECT_EQ(aBytes.substr(38, 47), odfio::PRESENTATION_MEDIA_TYPE);

    std::string aOut;
    ASSERT_EQ(quortest::run({"unzip", "-t", aPath}, &aOut), 0)
        << "unzip -t (install unzip): " << aOut;
    // Each stream is unpacked by unzip and then parsed on its own. The temporary file is
    // overwritten on each turn, and --nonet keeps xmllint from fetching anything over the network.
    for (const char* pStream :
         {"content.xml", "styles.xml", "meta.xml", "settings.xml", "META-INF/manifest.xml"})
    {
        std::string aXml;
        ASSERT_EQ(quortest::run({"unzip", "-p", aPath, pStream}, &aXml), 0) << pStream;
        const std::string aStreamPath = aDir.file("stream.xml");
        writeFile(aStreamPath, aXml);
        EXPECT_EQ(quortest::run({"xmllint", "--noout", "--nonet", aStreamPath}, &aOut), 0)
            << pStream << " (install libxml2-utils): " << aOut;
    }

    // Lists zip entries that the manifest does not name, leaving out mimetype and the manifest
    // itself, then prints what the library sees. The frame count is 2 for each slide, title and
    // outline: the rectangle in the group and the thumbnail in the notes are not frames.
    const char* pScript = R"(
import sys, zipfile
from odf.opendocument import load
from odf import draw, text, teletype, presentation
from odf.namespaces import PRESENTATIONNS
z = zipfile.ZipFile(sys.argv[1])
manifest = z.read('META-INF/manifest.xml').decode()
missing = [n for n in z.namelist() if n not in ('mimetype', 'META-INF/manifest.xml') and ('full-path="%s"' % n) not in manifest]
print('unlisted', missing)
doc = load(sys.argv[1])
print(doc.mimetype)
for page in doc.getElementsByType(draw.Page):
    frames = page.getElementsByType(draw.Frame)
    texts = [teletype.extractText(p) for f in frames for p in f.getElementsByType(text.P)]
    print(page.attributes[(draw.DRAWNS, 'name')], page.attributes[(draw.DRAWNS, 'master-page-name')], len(frames), '|'.join(texts))
print('title', doc.meta.getElementsByType(__import__('odf.dc', fromlist=['Title']).Title)[0])
print('shows', [s.getAttribute('name') for s in doc.getElementsByType(presentation.Show)])
from odf import config
for views in doc.settings.getElementsByType(config.ConfigItemMapIndexed):
    for entry in views.getElementsByType(config.ConfigItemMapEntry):
        print(views.getAttribute('name'), ' '.join('%s:%s=%s' % (i.getAttribute('name'), i.getAttribute('type'), teletype.extractText(i)) for i in entry.getElementsByType(config.ConfigItem)))
)";
    // With -c, Python puts the first argument after the script in sys.argv[1], so the path must
    // follow the script directly.
    const int nRc = quortest::run({PYTHON, "-c", pScript, aPath}, &aOut);
    ASSERT_EQ(nRc, 0) << "python3-odf could not read the package (install python3-odf): " << aOut;
    // python3-odf hands page names back in its style-name encoding (" " as "_20_").
    EXPECT_EQ(aOut, "unlisted []\n"
                    "application/vnd.oasis.opendocument.presentation\n"
                    "Slide_20_1 Default 2 Title 1|  two  spaces\tand a tab|second level|plain "
                    "italic\nred\n"
                    "Slide_20_2 Default 2 Title 2|  two  spaces\tand a tab|second level|plain "
                    "italic\nred\n"
                    "title Quarterly <review> & plans\n"
                    "shows ['Short']\n"
                    "Views ViewId:string=view1 PageKind:short=1 VisibleLayers:base64Binary=//8= "
                    "IsLayerMode:boolean=false\n"
                    "Views ViewId:string=view2 VisibleAreaWidth:int=28000\n");
}

// The opposite direction: the input comes from a foreign writer, so the reader cannot lean on
// habits of our own writer, such as lengths written only in centimetres.
TEST(OdfPackage, ReadsWhatPythonOdfWrote)
{
    TempDir aDir;
    const std::string aPath = aDir.file("peer.odp");
    // The script mixes cm, mm and inches, puts a doubled space into plain text and nests a list in
    // an item that has no paragraph of its own. The checks below depend on these details.
    const char* pScript = R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import Style, MasterPage, PageLayout, PageLayoutProperties, TextProperties, GraphicProperties, ParagraphProperties
from odf.text import P, Span, List, ListItem, S, Tab
from odf.draw import Page, Frame, TextBox, Rect, G
doc = OpenDocumentPresentation()
pl = PageLayout(name="PM1")
pl.addElement(PageLayoutProperties(pagewidth="25.4cm", pageheight="190.5mm", printorientation="landscape", margintop="1in", marginleft="0cm", marginright="0cm", marginbottom="0cm"))
doc.automaticstyles.addElement(pl)
mp = MasterPage(name="Blue", pagelayoutname=pl)
doc.masterstyles.addElement(mp)
title = Style(name="Blue-title", family="presentation")
title.addElement(TextProperties(fontsize="40pt", fontweight="bold", color="#000080"))
doc.styles.addElement(title)
box = Style(name="gr1", family="graphic")
box.addElement(GraphicProperties(fill="solid", fillcolor="#ffcc00", stroke="none"))
doc.automaticstyles.addElement(box)
red = Style(name="T1", family="text")
red.addElement(TextProperties(fontstyle="italic", color="#ff0000"))
doc.automaticstyles.addElement(red)
centre = Style(name="P1", family="paragraph")
centre.addElement(ParagraphProperties(textalign="center", marginleft="1cm"))
doc.automaticstyles.addElement(centre)
for n in range(1, 4):
    page = Page(name="page%d" % n, masterpagename=mp)
    doc.presentation.addElement(page)
    f = Frame(width="20cm", height="3cm", x="2cm", y="1cm", attributes={'class': 'title'})
    f.setAttrNS("urn:oasis:names:tc:opendocument:xmlns:presentation:1.0", "style-name", "Blue-title")
    page.addElement(f)
    tb = TextBox(); f.addElement(tb)
    p = P(stylename=centre, text="Slide  %d " % n); p.addElement(Span(stylename=red, text="red")); tb.addElement(p)
    f2 = Frame(width="20cm", height="10cm", x="2cm", y="5cm", attributes={'class': 'outline'})
    page.addElement(f2)
    tb2 = TextBox(); f2.addElement(tb2)
    lst = List(); tb2.addElement(lst)
    li = ListItem(); lst.addElement(li); li.addElement(P(text="point one"))
    li2 = ListItem(); lst.addElement(li2); inner = List(); li2.addElement(inner)
    li3 = ListItem(); inner.addElement(li3)
    q = P(text="a"); q.addElement(S(c=3)); q.addText("b"); q.addElement(Tab()); q.addText("c"); li3.addElement(q)
    g = G(); page.addElement(g)
    g.addElement(Rect(stylename=box, width="1in", height="2cm", x="0cm", y="0cm"))
doc.save(sys.argv[1])
)";
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", pScript, aPath}, &aOut), 0)
        << "python3-odf could not write the fixture (install python3-odf): " << aOut;
    const std::string aBytes = readFile(aPath);
    const odfio::PresentationDocument d = odfio::ReadPackage(aBytes.data(), aBytes.size());
    ASSERT_EQ(d.aPages.size(), 3u);
    ASSERT_EQ(d.aPageLayouts.size(), 1u);
    // 25.4cm becomes 25.4 * 1000 = 25400, 190.5mm becomes 190.5 * 100 = 19050, and the top margin
    // of 1in becomes 2540.
    EXPECT_EQ(d.aPageLayouts[0].nWidth, 25400);
    EXPECT_EQ(d.aPageLayouts[0].nHeight, 19050);
    EXPECT_EQ(d.aPageLayouts[0].nTop, 2540);
    ASSERT_EQ(d.aMasterPages.size(), 1u);
    EXPECT_EQ(d.aMasterPages[0].aName, "Blue");
    EXPECT_EQ(d.aMasterPages[0].aPageLayout, "PM1");
    // The script numbers its pages from 1, so index 2 is page3; the size check above has to stop
    // the test before this access.
    const odfio::DrawPage& p = d.aPages[2];
    EXPECT_EQ(p.aName, "page3");
    EXPECT_EQ(p.aMasterPage, "Blue");
    ASSERT_EQ(p.aShapes.size(), 3u);
    const odfio::Shape& t = p.aShapes[0];
    EXPECT_EQ(t.aPresentationClass, "title");
    EXPECT_EQ(t.aPresentationStyle, "Blue-title");
    EXPECT_EQ(t.nX, 2000);
    EXPECT_EQ(t.nY, 1000);
    EXPECT_EQ(t.nWidth, 20000);
    ASSERT_EQ(t.aText.size(), 1u);
    EXPECT_EQ(t.aText[0].aStyle, "P1");
    // The doubled space of "Slide  3 " was written as raw text and collapses to one. The space at
    // its end stays, because more text follows in the next span.
    const std::vector<odfio::TextSpan> aSpans = {{"Slide 3 ", ""}, {"red", "T1"}};
    EXPECT_EQ(t.aText[0].aSpans, aSpans);
    const odfio::Shape& o = p.aShapes[1];
    // Two paragraphs from three list items: the item that holds only the inner list adds none, but
    // it raises the paragraph inside to level 1.
    ASSERT_EQ(o.aText.size(), 2u);
    EXPECT_EQ(o.aText[0].nListLevel, 0);
    EXPECT_EQ(o.aText[0].aSpans[0].aText, "point one");
    EXPECT_EQ(o.aText[1].nListLevel, 1);
    // Here the three spaces come from an element with a count of 3, so unlike raw spaces they are
    // not collapsed.
    EXPECT_EQ(o.aText[1].aSpans[0].aText, "a   b\tc");
    ASSERT_EQ(p.aShapes[2].eKind, odfio::ShapeKind::Group);
    ASSERT_EQ(p.aShapes[2].aChildren.size(), 1u);
    EXPECT_EQ(p.aShapes[2].aChildren[0].eKind, odfio::ShapeKind::Rectangle);
    EXPECT_EQ(p.aShapes[2].aChildren[0].nWidth, 2540);
    EXPECT_EQ(p.aShapes[2].aChildren[0].aStyle, "gr1");

    // Looks by name alone and returns the first match as a copy. An unknown name gives an empty
    // style, so a missing style shows up as a failed comparison and not as a crash.
    auto findStyle = [](const std::vector<odfio::Style>& r, const std::string& rName)
    {
        for (const odfio::Style& s : r)
            if (s.aName == rName)
                return s;
        return odfio::Style();
    };
    // The title style was added to the common styles and the other three to the automatic ones, so
    // each must be looked up in its own list. Properties are also kept apart by graphic, paragraph
    // and text.
    const odfio::Style aTitle = findStyle(d.aStyles, "Blue-title");
    EXPECT_EQ(aTitle.aFamily, "presentation");
    EXPECT_EQ(aTitle.aText.Get("fo:font-size"), "40pt");
    EXPECT_EQ(aTitle.aText.Get("fo:color"), "#000080");
    EXPECT_EQ(findStyle(d.aAutoStyles, "gr1").aGraphic.Get("draw:fill-color"), "#ffcc00");
    EXPECT_EQ(findStyle(d.aAutoStyles, "P1").aParagraph.Get("fo:text-align"), "center");
    EXPECT_EQ(findStyle(d.aAutoStyles, "T1").aText.Get("fo:font-style"), "italic");
}

// A package of our own with one stream replaced.
std::string withStream(const std::string& rName, const std::string& rData,
                       const char* pMediaType = odfio::PRESENTATION_MEDIA_TYPE)
{
    // Starts from a good package, so the change asked for is the only difference and a read error
    // can be put down to it.
    const std::string aGood = packageBytes(sampleDocument());
    auto pStorage =
        QotZipStorage::CreateFromBytes(aGood.data(), aGood.size(), QotElementMode::READWRITE);
    pStorage->SetMediaType(rtl::OUString::createFromAscii(pMediaType));
    // An empty name leaves the streams alone, for the case where only the media type changes.
    if (!rName.empty())
    {
        // TRUNCATE drops the old content first; without it, the end of a longer old stream could
        // remain behind shorter new data.
        QotZipStream* p =
            pStorage->OpenStreamElement(rtl::OUString::createFromAscii(rName.c_str()),
                                        QotElementMode::READWRITE | QotElementMode::TRUNCATE);
        p->Write(rData.data(), rData.size());
    }
    const auto aBytes = pStorage->GetBytes();
    return {aBytes.begin(), aBytes.end()};
}

TEST(OdfPackage, DamagedPackagesGiveAClearError)
{
    const std::string aGood = packageBytes(sampleDocument());
    std::string aBadDirectory = aGood;
    // This signature opens an entry of the zip's central directory. Searching from the back finds
    // the last entry, and offset 3 is the final signature byte, so only that entry stops being
    // recognisable.
    const std::size_t nDir = aBadDirectory.rfind("PK\1\2");
    aBadDirectory[nDir + 3] = 'X';
    // The record that closes a zip has at least 22 bytes, so with 10 cut off it can no longer be
    // complete.
    std::string aNoEnd = aGood.substr(0, aGood.size() - 10);
    // Entity b expands to three times a, just 12 letters. The size is harmless, so the refusal
    // must come from the declaration itself and not from a limit on expansion.
    const std::string aLaughs =
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:"
        "1.0\">&b;</office:document-content>";
    // The right root element with its namespace, left open, so the reader gets past the root check
    // and meets the broken markup after it.
    const std::string OPEN_CONTENT = "<office:document-content xmlns:office=\"urn:oasis:names:"
                                     "tc:opendocument:xmlns:office:1.0\">";
    const std::string OPEN_STYLES = "<office:document-styles xmlns:office=\"urn:oasis:names:tc:"
                                    "opendocument:xmlns:office:1.0\">";
    struct Case
    {
        const char* pName;
        std::string aBytes;
        // Only a piece of the message is compared, so the rest of the wording can change without
        // breaking the test.
        const char* pMessagePart;
    };
    // The replaced streams are one line long, which is why the two malformed ones expect "(1,"
    // after the stream name; whatever follows the comma is left open. The last case is well formed
    // XML and fails only for its root element.
    const Case CASES[] = {
        {"no zip at all", "just some text", "damaged package"},
        {"bad zip directory", aBadDirectory, "damaged package"},
        {"cut off", aNoEnd, "damaged package"},
        {"wrong media type", withStream("", "", "application/vnd.oasis.opendocument.text"),
         "media type 'application/vnd.oasis.opendocument.text'"},
        {"content not well formed", withStream("content.xml", OPEN_CONTENT + "<a>"),
         "content.xml (1,"},
        {"styles not well formed", withStream("styles.xml", OPEN_STYLES + "<a></b>"),
         "styles.xml (1,"},
        {"entity expansion", withStream("content.xml", aLaughs), "document type declarations"},
        {"wrong root", withStream("content.xml", "<x/>"), "not an OpenDocument stream"},
    };
    for (const Case& c : CASES)
    {
        try
        {
            odfio::ReadPackage(c.aBytes.data(), c.aBytes.size());
            // ADD_FAILURE records the failure and lets the loop go on, so one package that is
            // wrongly read does not hide the cases after it. An exception of another type is not
            // caught here and fails the test.
            ADD_FAILURE() << c.pName << ": read";
        }
        catch (const odfio::PackageReadError& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.pMessagePart), std::string::npos)
                << c.pName << ": " << e.what();
        }
    }
}

TEST(OdfPackage, ZipBombStopsAtTheLimit)
{
    TempDir aDir;
    const std::string aPath = aDir.file("bomb.odp");
    // 300 MiB of spaces inside content.xml compress to well under a megabyte.
    const char* pScript = R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED)
z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.presentation')
with z.open('content.xml', 'w', force_zip64=True) as f:
    f.write(b'<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0">')
    block = b' ' * (1 << 20)
    for i in range(300):
        f.write(block)
    f.write(b'</office:document-content>')
z.close()
)";
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", pScript, aPath}, &aOut), 0) << aOut;
    const std::string aBytes = readFile(aPath);
    // Checks the fixture: it must be below 2 MiB, or it would not show that a small file can
    // unpack to 300 MiB.
    ASSERT_LT(aBytes.size(), 2u << 20);
    try
    {
        odfio::ReadPackage(aBytes.data(), aBytes.size());
        FAIL() << "the bomb was read";
    }
    catch (const odfio::PackageReadError& e)
    {
        // The reader has to report the excess through its usual error type, with the same words as
        // for a broken zip, and not run out of memory or return a document.
        EXPECT_NE(std::string(e.what()).find("damaged package"), std::string::npos) << e.what();
    }
}

TEST(OdfPackage, LengthsInEveryUnit)
{
    struct Case
    {
        const char* pText;
        bool bOk;
        std::int32_t nValue;
    };
    // Results are whole thousandths of a centimetre: 72pt is one inch and gives 2540, and 1pc is a
    // sixth of that, 423.33, which becomes 423. Refused are a number without a unit, a unit
    // without a number, a value too large for 32 bits and one that is not a number.
    const Case CASES[] = {
        {"2.54cm", true, 2540}, {"10mm", true, 1000}, {"1in", true, 2540}, {"72pt", true, 2540},
        {"-0.5cm", true, -500}, {"1pc", true, 423},   {"12", false, 0},    {"cm", false, 0},
        {"1e300cm", false, 0},  {"nancm", false, 0},
    };
    for (const Case& c : CASES)
    {
        std::int32_t n = 0;
        EXPECT_EQ(odfio::ParseLength(c.pText, n), c.bOk) << c.pText;
        // The value is checked only after success; what a refused text leaves in n is not laid
        // down here.
        if (c.bOk)
        {
            EXPECT_EQ(n, c.nValue) << c.pText;
        }
    }
    // The output has three decimals, one for each digit of the unit, so nothing is rounded. For -1
    // the whole part is 0, and the minus sign must still be written: -0.001cm.
    const std::pair<std::int32_t, const char*> WRITTEN[] = {
        {0, "0.000cm"},    {1, "0.001cm"},      {-1, "-0.001cm"},        {999, "0.999cm"},
        {1000, "1.000cm"}, {28000, "28.000cm"}, {-123456, "-123.456cm"}, {-2540, "-2.540cm"}};
    for (const auto& [n, pText] : WRITTEN)
    {
        EXPECT_EQ(odfio::FormatLength(n), pText);
        // 7 is not among the values tested, so a parser that reports success without setting its
        // result is caught, even for 0.
        std::int32_t nBack = 7;
        ASSERT_TRUE(odfio::ParseLength(odfio::FormatLength(n), nBack)) << n;
        EXPECT_EQ(nBack, n);
    }
}

// The id joins the leading digits of the version to the build number with a dollar sign. In the
// second text it takes 680 from 680m3, the part that carries the build, and not 645 from the
// earlier one.
TEST(OdfPackage, BuildIdFromTheGenerator)
{
    EXPECT_EQ(odfio::BuildIdFromGenerator("Brevant/680$Build-9316"), "680$9316");
    EXPECT_EQ(odfio::BuildIdFromGenerator("QuorOffice/645m1$Linux Quor_project/"
                                          "680m3$Build-9400"),
              "680$9400");
    // Without a build number, or with a build but no version before it, the result is an empty
    // string and not half an id.
    EXPECT_EQ(odfio::BuildIdFromGenerator("odfpy/1.4.2"), "");
    EXPECT_EQ(odfio::BuildIdFromGenerator("X/$Build-1"), "");
}

} // namespace
