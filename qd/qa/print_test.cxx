// A presentation printed as a person asks in the print dialog: each part (slides, notes pages,
// handouts with several slides a sheet, the outline), page ranges and excluded slides, read
// back from the PDF with poppler; the print options the dialog writes; the rules of page
// ranges and booklets.

#include "framedpresentation.hxx"
#include "slidetext.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <viewshell/optpoolitems.hxx>
#include <printnav/printdialog.hxx>
#include <printnav/printmanager.hxx>
#include <drawviewsh/outlineviewshell.hxx>
#include <view/outlineview.hxx>
#include <printnav/printpreview.hxx>
#include <dialogs/printquerydlg.hxx>

#include <appframe/printer.hxx>
#include <appframe/request.hxx>
#include <appframe/dispatch.hxx>
#include <shapekit/outliner.hxx>
#include <appframe/tabdlg.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/window.hxx>
#include <guikit/event.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/toolbox.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/menu.hxx>
#include <guikit/msgbox.hxx>
#include <basetools/date.hxx>
#include <itemstore/itemset.hxx>
#include <itemstore/numformat.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/xitems.hxx>

#include <cupstestserver.hxx>
#include <popplerpdf.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
using quortest::pdfPageCount;
using quortest::pdfPageText;
using rtl::OUString;

constexpr const char* TITLES[] = {"Alpha title", "Beta title", "Gamma title"};
constexpr const char* POINTS[] = {"first point", "second point", "third point"};

class PrintTest : public qdtest::FramedPresentationFixture
{
protected:
    void FillDocument() override
    {
        QdDrawDocument& rDoc = *maDocShell.GetDoc();
        rDoc.CreateFirstPages();
        rDoc.StopWorkStartupDelay();
        rDoc.InsertNewSlide(0);
        rDoc.InsertNewSlide(1);
        for (sal_uInt16 i = 0; i < 3; ++i)
        {
            QdPage& rSlide = *rDoc.GetQdPage(i, PK_STANDARD);
            rSlide.SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, true);
            qdtest::SetPresObjText(rSlide, PRESOBJ_TITLE, {{TITLES[i], -1}});
            qdtest::SetPresObjText(rSlide, PRESOBJ_OUTLINE, {{POINTS[i], 1}});
        }
        // A red square in the middle of the second slide.
        QdPage& rSecond = *rDoc.GetQdPage(1, PK_STANDARD);
        const Size aSize = rSecond.GetSize();
        auto* pRect =
            new QdrRectObj(Rectangle(Point(aSize.Width() / 2 - 2000, 14000), Size(4000, 4000)));
        rSecond.InsertObject(pRect);
        pRect->SetMergedItem(XFillColorItem(OUString(), Color(0xFF, 0, 0)));
        pRect->SetMergedItem(XFillStyleItem(XFILL_SOLID));
    }

    void TearDown() override
    {
        DialogScript::Reset();
        ModalScript::Reset();
        ::unsetenv("CUPS_SERVER");
        qdtest::FramedPresentationFixture::TearDown();
    }

    QfxPrinter& printer() { return *mpBase->GetPrinter(true); }

    QdOptionsPrint& options()
    {
        const QfxPoolItem* pItem = nullptr;
        printer().GetOptions().GetItemState(ATTR_OPTIONS_PRINT, false, &pItem);
        auto* pOptions =
            const_cast<QdOptionsPrintItem*>(dynamic_cast<const QdOptionsPrintItem*>(pItem));
        EXPECT_NE(nullptr, pOptions);
        return pOptions->GetOptionsPrint();
    }

    // Print through the dialog as a person fills it: to the file, the content and slides per
    // page chosen from the lists, a range text when given.
    // aThen answers the dialog that follows the print dialog, when one is to follow.
    // bFromAPI: as a program prints, not a person (who is asked what the job raises).
    sal_uInt32 printToFile(const std::string& rPdf, sal_uInt16 nContent, sal_uInt16 nPerPage,
                           const char16_t* pRange, sal_uInt16 nQuality = 0,
                           std::function<void(Dialog&)> aThen = {}, bool bFromAPI = true)
    {
        DialogScript::Push(
            [=](Dialog& rDialog)
            {
                auto& r = dynamic_cast<QdPrintDialog&>(rDialog);
                r.CheckPrintToFile(true);
                r.SetPrintFileName(OUString::fromUtf8(rPdf));
                r.GetContentList()->SelectEntryPos(nContent);
                r.GetSlidesPerPageList()->SelectEntryPos(nPerPage);
                r.GetQualityList()->SelectEntryPos(nQuality);
                if (pRange)
                {
                    r.CheckRange(PRINTDIALOG_RANGE);
                    r.SetRangeText(OUString(pRange));
                }
                r.EndDialog(RET_OK);
            });
        if (aThen)
            DialogScript::Push(aThen);
        return mpBase->ExecutePrint(true, bFromAPI);
    }

    quortest::TempDir maDir{"qdprint"};
};

TEST_F(PrintTest, EveryLayoutPrintsThePagesPopplerReads)
{
    struct Case
    {
        const char* pName;
        sal_uInt16 nContent;
        sal_uInt16 nPerPage; // entry: 0..5 for 1, 2, 3, 4, 6, 9 a sheet
        const char16_t* pRange;
        bool bExcludeSecond;
        bool bLandscape; // the paper
        // the words of each sheet, in order
        std::vector<std::vector<const char*>> aSheets;
    };
    const Case aCases[] = {
        {"slides",
         QDPRINT_CONTENT_SLIDES,
         4,
         nullptr,
         false,
         true,
         {{"Alpha title", "first point"}, {"Beta title"}, {"Gamma title", "third point"}}},
        {"range",
         QDPRINT_CONTENT_SLIDES,
         4,
         u"2-3",
         false,
         true,
         {{"Beta title"}, {"Gamma title"}}},
        {"list",
         QDPRINT_CONTENT_SLIDES,
         4,
         u"3;1",
         false,
         true,
         {{"Alpha title"}, {"Gamma title"}}},
        {"beyond", QDPRINT_CONTENT_SLIDES, 4, u"3-9", false, true, {{"Gamma title"}}},
        {"excluded",
         QDPRINT_CONTENT_SLIDES,
         4,
         nullptr,
         true,
         true,
         {{"Alpha title"}, {"Gamma title"}}},
        {"notes",
         QDPRINT_CONTENT_NOTES,
         4,
         nullptr,
         false,
         false,
         {{"Alpha title"}, {"Beta title"}, {"Gamma title"}}},
        {"handouts 2",
         QDPRINT_CONTENT_HANDOUTS,
         1,
         nullptr,
         false,
         false,
         {{"Alpha title", "Beta title"}, {"Gamma title"}}},
        {"handouts 6",
         QDPRINT_CONTENT_HANDOUTS,
         4,
         nullptr,
         false,
         false,
         {{"Alpha title", "Beta title", "Gamma title"}}},
        {"handouts 1",
         QDPRINT_CONTENT_HANDOUTS,
         0,
         nullptr,
         false,
         false,
         {{"Alpha title"}, {"Beta title"}, {"Gamma title"}}},
        {"outline",
         QDPRINT_CONTENT_OUTLINE,
         4,
         nullptr,
         false,
         false,
         {{"Alpha title", "first point", "Beta title", "second point", "Gamma title"}}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        maDocShell.GetDoc()->GetQdPage(1, PK_STANDARD)->SetExcluded(c.bExcludeSecond);
        options().SetHiddenPages(!c.bExcludeSecond);
        const std::string aPdf = maDir.file(std::string(c.pName) + ".pdf");
        ASSERT_EQ(0u, printToFile(aPdf, c.nContent, c.nPerPage, c.pRange))
            << OUString(mpBase->GetPrintError()).toUtf8().getStr();
        ASSERT_EQ(int(c.aSheets.size()), pdfPageCount(aPdf));
        EXPECT_EQ(c.bLandscape ? "841.92 x 595.32 pts (A4)" : "595.32 x 841.92 pts (A4)",
                  quortest::pdfPageSize(aPdf));
        for (size_t nSheet = 0; nSheet < c.aSheets.size(); ++nSheet)
        {
            const std::string aText = pdfPageText(aPdf, int(nSheet) + 1);
            size_t nAt = 0;
            for (const char* pWord : c.aSheets[nSheet])
            {
                const size_t nFound = aText.find(pWord, nAt);
                EXPECT_NE(std::string::npos, nFound)
                    << "sheet " << nSheet + 1 << " lacks \"" << pWord << "\": " << aText;
                nAt = nFound == std::string::npos ? nAt : nFound;
            }
        }
    }
}

// The slides' title and outline placeholders print their text alone: white inside beside
// their text and no line along their left edge.
TEST_F(PrintTest, PlaceholdersPrintTheirTextAlone)
{
    const std::string aPdf = maDir.file("placeholders.pdf");
    ASSERT_EQ(0u, printToFile(aPdf, QDPRINT_CONTENT_SLIDES, 4, u"1"));
    // slide units to points on the paper, as for the square below
    const auto points = [](long n) { return int(18 + n * (19730.0 / 21000) / 2540 * 72); };
    QdPage& rSlide = *maDocShell.GetDoc()->GetQdPage(0, PK_STANDARD);
    for (PresObjKind eKind : {PRESOBJ_TITLE, PRESOBJ_OUTLINE})
    {
        SCOPED_TRACE(int(eKind));
        const QdrObject* pObj = rSlide.GetPresObj(eKind);
        ASSERT_NE(nullptr, pObj);
        const Rectangle aRect = pObj->GetLogicRect();
        const int nY = points(aRect.Bottom() - 400);
        EXPECT_EQ("255 255 255",
                  quortest::pdfPixelAt(aPdf, maDir, 1, points(aRect.Right() - 400), nY));
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_EQ("255 255 255",
                      quortest::pdfPixelAt(aPdf, maDir, 1, points(aRect.Left()) + dx, nY))
                << dx;
    }
}

TEST_F(PrintTest, TheSquareIsRedInColourAndGreyInGreyscale)
{
    // The 28 x 21 cm slide fit onto landscape A4 (printable 28.43 x 19.73 cm from 0.635 cm):
    // scale 19.73 / 21; the square's centre, slide (14000, 16000), lands at 13.79 cm, 15.67 cm
    // ... in points from the paper's corner: 18 + 14000 * 0.9395 / 2540 * 72 and so on.
    const int nX = int(18 + 14000 * (19730.0 / 21000) / 2540 * 72);
    const int nY = int(18 + 16000 * (19730.0 / 21000) / 2540 * 72);
    const std::string aColour = maDir.file("colour.pdf");
    ASSERT_EQ(0u, printToFile(aColour, QDPRINT_CONTENT_SLIDES, 4, u"2"));
    EXPECT_EQ("841.92 x 595.32 pts (A4)", quortest::pdfPageSize(aColour));
    EXPECT_EQ("255 0 0", quortest::pdfPixelAt(aColour, maDir, 1, nX, nY));
    // Right of the slide, on the paper.
    EXPECT_EQ("255 255 255", quortest::pdfPixelAt(aColour, maDir, 1, 800, 300));

    const std::string aGrey = maDir.file("grey.pdf");
    ASSERT_EQ(0u, printToFile(aGrey, QDPRINT_CONTENT_SLIDES, 4, u"2", 1));
    const std::string aPixel = quortest::pdfPixelAt(aGrey, maDir, 1, nX, nY);
    const int r = std::atoi(aPixel.c_str());
    EXPECT_EQ(std::to_string(r) + " " + std::to_string(r) + " " + std::to_string(r), aPixel);
    EXPECT_LT(r, 200) << aPixel;
}

TEST_F(PrintTest, FilledShapesOfEveryKindPrintTheirFill)
{
    // Each shape's outline winds against the page's (the ellipse's as drawn, the diamond's by its
    // corners' order); its centre must carry the fill, not what lies beneath showing through.
    QdPage& rSlide = *maDocShell.GetDoc()->GetQdPage(2, PK_STANDARD);
    auto* pEllipse = new QdrCircObj(OBJ_CIRC, Rectangle(Point(4000, 14000), Size(6000, 4000)));
    const Point aDiamond[] = {Point(21000, 14000), Point(18000, 16000), Point(21000, 18000),
                              Point(24000, 16000)};
    auto* pPolygon = new QdrPathObj(OBJ_POLY, PolyPolygon(Polygon(4, aDiamond)));
    struct Case
    {
        QdrObject* pShape;
        Color aFill;
        Point aCentre; // on the slide
        const char* pExpected;
    };
    const Case aCases[] = {
        {pEllipse, Color(0, 0, 0xFF), Point(7000, 16000), "0 0 255"},
        {pPolygon, Color(0, 0xA0, 0), Point(21000, 16000), "0 160 0"},
    };
    for (const Case& c : aCases)
    {
        rSlide.InsertObject(c.pShape);
        c.pShape->SetMergedItem(XFillColorItem(OUString(), c.aFill));
        c.pShape->SetMergedItem(XFillStyleItem(XFILL_SOLID));
    }
    const std::string aPdf = maDir.file("shapes.pdf");
    ASSERT_EQ(0u, printToFile(aPdf, QDPRINT_CONTENT_SLIDES, 4, u"3"));
    for (const Case& c : aCases)
    {
        // Slide to paper as for the square: scale 19.73 / 21 from the printable corner.
        const int nX = int(18 + c.aCentre.X() * (19730.0 / 21000) / 2540 * 72);
        const int nY = int(18 + c.aCentre.Y() * (19730.0 / 21000) / 2540 * 72);
        EXPECT_EQ(c.pExpected, quortest::pdfPixelAt(aPdf, maDir, 1, nX, nY))
            << c.pShape->GetObjIdentifier();
    }
}

// Slides larger than the paper (and not of the screen format) are printed as the person answers
// the question: fitted, cut at the paper's edge, spread over sheets, or not at all.
TEST_F(PrintTest, APageLargerThanThePaperIsPrintedAsThePersonChooses)
{
    QdDrawDocument& rDoc = *maDocShell.GetDoc();
    for (sal_uInt16 i = 0; i < rDoc.GetQdPageCount(PK_STANDARD); ++i)
        rDoc.GetQdPage(i, PK_STANDARD)->SetSize(Size(42000, 59400));
    using Query = qd::PrintOptionsQueryDialog;
    struct Case
    {
        const char* pName;
        sal_uInt16 nChoice; // 0: cancel
        int nSheets;        // -1: more than one
    };
    const Case aCases[] = {{"fit", Query::RB_FIT, 1},
                           {"cut", Query::RB_CUT, 1},
                           {"spread", Query::RB_SPREAD, -1},
                           {"cancel", 0, 0}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        options().SetPagesize(false);
        options().SetCutPage(false);
        options().SetPagetile(false);
        bool bAsked = false;
        const std::string aPdf = maDir.file(std::string("large-") + c.pName + ".pdf");
        ASSERT_EQ(0u, printToFile(aPdf, QDPRINT_CONTENT_SLIDES, 4, u"1", 0,
                                  [&](Dialog& r)
                                  {
                                      auto* pFit = r.GetControl<RadioButton>(Query::RB_FIT);
                                      bAsked = pFit != nullptr;
                                      // Fitting is offered first.
                                      EXPECT_TRUE(pFit && pFit->IsChecked());
                                      if (!c.nChoice || !bAsked)
                                          return r.EndDialog(RET_CANCEL);
                                      r.GetControl<RadioButton>(c.nChoice)->Check();
                                      r.EndDialog(RET_OK);
                                  }));
        EXPECT_TRUE(bAsked);
        if (c.nSheets == 0)
        {
            EXPECT_FALSE(std::filesystem::exists(aPdf));
            EXPECT_FALSE(options().IsPagesize());
            EXPECT_FALSE(options().IsCutPage());
            continue;
        }
        if (c.nSheets > 0)
            EXPECT_EQ(c.nSheets, pdfPageCount(aPdf));
        else
            EXPECT_GT(pdfPageCount(aPdf), 1);
        EXPECT_NE(std::string::npos, pdfPageText(aPdf, 1).find("Alpha")) << c.pName;
    }
    // Fitted or booklet pages and pages of the screen format are never asked about.
    const size_t nShown = DialogScript::GetShown().size();
    options().SetPagesize(true);
    EXPECT_EQ(0u, printToFile(maDir.file("large-fitted.pdf"), QDPRINT_CONTENT_SLIDES, 4, u"1"));
    EXPECT_EQ(1, pdfPageCount(maDir.file("large-fitted.pdf")));
    options().SetPagesize(false);
    for (sal_uInt16 i = 0; i < rDoc.GetQdPageCount(PK_STANDARD); ++i)
    {
        QdPage& rSlide = *rDoc.GetQdPage(i, PK_STANDARD);
        rSlide.SetSize(Size(28000, 21000));
        rSlide.SetBorder(0, 0, 0, 0);
    }
    EXPECT_EQ(0u, printToFile(maDir.file("large-screen.pdf"), QDPRINT_CONTENT_SLIDES, 4, u"1"));
    EXPECT_EQ(1, pdfPageCount(maDir.file("large-screen.pdf")));
    EXPECT_TRUE(options().IsPagesize());
    // Only the two print dialogs were shown.
    EXPECT_EQ(nShown + 2, DialogScript::GetShown().size());
}

// In the outline view "selection" prints the slides that the selected text touches.
TEST_F(PrintTest, TheOutlinesSelectionPrintsTheSlidesItTouches)
{
    QfxRequest aMode(27010, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
    mpBase->Execute(aMode);
    update();
    auto* pOutline = dynamic_cast<qd::OutlineViewShell*>(mpBase->GetMainViewShell().get());
    ASSERT_NE(nullptr, pOutline);
    OutlinerView* pEdit = pOutline->GetOutlineView()->GetActiveOutlinerView();
    ASSERT_NE(nullptr, pEdit);
    const ::Outliner& rOutliner = pOutline->GetOutlineView()->GetOutliner();
    sal_uInt16 nSecond = 0, nThird = 0;
    for (sal_uInt16 n = 0; n < rOutliner.GetParagraphCount(); ++n)
    {
        if (rOutliner.GetText(n) == u"second point")
            nSecond = n;
        if (rOutliner.GetText(n) == u"Gamma title")
            nThird = n;
    }
    ASSERT_GT(nThird, nSecond);
    // from the second slide's point into the third slide's title
    pEdit->SetSelection(ESelection(nSecond, 2, nThird, 3));
    const std::string aPdf = maDir.file("outline-selection.pdf");
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& r = dynamic_cast<QdPrintDialog&>(rDialog);
            r.CheckPrintToFile(true);
            r.SetPrintFileName(OUString::fromUtf8(aPdf));
            r.GetContentList()->SelectEntryPos(QDPRINT_CONTENT_SLIDES);
            r.CheckRange(PRINTDIALOG_SELECTION);
            r.EndDialog(RET_OK);
        });
    ASSERT_EQ(0u, mpBase->ExecutePrint(true, true));
    ASSERT_EQ(2, pdfPageCount(aPdf));
    EXPECT_NE(std::string::npos, pdfPageText(aPdf, 1).find("Beta title"));
    EXPECT_NE(std::string::npos, pdfPageText(aPdf, 2).find("Gamma title"));
}

// The date and time printed on each sheet are written as the system's locale writes them.
TEST_F(PrintTest, TheDateAndTimeAreInTheLocalesForm)
{
    options().SetDate(true);
    options().SetTime(true);
    const QvNumberFormatter aFormatter;
    const auto info = [&aFormatter]
    {
        const DateTime aNow;
        return std::string(
            OUString(aFormatter.FormatDate(aNow, QvNumberFormatter::DateStyle::SystemShort, 0))
                .toUtf8()
                .getStr());
    };
    const std::string aBefore = info();
    const std::string aPdf = maDir.file("dated.pdf");
    ASSERT_EQ(0u, printToFile(aPdf, QDPRINT_CONTENT_SLIDES, 4, u"1"));
    const std::string aAfter = info();
    const std::string aText = pdfPageText(aPdf, 1);
    // a print across midnight shows either day
    EXPECT_TRUE(aText.find(aBefore) != std::string::npos || aText.find(aAfter) != std::string::npos)
        << aBefore << " not in: " << aText;
    EXPECT_NE(std::string::npos, aText.find(':')) << "no time in: " << aText;
}

// A page with transparent objects makes the job ask the person whether to print them opaque:
// yes prints the half transparent square in its own colour, no blends it with the paper, cancel
// prints nothing. Pages without transparency, and programs printing, are never asked.
TEST_F(PrintTest, TransparentObjectsPrintOpaqueWhenThePersonSaysSo)
{
    QdDrawDocument& rDoc = *maDocShell.GetDoc();
    auto* pSquare = new QdrRectObj(Rectangle(Point(18000, 14000), Size(4000, 4000)));
    rDoc.GetQdPage(2, PK_STANDARD)->InsertObject(pSquare);
    pSquare->SetMergedItem(XFillColorItem(OUString(), Color(0, 0, 0xFF)));
    pSquare->SetMergedItem(XFillStyleItem(XFILL_SOLID));
    pSquare->SetMergedItem(XFillTransparenceItem(50));
    // Slide to paper as for the red square.
    const int nX = int(18 + 20000 * (19730.0 / 21000) / 2540 * 72);
    const int nY = int(18 + 16000 * (19730.0 / 21000) / 2540 * 72);
    const auto isBlended = [](const std::string& rPixel)
    {
        int r = 0, g = 0, b = 0;
        return std::sscanf(rPixel.c_str(), "%d %d %d", &r, &g, &b) == 3 && r > 110 && r < 145 &&
               g > 110 && g < 145 && b == 255;
    };
    struct Case
    {
        const char* pName;
        short nAnswer;       // RET_* of the question, when asked
        bool bFromAPI;       // not asked
        const char* pOpaque; // the square's pixel when printed opaque, else blended
    };
    const Case aCases[] = {{"yes", RET_YES, false, "0 0 255"},
                           {"no", RET_NO, false, nullptr},
                           {"cancel", RET_CANCEL, false, nullptr},
                           {"api", 0, true, nullptr}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        ModalScript::Reset();
        if (!c.bFromAPI)
            ModalScript::PushAnswer(c.nAnswer);
        const std::string aPdf = maDir.file(std::string("transparent-") + c.pName + ".pdf");
        ASSERT_EQ(0u, printToFile(aPdf, QDPRINT_CONTENT_SLIDES, 4, u"3", 0, {}, c.bFromAPI));
        ASSERT_EQ(c.bFromAPI ? 0u : 1u, ModalScript::GetShown().size());
        if (!c.bFromAPI)
        {
            EXPECT_NE(-1, ModalScript::GetShown()[0].aMessage.indexOf(u"transparen"));
        }
        // The choice holds for the one job only.
        EXPECT_FALSE(printer().GetPrinterOptions().IsReduceTransparency());
        if (!c.bFromAPI && c.nAnswer == RET_CANCEL)
        {
            EXPECT_FALSE(std::filesystem::exists(aPdf));
            continue;
        }
        ASSERT_EQ(1, pdfPageCount(aPdf));
        const std::string aPixel = quortest::pdfPixelAt(aPdf, maDir, 1, nX, nY);
        if (c.pOpaque)
            EXPECT_EQ(c.pOpaque, aPixel);
        else
            EXPECT_TRUE(isBlended(aPixel)) << aPixel;
    }

    // The slides without transparency: nothing is asked (an unscripted box would throw).
    ModalScript::Reset();
    ASSERT_EQ(
        0u, printToFile(maDir.file("plain.pdf"), QDPRINT_CONTENT_SLIDES, 4, u"1-2", 0, {}, false));
    EXPECT_EQ(0u, ModalScript::GetShown().size());
    EXPECT_EQ(2, pdfPageCount(maDir.file("plain.pdf")));

    // Transparency on the first slide's master page is found too.
    QdrPage& rMaster = rDoc.GetQdPage(0, PK_STANDARD)->TRG_GetMasterPage();
    auto* pLine = new QdrRectObj(Rectangle(Point(1000, 19000), Size(2000, 1000)));
    rMaster.InsertObject(pLine);
    pLine->SetMergedItem(XFillStyleItem(XFILL_NONE));
    pLine->SetMergedItem(XLineTransparenceItem(30));
    ModalScript::PushAnswer(RET_NO);
    ASSERT_EQ(0u,
              printToFile(maDir.file("master.pdf"), QDPRINT_CONTENT_SLIDES, 4, u"1", 0, {}, false));
    EXPECT_EQ(1u, ModalScript::GetShown().size());
}

TEST_F(PrintTest, CancelPrintsNothingAndAVanishedPrinterSaysSo)
{
    DialogScript::PushResult(RET_CANCEL);
    EXPECT_EQ(QfxViewShell::PRINT_ERROR_ABORT, mpBase->ExecutePrint(true, true));

    // The queue chosen is gone when the job ends: the job fails by its name.
    ::setenv("CUPS_SERVER", maDir.file("nocups.sock").c_str(), 1);
    JobSetup aSetup = printer().GetJobSetup();
    aSetup.aPrinterName = OUString(u"gone");
    printer().SetJobSetup(aSetup);
    printer().SetPrintToQueue();
    EXPECT_EQ(QfxViewShell::PRINT_ERROR_FAILED, mpBase->ExecutePrint(false, true));
    EXPECT_NE(-1, mpBase->GetPrintError().indexOf(u"gone"));
}

TEST_F(PrintTest, PrintsThroughAPrivateCupsQueue)
{
    quortest::CupsTestServer aCups;
    ASSERT_TRUE(aCups.error().empty()) << aCups.error();
    DialogScript::Push(
        [](Dialog& rDialog)
        {
            auto& r = dynamic_cast<QdPrintDialog&>(rDialog);
            // The print system's queue is offered first.
            EXPECT_FALSE(r.IsPrintToFileChecked());
            EXPECT_EQ(OUString::fromUtf8(quortest::CupsTestServer::QUEUE), r.GetQueueName());
            r.EndDialog(RET_OK);
        });
    ASSERT_EQ(0u, mpBase->ExecutePrint(true, true));
    ASSERT_TRUE(aCups.waitForOutput()) << aCups.errorLog();
    EXPECT_EQ(3, pdfPageCount(aCups.output()));
    EXPECT_NE(std::string::npos, pdfPageText(aCups.output(), 3).find("Gamma title"));
}

TEST_F(PrintTest, TheDialogShowsAndWritesThePrintOptions)
{
    options().SetHandout(true);
    options().SetDraw(false);
    options().SetHandoutPages(5);
    options().SetHandoutHorizontal(false);
    options().SetOutputQuality(2);
    std::unique_ptr<PrintDialog> pDialog(mpBase->CreatePrintDialog(nullptr));
    auto* pQd = dynamic_cast<QdPrintDialog*>(pDialog.get());
    ASSERT_NE(nullptr, pQd);
    EXPECT_EQ(3, pQd->GetSlideCount());
    EXPECT_EQ(QDPRINT_CONTENT_HANDOUTS, pQd->GetContentList()->GetSelectEntryPos());
    EXPECT_EQ(4, pQd->GetSlidesPerPageList()->GetSelectEntryPos()); // 5 a page shows 6
    EXPECT_TRUE(pQd->GetOrderButton(false)->IsChecked());
    EXPECT_EQ(0, pQd->GetQualityList()->GetSelectEntryPos()); // always starts at colour
    EXPECT_TRUE(pQd->GetOrderButton(true)->IsEnabled());
    EXPECT_EQ(7, pQd->GetShownPicture()); // 6 a page, vertical order

    pQd->GetSlidesPerPageList()->SelectEntryPos(1);
    pQd->UpdateControls();
    EXPECT_FALSE(pQd->GetOrderButton(true)->IsEnabled());
    EXPECT_EQ(1, pQd->GetShownPicture());

    // A list without selection writes slides.
    pQd->GetContentList()->SetNoSelection();
    QdOptionsPrintItem aItem(ATTR_OPTIONS_PRINT);
    aItem.GetOptionsPrint().SetDraw(false);
    aItem.GetOptionsPrint().SetHandout(true);
    EXPECT_TRUE(pQd->FillOptions(aItem));
    EXPECT_TRUE(aItem.GetOptionsPrint().IsDraw());
    EXPECT_FALSE(aItem.GetOptionsPrint().IsHandout());
    EXPECT_EQ(2, aItem.GetOptionsPrint().GetHandoutPages());
    EXPECT_FALSE(pQd->FillOptions(aItem)); // nothing changes the second time

    // A drawing's dialog has no controls of its own and changes no option.
    std::unique_ptr<QdPrintDialog> pDraw(QdPrintDialog::Create(nullptr, false));
    EXPECT_EQ(nullptr, pDraw->GetQdControl(QDPRINT_CONTENT));
    EXPECT_FALSE(pDraw->FillOptions(aItem));
}

// The print options page the view shell base gives: the options dialog's print page at the
// size of a dialog's page, showing the printer's options and writing what the person changes.
TEST_F(PrintTest, ThePrintOptionsPageShowsAndWritesThePrintersOptions)
{
    options().SetDraw(true);
    options().SetNotes(false);
    WorkWindow aParent(nullptr, 0);
    std::unique_ptr<QfxTabPage> pPage(
        mpBase->CreatePrintOptionsPage(&aParent, printer().GetOptions()));
    ASSERT_NE(nullptr, pPage);
    EXPECT_EQ(pPage->LogicToPixel(Size(210, 125), MapMode(MAP_APPFONT)), pPage->GetSizePixel());
    pPage->Reset(printer().GetOptions());
    std::vector<CheckBox*> aBoxes;
    for (sal_uInt16 i = 0; i < pPage->GetChildCount(); ++i)
        if (auto* p = dynamic_cast<CheckBox*>(pPage->GetChild(i)))
            aBoxes.push_back(p);
    ASSERT_GE(aBoxes.size(), 2u);
    EXPECT_EQ(OUString(u"~Drawing"), aBoxes[0]->GetText());
    EXPECT_TRUE(aBoxes[0]->IsVisible()) << "a presentation prints slides, notes and handouts";
    EXPECT_TRUE(aBoxes[0]->IsChecked());
    EXPECT_EQ(OUString(u"~Notes"), aBoxes[1]->GetText());
    EXPECT_FALSE(aBoxes[1]->IsChecked());
    aBoxes[1]->Click();
    QfxAllItemSet aOut(*printer().GetOptions().GetPool());
    ASSERT_TRUE(pPage->FillItemSet(aOut));
    const auto* pItem = aOut.GetItem<QdOptionsPrintItem>(ATTR_OPTIONS_PRINT, false);
    ASSERT_NE(nullptr, pItem);
    EXPECT_TRUE(pItem->GetOptionsPrint().IsNotes());
    EXPECT_TRUE(pItem->GetOptionsPrint().IsDraw());
}

TEST_F(PrintTest, ThePreviewPagesThroughWhatWouldPrint)
{
    maDocShell.GetDoc()->GetQdPage(2, PK_STANDARD)->SetExcluded(true);
    mpBase->ShowPrintPreview();
    qd::PrintPreviewWindow* pPreview = mpBase->GetPrintPreviewWindow();
    ASSERT_NE(nullptr, pPreview);
    EXPECT_TRUE(mpBase->IsPrintPreview());
    EXPECT_TRUE(pPreview->IsShowing());
    qd::PreContentWindow& rContent = pPreview->GetContent();

    // (content list entry, preview pages with excluded slides shown, and without)
    struct Case
    {
        sal_uInt16 nEntry;
        sal_uInt16 nShown;
        sal_uInt16 nWithout;
    };
    const Case aCases[] = {{0, 3, 2}, {1, 3, 2}, {2, 2, 1}, {5, 1, 1}, {7, 3, 2}, {8, 1, 1}};
    for (const Case& c : aCases)
    {
        for (bool bShowExcluded : {true, false})
        {
            rContent.SetShowExcluded(bShowExcluded);
            pPreview->GetContentList().SelectEntryPos(c.nEntry);
            pPreview->GetContentList().Select();
            EXPECT_EQ(bShowExcluded ? c.nShown : c.nWithout, rContent.GetPreviewPageCount())
                << "entry " << c.nEntry << (bShowExcluded ? " shown" : " without");
        }
    }
    rContent.SetShowExcluded(true);
    EXPECT_EQ(nullptr,
              [&]
              {
                  rContent.SetShowExcluded(false);
                  return rContent.GetPreviewPage(2, PK_STANDARD);
              }());
    rContent.SetShowExcluded(true);

    // Keys page through the slides and Escape leaves, writing the choice into the options.
    pPreview->GetContentList().SelectEntryPos(0);
    pPreview->GetContentList().Select();
    const auto press = [&](sal_uInt16 nKey) { pPreview->KeyInput(KeyEvent(0, KeyCode(nKey))); };
    press(KEY_END);
    EXPECT_EQ(2, rContent.GetCurrentPage());
    EXPECT_FALSE(pPreview->GetToolBox().IsItemEnabled(qd::PrintPreviewWindow::ITEM_NEXT));
    press(KEY_PAGEDOWN);
    EXPECT_EQ(2, rContent.GetCurrentPage()); // clamped
    press(KEY_HOME);
    EXPECT_EQ(0, rContent.GetCurrentPage());
    EXPECT_FALSE(pPreview->GetToolBox().IsItemEnabled(qd::PrintPreviewWindow::ITEM_PREVIOUS));
    press(KEY_PAGEDOWN);
    EXPECT_EQ(1, rContent.GetCurrentPage());

    pPreview->GetContentList().SelectEntryPos(3); // handouts, 3 a page
    pPreview->GetContentList().Select();
    press(KEY_ESCAPE);
    EXPECT_FALSE(mpBase->IsPrintPreview());
    EXPECT_FALSE(pPreview->IsShowing());
    EXPECT_TRUE(options().IsHandout());
    EXPECT_FALSE(options().IsDraw());
    EXPECT_EQ(3, options().GetHandoutPages());
}

// The options menu of the preview's tool box: the quality, the frame, the hidden slides and a
// handout's order change what the preview shows and what leaving it writes into the options;
// the header and footer dialog opens from it.
TEST_F(PrintTest, ThePreviewsOptionsMenuChangesWhatItShows)
{
    using Preview = qd::PrintPreviewWindow;
    maDocShell.GetDoc()->GetQdPage(2, PK_STANDARD)->SetExcluded(true);
    options().SetHiddenPages(true);
    mpBase->ShowPrintPreview();
    Preview* pPreview = mpBase->GetPrintPreviewWindow();
    ASSERT_NE(nullptr, pPreview);
    qd::PreContentWindow& rContent = pPreview->GetContent();
    const auto choose = [&](sal_uInt16 nItem)
    {
        PopupMenu::PushScriptedChoice(nItem);
        ASSERT_TRUE(pPreview->GetToolBox().TriggerItem(Preview::ITEM_OPTIONS));
    };
    pPreview->GetContentList().SelectEntryPos(0);
    pPreview->GetContentList().Select();
    ASSERT_EQ(3, rContent.GetPreviewPageCount());

    choose(Preview::OPTION_SHOW_EXCLUDED);
    EXPECT_EQ(2, rContent.GetPreviewPageCount()) << "the hidden slide is still shown";
    choose(Preview::OPTION_GREYSCALE);
    EXPECT_EQ(1, rContent.GetQuality());
    EXPECT_FALSE(rContent.IsFrame());
    choose(Preview::OPTION_FRAME);
    EXPECT_TRUE(rContent.IsFrame());
    const bool bMargin = rContent.IsNoMargin();
    choose(Preview::OPTION_NO_MARGIN);
    EXPECT_NE(bMargin, rContent.IsNoMargin());
    // A slide has no order to choose.
    EXPECT_THROW(choose(Preview::OPTION_VERTICAL), ModalScriptInvalid);
    PopupMenu::ResetScript();

    pPreview->GetContentList().SelectEntryPos(4); // handouts, 4 a page
    pPreview->GetContentList().Select();
    ASSERT_TRUE(rContent.IsHorizontal());
    choose(Preview::OPTION_VERTICAL);
    EXPECT_FALSE(rContent.IsHorizontal());

    const size_t nShown = DialogScript::GetShown().size();
    DialogScript::PushResult(RET_CANCEL);
    choose(Preview::OPTION_HEADER_FOOTER);
    ASSERT_EQ(nShown + 1, DialogScript::GetShown().size());
    EXPECT_EQ(OUString(u"Header and Footer"), DialogScript::GetShown().back());

    pPreview->Leave();
    EXPECT_EQ(1, options().GetOutputQuality());
    EXPECT_FALSE(options().IsHiddenPages());
    EXPECT_FALSE(options().IsHandoutHorizontal());
    EXPECT_EQ(4, options().GetHandoutPages());
}

TEST_F(PrintTest, ThePreviewZoomsAndFits)
{
    struct Zoom
    {
        const char16_t* pText;
        bool bRead;
        bool bFit;
        sal_uInt16 nZoom;
    };
    const Zoom aZooms[] = {{u"250", true, false, 250}, {u"250%", true, false, 250},
                           {u"5", true, false, 10},    {u"900", true, false, 400},
                           {u"Fit", true, true, 0},    {u"", false, false, 0},
                           {u"abc", false, false, 0}};
    for (const Zoom& z : aZooms)
    {
        sal_uInt16 nZoom = 0;
        bool bFit = false;
        EXPECT_EQ(z.bRead, qd::PrintPreviewWindow::ParseZoomText(OUString(z.pText), nZoom, bFit))
            << OUString(z.pText).toUtf8().getStr();
        if (!z.bRead)
            continue;
        EXPECT_EQ(z.bFit, bFit);
        if (!z.bFit)
        {
            EXPECT_EQ(z.nZoom, nZoom);
        }
    }

    mpBase->ShowPrintPreview();
    qd::PrintPreviewWindow& rPreview = *mpBase->GetPrintPreviewWindow();
    qd::PreContentWindow& rContent = rPreview.GetContent();
    // A window smaller than 60 pixels still gets a 30 pixel page.
    rContent.UpdateLayout(Size(50, 40));
    EXPECT_EQ(30, rContent.GetPageRect().GetHeight());
    EXPECT_FALSE(rPreview.GetScrollBar(true).IsVisible());
    // Zoomed beyond the window the page scrolls; fit again, the bars go.
    rContent.SetZoom(400, false);
    rContent.UpdateLayout(Size(300, 200));
    EXPECT_GT(rContent.GetOverflow(true), 10);
    EXPECT_TRUE(rPreview.GetScrollBar(true).IsVisible());
    EXPECT_TRUE(rPreview.GetScrollBar(false).IsVisible());
    rContent.SetZoom(0, true);
    rContent.UpdateLayout(Size(300, 200));
    EXPECT_LE(rContent.GetOverflow(true), 10);
    EXPECT_FALSE(rPreview.GetScrollBar(true).IsVisible());
}

TEST(PrintRules, PageRangesAndBookletPairs)
{
    struct Range
    {
        const char16_t* pText;
        sal_uInt16 nCount;
        std::set<sal_uInt16> aPages;
    };
    const Range aRanges[] = {
        {u"1-3;5", 9, {1, 2, 3, 5}},
        {u"2,4", 9, {2, 4}},
        {u"5-3", 9, {3, 4, 5}},
        {u"-2", 9, {1, 2}},
        {u"8-", 9, {8, 9}},
        {u"3-20", 5, {3, 4, 5}},
        {u"12", 5, {}},
        {u"x;2;a-b", 5, {2}},
        {u"", 5, {}},
        {u"1-3", 0, {}},
    };
    for (const Range& r : aRanges)
        EXPECT_EQ(r.aPages, qd::ParsePageRange(OUString(r.pText), r.nCount))
            << OUString(r.pText).toUtf8().getStr();

    using Pairs = std::vector<std::pair<sal_uInt16, sal_uInt16>>;
    constexpr sal_uInt16 NONE = 0xFFFF;
    EXPECT_EQ((Pairs{{NONE, 0}}), qd::PrintManager::PairBookletPages({0}));
    EXPECT_EQ((Pairs{{3, 0}, {1, 2}}), qd::PrintManager::PairBookletPages({0, 1, 2, 3}));
    EXPECT_EQ((Pairs{{NONE, 0}, {1, 4}, {3, 2}}),
              qd::PrintManager::PairBookletPages({0, 1, 2, 3, 4}));
    EXPECT_TRUE(qd::PrintManager::PairBookletPages({}).empty());

    const std::pair<sal_uInt16, AutoLayout> aLayouts[] = {{1, 22}, {2, 23}, {3, 24}, {4, 25},
                                                          {6, 26}, {9, 31}, {5, 26}};
    for (const auto& [nPages, eLayout] : aLayouts)
        EXPECT_EQ(eLayout, qd::PrintManager::HandoutLayoutOf(nPages)) << nPages;
}
} // namespace
