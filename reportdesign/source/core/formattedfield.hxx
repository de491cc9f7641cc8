// The control that shows a data field's value in a number format.
#pragma once

#include "reportcomponent.hxx"

#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/util/XNumberFormatsSupplier.hxx>

namespace reportdesign
{

class OFormattedField : public OReportComponentBase<report::XFormattedField>
{
public:
    explicit OFormattedField(const orv::Reference<orv::XComponentContext>& xContext);
    /** The drawing model's form: takes xShape over, so it is empty afterwards. */
    OFormattedField(const orv::Reference<orv::XComponentContext>& xContext,
                    const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                    orv::Reference<drawing::XShape>& xShape);

    static orv::Reference<orv::XInterface>
    create(const orv::Reference<orv::XComponentContext>& xContext);
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    sal_Int32 getFormatKey() override;
    void setFormatKey(sal_Int32 n) override;
    orv::Reference<util::XNumberFormatsSupplier> getFormatsSupplier() override;
    void setFormatsSupplier(const orv::Reference<util::XNumberFormatsSupplier>& x) override;

    /** A void "FormatKey" resets the key to 0 without telling anyone. */
    void setPropertyValue(const rtl::OUString& rName, const orv::Any& rValue) override;

    orv::Reference<util::XCloneable> createClone() override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    void dispose() override;

private:
    void init();

    orv::Reference<util::XNumberFormatsSupplier> m_xFormatsSupplier;
    sal_Int32 m_nFormatKey = 0;
};

} // namespace reportdesign
