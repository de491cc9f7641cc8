// Objects that live as long as the module and are shared by all documents and views. The
// module object creates the one container when it starts and destroys it when it ends, which
// releases everything handed to it.
#pragma once

#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Reference.hxx>

#include <memory>

namespace qd
{
class QdGlobalResource
{
public:
    virtual ~QdGlobalResource() = default;
};

class QdGlobalResourceContainer
{
public:
    /** The container, or null before the module object exists and after it ended. */
    static QdGlobalResourceContainer* Instance();

    QdGlobalResourceContainer();
    ~QdGlobalResourceContainer();
    QdGlobalResourceContainer(const QdGlobalResourceContainer&) = delete;
    QdGlobalResourceContainer& operator=(const QdGlobalResourceContainer&) = delete;

    /** The container owns the resource from now on; handing it over twice lists it once. */
    void AddResource(QdGlobalResource* pResource);
    void AddResource(const std::shared_ptr<QdGlobalResource>& pResource);
    /** A component among them is disposed at the end. */
    void
    AddResource(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& rxResource);

private:
    class Implementation;
    std::unique_ptr<Implementation> mpImpl;
};
} // namespace qd
