// Compound files from outside through the binary presentation import: a load either fills the
// document with its slides or leaves it without pages and with a reason. The office's
// animation node services make the slides' animation trees.
#include <docmodel/drawdoc.hxx>
#include <filter/fuzz/animationservices.hxx>
#include <filter/ppt/pptimport.hxx>
#include <filter/qdfilter.hxx>
#include <shelloftest.hxx>

#include <appframe/docfile.hxx>
#include <rtl/bootstrap.hxx>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <stdlib.h>

namespace
{
using Shell = OwnShellOfTest;

// The sounds the files hold go into a gallery of the run's own, never the user's.
struct UserFolder
{
    std::string aDir;
    UserFolder()
    {
        char aTemplate[] = "/tmp/qd-pptfuzz-XXXXXX";
        if (!::mkdtemp(aTemplate))
            std::abort();
        aDir = aTemplate;
        rtl::Bootstrap::set(u"UserInstallation", rtl::OUString::fromUtf8("file://" + aDir));
    }
    ~UserFolder()
    {
        std::error_code e;
        std::filesystem::remove_all(aDir, e);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    static UserFolder s_aUserFolder;
    startAnimationServices();
    Shell aShell;
    QfxMedium aMedium(rtl::OUString(u"/nonexistent/fuzz.ppt"), STREAM_STD_READ);
    qd::FilterMedium aFilterMedium(aMedium);
    qd::QdPPTFilter aFilter(aFilterMedium, aShell, false);
    const bool bLoaded = aFilter.ImportFromBytes(std::vector<sal_uInt8>(data, data + size));
    const sal_uInt16 nSlides = aShell.aDoc.GetQdPageCount(PK_STANDARD);
    if (bLoaded ? nSlides == 0 : (nSlides != 0 || aFilter.GetFailure().isEmpty()))
        std::abort();
    return 0;
}
