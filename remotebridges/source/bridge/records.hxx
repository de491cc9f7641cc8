// The C records of a remote context over the bridge's connection and instance provider.
#pragma once

#include "remote_bridge.hxx"

#include <cppo/directstream.hxx>

#include <mutex>

namespace remotebridges_bridge
{
struct ConnectionRecordAdapter
{
    remote_ConnectionRecord aRecord; // the seven slots
    orv::Reference<connection::XConnection> xConnection;
    // The connection's own reading into and writing from memory, when it has one: the protocol's
    // bytes then need no sequence between.
    cppo::DirectStream* pDirect = nullptr;
    oslInterlockedCount nRef = 0;
    // The sequences reads and writes pass through, kept for the next (the protocol reads and
    // writes from one thread at a time each; the locks hold that for any other user).
    std::mutex aReadMutex, aWriteMutex;
    orv::Sequence<sal_Int8> aReadBuffer, aWriteBuffer;

    explicit ConnectionRecordAdapter(const orv::Reference<connection::XConnection>& rConnection);
    ~ConnectionRecordAdapter();
};

struct ProviderRecordAdapter
{
    remote_ProviderRecord aRecord; // the three slots
    orv::Reference<bridge::XInstanceProvider> xProvider;
    oslInterlockedCount nRef = 0;
    std::shared_ptr<BridgeLink> pLink; // cleared after first use

    ProviderRecordAdapter(const orv::Reference<bridge::XInstanceProvider>& rProvider,
                          std::shared_ptr<BridgeLink> pBridgeLink);
    ~ProviderRecordAdapter();
};
} // namespace remotebridges_bridge
