// The control that prints a constant label.
#pragma once

#include "reportcomponent.hxx"

#include <com/tav/quor/report/XFixedText.hxx>

namespace reportdesign
{

class OFixedText : public OReportComponentBase<report::XFixedText>
{
public:
    explicit OFixedText(const orv::Reference<orv::XComponentContext>& xContext);
    /** The drawing model's form: takes xShape over, so it is empty afterwards. */
    OFixedText(const orv::Reference<orv::XComponentContext>& xContext,
               const orv::Reference<lang::XMultiServiceFactory>& xFactory,
               orv::Reference<drawing::XShape>& xShape);

    static orv::Reference<orv::XInterface>
    create(const orv::Reference<orv::XComponentContext>& xContext);
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    rtl::OUString getLabel() override;
    void setLabel(const rtl::OUString& s) override;

    /** A copy without the format conditions. */
    orv::Reference<util::XCloneable> createClone() override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

private:
    void init();

    rtl::OUString m_sLabel;
};

} // namespace reportdesign
