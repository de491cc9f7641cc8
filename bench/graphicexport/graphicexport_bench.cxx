// GIF and TIFF export of a 4000 x 4000 picture, side by side with the peers: ImageMagick
// (quantise and write GIF), gifsicle (re-encode a GIF, LZW alone) and libtiff's tiffcp
// (LZW of an uncompressed TIFF). Prints times, sizes and the ratios ours / peer.
//
// The peers run as programs, so their times include process start and reading their input;
// ours include going through the filter layer (library loaded by file name). Every time is the
// median of five runs (README.md).

#include "filtertesthelper.hxx"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace filtertest;
using Clock = std::chrono::steady_clock;

namespace
{

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// Each case runs this often; the median is reported, as single runs moved with the machine's
// load by a factor of two.
constexpr int ROUNDS = 5;

template <class F> double Time(F f)
{
    std::vector<double> aTimes;
    for (int i = 0; i < ROUNDS; ++i)
    {
        const auto t0 = Clock::now();
        f();
        aTimes.push_back(Seconds(t0, Clock::now()));
    }
    std::sort(aTimes.begin(), aTimes.end());
    return aTimes[aTimes.size() / 2];
}

bool RunOk(const std::vector<std::string>& rArgs)
{
    const RunResult r = filtertest::Run(rArgs);
    if (r.nExit != 0)
        std::fprintf(stderr, "%s failed: %s\n", rArgs[0].c_str(), r.aErr.c_str());
    return r.nExit == 0;
}

long FileSize(const std::string& rPath)
{
    std::error_code ec;
    const auto n = std::filesystem::file_size(rPath, ec);
    return ec ? -1 : long(n);
}

void Report(const char* pCase, double fOurs, long nOurs, const char* pPeer, double fPeer,
            long nPeer)
{
    std::printf("%-28s ours %7.3f s %10ld bytes | %-22s %7.3f s %10ld bytes | time ratio %.2f size "
                "ratio %.3f\n",
                pCase, fOurs, nOurs, pPeer, fPeer, nPeer, fOurs / fPeer,
                double(nOurs) / double(nPeer));
}

} // namespace

int main()
{
    const long N = 4000;
    TempDir aDir;
    // A smooth picture with some texture: gradients plus a small deterministic noise.
    sal_uInt32 nSeed = 1;
    const Bitmap aTrue = MakeBitmap(N, N,
                                    [&](long x, long y)
                                    {
                                        nSeed = nSeed * 1103515245u + 12345u;
                                        const sal_uInt32 n = (nSeed >> 16) & 7;
                                        return sal_uInt32((x * 255 / N + n) & 0xFF) << 16 |
                                               sal_uInt32((y * 255 / N) & 0xFF) << 8 |
                                               sal_uInt32(((x + y) * 255 / (2 * N)) & 0xFF);
                                    });
    Bitmap aPalette(aTrue);
    aPalette.Convert(BMP_CONVERSION_8BIT_COLORS);

    // Inputs of the peers.
    const std::string aPpm = aDir.file("in.ppm");
    {
        std::vector<sal_uInt8> aFile;
        const std::string aHead = "P6\n" + std::to_string(N) + " " + std::to_string(N) + " 255\n";
        aFile.assign(aHead.begin(), aHead.end());
        Bitmap aCopy(aTrue);
        Bitmap::ScopedReadAccess p(aCopy);
        for (long y = 0; y < N; ++y)
            aFile.insert(aFile.end(), p->GetScanline(y), p->GetScanline(y) + 3 * N);
        WriteFile(aPpm, aFile);
    }
    const std::string aOursGifTrue = aDir.file("ours-true.gif"),
                      aOursGifPal = aDir.file("ours-pal.gif");
    const std::string aOursTif = aDir.file("ours.tif");

    std::vector<sal_uInt8> aOut;
    const double fGifTrue = Time([&] { aOut = Export(Graphic(aTrue), "GIF"); });
    WriteFile(aOursGifTrue, aOut);
    const double fGifPal = Time([&] { aOut = Export(Graphic(aPalette), "GIF"); });
    WriteFile(aOursGifPal, aOut);
    const double fTif = Time([&] { aOut = Export(Graphic(aTrue), "TIF"); });
    WriteFile(aOursTif, aOut);

    const std::string aImGif = aDir.file("im.gif"), aSicle = aDir.file("sicle.gif");
    const std::string aPlainTif = aDir.file("plain.tif"), aTiffcp = aDir.file("tiffcp.tif");
    const double fIm = Time(
        [&] {
            RunOk({"/usr/bin/convert", aPpm, "-dither", "None", "-colors", "256", aImGif});
        });
    const double fSicle = Time(
        [&] {
            RunOk({"gifsicle", "--no-warnings", "-O0", aOursGifPal, "-o", aSicle});
        });
    if (!RunOk({"tiffcp", "-c", "none", aOursTif, aPlainTif}))
        return 1;
    const double fTiffcp = Time([&] { RunOk({"tiffcp", "-c", "lzw", aPlainTif, aTiffcp}); });

    std::printf("GIF and TIFF export, %ld x %ld pixels, median of %d runs\n", N, N, ROUNDS);
    Report("GIF, 24-bit input", fGifTrue, FileSize(aOursGifTrue), "ImageMagick convert", fIm,
           FileSize(aImGif));
    Report("GIF, 8-bit input (LZW)", fGifPal, FileSize(aOursGifPal), "gifsicle -O0", fSicle,
           FileSize(aSicle));
    Report("TIFF LZW, 24-bit", fTif, FileSize(aOursTif), "tiffcp -c lzw", fTiffcp,
           FileSize(aTiffcp));
    return 0;
}
