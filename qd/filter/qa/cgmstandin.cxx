// A CGM filter library for the filter's tests: its answer is the number in the file it is
// given, and it notes what it was called with beside that file.
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <orv/Reference.hxx>
#include <osl/file.hxx>
#include <rtl/ustring.hxx>

#include <fstream>
#include <string>

namespace
{
std::string cgmStandInPath(const rtl::OUString& rURL)
{
    rtl::OUString aPath = rURL;
    if (rURL.startsWith(u"file:"))
        osl::FileBase::getSystemPathFromFileURL(rURL, aPath);
    return std::string(aPath.toUtf8().view());
}
} // namespace

extern "C" SAL_DLLPUBLIC_EXPORT sal_uInt32 ImportCGM(
    const rtl::OUString& rFileURL,
    const com::tav::quor::orv::Reference<com::tav::quor::frame::XModel>& rxModel, sal_uInt32 nFlags,
    const com::tav::quor::orv::Reference<com::tav::quor::task::XStatusIndicator>&)
{
    const std::string aPath = cgmStandInPath(rFileURL);
    std::ifstream aIn(aPath);
    unsigned long nAnswer = 0;
    aIn >> std::hex >> nAnswer;
    std::ofstream(aPath + ".call")
        << "import " << std::hex << nFlags << (rxModel.is() ? " model" : " no model") << "\n";
    return sal_uInt32(nAnswer);
}

extern "C" SAL_DLLPUBLIC_EXPORT sal_Bool ExportCGM(
    const rtl::OUString& rFilePath,
    const com::tav::quor::orv::Reference<com::tav::quor::frame::XModel>& rxModel,
    const com::tav::quor::orv::Reference<com::tav::quor::task::XStatusIndicator>&, void* pReserved)
{
    std::ofstream(cgmStandInPath(rFilePath)) << "export" << (rxModel.is() ? " model" : " no model")
                                             << (pReserved ? " reserved" : "") << "\n";
    return true;
}
