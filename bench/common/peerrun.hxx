// Runs a bench's independent peer (a program of its own) and hands back what it printed; a peer
// that does not run fails the bench with what it said and what to install.
#pragma once

#include "runcommand.hxx"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace peerrun
{

/** The peer's standard output, or false (said on stderr, naming the peer and its package) when
    it did not end with status 0. */
inline bool run(const std::vector<std::string>& rArgv, const char* pPeer, const char* pPackage,
                std::string& rOut,
                const std::vector<std::pair<std::string, std::string>>& rEnv = {})
{
    std::string aErr;
    if (quortest::run(rArgv, &rOut, std::string(), &aErr, rEnv) == 0)
        return true;
    std::fprintf(stderr, "the %s peer did not run (install %s): %s%s\n", pPeer, pPackage,
                 rOut.c_str(), aErr.c_str());
    return false;
}

/** The same, for a peer whose output must parse: false, said, when it does not. */
template <typename Parse>
bool runAndRead(const std::vector<std::string>& rArgv, const char* pPeer, const char* pPackage,
                Parse aParse, const std::vector<std::pair<std::string, std::string>>& rEnv = {})
{
    std::string aOut;
    if (!run(rArgv, pPeer, pPackage, aOut, rEnv))
        return false;
    if (aParse(aOut))
        return true;
    std::fprintf(stderr, "the %s peer printed what the bench cannot read: %s\n", pPeer,
                 aOut.c_str());
    return false;
}

} // namespace peerrun
