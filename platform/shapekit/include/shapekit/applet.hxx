// An applet: a program of the Java runtime that the page shows.
#pragma once

#include <rtl/ustring.hxx>

#include <utility>
#include <vector>

/** What an applet runs: its class (the code), the address its classes are loaded from (the code
    base), its name, and the parameters it is started with, in order. */
struct QvxApplet
{
    rtl::OUString aCode;
    rtl::OUString aCodeBase;
    rtl::OUString aName;
    std::vector<std::pair<rtl::OUString, rtl::OUString>> aParameters;
    bool operator==(const QvxApplet&) const = default;
};
