// The window toolkit as a service, as far as scripts need it: an off-screen device that a
// document renders into and whose pixels the script reads back.

#include <awtbridge/device.hxx>
#include <office/componentlibrary.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>
#include <guikit/wall.hxx>

#include <com/tav/quor/awt/Rectangle.hxx>
#include <com/tav/quor/awt/XToolkit.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/XVetoableChangeListener.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>

#include <memory>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// Gives scripts two components: a toolkit that hands out off-screen devices, and an indexed list
// of simulated displays. A request for a device has its size checked, then a white surface is
// built and attached to the base device class, which works on it from then on. Display areas are
// worked out from the index on each request, so neither component keeps state of its own. The
// table at the end ties each factory function to its component's names.
constexpr char16_t TOOLKIT_IMPLEMENTATION[] = u"com.tav.quor.comp.awt.Toolkit";
constexpr char16_t TOOLKIT_SERVICE[] = u"com.tav.quor.awt.Toolkit";
constexpr char16_t DISPLAYS_IMPLEMENTATION[] = u"com.tav.quor.comp.awt.DisplayAccess";
constexpr char16_t DISPLAYS_SERVICE[] = u"com.tav.quor.awt.DisplayAccess";
// Each simulated display is a screen of this size, side by side from the left.
constexpr sal_Int32 DISPLAY_WIDTH = 1024;
constexpr sal_Int32 DISPLAY_HEIGHT = 768;

// A component device that owns its off-screen device.
class ZAVScreenDevice : public ZAVXDevice
{
public:
    // Takes no lock itself: createScreenCompatibleDevice() already holds the SolarMutex when it
    // constructs one.
    explicit ZAVScreenDevice(const Size& rSize) : mpDevice(std::make_unique<VirtualDevice>())
    {
        mpDevice->SetOutputSizePixel(rSize);
        // The background must be set before Erase(), which fills the surface with it, so pixels
        // read before any drawing are white.
        mpDevice->SetBackground(Wallpaper(Color(COL_WHITE)));
        mpDevice->Erase();
        SetOutputDevice(mpDevice.get());
    }
    ~ZAVScreenDevice() override
    {
        // The last reference may be released on a thread without the SolarMutex, so it is taken
        // here. The device is freed inside this body because the member's own destruction would
        // come after the guard is gone.
        SolarMutexGuard aGuard;
        // Detaches the base class first, so it is not left with a pointer to a freed device.
        SetOutputDevice(nullptr);
        mpDevice.reset();
    }

private:
    std::unique_ptr<VirtualDevice> mpDevice;
};

class ZAVToolkit : public cppo::WeakImplHelper<awt::XToolkit, lang::XServiceInfo>
{
public:
    orv::Reference<awt::XDevice> createScreenCompatibleDevice(sal_Int32 nWidth,
                                                              sal_Int32 nHeight) override
    {
        SolarMutexGuard aGuard;
        // Both sides are tested for being positive first, so 0 x 600 is refused without asking
        // CanCreate(). A refusal throws before a device is allocated.
        if (nWidth <= 0 || nHeight <= 0 || !Bitmap::CanCreate(Size(nWidth, nHeight), 24))
            throw lang::IllegalArgumentException(
                u"createScreenCompatibleDevice: a device needs a positive size within the "
                u"bitmap limits",
                static_cast<cppo::OWeakObject*>(this), 0);
        return new ZAVScreenDevice(Size(nWidth, nHeight));
    }

    OUString getImplementationName() override { return OUString(TOOLKIT_IMPLEMENTATION); }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(TOOLKIT_SERVICE)};
    }
};

// The displays the toolkit has now, each as its area on the desktop; the first is the default.
class ZAVDisplayAccess
    : public cppo::WeakImplHelper<container::XIndexAccess, beans::XPropertySet, lang::XServiceInfo>
{
public:
    // "DefaultDisplay", read only
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString& rName, const orv::Any&) override
    {
        throw beans::UnknownPropertyException(u"no property to set: " + rName,
                                              static_cast<cppo::OWeakObject*>(this));
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        if (rName != u"DefaultDisplay")
            throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
        // This is an index for getByIndex(), not a display area.
        return orv::Any(sal_Int32(0));
    }
    // The four listener methods accept the call and drop the listener. The one readable property
    // is a constant, so there is no change to report.
    void addPropertyChangeListener(const OUString&,
                                   const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void addVetoableChangeListener(const OUString&,
                                   const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void
    removeVetoableChangeListener(const OUString&,
                                 const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }

    sal_Int32 getCount() override
    {
        SolarMutexGuard aGuard;
        return Application::GetDisplayCount();
    }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        // getCount() takes and releases the SolarMutex itself; the rest is arithmetic on constants
        // and needs no lock. With two displays, index 1 gives x = 1024, y = 0, while -1 and 2
        // throw.
        if (nIndex < 0 || nIndex >= getCount())
            throw lang::IndexOutOfBoundsException(u"no display of this index",
                                                  static_cast<cppo::OWeakObject*>(this));
        return orv::Any(awt::Rectangle(nIndex * DISPLAY_WIDTH, 0, DISPLAY_WIDTH, DISPLAY_HEIGHT));
    }
    // Must name the type that getByIndex() packs into its Any.
    orv::Type getElementType() override { return orv::typeOf<awt::Rectangle>(); }
    bool hasElements() override { return getCount() > 0; }

    OUString getImplementationName() override { return OUString(DISPLAYS_IMPLEMENTATION); }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {OUString(DISPLAYS_SERVICE)};
    }
};

orv::Reference<orv::XInterface> createToolkit(const orv::Reference<orv::XComponentContext>&)
{
    // The cast picks one base, since the class inherits more than one interface and each leads to
    // XInterface.
    return static_cast<cppo::OWeakObject*>(new ZAVToolkit);
}

OUString toolkitImplementationName()
{
    return OUString(TOOLKIT_IMPLEMENTATION);
}

orv::Sequence<OUString> toolkitServiceNames()
{
    return {OUString(TOOLKIT_SERVICE)};
}

orv::Reference<orv::XInterface> createDisplayAccess(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new ZAVDisplayAccess);
}

OUString displaysImplementationName()
{
    return OUString(DISPLAYS_IMPLEMENTATION);
}

orv::Sequence<OUString> displaysServiceNames()
{
    return {OUString(DISPLAYS_SERVICE)};
}

// Each row holds a factory function, the two name functions and the helper that makes the
// component factory. The name functions return the same constants as the class's own methods, so
// registration and instance agree. The all-null row ends the table, so new rows go before it.
const cppo::ImplementationEntry g_aToolkitEntries[] = {
    {createToolkit, toolkitImplementationName, toolkitServiceNames,
     cppo::createSingleComponentFactory, nullptr, 0},
    {createDisplayAccess, displaysImplementationName, displaysServiceNames,
     cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aToolkitEntries)
