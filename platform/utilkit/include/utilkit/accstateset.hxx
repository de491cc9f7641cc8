// The state and relation sets an accessible object hands out: each call of
// getAccessibleStateSet makes a new set, so a client holds a snapshot.

#pragma once

#include <com/tav/quor/accessibility/AccessibleRelation.hxx>
#include <com/tav/quor/accessibility/XAccessibleRelationSet.hxx>
#include <com/tav/quor/accessibility/XAccessibleStateSet.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <cppo/implbase.hxx>

#include <cstdint>

namespace utl
{
class AccessibleStateSetHelper
    : public cppo::WeakImplHelper<com::tav::quor::accessibility::XAccessibleStateSet>
{
public:
    AccessibleStateSetHelper() = default;

    void AddState(sal_Int16 nState);
    void RemoveState(sal_Int16 nState);

    bool SAL_CALL isEmpty() override;
    bool SAL_CALL contains(sal_Int16 nState) override;
    bool SAL_CALL containsAll(const com::tav::quor::orv::Sequence<sal_Int16>& rStates) override;
    // In ascending order.
    com::tav::quor::orv::Sequence<sal_Int16> SAL_CALL getStates() override;

private:
    uint64_t mnStates = 0; // one bit per state value 0-63
};

// A relation set without relations: the objects that hand it out relate to nothing.
class AccessibleRelationSetHelper
    : public cppo::WeakImplHelper<com::tav::quor::accessibility::XAccessibleRelationSet>
{
public:
    sal_Int32 SAL_CALL getRelationCount() override { return 0; }
    com::tav::quor::accessibility::AccessibleRelation SAL_CALL getRelation(sal_Int32) override
    {
        throw com::tav::quor::lang::IndexOutOfBoundsException();
    }
    bool SAL_CALL containsRelation(sal_Int16) override { return false; }
    com::tav::quor::accessibility::AccessibleRelation SAL_CALL getRelationByType(sal_Int16) override
    {
        return {};
    }
};
} // namespace utl
