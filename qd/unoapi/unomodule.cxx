// The module's implementation table: two document factories, the module dispatcher, the random
// animation node and the drawing framework's services, each under its implementation name.

#include <unoapi/unomodule.hxx>

#include <animations/randomanimationnode.hxx>

#include <docshell/drawdocshell.hxx>
#include <filter/html/htmloptionsdialog.hxx>
#include <framework/frameworkservices.hxx>
#include <module/qdmod.hxx>
#include <tools/slotarguments.hxx>
#include <unoapi/unomodel.hxx>

#include <cppo/exception.hxx>
#include <appframe/interface.hxx>
#include <appframe/msg.hxx>
#include <appframe/request.hxx>
#include <cppo/factory.hxx>
#include <cppo/supportsservice.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/itemset.hxx>

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/DispatchResultEvent.hxx>
#include <com/tav/quor/frame/DispatchResultState.hxx>
#include <com/tav/quor/frame/XDispatchResultListener.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/registry/InvalidRegistryException.hxx>
#include <com/tav/quor/util/URL.hxx>

#include <memory>
#include <string_view>
#include <unordered_map>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace registry = com::tav::quor::registry;
using rtl::OUString;

namespace
{
using ManagerRef = orv::Reference<lang::XMultiServiceFactory>;
using DocumentMaker = orv::Reference<orv::XInterface> (*)(const ManagerRef&, sal_uInt64);

// First argument of the shell's constructor. The numbers run against the creation flag: flag value
// 1 asks for an embedded document, which is mode 0, so the flag must not be passed on as the mode.
constexpr sal_uInt16 CREATE_MODE_EMBEDDED = 0;
constexpr sal_uInt16 CREATE_MODE_STANDARD = 1;

// Shared body of the two document creators; Shell picks the shell class and eType is handed to its
// constructor. The caller gets the shell's model, not the shell, and the raw shell pointer is not
// kept here.
template <class Shell>
orv::Reference<orv::XInterface> createDocument(DocumentType eType, sal_uInt64 nFlags)
{
    // Declared first and so destroyed last: the local model reference below is let go while the
    // mutex is still held.
    SolarMutexGuard aGuard;
    qd::InitDrawModule();
    // The embedded bit alone decides the mode: flags 3 give 3 & 1 = 1 and mode 0, while flags 2
    // give 2 & 1 = 0 and mode 1.
    const sal_uInt16 nMode =
        (nFlags & qd::CREATE_EMBEDDED) ? CREATE_MODE_EMBEDDED : CREATE_MODE_STANDARD;
    // the shell offers no macros of its own yet: CREATE_NO_MACROS changes nothing here
    auto* pShell = new Shell(nMode, false, eType);
    // A counted reference is taken before the model receives the shell, so the model stays alive
    // through that call and until the returned reference has been made from it.
    rtl::Reference<QfxBaseModel> xModel(pShell->GetBaseModel());
    // the caller holds the document through its model: the model ends the shell
    xModel->TakeObjectShell();
    return static_cast<cppo::OWeakObject*>(xModel.get());
}

/** The flags a creation's arguments ask for: "EmbeddedObject" true sets bit 0,
    "EmbeddedScriptSupport" false sets bit 1, as named or property values. */
sal_uInt64 flagsOf(const orv::Sequence<orv::Any>& rArguments)
{
    // Bits are added and not taken back, so the order of the arguments does not matter.
    // "EmbeddedObject" true with "EmbeddedScriptSupport" false gives 1 | 2 = 3, and a later
    // "EmbeddedObject" false still leaves 3.
    sal_uInt64 nFlags = 0;
    for (const orv::Any& rArgument : rArguments)
    {
        // Declared inside the loop so that an argument of neither struct type meets an empty name
        // and a void value. Declared outside, it would be read with the name and value of the
        // argument before it.
        OUString aName;
        orv::Any aValue;
        beans::NamedValue aNamed;
        beans::PropertyValue aProperty;
        if (rArgument >>= aNamed)
        {
            aName = aNamed.Name;
            aValue = aNamed.Value;
        }
        else if (rArgument >>= aProperty)
        {
            aName = aProperty.Name;
            aValue = aProperty.Value;
        }
        bool bValue = false;
        // A void value or one that is not a boolean ends the work on this argument: it is ignored,
        // not refused.
        if (!(aValue >>= bValue))
            continue;
        // Each name counts in one direction. The opposite values, false here and true below, ask
        // for what flags 0 already mean.
        if (aName == u"EmbeddedObject" && bValue)
            nFlags |= qd::CREATE_EMBEDDED;
        else if (aName == u"EmbeddedScriptSupport" && !bValue)
            nFlags |= qd::CREATE_NO_MACROS;
    }
    return nFlags;
}

/** The factory of one document kind: every creation makes a new document. */
class ModelFactory : public cppo::WeakImplHelper<lang::XSingleServiceFactory, lang::XServiceInfo>
{
public:
    ModelFactory(const ManagerRef& xManager, const OUString& rImplementationName,
                 DocumentMaker pMake, const orv::Sequence<OUString>& rServiceNames)
        : mxManager(xManager), maImplementationName(rImplementationName), mpMake(pMake),
          maServiceNames(rServiceNames)
    {
    }

    // Flags 0 ask for a standard document, the same result an empty argument sequence gives below.
    orv::Reference<orv::XInterface> createInstance() override { return mpMake(mxManager, 0); }
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const orv::Sequence<orv::Any>& rArguments) override
    {
        return mpMake(mxManager, flagsOf(rArguments));
    }
    OUString getImplementationName() override { return maImplementationName; }
    bool supportsService(const OUString& rName) override
    {
        // The helper asks this object's getSupportedServiceNames, so the answer follows
        // maServiceNames and there is no second list to keep in step.
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override { return maServiceNames; }

private:
    // Handed to the maker at each creation. Both document makers of this module leave that
    // parameter unnamed and do not read it.
    ManagerRef mxManager;
    OUString maImplementationName;
    DocumentMaker mpMake;
    orv::Sequence<OUString> maServiceNames;
};

orv::Reference<orv::XInterface> createModuleDispatcher(const ManagerRef& xManager)
{
    SolarMutexGuard aGuard;
    return static_cast<cppo::OWeakObject*>(new QdOrvModule(xManager));
}

// Selects the factory that makeFactory builds. A new kind needs a case there, or its rows reach
// the empty reference after the switch and GetModuleFactory returns none for them.
enum class FactoryKind
{
    Model,
    Single,
    Component,
};

/** One implementation of the module. Model rows name their maker; single rows their create
    function; component rows point into the drawing framework's table. */
struct Implementation
{
    FactoryKind eKind;
    // Null in component rows, whose name and services come from pEntry. Read both through nameOf
    // and servicesOf, not from the fields.
    const char16_t* pName;
    orv::Sequence<OUString> aServices;
    DocumentMaker pMakeDocument = nullptr;
    cppo::ComponentInstantiation pCreate = nullptr;
    const cppo::ImplementationEntry* pEntry = nullptr;
};

/** The implementations in the order the registry receives them: the HTML export's options
    dialog first, then the two documents, the dispatcher, the random animation node and the
    framework's services (with the presenter services and the slide sorter service). */
const std::vector<Implementation>& implementations()
{
    // Built once, on first use, and constant afterwards. That matters because factoryMap keeps
    // pointers to the elements, which a growing vector would leave dangling.
    static const std::vector<Implementation> s_aRows = []
    {
        std::vector<Implementation> aRows{
            {FactoryKind::Single,
             qd::HTML_OPTIONS_DIALOG_IMPLEMENTATION,
             {qd::HTML_OPTIONS_DIALOG_SERVICE},
             nullptr,
             &qd::QdHtmlOptionsDialog_createInstance},
            {FactoryKind::Model,
             u"com.tav.quor.comp.Draw.DrawingDocument",
             {u"com.tav.quor.drawing.DrawingDocument",
              u"com.tav.quor.drawing.DrawingDocumentFactory"},
             &qd::CreateDrawingDocument},
            {FactoryKind::Model,
             u"com.tav.quor.comp.Draw.PresentationDocument",
             {u"com.tav.quor.drawing.DrawingDocumentFactory",
              u"com.tav.quor.presentation.PresentationDocument"},
             &qd::CreatePresentationDocument},
            {FactoryKind::Single,
             u"com.tav.quor.comp.Draw.DrawingModule",
             {u"com.tav.quor.drawing.ModuleDispatcher"},
             nullptr,
             &createModuleDispatcher},
            {FactoryKind::Single,
             qd::RANDOM_ANIMATION_NODE_IMPLEMENTATION,
             {qd::RANDOM_ANIMATION_NODE_SERVICE},
             nullptr,
             &qd::RandomAnimationNode_createInstance},
        };
        // The framework's table carries no count: it ends at the entry whose create pointer is
        // null. The rows keep pointers into that table, so it has to live as long as this vector.
        for (const cppo::ImplementationEntry* p = qd::framework::GetImplementationEntries();
             p->create; ++p)
            aRows.push_back({FactoryKind::Component, nullptr, {}, nullptr, nullptr, p});
        return aRows;
    }();
    return s_aRows;
}

OUString nameOf(const Implementation& rRow)
{
    return rRow.pEntry ? rRow.pEntry->getImplementationName() : OUString(rRow.pName);
}

// Tests the same field as nameOf, so a row's name and its services come from the same source.
orv::Sequence<OUString> servicesOf(const Implementation& rRow)
{
    return rRow.pEntry ? rRow.pEntry->getSupportedServiceNames() : rRow.aServices;
}

/** Creates "/<implementation>/ORV/SERVICES/<service>" for each service, in order. */
void writeImplementationKey(const orv::Reference<registry::XRegistryKey>& xKey,
                            const OUString& rImplementationName,
                            const orv::Sequence<OUString>& rServices)
{
    // For the drawing document this is "/com.tav.quor.comp.Draw.DrawingDocument/ORV/SERVICES",
    // under which the loop puts two keys, one for each service name. No value is written; the key
    // names are the information.
    const orv::Reference<registry::XRegistryKey> xServices =
        xKey->createKey("/" + rImplementationName + "/ORV/SERVICES");
    for (const OUString& rService : rServices)
        xServices->createKey(rService)->closeKey();
    xServices->closeKey();
}

/** The rows by implementation name, built on first use and kept for the module's life. */
const std::unordered_map<OUString, const Implementation*>& factoryMap()
{
    // Holds addresses of rows in the static vector, not copies. If two rows shared a name, the
    // later one would win here, while WriteModuleInfo would still write both.
    static const auto s_pMap = []
    {
        auto pMap = std::make_shared<std::unordered_map<OUString, const Implementation*>>();
        for (const Implementation& rRow : implementations())
            (*pMap)[nameOf(rRow)] = &rRow;
        return pMap;
    }();
    return *s_pMap;
}

// Builds a new factory on each call; nothing here caches them.
orv::Reference<orv::XInterface> makeFactory(const Implementation& rRow, const ManagerRef& xManager)
{
    switch (rRow.eKind)
    {
    case FactoryKind::Model:
        // ModelFactory inherits XInterface through both of its interfaces, so a direct conversion
        // would be ambiguous. The cast to OWeakObject names one path.
        return static_cast<cppo::OWeakObject*>(
            new ModelFactory(xManager, nameOf(rRow), rRow.pMakeDocument, servicesOf(rRow)));
    case FactoryKind::Single:
        return cppo::createSingleFactory(xManager, nameOf(rRow), rRow.pCreate, servicesOf(rRow));
    case FactoryKind::Component:
        // Takes no service manager, unlike the other two kinds, so xManager goes unused for
        // component rows.
        return cppo::createSingleComponentFactory(rRow.pEntry->create, nameOf(rRow),
                                                  servicesOf(rRow));
    }
    return {};
}

/** The module object's slot of a command URL, or null. */
const QfxSlot* moduleSlot(const OUString& rCommand)
{
    // The module must be initialised before its static interface is asked for a slot. Both callers
    // already hold the solar mutex, and a new caller has to hold it too.
    qd::InitDrawModule();
    return QdModule::GetStaticInterface()->GetSlot(rCommand);
}
} // namespace

namespace qd
{
orv::Reference<orv::XInterface> CreatePresentationDocument(const ManagerRef&, sal_uInt64 nFlags)
{
    return createDocument<DrawDocShell>(DOCUMENT_TYPE_IMPRESS, nFlags);
}

orv::Reference<orv::XInterface> CreateDrawingDocument(const ManagerRef&, sal_uInt64 nFlags)
{
    return createDocument<GraphicDocShell>(DOCUMENT_TYPE_DRAW, nFlags);
}

bool WriteModuleInfo(const orv::Reference<registry::XRegistryKey>& xKey)
{
    if (!xKey.is())
        return true;
    try
    {
        // Walks the same rows that factoryMap indexes, so a name written here can later be asked
        // of GetModuleFactory. An exception other than InvalidRegistryException passes through to
        // the caller.
        for (const Implementation& rRow : implementations())
            writeImplementationKey(xKey, nameOf(rRow), servicesOf(rRow));
    }
    catch (const registry::InvalidRegistryException&)
    {
        // what was written stays; the registration of the rest is the host's to judge
        cppo::logDroppedException();
    }
    return true;
}

orv::Reference<orv::XInterface> GetModuleFactory(const char* pImplementationName,
                                                 const ManagerRef& xManager)
{
    // Tested before the name is converted and looked up, so neither the map nor the module is set
    // up for a call that cannot succeed.
    if (!xManager.is() || !pImplementationName)
        return {};
    const auto& rMap = factoryMap();
    const auto it = rMap.find(OUString::createFromAscii(pImplementationName));
    if (it == rMap.end())
        return {};
    orv::Reference<orv::XInterface> xFactory = makeFactory(*it->second, xManager);
    if (xFactory.is())
    {
        // Comes after the factory is made, so an unknown name does not initialise the module. The
        // mutex covers this step and not makeFactory. InitDrawModule is also called by
        // createDocument and moduleSlot, so it has to bear repeated calls.
        SolarMutexGuard aGuard;
        qd::InitDrawModule();
    }
    return xFactory;
}
} // namespace qd

QdOrvModule::QdOrvModule(const ManagerRef& xManager) : mxManager(xManager) {}

orv::Reference<frame::XDispatch> QdOrvModule::queryDispatch(const com::tav::quor::util::URL& rURL,
                                                            const OUString&, sal_Int32)
{
    // The lookup uses the complete URL; the target frame name and the search flags play no part in
    // the answer.
    SolarMutexGuard aGuard;
    if (!moduleSlot(rURL.Complete))
        return {};
    return this;
}

orv::Sequence<orv::Reference<frame::XDispatch>>
QdOrvModule::queryDispatches(const orv::Sequence<frame::DispatchDescriptor>& rRequests)
{
    // The result keeps the length and order of the requests, with an empty reference where a
    // command is unknown. A caller can therefore match the two by index.
    orv::Sequence<orv::Reference<frame::XDispatch>> aResult(rRequests.getLength());
    for (sal_Int32 i = 0; i < rRequests.getLength(); ++i)
        aResult.getArray()[i] = queryDispatch(rRequests[i].FeatureURL, rRequests[i].FrameName,
                                              rRequests[i].SearchFlags);
    return aResult;
}

void QdOrvModule::dispatch(const com::tav::quor::util::URL& rURL,
                           const orv::Sequence<beans::PropertyValue>& rArgs)
{
    // The empty listener means that the outcome is dropped.
    dispatchWithNotification(rURL, rArgs, {});
}

void QdOrvModule::dispatchWithNotification(
    const com::tav::quor::util::URL& rURL, const orv::Sequence<beans::PropertyValue>& rArgs,
    const orv::Reference<frame::XDispatchResultListener>& xListener)
{
    bool bSuccess = false;
    {
        // The inner block ends this guard before the listener is called, so this method does not
        // hold the mutex of its own while foreign code runs in dispatchFinished.
        SolarMutexGuard aGuard;
        const QfxSlot* pSlot = moduleSlot(rURL.Complete);
        QdModule* pModule = QdModule::Get();
        // Made when the module exists without a pool, then kept in the member for later
        // dispatches. The item set and the request below work on the pool, so it must outlive
        // them.
        if (pModule && !pModule->GetPool() && !mpArgumentPool)
            mpArgumentPool = std::make_unique<QfxItemPool>(OUString(u"QdOrvModule"), 1, 1, nullptr);
        QfxItemPool* pPool = !pModule             ? nullptr
                             : pModule->GetPool() ? pModule->GetPool()
                                                  : mpArgumentPool.get();
        if (pSlot && pPool)
        {
            // A command is not run without an argument it was given: that fails instead.
            QfxAllItemSet aArgs(*pPool);
            if (qd::tools::ArgumentsToItems(*pSlot, rArgs, aArgs))
            {
                QfxRequest aRequest =
                    rArgs.getLength() == 0
                        ? QfxRequest(pSlot->GetSlotId(), QFX_CALLMODE_SYNCHRON, *pPool)
                        : QfxRequest(pSlot->GetSlotId(), QFX_CALLMODE_SYNCHRON, aArgs);
                // Either sign is enough: a returned item, or a request marked as done by a slot
                // that returns nothing.
                bSuccess = pModule->ExecuteSlot(aRequest) != nullptr || aRequest.IsDone();
            }
        }
    }
    if (!xListener.is())
        return;
    frame::DispatchResultEvent aEvent;
    aEvent.Source = static_cast<cppo::OWeakObject*>(this);
    // FAILURE covers an unknown command, no module or pool, arguments that do not convert, and a
    // slot that ran without either sign of success.
    aEvent.State =
        bSuccess ? frame::DispatchResultState::SUCCESS : frame::DispatchResultState::FAILURE;
    xListener->dispatchFinished(aEvent);
}

OUString QdOrvModule::getImplementationName()
{
    // Must equal the dispatcher's row in implementations(), as the service name below must, or the
    // object would report another identity than the one registered.
    return u"com.tav.quor.comp.Draw.DrawingModule";
}

bool QdOrvModule::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> QdOrvModule::getSupportedServiceNames()
{
    return {u"com.tav.quor.drawing.ModuleDispatcher"};
}
