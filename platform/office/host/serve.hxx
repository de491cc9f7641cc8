// quoroffice --accept: the office as a server for other processes.
#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>

#include <functional>
#include <string>

namespace office
{
// Blocks SIGTERM, SIGINT and SIGHUP in the calling thread. Called before anything starts a
// thread, so that every thread inherits the mask and serveOffice alone takes these signals.
void blockTerminationSignals();

// Creates the office acceptor "com.tav.quor.office.Acceptor" with the accept string and true,
// waits until it listens, prints "accepting <descriptor>;<protocol>;" (the port as the system
// chose it) and, when rAddressFile is not empty, writes the same line to that file (written
// whole or not at all). Then serves until one of the blocked signals arrives, and ends the
// acceptor: accepting stops and its bridges are disposed. Answers the exit code: 0 after a
// signal, 1 when the office cannot serve.
//
// Beside document windows (pAlongside given), serving also ends when its stop descriptor
// becomes readable (the windows are gone), and a termination signal first calls its handler
// (which asks the windows to end) before serving ends.
struct ServeAlongside
{
    int nStop = -1;
    std::function<void()> aOnSignal;
};
int serveOffice(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& rContext,
    const std::string& rAcceptString, const std::string& rAddressFile,
    const ServeAlongside* pAlongside = nullptr);

// Without an acceptor: waits for one of the blocked signals or for nStop to become readable;
// true for a signal. The signals are taken through a descriptor, so no handler runs.
bool waitForTermination(int nStop);
} // namespace office
