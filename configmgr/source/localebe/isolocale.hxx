// Turns the POSIX locale names of the environment into the ISO texts the configuration holds.
#pragma once

#include <rtl/ustring.hxx>

#include <string>

/** The ISO text of a POSIX locale name ("de_DE.UTF-8@euro" is "de-DE", "ast" is "ast"): the
    language of two or three lower-case letters, "-" and the country of two upper-case letters
    or three digits when there is one; empty for "C", "POSIX" and names without a language. */
rtl::OUString isoLocaleOf(const std::string& rPosix);
