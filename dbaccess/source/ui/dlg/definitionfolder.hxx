// A folder of a database document's forms or reports as a content, the way a document save
// request names the folder to start in and its answer the folder chosen.
#pragma once

#include <com/tav/quor/ucb/XContent.hxx>
#include <cppo/implbase.hxx>
#include <dataaccess/documentdefinitions.hxx>

namespace dared
{

namespace orv = com::tav::quor::orv;

class ODefinitionFolderContent : public cppo::WeakImplHelper<com::tav::quor::ucb::XContent>
{
public:
    /** rPath: the folder in the tree, "" for the container; the tree outlives the content. */
    ODefinitionFolderContent(dataaccess::DocumentDefinitions& rTree, bool bForms,
                             rtl::OUString aPath);

    /** "forms:PATH" or "reports:PATH". */
    orv::Reference<com::tav::quor::ucb::XContentIdentifier> getIdentifier() override;
    rtl::OUString getContentType() override;

    dataaccess::DocumentDefinitions& tree() const { return m_rTree; }
    bool forms() const { return m_bForms; }
    const rtl::OUString& path() const { return m_aPath; }

private:
    dataaccess::DocumentDefinitions& m_rTree;
    bool m_bForms;
    rtl::OUString m_aPath;
};

} // namespace dared
