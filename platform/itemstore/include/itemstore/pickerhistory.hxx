// The pickers the office has made: the picker selector hands each new file or folder picker
// here. Simulated: they are remembered weakly (a picker gone is forgotten) and can be listed.

#pragma once

#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Reference.hxx>

#include <vector>

namespace qvt
{
void addFilePicker(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xPicker);
void addFolderPicker(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xPicker);
// The remembered pickers still alive, oldest first.
std::vector<com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>> getFilePickers();
std::vector<com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>> getFolderPickers();
} // namespace qvt
