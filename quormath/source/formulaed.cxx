// The formula editor's component library: the XML filters of the formula package and the
// formula document, reached by its service name, with its properties, service information and
// tunnel.
#include <office/componententry.h>

#include <qmconfig.hxx>
#include <docsh.hxx>
#include <mathmodel.hxx>
#include <qmmod.hxx>
#include <symbol.hxx>
#include <xmlfilters.hxx>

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
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>

#include <memory>
#include <vector>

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
class FormulaDocument
    : public cppo::WeakImplHelper5<beans::XPropertySet, beans::XMultiPropertySet,
                                   lang::XServiceInfo, lang::XOrvTunnel, lang::XComponent>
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

    // The listeners hear that the document goes; it stays usable for those who still hold it.
    void SAL_CALL dispose() override
    {
        std::vector<orv::Reference<lang::XEventListener>> aListeners;
        aListeners.swap(maListeners);
        const lang::EventObject aEvent(static_cast<cppo::OWeakObject*>(this));
        for (const auto& x : aListeners)
            x->disposing(aEvent);
    }
    void SAL_CALL addEventListener(const orv::Reference<lang::XEventListener>& xListener) override
    {
        if (xListener.is())
            maListeners.push_back(xListener);
    }
    void SAL_CALL
    removeEventListener(const orv::Reference<lang::XEventListener>& xListener) override
    {
        for (auto it = maListeners.begin(); it != maListeners.end(); ++it)
            if (*it == xListener)
            {
                maListeners.erase(it);
                break;
            }
    }

private:
    QmDocShell maShell;
    QmModel& maModel;
    std::vector<orv::Reference<lang::XEventListener>> maListeners;
};

// The XML filters of the package, in the order the library registers them.
struct FilterRow
{
    const char16_t* pName;
    bool bImport;
    sal_uInt16 nFlags;
};
constexpr FilterRow aFilterRows[] = {
    {u"com.tav.quor.comp.Math.XMLImporter", true, 0xFFFF},
    {u"com.tav.quor.comp.Math.XMLExporter", false, 0xFFFF},
    {u"com.tav.quor.comp.Math.XMLOasisMetaImporter", true, 0x0001},
    {u"com.tav.quor.comp.Math.XMLMetaExporter", false, 0x0001},
    {u"com.tav.quor.comp.Math.XMLOasisMetaExporter", false, 0x8001},
    {u"com.tav.quor.comp.Math.XMLOasisSettingsImporter", true, 0x0040},
    {u"com.tav.quor.comp.Math.XMLSettingsExporter", false, 0x0040},
    {u"com.tav.quor.comp.Math.XMLOasisSettingsExporter", false, 0x8040},
    {u"com.tav.quor.comp.Math.XMLContentExporter", false, 0x8010},
};

template <int N> OUString filterName()
{
    return OUString(aFilterRows[N].pName);
}
template <int N> orv::Sequence<OUString> filterServices()
{
    return {OUString(aFilterRows[N].bImport ? u"com.tav.quor.xml.XMLImportFilter"
                                            : u"com.tav.quor.xml.XMLExportFilter")};
}
template <int N>
orv::Reference<orv::XInterface> createFilter(const orv::Reference<orv::XComponentContext>&)
{
    const FilterRow& r = aFilterRows[N];
    return r.bImport ? QmCreateXMLImport(OUString(r.pName), r.nFlags)
                     : QmCreateXMLExport(OUString(r.pName), r.nFlags);
}
#define QM_FILTER_ENTRY(N)                                                                         \
    {                                                                                              \
        createFilter<N>, filterName<N>, filterServices<N>, cppo::createSingleComponentFactory,     \
            &g_moduleCount, 0                                                                      \
    }

orv::Reference<orv::XInterface> CreateFormulaDocument(const orv::Reference<orv::XComponentContext>&)
{
    SolarMutexGuard aGuard;
    return static_cast<cppo::OWeakObject*>(new FormulaDocument(QmModule::Start()));
}

const cppo::ImplementationEntry aEntries[] = {
    QM_FILTER_ENTRY(0),
    QM_FILTER_ENTRY(1),
    QM_FILTER_ENTRY(2),
    QM_FILTER_ENTRY(3),
    QM_FILTER_ENTRY(4),
    QM_FILTER_ENTRY(5),
    QM_FILTER_ENTRY(6),
    QM_FILTER_ENTRY(7),
    QM_FILTER_ENTRY(8),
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
