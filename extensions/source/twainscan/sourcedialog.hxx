// The choice of the scanner's source: a dialog listing SANE's devices.

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace twainscan
{

/** The dialog's controls, by their ids. */
enum SourceDialogControl : unsigned short
{
    LB_SOURCES = 1,
    BTN_SOURCE_OK = 2,
    BTN_SOURCE_CANCEL = 3
};

/** Shows the devices with rCurrent selected and answers the one a person chose; none when the
    dialog was cancelled. On the user-interface thread. */
std::optional<std::string> chooseSource(const std::vector<std::string>& rDevices,
                                        const std::string& rCurrent);

} // namespace twainscan
