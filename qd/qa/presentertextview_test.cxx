// The presenter console's text view: a text rendered into a bitmap of the view's size, scrolled
// by lines or pixels within the text, driven and read by properties.
#include <slideshow/presentertextview.hxx>

#include <canvas/cairocanvas.hxx>
#include <canvas/canvastools.hxx>
#include <guikit/svapp.hxx>
#include <rtl/ref.hxx>

#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/geometry/IntegerSize2D.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/rendering/XBitmap.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace geometry = com::tav::quor::geometry;
namespace lang = com::tav::quor::lang;
namespace rendering = com::tav::quor::rendering;
using qd::presenter::PresenterTextView;
using rtl::OUString;

namespace
{
// Drives a text view through its properties, which are addressed by name, and checks scroll
// position, rendered bitmap, change notifications and refusals. The fixture gives its tests a view
// on a 300x100 canvas; they set Text, Top or RelativeTop and read back Top, TotalHeight or Bitmap.
// Expected positions are multiples of a line height measured on a second view, so they hold for
// whatever height the font yields. The last two tests build views of their own without a canvas,
// and the listener declared here records property names in order of arrival.
struct ChangeLog : cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
    void propertyChange(const beans::PropertyChangeEvent& rEvent) override
    {
        maNames.push_back(rEvent.PropertyName);
    }
    void disposing(const lang::EventObject&) override {}
    std::vector<OUString> maNames;
};

OUString TextLines(int nCount)
{
    OUString aText;
    for (int n = 1; n <= nCount; ++n)
        aText += (n > 1 ? u"\n" : u"") + OUString(u"Line ") + OUString::number(n);
    return aText;
}

class PresenterTextViewTest : public ::testing::Test
{
protected:
    // Font and size are set before a test sets its text, so the layout is measured with the same
    // font as in LineHeight() and against a height of 100.
    void SetUp() override
    {
        Application::ImplResetForTest();
        mxCanvas = new canvas::CairoCanvas(300, 100);
        mxView = new PresenterTextView;
        mxView->initialize({orv::Any(orv::Reference<rendering::XCanvas>(mxCanvas.get()))});
        awt::FontDescriptor aFont;
        aFont.Name = u"DejaVu Sans";
        aFont.Height = 12;
        Set(u"FontDescriptor", orv::Any(aFont));
        Set(u"Size", orv::Any(geometry::IntegerSize2D(300, 100)));
    }
    void TearDown() override
    {
        // The view is disposed while the application state it was created under still exists; the
        // reset comes last.
        if (mxView.is())
            mxView->dispose();
        mxView.clear();
        Application::ImplResetForTest();
    }
    void Set(const char16_t* pName, const orv::Any& rValue)
    {
        mxView->setPropertyValue(pName, rValue);
    }
    // A value of another type is reported as a non-fatal failure, and the test goes on with
    // whatever aValue then holds, normally the zero or null it started with.
    template <class T> T Get(const char16_t* pName)
    {
        T aValue{};
        EXPECT_TRUE(mxView->getPropertyValue(pName) >>= aValue) << OUString(pName);
        return aValue;
    }
    orv::Reference<rendering::XBitmap> Bitmap()
    {
        return Get<orv::Reference<rendering::XBitmap>>(u"Bitmap");
    }
    // The height of one line, as the view measures a text of one line.
    sal_Int32 LineHeight()
    {
        // Name and height of the font must stay equal to those in SetUp(), or the multiples of a
        // line expected by the scrolling test no longer fit. If no height can be read, 0 is
        // returned, which that test's first assertion catches.
        const rtl::Reference<PresenterTextView> xOther = new PresenterTextView;
        awt::FontDescriptor aFont;
        aFont.Name = u"DejaVu Sans";
        aFont.Height = 12;
        xOther->setPropertyValue(u"FontDescriptor", orv::Any(aFont));
        xOther->setPropertyValue(u"Text", orv::Any(OUString(u"Line")));
        sal_Int32 nHeight = 0;
        xOther->getPropertyValue(u"TotalHeight") >>= nHeight;
        xOther->dispose();
        return nHeight;
    }

    rtl::Reference<canvas::CairoCanvas> mxCanvas;
    rtl::Reference<PresenterTextView> mxView;
};
} // namespace

TEST_F(PresenterTextViewTest, ScrollsByLinesAndPixelsWithinTheText)
{
    const sal_Int32 nLine = LineHeight();
    // More than 10 pixels a line makes 30 lines at least 330 high. The text is then taller than
    // the view, and the positions near its end used below are positive.
    ASSERT_GT(nLine, 10);
    Set(u"Text", orv::Any(TextLines(30)));
    EXPECT_EQ(Get<sal_Int32>(u"TotalHeight"), 30 * nLine) << "one line a paragraph";
    ASSERT_TRUE(Bitmap().is());

    const struct
    {
        const char16_t* pDistance;
        sal_Int32 nTop; // after the step
    } aSteps[] = {
        {u"3l", 3 * nLine},  {u"-2l", nLine},      {u"10px", nLine + 10},
        {u"10", nLine + 10}, {u"-5px", nLine + 5}, {u"x", nLine + 5},
    };
    // The steps add up, so their order matters. With a line of 14 pixels Top goes 42, 14, 24, 24,
    // 19, 19: "10" has no unit and "x" no number, and both leave it alone.
    for (const auto& c : aSteps)
    {
        Set(u"RelativeTop", orv::Any(OUString(c.pDistance)));
        EXPECT_EQ(Get<sal_Int32>(u"Top"), c.nTop) << OUString(c.pDistance);
    }

    const sal_Int32 nTotal = 30 * nLine;
    // The highest top is the total height less the view's 100. For a total of 420 that is 320: 300
    // is taken as it is, 370, 420 and 470 become 320, and -5 becomes 0.
    const struct
    {
        sal_Int32 nTop, nExpected;
    } aTops[] = {
        {nTotal - 120, nTotal - 120}, {nTotal - 50, nTotal - 100}, {-5, 0},
        {nTotal + 50, nTotal - 100},  {nTotal, nTotal - 100},
    };
    for (const auto& c : aTops)
    {
        Set(u"Top", orv::Any(c.nTop));
        EXPECT_EQ(Get<sal_Int32>(u"Top"), c.nExpected) << c.nTop;
    }
    Set(u"RelativeTop", orv::Any(OUString(u"100l")));
    EXPECT_EQ(Get<sal_Int32>(u"Top"), nTotal - 100) << "no further than the text's end";
}

TEST_F(PresenterTextViewTest, AShortTextStaysAtTheTop)
{
    Set(u"Text", orv::Any(TextLines(2)));
    ASSERT_LT(Get<sal_Int32>(u"TotalHeight"), 100);
    ASSERT_TRUE(Bitmap().is());
    // With a text lower than the view, total less 100 is negative; the lower limit of 0 wins, so
    // every request ends at the top.
    for (const sal_Int32 nTop : {5, 40, 200, -1})
    {
        Set(u"Top", orv::Any(nTop));
        EXPECT_EQ(Get<sal_Int32>(u"Top"), 0) << nTop;
    }
}

TEST_F(PresenterTextViewTest, TheBitmapIsRenderedAgainOnlyAfterAChange)
{
    Set(u"Text", orv::Any(TextLines(30)));
    Set(u"TextColor", orv::Any(sal_Int32(0xFF0000)));
    Set(u"BackgroundColor", orv::Any(sal_Int32(0x0000FF)));
    const orv::Reference<rendering::XBitmap> xFirst = Bitmap();
    ASSERT_TRUE(xFirst.is());
    EXPECT_EQ(xFirst->getSize().Width, 300);
    EXPECT_EQ(xFirst->getSize().Height, 100);
    // References compare by identity: a second read without a change must hand out the same
    // object, not an equal copy.
    EXPECT_EQ(Bitmap(), xFirst);

    // what it drew: red text on blue
    rendering::ViewState aView;
    rendering::RenderState aRender;
    mxCanvas->drawBitmap(xFirst, canvas::tools::initViewState(aView),
                         canvas::tools::initRenderState(aRender));
    const std::string aPng = ::testing::TempDir() + "presenter-text.png";
    EXPECT_TRUE(mxCanvas->writeToPng(aPng)) << aPng;
    EXPECT_EQ(mxCanvas->getPixel(299, 99), 0xFF0000FFu) << "the background";
    // Counts pixels whose red part is about half or more. The background's 0x0000FF stays far
    // below 0x800000, while full red and strongly red blended edges lie above it. More than 20 of
    // the 1200 pixels must qualify.
    int nRed = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            nRed += (mxCanvas->getPixel(x, y) & 0xFFFFFF) > 0x800000 ? 1 : 0;
    EXPECT_GT(nRed, 20) << "the first line's text";

    // an unchanged top keeps the bitmap, every accepted change drops it
    Set(u"Top", orv::Any(sal_Int32(0)));
    Set(u"RelativeTop", orv::Any(OUString(u"0px")));
    // Writing an empty reference to Bitmap must not clear the one the view holds.
    Set(u"Bitmap", orv::Any(orv::Reference<rendering::XBitmap>()));
    Set(u"Text", orv::Any(sal_Int32(5))); // of another type: ignored
    EXPECT_EQ(Bitmap(), xFirst);
    // Each row differs from the value in force when it is applied, for instance 31 lines after 30.
    // A row that repeated the current value would prove nothing about the bitmap being dropped.
    const orv::Any aChanges[][2] = {
        {orv::Any(OUString(u"Top")), orv::Any(sal_Int32(20))},
        {orv::Any(OUString(u"RelativeTop")), orv::Any(OUString(u"1l"))},
        {orv::Any(OUString(u"TextColor")), orv::Any(sal_Int32(0))},
        {orv::Any(OUString(u"BackgroundColor")), orv::Any(sal_Int32(0xFFFFFF))},
        {orv::Any(OUString(u"Size")), orv::Any(geometry::IntegerSize2D(200, 100))},
        {orv::Any(OUString(u"Text")), orv::Any(TextLines(31))},
    };
    // Holding the previous bitmap keeps it alive, so a new one cannot turn up at the same address
    // and be taken for it.
    orv::Reference<rendering::XBitmap> xLast = Bitmap();
    for (const auto& c : aChanges)
    {
        OUString aName;
        c[0] >>= aName;
        mxView->setPropertyValue(aName, c[1]);
        const orv::Reference<rendering::XBitmap> xNow = Bitmap();
        EXPECT_NE(xNow, xLast) << aName;
        xLast = xNow;
    }
    // The size set two rows before the end still holds after the later change of text.
    EXPECT_EQ(xLast->getSize().Width, 200);
}

TEST_F(PresenterTextViewTest, TheTotalHeightRendersFirstAndAViewWithoutCanvasHasNoBitmap)
{
    const rtl::Reference<PresenterTextView> xView = new PresenterTextView;
    xView->setPropertyValue(u"Text", orv::Any(OUString(u"One\nTwo\nThree")));
    sal_Int32 nTotal = 0;
    EXPECT_TRUE(xView->getPropertyValue(u"TotalHeight") >>= nTotal);
    EXPECT_GT(nTotal, 0) << "the text was laid out for the question";
    // a paragraph wider than the view breaks between its words
    const rtl::Reference<PresenterTextView> xNarrow = new PresenterTextView;
    xNarrow->setPropertyValue(u"Text", orv::Any(OUString(u"One")));
    sal_Int32 nOneLine = 0;
    xNarrow->getPropertyValue(u"TotalHeight") >>= nOneLine;
    // The one-line height was measured on this same view before, so both heights share one font
    // and only the width of 60 forces the breaks.
    xNarrow->setPropertyValue(u"Size", orv::Any(geometry::IntegerSize2D(60, 100)));
    xNarrow->setPropertyValue(u"Text", orv::Any(OUString(u"One two three four")));
    sal_Int32 nBroken = 0;
    xNarrow->getPropertyValue(u"TotalHeight") >>= nBroken;
    EXPECT_GE(nBroken, 2 * nOneLine);
    xNarrow->dispose();

    orv::Reference<rendering::XBitmap> xBitmap;
    xView->getPropertyValue(u"Bitmap") >>= xBitmap;
    EXPECT_FALSE(xBitmap.is()) << "no canvas yet";
    EXPECT_FALSE(xView->getPropertyValue(u"Text").hasValue()) << "write-only";
    EXPECT_FALSE(xView->getPropertyValue(u"NoSuchProperty").hasValue());
    // An unknown name is passed over on writing as on reading; an exception here would fail the
    // test.
    xView->setPropertyValue(u"NoSuchProperty", orv::Any(true));

    // The empty property name subscribes to all properties, which is why one listener sees both
    // Top and Text.
    const rtl::Reference<ChangeLog> xLog = new ChangeLog;
    xView->addPropertyChangeListener(OUString(), xLog.get());
    // Nothing has scrolled this view, yet setting Top to 0 is still expected to be announced.
    xView->setPropertyValue(u"Top", orv::Any(sal_Int32(0)));
    xView->setPropertyValue(u"Text", orv::Any(OUString(u"Four")));
    EXPECT_EQ(xLog->maNames, (std::vector<OUString>{u"Top", u"Text"}))
        << "every set with a value is announced";
    xView->dispose();
}

TEST_F(PresenterTextViewTest, BadSetUpsAndADisposedViewAreRefused)
{
    const rtl::Reference<PresenterTextView> xView = new PresenterTextView;
    // Exactly one argument is accepted. None and two are both refused, and the message tells this
    // refusal from other runtime exceptions.
    for (const orv::Sequence<orv::Any>& rArgs :
         {orv::Sequence<orv::Any>(), orv::Sequence<orv::Any>{orv::Any(), orv::Any()}})
    {
        try
        {
            xView->initialize(rArgs);
            ADD_FAILURE() << rArgs.getLength() << " arguments were taken";
        }
        catch (const orv::RuntimeException& e)
        {
            EXPECT_EQ(e.Message, u"PresenterTextView: invalid number of arguments");
        }
    }
    xView->initialize({orv::Any(OUString(u"no canvas"))}); // nothing changes
    xView->dispose();
    try
    {
        // The argument count is valid here, so it is the disposed state that has to cause the
        // refusal.
        xView->initialize({orv::Any()});
        ADD_FAILURE() << "a disposed view was set up";
    }
    catch (const lang::DisposedException& e)
    {
        EXPECT_EQ(e.Message, u"PresenterTextView object has already been disposed");
    }
    EXPECT_THROW(xView->getPropertyValue(u"Top"), lang::DisposedException);
    EXPECT_THROW(xView->setPropertyValue(u"Top", orv::Any(sal_Int32(1))), lang::DisposedException);
}
