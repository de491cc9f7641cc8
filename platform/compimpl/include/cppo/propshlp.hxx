// The property set helper: properties by name and handle, bound and constrained listeners, and
// several values set as one change.
#pragma once

#include <vector>

#include <cppo/detail/base.hxx>
#include <cppo/interfacecontainer.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XFastPropertySet.hxx>
#include <com/tav/quor/beans/XMultiPropertySet.hxx>
#include <com/tav/quor/beans/XPropertiesChangeListener.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/XVetoableChangeListener.hxx>

namespace cppo
{

/** The properties of a property set, looked up by name or by handle. */
class IPropertyArrayHelper
{
public:
    virtual ~IPropertyArrayHelper();

    /** Fills the name and attributes of the property with the handle (either pointer may be null);
        false when there is no such handle. */
    virtual bool fillPropertyMembersByHandle(rtl::OUString* pPropName, sal_Int16* pAttributes,
                                             sal_Int32 nHandle) = 0;
    /** All properties, sorted by name. */
    virtual orv::Sequence<beans::Property> getProperties() = 0;
    /** Raises UnknownPropertyException for an unknown name. */
    virtual beans::Property getPropertyByName(const rtl::OUString& rName) = 0;
    virtual bool hasPropertyByName(const rtl::OUString& rName) = 0;
    /** The handle of the name, or -1. */
    virtual sal_Int32 getHandleByName(const rtl::OUString& rName) = 0;
    /** Writes the handle of each name (or -1) into pHandles and answers how many were found. */
    virtual sal_Int32 fillHandles(sal_Int32* pHandles,
                                  const orv::Sequence<rtl::OUString>& rNames) = 0;
};

/** A property array over a fixed list of properties. The list is sorted by name on
    construction whether or not the caller says it already is (bSorted is accepted for callers
    that pass it). Duplicate names or handles are refused with IllegalArgumentException. */
class OPropertyArrayHelper : public IPropertyArrayHelper
{
public:
    OPropertyArrayHelper(const beans::Property* pProps, sal_Int32 nElements, bool bSorted = true);
    explicit OPropertyArrayHelper(const orv::Sequence<beans::Property>& rProps,
                                  bool bSorted = true);

    sal_Int32 getCount() const { return static_cast<sal_Int32>(m_aProps.size()); }

    bool fillPropertyMembersByHandle(rtl::OUString* pPropName, sal_Int16* pAttributes,
                                     sal_Int32 nHandle) override;
    orv::Sequence<beans::Property> getProperties() override;
    beans::Property getPropertyByName(const rtl::OUString& rName) override;
    bool hasPropertyByName(const rtl::OUString& rName) override;
    sal_Int32 getHandleByName(const rtl::OUString& rName) override;
    sal_Int32 fillHandles(sal_Int32* pHandles, const orv::Sequence<rtl::OUString>& rNames) override;

private:
    void init();
    const beans::Property* find(const rtl::OUString& rName) const;

    std::vector<beans::Property> m_aProps;                      // by name
    std::vector<std::pair<sal_Int32, std::size_t>> m_aByHandle; // handle -> index, by handle
};

/** Property set support (XPropertySet, XMultiPropertySet, XFastPropertySet) over the broadcast
    helper of the component.

    Setting a property: look it up (unknown: UnknownPropertyException; read-only:
    PropertyVetoException), convert (convertFastPropertyValue decides whether anything changes),
    ask the vetoable listeners of constrained properties, store, then tell the listeners of bound
    properties. Listeners are called outside the mutex. The derived class answers
    queryInterface (see queryInterface below), getPropertySetInfo and the hooks. */
class OPropertySetHelper : public beans::XMultiPropertySet,
                           public beans::XFastPropertySet,
                           public beans::XPropertySet
{
public:
    explicit OPropertySetHelper(OBroadcastHelper& rBHelper);

    // XMultiPropertySet
    void setPropertyValues(const orv::Sequence<rtl::OUString>& rPropertyNames,
                           const orv::Sequence<orv::Any>& rValues) override;
    orv::Sequence<orv::Any>
    getPropertyValues(const orv::Sequence<rtl::OUString>& rPropertyNames) override;
    void addPropertiesChangeListener(
        const orv::Sequence<rtl::OUString>& rPropertyNames,
        const orv::Reference<beans::XPropertiesChangeListener>& xListener) override;
    void removePropertiesChangeListener(
        const orv::Reference<beans::XPropertiesChangeListener>& xListener) override;
    void firePropertiesChangeEvent(
        const orv::Sequence<rtl::OUString>& rPropertyNames,
        const orv::Reference<beans::XPropertiesChangeListener>& xListener) override;

    /** Reads the value of the handle into rValue; called with the mutex held. */
    virtual void getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const = 0;
    /** The properties of this object. */
    virtual IPropertyArrayHelper& getInfoHelper() = 0;
    /** Converts rValue for the handle into rConvertedValue, stores the current value in rOldValue,
        and answers whether the value would change. May raise IllegalArgumentException; called
        with the mutex held. */
    virtual bool convertFastPropertyValue(orv::Any& rConvertedValue, orv::Any& rOldValue,
                                          sal_Int32 nHandle, const orv::Any& rValue) = 0;
    /** Stores the converted value; called with the mutex held. */
    virtual void setFastPropertyValue_NoBroadcast(sal_Int32 nHandle, const orv::Any& rValue) = 0;

    // XFastPropertySet
    void setFastPropertyValue(sal_Int32 nHandle, const orv::Any& rValue) override;
    orv::Any getFastPropertyValue(sal_Int32 nHandle) override;

    // XPropertySet
    void setPropertyValue(const rtl::OUString& rPropertyName, const orv::Any& rValue) override;
    orv::Any getPropertyValue(const rtl::OUString& rPropertyName) override;
    /** An empty name adds a listener for all properties. */
    void addPropertyChangeListener(
        const rtl::OUString& rPropertyName,
        const orv::Reference<beans::XPropertyChangeListener>& xListener) override;
    void removePropertyChangeListener(
        const rtl::OUString& rPropertyName,
        const orv::Reference<beans::XPropertyChangeListener>& xListener) override;
    void addVetoableChangeListener(
        const rtl::OUString& rPropertyName,
        const orv::Reference<beans::XVetoableChangeListener>& xListener) override;
    void removeVetoableChangeListener(
        const rtl::OUString& rPropertyName,
        const orv::Reference<beans::XVetoableChangeListener>& xListener) override;

    /** Answers XPropertySet, XMultiPropertySet and XFastPropertySet; the derived class's
        queryInterface asks this next to its component base. */
    orv::Any queryInterface(const orv::Type& rType) override;
    /** XPropertySet, XMultiPropertySet, XFastPropertySet: for the derived class's getTypes. */
    orv::Sequence<orv::Type> getTypes();

    /** An info object over a copy of the array's properties. */
    static orv::Reference<beans::XPropertySetInfo>
    createPropertySetInfo(IPropertyArrayHelper& rProperties);

protected:
    ~OPropertySetHelper();

    /** Tells the listeners about changes of nCount handles: the vetoable ones when bVetoable (a
        veto propagates as PropertyVetoException), else the bound ones and the
        XPropertiesChangeListeners. Call without the mutex held. */
    void fire(const sal_Int32* pnHandles, const orv::Any* pNewValues, const orv::Any* pOldValues,
              sal_Int32 nCount, bool bVetoable);

    /** Drops the property listeners, telling them `disposing`; the derived class calls this from
        its disposing hook. */
    void disposing();

    /** The Source of events: the object's XInterface. */
    orv::Reference<orv::XInterface> getEventSource();

    OBroadcastHelper& m_rBHelper;

private:
    /** Sets several handles at once, with one veto round and one bound notification. */
    void setFastPropertyValues(sal_Int32 nCount, const sal_Int32* pnHandles,
                               const orv::Any* pValues);

    OMultiTypeInterfaceContainerHelperInt32 aBoundLC;
    OMultiTypeInterfaceContainerHelperInt32 aVetoableLC;
};

} // namespace cppo
