// What the system shell execute does with a command before it starts anything: the anchor of a
// local HTML page, a file URL as its path.

#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <string>
#include <vector>

/** The command as it will be opened: a system path loses an HTML anchor unless the path with
    it exists; a file URL becomes its system path; anything else stays. */
rtl::OUString PrepareCommand(const rtl::OUString& rCommand);

/** The argument vector for the opener: one argument for the target (a relative path that
    starts with '-' gets "./" so that it is no option), one for the parameter when given. */
std::vector<std::string> OpenerArguments(const std::string& rOpener, const rtl::OUString& rTarget,
                                         const rtl::OUString& rParameter);

/** Whether the target is a program on this machine: a regular file the user may execute.
    Documents and links name no such thing; the shell execute does not start programs. */
bool IsProgram(const rtl::OUString& rTarget);
