// The template scanner over real template folders, the master page container with its
// providers, preview queue and filler, and the templates' masters offered by the master pages
// panel. The templates are packages that python3-odf writes.
#include "freshmodule.hxx"
#include "xmlpackagetesting.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <toolpanel/masterpagecontainer.hxx>
#include <toolpanel/masterpagecontainerfiller.hxx>
#include <toolpanel/masterpagecontainerproviders.hxx>
#include <toolpanel/masterpagecontainerqueue.hxx>
#include <toolpanel/masterpagedescriptor.hxx>
#include <tools/templatescanner.hxx>
#include <viewshell/masterpageobserver.hxx>
#include <viewshell/previewrenderer.hxx>

#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/svapp.hxx>
#include <office/bootstrap.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <office/context.hxx>
#include <osl/file.hxx>
#include <rtl/bootstrap.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace qd::toolpanel::controls;
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// Writes the template folders below sys.argv[1]. Each presentation has one master of its
// own name; "own" and "layout" hold presentations among other documents, "drawings" only a
// drawing, "broken" a package of the right media type whose content is damaged.
constexpr const char* WRITE_TEMPLATES = R"(
import os, sys, zipfile, zlib, struct
from odf.opendocument import OpenDocumentPresentation, OpenDocumentDrawing, OpenDocumentText
from odf.style import MasterPage, PageLayout, PageLayoutProperties
from odf.draw import Page
from odf import dc
from odf.text import P
root = sys.argv[1]

def png(width, height, rgb):
    raw = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))

def presentation(path, master, template=True, thumbnail=None, width="28cm", height="21cm",
                 title=None):
    doc = OpenDocumentPresentation()
    if template:
        doc.mimetype = "application/vnd.oasis.opendocument.presentation-template"
    if title:
        doc.meta.addElement(dc.Title(text=title))
    layout = PageLayout(name="PM1")
    layout.addElement(PageLayoutProperties(pagewidth=width, pageheight=height))
    doc.automaticstyles.addElement(layout)
    mp = MasterPage(name=master, pagelayoutname=layout)
    doc.masterstyles.addElement(mp)
    doc.presentation.addElement(Page(name="One", masterpagename=mp))
    if thumbnail:
        doc.addThumbnail(thumbnail)
    doc.save(path)

for folder in ("own", "layout", "presnt", "drawings", "broken"):
    os.makedirs(os.path.join(root, folder))
presentation(os.path.join(root, "own", "a.otp"), "Alpha", title=" Alpha & Omega ")
presentation(os.path.join(root, "own", "z.odp"), "Zulu", template=False)
text = OpenDocumentText()
text.text.addElement(P(text="notes"))
text.save(os.path.join(root, "own", "notes.odt"))
presentation(os.path.join(root, "layout", "b.otp"), "Beach", thumbnail=png(4, 3, (200, 30, 40)),
             width="32cm", height="18cm")
presentation(os.path.join(root, "presnt", "c.otp"), "Coral")
# An older template: its thumbnail in the singular folder.
with zipfile.ZipFile(os.path.join(root, "presnt", "c.otp"), "a") as z:
    z.writestr("Thumbnail/thumbnail.png", png(6, 2, (20, 40, 220)))
drawing = OpenDocumentDrawing()
drawing.save(os.path.join(root, "drawings", "d.odg"))
with zipfile.ZipFile(os.path.join(root, "broken", "x.otp"), "w") as z:
    z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.presentation-template")
    z.writestr("content.xml", "<office:document-content no closing")
)";

// The temp dir gives system paths, while the scanner, the providers and the TemplatePath variable
// are given file URLs, so paths pass through here on their way to them.
OUString urlOf(const std::string& rPath)
{
    OUString sURL;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath), sURL);
    return sURL;
}

// Gives a std::string so that expectations compare by content and print readably on failure. The
// bytes are copied before the temporary UTF-8 string dies at the end of the statement.
std::string text(const OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

// Without a slash lastIndexOf gives -1, so the copy starts at 0 and returns the whole string. An
// entry without a URL therefore comes out as an empty part, which the filler's test shows as two
// blanks in a row.
std::string lastPart(const OUString& sURL)
{
    return text(sURL.copy(sURL.lastIndexOf(u'/') + 1));
}

/** The template folders written once, and an office context whose templates service lists
    them, as the process's context while a test runs, in a module of the test's own. */
class TemplateFolders : public ::testing::Test
{
protected:
    // Runs once before the first test of the fixture, since starting Python for each test would be
    // slow. The tests share the written folders, so a test must not change them; one that needs
    // other folders makes its own temp dir.
    static void SetUpTestSuite()
    {
        spDir = new quortest::TempDir("qd-templatefolders");
        std::string aOut;
        // With "-c" the script is sys.argv[0], so the folder that follows it arrives as
        // sys.argv[1]. The script's output is caught only to be shown when the exit status is not
        // 0.
        const int nStatus = quortest::run(
            {"/usr/bin/python3", "-c", WRITE_TEMPLATES, spDir->path().string()}, &aOut);
        ASSERT_EQ(0, nStatus) << "python3-odf could not write the templates (apt-get install "
                                 "python3-odf): "
                              << aOut;
    }
    static void TearDownTestSuite()
    {
        delete spDir;
        spDir = nullptr;
    }
    // The template path and the component context belong to the process, not to the fixture, so
    // both are set for each test and taken back in TearDown. A test may still change the path
    // after this point: WithoutFoldersTheScanEndsEmpty does so and expects its scan to follow the
    // new value.
    void SetUp() override
    {
        rtl::Bootstrap::set(u"TemplatePath", urlOf(spDir->path().string()));
        mxContext = office::createOfficeContext(office::OfficeSetup());
        office::setProcessComponentContext(mxContext);
    }
    void TearDown() override
    {
        // The process lets go of the context before it is disposed, so that nothing can fetch a
        // context that is being taken down.
        office::setProcessComponentContext({});
        // The context and its service manager hold each other until the context is disposed.
        if (const orv::Reference<lang::XComponent> xOwn{mxContext, orv::QUERY}; xOwn.is())
            xOwn->dispose();
        mxContext.clear();
        rtl::Bootstrap::set(u"TemplatePath", OUString());
    }
    // Takes a path below the template root, such as "layout/b.otp". It reads spDir, so it may be
    // called only between SetUpTestSuite and TearDownTestSuite.
    static OUString templateURL(const char* pRelative)
    {
        return urlOf((spDir->path() / pRelative).string());
    }

    // Static because the suite's set-up and tear-down are static and the tests share one folder
    // tree. The suite owns it; it is null outside the suite's run.
    static quortest::TempDir* spDir;
    // The module ends after each test, and with it the container and its entries.
    qdtest::FreshModule maModule;
    // Declared after maModule and so destroyed before it: the module is still there when the last
    // reference held here goes.
    orv::Reference<orv::XComponentContext> mxContext;
};
quortest::TempDir* TemplateFolders::spDir = nullptr;

// ---- the template scanner ----

TEST(TemplateScanner, FoldersAreClassifiedByTheirURL)
{
    // The title is the same throughout, so the URL alone decides. The second case shows that
    // "presnt" wins over "layout" (30, not 20), the third that "layout" wins over "educate" (20,
    // not 40), and "Layout" with a capital shows that case counts: it falls to 10 like a user's
    // folder. A lower number is scanned earlier.
    const struct
    {
        const char16_t* pURL;
        sal_Int32 nPriority;
    } aCases[] = {
        {u"", 100},
        {u"file:///t/presnt/layout", 30},
        {u"file:///t/layout/educate", 20},
        {u"file:///t/educate", 40},
        {u"file:///t/finance", 40},
        {u"file:///t/Layout", 10},
        {u"file:///t/mine", 10},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(c.nPriority, qd::TemplateScanner::ClassifyFolder(u"title", c.pURL))
            << text(c.pURL);
}

TEST(TemplateScanner, WithoutTheTemplatesServiceTheScanFails)
{
    // This test has no fixture, so it clears the process's context itself rather than rely on what
    // ran before.
    office::setProcessComponentContext({});
    qd::TemplateScanner aScanner;
    ASSERT_TRUE(aScanner.HasNextStep());
    // One step is enough to find that the service is missing. ERROR is an end state like DONE:
    // HasNextStep turns false, so a loop over the steps ends after a failure too.
    aScanner.RunNextStep();
    EXPECT_EQ(qd::TemplateScanner::ERROR, aScanner.GetState());
    EXPECT_FALSE(aScanner.HasNextStep());
    EXPECT_TRUE(aScanner.GetFolderList().empty());
}

TEST_F(TemplateFolders, WithoutFoldersTheScanEndsEmpty)
{
    const quortest::TempDir aEmpty("qd-notemplates");
    // Replaces the path that SetUp gave; TearDown overwrites it again, so the next test is not
    // affected.
    rtl::Bootstrap::set(u"TemplatePath", urlOf(aEmpty.path().string()));
    qd::TemplateScanner aScanner;
    while (aScanner.HasNextStep())
    {
        aScanner.RunNextStep();
        // Checked after each step, not only at the end, because an entry added in the middle could
        // be gone from GetLastAddedEntry by the time the scan is done.
        EXPECT_EQ(nullptr, aScanner.GetLastAddedEntry());
    }
    EXPECT_EQ(qd::TemplateScanner::DONE, aScanner.GetState());
    EXPECT_TRUE(aScanner.GetFolderList().empty());
}

TEST_F(TemplateFolders, PresentationsComeFolderByFolderInTheOrderOfPriority)
{
    qd::TemplateScanner aScanner;
    // Per step: the last added entry's file name when the step added one.
    std::vector<std::string> aAdded;
    // The entry seen after the previous step. An entry that is still reported after a step that
    // added nothing has the same address and is not counted twice.
    const qd::TemplateEntry* pLast = nullptr;
    int nSteps = 0;
    while (aScanner.HasNextStep())
    {
        aScanner.RunNextStep();
        ++nSteps;
        if (aScanner.GetLastAddedEntry() && aScanner.GetLastAddedEntry() != pLast)
            aAdded.push_back(lastPart(aScanner.GetLastAddedEntry()->msPath));
        pLast = aScanner.GetLastAddedEntry();
    }
    EXPECT_EQ(qd::TemplateScanner::DONE, aScanner.GetState());
    // Once the scan has ended there is no last entry, so a caller that asks late cannot take an
    // old one for a new one.
    EXPECT_EQ(nullptr, aScanner.GetLastAddedEntry());
    // Priority 10 first (broken, drawings, own in the listing's order), then layout (20), then
    // presnt (30). The damaged package names the right media type: it is listed.
    EXPECT_EQ((std::vector<std::string>{"x.otp", "a.otp", "z.odp", "b.otp", "c.otp"}), aAdded);
    // Each folder is written as "title: entry entry". The folder "drawings" must be missing, as it
    // holds no presentation, and notes.odt must not show up under "own".
    std::vector<std::string> aFolders;
    for (const qd::TemplateDir* pDir : aScanner.GetFolderList())
    {
        std::string sFolder = text(pDir->msTitle) + ":";
        for (const qd::TemplateEntry* pEntry : pDir->maEntries)
            sFolder += " " + text(pEntry->msTitle);
        aFolders.push_back(sFolder);
    }
    // A template is listed by its document title (trimmed), one without a title or with a
    // damaged package by its file name.
    EXPECT_EQ((std::vector<std::string>{"broken: x.otp", "own: Alpha & Omega z.odp",
                                        "layout: b.otp", "presnt: c.otp"}),
              aFolders);
    // One step per document row and per folder: never the whole scan at once.
    EXPECT_GT(nSteps, 12);
    // A step after the end must change nothing: a caller that steps once too often still finds
    // DONE.
    aScanner.RunNextStep();
    EXPECT_EQ(qd::TemplateScanner::DONE, aScanner.GetState());
    // A consumer takes a folder over by emptying its slot.
    delete aScanner.GetFolderList()[0];
    // The list keeps its length and the slot turns null. Without this the list would still point
    // at the folder deleted above, so whoever walks the list after a take-over has to expect null
    // slots.
    aScanner.GetFolderList()[0] = nullptr;
}

// ---- the providers ----

/** The colour in the middle of the image. */
std::string middleColour(const Image& rImage)
{
    // The access object below works on a bitmap, so the image's bitmap is held in a local that
    // outlives the access.
    Bitmap aBitmap = rImage.GetBitmapEx().GetBitmap();
    Bitmap::ScopedReadAccess pAccess(aBitmap);
    const Size aSize = aBitmap.GetSizePixel();
    // GetColor takes the row first, then the column. For the 4 x 3 thumbnail this is row 1, column
    // 2; for the 6 x 2 one row 1, column 3. The written thumbnails have a single colour, so one
    // pixel tells whether the right picture was read.
    const BitmapColor c = pAccess->GetColor(aSize.Height() / 2, aSize.Width() / 2);
    return std::to_string(c.GetRed()) + "," + std::to_string(c.GetGreen()) + "," +
           std::to_string(c.GetBlue());
}

TEST_F(TemplateFolders, TheThumbnailComesFromEitherFolderOfThePackage)
{
    qd::PreviewRenderer aRenderer;
    // The script stores b.otp's thumbnail through the library and c.otp's by hand in the singular
    // folder, with different sizes and colours so that the two cannot be confused. A size of 0 x 0
    // stands for an empty image: a missing thumbnail, a damaged package and a missing file end
    // alike, with no error for the caller to handle.
    const struct
    {
        const char* pFile;
        long nWidth, nHeight;
        const char* pColour;
    } aCases[] = {
        {"layout/b.otp", 4, 3, "200,30,40"}, {"presnt/c.otp", 6, 2, "20,40,220"},
        {"own/a.otp", 0, 0, nullptr},       // no thumbnail
        {"broken/x.otp", 0, 0, nullptr},    // a damaged package
        {"own/missing.otp", 0, 0, nullptr}, // no file
    };
    for (const auto& c : aCases)
    {
        TemplatePreviewProvider aProvider(templateURL(c.pFile));
        EXPECT_FALSE(aProvider.NeedsPageObject());
        EXPECT_EQ(10, aProvider.GetCostIndex());
        // No page is needed, as NeedsPageObject is false. Though a width of 146 is asked for, the
        // thumbnail comes back in its own size, such as 4 x 3, so a caller that needs the asked
        // width must scale it.
        const Image aImage = aProvider.CreatePreview(146, nullptr, aRenderer);
        EXPECT_EQ(Size(c.nWidth, c.nHeight), aImage.GetSizePixel()) << c.pFile;
        if (c.pColour)
        {
            EXPECT_EQ(c.pColour, middleColour(aImage)) << c.pFile;
        }
    }
}

TEST_F(TemplateFolders, ATemplateGivesItsFirstMasterAndProvidersCompare)
{
    auto pBeach = std::make_shared<TemplatePageObjectProvider>(templateURL("layout/b.otp"));
    // The template is loaded here without a container document to copy into, so this is the master
    // of the loaded template itself.
    QdPage* pMaster = pBeach->GetPageObject(nullptr);
    ASSERT_NE(nullptr, pMaster);
    EXPECT_EQ(OUString(u"Beach"), pMaster->GetName());
    EXPECT_FALSE(pMaster->IsPrecious());
    TemplatePageObjectProvider aBroken(templateURL("broken/x.otp"));
    // A package that cannot be loaded gives null, which callers have to check for; the thumbnail
    // provider answers the same package with an empty image.
    EXPECT_EQ(nullptr, aBroken.GetPageObject(nullptr));
    // A second object with the same URL that has loaded nothing. It must equal pBeach, which has
    // loaded its document, so equality rests on the URL and not on the loaded state.
    TemplatePageObjectProvider aSame(templateURL("layout/b.otp"));
    // Default providers carry nothing to tell them apart, so two of them are equal, while
    // providers of different types are not.
    DefaultPageObjectProvider aDefault, aOtherDefault;
    // Existing-page providers compare by the page they hold, hence one with a page and one with
    // null differ.
    ExistingPageProvider aExisting(pMaster), aOtherExisting(nullptr);
    EXPECT_TRUE(pBeach->IsEqual(aSame));
    EXPECT_FALSE(pBeach->IsEqual(aBroken));
    EXPECT_FALSE(pBeach->IsEqual(aDefault));
    EXPECT_TRUE(aDefault.IsEqual(aOtherDefault));
    EXPECT_FALSE(aDefault.IsEqual(aSame));
    EXPECT_TRUE(aExisting.IsEqual(aExisting));
    EXPECT_FALSE(aExisting.IsEqual(aOtherExisting));
    EXPECT_EQ(nullptr, aDefault.GetPageObject(nullptr));
    // The costs rank the ways to get a page: one that exists is free, the default is made for 15,
    // a template is loaded for 20. The container and the queue weigh these numbers to decide what
    // is done at once, so a change here moves that decision.
    EXPECT_EQ((std::vector<int>{0, 15, 20}),
              (std::vector<int>{aExisting.GetCostIndex(), aDefault.GetCostIndex(),
                                pBeach->GetCostIndex()}));
}

// ---- the container ----

/** The container's events as "type:token". */
class EventLog
{
public:
    // The log starts with the events sent after this point. What the container added in its own
    // constructor, the default master, is therefore not in it.
    explicit EventLog(MasterPageContainer& rContainer) : mrContainer(rContainer)
    {
        mrContainer.AddChangeListener(LINK(this, EventLog, Listener));
    }
    // LINK builds an equal link from the same object and handler, which is how the container finds
    // the one to remove. The log holds a reference, so it has to be declared after the container
    // and thus be destroyed before it.
    ~EventLog() { mrContainer.RemoveChangeListener(LINK(this, EventLog, Listener)); }
    std::vector<std::string> maEvents;

private:
    DECL_LINK(Listener, MasterPageContainerChangeEvent*);
    MasterPageContainer& mrContainer;
};

IMPL_LINK(EventLog, Listener, MasterPageContainerChangeEvent*, pEvent)
{
    // The type is written as its enum number. In the tests below 0 comes with a new entry, 4 with
    // changed data, 2 with a new preview and 3 with changed preview sizes; the last concerns no
    // single entry and carries the token -1.
    maEvents.push_back(std::to_string(int(pEvent->meEventType)) + ":" +
                       std::to_string(pEvent->maChildToken));
    return 0;
}

SharedMasterPageDescriptor documentEntry(QdPage* pPage, const char16_t* pName)
{
    // The three strings are the URL, the page name and the style name, in this order. A document's
    // master has no URL; its page exists already and its preview is rendered from that page.
    return std::make_shared<MasterPageDescriptor>(
        MasterPageContainer::ORIGIN_DOCUMENT, 0, OUString(), OUString(pName), OUString(), true,
        std::make_shared<ExistingPageProvider>(pPage), std::make_shared<PagePreviewProvider>());
}

// Both providers get the same URL: one loads the whole template for its master, the other reads
// just the thumbnail. The entry can thus show a preview without the template being loaded.
SharedMasterPageDescriptor templateEntry(const OUString& rsURL, const char16_t* pName,
                                         sal_Int32 nIndex)
{
    return std::make_shared<MasterPageDescriptor>(
        MasterPageContainer::ORIGIN_TEMPLATE, nIndex, rsURL, OUString(pName), OUString(), false,
        std::make_shared<TemplatePageObjectProvider>(rsURL),
        std::make_shared<TemplatePreviewProvider>(rsURL));
}

TEST_F(TemplateFolders, EntriesAreFoundMergedAndReleasedByToken)
{
    // Declared before the container, so the document and its master, to which an entry points,
    // outlive the container.
    qd::DrawDocShell aShell;
    aShell.GetDoc()->CreateFirstPages();
    QdPage* pMaster = aShell.GetDoc()->GetMasterQdPage(0, PK_STANDARD);
    MasterPageContainer aContainer;
    EventLog aLog(aContainer);
    // The filler put the default master first.
    ASSERT_EQ(1, aContainer.GetTokenCount());
    EXPECT_EQ(MasterPageContainer::ORIGIN_DEFAULT, aContainer.GetOriginForToken(0));
    EXPECT_EQ(0, aContainer.GetTemplateIndexForToken(0));
    EXPECT_EQ(Size(74, 56), aContainer.GetPreviewSizePixel());

    // A document master is made inline: cost 0 for its page, 5 for its preview.
    const auto aDoc = aContainer.InsertOrUpdateDescriptor(documentEntry(pMaster, u"Mine"));
    // Tokens count the slots from 0, and the default master holds 0, so the first entry added gets
    // 1.
    EXPECT_EQ(1, aDoc);
    // The false forbids loading, so this succeeds only because the page was fetched during the
    // insertion.
    EXPECT_EQ(pMaster, aContainer.GetPageObjectForToken(aDoc, false));
    EXPECT_EQ(MasterPageContainer::PREVIEW_READY, aContainer.GetPreviewState(aDoc));
    EXPECT_EQ(aDoc, aContainer.GetTokenForPageObject(pMaster));
    // The descriptor was given no style name. That the lookup works shows that the container
    // filled it in from the master once it had the page.
    EXPECT_EQ(aDoc, aContainer.GetTokenForStyleName(pMaster->GetName()));
    // A template is not loaded inline (cost 20), nor its thumbnail read (10).
    const OUString sBeach = templateURL("layout/b.otp");
    const auto aTemplate = aContainer.InsertOrUpdateDescriptor(templateEntry(sBeach, u"b", 1));
    EXPECT_EQ(2, aTemplate);
    // The preview could be made but nobody has asked for it. The thumbnail's cost of 10 is over
    // the limit for work done at once, while a rendered preview's cost of 5 is below it.
    EXPECT_EQ(MasterPageContainer::PREVIEW_POSSIBLE, aContainer.GetPreviewState(aTemplate));
    EXPECT_EQ(aTemplate, aContainer.GetTokenForURL(sBeach));
    EXPECT_EQ(MasterPageContainer::NO_TOKEN, aContainer.GetTokenForURL(OUString()));
    EXPECT_EQ((std::vector<std::string>{"0:1", "0:2"}), aLog.maEvents);

    // The same template again adds nothing: its token, no event.
    aLog.maEvents.clear();
    // The names differ this time, so the URL alone has to identify the entry.
    EXPECT_EQ(aTemplate, aContainer.InsertOrUpdateDescriptor(templateEntry(sBeach, u"", 1)));
    EXPECT_TRUE(aLog.maEvents.empty());
    // One that is equal by page name and brings a style name merges it in.
    auto pMore = std::make_shared<MasterPageDescriptor>(MasterPageContainer::ORIGIN_TEMPLATE, -1,
                                                        OUString(), OUString(u"b"),
                                                        OUString(u"Sand"), false, nullptr, nullptr);
    // This descriptor has neither URL nor providers and gets in only because an equal entry is
    // there to merge with; the last check of this test has a similar one refused.
    EXPECT_EQ(aTemplate, aContainer.InsertOrUpdateDescriptor(pMore));
    EXPECT_EQ((std::vector<std::string>{"4:2"}), aLog.maEvents);
    EXPECT_EQ(OUString(u"Sand"), aContainer.GetStyleNameForToken(aTemplate));

    // Loading the template copies its master into the container document, on a slide of its
    // own; the first page object seen was the document's 4:3 master: no size change.
    aLog.maEvents.clear();
    // The true allows the load despite its cost. The caller gets the copy in the container's
    // document, not the master of the loaded template.
    QdPage* pCopy = aContainer.GetPageObjectForToken(aTemplate, true);
    ASSERT_NE(nullptr, pCopy);
    EXPECT_EQ(OUString(u"Beach"), pCopy->GetName());
    EXPECT_NE(static_cast<void*>(aShell.GetDoc()), static_cast<void*>(pCopy->GetModel()));
    // The copy came with its slide, so the slide is found without permission to load.
    QdPage* pSlide = aContainer.GetSlideForToken(aTemplate, false);
    ASSERT_NE(nullptr, pSlide);
    EXPECT_EQ(pCopy, &pSlide->TRG_GetMasterPage());
    // The name of the master that was really loaded replaces the "Sand" merged in before.
    EXPECT_EQ(OUString(u"Beach"), aContainer.GetStyleNameForToken(aTemplate));
    // Its preview is now rendered from the copy, at once (cost 5).
    EXPECT_EQ((std::vector<std::string>{"4:2", "2:2"}), aLog.maEvents);
    EXPECT_EQ(MasterPageContainer::PREVIEW_READY, aContainer.GetPreviewState(aTemplate));

    // A document entry that no one locks any more goes; its slot is given again.
    aContainer.AcquireToken(aDoc);
    // The count goes from 1 to 0, and that releases the entry. Before, it lived with a count of 0,
    // so it is the release and not the mere lack of locks that removes it.
    aContainer.ReleaseToken(aDoc);
    EXPECT_FALSE(aContainer.HasToken(aDoc));
    // A token whose entry is gone is still a valid argument: the getters answer with neutral
    // values, so a caller may hold a stale token without checking it first.
    EXPECT_EQ(MasterPageContainer::ORIGIN_UNKNOWN, aContainer.GetOriginForToken(aDoc));
    EXPECT_EQ(-1, aContainer.GetTemplateIndexForToken(aDoc));
    EXPECT_EQ(MasterPageContainer::PREVIEW_NONE, aContainer.GetPreviewState(aDoc));
    aContainer.AcquireToken(aTemplate);
    aContainer.ReleaseToken(aTemplate);
    // The same acquire and release leave a template in place: only the document's masters come and
    // go with their users.
    EXPECT_TRUE(aContainer.HasToken(aTemplate));
    // A descriptor without provider and URL cannot go in.
    EXPECT_EQ(MasterPageContainer::NO_TOKEN,
              aContainer.InsertOrUpdateDescriptor(std::make_shared<MasterPageDescriptor>(
                  MasterPageContainer::ORIGIN_DOCUMENT, 0, OUString(), OUString(u"nothing"),
                  OUString(), false, nullptr, nullptr)));
}

TEST_F(TemplateFolders, AWidePageChangesThePreviewSizesOnce)
{
    MasterPageContainer aContainer;
    EventLog aLog(aContainer);
    aContainer.SetPreviewSize(MasterPageContainer::SIZE_LARGE);
    EXPECT_EQ(Size(146, 110), aContainer.GetPreviewSizePixel());
    // Drops what the change to the large size sent, so that the list compared at the end starts
    // with the insertion.
    aLog.maEvents.clear();
    // The wide template (32 x 18 cm) is the first page object the container sees.
    const auto aToken =
        aContainer.InsertOrUpdateDescriptor(templateEntry(templateURL("layout/b.otp"), u"b", 1));
    ASSERT_NE(nullptr, aContainer.GetPageObjectForToken(aToken, true));
    // The width stays at 146 and the height follows the page: 110 for the 4:3 default, 83 for 32 x
    // 18. The small size goes from 74 x 56 to 74 x 42 in the same way.
    EXPECT_EQ(Size(146, 83), aContainer.GetPreviewSizePixel());
    aContainer.SetPreviewSize(MasterPageContainer::SIZE_SMALL);
    EXPECT_EQ(Size(74, 42), aContainer.GetPreviewSizePixel());
    // In order: the entry is added, loading fills in its data, the wide page changes the sizes,
    // the preview is made, and the switch to small changes the sizes again. The sizes have to
    // change before the preview is made, or it would be rendered for the old shape.
    EXPECT_EQ((std::vector<std::string>{"0:1", "4:1", "3:-1", "2:1", "3:-1"}), aLog.maEvents);
}

TEST_F(TemplateFolders, APreviewThatCannotBeMadeShowsTheNotAvailableImage)
{
    MasterPageContainer aContainer;
    aContainer.SetPreviewSize(MasterPageContainer::SIZE_LARGE);
    // A template without page object provider and with no thumbnail: no preview, ever.
    auto pNone = std::make_shared<MasterPageDescriptor>(
        MasterPageContainer::ORIGIN_TEMPLATE, 1, templateURL("own/a.otp"), OUString(u"a"),
        OUString(), false, nullptr,
        std::make_shared<TemplatePreviewProvider>(templateURL("own/a.otp")));
    const auto aToken = aContainer.InsertOrUpdateDescriptor(pNone);
    // The insertion needs a provider or URL, so the provider is taken away only afterwards. The
    // descriptor is shared with the container, so this reaches the entry there.
    pNone->mpPreviewProvider.reset();
    EXPECT_EQ(MasterPageContainer::PREVIEW_NONE, aContainer.GetPreviewState(aToken));
    // Asking for the image puts the substitute into the entry, which is why the state turns from
    // NONE to READY although no real preview was made.
    const Image aImage = aContainer.GetPreviewForToken(aToken);
    EXPECT_EQ(146, aImage.GetSizePixel().Width());
    EXPECT_EQ(MasterPageContainer::PREVIEW_READY, aContainer.GetPreviewState(aToken));
}

TEST_F(TemplateFolders, ADamagedTemplateGivesNoMasterAndNoPreview)
{
    MasterPageContainer aContainer;
    aContainer.SetPreviewSize(MasterPageContainer::SIZE_LARGE);
    const auto aToken =
        aContainer.InsertOrUpdateDescriptor(templateEntry(templateURL("broken/x.otp"), u"x", 1));
    // A failed load leaves the entry in the container; the page and the slide are simply null.
    EXPECT_EQ(nullptr, aContainer.GetPageObjectForToken(aToken, true));
    EXPECT_EQ(nullptr, aContainer.GetSlideForToken(aToken, true));
    // The queue tries the thumbnail once; then the entry says that there is no preview.
    EXPECT_EQ(MasterPageContainer::PREVIEW_POSSIBLE, aContainer.GetPreviewState(aToken));
    EXPECT_TRUE(aContainer.RequestPreview(aToken));
    EXPECT_EQ(MasterPageContainer::PREVIEW_PENDING, aContainer.GetPreviewState(aToken));
    // One request a tick, while nothing else is pending (the filler's ticks may be): a few
    // ticks of the virtual clock.
    for (int i = 0;
         i < 20 && aContainer.GetPreviewState(aToken) == MasterPageContainer::PREVIEW_PENDING; ++i)
        Application::AdvanceTime(15);
    EXPECT_EQ(MasterPageContainer::PREVIEW_NONE, aContainer.GetPreviewState(aToken));
    // Either answer to a second request is accepted. What must not happen is that it is taken
    // while the state is back at POSSIBLE, since the container would then offer a preview it has
    // already failed to make.
    EXPECT_FALSE(aContainer.RequestPreview(aToken) &&
                 aContainer.GetPreviewState(aToken) == MasterPageContainer::PREVIEW_POSSIBLE);
    // The caller gets an image of the full width even so and needs no special case for a failed
    // template.
    EXPECT_EQ(146, aContainer.GetPreviewForToken(aToken).GetSizePixel().Width());
}

// ---- the preview queue ----

class RecordingAdapter : public MasterPageContainerQueue::ContainerAdapter
{
public:
    // The queue exists to make previews, so it must pass true for bForcePreview. The other flags
    // are not looked at here.
    bool UpdateDescriptor(const SharedMasterPageDescriptor& rpDescriptor, bool, bool bForcePreview,
                          bool) override
    {
        // Tokens are kept in the order of the calls, which is the order in which the queue served
        // its requests.
        maUpdated.push_back(rpDescriptor->maToken);
        EXPECT_TRUE(bForcePreview);
        return true;
    }
    std::vector<MasterPageContainer::Token> maUpdated;
};

SharedMasterPageDescriptor queued(MasterPageContainer::Origin eOrigin,
                                  MasterPageContainer::Token aToken,
                                  std::shared_ptr<PageObjectProvider> pPage,
                                  std::shared_ptr<PreviewProvider> pPreview)
{
    auto p = std::make_shared<MasterPageDescriptor>(eOrigin, 1, OUString(), OUString(u"p"),
                                                    OUString(), false, pPage, pPreview);
    // No container hands out tokens here, so the token is set by hand; the priority depends on it.
    p->SetToken(aToken);
    return p;
}

TEST(MasterPageContainerQueue, PrioritiesWeighCostTokenAndOrigin)
{
    const auto pages = std::make_shared<PagePreviewProvider>();
    // The file need not exist: the cost is known without reading it.
    const auto thumbnail = std::make_shared<TemplatePreviewProvider>(u"file:///t/x.otp");
    const auto existing = std::make_shared<ExistingPageProvider>(nullptr);
    const auto deflt = std::make_shared<DefaultPageObjectProvider>();
    const auto load = std::make_shared<TemplatePageObjectProvider>(u"file:///t/x.otp");
    // The figures fit the negated cost, less a third of the token, plus 5 for a document's master.
    // Token 7 with load and render gives -(20 + 5) - 2 = -27, token 9 of a document -(0 + 5) - 3 +
    // 5 = -3. A thumbnail needs no page, so token 3 pays 10 and not the load: -10 - 1 = -11.
    // Without a preview provider there is no cost: -6 / 3 = -2.
    const struct
    {
        SharedMasterPageDescriptor pDescriptor;
        sal_Int32 nPriority;
    } aCases[] = {
        {queued(MasterPageContainer::ORIGIN_DOCUMENT, 9, existing, pages), -3},
        {queued(MasterPageContainer::ORIGIN_TEMPLATE, 3, load, thumbnail), -11},
        {queued(MasterPageContainer::ORIGIN_TEMPLATE, 7, load, pages), -27},
        {queued(MasterPageContainer::ORIGIN_DEFAULT, 0, deflt, pages), -20},
        {queued(MasterPageContainer::ORIGIN_TEMPLATE, 6, load, nullptr), -2},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(c.nPriority, MasterPageContainerQueue::CalculatePriority(c.pDescriptor))
            << c.pDescriptor->maToken;
}

TEST(MasterPageContainerQueue, ExpensiveRequestsWaitUntilTheFillerEnds)
{
    // The wait count is shared by the queues of the process, so it is reset before and after;
    // otherwise the result would depend on which tests ran earlier.
    MasterPageContainerQueue::ResetWaitCountForTest();
    auto pAdapter = std::make_shared<RecordingAdapter>();
    std::unique_ptr<MasterPageContainerQueue> pQueue(MasterPageContainerQueue::Create(pAdapter));
    const auto thumbnail = std::make_shared<TemplatePreviewProvider>(u"file:///t/x.otp");
    const auto pTemplate =
        queued(MasterPageContainer::ORIGIN_TEMPLATE, 3, nullptr, thumbnail); // -11
    const auto pDocument = queued(MasterPageContainer::ORIGIN_DOCUMENT, 9,
                                  std::make_shared<ExistingPageProvider>(nullptr),
                                  std::make_shared<PagePreviewProvider>()); // -3
    EXPECT_FALSE(pQueue->IsTimerRunning());
    EXPECT_TRUE(pQueue->RequestPreview(pTemplate));
    EXPECT_TRUE(pQueue->IsTimerRunning());
    EXPECT_FALSE(pQueue->RequestPreview(pTemplate)); // the same priority: kept once
    EXPECT_TRUE(pQueue->RequestPreview(pDocument));
    EXPECT_TRUE(pQueue->HasRequest(3));
    // The document's master goes first; the template then waits, and the timer stops.
    pQueue->ProcessOneRequestForTest();
    // The document's request came second but is served first, as -3 is higher than -11.
    EXPECT_EQ((std::vector<MasterPageContainer::Token>{9}), pAdapter->maUpdated);
    pQueue->ProcessOneRequestForTest();
    // Still one update: the template was passed over because its priority is too low while the
    // filler runs. The request is kept, not dropped.
    EXPECT_EQ(1u, pAdapter->maUpdated.size());
    EXPECT_TRUE(pQueue->HasRequest(3));
    // The filler ended: nothing waits any more.
    pQueue->ProcessAllRequests();
    // ProcessAllRequests serves nothing itself; it lifts the limit and starts the timer again,
    // without which the waiting request would stay where it is.
    EXPECT_TRUE(pQueue->IsTimerRunning());
    pQueue->ProcessOneRequestForTest();
    EXPECT_EQ((std::vector<MasterPageContainer::Token>{9, 3}), pAdapter->maUpdated);
    EXPECT_TRUE(pQueue->IsEmpty());
    // A preview that exists is not requested; a gone container drops the request.
    pDocument->maLargePreview = Image(BitmapEx(Bitmap(Size(2, 2), 24)));
    EXPECT_FALSE(pQueue->RequestPreview(pDocument));
    EXPECT_TRUE(pQueue->RequestPreview(pTemplate));
    // This ends the adapter, as the queue does not keep it alive. The next tick finds it gone and
    // must drop the request rather than call it.
    pAdapter.reset();
    pQueue->ProcessOneRequestForTest();
    EXPECT_TRUE(pQueue->IsEmpty());
    MasterPageContainerQueue::ResetWaitCountForTest();
}

// ---- the filler ----

class FillerAdapter : public MasterPageContainerFiller::ContainerAdapter
{
public:
    MasterPageContainer::Token
    InsertOrUpdateDescriptor(const SharedMasterPageDescriptor& rpDescriptor) override
    {
        // Nothing is merged, unlike in the real container, so the list shows each descriptor that
        // the filler hands over, with its index as the token.
        maDescriptors.push_back(rpDescriptor);
        return MasterPageContainer::Token(maDescriptors.size() - 1);
    }
    // Counted rather than flagged, so that a second report is noticed.
    void FillingDone() override { ++mnDone; }
    std::vector<SharedMasterPageDescriptor> maDescriptors;
    int mnDone = 0;
};

TEST_F(TemplateFolders, TheFillerAddsTheDefaultThenEveryTemplateInScanOrder)
{
    FillerAdapter aAdapter;
    MasterPageContainerFiller aFiller(aAdapter);
    // The default master is handed over by the constructor, before the first step: the panel has
    // an entry even if no template is ever found.
    ASSERT_EQ(1u, aAdapter.maDescriptors.size());
    while (aFiller.HasNextStep())
        aFiller.RunNextStep();
    EXPECT_EQ(1, aAdapter.mnDone);
    // A step after the end must not report the end again.
    aFiller.RunNextStep();
    EXPECT_EQ(1, aAdapter.mnDone);
    // Written as origin, template index, file name and kind of preview. The default comes first
    // with index 0 and no URL, hence the two blanks; templates count from 1 through all folders in
    // the order of the scan.
    std::vector<std::string> aEntries;
    for (const SharedMasterPageDescriptor& p : aAdapter.maDescriptors)
        aEntries.push_back(std::to_string(int(p->meOrigin)) + " " +
                           std::to_string(p->mnTemplateIndex) + " " + lastPart(p->msURL) + " " +
                           (dynamic_cast<PagePreviewProvider*>(p->mpPreviewProvider.get())
                                ? "rendered"
                                : "thumbnail"));
    // User templates (no "presnt", "layout", "educate" in the URL) are rendered.
    EXPECT_EQ((std::vector<std::string>{"2 0  rendered", "1 1 x.otp rendered", "1 2 a.otp rendered",
                                        "1 3 z.odp rendered", "1 4 b.otp thumbnail",
                                        "1 5 c.otp thumbnail"}),
              aEntries);
}

TEST(MasterPageContainerFiller, AScanThatFailsStillEndsTheFilling)
{
    office::setProcessComponentContext({});
    FillerAdapter aAdapter;
    MasterPageContainerFiller aFiller(aAdapter);
    while (aFiller.HasNextStep())
        aFiller.RunNextStep();
    // The scan's failure still leads to one FillingDone, so whatever waits for the filler goes on;
    // the single entry is the default master.
    EXPECT_EQ(1, aAdapter.mnDone);
    EXPECT_EQ(1u, aAdapter.maDescriptors.size());
}

// What the master page observer tells a listener, as "exists:name", "added:name", "removed:name".
class ObserverLog
{
public:
    // The observer reports the names it knows during this call, so maEvents can be filled as soon
    // as the constructor returns. The member exists by then, as members are built before the
    // constructor's body runs.
    ObserverLog() { qd::MasterPageObserver::Instance().AddEventListener(link()); }
    // The observer is a single instance that outlives the log, and its link points at this object,
    // so the link has to go before the object does.
    ~ObserverLog() { qd::MasterPageObserver::Instance().RemoveEventListener(link()); }
    Link link() { return LINK(this, ObserverLog, Listener); }
    std::vector<std::string> maEvents;

private:
    DECL_LINK(Listener, qd::MasterPageObserverEvent*);
};

IMPL_LINK(ObserverLog, Listener, qd::MasterPageObserverEvent*, pEvent)
{
    // Indexed by the event type's number, so the order must follow the enum, and a new event type
    // needs an entry here.
    const char* const aKinds[] = {"exists:", "added:", "removed:"};
    maEvents.push_back(
        aKinds[pEvent->meType] +
        std::string(
            rtl::OUStringToOString(pEvent->msMasterPageName, RTL_TEXTENCODING_UTF8).getStr()));
    return 0;
}

TEST(MasterPageObserver, ReportsMastersOnceTheirNotesMastersAreIn)
{
    qd::DrawDocShell aShell;
    QdDrawDocument& rDoc = *aShell.GetDoc();
    rDoc.CreateFirstPages();
    // Named before the document is registered, so that the observer knows the master as "Plain"
    // from the start.
    rDoc.GetMasterQdPage(0, PK_STANDARD)->SetName(u"Plain");
    qd::MasterPageObserver& rObserver = qd::MasterPageObserver::Instance();
    rObserver.RegisterDocument(rDoc);
    rObserver.RegisterDocument(rDoc); // a second view of the same document
    ObserverLog aLog;
    // One event although the document is registered twice: registrations are counted, names are
    // not repeated.
    EXPECT_EQ(aLog.maEvents, (std::vector<std::string>{"exists:Plain"}));
    // link() gives a link equal to the first one, so the observer recognises it and neither adds
    // it nor reports the names again.
    rObserver.AddEventListener(aLog.link());
    EXPECT_EQ(aLog.maEvents.size(), 1u) << "a listener added twice";

    // A standard master without its notes master yet is not reported.
    auto* pMaster = static_cast<QdPage*>(rDoc.AllocPage(true));
    pMaster->SetName(u"Bold");
    rDoc.InsertMasterPage(pMaster);
    EXPECT_EQ(aLog.maEvents.size(), 1u);
    auto* pNotes = static_cast<QdPage*>(rDoc.AllocPage(true));
    // The kind has to be set before the insertion, as the observer hears of the page when it goes
    // in and must see that it is a notes master.
    pNotes->SetPageKind(PK_NOTES);
    pNotes->SetName(u"Bold");
    rDoc.InsertMasterPage(pNotes);
    EXPECT_EQ(aLog.maEvents.back(), "added:Bold");
    {
        ObserverLog aLater; // a new listener: every name to every listener, descending
        EXPECT_EQ(aLater.maEvents, (std::vector<std::string>{"exists:Plain", "exists:Bold"}));
        // The log had 2 events, "exists:Plain" and "added:Bold". The newcomer made the observer
        // report both names to the old listener as well, which gives 4.
        EXPECT_EQ(aLog.maEvents.size(), 4u);
    }
    EXPECT_EQ(rObserver.GetMasterPageNames(rDoc), (std::set<OUString>{u"Bold", u"Plain"}));

    // RemoveMasterPage hands the page back to the caller, who deletes it. The number is asked for
    // just before each removal because a removal can shift the pages behind it.
    delete rDoc.RemoveMasterPage(pNotes->GetPageNum());
    EXPECT_EQ(aLog.maEvents.size(), 4u) << "the standard master is still there";
    delete rDoc.RemoveMasterPage(pMaster->GetPageNum());
    EXPECT_EQ(aLog.maEvents.back(), "removed:Bold");

    // Watched until the last view lets go.
    rObserver.UnregisterDocument(rDoc);
    // Two registrations need two calls: after the first the document is still watched.
    EXPECT_EQ(rObserver.GetMasterPageNames(rDoc), (std::set<OUString>{u"Plain"}));
    rObserver.UnregisterDocument(rDoc);
    EXPECT_TRUE(rObserver.GetMasterPageNames(rDoc).empty());
    const size_t nEvents = aLog.maEvents.size();
    auto* pOther = static_cast<QdPage*>(rDoc.AllocPage(true));
    rDoc.InsertMasterPage(pOther);
    auto* pOtherNotes = static_cast<QdPage*>(rDoc.AllocPage(true));
    pOtherNotes->SetPageKind(PK_NOTES);
    rDoc.InsertMasterPage(pOtherNotes);
    // A complete pair, standard and notes master, went in, which would have been reported while
    // the document was watched.
    EXPECT_EQ(aLog.maEvents.size(), nEvents);
}

TEST(MasterPageObserver, AnUnusedMasterIsDeletedAsOneUndoStep)
{
    qd::DrawDocShell aShell;
    QdDrawDocument& rDoc = *aShell.GetDoc();
    rDoc.CreateFirstPages();
    QdPage* pUsed = rDoc.GetMasterQdPage(0, PK_STANDARD);
    pUsed->SetName(u"Plain");
    auto* pMaster = static_cast<QdPage*>(rDoc.AllocPage(true));
    pMaster->SetName(u"Bold");
    pMaster->SetLayoutName(u"Bold~LT~Outline");
    rDoc.InsertMasterPage(pMaster);
    auto* pNotes = static_cast<QdPage*>(rDoc.AllocPage(true));
    pNotes->SetPageKind(PK_NOTES);
    // The notes master gets no name here; the layout name is what it shares with its standard
    // master.
    pNotes->SetLayoutName(u"Bold~LT~Outline");
    rDoc.InsertMasterPage(pNotes);
    qd::MasterPageObserver::Instance().RegisterDocument(rDoc);
    ObserverLog aLog;
    // Adding the log brought the names that exist already; they are dropped so that the list holds
    // only what the deletion causes.
    aLog.maEvents.clear();

    using qd::toolpanel::controls::MasterPageAssignment::DeleteUnusedMaster;
    // A refusal must leave the document as it was, which the count of 2 below confirms for the
    // standard masters.
    EXPECT_FALSE(DeleteUnusedMaster(rDoc, *pUsed)) << "the slide shows it";
    EXPECT_FALSE(DeleteUnusedMaster(rDoc, *pNotes)) << "a notes master goes with its master";
    ASSERT_EQ(rDoc.GetMasterQdPageCount(PK_STANDARD), 2);
    EXPECT_TRUE(DeleteUnusedMaster(rDoc, *pMaster));
    EXPECT_EQ(rDoc.GetMasterQdPageCount(PK_STANDARD), 1);
    EXPECT_EQ(rDoc.GetMasterQdPageCount(PK_NOTES), 1);
    // Two pages went, but one event tells of the master.
    EXPECT_EQ(aLog.maEvents, (std::vector<std::string>{"removed:Bold"}));

    ASSERT_NE(rDoc.GetDocUndoManager(), nullptr);
    // Both removals sit in one action, so the single Undo below has to bring back the standard and
    // the notes master together.
    EXPECT_EQ(rDoc.GetDocUndoManager()->GetUndoActionCount(), 1);
    rDoc.GetDocUndoManager()->Undo();
    ASSERT_EQ(rDoc.GetMasterQdPageCount(PK_STANDARD), 2);
    EXPECT_EQ(rDoc.GetMasterQdPageCount(PK_NOTES), 2);
    // The master returns to its old place, index 1, behind the one the slide uses.
    EXPECT_EQ(rDoc.GetMasterQdPage(1, PK_STANDARD)->GetName(), OUString(u"Bold"));
    EXPECT_EQ(aLog.maEvents.back(), "added:Bold");
    // The observer outlives the document, which ends with aShell, so the registration is taken
    // back first.
    qd::MasterPageObserver::Instance().UnregisterDocument(rDoc);
}
} // namespace
