// Hands a failure code with its details to the last installed error handler.
#include <basetools/errhdl.hxx>

#include <mutex>
#include <utility>
#include <vector>

namespace
{
struct Entry
{
    std::size_t nId;
    ErrorHandler::Handler aHandler;
    ErrCode nFirst;
    ErrCode nLast;
};
struct Handlers
{
    std::mutex aMutex;
    std::vector<Entry> aList;
    std::size_t nNextId = 1;
};
Handlers& handlers()
{
    static Handlers aHandlers;
    return aHandlers;
}
} // namespace

bool ErrorHandler::HandleError(ErrCode nCode, const rtl::OUString& rDetail, sal_uInt16 nFlags)
{
    Handler aHandler;
    const ErrCode nPlain = nCode & ~ERRCODE_WARNING_MASK;
    {
        std::lock_guard aGuard(handlers().aMutex);
        // The narrowest range holding the code wins (a module's own codes over the office's
        // handler of all), the newest among equal ones.
        const Entry* pBest = nullptr;
        for (const Entry& r : handlers().aList)
            if (nPlain >= r.nFirst && nPlain <= r.nLast &&
                (!pBest || r.nLast - r.nFirst <= pBest->nLast - pBest->nFirst))
                pBest = &r;
        if (pBest)
            aHandler = pBest->aHandler;
    }
    if (!aHandler)
        return false;
    aHandler(nCode, rDetail, nFlags);
    return true;
}

ErrorHandler::Registration::Registration(Handler aHandler, ErrCode nFirst, ErrCode nLast)
{
    std::lock_guard aGuard(handlers().aMutex);
    mnId = handlers().nNextId++;
    handlers().aList.push_back({mnId, std::move(aHandler), nFirst, nLast});
}

ErrorHandler::Registration::~Registration()
{
    std::lock_guard aGuard(handlers().aMutex);
    auto& rList = handlers().aList;
    for (auto it = rList.begin(); it != rList.end(); ++it)
        if (it->nId == mnId)
        {
            rList.erase(it);
            break;
        }
}
