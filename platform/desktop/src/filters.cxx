// The office's filter configuration: the document formats each document kind reads and
// writes, registered with the framework's filter list that the type detectors consult.

#include <desktop/desktop.hxx>

#include <appframe/docfilt.hxx>

#include <memory>
#include <mutex>

namespace desktop
{
namespace
{
constexpr char16_t PRESENTATION[] = u"com.tav.quor.presentation.PresentationDocument";
constexpr char16_t DRAWING[] = u"com.tav.quor.drawing.DrawingDocument";
constexpr char16_t FORMULA[] = u"com.tav.quor.formula.FormulaProperties";
constexpr char16_t SPREADSHEET[] = u"com.tav.quor.sheet.SpreadsheetDocument";
constexpr char16_t REPORT[] = u"com.tav.quor.report.ReportDefinition";
constexpr char16_t TEXT[] = u"com.tav.quor.text.TextDocument";
constexpr char16_t DATABASE[] = u"com.tav.quor.qdb.OfficeDatabaseDocument";

constexpr QfxFilterFlags OWN =
    QFX_FILTER_IMPORT | QFX_FILTER_EXPORT | QFX_FILTER_OWN | QFX_FILTER_DEFAULT;
constexpr QfxFilterFlags ALIEN = QFX_FILTER_IMPORT | QFX_FILTER_EXPORT | QFX_FILTER_ALIEN;

struct FilterRow
{
    const char16_t* pName;
    const char16_t* pWildcard;
    QfxFilterFlags nFlags;
    const char16_t* pType;
    const char16_t* pService;
    const char16_t* pMime;
};

// The type names are those the detectors answer; a kind's own format comes first.
// clang-format off
const FilterRow g_aFilters[] = {
    {u"brevant8", u"*.odp", OWN, u"brevant8", PRESENTATION,
     u"application/vnd.oasis.opendocument.presentation"},
    {u"draw8", u"*.odg", OWN, u"draw8", DRAWING, u"application/vnd.oasis.opendocument.graphics"},
    // The presentation module's older XML packages, read only.
    {u"QuorOffice XML (Brevant)", u"*.sxi", QFX_FILTER_IMPORT | QFX_FILTER_ALIEN,
     u"brevant_QuorOffice_XML_Brevant", PRESENTATION, u"application/vnd.sun.xml.impress"},
    {u"QuorOffice XML (Draw)", u"*.sxd", QFX_FILTER_IMPORT | QFX_FILTER_ALIEN,
     u"draw_QuorOffice_XML_Draw", DRAWING, u"application/vnd.sun.xml.draw"},
    // The presentation module's foreign formats: binary templates read, pages written.
    {u"MS PowerPoint 97 Vorlage", u"*.pot", QFX_FILTER_IMPORT | QFX_FILTER_ALIEN,
     u"impress_MS_PowerPoint_97_Vorlage", PRESENTATION, u"application/vnd.ms-powerpoint"},
    {u"brevant_graphic_HTML", u"*.html", QFX_FILTER_EXPORT | QFX_FILTER_ALIEN, u"graphic_HTML",
     PRESENTATION, u"text/html"},
    {u"draw_graphic_HTML", u"*.html", QFX_FILTER_EXPORT | QFX_FILTER_ALIEN, u"graphic_HTML",
     DRAWING, u"text/html"},
    // A page written as a picture; the type names the graphic filter's format.
    {u"brevant_png_Export", u"*.png", QFX_FILTER_EXPORT | QFX_FILTER_ALIEN,
     u"png_Portable_Network_Graphic", PRESENTATION, u"image/png"},
    {u"brevant_jpg_Export", u"*.jpg", QFX_FILTER_EXPORT | QFX_FILTER_ALIEN, u"jpg_JPEG",
     PRESENTATION, u"image/jpeg"},
    {u"draw_png_Export", u"*.png", QFX_FILTER_EXPORT | QFX_FILTER_ALIEN,
     u"png_Portable_Network_Graphic", DRAWING, u"image/png"},
    {u"draw_jpg_Export", u"*.jpg", QFX_FILTER_EXPORT | QFX_FILTER_ALIEN, u"jpg_JPEG", DRAWING,
     u"image/jpeg"},
    {u"QuorOffice XML (Math)", u"*.odf", OWN, u"math8", FORMULA,
     u"application/vnd.oasis.opendocument.formula"},
    {u"MathML XML (Math)", u"*.mml", ALIEN, u"math_MathML_XML_Math", FORMULA, u"application/mathml+xml"},
    {u"MathType 3.x", u"*.mtf", ALIEN, u"math_MathType_3x", FORMULA, u""},
    // The spreadsheet stand-in reads and writes OpenDocument spreadsheets.
    {u"kolv8", u"*.ods", OWN, u"kolv8", SPREADSHEET,
     u"application/vnd.oasis.opendocument.spreadsheet"},
    // The text document stand-in reads and writes OpenDocument text.
    {u"writer8", u"*.odt", OWN, u"writer8", TEXT, u"application/vnd.oasis.opendocument.text"},
    // Database documents are made by the database wizard, never empty: no default.
    {u"QuorOffice XML (Base)", u"*.odb", QFX_FILTER_IMPORT | QFX_FILTER_EXPORT | QFX_FILTER_OWN,
     u"QuorBase", DATABASE, u"application/vnd.oasis.opendocument.base"},
    {u"QuorBaseReport", u"*.lrp", QFX_FILTER_IMPORT | QFX_FILTER_OWN | QFX_FILTER_DEFAULT,
     u"QuorBaseReport", REPORT, u"application/vnd.tav.xml.report"},
};
// clang-format on

// Formats read or written by a filter library outside the module: the user data names the
// library ("qcgm" is libqcgmmi.so in the program directory).
struct LibraryFilterRow
{
    FilterRow aRow;
    const char16_t* pLibrary;
};
const LibraryFilterRow g_aLibraryFilters[] = {
    {{u"CGM - Computer Graphics Metafile", u"*.cgm", QFX_FILTER_IMPORT | QFX_FILTER_ALIEN,
      u"impress_CGM_Computer_Graphics_Metafile", PRESENTATION, u"image/cgm"},
     u"qcgm"},
    {{u"impress_CGM_Computer_Graphics_Metafile", u"*.cgm", QFX_FILTER_EXPORT | QFX_FILTER_ALIEN,
      u"impress_CGM_Computer_Graphics_Metafile", PRESENTATION, u"image/cgm"},
     u"qcgm"},
    // Binary presentations: read by the module, written by the export library.
    {{u"MS PowerPoint 97", u"*.ppt", ALIEN, u"impress_MS_PowerPoint_97", PRESENTATION,
      u"application/vnd.ms-powerpoint"},
     u"qppt"},
    {{u"impress_MS_PowerPoint_97", u"*.ppt", QFX_FILTER_EXPORT | QFX_FILTER_ALIEN,
      u"impress_MS_PowerPoint_97", PRESENTATION, u"application/vnd.ms-powerpoint"},
     u"qppt"},
};

const std::vector<DocumentKind> g_aKinds = {
    {u"qbrevant", PRESENTATION}, {u"qdraw", DRAWING}, {u"qmath", FORMULA},
    {u"qkolv", SPREADSHEET},     {u"qwriter", TEXT},  {u"", REPORT},
};
} // namespace

const std::vector<DocumentKind>& documentKinds()
{
    return g_aKinds;
}

void registerFilterConfiguration()
{
    static std::once_flag s_aOnce;
    std::call_once(s_aOnce,
                   []
                   {
                       for (const DocumentKind& r : g_aKinds)
                           if (*r.pFactory)
                               QfxFilter::RegisterFactory(r.pFactory, r.pService);
                       // A module that registered a filter of the same name keeps its own.
                       const auto add = [](const FilterRow& r, const char16_t* pUserData)
                       {
                           QfxFilter::RegisterFilter(
                               std::make_unique<QfxFilter>(r.pName, r.pWildcard, r.nFlags, r.pType,
                                                           r.pService, pUserData, r.pMime));
                       };
                       for (const FilterRow& r : g_aFilters)
                           add(r, u"");
                       for (const LibraryFilterRow& r : g_aLibraryFilters)
                           add(r.aRow, r.pLibrary);
                   });
}

} // namespace desktop
