// The catalog framework: named, indexed collections of catalog objects.

#pragma once

#include <dbcommon/apinames.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/XColumnLocate.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/util/XRefreshable.hxx>
#include <cppo/implbase.hxx>
#include <cppo/interfacecontainer.hxx>
#include <cppo/weak.hxx>
#include <osl/mutex.hxx>

#include <functional>
#include <vector>

namespace connectivity::qdbcx
{

using ObjectType = orv::Reference<beans::XPropertySet>;

using OCollectionBase =
    cppo::ImplHelper<container::XNameAccess, container::XIndexAccess, container::XEnumerationAccess,
                     container::XContainer, qdbc::XColumnLocate, util::XRefreshable,
                     qdbcxapi::XDataDescriptorFactory, qdbcxapi::XAppend, qdbcxapi::XDrop,
                     lang::XServiceInfo>;

/** A collection of catalog objects (tables, columns, keys ...) owned by a parent object.

    The collection has no count of its own: acquire and release go to the parent, which owns
    the collection and deletes it. Elements are known by name first and created on first
    access (createObject). Names compare exactly when case-sensitive, else ignoring ASCII
    case. Appending (appendObject) and dropping (dropObject) tell the container listeners. */
class OCollection : public OCollectionBase
{
public:
    virtual ~OCollection();

    // XInterface: counted by the parent
    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override;
    void release() noexcept override;

    // XElementAccess
    orv::Type getElementType() override;
    bool hasElements() override;
    // XNameAccess
    orv::Any getByName(const rtl::OUString& aName) override;
    orv::Sequence<rtl::OUString> getElementNames() override;
    bool hasByName(const rtl::OUString& aName) override;
    // XIndexAccess
    sal_Int32 getCount() override;
    orv::Any getByIndex(sal_Int32 Index) override;
    // XEnumerationAccess
    orv::Reference<container::XEnumeration> createEnumeration() override;
    // XContainer
    void
    addContainerListener(const orv::Reference<container::XContainerListener>& xListener) override;
    void removeContainerListener(
        const orv::Reference<container::XContainerListener>& xListener) override;
    // XColumnLocate: 1-based position of the name; an unknown name raises an SQL exception
    sal_Int32 findColumn(const rtl::OUString& columnName) override;
    // XRefreshable
    void refresh() override;
    void addRefreshListener(const orv::Reference<util::XRefreshListener>& l) override;
    void removeRefreshListener(const orv::Reference<util::XRefreshListener>& l) override;
    // XDataDescriptorFactory
    orv::Reference<beans::XPropertySet> createDataDescriptor() override;
    // XAppend
    void appendByDescriptor(const orv::Reference<beans::XPropertySet>& descriptor) override;
    // XDrop
    void dropByName(const rtl::OUString& elementName) override;
    void dropByIndex(sal_Int32 index) override;
    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    /** Replaces the names (the elements are created again on access). */
    void reFill(const std::vector<rtl::OUString>& rNames);
    /** Adds an element (or only its name, when xObject is empty) without telling listeners;
        a name that is already there is left alone. */
    void insertElement(const rtl::OUString& rName, const ObjectType& xObject);
    /** The element at a 0-based position, created when needed. */
    ObjectType getObject(sal_Int32 nIndex);
    /** The element of that name, or empty. */
    ObjectType getObjectByName(const rtl::OUString& rName);
    /** Renames an entry (for XRename of an element); false when the old name is unknown or the
        new one is taken. */
    bool renameObject(const rtl::OUString& rOldName, const rtl::OUString& rNewName);
    bool isCaseSensitive() const { return m_bCaseSensitive; }
    /** Drops every element, disposing the ones that are components, and tells the listeners. */
    void disposing();
    /** Forgets the elements without disposing them. */
    void clear_NoDispose();
    std::vector<rtl::OUString> getNames() const;

protected:
    OCollection(cppo::OWeakObject& rParent, bool bCaseSensitive, osl::Mutex& rMutex,
                const std::vector<rtl::OUString>& rNames, bool bUseIndexOnly = false,
                bool bUseHardRef = true);

    /** Fills the names again (XRefreshable). */
    virtual void impl_refresh() = 0;
    /** Creates the element of a known name. */
    virtual ObjectType createObject(const rtl::OUString& rName) = 0;
    /** A new, empty descriptor for appendByDescriptor; the default has none (empty). */
    virtual orv::Reference<beans::XPropertySet> createDescriptor();
    /** Creates the object in the database and answers the element to insert; the default
        answers a copy of the descriptor (cloneDescriptor). */
    virtual ObjectType appendObject(const rtl::OUString& rName,
                                    const orv::Reference<beans::XPropertySet>& xDescriptor);
    /** Drops the object in the database; the default does nothing. */
    virtual void dropObject(sal_Int32 nIndex, const rtl::OUString& rName);
    /** The name under which a descriptor is inserted: its "Name" property. */
    virtual rtl::OUString getNameForObject(const ObjectType& xObject);

    /** A copy of the descriptor made by createDescriptor, with the values of every property
        both have; empty when there is no descriptor factory. */
    ObjectType cloneDescriptor(const ObjectType& xDescriptor);

    sal_Int32 indexOf(const rtl::OUString& rName) const;
    bool namesEqual(const rtl::OUString& a, const rtl::OUString& b) const;
    [[noreturn]] void throwNoSuchElement(const rtl::OUString& rName);
    orv::Reference<orv::XInterface> self();

    cppo::OWeakObject& m_rParent;
    osl::Mutex& m_rMutex;

    /** Tells the container listeners of an element inserted (for names made elsewhere). */
    void notifyInserted(const rtl::OUString& rName, const ObjectType& xObject);

private:
    void notifyRemoved(const rtl::OUString& rName, const ObjectType& xObject);

    std::vector<rtl::OUString> m_aNames;
    std::vector<ObjectType> m_aObjects;
    cppo::OInterfaceContainerHelper m_aContainerListeners;
    cppo::OInterfaceContainerHelper m_aRefreshListeners;
    bool m_bCaseSensitive;
};

/** A collection of descriptors (the columns of a table descriptor and the like): appending
    copies the descriptor, dropping removes it, nothing exists beyond what was appended. */
class ODescriptorCollection : public OCollection
{
public:
    using Factory = std::function<orv::Reference<beans::XPropertySet>()>;
    ODescriptorCollection(cppo::OWeakObject& rParent, bool bCaseSensitive, osl::Mutex& rMutex,
                          Factory aFactory);

protected:
    void impl_refresh() override {}
    ObjectType createObject(const rtl::OUString& rName) override;
    orv::Reference<beans::XPropertySet> createDescriptor() override;

private:
    Factory m_aFactory;
};

} // namespace connectivity::qdbcx
