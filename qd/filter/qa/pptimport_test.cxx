// The binary presentation import: files written by Apache POI read into slides, compared with
// what POI itself reads back from the same file; damaged and hostile files (made record by
// record) refused with a reason and no pages; the document shell loading by filter name.

#include <animations/transitionpreset.hxx>
#include <docmodel/anminfo.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/presobjimpl.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/stlpool.hxx>
#include <docshell/drawdocshell.hxx>
#include <filter/ppt/pptimport.hxx>
#include <filter/ppt/pptrecords.hxx>
#include <filter/qdfilter.hxx>
#include <module/qdmod.hxx>
#include <unoapi/unomodel.hxx>

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <osl/file.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <storagekit/storage.hxx>

#include <runcommand.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <tuple>

namespace
{
using rtl::OUString;

std::string s(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

std::vector<sal_uInt8> readBytes(const std::string& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    return std::vector<sal_uInt8>(std::istreambuf_iterator<char>(aIn), {});
}

struct TestShell : qd::FilterShell
{
    QdDrawDocument aDoc{DOCUMENT_TYPE_IMPRESS};
    QdDrawDocument* GetDoc() override { return &aDoc; }
    DocumentType GetDocumentType() const override { return DOCUMENT_TYPE_IMPRESS; }
    bool IsEmbedded() const override { return false; }
    void ClearUndoBuffer() override {}
};

// Imports the file into the shell's document: empty, or the reason it failed.
std::string importFile(TestShell& rShell, const std::string& rPath)
{
    QfxMedium aMedium(OUString::fromUtf8(rPath), STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    qd::QdPPTFilter aFilter(aFilterMedium, rShell, false);
    return aFilter.ImportDocument() ? std::string() : "failed: " + s(aFilter.GetFailure());
}

// A text as POI's dump writes it: runs marked by their bold, italic and underline.
std::string runsOf(const OutlinerParaObject& rText, sal_uInt16 nPara)
{
    const EEParaData& rPara = rText.GetTextObject().paras()[nPara];
    const OUString& rAll = rPara.aText;
    std::vector<sal_Int32> aCuts = {0, rAll.getLength()};
    for (const EECharAttrib& a : rPara.aCharAttribs)
        aCuts.insert(aCuts.end(), {a.nStart, a.nEnd});
    std::sort(aCuts.begin(), aCuts.end());
    aCuts.erase(std::unique(aCuts.begin(), aCuts.end()), aCuts.end());
    std::string aOut;
    for (std::size_t i = 0; i + 1 < aCuts.size(); ++i)
    {
        std::string aMarks;
        for (const char* pMark : {"b", "i", "u"})
            for (const EECharAttrib& a : rPara.aCharAttribs)
                if (a.nStart <= aCuts[i] && a.nEnd >= aCuts[i + 1] &&
                    a.pItem->Which() == (*pMark == 'b'   ? EE_CHAR_WEIGHT
                                         : *pMark == 'i' ? EE_CHAR_ITALIC
                                                         : EE_CHAR_UNDERLINE))
                    aMarks += pMark;
        const std::string aText = s(rAll.copy(aCuts[i], aCuts[i + 1] - aCuts[i]));
        aOut += aMarks.empty() ? aText : "[" + aMarks + "]" + aText + "[/" + aMarks + "]";
    }
    return aOut;
}

// The imported document in the dump's form: slide size in points, then per slide its title,
// outline paragraphs with their levels, text frames and other shapes.
std::string dumpOf(QdDrawDocument& rDoc)
{
    std::ostringstream aOut;
    QdPage* pFirst = rDoc.GetQdPage(0, PK_STANDARD);
    aOut << "size " << (pFirst->GetWdt() * 72 + 1270) / 2540 << "x"
         << (pFirst->GetHgt() * 72 + 1270) / 2540 << "\n";
    for (sal_uInt16 i = 0; i < rDoc.GetQdPageCount(PK_STANDARD); ++i)
    {
        QdPage* pSlide = rDoc.GetQdPage(i, PK_STANDARD);
        aOut << "slide\n";
        for (sal_uInt32 n = 0; n < pSlide->GetObjCount(); ++n)
        {
            QdrObject* pObj = pSlide->GetObj(n);
            const PresObjKind eKind = pSlide->GetPresObjKind(pObj);
            const OutlinerParaObject* pText = pObj->GetOutlinerParaObject();
            if (pObj->IsEmptyPresObj())
                continue;
            if (!pText)
            {
                aOut << "shape\n";
                continue;
            }
            const char* pName = eKind == PRESOBJ_TITLE     ? "title"
                                : eKind == PRESOBJ_OUTLINE ? "body"
                                                           : "text";
            for (sal_uInt16 k = 0; k < pText->Count(); ++k)
                aOut << pName << " " << (eKind == PRESOBJ_OUTLINE ? pText->GetDepth(k) : 0) << " "
                     << runsOf(*pText, k) << "\n";
        }
    }
    return aOut.str();
}

// Records of the format, for files made by hand.
std::vector<sal_uInt8> rec(sal_uInt16 nVerInst, sal_uInt16 nType, const std::vector<sal_uInt8>& b)
{
    std::vector<sal_uInt8> r = {sal_uInt8(nVerInst), sal_uInt8(nVerInst >> 8), sal_uInt8(nType),
                                sal_uInt8(nType >> 8)};
    for (int i = 0; i < 4; ++i)
        r.push_back(sal_uInt8(b.size() >> (8 * i)));
    r.insert(r.end(), b.begin(), b.end());
    return r;
}

std::vector<sal_uInt8> u32(std::initializer_list<sal_uInt32> a)
{
    std::vector<sal_uInt8> r;
    for (sal_uInt32 n : a)
        for (int i = 0; i < 4; ++i)
            r.push_back(sal_uInt8(n >> (8 * i)));
    return r;
}

std::vector<sal_uInt8> cat(std::initializer_list<std::vector<sal_uInt8>> a)
{
    std::vector<sal_uInt8> r;
    for (const auto& v : a)
        r.insert(r.end(), v.begin(), v.end());
    return r;
}

// The parts of a hand-made file, which the cases below change one at a time.
struct Handmade
{
    std::vector<sal_uInt8> aDocument, aSlide, aDirectory, aEdit;
    sal_uInt32 nLastEdit = 0;
    sal_uInt32 nToken = 0xE391C05F;
    std::function<void(std::vector<sal_uInt8>&)> aAfter; // changes the finished main stream
    bool bCurrentUser = true; // without it the reader finds the last edit itself

    Handmade()
    {
        const auto aText = std::vector<sal_uInt8>{'H', 0, 'i', 0};
        aDocument = rec(0xF, 0x03E8,
                        cat({rec(1, 0x03E9, u32({5760, 4320, 4320, 5760, 0, 0, 0, 0, 0, 0})),
                             rec(0xF, 0x0FF0,
                                 cat({rec(0, 0x03F3, u32({2, 0, 1, 256, 0})),
                                      rec(0, 0x0F9F, u32({0})), rec(0, 0x0FA0, aText)}))}));
        aSlide = rec(0xF, 0x03EE,
                     cat({rec(2, 0x03EF, u32({0, 0, 0, 0x80000000, 0, 0})),
                          rec(0xF, 0x040C, rec(0xF, 0xF002, {}))}));
    }

    std::vector<sal_uInt8> Main(sal_uInt32* pEdit = nullptr) const
    {
        std::vector<sal_uInt8> aMain = aDocument;
        const sal_uInt32 nSlide = sal_uInt32(aMain.size());
        aMain.insert(aMain.end(), aSlide.begin(), aSlide.end());
        const sal_uInt32 nDirectory = sal_uInt32(aMain.size());
        const auto aDir =
            aDirectory.empty() ? rec(0, 0x1772, u32({1u | 2u << 20, 0, nSlide})) : aDirectory;
        aMain.insert(aMain.end(), aDir.begin(), aDir.end());
        const sal_uInt32 nEdit = sal_uInt32(aMain.size());
        const auto aUser =
            aEdit.empty()
                ? rec(0, 0x0FF5,
                      u32({256, 0, nLastEdit == 1 ? nEdit : nLastEdit, nDirectory, 1, 3, 0}))
                : aEdit;
        aMain.insert(aMain.end(), aUser.begin(), aUser.end());
        if (pEdit)
            *pEdit = nEdit;
        if (aAfter)
            aAfter(aMain);
        return aMain;
    }

    /** The record after everything as persist object 3, added by a newer edit that the
        reader finds itself (no current user). */
    void AddInNewerEdit(const std::vector<sal_uInt8>& rRecord)
    {
        aAfter = [rRecord](std::vector<sal_uInt8>& r)
        {
            const sal_uInt32 nEdit = sal_uInt32(r.size() - 36); // the last user edit
            const sal_uInt32 nRecord = sal_uInt32(r.size());
            r.insert(r.end(), rRecord.begin(), rRecord.end());
            const sal_uInt32 nDirectory = sal_uInt32(r.size());
            const auto aDir = rec(0, 0x1772, u32({3u | 1u << 20, nRecord}));
            r.insert(r.end(), aDir.begin(), aDir.end());
            const auto aEdit = rec(0, 0x0FF5, u32({256, 0, nEdit, nDirectory, 1, 4, 0}));
            r.insert(r.end(), aEdit.begin(), aEdit.end());
        };
        bCurrentUser = false;
    }

    std::vector<sal_uInt8> File() const
    {
        sal_uInt32 nEdit = 0;
        const std::vector<sal_uInt8> aMain = Main(&nEdit);
        QotStorage aStorage;
        aStorage.OpenQotStream(u"PowerPoint Document")->SetData(aMain);
        if (bCurrentUser)
            aStorage.OpenQotStream(u"Current User")
                ->SetData(rec(0, 0x0FF6, u32({0x14, nToken, nEdit, 0, 0})));
        return aStorage.GetBytes();
    }
};

// The hand-made file with a master, in a newer edit, whose record holds the given records.
std::vector<sal_uInt8> withMaster(const std::vector<sal_uInt8>& rContent)
{
    Handmade h;
    h.aDocument = rec(0xF, 0x03E8,
                      cat({rec(1, 0x03E9, u32({5760, 4320, 4320, 5760, 0, 0, 0, 0, 0, 0})),
                           rec(0x1F, 0x0FF0, rec(0, 0x03F3, u32({3, 0, 0, 0x80000000, 0}))),
                           rec(0xF, 0x0FF0, rec(0, 0x03F3, u32({2, 0, 1, 256, 0})))}));
    h.AddInNewerEdit(rec(0xF, 0x03F8, rContent));
    return h.File();
}

struct PptImportTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        Application::ImplResetForTest();
        qd::InitModuleObject();
        char aTemplate[] = "/tmp/qd-pptimport-XXXXXX";
        maDir = ::mkdtemp(aTemplate);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(maDir);
        qd::ExitModuleObject();
        Application::ImplResetForTest();
    }

    // Runs POI; a peer that cannot start fails the test with its output.
    std::string poi(const std::vector<std::string>& rArgs) const
    {
        std::vector<std::string> aArgv = {PPT_JAVA, "-cp", PPT_CLASSPATH, "PptFixture"};
        aArgv.insert(aArgv.end(), rArgs.begin(), rArgs.end());
        std::string aOut;
        const int nStatus = quortest::run(aArgv, &aOut);
        EXPECT_EQ(nStatus, 0) << "Apache POI (libapache-poi-java) did not run: " << aOut;
        return aOut;
    }

    std::string maDir;
};

TEST_F(PptImportTest, ReadsWhatPoiWritesAsPoiReadsIt)
{
    const std::string aFile = maDir + "/deck.ppt";
    poi({"write", aFile, "4"});
    const std::string aExpected = poi({"dump", aFile});
    ASSERT_NE(aExpected.find("slide"), std::string::npos) << aExpected;

    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    EXPECT_EQ(dumpOf(aShell.aDoc), aExpected);
    // Each slide has its notes page; the title slides got the title and outline layout.
    EXPECT_EQ(aShell.aDoc.GetQdPageCount(PK_NOTES), 4);
    EXPECT_EQ(aShell.aDoc.GetQdPage(0, PK_STANDARD)->GetAutoLayout(), AUTOLAYOUT_TITLE_CONTENT);
}

TEST_F(PptImportTest, SummaryTitlesNameTheSlidesAndHyperlinksTakeTheirIds)
{
    const std::string aFile = maDir + "/summary.ppt";
    poi({"summary", aFile});
    // What POI reads back of its summary and of the main stream's hyperlink records, in the
    // records' order, which the summary's list follows.
    ASSERT_EQ(poi({"links", aFile}), "slides 5\n"
                                     "custom _PID_HLINKS\n"
                                     "record 2 256,1,Slide 1\n"
                                     "record 1 https://example.org/a?b=1&c=2\n");
    TestShell aShell;
    QfxMedium aMedium(OUString::fromUtf8(aFile), STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
    ASSERT_TRUE(aFilter.ImportDocument()) << s(aFilter.GetFailure());
    ASSERT_EQ(aShell.aDoc.GetQdPageCount(PK_STANDARD), 5);
    // The summary's titles name the slides; a repeated title, a default one and "No Slide
    // Title" leave the slide its generated name, which the list then holds.
    const std::vector<OUString>& rTitles = aFilter.GetSlideTitles();
    ASSERT_EQ(rTitles.size(), 5u);
    const char* aNames[] = {"Welcome", "Plan", "", "", ""};
    for (sal_uInt16 i = 0; i < 5; ++i)
    {
        QdPage* pSlide = aShell.aDoc.GetQdPage(i, PK_STANDARD);
        EXPECT_EQ(s(pSlide->GetRealName()), aNames[i]) << i;
        EXPECT_EQ(rTitles[i], *aNames[i] ? OUString::fromUtf8(aNames[i]) : pSlide->GetName()) << i;
    }
    // Ids from the main stream's hyperlink records; the third has none and keeps 0. Slide
    // sub-addresses are resolved to the slide's name.
    std::vector<std::string> aLinks;
    for (const qd::ppt::ImportHyperlinkEntry& r : aFilter.GetHyperlinks())
        aLinks.push_back(std::to_string(r.nIndex) + "|" + s(r.aTarget) + "|" + s(r.aSubAddress) +
                         "|" + s(r.aConvSubString));
    EXPECT_EQ(aLinks,
              (std::vector<std::string>{"2||256,1,Slide 1|Welcome",
                                        "1|https://example.org/a?b=1&c=2||", "0||3|Slide 3"}));
}

// A master's title and body text styles in the form of the fixture's dump: per level the
// size, bold/italic/underline ("none": flags given, none set; "-": not given) and colour.
std::string titleAndBodyStylesOf(const qd::ppt::Page& rMaster)
{
    std::ostringstream aOut;
    for (const qd::ppt::MasterTextStyle& rStyle : rMaster.aTextStyles)
    {
        if (rStyle.nTextType != qd::ppt::TT_Title && rStyle.nTextType != qd::ppt::TT_Body)
            continue;
        for (std::size_t i = 0; i < rStyle.aLevels.size(); ++i)
        {
            const qd::ppt::CharacterStyle& r = rStyle.aLevels[i];
            std::string aMarks = "-";
            if (r.nMask & 0xFFFF)
            {
                const sal_uInt32 nOn = r.nMask & r.nFlags;
                aMarks = std::string(nOn & qd::ppt::CS_BOLD ? "b" : "") +
                         (nOn & qd::ppt::CS_ITALIC ? "i" : "") +
                         (nOn & qd::ppt::CS_UNDERLINE ? "u" : "");
            }
            aOut << "style " << rStyle.nTextType << " " << i << " "
                 << (r.nMask & qd::ppt::CS_SIZE ? std::to_string(r.nFontSize) : "-") << " "
                 << (aMarks.empty() ? "none" : aMarks) << " ";
            if (r.nMask & qd::ppt::CS_COLOR)
                aOut << std::hex << r.nColor << std::dec << "\n";
            else
                aOut << "-\n";
        }
    }
    return aOut.str();
}

TEST_F(PptImportTest, MasterTextStylesAsPoiReadsThemStyleTheMaster)
{
    const std::string aFile = maDir + "/styles.ppt";
    poi({"styles", aFile});
    std::istringstream aPoiLines(poi({"masterstyles", aFile}));
    std::string aExpected;
    for (std::string aLine; std::getline(aPoiLines, aLine);)
        if (aLine.rfind("style 0 ", 0) == 0 || aLine.rfind("style 1 ", 0) == 0)
            aExpected += aLine + "\n";
    ASSERT_NE(aExpected.find("style 1 1 28 - fe563412"), std::string::npos) << aExpected;

    const std::vector<sal_uInt8> aFileBytes = readBytes(aFile);
    auto pStorage = QotStorage::CreateFromBytes(aFileBytes.data(), aFileBytes.size());
    const auto stream = [&](const char16_t* pName) {
        return pStorage->OpenQotStream(OUString(pName), QotMode::Read | QotMode::NoCreate)
            ->GetData();
    };
    const qd::ppt::Document aSource =
        qd::ppt::ReadDocument(stream(u"PowerPoint Document"), stream(u"Current User"));
    ASSERT_EQ(aSource.aMasters.size(), 1u);
    EXPECT_EQ(titleAndBodyStylesOf(aSource.aMasters[0]), aExpected);

    // The styles become the document master's: sizes in 1/100 mm, colours of the master's
    // scheme or given as red, green, blue.
    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    QdPage* pMaster = aShell.aDoc.GetMasterQdPage(0, PK_STANDARD);
    std::vector<QfxStyleSheetBase*> aSheets = {pMaster->GetStyleSheetForPresObj(PRESOBJ_TITLE)};
    for (sal_Int32 nLevel = 1; nLevel <= 3; ++nLevel)
        aSheets.push_back(aShell.aDoc.GetQdStyleSheetPool()->Find(
            qd::presobj::outlineSheetName(pMaster->GetLayoutName(), nLevel), QFX_STYLE_FAMILY_PAGE,
            0xFFFF));
    for (QfxStyleSheetBase* p : aSheets)
        ASSERT_TRUE(p);
    const auto item = [&](std::size_t nSheet, sal_uInt16 nWhich) -> const QfxPoolItem&
    { return aSheets[nSheet]->GetItemSet().Get(nWhich); };
    EXPECT_EQ(static_cast<const QvxFontHeightItem&>(item(0, EE_CHAR_FONTHEIGHT)).GetHeight(),
              1411u);
    EXPECT_EQ(static_cast<const QvxWeightItem&>(item(0, EE_CHAR_WEIGHT)).GetWeight(), WEIGHT_BOLD);
    EXPECT_EQ(static_cast<const QvxFontHeightItem&>(item(1, EE_CHAR_FONTHEIGHT)).GetHeight(),
              1058u);
    EXPECT_EQ(static_cast<const QvxPostureItem&>(item(1, EE_CHAR_ITALIC)).GetPosture(),
              ITALIC_NORMAL);
    EXPECT_EQ(static_cast<const QvxFontHeightItem&>(item(2, EE_CHAR_FONTHEIGHT)).GetHeight(), 987u);
    EXPECT_EQ(static_cast<const QvxColorItem&>(item(2, EE_CHAR_COLOR)).GetValue(),
              Color(0x12, 0x34, 0x56));
    EXPECT_EQ(static_cast<const QvxUnderlineItem&>(item(3, EE_CHAR_UNDERLINE)).GetLineStyle(),
              UNDERLINE_SINGLE);
}

// The master's background shape fills the document master's background: a colour given by
// value, and the default one of the colour scheme.
TEST_F(PptImportTest, MasterBackgroundAsPoiReadsIt)
{
    const std::string aColoured = maDir + "/coloured.ppt", aPlain = maDir + "/plain.ppt";
    poi({"background", aColoured});
    poi({"write", aPlain, "1"});
    for (const auto& [rFile, rExpected, aColor] :
         {std::tuple(aColoured, "background 0 204060\n", Color(0x20, 0x40, 0x60)),
          std::tuple(aPlain, "background 0 ffffff\n", Color(0xFF, 0xFF, 0xFF))})
    {
        ASSERT_EQ(poi({"backgrounds", rFile}), rExpected);
        TestShell aShell;
        ASSERT_EQ(importFile(aShell, rFile), "");
        QdrObject* pBackground =
            aShell.aDoc.GetMasterQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_BACKGROUND, 1);
        ASSERT_TRUE(pBackground) << rFile;
        const QfxItemSet& rSet = pBackground->GetMergedItemSet();
        EXPECT_EQ(static_cast<const XFillStyleItem&>(rSet.Get(XATTR_FILLSTYLE)).GetValue(),
                  XFILL_SOLID)
            << rFile;
        EXPECT_EQ(static_cast<const XFillColorItem&>(rSet.Get(XATTR_FILLCOLOR)).GetColorValue(),
                  aColor)
            << rFile;
    }
}

TEST_F(PptImportTest, SlideShowSettingsAsPoiWritesThem)
{
    const std::string aFile = maDir + "/transitions.ppt";
    poi({"transitions", aFile});
    // The fade effects name presets of the office's transition list; the one used here.
    auto& rPresets = qd::TransitionPreset::GetTransitionPresetList();
    rPresets.clear();
    rPresets.push_back(
        std::make_shared<qd::TransitionPreset>(3, 11, true, 0, u"wipe-right", u"Wipe right"));
    ASSERT_EQ(poi({"showinfo", aFile}), "effect 10 2 speed 1 time 0 hidden false timed false\n"
                                        "effect 17 0 speed 2 time 2500 hidden false timed true\n"
                                        "effect 26 4 speed 0 time 0 hidden true timed false\n"
                                        "none\n");
    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    ASSERT_EQ(aShell.aDoc.GetQdPageCount(PK_STANDARD), 4);
    const auto slide = [&](sal_uInt16 n) { return aShell.aDoc.GetQdPage(n, PK_STANDARD); };
    // Effect 10 in direction 2 is the fade effect 1; medium speed lasts 2 seconds.
    EXPECT_EQ(slide(0)->GetFadeEffect(), 1);
    EXPECT_EQ(slide(0)->getTransitionSubtype(), 11);
    EXPECT_EQ(slide(0)->getTransitionDuration(), 2.0);
    EXPECT_EQ(slide(0)->GetPresChange(), 2);
    // Effect 17: transition 12 with subtype 26, fast; 2500 ms of timed advance are 2 s.
    EXPECT_EQ(slide(1)->getTransitionType(), 12);
    EXPECT_EQ(slide(1)->getTransitionSubtype(), 26);
    EXPECT_EQ(slide(1)->getTransitionDuration(), 1.0);
    EXPECT_EQ(slide(1)->GetPresChange(), 1);
    EXPECT_EQ(slide(1)->GetTime(), 2u);
    // Effect 26 in direction 4: transition 23 with subtype 39, slow; the slide is hidden.
    EXPECT_EQ(slide(2)->getTransitionType(), 23);
    EXPECT_EQ(slide(2)->getTransitionSubtype(), 39);
    EXPECT_EQ(slide(2)->getTransitionDuration(), 3.0);
    EXPECT_TRUE(slide(2)->IsExcluded());
    // Without settings of its own or its master's, a slide keeps the defaults.
    EXPECT_FALSE(slide(3)->IsExcluded());
    EXPECT_EQ(slide(3)->GetPresChange(), 0);
    EXPECT_EQ(slide(3)->getTransitionType(), 0);
    rPresets.clear();

    // A slide without settings of its own takes its master's: effect 17, slow.
    TestShell aHandmade;
    QfxMedium aNoFile(u"/nonexistent.ppt", STREAM_STD_READ);
    qd::FilterMedium aNoFileMedium(aNoFile);
    qd::QdPPTFilter aHandmadeFilter(aNoFileMedium, aHandmade, false);
    ASSERT_TRUE(aHandmadeFilter.ImportFromBytes(
        withMaster(rec(0, 0x03F9, cat({u32({0, 0}), {0, 17, 0, 0, 0, 0, 0, 0}})))))
        << s(aHandmadeFilter.GetFailure());
    EXPECT_EQ(aHandmade.aDoc.GetQdPage(0, PK_STANDARD)->getTransitionType(), 12);
    EXPECT_EQ(aHandmade.aDoc.GetQdPage(0, PK_STANDARD)->getTransitionDuration(), 3.0);
}

TEST_F(PptImportTest, ShapeClicksAsPoiWritesThem)
{
    const std::string aFile = maDir + "/actions.ppt";
    poi({"actions", aFile});
    ASSERT_EQ(poi({"clicks", aFile}), "click DOCUMENT 1,-1,NEXT\n"
                                      "click URL https://example.org/clicked\n"
                                      "click DOCUMENT 1,-1,LAST\n"
                                      "click DOCUMENT 257,2,Slide 2\n");
    TestShell aShell;
    ASSERT_EQ(importFile(aShell, aFile), "");
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    std::vector<std::string> aClicks;
    for (sal_uInt32 n = 0; n < pSlide->GetObjCount(); ++n)
        if (QdAnimationInfo* pInfo = qd::GetAnimationInfoIfAny(pSlide->GetObj(n)))
            aClicks.push_back(std::to_string(pInfo->meClickAction) + " " + s(pInfo->maBookmark));
    // Next page, a document by URL, last page; the slide link's sub-address names the second
    // slide by number, and the summary has no titles: the generated name.
    EXPECT_EQ(aClicks,
              (std::vector<std::string>{"2 ", "6 https://example.org/clicked", "4 ", "5 Slide 2"}));
}

TEST_F(PptImportTest, TitlesFromTheSlideListAndNotesPages)
{
    // A title placeholder whose text the slide list holds, and a notes page for the slide.
    Handmade h;
    const auto aTitleShape =
        rec(0xF, 0xF004,
            cat({rec(0x0CA2, 0xF00A, u32({1025, 0})),
                 rec(0, 0xF010, {0x10, 0, 0x20, 0, 0x00, 0x10, 0x00, 0x02}),
                 rec(0xF, 0xF011, rec(0, 0x0BC3, cat({u32({0}), {0x0D, 0, 0, 0}}))),
                 rec(0xF, 0xF00D, rec(0, 0x0F9E, u32({0})))}));
    h.aSlide = rec(0xF, 0x03EE,
                   cat({rec(2, 0x03EF, u32({0, 0, 0, 0x80000000, 257, 0})),
                        rec(0xF, 0x040C, rec(0xF, 0xF002, rec(0xF, 0xF003, aTitleShape)))}));
    const auto aSay = std::vector<sal_uInt8>{'S', 'a', 'y', '\r', 'i', 't'};
    const auto aNotesShape =
        rec(0xF, 0xF004,
            cat({rec(0x0CA2, 0xF00A, u32({1026, 0})),
                 rec(0xF, 0xF011, rec(0, 0x0BC3, cat({u32({1}), {0x0C, 0, 0, 0}}))),
                 rec(0xF, 0xF00D, cat({rec(0, 0x0F9F, u32({2})), rec(0, 0x0FA8, aSay)}))}));
    const auto aNotes =
        rec(0xF, 0x03F0,
            cat({rec(1, 0x03F1, cat({u32({256}), {0, 0, 0, 0}})),
                 rec(0xF, 0x040C, rec(0xF, 0xF002, rec(0xF, 0xF003, aNotesShape)))}));
    // The notes go into the document's notes list and the persist directory as object 3.
    h.aDocument = rec(0xF, 0x03E8,
                      cat({rec(1, 0x03E9, u32({5760, 4320, 4320, 5760, 0, 0, 0, 0, 0, 0})),
                           rec(0xF, 0x0FF0,
                               cat({rec(0, 0x03F3, u32({2, 0, 1, 256, 0})),
                                    rec(0, 0x0F9F, u32({0})), rec(0, 0x0FA0, {'H', 0, 'i', 0})})),
                           rec(0x2F, 0x0FF0, rec(0, 0x03F3, u32({3, 0, 0, 257, 0})))}));
    h.AddInNewerEdit(aNotes);
    TestShell aShell;
    QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
    ASSERT_TRUE(aFilter.ImportFromBytes(h.File())) << s(aFilter.GetFailure());
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    ASSERT_TRUE(pSlide);
    const OutlinerParaObject* pTitle = pSlide->GetPresObj(PRESOBJ_TITLE)->GetOutlinerParaObject();
    ASSERT_TRUE(pTitle);
    EXPECT_EQ(s(pTitle->GetTextObject().GetText(0)), "Hi");
    // The short anchor in master units (576 an inch): top 16, left 32, right 4096.
    EXPECT_EQ(pSlide->GetPresObj(PRESOBJ_TITLE)->GetLogicRect().Left(), 141);
    EXPECT_EQ(pSlide->GetPresObj(PRESOBJ_TITLE)->GetLogicRect().Right(), 18062);
    QdPage* pNotes = aShell.aDoc.GetQdPage(0, PK_NOTES);
    ASSERT_TRUE(pNotes && pNotes->GetPresObj(PRESOBJ_NOTES));
    const OutlinerParaObject* pText = pNotes->GetPresObj(PRESOBJ_NOTES)->GetOutlinerParaObject();
    ASSERT_TRUE(pText);
    ASSERT_EQ(pText->Count(), 2);
    EXPECT_EQ(s(pText->GetTextObject().GetText(1)), "it");
}

TEST_F(PptImportTest, SlideLayoutRecordChoosesTheAutoLayout)
{
    struct Case
    {
        sal_Int32 nLayout;
        sal_uInt8 nFirst, nSecond;
        std::optional<AutoLayout> nExpected;
    } aCases[] = {
        {0, 0, 0, 0},    {1, 14, 0, 1},   {1, 18, 0, 29},  {1, 19, 0, 11},  {1, 20, 0, 2},
        {1, 21, 0, 8},   {1, 23, 0, 5},   {1, 99, 0, 1},   {7, 0, 0, 19},   {8, 14, 20, 4},
        {8, 14, 22, 6},  {8, 14, 19, 10}, {8, 14, 24, 10}, {8, 20, 14, 7},  {8, 22, 14, 9},
        {8, 22, 18, 30}, {8, 19, 14, 13}, {8, 24, 14, 13}, {8, 19, 19, 11}, {8, 14, 14, 3},
        {9, 14, 19, 17}, {9, 19, 14, 14}, {9, 14, 14, 3},  {10, 0, 0, 12},  {11, 0, 0, 15},
        {13, 0, 0, 16},  {14, 0, 0, 18},  {15, 0, 0, 11},  {17, 0, 0, 28},  {18, 0, 0, 27},
        {2, 0, 0, {}},   {6, 0, 0, {}},   {12, 0, 0, {}},  {16, 0, 0, {}},  {19, 0, 0, {}},
        {-1, 0, 0, {}},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(qd::AutoLayoutOfSlideLayout(c.nLayout, c.nFirst, c.nSecond), c.nExpected)
            << c.nLayout << " " << int(c.nFirst) << " " << int(c.nSecond);

    // Two columns of body and chart: the title goes into the layout's title, and the body,
    // which the layout places, into its outline.
    Handmade h;
    const auto shape = [](sal_uInt32 nId, sal_uInt8 nPlaceholder, sal_uInt32 nTextType)
    {
        return rec(0xF, 0xF004,
                   cat({rec(0x0CA2, 0xF00A, u32({nId, 0})),
                        rec(0, 0xF010, {0x10, 0, 0x20, 0, 0x00, 0x10, 0x00, 0x02}),
                        rec(0xF, 0xF011, rec(0, 0x0BC3, cat({u32({0}), {nPlaceholder, 0, 0, 0}}))),
                        rec(0xF, 0xF00D,
                            cat({rec(0, 0x0F9F, u32({nTextType})), rec(0, 0x0FA8, {'T', 'x'})}))}));
    };
    h.aSlide = rec(
        0xF, 0x03EE,
        cat({rec(2, 0x03EF, cat({u32({8}), {13, 14, 20, 0, 0, 0, 0, 0}, u32({0x80000000, 0, 0})})),
             rec(0xF, 0x040C,
                 rec(0xF, 0xF002,
                     rec(0xF, 0xF003, cat({shape(1025, 0x0D, 0), shape(1026, 0x0E, 1)}))))}));
    TestShell aShell;
    QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
    ASSERT_TRUE(aFilter.ImportFromBytes(h.File())) << s(aFilter.GetFailure());
    QdPage* pSlide = aShell.aDoc.GetQdPage(0, PK_STANDARD);
    EXPECT_EQ(pSlide->GetAutoLayout(), 4);
    for (PresObjKind eKind : {PRESOBJ_TITLE, PRESOBJ_OUTLINE})
    {
        ASSERT_TRUE(pSlide->GetPresObj(eKind)) << eKind;
        EXPECT_FALSE(pSlide->GetPresObj(eKind)->IsEmptyPresObj()) << eKind;
    }
}

TEST_F(PptImportTest, DamagedFilesLoadNothingAndSayWhy)
{
    // The sound hand-made file first: the cases below break one rule each.
    {
        TestShell aShell;
        QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
        ASSERT_TRUE(aFilter.ImportFromBytes(Handmade().File())) << s(aFilter.GetFailure());
        EXPECT_EQ(aShell.aDoc.GetQdPageCount(PK_STANDARD), 1);
    }
    const std::string aPoiFile = maDir + "/small.ppt";
    poi({"write", aPoiFile, "1"});
    const std::vector<sal_uInt8> aPoi = readBytes(aPoiFile);

    struct Case
    {
        const char* pWhat;
        std::function<std::vector<sal_uInt8>()> aMake;
        const char* pReason;
        sal_uInt32 nError;
    };
    const sal_uInt32 FAILED = qd::ERR_PRESENTATION_IMPORT_FAILED;
    const Case aCases[] = {
        {"no compound file", [] { return std::vector<sal_uInt8>(600, 'x'); }, "no compound file",
         FAILED},
        {"a POI file cut in half",
         [&] { return std::vector<sal_uInt8>(aPoi.begin(), aPoi.begin() + aPoi.size() / 2); },
         "no compound file", FAILED},
        {"no presentation stream",
         []
         {
             QotStorage a;
             a.OpenQotStream(u"Other")->SetData({1, 2, 3});
             return a.GetBytes();
         },
         "PowerPoint Document", FAILED},
        {"encrypted",
         []
         {
             Handmade h;
             h.nToken = 0xF3D1C4DF;
             return h.File();
         },
         "encrypted", qd::ERR_PRESENTATION_ENCRYPTED},
        {"a cycle of user edits",
         []
         {
             Handmade h;
             h.nLastEdit = 1; // the edit names itself as the one before
             return h.File();
         },
         "cycle", FAILED},
        {"a child longer than its parent",
         []
         {
             Handmade h;
             h.aSlide[4] = 0xFF; // the slide record claims more than the stream has
             return h.File();
         },
         "longer than its parent", FAILED},
        {"an absurd persist count",
         []
         {
             Handmade h;
             h.aDirectory = rec(0, 0x1772, u32({1u | 4095u << 20, 0}));
             return h.File();
         },
         "persist directory entry", FAILED},
        {"a persist offset past the end",
         []
         {
             Handmade h;
             h.aDirectory = rec(0, 0x1772, u32({1u | 2u << 20, 0, 0x7FFFFFF0}));
             return h.File();
         },
         "past the end", FAILED},
        {"the document record missing",
         []
         {
             Handmade h;
             h.aDocument[2] = 0x01; // another record type
             return h.File();
         },
         "document record", FAILED},
        {"a text reference to nothing",
         []
         {
             Handmade h;
             const auto aShape = rec(0xF, 0xF004,
                                     cat({rec(0x0CA2, 0xF00A, u32({1025, 0})),
                                          rec(0xF, 0xF00D, rec(0, 0x0F9E, u32({7})))}));
             h.aSlide = rec(0xF, 0x03EE,
                            cat({rec(2, 0x03EF, u32({0, 0, 0, 0x80000000, 0, 0})),
                                 rec(0xF, 0x040C, rec(0xF, 0xF002, rec(0xF, 0xF003, aShape)))}));
             return h.File();
         },
         "does not have", FAILED},
        {"a click's record longer than its interaction",
         []
         {
             Handmade h;
             // The interaction holds 8 bytes; its atom claims 16 after its header.
             auto aInfo = rec(0xF, 0x0FF2, rec(0, 0x0FF3, {}));
             aInfo[12] = 16;
             const auto aShape =
                 rec(0xF, 0xF004,
                     cat({rec(0x0012, 0xF00A, u32({1025, 0})),
                          rec(0, 0xF010, {0x10, 0, 0x20, 0, 0x00, 0x10, 0x00, 0x02}),
                          rec(0xF, 0xF011, aInfo)}));
             h.aSlide = rec(0xF, 0x03EE,
                            cat({rec(2, 0x03EF, u32({0, 0, 0, 0x80000000, 0, 0})),
                                 rec(0xF, 0x040C, rec(0xF, 0xF002, rec(0xF, 0xF003, aShape)))}));
             return h.File();
         },
         "longer than its parent", FAILED},
        {"background properties counting past their record",
         []
         {
             Handmade h;
             // 100 properties claimed, one there.
             const auto aShape = rec(0xF, 0xF004,
                                     cat({rec(0x0012, 0xF00A, u32({1024, 0xC00})),
                                          rec(0x0643, 0xF00B, {0x81, 0x01, 0x20, 0x40, 0x60, 0})}));
             h.aSlide = rec(0xF, 0x03EE,
                            cat({rec(2, 0x03EF, u32({0, 0, 0, 0x80000000, 0, 0})),
                                 rec(0xF, 0x040C, rec(0xF, 0xF002, aShape))}));
             return h.File();
         },
         "count more than their record holds", FAILED},
        {"shapes nested without end",
         []
         {
             Handmade h;
             std::vector<sal_uInt8> aNest = rec(0xF, 0xF004, {});
             for (int i = 0; i < 40; ++i)
                 aNest = rec(0xF, 0xF003, aNest);
             h.aSlide = rec(0xF, 0x03EE,
                            cat({rec(2, 0x03EF, u32({0, 0, 0, 0x80000000, 0, 0})),
                                 rec(0xF, 0x040C, rec(0xF, 0xF002, aNest))}));
             return h.File();
         },
         "nested too deeply", FAILED},
        {"a master text style of nine levels",
         [] {
             return withMaster(rec(0, 0x0FA3, {9, 0}));
         },
         "9 levels", FAILED},
        {"a master text style cut short",
         [] {
             return withMaster(rec(0, 0x0FA3, {1, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
         },
         "past", FAILED},
    };
    for (const Case& c : aCases)
    {
        TestShell aShell;
        QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
        EXPECT_FALSE(aFilter.ImportFromBytes(c.aMake())) << c.pWhat;
        EXPECT_NE(s(aFilter.GetFailure()).find(c.pReason), std::string::npos)
            << c.pWhat << ": " << s(aFilter.GetFailure());
        EXPECT_EQ(aFilter.GetError(), c.nError) << c.pWhat;
        EXPECT_EQ(aShell.aDoc.GetPageCount(), 0) << c.pWhat;
    }
    {
        // A presentation without slides gives one title slide and its notes page.
        Handmade h;
        h.aDocument = rec(0xF, 0x03E8, rec(1, 0x03E9, u32({5760, 4320, 4320, 5760})));
        TestShell aShell;
        QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
        ASSERT_TRUE(aFilter.ImportFromBytes(h.File())) << s(aFilter.GetFailure());
        ASSERT_EQ(aShell.aDoc.GetQdPageCount(PK_STANDARD), 1);
        EXPECT_EQ(aShell.aDoc.GetQdPageCount(PK_NOTES), 1);
        EXPECT_EQ(aShell.aDoc.GetQdPage(0, PK_STANDARD)->GetAutoLayout(), AUTOLAYOUT_TITLE);
    }
    // Every cut of the sound hand-made stream is refused or read, never read past.
    const std::vector<sal_uInt8> aMain = Handmade().Main();
    for (std::size_t n = 0; n < aMain.size(); n += 7)
    {
        Handmade h;
        h.aAfter = [n](std::vector<sal_uInt8>& r) { r.resize(n); };
        TestShell aShell;
        QfxMedium aMedium(u"/nonexistent.ppt", STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
        const bool bLoaded = aFilter.ImportFromBytes(h.File());
        EXPECT_EQ(aShell.aDoc.GetPageCount() != 0, bLoaded) << "cut at " << n;
    }
}

TEST_F(PptImportTest, DocumentShellLoadsByFilterName)
{
    const std::string aFile = maDir + "/talk.ppt";
    poi({"write", aFile, "2"});
    qd::DrawDocShell::SetFilterFactory(&qd::CreateDocumentFilter);
    {
        qd::DrawDocShell aShell;
        QfxFilter aFilterEntry(u"MS PowerPoint 97", u"*.ppt", QFX_FILTER_IMPORT, u"", u"");
        QfxMedium aMedium(OUString::fromUtf8(aFile), STREAM_STD_READ, false, &aFilterEntry);
        ASSERT_TRUE(aShell.ConvertFrom(aMedium)) << aShell.GetError();
        EXPECT_EQ(aShell.GetDoc()->GetQdPageCount(PK_STANDARD), 2);
        const OutlinerParaObject* pTitle = aShell.GetDoc()
                                               ->GetQdPage(1, PK_STANDARD)
                                               ->GetPresObj(PRESOBJ_TITLE)
                                               ->GetOutlinerParaObject();
        ASSERT_TRUE(pTitle);
        EXPECT_EQ(s(pTitle->GetTextObject().GetText(0)), "Only a title");
    }
    {
        // A damaged file: the shell's error, no pages.
        std::ofstream(maDir + "/bad.ppt") << "not a presentation";
        qd::DrawDocShell aShell;
        QfxFilter aFilterEntry(u"MS PowerPoint 97", u"*.ppt", QFX_FILTER_IMPORT, u"", u"");
        QfxMedium aMedium(OUString::fromUtf8(maDir + "/bad.ppt"), STREAM_STD_READ, false,
                          &aFilterEntry);
        EXPECT_FALSE(aShell.ConvertFrom(aMedium));
        EXPECT_EQ(aShell.GetError(), qd::ERR_PRESENTATION_IMPORT_FAILED);
        EXPECT_EQ(aShell.GetDoc()->GetQdPageCount(PK_STANDARD), 0);
    }
    qd::DrawDocShell::SetFilterFactory(&qd::CreateXmlPackageFilter);
}

// What the desktop does with a file its type detection names a binary presentation: the
// model's load with the URL and the filter name.
TEST_F(PptImportTest, TheModelLoadsABinaryPresentationByURLAndFilterName)
{
    namespace beans = com::tav::quor::beans;
    const auto load =
        [](qd::DrawDocShell& rShell, const std::string& rPath, const OUString& rFilter)
    {
        OUString aURL;
        osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath), aURL);
        beans::PropertyValue aArgs[2];
        aArgs[0].Name = u"URL";
        aArgs[0].Value <<= aURL;
        aArgs[1].Name = u"FilterName";
        aArgs[1].Value <<= rFilter;
        static_cast<QdXBrevantDocument*>(rShell.GetBaseModel())
            ->load(com::tav::quor::orv::Sequence<beans::PropertyValue>(aArgs, 2));
    };
    const std::string aFile = maDir + "/byurl.ppt";
    poi({"write", aFile, "3"});
    qd::DrawDocShell::SetFilterFactory(&qd::CreateDocumentFilter);
    {
        qd::DrawDocShell aShell;
        try
        {
            load(aShell, aFile, u"MS PowerPoint 97");
        }
        catch (const com::tav::quor::orv::Exception& e)
        {
            FAIL() << s(e.Message);
        }
        EXPECT_EQ(aShell.GetDoc()->GetQdPageCount(PK_STANDARD), 3);
        EXPECT_FALSE(aShell.IsModified());
    }
    {
        // Damaged content under the binary filter's name: a clear refusal, no pages.
        std::ofstream(maDir + "/damaged.ppt") << "not a presentation";
        qd::DrawDocShell aShell;
        EXPECT_THROW(load(aShell, maDir + "/damaged.ppt", u"MS PowerPoint 97"),
                     com::tav::quor::io::IOException);
        EXPECT_EQ(aShell.GetDoc()->GetQdPageCount(PK_STANDARD), 0);
    }
    {
        // A filter of a format the document does not read is refused before the file is read.
        qd::DrawDocShell aShell;
        EXPECT_THROW(load(aShell, aFile, u"some other format"),
                     com::tav::quor::lang::IllegalArgumentException);
    }
    qd::DrawDocShell::SetFilterFactory(&qd::CreateXmlPackageFilter);
}

} // namespace
