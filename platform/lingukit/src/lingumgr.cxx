// The linguistic manager: the spell checker, the dictionary list and the ignore-all list made by
// service name.
#include <lingukit/lingumgr.hxx>

#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/linguistic2/DictionaryType.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <office/context.hxx>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace linguistic2 = com::tav::quor::linguistic2;
using rtl::OUString;

namespace
{
constexpr char16_t IGNORE_ALL_LIST[] = u"IgnoreAllList";

// Gives an empty reference at whichever step fails: no context, no factory, or an exception while
// the service is made. Callers therefore test the result and need no try block of their own.
orv::Reference<orv::XInterface> createService(const char16_t* pName)
{
    const orv::Reference<orv::XComponentContext> xContext = office::getProcessComponentContext();
    if (!xContext.is())
        return {};
    const orv::Reference<lang::XMultiComponentFactory> xFactory = xContext->getServiceManager();
    if (!xFactory.is())
        return {};
    try
    {
        return xFactory->createInstanceWithContext(OUString(pName), xContext);
    }
    catch (const orv::Exception&)
    {
        // A service the office cannot make is one it does not offer: callers go on without it.
        return {};
    }
}
} // namespace

orv::Reference<linguistic2::XSpellChecker> QlnLinguMgr::GetSpellChecker()
{
    // The query also gives an empty reference when the created object lacks the interface, so
    // callers see a single kind of failure.
    return orv::Reference<linguistic2::XSpellChecker>(
        createService(u"com.tav.quor.linguistic2.SpellChecker"), orv::QUERY);
}

orv::Reference<linguistic2::XDictionaryList> QlnLinguMgr::GetDictionaryList()
{
    // The list is read from the context instead of being created, under the same key that
    // createSpellCheckerService uses. Both sides thus get the context's list, and words added
    // through it reach the spell checker.
    const orv::Reference<orv::XComponentContext> xContext = office::getProcessComponentContext();
    if (!xContext.is())
        return {};
    return orv::Reference<linguistic2::XDictionaryList>(
        xContext->getValueByName(u"/singletons/com.tav.quor.linguistic2.theDictionaryList"),
        orv::QUERY);
}

orv::Reference<linguistic2::XDictionary> QlnLinguMgr::GetIgnoreAllList()
{
    const orv::Reference<linguistic2::XDictionaryList> xList = GetDictionaryList();
    if (!xList.is())
        return {};
    // Looking the name up first makes repeated calls return the list that an earlier call added.
    if (auto xDic = xList->getDictionaryByName(IGNORE_ALL_LIST); xDic.is())
        return xDic;
    orv::Reference<linguistic2::XDictionary> xDic = xList->createDictionary(
        IGNORE_ALL_LIST, lang::Locale(), linguistic2::DictionaryType_POSITIVE, OUString());
    // Activated before it is added, so that nobody can find it in the list while it is still
    // inactive.
    xDic->setActive(true);
    if (!xList->addDictionary(xDic))
        return xList->getDictionaryByName(IGNORE_ALL_LIST); // made meanwhile by another caller
    return xDic;
}
