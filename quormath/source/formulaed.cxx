// The formula editor's component library: the XML filters of the formula package and the
// formula document, reached by its service name through its model.
#include <office/componentlibrary.hxx>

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
// Lists the library's components in one table that pairs each implementation name with its
// services and the function that creates it. The nine filter entries are stamped out from
// aFilterRows by templates on the row number, while the tenth entry builds a formula document with
// its shell and model. All ten share this module count.
cppo::ModuleCount g_moduleCount;

// Name and services come from QmModel itself, so the table cannot drift from what the model class
// declares.
OUString implementationName()
{
    return QmModel::ImplementationName();
}

orv::Sequence<OUString> serviceNames()
{
    return QmModel::ServiceNames();
}

// The XML filters of the package, in the order the library registers them.
struct FilterRow
{
    const char16_t* pName;
    // Picks both the announced service and the create function, so the two always agree for a row.
    bool bImport;
    sal_uInt16 nFlags;
};
// The position of a row is the N of its QM_FILTER_ENTRY: entry 4 creates XMLOasisMetaExporter with
// flags 0x8001. A new row also needs its own entry in aEntries.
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

// The table stores plain function pointers that receive no row number, so N is fixed at compile
// time and each row gets functions of its own.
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

// A new formula document: the model owns its document shell, which starts with the module's
// standard format (the first document starts the module).
orv::Reference<orv::XInterface> CreateFormulaDocument(const orv::Reference<orv::XComponentContext>&)
{
    // Held until the function returns, so starting the module, building the shell and linking it
    // to the model happen under one lock.
    SolarMutexGuard aGuard;
    // Must run before the shell is built, since the shell takes its symbol sets and standard
    // format from the module.
    QmModule& rModule = QmModule::Start();
    auto* pShell = new QmDocShell(rModule.SymbolSets(), QmDocShell::CreateMode::Standard,
                                  rModule.Configuration().StandardFormat());
    // The counted reference is taken before the model takes over the shell, so the model stays
    // alive during the hand-over. The shell is not deleted here, because ownership passes to the
    // model.
    rtl::Reference<QmModel> xModel(&pShell->GetModel());
    xModel->TakeObjectShell();
    return static_cast<cppo::OWeakObject*>(xModel.get());
}

// The row of null pointers ends the table, so new entries belong above it.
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

OFFICE_COMPONENT_LIBRARY(aEntries)

// The library's build information.
extern "C" SAL_DLLPUBLIC_EXPORT const char* GetVersionInfo()
{
    // A string literal lives as long as the library is loaded; callers must not free it.
    return "formulaed 1.0 (quor formula editor)";
}
