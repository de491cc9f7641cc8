// Captions: the tail's end is written in the caption's own axes from its top left corner, as
// python3-odf reads it, and read back onto the page, turned captions included.

#include <odfio/package.hxx>

#include <storagekit/zipstorage.hxx>

#include "odfiotest.hxx"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
using odfiotest::PYTHON;
using odfiotest::TempDir;

// Writes one page of captions, reads it back, and lets python3-odf print what the package holds.
// The rows of aCases drive both directions: nTailX and nTailY go into the shapes and must return
// from ReadPackage, while pWritten is the text the script must print. All captions share one
// rectangle at (5000, 6000), so the rows differ just in turn and tail. Row order is shape order
// throughout.
struct CaptionCase
{
    std::int32_t nAngle;         // 1/100 degree
    std::int32_t nTailX, nTailY; // on the page
    const char* pWritten;        // draw:caption-point-x and -y as written
};

TEST(CaptionShapes, TheTailIsWrittenInTheCaptionsAxesAndReadBackOntoThePage)
{
    // A quarter turn puts the caption's own (-1 cm, 0.5 cm) at (5.5 cm, 7 cm) on the page.
    const CaptionCase aCases[] = {
        {0, 4000, 9000, "-1.000cm 3.000cm"},
        {9000, 5500, 7000, "-1.000cm 0.500cm"},
    };
    odfio::PresentationDocument aDoc;
    odfio::DrawPage& rPage = aDoc.aPages.emplace_back();
    rPage.aName = "page1";
    // For the unturned row the tail is the plain difference from the corner: 4000 - 5000 = -1000
    // and 9000 - 6000 = 3000, written as -1.000cm 3.000cm. The quarter turn takes an own point (x,
    // y) to (y, -x), so (-1000, 500) lands at (5500, 7000).
    for (const CaptionCase& r : aCases)
    {
        odfio::Shape& s = rPage.aShapes.emplace_back();
        s.eKind = odfio::ShapeKind::Caption;
        s.nX = 5000;
        s.nY = 6000;
        s.nWidth = 4000;
        s.nHeight = 2000;
        s.nRotateAngle = r.nAngle;
        s.nCaptionX = r.nTailX;
        s.nCaptionY = r.nTailY;
        s.aText.push_back({"", -1, {odfio::TextSpan("tail")}, "", ""});
    }
    auto pStorage = QotZipStorage::CreateEmpty();
    odfio::WritePackage(aDoc, *pStorage);
    const auto aData = pStorage->GetBytes();
    const std::string aBytes(aData.begin(), aData.end());

    const odfio::PresentationDocument aBack = odfio::ReadPackage(aBytes.data(), aBytes.size());
    ASSERT_EQ(aBack.aPages.size(), 1u);
    // The loop below indexes aShapes by case number, so a wrong count has to end the test here.
    ASSERT_EQ(aBack.aPages[0].aShapes.size(), std::size(aCases));
    for (std::size_t i = 0; i < std::size(aCases); ++i)
    {
        const odfio::Shape& s = aBack.aPages[0].aShapes[i];
        EXPECT_EQ(s.eKind, odfio::ShapeKind::Caption) << i;
        EXPECT_EQ(s.nRotateAngle, aCases[i].nAngle) << i;
        EXPECT_EQ(std::make_pair(s.nCaptionX, s.nCaptionY),
                  std::make_pair(aCases[i].nTailX, aCases[i].nTailY))
            << i;
        ASSERT_EQ(s.aText.size(), 1u);
    }

    TempDir aDir;
    const std::string aPath = aDir.file("captions.odp");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // python opens it.
    std::ofstream(aPath, std::ios::binary) << aBytes;
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw, teletype
from odf.namespaces import DRAWNS
doc = load(sys.argv[1])
for c in doc.getElementsByType(draw.Caption):
    a = c.attributes
    print(a.get((DRAWNS, 'caption-point-x')), a.get((DRAWNS, 'caption-point-y')),
          teletype.extractText(c))
)";
    std::string aOut;
    ASSERT_EQ(quortest::run({PYTHON, "-c", pScript, aPath}, &aOut), 0)
        << "python3-odf could not read the package (install python3-odf): " << aOut;
    std::string aExpected;
    for (const CaptionCase& r : aCases)
        aExpected += std::string(r.pWritten) + " tail\n";
    EXPECT_EQ(aOut, aExpected);
}
} // namespace
