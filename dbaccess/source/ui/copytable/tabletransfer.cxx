// The paste and drop helper of tables, queries and markup tables.
#include <copytable/tabletransfer.hxx>

#include <copytable/copytableservice.hxx>
#include <copytable/markupimport.hxx>

#include <misc/dbuitools.hxx>
#include <misc/moduledbu.hxx>

#include <basetools/stream.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <storagekit/exchange.hxx>
#include <uitools/transfer.hxx>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace
{
// "The data could not be copied into the data source."
constexpr sal_uInt32 STR_NO_TABLE_FORMAT = 19588;
} // namespace

// pContext is kept as a plain pointer and used when a table is copied, so it must outlive the
// helper. aShowError is called without a test for empty; finish reports through it from inside its
// catch blocks, where an empty function would throw out of the paste.
OTableTransferHelper::OTableTransferHelper(
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory,
    dataaccess::ODatabaseContext* pContext,
    std::function<void(const dbtools::SQLExceptionInfo&)> aShowError)
    : m_xFactory(xFactory), m_pContext(pContext), m_aShowError(std::move(aShowError))
{
}

dbtools::SQLExceptionInfo OTableTransferHelper::missingFormatError()
{
    return dbtools::SQLExceptionInfo(
        qdbc::SQLException(ModuleResString(STR_NO_TABLE_FORMAT), {}, u"S1000", 0, {}));
}

dbtools::SQLExceptionInfo OTableTransferHelper::failureError(const OUString& rReason)
{
    // No SQL state: the failure is none of the database's.
    return dbtools::SQLExceptionInfo(qdbc::SQLException(
        ModuleResString(STR_NO_TABLE_FORMAT) + u"\n" +
            (rReason.isEmpty() ? OUString(u"The reason was not given.") : rReason),
        {}, OUString(), 0, {}));
}

bool OTableTransferHelper::takeData(const TransferableDataHelper& rData,
                                    const orv::Reference<qdbc::XConnection>& xDestination,
                                    TransferDescriptor& rDescriptor, sal_uInt32 nOnlyFormat)
{
    // The descriptor may still hold an earlier paste. Leftover markup would win over a table taken
    // now, as copy looks at aMarkup first.
    rDescriptor = TransferDescriptor();
    // With nOnlyFormat set this does not ask the data at all, it only compares numbers; that is
    // why the markup loop tests HasFormat as well. With nOnlyFormat naming RTF, a table descriptor
    // and both HTML formats are passed over even when the data offers them.
    const auto wanted = [&](sal_uInt32 nFormat)
    { return nOnlyFormat == 0 ? rData.HasFormat(nFormat) : nFormat == nOnlyFormat; };
    if (qvx::ODataAccessObjectTransferable::canExtractObjectDescriptor(rData.GetFormats()) &&
        (wanted(QOT_FORMATSTR_ID_DBACCESS_TABLE) || wanted(QOT_FORMATSTR_ID_DBACCESS_QUERY)))
    {
        rDescriptor.aTable = qvx::ODataAccessObjectTransferable::extractObjectDescriptor(rData);
        return true;
    }
    orv::Sequence<sal_Int8> aBytes;
    for (const sal_uInt32 nFormat :
         {QOT_FORMATSTR_ID_HTML, QOT_FORMATSTR_ID_HTML_SIMPLE, QOT_FORMAT_RTF})
    {
        // A format whose bytes cannot be fetched is skipped and the next one tried.
        if (!wanted(nFormat) || !rData.HasFormat(nFormat) || !rData.GetSequence(nFormat, aBytes))
            continue;
        // Kept in memory: no temporary file is left when the copy never runs.
        rDescriptor.bHtml = nFormat != QOT_FORMAT_RTF;
        rDescriptor.aMarkup.assign(reinterpret_cast<const char*>(aBytes.getConstArray()),
                                   size_t(aBytes.getLength()));
        QvMemoryStream aStream(rDescriptor.aMarkup.data(), rDescriptor.aMarkup.size(), STREAM_READ);
        try
        {
            ODatabaseExport aCheck(rDescriptor.bHtml, xDestination, nullptr, m_xFactory, aStream);
            aCheck.setCheckOnly(true);
            // Without a destination the check cannot pass and parse is not run. The markup is
            // still taken, and the error is shown by copy later.
            rDescriptor.bError = !xDestination.is() || !aCheck.parse();
        }
        catch (const orv::Exception& e)
        {
            // Told when the paste is carried out, with its reason.
            rDescriptor.bError = true;
            // Set even when the message is empty: a filled aFailure makes copy show a reason,
            // while bError alone leads to the plain missing-format error.
            rDescriptor.aFailure = e.Message;
        }
        // The first format that delivers bytes decides. HTML that fails its check is not followed
        // by a try with RTF, and the answer is true all the same.
        return true;
    }
    return false;
}

void OTableTransferHelper::finish(const TransferDescriptor& rDescriptor,
                                  const orv::Reference<qdbc::XConnection>& xDestination,
                                  Window* pParent)
{
    if (!xDestination.is())
        return;
    // Whatever stops the copy is told: a paste or drop has no caller that would tell it.
    try
    {
        copy(rDescriptor, xDestination, pParent);
    }
    catch (const qdbc::SQLException& e)
    {
        // This handler has to precede the one for orv::Exception, which would otherwise catch SQL
        // errors too and reduce them to their message text.
        m_aShowError(dbtools::SQLExceptionInfo(e));
    }
    catch (const orv::Exception& e)
    {
        m_aShowError(failureError(e.Message));
    }
    catch (const std::exception& e)
    {
        m_aShowError(failureError(OUString::fromUtf8(e.what())));
    }
}

void OTableTransferHelper::copy(const TransferDescriptor& rDescriptor,
                                const orv::Reference<qdbc::XConnection>& xDestination,
                                Window* pParent)
{
    if (rDescriptor.aMarkup.empty())
    {
        if (!copyTable(rDescriptor.aTable, xDestination, pParent))
            m_aShowError(missingFormatError());
        return;
    }
    if (rDescriptor.bError)
        return m_aShowError(rDescriptor.aFailure ? failureError(*rDescriptor.aFailure)
                                                 : missingFormatError());
    QvMemoryStream aStream(const_cast<char*>(rDescriptor.aMarkup.data()),
                           rDescriptor.aMarkup.size(), STREAM_READ);
    // takeData only checked the markup; this parse starts again at the first byte, now with a
    // number formatter and without check-only, so it does the import.
    ODatabaseExport aImport(rDescriptor.bHtml, xDestination,
                            CreateConnectionNumberFormatter(xDestination, m_xFactory), m_xFactory,
                            aStream);
    if (!m_sAppendTableName.isEmpty() && rDescriptor.bHtml)
        aImport.setDefaultTableName(m_sAppendTableName);
    // A cancelled wizard is no failure to report; a refused table was shown by the import.
    aImport.parse();
}

bool OTableTransferHelper::copyTable(const qvx::ODataAccessDescriptor& rTable,
                                     const orv::Reference<qdbc::XConnection>& xDestination,
                                     Window* pParent)
{
    // Only an illegal argument becomes false, for which copy shows the missing-format error. Other
    // exceptions pass through to finish, which reports them with their reason.
    try
    {
        CopyTableService aCopy(m_xFactory, m_pContext);
        qvx::ODataAccessDescriptor aDestination;
        aDestination[qvx::DataAccessDescriptorProperty::Connection] <<= xDestination;
        aCopy.initialize(rTable, aDestination);
        aCopy.setErrorDisplay(m_aShowError);
        aCopy.setDestinationTableName(m_sAppendTableName);
        // An append name turns the copy into adding rows to that table; without one the definition
        // is copied together with the data.
        aCopy.setOperation(sal_Int16(m_sAppendTableName.isEmpty()
                                         ? CopyOperation::COPY_DEFINITION_AND_DATA
                                         : CopyOperation::APPEND_DATA));
        aCopy.execute(pParent);
        return true;
    }
    catch (const com::tav::quor::lang::IllegalArgumentException&)
    {
        // A command, or a descriptor without a connection, is nothing the copy takes.
        return false;
    }
}

} // namespace dared
