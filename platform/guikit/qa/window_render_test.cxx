#include <guikit/bmpacc.hxx>
#include <guikit/button.hxx>
#include <guikit/menu.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>

#include <runcommand.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
class Filled : public Window
{
public:
    Filled(Window* pParent, const Point& rPos, const Size& rSize, ColorData nColor)
        : Window(pParent)
    {
        SetPosSizePixel(rPos, rSize);
        SetBackground(Wallpaper(Color(nColor)));
        Show();
    }
};

// No background: paints one black frame around its area and lets the parent show through.
class Framed : public Window
{
public:
    Framed(Window* pParent, const Point& rPos, const Size& rSize) : Window(pParent)
    {
        SetPosSizePixel(rPos, rSize);
        Show();
    }
    void Paint(const Rectangle&) override
    {
        ++mnPaints;
        SetLineColor(Color(COL_BLACK));
        SetFillColor();
        DrawRect(Rectangle(Point(), GetSizePixel()));
    }
    int mnPaints = 0;
};

ColorData at(Bitmap& rBmp, long x, long y)
{
    Bitmap::ScopedReadAccess pAcc(rBmp);
    BitmapColor c = pAcc->GetColor(y, x);
    return RGB_COLORDATA(c.GetRed(), c.GetGreen(), c.GetBlue());
}
} // namespace

TEST(WindowRender, ChildrenLieOverParentsClippedToThem)
{
    WorkWindow aTop;
    aTop.SetSizePixel(Size(100, 80));
    aTop.SetBackground(Wallpaper(Color(COL_LIGHTBLUE)));
    Filled aRed(&aTop, Point(10, 10), Size(40, 30), COL_LIGHTRED);
    // Reaches beyond its parent on the right and the bottom: clipped there.
    Filled aGreen(&aRed, Point(30, 20), Size(40, 40), COL_LIGHTGREEN);
    // Above the red one in z-order where they overlap.
    Filled aYellow(&aTop, Point(45, 5), Size(20, 20), COL_YELLOW);
    Framed aFrame(&aTop, Point(60, 40), Size(30, 30));
    Filled aHidden(&aTop, Point(0, 0), Size(5, 5), COL_BLACK);
    aHidden.Hide();
    aTop.Show();

    Bitmap aBmp = RenderWindow(aTop);
    ASSERT_EQ(Size(100, 80), aBmp.GetSizePixel());
    struct Probe
    {
        long x, y;
        ColorData nExpected;
    } aProbes[] = {
        {0, 0, COL_LIGHTBLUE},    // hidden window shows nothing
        {10, 10, COL_LIGHTRED},   // top left pixel of the child
        {9, 10, COL_LIGHTBLUE},   // just outside
        {49, 39, COL_LIGHTGREEN}, // the grandchild at the child's last pixel
        {50, 39, COL_LIGHTBLUE},  // the grandchild is clipped to its parent
        {45, 41, COL_LIGHTBLUE},  {39, 29, COL_LIGHTRED}, // just before the grandchild
        {46, 12, COL_YELLOW},                             // the later sibling lies on top
        {64, 24, COL_YELLOW},     {65, 24, COL_LIGHTBLUE},
        {60, 40, COL_BLACK},     // the frame's corner
        {75, 55, COL_LIGHTBLUE}, // inside the frame the parent shows through
        {89, 69, COL_BLACK},
    };
    for (const Probe& p : aProbes)
        EXPECT_EQ(p.nExpected, at(aBmp, p.x, p.y)) << p.x << "," << p.y;

    // Painting runs only where invalid: a second render repaints nothing.
    EXPECT_EQ(1, aFrame.mnPaints);
    RenderWindow(aTop);
    EXPECT_EQ(1, aFrame.mnPaints);
    aFrame.Invalidate();
    aTop.Update();
    EXPECT_EQ(2, aFrame.mnPaints);
    // Moving the child moves its pixels.
    aRed.SetPosPixel(Point(0, 40));
    aBmp = RenderWindow(aTop);
    EXPECT_EQ(COL_LIGHTBLUE, at(aBmp, 10, 10));
    EXPECT_EQ(COL_LIGHTRED, at(aBmp, 0, 40));
}

// A part made invalid is the part a display shows again, in the window's pixels, clipped to it;
// children under the part get their share, the whole window wins over any part.
TEST(WindowRender, APartMadeInvalidIsThePartShownAgain)
{
    Window aTop(nullptr);
    aTop.SetPosSizePixel(Point(0, 0), Size(100, 80));
    aTop.Show();
    Filled aChild(&aTop, Point(50, 40), Size(40, 30), COL_LIGHTRED);
    // A logical unit is two pixels.
    MapMode aMap(MAP_PIXEL);
    aMap.SetScaleX(Fraction(2, 1));
    aMap.SetScaleY(Fraction(2, 1));
    aTop.SetMapMode(aMap);
    RenderWindow(aTop);
    ASSERT_TRUE(aTop.GetInvalidRectPixel().IsEmpty());
    ASSERT_TRUE(aChild.GetInvalidRectPixel().IsEmpty());

    struct Case
    {
        const char* pWhat;
        std::vector<Rectangle> aParts; // logical units of the top window
        Rectangle aTop;                // pixels expected
        Rectangle aChild;
    } const aCases[] = {
        {"a part",
         {Rectangle(Point(5, 0), Size(5, 5))},
         Rectangle(Point(10, 0), Size(10, 10)),
         Rectangle()},
        {"two parts unite",
         {Rectangle(Point(0, 0), Size(5, 5)), Rectangle(Point(10, 10), Size(5, 5))},
         Rectangle(Point(0, 0), Size(30, 30)),
         Rectangle()},
        {"over the child",
         {Rectangle(Point(25, 20), Size(10, 10))},
         Rectangle(Point(50, 40), Size(20, 20)),
         Rectangle(Point(0, 0), Size(20, 20))},
        {"beyond the window",
         {Rectangle(Point(-10, -10), Size(15, 15))},
         Rectangle(Point(0, 0), Size(10, 10)),
         Rectangle()},
        {"outside it", {Rectangle(Point(100, 0), Size(5, 5))}, Rectangle(), Rectangle()},
    };
    for (const Case& r : aCases)
    {
        for (const Rectangle& rPart : r.aParts)
            aTop.Invalidate(rPart);
        EXPECT_EQ(aTop.GetInvalidRectPixel(), r.aTop) << r.pWhat;
        EXPECT_EQ(aChild.GetInvalidRectPixel(), r.aChild) << r.pWhat;
        RenderWindow(aTop);
    }
    aTop.Invalidate(Rectangle(Point(0, 0), Size(5, 5)));
    aTop.Invalidate();
    aTop.Invalidate(Rectangle(Point(0, 0), Size(5, 5)));
    EXPECT_EQ(aTop.GetInvalidRectPixel(), Rectangle(Point(), Size(100, 80)));
    EXPECT_EQ(aChild.GetInvalidRectPixel(), Rectangle(Point(), Size(40, 30)));
}

namespace
{
// Squares in a fill colour the test changes without telling the window, and a line of text
// under each row of them; no background of its own.
class Scene : public Window
{
public:
    explicit Scene(Window* pParent) : Window(pParent)
    {
        SetPosSizePixel(Point(0, 0), Size(120, 90));
        Show();
    }
    void Paint(const Rectangle&) override
    {
        SetLineColor(Color(COL_BLACK));
        SetFillColor(Color(mnFill));
        for (long y = 0; y < 3; ++y)
        {
            for (long x = 0; x < 4; ++x)
                DrawRect(Rectangle(Point(5 + 30 * x, 5 + 30 * y), Size(20, 12)));
            DrawText(Point(3, 20 + 30 * y), rtl::OUString(u"Wave ggg Wave ggg Wave"));
        }
    }
    ColorData mnFill = COL_LIGHTRED;
};
} // namespace

TEST(WindowPicture, ComposesAgainOnlyWhatIsInvalidAsAWholeRenderWould)
{
    Filled aTop(nullptr, Point(0, 0), Size(120, 90), COL_WHITE);
    Scene aScene(&aTop);
    WindowPicture aPicture(aTop);
    EXPECT_TRUE(aPicture.GetBitmap().IsEmpty()) << "nothing composed yet";
    EXPECT_EQ(aPicture.Update(), Rectangle(Point(), Size(120, 90))) << "the first time: all";
    Bitmap aFirst = aPicture.GetBitmap();
    ASSERT_EQ(aFirst.GetSizePixel(), Size(120, 90));
    EXPECT_EQ(at(aFirst, 45, 40), COL_LIGHTRED);
    EXPECT_TRUE(aPicture.Update().IsEmpty()) << "nothing invalid, nothing composed";

    aScene.mnFill = COL_LIGHTGREEN;
    const Rectangle aPart(Point(40, 30), Size(30, 30));
    aScene.Invalidate(aPart);
    EXPECT_EQ(aPicture.Update(), aPart);
    Bitmap aShown = aPicture.GetBitmap();
    EXPECT_EQ(at(aShown, 45, 40), COL_LIGHTGREEN) << "inside the part";
    EXPECT_EQ(at(aShown, 15, 10), COL_LIGHTRED) << "outside it the picture stays";
    // Within the part every pixel, text cut by its edges included, is the whole render's.
    Bitmap aWhole = RenderWindow(aTop);
    int nDiffer = 0;
    int nText = 0;
    for (long y = aPart.Top(); y <= aPart.Bottom(); ++y)
        for (long x = aPart.Left(); x <= aPart.Right(); ++x)
        {
            nDiffer += at(aShown, x, y) != at(aWhole, x, y);
            nText += at(aWhole, x, y) != COL_WHITE && at(aWhole, x, y) != COL_LIGHTGREEN &&
                     at(aWhole, x, y) != COL_BLACK;
        }
    EXPECT_EQ(nDiffer, 0);
    EXPECT_GT(nText, 0) << "the part holds antialiased text";

    aTop.SetSizePixel(Size(100, 80));
    EXPECT_EQ(aPicture.Update(), Rectangle(Point(), Size(100, 80))) << "a new size: all again";
    EXPECT_EQ(aPicture.GetBitmap().GetSizePixel(), Size(100, 80));
}

// Reads the PNG with Pillow (Debian's python3-pil): "W H r,g,b r,g,b" for the probes.
std::string readWithPillow(const std::filesystem::path& rPath, const char* pProbes)
{
    std::string aCmd =
        "/usr/bin/python3 -c \"import sys; from PIL import Image; "
        "im = Image.open(sys.argv[1]).convert('RGB'); "
        "print(im.size[0], im.size[1], *[','.join(map(str, im.getpixel((int(x), int(y))))) "
        "for x, y in (p.split(':') for p in sys.argv[2].split())])\" '" +
        rPath.string() + "' '" + pProbes + "' 2>&1";
    std::string aOut;
    if (FILE* p = popen(aCmd.c_str(), "r"))
    {
        char aBuf[256];
        while (fgets(aBuf, sizeof aBuf, p))
            aOut += aBuf;
        pclose(p);
    }
    while (!aOut.empty() && aOut.back() == '\n')
        aOut.pop_back();
    return aOut;
}

TEST(WindowRender, WritesAPngAnotherToolReadsBack)
{
    WorkWindow aTop;
    aTop.SetSizePixel(Size(64, 32));
    aTop.SetBackground(Wallpaper(Color(COL_LIGHTRED)));
    Filled aBlue(&aTop, Point(32, 0), Size(32, 32), COL_LIGHTBLUE);
    aTop.Show();
    std::filesystem::path aPath = std::filesystem::temp_directory_path() /
                                  ("quor_render_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(RenderWindowToPNG(aTop, rtl::OUString::createFromAscii(aPath.c_str())));
    std::string aRead = readWithPillow(aPath, "0:0 31:31 32:0 63:31");
    std::filesystem::remove(aPath);
    EXPECT_EQ("64 32 255,0,0 255,0,0 0,0,255 0,0,255", aRead)
        << "the PNG reader is Pillow: install python3-pil (tools/packages.txt)";

    // An empty window writes nothing.
    WorkWindow aEmpty;
    EXPECT_FALSE(RenderWindowToPNG(aEmpty, rtl::OUString::createFromAscii(aPath.c_str())));
    EXPECT_FALSE(std::filesystem::exists(aPath));
}

TEST(WindowRender, ControlsPaintTheirFacesWhereTheyAre)
{
    WorkWindow aTop;
    aTop.SetSizePixel(Size(200, 100));
    aTop.SetBackground(Wallpaper(Color(COL_WHITE)));
    PushButton aButton(&aTop, WB_TABSTOP | WB_DEFBUTTON);
    aButton.SetPosSizePixel(Point(20, 30), Size(60, 24));
    aButton.SetText("OK");
    aButton.Show();
    CheckBox aCheck(&aTop);
    aCheck.SetPosSizePixel(Point(100, 30), Size(80, 12));
    aCheck.Check();
    aCheck.Show();
    aTop.Show();
    Bitmap aBmp = RenderWindow(aTop);
    EXPECT_EQ(COL_WHITE, at(aBmp, 19, 30));
    EXPECT_EQ(COL_BLACK, at(aBmp, 20, 30)); // the default button's frame
    EXPECT_EQ(COL_BLACK, at(aBmp, 79, 53));
    EXPECT_EQ(guikit::look::FACE, at(aBmp, 23, 33));
    EXPECT_EQ(COL_WHITE, at(aBmp, 80, 30));
    EXPECT_EQ(guikit::look::SHADOW, at(aBmp, 100, 30)); // the box's frame
    EXPECT_EQ(COL_BLACK, at(aBmp, 105, 35));            // its check mark
    EXPECT_EQ(guikit::look::FIELD, at(aBmp, 101, 31));
}

TEST(WindowRender, PngInMemoryComesBackAsWrittenAndFromAnotherWriter)
{
    Bitmap aBitmap(Size(3, 2), 24);
    aBitmap.Erase(Color(COL_WHITE));
    BitmapWriteAccess* pAccess = aBitmap.AcquireWriteAccess();
    pAccess->SetPixel(0, 0, BitmapColor(Color(COL_LIGHTRED)));
    pAccess->SetPixel(1, 2, BitmapColor(Color(COL_BLUE)));
    aBitmap.ReleaseAccess(pAccess);
    std::vector<sal_uInt8> aPng;
    ASSERT_TRUE(EncodeBitmapToPNG(aBitmap, aPng));
    Bitmap aBack;
    ASSERT_TRUE(DecodePNGToBitmap(aPng.data(), aPng.size(), aBack));
    EXPECT_EQ(aBitmap, aBack);

    // Cut short or not a PNG: refused, the bitmap untouched.
    EXPECT_FALSE(DecodePNGToBitmap(aPng.data(), aPng.size() / 2, aBack));
    const sal_uInt8 aText[] = "no picture";
    EXPECT_FALSE(DecodePNGToBitmap(aText, sizeof(aText), aBack));
    EXPECT_FALSE(DecodePNGToBitmap(nullptr, 0, aBack));
    EXPECT_EQ(aBitmap, aBack);

    // A palette file with transparency, as Pillow writes it, reads as its colours.
    quortest::TempDir aDir("guikit-png");
    const std::string aPath = aDir.file("palette.png");
    const char* pScript = "import sys\n"
                          "from PIL import Image\n"
                          "im = Image.new('P', (2, 1))\n"
                          "im.putpalette([255, 0, 0, 0, 128, 0])\n"
                          "im.putpixel((0, 0), 0)\n"
                          "im.putpixel((1, 0), 1)\n"
                          "im.save(sys.argv[1])\n";
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c", pScript, aPath}, &aOut))
        << "Pillow could not write the file (install python3-pil): " << aOut;
    const std::string aBytes = quortest::readFile(aPath);
    Bitmap aPalette;
    ASSERT_TRUE(DecodePNGToBitmap(reinterpret_cast<const sal_uInt8*>(aBytes.data()), aBytes.size(),
                                  aPalette));
    ASSERT_EQ(Size(2, 1), aPalette.GetSizePixel());
    EXPECT_EQ(COL_LIGHTRED, at(aPalette, 0, 0));
    EXPECT_EQ(Color(0, 128, 0).GetColor(), at(aPalette, 1, 0));
}

// A few bytes may not ask for gigabytes: a header declaring more pixels than the file's data
// could hold is refused before anything is decoded; a large picture that really is in the
// file (one colour, compressed as far as deflate goes) still reads.
TEST(WindowRender, PngDeclaringMorePixelsThanItsDataCanHoldIsRefused)
{
    quortest::TempDir aDir("guikit-png");
    const std::string aSolid = aDir.file("solid.png");
    const std::string aForged = aDir.file("forged.png");
    const char* pScript = "import sys, struct, zlib\n"
                          "from PIL import Image\n"
                          "Image.new('1', (8000, 8000), 1).save(sys.argv[1], optimize=True)\n"
                          "def chunk(kind, data):\n"
                          "    body = kind + data\n"
                          "    return struct.pack('>I', len(data)) + body + "
                          "struct.pack('>I', zlib.crc32(body))\n"
                          "ihdr = struct.pack('>IIBBBBB', 16000, 16000, 8, 2, 0, 0, 0)\n"
                          "png = b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', ihdr) + "
                          "chunk(b'IDAT', zlib.compress(b'\\0' * 4000, 9)) + chunk(b'IEND', b'')\n"
                          "open(sys.argv[2], 'wb').write(png)\n";
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c", pScript, aSolid, aForged}, &aOut))
        << "Pillow could not write the file (install python3-pil): " << aOut;
    const struct
    {
        const char* what;
        std::string aPath;
        bool bReads;
    } CASES[] = {{"one colour, 8000 a side", aSolid, true},
                 {"a 16000 a side header over 4000 bytes", aForged, false}};
    for (const auto& r : CASES)
    {
        SCOPED_TRACE(r.what);
        const std::string aBytes = quortest::readFile(r.aPath);
        Bitmap aBitmap;
        EXPECT_EQ(r.bReads, DecodePNGToBitmap(reinterpret_cast<const sal_uInt8*>(aBytes.data()),
                                              aBytes.size(), aBitmap));
    }

    // A chunk after the pixels claiming far more bytes than follow: damaged, refused.
    Bitmap aSmall(Size(3, 2), 24);
    aSmall.Erase(Color(COL_WHITE));
    std::vector<sal_uInt8> aPng;
    ASSERT_TRUE(EncodeBitmapToPNG(aSmall, aPng));
    const sal_uInt8 aText[] = {0x54, 0x00, 0x00, 0x25, 't', 'E', 'X', 't', 'a', '=', 'b'};
    aPng.insert(aPng.end() - 12, std::begin(aText), std::end(aText));
    Bitmap aBack;
    EXPECT_FALSE(DecodePNGToBitmap(aPng.data(), aPng.size(), aBack));
}

namespace
{
// Cells of colours the test sets, each drawn only when it meets the area Paint is given; the
// window's background is white. It keeps the areas it was given.
class Cells : public Window
{
public:
    explicit Cells(Window* pParent) : Window(pParent)
    {
        SetPosSizePixel(Point(0, 0), Size(100, 60));
        SetBackground(Wallpaper(Color(COL_WHITE)));
        EnablePartPaint(true);
        Show();
    }
    static Rectangle cell(int n)
    {
        return Rectangle(Point(5 + 25 * (n % 4), 5 + 25 * (n / 4)), Size(20, 20));
    }
    void Paint(const Rectangle& rRect) override
    {
        maGiven.push_back(rRect);
        SetLineColor();
        for (int n = 0; n < 8; ++n)
            if (rRect.IsOver(cell(n)))
            {
                SetFillColor(Color(maColours[n]));
                DrawRect(cell(n));
            }
    }
    ColorData maColours[8] = {COL_LIGHTRED,  COL_LIGHTRED,  COL_LIGHTRED,  COL_LIGHTRED,
                              COL_LIGHTBLUE, COL_LIGHTBLUE, COL_LIGHTBLUE, COL_LIGHTBLUE};
    std::vector<Rectangle> maGiven;
};
} // namespace

TEST(WindowRender, AWindowThatPaintsPartsIsGivenOnlyItsInvalidPart)
{
    Filled aTop(nullptr, Point(0, 0), Size(100, 60), COL_WHITE);
    Cells aCells(&aTop);
    const Rectangle aWhole(Point(), Size(100, 60));
    RenderWindow(aTop);
    ASSERT_EQ(aCells.maGiven.size(), 1u);
    EXPECT_EQ(aCells.maGiven.back(), aWhole) << "the first paint is whole";

    // Cell 5 changes colour and only its part is invalidated: the part (and a pixel about it)
    // is painted over what the window showed, which stays.
    aCells.maColours[5] = COL_LIGHTGREEN;
    aCells.maColours[0] = COL_YELLOW; // changed without telling: the part paint keeps it red
    aCells.Invalidate(Cells::cell(5));
    Bitmap aPart = RenderWindow(aTop);
    EXPECT_EQ(aCells.maGiven.back(), Rectangle(Point(29, 29), Point(50, 50)));
    EXPECT_EQ(at(aPart, 40, 40), COL_LIGHTGREEN);
    EXPECT_EQ(at(aPart, 15, 15), COL_LIGHTRED);
    EXPECT_EQ(at(aPart, 90, 40), COL_LIGHTBLUE);
    EXPECT_EQ(at(aPart, 27, 40), COL_WHITE);

    struct Case
    {
        const char* pWhat;
        void (*pChange)(Cells&);
        bool bWhole;
    } const aCases[] = {
        {"a part", [](Cells& r) { r.Invalidate(Cells::cell(6)); }, false},
        {"the whole window", [](Cells& r) { r.Invalidate(); }, true},
        {"a part after a new size",
         [](Cells& r)
         {
             r.SetSizePixel(Size(100, 59));
             r.Invalidate(Cells::cell(6));
         },
         true},
        {"a part after a new map mode",
         [](Cells& r)
         {
             MapMode aMap(MAP_PIXEL);
             aMap.SetOrigin(Point(1, 0));
             r.SetMapMode(aMap);
             r.Invalidate(Cells::cell(6));
         },
         true},
    };
    for (const Case& r : aCases)
    {
        r.pChange(aCells);
        RenderWindow(aTop);
        EXPECT_EQ(aCells.maGiven.back() ==
                      aCells.PixelToLogic(Rectangle(Point(), aCells.GetSizePixel())),
                  r.bWhole)
            << r.pWhat;
    }

    // Parts laid on parts: before they hold much more than a whole paint, one comes again.
    const size_t nBefore = aCells.maGiven.size();
    bool bWholeAgain = false;
    for (int n = 0; n < 200 && !bWholeAgain; ++n)
    {
        aCells.Invalidate(Cells::cell(n % 8));
        RenderWindow(aTop);
        bWholeAgain = aCells.maGiven.back().GetWidth() > 50;
    }
    EXPECT_TRUE(bWholeAgain) << "after " << aCells.maGiven.size() - nBefore << " parts";
}

TEST(WindowRender, MenuBarTitlesUnderlineTheirMnemonicLetter)
{
    // The same titles with and without their markers: the pictures differ only in one row, a
    // short dark line under each title's first letter.
    const auto render = [](const char* pFile, const char* pEdit)
    {
        WorkWindow aTop;
        aTop.SetSizePixel(Size(200, 60));
        aTop.SetBackground(Wallpaper(Color(COL_WHITE)));
        MenuBar aBar;
        aBar.InsertItem(1, rtl::OUString::createFromAscii(pFile));
        aBar.InsertItem(2, rtl::OUString::createFromAscii(pEdit));
        MenuBarWindow aBarWindow(&aTop, aBar);
        aBarWindow.SetPosSizePixel(Point(0, 0), Size(200, MenuBarWindow::HEIGHT));
        aBarWindow.Show();
        aTop.Show();
        return RenderWindow(aTop);
    };
    Bitmap aPlain = render("File", "Edit");
    Bitmap aMarked = render("~File", "E~dit");
    const Size aSize = aPlain.GetSizePixel();
    ASSERT_EQ(aSize, aMarked.GetSizePixel());
    std::vector<Point> aChanged;
    for (long y = 0; y < aSize.Height(); ++y)
        for (long x = 0; x < aSize.Width(); ++x)
            if (at(aPlain, x, y) != at(aMarked, x, y))
                aChanged.emplace_back(x, y);
    ASSERT_FALSE(aChanged.empty()) << "no letter is underlined";
    for (const Point& r : aChanged)
    {
        EXPECT_EQ(aChanged.front().Y(), r.Y()) << "more than one row changed";
        EXPECT_NE(COL_WHITE, at(aMarked, r.X(), r.Y()));
    }
    // Two short lines: under the F of the first title and the d of the second.
    long nRuns = 1;
    for (std::size_t i = 1; i < aChanged.size(); ++i)
        if (aChanged[i].X() != aChanged[i - 1].X() + 1)
            ++nRuns;
    EXPECT_EQ(2, nRuns);
    EXPECT_LT(long(aChanged.size()), 30L);
}
