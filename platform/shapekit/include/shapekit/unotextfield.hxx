// A text field as an automation object: a date, or the header, footer or date and time a slide
// gives its texts. Attached at a range of a shape's text it becomes a field of that text, which
// keeps it from then on; the object remembers where it went.

#pragma once

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/text/XTextField.hxx>
#include <com/tav/quor/text/XTextRange.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <memory>

class QvxFieldData;

enum QvxTextFieldKind : sal_Int32
{
    QVX_TEXTFIELD_DATETIME = 11,
    QVX_TEXTFIELD_HEADER = 12,
    QVX_TEXTFIELD_FOOTER = 13,
    QVX_TEXTFIELD_PRESENTATION_DATETIME = 14,
};

class QvxOrvTextField : protected cppo::BaseMutex,
                        public cppo::WeakComponentImplHelper<com::tav::quor::text::XTextField,
                                                             com::tav::quor::lang::XServiceInfo>
{
public:
    explicit QvxOrvTextField(QvxTextFieldKind eKind);

    /** With bShowCommand the field's kind ("DateTime", "Header", "Footer"); otherwise nothing:
        what the field shows comes from the slide its text stands on. */
    rtl::OUString getPresentation(bool bShowCommand) override;
    /** Once, at a range of a shape's text, which the field replaces; IllegalArgumentException
        for any other range or a second attach, DisposedException once disposed. */
    void
    attach(const com::tav::quor::orv::Reference<com::tav::quor::text::XTextRange>& xRange) override;
    /** The field's place in its text; none before it was attached. */
    com::tav::quor::orv::Reference<com::tav::quor::text::XTextRange> getAnchor() override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

private:
    std::unique_ptr<QvxFieldData> CreateFieldData() const;

    QvxTextFieldKind meKind;
    com::tav::quor::orv::Reference<com::tav::quor::text::XTextRange> mxAnchor;
};
