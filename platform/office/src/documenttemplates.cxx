// The document templates service: its root content lists, as folders, the sub folders of the
// directories on the template path; those are file contents holding the templates.
#include "documenttemplates.hxx"

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/frame/XDocumentTemplates.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/ucb/Command.hxx>
#include <com/tav/quor/ucb/CommandAbortedException.hxx>
#include <com/tav/quor/ucb/OpenCommandArgument2.hxx>
#include <com/tav/quor/ucb/XCommandProcessor.hxx>
#include <com/tav/quor/ucb/XContentAccess.hxx>
#include <com/tav/quor/ucb/XContentIdentifier.hxx>
#include <cppo/implbase.hxx>
#include <rtl/bootstrap.hxx>
#include <ucbhelper/content.hxx>
#include <ucbhelper/listing.hxx>

#include <vector>

namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace ucb = com::tav::quor::ucb;
using rtl::OUString;

namespace office
{
namespace
{
constexpr char16_t ROOT_URL[] = u"vnd.tav.quor.templates:/";

/** The bootstrap value "TemplatePath" (file URLs separated by ";"), else "template" in the
    user installation. */
std::vector<OUString> templateDirectories()
{
    std::vector<OUString> aDirs;
    OUString aPath;
    if (rtl::Bootstrap::get(u"TemplatePath", aPath) && !aPath.isEmpty())
    {
        for (sal_Int32 nStart = 0; nStart <= aPath.getLength();)
        {
            sal_Int32 nEnd = aPath.indexOf(u';', nStart);
            if (nEnd < 0)
                nEnd = aPath.getLength();
            if (nEnd > nStart)
                aDirs.push_back(aPath.copy(nStart, nEnd - nStart));
            nStart = nEnd + 1;
        }
    }
    else if (OUString aUser; rtl::Bootstrap::get(u"UserInstallation", aUser) && !aUser.isEmpty())
        aDirs.push_back(aUser + u"/template");
    return aDirs;
}

class RootIdentifier : public cppo::WeakImplHelper<ucb::XContentIdentifier>
{
public:
    OUString SAL_CALL getContentIdentifier() override { return ROOT_URL; }
    OUString SAL_CALL getContentProviderScheme() override { return u"vnd.tav.quor.templates"; }
};

/** The folders' rows: each template folder's "Title" (its name) and "TargetDirURL"; any other
    column reads empty. */
class TemplateRoot : public cppo::WeakImplHelper<ucb::XContent, ucb::XCommandProcessor>
{
public:
    orv::Reference<ucb::XContentIdentifier> SAL_CALL getIdentifier() override
    {
        return new RootIdentifier;
    }
    OUString SAL_CALL getContentType() override { return u"application/vnd.tav.quor-templates"; }
    sal_Int32 SAL_CALL createCommandIdentifier() override { return ++m_nCommands; }
    void SAL_CALL abort(sal_Int32) override {}
    orv::Any SAL_CALL execute(const ucb::Command& rCommand, sal_Int32,
                              const orv::Reference<ucb::XCommandEnvironment>&) override
    {
        if (rCommand.Name == u"getPropertyValues")
        {
            orv::Sequence<beans::Property> aProperties;
            rCommand.Argument >>= aProperties;
            ucbhelper::ListingRow aRow{ROOT_URL, {}};
            for (const beans::Property& rProperty : aProperties)
                aRow.values.push_back(rProperty.Name == u"IsFolder"     ? orv::makeAny(true)
                                      : rProperty.Name == u"IsDocument" ? orv::makeAny(false)
                                                                        : orv::makeAny(OUString()));
            orv::Reference<qdbc::XResultSet> xValues = ucbhelper::createListing({aRow});
            xValues->next();
            return orv::makeAny(orv::Reference<qdbc::XRow>(xValues, orv::QUERY));
        }
        if (rCommand.Name == u"open")
            return orv::makeAny(open(rCommand.Argument));
        throw ucb::CommandAbortedException(u"unsupported command " + rCommand.Name, *this);
    }

private:
    orv::Reference<qdbc::XResultSet> open(const orv::Any& rArgument)
    {
        ucb::OpenCommandArgument2 aOpen;
        rArgument >>= aOpen;
        std::vector<ucbhelper::ListingRow> aRows;
        if (aOpen.Mode == ucbhelper::OPEN_MODE_DOCUMENTS)
            return ucbhelper::createListing(std::move(aRows));
        for (const OUString& rDir : templateDirectories())
            appendFolders(rDir, aOpen.Properties, aRows);
        return ucbhelper::createListing(std::move(aRows));
    }

    /** The directory's sub folders, as the file contents list them. */
    static void appendFolders(const OUString& rDir,
                              const orv::Sequence<beans::Property>& rProperties,
                              std::vector<ucbhelper::ListingRow>& rRows)
    {
        ucbhelper::Content aDir;
        if (!ucbhelper::Content::create(rDir, {}, aDir) || !aDir.isFolder())
            return;
        orv::Reference<qdbc::XResultSet> xFolders = aDir.createCursor(
            {OUString(u"Title"), OUString(u"TargetDirURL")}, ucbhelper::INCLUDE_FOLDERS_ONLY);
        orv::Reference<qdbc::XRow> xRow(xFolders, orv::QUERY);
        orv::Reference<ucb::XContentAccess> xAccess(xFolders, orv::QUERY);
        while (xFolders.is() && xFolders->next())
        {
            ucbhelper::ListingRow aRow{xAccess->queryContentIdentifierString(), {}};
            for (const beans::Property& rProperty : rProperties)
                aRow.values.push_back(rProperty.Name == u"Title" ? orv::makeAny(xRow->getString(1))
                                      : rProperty.Name == u"TargetDirURL"
                                          ? orv::makeAny(xRow->getString(2))
                                          : orv::makeAny(OUString()));
            rRows.push_back(std::move(aRow));
        }
    }

    sal_Int32 m_nCommands = 0;
};

class DocumentTemplates : public cppo::WeakImplHelper<frame::XDocumentTemplates, lang::XServiceInfo>
{
public:
    orv::Reference<ucb::XContent> SAL_CALL getContent() override { return new TemplateRoot; }

    OUString SAL_CALL getImplementationName() override { return DOCUMENT_TEMPLATES_IMPLEMENTATION; }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return rName == DOCUMENT_TEMPLATES_SERVICE;
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return {OUString(DOCUMENT_TEMPLATES_SERVICE)};
    }
};
} // namespace

orv::Reference<orv::XInterface>
createDocumentTemplates(const orv::Reference<orv::XComponentContext>&)
{
    return orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(new DocumentTemplates));
}
} // namespace office
