// The canvas factory: creates a canvas service through the implementations the configuration
// lists for it, in order of preference, minus those the switches forbid, and remembers per
// service the implementation that worked.
#include <cppo/exception.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <office/componentlibrary.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XHierarchicalNameAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <osl/mutex.hxx>

#include <algorithm>
#include <utility>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
using rtl::OUString;

namespace
{
// Creates canvas objects by service name, choosing among the implementations configured for that
// service. The constructor reads the configuration once into three lists: preferred, accelerated
// and antialiasing implementations. A creation call takes the mutex, reads the switches afresh,
// tries the remembered implementation, then walks the preferred list past those the switches rule
// out, and at last passes the requested name itself to the service manager. A changed switch
// empties the memory of earlier choices, so the switches have to be read before that memory is
// consulted.
constexpr char16_t CANVAS_NODE[] = u"/org.lumivex.Office.Canvas";
constexpr char16_t SERVICE_LIST_NODE[] = u"/org.lumivex.Office.Canvas/CanvasServiceList";

using AvailVector = std::vector<std::pair<OUString, orv::Sequence<OUString>>>;
using CacheVector = std::vector<std::pair<OUString, OUString>>;

// Configured names may carry blanks or line breaks around them. A blank, a.B and a line break make
// 5 characters: the start moves to 1, the end to 4, and copy(1, 3) gives a.B. A string of blanks
// only gives an empty one.
OUString trim(const OUString& rName)
{
    sal_Int32 nStart = 0, nEnd = rName.getLength();
    const sal_Unicode* p = rName.getStr();
    // White space as the office's strings see it: control characters and blanks.
    while (nStart < nEnd && p[nStart] <= u' ')
        ++nStart;
    while (nEnd > nStart && p[nEnd - 1] <= u' ')
        --nEnd;
    return rName.copy(nStart, nEnd - nStart);
}

// A linear search that keeps the configured order, which a map would not. The first match wins,
// and the end iterator means the service is absent. The vector is not const, so callers can change
// the found entry in place.
template <class Value>
auto findEntry(std::vector<std::pair<OUString, Value>>& rVector, const OUString& rService)
{
    return std::find_if(rVector.begin(), rVector.end(),
                        [&](const auto& rEntry) { return rEntry.first == rService; });
}

// Trims the configured entries but not rName, which the caller has to pass already trimmed.
bool listHolds(const orv::Sequence<OUString>& rList, const OUString& rName)
{
    return std::any_of(rList.begin(), rList.end(),
                       [&](const OUString& rEntry) { return trim(rEntry) == rName; });
}

// The node to open travels as a single property named nodepath. The result is handed on unchecked;
// callers query it for the interfaces they need.
orv::Reference<orv::XInterface>
createConfigAccess(const orv::Reference<lang::XMultiServiceFactory>& xProvider,
                   const OUString& rNodePath)
{
    return xProvider->createInstanceWithArguments(
        u"com.tav.quor.configuration.ConfigurationAccess",
        {orv::Any(beans::PropertyValue(u"nodepath", -1, orv::Any(rNodePath),
                                       beans::PropertyState_DIRECT_VALUE))});
}

// The creation methods all end in createInstanceWithArgumentsAndContext, which takes the mutex.
// The private helpers take no lock themselves and rely on that method or the constructor holding
// it.
class CanvasFactory : public cppo::WeakImplHelper3<lang::XServiceInfo, lang::XMultiComponentFactory,
                                                   lang::XMultiServiceFactory>
{
public:
    explicit CanvasFactory(const orv::Reference<orv::XComponentContext>& xContext)
        : m_xContext(xContext)
    {
        osl::MutexGuard aGuard(m_aMutex);
        readConfiguration();
        // The built-in entries come in only when not a single preferred list was read. A list read
        // in part before an exception is kept without additions.
        if (m_aAvailableImplementations.empty())
        {
            m_aAvailableImplementations.emplace_back(
                u"com.tav.quor.rendering.Canvas",
                orv::Sequence<OUString>{u"com.tav.quor.comp.rendering.Canvas.GUIKIT"});
            m_aAvailableImplementations.emplace_back(
                u"com.tav.quor.rendering.SpriteCanvas",
                orv::Sequence<OUString>{u"com.tav.quor.comp.rendering.SpriteCanvas.GUIKIT"});
        }
    }

    // XServiceInfo
    OUString SAL_CALL getImplementationName() override
    {
        return u"com.tav.quor.comp.rendering.CanvasFactory";
    }
    bool SAL_CALL supportsService(const OUString& rServiceName) override
    {
        return rServiceName == OUString(u"com.tav.quor.rendering.CanvasFactory");
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return {u"com.tav.quor.rendering.CanvasFactory"};
    }

    // XMultiComponentFactory
    orv::Reference<orv::XInterface> SAL_CALL createInstanceWithContext(
        const OUString& rName, const orv::Reference<orv::XComponentContext>& xContext) override
    {
        // Passes the caller's context on, unlike createInstance, which uses the context the
        // factory was made with.
        return createInstanceWithArgumentsAndContext(rName, {}, xContext);
    }
    orv::Reference<orv::XInterface> SAL_CALL createInstanceWithArgumentsAndContext(
        const OUString& rName, const orv::Sequence<orv::Any>& rArguments,
        const orv::Reference<orv::XComponentContext>& xContext) override
    {
        // Held through the whole creation, so the cache and the last seen switches cannot change
        // under another thread's call. It also means that canvases are created one at a time per
        // factory.
        osl::MutexGuard aGuard(m_aMutex);
        orv::Reference<orv::XInterface> xCanvas(lookupAndUse(rName, rArguments, xContext));
        if (xCanvas.is())
            return xCanvas;
        // No listed implementation worked or the service is not fully listed, so the requested
        // name itself is tried. This result is not cached, and when it fails as well the caller
        // gets an empty reference.
        return use(rName, rArguments, xContext);
    }
    orv::Sequence<OUString> SAL_CALL getAvailableServiceNames() override
    {
        // Names only the services in the preferred list, in the order they were read. Other names
        // can still be passed to the creation methods, as the last resort there does not look at
        // this list.
        orv::Sequence<OUString> aNames(sal_Int32(m_aAvailableImplementations.size()));
        for (std::size_t i = 0; i < m_aAvailableImplementations.size(); ++i)
            aNames[sal_Int32(i)] = m_aAvailableImplementations[i].first;
        return aNames;
    }

    // XMultiServiceFactory
    orv::Reference<orv::XInterface> SAL_CALL createInstance(const OUString& rName) override
    {
        return createInstanceWithArgumentsAndContext(rName, {}, m_xContext);
    }
    orv::Reference<orv::XInterface>
        SAL_CALL createInstanceWithArguments(const OUString& rName,
                                             const orv::Sequence<orv::Any>& rArguments) override
    {
        return createInstanceWithArgumentsAndContext(rName, rArguments, m_xContext);
    }

private:
    // Runtime exceptions leave the constructor; other exceptions end the reading and keep what
    // was read, so a missing or broken service list falls back to the built-in one.
    void readConfiguration()
    {
        try
        {
            orv::Reference<lang::XMultiServiceFactory> xProvider(
                m_xContext->getServiceManager()->createInstanceWithContext(
                    u"com.tav.quor.configuration.ConfigurationProvider", m_xContext),
                orv::QUERY_THROW);
            // Stored before the service list is opened, so the switches stay readable when reading
            // that list fails with an exception that is swallowed below.
            m_xCanvasConfigNameAccess.set(createConfigAccess(xProvider, CANVAS_NODE),
                                          orv::QUERY_THROW);
            // One access object, queried for two interfaces: one gives the service names, the
            // other fetches the entry for a name.
            orv::Reference<orv::XInterface> xList(createConfigAccess(xProvider, SERVICE_LIST_NODE));
            orv::Reference<container::XNameAccess> xNames(xList, orv::QUERY_THROW);
            orv::Reference<container::XHierarchicalNameAccess> xHier(xList, orv::QUERY_THROW);
            for (const OUString& rService : xNames->getElementNames())
                readService(rService, xHier);
        }
        catch (const orv::RuntimeException&)
        {
            // This handler has to stand before the general one, since a runtime exception is an
            // exception too and would otherwise be swallowed there.
            throw;
        }
        catch (const orv::Exception&)
        {
            // No canvas configuration or an unreadable entry: the lists stay as read.
            cppo::logDroppedException();
        }
    }

    void readService(const OUString& rService,
                     const orv::Reference<container::XHierarchicalNameAccess>& xHier)
    {
        orv::Reference<container::XNameAccess> xEntry(xHier->getByHierarchicalName(rService),
                                                      orv::QUERY);
        // An element that offers no access by name has no lists to read; the others are still
        // read.
        if (!xEntry.is())
            return;
        // Pairs each configuration key with the member it fills, so that the loop treats the three
        // alike.
        const std::pair<const char16_t*, AvailVector*> aLists[] = {
            {u"PreferredImplementations", &m_aAvailableImplementations},
            {u"AcceleratedImplementations", &m_aAcceleratedImplementations},
            {u"AntialiasingImplementations", &m_aAAImplementations}};
        for (const auto& [pKey, pList] : aLists)
        {
            orv::Sequence<OUString> aImplementations;
            // An entry is added only when the value really is a sequence of strings. An empty
            // sequence still adds one, and lookupAndUse tells the two apart: an empty accelerated
            // list means that nothing is accelerated, while a missing one leaves the service out
            // of the list walk.
            if (xEntry->getByName(pKey) >>= aImplementations)
                pList->emplace_back(rService, aImplementations);
        }
    }

    // The switch's configured value, or bDefault when it is missing or no boolean. A change
    // against the last value seen empties the cache.
    bool readSwitch(const char16_t* pKey, bool bDefault, bool& rLastSeen)
    {
        // Stays in force when there is no configuration access, the key is undeclared or the value
        // is not a boolean.
        bool bValue = bDefault;
        if (m_xCanvasConfigNameAccess.is())
        {
            try
            {
                bool bRead = false;
                if (m_xCanvasConfigNameAccess->getByName(pKey) >>= bRead)
                    bValue = bRead;
            }
            catch (const container::NoSuchElementException&)
            {
                // An undeclared switch keeps its default.
                cppo::logDroppedException();
            }
        }
        // A remembered implementation was chosen under the old switches and may now be forbidden,
        // or a better one allowed. With the default true and a last value of false, the first call
        // counts as a change, but the cache is still empty then.
        if (bValue != rLastSeen)
        {
            rLastSeen = bValue;
            m_aCachedImplementations.clear();
        }
        return bValue;
    }

    orv::Reference<orv::XInterface>
    lookupAndUse(const OUString& rService, const orv::Sequence<orv::Any>& rArguments,
                 const orv::Reference<orv::XComponentContext>& xContext)
    {
        // All three are read on every call, so a changed setting takes effect at the next
        // creation. They come before the cache lookup because each may empty the cache and would
        // invalidate an iterator into it.
        const bool bForceLast =
            readSwitch(u"ForceSafeServiceImpl", false, m_bCacheHasForcedLastImpl);
        const bool bUseAccel =
            readSwitch(u"UseAcceleratedCanvas", true, m_bCacheHasUseAcceleratedEntry);
        const bool bUseAA = readSwitch(u"UseAntialiasingCanvas", true, m_bCacheHasUseAAEntry);

        // No switch test is needed for a cached name, as it passed under the same switches. If it
        // no longer works, the search goes on below.
        auto aCached = findEntry(m_aCachedImplementations, rService);
        if (aCached != m_aCachedImplementations.end())
        {
            orv::Reference<orv::XInterface> xCanvas(use(aCached->second, rArguments, xContext));
            if (xCanvas.is())
                return xCanvas;
        }

        auto aAvail = findEntry(m_aAvailableImplementations, rService);
        auto aAA = findEntry(m_aAAImplementations, rService);
        auto aAccel = findEntry(m_aAcceleratedImplementations, rService);
        // The service must have an entry in all three lists, since the loop below reads each of
        // them through its iterator.
        if (aAvail == m_aAvailableImplementations.end() || aAA == m_aAAImplementations.end() ||
            aAccel == m_aAcceleratedImplementations.end())
            return {};

        const orv::Sequence<OUString>& rPreferred = aAvail->second;
        // Forcing starts the walk at the last preferred entry: with 4 entries at index 3. For an
        // empty list the maximum turns -1 into 0, and the loop does not run.
        sal_Int32 nFirst = bForceLast ? std::max<sal_Int32>(rPreferred.getLength() - 1, 0) : 0;
        for (sal_Int32 i = nFirst; i < rPreferred.getLength(); ++i)
        {
            const OUString aName(trim(rPreferred[i]));
            const bool bIsAccel = listHolds(aAccel->second, aName);
            const bool bIsAA = listHolds(aAA->second, aName);
            // An implementation in both lists needs both switches on. One that is only in the
            // accelerated list is skipped when acceleration is off, whatever the antialiasing
            // switch says. This also holds for the forced last entry.
            if ((bIsAA && !bUseAA) || (bIsAccel && !bUseAccel))
                continue;
            orv::Reference<orv::XInterface> xCanvas(use(aName, rArguments, xContext));
            if (!xCanvas.is())
                continue;
            // Looked up again because a cached name that failed above still has its entry.
            // Overwriting it avoids a second entry for the service, which findEntry would never
            // reach.
            auto aEntry = findEntry(m_aCachedImplementations, rService);
            if (aEntry != m_aCachedImplementations.end())
                aEntry->second = aName;
            else
                m_aCachedImplementations.emplace_back(rService, aName);
            return xCanvas;
        }
        return {};
    }

    // Turns a failed creation into an empty reference, so callers can go on to another name.
    // Runtime exceptions pass through and end the whole request. The service manager is that of
    // the factory's own context, while the new object is given the caller's.
    orv::Reference<orv::XInterface> use(const OUString& rName,
                                        const orv::Sequence<orv::Any>& rArguments,
                                        const orv::Reference<orv::XComponentContext>& xContext)
    {
        try
        {
            return m_xContext->getServiceManager()->createInstanceWithArgumentsAndContext(
                rName, rArguments, xContext);
        }
        catch (const orv::RuntimeException&)
        {
            throw;
        }
        catch (const orv::Exception&)
        {
            // This implementation cannot be made here: the caller tries the next one.
            return {};
        }
    }

    osl::Mutex m_aMutex;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<container::XNameAccess> m_xCanvasConfigNameAccess;
    // Also decides the order of trial: earlier names of a service are tried first.
    AvailVector m_aAvailableImplementations;
    // This list and the next only classify names. An implementation that is not in the preferred
    // list is never tried from here.
    AvailVector m_aAcceleratedImplementations;
    AvailVector m_aAAImplementations;
    // Maps a service to the trimmed name of the implementation that last worked. It holds names,
    // not objects, so every request still creates a new canvas.
    CacheVector m_aCachedImplementations;
    // These three hold the switch values last seen, not whether the cache has an entry. readSwitch
    // compares with them and updates them.
    bool m_bCacheHasForcedLastImpl = false;
    bool m_bCacheHasUseAcceleratedEntry = false;
    bool m_bCacheHasUseAAEntry = false;
};

orv::Reference<orv::XInterface>
CreateCanvasFactoryInstance(const orv::Reference<orv::XComponentContext>& xContext)
{
    // The class inherits XInterface along several paths, so a direct conversion would be
    // ambiguous; the cast to OWeakObject picks one.
    return static_cast<cppo::OWeakObject*>(new CanvasFactory(xContext));
}

// Has to match what getImplementationName returns, as the table below registers the class under
// this name.
OUString factoryImplementationName()
{
    return u"com.tav.quor.comp.rendering.CanvasFactory";
}
orv::Sequence<OUString> factoryServiceNames()
{
    return {u"com.tav.quor.rendering.CanvasFactory"};
}

// The row of null pointers marks the end of the table, so new entries go above it.
const cppo::ImplementationEntry g_aEntries[] = {
    {CreateCanvasFactoryInstance, factoryImplementationName, factoryServiceNames,
     cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
