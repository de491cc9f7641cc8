// The window toolkit as a service, as far as scripts need it: an off-screen device that a
// document renders into and whose pixels the script reads back.

#include <awtbridge/device.hxx>
#include <office/componentlibrary.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>
#include <guikit/wall.hxx>

#include <com/tav/quor/awt/XToolkit.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>

#include <memory>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
constexpr char16_t TOOLKIT_IMPLEMENTATION[] = u"com.tav.quor.comp.awt.Toolkit";
constexpr char16_t TOOLKIT_SERVICE[] = u"com.tav.quor.awt.Toolkit";

// A component device that owns its off-screen device.
class ZAVScreenDevice : public ZAVXDevice
{
public:
    explicit ZAVScreenDevice(const Size& rSize) : mpDevice(std::make_unique<VirtualDevice>())
    {
        mpDevice->SetOutputSizePixel(rSize);
        mpDevice->SetBackground(Wallpaper(Color(COL_WHITE)));
        mpDevice->Erase();
        SetOutputDevice(mpDevice.get());
    }
    ~ZAVScreenDevice() override
    {
        SolarMutexGuard aGuard;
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

orv::Reference<orv::XInterface> createToolkit(const orv::Reference<orv::XComponentContext>&)
{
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

const cppo::ImplementationEntry g_aToolkitEntries[] = {
    {createToolkit, toolkitImplementationName, toolkitServiceNames,
     cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aToolkitEntries)
