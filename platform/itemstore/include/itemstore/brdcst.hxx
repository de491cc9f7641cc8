// Broadcasters and listeners: hints sent to listeners in registration order, safe against changes
// during a broadcast.
#pragma once

// Broadcasters and listeners.
//
// Listeners are notified in registration order. A listener may end listening, start listening
// to others, or be destroyed while it is being notified: entries are cleared, not removed,
// during a broadcast (GetListener may then answer null). A dying broadcaster first sends
// QFX_HINT_DYING and then detaches every listener, so none keeps a dangling pointer.

#include <itemstore/hint.hxx>
#include <sal/types.h>

#include <vector>

class QfxListener;

class QfxBroadcaster
{
    friend class QfxListener;

public:
    TYPEINFO();

    QfxBroadcaster() = default;
    /** A copy has no listeners. */
    QfxBroadcaster(const QfxBroadcaster&);
    QfxBroadcaster& operator=(const QfxBroadcaster&) = delete;
    virtual ~QfxBroadcaster();

    void Broadcast(const QfxHint& hint);
    /** Sends the hint as if this broadcaster had sent it on behalf of bc. */
    void Forward(QfxBroadcaster& bc, const QfxHint& hint);

    bool HasListeners() const;
    /** Entry count, including entries cleared during a broadcast. */
    sal_uInt16 GetListenerCount() const { return sal_uInt16(maListeners.size()); }
    QfxListener* GetListener(sal_uInt16 pos) const
    {
        return pos < maListeners.size() ? maListeners[pos] : nullptr;
    }

protected:
    /** Called when the last listener has gone. */
    virtual void ListenersGone();

private:
    void addListener(QfxListener& listener);
    void removeListener(QfxListener& listener);
    void compact();

    std::vector<QfxListener*> maListeners;
    int mnBroadcasting = 0;
};

class QfxListener
{
    friend class QfxBroadcaster;

public:
    TYPEINFO();

    QfxListener() = default;
    /** A copy listens to the same broadcasters. */
    QfxListener(const QfxListener& r);
    QfxListener& operator=(const QfxListener&) = delete;
    virtual ~QfxListener();

    /** Registers with bc; with preventDuplicates nothing happens when already listening. */
    bool StartListening(QfxBroadcaster& bc, bool preventDuplicates = false);
    /** Ends one registration (all of them with allDuplicates). */
    bool EndListening(QfxBroadcaster& bc, bool allDuplicates = false);
    void EndListeningAll();
    bool IsListening(const QfxBroadcaster& bc) const;

    sal_uInt16 GetBroadcasterCount() const { return sal_uInt16(maBroadcasters.size()); }
    QfxBroadcaster* GetBroadcaster(sal_uInt16 pos) const
    {
        return pos < maBroadcasters.size() ? maBroadcasters[pos] : nullptr;
    }

    virtual void Notify(QfxBroadcaster& bc, const QfxHint& hint);

private:
    std::vector<QfxBroadcaster*> maBroadcasters;
};
