// Hands a failure code with its details to the last installed error handler.
#include <basetools/errhdl.hxx>

#include <mutex>
#include <utility>
#include <vector>

namespace
{
struct Handlers
{
    std::mutex aMutex;
    std::vector<std::pair<std::size_t, ErrorHandler::Handler>> aList;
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
    {
        std::lock_guard aGuard(handlers().aMutex);
        if (handlers().aList.empty())
            return false;
        aHandler = handlers().aList.back().second;
    }
    aHandler(nCode, rDetail, nFlags);
    return true;
}

ErrorHandler::Registration::Registration(Handler aHandler)
{
    std::lock_guard aGuard(handlers().aMutex);
    mnId = handlers().nNextId++;
    handlers().aList.emplace_back(mnId, std::move(aHandler));
}

ErrorHandler::Registration::~Registration()
{
    std::lock_guard aGuard(handlers().aMutex);
    auto& rList = handlers().aList;
    for (auto it = rList.begin(); it != rList.end(); ++it)
        if (it->first == mnId)
        {
            rList.erase(it);
            break;
        }
}
