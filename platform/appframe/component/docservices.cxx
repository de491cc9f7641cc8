// The framework's document services reached by name: document properties, the container of
// view data (property value lists by index) and a document's user-interface configuration.
#include <appframe/docprops.hxx>
#include <office/componentlibrary.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/ui/XUIConfigurationManager.hxx>
#include <com/tav/quor/ui/XUIConfigurationStorage.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/mutex.hxx>

#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace embed = com::tav::quor::embed;
namespace lang = com::tav::quor::lang;
namespace ui = com::tav::quor::ui;
using rtl::OUString;
using PropertyValues = orv::Sequence<beans::PropertyValue>;

constexpr char16_t INDEXED_IMPL[] = u"com.tav.quor.comp.appframe.IndexedPropertyValues";
constexpr char16_t INDEXED_SERVICE[] = u"com.tav.quor.document.IndexedPropertyValues";
constexpr char16_t UICONFIG_IMPL[] = u"com.tav.quor.comp.appframe.UIConfigurationManager";
constexpr char16_t UICONFIG_SERVICE[] = u"com.tav.quor.ui.UIConfigurationManager";

/** Property value lists by index; any other element type is refused. */
class IndexedPropertyValues
    : public cppo::WeakImplHelper<container::XIndexContainer, lang::XServiceInfo>
{
public:
    void insertByIndex(sal_Int32 nIndex, const orv::Any& rElement) override
    {
        const PropertyValues aValues = checked(rElement);
        osl::MutexGuard aGuard(maMutex);
        if (nIndex < 0 || std::size_t(nIndex) > maValues.size())
            throw lang::IndexOutOfBoundsException(outOfRange(nIndex), getSelf());
        maValues.insert(maValues.begin() + nIndex, aValues);
    }
    void removeByIndex(sal_Int32 nIndex) override
    {
        osl::MutexGuard aGuard(maMutex);
        check(nIndex);
        maValues.erase(maValues.begin() + nIndex);
    }
    void replaceByIndex(sal_Int32 nIndex, const orv::Any& rElement) override
    {
        const PropertyValues aValues = checked(rElement);
        osl::MutexGuard aGuard(maMutex);
        check(nIndex);
        maValues[std::size_t(nIndex)] = aValues;
    }
    sal_Int32 getCount() override
    {
        osl::MutexGuard aGuard(maMutex);
        return sal_Int32(maValues.size());
    }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        osl::MutexGuard aGuard(maMutex);
        check(nIndex);
        return orv::Any(maValues[std::size_t(nIndex)]);
    }
    orv::Type getElementType() override { return orv::typeOf<PropertyValues>(); }
    bool hasElements() override
    {
        osl::MutexGuard aGuard(maMutex);
        return !maValues.empty();
    }

    OUString getImplementationName() override { return INDEXED_IMPL; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(INDEXED_SERVICE)};
    }

private:
    PropertyValues checked(const orv::Any& rElement)
    {
        PropertyValues aValues;
        if (!(rElement >>= aValues))
            throw lang::IllegalArgumentException(u"The element is no list of property values",
                                                 getSelf(), 2);
        return aValues;
    }
    static OUString outOfRange(sal_Int32 nIndex)
    {
        return u"No element at index " + OUString::number(nIndex);
    }
    void check(sal_Int32 nIndex)
    {
        if (nIndex < 0 || std::size_t(nIndex) >= maValues.size())
            throw lang::IndexOutOfBoundsException(outOfRange(nIndex), getSelf());
    }
    orv::Reference<orv::XInterface> getSelf() { return static_cast<cppo::OWeakObject*>(this); }

    osl::Mutex maMutex;
    std::vector<PropertyValues> maValues;
};

/** A document's user-interface configuration. Documents here bring no menus, tool bars or
    shortcuts of their own, so it holds no settings; it keeps the storage it is given. */
class UIConfigurationManager
    : public cppo::WeakImplHelper<ui::XUIConfigurationManager, ui::XUIConfigurationStorage,
                                  lang::XServiceInfo>
{
public:
    bool hasSettings(const OUString& rResourceURL) override
    {
        if (!rResourceURL.startsWith(u"private:resource/"))
            throw lang::IllegalArgumentException(u"Not a user-interface element: " + rResourceURL,
                                                 static_cast<cppo::OWeakObject*>(this), 1);
        return false;
    }
    void reset() override {}
    void setStorage(const orv::Reference<embed::XStorage>& xStorage) override
    {
        osl::MutexGuard aGuard(maMutex);
        mxStorage = xStorage;
    }
    bool hasStorage() override
    {
        osl::MutexGuard aGuard(maMutex);
        return mxStorage.is();
    }

    OUString getImplementationName() override { return UICONFIG_IMPL; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(UICONFIG_SERVICE)};
    }

private:
    osl::Mutex maMutex;
    orv::Reference<embed::XStorage> mxStorage;
};

// clang-format off
orv::Reference<orv::XInterface> createIndexed(const orv::Reference<orv::XComponentContext>&)
{ return static_cast<cppo::OWeakObject*>(new IndexedPropertyValues); }
orv::Reference<orv::XInterface> createUIConfig(const orv::Reference<orv::XComponentContext>&)
{ return static_cast<cppo::OWeakObject*>(new UIConfigurationManager); }
OUString indexedName() { return INDEXED_IMPL; }
orv::Sequence<OUString> indexedServices() { return {OUString(INDEXED_SERVICE)}; }
OUString uiConfigName() { return UICONFIG_IMPL; }
orv::Sequence<OUString> uiConfigServices() { return {OUString(UICONFIG_SERVICE)}; }

const cppo::ImplementationEntry g_aEntries[] = {
    {QfxDocumentProperties::create, QfxDocumentProperties::getImplementationName_Static,
     QfxDocumentProperties::getSupportedServiceNames_Static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {createIndexed, indexedName, indexedServices, cppo::createSingleComponentFactory, nullptr, 0},
    {createUIConfig, uiConfigName, uiConfigServices, cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
// clang-format on
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
