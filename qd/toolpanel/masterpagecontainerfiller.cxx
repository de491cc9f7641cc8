// The filler's steps: the template scanner run one step at a time, and each template it finds
// handed to the container as an entry with the next template index.

#include <toolpanel/masterpagecontainerfiller.hxx>

#include <toolpanel/masterpagecontainerproviders.hxx>
#include <toolpanel/masterpagedescriptor.hxx>
#include <tools/templatescanner.hxx>

#include <com/tav/quor/orv/Exception.hxx>

namespace orv = com::tav::quor::orv;

namespace qd::toolpanel::controls
{
MasterPageContainerFiller::MasterPageContainerFiller(ContainerAdapter& rAdapter)
    : mrContainerAdapter(rAdapter)
{
    mrContainerAdapter.InsertOrUpdateDescriptor(std::make_shared<MasterPageDescriptor>(
        MasterPageContainer::ORIGIN_DEFAULT, 0, rtl::OUString(), rtl::OUString(), rtl::OUString(),
        false, std::make_shared<DefaultPageObjectProvider>(),
        std::make_shared<PagePreviewProvider>()));
}

MasterPageContainerFiller::~MasterPageContainerFiller() = default;

void MasterPageContainerFiller::RunNextStep()
{
    switch (meState)
    {
    case FILL_START:
        mpScannerTask = std::make_unique<TemplateScanner>();
        meState = FILL_SCAN;
        break;
    case FILL_SCAN:
        meState = ScanTemplate();
        break;
    case FILL_ADD:
        meState = AddTemplate();
        break;
    case FILL_FAILED:
    case FILL_DONE:
        break;
    }
    if ((meState == FILL_FAILED || meState == FILL_DONE) && mpScannerTask)
    {
        mpScannerTask.reset();
        mrContainerAdapter.FillingDone();
    }
}

bool MasterPageContainerFiller::HasNextStep()
{
    return meState != FILL_FAILED && meState != FILL_DONE;
}

MasterPageContainerFiller::State MasterPageContainerFiller::ScanTemplate()
{
    if (!mpScannerTask)
        return FILL_FAILED;
    if (!mpScannerTask->HasNextStep())
        return FILL_DONE;
    try
    {
        mpScannerTask->RunNextStep();
    }
    catch (const orv::Exception&)
    {
        // A step runs from a timer: a folder that cannot be read ends the filling instead of
        // failing every later tick.
        return FILL_FAILED;
    }
    const TemplateEntry* pEntry = mpScannerTask->GetLastAddedEntry();
    if (pEntry == mpLastAddedEntry)
        return FILL_SCAN;
    mpLastAddedEntry = pEntry;
    return pEntry ? FILL_ADD : FILL_SCAN;
}

MasterPageContainerFiller::State MasterPageContainerFiller::AddTemplate()
{
    if (mpLastAddedEntry)
    {
        auto pDescriptor = std::make_shared<MasterPageDescriptor>(
            MasterPageContainer::ORIGIN_TEMPLATE, mnIndex, mpLastAddedEntry->msPath,
            mpLastAddedEntry->msTitle, rtl::OUString(), false,
            std::make_shared<TemplatePageObjectProvider>(mpLastAddedEntry->msPath),
            std::make_shared<TemplatePreviewProvider>(mpLastAddedEntry->msPath));
        // A user's own template has no thumbnail worth reading: its page is rendered.
        if (pDescriptor->GetTemplateKind() == MasterPageDescriptor::KIND_USER)
            pDescriptor->mpPreviewProvider = std::make_shared<PagePreviewProvider>();
        mrContainerAdapter.InsertOrUpdateDescriptor(pDescriptor);
        ++mnIndex;
    }
    return FILL_SCAN;
}
} // namespace qd::toolpanel::controls
