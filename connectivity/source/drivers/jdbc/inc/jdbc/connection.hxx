// The bridge connection over one java.sql.Connection.
#pragma once

#include <dbcommon/autoretrieving.hxx>

#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>

#include <vector>

#include <jdbc/driver.hxx>
#include <jdbc/object.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/metaconnection.hxx>

#include <com/tav/quor/beans/NamedValue.hxx>

namespace connectivity
{

/** The bridge connection over one java.sql.Connection. */
class java_sql_Connection : public OMetaConnection,
                            public java_lang_Object,
                            public OAutoRetrievingBase
{
public:
    explicit java_sql_Connection(java_sql_Driver& rDriver);
    ~java_sql_Connection() override;

    /** Loads the driver class, sets the system properties and connects; true when a Java
        connection was obtained. */
    bool open(const rtl::OUString& rURL, const orv::Sequence<beans::PropertyValue>& rInfo);
    /** What the Java driver the settings name (or, without a class, the driver manager's
        driver for the URL) says of its own properties, given the settings the Java driver
        sees; none without Java or without a driver for the URL. A named class that cannot be
        loaded raises as open does. */
    std::vector<qdbc::DriverPropertyInfo>
    javaDriverPropertyInfo(const rtl::OUString& rURL,
                           const orv::Sequence<beans::PropertyValue>& rInfo);

    /** The setting "IgnoreCurrency": no column is a currency column, whatever the driver says. */
    bool ignoresCurrency() const { return m_bIgnoreCurrency; }
    /** The text for the Java driver of a prepared or callable statement: with the setting
        "ParameterNameSubstitution", named parameters (":name") become "?"; a text that does not
        parse goes as it is. */
    rtl::OUString transformParameterNames(const rtl::OUString& rSql);

    jobject getDriverClassLoader() const { return m_aDriverClassLoader.get(); }
    orv::Reference<orv::XInterface> self() { return static_cast<qdbc::XConnection*>(this); }
    static jclass classRef();
    using java_lang_Object::getJavaObject;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
    // XConnection
    void close() override;
    orv::Reference<qdbc::XStatement> createStatement() override;
    orv::Reference<qdbc::XPreparedStatement> prepareStatement(const rtl::OUString& sql) override;
    orv::Reference<qdbc::XPreparedStatement> prepareCall(const rtl::OUString& sql) override;
    rtl::OUString nativeSQL(const rtl::OUString& sql) override;
    void setAutoCommit(bool autoCommit) override;
    bool getAutoCommit() override;
    void commit() override;
    void rollback() override;
    bool isClosed() override;
    orv::Reference<qdbc::XDatabaseMetaData> getMetaData() override;
    void setReadOnly(bool readOnly) override;
    bool isReadOnly() override;
    void setCatalog(const rtl::OUString& catalog) override;
    rtl::OUString getCatalog() override;
    void setTransactionIsolation(sal_Int32 level) override;
    sal_Int32 getTransactionIsolation() override;
    orv::Reference<container::XNameAccess> getTypeMap() override;
    void setTypeMap(const orv::Reference<container::XNameAccess>& typeMap) override;
    // XWarningsSupplier
    orv::Any getWarnings() override;
    void clearWarnings() override;

protected:
    void disposing() override;
    jclass myClass() const override { return classRef(); }
    void raiseException(JNIEnv* pEnv) override { raiseJavaException(pEnv, self()); }

private:
    /** The Java driver of the class named (from its class path, else the machine's); without
        a class name the one java.sql.DriverManager has for the URL. */
    void loadDriver(JNIEnv* pEnv, const rtl::OUString& rURL, const rtl::OUString& rClassName,
                    const rtl::OUString& rClassPath,
                    const orv::Sequence<beans::NamedValue>& rSystemProperties);
    /** A new local reference to the driver java.sql.DriverManager gives for the URL (drivers
        of the machine's class path that register themselves, or that a connection loaded);
        a Java error (no driver takes the URL) is left pending. */
    static jobject driverManagerDriver(JNIEnv* pEnv, const rtl::OUString& rURL);
    rtl::OUString driverLoadErrorMessage(const rtl::OUString& rClassName,
                                         const rtl::OUString& rClassPath) const;
    void checkOpen();

    orv::Reference<qdbc::XDriver> m_xDriver;
    JavaGlobalRef<jobject> m_aDriverClassLoader;
    JavaGlobalRef<jobject> m_aJavaDriver;
    JavaGlobalRef<jclass> m_aJavaDriverClass;
    bool m_bRegistered = false;
    bool m_bParameterSubstitution = false;
    bool m_bIgnoreCurrency = false;
};

} // namespace connectivity
