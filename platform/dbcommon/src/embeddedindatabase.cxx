// Whether an object belongs to a database document, and the connection it works over there.
#include <dbcommon/dbtools.hxx>

#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/qdb/XDocumentDataSource.hxx>
#include <com/tav/quor/qdb/XOfficeDatabaseDocument.hxx>
#include <cppo/exception.hxx>

#include <set>

namespace dbtools
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace qdb = com::tav::quor::qdb;

namespace
{
orv::Reference<qdbc::XConnection> activeConnectionOf(const orv::Reference<orv::XInterface>& xObject)
{
    const orv::Reference<beans::XPropertySet> xProperties(xObject, orv::QUERY);
    if (!xProperties.is())
        return {};
    const orv::Reference<beans::XPropertySetInfo> xInfo = xProperties->getPropertySetInfo();
    if (xInfo.is() && !xInfo->hasPropertyByName(u"ActiveConnection"))
        return {};
    return orv::Reference<qdbc::XConnection>(xProperties->getPropertyValue(u"ActiveConnection"),
                                             orv::QUERY);
}

bool hasDatabaseDocument(const orv::Reference<qdbc::XConnection>& xConnection)
{
    const orv::Reference<qdb::XDocumentDataSource> xSource(getDataSource(xConnection), orv::QUERY);
    return xSource.is() && xSource->getDatabaseDocument().is();
}
} // namespace

bool isEmbeddedInDatabase(const orv::Reference<orv::XInterface>& xComponent,
                          orv::Reference<qdbc::XConnection>& rConnection)
{
    // A parent chain that comes back to an object it passed ends the walk.
    std::set<const orv::XInterface*> aSeen;
    for (orv::Reference<orv::XInterface> xObject = xComponent;
         xObject.is() && aSeen.insert(xObject.get()).second;)
    {
        try
        {
            if (const orv::Reference<qdbc::XConnection> xConnection = activeConnectionOf(xObject);
                xConnection.is() && hasDatabaseDocument(xConnection))
            {
                rConnection = xConnection;
                return true;
            }
            if (orv::Reference<qdb::XOfficeDatabaseDocument>(xObject, orv::QUERY).is())
                return true;
            const orv::Reference<container::XChild> xChild(xObject, orv::QUERY);
            xObject = xChild.is() ? xChild->getParent() : nullptr;
        }
        catch (const orv::Exception&)
        {
            // An object that cannot say where it lies belongs to no document that it can tell.
            cppo::logDroppedException();
            return false;
        }
    }
    return false;
}

} // namespace dbtools
