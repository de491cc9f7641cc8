// Broadcasts hints to listeners that may come, go or be destroyed while they are told.
#include <itemstore/brdcst.hxx>

#include <algorithm>

TYPEINIT0(QfxHint);
TYPEINIT1(QfxSimpleHint, QfxHint);
TYPEINIT0(QfxBroadcaster);
TYPEINIT0(QfxListener);

QfxHint::~QfxHint() = default;

// ------------------------------------------------------------------------------ broadcaster

QfxBroadcaster::QfxBroadcaster(const QfxBroadcaster&) {}

QfxBroadcaster::~QfxBroadcaster()
{
    Broadcast(QfxSimpleHint(QFX_HINT_DYING));
    // Listeners that stayed lose this broadcaster now.
    for (QfxListener* l : maListeners)
        if (l)
        {
            auto it = std::find(l->maBroadcasters.begin(), l->maBroadcasters.end(), this);
            while (it != l->maBroadcasters.end())
            {
                l->maBroadcasters.erase(it);
                it = std::find(l->maBroadcasters.begin(), l->maBroadcasters.end(), this);
            }
        }
    maListeners.clear();
}

void QfxBroadcaster::Broadcast(const QfxHint& hint)
{
    ++mnBroadcasting;
    // Listeners added during the broadcast are not notified of this hint.
    const std::size_t n = maListeners.size();
    for (std::size_t i = 0; i < n && i < maListeners.size(); ++i)
        if (QfxListener* l = maListeners[i])
            l->Notify(*this, hint);
    if (--mnBroadcasting == 0)
        compact();
}

void QfxBroadcaster::Forward(QfxBroadcaster&, const QfxHint& hint)
{
    Broadcast(hint);
}

bool QfxBroadcaster::HasListeners() const
{
    return std::any_of(maListeners.begin(), maListeners.end(),
                       [](QfxListener* l) { return l != nullptr; });
}

void QfxBroadcaster::ListenersGone() {}

void QfxBroadcaster::addListener(QfxListener& listener)
{
    maListeners.push_back(&listener);
}

void QfxBroadcaster::removeListener(QfxListener& listener)
{
    auto it = std::find(maListeners.begin(), maListeners.end(), &listener);
    if (it == maListeners.end())
        return;
    if (mnBroadcasting)
        *it = nullptr;
    else
        maListeners.erase(it);
    if (!HasListeners())
        ListenersGone();
}

void QfxBroadcaster::compact()
{
    std::erase(maListeners, nullptr);
}

// --------------------------------------------------------------------------------- listener

QfxListener::QfxListener(const QfxListener& r)
{
    for (QfxBroadcaster* bc : r.maBroadcasters)
        StartListening(*bc);
}

QfxListener::~QfxListener()
{
    EndListeningAll();
}

bool QfxListener::StartListening(QfxBroadcaster& bc, bool preventDuplicates)
{
    if (preventDuplicates && IsListening(bc))
        return false;
    bc.addListener(*this);
    maBroadcasters.push_back(&bc);
    return true;
}

bool QfxListener::EndListening(QfxBroadcaster& bc, bool allDuplicates)
{
    bool ended = false;
    do
    {
        auto it = std::find(maBroadcasters.begin(), maBroadcasters.end(), &bc);
        if (it == maBroadcasters.end())
            break;
        maBroadcasters.erase(it);
        bc.removeListener(*this);
        ended = true;
    } while (allDuplicates);
    return ended;
}

void QfxListener::EndListeningAll()
{
    while (!maBroadcasters.empty())
    {
        QfxBroadcaster* bc = maBroadcasters.back();
        maBroadcasters.pop_back();
        bc->removeListener(*this);
    }
}

bool QfxListener::IsListening(const QfxBroadcaster& bc) const
{
    return std::find(maBroadcasters.begin(), maBroadcasters.end(), &bc) != maBroadcasters.end();
}

void QfxListener::Notify(QfxBroadcaster&, const QfxHint&) {}
