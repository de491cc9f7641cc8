// The task creator: new top frames, each over a top window of its own, into which components
// of ".component:" URLs are loaded (the database front end's designers and browser).
#pragma once

#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>

#include <vector>

namespace desktop
{
inline constexpr char16_t TASK_CREATOR_IMPLEMENTATION_NAME[] =
    u"com.tav.quor.comp.framework.TaskCreator";
inline constexpr char16_t TASK_CREATOR_SERVICE_NAME[] = u"com.tav.quor.frame.TaskCreator";

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createTaskCreator(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);

// The controllers of the open tasks that xCreator made (its "ParentFrame"): the designers a
// database window opened.
std::vector<com::tav::quor::orv::Reference<com::tav::quor::frame::XController>>
tasksCreatedBy(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xCreator);
} // namespace desktop
