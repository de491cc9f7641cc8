// The settings of one presentation or drawing document as a property set: print options,
// measurement unit and scale, tab distance, the printer and its stored setup, Asian typography
// switches, page number format and the shell's load and save switches. Each instance works on
// the document directly and holds no values of its own.
#pragma once

#include <comphelper/propertysethelper.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <com/tav/quor/lang/XServiceInfo.hxx>

class QdXBrevantDocument;

namespace qd
{
class DocumentSettings : public cppo::WeakImplHelper<com::tav::quor::lang::XServiceInfo>,
                         public comphelper::PropertySetHelper
{
public:
    /** Presentations and drawings have their own properties besides the common ones. */
    explicit DocumentSettings(QdXBrevantDocument* pModel);

    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override;
    void acquire() noexcept override { WeakImplHelper::acquire(); }
    void release() noexcept override { WeakImplHelper::release(); }
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> getTypes() override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

protected:
    void ApplyPropertyValues(const comphelper::PropertyMapEntries& rEntries,
                             const com::tav::quor::orv::Any* pValues) override;
    void ReadPropertyValues(const comphelper::PropertyMapEntries& rEntries,
                            com::tav::quor::orv::Any* pValues) override;

private:
    rtl::Reference<QdXBrevantDocument> mxModel;
};
} // namespace qd
