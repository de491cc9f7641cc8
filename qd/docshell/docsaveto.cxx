// Saving through the document's model: the package formats, pages (HTML, graphics) and the
// binary presentation format by filter name, and PDF, into a local file.
#include <docshell/drawdocshell.hxx>

#include <docmodel/drawdoc.hxx>

#include <slots/qdconstants.hxx>

#include <appframe/docfile.hxx>
#include <appframe/pdfexport.hxx>
#include <appframe/docfilt.hxx>
#include <appframe/unoanyitem.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

namespace qd
{
namespace
{
constexpr sal_uInt32 VERSION_PACKAGE_CURRENT = 6800;
constexpr sal_uInt32 VERSION_PACKAGE_OLDER = 6200;
} // namespace

bool DrawDocShell::SaveDocumentTo(
    const rtl::OUString& rSystemPath, const rtl::OUString& rFilterName, bool bBecomesLocation,
    const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rFilterData)
{
    maSaveFailure = rtl::OUString();
    const ExportFilterKind eKind =
        rFilterName.isEmpty() ? ExportFilterKind::Xml8 : ChooseExportFilter(rFilterName);
    // The pages as the model renders them, with their links and outline; the document stays
    // where it was.
    if (eKind == ExportFilterKind::Pdf)
    {
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XModel> xModel = GetModel();
        rtl::OUString aError;
        if (QfxExportRenderableAsPDF(
                com::tav::quor::orv::Reference<com::tav::quor::view::XRenderable>(
                    xModel, com::tav::quor::orv::QUERY),
                com::tav::quor::orv::Any(
                    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>(xModel)),
                rSystemPath, aError))
            return true;
        maSaveFailure = u"the PDF could not be written: " + aError;
        return false;
    }
    const bool bHtml = eKind == ExportFilterKind::Html;
    // A graphic format is written by the filter of that name, whose type names the format.
    const QfxFilter* pGraphicFilter =
        eKind == ExportFilterKind::Graphic
            ? QfxFilterMatcher().GetFilter4FilterName(rFilterName, QFX_FILTER_EXPORT)
            : nullptr;
    const bool bPages = bHtml || pGraphicFilter;
    // The binary presentation is written by the export library the filter of that name names.
    const QfxFilter* pBinaryFilter =
        eKind == ExportFilterKind::PowerPoint
            ? QfxFilterMatcher().GetFilter4FilterName(rFilterName, QFX_FILTER_EXPORT)
            : nullptr;
    if (eKind == ExportFilterKind::PowerPoint && !pBinaryFilter)
    {
        maSaveFailure = "no export filter \"" + rFilterName + "\" is installed";
        return false;
    }
    if (eKind != ExportFilterKind::Xml8 && eKind != ExportFilterKind::XmlOlder && !bPages &&
        !pBinaryFilter)
    {
        maSaveFailure = "the document cannot be written with the filter \"" + rFilterName + "\"";
        return false;
    }
    ResetError();
    mpDoc->StopWorkStartupDelay();
    QfxItemSet* pSet = nullptr;
    if (rFilterData.getLength() || IsSaveSelectionOnly())
        pSet = new QfxAllItemSet(mpDoc->GetItemPool());
    if (rFilterData.getLength())
        pSet->Put(QfxUnoAnyItem(QID_FILTER_DATA, com::tav::quor::orv::Any(rFilterData)));
    // The graphic export writes what the view has selected instead of the page.
    if (IsSaveSelectionOnly())
        pSet->Put(QfxBoolItem(QID_SELECTION, true));
    QfxMedium aMedium(rSystemPath, STREAM_WRITE | STREAM_TRUNC, false,
                      pGraphicFilter ? pGraphicFilter : pBinaryFilter, pSet);
    const sal_uInt32 nVersion =
        eKind == ExportFilterKind::XmlOlder ? VERSION_PACKAGE_OLDER : VERSION_PACKAGE_CURRENT;
    if (!RunExport(MakeFilter(true, ImportFilterKind::Xml8, eKind, aMedium, 0, nVersion), aMedium))
    {
        if (maSaveFailure.isEmpty())
            maSaveFailure =
                (bPages          ? rtl::OUString(u"the pages could not be written (error ")
                 : pBinaryFilter ? rtl::OUString(u"the presentation could not be written (error ")
                                 : rtl::OUString(u"the package could not be written (error ")) +
                rtl::OUString::number(sal_Int64(GetError())) + ")";
        return false;
    }
    // Pages are no document format: the document stays where it was.
    if (bBecomesLocation && !bPages)
    {
        mbHasMedium = true;
        TakeMediumName(aMedium);
        SetModified(false);
    }
    return true;
}

rtl::OUString DrawDocShell::GetSaveFailure() const
{
    return maSaveFailure.isEmpty() ? QfxObjectShell::GetSaveFailure() : maSaveFailure;
}
} // namespace qd
