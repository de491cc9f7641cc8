// The clipboard and drag object of a table, query or rows of the data source browser, with its
// exporters.
#include <browser/dbexchange.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <storagekit/exchange.hxx>

#include <utility>

namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
using qvx::DataAccessDescriptorProperty;
using rtl::OUString;

namespace dared
{

ODataClipboard::ODataClipboard(const orv::Reference<beans::XPropertySet>& xRowSet,
                               const orv::Sequence<orv::Any>& rSelection,
                               const orv::Reference<qdbc::XResultSet>& xCursor)
    : ImplInheritanceHelper(xRowSet)
{
    // Handing ourselves to a listener must not end us half-built.
    osl_atomic_increment(&m_refCount);
    // This constructor makes no exporters, so AddSupportedFormats adds just the base class's
    // formats for rows.
    qvx::ODataAccessDescriptor& rDescriptor = getDescriptor();
    orv::Reference<qdbc::XConnection> xConnection;
    // Read through a const view, so that looking up the connection cannot change the descriptor.
    std::as_const(rDescriptor)[DataAccessDescriptorProperty::Connection] >>= xConnection;
    listenTo(xConnection, true);
    listenTo(xCursor, true);
    rDescriptor[DataAccessDescriptorProperty::Selection] <<= rSelection;
    // The selection holds row numbers and not bookmarks, and a reader has to be told which of the
    // two it gets.
    rDescriptor[DataAccessDescriptorProperty::BookmarkSelection] <<= false;
    rDescriptor[DataAccessDescriptorProperty::Cursor] <<= xCursor;
    // A plain decrement, not a release: a release that brought the count to zero would delete the
    // object before its creator holds it.
    osl_atomic_decrement(&m_refCount);
}

ODataClipboard::ODataClipboard(const OUString& rDataSource, sal_Int32 nCommandType,
                               const OUString& rCommand,
                               const orv::Reference<qdbc::XConnection>& xConnection,
                               const rtl::Reference<dataaccess::ODataSource>& xDataSource)
    : ImplInheritanceHelper(rDataSource, OUString(), nCommandType, rCommand, xConnection)
{
    // The same guard as in the other constructor: listenTo makes a temporary reference to this
    // object, whose release must not bring the count to zero.
    osl_atomic_increment(&m_refCount);
    listenTo(xConnection, true);
    m_pHtml = new OHTMLImportExport(getDescriptor(), xDataSource);
    // The vector holds the counted reference and m_pHtml is just a plain pointer to the same
    // object, so the two must be set and dropped together.
    m_aEventListeners.emplace_back(m_pHtml);
    m_pRtf = new ORTFImportExport(getDescriptor(), xDataSource);
    m_aEventListeners.emplace_back(m_pRtf);
    osl_atomic_decrement(&m_refCount);
}

ODataClipboard::~ODataClipboard()
{
    m_aEventListeners.clear();
}

void ODataClipboard::listenTo(const orv::Reference<orv::XInterface>& xObject, bool bListen)
{
    orv::Reference<lang::XComponent> xComponent(xObject, orv::QUERY);
    // A null object ends here as well, since the query on it yields nothing; callers can therefore
    // pass a missing connection or cursor.
    if (!xComponent.is())
        return;
    orv::Reference<lang::XEventListener> xMe(static_cast<lang::XEventListener*>(this));
    if (bListen)
        xComponent->addEventListener(xMe);
    else
        xComponent->removeEventListener(xMe);
}

void ODataClipboard::stopListening()
{
    // Finds the broadcasters through the descriptor, which is the one place they are kept, so it
    // has to run before the descriptor is cleared.
    const qvx::ODataAccessDescriptor& rDescriptor = getDescriptor();
    orv::Reference<orv::XInterface> xObject;
    if (rDescriptor.has(DataAccessDescriptorProperty::Connection) &&
        (rDescriptor[DataAccessDescriptorProperty::Connection] >>= xObject))
        listenTo(xObject, false);
    xObject.clear();
    if (rDescriptor.has(DataAccessDescriptorProperty::Cursor) &&
        (rDescriptor[DataAccessDescriptorProperty::Cursor] >>= xObject))
        listenTo(xObject, false);
}

void ODataClipboard::dropExporters()
{
    // The plain pointers go first, because clearing the vector may delete the exporters they point
    // to.
    m_pHtml = nullptr;
    m_pRtf = nullptr;
    m_aEventListeners.clear();
}

void ODataClipboard::AddSupportedFormats()
{
    // The pointers decide what is offered: an object made from a row set, or one whose exporters
    // were dropped, adds none of these formats.
    if (m_pRtf)
        AddFormat(QOT_FORMAT_RTF);
    if (m_pHtml)
    {
        AddFormat(QOT_FORMATSTR_ID_HTML);
        AddFormat(QOT_FORMATSTR_ID_HTML_SIMPLE);
    }
    ODataAccessObjectTransferable::AddSupportedFormats();
}

bool ODataClipboard::GetData(sal_uInt32 nFormat)
{
    ODatabaseImportExport* pExporter = nullptr;
    switch (nFormat)
    {
    case QOT_FORMAT_RTF:
        pExporter = m_pRtf;
        break;
    case QOT_FORMATSTR_ID_HTML:
    case QOT_FORMATSTR_ID_HTML_SIMPLE:
        pExporter = m_pHtml;
        break;
    default:
        return ODataAccessObjectTransferable::GetData(nFormat);
    }
    // The format may still be asked for after dropExporters; the request then fails instead of
    // reaching a deleted exporter.
    if (!pExporter)
        return false;
    // Nothing is rendered before this point. The exporter is set up from the descriptor at each
    // request, and SetObject then leads to WriteObject, which gets the exporter as its user object
    // and the format as its id.
    pExporter->initialize(getDescriptor());
    return SetObject(pExporter, nFormat, nFormat);
}

bool ODataClipboard::WriteObject(QvStream& rOStm, void* pUserObject, sal_uInt32 nUserObjectId,
                                 sal_uInt32)
{
    // The cast below relies on this test: GetData passes an exporter under these three ids, and an
    // object under another id could be of a different type.
    if (!pUserObject ||
        (nUserObjectId != QOT_FORMAT_RTF && nUserObjectId != QOT_FORMATSTR_ID_HTML &&
         nUserObjectId != QOT_FORMATSTR_ID_HTML_SIMPLE))
        return false;
    auto* pExporter = static_cast<ODatabaseImportExport*>(pUserObject);
    // The stream is lent for this one call. It is taken back after writing because the exporter
    // outlives it and serves later requests.
    pExporter->setStream(&rOStm);
    const bool bWritten = pExporter->Write();
    pExporter->setStream(nullptr);
    return bWritten;
}

void ODataClipboard::disposing(const lang::EventObject&)
{
    // Whoever went away (connection, cursor), the data described is gone.
    stopListening();
    ClearFormats();
    getDescriptor().clear();
    dropExporters();
}

void ODataClipboard::ObjectReleased()
{
    // Unlike disposing, this leaves the descriptor filled, as the data described still exists;
    // what ends is the listening and the hold on the exporters.
    dropExporters();
    stopListening();
    ODataAccessObjectTransferable::ObjectReleased();
}

} // namespace dared
