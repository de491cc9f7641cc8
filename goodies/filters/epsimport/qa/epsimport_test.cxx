/*
 * Runs the EPS filter through its loaded entry point and examines the metafile it returns: an EPS
 * action holding the substitute, then the replacement comment. Which source supplies the
 * substitute is steered through the PATH variable, since an empty directory there hides every
 * converter and leaves the file's own preview or the placeholder. Files with previews are made by
 * running epstool on a small PostScript sample. Environment changes PATH and TMPDIR for the whole
 * process, so its scope in each test decides which import is affected.
 */
#include <importtestkit.hxx>

#include <guikit/gdimtf.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/metaact.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace importtest;

namespace
{

// The static local loads the filter at the first call, and all tests share it.
const Importer& importer()
{
    static const Importer aImp = loadImporter("epsimport", "EPS");
    return aImp;
}

// 100 x 50 points, the left half black.
const std::string PLAIN_EPS =
    "%!PS-Adobe-3.0 EPSF-3.0\n"
    "%%BoundingBox: 0 0 99 49\n"
    "%%Title: Test box\n"
    "%%Creator: quor test\n"
    "%%CreationDate: none\n"
    "%%LanguageLevel: 2\n"
    "%%EndComments\n"
    "0 0 moveto 50 0 lineto 50 50 lineto 0 50 lineto closepath fill showpage\n"
    "%%EOF\n";

// Replaces PATH (and TMPDIR when given) for one scope.
class Environment
{
public:
    // getenv returns a pointer into the environment that a later setenv may invalidate, so the old
    // values are copied into strings before anything is changed.
    Environment(const std::string& rPath, const std::string& rTmp = {})
    {
        const char* p = std::getenv("PATH");
        maOldPath = p ? p : "";
        setenv("PATH", rPath.c_str(), 1);
        const char* t = std::getenv("TMPDIR");
        mbHadTmp = t != nullptr;
        maOldTmp = t ? t : "";
        if (!rTmp.empty())
            setenv("TMPDIR", rTmp.c_str(), 1);
    }
    ~Environment()
    {
        setenv("PATH", maOldPath.c_str(), 1);
        // TMPDIR is removed again if it was not set before, because an empty variable is not the
        // same as a missing one.
        if (mbHadTmp)
            setenv("TMPDIR", maOldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

private:
    std::string maOldPath, maOldTmp;
    bool mbHadTmp;
};

// The pointers refer to actions inside the graphic's metafile, so they are usable only while that
// graphic lives and stays unchanged.
struct Parts
{
    const MetaEPSAction* pEps = nullptr;
    const MetaCommentAction* pComment = nullptr;
};

// The order is part of what is tested: the EPS action first, the comment second. Any other number
// of actions leaves both pointers null, and an action of the wrong type leaves its own pointer
// null.
Parts partsOf(const Graphic& rGraphic)
{
    Parts r;
    const GDIMetaFile& rMtf = rGraphic.GetGDIMetaFile();
    if (rMtf.GetActionCount() != 2)
        return r;
    if (rMtf.GetAction(0)->GetType() == META_EPS_ACTION)
        r.pEps = static_cast<const MetaEPSAction*>(rMtf.GetAction(0));
    if (rMtf.GetAction(1)->GetType() == META_COMMENT_ACTION)
        r.pComment = static_cast<const MetaCommentAction*>(rMtf.GetAction(1));
    return r;
}

// The first bitmap the substitute draws.
const Bitmap* substituteBitmap(const MetaEPSAction& rEps)
{
    const GDIMetaFile& rSubst = rEps.GetSubstitute();
    for (size_t i = 0; i < rSubst.GetActionCount(); ++i)
        if (rSubst.GetAction(i)->GetType() == META_BMPSCALE_ACTION)
            return &static_cast<const MetaBmpScaleAction*>(rSubst.GetAction(i))->GetBitmap();
    return nullptr;
}

// Dark on the left, light on the right, as the test picture is drawn.
void expectLeftHalfDark(const Bitmap& rBmp)
{
    const Raster r = rasterOf(rBmp);
    ASSERT_GT(r.nWidth, 8);
    ASSERT_GT(r.nHeight, 4);
    const long y = r.nHeight / 2;
    EXPECT_EQ(0u, r.at(r.nWidth / 4, y) & 0xFFFFFF);
    EXPECT_EQ(0xFFFFFFu, r.at(r.nWidth * 3 / 4, y) & 0xFFFFFF);
}

// Returns the sample with a preview added by epstool. At 72 dpi one pixel corresponds to one
// point, so the preview has about the size of the bounding box.
std::string withPreview(const char* pOption)
{
    TempDir aDir;
    writeFile(aDir.file("in.eps"), PLAIN_EPS);
    runPeer({"epstool", pOption, "--dpi", "72", aDir.file("in.eps"), aDir.file("out.eps")}, {},
            "epstool");
    return readFile(aDir.file("out.eps"));
}

sal_uInt32 le32(const sal_uInt8* p)
{
    // The top byte is cast before the shift, as a value of 0x80 or more shifted by 24 would not
    // fit into a signed int.
    return p[0] | p[1] << 8 | p[2] << 16 | sal_uInt32(p[3]) << 24;
}

// Covers three TIFF variants written by epstool. In each case the preview has to be decoded, and
// its original bytes must come back in the comment.
TEST(EpsImport, TiffPreviewIsTheSubstituteWithoutAnyConverter)
{
    for (const char* pOption : {"-t4", "-t6u", "-t6p"})
    {
        const std::string aFile = withPreview(pOption);
        Graphic aGraphic;
        {
            // No converter can be found: a substitute other than the placeholder is the preview.
            TempDir aEmpty;
            Environment aEnv(aEmpty.path());
            ASSERT_TRUE(importBytes(importer(), aFile, aGraphic)) << pOption;
        }
        const Parts p = partsOf(aGraphic);
        ASSERT_TRUE(p.pEps && p.pComment) << pOption;
        EXPECT_EQ(Size(100, 50), p.pEps->GetSize());
        EXPECT_EQ(GFX_LINK_TYPE_EPS_BUFFER, p.pEps->GetLink().GetType());
        EXPECT_EQ(0, std::memcmp(p.pEps->GetLink().GetData(), "%!PS-Adobe", 10));
        const Bitmap* pBmp = substituteBitmap(*p.pEps);
        ASSERT_TRUE(pBmp) << pOption;
        expectLeftHalfDark(*pBmp);
        EXPECT_EQ(MAP_POINT, aGraphic.GetGDIMetaFile().GetPrefMapMode().GetMapUnit());
        EXPECT_EQ(Size(100, 50), aGraphic.GetGDIMetaFile().GetPrefSize());

        // The comment carries a preview header without PostScript, then the TIFF bytes.
        EXPECT_EQ("EPSReplacementGraphic", std::string(p.pComment->GetComment().getStr()));
        const sal_uInt8* d = p.pComment->GetData();
        ASSERT_TRUE(d) << pOption;
        const auto* f = reinterpret_cast<const sal_uInt8*>(aFile.data());
        // In the file header the TIFF offset is at byte 20 and its length at byte 24, after the
        // magic number and the PostScript and WMF pairs.
        const sal_uInt32 nTiffOffset = le32(f + 20), nTiffLength = le32(f + 24);
        EXPECT_EQ(0xC6D3D0C5u, le32(d));
        // In the comment this field holds the size of header and TIFF together, not an offset to
        // PostScript.
        EXPECT_EQ(28 + nTiffLength, le32(d + 4));
        EXPECT_EQ(le32(f + 8), le32(d + 8)); // PostScript length
        EXPECT_EQ(0u, le32(d + 12));
        EXPECT_EQ(0u, le32(d + 16));
        EXPECT_EQ(28u, le32(d + 20));
        EXPECT_EQ(nTiffLength, le32(d + 24));
        ASSERT_EQ(28 + nTiffLength, p.pComment->GetDataSize());
        EXPECT_EQ(0, std::memcmp(d + 28, f + nTiffOffset, nTiffLength));
    }
}

// The preview is inside the PostScript here, so the file has no binary header and the comment
// stays empty. The bitmap is checked in its own pixel size of 99 x 49, which is independent of the
// bounding box.
TEST(EpsImport, InterchangePreviewIsDecoded)
{
    const std::string aFile = withPreview("-i");
    Graphic aGraphic;
    TempDir aEmpty;
    Environment aEnv(aEmpty.path());
    ASSERT_TRUE(importBytes(importer(), aFile, aGraphic));
    const Parts p = partsOf(aGraphic);
    ASSERT_TRUE(p.pEps && p.pComment);
    const Bitmap* pBmp = substituteBitmap(*p.pEps);
    ASSERT_TRUE(pBmp);
    EXPECT_EQ(Size(99, 49), pBmp->GetSizePixel());
    expectLeftHalfDark(*pBmp);
    EXPECT_EQ(0u, p.pComment->GetDataSize());
}

// Uses the real PATH, so a converter must be installed. TMPDIR points to an empty directory, which
// lets the last check see anything the importer left there.
TEST(EpsImport, GhostscriptRendersWhenThereIsNoPreview)
{
    TempDir aTmp;
    Graphic aGraphic;
    {
        Environment aEnv(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin", aTmp.path());
        ASSERT_TRUE(importBytes(importer(), PLAIN_EPS, aGraphic));
    }
    const Parts p = partsOf(aGraphic);
    ASSERT_TRUE(p.pEps);
    const Bitmap* pBmp = substituteBitmap(*p.pEps);
    ASSERT_TRUE(pBmp) << "install ghostscript: no converter rendered the PostScript";
    // Rendered at 300 dpi.
    EXPECT_NEAR(100 * 300 / 72, pBmp->GetSizePixel().Width(), 3);
    expectLeftHalfDark(*pBmp);
    // The converters' temporary files are gone.
    EXPECT_TRUE(std::filesystem::is_empty(aTmp.path()));
}

// The PostScript tries to create a file in a directory that is not the converters' own temporary
// area. The import itself has to succeed, because a conversion that fails still leaves the
// placeholder as a substitute.
TEST(EpsImport, UntrustedPostScriptCannotWriteFiles)
{
    TempDir aTmp;
    const std::string aVictim = aTmp.file("written-by-postscript");
    const std::string aFile = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 9 9\n%%EndComments\n"
                              "(" +
                              aVictim +
                              ") (w) file dup (x) writestring closefile\n"
                              "0 0 moveto 5 5 lineto stroke showpage\n";
    Graphic aGraphic;
    ASSERT_TRUE(importBytes(importer(), aFile, aGraphic));
    EXPECT_FALSE(std::filesystem::exists(aVictim));
}

TEST(EpsImport, PlaceholderWithoutConverters)
{
    Graphic aGraphic;
    TempDir aEmpty;
    Environment aEnv(aEmpty.path());
    ASSERT_TRUE(importBytes(importer(), PLAIN_EPS, aGraphic));
    const Parts p = partsOf(aGraphic);
    ASSERT_TRUE(p.pEps);
    const GDIMetaFile& rSubst = p.pEps->GetSubstitute();
    EXPECT_EQ(MAP_POINT, rSubst.GetPrefMapMode().GetMapUnit());
    EXPECT_EQ(Size(100, 50), rSubst.GetPrefSize());
    bool bFrame = false;
    rtl::OUString aText;
    for (size_t i = 0; i < rSubst.GetActionCount(); ++i)
    {
        const MetaAction* a = rSubst.GetAction(i);
        // The frame is the page of 100 x 50 less one point on each side.
        if (a->GetType() == META_RECT_ACTION)
            bFrame = static_cast<const MetaRectAction*>(a)->GetRect() ==
                     Rectangle(Point(1, 1), Size(98, 48));
        if (a->GetType() == META_TEXTRECT_ACTION)
        {
            aText = static_cast<const MetaTextRectAction*>(a)->GetText();
            EXPECT_EQ(4104, static_cast<const MetaTextRectAction*>(a)->GetStyle());
        }
    }
    EXPECT_TRUE(bFrame);
    // "none" dates are left out.
    EXPECT_EQ(rtl::OUString(" Title:Test box\n Creator:quor test\n LanguageLevel:2"), aText);
}

// Covers whole numbers, fractions that are cut off and negative corners. In the last case the
// width is 9 - (-10) + 1 = 20 and the height 19 - (-20) + 1 = 40.
TEST(EpsImport, BoundingBoxNumbers)
{
    const std::pair<const char*, Size> aCases[] = {
        {"0 0 99 49", Size(100, 50)},
        {"10.5 20.75 110.2 70.9", Size(101, 51)},
        {"-10 -20 9 19", Size(20, 40)},
    };
    TempDir aEmpty;
    Environment aEnv(aEmpty.path());
    for (const auto& [box, size] : aCases)
    {
        const std::string aFile =
            std::string("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: ") + box + "\nshowpage\n";
        Graphic aGraphic;
        ASSERT_TRUE(importBytes(importer(), aFile, aGraphic)) << box;
        ASSERT_TRUE(partsOf(aGraphic).pEps) << box;
        EXPECT_EQ(size, partsOf(aGraphic).pEps->GetSize()) << box;
    }
}

// Each input is refused at some stage of reading, from the signature to the size of the box: "10
// 10 5 5" gives a width of 5 - 10 + 1 = -4. The graphic starts as a sentinel, so an import that
// fails but has already assigned something is noticed.
TEST(EpsImport, BadFilesFailAndLeaveTheGraphic)
{
    std::string aBadOffset = withPreview("-t4");
    aBadOffset[4] = char(0x7F); // PostScript offset beyond the file
    const std::pair<const char*, std::string> aCases[] = {
        {"empty", ""},
        {"not PostScript", "GIF89a and more bytes than twenty-two\n%%BoundingBox: 0 0 1 1\n"},
        {"PostScript but not EPS", "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 9 9\nshowpage\n"},
        {"no bounding box", "%!PS-Adobe-3.0 EPSF-3.0\n%%Title: x\nshowpage\n"},
        {"bounding box at the end", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: (atend)\nshowpage\n"},
        {"empty bounding box", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 10 5 5\nshowpage\n"},
        {"preview header only", std::string("\xC5\xD0\xD3\xC6\x1E\0\0\0", 8)},
        {"PostScript offset beyond the file", aBadOffset},
    };
    TempDir aEmpty;
    Environment aEnv(aEmpty.path());
    for (const auto& [name, file] : aCases)
    {
        Graphic aGraphic = sentinel();
        EXPECT_FALSE(importBytes(importer(), file, aGraphic)) << name;
        EXPECT_TRUE(aGraphic == sentinel()) << name;
    }
}

} // namespace
