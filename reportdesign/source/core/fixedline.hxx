// A straight line of a section; it keeps a minimum extent across its direction.
#pragma once

#include "reportcomponent.hxx"

#include <com/tav/quor/drawing/LineDash.hxx>
#include <com/tav/quor/drawing/LineStyle.hxx>
#include <com/tav/quor/report/XFixedLine.hxx>

namespace reportdesign
{

class OFixedLine : public OReportComponentBase<report::XFixedLine>
{
public:
    /** A line of orientation 1 without a drawing shape. */
    explicit OFixedLine(const orv::Reference<orv::XComponentContext>& xContext);
    /** The drawing model's form: widens or heightens the shape to the minimum extent and
        takes it over (xShape is empty afterwards unless that failed). */
    OFixedLine(const orv::Reference<orv::XComponentContext>& xContext,
               const orv::Reference<lang::XMultiServiceFactory>& xFactory,
               orv::Reference<drawing::XShape>& xShape, sal_Int32 nOrientation);

    static orv::Reference<orv::XInterface>
    create(const orv::Reference<orv::XComponentContext>& xContext);
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    sal_Int32 getOrientation() override;
    void setOrientation(sal_Int32 n) override;
    drawing::LineStyle getLineStyle() override;
    void setLineStyle(drawing::LineStyle e) override;
    drawing::LineDash getLineDash() override;
    void setLineDash(const drawing::LineDash& r) override;
    sal_Int32 getLineColor() override;
    void setLineColor(sal_Int32 n) override;
    sal_Int16 getLineTransparence() override;
    void setLineTransparence(sal_Int16 n) override;
    sal_Int32 getLineWidth() override;
    void setLineWidth(sal_Int32 n) override;

    orv::Reference<util::XCloneable> createClone() override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

protected:
    /** PropertyVetoException below 80 wide (orientation 1) or 20 high (orientation 0). */
    void checkSize(const awt::Size& rSize) override;

private:
    void init();

    drawing::LineStyle m_eLineStyle = drawing::LineStyle_SOLID;
    drawing::LineDash m_aLineDash;
    sal_Int32 m_nOrientation = 1;
    sal_Int32 m_nLineColor = 0;
    sal_Int16 m_nLineTransparence = 0;
    sal_Int32 m_nLineWidth = 0;
};

} // namespace reportdesign
