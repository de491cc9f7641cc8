// The container's filler: after start-up it adds the default master page and then, step by
// step, the first master of every presentation template the template scanner finds.
#pragma once

#include <toolpanel/masterpagecontainer.hxx>
#include <tools/asynchronoustask.hxx>

#include <memory>

namespace qd
{
class TemplateEntry;
class TemplateScanner;
} // namespace qd

namespace qd::toolpanel::controls
{
class MasterPageContainerFiller : public tools::AsynchronousTask
{
public:
    class ContainerAdapter
    {
    public:
        virtual ~ContainerAdapter() = default;
        virtual MasterPageContainer::Token
        InsertOrUpdateDescriptor(const SharedMasterPageDescriptor& rpDescriptor) = 0;
        /** The template scan has ended. */
        virtual void FillingDone() = 0;
    };

    /** Inserts the default master page's entry. */
    explicit MasterPageContainerFiller(ContainerAdapter& rAdapter);
    ~MasterPageContainerFiller() override;

    void RunNextStep() override;
    bool HasNextStep() override;

private:
    enum State
    {
        FILL_START,
        FILL_SCAN,
        FILL_ADD,
        FILL_FAILED,
        FILL_DONE
    };
    State ScanTemplate();
    State AddTemplate();

    ContainerAdapter& mrContainerAdapter;
    State meState = FILL_START;
    std::unique_ptr<TemplateScanner> mpScannerTask;
    const TemplateEntry* mpLastAddedEntry = nullptr;
    int mnIndex = 1;
};
} // namespace qd::toolpanel::controls
