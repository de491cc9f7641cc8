// An X server for the tests of the toolkit on a display: an Xvfb on a display number it picks
// itself, and the window manager's delete message. Nothing waits for a fixed time: the waits
// poll for their condition with a generous bound that only turns a hang into a failure.
// The user links xcb (the delete message is sent over a connection of its own).
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quortest
{
// Xvfb (Debian's xvfb) with true-colour screens of the sizes given ("640x480x24").
class XvfbServer
{
public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer() { Stop(); }

    bool Start(std::string& rError, const std::vector<std::string>& rScreens = {"640x480x24"})
    {
        int aFds[2];
        if (pipe(aFds) != 0)
        {
            rError = "no pipe";
            return false;
        }
        m_nPid = fork();
        if (m_nPid == 0)
        {
            close(aFds[0]);
            // It ends with the test, however the test ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            // Its output must not hold the test's own pipes open.
            const int nNull = open("/dev/null", O_RDWR);
            dup2(nNull, 0);
            dup2(nNull, 1);
            dup2(nNull, 2);
            std::vector<std::string> aArgs{"Xvfb", "-displayfd", std::to_string(aFds[1])};
            for (size_t i = 0; i < rScreens.size(); ++i)
                aArgs.insert(aArgs.end(), {"-screen", std::to_string(i), rScreens[i]});
            aArgs.insert(aArgs.end(), {"-nolisten", "tcp", "-noreset"});
            std::vector<char*> aArgv;
            for (std::string& rArg : aArgs)
                aArgv.push_back(rArg.data());
            aArgv.push_back(nullptr);
            execvp("Xvfb", aArgv.data());
            _exit(127);
        }
        close(aFds[1]);
        // The server writes its display number once it accepts connections; a loaded machine
        // may take long to get there.
        std::string aNumber;
        const auto aEnd = std::chrono::steady_clock::now() + START_BOUND;
        while (std::chrono::steady_clock::now() < aEnd && aNumber.find('\n') == std::string::npos)
        {
            pollfd aPoll{aFds[0], POLLIN, 0};
            if (poll(&aPoll, 1, 1000) <= 0)
                continue;
            char aBuf[32];
            const ssize_t n = read(aFds[0], aBuf, sizeof(aBuf));
            if (n <= 0)
                break;
            aNumber.append(aBuf, size_t(n));
        }
        close(aFds[0]);
        if (aNumber.find('\n') == std::string::npos)
        {
            rError = "Xvfb (package xvfb) did not start or did not report its display number";
            Stop();
            return false;
        }
        m_aDisplay = ":" + aNumber.substr(0, aNumber.find('\n'));
        return true;
    }

    void Stop()
    {
        if (m_nPid <= 0)
            return;
        // Asked to end; a server that does not within the bound is killed.
        kill(m_nPid, SIGTERM);
        int nStatus = 0;
        const auto aEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (waitpid(m_nPid, &nStatus, WNOHANG) == 0)
        {
            if (std::chrono::steady_clock::now() > aEnd)
            {
                kill(m_nPid, SIGKILL);
                waitpid(m_nPid, &nStatus, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_nPid = -1;
    }

    const std::string& Display() const { return m_aDisplay; }
    pid_t Pid() const { return m_nPid; }

private:
    static constexpr auto START_BOUND = std::chrono::seconds(60);
    pid_t m_nPid = -1;
    std::string m_aDisplay;
};

// Sends WM_DELETE_WINDOW to the window as a window manager does, from a connection of its own;
// false when the display cannot be reached.
inline bool SendWindowManagerDelete(const std::string& rDisplay, uint32_t nWindow)
{
    xcb_connection_t* pConn = xcb_connect(rDisplay.c_str(), nullptr);
    if (xcb_connection_has_error(pConn))
    {
        xcb_disconnect(pConn);
        return false;
    }
    auto atom = [&](const char* pName)
    {
        xcb_intern_atom_reply_t* pReply = xcb_intern_atom_reply(
            pConn, xcb_intern_atom(pConn, 0, uint16_t(std::strlen(pName)), pName), nullptr);
        const xcb_atom_t n = pReply ? pReply->atom : 0;
        std::free(pReply);
        return n;
    };
    xcb_client_message_event_t aEv{};
    aEv.response_type = XCB_CLIENT_MESSAGE;
    aEv.format = 32;
    aEv.window = nWindow;
    aEv.type = atom("WM_PROTOCOLS");
    aEv.data.data32[0] = atom("WM_DELETE_WINDOW");
    aEv.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(pConn, 0, nWindow, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&aEv));
    // A round trip: the server has handled the message before this connection goes away.
    std::free(xcb_get_input_focus_reply(pConn, xcb_get_input_focus(pConn), nullptr));
    xcb_disconnect(pConn);
    return true;
}
} // namespace quortest
