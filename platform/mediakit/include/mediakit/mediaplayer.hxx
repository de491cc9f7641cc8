// A player for a medium from the office's media manager, as media objects play in the views.
#pragma once

#include <com/tav/quor/media/XPlayer.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace videvur
{
/** The player of the process's media manager (com.tav.quor.media.Manager_DirectX) for the
    URL; empty without a manager or for a medium it cannot play. */
com::tav::quor::orv::Reference<com::tav::quor::media::XPlayer>
createPlayer(const rtl::OUString& rURL);
} // namespace videvur
