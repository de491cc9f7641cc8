// The history of opened URLs: one set for the process, behind a lock (any thread loads).
#include <basetools/urlhistory.hxx>

#include <mutex>
#include <unordered_set>

namespace
{
struct History
{
    std::mutex aMutex;
    std::unordered_set<rtl::OUString> aURLs;
};

History& history()
{
    static History s_aHistory;
    return s_aHistory;
}

bool kept(const INetURLObject& rURL)
{
    switch (rURL.GetProtocol())
    {
    case INET_PROT_FILE:
    case INET_PROT_HTTP:
    case INET_PROT_HTTPS:
    case INET_PROT_FTP:
        return true;
    default:
        return false;
    }
}
} // namespace

INetURLHistory& INetURLHistory::GetOrCreate()
{
    static INetURLHistory s_aInstance;
    return s_aInstance;
}

void INetURLHistory::PutUrl(const INetURLObject& rURL)
{
    if (!kept(rURL))
        return;
    History& r = history();
    std::lock_guard aGuard(r.aMutex);
    r.aURLs.insert(rURL.GetMainURL());
}

bool INetURLHistory::QueryUrl(const INetURLObject& rURL) const
{
    if (!kept(rURL))
        return false;
    History& r = history();
    std::lock_guard aGuard(r.aMutex);
    return r.aURLs.count(rURL.GetMainURL()) != 0;
}
