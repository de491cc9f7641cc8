// The named parts of what the report inspector shows (the report component, the row set, the
// connection), handed to the property handlers' inspect.
#pragma once

#include <com/tav/quor/container/XNameAccess.hxx>
#include <cppo/implbase.hxx>

#include <map>
#include <utility>

namespace rptui
{
class OInspectedObject : public cppo::WeakImplHelper<com::tav::quor::container::XNameAccess>
{
public:
    void put(const rtl::OUString& rName, const com::tav::quor::orv::Any& rValue)
    {
        m_aElements[rName] = rValue;
    }

    com::tav::quor::orv::Any getByName(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getElementNames() override;
    bool hasByName(const rtl::OUString& rName) override { return m_aElements.count(rName) != 0; }
    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override { return !m_aElements.empty(); }

private:
    struct Less
    {
        bool operator()(const rtl::OUString& a, const rtl::OUString& b) const
        {
            return a.compareTo(b) < 0;
        }
    };
    std::map<rtl::OUString, com::tav::quor::orv::Any, Less> m_aElements;
};
} // namespace rptui
