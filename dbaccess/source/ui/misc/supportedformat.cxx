// Which clipboard formats a table or query target takes.
#include <misc/supportedformat.hxx>

#include <shapekit/dbaexchange.hxx>
#include <storagekit/exchange.hxx>

#include <algorithm>

namespace dared
{

// Decides from the kind of target and the drop flag whether one clipboard format is acceptable.
// findSupportedFormat applies that test along a list and stops at the first hit, so the order of
// the list is the order of preference.
bool SupportedTransferFormat::operator()(sal_uInt32 nFormat) const
{
    switch (eType)
    {
    case TransferElementType::Table:
        switch (nFormat)
        {
        case QOT_FORMAT_RTF:
        case QOT_FORMATSTR_ID_HTML:
        case QOT_FORMATSTR_ID_HTML_SIMPLE:
        case QOT_FORMATSTR_ID_DBACCESS_TABLE:
            return true;
        case QOT_FORMATSTR_ID_DBACCESS_QUERY:
        case QOT_FORMATSTR_ID_DBACCESS_COMMAND:
            // A query target ignores bQueryDrop; for a table the flag rules out exactly these two
            // descriptors.
            return !bQueryDrop;
        default:
            return false;
        }
    case TransferElementType::Query:
        return nFormat == QOT_FORMATSTR_ID_DBACCESS_QUERY ||
               nFormat == QOT_FORMATSTR_ID_DBACCESS_COMMAND;
    }
    return false;
}

std::optional<sal_uInt32> findSupportedFormat(const std::vector<sal_uInt32>& rFormats,
                                              const SupportedTransferFormat& rTest)
{
    const auto it = std::find_if(rFormats.begin(), rFormats.end(), rTest);
    if (it == rFormats.end())
        return std::nullopt;
    return *it;
}

} // namespace dared
