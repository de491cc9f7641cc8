// Outside bytes as the content of a spreadsheet package: reading gives a whole document or a
// SheetLoadError, never a crash, a hang on repeat counts or unbounded memory; a document read is
// written again, and what is written reads back with the same sheets and cells.
#include <sheetkit/sheetmodel.hxx>
#include <storagekit/zipstorage.hxx>

#include <cstdio>
#include <cstdlib>

namespace
{
std::size_t filledCells(const sheetkit::DocumentData& rDoc)
{
    std::size_t n = 0;
    for (const sheetkit::SheetData& rSheet : rDoc.sheets)
        for (const auto& [nRow, rCells] : rSheet.rows)
            for (const auto& [nColumn, rCell] : rCells)
                n += rCell.kind != sheetkit::CellKind::Empty;
    return n;
}

[[noreturn]] void fail(const char* pWhat)
{
    std::fprintf(stderr, "a written document does not read back: %s\n", pWhat);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    auto pStorage = QotZipStorage::CreateEmpty();
    pStorage->SetMediaType(u"application/vnd.oasis.opendocument.spreadsheet");
    pStorage->OpenStreamElement(u"content.xml", QotElementMode::READWRITE)->Write(data, size);
    const std::vector<sal_uInt8> aPackage = pStorage->GetBytes();
    sheetkit::LoadLimits aLimits;
    aLimits.nMaxFilledCells = 1 << 16;
    std::shared_ptr<sheetkit::DocumentData> pDoc;
    try
    {
        pDoc = sheetkit::readSpreadsheet(aPackage.data(), aPackage.size(), aLimits);
    }
    catch (const sheetkit::SheetLoadError&)
    {
        // Refusing the content is one of the two outcomes allowed.
        return 0;
    }
    const std::vector<sal_uInt8> aWritten = sheetkit::writeSpreadsheet(*pDoc);
    try
    {
        auto pAgain = sheetkit::readSpreadsheet(aWritten.data(), aWritten.size(), aLimits);
        if (pAgain->sheets.size() != pDoc->sheets.size() ||
            pAgain->databaseRanges.size() != pDoc->databaseRanges.size())
            fail("other sheets or database ranges");
        if (filledCells(*pAgain) != filledCells(*pDoc))
            fail("other cells");
    }
    catch (const sheetkit::SheetLoadError& e)
    {
        fail(e.what());
    }
    return 0;
}
