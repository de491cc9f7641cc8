// Outside bytes as the content of a spreadsheet package: reading gives a whole document or a
// SheetLoadError, never a crash, a hang on repeat counts or unbounded memory.
#include <sheetkit/sheetmodel.hxx>
#include <storagekit/zipstorage.hxx>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    auto pStorage = QotZipStorage::CreateEmpty();
    pStorage->SetMediaType(u"application/vnd.oasis.opendocument.spreadsheet");
    pStorage->OpenStreamElement(u"content.xml", QotElementMode::READWRITE)->Write(data, size);
    const std::vector<sal_uInt8> aPackage = pStorage->GetBytes();
    sheetkit::LoadLimits aLimits;
    aLimits.nMaxFilledCells = 1 << 16;
    try
    {
        sheetkit::readSpreadsheet(aPackage.data(), aPackage.size(), aLimits);
    }
    catch (const sheetkit::SheetLoadError&)
    {
        // Refusing the content is one of the two outcomes allowed.
    }
    return 0;
}
