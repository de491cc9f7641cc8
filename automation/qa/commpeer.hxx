#pragma once

// The test tool's end of a connection in a process of its own (qa/commpeer.py).

#include <sal/types.h>

#include <string>
#include <vector>

class CommPeer
{
public:
    /** Starts the peer ("server SCENARIO" or "client SCENARIO PORT") and waits for its "PORT"
        line; throws std::runtime_error saying why when it cannot start. */
    explicit CommPeer(const std::vector<std::string>& rArgs);
    ~CommPeer();
    CommPeer(const CommPeer&) = delete;
    CommPeer& operator=(const CommPeer&) = delete;

    sal_uInt32 port() const { return m_nPort; }
    /** Waits for the peer to end; the packets it received as hex, in order. Throws when it
        did not end cleanly. */
    std::vector<std::string> finish();

private:
    std::string readLine();

    int m_nPid = -1;
    int m_nOut = -1;
    sal_uInt32 m_nPort = 0;
    std::string m_aPending;
};

/** The bytes as lower-case hex. */
std::string toHex(const std::string& rBytes);
