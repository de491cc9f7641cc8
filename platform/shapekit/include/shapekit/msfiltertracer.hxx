// The trace of an import filter: what it read and where it stopped, as an XML file, written
// only where the office's configuration switches it on.
#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <fstream>
#include <utility>
#include <vector>

class MSFilterTracer
{
public:
    /** The trace of the filter whose configuration node is rConfigPath ("Office.Tracing/
        Import/PowerPoint"): its "On" switches it on, its "Path" names the file (a file URL or
        a path). The properties given become the attributes of the trace's root element. */
    explicit MSFilterTracer(
        const rtl::OUString& rConfigPath,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rConfigData =
            {});
    /** An unended trace is ended: the file stays well-formed. */
    ~MSFilterTracer();
    MSFilterTracer(const MSFilterTracer&) = delete;
    MSFilterTracer& operator=(const MSFilterTracer&) = delete;

    /** Starts the file (replacing one of that name); nothing when tracing is off or the file
        cannot be written. */
    void StartTracing();
    void EndTracing();

    /** The attributes every element traced from now on carries, in the order added; a name
        added again takes the new value. */
    void AddAttribute(const rtl::OUString& rName, const rtl::OUString& rValue);
    void RemoveAttribute(const rtl::OUString& rName);
    /** An element of that name with the current attributes and the message as its text. */
    void Trace(const rtl::OUString& rElement, const rtl::OUString& rMessage);

    /** Whether the configuration switches the trace on and names its file. */
    bool IsEnabled() const { return mbEnabled; }
    /** Whether a trace is being written. */
    bool IsTracing() const { return maOut.is_open(); }

private:
    void writeElementStart(const rtl::OUString& rElement,
                           const std::vector<std::pair<rtl::OUString, rtl::OUString>>& rAttributes);

    bool mbEnabled = false;
    std::string maPath;
    std::vector<std::pair<rtl::OUString, rtl::OUString>> maRootAttributes;
    std::vector<std::pair<rtl::OUString, rtl::OUString>> maAttributes;
    std::ofstream maOut;
};
