#include <awtbridge/device.hxx>

#include <cppo/tunnel.hxx>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;

OutputDevice* ZAVXDevice::GetOutputDevice(const orv::Reference<awt::XDevice>& xDevice)
{
    ZAVXDevice* pDevice = cppo::getFromTunnel<ZAVXDevice>(xDevice);
    return pDevice ? pDevice->GetOutputDevice() : nullptr;
}

const orv::Sequence<sal_Int8>& ZAVXDevice::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 ZAVXDevice::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}
