/*
 * Lets an import test load an import library, feed it bytes and check the pixels that come out.
 * Pictures from a Bitmap, a Graphic or a peer program are all brought to a Raster, whose pixels
 * are 0xRRGGBB values stored row by row, so that compareRasters can set one against the other.
 * Test input starts in makePpm and may pass through runPipeline, which hands the bytes of one step
 * to the next. Setup and peer trouble is thrown as std::runtime_error, a refused import is a false
 * result, and a difference between pictures is returned as text.
 */
#include "importtestkit.hxx"

#include <guikit/bmpacc.hxx>
#include <uitools/filter.hxx>
#include <osl/module.h>
#include <osl/processexec.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace importtest
{

// The module handle is not closed after a successful load, so the function pointer in the returned
// Importer stays valid.
Importer loadImporter(const std::string& rLibrary, const std::string& rShortName)
{
    const char* pDir = std::getenv("QUOR_PROGRAM_DIR");
    std::string aPath = std::string(pDir ? pDir : ".") + "/lib" + rLibrary + ".so";
    oslModule h = osl_loadModuleAscii(aPath.c_str(), SAL_LOADMODULE_NOW);
    if (!h)
        throw std::runtime_error("cannot load " + aPath + ": " + osl_getModuleError());
    auto pFn = reinterpret_cast<ImportFn>(osl_getAsciiFunctionSymbol(h, "GraphicImport"));
    if (!pFn)
        throw std::runtime_error(aPath + " has no GraphicImport");
    // Without the variable the filter layer keeps its own directory, and only the module path
    // above falls back to the current one.
    if (pDir)
        GraphicFilter::SetFilterDirectory(pDir);
    GraphicFilter* pFilter = GetGrfFilter();
    const sal_uInt16 nFormat = pFilter->GetImportFormatNumberForShortName(
        rtl::OUString::createFromAscii(rShortName.c_str()));
    // importBytes goes through the filter layer by short name and not through pFn. This check
    // makes sure that both routes name the same library; otherwise a test could pass on another
    // importer's work.
    if (nFormat == GRFILTER_FORMAT_NOTFOUND || pFilter->GetImportFormatLibrary(nFormat) !=
                                                   rtl::OUString::createFromAscii(rLibrary.c_str()))
        throw std::runtime_error("the filter layer does not import " + rShortName + " with " +
                                 rLibrary);
    return Importer{rShortName, pFn};
}

// The format number is looked up again on each call from the short name, and anything but
// GRFILTER_OK counts as a failed import.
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

Raster rasterOf(const Bitmap& rBitmap)
{
    Raster r;
    Bitmap aBmp(rBitmap);
    Bitmap::ScopedReadAccess pAcc(aBmp);
    // A bitmap that gives no read access yields the default Raster without pixels.
    if (!pAcc)
        return r;
    r.nWidth = pAcc->Width();
    r.nHeight = pAcc->Height();
    r.aPixels.reserve(std::size_t(r.nWidth * r.nHeight));
    for (long y = 0; y < r.nHeight; ++y)
        for (long x = 0; x < r.nWidth; ++x)
        {
            // The row comes first here, while Raster::at takes x first.
            BitmapColor c = pAcc->GetColor(y, x);
            r.aPixels.push_back((sal_uInt32(c.GetRed()) << 16) | (sal_uInt32(c.GetGreen()) << 8) |
                                c.GetBlue());
        }
    return r;
}

Raster rasterOf(const Graphic& rGraphic)
{
    return rasterOf(rGraphic.GetBitmap());
}

// Reads P4, P5 and P6 data of one byte or less per sample into 0xRRGGBB pixels. The header is
// parsed by a cursor that the two lambdas share.
Raster parsePnm(const std::string& rBytes)
{
    std::size_t i = 0;
    auto skip = [&]
    {
        while (i < rBytes.size())
        {
            char c = rBytes[i];
            if (c == '#')
            {
                while (i < rBytes.size() && rBytes[i] != '\n')
                    ++i;
            }
            else if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                ++i;
            else
                break;
        }
    };
    // Yields 0 when no digit follows, so a missing maxval is caught by the range check further
    // down.
    auto number = [&]
    {
        skip();
        long v = 0;
        while (i < rBytes.size() && rBytes[i] >= '0' && rBytes[i] <= '9')
            v = v * 10 + (rBytes[i++] - '0');
        return v;
    };
    if (rBytes.size() < 2 || rBytes[0] != 'P')
        throw std::runtime_error("peer output is not a binary anymap");
    char kind = rBytes[1];
    i = 2;
    Raster r;
    r.nWidth = number();
    r.nHeight = number();
    // A P4 header has no maxval; reading one would eat into the pixel data.
    long nMax = kind == '4' ? 1 : number();
    // Just one blank separates header and data. Calling skip() here would also swallow leading
    // pixel bytes that happen to equal a blank or '#'.
    ++i;
    // Above 255 a sample takes two bytes, which the pixel loop does not read. Zero would divide by
    // zero in scale.
    if (nMax <= 0 || nMax > 255)
        throw std::runtime_error("unsupported peer maxval");
    const auto* p = reinterpret_cast<const unsigned char*>(rBytes.data()) + i;
    std::size_t nLeft = rBytes.size() - i;
    std::size_t nNeed = kind == '6'   ? std::size_t(r.nWidth * r.nHeight * 3)
                        : kind == '5' ? std::size_t(r.nWidth * r.nHeight)
                                      : std::size_t((r.nWidth + 7) / 8 * r.nHeight);
    if (nLeft < nNeed)
        throw std::runtime_error("truncated peer output");
    // The division truncates: with maxval 15 a sample of 8 gives 8 * 255 / 15 = 136, and with
    // maxval 99 a sample of 50 gives 128.
    auto scale = [&](unsigned v) { return sal_uInt32(v * 255 / nMax); };
    for (long y = 0; y < r.nHeight; ++y)
        for (long x = 0; x < r.nWidth; ++x)
        {
            sal_uInt32 c;
            if (kind == '6')
            {
                const unsigned char* q = p + 3 * (y * r.nWidth + x);
                c = (scale(q[0]) << 16) | (scale(q[1]) << 8) | scale(q[2]);
            }
            else if (kind == '5')
            {
                sal_uInt32 g = scale(p[y * r.nWidth + x]);
                c = (g << 16) | (g << 8) | g;
            }
            else if (kind == '4')
            {
                // Rows are padded to whole bytes and the leftmost pixel is the highest bit. At
                // width 9 a row takes 2 bytes, and pixel 8 is bit 7 of the second. A set bit is
                // black.
                bool black = (p[y * ((r.nWidth + 7) / 8) + x / 8] >> (7 - x % 8)) & 1;
                c = black ? 0 : 0xFFFFFF;
            }
            else
                throw std::runtime_error("peer output is not a binary anymap");
            r.aPixels.push_back(c);
        }
    return r;
}

// Runs a program with rInput on its standard input and returns its standard output. rArgs must
// hold at least the program name; rPackage only adds an install hint to the error text.
std::string runPeer(const std::vector<std::string>& rArgs, const std::string& rInput,
                    const std::string& rPackage)
{
    std::vector<const char*> argv;
    for (const auto& a : rArgs)
        argv.push_back(a.c_str());
    // The argument list ends with a null pointer, and its entries point into rArgs, which
    // therefore must outlive the call.
    argv.push_back(nullptr);
    oslProcessExecRequest aReq{};
    aReq.ppArguments = argv.data();
    aReq.pStdinData = rInput.data();
    aReq.nStdinSize = rInput.size();
    aReq.nTimeoutMs = 60000;
    oslProcessExecResult aRes{};
    oslProcessError e = osl_executeProcessPiped(&aReq, &aRes);
    // Output, error text and exit code are copied before the result is freed, and it is freed
    // before any throw, so failures release it too.
    std::string aOut(aRes.pStdout ? aRes.pStdout : "", aRes.nStdoutSize);
    std::string aErr(aRes.pStderr ? aRes.pStderr : "", aRes.nStderrSize);
    sal_Int32 nExit = aRes.nExitCode;
    osl_freeProcessExecResult(&aRes);
    std::string aHint =
        rPackage.empty() ? std::string() : " (install the Debian package " + rPackage + ")";
    if (e == osl_Process_E_NotFound)
        throw std::runtime_error("peer program " + rArgs[0] + " not found" + aHint);
    if (e != osl_Process_E_None || nExit != 0)
        throw std::runtime_error("peer program " + rArgs[0] + " failed: " + aErr + aHint);
    return aOut;
}

// Returns an empty string for a match, else a description of the first difference in row order.
// The tolerance holds for each channel by itself: with 1, 0x818181 matches 0x808080 but 0x820000
// does not match 0x800000.
std::string compareRasters(const Raster& rExpected, const Raster& rActual, int nTolerance)
{
    std::ostringstream s;
    if (rExpected.nWidth != rActual.nWidth || rExpected.nHeight != rActual.nHeight)
    {
        s << "size " << rActual.nWidth << "x" << rActual.nHeight << ", expected "
          << rExpected.nWidth << "x" << rExpected.nHeight;
        return s.str();
    }
    for (long y = 0; y < rExpected.nHeight; ++y)
        for (long x = 0; x < rExpected.nWidth; ++x)
        {
            sal_uInt32 a = rExpected.at(x, y), b = rActual.at(x, y);
            for (int sh = 0; sh < 24; sh += 8)
            {
                int d = int((a >> sh) & 0xFF) - int((b >> sh) & 0xFF);
                if (d > nTolerance || -d > nTolerance)
                {
                    s << std::hex << "pixel (" << std::dec << x << "," << y << ") is 0x" << std::hex
                      << b << ", expected 0x" << a;
                    return s.str();
                }
            }
        }
    return {};
}

// The same size and seed give the same bytes. Red rises from left to right and green from top to
// bottom: at width 37, x = 18 gives 18 * 255 / 36 = 127. Blue alternates between noise and 0x80 in
// cells of 4 x 3 pixels.
std::string makePpm(long nWidth, long nHeight, sal_uInt32 nSeed)
{
    std::string s = "P6\n" + std::to_string(nWidth) + " " + std::to_string(nHeight) + "\n255\n";
    sal_uInt32 st = nSeed * 2654435761u + 1;
    for (long y = 0; y < nHeight; ++y)
        for (long x = 0; x < nWidth; ++x)
        {
            st = st * 1103515245u + 12345u;
            // The divisor falls back to 1 so that a picture one pixel wide or high does not divide
            // by zero.
            unsigned char r = (unsigned char)(x * 255 / (nWidth > 1 ? nWidth - 1 : 1));
            unsigned char g = (unsigned char)(y * 255 / (nHeight > 1 ? nHeight - 1 : 1));
            // The noise comes from the top byte, as the low bits of such a generator repeat after
            // short periods.
            unsigned char b = (x / 4 + y / 3) % 2 ? (unsigned char)(st >> 24) : (unsigned char)0x80;
            // Flat areas give the encoders runs to compress.
            if ((x / 8 + y / 8) % 3 == 0)
                r = g = b = (unsigned char)(nSeed * 40);
            s += char(r);
            s += char(g);
            s += char(b);
        }
    return s;
}

std::string reduceColours(const std::string& rPpm, sal_uInt32 nColours)
{
    const Raster r = parsePnm(rPpm);
    std::string s = "P6\n" + std::to_string(r.nWidth) + " " + std::to_string(r.nHeight) + "\n255\n";
    for (sal_uInt32 c : r.aPixels)
    {
        // Maps a colour to an index below nColours, which must not be 0. For 0x102030 and 16
        // colours: (48 + 160 + 336) / 4 = 136, and 136 % 16 = 8.
        const sal_uInt32 i =
            (((c >> 16) & 0xFF) * 3 + ((c >> 8) & 0xFF) * 5 + (c & 0xFF) * 7) / 4 % nColours;
        // Spread over the cube so that no two of the colours are alike.
        s += char((i * 97 + 91) & 0xFF);
        s += char((i * 57 + 40) & 0xFF);
        s += char((255 - i * 31) & 0xFF);
    }
    return s;
}

// Without steps the input comes back unchanged. Each step needs at least one word; "reduce" with a
// number is done in this process and needs a binary anymap as its input, as parsePnm reads it.
std::string runPipeline(std::string aInput, const std::vector<std::vector<std::string>>& rSteps)
{
    for (const auto& step : rSteps)
    {
        if (step.size() == 2 && step[0] == "reduce")
            aInput = reduceColours(aInput, sal_uInt32(std::stoul(step[1])));
        else
            aInput = runPeer(step, aInput, step[0] == "convert" ? "imagemagick" : "netpbm");
    }
    return aInput;
}

TempDir::TempDir()
{
    std::string aTmpl = (std::filesystem::temp_directory_path() / "quorimpXXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable buffer that ends in a
    // zero byte.
    std::vector<char> buf(aTmpl.begin(), aTmpl.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("cannot create a temporary directory");
    maPath = buf.data();
}

TempDir::~TempDir()
{
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(maPath, ec);
}

std::string readFile(const std::string& rPath)
{
    std::ifstream f(rPath, std::ios::binary);
    if (!f)
        throw std::runtime_error("cannot read " + rPath);
    std::ostringstream s;
    // An empty file sets the fail bit of s only, and str() still returns an empty string.
    s << f.rdbuf();
    return s.str();
}

void writeFile(const std::string& rPath, const std::string& rBytes)
{
    std::ofstream f(rPath, std::ios::binary);
    f.write(rBytes.data(), std::streamsize(rBytes.size()));
    // This also catches a file that could not be opened, since writing to a failed stream leaves
    // it failed.
    if (!f)
        throw std::runtime_error("cannot write " + rPath);
}

} // namespace importtest
