// The connection acceptor "com.tav.quor.connection.Acceptor", a built-in service of the office:
// the listening side of the connections the connector opens.
//
// accept takes a descriptor of the connector's kinds: "socket,host=H,port=P[,tcpnodelay=N]"
// (host default "localhost", port 0 lets the system choose) or "pipe,name=N". The first accept
// starts listening, on exactly the host named and never on every interface unless the host says
// so ("0.0.0.0", "::"), or on the pipe of the user's own pipe directory; every later accept must
// give the same descriptor. Whoever reaches a socket holds the office's whole power (nothing
// checks the peer), so listening on an address other than loopback prints a warning on stderr. One
// accept may wait at a time (AlreadyAcceptingException). endAccepting ends a waiting accept, and
// every later one, with an empty reference. An accepted connection describes itself as the
// descriptor, ",uniqueValue=" and, for a socket, both ends:
// ",peerPort=..,peerHost=..,localPort=..,localHost=..".
#pragma once

#include <rtl/ustring.hxx>

#include <functional>

namespace office
{
inline constexpr char16_t CONNECTION_ACCEPTOR_IMPLEMENTATION[] =
    u"com.tav.quor.comp.office.ConnectionAcceptor";
inline constexpr char16_t CONNECTION_ACCEPTOR_SERVICE[] = u"com.tav.quor.connection.Acceptor";

// Told, once per acceptor, when its first accept has started listening: rListening is a
// connector descriptor that reaches it, with the port the system chose ("socket,host=localhost,
// port=40123", "pipe,name=office1"); or, when it cannot listen, rListening is empty and rError
// says why. Called on the accepting thread, without any lock of the acceptor held.
using AcceptorObserver =
    std::function<void(const rtl::OUString& rListening, const rtl::OUString& rError)>;

// Replaces the process-wide observer; an empty function removes it.
void setAcceptorObserver(AcceptorObserver aObserver);
} // namespace office
