// A text field as an automation object: a date, header, footer or date and time field.
#include <shapekit/unotextfield.hxx>

#include <shapekit/flditem.hxx>
#include <shapekit/unotext.hxx>

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/mutex.hxx>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace text = com::tav::quor::text;
using rtl::OUString;

QvxOrvTextField::QvxOrvTextField(QvxTextFieldKind eKind)
    : WeakComponentImplHelper(m_aMutex), meKind(eKind)
{
}

// Makes new data at each call, owned by the caller. The kind is fixed when the field object is
// made, so the class of the data is always the same for one object.
std::unique_ptr<QvxFieldData> QvxOrvTextField::CreateFieldData() const
{
    switch (meKind)
    {
    case QVX_TEXTFIELD_DATETIME:
        return std::make_unique<QvxDateField>();
    case QVX_TEXTFIELD_HEADER:
        return std::make_unique<QvxHeaderField>();
    case QVX_TEXTFIELD_FOOTER:
        return std::make_unique<QvxFooterField>();
    case QVX_TEXTFIELD_PRESENTATION_DATETIME:
        return std::make_unique<QvxDateTimeField>();
    }
    return nullptr;
}

OUString QvxOrvTextField::getPresentation(bool bShowCommand)
{
    // Only the name of the command is known here; the displayed text is not worked out, so a
    // request for it gets an empty string. Both date kinds share the name "DateTime".
    if (!bShowCommand)
        return OUString();
    switch (meKind)
    {
    case QVX_TEXTFIELD_HEADER:
        return u"Header";
    case QVX_TEXTFIELD_FOOTER:
        return u"Footer";
    case QVX_TEXTFIELD_DATETIME:
    case QVX_TEXTFIELD_PRESENTATION_DATETIME:
        return u"DateTime";
    }
    return OUString();
}

// Puts the field into a shape's text in place of the range's selection. All checks come before the
// insertion, so a refused call leaves the text as it was.
void QvxOrvTextField::attach(const orv::Reference<text::XTextRange>& xRange)
{
    osl::MutexGuard aGuard(m_aMutex);
    cppo::OWeakObject* pThis = static_cast<cppo::OWeakObject*>(this);
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        throw lang::DisposedException(OUString(), pThis);
    // The anchor doubles as the mark that the field has been inserted: one object stands in one
    // place, and a second attach is refused.
    if (mxAnchor.is())
        throw lang::IllegalArgumentException(u"the field stands in a text already", pThis, 0);
    QvxOrvTextRange* pRange = QvxOrvTextRange::getImplementation(xRange);
    if (!pRange)
        throw lang::IllegalArgumentException(u"the range is not in a shape's text", pThis, 0);
    QvxShapeText& rText = pRange->GetText();
    const ESelection aField = rText.InsertField(pRange->GetSelection(), *CreateFieldData());
    // Set only after the insertion has succeeded. It covers the one position the field takes:
    // inserted at (0,4), it is (0,4)-(0,5).
    mxAnchor = new QvxOrvTextRange(rText, aField);
}

// Null until attach has succeeded.
orv::Reference<text::XTextRange> QvxOrvTextField::getAnchor()
{
    osl::MutexGuard aGuard(m_aMutex);
    return mxAnchor;
}

OUString QvxOrvTextField::getImplementationName()
{
    return u"QvxOrvTextField";
}

bool QvxOrvTextField::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> QvxOrvTextField::getSupportedServiceNames()
{
    // The general service comes first, then the one for the kind. The two date kinds, alike in
    // getPresentation, are told apart here by the module of the second name.
    switch (meKind)
    {
    case QVX_TEXTFIELD_DATETIME:
        return {u"com.tav.quor.text.TextField", u"com.tav.quor.text.TextField.DateTime"};
    case QVX_TEXTFIELD_HEADER:
        return {u"com.tav.quor.text.TextField", u"com.tav.quor.presentation.TextField.Header"};
    case QVX_TEXTFIELD_FOOTER:
        return {u"com.tav.quor.text.TextField", u"com.tav.quor.presentation.TextField.Footer"};
    case QVX_TEXTFIELD_PRESENTATION_DATETIME:
        return {u"com.tav.quor.text.TextField", u"com.tav.quor.presentation.TextField.DateTime"};
    }
    return {};
}
