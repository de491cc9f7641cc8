// PNM and TGA import against netpbm's decoders: median of five runs each, ratio ours / netpbm,
// from memory and from a file on disk.
#include <benchtiming.hxx>

#include <importtestkit.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace importtest;

namespace
{
using benchtiming::median;

// Builds one 3000 x 2000 PPM picture, converts it with netpbm's writers into the format of each
// case, and times the import of that result. A round measures the bytes in memory, the same bytes
// from disk and netpbm's reader as a program of its own. The medians of the rounds become one
// table row, in milliseconds and as ratios to netpbm.
template <class F> double timeIt(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct Case
{
    const char* name;
    const char* library;
    const char* shortName;
    // Steps run in order, each fed the bytes the one before produced; an empty list leaves the PPM
    // as it is.
    std::vector<std::vector<std::string>> writer; // from the PPM to the file
    std::vector<std::string> decoder;             // netpbm's reader of the file
};

} // namespace

int main()
{
    const std::string aPpm = makePpm(3000, 2000, 1);
    const Case aCases[] = {
        {"PPM raw", "pnmimport", "PPM", {}, {"pnmtopnm"}},
        {"PPM ascii", "pnmimport", "PPM", {{"pnmtoplainpnm"}}, {"pnmtopnm"}},
        {"PGM raw", "pnmimport", "PGM", {{"ppmtopgm"}}, {"pnmtopnm"}},
        {"TGA raw", "tgaimport", "TGA", {{"ppmtotga", "-rgb", "-norle"}}, {"tgatoppm"}},
        {"TGA rle", "tgaimport", "TGA", {{"ppmtotga", "-rgb"}}, {"tgatoppm"}},
    };
    TempDir aDir;
    std::printf("%-10s %12s %12s %12s %8s %8s\n", "case", "memory ms", "file ms", "netpbm ms",
                "memory", "file");
    for (const auto& c : aCases)
    {
        std::string aFile = aPpm;
        for (const auto& step : c.writer)
            aFile = runPeer(step, aFile, "netpbm");
        const Importer aImp = loadImporter(c.library, c.shortName);
        const std::string aPath = aDir.file("input");
        writeFile(aPath, aFile);
        std::vector<double> aOurs, aOursFile, aPeer;
        // The three ways take turns within a round, so a change in the machine's load falls on all
        // of them.
        for (int i = 0; i < 5; ++i)
        {
            aOurs.push_back(timeIt(
                [&]
                {
                    // Made inside the timed call, so building and destroying the picture count
                    // too.
                    Graphic aGraphic;
                    if (!importBytes(aImp, aFile, aGraphic))
                        std::fprintf(stderr, "%s: import failed\n", c.name);
                }));
            aOursFile.push_back(timeIt(
                [&]
                {
                    Graphic aGraphic;
                    if (!importFile(aImp, aPath, aGraphic))
                        std::fprintf(stderr, "%s: import from file failed\n", c.name);
                }));
            // netpbm reads the same file by name.
            std::vector<std::string> aDecoder = c.decoder;
            // The path goes last, as the program's file argument: pnmtopnm becomes "pnmtopnm
            // <path>".
            aDecoder.push_back(aPath);
            aPeer.push_back(timeIt([&] { runPeer(aDecoder, {}, "netpbm"); }));
        }
        // Below 1 we are faster: 30 ms against 60 ms prints 0.50.
        const double o = median(aOurs), f = median(aOursFile), p = median(aPeer);
        std::printf("%-10s %12.1f %12.1f %12.1f %8.2f %8.2f\n", c.name, o, f, p, o / p, f / p);
    }
    return 0;
}
