// Tables, their column containers and columns as the driver gives them, each column with the
// settings the data source keeps for it as properties of its own. The settings live with the
// data source (and so in its document), not in the database: a driver's column object never
// holds them.
#include "columnsettings.hxx"
#include "connection.hxx"

#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <dataaccess/datasource.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>
#include <com/tav/quor/qdbcx/XAlterTable.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <com/tav/quor/qdbcx/XRename.hxx>
#include <com/tav/quor/util/XRefreshable.hxx>
#include <osl/mutex.hxx>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace dataaccess
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdbcx = com::tav::quor::qdbcx;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{

// The settings a column answers beside the driver's properties, with their types.
struct ColumnSetting
{
    // Matched by exact comparison in findSetting, so "width" does not find "Width".
    const char16_t* pName;
    // A pointer to the member of ColumnDisplaySettings that holds the value. It lets one piece of
    // code read and write whichever setting was named: for "Align" the expression
    // column.*(p->pValue) is column.Align.
    orv::Any ColumnDisplaySettings::*pValue;
    orv::TypeClass eType; // VOID: a value of any type
};
// Lookup, property info, reading and writing all go by this table, so a row added here is enough
// to offer a further setting. Its type should be LONG, BOOLEAN, STRING or VOID: for another type
// typeOfSetting would report the void type and setPropertyValue would store the value unchecked.
const ColumnSetting COLUMN_SETTINGS[] = {
    {u"Width", &ColumnDisplaySettings::Width, orv::TypeClass_LONG},
    {u"Hidden", &ColumnDisplaySettings::Hidden, orv::TypeClass_BOOLEAN},
    {u"Align", &ColumnDisplaySettings::Align, orv::TypeClass_LONG},
    {u"FormatKey", &ColumnDisplaySettings::FormatKey, orv::TypeClass_LONG},
    {u"HelpText", &ColumnDisplaySettings::HelpText, orv::TypeClass_STRING},
    {u"ControlDefault", &ColumnDisplaySettings::ControlDefault, orv::TypeClass_VOID},
};

// Returns null for a name that is no setting. The result points into the constant table, so
// callers may keep it.
const ColumnSetting* findSetting(const OUString& rName)
{
    for (const ColumnSetting& r : COLUMN_SETTINGS)
        if (rName == r.pName)
            return &r;
    return nullptr;
}

orv::Type typeOfSetting(const ColumnSetting& r)
{
    switch (r.eType)
    {
    case orv::TypeClass_LONG:
        return orv::typeOf<sal_Int32>();
    case orv::TypeClass_BOOLEAN:
        return orv::typeOf<bool>();
    case orv::TypeClass_STRING:
        return orv::typeOf<OUString>();
    // ControlDefault comes here: it has no fixed type, and the empty Type says so in its property
    // description.
    default:
        return orv::Type();
    }
}

/** A wrapper answers an interface of its own only where the object it wraps has it too, so a
    caller that asks what the driver's object can do gets the driver's answer. Base has
    XServiceInfo among its interfaces. */
template <class Base> class OWrapper : public Base
{
public:
    // The class does not test xInner. It has to be a live object, since queryInterface and inner()
    // go straight to it.
    explicit OWrapper(const orv::Reference<orv::XInterface>& xInner) : m_xInner(xInner) {}

    orv::Any queryInterface(const orv::Type& rType) override
    {
        // Base knows the interfaces this wrapper implements. One it lacks stays unanswered even if
        // the driver's object has it, so a caller is not handed the bare driver's object by a
        // query.
        orv::Any aRet = Base::queryInterface(rType);
        // These three concern the wrapper as an object in its own right, its identity, its weak
        // references and its type description, so they are answered without asking the driver.
        if (!aRet.hasValue() || rType == orv::typeOf<orv::Reference<orv::XInterface>>() ||
            rType == orv::typeOf<orv::Reference<orv::XWeak>>() ||
            rType == orv::typeOf<orv::Reference<lang::XTypeProvider>>())
            return aRet;
        // The driver's answer only decides yes or no; what is returned is the wrapper's own
        // interface. If the driver's table has no XRename, for instance, a query for it gives an
        // empty Any although the wrapper class has a rename method.
        return m_xInner->queryInterface(rType).hasValue() ? aRet : orv::Any();
    }

    // Every wrapper is the driver's object by its services.
    OUString getImplementationName() override
    {
        return inner<lang::XServiceInfo>()->getImplementationName();
    }
    bool supportsService(const OUString& rName) override
    {
        return inner<lang::XServiceInfo>()->supportsService(rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return inner<lang::XServiceInfo>()->getSupportedServiceNames();
    }

protected:
    // Queries the driver's object afresh on each call and throws if the interface is missing. A
    // caller that got its interface through queryInterface has already passed that test, so
    // forwarding methods need no null check of their own.
    template <class Ifc> orv::Reference<Ifc> inner() const
    {
        return orv::Reference<Ifc>(m_xInner, orv::QUERY_THROW);
    }

    // A strong reference: the driver's object lives at least as long as its wrapper, which the
    // address keys in OWrappers depend on.
    orv::Reference<orv::XInterface> m_xInner;
};

// The wrappers a container made, by the driver's object: asked for by name or by place, an
// object is one wrapper while it is in use.
class OWrappers
{
public:
    // Returns the living wrapper of xInner, or has aMake build one and remembers it. The key is
    // the XPropertySet pointer, so lookups by name and by index meet at the same entry if the
    // driver hands out the same object for both.
    template <class Make>
    orv::Reference<beans::XPropertySet> get(const orv::Reference<beans::XPropertySet>& xInner,
                                            Make aMake)
    {
        // Held while aMake runs, so two threads asking for one object cannot both build a wrapper.
        // The mutex is not recursive: aMake must not come back to this get, and the wrap methods
        // below do no more than construct an object.
        std::lock_guard aGuard(m_aMutex);
        orv::WeakReference<beans::XPropertySet>& rKnown = m_aKnown[xInner.get()];
        // The strong reference is taken before the test, so the wrapper cannot vanish between the
        // test and the return.
        orv::Reference<beans::XPropertySet> xWrapper = rKnown.get();
        if (!xWrapper.is())
        {
            // Reached for an object seen for the first time and also when its last wrapper has
            // died. In the second case the old entry is overwritten, which also covers a new
            // driver's object that happens to have the address of an earlier one.
            xWrapper = aMake();
            rKnown = xWrapper;
        }
        return xWrapper;
    }

private:
    // Guards m_aKnown.
    std::mutex m_aMutex;
    // A wrapper holds its driver's object, so a key stands for one object while its wrapper
    // lives.
    std::map<beans::XPropertySet*, orv::WeakReference<beans::XPropertySet>> m_aKnown;
};

// Where a column's settings are kept: with the data source under the table's name, or, for the
// descriptor of a table not yet made, beside the descriptor until the table is appended.
struct SettingsPlace
{
    rtl::Reference<ODataSource> xSource;
    OUString aTable;
    // Set for a table descriptor and null for an existing table; it alone decides which of the two
    // places is used. Copies of a SettingsPlace share the pointed-to object, so the descriptor,
    // its column container and its columns all see the same pending settings.
    std::shared_ptr<ObjectDisplaySettings> pPending;

    // Returns a copy of the settings of the whole table. A change to it has no effect until it is
    // handed to set.
    ObjectDisplaySettings get() const
    {
        if (pPending)
            return *pPending;
        return xSource->getDisplaySettings(DisplayedObject::Table, aTable);
    }
    // Replaces the settings of the whole table, so callers start from get, change what they mean
    // to change and pass everything back.
    void set(const ObjectDisplaySettings& rSettings) const
    {
        if (pPending)
        {
            *pPending = rSettings;
            return;
        }
        // Stored first, announced second: whoever reads the settings on the notice finds the new
        // ones. Pending settings are not announced, as they belong to no table yet.
        xSource->setDisplaySettings(DisplayedObject::Table, aTable, rSettings);
        xSource->displaySettingsChanged(aTable);
    }
    // Removes the first entry with that name and keeps the other columns' entries.
    void forgetColumn(const OUString& rColumn) const
    {
        ObjectDisplaySettings aSettings = get();
        auto& rColumns = aSettings.Columns;
        const auto it =
            std::find_if(rColumns.begin(), rColumns.end(),
                         [&](const ColumnDisplaySettings& r) { return r.Name == rColumn; });
        // Without an entry there is nothing to write, and leaving here also spares the data source
        // a change notice.
        if (it == rColumns.end())
            return;
        rColumns.erase(it);
        set(aSettings);
    }
};

// The driver's properties of a column and the settings, the driver's first.
class OSettingsInfo : public cppo::WeakImplHelper<beans::XPropertySetInfo>
{
public:
    // xInner may be null if the driver's column gives no property info; the settings are then all
    // there is.
    explicit OSettingsInfo(const orv::Reference<beans::XPropertySetInfo>& xInner) : m_xInner(xInner)
    {
    }
    orv::Sequence<beans::Property> getProperties() override
    {
        std::vector<beans::Property> aAll;
        if (m_xInner.is())
            for (const beans::Property& r : m_xInner->getProperties())
                aAll.push_back(r);
        // A setting whose name the driver already uses is left out, so no name appears twice. A
        // driver with the three properties Name, Type and Align gives those three and then the
        // five other settings, eight in all.
        for (const ColumnSetting& r : COLUMN_SETTINGS)
            if (!driverHas(r.pName))
                aAll.push_back(setting(r));
        return orv::Sequence<beans::Property>(aAll.data(), sal_Int32(aAll.size()));
    }
    beans::Property getPropertyByName(const OUString& rName) override
    {
        // The same precedence as in getProperties: on a shared name the driver's description is
        // the one returned.
        if (driverHas(rName))
            return m_xInner->getPropertyByName(rName);
        if (const ColumnSetting* p = findSetting(rName))
            return setting(*p);
        throw beans::UnknownPropertyException(rName, *this);
    }
    bool hasPropertyByName(const OUString& rName) override
    {
        return driverHas(rName) || findSetting(rName);
    }

private:
    bool driverHas(const OUString& rName) const
    {
        return m_xInner.is() && m_xInner->hasPropertyByName(rName);
    }
    // MAYBEVOID because a setting nobody has made reads as an empty Any, whatever its declared
    // type.
    static beans::Property setting(const ColumnSetting& r)
    {
        return beans::Property(r.pName, -1, typeOfSetting(r), beans::PropertyAttribute::MAYBEVOID);
    }
    orv::Reference<beans::XPropertySetInfo> m_xInner;
};

// A driver's column that also answers the settings. Each property call first asks ownSetting who
// is responsible: a setting is read from or written to the SettingsPlace under m_aName, and
// everything else goes to the driver's column.
class OSettingsColumn
    : public OWrapper<
          cppo::WeakImplHelper<beans::XPropertySet, container::XNamed,
                               qdbcx::XDataDescriptorFactory, lang::XServiceInfo, lang::XOrvTunnel>>
{
public:
    OSettingsColumn(SettingsPlace aPlace, OUString aName,
                    const orv::Reference<beans::XPropertySet>& xInner)
        : OWrapper(xInner), m_aPlace(std::move(aPlace)), m_aName(std::move(aName)),
          m_xColumn(xInner)
    {
    }

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        // The info is built on each call around what the driver reports at that moment.
        return new OSettingsInfo(m_xColumn->getPropertySetInfo());
    }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        // Null means the driver's column answers for this name, either because it is no setting or
        // because the driver has a property of the same name.
        const ColumnSetting* p = ownSetting(rName);
        if (!p)
            return m_xColumn->setPropertyValue(rName, rValue);
        // The value is checked and brought to one form before the stored settings are touched, so
        // a rejected value changes nothing. An empty Any skips the checks for each type and clears
        // the setting.
        orv::Any aValue = rValue;
        OUString aText;
        sal_Int32 nNumber = 0;
        if (p->eType == orv::TypeClass_LONG && rValue.hasValue())
        {
            if (!(rValue >>= nNumber))
                throw lang::IllegalArgumentException(u"\"" + rName + u"\" takes a number.", *this,
                                                     1);
            // Stores the number as sal_Int32 whatever integer type it was extracted from, so that
            // the comparison with the kept value and later readers meet a single type.
            aValue <<= nNumber;
        }
        else if (p->eType == orv::TypeClass_BOOLEAN && rValue.hasValue())
        {
            // The type class is tested first because get<bool> below needs a value that really is
            // a boolean.
            if (rValue.getValueTypeClass() != orv::TypeClass_BOOLEAN)
                throw lang::IllegalArgumentException(u"\"" + rName + u"\" takes a boolean.", *this,
                                                     1);
            // A column shown is as the grid shows it: no setting, nothing changed.
            if (!rValue.get<bool>())
                aValue.clear();
        }
        else if (p->eType == orv::TypeClass_STRING && rValue.hasValue())
        {
            if (!(rValue >>= aText))
                throw lang::IllegalArgumentException(u"\"" + rName + u"\" takes a text.", *this, 1);
            // An empty text is no setting: the column shows none.
            if (aText.isEmpty())
                aValue.clear();
        }
        osl::MutexGuard aGuard(m_aMutex);
        // This is a copy of the table's settings with all its columns. One field of this column is
        // changed in it and the whole is written back.
        ObjectDisplaySettings aSettings = m_aPlace.get();
        orv::Any& rKept = aSettings.column(m_aName).*(p->pValue);
        // Setting what is already kept ends here with only the local copy touched: nothing is
        // stored and no change is announced. Setting Hidden to false on a column that has no
        // Hidden value is such a case, as false was turned into an empty Any above.
        if (rKept == aValue)
            return;
        rKept = aValue;
        m_aPlace.set(aSettings);
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        const ColumnSetting* p = ownSetting(rName);
        if (!p)
            return m_xColumn->getPropertyValue(rName);
        const ObjectDisplaySettings aSettings = m_aPlace.get();
        const ColumnDisplaySettings* pColumn = aSettings.findColumn(m_aName);
        // A column without an entry and an entry without this value read alike, as an empty Any.
        // Hidden therefore reads as empty, not as false, for a column that is shown.
        return pColumn ? (*pColumn).*(p->pValue) : orv::Any();
    }
    void addPropertyChangeListener(
        const OUString& rName,
        const orv::Reference<beans::XPropertyChangeListener>& xListener) override
    {
        // The driver's column has no property of this name, so the registration is not passed on
        // to it. The three methods that follow make the same distinction, which keeps adding and
        // removing in step.
        if (!ownSetting(rName))
            m_xColumn->addPropertyChangeListener(rName, xListener);
    }
    void removePropertyChangeListener(
        const OUString& rName,
        const orv::Reference<beans::XPropertyChangeListener>& xListener) override
    {
        if (!ownSetting(rName))
            m_xColumn->removePropertyChangeListener(rName, xListener);
    }
    void addVetoableChangeListener(
        const OUString& rName,
        const orv::Reference<beans::XVetoableChangeListener>& xListener) override
    {
        if (!ownSetting(rName))
            m_xColumn->addVetoableChangeListener(rName, xListener);
    }
    void removeVetoableChangeListener(
        const OUString& rName,
        const orv::Reference<beans::XVetoableChangeListener>& xListener) override
    {
        if (!ownSetting(rName))
            m_xColumn->removeVetoableChangeListener(rName, xListener);
    }

    OUString getName() override { return inner<container::XNamed>()->getName(); }
    void setName(const OUString& rName) override { inner<container::XNamed>()->setName(rName); }
    orv::Reference<beans::XPropertySet> createDataDescriptor() override
    {
        return inner<qdbcx::XDataDescriptorFactory>()->createDataDescriptor();
    }
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override
    {
        return inner<lang::XOrvTunnel>()->getSomething(rId);
    }

private:
    // The setting of that name where the driver's column has no property of it.
    const ColumnSetting* ownSetting(const OUString& rName)
    {
        // Looked up in the table first, so that an ordinary driver property does not cost a
        // request for the driver's property info.
        const ColumnSetting* p = findSetting(rName);
        if (!p)
            return nullptr;
        const orv::Reference<beans::XPropertySetInfo> xInfo = m_xColumn->getPropertySetInfo();
        // The driver wins on a shared name, as in OSettingsInfo. If it gives no property info at
        // all, the name counts as a setting.
        return xInfo.is() && xInfo->hasPropertyByName(rName) ? nullptr : p;
    }

    osl::Mutex m_aMutex;
    SettingsPlace m_aPlace;
    // The key of this column's entry in the table's settings, as given when the wrapper was made.
    OUString m_aName;
    orv::Reference<beans::XPropertySet> m_xColumn;
};

/** A container of the driver's objects (tables or columns) that hands each out wrapped. */
class OWrappedContainer
    : public OWrapper<cppo::WeakImplHelper<container::XNameAccess, container::XIndexAccess,
                                           container::XContainer, util::XRefreshable,
                                           qdbcx::XDataDescriptorFactory, qdbcx::XAppend,
                                           qdbcx::XDrop, lang::XServiceInfo>>
{
public:
    explicit OWrappedContainer(const orv::Reference<container::XNameAccess>& xInner)
        : OWrapper(xInner), m_xContainer(xInner)
    {
    }

    orv::Type getElementType() override { return m_xContainer->getElementType(); }
    bool hasElements() override { return m_xContainer->hasElements(); }
    orv::Any getByName(const OUString& rName) override
    {
        return wrapped(rName, m_xContainer->getByName(rName));
    }
    orv::Sequence<OUString> getElementNames() override { return m_xContainer->getElementNames(); }
    bool hasByName(const OUString& rName) override { return m_xContainer->hasByName(rName); }
    sal_Int32 getCount() override { return inner<container::XIndexAccess>()->getCount(); }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        // The wrapper needs the name, since settings are kept by name. For an index out of range
        // nameAt gives an empty name and the driver's own getByIndex decides how to respond.
        return wrapped(nameAt(nIndex), inner<container::XIndexAccess>()->getByIndex(nIndex));
    }
    void
    addContainerListener(const orv::Reference<container::XContainerListener>& xListener) override
    {
        inner<container::XContainer>()->addContainerListener(xListener);
    }
    void
    removeContainerListener(const orv::Reference<container::XContainerListener>& xListener) override
    {
        inner<container::XContainer>()->removeContainerListener(xListener);
    }
    void refresh() override { inner<util::XRefreshable>()->refresh(); }
    void addRefreshListener(const orv::Reference<util::XRefreshListener>& xListener) override
    {
        inner<util::XRefreshable>()->addRefreshListener(xListener);
    }
    void removeRefreshListener(const orv::Reference<util::XRefreshListener>& xListener) override
    {
        inner<util::XRefreshable>()->removeRefreshListener(xListener);
    }
    orv::Reference<beans::XPropertySet> createDataDescriptor() override
    {
        // The descriptor is passed on as the driver made it, with no settings of its own.
        // OSettingsTables overrides this for tables; the column container keeps it.
        return inner<qdbcx::XDataDescriptorFactory>()->createDataDescriptor();
    }
    void appendByDescriptor(const orv::Reference<beans::XPropertySet>& xDescriptor) override
    {
        inner<qdbcx::XAppend>()->appendByDescriptor(xDescriptor);
    }
    // A dropped object's settings go with it: a new one of its name starts without them.
    void dropByName(const OUString& rName) override
    {
        // The drop comes first: if the driver refuses with an exception, forget is not reached and
        // the settings stay with the object that still exists.
        inner<qdbcx::XDrop>()->dropByName(rName);
        forget(rName);
    }
    void dropByIndex(sal_Int32 nIndex) override
    {
        // The name has to be read before the drop, because afterwards the index belongs to another
        // object. With columns A, B and C, dropping index 1 removes B; asked later, index 1 would
        // be C and C's settings would be lost.
        const OUString aName = nameAt(nIndex);
        inner<qdbcx::XDrop>()->dropByIndex(nIndex);
        forget(aName);
    }

protected:
    /** The wrapper of the driver's object of that name. */
    virtual orv::Reference<beans::XPropertySet>
    wrap(const OUString& rName, const orv::Reference<beans::XPropertySet>& xObject) = 0;
    // Called after a successful drop to remove the settings kept under that name.
    virtual void forget(const OUString& rName) = 0;

    orv::Reference<container::XNameAccess> m_xContainer;

private:
    // Gives back the driver's value untouched if it is no property set or if the name is unknown,
    // as there would be nothing to file settings under. Otherwise wrap runs only if m_aWrappers
    // has no living wrapper for the object.
    orv::Any wrapped(const OUString& rName, const orv::Any& rObject)
    {
        orv::Reference<beans::XPropertySet> xObject;
        rObject >>= xObject;
        if (!xObject.is() || rName.isEmpty())
            return rObject;
        return orv::Any(m_aWrappers.get(xObject, [&] { return wrap(rName, xObject); }));
    }
    // Relies on the driver listing its names in the order of its indexes. An index that is
    // negative or past the end gives an empty string instead of an exception.
    OUString nameAt(sal_Int32 nIndex)
    {
        const orv::Sequence<OUString> aNames = m_xContainer->getElementNames();
        return nIndex >= 0 && nIndex < aNames.getLength() ? aNames[nIndex] : OUString();
    }

    OWrappers m_aWrappers;
};

// The columns of one table. The container and its columns hold copies of one SettingsPlace, so
// they work on the same stored or pending settings.
class OSettingsColumns : public OWrappedContainer
{
public:
    OSettingsColumns(SettingsPlace aPlace, const orv::Reference<container::XNameAccess>& xInner)
        : OWrappedContainer(xInner), m_aPlace(std::move(aPlace))
    {
    }

protected:
    orv::Reference<beans::XPropertySet>
    wrap(const OUString& rName, const orv::Reference<beans::XPropertySet>& xColumn) override
    {
        return new OSettingsColumn(m_aPlace, rName, xColumn);
    }
    void forget(const OUString& rName) override { m_aPlace.forgetColumn(rName); }

private:
    SettingsPlace m_aPlace;
};

// Tells a listener of the table that the wrapper (the object it knows) is going away.
class OEventForwarder : public cppo::WeakImplHelper<lang::XEventListener>
{
public:
    OEventForwarder(orv::XInterface* pSource, const orv::Reference<lang::XEventListener>& xTarget)
        : m_xSource(pSource), m_xTarget(xTarget)
    {
    }
    void disposing(const lang::EventObject& rEvent) override
    {
        // If the wrapper is already gone there is no object left to name as the source, and the
        // driver's event is passed on as it came.
        const orv::Reference<orv::XInterface> xSource(m_xSource.get());
        m_xTarget->disposing(xSource.is() ? lang::EventObject(xSource) : rEvent);
    }
    const orv::Reference<lang::XEventListener>& target() const { return m_xTarget; }

private:
    // Weak, because the table wrapper owns its forwarders through m_aForwarders; a strong
    // reference back would be a cycle that keeps both alive.
    orv::WeakReferenceHelper m_xSource;
    orv::Reference<lang::XEventListener> m_xTarget;
};

// A driver's table, or table descriptor, whose columns come wrapped. Its own properties, keys,
// indexes and changes go straight to the driver; what it adds is getColumns, the event forwarding,
// and the place and driver's object that OSettingsTables needs when a descriptor is appended.
class OSettingsTable
    : public OWrapper<
          cppo::WeakImplHelper<beans::XPropertySet, qdbcx::XColumnsSupplier, qdbcx::XKeysSupplier,
                               qdbcx::XIndexesSupplier, qdbcx::XRename, qdbcx::XAlterTable,
                               qdbcx::XDataDescriptorFactory, container::XNamed, lang::XServiceInfo,
                               lang::XComponent, lang::XOrvTunnel>>
{
public:
    OSettingsTable(SettingsPlace aPlace, const orv::Reference<beans::XPropertySet>& xInner)
        : OWrapper(xInner), m_aPlace(std::move(aPlace)), m_xTable(xInner)
    {
    }

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        return m_xTable->getPropertySetInfo();
    }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        m_xTable->setPropertyValue(rName, rValue);
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        return m_xTable->getPropertyValue(rName);
    }
    void addPropertyChangeListener(
        const OUString& rName,
        const orv::Reference<beans::XPropertyChangeListener>& xListener) override
    {
        m_xTable->addPropertyChangeListener(rName, xListener);
    }
    void removePropertyChangeListener(
        const OUString& rName,
        const orv::Reference<beans::XPropertyChangeListener>& xListener) override
    {
        m_xTable->removePropertyChangeListener(rName, xListener);
    }
    void addVetoableChangeListener(
        const OUString& rName,
        const orv::Reference<beans::XVetoableChangeListener>& xListener) override
    {
        m_xTable->addVetoableChangeListener(rName, xListener);
    }
    void removeVetoableChangeListener(
        const OUString& rName,
        const orv::Reference<beans::XVetoableChangeListener>& xListener) override
    {
        m_xTable->removeVetoableChangeListener(rName, xListener);
    }

    orv::Reference<container::XNameAccess> getColumns() override
    {
        const orv::Reference<container::XNameAccess> xColumns =
            inner<qdbcx::XColumnsSupplier>()->getColumns();
        if (!xColumns.is())
            return xColumns;
        // Each call makes a new container with its own OWrappers, so a column is one wrapper
        // within one returned container. Two containers still agree on the settings, because these
        // are read from the shared place.
        return new OSettingsColumns(m_aPlace, xColumns);
    }
    orv::Reference<container::XIndexAccess> getKeys() override
    {
        return inner<qdbcx::XKeysSupplier>()->getKeys();
    }
    orv::Reference<container::XNameAccess> getIndexes() override
    {
        return inner<qdbcx::XIndexesSupplier>()->getIndexes();
    }
    void rename(const OUString& rName) override { inner<qdbcx::XRename>()->rename(rName); }
    void alterColumnByName(const OUString& rName,
                           const orv::Reference<beans::XPropertySet>& xDescriptor) override
    {
        inner<qdbcx::XAlterTable>()->alterColumnByName(rName, xDescriptor);
    }
    void alterColumnByIndex(sal_Int32 nIndex,
                            const orv::Reference<beans::XPropertySet>& xDescriptor) override
    {
        inner<qdbcx::XAlterTable>()->alterColumnByIndex(nIndex, xDescriptor);
    }
    orv::Reference<beans::XPropertySet> createDataDescriptor() override
    {
        return inner<qdbcx::XDataDescriptorFactory>()->createDataDescriptor();
    }
    OUString getName() override { return inner<container::XNamed>()->getName(); }
    void setName(const OUString& rName) override { inner<container::XNamed>()->setName(rName); }
    void dispose() override { inner<lang::XComponent>()->dispose(); }
    void addEventListener(const orv::Reference<lang::XEventListener>& xListener) override
    {
        // The driver gets a forwarder in place of the listener, otherwise the disposing event
        // would name the driver's object, which the listener does not know. The cast picks one of
        // the several XInterface bases of this class, which would be ambiguous without it.
        const rtl::Reference<OEventForwarder> xForwarder(
            new OEventForwarder(static_cast<beans::XPropertySet*>(this), xListener));
        inner<lang::XComponent>()->addEventListener(
            orv::Reference<lang::XEventListener>(xForwarder.get()));
        osl::MutexGuard aGuard(m_aMutex);
        // Remembered because removal needs the very forwarder the driver was given, while the
        // caller can only name its own listener.
        m_aForwarders.push_back(xForwarder);
    }
    void removeEventListener(const orv::Reference<lang::XEventListener>& xListener) override
    {
        rtl::Reference<OEventForwarder> xForwarder;
        {
            osl::MutexGuard aGuard(m_aMutex);
            // Takes out one forwarder per call, so a listener added twice has to be removed twice.
            for (auto it = m_aForwarders.begin(); it != m_aForwarders.end(); ++it)
                if ((*it)->target() == xListener)
                {
                    xForwarder = *it;
                    m_aForwarders.erase(it);
                    break;
                }
        }
        // The driver is called after the mutex is released, so nothing it does in return can meet
        // a lock held here. A listener that was not added leaves xForwarder empty and the driver
        // is not called.
        if (xForwarder.is())
            inner<lang::XComponent>()->removeEventListener(
                orv::Reference<lang::XEventListener>(xForwarder.get()));
    }
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override
    {
        return inner<lang::XOrvTunnel>()->getSomething(rId);
    }

    // For appendByDescriptor, which has to give the driver the descriptor it made itself and not
    // the wrapper.
    const orv::Reference<beans::XPropertySet>& driverObject() const { return m_xTable; }
    const SettingsPlace& place() const { return m_aPlace; }

private:
    osl::Mutex m_aMutex;
    SettingsPlace m_aPlace;
    orv::Reference<beans::XPropertySet> m_xTable;
    std::vector<rtl::Reference<OEventForwarder>> m_aForwarders;
};

class OSettingsTables : public OWrappedContainer
{
public:
    OSettingsTables(const rtl::Reference<ODataSource>& xSource,
                    const orv::Reference<container::XNameAccess>& xInner)
        : OWrappedContainer(xInner), m_xSource(xSource)
    {
    }

    // The descriptor's columns keep what they are given until the table is made with them.
    orv::Reference<beans::XPropertySet> createDataDescriptor() override
    {
        const orv::Reference<beans::XPropertySet> xDescriptor =
            OWrappedContainer::createDataDescriptor();
        if (!xDescriptor.is())
            return xDescriptor;
        // A non-null pPending marks this wrapper as a descriptor. The table name stays empty,
        // since it is not used while pPending is set.
        return new OSettingsTable(
            SettingsPlace{m_xSource, OUString(), std::make_shared<ObjectDisplaySettings>()},
            xDescriptor);
    }
    void appendByDescriptor(const orv::Reference<beans::XPropertySet>& xDescriptor) override
    {
        auto* pOurs = dynamic_cast<OSettingsTable*>(xDescriptor.get());
        // A driver's bare descriptor, a foreign object, or the wrapper of an existing table
        // carries no pending settings and goes to the driver unchanged.
        if (!pOurs || !pOurs->place().pPending)
            return OWrappedContainer::appendByDescriptor(xDescriptor);
        // The new table is found by comparing the names before and after, so the settings land
        // under the name the container lists and not under one put together from the descriptor.
        // With A and B before and A, B and C after, they are stored for C.
        const orv::Sequence<OUString> aBefore = m_xContainer->getElementNames();
        // If the driver throws here, nothing has been stored and the pending settings remain with
        // the descriptor for another try.
        OWrappedContainer::appendByDescriptor(pOurs->driverObject());
        const ObjectDisplaySettings aPending = *pOurs->place().pPending;
        // No column was given a setting, so there is nothing to store or announce.
        if (aPending.isEmpty())
            return;
        for (const OUString& rName : m_xContainer->getElementNames())
            if (std::find(aBefore.begin(), aBefore.end(), rName) == aBefore.end())
                SettingsPlace{m_xSource, rName, nullptr}.set(aPending);
    }

protected:
    orv::Reference<beans::XPropertySet>
    wrap(const OUString& rName, const orv::Reference<beans::XPropertySet>& xTable) override
    {
        return new OSettingsTable(SettingsPlace{m_xSource, rName, nullptr}, xTable);
    }
    void forget(const OUString& rName) override
    {
        // Writes empty settings over the old ones, and only if there are some, so dropping a table
        // without settings causes no change notice.
        if (!m_xSource->getDisplaySettings(DisplayedObject::Table, rName).isEmpty())
            SettingsPlace{m_xSource, rName, nullptr}.set(ObjectDisplaySettings());
    }

private:
    rtl::Reference<ODataSource> m_xSource;
};

} // namespace

orv::Reference<container::XNameAccess>
tablesWithColumnSettings(const rtl::Reference<ODataSource>& xSource,
                         const orv::Reference<container::XNameAccess>& xTables)
{
    // Without a data source there is no place to keep settings, and the driver's container is
    // returned as it is. Callers must therefore not count on getting a wrapper.
    if (!xSource.is() || !xTables.is())
        return xTables;
    return new OSettingsTables(xSource, xTables);
}

orv::Reference<container::XNameAccess>
tablesWithColumnSettings(const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
                         const orv::Reference<container::XNameAccess>& xTables)
{
    // Only an OConnection can name its data source. For another implementation, or a null
    // connection, the cast gives null and the tables are returned unwrapped.
    auto* pConnection = dynamic_cast<OConnection*>(xConnection.get());
    if (!pConnection)
        return xTables;
    // A connection that returns no data source is handled by the null check in the other overload.
    return tablesWithColumnSettings(pConnection->getDataSource(), xTables);
}

} // namespace dataaccess
