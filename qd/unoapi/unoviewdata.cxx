// The document's view data: per view the settings its frame view writes (page kind and page,
// edit modes, visible area, layers, grid and snapping). The views the document shows answer for
// themselves; without any, the data last given or loaded stands, so that a document handled
// without a window keeps its views' settings from load to save; without that, the frame views
// the document was read with (a file that keeps its views otherwise) answer.

#include <unoapi/unomodel.hxx>

#include <docshell/drawdocshell.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/viewshellbase.hxx>

#include <appframe/viewfrm.hxx>
#include <guikit/svapp.hxx>
#include <office/context.hxx>

#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
using ViewSettings = orv::Sequence<beans::PropertyValue>;

std::vector<ViewSettings> QdXBrevantDocument::GetViewDataSequences()
{
    SolarMutexGuard aGuard;
    QdDrawDocument& rDoc = CheckedDoc();
    std::vector<ViewSettings> aViews;
    if (qd::DrawDocShell* pShell = GetDocShell())
        for (QfxViewFrame* pFrame = QfxViewFrame::GetFirst(pShell, false); pFrame;
             pFrame = QfxViewFrame::GetNext(*pFrame, pShell, false))
            if (auto* pBase = dynamic_cast<qd::ViewShellBase*>(pFrame->GetViewShell()))
            {
                ViewSettings aSettings;
                pBase->WriteUserDataSequence(aSettings, false);
                if (aSettings.getLength() > 0)
                    aViews.push_back(std::move(aSettings));
            }
    if (!aViews.empty())
        return aViews;
    if (!maViewData.empty())
        return maViewData;
    for (sal_uInt32 i = 0; i < rDoc.GetFrameViewCount(); ++i)
    {
        ViewSettings aSettings;
        rDoc.GetFrameView(i)->WriteUserDataSequence(aSettings, false);
        aViews.push_back(std::move(aSettings));
    }
    return aViews;
}

void QdXBrevantDocument::SetViewDataSequences(std::vector<ViewSettings> aViews)
{
    SolarMutexGuard aGuard;
    CheckedDoc();
    maViewData = std::move(aViews);
}

orv::Reference<container::XIndexAccess> QdXBrevantDocument::getViewData()
{
    const std::vector<ViewSettings> aViews = GetViewDataSequences();
    if (aViews.empty())
        return {};
    const orv::Reference<orv::XComponentContext> xContext = office::getProcessComponentContext();
    orv::Reference<container::XIndexContainer> xList(
        xContext.is() && xContext->getServiceManager().is()
            ? xContext->getServiceManager()->createInstanceWithContext(
                  u"com.tav.quor.document.IndexedPropertyValues", xContext)
            : orv::Reference<orv::XInterface>(),
        orv::QUERY);
    if (!xList.is())
        throw orv::RuntimeException(
            u"the office makes no com.tav.quor.document.IndexedPropertyValues",
            static_cast<cppo::OWeakObject*>(this));
    for (const ViewSettings& rView : aViews)
        xList->insertByIndex(xList->getCount(), orv::Any(rView));
    return xList;
}

// Elements that are no list of property values stand for no view and are left out. An
// embedded document's frame views are made from the data: its window opens with them.
void QdXBrevantDocument::setViewData(const orv::Reference<container::XIndexAccess>& xData)
{
    std::vector<ViewSettings> aViews;
    for (sal_Int32 i = 0, n = xData.is() ? xData->getCount() : 0; i < n; ++i)
        if (ViewSettings aView; xData->getByIndex(i) >>= aView)
            aViews.push_back(std::move(aView));
    if (qd::DrawDocShell* pShell = GetDocShell();
        pShell && pShell->GetCreateMode() == 0 && xData.is())
    {
        SolarMutexGuard aGuard;
        qd::SetFrameViewsFromViewData(CheckedDoc(), aViews);
    }
    SetViewDataSequences(std::move(aViews));
}
