// The graphic filter: a picture read onto the first slide, slides written in every format and
// read back by ImageMagick, pictures saved through the graphic provider, and the reports of the
// graphic filter's errors.
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <filter/grf/grffilter.hxx>
#include <module/qdmod.hxx>

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <appframe/unoanyitem.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/document/XExporter.hxx>
#include <com/tav/quor/document/XFilter.hxx>
#include <com/tav/quor/drawing/GraphicFilterRequest.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/task/XInteractionRequest.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/itemset.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/unoshape.hxx>
#include <shapekit/xitems.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <itemstore/items.hxx>
#include <viewshell/previewrenderer.hxx>

#include <appframe/filedlghelper.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/winrender.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <osl/file.hxx>

#include <runcommand.hxx>
#include "shelloftest.hxx"
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{
namespace grffiltertest
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace task = com::tav::quor::task;
using rtl::OUString;

OUString u(const std::string& r)
{
    return OUString::fromUtf8(r);
}
std::string s(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

beans::PropertyValue prop(const char16_t* pName, const orv::Any& rValue)
{
    beans::PropertyValue v;
    v.Name = pName;
    v.Value = rValue;
    return v;
}

// What the filter reported, one line each: "message <id>" or "code <n>".
std::vector<std::string>& reports()
{
    static std::vector<std::string> aReports;
    return aReports;
}

// A handler that counts what reaches it.
struct CountingHandler : cppo::WeakImplHelper<task::XInteractionHandler>
{
    void handle(const orv::Reference<task::XInteractionRequest>&) override { ++mnCalls; }
    int mnCalls = 0;
};

struct PlainRequest : cppo::WeakImplHelper<task::XInteractionRequest>
{
    explicit PlainRequest(orv::Any aRequest) : maRequest(std::move(aRequest)) {}
    orv::Any getRequest() override { return maRequest; }
    orv::Sequence<orv::Reference<task::XInteractionContinuation>> getContinuations() override
    {
        return {};
    }
    orv::Any maRequest;
};

// An export filter that keeps its arguments and, when told to, fails after asking the handler
// about a graphic filter error.
struct RecordingExportFilter
    : cppo::WeakImplHelper<com::tav::quor::document::XExporter, com::tav::quor::document::XFilter>
{
    void setSourceDocument(const orv::Reference<com::tav::quor::lang::XComponent>& x) override
    {
        mxSource = x;
    }
    bool filter(const orv::Sequence<beans::PropertyValue>& rArgs) override
    {
        maArgs = rArgs;
        if (!mnFailWith)
            return true;
        for (const beans::PropertyValue& r : rArgs)
        {
            orv::Reference<task::XInteractionHandler> xHandler;
            if (r.Name == u"InteractionHandler" && (r.Value >>= xHandler) && xHandler.is())
            {
                com::tav::quor::drawing::GraphicFilterRequest aError;
                aError.ErrCode = mnFailWith;
                xHandler->handle(new PlainRequest(orv::Any(aError)));
            }
        }
        return false;
    }
    void cancel() override {}
    orv::Reference<com::tav::quor::lang::XComponent> mxSource;
    orv::Sequence<beans::PropertyValue> maArgs;
    sal_Int32 mnFailWith = 0;
};

struct GraphicFilterTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(u(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        Application::ImplResetForTest();
        qd::InitModuleObject();
        reports().clear();
        qd::SetGraphicFilterReporter(
            [](const qd::GraphicFilterReport& r) {
                reports().push_back((r.bErrorCode ? "code " : "message ") +
                                    std::to_string(r.nValue));
            });
        qd::DrawDocShell::SetFilterFactory(&qd::CreateDocumentFilter);
        QdDrawDocument& rDoc = *maShell.GetDoc();
        rDoc.CompleteNewOrLoad(NEW_DOC);
        rDoc.CreateFirstPages();
        rDoc.StopWorkStartupDelay();
        QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
        pSlide->SetSize(Size(28000, 21000));
        pSlide->SetBorder(1000, 1000, 1000, 1000);
    }
    void TearDown() override
    {
        qd::SetGraphicFilterReporter({});
        qd::SetGraphicExportFilterMaker({});
        qd::DrawDocShell::SetFilterFactory(&qd::CreateXmlPackageFilter);
    }

    // A red picture of that many pixels, written by ImageMagick as a binary PPM.
    std::string redPicture(int nWidth, int nHeight, const std::string& rName = "red.ppm")
    {
        const std::string aPath = maDir.file(rName);
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/convert", "-size",
                                 std::to_string(nWidth) + "x" + std::to_string(nHeight), "xc:red",
                                 "ppm:" + aPath},
                                &aOut),
                  0)
            << aOut;
        return aPath;
    }

    bool importPicture(const std::string& rPath, const char16_t* pType = u"ppm_Portable_Pixelmap")
    {
        QfxFilter aFilter(u"PPM - Portable Pixelmap", u"*.ppm", QFX_FILTER_IMPORT, pType,
                          u"com.tav.quor.drawing.DrawingDocument");
        QfxMedium aMedium(u(rPath), STREAM_READ, false, &aFilter);
        qd::FilterMedium aFilterMedium(aMedium);
        ShellOfTest aShell(maShell);
        QdGRFFilter aGraphicFilter(aFilterMedium, aShell);
        return aGraphicFilter.Import();
    }

    // Exports slide 0 through the filter with the type and items given.
    bool exportSlide(const std::string& rPath, const char16_t* pType, QfxItemSet* pSet = nullptr)
    {
        QfxFilter aFilter(u"picture", u"*.*", QFX_FILTER_EXPORT, pType,
                          u"com.tav.quor.presentation.PresentationDocument");
        QfxMedium aMedium(u(rPath), STREAM_WRITE | STREAM_TRUNC, false, &aFilter, pSet);
        qd::FilterMedium aFilterMedium(aMedium);
        ShellOfTest aShell(maShell);
        QdGRFFilter aGraphicFilter(aFilterMedium, aShell);
        return aGraphicFilter.ExportDocument();
    }

    QfxItemSet* itemsWith(const orv::Sequence<beans::PropertyValue>& rData,
                          const orv::Reference<task::XInteractionHandler>& xHandler = {})
    {
        auto* pSet = new QfxAllItemSet(maShell.GetDoc()->GetItemPool());
        pSet->Put(QfxUnoAnyItem(QID_FILTER_DATA, orv::Any(rData)));
        if (xHandler.is())
            pSet->Put(QfxUnoAnyItem(QID_INTERACTIONHANDLER, orv::Any(xHandler)));
        return pSet;
    }

    std::string identify(const std::string& rPath, const std::string& rFormat)
    {
        std::string aOut;
        const int nRc = quortest::run({"/usr/bin/identify", "-format", rFormat, rPath}, &aOut);
        return nRc == 0 ? aOut : "identify failed: " + aOut;
    }

    qd::DrawDocShell maShell;
    quortest::TempDir maDir{"qd-grffilter"};
};

Rectangle onlyPicture(QdDrawDocument& rDoc)
{
    QdPage* pSlide = rDoc.GetQdPage(0, PK_STANDARD);
    for (sal_uInt32 i = 0; i < pSlide->GetObjCount(); ++i)
        if (auto* p = dynamic_cast<QdrGrafObj*>(pSlide->GetObj(i)))
            return p->GetLogicRect();
    return Rectangle();
}

TEST_F(GraphicFilterTest, SmallPictureIsCentredAtItsOwnSize)
{
    // 96 by 48 pixels at 96 pixels an inch: 25.4 by 12.7 mm.
    ASSERT_TRUE(importPicture(redPicture(96, 48)));
    const Rectangle aRect = onlyPicture(*maShell.GetDoc());
    EXPECT_EQ(aRect.Left(), 12730);
    EXPECT_EQ(aRect.Top(), 9865);
    EXPECT_EQ(aRect.GetWidth(), 2540);
    EXPECT_EQ(aRect.GetHeight(), 1270);
    EXPECT_TRUE(reports().empty());
}

TEST_F(GraphicFilterTest, WidePictureShrinksToTheAreaWidth)
{
    // 508 by 127 mm into 260 by 190 mm: as wide as the area, centred vertically.
    ASSERT_TRUE(importPicture(redPicture(1920, 480)));
    const Rectangle aRect = onlyPicture(*maShell.GetDoc());
    EXPECT_EQ(aRect.Left(), 1000);
    EXPECT_EQ(aRect.Top(), 7250);
    EXPECT_EQ(aRect.GetWidth(), 26000);
    EXPECT_EQ(aRect.GetHeight(), 6500);
}

TEST_F(GraphicFilterTest, UnreadablePicturesAreReported)
{
    const std::string aBroken = maDir.file("broken.ppm");
    {
        std::FILE* f = std::fopen(aBroken.c_str(), "wb");
        std::fputs("P6\n99999 99999\n255\nxx", f);
        std::fclose(f);
    }
    EXPECT_FALSE(importPicture(aBroken));
    // A type the graphic filter does not know, and no extension that names a format.
    EXPECT_FALSE(importPicture(redPicture(4, 4, "red.xyz"), u"no_such_type"));
    EXPECT_FALSE(importPicture(maDir.file("missing.ppm")));
    EXPECT_EQ(reports().size(), 3u);
    EXPECT_EQ(reports()[1], "message 20337");
    EXPECT_EQ(onlyPicture(*maShell.GetDoc()), Rectangle());
}

TEST_F(GraphicFilterTest, ErrorsReportedByTheTable)
{
    struct Case
    {
        sal_uInt16 nFilterError;
        sal_uInt32 nStreamError;
        const char* pReport;
    } aCases[] = {
        {0, 0, nullptr},         {1, 0, "message 20335"}, {2, 0, "code 525"},
        {3, 0, "message 20337"}, {4, 0, "message 20338"}, {5, 0, "message 20339"},
        {6, 0, "message 20339"}, {7, 0, "message 20340"}, {3, 3088, "code 3088"},
        {0, 1, "code 1"},
    };
    for (const Case& c : aCases)
    {
        reports().clear();
        QdGRFFilter::HandleGraphicFilterError(c.nFilterError, c.nStreamError);
        if (!c.pReport)
            EXPECT_TRUE(reports().empty());
        else
            EXPECT_EQ(reports(), std::vector<std::string>{c.pReport}) << c.nFilterError;
    }
}

TEST_F(GraphicFilterTest, SlideIsWrittenAsPngAndJpeg)
{
    ASSERT_TRUE(importPicture(redPicture(1920, 480)));
    const std::string aPng = maDir.file("slide.png");
    ASSERT_TRUE(exportSlide(aPng, u"png_Portable_Network_Graphic",
                            itemsWith({prop(u"PixelWidth", orv::Any(sal_Int32(280)))})));
    EXPECT_EQ(identify(aPng, "%m %w %h"), "PNG 280 210");
    // The picture's band across the middle is red, above it the page is white.
    EXPECT_EQ(identify(aPng, "%[pixel:p{140,105}] %[pixel:p{140,20}]"),
              "srgb(255,0,0) srgb(255,255,255)");

    const std::string aJpeg = maDir.file("slide.jpg");
    ASSERT_TRUE(exportSlide(aJpeg, u"jpg_JPEG",
                            itemsWith({prop(u"PixelWidth", orv::Any(sal_Int32(140))),
                                       prop(u"PixelHeight", orv::Any(sal_Int32(70))),
                                       prop(u"Quality", orv::Any(sal_Int32(90)))})));
    EXPECT_EQ(identify(aJpeg, "%m %w %h"), "JPEG 140 70");
    // Without a size: the page at 96 pixels an inch.
    ASSERT_TRUE(exportSlide(aPng, u"png_Portable_Network_Graphic"));
    EXPECT_EQ(identify(aPng, "%w %h"), "1058 794");
}

TEST_F(GraphicFilterTest, AbsurdSizesAndUnknownFormatsFail)
{
    const std::string aPng = maDir.file("slide.png");
    EXPECT_FALSE(exportSlide(aPng, u"png_Portable_Network_Graphic",
                             itemsWith({prop(u"PixelWidth", orv::Any(sal_Int32(1000000)))})));
    EXPECT_FALSE(std::filesystem::exists(aPng));
    // An unknown type fails before the service is made.
    int nMade = 0;
    qd::SetGraphicExportFilterMaker(
        [&nMade]() -> orv::Reference<orv::XInterface>
        {
            ++nMade;
            return static_cast<cppo::OWeakObject*>(new RecordingExportFilter);
        });
    EXPECT_FALSE(exportSlide(aPng, u"no_such_type"));
    EXPECT_EQ(nMade, 1);
    qd::SetGraphicExportFilterMaker([]() { return orv::Reference<orv::XInterface>(); });
    EXPECT_FALSE(exportSlide(aPng, u"png_Portable_Network_Graphic"));
    EXPECT_TRUE(reports().empty());
}

TEST_F(GraphicFilterTest, ExportHandsTheFilterItsArgumentsAndReportsItsError)
{
    rtl::Reference<RecordingExportFilter> xRecorder = new RecordingExportFilter;
    qd::SetGraphicExportFilterMaker(
        [&]() {
            return orv::Reference<orv::XInterface>(
                static_cast<cppo::OWeakObject*>(xRecorder.get()));
        });
    rtl::Reference<CountingHandler> xHandler = new CountingHandler;
    const std::string aPath = maDir.file("slide.gif");
    ASSERT_TRUE(
        exportSlide(aPath, u"gif_Graphics_Interchange",
                    itemsWith({prop(u"PixelWidth", orv::Any(sal_Int32(64)))}, xHandler.get())));
    std::vector<std::string> aNames;
    for (const beans::PropertyValue& r : xRecorder->maArgs)
    {
        aNames.push_back(s(r.Name));
        OUString aText;
        if (r.Name == u"FilterName" && (r.Value >>= aText))
        {
            EXPECT_EQ(s(aText), "GIF");
        }
        if (r.Name == u"URL" && (r.Value >>= aText))
        {
            EXPECT_EQ(s(aText), "file://" + aPath);
        }
    }
    EXPECT_EQ(aNames,
              (std::vector<std::string>{"URL", "FilterName", "FilterData", "InteractionHandler"}));
    EXPECT_TRUE(xRecorder->mxSource.is());

    // The graphic filter's own request stays with the filter and is reported after it failed.
    xRecorder->mnFailWith = 0x10007;
    EXPECT_FALSE(exportSlide(aPath, u"gif_Graphics_Interchange", itemsWith({}, xHandler.get())));
    EXPECT_EQ(xHandler->mnCalls, 0);
    EXPECT_EQ(reports(), std::vector<std::string>{"message 20340"});
}

TEST_F(GraphicFilterTest, WrapperPassesOtherRequestsOn)
{
    rtl::Reference<CountingHandler> xHandler = new CountingHandler;
    rtl::Reference<QdGRFFilter_ImplInteractionHdl> xWrapper =
        new QdGRFFilter_ImplInteractionHdl(xHandler.get());
    xWrapper->handle(new PlainRequest(orv::Any(OUString(u"another question"))));
    EXPECT_EQ(xHandler->mnCalls, 1);
    EXPECT_EQ(xWrapper->GetErrorCode(), 0);
    com::tav::quor::drawing::GraphicFilterRequest aError;
    aError.ErrCode = 3;
    xWrapper->handle(new PlainRequest(orv::Any(aError)));
    EXPECT_EQ(xHandler->mnCalls, 1);
    EXPECT_EQ(xWrapper->GetErrorCode(), 3);
    // Without a handler to wrap nothing is recorded.
    rtl::Reference<QdGRFFilter_ImplInteractionHdl> xEmpty = new QdGRFFilter_ImplInteractionHdl({});
    xEmpty->handle(new PlainRequest(orv::Any(aError)));
    EXPECT_EQ(xEmpty->GetErrorCode(), 0);
}

TEST_F(GraphicFilterTest, DocumentShellSavesASlideAsPicture)
{
    QfxFilter::RegisterFilter(std::make_unique<QfxFilter>(
        u"brevant_png_Export", u"*.png", QFX_FILTER_EXPORT | QFX_FILTER_ALIEN,
        u"png_Portable_Network_Graphic", u"com.tav.quor.presentation.PresentationDocument"));
    maShell.GetDoc()->SetChanged(false);
    const std::string aPath = maDir.file("deck.png");
    ASSERT_TRUE(maShell.SaveDocumentTo(u(aPath), u"brevant_png_Export", false,
                                       {prop(u"PixelWidth", orv::Any(sal_Int32(100)))}))
        << s(maShell.GetSaveFailure());
    EXPECT_EQ(identify(aPath, "%m %w %h"), "PNG 100 75");
    EXPECT_FALSE(maShell.GetDoc()->IsChanged());
    // A name no filter has is still refused.
    EXPECT_FALSE(maShell.SaveDocumentTo(u(maDir.file("x.png")), u"no_such_filter", false));
}

// A document shell whose drawing view shows a page and has shapes selected.
class ViewingShell : public ShellOfTest
{
public:
    using ShellOfTest::ShellOfTest;
    QdPage* GetShownPage() override { return mpShown; }
    orv::Reference<com::tav::quor::lang::XComponent> GetShownSelection() override
    {
        return mxSelection;
    }
    QdPage* mpShown = nullptr;
    orv::Reference<com::tav::quor::lang::XComponent> mxSelection;
};

// Selected shapes as a view hands them out.
struct Selection
    : cppo::WeakImplHelper<com::tav::quor::drawing::XShapes, com::tav::quor::lang::XComponent>
{
    void add(const orv::Reference<com::tav::quor::drawing::XShape>& x) override
    {
        maShapes.push_back(x);
    }
    void remove(const orv::Reference<com::tav::quor::drawing::XShape>&) override {}
    sal_Int32 getCount() override { return sal_Int32(maShapes.size()); }
    orv::Any getByIndex(sal_Int32 n) override { return orv::Any(maShapes.at(std::size_t(n))); }
    orv::Type getElementType() override
    {
        return orv::typeOf<orv::Reference<com::tav::quor::drawing::XShape>>();
    }
    bool hasElements() override { return !maShapes.empty(); }
    void dispose() override {}
    void addEventListener(const orv::Reference<com::tav::quor::lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<com::tav::quor::lang::XEventListener>&) override
    {
    }
    std::vector<orv::Reference<com::tav::quor::drawing::XShape>> maShapes;
};

QdrRectObj* filledBox(QdDrawDocument& rDoc, const Rectangle& rRect, ColorData nColor)
{
    auto* pBox = new QdrRectObj(rRect);
    pBox->SetModel(&rDoc);
    pBox->SetMergedItem(XFillStyleItem(XFILL_SOLID));
    pBox->SetMergedItem(XFillColorItem(OUString(), Color(nColor)));
    pBox->SetMergedItem(XLineStyleItem(XLINE_NONE));
    return pBox;
}

// The page the view shows is written, not the first slide; with the selection flag the
// selected shapes alone, in their bound rectangle; a selection the export cannot write is
// refused with the reason.
TEST_F(GraphicFilterTest, ExportWritesTheShownPageOrTheSelection)
{
    QdDrawDocument& rDoc = *maShell.GetDoc();
    rDoc.InsertNewSlide(0);
    ASSERT_EQ(rDoc.GetQdPageCount(PK_STANDARD), 2);
    QdPage* pFirst = rDoc.GetQdPage(0, PK_STANDARD);
    QdPage* pSecond = rDoc.GetQdPage(1, PK_STANDARD);
    pSecond->SetSize(pFirst->GetSize());
    pFirst->NbcInsertObject(
        filledBox(rDoc, Rectangle(Point(0, 0), Size(28000, 21000)), COL_LIGHTRED));
    pSecond->NbcInsertObject(
        filledBox(rDoc, Rectangle(Point(0, 0), Size(28000, 21000)), COL_LIGHTBLUE));
    QdrRectObj* pGreen = filledBox(rDoc, Rectangle(Point(2000, 3000), Size(4000, 2000)), COL_GREEN);
    pSecond->NbcInsertObject(pGreen);

    const auto exportWith = [&](ViewingShell& rView, bool bSelection, const std::string& rPath)
    {
        QfxFilter aFilter(u"picture", u"*.png", QFX_FILTER_EXPORT, u"png_Portable_Network_Graphic",
                          u"com.tav.quor.presentation.PresentationDocument");
        QfxItemSet* pSet = itemsWith({prop(u"PixelWidth", orv::Any(sal_Int32(200)))});
        if (bSelection)
            pSet->Put(QfxBoolItem(QID_SELECTION, true));
        QfxMedium aMedium(u(rPath), STREAM_WRITE | STREAM_TRUNC, false, &aFilter, pSet);
        qd::FilterMedium aFilterMedium(aMedium);
        QdGRFFilter aGraphicFilter(aFilterMedium, rView);
        const bool bOk = aGraphicFilter.ExportDocument();
        return std::make_pair(bOk, s(aGraphicFilter.GetFailure()));
    };
    const std::string aPng = maDir.file("shown.png");
    ViewingShell aView(maShell);
    // No view: the first slide.
    ASSERT_TRUE(exportWith(aView, false, aPng).first);
    EXPECT_EQ(identify(aPng, "%w %h %[pixel:p{100,75}]"), "200 150 srgb(255,0,0)");
    // The view shows the second slide.
    aView.mpShown = pSecond;
    ASSERT_TRUE(exportWith(aView, false, aPng).first);
    EXPECT_EQ(identify(aPng, "%w %h %[pixel:p{100,75}] %[pixel:p{30,30}]"),
              "200 150 srgb(0,0,255) srgb(0,128,0)");
    // The selection flag without a selection: still the page.
    ASSERT_TRUE(exportWith(aView, true, aPng).first);
    EXPECT_EQ(identify(aPng, "%[pixel:p{100,75}]"), "srgb(0,0,255)");
    // With the green box selected: the box alone, as wide as asked and as high as its shape.
    rtl::Reference<Selection> xSelection = new Selection;
    xSelection->add(new QvxShape(*pGreen));
    aView.mxSelection = xSelection.get();
    ASSERT_TRUE(exportWith(aView, true, aPng).first);
    EXPECT_EQ(identify(aPng, "%w %h %[pixel:p{100,50}] %[pixel:p{2,2}] %[pixel:p{197,97}]"),
              "200 100 srgb(0,128,0) srgb(0,128,0) srgb(0,128,0)");
    // Without the flag the selection plays no part.
    ASSERT_TRUE(exportWith(aView, false, aPng).first);
    EXPECT_EQ(identify(aPng, "%w %h"), "200 150");
    // A selection of something that is no drawing is refused, saying why.
    rtl::Reference<Selection> xNothing = new Selection;
    xNothing->add(new QvxShape(u"com.tav.quor.drawing.RectangleShape"));
    aView.mxSelection = xNothing.get();
    std::filesystem::remove(aPng);
    const auto [bOk, aWhy] = exportWith(aView, true, aPng);
    EXPECT_FALSE(bOk);
    EXPECT_EQ(aWhy, "the graphic export cannot write this: the shapes have no drawing to write");
    EXPECT_FALSE(std::filesystem::exists(aPng));
}

// Differing pixels (beyond a tenth of the range) ImageMagick counts; -1 when it cannot compare.
long differingPixels(const std::string& rA, const std::string& rB)
{
    std::string aErr;
    const int nRc = quortest::run(
        {"/usr/bin/compare", "-metric", "AE", "-fuzz", "10%", rA, rB, "null:"}, nullptr, {}, &aErr);
    return nRc == 2 || aErr.empty() ? -1 : std::atol(aErr.c_str());
}

// ImageMagick's peak signal-to-noise ratio in dB of a lossy picture against its original.
double signalToNoise(const std::string& rOriginal, const std::string& rLossy)
{
    std::string aErr;
    quortest::run({"/usr/bin/compare", "-metric", "PSNR", rOriginal, rLossy, "null:"}, nullptr, {},
                  &aErr);
    return aErr.empty() ? -1 : std::atof(aErr.c_str());
}

std::string fileBytes(const std::string& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(aIn)), {});
}

// Every format of the graphic filter writes the slide as ImageMagick reads it, with the pixels
// the module's own renderer paints for that page.
TEST_F(GraphicFilterTest, EveryExportFormatWritesWhatTheRendererPaints)
{
    ASSERT_TRUE(importPicture(redPicture(1920, 480)));
    const QdPage* pSlide = maShell.GetDoc()->GetQdPage(0, PK_STANDARD);
    qd::PreviewRenderer aRenderer(nullptr, false);
    const BitmapEx aPainted = aRenderer.RenderPage(pSlide, Size(120, 90), OUString());
    std::vector<sal_uInt8> aPng;
    ASSERT_TRUE(EncodeBitmapToPNG(aPainted.GetBitmap(), aPng));
    const std::string aReference = maDir.file("reference.png");
    std::ofstream(aReference, std::ios::binary)
        .write(reinterpret_cast<const char*>(aPng.data()), std::streamsize(aPng.size()));

    enum class Check
    {
        Same,     // every pixel as painted (within a tenth)
        Lossy,    // as painted at JPEG's usual quality: 28 dB or more
        ByNetpbm, // as painted, read through netpbm: ImageMagick takes byte-encoded Sun
                  // rasters of 24 bits as RGB, where the format and netpbm order them BGR
        Size,     // grey and black-and-white: type and size only
    };
    struct Case
    {
        const char16_t* pType;
        const char* pFile;
        const char* pRead; // ImageMagick's name of the format
        Check eCheck;
    };
    const Case aCases[] = {
        {u"png_Portable_Network_Graphic", "slide.png", "PNG", Check::Same},
        {u"jpg_JPEG", "slide.jpg", "JPEG", Check::Lossy},
        {u"gif_Graphics_Interchange", "slide.gif", "GIF", Check::Same},
        {u"tif_Tag_Image_File", "slide.tif", "TIFF", Check::Same},
        {u"ppm_Portable_Pixelmap", "slide.ppm", "PPM", Check::Same},
        {u"ras_Tav_Rasterfile", "slide.ras", "SUN", Check::ByNetpbm},
        {u"xpm_XPixMap", "slide.xpm", "XPM", Check::Same},
        {u"pgm_Portable_Graymap", "slide.pgm", "PGM", Check::Size},
        {u"pbm_Portable_Bitmap", "slide.pbm", "PBM", Check::Size},
    };
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.pFile);
        const std::string aPath = maDir.file(r.pFile);
        ASSERT_TRUE(exportSlide(aPath, r.pType,
                                itemsWith({prop(u"PixelWidth", orv::Any(sal_Int32(120)))})));
        EXPECT_EQ(identify(aPath, "%m %w %h"), std::string(r.pRead) + " 120 90");
        switch (r.eCheck)
        {
        case Check::Same:
            EXPECT_EQ(0, differingPixels(aReference, aPath));
            break;
        case Check::Lossy:
            EXPECT_GE(signalToNoise(aReference, aPath), 28.0);
            break;
        case Check::ByNetpbm:
        {
            std::string aPixmap, aErr;
            ASSERT_EQ(0, quortest::run({"/usr/bin/rasttopnm", aPath}, &aPixmap, {}, &aErr))
                << "netpbm's rasttopnm (netpbm) cannot read the raster: " << aErr;
            std::ofstream(maDir.file("netpbm.ppm"), std::ios::binary) << aPixmap;
            EXPECT_EQ(0, differingPixels(aReference, maDir.file("netpbm.ppm")));
            break;
        }
        case Check::Size:
            break;
        }
    }
}

// Saving a picture of a slide through the file dialog and the office's graphic provider.
struct SaveGraphicTest : GraphicFilterTest
{
    static void SetUpTestSuite()
    {
        GraphicFilterTest::SetUpTestSuite();
        office::OfficeSetup aSetup;
        aSetup.components = {u"libgraphicprovider.so"};
        mxPrevious = office::getProcessComponentContext();
        office::setProcessComponentContext(office::createOfficeContext(aSetup));
    }
    static void TearDownTestSuite()
    {
        // The context and its service manager hold each other until the context is disposed.
        const orv::Reference<com::tav::quor::lang::XComponent> xOwn(
            office::getProcessComponentContext(), orv::QUERY);
        office::setProcessComponentContext(mxPrevious);
        mxPrevious.clear();
        if (xOwn.is())
            xOwn->dispose();
    }
    void TearDown() override
    {
        qfx2::FileDialogHelper::ResetScript();
        GraphicFilterTest::TearDown();
    }

    QdrGrafObj* picture()
    {
        QdPage* pSlide = maShell.GetDoc()->GetQdPage(0, PK_STANDARD);
        for (sal_uInt32 i = 0; i < pSlide->GetObjCount(); ++i)
            if (auto* p = dynamic_cast<QdrGrafObj*>(pSlide->GetObj(i)))
                return p;
        return nullptr;
    }
    // The picture saved as the dialog's script chooses.
    void save(const std::string& rPath, const char16_t* pFilter)
    {
        qfx2::FileDialogHelper::PushScriptedChoice(u(rPath), pFilter);
        QdGRFFilter::SaveGraphic(new QvxShape(*picture()));
    }

    static inline orv::Reference<orv::XComponentContext> mxPrevious;
};

TEST_F(SaveGraphicTest, ALinkedPictureIsCopiedInItsOwnFormatAndConvertedInAnother)
{
    ASSERT_TRUE(importPicture(redPicture(40, 30)));
    // The linked file: the same picture as JPEG, with a comment a conversion would not keep.
    const std::string aLinked = maDir.file("linked.jpg");
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/convert", maDir.file("red.ppm"), "-set", "comment",
                                "only in the file", "jpg:" + aLinked},
                               &aOut))
        << aOut;
    OUString aURL;
    osl::FileBase::getFileURLFromSystemPath(u(aLinked), aURL);
    picture()->SetGraphicLink(aURL, u"JPEG - Joint Photographic Experts Group");

    // The provider tells the link's format, which the dialog selects (a pixel graphic alone
    // would be PNG): kept as it is, the file is copied.
    save(maDir.file("copy"), u""); // the dialog adds the extension
    EXPECT_EQ(fileBytes(aLinked), fileBytes(maDir.file("copy.jpg")));

    save(maDir.file("other.png"), u"PNG - Portable Network Graphic");
    EXPECT_EQ(identify(maDir.file("other.png"), "%m %w %h"), "PNG 40 30");
    EXPECT_EQ(0, differingPixels(maDir.file("red.ppm"), maDir.file("other.png")));
}

TEST_F(SaveGraphicTest, AnEmbeddedPictureIsWrittenByTheProviderAndCancelWritesNothing)
{
    ASSERT_TRUE(importPicture(redPicture(40, 30)));
    // Neither the graphic nor the provider knows a format: a pixel graphic is offered as PNG.
    save(maDir.file("embedded.png"), u"PNG - Portable Network Graphic");
    EXPECT_EQ(identify(maDir.file("embedded.png"), "%m %w %h"), "PNG 40 30");
    EXPECT_EQ(0, differingPixels(maDir.file("red.ppm"), maDir.file("embedded.png")));

    save(maDir.file("embedded.tif"), u"TIFF - Tagged Image File Format");
    EXPECT_EQ(identify(maDir.file("embedded.tif"), "%m %w %h"), "TIFF 40 30");

    qfx2::FileDialogHelper::PushScriptedCancel();
    QdGRFFilter::SaveGraphic(new QvxShape(*picture()));
    EXPECT_FALSE(std::filesystem::exists(maDir.file("cancelled.png")));
    // A file that cannot be written leaves nothing and reports nothing.
    save(maDir.file("missing/folder.png"), u"PNG - Portable Network Graphic");
    EXPECT_FALSE(std::filesystem::exists(maDir.file("missing")));
    EXPECT_TRUE(reports().empty());
}
} // namespace grffiltertest
} // namespace
