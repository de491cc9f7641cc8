// Reading and writing configuration files (the format is described in config/README.md).
// A defaults file declares a root's templates, nodes, property types and default values; a user
// file holds only what differs from the defaults and is written back on commit.

#pragma once

#include "configtree.hxx"

#include <stdexcept>
#include <string>

namespace office::config
{

/** A file that cannot be used; what() reads "<file>:<line>: <reason>". */
class FileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/** Parses a defaults file; the root element must name expectedRoot. */
Root readDefaults(const std::string& path, const std::string& expectedRoot);

/** Merges a user file over root. Names the defaults no longer declare are skipped. */
void applyUserLayer(Root& root, const std::string& path);

/** The user file that takes the defaults' tree to current. Throws FileError when a string holds a
    character that XML cannot carry. */
std::string writeUserLayer(const Node& current, const Root& defaults);

} // namespace office::config
