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
    for (QfxListener* l : m_aListeners)
        if (l)
        {
            auto it = std::find(l->m_aBroadcasters.begin(), l->m_aBroadcasters.end(), this);
            while (it != l->m_aBroadcasters.end())
            {
                l->m_aBroadcasters.erase(it);
                it = std::find(l->m_aBroadcasters.begin(), l->m_aBroadcasters.end(), this);
            }
        }
    m_aListeners.clear();
}

void QfxBroadcaster::Broadcast(const QfxHint& hint)
{
    ++m_nBroadcasting;
    // Listeners added during the broadcast are not notified of this hint.
    const std::size_t n = m_aListeners.size();
    for (std::size_t i = 0; i < n && i < m_aListeners.size(); ++i)
        if (QfxListener* l = m_aListeners[i])
            l->Notify(*this, hint);
    if (--m_nBroadcasting == 0)
        compact();
}

void QfxBroadcaster::Forward(QfxBroadcaster&, const QfxHint& hint)
{
    Broadcast(hint);
}

bool QfxBroadcaster::HasListeners() const
{
    return std::any_of(m_aListeners.begin(), m_aListeners.end(),
                       [](QfxListener* l) { return l != nullptr; });
}

void QfxBroadcaster::ListenersGone() {}

void QfxBroadcaster::addListener(QfxListener& listener)
{
    m_aListeners.push_back(&listener);
}

void QfxBroadcaster::removeListener(QfxListener& listener)
{
    auto it = std::find(m_aListeners.begin(), m_aListeners.end(), &listener);
    if (it == m_aListeners.end())
        return;
    if (m_nBroadcasting)
        *it = nullptr;
    else
        m_aListeners.erase(it);
    if (!HasListeners())
        ListenersGone();
}

void QfxBroadcaster::compact()
{
    std::erase(m_aListeners, nullptr);
}

// --------------------------------------------------------------------------------- listener

QfxListener::QfxListener(const QfxListener& r)
{
    for (QfxBroadcaster* bc : r.m_aBroadcasters)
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
    m_aBroadcasters.push_back(&bc);
    return true;
}

bool QfxListener::EndListening(QfxBroadcaster& bc, bool allDuplicates)
{
    bool ended = false;
    do
    {
        auto it = std::find(m_aBroadcasters.begin(), m_aBroadcasters.end(), &bc);
        if (it == m_aBroadcasters.end())
            break;
        m_aBroadcasters.erase(it);
        bc.removeListener(*this);
        ended = true;
    } while (allDuplicates);
    return ended;
}

void QfxListener::EndListeningAll()
{
    while (!m_aBroadcasters.empty())
    {
        QfxBroadcaster* bc = m_aBroadcasters.back();
        m_aBroadcasters.pop_back();
        bc->removeListener(*this);
    }
}

bool QfxListener::IsListening(const QfxBroadcaster& bc) const
{
    return std::find(m_aBroadcasters.begin(), m_aBroadcasters.end(), &bc) != m_aBroadcasters.end();
}

void QfxListener::Notify(QfxBroadcaster&, const QfxHint&) {}
