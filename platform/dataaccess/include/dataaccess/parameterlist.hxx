// The parameters of a statement as a container of property sets, for the parameter listeners
// of a row set and the parameter requests of an interaction handler.
#pragma once

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <comphelper/basemutex.hxx>
#include <comphelper/proparrhlp.hxx>
#include <comphelper/propertycontainer.hxx>
#include <cppo/implbase.hxx>
#include <cppo/weak.hxx>
#include <orv/Any.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>

#include <vector>

namespace dataaccess
{

namespace orv = com::tav::quor::orv;

/** A parameter as those who enter its value see it: "Name", "Type" (the qdbc DataType of the
    column it is compared with) and "Value" to fill in. */
class ParameterObject : public comphelper::OBaseMutex,
                        public cppo::OWeakObject,
                        public cppo::OBroadcastHelper,
                        public comphelper::OPropertyContainer,
                        public comphelper::OPropertyArrayUsageHelper<ParameterObject>
{
public:
    ParameterObject(rtl::OUString aName, sal_Int32 nType, orv::Any aValue)
        : cppo::OBroadcastHelper(m_aMutex),
          OPropertyContainer(static_cast<cppo::OBroadcastHelper&>(*this)),
          m_aName(std::move(aName)), m_nType(nType), m_aValue(std::move(aValue))
    {
        registerProperty(u"Name", NAME, com::tav::quor::beans::PropertyAttribute::READONLY,
                         &m_aName, orv::typeOf<rtl::OUString>());
        // The entry is checked against the type of the column the parameter is compared with.
        registerProperty(u"Type", TYPE, com::tav::quor::beans::PropertyAttribute::READONLY,
                         &m_nType, orv::typeOf<sal_Int32>());
        registerMayBeVoidProperty(u"Value", VALUE,
                                  com::tav::quor::beans::PropertyAttribute::MAYBEVOID, &m_aValue,
                                  orv::typeOf<orv::Any>());
    }
    const orv::Any& value() const { return m_aValue; }
    // Before anyone listens: a value set for a later marker of the same name.
    void takeValueIfNone(const orv::Any& rValue)
    {
        if (!m_aValue.hasValue())
            m_aValue = rValue;
    }

    orv::Any queryInterface(const orv::Type& rType) override
    {
        orv::Any aRet = OPropertyContainer::queryInterface(rType);
        return aRet.hasValue() ? aRet : OWeakObject::queryInterface(rType);
    }
    void acquire() noexcept override { OWeakObject::acquire(); }
    void release() noexcept override { OWeakObject::release(); }

    orv::Reference<com::tav::quor::beans::XPropertySetInfo> getPropertySetInfo() override
    {
        return createPropertySetInfo(getInfoHelper());
    }
    cppo::IPropertyArrayHelper& getInfoHelper() override { return *getArrayHelper(); }

protected:
    cppo::IPropertyArrayHelper* createArrayHelper() const override
    {
        orv::Sequence<com::tav::quor::beans::Property> aProps;
        describeProperties(aProps);
        return new cppo::OPropertyArrayHelper(aProps);
    }
    // The value is whatever the statement's parameter takes: every type is accepted.
    bool convertFastPropertyValue(orv::Any& rConvertedValue, orv::Any& rOldValue, sal_Int32 nHandle,
                                  const orv::Any& rValue) override
    {
        if (nHandle != VALUE)
            return OPropertyContainer::convertFastPropertyValue(rConvertedValue, rOldValue, nHandle,
                                                                rValue);
        rOldValue = m_aValue;
        rConvertedValue = rValue;
        return rConvertedValue != rOldValue;
    }

private:
    enum : sal_Int32
    {
        NAME = 1,
        VALUE = 2,
        TYPE = 3
    };
    rtl::OUString m_aName;
    sal_Int32 m_nType;
    orv::Any m_aValue;
};

class ParameterList : public cppo::WeakImplHelper<com::tav::quor::container::XIndexAccess>
{
public:
    explicit ParameterList(std::vector<rtl::Reference<ParameterObject>> aParameters)
        : m_aParameters(std::move(aParameters))
    {
    }
    sal_Int32 getCount() override { return sal_Int32(m_aParameters.size()); }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        if (nIndex < 0 || nIndex >= getCount())
            throw com::tav::quor::lang::IndexOutOfBoundsException(
                u"No parameter at " + rtl::OUString::number(nIndex), *this);
        return orv::Any(orv::Reference<com::tav::quor::beans::XPropertySet>(
            m_aParameters[size_t(nIndex)].get()));
    }
    orv::Type getElementType() override
    {
        return orv::typeOf<orv::Reference<com::tav::quor::beans::XPropertySet>>();
    }
    bool hasElements() override { return !m_aParameters.empty(); }

private:
    std::vector<rtl::Reference<ParameterObject>> m_aParameters;
};

} // namespace dataaccess
