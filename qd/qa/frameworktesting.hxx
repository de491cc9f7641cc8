#pragma once

// What the drawing framework's tests share: short names of resource URLs, resource ids made
// from URLs, and a factory that logs what it makes and releases.
#include <framework/FrameworkHelper.hxx>

#include <com/tav/quor/drawing/framework/XResource.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactory.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <cppo/implbase.hxx>

#include <set>
#include <string>
#include <vector>

namespace qdtest
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace dfw = com::tav::quor::drawing::framework;
using rtl::OUString;
using FH = qd::framework::FrameworkHelper;

inline std::string str(const OUString& s)
{
    return std::string(s.toUtf8().getStr());
}

inline std::string name(const orv::Reference<dfw::XResourceId>& xId)
{
    return str(FH::ResourceIdToString(xId));
}

// Short names for the URLs the cases use.
inline std::string shortName(const OUString& sURL)
{
    const sal_Int32 n = sURL.lastIndexOf(u'/');
    return str(n < 0 ? sURL : sURL.copy(n + 1));
}

inline orv::Reference<dfw::XResourceId> id(const OUString& s)
{
    return FH::CreateResourceId(s);
}
inline orv::Reference<dfw::XResourceId> id(const OUString& s, const OUString& a)
{
    return FH::CreateResourceId(s, a);
}
inline orv::Reference<dfw::XResourceId> id(const OUString& s, const OUString& a, const OUString& b)
{
    return FH::CreateResourceId(s, a, b);
}

class TestResource : public cppo::WeakImplHelper<dfw::XResource>
{
public:
    TestResource(const orv::Reference<dfw::XResourceId>& xId, bool bAnchorOnly)
        : mxId(xId), mbAnchorOnly(bAnchorOnly)
    {
    }
    orv::Reference<dfw::XResourceId> getResourceId() override { return mxId; }
    bool isAnchorOnly() override { return mbAnchorOnly; }

private:
    orv::Reference<dfw::XResourceId> mxId;
    bool mbAnchorOnly;
};

// Makes resources and writes "+name" and "-name" into a shared log.
class TestFactory : public cppo::WeakImplHelper<dfw::XResourceFactory>
{
public:
    explicit TestFactory(std::vector<std::string>& rLog, std::set<std::string> aAnchorOnly = {})
        : maAnchorOnly(std::move(aAnchorOnly)), mrLog(rLog)
    {
    }
    orv::Reference<dfw::XResource>
    createResource(const orv::Reference<dfw::XResourceId>& xId) override
    {
        const std::string sName = shortName(xId->getResourceURL());
        ++mnAttempts;
        if (mnFailures > 0)
        {
            --mnFailures;
            mrLog.push_back("!" + sName);
            return {};
        }
        if (mbDisposed)
            throw lang::DisposedException(u"gone", static_cast<cppo::OWeakObject*>(this));
        mrLog.push_back("+" + sName);
        return new TestResource(xId, maAnchorOnly.count(sName) != 0);
    }
    void releaseResource(const orv::Reference<dfw::XResource>& xResource) override
    {
        mrLog.push_back("-" + shortName(xResource->getResourceId()->getResourceURL()));
    }
    int mnFailures = 0;
    int mnAttempts = 0;
    bool mbDisposed = false;
    std::set<std::string> maAnchorOnly;

private:
    std::vector<std::string>& mrLog;
};

} // namespace qdtest
