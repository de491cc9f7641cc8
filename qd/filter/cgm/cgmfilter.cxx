// The CGM filter: one call into the filter library per import or export, the library loaded
// for that call and unloaded after it.
#include <filter/cgm/cgmfilter.hxx>

#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>

#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <itemstore/itemset.hxx>
#include <osl/file.hxx>
#include <shapekit/xitems.hxx>

namespace
{
// Flags the import is called with (as the office passes them).
constexpr sal_uInt32 CGM_IMPORT_FLAGS = 0x00020101;
// Compared after the result is masked to 24 bits, so a result of 0xFFFFFFFF also counts as no
// colour.
constexpr sal_uInt32 CGM_NO_BACKGROUND = 0xFFFFFF;

// Gives an empty name when the medium carries no filter; both callers pass it on as it is and test
// the library they get back.
rtl::OUString cgmLibraryName(const QfxMedium& rMedium)
{
    return rMedium.GetFilter() ? rMedium.GetFilter()->GetUserData() : rtl::OUString();
}
} // namespace

QdCGMFilter::QdCGMFilter(qd::FilterMedium& rMedium, qd::FilterShell& rDocShell, bool bShowProgress)
    : QdFilter(rMedium, rDocShell, bShowProgress)
{
}

QdCGMFilter::~QdCGMFilter() = default;

bool QdCGMFilter::Import()
{
    QfxMedium& rMedium = mrMedium.GetMedium();
    // pImport points into this library, so pLibrary has to stay alive until the import call has
    // returned.
    std::unique_ptr<osl::Module> pLibrary = LoadFilterLibrary(cgmLibraryName(rMedium));
    if (!pLibrary || !mpDoc)
        return false;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XModel> xModel(
        mpDoc->getOrvModel(), com::tav::quor::orv::QUERY);
    auto pImport = reinterpret_cast<ImportCGMPointer>(pLibrary->getFunctionSymbol("ImportCGM"));
    if (!xModel.is() || !pImport)
        return false;
    // The library takes a file URL: a plain system path is converted, a name already starting with
    // "file:" is kept, and one that cannot be converted goes on unchanged.
    rtl::OUString aURL = rMedium.GetName();
    if (!aURL.startsWith(u"file:"))
    {
        rtl::OUString aFileURL;
        if (osl::FileBase::getFileURLFromSystemPath(aURL, aFileURL) == osl::FileBase::E_None)
            aURL = aFileURL;
    }
    if (mpDoc->GetPageCount() == 0)
        mpDoc->CreateFirstPages();
    FetchStatusIndicator();
    const sal_uInt32 nResult = pImport(aURL, xModel, CGM_IMPORT_FLAGS, mxStatusIndicator);
    // Zero means failure and has to be tested before the mask: 0x01000000 passes here and then
    // masks to colour 0.
    if (nResult == 0)
        return false;
    const sal_uInt32 nColor = nResult & 0xFFFFFF;
    if (nColor != CGM_NO_BACKGROUND)
    {
        mpDoc->StopWorkStartupDelay();
        SetMasterBackgroundColor(nColor);
    }
    return true;
}

bool QdCGMFilter::ExportDocument()
{
    QfxMedium& rMedium = mrMedium.GetMedium();
    std::unique_ptr<osl::Module> pLibrary = LoadFilterLibrary(cgmLibraryName(rMedium));
    if (!pLibrary || !mpDoc)
        return false;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XModel> xModel(
        mpDoc->getOrvModel(), com::tav::quor::orv::QUERY);
    auto pExport = reinterpret_cast<ExportCGMPointer>(pLibrary->getFunctionSymbol("ExportCGM"));
    if (!xModel.is() || !pExport)
        return false;
    // The export takes the medium's physical path where the import takes a URL, so nothing is
    // converted here.
    FetchStatusIndicator();
    return pExport(rMedium.GetPhysicalName(), xModel, mxStatusIndicator, nullptr);
}
