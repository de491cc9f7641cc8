// Helpers for tests of graphic filters: running a filter through the filter layer, running an
// independent tool on the file (argument vector, no shell), temporary directories that are
// removed, and reading the pixels the tool decodes.

#pragma once

#include "runcommand.hxx"
#include "tempdir.hxx"

#include <basetools/stream.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <uitools/filter.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace filtertest
{

using TempDir = quortest::TempDir;

// Brings images from different sources to one comparable form, a size and a list of RGB values. A
// test draws a bitmap from a function, exports it through the filter layer into memory and writes
// the bytes to a file; an outside program then decodes that file, and its answer is parsed back
// into pixels. The bitmap's own pixels are read into the same form, so the two sides compare with
// ==. Problems in the outside tools or their output surface as exceptions, while the export hands
// its error code to the caller.
struct RunResult
{
    int nExit = -1;
    std::string aOut;
    std::string aErr;
};

/** Runs a program with the arguments, gathering its output; stdin is empty. A program that
    cannot be started answers exit code 127 with the reason (install the package that has it). */
inline RunResult Run(const std::vector<std::string>& rArgs)
{
    RunResult aRes;
    aRes.nExit = quortest::run(rArgs, &aRes.aOut, std::string(), &aRes.aErr);
    // Text the run already left in aErr is kept; the hint is added only when there is none, so a
    // failure message is never blank.
    if (aRes.nExit == 127 && aRes.aErr.empty())
        aRes.aErr = "cannot run " + rArgs[0] + ": install the package that provides it\n";
    return aRes;
}

inline void WriteFile(const std::string& rPath, const std::vector<sal_uInt8>& rBytes)
{
    std::ofstream aFile(rPath, std::ios::binary);
    aFile.write(reinterpret_cast<const char*>(rBytes.data()), std::streamsize(rBytes.size()));
}

inline std::vector<sal_uInt8> ReadFile(const std::string& rPath)
{
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    std::ifstream aFile(rPath, std::ios::binary);
    return std::vector<sal_uInt8>(std::istreambuf_iterator<char>(aFile),
                                  std::istreambuf_iterator<char>());
}

inline com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>
Options(std::initializer_list<std::pair<const char*, sal_Int32>> aValues)
{
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> aSeq(
        sal_Int32(aValues.size()));
    sal_Int32 i = 0;
    for (const auto& [pName, nValue] : aValues)
        aSeq[i++] = com::tav::quor::beans::PropertyValue(
            rtl::OUString::createFromAscii(pName), 0, com::tav::quor::orv::Any(nValue),
            com::tav::quor::beans::PropertyState_DIRECT_VALUE);
    return aSeq;
}

/** Exports through the filter layer (library loaded by file name) into memory. */
inline std::vector<sal_uInt8>
Export(const Graphic& rGraphic, const char* pShortName, sal_uInt16* pError = nullptr,
       const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>* pData = nullptr)
{
    GraphicFilter& rFilter = *GetGrfFilter();
    const sal_uInt16 nFormat =
        rFilter.GetExportFormatNumberForShortName(rtl::OUString::createFromAscii(pShortName));
    QvMemoryStream aStream;
    const sal_uInt16 nErr =
        rFilter.ExportGraphic(rGraphic, rtl::OUString(), aStream, nFormat, pData);
    if (pError)
        *pError = nErr;
    const sal_uInt8* p = static_cast<const sal_uInt8*>(aStream.GetData());
    // The stream's position after the export serves as the byte count, so this relies on the
    // filter leaving the stream at the end of what it wrote.
    return std::vector<sal_uInt8>(p, p + aStream.Tell());
}

/** RGB pixels of an image, row by row. */
struct Pixels
{
    long nWidth = 0;
    long nHeight = 0;
    // Pixel (x, y) is at index y * nWidth + x, with red in bits 16 to 23, green in 8 to 15 and
    // blue in 0 to 7.
    std::vector<sal_uInt32> aRGB;
    bool operator==(const Pixels& r) const
    {
        return nWidth == r.nWidth && nHeight == r.nHeight && aRGB == r.aRGB;
    }
};

/** Size and the first pixels, for failure messages. */
inline std::ostream& operator<<(std::ostream& s, const Pixels& r)
{
    s << r.nWidth << "x" << r.nHeight << " [" << std::hex;
    for (size_t i = 0; i < r.aRGB.size() && i < 12; ++i)
        s << (i ? " " : "") << r.aRGB[i];
    // std::hex sticks to the stream, so decimal is restored here; otherwise later numbers in the
    // same message would come out in hex.
    return s << (r.aRGB.size() > 12 ? " ...]" : "]") << std::dec;
}

inline Pixels PixelsOf(Bitmap aBmp)
{
    Pixels aPix;
    Bitmap::ScopedReadAccess pAcc(aBmp);
    // Without read access the result stays 0x0 with no pixels, which differs from any real image
    // in a comparison.
    if (!pAcc)
        return aPix;
    aPix.nWidth = pAcc->Width();
    aPix.nHeight = pAcc->Height();
    for (long y = 0; y < aPix.nHeight; ++y)
        for (long x = 0; x < aPix.nWidth; ++x)
            aPix.aRGB.push_back(Color(pAcc->GetColor(y, x)).GetRGBColor());
    return aPix;
}

/** Pixels of a raw PPM, PGM or PBM as netpbm's converters write them. */
inline Pixels ParsePnm(const std::string& rData)
{
    Pixels aPix;
    std::istringstream aIn(rData);
    std::string aMagic;
    aIn >> aMagic;
    // Reads one header number, first skipping whitespace and any comment lines that start with
    // '#'.
    auto number = [&aIn]()
    {
        long n = 0;
        aIn >> std::ws;
        while (aIn.peek() == '#')
        {
            std::string aComment;
            std::getline(aIn, aComment);
            aIn >> std::ws;
        }
        aIn >> n;
        return n;
    };
    aPix.nWidth = number();
    aPix.nHeight = number();
    // A P4 header has no maximum value; asking for one would eat into the pixel data.
    const long nMax = aMagic == "P4" ? 1 : number();
    // Exactly one whitespace byte ends the header. Skipping more would lose pixels, as a sample
    // may itself be 0x20 or 0x0A.
    aIn.get();
    // Above 255 each sample takes two bytes, which the loops below do not read.
    if (nMax > 255)
        throw std::runtime_error("16-bit PNM samples are not expected here");
    const long nCount = aPix.nWidth * aPix.nHeight;
    if (aMagic == "P6")
        for (long i = 0; i < nCount; ++i)
        {
            const int r = aIn.get(), g = aIn.get(), b = aIn.get();
            aPix.aRGB.push_back(sal_uInt32(r << 16 | g << 8 | b));
        }
    else if (aMagic == "P5")
        for (long i = 0; i < nCount; ++i)
        {
            const sal_uInt32 v = sal_uInt32(aIn.get());
            aPix.aRGB.push_back(v << 16 | v << 8 | v);
        }
    else if (aMagic == "P4")
        for (long y = 0; y < aPix.nHeight; ++y)
        {
            int nByte = 0;
            for (long x = 0; x < aPix.nWidth; ++x)
            {
                // Eight pixels share a byte, the leftmost in the highest bit, and a set bit is
                // black. Each row starts on a new byte: at width 10 a row takes two bytes and the
                // low six bits of the second are padding.
                if (x % 8 == 0)
                    nByte = aIn.get();
                aPix.aRGB.push_back(((nByte >> (7 - x % 8)) & 1) ? 0x000000 : 0xFFFFFF);
            }
        }
    else
        throw std::runtime_error("unexpected PNM magic " + aMagic);
    // A get past the last byte sets the fail state, so a single check after the loops catches a
    // short raster; reading exactly to the end does not set it.
    if (!aIn)
        throw std::runtime_error("truncated PNM");
    return aPix;
}

/** The pixels Pillow decodes from files (each with the frame to take), as RGB; with bAlpha,
    fully transparent pixels read as 0xFF000000. One interpreter reads them all. */
inline std::vector<Pixels> PillowPixelsMany(const std::vector<std::pair<std::string, int>>& rItems,
                                            bool bAlpha = false)
{
    // The first argument is the alpha flag, followed by pairs of path and frame number. Each image
    // becomes one line of decimal numbers: width, height, then the pixels. With the flag set, a
    // pixel of alpha 0 gets 0xFF in its top byte, which no opaque pixel has, so transparent black
    // (0xFF000000) differs from opaque black (0).
    static const char aScript[] = "import sys\n"
                                  "from PIL import Image\n"
                                  "alpha = sys.argv[1] == '1'\n"
                                  "for i in range(2, len(sys.argv), 2):\n"
                                  "    im = Image.open(sys.argv[i])\n"
                                  "    im.seek(int(sys.argv[i + 1]))\n"
                                  "    rgba = im.convert('RGBA')\n"
                                  "    w, h = rgba.size\n"
                                  "    out = [str(w), str(h)]\n"
                                  "    for (r, g, b, a) in rgba.getdata():\n"
                                  "        out.append('%d' % ((0xFF000000 if (a == 0 and alpha) "
                                  "else 0) | (r << 16) | (g << 8) | b))\n"
                                  "    print(' '.join(out))\n";
    std::vector<std::string> aArgs{"/usr/bin/python3", "-c", aScript, bAlpha ? "1" : "0"};
    for (const auto& [rPath, nFrame] : rItems)
    {
        aArgs.push_back(rPath);
        aArgs.push_back(std::to_string(nFrame));
    }
    const RunResult aRes = Run(aArgs);
    if (aRes.nExit != 0)
        throw std::runtime_error("Pillow could not read the files: " + aRes.aErr);
    std::vector<Pixels> aAll;
    std::istringstream aLines(aRes.aOut);
    std::string aLine;
    while (std::getline(aLines, aLine))
    {
        Pixels aPix;
        std::istringstream aIn(aLine);
        aIn >> aPix.nWidth >> aPix.nHeight;
        sal_uInt64 n;
        while (aIn >> n)
            aPix.aRGB.push_back(sal_uInt32(n));
        aAll.push_back(std::move(aPix));
    }
    // Results are matched to rItems by position, so a differing number of lines is an error; this
    // also lets a caller index the answer by item.
    if (aAll.size() != rItems.size())
        throw std::runtime_error("Pillow answered " + std::to_string(aAll.size()) + " images");
    return aAll;
}

inline Pixels PillowPixels(const std::string& rPath, int nFrame = 0, bool bAlpha = false)
{
    // Every call starts its own interpreter; for several files or frames, one call of the function
    // above is cheaper.
    return PillowPixelsMany({{rPath, nFrame}}, bAlpha)[0];
}

/** A 24-bit bitmap with pixel (x, y) = f(x, y) as 0xRRGGBB. */
template <class F> Bitmap MakeBitmap(long nWidth, long nHeight, F f)
{
    Bitmap aBmp(Size(nWidth, nHeight), 24);
    Bitmap::ScopedWriteAccess pAcc(aBmp);
    for (long y = 0; y < nHeight; ++y)
        for (long x = 0; x < nWidth; ++x)
        {
            const sal_uInt32 c = f(x, y);
            // The accessor takes the row first, then the column. The casts keep the low byte of
            // each shift, so 0x123456 gives red 0x12, green 0x34 and blue 0x56, and bits above 23
            // are dropped.
            pAcc->SetPixel(y, x, BitmapColor(sal_uInt8(c >> 16), sal_uInt8(c >> 8), sal_uInt8(c)));
        }
    return aBmp;
}

} // namespace filtertest
