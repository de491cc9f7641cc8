// Whole packages through the XML services, for callers that need no per-stream control.

#include <odfio/package.hxx>
#include <odfio/services.hxx>

#include <storagekit/zipstorage.hxx>

namespace odfio
{
namespace
{

// Reads a whole package into one PresentationDocument and writes one back, stream by stream. The
// package's media type carries the choice between drawing and presentation in both directions.
// Each run hands a single info property set to its importers or exporters, so it is shared by all
// the streams. Failures to open the package or parse a stream come out as PackageReadError, and an
// exporter that fails raises a runtime_error.
rtl::OUString u(const char* p)
{
    return rtl::OUString::createFromAscii(p);
}

// A stream found under neither name is skipped without an error and leaves rDoc as it was. A null
// pOldName means there is no second name to try.
void readStream(const QotZipStorage& rStorage, const char* pName, const char* pOldName,
                StreamKind eKind, PresentationDocument& rDoc, InfoPropertySet& rInfo)
{
    rtl::OUString aName = u(pName);
    if (!rStorage.IsStreamElement(aName))
    {
        if (!pOldName || !rStorage.IsStreamElement(u(pOldName)))
            return;
        aName = u(pOldName);
    }
    auto& rMutable = const_cast<QotZipStorage&>(rStorage);
    const QotZipStream* pStream = rMutable.OpenStreamElement(aName, QotElementMode::READ);
    auto pImport = CreateImportService(eKind, rDoc.bDrawing, &rInfo);
    pImport->setTargetDocument(rDoc);
    SaxParser aParser;
    // The parser is given a bare pointer, so pImport must stay alive until parsing has ended.
    aParser.setDocumentHandler(pImport.get());
    const auto& rData = pStream->GetData();
    try
    {
        aParser.parseStream(rData.data(), rData.size(), pName);
    }
    catch (const SaxParseException& e)
    {
        throw PackageReadError(std::string(pName) + " (" + std::to_string(e.GetLineNumber()) + "," +
                               std::to_string(e.GetColumnNumber()) + "): " + e.what());
    }
    catch (const SaxException& e)
    {
        throw PackageReadError(std::string(pName) + ": " + e.what());
    }
}

} // namespace

PresentationDocument ReadPackage(const QotZipStorage& rStorage)
{
    const rtl::OUString& rType = rStorage.GetMediaType();
    PresentationDocument aDoc;
    // The kind has to be settled before the first readStream, which passes bDrawing on when it
    // creates the importer. Any other media type is refused before a stream is opened.
    if (rType == u(DRAWING_MEDIA_TYPE))
        aDoc.bDrawing = true;
    else if (rType != u(PRESENTATION_MEDIA_TYPE))
        throw PackageReadError("not a presentation or drawing package (media type '" +
                               std::string(rType.toUtf8().getStr()) + "')");
    InfoPropertySet aInfo = InfoPropertySet::ForImport();
    readStream(rStorage, "meta.xml", "Meta.xml", StreamKind::Meta, aDoc, aInfo);
    readStream(rStorage, "settings.xml", nullptr, StreamKind::Settings, aDoc, aInfo);
    readStream(rStorage, "styles.xml", nullptr, StreamKind::Styles, aDoc, aInfo);
    readStream(rStorage, "content.xml", "Content.xml", StreamKind::Content, aDoc, aInfo);
    return aDoc;
}

QotZipLimits DefaultPackageLimits()
{
    QotZipLimits aLimits;
    // The shifts give 268435456 bytes (256 MiB) for an entry and 1073741824 (1 GiB) in total. The
    // cast before the shift keeps larger values, such as 4 << 30, from overflowing an int.
    aLimits.nMaxEntrySize = sal_uInt64(256) << 20;
    aLimits.nMaxTotalSize = sal_uInt64(1) << 30;
    return aLimits;
}

PresentationDocument ReadPackage(const void* pData, std::size_t nSize, const QotZipLimits& rLimits)
{
    std::unique_ptr<QotZipStorage> pStorage;
    try
    {
        pStorage = QotZipStorage::CreateFromBytes(pData, nSize, QotElementMode::READ, rLimits);
    }
    catch (const QotPackageError& e)
    {
        throw PackageReadError(std::string("damaged package: ") + e.what());
    }
    // Outside the try, so an error from reading the streams keeps its own message and is not
    // reported as a damaged package.
    return ReadPackage(*pStorage);
}

void WritePackage(const PresentationDocument& rDoc, QotZipStorage& rStorage, bool bPrettyPrint)
{
    rStorage.SetMediaType(u(rDoc.bDrawing ? DRAWING_MEDIA_TYPE : PRESENTATION_MEDIA_TYPE));
    InfoPropertySet aInfo = InfoPropertySet::ForExport();
    static constexpr std::pair<const char*, StreamKind> STREAMS[] = {
        {"styles.xml", StreamKind::Styles},
        {"content.xml", StreamKind::Content},
        {"settings.xml", StreamKind::Settings},
        {"meta.xml", StreamKind::Meta},
    };
    for (const auto& [pName, eKind] : STREAMS)
    {
        auto pExport = CreateExportService(eKind, rDoc.bDrawing, &aInfo);
        pExport->setSourceDocument(rDoc);
        SaxWriter aWriter(bPrettyPrint);
        // The stream is built in memory first and the storage entry is opened only once that
        // succeeded. A failure leaves this entry untouched, though the ones before it in the list
        // are already written.
        if (!pExport->filter(aWriter))
            throw std::runtime_error(std::string("cannot write ") + pName);
        QotZipStream* pStream = rStorage.OpenStreamElement(u(pName), QotElementMode::READWRITE |
                                                                         QotElementMode::TRUNCATE);
        const std::string& rOut = aWriter.GetOutput();
        pStream->Write(rOut.data(), rOut.size());
        pStream->SetMediaType(u("text/xml"));
    }
}

} // namespace odfio
