// What the component controller asks of the view shell base it belongs to, which lies above it:
// the base's frame, its view data and whether a full-screen show of it runs. The view shell
// layer (viewshell/viewbaseservices.cxx) defines these functions.
#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <orv/Sequence.hxx>

class QfxViewFrame;

namespace qd
{
class ViewShellBase;

namespace base
{
/** The view frame that shows the base; null without one. */
QfxViewFrame* GetViewFrame(const ViewShellBase& rBase);
/** The base's view data, written into rData; read back from rData. */
void WriteViewData(ViewShellBase& rBase,
                   com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rData);
void ReadViewData(ViewShellBase& rBase,
                  const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rData);
/** A slide show of the base runs in full screen: the base's view must not go. */
bool RunsFullScreenShow(const ViewShellBase& rBase);
} // namespace base
} // namespace qd
