// Wildcard patterns: "*" stands for any sequence of characters (also none), "?" for exactly
// one character; every other character stands for itself.

#pragma once

#include <rtl/ustring.hxx>

class WildCard
{
public:
    explicit WildCard(const rtl::OUString& rPattern) : maPattern(rPattern) {}

    bool Matches(const rtl::OUString& rString) const;

private:
    rtl::OUString maPattern;
};
