// A folder of forms or reports as a content.
#include <dlg/definitionfolder.hxx>

#include <com/tav/quor/ucb/XContentIdentifier.hxx>

namespace dared
{

namespace ucb = com::tav::quor::ucb;
using rtl::OUString;

namespace
{
// Gives a folder of the definition tree a content identity made of a scheme and a path.
// getIdentifier picks the scheme from m_bForms and returns a new FolderIdentifier, which joins
// both once and then only hands them out.
class FolderIdentifier : public cppo::WeakImplHelper<ucb::XContentIdentifier>
{
public:
    // The text is built from m_aScheme because aScheme is already moved from, so m_aScheme must
    // stay declared first. "forms" and "A/B" give "forms:A/B".
    FolderIdentifier(OUString aScheme, const OUString& rPath)
        : m_aScheme(std::move(aScheme)), m_aIdentifier(m_aScheme + u":" + rPath)
    {
    }
    OUString getContentIdentifier() override { return m_aIdentifier; }
    OUString getContentProviderScheme() override { return m_aScheme; }

private:
    OUString m_aScheme;
    OUString m_aIdentifier;
};
} // namespace

ODefinitionFolderContent::ODefinitionFolderContent(dataaccess::DocumentDefinitions& rTree,
                                                   bool bForms, OUString aPath)
    : m_rTree(rTree), m_bForms(bForms), m_aPath(std::move(aPath))
{
}

orv::Reference<ucb::XContentIdentifier> ODefinitionFolderContent::getIdentifier()
{
    return new FolderIdentifier(OUString(m_bForms ? u"forms" : u"reports"), m_aPath);
}

OUString ODefinitionFolderContent::getContentType()
{
    return u"application/vnd.quor.definition-folder";
}

} // namespace dared
