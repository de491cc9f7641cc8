// The base of every catalog object: a property set with a name and the "new" state.

#pragma once

#include <dbcommon/apinames.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <comphelper/propertycontainer.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/propshlp.hxx>

#include <memory>

namespace connectivity::qdbcx
{

using ODescriptor_BASE =
    cppo::WeakComponentImplHelper<lang::XServiceInfo, container::XNamed, lang::XOrvTunnel>;

/** A catalog object or descriptor. A descriptor ("new": not yet in the database) has writable
    properties; an object that exists has them read-only. Derived classes register their
    properties in construct(), which their constructors call. */
class ODescriptor : public cppo::BaseMutex,
                    public ODescriptor_BASE,
                    public comphelper::OPropertyContainer
{
public:
    ODescriptor(bool bCaseSensitive, bool bNew);

    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override { ODescriptor_BASE::acquire(); }
    void release() noexcept override { ODescriptor_BASE::release(); }
    orv::Sequence<orv::Type> getTypes() override;

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;
    cppo::IPropertyArrayHelper& getInfoHelper() override;

    // XNamed
    rtl::OUString getName() override;
    void setName(const rtl::OUString& aName) override;
    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
    // XOrvTunnel
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override;
    static orv::Sequence<sal_Int8> getOrvTunnelImplementationId();

    bool isNew() const { return m_bNew; }
    /** Changing the state changes which properties are writable. */
    void setNew(bool bNew);
    static bool isNew(const orv::Reference<orv::XInterface>& xObject);
    bool isCaseSensitive() const { return m_bCaseSensitive; }

    /** Copies the columns of a columns supplier to another (appending copies of each). */
    static void copySubCollections(const orv::Reference<beans::XPropertySet>& xSource,
                                   const orv::Reference<beans::XPropertySet>& xDest);

protected:
    /** Registers "Name"; derived classes register theirs after calling this. */
    virtual void construct();
    void disposing() override;
    /** The service names of the object kind (default "com.tav.quor.qdbcx.Descriptor"). */
    virtual orv::Sequence<rtl::OUString> impl_getServiceNames();

    rtl::OUString m_Name;

private:
    std::unique_ptr<cppo::OPropertyArrayHelper> m_pArray;
    bool m_bCaseSensitive;
    bool m_bNew;
};

} // namespace connectivity::qdbcx
