// Packages from outside through the whole XML package filter into a document model: a load
// either fills the document or leaves it with its first pages; whatever was loaded saves again.
// The office's animation node services make the pages' animation trees.
#include <docmodel/drawdoc.hxx>
#include <filter/fuzz/animationservices.hxx>
#include <filter/qdfilter.hxx>
#include <shelloftest.hxx>
#include <filter/xml/qdxmlwrp.hxx>

#include <appframe/docfile.hxx>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace
{

using Shell = OwnShellOfTest;

const std::string& scratchFile()
{
    static const std::string s_aPath = "/tmp/qd-xmlfilter-fuzz-" + std::to_string(::getpid());
    return s_aPath;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    startAnimationServices();
    const std::string& rPath = scratchFile();
    FILE* pFile = std::fopen(rPath.c_str(), "wb");
    if (!pFile)
        return 0;
    std::fwrite(data, 1, size, pFile);
    std::fclose(pFile);

    Shell aShell;
    {
        QfxMedium aMedium(rtl::OUString::fromUtf8(rPath), STREAM_STD_READ);
        qd::FilterMedium aFilterMedium(aMedium);
        QdXMLFilter aFilter(aFilterMedium, aShell, false);
        ErrCode nError = ERRCODE_NONE;
        const bool bLoaded = aFilter.ImportDocument(nError);
        if (!bLoaded && aShell.aDoc.GetQdPageCount(PK_STANDARD) != 1)
            std::abort(); // a failed load left pages behind
    }
    QfxMedium aOut(rtl::OUString::fromUtf8(rPath), STREAM_WRITE);
    qd::FilterMedium aOutMedium(aOut);
    QdXMLFilter aExport(aOutMedium, aShell, false);
    if (!aExport.ExportDocument())
        std::abort();
    std::remove(rPath.c_str());
    return 0;
}
