// The services the views and the editing functions ask of the filters.

#include <cppo/exception.hxx>
#include <docmodel/filterservices.hxx>

#include <filter/grf/grffilter.hxx>
#include <filter/xml/odfmodel.hxx>

#include <odfio/package.hxx>

namespace qd::filters
{
// Returns a new model owned by the caller, or null when the package cannot be read or breaks the
// model limits. Only PackageReadError is caught; other exceptions reach the caller.
std::unique_ptr<QdDrawDocument> ReadPackageModel(const std::string& rData, DocumentType eType)
{
    odfio::PresentationDocument aContent;
    try
    {
        aContent = odfio::ReadPackage(rData.data(), rData.size());
    }
    catch (const odfio::PackageReadError&)
    {
        cppo::logDroppedException();
        return nullptr;
    }
    // A non-empty answer refuses the content. The check comes before the model is made, so a
    // refused package costs no model and leaves none half filled.
    if (!odf::CheckModelLimits(aContent).empty())
        return nullptr;
    auto pModel = std::make_unique<QdDrawDocument>(eType);
    pModel->CreateFirstPages();
    odf::ImportModel(*pModel, aContent, odf::ImportScope::Everything);
    return pModel;
}

void ReportGraphicFilterError(sal_uInt16 nFilterError, sal_uInt32 nStreamError)
{
    QdGRFFilter::HandleGraphicFilterError(nFilterError, nStreamError);
}

void SaveShapeGraphic(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XShape>& xShape)
{
    QdGRFFilter::SaveGraphic(xShape);
}
} // namespace qd::filters
