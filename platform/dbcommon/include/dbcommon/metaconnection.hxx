// The bases the drivers' connections and their sub-objects share.

#pragma once

#include <dbcommon/apinames.hxx>
#include <dbcommon/propertymap.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XWarningsSupplier.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <orv/WeakReference.hxx>
#include <rtl/textenc.h>

#include <vector>

namespace connectivity
{

using OMetaConnection_BASE =
    cppo::WeakComponentImplHelper<qdbc::XConnection, qdbc::XWarningsSupplier, lang::XServiceInfo,
                                  lang::XOrvTunnel>;

/** What every driver connection holds: the connection mutex, URL, text encoding, the
    statements it created (disposed with it), its metadata (weakly) and the info properties it
    was opened with. */
class OMetaConnection : public cppo::BaseMutex, public OMetaConnection_BASE
{
public:
    OMetaConnection();

    osl::Mutex& getConnectionMutex() const { return m_aMutex; }

    const rtl::OUString& getURL() const { return m_sURL; }
    void setURL(const rtl::OUString& rURL) { m_sURL = rURL; }
    /** 0 (RTL_TEXTENCODING_DONTKNOW) until the connection sets it. */
    rtl_TextEncoding getTextEncoding() const { return m_nTextEncoding; }
    void setTextEncoding(rtl_TextEncoding n) { m_nTextEncoding = n; }
    const orv::Sequence<beans::PropertyValue>& getConnectionInfo() const
    {
        return m_aConnectionInfo;
    }
    void setConnectionInfo(const orv::Sequence<beans::PropertyValue>& r) { m_aConnectionInfo = r; }
    const SharedResources& getResources() const { return m_aResources; }
    static dbtools::OPropertyMap& getPropMap();

    /** Registers a statement so that it is disposed with the connection. */
    void addStatement(const orv::Reference<orv::XInterface>& xStatement);

    /** Raises the generic SQL exception with the shared text of nResId. */
    [[noreturn]] void throwGenericSQLException(sal_uInt32 nResId,
                                               const orv::Reference<orv::XInterface>& xContext);

    // XOrvTunnel: the address of this object for the meta connection's id, else 0.
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override;
    static orv::Sequence<sal_Int8> getOrvTunnelImplementationId();

protected:
    /** Disposes the statements that are still alive and forgets the metadata. */
    void disposing() override;

    std::vector<orv::WeakReferenceHelper> m_aStatements;
    orv::WeakReference<qdbc::XDatabaseMetaData> m_xMetaData;
    orv::Sequence<beans::PropertyValue> m_aConnectionInfo;
    rtl::OUString m_sURL;
    rtl_TextEncoding m_nTextEncoding = RTL_TEXTENCODING_DONTKNOW;
    SharedResources m_aResources;
};

/** Holds a counted reference to the parent (the driver for a connection, the connection for a
    statement) from construction until dispose_ChildImpl, which the derived class calls at the
    end of its disposing. */
template <class Derived, class WeakBase> class OSubComponent
{
protected:
    orv::Reference<orv::XInterface> m_xParent;
    Derived* m_pDerivedImplementation;

public:
    OSubComponent(const orv::Reference<orv::XInterface>& xParent, Derived* pDerived)
        : m_xParent(xParent), m_pDerivedImplementation(pDerived)
    {
    }

protected:
    void dispose_ChildImpl()
    {
        // Clear outside the object's own mutex: the parent may go now.
        orv::Reference<orv::XInterface> xParent;
        std::swap(xParent, m_xParent);
    }

    /** The child release: the last release disposes the object while the parent still lives,
        then the component base's release runs. */
    void relase_ChildImpl() { m_pDerivedImplementation->WeakBase::release(); }
};

/** The IANA names of character sets and their text encodings. */
class OCharsetMap
{
public:
    struct CharsetEntry
    {
        rtl_TextEncoding eEncoding;
        const char* pIanaName;
        rtl_TextEncoding getEncoding() const { return eEncoding; }
        rtl::OUString getIanaName() const { return rtl::OUString::createFromAscii(pIanaName); }
    };
    using CharsetIterator = std::vector<CharsetEntry>::const_iterator;

    OCharsetMap();
    CharsetIterator begin() const { return m_aEntries.begin(); }
    CharsetIterator end() const { return m_aEntries.end(); }
    CharsetIterator find(rtl_TextEncoding eEncoding) const;
    /** By IANA name, ignoring ASCII case; end() when unknown. */
    CharsetIterator find(const rtl::OUString& rIanaName) const;

private:
    std::vector<CharsetEntry> m_aEntries;
};

} // namespace connectivity

namespace dbtools
{
using connectivity::OCharsetMap;
}
