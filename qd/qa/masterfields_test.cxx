// The master's header, footer, date-and-time and slide-number placeholders as a slide shows
// them: each field with the text of the painted page's settings (its own number, its footer, a
// fixed or a running date, a notes page's header), left out where the page hides it; painted by
// the page painter (slide view, renderToDevice), by the preview renderer the show and the
// graphic and HTML exports use, with no box round them.
#include "viewframetest.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <module/qdmod.hxx>
#include <viewshell/previewrenderer.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/metaact.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/svdpaint.hxx>

#include <gtest/gtest.h>

#include <string>

using rtl::OUString;

namespace
{
class MasterFields : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override
    {
        Application::ImplResetForTest();
        qd::InitDrawModule();
        qvx::SetFieldClock([] { return DateTime(Date(13, 2, 1996), Time(13, 45, 30)); });
        mpShell = std::make_unique<qd::DrawDocShell>(0, false, DOCUMENT_TYPE_IMPRESS);
        Doc().CreateFirstPages();
        mpShell->InitNew();
        Slide(0)->SetAutoLayout(AUTOLAYOUT_NONE, true, true);
        Doc().DuplicateSlide(0);
        Doc().GetQdPage(0, PK_NOTES)->SetAutoLayout(AUTOLAYOUT_NOTES, true, true);
        for (sal_uInt16 i = 0; i < 2; ++i)
        {
            qd::HeaderFooterSettings a = Slide(i)->getHeaderFooterSettings();
            a.footerVisible = a.pageNumberVisible = a.dateTimeVisible = true;
            a.footerText = u"Quarterly review";
            a.dateTimeFixed = true;
            a.dateTimeText = u"Launch day";
            Slide(i)->setHeaderFooterSettings(a);
        }
    }
    void TearDown() override
    {
        mpShell.reset();
        qvx::SetFieldClock({});
        qd::ExitDrawModule();
    }
    QdDrawDocument& Doc() { return *mpShell->GetDoc(); }
    QdPage* Slide(sal_uInt16 n) { return Doc().GetQdPage(n, PK_STANDARD); }
    void Settings(QdPage& rPage, void (*pChange)(qd::HeaderFooterSettings&))
    {
        qd::HeaderFooterSettings a = rPage.getHeaderFooterSettings();
        pChange(a);
        rPage.setHeaderFooterSettings(a);
    }

    // The texts the page painter draws for the page, master objects included, each once, in
    // the order drawn and separated by "|"; only objects the page keeps visible are painted.
    static std::string PaintedTexts(QdPage& rPage)
    {
        VirtualDevice aDev;
        aDev.SetOutputSizePixel(Size(560, 420));
        aDev.SetMapMode(MapMode(MAP_100TH_MM, Point(0, 0), Fraction(1, 50), Fraction(1, 50)));
        GDIMetaFile aRecorded;
        aRecorded.Record(&aDev);
        QdrPaintInfo aInfo;
        aInfo.aPaintFilter = [&rPage](const QdrObject& rObj)
        { return rPage.checkVisibility(rObj, false); };
        QdrPaintPage(aDev, rPage, Rectangle(), aInfo);
        aRecorded.Stop();
        std::string aTexts;
        for (size_t i = 0; i < aRecorded.GetActionCount(); ++i)
        {
            const MetaAction* pAction = aRecorded.GetAction(i);
            OUString aText;
            if (const auto* p = dynamic_cast<const MetaTextAction*>(pAction))
                aText = p->GetText().copy(p->GetIndex(), p->GetLen());
            else if (const auto* pArray = dynamic_cast<const MetaTextArrayAction*>(pAction))
                aText = pArray->GetText().copy(pArray->GetIndex(), pArray->GetLen());
            if (!aText.trim().isEmpty())
                aTexts += (aTexts.empty() ? "" : "|") + aText.toUtf8();
        }
        return aTexts;
    }

    std::unique_ptr<qd::DrawDocShell> mpShell;
};

TEST_F(MasterFields, EachFieldShowsThePaintedPagesText)
{
    EXPECT_EQ(PaintedTexts(*Slide(0)), "Launch day|Quarterly review|1");
    EXPECT_EQ(PaintedTexts(*Slide(1)), "Launch day|Quarterly review|2");
    // A running date is the time of painting in the settings' format; an empty footer is a
    // blank, which draws nothing.
    Settings(*Slide(1),
             [](qd::HeaderFooterSettings& a)
             {
                 a.dateTimeFixed = false;
                 a.dateTimeFormat = 0x37;
                 a.footerText = OUString();
             });
    EXPECT_EQ(PaintedTexts(*Slide(1)), "February 13, 1996 13:45|2");
    // The notes page's header.
    QdPage* pNotes = Doc().GetQdPage(0, PK_NOTES);
    Settings(*pNotes,
             [](qd::HeaderFooterSettings& a)
             {
                 a.headerVisible = true;
                 a.headerText = u"Speaker's copy";
             });
    EXPECT_NE(PaintedTexts(*pNotes).find("Speaker's copy"), std::string::npos)
        << PaintedTexts(*pNotes);
}

TEST_F(MasterFields, APageThatHidesAFieldDoesNotShowIt)
{
    const struct
    {
        void (*pHide)(qd::HeaderFooterSettings&);
        const char* pShown;
    } aCases[] = {
        {[](qd::HeaderFooterSettings& a) { a.footerVisible = false; }, "Launch day|1"},
        {[](qd::HeaderFooterSettings& a) { a.dateTimeVisible = false; }, "Quarterly review|1"},
        {[](qd::HeaderFooterSettings& a) { a.pageNumberVisible = false; },
         "Launch day|Quarterly review"},
    };
    for (const auto& c : aCases)
    {
        qd::HeaderFooterSettings aKept = Slide(0)->getHeaderFooterSettings();
        Settings(*Slide(0), c.pHide);
        EXPECT_EQ(PaintedTexts(*Slide(0)), c.pShown);
        // The other slide keeps what it shows.
        EXPECT_EQ(PaintedTexts(*Slide(1)), "Launch day|Quarterly review|2");
        Slide(0)->setHeaderFooterSettings(aKept);
    }
}

// Whether some pixel of the rectangle (in pixels) is dark, and whether one is of the colour.
bool holdsDark(const Bitmap& rBitmap, const Rectangle& r)
{
    Bitmap aCopy(rBitmap);
    Bitmap::ScopedReadAccess pAcc(aCopy);
    for (long y = r.Top(); y <= r.Bottom(); ++y)
        for (long x = r.Left(); x <= r.Right(); ++x)
        {
            const BitmapColor c = pAcc->GetColor(y, x);
            if (c.GetRed() + c.GetGreen() + c.GetBlue() < 3 * 100)
                return true;
        }
    return false;
}

bool holdsColour(const Bitmap& rBitmap, const Rectangle& r, const Color& rColour)
{
    Bitmap aCopy(rBitmap);
    Bitmap::ScopedReadAccess pAcc(aCopy);
    for (long y = r.Top(); y <= r.Bottom(); ++y)
        for (long x = r.Left(); x <= r.Right(); ++x)
        {
            const BitmapColor c = pAcc->GetColor(y, x);
            if (std::abs(c.GetRed() - rColour.GetRed()) +
                    std::abs(c.GetGreen() - rColour.GetGreen()) +
                    std::abs(c.GetBlue() - rColour.GetBlue()) <
                30)
                return true;
        }
    return false;
}

TEST_F(MasterFields, ThePreviewOfTheShowAndTheExportsShowsTheFieldsUnboxed)
{
    const QdrObject* pFooter = Doc().GetMasterQdPage(0, PK_STANDARD)->GetPresObj(PRESOBJ_FOOTER);
    ASSERT_NE(pFooter, nullptr);
    qd::PreviewRenderer aRenderer(nullptr, false);
    const Size aPage = Slide(0)->GetSize();
    constexpr long WIDTH = 560;
    const long nHeight = WIDTH * aPage.Height() / aPage.Width();
    const auto pixels = [&](const Rectangle& r)
    {
        return Rectangle(r.Left() * WIDTH / aPage.Width(), r.Top() * nHeight / aPage.Height(),
                         r.Right() * WIDTH / aPage.Width(), r.Bottom() * nHeight / aPage.Height());
    };
    const Rectangle aFooter = pixels(pFooter->GetLogicRect());
    Bitmap aShown = aRenderer.RenderPage(Slide(0), Size(WIDTH, nHeight), OUString()).GetBitmap();
    ASSERT_EQ(aShown.GetSizePixel(), Size(WIDTH, nHeight));
    WriteBitmapToPNG(aShown, OUString::createFromAscii(::testing::TempDir().c_str()) +
                                 u"masterfields_preview.png");
    EXPECT_TRUE(holdsDark(aShown, aFooter)) << "no footer text in the preview";
    EXPECT_FALSE(holdsColour(aShown, aFooter, Color(0x99CCFF))) << "the footer is boxed";

    Settings(*Slide(0), [](qd::HeaderFooterSettings& a) { a.footerVisible = false; });
    aShown = aRenderer.RenderPage(Slide(0), Size(WIDTH, nHeight), OUString()).GetBitmap();
    EXPECT_FALSE(holdsDark(aShown, aFooter)) << "a hidden footer is painted";
}
} // namespace
