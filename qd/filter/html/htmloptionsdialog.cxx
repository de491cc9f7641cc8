// The HTML export's options service: the source document's kind, the publishing dialog run, and its
// options handed back as properties.

#include <filter/html/htmloptionsdialog.hxx>

#include <docmodel/drawdoc.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <modulebase/qdresid.hxx>

#include <cppo/supportsservice.hxx>
#include <guikit/svapp.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/ui/dialogs/ExecutableDialogResults.hxx>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// The media descriptor entry that carries the export options; reading and writing the properties
// both look for exactly this name.
constexpr const char16_t* FILTER_DATA = u"FilterData";
}

QdHtmlOptionsDialog::QdHtmlOptionsDialog(const orv::Reference<lang::XMultiServiceFactory>&) {}

// Call this before execute(), which passes the kind found here to the dialog. A null or
// unsupported document ends in the exception and leaves the previous kind in place.
void QdHtmlOptionsDialog::setSourceDocument(const orv::Reference<lang::XComponent>& xDoc)
{
    const orv::Reference<lang::XServiceInfo> xInfo(xDoc, orv::QUERY);
    if (xInfo.is() && xInfo->supportsService(u"com.tav.quor.presentation.PresentationDocument"))
        mnDocumentType = DOCUMENT_TYPE_IMPRESS;
    else if (xInfo.is() && xInfo->supportsService(u"com.tav.quor.drawing.DrawingDocument"))
        mnDocumentType = DOCUMENT_TYPE_DRAW;
    else
        throw lang::IllegalArgumentException(OUString(), orv::Reference<orv::XInterface>(), 0);
}

void QdHtmlOptionsDialog::setTitle(const OUString& rTitle)
{
    maTitle = rTitle;
}

sal_Int16 QdHtmlOptionsDialog::execute()
{
    namespace Results = com::tav::quor::ui::dialogs::ExecutableDialogResults;
    // The dialog is created and run under the GUI lock, which is held until the method returns.
    SolarMutexGuard aGuard;
    QdDialogFactory* pFactory = LoadDialogFactory();
    if (!pFactory)
        return Results::CANCEL;
    // The application's window is the dialogs' default parent.
    std::unique_ptr<QdAbstractPublishingDialog> pDlg = pFactory->CreateQdPublishingDlg(
        Application::GetAppWindow(), static_cast<DocumentType>(mnDocumentType));
    // Cancelling returns before the options are touched, so getPropertyValues() still answers
    // those set earlier.
    if (!pDlg || !pDlg->Execute())
        return Results::CANCEL;
    maFilterData = pDlg->GetFeatureSequence();
    return Results::OK;
}

QdHtmlOptionsDialog::PropertyValues QdHtmlOptionsDialog::getPropertyValues()
{
    PropertyValues aResult(maMediaDescriptor);
    sal_Int32 i = 0;
    // Without a match, i ends at the length, which is the index of the entry to append: with three
    // other properties, i is 3, the sequence grows to 4 and the options go into slot 3. An empty
    // descriptor gets slot 0.
    while (i < aResult.getLength() && aResult[i].Name != FILTER_DATA)
        ++i;
    if (i == aResult.getLength())
    {
        aResult.realloc(i + 1);
        aResult.getArray()[i].Name = FILTER_DATA;
    }
    // An existing entry is overwritten in place, so the caller's other properties keep their
    // values and order. Only the local copy changes; maMediaDescriptor stays as it was set.
    aResult.getArray()[i].Value <<= maFilterData;
    return aResult;
}

void QdHtmlOptionsDialog::setPropertyValues(const PropertyValues& rProps)
{
    maMediaDescriptor = rProps;
    for (const beans::PropertyValue& r : rProps)
        if (r.Name == FILTER_DATA)
        {
            // Only the first entry of this name counts. If there is none, or its value has another
            // type, the options held so far remain.
            r.Value >>= maFilterData;
            break;
        }
}

OUString QdHtmlOptionsDialog::getImplementationName()
{
    return HTML_OPTIONS_DIALOG_IMPLEMENTATION;
}

bool QdHtmlOptionsDialog::supportsService(const OUString& rName)
{
    // The helper compares the name with the list from getSupportedServiceNames(), so a new service
    // name needs adding only there.
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> QdHtmlOptionsDialog::getSupportedServiceNames()
{
    return {OUString(HTML_OPTIONS_DIALOG_SERVICE)};
}

orv::Reference<orv::XInterface>
QdHtmlOptionsDialog_createInstance(const orv::Reference<lang::XMultiServiceFactory>& xManager)
{
    // The cast selects one base as the path to XInterface, and the returned reference then keeps
    // the new object alive by its count.
    return static_cast<cppo::OWeakObject*>(new QdHtmlOptionsDialog(xManager));
}
} // namespace qd
