// The office's number formats supplier as an object: the formats of one number formatter
// (QvNumberFormatter), which code knowing this class reaches through the implementation tunnel.
// Its settings are its own properties: "NullDate", the day date values count from. Made with a
// locale (its one argument), its formatter reads typed dates in that locale's order.

#pragma once

#include <itemstore/numformat.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <osl/mutex.hxx>

class QvNumberFormatsSupplierObj
    : public cppo::SilentProperties<cppo::WeakImplHelper<
          com::tav::quor::util::XNumberFormatsSupplier, com::tav::quor::lang::XOrvTunnel,
          com::tav::quor::lang::XServiceInfo, com::tav::quor::beans::XPropertySet,
          com::tav::quor::lang::XInitialization>>
{
public:
    explicit QvNumberFormatsSupplierObj(sal_uInt16 nLanguage = 0);

    /** The formatter; calls on it hold GetMutex(). */
    QvNumberFormatter* GetNumberFormatter() { return &maFormatter; }
    osl::Mutex& GetMutex() { return maMutex; }

    com::tav::quor::orv::Reference<com::tav::quor::util::XNumberFormats>
        SAL_CALL getNumberFormats() override;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
        SAL_CALL getPropertySetInfo() override;
    /** "NullDate" (a util::Date) changes the formatter's null date. */
    void SAL_CALL setPropertyValue(const rtl::OUString& rName,
                                   const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any SAL_CALL getPropertyValue(const rtl::OUString& rName) override;
    /** A locale (com.tav.quor.lang.Locale) as the first argument sets how typed dates are read;
        other arguments are refused. */
    void SAL_CALL
    initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArgs) override;
    sal_Int64 SAL_CALL getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;
    rtl::OUString SAL_CALL getImplementationName() override;
    bool SAL_CALL supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> SAL_CALL getSupportedServiceNames() override;
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    /** The object behind a supplier; null for a supplier of another kind. */
    static QvNumberFormatsSupplierObj*
    getImplementation(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);

private:
    osl::Mutex maMutex;
    QvNumberFormatter maFormatter;
};
