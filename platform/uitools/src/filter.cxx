// The graphic filter layer: the table of formats, and imports and exports through built-in code or
// filter libraries loaded by name.
#include <uitools/filter.hxx>

#include <uitools/FilterConfigItem.hxx>
#include <uitools/fltcall.hxx>
#include <uitools/jpegreader.hxx>
#include <uitools/jpegwriter.hxx>

#include <basetools/stream.hxx>
#include <guikit/graphic.hxx>
#include <guikit/winrender.hxx>
#include <office/loader.hxx>
#include <osl/module.h>
#include <osl/module.hxx>

#include <mutex>
#include <string_view>
#include <vector>

namespace
{

// One row of a format table. The row's index is the format number that callers pass around, and
// the strings are ASCII literals that are never freed. Only pConfigPath may be null; the other
// strings are read without a check.
struct FormatEntry
{
    const char* pShortName;
    const char* pTypeName;
    const char* pName; // as the file dialogs list it
    const char* pMediaType;
    const char* pExtensions; // separated by ';'
    // Base name without a file ending; FilterLibrary adds that. An empty string selects the
    // built-in PNG and JPEG code.
    const char* pLibrary;
    // Tells that the library offers a dialog for its options; DoExportDialog loads nothing for a
    // row where this is false.
    bool bDialog;
    const char* pConfigPath; // where the filter's options are kept, or null
};

// Format numbers are positions in this table, so inserting or moving a row renumbers those after
// it. The numbers do not carry over to the export table: PNG is 10 here and 7 there.
const FormatEntry IMPORT_FORMATS[] = {
    {"PCT", "pct_Mac_Pict", "PCT - Mac Pict", "image/x-pict", "pct;pict", "pictimport", false,
     nullptr},
    {"EPS", "eps_Encapsulated_PostScript", "EPS - Encapsulated PostScript", "image/x-eps", "eps",
     "epsimport", false, nullptr},
    {"PSD", "psd_Adobe_Photoshop", "PSD - Adobe Photoshop", "image/vnd.adobe.photoshop", "psd",
     "psdimport", false, nullptr},
    {"TGA", "tga_Truevision_TARGA", "TGA - Truevision TARGA", "image/x-targa", "tga", "tgaimport",
     false, nullptr},
    {"PCX", "pcx_Zsoft_Paintbrush", "PCX - Zsoft Paintbrush", "image/x-pcx", "pcx", "pcximport",
     false, nullptr},
    {"PBM", "pbm_Portable_Bitmap", "PBM - Portable Bitmap", "image/x-portable-bitmap", "pbm",
     "pnmimport", false, nullptr},
    {"PGM", "pgm_Portable_Graymap", "PGM - Portable Graymap", "image/x-portable-graymap", "pgm",
     "pnmimport", false, nullptr},
    {"PPM", "ppm_Portable_Pixelmap", "PPM - Portable Pixelmap", "image/x-portable-pixmap", "ppm",
     "pnmimport", false, nullptr},
    {"PCD", "pcd_Photo_CD_Base", "PCD - Kodak Photo CD", "image/x-photo-cd", "pcd", "pcdimport",
     false, "Office.Common/Filter/Graphic/Import/PCD"},
    {"RAS", "ras_Tav_Rasterfile", "RAS - Sun Raster Image", "image/x-cmu-raster", "ras",
     "rasimport", false, nullptr},
    // Read here, without a library (an empty library name).
    {"PNG", "png_Portable_Network_Graphic", "PNG - Portable Network Graphic", "image/png", "png",
     "", false, nullptr},
    {"JPG", "jpg_JPEG", "JPEG - Joint Photographic Experts Group", "image/jpeg", "jpg;jpeg;jpe", "",
     false, nullptr},
};

// Rows that set bDialog name a library, because DoExportDialog looks for the dialog in the library
// and has no built-in one.
const FormatEntry EXPORT_FORMATS[] = {
    {"GIF", "gif_Graphics_Interchange", "GIF - Graphics Interchange Format", "image/gif", "gif",
     "gifexport", true, "Office.Common/Filter/Graphic/Export/GIF"},
    {"TIF", "tif_Tag_Image_File", "TIFF - Tagged Image File Format", "image/tiff", "tif;tiff",
     "tiffexport", false, nullptr},
    {"PBM", "pbm_Portable_Bitmap", "PBM - Portable Bitmap", "image/x-portable-bitmap", "pbm",
     "pbmexport", true, "Office.Common/Filter/Graphic/Export/PBM"},
    {"PGM", "pgm_Portable_Graymap", "PGM - Portable Graymap", "image/x-portable-graymap", "pgm",
     "pgmexport", true, "Office.Common/Filter/Graphic/Export/PGM"},
    {"PPM", "ppm_Portable_Pixelmap", "PPM - Portable Pixelmap", "image/x-portable-pixmap", "ppm",
     "ppmexport", true, "Office.Common/Filter/Graphic/Export/PPM"},
    {"RAS", "ras_Tav_Rasterfile", "RAS - Sun Raster Image", "image/x-cmu-raster", "ras",
     "rasexport", false, nullptr},
    {"XPM", "xpm_XPixMap", "XPM - X PixMap", "image/x-xpixmap", "xpm", "xpmexport", false, nullptr},
    // Written here, without a library (an empty library name).
    {"PNG", "png_Portable_Network_Graphic", "PNG - Portable Network Graphic", "image/png", "png",
     "", false, nullptr},
    {"JPG", "jpg_JPEG", "JPEG - Joint Photographic Experts Group", "image/jpeg", "jpg;jpeg;jpe", "",
     false, nullptr},
};

// Turns a format number into its row, or null when it is out of range. The table is taken by
// reference to an array so that N is its true length; the callers rely on the null for unknown
// formats.
template <size_t N> const FormatEntry* Entry(const FormatEntry (&rTable)[N], sal_uInt16 n)
{
    return n < N ? &rTable[n] : nullptr;
}

// Returns the number of the first row that satisfies pred, so with duplicates the earlier row
// wins. The not-found value goes through Entry like any number, which gives null as long as it
// lies beyond the table.
template <size_t N, class Pred> sal_uInt16 Find(const FormatEntry (&rTable)[N], Pred pred)
{
    for (size_t i = 0; i < N; ++i)
        if (pred(rTable[i]))
            return sal_uInt16(i);
    return GRFILTER_FORMAT_NOTFOUND;
}

// Compares whole items of the list without regard to ASCII case, and expects rExt without its dot.
// "JPEG" matches "jpg;jpeg;jpe", while "jp" does not. An empty extension matches no row, as no
// list in the tables has an empty item.
bool HasExtension(const FormatEntry& r, const rtl::OUString& rExt)
{
    std::string aList(r.pExtensions);
    size_t nStart = 0;
    while (nStart <= aList.size())
    {
        size_t nEnd = aList.find(';', nStart);
        if (nEnd == std::string::npos)
            nEnd = aList.size();
        if (rExt.equalsIgnoreAsciiCase(
                rtl::OUString::createFromAscii(aList.substr(nStart, nEnd - nStart).c_str())))
            return true;
        // Steps over the ';'. After the last item nStart becomes size + 1, which ends the loop:
        // for "pct;pict", of length 8, it goes 0, 4, 9.
        nStart = nEnd + 1;
    }
    return false;
}

/** The extensions as file name patterns: "*.jpg;*.jpeg;*.jpe". */
rtl::OUString Wildcard(const FormatEntry& r)
{
    std::string aOut = "*.";
    // The first pattern already has its "*." from above, so only a separator has to bring a new
    // one: "tif;tiff" becomes "*.tif;*.tiff".
    for (const char* p = r.pExtensions; *p; ++p)
        aOut += *p == ';' ? std::string(";*.") : std::string(1, *p);
    return rtl::OUString::createFromAscii(aOut.c_str());
}

// Returns the part behind the last dot, without the dot, or an empty string if there is none.
rtl::OUString ExtensionOf(const rtl::OUString& rPath)
{
    const sal_Int32 nDot = rPath.lastIndexOf(u'.');
    const sal_Int32 nSlash = rPath.lastIndexOf(u'/');
    // A dot before the last slash belongs to a directory: in "/a.b/c" the dot is at 2 and the
    // slash at 4, so the file has no extension.
    if (nDot < 0 || nDot < nSlash)
        return rtl::OUString();
    return rtl::OUString(rPath.getStr() + nDot + 1, rPath.getLength() - nDot - 1);
}

// Turns a null path into an empty string, since createFromAscii is given real strings only.
rtl::OUString ConfigPath(const FormatEntry& r)
{
    return r.pConfigPath ? rtl::OUString::createFromAscii(r.pConfigPath) : rtl::OUString();
}

/** PNG and JPEG, encoded from the graphic's bitmap; JPEG's "Quality" option (1-100) is 75
    unless given. */
bool ExportBuiltIn(const FormatEntry& rEntry, const Graphic& rGraphic, QvStream& rStream,
                   FilterConfigItem& rItem)
{
    Bitmap aBitmap = rGraphic.GetBitmap();
    std::vector<sal_uInt8> aBytes;
    // Only the PNG and JPG rows have an empty library name, so whatever is not PNG is handled as
    // JPEG. A further built-in format needs its own branch here and in ImportBuiltIn.
    const bool bPng = std::string_view(rEntry.pShortName) == "PNG";
    if (bPng ? !EncodeBitmapToPNG(aBitmap, aBytes)
             : !EncodeBitmapToJPEG(aBitmap, int(rItem.ReadInt32(u"Quality", 75)), aBytes))
        return false;
    // A short write counts as failure, even though the encoding itself succeeded.
    return rStream.Write(aBytes.data(), aBytes.size()) == aBytes.size();
}

// Larger files are refused unread: the decoders refuse their pictures anyway.
constexpr sal_Size MAX_BUILT_IN_IMPORT = sal_Size(256) << 20;

// Reads the stream from its present position to its end and decodes the bytes in memory. rGraphic
// is assigned only after the decoder succeeds. The result does not say whether reading or decoding
// failed; ImportGraphic asks the stream for that.
bool ImportBuiltIn(const FormatEntry& rEntry, QvStream& rStream, Graphic& rGraphic)
{
    std::vector<sal_uInt8> aBytes;
    sal_uInt8 aChunk[65536];
    for (sal_Size nRead; (nRead = rStream.Read(aChunk, sizeof aChunk)) > 0;)
    {
        // Tested before the chunk is added, so the buffer never holds more than the limit. Exactly
        // 268435456 bytes still pass; one more is refused.
        if (aBytes.size() + nRead > MAX_BUILT_IN_IMPORT)
            return false;
        aBytes.insert(aBytes.end(), aChunk, aChunk + nRead);
    }
    Bitmap aBitmap;
    const bool bPng = std::string_view(rEntry.pShortName) == "PNG";
    if (bPng ? !DecodePNGToBitmap(aBytes.data(), aBytes.size(), aBitmap)
             : !DecodeJPEGToBitmap(aBytes.data(), aBytes.size(), aBitmap))
        return false;
    rGraphic = Graphic(aBitmap);
    return true;
}

// Guards the string of DirOverride(); both places that use the string take this lock first. As
// function-local statics the two are built on first use, whatever the order in which other static
// objects are set up.
std::mutex& DirMutex()
{
    static std::mutex aMutex;
    return aMutex;
}
// The directory set by SetFilterDirectory, or empty if the program's own directory applies. It is
// handed out by reference, so the caller must hold DirMutex() while using it.
std::string& DirOverride()
{
    static std::string aDir;
    return aDir;
}

/** A filter library, loaded by its file name for one call. */
class FilterLibrary
{
public:
    explicit FilterLibrary(const char* pBaseName)
    {
        // Libraries carry their Windows names in the table of the office; the system layer
        // maps them to the names of the shared libraries here.
        rtl::OUString aMapped;
        // The mapping expects a full Windows file name, so "gifexport" is passed as
        // "gifexport.dll". Only the mapped name is joined to the filter directory.
        osl_mapModuleName(
            rtl::OUString::createFromAscii((std::string(pBaseName) + ".dll").c_str()).pData,
            &aMapped.pData);
        const std::string aPath =
            GraphicFilter::GetFilterDirectory() + "/" + std::string(aMapped.toUtf8().getStr());
        // One that does not load is told by IsLoaded(), its reason by osl_getModuleError().
        (void)maModule.load(rtl::OUString::fromUtf8(aPath), SAL_LOADMODULE_NOW);
    }
    bool IsLoaded() const { return maModule.is(); }
    // Returns null both when the library did not load and when it lacks the symbol, so callers
    // need one test only. Nothing checks the cast: F has to be the very function type the library
    // exports under that name. The pointer is to be used only while this object lives.
    template <class F> F Symbol(const char* pName)
    {
        return maModule.is() ? reinterpret_cast<F>(maModule.getFunctionSymbol(pName)) : nullptr;
    }

private:
    // Holds the library for as long as the FilterLibrary exists, so callers keep that object in
    // scope until the call has returned.
    osl::Module maModule;
};

} // namespace

GraphicFilter::GraphicFilter() = default;
GraphicFilter::~GraphicFilter() = default;

sal_uInt16 GraphicFilter::GetImportFormatCount() const
{
    return sal_uInt16(SAL_N_ELEMENTS(IMPORT_FORMATS));
}
sal_uInt16 GraphicFilter::GetExportFormatCount() const
{
    return sal_uInt16(SAL_N_ELEMENTS(EXPORT_FORMATS));
}

// The lookups by name, type and extension differ only in the field they compare. All ignore ASCII
// case and return GRFILTER_FORMAT_NOTFOUND if no row fits.
sal_uInt16 GraphicFilter::GetImportFormatNumberForShortName(const rtl::OUString& rName) const
{
    return Find(IMPORT_FORMATS, [&](const FormatEntry& r)
                { return rName.equalsIgnoreAsciiCaseAscii(r.pShortName); });
}
sal_uInt16 GraphicFilter::GetExportFormatNumberForShortName(const rtl::OUString& rName) const
{
    return Find(EXPORT_FORMATS, [&](const FormatEntry& r)
                { return rName.equalsIgnoreAsciiCaseAscii(r.pShortName); });
}
sal_uInt16 GraphicFilter::GetImportFormatNumberForTypeName(const rtl::OUString& rType) const
{
    return Find(IMPORT_FORMATS, [&](const FormatEntry& r)
                { return rType.equalsIgnoreAsciiCaseAscii(r.pTypeName); });
}
sal_uInt16 GraphicFilter::GetExportFormatNumberForTypeName(const rtl::OUString& rType) const
{
    return Find(EXPORT_FORMATS, [&](const FormatEntry& r)
                { return rType.equalsIgnoreAsciiCaseAscii(r.pTypeName); });
}
sal_uInt16 GraphicFilter::GetImportFormatNumberForExtension(const rtl::OUString& rExt) const
{
    return Find(IMPORT_FORMATS, [&](const FormatEntry& r) { return HasExtension(r, rExt); });
}
sal_uInt16 GraphicFilter::GetExportFormatNumberForExtension(const rtl::OUString& rExt) const
{
    return Find(EXPORT_FORMATS, [&](const FormatEntry& r) { return HasExtension(r, rExt); });
}

// Expands to a declaration and a return, so it has to be the whole body of a function. A number
// outside the table gives an empty string. It is not fit for pConfigPath, which may be null.
#define FORMAT_FIELD(table, n, field)                                                              \
    const FormatEntry* p = Entry(table, n);                                                        \
    return p ? rtl::OUString::createFromAscii(p->field) : rtl::OUString()

rtl::OUString GraphicFilter::GetImportFormatShortName(sal_uInt16 n) const
{
    FORMAT_FIELD(IMPORT_FORMATS, n, pShortName);
}
rtl::OUString GraphicFilter::GetExportFormatShortName(sal_uInt16 n) const
{
    FORMAT_FIELD(EXPORT_FORMATS, n, pShortName);
}
rtl::OUString GraphicFilter::GetImportFormatTypeName(sal_uInt16 n) const
{
    FORMAT_FIELD(IMPORT_FORMATS, n, pTypeName);
}
rtl::OUString GraphicFilter::GetExportFormatTypeName(sal_uInt16 n) const
{
    FORMAT_FIELD(EXPORT_FORMATS, n, pTypeName);
}
// The empty string has two meanings here: an unknown number, or a format that is built in, such as
// PNG.
rtl::OUString GraphicFilter::GetImportFormatLibrary(sal_uInt16 n) const
{
    FORMAT_FIELD(IMPORT_FORMATS, n, pLibrary);
}
rtl::OUString GraphicFilter::GetExportFormatLibrary(sal_uInt16 n) const
{
    FORMAT_FIELD(EXPORT_FORMATS, n, pLibrary);
}

rtl::OUString GraphicFilter::GetImportFormatName(sal_uInt16 n) const
{
    FORMAT_FIELD(IMPORT_FORMATS, n, pName);
}
rtl::OUString GraphicFilter::GetExportFormatName(sal_uInt16 n) const
{
    FORMAT_FIELD(EXPORT_FORMATS, n, pName);
}
rtl::OUString GraphicFilter::GetImportFormatMediaType(sal_uInt16 n) const
{
    FORMAT_FIELD(IMPORT_FORMATS, n, pMediaType);
}
rtl::OUString GraphicFilter::GetExportFormatMediaType(sal_uInt16 n) const
{
    FORMAT_FIELD(EXPORT_FORMATS, n, pMediaType);
}
rtl::OUString GraphicFilter::GetImportWildcard(sal_uInt16 n) const
{
    const FormatEntry* p = Entry(IMPORT_FORMATS, n);
    return p ? Wildcard(*p) : rtl::OUString();
}
rtl::OUString GraphicFilter::GetExportWildcard(sal_uInt16 n) const
{
    const FormatEntry* p = Entry(EXPORT_FORMATS, n);
    return p ? Wildcard(*p) : rtl::OUString();
}
sal_uInt16 GraphicFilter::GetExportFormatNumberForMediaType(const rtl::OUString& rType) const
{
    return Find(EXPORT_FORMATS, [&](const FormatEntry& r)
                { return rType.equalsIgnoreAsciiCaseAscii(r.pMediaType); });
}

// False for every present import format, since no row of that table sets bDialog.
bool GraphicFilter::HasImportDialog(sal_uInt16 n) const
{
    const FormatEntry* p = Entry(IMPORT_FORMATS, n);
    return p && p->bDialog;
}
bool GraphicFilter::HasExportDialog(sal_uInt16 n) const
{
    const FormatEntry* p = Entry(EXPORT_FORMATS, n);
    return p && p->bDialog;
}

// Finds the format, then reads the stream with the built-in code or with a library's
// "GraphicImport". Each path out stores its result in mnLastError and returns the same value.
// rGraphic changes only on GRFILTER_OK.
sal_uInt16 GraphicFilter::ImportGraphic(
    Graphic& rGraphic, const rtl::OUString& rPath, QvStream& rStream, sal_uInt16 nFormat,
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>* pFilterData)
{
    // The extension decides only when the caller names no format; the content of the stream is not
    // examined. If the extension is unknown, the number finds no row and the result is
    // GRFILTER_FORMATERROR.
    if (nFormat == GRFILTER_FORMAT_DONTKNOW)
        nFormat = GetImportFormatNumberForExtension(ExtensionOf(rPath));
    const FormatEntry* pEntry = Entry(IMPORT_FORMATS, nFormat);
    if (!pEntry)
        return mnLastError = GRFILTER_FORMATERROR;
    if (rStream.GetError())
        return mnLastError = GRFILTER_IOERROR;
    if (!*pEntry->pLibrary)
    {
        Graphic aResult;
        // The stream's own error tells a failed read from data that the decoder rejects, or that
        // is too large.
        if (!ImportBuiltIn(*pEntry, rStream, aResult))
            return mnLastError = rStream.GetError() ? GRFILTER_IOERROR : GRFILTER_FILTERERROR;
        rGraphic = aResult;
        return mnLastError = GRFILTER_OK;
    }
    // Declared at this level so that the library outlasts the call through pCall further down.
    FilterLibrary aLib(pEntry->pLibrary);
    auto pCall = aLib.Symbol<PFilterImportCall>("GraphicImport");
    if (!pCall)
        return mnLastError = GRFILTER_FILTERERROR;
    // The filter writes into a scratch graphic, so a failed import leaves the caller's alone.
    Graphic aResult;
    sal_Bool bOk;
    // A filter gets an option object only if the caller gave data or the row has a configuration
    // path. PCD therefore always gets one, while TGA without data is called with null, which the
    // import libraries have to accept.
    if (pFilterData || pEntry->pConfigPath)
    {
        FilterConfigItem aItem(ConfigPath(*pEntry), pFilterData);
        bOk = pCall(rStream, aResult, &aItem);
    }
    else
        bOk = pCall(rStream, aResult, nullptr);
    if (!bOk)
        return mnLastError = rStream.GetError() ? GRFILTER_IOERROR : GRFILTER_FILTERERROR;
    rGraphic = aResult;
    return mnLastError = GRFILTER_OK;
}

// Mirrors ImportGraphic with the export table, but writes directly into the caller's stream, so a
// failed export can leave part of its output there.
sal_uInt16 GraphicFilter::ExportGraphic(
    const Graphic& rGraphic, const rtl::OUString& rPath, QvStream& rStream, sal_uInt16 nFormat,
    const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>* pFilterData)
{
    if (nFormat == GRFILTER_FORMAT_DONTKNOW)
        nFormat = GetExportFormatNumberForExtension(ExtensionOf(rPath));
    const FormatEntry* pEntry = Entry(EXPORT_FORMATS, nFormat);
    if (!pEntry)
        return mnLastError = GRFILTER_FORMATERROR;
    // The caller's sequence is const while the option object takes a pointer it may write through,
    // so it works on this copy. Changes to the options do not reach the caller.
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> aData;
    if (pFilterData)
        aData = *pFilterData;
    // Built for every format, with an empty path if the row has none; unlike on import, a library
    // is always handed an option object.
    FilterConfigItem aItem(ConfigPath(*pEntry), &aData);
    bool bOk;
    if (!*pEntry->pLibrary)
        bOk = ExportBuiltIn(*pEntry, rGraphic, rStream, aItem);
    else
    {
        FilterLibrary aLib(pEntry->pLibrary);
        auto pCall = aLib.Symbol<PFilterExportCall>("GraphicExport");
        if (!pCall)
            return mnLastError = GRFILTER_FILTERERROR;
        bOk = pCall(rStream, rGraphic, &aItem);
    }
    // A stream error is a failure whatever the filter answered.
    if (rStream.GetError())
        return mnLastError = GRFILTER_IOERROR;
    return mnLastError = bOk ? GRFILTER_OK : GRFILTER_FILTERERROR;
}

// Shows the option dialog of the format's library. False means that the format has no dialog, that
// the library or its function is absent, or that the dialog returned false. mnLastError is not
// touched in any of these cases.
bool GraphicFilter::DoExportDialog(
    Window* pWindow, sal_uInt16 nFormat,
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rFilterData)
{
    const FormatEntry* pEntry = Entry(EXPORT_FORMATS, nFormat);
    if (!pEntry || !pEntry->bDialog)
        return false;
    FilterLibrary aLib(pEntry->pLibrary);
    auto pCall = aLib.Symbol<PFilterDlgCall>("DoExportDialog");
    if (!pCall)
        return false;
    FltCallDialogParameter aParam(pWindow);
    // The dialog edits its own copy, which is written back only on success, so a cancelled dialog
    // leaves the caller's options as they were.
    aParam.aFilterData = rFilterData;
    const bool bOk = pCall(aParam);
    if (bOk)
        rFilterData = aParam.aFilterData;
    return bOk;
}

// Returns a copy made under the lock, so a later SetFilterDirectory does not alter a path already
// in use.
std::string GraphicFilter::GetFilterDirectory()
{
    std::lock_guard aGuard(DirMutex());
    return DirOverride().empty() ? office::programDirectory() : DirOverride();
}

// Applies to libraries loaded from now on. An empty string brings back the program directory.
void GraphicFilter::SetFilterDirectory(const std::string& rDirectory)
{
    std::lock_guard aGuard(DirMutex());
    DirOverride() = rDirectory;
}

// One filter object shared by all callers and built on first use; they must not delete it. Its
// last error is that of the latest import or export made through it, whoever made it.
GraphicFilter* GetGrfFilter()
{
    static GraphicFilter aFilter;
    return &aFilter;
}
