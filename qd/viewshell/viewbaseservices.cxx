// The view shell base's answers to what its component controller asks of it.

#include <controller/viewbaseservices.hxx>

#include <viewshell/showcalls.hxx>
#include <viewshell/viewshellbase.hxx>

namespace qd::base
{
QfxViewFrame* GetViewFrame(const ViewShellBase& rBase)
{
    return rBase.GetViewFrame();
}

void WriteViewData(ViewShellBase& rBase,
                   com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rData)
{
    rBase.WriteUserDataSequence(rData);
}

void ReadViewData(ViewShellBase& rBase,
                  const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rData)
{
    rBase.ReadUserDataSequence(rData);
}

bool RunsFullScreenShow(const ViewShellBase& rBase)
{
    return showcalls::RunsFullScreenShowOf(rBase);
}
} // namespace qd::base
