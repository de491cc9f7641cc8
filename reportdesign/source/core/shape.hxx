// A drawing shape of a section that is none of the report's own controls.
#pragma once

#include <com/tav/quor/frame/XModel.hxx>

#include "reportcomponent.hxx"

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/drawing/HomogenMatrix3.hxx>
#include <com/tav/quor/drawing/LineStyle.hxx>
#include <com/tav/quor/report/XShape.hxx>

#include <optional>

namespace reportdesign
{

class OShape : public OReportComponentBase<report::XShape>
{
public:
    explicit OShape(const orv::Reference<orv::XComponentContext>& xContext);
    /** The drawing model's form: takes xShape, made as rServiceName, over (xShape is empty
        afterwards). */
    OShape(const orv::Reference<orv::XComponentContext>& xContext,
           const orv::Reference<lang::XMultiServiceFactory>& xFactory,
           orv::Reference<drawing::XShape>& xShape, const rtl::OUString& rServiceName);

    static orv::Reference<orv::XInterface>
    create(const orv::Reference<orv::XComponentContext>& xContext);
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    sal_Int32 getZOrder() override;
    void setZOrder(sal_Int32 n) override;
    drawing::HomogenMatrix3 getTransformation() override;
    void setTransformation(const drawing::HomogenMatrix3& r) override;
    rtl::OUString getCustomShapeEngine() override;
    void setCustomShapeEngine(const rtl::OUString& s) override;
    rtl::OUString getCustomShapeData() override;
    void setCustomShapeData(const rtl::OUString& s) override;
    orv::Sequence<beans::PropertyValue> getCustomShapeGeometry() override;
    void setCustomShapeGeometry(const orv::Sequence<beans::PropertyValue>& s) override;

    /** The drawing object's clone, or empty: the shape is copied with its drawing object. */
    orv::Reference<util::XCloneable> createClone() override;

    // The component's properties merged with the drawing shape's; own ones win. An unknown
    // name is ignored on set and reads as void.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString& rName, const orv::Any& rValue) override;
    orv::Any getPropertyValue(const rtl::OUString& rName) override;
    void
    addPropertyChangeListener(const rtl::OUString& rName,
                              const orv::Reference<beans::XPropertyChangeListener>& x) override;
    void
    removePropertyChangeListener(const rtl::OUString& rName,
                                 const orv::Reference<beans::XPropertyChangeListener>& x) override;
    void
    addVetoableChangeListener(const rtl::OUString& rName,
                              const orv::Reference<beans::XVetoableChangeListener>& x) override;
    void
    removeVetoableChangeListener(const rtl::OUString& rName,
                                 const orv::Reference<beans::XVetoableChangeListener>& x) override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

private:
    enum class PropertyOwner
    {
        Own,
        Aggregate,
        Unknown,
    };
    PropertyOwner classify(const rtl::OUString& rName);
    /** The document of the embedded object the drawing shape holds (a chart), made to run. */
    orv::Reference<com::tav::quor::frame::XModel> getEmbeddedModel();
    template <class T> T getForwarded(const char16_t* pName, T& rField);
    template <class T> void setForwarded(const char16_t* pName, T& rField, const T& rValue);
    template <class L>
    void routeListener(const rtl::OUString& rName, const orv::Reference<L>& x,
                       void (beans::XPropertySet::*pShapeMethod)(const rtl::OUString&,
                                                                 const orv::Reference<L>&),
                       void (PropertyTable::*pOwnMethod)(const rtl::OUString&,
                                                         const orv::Reference<L>&));

    orv::Reference<beans::XPropertySetInfo> m_xMergedInfo;
    std::set<rtl::OUString> m_aAggregateNames;
    drawing::HomogenMatrix3 m_aTransformation;
    sal_Int32 m_nZOrder = 0;
    rtl::OUString m_sServiceName;
    rtl::OUString m_sCustomShapeEngine;
    rtl::OUString m_sCustomShapeData;
    orv::Sequence<beans::PropertyValue> m_aCustomShapeGeometry;
    sal_Int32 m_nFillColor = 0x729fcf;
    sal_Int32 m_nLineColor = 0x3465a4;
    sal_Int32 m_nLineWidth = 0;
    drawing::LineStyle m_eLineStyle = drawing::LineStyle_SOLID;
};

} // namespace reportdesign
