// The metafile reader against what GNU plotutils writes, the writer read back, and damaged
// files refused whole.
#include <cgm/metafile.hxx>

#include <runcommand.hxx>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using cgm::Kind;

// What plotutils' pic2plot writes for a pic drawing, as binary CGM version 1.
std::vector<std::uint8_t> plotutils(const std::string& rPic)
{
    // The drawing goes in on standard input between .PS and .PE. rPic must end with a newline, or
    // .PE would not start a line of its own. The two variables hold pic2plot to the binary version
    // 1 that the reader takes.
    std::string aOut, aErr;
    const int nStatus = quortest::run({"pic2plot", "-T", "cgm", "--page-size", "a4"}, &aOut,
                                      ".PS\n" + rPic + ".PE\n", &aErr,
                                      {{"CGM_MAX_VERSION", "1"}, {"CGM_ENCODING", "binary"}});
    // EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one. After a failed run the test goes on with whatever bytes came.
    EXPECT_EQ(nStatus, 0) << "pic2plot (plotutils) did not run: " << aErr;
    return {aOut.begin(), aOut.end()};
}

// After a failed read the caller gets an empty metafile, so tests check the number of pictures
// with ASSERT before they index one.
cgm::Metafile read(const std::vector<std::uint8_t>& rData)
{
    cgm::Metafile aFile;
    std::string aError;
    EXPECT_TRUE(cgm::ReadMetafile(rData.data(), rData.size(), aFile, aError)) << aError;
    return aFile;
}

TEST(CgmRead, WhatPlotutilsDrawsComesBackInOrder)
{
    const cgm::Metafile aFile = read(plotutils("box wid 2 ht 1 \"Hello\"\n"
                                               "circle rad 0.5 at (3, 0.5)\n"
                                               "ellipse wid 1.5 ht 0.75 at (5, 0.5)\n"
                                               "line from (0,-1) to (2,-2) to (4,-1)\n"
                                               "arc from (6,0) to (7,1)\n"));
    ASSERT_EQ(aFile.aPictures.size(), 1u);
    const cgm::Picture& rPic = aFile.aPictures[0];
    // ASSERT here and for the background below, since the lines after them dereference the
    // optionals.
    ASSERT_TRUE(rPic.fMillimetresPerUnit);
    // A4's width over the picture's VDC width, as plotutils scales it.
    EXPECT_GT(*rPic.fMillimetresPerUnit, 0.0);
    ASSERT_TRUE(rPic.aBackground);
    EXPECT_EQ(rPic.aBackground->rgb(), 0xFFFFFFu);

    std::vector<Kind> aKinds;
    for (const cgm::Primitive& r : rPic.aPrimitives)
        aKinds.push_back(r.eKind);
    // The box gives its outline and its label as two elements, the circle comes as an ellipse, and
    // the line through three points stays one polyline. The indices used below rest on this list,
    // hence ASSERT.
    const std::vector<Kind> aExpected = {Kind::Rectangle, Kind::Text,     Kind::Ellipse,
                                         Kind::Ellipse,   Kind::Polyline, Kind::Polyline};
    ASSERT_EQ(aKinds, aExpected);

    const cgm::Primitive& rBox = rPic.aPrimitives[0];
    const cgm::Primitive& rText = rPic.aPrimitives[1];
    const cgm::Primitive& rCircle = rPic.aPrimitives[2];
    const cgm::Primitive& rEllipse = rPic.aPrimitives[3];
    // The box is twice as wide as high; the circle's radius is half the box's height.
    const double fBoxW = std::abs(rBox.aPoints[1].x - rBox.aPoints[0].x);
    // The scale plotutils picks is not fixed here, so sizes are compared with the height of the
    // box, which stands for 1 in the drawing. The tolerance of 2 units leaves room for coordinates
    // rounded to whole numbers.
    const double fBoxH = std::abs(rBox.aPoints[1].y - rBox.aPoints[0].y);
    EXPECT_NEAR(fBoxW, 2 * fBoxH, 2);
    // Point 0 is the centre and points 1 and 2 are the ends of two half diameters, so the distance
    // from 0 to 1 is the radius: 0.5 against a box height of 1.
    EXPECT_NEAR(std::abs(rCircle.aPoints[1].x - rCircle.aPoints[0].x), fBoxH / 2, 2);
    // The ellipse's two half diameters: 0.75 and 0.375 of the box's height units.
    EXPECT_NEAR(std::abs(rEllipse.aPoints[1].x - rEllipse.aPoints[0].x), fBoxH * 0.75, 2);
    // The second half diameter is measured along y: a height of 0.75 gives 0.375.
    EXPECT_NEAR(std::abs(rEllipse.aPoints[2].y - rEllipse.aPoints[0].y), fBoxH * 0.375, 2);
    EXPECT_EQ(rText.aText, "Hello");
    EXPECT_GT(rText.aAttributes.fCharHeight, 0);
    EXPECT_EQ(rText.aAttributes.nHorizontalAlign, 2); // centred in the box
    // pic draws outlines: no fill, a visible black edge.
    EXPECT_EQ(rBox.aAttributes.eInterior, cgm::InteriorStyle::Empty);
    EXPECT_TRUE(rBox.aAttributes.bEdgeVisible);
    EXPECT_EQ(rBox.aAttributes.aEdgeColour.rgb(), 0u);
    // The line has its three points; the arc is a polyline of its own.
    EXPECT_EQ(rPic.aPrimitives[4].aPoints.size(), 3u);
    // More points than the three of an arc's definition: it was drawn as a chain of short lines.
    EXPECT_GT(rPic.aPrimitives[5].aPoints.size(), 3u);
}

TEST(CgmRead, PlotutilsFillsAndColoursAreKept)
{
    // graph fills the region below a curve with its pen colour at half strength; its colours
    // have 16 bits a component.
    std::string aOut, aErr;
    // With -C, -m 2 draws in pen 2, which --pen-colors makes red; -q 0.5 asks for the fill at half
    // strength.
    ASSERT_EQ(
        quortest::run({"graph", "-T", "cgm", "-C", "-m", "2", "-q", "0.5", "--pen-colors", "2=red"},
                      &aOut, "0 0\n1 1\n2 0\n", &aErr, {{"CGM_MAX_VERSION", "1"}}),
        0)
        << "graph (plotutils) did not run: " << aErr;
    const cgm::Metafile aFile = read({aOut.begin(), aOut.end()});
    ASSERT_EQ(aFile.aPictures.size(), 1u);
    // These point into aFile, which must outlive them. Null after the loop means that no such
    // element was found.
    const cgm::Primitive* pArea = nullptr;
    const cgm::Primitive* pRedLine = nullptr;
    // Searched by kind and colour, because graph draws its axes and labels too and the place of
    // the curve among them is not what is tested.
    for (const cgm::Primitive& r : aFile.aPictures[0].aPrimitives)
    {
        if (r.eKind == Kind::Polygon)
            pArea = &r;
        if (r.eKind == Kind::Polyline && r.aAttributes.aLineColour.rgb() == 0xFF0000)
            pRedLine = &r;
    }
    ASSERT_NE(pArea, nullptr);
    EXPECT_EQ(pArea->aAttributes.eInterior, cgm::InteriorStyle::Solid);
    // Red at half strength lies midway to white: red stays at FF while green and blue rise from 00
    // to 80. This also shows that 16-bit components are brought down to 8 bits correctly.
    EXPECT_EQ(pArea->aAttributes.aFillColour.rgb(), 0xFF8080u);
    EXPECT_FALSE(pArea->aAttributes.bEdgeVisible);
    // One point for each line of input; the closing edge back to the first point is not stored as
    // a fourth.
    EXPECT_EQ(pArea->aPoints.size(), 3u);
    EXPECT_NE(pRedLine, nullptr) << "the curve in its pen colour";
}

// Attributes, breaks and text keep their defaults, which the tests then change where they need to.
cgm::Primitive primitive(Kind eKind, std::vector<cgm::Point> aPoints)
{
    cgm::Primitive r;
    r.eKind = eKind;
    r.aPoints = std::move(aPoints);
    return r;
}

TEST(CgmWrite, EveryKindAndAttributeIsReadBack)
{
    cgm::Metafile aFile;
    aFile.aName = "two pages";
    aFile.aDescription = "written by the test";
    // Both pages hold the same elements; the second gets a long polyline as well, after the loop.
    for (int nPage = 0; nPage < 2; ++nPage)
    {
        cgm::Picture& rPic = aFile.aPictures.emplace_back();
        rPic.aName = "page " + std::to_string(nPage);
        rPic.aSecond = {28000, 21000};
        rPic.fMillimetresPerUnit = 0.01;
        rPic.aBackground = cgm::Colour{10, 20, 30};
        // The negative coordinate checks that values are written and read as signed.
        cgm::Primitive aLine = primitive(Kind::Polyline, {{0, 0}, {100, 200}, {300, -5}});
        aLine.aAttributes.aLineColour = {255, 0, 0};
        aLine.aAttributes.fLineWidth = 35;
        aLine.aAttributes.eLineType = cgm::LineType::Dash;
        rPic.aPrimitives.push_back(aLine);
        // Comes with default attributes straight after a red dashed line. A metafile's attributes
        // stay in force until changed, so the writer has to set them back or this element would be
        // read as red and dashed.
        rPic.aPrimitives.push_back(primitive(Kind::Segments, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
        cgm::Primitive aArea = primitive(Kind::Polygon, {{0, 0}, {10, 0}, {10, 10}});
        aArea.aAttributes.eInterior = cgm::InteriorStyle::Solid;
        aArea.aAttributes.aFillColour = {1, 2, 3};
        aArea.aAttributes.bEdgeVisible = true;
        aArea.aAttributes.aEdgeColour = {4, 5, 6};
        aArea.aAttributes.fEdgeWidth = 12;
        rPic.aPrimitives.push_back(aArea);
        cgm::Primitive aSet =
            primitive(Kind::PolygonSet, {{0, 0}, {9, 0}, {9, 9}, {20, 20}, {29, 20}, {29, 29}});
        // Only the second triangle is listed, beginning at point 3; the first one begins at 0 and
        // needs no entry.
        aSet.aBreaks = {3};
        rPic.aPrimitives.push_back(aSet);
        rPic.aPrimitives.push_back(primitive(Kind::Rectangle, {{5, 5}, {500, 400}}));
        // The centre with half diameters of 400 along x and 200 along y. They differ so that
        // swapped points would be noticed.
        rPic.aPrimitives.push_back(
            primitive(Kind::Ellipse, {{1000, 1000}, {1400, 1000}, {1000, 1200}}));
        cgm::Primitive aText = primitive(Kind::Text, {{50, 60}});
        // 301 characters are more than the 254 that a string with a one-byte count can hold. The
        // last one is outside ASCII and must come back as the same byte.
        aText.aText = std::string(300, 'x') + "\xe9"; // the long string form, Latin-1
        aText.aAttributes.fCharHeight = 423;
        aText.aAttributes.aTextColour = {0, 128, 0};
        aText.aAttributes.nHorizontalAlign = 1;
        aText.aAttributes.nVerticalAlign = 1;
        rPic.aPrimitives.push_back(aText);
    }
    // Enough points for the long element form's partitions.
    cgm::Primitive aLong = primitive(Kind::Polyline, {});
    // 20000 points of two 16-bit coordinates are 80000 bytes, and a partition holds at most 32767,
    // so at least three are needed. The remainders keep x and y well inside the 16-bit range.
    for (int i = 0; i < 20000; ++i)
        aLong.aPoints.push_back({double(i % 30000), double(i % 7)});
    aFile.aPictures[1].aPrimitives.push_back(aLong);

    const std::vector<std::uint8_t> aData = cgm::WriteMetafile(aFile);
    const cgm::Metafile aBack = read(aData);
    EXPECT_EQ(aBack.aName, aFile.aName);
    EXPECT_EQ(aBack.aDescription, aFile.aDescription);
    ASSERT_EQ(aBack.aPictures.size(), 2u);
    for (std::size_t nPage = 0; nPage < 2; ++nPage)
    {
        const cgm::Picture& rWritten = aFile.aPictures[nPage];
        const cgm::Picture& rRead = aBack.aPictures[nPage];
        EXPECT_EQ(rRead.aName, rWritten.aName);
        // A tolerance of 0: the extent is a whole number and must come back exactly.
        EXPECT_NEAR(rRead.aSecond.x, 28000, 0);
        ASSERT_TRUE(rRead.fMillimetresPerUnit);
        // The scale is a fraction that may lose digits when stored, so it alone is compared with a
        // tolerance.
        EXPECT_NEAR(*rRead.fMillimetresPerUnit, 0.01, 1e-6);
        EXPECT_EQ(rRead.aBackground, rWritten.aBackground);
        // ASSERT, as the loop indexes both lists by the same number.
        ASSERT_EQ(rRead.aPrimitives.size(), rWritten.aPrimitives.size());
        for (std::size_t i = 0; i < rRead.aPrimitives.size(); ++i)
        {
            const cgm::Primitive& a = rWritten.aPrimitives[i];
            const cgm::Primitive& b = rRead.aPrimitives[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(b.eKind, a.eKind);
            ASSERT_EQ(b.aPoints.size(), a.aPoints.size());
            for (std::size_t j = 0; j < a.aPoints.size(); ++j)
            {
                // Exact comparison works because the coordinates written are whole numbers, which
                // rounding on writing leaves as they are.
                EXPECT_EQ(b.aPoints[j].x, a.aPoints[j].x);
                EXPECT_EQ(b.aPoints[j].y, a.aPoints[j].y);
            }
            EXPECT_EQ(b.aBreaks, a.aBreaks);
            EXPECT_EQ(b.aText, a.aText);
            // Compares the whole set of attributes, also those the element makes no use of, such
            // as the text colour of a line. A writer that left such attributes out would fail
            // here.
            EXPECT_EQ(b.aAttributes, a.aAttributes);
        }
    }
}

// A closed arc through three points on a line: its chord encloses nothing, and it is kept as
// the line, which writes and reads back as it was read; closed through its centre it is a
// polygon of three points.
TEST(CgmRead, AClosedArcOnALineStaysThatLine)
{
    // The last parameter of the element: 1 closes the arc by its chord, 0 through its centre.
    for (const unsigned nClose : {1u, 0u})
    {
        SCOPED_TRACE(nClose);
        // BEGIN METAFILE, BEGIN PICTURE, BEGIN PICTURE BODY, CIRCULAR ARC 3 POINT CLOSE
        // through (0,0), (5,5) and (10,10), END PICTURE, END METAFILE; 16-bit words.
        std::vector<std::uint8_t> aData;
        // In 0x41CE the top four bits give class 4, the next seven element 14, and the last five a
        // length of 14 bytes: six coordinates and the closing type, seven words in all.
        for (unsigned n : {0x0020u, 0x0060u, 0x0080u, 0x41CEu, 0u, 0u, 5u, 5u, 10u, 10u, nClose,
                           0x00A0u, 0x0040u})
        {
            aData.push_back(std::uint8_t(n >> 8));
            aData.push_back(std::uint8_t(n));
        }
        const cgm::Metafile aFile = read(aData);
        ASSERT_EQ(aFile.aPictures.size(), 1u);
        ASSERT_EQ(aFile.aPictures[0].aPrimitives.size(), 1u);
        const cgm::Primitive& r = aFile.aPictures[0].aPrimitives[0];
        EXPECT_EQ(r.eKind, nClose ? Kind::Polyline : Kind::Polygon);
        EXPECT_EQ(r.aPoints.size(), nClose ? 2u : 3u);
        // Reading back is checked because the fuzz target traps when a metafile that was accepted
        // cannot be read again after writing.
        const cgm::Metafile aBack = read(cgm::WriteMetafile(aFile));
        ASSERT_EQ(aBack.aPictures.size(), 1u);
        ASSERT_EQ(aBack.aPictures[0].aPrimitives.size(), 1u);
        EXPECT_EQ(aBack.aPictures[0].aPrimitives[0].eKind, r.eKind);
        EXPECT_EQ(aBack.aPictures[0].aPrimitives[0].aPoints.size(), r.aPoints.size());
    }
}

TEST(CgmRead, DamagedFilesAreRefusedWhole)
{
    cgm::Metafile aFile;
    cgm::Picture& rPic = aFile.aPictures.emplace_back();
    rPic.aPrimitives.push_back(primitive(Kind::Polyline, {{0, 0}, {10, 10}}));
    cgm::Primitive aText = primitive(Kind::Text, {{1, 1}});
    aText.aText = "text";
    rPic.aPrimitives.push_back(aText);
    // Written without damage, so that the loop below can cut a file whose only fault is its
    // missing end.
    const std::vector<std::uint8_t> aGood = cgm::WriteMetafile(aFile);

    // Cut anywhere short of its end, the file is refused with the place it broke.
    for (std::size_t n = 0; n < aGood.size(); ++n)
    {
        cgm::Metafile aOut;
        // A mark in the output, to show that a failed read leaves the caller's metafile untouched.
        aOut.aName = "kept";
        std::string aError;
        EXPECT_FALSE(cgm::ReadMetafile(aGood.data(), n, aOut, aError)) << n;
        EXPECT_NE(aError.find("element at byte"), std::string::npos) << n;
        EXPECT_EQ(aOut.aName, "kept") << "a failed read changed what it was given";
    }

    // Lays out 16-bit words high byte first, the order of the binary encoding, on whatever machine
    // the test runs.
    const auto words = [](std::initializer_list<unsigned> a)
    {
        std::vector<std::uint8_t> aOut;
        for (unsigned n : a)
        {
            aOut.push_back(std::uint8_t(n >> 8));
            aOut.push_back(std::uint8_t(n));
        }
        return aOut;
    };
    // Element headers: class in the top four bits, element number in the next seven, parameter
    // length in bytes in the last five. 0x0020 is class 0, element 1, with no parameters.
    constexpr unsigned BEGIN_METAFILE = 0x0020, END_METAFILE = 0x0040, BEGIN_PICTURE = 0x0060,
                       BEGIN_BODY = 0x0080, END_PICTURE = 0x00A0;
    // The lengths in the headers make the cases. 0x403F has 31 as its length, which announces a
    // long form, and the next word claims 32767 bytes where two follow. 0x4026 has 6 bytes, a
    // point and a half; 0x4024 has 4, a single point. In the text element, 0x0900 begins a string
    // of 9 characters with one byte left.
    const struct
    {
        const char* pWhat;
        std::vector<std::uint8_t> aData;
        // Part of the expected message, so that a file refused for another reason than the one it
        // was made for fails the test.
        const char* pReason;
    } aCases[] = {
        {"no metafile", words({0x1022, 0x0001}), "does not begin with BEGIN METAFILE"},
        {"drawing outside a picture", words({BEGIN_METAFILE, 0x4028, 0, 0, 1, 1, END_METAFILE}),
         "outside a picture's body"},
        {"precision of 12 bits", words({BEGIN_METAFILE, 0x1082, 12, END_METAFILE}),
         "precision the encoding does not allow"},
        {"a long element past the end", words({BEGIN_METAFILE, 0x403F, 0x7FFF, 0}),
         "past the end of the file"},
        {"a picture left open", words({BEGIN_METAFILE, BEGIN_PICTURE, BEGIN_BODY, END_METAFILE}),
         "END METAFILE within a picture"},
        {"a point short",
         words({BEGIN_METAFILE, BEGIN_PICTURE, BEGIN_BODY, 0x4026, 0, 0, 1, END_PICTURE,
                END_METAFILE}),
         "shorter than the element needs"},
        {"one point for a line",
         words(
             {BEGIN_METAFILE, BEGIN_PICTURE, BEGIN_BODY, 0x4024, 0, 0, END_PICTURE, END_METAFILE}),
         "too few points"},
        {"a string longer than its element",
         words({BEGIN_METAFILE, BEGIN_PICTURE, BEGIN_BODY, 0x4088, 0, 0, 1, 0x0900, END_PICTURE,
                END_METAFILE}),
         "string longer than its element"},
        {"a second metafile", words({BEGIN_METAFILE, BEGIN_METAFILE, END_METAFILE}),
         "a second BEGIN METAFILE"},
    };
    // Pictures each becoming a page: ten thousand at most.
    std::vector<unsigned> aPictures = {BEGIN_METAFILE};
    // One picture above the limit, each as short as a picture can be: its beginning, its body and
    // its end, without parameters.
    for (int i = 0; i < 10001; ++i)
        aPictures.insert(aPictures.end(), {BEGIN_PICTURE, BEGIN_BODY, END_PICTURE});
    aPictures.push_back(END_METAFILE);
    // Converted by hand, since words takes an initializer list, which cannot be made from a
    // vector.
    std::vector<std::uint8_t> aManyPictures;
    for (unsigned n : aPictures)
    {
        aManyPictures.push_back(std::uint8_t(n >> 8));
        aManyPictures.push_back(std::uint8_t(n));
    }
    {
        cgm::Metafile aOut;
        std::string aError;
        EXPECT_FALSE(cgm::ReadMetafile(aManyPictures.data(), aManyPictures.size(), aOut, aError));
        EXPECT_NE(aError.find("more pictures"), std::string::npos) << aError;
    }
    for (const auto& rCase : aCases)
    {
        cgm::Metafile aOut;
        std::string aError;
        EXPECT_FALSE(cgm::ReadMetafile(rCase.aData.data(), rCase.aData.size(), aOut, aError))
            << rCase.pWhat;
        EXPECT_NE(aError.find(rCase.pReason), std::string::npos) << rCase.pWhat << ": " << aError;
    }
}

} // namespace
