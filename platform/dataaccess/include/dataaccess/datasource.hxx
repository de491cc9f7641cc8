#pragma once

// Data sources: the settings that say how to reach a database (its URL, the user, the
// driver's settings), connections made from them through the office's driver manager, and
// the database context that knows the data sources by name.

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDataSource.hxx>
#include <cppo/implbase.hxx>
#include <orv/Reference.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <osl/mutex.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>

#include <map>
#include <vector>

namespace dataaccess
{

namespace orv = com::tav::quor::orv;

struct DataSourceSettings
{
    rtl::OUString URL;
    rtl::OUString User;
    /** The password is asked for at every connection and never kept with the settings. */
    bool IsPasswordRequired = false;
    bool IsReadOnly = false;
    /** Table name patterns shown to the user ("%" all). */
    std::vector<rtl::OUString> TableFilter{rtl::OUString(u"%")};
    /** The driver's own settings ("CharSet", "Extension", ...), handed to it on connect. */
    std::vector<com::tav::quor::beans::PropertyValue> Info;
};

class ODataSource : public cppo::WeakImplHelper<com::tav::quor::qdbc::XDataSource>
{
public:
    ODataSource(const orv::Reference<orv::XComponentContext>& xContext,
                DataSourceSettings aSettings);

    const rtl::OUString& getName() const { return m_aName; }
    DataSourceSettings getSettings() const;
    void setSettings(const DataSourceSettings& rSettings);

    /** A new connection through the driver manager with the driver's settings and the given
        user (the settings' user when empty) and password. Raises the driver's SQL exception
        (server message and SQL state kept), or one with state 08001 when the settings have no
        URL or no driver accepts it. */
    orv::Reference<com::tav::quor::qdbc::XConnection>
    getConnection(const rtl::OUString& rUser, const rtl::OUString& rPassword) override;
    /** With the settings' user and no password. */
    orv::Reference<com::tav::quor::qdbc::XConnection> connect();

    void setLoginTimeout(sal_Int32 nSeconds) override;
    sal_Int32 getLoginTimeout() override;

private:
    friend class ODatabaseContext;

    orv::Reference<orv::XComponentContext> m_xContext;
    mutable osl::Mutex m_aMutex;
    rtl::OUString m_aName;
    DataSourceSettings m_aSettings;
    sal_Int32 m_nLoginTimeout = 0;
};

/** The data sources known by name. A registered name is unique; looking up an unknown one
    raises NoSuchElementException. */
class ODatabaseContext
{
public:
    explicit ODatabaseContext(const orv::Reference<orv::XComponentContext>& xContext);

    rtl::Reference<ODataSource> createDataSource(const DataSourceSettings& rSettings) const;
    /** Raises ElementExistException for a name in use, IllegalArgumentException for an empty
        name or no data source. */
    void registerObject(const rtl::OUString& rName, const rtl::Reference<ODataSource>& xSource);
    void revokeObject(const rtl::OUString& rName);
    rtl::Reference<ODataSource> getByName(const rtl::OUString& rName) const;
    bool hasByName(const rtl::OUString& rName) const;
    std::vector<rtl::OUString> getElementNames() const;

private:
    orv::Reference<orv::XComponentContext> m_xContext;
    mutable osl::Mutex m_aMutex;
    std::map<rtl::OUString, rtl::Reference<ODataSource>> m_aSources;
};

} // namespace dataaccess
