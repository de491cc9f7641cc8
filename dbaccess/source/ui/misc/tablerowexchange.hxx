// Rows of the table design on the clipboard: the table-row format, written row by row when a
// reader asks for it.

#pragma once

#include <misc/tablerow.hxx>

#include <uitools/transfer.hxx>

#include <vector>

namespace dared
{

class OTableRowExchange : public TransferableHelper
{
public:
    explicit OTableRowExchange(std::vector<OTableRowSP> aRows);

protected:
    void AddSupportedFormats() override;
    bool GetData(sal_uInt32 nFormat) override;
    /** The count of rows, then each row in the list's order (OTableRow::Write). */
    bool WriteObject(QvStream& rOStm, void* pUserObject, sal_uInt32 nUserObjectId,
                     sal_uInt32 nFormat) override;
    void ObjectReleased() override;

private:
    std::vector<OTableRowSP> m_aRows;
};

/** Reads rows that an OTableRowExchange wrote: the count, then that many rows, as far as the
    stream holds them. */
std::vector<OTableRowSP> ReadTableRows(QvStream& rStream);

} // namespace dared
