// The places of a document a hyperlink can point to: its pages' property sets by page name.
// A drawing offers its pages and standard masters; a presentation every page and master page,
// notes and handout ones included.
#pragma once

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

class QdPage;
class QdXBrevantDocument;

class QdDocLinkTargets
    : public cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<com::tav::quor::container::XNameAccess,
                                           com::tav::quor::lang::XServiceInfo>
{
public:
    /** The document keeps this object and disposes it with itself. */
    explicit QdDocLinkTargets(QdXBrevantDocument& rModel);

    // XNameAccess: the first page of a name; names may repeat, each is listed
    com::tav::quor::orv::Any getByName(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getElementNames() override;
    bool hasByName(const rtl::OUString& rName) override;
    com::tav::quor::orv::Type getElementType() override;
    /** True while the document has its model, whatever its pages. */
    bool hasElements() override;

    // XServiceInfo
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

private:
    void disposing() override;
    /** DisposedException once disposed. */
    QdXBrevantDocument& CheckedModel() const;
    /** The target pages in order: for drawings only standard pages. */
    std::vector<QdPage*> TargetPages() const;

    QdXBrevantDocument* mpModel;
};
