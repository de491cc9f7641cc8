// The click event of a presentation shape: the one event "OnClick", whose value is a sequence
// of property values saying what a click on the shape does during a slide show. The access
// reads and writes the click fields of the shape's animation info; it keeps the shape alive.
#pragma once

#include <com/tav/quor/container/XNameReplace.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

class QdXShape;

class QdOrvEventsAccess : public cppo::WeakImplHelper<com::tav::quor::container::XNameReplace,
                                                      com::tav::quor::lang::XServiceInfo>
{
public:
    explicit QdOrvEventsAccess(QdXShape* pShape);

    // XNameReplace
    /** The descriptor is checked whole before anything is stored: a refused one changes
        nothing. */
    void replaceByName(const rtl::OUString& rName,
                       const com::tav::quor::orv::Any& rElement) override;
    // XNameAccess
    com::tav::quor::orv::Any getByName(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getElementNames() override;
    bool hasByName(const rtl::OUString& rName) override;
    // XElementAccess
    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

private:
    rtl::Reference<QdXShape> mxShape;
};
