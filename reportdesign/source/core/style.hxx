// The report's styles: one page, frame and graphic style each, all named "Default", and the
// name-and-index containers that hold them and their families.
#pragma once

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/XMultiPropertyStates.hxx>
#include <com/tav/quor/beans/XPropertyState.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/style/XStyle.hxx>
#include <comphelper/proparrhlp.hxx>
#include <comphelper/propertycontainer.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/implbase.hxx>

#include <map>
#include <vector>

namespace reportdesign
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace style = com::tav::quor::style;

/** The mutex and broadcast helper, made before the property container that uses them. */
struct OStyleMutexHolder
{
    osl::Mutex m_aMutex;
    cppo::OBroadcastHelper m_aBHelper{m_aMutex};
};

/** A page, frame or graphic style of a report. "Size", "Width" and "Height" are three views of
    the one paper size; every other value is held by the property container. */
class OStyle : public OStyleMutexHolder,
               public cppo::WeakImplHelper<style::XStyle, beans::XMultiPropertyStates,
                                           beans::XPropertyState>,
               public comphelper::OPropertyContainer,
               public comphelper::OPropertyArrayUsageHelper<OStyle>
{
public:
    OStyle();

    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override { WeakImplHelper::acquire(); }
    void release() noexcept override { WeakImplHelper::release(); }
    orv::Sequence<orv::Type> getTypes() override;

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;

    // XStyle
    bool isUserDefined() override { return false; }
    bool isInUse() override { return true; }
    rtl::OUString getParentStyle() override { return rtl::OUString(); }
    void setParentStyle(const rtl::OUString&) override {}
    rtl::OUString getName() override;
    void setName(const rtl::OUString& rName) override;

    // XMultiPropertyStates
    orv::Sequence<beans::PropertyState>
    getPropertyStates(const orv::Sequence<rtl::OUString>& rNames) override;
    void setAllPropertiesToDefault() override {}
    void setPropertiesToDefault(const orv::Sequence<rtl::OUString>& rNames) override;
    orv::Sequence<orv::Any>
    getPropertyDefaults(const orv::Sequence<rtl::OUString>& rNames) override;

    // XPropertyState
    beans::PropertyState getPropertyState(const rtl::OUString& rName) override;
    void setPropertyToDefault(const rtl::OUString& rName) override;
    orv::Any getPropertyDefault(const rtl::OUString& rName) override;

protected:
    ~OStyle() override;
    cppo::IPropertyArrayHelper& getInfoHelper() override;
    cppo::IPropertyArrayHelper* createArrayHelper() const override;
    bool convertFastPropertyValue(orv::Any& rConverted, orv::Any& rOld, sal_Int32 nHandle,
                                  const orv::Any& rValue) override;
    void setFastPropertyValue_NoBroadcast(sal_Int32 nHandle, const orv::Any& rValue) override;
    void getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const override;
    using comphelper::OPropertyContainer::getFastPropertyValue;

private:
    awt::Size m_aSize;
};

/** Elements by unique name, also by index in insertion order; values must extract to the
    element type. */
class OStylesHelper
    : public cppo::BaseMutex,
      public cppo::WeakImplHelper<container::XNameContainer, container::XIndexAccess>
{
public:
    explicit OStylesHelper(const orv::Type& rElementType);

    orv::Type getElementType() override;
    bool hasElements() override;
    sal_Int32 getCount() override;
    orv::Any getByIndex(sal_Int32 nIndex) override;
    orv::Any getByName(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getElementNames() override;
    bool hasByName(const rtl::OUString& rName) override;
    void insertByName(const rtl::OUString& rName, const orv::Any& rElement) override;
    void replaceByName(const rtl::OUString& rName, const orv::Any& rElement) override;
    void removeByName(const rtl::OUString& rName) override;

private:
    using Map = std::map<rtl::OUString, orv::Any>;
    void checkElement(const orv::Any& rElement);
    Map::iterator findOrThrow(const rtl::OUString& rName);

    Map m_aElements;
    std::vector<Map::iterator> m_aOrder;
    orv::Type m_aType;
};

} // namespace reportdesign
