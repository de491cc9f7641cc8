// The picker selector: the office asks for a file or folder picker by the generic service name
// and gets the desktop's, the system's or the office's own, as the user's setting and the
// desktop environment decide.

#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>

namespace pickerselect
{
// Empty without a context or its service manager.
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> CreateFilePickerSelector(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> CreateFolderPickerSelector(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);
} // namespace pickerselect
