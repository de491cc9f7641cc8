// A numbering rule as an automation object: its levels by index, each a sequence of named
// values ("NumberingType", "Prefix", "Suffix", "BulletChar", "StartWith", "BulletRelSize",
// "BulletColor", "LeftMargin", "FirstLineOffset", "SymbolTextDistance", "Adjust"; lengths in
// 1/100 mm). The object keeps a rule of its own; who takes it copies the rule.

#pragma once

#include <shapekit/numitem.hxx>

#include <com/tav/quor/container/XIndexReplace.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/ucb/XAnyCompare.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>

class QdrModel;

class QvxOrvNumberingRules : public cppo::WeakImplHelper<com::tav::quor::container::XIndexReplace,
                                                         com::tav::quor::lang::XServiceInfo,
                                                         com::tav::quor::lang::XOrvTunnel>
{
public:
    explicit QvxOrvNumberingRules(const QvxNumRule& rRule);

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    static QvxOrvNumberingRules*
    getImplementation(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);

    QvxNumRule GetNumRule() const;

    // XIndexReplace: a level's values; names it does not know are left out, a value of the
    // wrong type raises IllegalArgumentException with the level as it was
    void replaceByIndex(sal_Int32 nIndex, const com::tav::quor::orv::Any& rElement) override;
    // XIndexAccess
    sal_Int32 getCount() override;
    com::tav::quor::orv::Any getByIndex(sal_Int32 nIndex) override;
    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

private:
    mutable osl::Mutex maMutex;
    QvxNumRule maRule;
};

/** New numbering rules: the model's default rule (its pool's), else ten levels without
    formats of their own. */
com::tav::quor::orv::Reference<com::tav::quor::container::XIndexReplace>
QvxCreateNumRule(QdrModel* pModel);

/** The comparer of numbering rules: 0 for two numbering rules objects of equal rules, -1 for
    any other two values (rules have no order, only sameness). */
com::tav::quor::orv::Reference<com::tav::quor::ucb::XAnyCompare> QvxCreateNumRuleCompare();
