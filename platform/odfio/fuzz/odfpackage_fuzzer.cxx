// Document packages from outside (zip + XML): reading gives a whole document or a
// PackageReadError; a document that was read writes out and reads back as the same document.
// Input that is no zip goes to each stream's import service as XML.
#include <odfio/package.hxx>
#include <odfio/services.hxx>

#include <cstdlib>
#include <cstring>

namespace
{

void roundTrip(const odfio::PresentationDocument& rDoc)
{
    auto pStorage = QotZipStorage::CreateEmpty();
    odfio::WritePackage(rDoc, *pStorage);
    const auto aBytes = pStorage->GetBytes();
    const odfio::PresentationDocument aBack = odfio::ReadPackage(aBytes.data(), aBytes.size());
    if (!(aBack == rDoc))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    if (size >= 2 && std::memcmp(data, "PK", 2) == 0)
    {
        QotZipLimits aLimits;
        aLimits.nMaxEntrySize = 16 << 20;
        aLimits.nMaxTotalSize = 64 << 20;
        aLimits.nMaxEntries = 4096;
        try
        {
            roundTrip(odfio::ReadPackage(data, size, aLimits));
        }
        catch (const odfio::PackageReadError&)
        {
            // Refusing the package is one of the two outcomes allowed.
        }
        return 0;
    }
    for (odfio::StreamKind eKind : {odfio::StreamKind::Meta, odfio::StreamKind::Settings,
                                    odfio::StreamKind::Styles, odfio::StreamKind::Content})
    {
        odfio::PresentationDocument aDoc;
        odfio::InfoPropertySet aInfo = odfio::InfoPropertySet::ForImport();
        auto pImport = odfio::CreateImportService(eKind, false, &aInfo);
        pImport->setTargetDocument(aDoc);
        odfio::SaxParser aParser;
        aParser.setDocumentHandler(pImport.get());
        try
        {
            aParser.parseStream(data, size, "fuzz.xml");
        }
        catch (const odfio::SaxParseException&)
        {
            continue;
        }
        catch (const odfio::SaxException&)
        {
            continue;
        }
        roundTrip(aDoc);
    }
    return 0;
}
