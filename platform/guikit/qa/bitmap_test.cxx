/*
 * Checks the bitmap classes and what is built on them: creation limits, pixel access and row
 * layout, colour reduction, transparency, animations, and graphics that hold a bitmap or a
 * recorded metafile. Source pictures are mostly computed from a pixel's position, so a result can
 * be checked against the same formula or against a few literal colours. Pixels are reached through
 * scoped accessors, and a block that writes is closed before the bitmap is read through a new
 * accessor or handed on. Conversions change a bitmap in place, so a source that is needed again is
 * copied first.
 */
#include <guikit/alpha.hxx>
#include <guikit/animate.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/graphic.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>

#include <com/tav/quor/graphic/GraphicType.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

#include <set>

namespace
{

// A 24-bit bitmap whose pixel (x, y) gets the colour f(x, y).
template <class F> Bitmap MakeTrueColor(long w, long h, F f)
{
    // At 24 bits the pixel holds the colour itself and no palette comes in, so what f returns is
    // stored exactly and later reductions start from known colours.
    Bitmap aBmp(Size(w, h), 24);
    Bitmap::ScopedWriteAccess pAcc(aBmp);
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x)
            pAcc->SetPixel(y, x, f(x, y));
    return aBmp;
}

// The set of colours that occur in a bitmap, without their places or counts. GetColor gives a
// colour and not a palette index, so masks and 24-bit bitmaps can be compared with the same
// literals. The parameter is taken by value, so const bitmaps and temporaries can be passed.
std::set<sal_uInt32> Colors(Bitmap aBmp)
{
    std::set<sal_uInt32> s;
    Bitmap::ScopedReadAccess pAcc(aBmp);
    for (long y = 0; y < pAcc->Height(); ++y)
        for (long x = 0; x < pAcc->Width(); ++x)
            s.insert(Color(pAcc->GetColor(y, x)).GetRGBColor());
    return s;
}

} // namespace

// Tries the limits on side length, pixel count and byte count separately, each close to its edge.
// The same 16384 x 16384 picture passes at 8 bits and fails at 24, where it would need three times
// 2^28 bytes. The 65536 x 65536 case has 2^32 pixels, a product that would wrap to 0 in 32 bits
// and seem small.
TEST(Bitmap, SizeLimitRefusesWhatWouldAllocateTooMuch)
{
    struct Case
    {
        long w, h;
        sal_uInt16 bits;
        bool ok;
    } aCases[] = {
        {1, 1, 1, true},
        {0, 10, 8, false},
        {10, 0, 8, false},
        {-5, 10, 24, false},
        {Bitmap::MAX_SIDE, 1, 24, true},
        {Bitmap::MAX_SIDE + 1, 1, 1, false},
        {16384, 16384, 8, true},   // exactly 2^28 pixels at one byte each
        {16384, 16385, 8, false},  // one row above the pixel limit
        {16384, 16384, 24, false}, // within the pixel limit, above the byte limit
        {65536, 65536, 1, false},
    };
    for (const Case& c : aCases)
    {
        EXPECT_EQ(c.ok, Bitmap::CanCreate(Size(c.w, c.h), c.bits))
            << c.w << "x" << c.h << "@" << c.bits;
        if (!c.ok)
        {
            // Constructing a refused size does not throw: the bitmap is simply empty and its read
            // access is null. Code that takes a size from outside therefore has to check one or
            // the other before touching pixels.
            Bitmap aBmp(Size(c.w, c.h), c.bits);
            EXPECT_TRUE(aBmp.IsEmpty());
            EXPECT_EQ(nullptr, aBmp.AcquireReadAccess());
        }
    }
}

// The width of 13 is no multiple of 8 or 2, so at 1 and 4 bits the last byte of a row is only
// partly used, where packing mistakes would show.
TEST(Bitmap, PixelsRoundTripAtEveryDepthAndStayInBounds)
{
    for (sal_uInt16 nBits : {1, 4, 8, 24})
    {
        Bitmap aBmp(Size(13, 3), nBits);
        ASSERT_FALSE(aBmp.IsEmpty());
        EXPECT_EQ(nBits, aBmp.GetBitCount());
        // Number of values a pixel or channel can take, which keeps the pattern inside the
        // palette's range. Pixel (12, 2) gives 90, stored as 0 at 1 bit, 10 at 4 bits and 90 at 8
        // bits.
        const unsigned nMax = nBits == 24 ? 256 : 1u << nBits;
        {
            Bitmap::ScopedWriteAccess pAcc(aBmp);
            for (long y = 0; y < 3; ++y)
                for (long x = 0; x < 13; ++x)
                {
                    const sal_uInt8 v = sal_uInt8((x * 7 + y * 3) % nMax);
                    if (nBits == 24)
                        pAcc->SetPixel(y, x, BitmapColor(v, sal_uInt8(255 - v), sal_uInt8(x)));
                    else
                        pAcc->SetPixelIndex(y, x, v);
                }
            // Writes outside are ignored, reads outside give zero.
            pAcc->SetPixelIndex(3, 0, 1);
            // Column 13 is the first one outside. At 1 bit its place still falls within the row's
            // second byte, so the check has to go by the width in pixels and not by the bytes of
            // the row.
            pAcc->SetPixel(0, 13, BitmapColor(1, 2, 3));
            pAcc->SetPixel(-1, -1, BitmapColor(1, 2, 3));
            EXPECT_EQ(nullptr, pAcc->GetScanline(3));
            EXPECT_EQ(0, pAcc->GetPixelIndex(0, 13));
        }
        // Reading everything again after the writer is gone also shows that the ignored writes
        // outside did not land on a neighbouring pixel or row.
        Bitmap::ScopedReadAccess pAcc(aBmp);
        for (long y = 0; y < 3; ++y)
            for (long x = 0; x < 13; ++x)
            {
                const sal_uInt8 v = sal_uInt8((x * 7 + y * 3) % nMax);
                if (nBits == 24)
                    EXPECT_EQ(BitmapColor(v, sal_uInt8(255 - v), sal_uInt8(x)),
                              pAcc->GetPixel(y, x));
                else
                    EXPECT_EQ(v, pAcc->GetPixelIndex(y, x))
                        << nBits << " bits at " << x << "," << y;
            }
    }
}

// Pins the bytes of a row, which code working on GetScanline directly depends on: the leftmost
// pixel sits in the highest bits of its byte.
TEST(Bitmap, ScanlineLayoutIsPackedFromTheHighBits)
{
    Bitmap a1(Size(10, 1), 1), a4(Size(3, 1), 4);
    {
        Bitmap::ScopedWriteAccess p(a1);
        p->SetPixelIndex(0, 0, 1);
        p->SetPixelIndex(0, 9, 1);
        // Ten 1-bit pixels need two bytes, and the row is padded to four. Pixel 9 is the second
        // pixel of byte 1, so it sets 0x80 >> 1 = 0x40.
        EXPECT_EQ(4u, p->GetScanlineSize());
        EXPECT_EQ(0x80, p->GetScanline(0)[0]);
        EXPECT_EQ(0x40, p->GetScanline(0)[1]);
    }
    {
        Bitmap::ScopedWriteAccess p(a4);
        p->SetPixelIndex(0, 0, 0xA);
        p->SetPixelIndex(0, 1, 0x5);
        p->SetPixelIndex(0, 2, 0xF);
        EXPECT_EQ(0xA5, p->GetScanline(0)[0]);
        // The third pixel takes the high half of the second byte; the unused low half stays zero.
        EXPECT_EQ(0xF0, p->GetScanline(0)[1]);
    }
}

// Copying a bitmap shares its pixels, and the first write gives the written one its own. Without
// that separation the Erase of b would turn a white as well, while a must keep the black it was
// created with.
TEST(Bitmap, CopiesSharePixelsUntilWritten)
{
    Bitmap a(Size(4, 4), 8);
    Bitmap b(a);
    EXPECT_TRUE(a.IsSameInstance(b));
    b.Erase(Color(COL_WHITE));
    EXPECT_FALSE(a.IsSameInstance(b));
    Bitmap::ScopedReadAccess pa(a), pb(b);
    EXPECT_EQ(Color(COL_BLACK), Color(pa->GetColor(2, 2)));
    EXPECT_EQ(Color(COL_WHITE), Color(pb->GetColor(2, 2)));
}

// With three colours in the source there is nothing to approximate, so each reduction must keep
// them exactly and number them as they are first met from the left. Column 9 lies in the blue band
// (5 to 11), hence index 1.
TEST(Bitmap, ReductionToEightBitsKeepsFewColoursExactlyInOrderOfAppearance)
{
    const Bitmap aSrc = MakeTrueColor(20, 10,
                                      [](long x, long)
                                      {
                                          return x < 5    ? BitmapColor(200, 10, 10)
                                                 : x < 12 ? BitmapColor(0, 0, 255)
                                                          : BitmapColor(1, 2, 3);
                                      });
    for (BmpConversion e :
         {BMP_CONVERSION_8BIT_COLORS, BMP_CONVERSION_4BIT_COLORS, BMP_CONVERSION_8BIT_TRANS})
    {
        Bitmap aBmp(aSrc);
        ASSERT_TRUE(aBmp.Convert(e));
        Bitmap::ScopedReadAccess p(aBmp);
        ASSERT_EQ(3, p->GetPaletteEntryCount());
        EXPECT_EQ(BitmapColor(200, 10, 10), p->GetPaletteColor(0));
        EXPECT_EQ(BitmapColor(0, 0, 255), p->GetPaletteColor(1));
        EXPECT_EQ(BitmapColor(1, 2, 3), p->GetPaletteColor(2));
        EXPECT_EQ(1, p->GetPixelIndex(9, 7));
    }
}

// The 64 x 64 source has 4096 different colours, since red follows x and green follows y, far more
// than a palette holds. Reducing equal pictures twice must give equal pixels and checksums, so the
// result may not depend on anything but the pixels.
TEST(Bitmap, ReductionOfManyColoursIsDeterministicAndClose)
{
    auto f = [](long x, long y)
    { return BitmapColor(sal_uInt8(x * 4), sal_uInt8(y * 4), sal_uInt8(128 + (x ^ y) % 3)); };
    Bitmap a = MakeTrueColor(64, 64, f), b = MakeTrueColor(64, 64, f);
    ASSERT_TRUE(a.Convert(BMP_CONVERSION_8BIT_COLORS));
    ASSERT_TRUE(b.Convert(BMP_CONVERSION_8BIT_TRANS));
    EXPECT_EQ(8, a.GetBitCount());
    Bitmap c = MakeTrueColor(64, 64, f);
    c.Convert(BMP_CONVERSION_8BIT_COLORS);
    EXPECT_EQ(a.GetChecksum(), c.GetChecksum());
    EXPECT_TRUE(a == c);
    {
        Bitmap::ScopedReadAccess pa(a), pb(b);
        EXPECT_EQ(256, pa->GetPaletteEntryCount());
        EXPECT_EQ(255, pb->GetPaletteEntryCount()); // one entry left for transparency
        sal_uInt64 nErr = 0;
        // Sums the distance of each reduced pixel from the colour the formula gives, so that the
        // average can be bounded. With 256 entries for 4096 colours an entry stands for about 16
        // of them, such as a patch of 4 x 4 pixels whose red and green step by 4.
        for (long y = 0; y < 64; ++y)
            for (long x = 0; x < 64; ++x)
                nErr += pa->GetColor(y, x).GetColorError(f(x, y));
        // 4096 colours of a plane in 256 boxes: boxes of about 16 x 16 levels.
        EXPECT_LT(nErr / (64 * 64), 12u);
    }
}

TEST(Bitmap, ThresholdAndGreyConversions)
{
    const Bitmap aSrc =
        MakeTrueColor(4, 1,
                      [](long x, long)
                      {
                          static const BitmapColor c[] = {
                              {0, 0, 0}, {127, 127, 127}, {128, 128, 128}, {255, 0, 0}};
                          return c[x];
                      });
    // Each conversion starts from its own copy of the source; converting the 1-bit result on to
    // grey would have lost the levels in between.
    Bitmap aOne(aSrc);
    ASSERT_TRUE(aOne.Convert(BMP_CONVERSION_1BIT_THRESHOLD));
    Bitmap aGrey(aSrc);
    ASSERT_TRUE(aGrey.Convert(BMP_CONVERSION_8BIT_GREYS));
    EXPECT_TRUE(aGrey.HasGreyPalette());
    Bitmap::ScopedReadAccess p1(aOne), pg(aGrey);
    EXPECT_EQ(BitmapColor(0, 0, 0), p1->GetPaletteColor(0));
    // Greys 127 and 128 lie on either side of the threshold. Red at full strength counts only as
    // 76, the value expected for it in the grey row, and so falls to black.
    const sal_uInt8 aExpect1[] = {0, 0, 1, 0}; // pure red is darker than the threshold
    const sal_uInt8 aExpectGrey[] = {0, 127, 128, 76};
    for (long x = 0; x < 4; ++x)
    {
        EXPECT_EQ(aExpect1[x], p1->GetPixelIndex(0, x)) << x;
        EXPECT_EQ(aExpectGrey[x], pg->GetPixelIndex(0, x)) << x;
    }
}

// The three colours take entries 0 to 2, and the conversion that leaves room for transparency lets
// Replace add its colour as entry 3. The masked middle pixel moves to that entry, while its
// neighbour must still read (200, 0, 0).
TEST(Bitmap, ReplaceUsesTheFreePaletteEntry)
{
    Bitmap aBmp =
        MakeTrueColor(3, 1, [](long x, long) { return BitmapColor(sal_uInt8(x * 100), 0, 0); });
    ASSERT_TRUE(aBmp.Convert(BMP_CONVERSION_8BIT_TRANS));
    Bitmap aMask(Size(3, 1), 1);
    {
        Bitmap::ScopedWriteAccess p(aMask);
        p->SetPixelIndex(0, 1, 1);
    }
    // The colour has to differ from the three in the picture, or the replaced pixel could not be
    // told from an ordinary one.
    const Color aTrans(0xFC, 0x03, 0xFB);
    ASSERT_TRUE(aBmp.Replace(aMask, aTrans));
    Bitmap::ScopedReadAccess p(aBmp);
    EXPECT_EQ(4, p->GetPaletteEntryCount());
    const sal_uInt16 n = p->GetBestPaletteIndex(BitmapColor(aTrans));
    EXPECT_EQ(3, n);
    EXPECT_EQ(n, p->GetPixelIndex(0, 1));
    EXPECT_EQ(BitmapColor(200, 0, 0), p->GetColor(0, 2));
}

TEST(BitmapEx, TransparencyFromColourMaskAndAlpha)
{
    const Bitmap aBmp = MakeTrueColor(
        2, 2,
        [](long x, long y) { return x == y ? BitmapColor(0, 255, 0) : BitmapColor(9, 9, 9); });
    const BitmapEx aByColour(aBmp, Color(0, 255, 0));
    EXPECT_EQ(TRANSPARENT_COLOR, aByColour.GetTransparentType());
    const Color aRepl(COL_WHITE);
    // The transparent green pixels on the diagonal come back in the replacement colour, so no
    // green may be left in the result.
    Bitmap aOut = aByColour.GetBitmap(&aRepl);
    EXPECT_EQ((std::set<sal_uInt32>{0xFFFFFF, 0x090909}), Colors(aOut));
    EXPECT_EQ((std::set<sal_uInt32>{0xFFFFFF, 0x000000}), Colors(aByColour.GetMask()));

    const sal_uInt8 nHalf = 128;
    const BitmapEx aAlpha(aBmp, AlphaMask(Size(2, 2), &nHalf));
    EXPECT_TRUE(aAlpha.IsAlpha());
    // One alpha value of 128 applies to all four pixels, and asking for a plain mask then gives a
    // single colour, white, with no levels in between.
    EXPECT_EQ((std::set<sal_uInt32>{0xFFFFFF}), Colors(aAlpha.GetMask()));

    // A mask of the wrong size makes no transparency.
    EXPECT_FALSE(BitmapEx(aBmp, Bitmap(Size(3, 3), 1)).IsTransparent());
}

TEST(Animation, FramesGrowTheDisplayAndConvertTogether)
{
    Animation aAnim;
    const Bitmap aFrame =
        MakeTrueColor(4, 3, [](long x, long) { return BitmapColor(sal_uInt8(x), 0, 0); });
    ASSERT_TRUE(
        aAnim.Insert(AnimationBitmap(BitmapEx(aFrame), Point(0, 0), Size(4, 3), 10, DISPOSE_BACK)));
    ASSERT_TRUE(aAnim.Insert(
        AnimationBitmap(BitmapEx(aFrame), Point(6, 1), Size(4, 3), 20, DISPOSE_PREVIOUS)));
    aAnim.SetLoopCount(3);
    EXPECT_EQ(2, aAnim.Count());
    // The display grows to hold the frames at their positions: the second reaches 6 + 4 = 10
    // across and 1 + 3 = 4 down.
    EXPECT_EQ(Size(10, 4), aAnim.GetDisplaySizePixel());
    EXPECT_EQ(20, aAnim.Get(1).nWait);
    EXPECT_TRUE(aAnim.Convert(BMP_CONVERSION_8BIT_COLORS));
    EXPECT_EQ(8, aAnim.Get(1).aBmpEx.GetBitCount());

    const Graphic aGraphic(aAnim);
    EXPECT_TRUE(aGraphic.IsAnimated());
    EXPECT_EQ(GRAPHIC_BITMAP, aGraphic.GetType());
    EXPECT_EQ(3u, aGraphic.GetAnimation().GetLoopCount());
    EXPECT_EQ(Size(10, 4), aGraphic.GetSizePixel());
}

TEST(Graphic, KindsAndPreferredSize)
{
    EXPECT_EQ(GRAPHIC_NONE, Graphic().GetType());
    EXPECT_EQ(GRAPHIC_NONE, Graphic(Bitmap()).GetType());

    Graphic aBmpGraphic(Bitmap(Size(30, 20), 24));
    EXPECT_EQ(GRAPHIC_BITMAP, aBmpGraphic.GetType());
    EXPECT_FALSE(aBmpGraphic.IsAnimated());
    // With no preferred size set, the size in pixels stands in for it, in pixel units.
    EXPECT_EQ(Size(30, 20), aBmpGraphic.GetPrefSize());
    EXPECT_EQ(MAP_PIXEL, aBmpGraphic.GetPrefMapMode().GetMapUnit());

    Graphic aCopy(aBmpGraphic);
    aCopy.SetPrefSize(Size(3000, 2000));
    aCopy.SetPrefMapMode(MapMode(MAP_100TH_MM));
    EXPECT_EQ(Size(3000, 2000), aCopy.GetPrefSize());
    EXPECT_EQ(MAP_100TH_MM, aCopy.GetPrefMapMode().GetMapUnit());
    // The preferred map mode set on the graphic must also reach the bitmap taken out of it.
    EXPECT_EQ(MAP_100TH_MM, aCopy.GetBitmap().GetPrefMapMode().GetMapUnit());
    EXPECT_EQ(MAP_PIXEL, aBmpGraphic.GetPrefMapMode().GetMapUnit()); // the copy was unshared

    GDIMetaFile aMtf;
    aMtf.SetPrefSize(Size(100, 50));
    const Graphic aMtfGraphic(aMtf);
    EXPECT_EQ(GRAPHIC_GDIMETAFILE, aMtfGraphic.GetType());
    EXPECT_EQ(Size(100, 50), aMtfGraphic.GetGDIMetaFile().GetPrefSize());
    // Asking a bitmap graphic for its metafile gives one without actions and does not fail.
    EXPECT_EQ(0u, aBmpGraphic.GetGDIMetaFile().GetActionCount());
}

// A graphic handed out as a component and wrapped again must equal the one it came from. An empty
// graphic also yields a component, of type EMPTY, and not a null reference.
TEST(Graphic, PassedThroughAComponentComesBackWithItsPixels)
{
    Bitmap aBitmap(Size(3, 2), 24);
    const Graphic aGraphic(aBitmap);
    const auto xGraphic = aGraphic.GetXGraphic();
    ASSERT_TRUE(xGraphic.is());
    EXPECT_EQ(com::tav::quor::graphic::GraphicType::PIXEL, xGraphic->getType());
    EXPECT_EQ(aGraphic, Graphic(xGraphic));
    EXPECT_EQ(com::tav::quor::graphic::GraphicType::EMPTY, Graphic().GetXGraphic()->getType());

    // A component of another making carries no graphic of this toolkit.
    struct Foreign : cppo::WeakImplHelper<com::tav::quor::graphic::XGraphic>
    {
        // Claims to be a pixel graphic although it holds no pixels, so the conversion cannot go by
        // getType alone. Both this object and a null reference must end as an empty graphic.
        sal_Int8 getType() override { return com::tav::quor::graphic::GraphicType::PIXEL; }
    };
    EXPECT_EQ(
        GRAPHIC_NONE,
        Graphic(com::tav::quor::orv::Reference<com::tav::quor::graphic::XGraphic>(new Foreign))
            .GetType());
    EXPECT_EQ(
        GRAPHIC_NONE,
        Graphic(com::tav::quor::orv::Reference<com::tav::quor::graphic::XGraphic>()).GetType());
}

TEST(Graphic, MetafileIsRenderedAtItsPreferredSize)
{
    GDIMetaFile aMtf;
    {
        VirtualDevice aDev;
        // Output is off, so the drawing only needs to reach the metafile. The device is gone at
        // the end of the block, and the recording has to be usable without it.
        aDev.EnableOutput(false);
        aDev.SetMapMode(MapMode(MAP_PIXEL));
        aMtf.Record(&aDev);
        aDev.SetLineColor(Color(COL_LIGHTRED));
        aDev.SetFillColor(Color(COL_LIGHTRED));
        aDev.DrawRect(Rectangle(Point(0, 0), Size(10, 5)));
        aMtf.Stop();
    }
    aMtf.SetPrefMapMode(MapMode(MAP_PIXEL));
    aMtf.SetPrefSize(Size(20, 10));
    const Bitmap aBmp = Graphic(aMtf).GetBitmap();
    ASSERT_EQ(Size(20, 10), aBmp.GetSizePixel());
    Bitmap aCopy(aBmp);
    Bitmap::ScopedReadAccess p(aCopy);
    // Pixel (2, 2) lies well inside the 10 x 5 rectangle, away from its edges, so the check does
    // not depend on how the border is drawn.
    EXPECT_EQ(Color(COL_LIGHTRED), Color(p->GetColor(2, 2)));

    GDIMetaFile aEmpty;
    EXPECT_TRUE(Graphic(aEmpty).GetBitmap().IsEmpty()); // no preferred size
}
