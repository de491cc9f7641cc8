// The binary presentation export library as its filter loads it: an export that cannot be made
// answers false and tells why.
#include <storagekit/storage.hxx>

#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <rtl/ustring.hxx>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
using ExportPPTPointer = sal_Bool (*)(QotStorage&,
                                      const orv::Reference<com::tav::quor::frame::XModel>&,
                                      const orv::Reference<com::tav::quor::task::XStatusIndicator>&,
                                      const std::vector<sal_uInt8>*, sal_uInt32);
using ExportPPTFailurePointer = const sal_Unicode* (*)();

TEST(PptExport, AnExportThatCannotBeMadeSaysWhy)
{
    const char* pProgram = std::getenv("QUOR_PROGRAM_DIR");
    // Stops the test here, because building a std::string from a null pointer below would be
    // undefined.
    ASSERT_NE(pProgram, nullptr) << "the tests run with QUOR_PROGRAM_DIR (ctest sets it)";
    // RTLD_NOW resolves undefined functions at load, so a missing one fails here with dlerror's
    // text, not during a call.
    void* pLibrary = dlopen((std::string(pProgram) + "/libqpptmi.so").c_str(), RTLD_NOW);
    ASSERT_NE(pLibrary, nullptr) << dlerror();
    // The compiler cannot check these casts: the pointer types must be kept equal to the exported
    // signatures by hand.
    auto pExport = reinterpret_cast<ExportPPTPointer>(dlsym(pLibrary, "ExportPPT"));
    auto pWhy = reinterpret_cast<ExportPPTFailurePointer>(dlsym(pLibrary, "ExportPPTFailure"));
    ASSERT_NE(pExport, nullptr);
    ASSERT_NE(pWhy, nullptr);
    QotStorage aStorage;
    // A null model gives no page collection, so ExportPPT returns before it uses the storage.
    EXPECT_FALSE(pExport(aStorage, nullptr, nullptr, nullptr, 0));
    // The text belongs to a thread-local string in the library: read it on the exporting thread
    // and before dlclose.
    EXPECT_EQ(rtl::OUString(pWhy()), u"the document has no pages to write");
    dlclose(pLibrary);
}
} // namespace
