#pragma once
// What the package tests share: the Python that has python3-odf, a temporary folder that goes
// with its test, whole files and a package's streams.

#include "runcommand.hxx"
#include "tempdir.hxx"

#include <storagekit/zipstorage.hxx>

#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace odfiotest
{

inline constexpr char PYTHON[] = "/usr/bin/python3";

using quortest::readFile;
using quortest::TempDir;
using quortest::writeFile;

// A package's streams in order with their data, storages walked into: what a second save
// must repeat (the zip's own timestamps only say when it was written).
inline void collectStreams(QotZipStorage& rStorage, const std::string& rPrefix,
                           std::vector<std::pair<std::string, std::string>>& rOut)
{
    for (const rtl::OUString& rName : rStorage.GetElementNames())
    {
        const std::string aName = rPrefix + rName.toUtf8().getStr();
        if (rStorage.IsStorageElement(rName))
            collectStreams(*rStorage.OpenStorageElement(rName, QotElementMode::READ), aName + "/",
                           rOut);
        else if (QotZipStream* pStream = rStorage.OpenStreamElement(rName, QotElementMode::READ))
            rOut.emplace_back(aName,
                              std::string(pStream->GetData().begin(), pStream->GetData().end()));
    }
}

inline std::vector<std::pair<std::string, std::string>> packageStreams(const std::string& rBytes)
{
    auto pStorage =
        QotZipStorage::CreateFromBytes(rBytes.data(), rBytes.size(), QotElementMode::READ);
    std::vector<std::pair<std::string, std::string>> aStreams;
    collectStreams(*pStorage, "", aStreams);
    return aStreams;
}

} // namespace odfiotest
