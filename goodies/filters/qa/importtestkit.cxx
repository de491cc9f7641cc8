/*
 * Runs import filters on bytes or files through the graphic filter layer and compares the decoded
 * pixels with what other programs make of the same data. Both sides end up as a Raster of 0xRRGGBB
 * values, row by row: rasterOf reads a bitmap, parsePnm the anymap that runPeer returns.
 * loadImporter comes first, since it sets the directory the filter layer loads from. Broken setups
 * and failing peer programs throw std::runtime_error, while a refused import is just a false
 * result.
 */
#include "importtestkit.hxx"

#include <guikit/bmpacc.hxx>
#include <uitools/filter.hxx>
#include <osl/module.h>
#include <osl/processexec.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace importtest
{

std::string programDirectory()
{
    // A variable that is set but empty counts as unset, and the directory fixed at build time is
    // used.
    const char* pDir = std::getenv("QUOR_PROGRAM_DIR");
    return pDir && *pDir ? std::string(pDir) : std::string(QUOR_TEST_PROGRAM_DIR);
}

Importer loadImporter(const std::string& rLibrary, const std::string& rShortName)
{
    const std::string aDir = programDirectory();
    const std::string aPath = aDir + "/lib" + rLibrary + ".so";
    // Loading the library directly first gives the loader's own message when it fails. The module
    // is not closed here, so the function pointer kept in the Importer stays valid.
    oslModule hModule = osl_loadModuleAscii(aPath.c_str(), SAL_LOADMODULE_NOW);
    if (!hModule)
        throw std::runtime_error("cannot load " + aPath + ": " + osl_getModuleError());
    auto pFn = reinterpret_cast<ImportFn>(osl_getAsciiFunctionSymbol(hModule, "GraphicImport"));
    if (!pFn)
        throw std::runtime_error(aPath + " has no GraphicImport");
    // The directory has to be set before the format is looked up and the filter layer loads
    // anything from it.
    GraphicFilter::SetFilterDirectory(aDir);
    GraphicFilter* pFilter = GetGrfFilter();
    const sal_uInt16 nFormat = pFilter->GetImportFormatNumberForShortName(
        rtl::OUString::createFromAscii(rShortName.c_str()));
    // The short name must lead to the very library just loaded; otherwise the tests could pass on
    // the work of another importer.
    if (nFormat == GRFILTER_FORMAT_NOTFOUND || pFilter->GetImportFormatLibrary(nFormat) !=
                                                   rtl::OUString::createFromAscii(rLibrary.c_str()))
        throw std::runtime_error("the filter layer does not import " + rShortName + " with " +
                                 rLibrary);
    return Importer{rShortName, pFn};
}

// Goes through the filter layer by short name and does not use the function pointer in rImporter,
// so the layer's own handling is tested as well. Every error code becomes false.
bool importBytes(const Importer& rImporter, const std::string& rBytes, Graphic& rGraphic,
                 FilterData* pFilterData)
{
    QvMemoryStream aStream(rBytes.data(), rBytes.size());
    GraphicFilter* pFilter = GetGrfFilter();
    const sal_uInt16 nFormat = pFilter->GetImportFormatNumberForShortName(
        rtl::OUString::createFromAscii(rImporter.aShortName.c_str()));
    return pFilter->ImportGraphic(rGraphic, rtl::OUString(), aStream, nFormat, pFilterData) ==
           GRFILTER_OK;
}

bool importFile(const Importer& rImporter, const std::string& rPath, Graphic& rGraphic)
{
    QvFileStream aStream(rtl::OUString::createFromAscii(rPath.c_str()), STREAM_READ);
    // A file that cannot be opened gives the same false as a refused import, so callers cannot
    // tell the two apart.
    if (aStream.GetError())
        return false;
    GraphicFilter* pFilter = GetGrfFilter();
    const sal_uInt16 nFormat = pFilter->GetImportFormatNumberForShortName(
        rtl::OUString::createFromAscii(rImporter.aShortName.c_str()));
    return pFilter->ImportGraphic(rGraphic, rtl::OUString(), aStream, nFormat, nullptr) ==
           GRFILTER_OK;
}

// A small picture with known content to put into a graphic before an import that must fail. Each
// call builds an equal one, so comparing with a fresh sentinel() shows whether the import touched
// it.
Graphic sentinel()
{
    Bitmap aBmp(Size(3, 2), 24);
    aBmp.Erase(Color(0x12, 0x34, 0x56));
    return Graphic(aBmp);
}

// Takes ints so that values such as 0xFF need no cast. Zeros are kept as ordinary characters,
// which a plain string literal would end at.
std::string bytes(std::initializer_list<int> aValues)
{
    std::string aBytes;
    for (int nValue : aValues)
        aBytes += char(nValue);
    return aBytes;
}

std::string be16(sal_uInt16 nValue)
{
    // The braces build the string from a list of characters, so zero bytes count: be16(1005) is
    // 0x03 0xED and be16(1) is 0x00 0x01.
    return {char(nValue >> 8), char(nValue)};
}

std::string be32(sal_uInt32 nValue)
{
    return {char(nValue >> 24), char(nValue >> 16), char(nValue >> 8), char(nValue)};
}

Raster rasterOf(const Bitmap& rBitmap)
{
    Raster aRaster;
    Bitmap aBmp(rBitmap);
    Bitmap::ScopedReadAccess pAcc(aBmp);
    // Without read access the raster goes back without pixels, and a comparison with a real
    // picture then reports a size difference.
    if (!pAcc)
        return aRaster;
    aRaster.nWidth = pAcc->Width();
    aRaster.nHeight = pAcc->Height();
    aRaster.aPixels.reserve(std::size_t(aRaster.nWidth * aRaster.nHeight));
    for (long y = 0; y < aRaster.nHeight; ++y)
        for (long x = 0; x < aRaster.nWidth; ++x)
        {
            // GetColor gives the colour and not the palette index, so bitmaps of 1, 8 and 24 bits
            // can be compared with the same expected values.
            const BitmapColor aColor = pAcc->GetColor(y, x);
            aRaster.aPixels.push_back((sal_uInt32(aColor.GetRed()) << 16) |
                                      (sal_uInt32(aColor.GetGreen()) << 8) | aColor.GetBlue());
        }
    return aRaster;
}

Raster rasterOf(const Graphic& rGraphic)
{
    // Transparency is left out here; a test that checks the mask passes it to the Bitmap overload.
    return rasterOf(rGraphic.GetBitmap());
}

// Reads the binary forms P4, P5 and P6 and brings their samples to the range 0 to 255, whatever
// maximum the peer wrote.
Raster parsePnm(const std::string& rBytes)
{
    std::size_t nPos = 0;
    auto skip = [&]
    {
        while (nPos < rBytes.size())
        {
            const char c = rBytes[nPos];
            if (c == '#')
            {
                while (nPos < rBytes.size() && rBytes[nPos] != '\n')
                    ++nPos;
            }
            else if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                ++nPos;
            else
                break;
        }
    };
    // Without a digit the result is 0, so a header that lacks its maximum value is turned down by
    // the range check below.
    auto number = [&]
    {
        skip();
        long nValue = 0;
        while (nPos < rBytes.size() && rBytes[nPos] >= '0' && rBytes[nPos] <= '9')
            nValue = nValue * 10 + (rBytes[nPos++] - '0');
        return nValue;
    };
    if (rBytes.size() < 2 || rBytes[0] != 'P')
        throw std::runtime_error("peer output is not a binary anymap");
    const char cKind = rBytes[1];
    nPos = 2;
    Raster aRaster;
    aRaster.nWidth = number();
    aRaster.nHeight = number();
    const long nMax = cKind == '4' ? 1 : number();
    // Exactly one white space byte ends the header. Calling skip() here would swallow pixel bytes
    // that happen to equal a space, a line end or '#'.
    ++nPos;
    // Above 255 a sample takes two bytes, which the pixel loop does not read.
    if (nMax <= 0 || nMax > 255)
        throw std::runtime_error("unsupported peer maxval");
    const auto* pData = reinterpret_cast<const unsigned char*>(rBytes.data()) + nPos;
    const long nWidth = aRaster.nWidth, nHeight = aRaster.nHeight;
    const std::size_t nLeft = rBytes.size() - nPos;
    // P4 rows are padded to whole bytes. A picture of 39 x 17 needs 1989 bytes as P6, 663 as P5
    // and 5 * 17 = 85 as P4.
    const std::size_t nNeed = cKind == '6'   ? std::size_t(nWidth * nHeight * 3)
                              : cKind == '5' ? std::size_t(nWidth * nHeight)
                                             : std::size_t((nWidth + 7) / 8 * nHeight);
    if (nLeft < nNeed)
        throw std::runtime_error("truncated peer output");
    // The division cuts off: with a maximum of 15, sample 7 becomes 7 * 255 / 15 = 119.
    auto scale = [&](unsigned nSample) { return sal_uInt32(nSample * 255 / nMax); };
    for (long y = 0; y < nHeight; ++y)
        for (long x = 0; x < nWidth; ++x)
        {
            sal_uInt32 nColor;
            if (cKind == '6')
            {
                const unsigned char* pPixel = pData + 3 * (y * nWidth + x);
                nColor = (scale(pPixel[0]) << 16) | (scale(pPixel[1]) << 8) | scale(pPixel[2]);
            }
            else if (cKind == '5')
            {
                const sal_uInt32 nGrey = scale(pData[y * nWidth + x]);
                nColor = (nGrey << 16) | (nGrey << 8) | nGrey;
            }
            else if (cKind == '4')
            {
                // The leftmost pixel is the highest bit: x = 10 is in the second byte of its row,
                // shifted down by 5. A set bit means black.
                const bool bBlack = (pData[y * ((nWidth + 7) / 8) + x / 8] >> (7 - x % 8)) & 1;
                nColor = bBlack ? 0 : 0xFFFFFF;
            }
            else
                throw std::runtime_error("peer output is not a binary anymap");
            aRaster.aPixels.push_back(nColor);
        }
    return aRaster;
}

std::string runPeer(const std::vector<std::string>& rArgs, const std::string& rInput,
                    const std::string& rPackage)
{
    // Holds only pointers into rArgs, which outlives the call. The list must end with a null
    // pointer.
    std::vector<const char*> aArgv;
    for (const auto& rArg : rArgs)
        aArgv.push_back(rArg.c_str());
    aArgv.push_back(nullptr);
    oslProcessExecRequest aReq{};
    aReq.ppArguments = aArgv.data();
    aReq.pStdinData = rInput.data();
    aReq.nStdinSize = rInput.size();
    aReq.nTimeoutMs = 60000;
    oslProcessExecResult aRes{};
    const oslProcessError eError = osl_executeProcessPiped(&aReq, &aRes);
    // Output is copied by length, because pictures contain zero bytes, and before the result is
    // freed. The fallback to "" is needed since std::string must not be built from a null pointer.
    std::string aOut(aRes.pStdout ? aRes.pStdout : "", aRes.nStdoutSize);
    std::string aErr(aRes.pStderr ? aRes.pStderr : "", aRes.nStderrSize);
    const sal_Int32 nExit = aRes.nExitCode;
    osl_freeProcessExecResult(&aRes);
    const std::string aHint =
        rPackage.empty() ? std::string() : " (install the Debian package " + rPackage + ")";
    if (eError == osl_Process_E_NotFound)
        throw std::runtime_error("peer program " + rArgs[0] + " not found" + aHint);
    // Text on the error output alone is no failure; it is only quoted when the call failed or the
    // exit code is not 0.
    if (eError != osl_Process_E_None || nExit != 0)
        throw std::runtime_error("peer program " + rArgs[0] + " failed: " + aErr + aHint);
    return aOut;
}

std::string compareRasters(const Raster& rExpected, const Raster& rActual, int nTolerance)
{
    std::ostringstream aMessage;
    // Equal sizes are checked first, so that the loop reads both rasters at positions they both
    // have.
    if (rExpected.nWidth != rActual.nWidth || rExpected.nHeight != rActual.nHeight)
    {
        aMessage << "size " << rActual.nWidth << "x" << rActual.nHeight << ", expected "
                 << rExpected.nWidth << "x" << rExpected.nHeight;
        return aMessage.str();
    }
    for (long y = 0; y < rExpected.nHeight; ++y)
        for (long x = 0; x < rExpected.nWidth; ++x)
        {
            const sal_uInt32 nWant = rExpected.at(x, y), nHave = rActual.at(x, y);
            // Blue, green and red are compared one by one, so the tolerance holds for each
            // channel: with 2, 0x10 against 0x12 passes and 0x10 against 0x13 does not.
            for (int nShift = 0; nShift < 24; nShift += 8)
            {
                const int nDiff = int((nWant >> nShift) & 0xFF) - int((nHave >> nShift) & 0xFF);
                if (nDiff > nTolerance || -nDiff > nTolerance)
                {
                    // std::hex stays in force for what follows, so the coordinates are written
                    // before it.
                    aMessage << "pixel (" << x << "," << y << ") is 0x" << std::hex << nHave
                             << ", expected 0x" << nWant;
                    return aMessage.str();
                }
            }
        }
    return {};
}

// The same size and seed give the same bytes on every run, so a failure can be repeated. The level
// of the flat areas comes from the seed as well: 17 * 40 = 680 is cut to 168.
std::string makePpm(long nWidth, long nHeight, sal_uInt32 nSeed)
{
    std::string aPpm = "P6\n" + std::to_string(nWidth) + " " + std::to_string(nHeight) + "\n255\n";
    sal_uInt32 nState = nSeed * 2654435761u + 1;
    for (long y = 0; y < nHeight; ++y)
        for (long x = 0; x < nWidth; ++x)
        {
            // Advances for every pixel, even where the noise is not used. The top byte is taken
            // because the low bits of such a generator repeat after short periods.
            nState = nState * 1103515245u + 12345u;
            // A ramp from 0 in the first column to 255 in the last: at width 39, column 19 gives
            // 127. A side of one pixel divides by 1 instead of 0.
            unsigned char nRed = (unsigned char)(x * 255 / (nWidth > 1 ? nWidth - 1 : 1));
            unsigned char nGreen = (unsigned char)(y * 255 / (nHeight > 1 ? nHeight - 1 : 1));
            unsigned char nBlue =
                (x / 4 + y / 3) % 2 ? (unsigned char)(nState >> 24) : (unsigned char)0x80;
            // Flat areas give the encoders runs to compress.
            if ((x / 8 + y / 8) % 3 == 0)
                nRed = nGreen = nBlue = (unsigned char)(nSeed * 40);
            aPpm += char(nRed);
            aPpm += char(nGreen);
            aPpm += char(nBlue);
        }
    return aPpm;
}

std::string reduceColours(const std::string& rPpm, sal_uInt32 nColours)
{
    const Raster aRaster = parsePnm(rPpm);
    std::string aPpm =
        "P6\n" + std::to_string(aRaster.nWidth) + " " + std::to_string(aRaster.nHeight) + "\n255\n";
    for (sal_uInt32 nColor : aRaster.aPixels)
    {
        // nColours must not be 0. With 64 colours, 0x102030 gives (48 + 160 + 336) / 4 = 136 and
        // index 8, written as red 99, green 240 and blue 7. Equal input colours get equal output
        // colours.
        const sal_uInt32 nIndex =
            (((nColor >> 16) & 0xFF) * 3 + ((nColor >> 8) & 0xFF) * 5 + (nColor & 0xFF) * 7) / 4 %
            nColours;
        // Spread over the cube so that no two of the colours are alike.
        aPpm += char((nIndex * 97 + 91) & 0xFF);
        aPpm += char((nIndex * 57 + 40) & 0xFF);
        // For an index above 8 the unsigned subtraction wraps around; the mask keeps the low byte,
        // so the result is still well defined.
        aPpm += char((255 - nIndex * 31) & 0xFF);
    }
    return aPpm;
}

std::string runPipeline(std::string aInput, const std::vector<std::vector<std::string>>& rSteps)
{
    // Each step gets the output of the one before. A step must hold at least one word, as its
    // first names the program.
    for (const auto& rStep : rSteps)
    {
        // A step such as {"reduce", "64"} is done in this process and starts no program.
        if (rStep.size() == 2 && rStep[0] == "reduce")
            aInput = reduceColours(aInput, sal_uInt32(std::stoul(rStep[1])));
        else
            aInput = runPeer(rStep, aInput, rStep[0] == "convert" ? "imagemagick" : "netpbm");
    }
    return aInput;
}

std::string readFile(const std::string& rPath)
{
    std::ifstream aFile(rPath, std::ios::binary);
    if (!aFile)
        throw std::runtime_error("cannot read " + rPath);
    std::ostringstream aBytes;
    // An empty file adds nothing here and comes back as an empty string, not as an error.
    aBytes << aFile.rdbuf();
    return aBytes.str();
}

void writeFile(const std::string& rPath, const std::string& rBytes)
{
    std::ofstream aFile(rPath, std::ios::binary);
    aFile.write(rBytes.data(), std::streamsize(rBytes.size()));
    // One check covers both steps: if the file could not be opened, the stream has already failed
    // and the write does nothing.
    if (!aFile)
        throw std::runtime_error("cannot write " + rPath);
}

} // namespace importtest
