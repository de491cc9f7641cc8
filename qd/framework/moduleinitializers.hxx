// What each kind of document window installs on its drawing framework when its frame
// controller is ready. Nobody keeps the modules: the configuration controller's broadcaster
// holds them as listeners until it is disposed.
#pragma once

#include <com/tav/quor/frame/XController.hxx>

namespace qd::framework
{
namespace frame = com::tav::quor::frame;

/** Drawings: center view focus, the slide sorter of the left drawing pane, tool bars. */
void InitializeDrawModules(const com::tav::quor::orv::Reference<frame::XController>& rxController);
/** Presentations (also their outline and slide sorter windows): center view focus, view tab
    bar, the slide sorter of the left pane, the task pane with its read-only observer, tool
    bars and the shell stack guard. */
void InitializeBrevantModules(
    const com::tav::quor::orv::Reference<frame::XController>& rxController);
/** The slide show window: center view focus only. */
void InitializePresentationModules(
    const com::tav::quor::orv::Reference<frame::XController>& rxController);
} // namespace qd::framework
