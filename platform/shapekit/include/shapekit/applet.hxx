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

/** The applet as its object's stream keeps it: "key=value" lines, a parameter's name and value
    split by a tab. Line breaks and tabs inside a field are dropped, as they would split it. */
rtl::OUString QvxDescribeApplet(const QvxApplet& rApplet);
/** The applet of such a description; lines it does not know are passed over. */
QvxApplet QvxParseApplet(const rtl::OUString& rText);
