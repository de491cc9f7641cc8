// The office's lists of recently used documents, appended to and cleared.
#include <itemstore/historyoptions.hxx>

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

namespace
{
namespace beans = com::tav::quor::beans;
namespace orv = com::tav::quor::orv;
using rtl::OUString;

struct HistoryEntry
{
    OUString aURL;
    OUString aFilter;
    OUString aTitle;
    OUString aPassword;
};

std::mutex g_aHistoryMutex;
std::array<std::vector<HistoryEntry>, 3> g_aHistoryLists;

beans::PropertyValue historyProperty(const char16_t* pName, const OUString& rValue)
{
    return beans::PropertyValue(pName, -1, orv::Any(rValue), beans::PropertyState_DIRECT_VALUE);
}
} // namespace

orv::Sequence<orv::Sequence<beans::PropertyValue>>
QvtHistoryOptions::GetList(EHistoryType eHistory) const
{
    std::lock_guard aGuard(g_aHistoryMutex);
    const std::vector<HistoryEntry>& rList = g_aHistoryLists.at(size_t(eHistory));
    orv::Sequence<orv::Sequence<beans::PropertyValue>> aResult(sal_Int32(rList.size()));
    for (size_t i = 0; i < rList.size(); ++i)
        aResult[sal_Int32(i)] = {historyProperty(u"URL", rList[i].aURL),
                                 historyProperty(u"Filter", rList[i].aFilter),
                                 historyProperty(u"Title", rList[i].aTitle),
                                 historyProperty(u"Password", rList[i].aPassword)};
    return aResult;
}

void QvtHistoryOptions::AppendItem(EHistoryType eHistory, const OUString& rURL,
                                   const OUString& rFilter, const OUString& rTitle,
                                   const OUString& rPassword)
{
    std::lock_guard aGuard(g_aHistoryMutex);
    std::vector<HistoryEntry>& rList = g_aHistoryLists.at(size_t(eHistory));
    rList.erase(std::remove_if(rList.begin(), rList.end(),
                               [&rURL](const HistoryEntry& r) { return r.aURL == rURL; }),
                rList.end());
    rList.insert(rList.begin(), HistoryEntry{rURL, rFilter, rTitle, rPassword});
}

void QvtHistoryOptions::Clear(EHistoryType eHistory)
{
    std::lock_guard aGuard(g_aHistoryMutex);
    g_aHistoryLists.at(size_t(eHistory)).clear();
}
