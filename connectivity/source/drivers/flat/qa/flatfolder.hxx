// A temporary folder of text files reached as the office reaches it: an office context that
// loads the flat-text driver, its driver manager, and the peer programs run without a shell.
#pragma once

#include "officedrivertest.hxx"

#include "runcommand.hxx"

#include <sys/wait.h>

namespace flattest
{

using namespace filedrivertest;
using quortest::run;

class FlatFolderTest : public OfficeDriverTest
{
protected:
    // With the office's number formatter, which tells dates and times.
    FlatFolderTest() : OfficeDriverTest({u"libflatdrv.so", u"libnumberformats.so"}, "flat-test") {}

    rtl::OUString folderUrl() const { return fileUrlOf(m_sDir); }
    rtl::OUString url() const { return rtl::OUString(u"qdbc:flat:") + folderUrl(); }

    // Properties: name=value pairs; "HeaderLine" takes "true"/"false" as a boolean.
    orv::Reference<qdbc::XConnection>
    connect(const std::vector<std::pair<std::string, std::string>>& props = {{"Extension", "csv"}})
    {
        std::vector<beans::PropertyValue> info;
        for (const auto& [name, value] : props)
        {
            beans::PropertyValue p;
            p.Name = ou(name);
            if (name == "HeaderLine" && (value == "true" || value == "false"))
                p.Value <<= (value == "true");
            else
                p.Value <<= ou(value);
            info.push_back(p);
        }
        return m_xManager->getConnectionWithInfo(
            url(), orv::Sequence<beans::PropertyValue>(info.data(), sal_Int32(info.size())));
    }
};

} // namespace flattest
