// Reading the animation files: their URLs from the configuration with macros expanded, each file's
// node trees, and the labels and categories of the presets.

#include <animations/animationfiles.hxx>

#include <animations/customanimationeffect.hxx>
#include <modulebase/configurationaccess.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/util/XMacroExpander.hxx>
#include <odfio/animimport.hxx>
#include <osl/file.hxx>
#include <osl/filecontents.hxx>
#include <rtl/uri.hxx>

namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
using rtl::OUString;

namespace qd
{
namespace
{
// Returns a URL without the expand prefix unchanged. An empty result tells the caller to leave the
// file out.
OUString expandURL(const OUString& rURL,
                   const orv::Reference<com::tav::quor::util::XMacroExpander>& xExpander)
{
    static const OUString EXPAND_PROTOCOL(u"vnd.tav.quor.expand:");
    if (!rURL.startsWith(EXPAND_PROTOCOL))
        return rURL;
    // without an expander the macros cannot be resolved: such a file is skipped
    if (!xExpander.is())
        return {};
    // Decoding comes before expanding, because the macro text is stored escaped inside the URL:
    // "$X%2Fa.xml" must reach the expander as "$X/a.xml".
    const OUString aMacro = rtl::Uri::decode(rURL.copy(EXPAND_PROTOCOL.getLength()),
                                             rtl_UriDecodeWithCharset, RTL_TEXTENCODING_UTF8);
    return xExpander->expandMacros(aMacro);
}

// Works for file URLs only; a URL that has no system path gives false, as does a failed read.
bool readFile(const OUString& rURL, std::string& rContent)
{
    OUString aPath;
    if (osl::FileBase::getSystemPathFromFileURL(rURL, aPath) != osl::FileBase::E_None)
        return false;
    return bool(osl::readFileContents(std::string(aPath.toUtf8().view()), rContent));
}
} // namespace

// Maps the name of each entry below rPath to its label. A missing node gives an empty map.
UiLabelMap ReadUiLabels(const orv::Reference<orv::XComponentContext>& xContext,
                        const OUString& rPath)
{
    UiLabelMap aLabels;
    tools::ConfigurationAccess aConfig(xContext, u"/org.lumivex.Office.UI.Effects/",
                                       tools::ConfigurationAccess::READ_ONLY);
    const orv::Reference<container::XNameAccess> xNode(aConfig.GetConfigurationNode(rPath),
                                                       orv::QUERY);
    if (!xNode.is())
        return aLabels;
    try
    {
        for (const OUString& rName : xNode->getElementNames())
        {
            // QUERY_THROW leaves the loop for the handler below when an entry is no node of its
            // own, so the entries after it are not read.
            const orv::Reference<container::XNameAccess> xEntry(xNode->getByName(rName),
                                                                orv::QUERY_THROW);
            // Declared inside the loop so that it starts out empty for each entry; one whose label
            // is empty is left out and the reading goes on.
            OUString aLabel;
            xEntry->getByName(u"Label") >>= aLabel;
            if (!aLabel.isEmpty())
                aLabels[rName] = aLabel;
        }
    }
    catch (const orv::Exception&)
    {
        // an entry without a label ends the list; the labels so far stay
        cppo::logDroppedException();
    }
    return aLabels;
}

// Returns the categories in the order of the configuration's element names. rListName selects the
// property that holds the ids, so one reader serves lists stored under different names.
std::vector<UiCategory> ReadUiCategories(const orv::Reference<orv::XComponentContext>& xContext,
                                         const OUString& rPath, const OUString& rListName)
{
    std::vector<UiCategory> aCategories;
    tools::ConfigurationAccess aConfig(xContext, u"/org.lumivex.Office.UI.Effects/",
                                       tools::ConfigurationAccess::READ_ONLY);
    const orv::Reference<container::XNameAccess> xNode(aConfig.GetConfigurationNode(rPath),
                                                       orv::QUERY);
    if (!xNode.is())
        return aCategories;
    try
    {
        for (const OUString& rName : xNode->getElementNames())
        {
            const orv::Reference<container::XNameAccess> xEntry(xNode->getByName(rName),
                                                                orv::QUERY);
            // Unlike in ReadUiLabels, an incomplete entry is skipped and the next ones are still
            // read. A category whose label exists but is empty is kept.
            if (!xEntry.is() || !xEntry->hasByName(u"Label") || !xEntry->hasByName(rListName))
                continue;
            UiCategory aCategory;
            xEntry->getByName(u"Label") >>= aCategory.maLabel;
            orv::Sequence<OUString> aIds;
            xEntry->getByName(rListName) >>= aIds;
            aCategory.maIds.assign(aIds.begin(), aIds.end());
            aCategories.push_back(std::move(aCategory));
        }
    }
    catch (const orv::Exception&)
    {
        // the categories read so far stay
        cppo::logDroppedException();
    }
    return aCategories;
}

// Gives the URLs of one list below Misc, ready to be passed to ParseAnimationFile. Order and
// duplicates are kept; entries that expand to nothing are dropped.
std::vector<OUString> ReadAnimationFileList(const orv::Reference<orv::XComponentContext>& xContext,
                                            const OUString& rEntry)
{
    // Queried without throwing: if there is no expander, plain URLs in the list still work and
    // only those with macros are lost.
    const orv::Reference<com::tav::quor::util::XMacroExpander> xExpander(
        xContext->getValueByName(u"/singletons/com.tav.quor.util.theMacroExpander"), orv::QUERY);
    tools::ConfigurationAccess aConfig(xContext, tools::PRESENTATION_CONFIGURATION_ROOT,
                                       tools::ConfigurationAccess::READ_ONLY);
    orv::Sequence<OUString> aFiles;
    // If the entry holds no list of strings, aFiles stays empty and so does the result.
    aConfig.GetConfigurationNode(u"Misc/" + rEntry) >>= aFiles;
    std::vector<OUString> aURLs;
    for (const OUString& rURL : aFiles)
        if (OUString aURL = expandURL(rURL, xExpander); !aURL.isEmpty())
            aURLs.push_back(aURL);
    return aURLs;
}

// Reads the whole file into memory and has the importer build the node tree. An unreadable file
// gives an empty reference, so callers have to test the result.
orv::Reference<com::tav::quor::animations::XAnimationNode> ParseAnimationFile(const OUString& rURL)
{
    std::string aContent;
    if (!readFile(rURL, aContent))
        return {};
    // The importer gets the URL along with the content, and CreateAnimationNode as the function
    // that makes the nodes.
    return odfio::ImportAnimations(aContent, std::string(rURL.toUtf8().view()),
                                   &CreateAnimationNode);
}
} // namespace qd
