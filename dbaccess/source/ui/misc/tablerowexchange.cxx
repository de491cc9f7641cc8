// Rows of the table design on the clipboard, written and read row by row.
#include <misc/tablerowexchange.hxx>

#include <basetools/stream.hxx>
#include <storagekit/exchange.hxx>

namespace dared
{

// The rows are shared with the caller through their pointers and are turned into bytes only when
// WriteObject runs, so a change made to a row before then appears in the written data.
OTableRowExchange::OTableRowExchange(std::vector<OTableRowSP> aRows) : m_aRows(std::move(aRows)) {}

void OTableRowExchange::AddSupportedFormats()
{
    if (!m_aRows.empty())
        AddFormat(QOT_FORMATSTR_ID_SBA_TABED);
}

bool OTableRowExchange::GetData(sal_uInt32 nFormat)
{
    if (nFormat != QOT_FORMATSTR_ID_SBA_TABED)
        return false;
    // The address of m_aRows comes back to WriteObject as pUserObject and is cast there to the
    // same vector type, so the two places must change together.
    return SetObject(&m_aRows, QOT_FORMATSTR_ID_SBA_TABED, nFormat);
}

bool OTableRowExchange::WriteObject(QvStream& rOStm, void* pUserObject, sal_uInt32 nUserObjectId,
                                    sal_uInt32)
{
    if (nUserObjectId != QOT_FORMATSTR_ID_SBA_TABED || !pUserObject)
        return false;
    const auto& rRows = *static_cast<const std::vector<OTableRowSP>*>(pUserObject);
    rOStm << sal_Int32(rRows.size());
    for (const OTableRowSP& pRow : rRows)
        pRow->Write(rOStm);
    return rOStm.GetError() == 0;
}

void OTableRowExchange::ObjectReleased()
{
    m_aRows.clear();
    TransferableHelper::ObjectReleased();
}

std::vector<OTableRowSP> ReadTableRows(QvStream& rStream)
{
    std::vector<OTableRowSP> aRows;
    sal_Int32 nCount = 0;
    rStream >> nCount;
    // A zero or negative count gives an empty list. If the count says 5 and the stream ends inside
    // the third row, the first two rows are returned.
    for (sal_Int32 i = 0; i < nCount && rStream.good(); ++i)
    {
        auto pRow = std::make_shared<OTableRow>();
        pRow->Read(rStream);
        // a row the bytes end inside is none
        if (!rStream.good())
            break;
        aRows.push_back(pRow);
    }
    return aRows;
}

} // namespace dared
