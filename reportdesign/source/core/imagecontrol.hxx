// The control that prints an image from a fixed location or a data field.
#pragma once

#include "reportcomponent.hxx"

#include <com/tav/quor/form/XImageProducerSupplier.hxx>
#include <com/tav/quor/report/XImageControl.hxx>

namespace reportdesign
{
namespace form = com::tav::quor::form;

class OImageControl
    : public OReportComponentBase<report::XImageControl, form::XImageProducerSupplier>
{
public:
    explicit OImageControl(const orv::Reference<orv::XComponentContext>& xContext);
    /** The drawing model's form: takes xShape over, so it is empty afterwards. */
    OImageControl(const orv::Reference<orv::XComponentContext>& xContext,
                  const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                  orv::Reference<drawing::XShape>& xShape);

    static orv::Reference<orv::XInterface>
    create(const orv::Reference<orv::XComponentContext>& xContext);
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    rtl::OUString getImageURL() override;
    void setImageURL(const rtl::OUString& s) override;
    bool getScaleImage() override;
    void setScaleImage(bool b) override;
    bool getPreserveIRI() override;
    void setPreserveIRI(bool b) override;

    /** The control produces no image itself: always empty. */
    orv::Reference<com::tav::quor::awt::XImageProducer> getImageProducer() override;

    /** A copy without the format conditions. */
    orv::Reference<util::XCloneable> createClone() override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

private:
    void init();

    rtl::OUString m_sImageURL;
    bool m_bScaleImage = false;
    bool m_bPreserveIRI = true;
};

} // namespace reportdesign
