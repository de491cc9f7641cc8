// The formula editor's component library: the formula document, reached by its service name,
// with its properties, service information and tunnel.
#include <office/componententry.h>

#include <qmconfig.hxx>
#include <docsh.hxx>
#include <mathmodel.hxx>
#include <qmmod.hxx>
#include <symbol.hxx>

#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/propshlp.hxx>
#include <cppo/tunnel.hxx>
#include <guikit/svapp.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/XMultiPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/formula/SymbolDescriptor.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>

#include <memory>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace formula = com::tav::quor::formula;
using rtl::OUString;

namespace
{
cppo::ModuleCount g_moduleCount;

orv::Type typeOf(QmPropertyType eType)
{
    switch (eType)
    {
    case QmPropertyType::Short:
        return orv::TypeOf<sal_Int16>::get();
    case QmPropertyType::Boolean:
        return orv::TypeOf<bool>::get();
    case QmPropertyType::String:
        return orv::TypeOf<OUString>::get();
    case QmPropertyType::Bytes:
        return orv::TypeOf<orv::Sequence<sal_Int8>>::get();
    case QmPropertyType::Symbols:
        return orv::TypeOf<orv::Sequence<formula::SymbolDescriptor>>::get();
    case QmPropertyType::LibraryContainer:
        break;
    }
    return orv::TypeOf<orv::XInterface>::get();
}

cppo::OPropertyArrayHelper& propertyArray()
{
    static cppo::OPropertyArrayHelper aArray = []
    {
        std::vector<beans::Property> aProps;
        sal_Int32 nHandle = 0;
        for (const QmPropertyEntry& r : QmModel::PropertyTable())
            aProps.push_back(
                beans::Property(r.maName, nHandle++, typeOf(r.meType),
                                r.mbReadOnly ? beans::PropertyAttribute::READONLY : sal_Int16(0)));
        return cppo::OPropertyArrayHelper(aProps.data(), sal_Int32(aProps.size()));
    }();
    return aArray;
}

OUString implementationName()
{
    return QmModel::getImplementationName();
}

orv::Sequence<OUString> serviceNames()
{
    return {OUString(u"com.tav.quor.formula.FormulaProperties")};
}

// The component face of one formula document, which it owns.
class FormulaDocument : public cppo::WeakImplHelper4<beans::XPropertySet, beans::XMultiPropertySet,
                                                     lang::XServiceInfo, lang::XOrvTunnel>
{
public:
    explicit FormulaDocument(QmModule& rModule)
        : maShell(rModule.SymbolSets(), QmDocShell::CreateMode::Standard,
                  rModule.Configuration().StandardFormat()),
          maModel(maShell.GetModel())
    {
        g_moduleCount.acquire();
    }
    ~FormulaDocument() override { g_moduleCount.release(); }

    orv::Reference<beans::XPropertySetInfo> SAL_CALL getPropertySetInfo() override
    {
        return cppo::OPropertySetHelper::createPropertySetInfo(propertyArray());
    }
    void SAL_CALL setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        maModel.setPropertyValue(rName, rValue);
    }
    orv::Any SAL_CALL getPropertyValue(const OUString& rName) override
    {
        return maModel.getPropertyValue(rName);
    }
    void SAL_CALL setPropertyValues(const orv::Sequence<OUString>& rNames,
                                    const orv::Sequence<orv::Any>& rValues) override
    {
        maModel.setPropertyValues(rNames, rValues);
    }
    orv::Sequence<orv::Any>
        SAL_CALL getPropertyValues(const orv::Sequence<OUString>& rNames) override
    {
        return maModel.getPropertyValues(rNames);
    }
    // The document sends no change events.
    void SAL_CALL addPropertyChangeListener(
        const OUString&, const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void SAL_CALL removePropertyChangeListener(
        const OUString&, const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void SAL_CALL addVetoableChangeListener(
        const OUString&, const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void SAL_CALL removeVetoableChangeListener(
        const OUString&, const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void SAL_CALL
    addPropertiesChangeListener(const orv::Sequence<OUString>&,
                                const orv::Reference<beans::XPropertiesChangeListener>&) override
    {
    }
    void SAL_CALL
    removePropertiesChangeListener(const orv::Reference<beans::XPropertiesChangeListener>&) override
    {
    }
    void SAL_CALL
    firePropertiesChangeEvent(const orv::Sequence<OUString>&,
                              const orv::Reference<beans::XPropertiesChangeListener>&) override
    {
    }

    OUString SAL_CALL getImplementationName() override { return QmModel::getImplementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return QmModel::supportsService(rName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return QmModel::getSupportedServiceNames();
    }

    sal_Int64 SAL_CALL getSomething(const orv::Sequence<sal_Int8>& rId) override
    {
        return maModel.getSomething(rId);
    }

private:
    QmDocShell maShell;
    QmModel& maModel;
};

orv::Reference<orv::XInterface> CreateFormulaDocument(const orv::Reference<orv::XComponentContext>&)
{
    SolarMutexGuard aGuard;
    return static_cast<cppo::OWeakObject*>(new FormulaDocument(QmModule::Start()));
}

const cppo::ImplementationEntry aEntries[] = {
    {CreateFormulaDocument, implementationName, serviceNames, cppo::createSingleComponentFactory,
     &g_moduleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

extern "C"
{
    void component_getImplementationEnvironment(const char** ppEnvTypeName, void**)
    {
        *ppEnvTypeName = "msci";
    }

    sal_Bool component_writeInfo(void* pServiceManager, void* pRegistryKey)
    {
        return cppo::component_writeInfoHelper(pServiceManager, pRegistryKey, aEntries);
    }

    void* component_getFactory(const char* pImplName, void* pServiceManager, void* pRegistryKey)
    {
        return cppo::component_getFactoryHelper(pImplName, pServiceManager, pRegistryKey, aEntries);
    }
}
