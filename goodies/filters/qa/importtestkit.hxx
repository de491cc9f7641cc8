#pragma once

// Shared by the graphic importers' tests: load a filter by file name and run it, decode what a
// peer tool writes, run peers with an argument vector, build inputs byte by byte, temporary
// directories.

#include "tempdir.hxx"

#include <basetools/stream.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <guikit/graphic.hxx>
#include <orv/Sequence.hxx>
#include <sal/types.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

class FilterConfigItem;

namespace importtest
{

using ImportFn = sal_Bool (*)(QvStream&, Graphic&, FilterConfigItem*);
using FilterData = com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>;

/** An import filter: its format's short name in the office's filter table and its entry. */
struct Importer
{
    std::string aShortName;
    ImportFn pEntry = nullptr;
    /** The entry itself, for checks on the stream it leaves behind. */
    sal_Bool operator()(QvStream& rStream, Graphic& rGraphic, FilterConfigItem* pItem) const
    {
        return pEntry(rStream, rGraphic, pItem);
    }
};

/** The program directory holding the filter libraries: QUOR_PROGRAM_DIR when set (CTest sets
    it), else the build's own, so that a test binary runs from any working directory. */
std::string programDirectory();

/** The filter library (bare name, e.g. "pnmimport") loaded by file name from the program
    directory, and the format it serves. Throws when it is missing or the filter layer does not
    know the format by that library. */
Importer loadImporter(const std::string& rLibrary, const std::string& rShortName);

/** Imports the bytes through the office's graphic filter layer (which loads the library by file
    name), as a document would. True for GRFILTER_OK. */
bool importBytes(const Importer& rImporter, const std::string& rBytes, Graphic& rGraphic,
                 FilterData* pFilterData = nullptr);

/** Imports the file through a file stream and the office's graphic filter layer, as a document
    inserting a picture file would. True for GRFILTER_OK. */
bool importFile(const Importer& rImporter, const std::string& rPath, Graphic& rGraphic);

/** A 3 x 2 graphic of one colour, for checking that a failed import leaves the graphic alone. */
Graphic sentinel();

/** A case of a parameterised test, printed by its name in gtest's messages. */
struct NamedCase
{
    const char* name;
    friend std::ostream& operator<<(std::ostream& rStream, const NamedCase& rCase)
    {
        return rStream << rCase.name;
    }
};

/** The values as bytes, each taken modulo 256. */
std::string bytes(std::initializer_list<int> aValues);
/** Big-endian 16- and 32-bit words. */
std::string be16(sal_uInt16 nValue);
std::string be32(sal_uInt32 nValue);

/** 0x00RRGGBB per pixel, rows top to bottom. */
struct Raster
{
    long nWidth = 0;
    long nHeight = 0;
    std::vector<sal_uInt32> aPixels;
    sal_uInt32 at(long x, long y) const { return aPixels[std::size_t(y * nWidth + x)]; }
    bool operator==(const Raster& r) const = default;
};

/** The colours of the graphic's bitmap. */
Raster rasterOf(const Graphic& rGraphic);
Raster rasterOf(const Bitmap& rBitmap);

/** Parses a binary PPM, PGM or PBM (maxval up to 255), as netpbm tools write them. */
Raster parsePnm(const std::string& rBytes);

/** Runs the program with the arguments, input on standard input; returns standard output.
    Throws with an installation hint when the program is missing or fails. */
std::string runPeer(const std::vector<std::string>& rArgs, const std::string& rInput = {},
                    const std::string& rPackage = {});

/** Pixel-exact comparison; the message names the first difference. */
std::string compareRasters(const Raster& rExpected, const Raster& rActual, int nTolerance = 0);

/** A deterministic test picture as binary PPM: gradients, stripes and noise from a seed. */
std::string makePpm(long nWidth, long nHeight, sal_uInt32 nSeed);

/** The binary PPM with its colours mapped onto at most nColours distinct ones (2 to 256), for
    writers that need a palette. */
std::string reduceColours(const std::string& rPpm, sal_uInt32 nColours);

/** Runs the steps in turn, each on the previous one's output. A step {"reduce", "N"} is
    reduceColours; the others are peer programs (package named for the install hint:
    ImageMagick for "convert", netpbm otherwise). */
std::string runPipeline(std::string aInput, const std::vector<std::vector<std::string>>& rSteps);

/** A directory removed with everything in it at the end of its scope. */
using TempDir = quortest::TempDir;

std::string readFile(const std::string& rPath);
void writeFile(const std::string& rPath, const std::string& rBytes);

} // namespace importtest
