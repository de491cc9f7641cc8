// The HTML export: options and file names, the inline tags of text, the pages of the plain,
// frames and kiosk modes read back by python3's HTML parser (every tag closed, every link and
// image naming a file that was written) and by xmllint, slide images read by ImageMagick, and
// the export through the document shell by filter name.

#include <docmodel/anminfo.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <filter/html/buttonsets.hxx>
#include <filter/html/htmlex.hxx>
#include <module/qdmod.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/svapp.hxx>
#include <guikit/winrender.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <osl/file.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <storagekit/zipstorage.hxx>

#include <runcommand.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{
namespace beans = com::tav::quor::beans;
using qd::HtmlExport;
using rtl::OUString;

OUString u(const std::string& r)
{
    return OUString::fromUtf8(r);
}

// The UTF-8 temporary dies at the end of the statement, so the text is copied into a std::string
// of its own and not returned as a view.
std::string s(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

// Binary mode keeps CR LF pairs as they are on disk, which the checks on line ends depend on. A
// file that cannot be opened reads as an empty string, so a test that expects an empty file has to
// check for its existence as well.
std::string readFile(const std::string& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    std::ostringstream aOut;
    aOut << aIn.rdbuf();
    return aOut.str();
}

beans::PropertyValue prop(const char* pName, const com::tav::quor::orv::Any& rValue)
{
    beans::PropertyValue v;
    v.Name = OUString::createFromAscii(pName);
    v.Value = rValue;
    return v;
}

// Gives a braced list of prop() results the type the exporter's constructor takes. An empty list
// leaves all options at their defaults.
HtmlExport::FilterData data(std::initializer_list<beans::PropertyValue> aList)
{
    return HtmlExport::FilterData(aList);
}

// Every page of the folder through python3's HTML parser: elements that need closing are
// closed in order, links and sources that are files exist, image maps are defined. Prints one
// line per fault, nothing when the pages are sound.
const char CHECK_PAGES[] = R"PY(
import html.parser, os, sys
try:
    import html5lib
except ImportError:
    print("html5lib is needed to read the pages (install python3-html5lib)")
    sys.exit(1)
VOID = {"meta", "img", "br", "area", "frame", "embed", "link", "input", "hr"}
folder = sys.argv[1]
# html5lib faults a test expects, as "code:tag".
allowed = set(sys.argv[2:])
faults = []
class Page(html.parser.HTMLParser):
    def __init__(self, name):
        super().__init__(convert_charrefs=True)
        self.name, self.stack, self.maps, self.usemaps = name, [], set(), set()
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag not in VOID:
            self.stack.append(tag)
        if tag == "map":
            self.maps.add(a.get("name"))
        if "usemap" in a:
            self.usemaps.add(a["usemap"].lstrip("#"))
        for key in ("href", "src"):
            v = a.get(key)
            if v is None or ":" in v:
                continue
            if not os.path.exists(os.path.join(folder, v)):
                faults.append("%s: %s=%r names no file" % (self.name, key, v))
    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1] != tag:
            faults.append("%s: </%s> closes %r" % (self.name, tag, self.stack[-1:]))
        else:
            self.stack.pop()
for name in sorted(os.listdir(folder)):
    if not name.endswith(".html"):
        continue
    p = Page(name)
    p.feed(open(os.path.join(folder, name), encoding="utf-8").read())
    p.close()
    if p.stack:
        faults.append("%s: left open %r" % (name, p.stack))
    for m in p.usemaps - p.maps:
        faults.append("%s: no map %r" % (name, m))
    # What a browser's parser makes of the page: html5lib, which follows the HTML standard.
    parser = html5lib.HTMLParser()
    parser.parse(open(os.path.join(folder, name), "rb").read(), transport_encoding="utf-8")
    for pos, code, data in parser.errors:
        # The pages are HTML 4 with its doctype, which html5lib calls unknown.
        if code == "unknown-doctype" or "%s:%s" % (code, data.get("name", "")) in allowed:
            continue
        faults.append("%s: html5lib %s at %s %r" % (name, code, pos, data))
for f in faults:
    print(f)
)PY";

// Links of one page as python3's parser reads them (entities resolved).
const char LINKS_OF[] = R"PY(
import html.parser, sys
class P(html.parser.HTMLParser):
    def handle_starttag(self, tag, attrs):
        for k, v in attrs:
            if k == "href":
                print(v)
P().feed(open(sys.argv[1], encoding="utf-8").read())
)PY";

// Gives each test a fresh application state, a temporary folder and a set of export services. A
// test builds a document, adjusts maServices if it needs to, and constructs an HtmlExport. The
// constructor does the whole export, so the services must be set before it, and the files can be
// read as soon as it returns.
struct HtmlExportTest : ::testing::Test
{
    // Runs once for the suite and not per test, as the resource directory is the same for them
    // all.
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(u(office::programDirectory() + "/resource"));
    }
    // The application is reset before the module object is made, so that nothing left by an
    // earlier test reaches the new module.
    void SetUp() override
    {
        Application::ImplResetForTest();
        qd::InitModuleObject();
        mpTempDir = std::make_unique<quortest::TempDir>("qd-htmlexport");
        maDir = mpTempDir->path().string();
        // The slide images are stand-ins here, so that pages are checked apart from painting.
        maServices.aSlideImageWriter = [this](const QdPage&, int nWidth, int nHeight,
                                              qd::HtmlImageFormat, sal_Int16 nQuality,
                                              const OUString& rPath, OUString&)
        {
            // Noted as width, height and quality, for example "640x320 q-1", where -1 is a quality
            // that was not set. The format is not recorded.
            maImageCalls.push_back(std::to_string(nWidth) + "x" + std::to_string(nHeight) + " q" +
                                   std::to_string(nQuality));
            // The file must really exist, because the page check looks up the source of each image
            // on disk. Its fixed content also lets a test tell a newly written image from one that
            // was there before.
            std::ofstream(s(rPath)) << "image";
            return true;
        };
    }
    // Undoes SetUp in reverse order. The documents and exports of a test are locals of its body
    // and are gone by now, so the module object outlives them.
    void TearDown() override
    {
        mpTempDir.reset();
        qd::ExitModuleObject();
        Application::ImplResetForTest();
    }

    // Fills a presentation object from pairs of text and outline depth. Depth 0 and up are list
    // levels, -1 stands outside any list. The mode says whether the text is a title, an outline or
    // plain text.
    static void setText(QdrObject& rObj, const std::vector<std::pair<std::string, sal_Int16>>& r,
                        sal_uInt16 nMode)
    {
        // aEdit and aData run in parallel: entry n of aData holds the depth of paragraph n. The
        // loop adds one to each per pair, and a change that skips one of them would shift the
        // depths against the texts.
        EditTextObject aEdit;
        std::vector<ParagraphData> aData;
        for (const auto& [aText, nDepth] : r)
        {
            aEdit.paras().emplace_back().aText = u(aText);
            ParagraphData d;
            d.nDepth = nDepth;
            aData.push_back(d);
        }
        rObj.NbcSetOutlinerParaObject(new OutlinerParaObject(aEdit, aData, nMode));
        // The object now holds real text, so its mark as an empty placeholder has to go as well.
        rObj.SetEmptyPresObj(false);
    }

    // Slides with titles, outlines and notes; the second slide is excluded from the show.
    static void buildSample(QdDrawDocument& rDoc, int nSlides = 3)
    {
        // The document's own start-up comes first: it creates the first pages, which the calls
        // below fetch by index.
        rDoc.CompleteNewOrLoad(NEW_DOC);
        rDoc.CreateFirstPages();
        rDoc.StopWorkStartupDelay();
        // The layout provides the title and outline objects. The loop below dereferences both
        // without a check, so a layout that lacks either would crash the tests.
        rDoc.GetQdPage(0, PK_STANDARD)->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, true);
        // The argument is the index of the slide before the new one: with three slides the calls
        // pass 0 and then 1.
        for (int i = 1; i < nSlides; ++i)
            rDoc.InsertNewSlide(sal_uInt16(i - 1));
        for (int i = 0; i < nSlides; ++i)
        {
            // The angle brackets in the titles are deliberate: they show up in the pages as
            // entities if the export escapes them, and break the tags if it does not.
            QdPage* p = rDoc.GetQdPage(sal_uInt16(i), PK_STANDARD);
            setText(*p->GetPresObj(PRESOBJ_TITLE), {{"Title <" + std::to_string(i + 1) + ">", -1}},
                    OUTLINERMODE_TITLEOBJECT);
            // The depths 0, 1, 0 make a list with one nested list inside, so that both going down
            // a level and coming back up are covered.
            setText(*p->GetPresObj(PRESOBJ_OUTLINE), {{"Point A", 0}, {"Sub", 1}, {"Point B", 0}},
                    OUTLINERMODE_OUTLINEOBJECT);
            // Unlike the title and outline, the notes page and its text object may be missing, and
            // the slide then simply has no notes.
            if (QdPage* pNotes = rDoc.GetQdPage(sal_uInt16(i), PK_NOTES))
                if (QdrObject* pNote = pNotes->GetPresObj(PRESOBJ_NOTES))
                    setText(*pNote, {{"Say " + std::to_string(i + 1), 0}}, OUTLINERMODE_TEXTOBJECT);
        }
        // A document of one slide keeps it visible. With the default three, an export has three
        // pages as long as hidden slides are included and two when they are left out.
        if (nSlides > 1)
            rDoc.GetQdPage(1, PK_STANDARD)->SetExcluded(true);
    }

    // Turns a name within the temporary folder into the file URL the exporter expects. The file
    // need not exist yet, and the name may include a subfolder, as in "plain/talk.html".
    OUString target(const char* pName = "talk.html") const
    {
        OUString aURL;
        osl::FileBase::getFileURLFromSystemPath(u(maDir + "/" + pName), aURL);
        return aURL;
    }

    // Runs the page script over the temporary folder and returns what it printed. The verdict is
    // this text and not the exit status, so tests compare it with an empty string. A missing
    // html5lib shows up the same way, through the script's message. Entries of rAllowed have the
    // form "unexpected-end-tag:p".
    std::string checkPages(const std::vector<std::string>& rAllowed = {}) const
    {
        std::vector<std::string> aArgs{"/usr/bin/python3", "-c", CHECK_PAGES, maDir};
        aArgs.insert(aArgs.end(), rAllowed.begin(), rAllowed.end());
        std::string aOut;
        quortest::run(aArgs, &aOut);
        return aOut;
    }

    std::string page(const std::string& rName) const { return readFile(maDir + "/" + rName); }

    // Held by pointer so that SetUp and TearDown decide when the folder comes and goes, and not
    // the fixture's constructor and destructor.
    std::unique_ptr<quortest::TempDir> mpTempDir;
    std::string maDir;
    // Shared by all exports of one test, so a change made for one of them also holds for those
    // that follow.
    qd::HtmlExportServices maServices;
    std::vector<std::string> maImageCalls;
};

// Each Change call returns the tags that lead from the current state to the new one, or nothing if
// the state stays. The nesting order is fixed, so changing an outer attribute first closes the
// inner tags and then opens them again.
TEST(HtmlTextState, TagsOpenAndCloseOnChange)
{
    // The argument is the default colour, here 0, against which ChangeColor compares below.
    qd::HtmlTextState a(0);
    EXPECT_EQ(s(a.ChangeBold(true)), "<b>");
    EXPECT_EQ(s(a.ChangeBold(true)), "");
    // Italic was never on, so turning it off must not produce a stray end tag.
    EXPECT_EQ(s(a.ChangeItalic(false)), "");
    // Strike-through goes outside bold, colour outside both, the link outermost.
    EXPECT_EQ(s(a.ChangeStrike(true)), "</b><strike><b>");
    EXPECT_EQ(s(a.ChangeColor(0)), ""); // the default colour needs no tag
    // Strike and bold are open at this point. Both are closed, bold first, the font tag is opened,
    // and both are opened again inside it.
    EXPECT_EQ(s(a.ChangeColor(0xFF8000)), "</b></strike><font color=\"#FF8000\"><strike><b>");
    EXPECT_EQ(s(a.ChangeColor(0xFF8000)), "");
    // Going from one colour to another closes the old font tag too, so font tags do not pile up
    // inside each other.
    EXPECT_EQ(s(a.ChangeColor(0x0000FF)),
              "</b></strike></font><font color=\"#0000FF\"><strike><b>");
    // The address is an attribute value, so its ampersand and its quotes become entities. A bare
    // quote would end the attribute early.
    EXPECT_EQ(s(a.ChangeLink(u("a.html?x=1&y=\"2\""), u("_top"))),
              "</b></strike></font><a href=\"a.html?x=1&amp;y=&quot;2&quot;\" "
              "target=\"_top\"><font color=\"#0000FF\"><strike><b>");
    // Closes the four open tags from the innermost outwards and resets the state, which is why the
    // second call has nothing left to close.
    EXPECT_EQ(s(a.CloseAll()), "</b></strike></font></a>");
    EXPECT_EQ(s(a.CloseAll()), "");
    // The top byte is dropped: of 0xFFFFFFFF the low 24 bits remain, giving six hex digits.
    EXPECT_EQ(s(HtmlExport::ColorToHex(0xFFFFFFFF)), "#FFFFFF");
    // A size of -1 is left out of the tag while the height of 20 is written. The alt attribute
    // appears even when its text is empty.
    EXPECT_EQ(s(HtmlExport::ImageTag(u("x.png"), OUString(), -1, 20)),
              "<img src=\"x.png\" border=0 alt=\"\" height=20>");
    // A line break turns into a br tag, and the control character at the end is dropped.
    EXPECT_EQ(s(HtmlExport::EscapeText(u("a<b & \"c\"\nd\x01"))),
              "a&lt;b &amp; &quot;c&quot;<br>d");
}

TEST_F(HtmlExportTest, ParagraphsAndListsBecomeInlineTagsAndNestedLists)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    buildSample(aDoc, 1);
    // "plain " then "both" bold and underlined, then a link field.
    EditTextObject aEdit;
    // Attribute ranges are start and exclusive end. "plain " takes positions 0 to 5, "both" takes
    // 6 to 9 and so has the range 6, 10, and the single character \x01 at position 10 is the one
    // the field covers, with the range 10, 11.
    EEParaData& rPara = aEdit.paras().emplace_back();
    rPara.aText = u("plain both\x01");
    rPara.aCharAttribs.push_back(
        {std::make_shared<QvxWeightItem>(WEIGHT_BOLD, EE_CHAR_WEIGHT), 6, 10});
    rPara.aCharAttribs.push_back(
        {std::make_shared<QvxUnderlineItem>(UNDERLINE_SINGLE, EE_CHAR_UNDERLINE), 6, 10});
    rPara.aCharAttribs.push_back(
        {std::make_shared<QvxFieldItem>(QvxURLField(u("http://x.test/?a=1&b=2"), u("site"))), 10,
         11});
    aEdit.paras().emplace_back(); // empty: no list item
    OutlinerParaObject aText(aEdit);
    // The exporter is built here for its text conversion methods, and whether the export itself
    // succeeded is not looked at. The mode 99 is one that no page test uses.
    HtmlExport aExport(target(),
                       data({prop("PublishMode", com::tav::quor::orv::Any(sal_Int32(99)))}), aDoc,
                       maServices);
    // The field's character is replaced by a link with the field's text "site". Underline stands
    // outside bold, and both end before the link begins.
    EXPECT_EQ(s(aExport.ParagraphToHtml(aText, 0)),
              "plain <u><b>both</b></u><a href=\"http://x.test/?a=1&amp;b=2\">site</a>");
    // An empty paragraph yields an empty string and not an empty pair of tags.
    EXPECT_EQ(s(aExport.ParagraphToHtml(aText, 1)), "");

    EditTextObject aList;
    std::vector<ParagraphData> aDepths;
    // The first element spells out std::pair and so fixes the type of the list. The other braces
    // are converted to that type.
    for (auto [pText, nDepth] : {std::pair{"a", 0}, {"b", 1}, {"c", 1}, {"d", 0}})
    {
        aList.paras().emplace_back().aText = u(pText);
        ParagraphData d;
        d.nDepth = sal_Int16(nDepth);
        aDepths.push_back(d);
    }
    // The depths run 0, 1, 1, 0. Going from a to b opens an inner list, c stays in it, going to d
    // closes it, and the end of the text closes the outer one.
    OutlinerParaObject aOutline(aList, aDepths, OUTLINERMODE_OUTLINEOBJECT);
    const char* const LI = "<li style=\"direction:ltr;\">";
    // The inner list begins after the end tag of item a, so it stands beside that item in the
    // outer list and not inside it.
    EXPECT_EQ(s(aExport.TextBodyToHtml(aOutline, false)),
              std::string("<ul>") + LI + "a</li>\r\n<ul>" + LI + "b</li>\r\n" + LI +
                  "c</li>\r\n</ul>" + LI + "d</li>\r\n</ul>");
    // A headline paragraph outside any list is a styled heading.
    EditTextObject aHead;
    aHead.paras().emplace_back().aText = u("Top");
    ParagraphData d;
    // The depth of -1 keeps the paragraph out of any list. Together with the true passed to
    // TextBodyToHtml it gives the heading instead of a list item.
    d.nDepth = -1;
    OutlinerParaObject aTitle(aHead, {d}, OUTLINERMODE_TITLEOBJECT);
    EXPECT_EQ(s(aExport.TextBodyToHtml(aTitle, true)), "<h2 style=\"direction:ltr;\">Top</h2>\r\n");
}

TEST_F(HtmlExportTest, OptionsAndFileNames)
{
    // One row of the table: the options that go in and the values the exporter must report for the
    // three sample slides. Members are filled by position, so a new one has to be added to all
    // rows at the matching place.
    struct Case
    {
        const char* pWhat;
        DocumentType eType;
        HtmlExport::FilterData aData;
        bool bExcludeAll;
        bool bNotes, bContents;
        int nPages;
        sal_Int16 nQuality;
        // Null when no slide is exported and there is no first page to name.
        const char* pFirstPage;
        const char* pFrameset;
    };
    using com::tav::quor::orv::Any;
    // The target file talk.html goes to one page, and the other names follow from that. In the
    // plain and kiosk modes it is the first slide's page. With a contents page it is that page,
    // and the first slide moves to img0.html. In the frames mode it is the frameset, which is
    // otherwise called siframes.html.
    const Case aCases[] = {
        {"defaults", DOCUMENT_TYPE_IMPRESS, data({}), false, false, false, 3, -1, "talk.html",
         "siframes.html"},
        {"kiosk ignores notes and contents", DOCUMENT_TYPE_IMPRESS,
         data({prop("IsExportNotes", Any(true)), prop("IsExportContentsPage", Any(true)),
               prop("PublishMode", Any(sal_Int32(3)))}),
         false, false, false, 3, -1, "talk.html", "siframes.html"},
        {"a drawing has no notes", DOCUMENT_TYPE_DRAW, data({prop("IsExportNotes", Any(true))}),
         false, false, false, 3, -1, "talk.html", "siframes.html"},
        {"quality from a percentage; frames name the frameset after the file",
         DOCUMENT_TYPE_IMPRESS,
         data({prop("Compression", Any(u("75%"))), prop("PublishMode", Any(sal_Int32(1))),
               prop("IsExportNotes", Any(true))}),
         false, true, false, 3, 75, "img0.html", "talk.html"},
        {"an empty quality stays unset; contents page", DOCUMENT_TYPE_IMPRESS,
         data({prop("Compression", Any(OUString())), prop("IsExportContentsPage", Any(true))}),
         false, false, true, 3, -1, "img0.html", "siframes.html"},
        {"hidden slides left out", DOCUMENT_TYPE_IMPRESS, data({prop("HiddenSlides", Any(false))}),
         false, false, false, 2, -1, "talk.html", "siframes.html"},
        {"every slide hidden", DOCUMENT_TYPE_IMPRESS, data({prop("HiddenSlides", Any(false))}),
         true, false, false, 0, -1, nullptr, "siframes.html"},
    };
    for (const Case& c : aCases)
    {
        // Each case starts from an empty directory.
        std::filesystem::remove_all(maDir);
        // The folder is made again under the same path, so maDir stays valid. Without the clean
        // start the files of the previous case would stand in the way, as no overwrite question is
        // set.
        std::filesystem::create_directory(maDir);
        // Each row gets a document of its own, because the type differs and one row hides all the
        // slides.
        QdDrawDocument aDoc(c.eType);
        buildSample(aDoc);
        if (c.bExcludeAll)
            for (sal_uInt16 i = 0; i < aDoc.GetQdPageCount(PK_STANDARD); ++i)
                aDoc.GetQdPage(i, PK_STANDARD)->SetExcluded(true);
        // Building the sample may mark the document as changed. Clearing the mark here means that
        // the check after the export sees just what the export did.
        aDoc.SetChanged(false);
        HtmlExport aExport(target(), c.aData, aDoc, maServices);
        EXPECT_TRUE(aExport.Succeeded()) << c.pWhat << ": " << s(aExport.GetError());
        EXPECT_EQ(aExport.HasNotes(), c.bNotes) << c.pWhat;
        EXPECT_EQ(aExport.HasContentsPage(), c.bContents) << c.pWhat;
        EXPECT_EQ(aExport.GetPageCount(), c.nPages) << c.pWhat;
        EXPECT_EQ(aExport.GetCompression(), c.nQuality) << c.pWhat;
        EXPECT_EQ(s(aExport.GetFramesetName()), c.pFrameset) << c.pWhat;
        // With all slides hidden the list of names is empty, and at(0) would throw.
        if (c.pFirstPage)
            EXPECT_EQ(s(aExport.GetPageFileNames().at(0)), c.pFirstPage) << c.pWhat;
        else
            EXPECT_TRUE(aExport.GetPageFileNames().empty()) << c.pWhat;
        EXPECT_FALSE(aDoc.IsChanged()) << c.pWhat;
        EXPECT_EQ(checkPages(), "") << c.pWhat;
    }
}

TEST_F(HtmlExportTest, ImageHeightFollowsTheSlidesProportions)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    buildSample(aDoc, 1);
    QdPage* pSlide = aDoc.GetQdPage(0, PK_STANDARD);
    // The height follows from the width asked for: 640 * 14000 / 28000 = 320.
    pSlide->SetSize(Size(28000, 14000));
    HtmlExport aExport(target(), data({prop("Width", com::tav::quor::orv::Any(sal_Int32(640)))}),
                       aDoc, maServices);
    ASSERT_TRUE(aExport.Succeeded()) << s(aExport.GetError());
    EXPECT_EQ(aExport.GetHeight(), 320);
    // A single slide means a single image, and -1 shows that no quality was handed on.
    EXPECT_EQ(maImageCalls, std::vector<std::string>{"640x320 q-1"});
}

TEST_F(HtmlExportTest, PlainPagesLinkEachOtherAndShowNotes)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    buildSample(aDoc);
    using com::tav::quor::orv::Any;
    // With a contents page the target talk.html is that page, and the slides are img0.html to
    // img2.html. Format 2 gives PNG images here, as the file names below show.
    HtmlExport aExport(
        target(),
        data({prop("IsExportNotes", Any(true)), prop("IsExportContentsPage", Any(true)),
              prop("Author", Any(u("Ann & Bob"))), prop("EMail", Any(u("ann@x.test"))),
              prop("Format", Any(sal_Int32(2)))}),
        aDoc, maServices);
    ASSERT_TRUE(aExport.Succeeded()) << s(aExport.GetError());
    // The notes' paragraphs stand inside a paragraph of their own, which a browser closes
    // at the first inner one: the outer end tag is then one too many.
    EXPECT_EQ(checkPages({"unexpected-end-tag:p"}), "");
    for (const char* p : {"talk.html", "img0.html", "img1.html", "img2.html", "img0.png",
                          "text0.html", "text2.html"})
        EXPECT_TRUE(std::filesystem::exists(maDir + "/" + p)) << p;
    // The slide page: no image map without interactive objects, notes below the image.
    const std::string aSlide = page("img1.html");
    // This is the second slide, the one excluded from the show. Its page is written all the same,
    // since hidden slides are included unless the options say otherwise.
    EXPECT_NE(aSlide.find("<center><img src=\"img1.png\" alt=\"\"></center>"), std::string::npos);
    EXPECT_EQ(aSlide.find("USEMAP"), std::string::npos);
    EXPECT_NE(aSlide.find("<p><p style=\"direction:ltr;\">Say 2</p>"), std::string::npos);
    EXPECT_NE(aSlide.find("<title>Title &lt;2&gt;</title>"), std::string::npos) << aSlide;
    // The text page: the title escaped as a heading, the outline as nested lists.
    const std::string aText = page("text0.html");
    EXPECT_NE(aText.find("<h1 style=\"direction:ltr;\">Title &lt;1&gt;</h1>"), std::string::npos)
        << aText;
    // On a text page the outermost outline level is set as a heading inside its list item, which a
    // plain conversion without headlines does not do.
    EXPECT_NE(aText.find("<ul><li style=\"direction:ltr;\"><h2>Point A</h2></li>\r\n<ul>"),
              std::string::npos)
        << aText;
    // The contents page lists the slides as links and leaves out empty lines.
    const std::string aContents = page("talk.html");
    EXPECT_NE(aContents.find("<a href=\"img0.html\">Click here to start</a>"), std::string::npos);
    EXPECT_NE(aContents.find("Ann &amp; Bob"), std::string::npos);
    EXPECT_NE(aContents.find("href=\"mailto:ann@x.test\""), std::string::npos);
    // No homepage was given, so its label must not appear either.
    EXPECT_EQ(aContents.find("Homepage"), std::string::npos);
    // The first slide's bar: first and back inactive.
    EXPECT_NE(page("img0.html").find("<center>\r\nFirst page Back <a href=\"img1.html\">"),
              std::string::npos);
    // Receives the error output of xmllint, so that a failure shows its complaints.
    std::string aErr;
    EXPECT_EQ(quortest::run({"/usr/bin/xmllint", "--html", "--noout", maDir + "/img0.html",
                             maDir + "/text1.html", maDir + "/talk.html"},
                            nullptr, {}, &aErr),
              0)
        << aErr;
}

TEST_F(HtmlExportTest, SlideSoundsPlayFromACopyBesideThePage)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    buildSample(aDoc);
    // The sound lies elsewhere, under a name its URL encodes.
    const std::string aSounds =
        maDir + "/../" + std::filesystem::path(maDir).filename().string() + "-sounds";
    // The folder lies beside the temporary folder and takes its name from it, so tests running at
    // the same time do not meet. Being outside, it has to be removed by the test itself.
    std::filesystem::create_directories(aSounds);
    std::ofstream(aSounds + "/gong low.wav", std::ios::binary) << "RIFF gong";
    QdPage* pSlide = aDoc.GetQdPage(1, PK_STANDARD);
    pSlide->SetSound(true);
    // The canonical path resolves the ".." in aSounds, and this needs the folder to exist already.
    // The space of the file name is written as %20 in the URL and must come out as a space in the
    // copy's name.
    pSlide->SetSoundFile(
        u("file://" + std::filesystem::canonical(aSounds).string() + "/gong%20low.wav"));
    HtmlExport aExport(target(), data({}), aDoc, maServices);
    // The original goes before anything is checked, so the sound can be found only if the export
    // made its own copy.
    std::filesystem::remove_all(aSounds);
    ASSERT_TRUE(aExport.Succeeded()) << s(aExport.GetError());
    EXPECT_EQ(checkPages(), "") << "the sound the page names lies beside it";
    EXPECT_NE(page("img1.html")
                  .find("<embed src=\"gong low.wav\" hidden=\"true\" "
                        "autostart=\"true\">"),
              std::string::npos);
    // Just the second slide was given a sound.
    EXPECT_EQ(page("img0.html").find("<embed"), std::string::npos);
    EXPECT_EQ(readFile(maDir + "/gong low.wav"), "RIFF gong");

    // Without slide sounds neither the tag nor the copy.
    std::filesystem::remove(maDir + "/gong low.wav");
    // The second export meets the files of the first one. Without consent to overwrite it would be
    // refused before it got to the sounds.
    maServices.aOverwriteQuestion = [](const OUString&) { return true; };
    // The first copy was deleted above, so a file of that name afterwards could only come from
    // this export.
    HtmlExport aSilent(target(), data({prop("SlideSound", com::tav::quor::orv::Any(false))}), aDoc,
                       maServices);
    ASSERT_TRUE(aSilent.Succeeded()) << s(aSilent.GetError());
    EXPECT_EQ(page("img1.html").find("<embed"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(maDir + "/gong low.wav"));
}

TEST_F(HtmlExportTest, FramesModeWritesFramesetOutlinesAndBars)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    buildSample(aDoc);
    using com::tav::quor::orv::Any;
    // A width of 640 gives a height of 480 for the sample's slides. Both numbers return in the
    // frame sizes below.
    HtmlExport aExport(target(),
                       data({prop("PublishMode", Any(sal_Int32(1))),
                             prop("IsExportNotes", Any(true)), prop("Width", Any(sal_Int32(640)))}),
                       aDoc, maServices);
    ASSERT_TRUE(aExport.Succeeded()) << s(aExport.GetError());
    EXPECT_EQ(checkPages(), "");
    for (const char* p : {"talk.html", "outline0.html", "outline1.html", "navbar0.html",
                          "navbar4.html", "note2.html"})
        EXPECT_TRUE(std::filesystem::exists(maDir + "/" + p)) << p;
    const std::string aFrameset = page("talk.html");
    // The slide's column is 16 wider than the image: 640 + 16 = 656. The row has the same margin:
    // 480 + 16 = 496, below a bar of 42.
    EXPECT_NE(aFrameset.find("<frameset cols=\"*,656\">"), std::string::npos);
    EXPECT_NE(aFrameset.find("<frameset rows=\"42,496,*\">"), std::string::npos);
    // With notes the notes frame follows the slide.
    EXPECT_NE(aFrameset.find("  frames[\"notes\"].location.href = \"note\" + nPage + \".html\";"),
              std::string::npos);
    // The excluded second slide is counted too, as it is exported by default.
    EXPECT_NE(aFrameset.find("var nPageCount = 3;"), std::string::npos);
    // Text pages go back to the frameset.
    EXPECT_NE(page("text1.html").find("<a href=\"talk.html\">Graphics</a>"), std::string::npos);
    // The outline counts slides from 0, so 2 leads to the third and last one.
    EXPECT_NE(page("outline1.html").find("JavaScript:parent.NavigateAbs(2)"), std::string::npos);
    // Slide 2 is the last, so these two entries are plain text without a link around them.
    EXPECT_NE(page("navbar2.html").find("Continue\r\nLast page\r\n"), std::string::npos);
}

// A button set archive of PNG buttons nWidth pixels wide, each filled with its own grey.
void writeButtonSet(const std::string& rPath, const std::vector<std::string>& rNames, long nWidth)
{
    // The archive is put together in memory, and nothing reaches the disk until SaveToFile at the
    // end.
    std::unique_ptr<QotZipStorage> pZip = QotZipStorage::CreateEmpty();
    // The n-th button gets the grey 16 * n, so the twelve buttons of a full set run from 16 to
    // 192. Up to 15 names stay distinct; the sixteenth would reach 256 and wrap to 0 in the cast.
    int nGrey = 16;
    for (const std::string& rName : rNames)
    {
        Bitmap aButton(Size(nWidth, 10), 24);
        {
            // The inner block ends the write access before the bitmap is encoded below.
            Bitmap::ScopedWriteAccess aAccess(aButton);
            aAccess->Erase(Color(sal_uInt8(nGrey), sal_uInt8(nGrey), sal_uInt8(nGrey)));
        }
        nGrey += 16;
        std::vector<sal_uInt8> aPng;
        // A failed ASSERT returns from this helper and not from the test that called it. It can be
        // used here because the function returns void.
        ASSERT_TRUE(EncodeBitmapToPNG(aButton, aPng));
        pZip->OpenStreamElement(u(rName), QotElementMode::WRITE)->Write(aPng.data(), aPng.size());
    }
    pZip->SaveToFile(u(rPath));
}

// The order carries meaning: the first nine, up to home.png at index 8, are the buttons a drawing
// needs, and the test below splits the list at that index. New names must go on the right side of
// it.
const std::vector<std::string> ALL_BUTTONS = {
    "first-inactive.png", "first.png", "left-inactive.png", "left.png",
    "right-inactive.png", "right.png", "last-inactive.png", "last.png",
    "home.png",           "text.png",  "expand.png",        "collapse.png"};

TEST_F(HtmlExportTest, ButtonSetsAreFoundCopiedAndPreviewed)
{
    const std::string aFolder = maDir + "/buttons";
    std::filesystem::create_directories(aFolder);
    // The two good sets differ in what they hold and in width, so that the preview below can tell
    // them apart whatever index they get.
    writeButtonSet(aFolder + "/round.zip", ALL_BUTTONS, 20);
    // The capital letters show that the extension is recognised whatever its case.
    writeButtonSet(aFolder + "/SQUARE.ZIP", {"first.png"}, 8);
    std::ofstream(aFolder + "/readme.txt") << "not a set";
    std::ofstream(aFolder + "/broken.zip") << "not a zip";
    OUString aURL;
    osl::FileBase::getFileURLFromSystemPath(u(aFolder), aURL);

    // Three archives count (the damaged one too), the text file not; without folders none.
    const qd::NavigationButtonSets aSets({aURL});
    EXPECT_EQ(aSets.SetCount(), 3);
    EXPECT_EQ(qd::NavigationButtonSets(std::vector<OUString>()).SetCount(), 0);
    // Index 0 is already out of range in an empty collection, and the call must fail quietly.
    EXPECT_FALSE(qd::NavigationButtonSets(std::vector<OUString>())
                     .CopyButton(0, target("x.png"), u"first.png"));
    // Which set is "round" follows the directory's order.
    sal_Int32 nRound = -1;
    for (sal_Int32 i = 0; i < aSets.SetCount(); ++i)
    {
        Bitmap aImage;
        // A preview needs all the buttons named. SQUARE.ZIP has no last.png and broken.zip cannot
        // be read, so just the round set succeeds.
        if (aSets.RenderPreview(i, {u"first.png", u"last.png"}, aImage))
        {
            nRound = i;
            // Two buttons of 20 pixels, 3 between them.
            EXPECT_EQ(aImage.GetSizePixel(), Size(43, 10));
        }
    }
    // The calls below use nRound as an index, so there is no point in going on if the set was not
    // found.
    ASSERT_NE(nRound, -1);
    Bitmap aImage;
    // One missing member fails the whole preview, even though first.png is there.
    EXPECT_FALSE(aSets.RenderPreview(nRound, {u"first.png", u"missing.png"}, aImage));
    // Three sets have the indices 0 to 2, so 3 is the first one out of range.
    EXPECT_FALSE(aSets.RenderPreview(3, {u"first.png"}, aImage));
    // A copy replaces the file; a member the set does not have leaves it.
    std::ofstream(maDir + "/copy.png") << "old";
    EXPECT_TRUE(aSets.CopyButton(nRound, target("copy.png"), u"home.png"));
    // A PNG file has the letters PNG in its bytes 1 to 3, after a first byte that is not text.
    // Finding them shows that the old content was replaced.
    EXPECT_EQ(readFile(maDir + "/copy.png").substr(1, 3), "PNG");
    EXPECT_FALSE(aSets.CopyButton(nRound, target("copy.png"), u"missing.png"));
    EXPECT_EQ(readFile(maDir + "/copy.png").substr(1, 3), "PNG");

    // A framed presentation with the set: image buttons that exist beside the pages.
    maServices.aButtonFolders = {aURL};
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    buildSample(aDoc);
    using com::tav::quor::orv::Any;
    // A folder of its own keeps the export apart from the archives and copy.png, which also lie in
    // the temporary folder.
    const std::string aOut = maDir + "/out";
    std::filesystem::create_directories(aOut);
    OUString aTarget;
    osl::FileBase::getFileURLFromSystemPath(u(aOut + "/talk.html"), aTarget);
    {
        HtmlExport aExport(aTarget,
                           data({prop("PublishMode", Any(sal_Int32(1))),
                                 prop("UseButtonSet", Any(sal_Int32(nRound)))}),
                           aDoc, maServices);
        ASSERT_TRUE(aExport.Succeeded()) << s(aExport.GetError());
    }
    std::string aFaults;
    // The script is called directly because checkPages() looks at the temporary folder itself and
    // not at this subfolder.
    quortest::run({"/usr/bin/python3", "-c", CHECK_PAGES, aOut}, &aFaults);
    EXPECT_EQ(aFaults, "");
    for (const std::string& rName : ALL_BUTTONS)
        EXPECT_TRUE(std::filesystem::exists(aOut + "/" + rName)) << rName;
    // On the first slide there is nothing to go back to, so its bar uses the inactive picture. The
    // alt text keeps the button's meaning for readers without images.
    EXPECT_NE(readFile(aOut + "/navbar0.html")
                  .find("<img src=\"first-inactive.png\" border=0 alt=\"First page\">"),
              std::string::npos)
        << readFile(aOut + "/navbar0.html");
    EXPECT_NE(readFile(aOut + "/navbar3.html").find("<img src=\"expand.png\""), std::string::npos);

    // A drawing has no text pages or outline: the first nine buttons only.
    const std::string aDrawOut = maDir + "/draw";
    std::filesystem::create_directories(aDrawOut);
    osl::FileBase::getFileURLFromSystemPath(u(aDrawOut + "/pic.html"), aTarget);
    // Built without buildSample(), so its page has no titles, outlines or notes filled in.
    QdDrawDocument aDrawing(DOCUMENT_TYPE_DRAW);
    aDrawing.CompleteNewOrLoad(NEW_DOC);
    aDrawing.CreateFirstPages();
    aDrawing.StopWorkStartupDelay();
    {
        HtmlExport aExport(aTarget, data({prop("UseButtonSet", Any(sal_Int32(nRound)))}), aDrawing,
                           maServices);
        ASSERT_TRUE(aExport.Succeeded()) << s(aExport.GetError());
    }
    // The comparison works both ways: home.png at index 8 must be there, and text.png at index 9
    // must not.
    for (std::size_t i = 0; i < ALL_BUTTONS.size(); ++i)
        EXPECT_EQ(std::filesystem::exists(aDrawOut + "/" + ALL_BUTTONS[i]), i < 9)
            << ALL_BUTTONS[i];

    // A set that is not installed gives text links, never images that are missing.
    const std::string aNone = maDir + "/none";
    std::filesystem::create_directories(aNone);
    osl::FileBase::getFileURLFromSystemPath(u(aNone + "/talk.html"), aTarget);
    {
        // Index 7 lies beyond the three sets in the folder. The export has to succeed nevertheless
        // and fall back to text.
        HtmlExport aExport(aTarget, data({prop("UseButtonSet", Any(sal_Int32(7)))}), aDoc,
                           maServices);
        ASSERT_TRUE(aExport.Succeeded()) << s(aExport.GetError());
    }
    EXPECT_EQ(readFile(aNone + "/img0.html").find("<img src=\"first"), std::string::npos);
}

// Runs a WebCast script as a web server would, with the query; its output.
std::string runCgi(const std::string& rScript, const std::string& rQuery)
{
    // The script's standard output is the whole reply, status line included, so the tests search
    // this text and the exit status is not used.
    std::string aOut;
    quortest::run({"/usr/bin/perl", rScript}, &aOut, {}, nullptr,
                  {{"QUERY_STRING", rQuery}, {"REQUEST_METHOD", "GET"}});
    return aOut;
}

TEST_F(HtmlExportTest, WebCastWritesPerlScriptsThatServeTheCurrentSlide)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    buildSample(aDoc);
    using com::tav::quor::orv::Any;
    {
        // The target's own name, talk.pl, becomes the presenter's script. The other names are
        // fixed.
        HtmlExport aExport(target("talk.pl"),
                           data({prop("PublishMode", Any(sal_Int32(2))),
                                 prop("WebCastScriptLanguage", Any(u("perl"))),
                                 prop("WebCastCGIURL", Any(u("http://host.test/cgi-bin")))}),
                           aDoc, maServices);
        ASSERT_TRUE(aExport.Succeeded()) << s(aExport.GetError());
    }
    // Every script, the presenter's under the target's name and the start page as the index.
    for (const char* p : {"webcast.pl", "common.pl", "editpic.pl", "poll.pl", "savepic.pl",
                          "show.pl", "talk.pl", "index.html"})
    {
        const std::string aScript = maDir + "/" + p;
        ASSERT_TRUE(std::filesystem::exists(aScript)) << p;
        std::string aErr;
        // With -c perl compiles the script without running it, so a syntax error is found here and
        // the state files stay untouched.
        EXPECT_EQ(quortest::run({"/usr/bin/perl", "-c", aScript}, nullptr, {}, &aErr), 0)
            << p << ": " << aErr;
        // The scripts have bare LF line ends, while picture.txt below has CR LF. Reading in binary
        // mode keeps the two apart.
        EXPECT_EQ(readFile(aScript).find('\r'), std::string::npos) << p << " has CR line ends";
    }
    // The script URL with its slash, the title escaped into the scripts' text.
    const std::string aCommon = readFile(maDir + "/common.pl");
    // The address was given without a slash at its end, and one is added so that script names can
    // be appended to it.
    EXPECT_NE(aCommon.find("our $SCRIPT_URL = 'http://host.test/cgi-bin/';"), std::string::npos);
    EXPECT_NE(aCommon.find("\nTitle &lt;1&gt;\n<END_OF_TITLE>"), std::string::npos) << aCommon;
    // Slides are numbered from 1 here while image files count from 0, so slide 2 is img1.jpg. The
    // same numbers are used by currpic.txt and the pic parameter.
    EXPECT_EQ(readFile(maDir + "/picture.txt"), "1;./img0.jpg\r\n2;./img1.jpg\r\n3;./img2.jpg\r\n");
    EXPECT_EQ(readFile(maDir + "/currpic.txt"), "1");

    // The presenter shows slide 2; the viewers' page then shows its image.
    EXPECT_NE(runCgi(maDir + "/savepic.pl", "pic=2").find("Slide 2 is shown."), std::string::npos);
    // This file is the state the scripts share: savepic.pl writes it, and the viewers' and
    // presenter's pages below are expected to follow it. These calls therefore depend on their
    // order.
    EXPECT_EQ(readFile(maDir + "/currpic.txt"), "2");
    EXPECT_NE(runCgi(maDir + "/show.pl", "").find("<img src=\"./img1.jpg\" width=\"640\""),
              std::string::npos);
    // After slide 2 the presenter's page offers the next one, slide 3.
    EXPECT_NE(runCgi(maDir + "/talk.pl", "").find("savepic.pl?pic=3"), std::string::npos);
    // Anything but the number of a listed slide is refused and changes nothing.
    for (const char* pQuery : {"pic=9", "pic=../../etc/passwd", "pic=-1", "pic=1;rm", ""})
    {
        EXPECT_NE(runCgi(maDir + "/savepic.pl", pQuery).find("400 Bad Request"), std::string::npos)
            << pQuery;
        // The value is still the 2 stored above. Checking after each query shows which one changed
        // it, should that happen.
        EXPECT_EQ(readFile(maDir + "/currpic.txt"), "2") << pQuery;
    }
}

TEST_F(HtmlExportTest, WebCastWritesAspPagesAndRefusesUnsafeURLs)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    buildSample(aDoc);
    using com::tav::quor::orv::Any;
    {
        // Without a script language the export writes ASP pages, and the target's name goes to one
        // of them.
        HtmlExport aExport(target(), data({prop("PublishMode", Any(sal_Int32(2)))}), aDoc,
                           maServices);
        ASSERT_TRUE(aExport.Succeeded()) << s(aExport.GetError());
    }
    // The pages by their names, each with the shared part, with CR LF line ends.
    for (const char* p :
         {"webcast.asp", "show.asp", "savepic.asp", "poll.asp", "editpic.asp", "talk.html"})
    {
        const std::string aPage = readFile(maDir + "/" + p);
        EXPECT_NE(aPage.find("<!-- #include file=\"common.inc\" -->\r\n"), std::string::npos) << p;
    }
    const std::string aCommon = readFile(maDir + "/common.inc");
    // With no address given, the scripts refer to their own folder.
    EXPECT_NE(aCommon.find("SCRIPT_URL = \"./\"\r\n"), std::string::npos) << aCommon;
    EXPECT_NE(aCommon.find("PICTURE_WIDTH = 640\r\n"), std::string::npos);
    EXPECT_NE(readFile(maDir + "/webcast.asp").find("<frame src=\"show.asp\""), std::string::npos);
    EXPECT_EQ(readFile(maDir + "/picture.txt"), "1;./img0.jpg\r\n2;./img1.jpg\r\n3;./img2.jpg\r\n");

    // A URL that would break out of the scripts' strings writes nothing.
    const std::string aOther = maDir + "/other";
    // A new, empty folder makes the check at the end simple: if a single file had been written
    // before the refusal, the folder would not be empty.
    std::filesystem::create_directories(aOther);
    OUString aTarget;
    osl::FileBase::getFileURLFromSystemPath(u(aOther + "/talk.pl"), aTarget);
    // The Perl export puts the address between single quotes in common.pl, so a quote inside it
    // would end the string and turn the rest into code. The export refuses such an address as a
    // whole.
    HtmlExport aExport(
        aTarget,
        data({prop("PublishMode", Any(sal_Int32(2))), prop("WebCastScriptLanguage", Any(u("perl"))),
              prop("WebCastCGIURL", Any(u("http://x/'; system('id'); '")))}),
        aDoc, maServices);
    EXPECT_FALSE(aExport.Succeeded());
    EXPECT_NE(s(aExport.GetError()).find("may hold no quotes"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(aOther));

    // A template that is missing gives an empty script; the export goes on.
    const std::string aTemplates = maDir + "/templates";
    // This folder holds one template, common.inc, so all the other pages find none.
    std::filesystem::create_directories(aTemplates);
    // In the result $$4 has become the image width and $$5 the height, 640 and 480 by default, and
    // the LF has become CR LF.
    std::ofstream(aTemplates + "/common.inc") << "<% ' $$4 x $$5 %>\n";
    OUString aTemplatesURL;
    osl::FileBase::getFileURLFromSystemPath(u(aTemplates), aTemplatesURL);
    maServices.aWebCastTemplateFolder = aTemplatesURL;
    const std::string aThird = maDir + "/third";
    std::filesystem::create_directories(aThird);
    osl::FileBase::getFileURLFromSystemPath(u(aThird + "/talk.html"), aTarget);
    HtmlExport aPartial(aTarget, data({prop("PublishMode", Any(sal_Int32(2)))}), aDoc, maServices);
    EXPECT_TRUE(aPartial.Succeeded()) << s(aPartial.GetError());
    EXPECT_EQ(readFile(aThird + "/common.inc"), "<% ' 640 x 480 %>\r\n");
    // Needed before the comparison below, since readFile() also returns an empty string for a file
    // that does not exist.
    EXPECT_TRUE(std::filesystem::exists(aThird + "/show.asp"));
    EXPECT_EQ(readFile(aThird + "/show.asp"), "");
}

TEST_F(HtmlExportTest, ClickActionsBecomeImageMapAreas)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    buildSample(aDoc);
    // The last slide is chosen because "next" has no further slide to go to from there.
    QdPage* pLast = aDoc.GetQdPage(2, PK_STANDARD);
    // A click action with its bookmark: a slide or object name, a web address, or empty where the
    // action needs none.
    struct Obj
    {
        sal_Int32 nAction;
        const char* pBookmark;
    };
    for (const Obj& o : {Obj{2, ""}, Obj{5, "Nowhere"}, Obj{6, "http://x.test/a?b=1&c=2"}})
    {
        // All three shapes cover the same rectangle. The areas overlap, which does no harm here
        // because just their links are checked.
        auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000)));
        pRect->SetModel(&aDoc);
        pLast->NbcInsertObject(pRect);
        QdAnimationInfo* pInfo = qd::FindAnimationInfo(pRect, true);
        pInfo->meClickAction = o.nAction;
        pInfo->maBookmark = u(o.pBookmark);
    }
    HtmlExport aExport(target(), data({}), aDoc, maServices);
    ASSERT_TRUE(aExport.Succeeded()) << s(aExport.GetError());
    // This also checks that the image map the picture refers to is defined on the page, and that
    // the links to files lead to one.
    EXPECT_EQ(checkPages(), "");
    const std::string aPage = page("img2.html");
    EXPECT_NE(aPage.find("USEMAP=\"#map0\""), std::string::npos);
    // "Next" on the last slide stays there; a bookmark naming nothing gives no area.
    EXPECT_NE(aPage.find("href=\"img2.html\""), std::string::npos) << aPage;
    EXPECT_EQ(aPage.find("Nowhere"), std::string::npos);
    std::string aLinks;
    // The parser resolves entities, so the address can be compared as it was entered. In the page
    // itself its ampersand is written as an entity.
    quortest::run({"/usr/bin/python3", "-c", LINKS_OF, maDir + "/img2.html"}, &aLinks);
    EXPECT_NE(aLinks.find("http://x.test/a?b=1&c=2\n"), std::string::npos) << aLinks;
}

TEST_F(HtmlExportTest, ExistingFilesAreKeptWithoutConsent)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    buildSample(aDoc, 1);
    // The file in the way is an image and not the target itself, so the export has to look at all
    // the names it is going to write.
    std::ofstream(maDir + "/img0.jpg") << "mine";
    {
        HtmlExport aExport(target(), data({}), aDoc, maServices);
        // No overwrite question is set in the services at this point, and that counts as a
        // refusal.
        EXPECT_FALSE(aExport.Succeeded());
        EXPECT_NE(s(aExport.GetError()).find("img0.jpg"), std::string::npos);
    }
    EXPECT_EQ(readFile(maDir + "/img0.jpg"), "mine");
    // The conflict is found before the first file is written, so a refused export leaves no pages
    // behind.
    EXPECT_FALSE(std::filesystem::exists(maDir + "/talk.html"));
    // Consents for whatever file it is asked about.
    maServices.aOverwriteQuestion = [](const OUString&) { return true; };
    HtmlExport aAgain(target(), data({}), aDoc, maServices);
    EXPECT_TRUE(aAgain.Succeeded()) << s(aAgain.GetError());
    EXPECT_EQ(readFile(maDir + "/img0.jpg"), "image");
}

TEST_F(HtmlExportTest, KioskPagesRefreshToTheNext)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    buildSample(aDoc);
    using com::tav::quor::orv::Any;
    // The duration of 7 is written into the refresh tag of a page together with the address of the
    // next one.
    HtmlExport aExport(target(),
                       data({prop("PublishMode", Any(sal_Int32(3))),
                             prop("KioskSlideDuration", Any(sal_Int32(7)))}),
                       aDoc, maServices);
    ASSERT_TRUE(aExport.Succeeded()) << s(aExport.GetError());
    EXPECT_EQ(checkPages(), "");
    // Without a contents page talk.html is the first slide, so its refresh leads to img1.html.
    EXPECT_NE(page("talk.html").find("content=\"7; URL=img1.html\""), std::string::npos);
    // Not endless: the last slide stays.
    EXPECT_EQ(page("img2.html").find("refresh"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(maDir + "/text0.html"));
}

TEST_F(HtmlExportTest, DocumentShellExportsByFilterName)
{
    // The factory is a static setting of the document shell and outlives this test. The last line
    // sets the package filter again for the tests that follow.
    qd::DrawDocShell::SetFilterFactory(&qd::CreateDocumentFilter);
    qd::DrawDocShell aShell;
    buildSample(*aShell.GetDoc(), 2);
    // Cleared so that the check further down shows that exporting a copy does not mark the
    // document as changed.
    aShell.GetDoc()->SetChanged(false);
    const std::string aPath = maDir + "/deck.html";
    ASSERT_TRUE(aShell.SaveDocumentTo(u(aPath), u("brevant_graphic_HTML"), false))
        << s(aShell.GetSaveFailure());
    EXPECT_EQ(checkPages(), "");
    // Real slide images of the default format and width.
    std::string aOut;
    // Without the fixture's services the images are painted for real here, so ImageMagick can read
    // them. The doubled backslash reaches identify as \n, which it prints as a line break after
    // each file.
    ASSERT_EQ(quortest::run({"/usr/bin/identify", "-format", "%m %w\\n", maDir + "/img0.jpg",
                             maDir + "/img1.jpg"},
                            &aOut),
              0)
        << aOut;
    EXPECT_EQ(aOut, "JPEG 640\nJPEG 640\n");
    EXPECT_FALSE(aShell.GetDoc()->IsChanged());
    // A folder that cannot be written gives the reason, not success.
    EXPECT_FALSE(
        aShell.SaveDocumentTo(u(maDir + "/missing/deck.html"), u("brevant_graphic_HTML"), false));
    // The reason has to name the path that failed, and "missing" is the folder in it that does not
    // exist.
    EXPECT_NE(s(aShell.GetSaveFailure()).find("missing"), std::string::npos)
        << s(aShell.GetSaveFailure());
    qd::DrawDocShell::SetFilterFactory(&qd::CreateXmlPackageFilter);
}

TEST_F(HtmlExportTest, ApiStoreTakesTheFilterData)
{
    qd::DrawDocShell::SetFilterFactory(&qd::CreateDocumentFilter);
    qd::DrawDocShell aShell;
    buildSample(*aShell.GetDoc(), 1);
    com::tav::quor::orv::Reference<com::tav::quor::frame::XStorable> xStore(
        aShell.GetModel(), com::tav::quor::orv::QUERY_THROW);
    using com::tav::quor::orv::Any;
    // The export options travel as one sequence inside the single property FilterData, next to the
    // filter's name, and not as properties of the store call itself.
    const com::tav::quor::orv::Sequence<beans::PropertyValue> aData{
        prop("Width", Any(sal_Int32(320))), prop("Format", Any(sal_Int32(2)))};
    OUString aURL;
    ASSERT_EQ(osl::FileBase::getFileURLFromSystemPath(u(maDir + "/deck.html"), aURL),
              osl::FileBase::E_None);
    xStore->storeToURL(aURL, {prop("FilterName", Any(OUString(u"brevant_graphic_HTML"))),
                              prop("FilterData", Any(aData))});
    EXPECT_EQ(checkPages(), "");
    std::string aOut;
    ASSERT_EQ(
        quortest::run({"/usr/bin/identify", "-format", "%m %w\\n", maDir + "/img0.png"}, &aOut), 0)
        << aOut;
    EXPECT_EQ(aOut, "PNG 320\n");
    // The chosen format replaces the default one, so no JPEG may be left beside the PNG.
    EXPECT_FALSE(std::filesystem::exists(maDir + "/img0.jpg"));
    qd::DrawDocShell::SetFilterFactory(&qd::CreateXmlPackageFilter);
}

TEST_F(HtmlExportTest, SlideImagesAreWrittenAsGif)
{
    qd::DrawDocShell::SetFilterFactory(&qd::CreateDocumentFilter);
    qd::DrawDocShell aShell;
    buildSample(*aShell.GetDoc(), 2);
    com::tav::quor::orv::Reference<com::tav::quor::frame::XStorable> xStore(
        aShell.GetModel(), com::tav::quor::orv::QUERY_THROW);
    using com::tav::quor::orv::Any;
    // Format 0 gives GIF files here, as the names and the result of identify below show.
    const com::tav::quor::orv::Sequence<beans::PropertyValue> aData{
        prop("Width", Any(sal_Int32(320))), prop("Format", Any(sal_Int32(0)))};
    xStore->storeToURL(target("deck.html"),
                       {prop("FilterName", Any(OUString(u"brevant_graphic_HTML"))),
                        prop("FilterData", Any(aData))});
    EXPECT_EQ(checkPages(), "");
    // ImageMagick reads both slides' images as GIF of the width asked for.
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/identify", "-format", "%m %w %h\\n", maDir + "/img0.gif",
                             maDir + "/img1.gif"},
                            &aOut),
              0)
        << aOut;
    // The height is not given and follows from the slide's 4:3 shape: 320 * 3 / 4 = 240.
    EXPECT_EQ(aOut, "GIF 320 240\nGIF 320 240\n");
    // Without a contents page the first slide's page is the target file.
    EXPECT_NE(page("deck.html").find("<img src=\"img0.gif\""), std::string::npos);
    qd::DrawDocShell::SetFilterFactory(&qd::CreateXmlPackageFilter);
}

TEST_F(HtmlExportTest, DocumentColoursComeFromTheSlides)
{
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    buildSample(aDoc, 1);
    // A dark master background; the outline's automatic text colour then turns white.
    QdPage* pMaster = aDoc.GetMasterQdPage(0, PK_STANDARD);
    QdrObject* pBack = pMaster ? pMaster->GetPresObj(PRESOBJ_BACKGROUND) : nullptr;
    // Everything below rests on this background object, so the test stops here if the master page
    // or the object is missing.
    ASSERT_NE(pBack, nullptr);
    QfxItemSet aFill(aDoc.GetItemPool());
    // The colour alone would not do: the fill style must be solid for it to be the background's
    // colour.
    aFill.Put(XFillStyleItem(XFILL_SOLID));
    aFill.Put(XFillColorItem(OUString(), Color(0x00, 0x00, 0x80)));
    pBack->SetMergedItemSetAndBroadcast(aFill);
    // One red word in the first slide's outline.
    QdrObject* pOutline = aDoc.GetQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_OUTLINE);
    EditTextObject aEdit;
    EEParaData& rPara = aEdit.paras().emplace_back();
    rPara.aText = u("red and plain");
    // The range 0, 3 covers the word "red" and leaves the rest of the text with its automatic
    // colour.
    rPara.aCharAttribs.push_back(
        EECharAttrib{std::make_shared<QvxColorItem>(Color(0xFF, 0x00, 0x00), EE_CHAR_COLOR), 0, 3});
    ParagraphData aData;
    aData.nDepth = 0;
    // Replaces the outline text that buildSample() set with a single list paragraph.
    pOutline->NbcSetOutlinerParaObject(
        new OutlinerParaObject(aEdit, {aData}, OUTLINERMODE_OUTLINEOBJECT));

    using com::tav::quor::orv::Any;
    HtmlExport aExport(target(), data({prop("IsUseDocumentColors", Any(true))}), aDoc, maServices);
    ASSERT_TRUE(aExport.Succeeded()) << s(aExport.GetError());
    const std::string aText = page("text0.html");
    // White on the dark blue 000080: the text colour is worked out from the master's background,
    // as none was set for the text itself.
    EXPECT_NE(aText.find("<body text=\"#FFFFFF\" bgcolor=\"#000080\" link=\""), std::string::npos)
        << aText;
    // The red word alone is given a font tag. The rest has the colour of the body tag and needs
    // none.
    EXPECT_NE(aText.find("<font color=\"#FF0000\">red</font> and plain"), std::string::npos)
        << aText;
    // Without the option the pages keep the reader's colours.
    std::filesystem::create_directories(maDir + "/plain");
    // The same document is exported a second time, into a subfolder, so that no file of the first
    // export stands in the way.
    HtmlExport aPlain(target("plain/talk.html"), data({}), aDoc, maServices);
    ASSERT_TRUE(aPlain.Succeeded()) << s(aPlain.GetError());
    EXPECT_NE(page("plain/text0.html").find("<body>\r\n"), std::string::npos);
    EXPECT_EQ(page("plain/text0.html").find("<font"), std::string::npos);
}

// A browser shows the slide page with the slide's image at the size the export gave it,
// centred across the window. The image is one colour, so that where it lands can be measured
// in the browser's screenshot.
TEST_F(HtmlExportTest, ABrowserShowsTheSlideImageCentredAtItsSize)
{
    const std::string aBrowser = "/usr/bin/chromium";
    // A missing browser fails the test and does not skip it, so the check cannot drop out
    // unnoticed.
    ASSERT_TRUE(std::filesystem::exists(aBrowser))
        << "headless Chromium is needed to show the pages (install chromium)";
    maServices.aSlideImageWriter = [](const QdPage&, int nWidth, int nHeight, qd::HtmlImageFormat,
                                      sal_Int16, const OUString& rPath, OUString&)
    {
        return quortest::run({"/usr/bin/convert", "-size",
                              std::to_string(nWidth) + "x" + std::to_string(nHeight), "xc:#FF00FF",
                              "png:" + s(rPath)}) == 0;
    };
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    buildSample(aDoc, 1);
    using com::tav::quor::orv::Any;
    HtmlExport aExport(target(), data({prop("Width", Any(sal_Int32(320)))}), aDoc, maServices);
    ASSERT_TRUE(aExport.Succeeded()) << s(aExport.GetError());
    // 240 is the height the measured box must have at the end, so a wrong value is caught here
    // before the browser is started.
    ASSERT_EQ(aExport.GetHeight(), 240);
    OUString aPage;
    // The name is taken from the exporter and not written out, and then turned into a URL, as the
    // browser is to open a local file.
    osl::FileBase::getFileURLFromSystemPath(u(maDir + "/" + s(aExport.GetPageFileNames().at(0))),
                                            aPage);
    const std::string aShot = maDir + "/shot.png";
    std::string aOut;
    // A window 800 wide, a scale factor of 1 and no scrollbars make one pixel of the page equal
    // one pixel of the screenshot. The browser's profile goes into the temporary folder, away from
    // the user's own.
    ASSERT_EQ(
        quortest::run({aBrowser, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                       "--force-device-scale-factor=1", "--user-data-dir=" + maDir + "/browser",
                       "--window-size=800,600", "--screenshot=" + aShot, s(aPage)},
                      &aOut),
        0)
        << aOut;
    ASSERT_TRUE(std::filesystem::exists(aShot)) << "the browser took no screenshot: " << aOut;
    // Everything but the image's colour turned black: the box around what is left.
    ASSERT_EQ(quortest::run({"/usr/bin/convert", aShot, "-fuzz", "10%", "-fill", "black", "+opaque",
                             "#FF00FF", "-format", "%@", "info:"},
                            &aOut),
              0)
        << aOut;
    // The format %@ prints the box as width x height + x + y. An image of 320 centred in 800
    // starts at (800 - 320) / 2 = 240. The vertical position depends on what stands above the
    // image, so the comparison ends before it.
    const std::string aPrefix = "320x240+240+";
    EXPECT_EQ(aOut.substr(0, aPrefix.size()), aPrefix) << aOut;
}

} // namespace
