// A configuration folder of a test's own over the build's installed configuration defaults.
#pragma once

#include <filesystem>

namespace quortest
{
/** Makes rFolder a configuration folder whose defaults are the installed ones (rDefaults, linked
    in) and returns it: what the code under test writes (the user layer, rFolder/user) stays in
    the test's folder instead of the build's configuration, which every later test reads. */
inline std::filesystem::path OwnConfiguration(const std::filesystem::path& rFolder,
                                              const std::filesystem::path& rDefaults)
{
    std::filesystem::create_directories(rFolder / "user");
    if (!std::filesystem::exists(rFolder / "defaults"))
        std::filesystem::create_directory_symlink(std::filesystem::absolute(rDefaults),
                                                  rFolder / "defaults");
    return rFolder;
}
} // namespace quortest
