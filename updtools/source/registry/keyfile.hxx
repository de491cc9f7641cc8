// The registry keys of the update and setup tools, kept as files of name=value lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

/** Registry keys of the update and setup tools as files of "name=value" lines. A key path
    ("Software\Tulmaro Office") names the file KEY.reg below the machine folder
    ($QUOR_MACHINE_REGISTRY, default /etc/quor/registry) or the user folder
    ($QUOR_USER_REGISTRY, default ${XDG_CONFIG_HOME:-$HOME/.config}/quor/registry). */
namespace keyfile
{
using Values = std::vector<std::pair<std::string, std::string>>;

std::string MachineKeyFile(const std::string& rKeyPath);
std::string UserKeyFile(const std::string& rKeyPath);
/** False when the key does not exist. */
bool ReadValues(const std::string& rFile, Values& rValues);
/** Writes the key whole through a new file that replaces the old one. */
bool WriteValues(const std::string& rFile, const Values& rValues);
/** One value of a key; false when the key or the value does not exist. */
bool ReadValue(const std::string& rFile, const std::string& rName, std::string& rValue);
} // namespace keyfile
