// Tables, queries and HTML or RTF tables pasted or dropped onto a data source's tables: the
// markup is checked when it is taken and kept in memory, and the copy runs later through the
// copy-table service or the table import, which show the copy-table wizard.

#pragma once

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>
#include <shapekit/dbaexchange.hxx>

#include <functional>
#include <optional>
#include <string>

class TransferableDataHelper;
class Window;

namespace dataaccess
{
class ODatabaseContext;
}

namespace dared
{

/** One paste or drop waiting to be copied. */
struct TransferDescriptor
{
    qvx::ODataAccessDescriptor aTable; ///< a table or query, when the data carried one
    std::string aMarkup;               ///< else HTML or RTF
    bool bHtml = false;
    bool bError = false; ///< the markup did not pass the check when it was taken
    /// why the check failed, when it failed for no fault of the markup
    std::optional<rtl::OUString> aFailure;
    bool empty() const { return aTable.empty() && aMarkup.empty(); }
};

class OTableTransferHelper
{
public:
    OTableTransferHelper(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory,
        dataaccess::ODatabaseContext* pContext,
        std::function<void(const dbtools::SQLExceptionInfo&)> aShowError);

    /** Not empty: pasted tables are appended to that table and markup proposes its name. */
    void setAppendTableName(const rtl::OUString& rName) { m_sAppendTableName = rName; }

    /** Takes a table or query descriptor, else HTML (full before simple) or RTF, of the data;
        markup is checked against xDestination now. With nOnlyFormat only that format is
        taken. False when the data offers none. */
    bool
    takeData(const TransferableDataHelper& rData,
             const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xDestination,
             TransferDescriptor& rDescriptor, sal_uInt32 nOnlyFormat = 0);
    /** Copies what was taken into xDestination through the wizard over pParent. Data that
        cannot be copied (a command, markup that failed its check) is reported as such, and so
        is every failure of the copy, with its reason; nothing is thrown. */
    void
    finish(const TransferDescriptor& rDescriptor,
           const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xDestination,
           Window* pParent);
    /** The error shown for data that cannot become a table. */
    static dbtools::SQLExceptionInfo missingFormatError();
    /** The error shown for a copy that failed for no SQL reason: that error's text, then the
        reason. */
    static dbtools::SQLExceptionInfo failureError(const rtl::OUString& rReason);

private:
    void copy(const TransferDescriptor& rDescriptor,
              const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xDestination,
              Window* pParent);
    bool
    copyTable(const qvx::ODataAccessDescriptor& rTable,
              const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xDestination,
              Window* pParent);

    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xFactory;
    dataaccess::ODatabaseContext* m_pContext;
    std::function<void(const dbtools::SQLExceptionInfo&)> m_aShowError;
    rtl::OUString m_sAppendTableName;
};

} // namespace dared
