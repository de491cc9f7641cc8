// The forms or reports of a database document as component objects over its tree.
#include <dataaccess/documentcontainer.hxx>

#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/XHierarchicalNameContainer.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbcx/XRename.hxx>
#include <com/tav/quor/ucb/Command.hxx>
#include <com/tav/quor/ucb/XCommandProcessor.hxx>
#include <com/tav/quor/ucb/XContent.hxx>
#include <com/tav/quor/ucb/XContentIdentifier.hxx>
#include <comphelper/embeddedobjectcontainer.hxx>
#include <comphelper/namedvaluecollection.hxx>
#include <cppo/implbase.hxx>

#include <algorithm>
#include <memory>

namespace dataaccess
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace embed = com::tav::quor::embed;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace ucb = com::tav::quor::ucb;
using rtl::OUString;

namespace
{
// Named apart: these sources are compiled together with the tree's, which has helpers alike.
namespace docobj
{

constexpr char16_t DOCUMENT_SERVICE[] = u"com.tav.quor.qdb.DocumentDefinition";
constexpr char16_t FORMS_SERVICE[] = u"com.tav.quor.qdb.Forms";
constexpr char16_t REPORTS_SERVICE[] = u"com.tav.quor.qdb.Reports";

OUString childPath(const OUString& rFolder, const OUString& rName)
{
    return rFolder.isEmpty() ? rName : rFolder + u"/" + rName;
}

OUString parentOf(const OUString& rPath)
{
    const sal_Int32 nSlash = rPath.lastIndexOf('/');
    return nSlash < 0 ? OUString() : rPath.copy(0, nSlash);
}

OUString lastNameOf(const OUString& rPath)
{
    return rPath.copy(rPath.lastIndexOf('/') + 1);
}

const char16_t* storageNameOf(DefinitionContainer eContainer)
{
    return eContainer == DefinitionContainer::Forms ? u"forms" : u"reports";
}

[[noreturn]] void noSuchElement(const OUString& rPath)
{
    throw container::NoSuchElementException(u"There is no \"" + rPath + u"\".",
                                            orv::Reference<orv::XInterface>());
}

class ContentIdentifier : public cppo::WeakImplHelper<ucb::XContentIdentifier>
{
public:
    explicit ContentIdentifier(OUString aPath) : m_aPath(std::move(aPath)) {}
    OUString getContentIdentifier() override { return m_aPath; }
    OUString getContentProviderScheme() override { return OUString(); }

private:
    OUString m_aPath;
};

class ElementBase;
ElementBase* elementOf(const orv::Reference<orv::XInterface>& xObject);

/** What every element shares: where it is in which document's tree, or, for one made by a
    factory and not yet inserted, what it is to become. */
struct ElementState
{
    rtl::Reference<ODatabaseDocument> xDocument;
    DefinitionContainer eContainer = DefinitionContainer::Forms;
    bool bFolder = false;
    bool bAttached = true;
    /** The path in the tree while attached; the name asked for while not. */
    OUString aPath;
    /** For a new element: what it is a copy of, as it was when the element was made. */
    bool bHasSource = false;
    ODatabaseDocument* pSourceDocument = nullptr;
    rtl::Reference<ODatabaseDocument> xSourceDocument;
    DocumentDefinition aSource;
    std::vector<orv::Reference<beans::XPropertyChangeListener>> aNameListeners;
    std::shared_ptr<const SubDocumentOpener> pOpener;
    /** What a new element was made with, handed on when it is opened. */
    comphelper::NamedValueCollection aArguments;

    DocumentDefinitions& tree() const { return xDocument->getDefinitions(eContainer); }
    const DocumentDefinition* definition() const
    {
        return bAttached && !aPath.isEmpty() ? tree().find(aPath) : nullptr;
    }
};

class ElementBase
{
public:
    explicit ElementBase(ElementState aState) : m_aState(std::move(aState)) {}
    virtual ~ElementBase() = default;
    ElementState& state() { return m_aState; }

protected:
    const DocumentDefinition& attached() const
    {
        const DocumentDefinition* pElement = m_aState.definition();
        if (!pElement)
            noSuchElement(m_aState.aPath);
        return *pElement;
    }

    OUString name() const
    {
        return m_aState.bAttached ? lastNameOf(m_aState.aPath) : m_aState.aPath;
    }

    void renameTo(const OUString& rNewName, orv::XInterface* pSelf)
    {
        const OUString aOld = name();
        if (m_aState.bAttached)
        {
            attached();
            m_aState.tree().rename(m_aState.aPath, rNewName);
            m_aState.aPath = childPath(parentOf(m_aState.aPath), rNewName);
        }
        else
        {
            if (!DocumentDefinitions::isValidName(rNewName))
                throw lang::IllegalArgumentException(u"\"" + rNewName + u"\" cannot be a name.",
                                                     pSelf, 1);
            m_aState.aPath = rNewName;
        }
        if (aOld == rNewName)
            return;
        const beans::PropertyChangeEvent aEvent(pSelf, u"Name", false, -1, orv::Any(aOld),
                                                orv::Any(rNewName));
        const auto aListeners = m_aState.aNameListeners;
        for (const auto& xListener : aListeners)
            xListener->propertyChange(aEvent);
    }

    orv::Any property(const OUString& rName, orv::XInterface* pSelf) const
    {
        if (rName == u"Name")
            return orv::Any(name());
        if (rName == u"PersistentName" && !m_aState.bFolder)
            return orv::Any(m_aState.bAttached ? attached().PersistentName : OUString());
        throw beans::UnknownPropertyException(rName, pSelf);
    }

    orv::Reference<orv::XInterface> parentFolder() const;

    ElementState m_aState;
};

ElementBase* elementOf(const orv::Reference<orv::XInterface>& xObject)
{
    return dynamic_cast<ElementBase*>(xObject.get());
}

/** The element interfaces every folder and document has. */
template <class... Ifc>
class Element : public ElementBase,
                public cppo::WeakImplHelper<beans::XPropertySet, ucb::XContent, container::XChild,
                                            com::tav::quor::qdbcx::XRename, Ifc...>
{
public:
    using ElementBase::ElementBase;

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        OUString aName;
        if (rName != u"Name")
        {
            property(rName, self());
            throw lang::IllegalArgumentException(u"\"" + rName + u"\" is read only.", self(), 0);
        }
        if (!(rValue >>= aName))
            throw lang::IllegalArgumentException(u"A name is a string.", self(), 1);
        renameTo(aName, self());
    }
    orv::Any getPropertyValue(const OUString& rName) override { return property(rName, self()); }
    void
    addPropertyChangeListener(const OUString& rName,
                              const orv::Reference<beans::XPropertyChangeListener>& xL) override
    {
        if (xL.is() && (rName.isEmpty() || rName == u"Name"))
            m_aState.aNameListeners.push_back(xL);
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>& xL) override
    {
        std::erase(m_aState.aNameListeners, xL);
    }
    void addVetoableChangeListener(const OUString&,
                                   const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void
    removeVetoableChangeListener(const OUString&,
                                 const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }

    orv::Reference<ucb::XContentIdentifier> getIdentifier() override
    {
        return new ContentIdentifier(m_aState.aPath);
    }
    OUString getContentType() override
    {
        return m_aState.bFolder ? OUString(u"application/vnd.tav.quor.qdb.folder")
                                : OUString(u"application/vnd.tav.quor.qdb.document");
    }

    orv::Reference<orv::XInterface> getParent() override { return parentFolder(); }
    void setParent(const orv::Reference<orv::XInterface>&) override
    {
        throw lang::NoSupportException(u"An element moves by being inserted elsewhere.", self());
    }

    void rename(const OUString& rNewName) override { renameTo(rNewName, self()); }

protected:
    orv::XInterface* self() { return static_cast<beans::XPropertySet*>(this); }
};

/** A document; as a component it has nothing of its own to free, and tells its listeners
    when it is disposed. */
class DocumentElement : public Element<lang::XComponent, ucb::XCommandProcessor>
{
public:
    using Element::Element;

    /** "open" and "openDesign" go to the opener with the document's path (empty for a new one
        not yet inserted) and the arguments it was made with, "OpenMode" set to the command. */
    sal_Int32 createCommandIdentifier() override { return ++m_nLastCommand; }
    orv::Any execute(const ucb::Command& rCommand, sal_Int32,
                     const orv::Reference<ucb::XCommandEnvironment>&) override
    {
        if (rCommand.Name != u"open" && rCommand.Name != u"openDesign")
            throw lang::IllegalArgumentException(u"A document cannot \"" + rCommand.Name + u"\".",
                                                 self(), 0);
        if (!m_aState.pOpener || !*m_aState.pOpener)
            return {};
        comphelper::NamedValueCollection aArguments = m_aState.aArguments;
        aArguments.put(u"OpenMode", rCommand.Name);
        if (!m_aState.bAttached)
            aArguments.put(u"NewDefinition", orv::Reference<ucb::XContent>(this));
        return orv::Any((*m_aState.pOpener)(m_aState.bAttached ? m_aState.aPath : OUString(),
                                            aArguments.getPropertyValues()));
    }
    void abort(sal_Int32) override {}

    void dispose() override
    {
        const lang::EventObject aEvent(self());
        const auto aListeners = std::move(m_aDisposeListeners);
        for (const auto& xListener : aListeners)
            xListener->disposing(aEvent);
    }
    void addEventListener(const orv::Reference<lang::XEventListener>& xListener) override
    {
        if (xListener.is())
            m_aDisposeListeners.push_back(xListener);
    }
    void removeEventListener(const orv::Reference<lang::XEventListener>& xListener) override
    {
        std::erase(m_aDisposeListeners, xListener);
    }

private:
    std::vector<orv::Reference<lang::XEventListener>> m_aDisposeListeners;
    sal_Int32 m_nLastCommand = 0;
};

/** A folder, or the container itself (the empty path). */
class FolderElement
    : public Element<container::XNameContainer, container::XHierarchicalNameContainer,
                     lang::XMultiServiceFactory, frame::XComponentLoader>
{
public:
    using Element::Element;

    // XElementAccess, XNameAccess
    orv::Type getElementType() override { return orv::typeOf<orv::Reference<ucb::XContent>>(); }
    bool hasElements() override { return !content().empty(); }
    orv::Any getByName(const OUString& rName) override
    {
        if (!hasByName(rName))
            noSuchElement(rName);
        return getByHierarchicalName(rName);
    }
    orv::Sequence<OUString> getElementNames() override
    {
        const std::vector<DocumentDefinition>& rContent = content();
        orv::Sequence<OUString> aNames(sal_Int32(rContent.size()));
        for (size_t i = 0; i < rContent.size(); ++i)
            aNames[sal_Int32(i)] = rContent[i].Name;
        return aNames;
    }
    bool hasByName(const OUString& rName) override
    {
        return DocumentDefinitions::isValidName(rName) && hasByHierarchicalName(rName);
    }

    // XHierarchicalNameAccess
    orv::Any getByHierarchicalName(const OUString& rName) override
    {
        const OUString aPath = below(rName);
        const DocumentDefinition* pElement = m_aState.tree().find(aPath);
        if (!pElement)
            noSuchElement(rName);
        ElementState aState;
        aState.xDocument = m_aState.xDocument;
        aState.eContainer = m_aState.eContainer;
        aState.bFolder = pElement->IsFolder;
        aState.aPath = aPath;
        aState.pOpener = m_aState.pOpener;
        if (pElement->IsFolder)
            return orv::Any(orv::Reference<ucb::XContent>(new FolderElement(std::move(aState))));
        return orv::Any(orv::Reference<ucb::XContent>(new DocumentElement(std::move(aState))));
    }
    bool hasByHierarchicalName(const OUString& rName) override
    {
        return !rName.isEmpty() && m_aState.bAttached && m_aState.tree().has(below(rName));
    }

    // XNameContainer
    void insertByName(const OUString& rName, const orv::Any& rElement) override
    {
        ElementBase* pNew = newElementOf(rElement);
        const OUString aPath = childPath(folderPath(), rName);
        ElementState& rNew = pNew->state();
        DocumentDefinitions& rTree = m_aState.tree();
        std::vector<OUString> aMade;
        const bool bTaken = rTree.has(aPath);
        try
        {
            if (rNew.bHasSource)
                copyDefinition(*rNew.pSourceDocument, *m_aState.xDocument, m_aState.eContainer,
                               rNew.aSource, folderPath(), rName, aMade);
            else if (rNew.bFolder)
                rTree.insertFolder(folderPath(), rName);
            else
                rTree.insertDocument(folderPath(), rName);
        }
        catch (...)
        {
            // Nothing half copied stays behind; an element of the name before is not touched.
            if (!bTaken && rTree.has(aPath))
                m_aState.xDocument->removeDefinitionStorages(m_aState.eContainer,
                                                             rTree.remove(aPath));
            throw;
        }
        rNew.bAttached = true;
        rNew.aPath = aPath;
        rNew.bHasSource = false;
        rNew.xSourceDocument.clear();
        rNew.pSourceDocument = nullptr;
    }
    void removeByName(const OUString& rName) override
    {
        if (!hasByName(rName))
            noSuchElement(rName);
        removeByHierarchicalName(rName);
    }
    void replaceByName(const OUString& rName, const orv::Any& rElement) override
    {
        if (!hasByName(rName))
            noSuchElement(rName);
        newElementOf(rElement);
        // The old element stays, under a name of its own, until the new one stands.
        OUString aAside;
        for (sal_Int32 n = 1; aAside.isEmpty() || hasByName(aAside); ++n)
            aAside = rName + u"~" + OUString::number(n);
        const OUString aFolder = folderPath();
        m_aState.tree().rename(childPath(aFolder, rName), aAside);
        try
        {
            insertByName(rName, rElement);
        }
        catch (...)
        {
            m_aState.tree().rename(childPath(aFolder, aAside), rName);
            throw;
        }
        removeByHierarchicalName(aAside);
    }

    // XHierarchicalNameContainer
    void insertByHierarchicalName(const OUString& rName, const orv::Any& rElement) override
    {
        folderAt(parentOf(rName))->insertByName(lastNameOf(rName), rElement);
    }
    void removeByHierarchicalName(const OUString& rName) override
    {
        if (!hasByHierarchicalName(rName))
            noSuchElement(rName);
        m_aState.xDocument->removeDefinitionStorages(m_aState.eContainer,
                                                     m_aState.tree().remove(below(rName)));
    }
    void replaceByHierarchicalName(const OUString& rName, const orv::Any& rElement) override
    {
        folderAt(parentOf(rName))->replaceByName(lastNameOf(rName), rElement);
    }

    // XMultiServiceFactory
    orv::Reference<orv::XInterface> createInstance(const OUString& rService) override
    {
        return createInstanceWithArguments(rService, {});
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const OUString& rService,
                                const orv::Sequence<orv::Any>& rArguments) override
    {
        const bool bFolder = rService == folderService();
        if (!bFolder && rService != DOCUMENT_SERVICE)
            return {};
        const comphelper::NamedValueCollection aArguments(rArguments);
        ElementState aState;
        aState.xDocument = m_aState.xDocument;
        aState.eContainer = m_aState.eContainer;
        aState.bFolder = bFolder;
        aState.bAttached = false;
        aState.pOpener = m_aState.pOpener;
        aState.aPath = aArguments.getOrDefault(u"Name", OUString());
        aState.aArguments = aArguments;
        const orv::Reference<orv::XInterface> xSource(aArguments.get(u"EmbeddedObject"),
                                                      orv::QUERY);
        if (ElementBase* pSource = elementOf(xSource))
        {
            const ElementState& rSource = pSource->state();
            const DocumentDefinition* pDefinition = rSource.definition();
            if (!pDefinition || rSource.eContainer != m_aState.eContainer ||
                pDefinition->IsFolder != bFolder)
                throw lang::IllegalArgumentException(
                    u"The element to copy is no " + OUString(bFolder ? u"folder" : u"document") +
                        u" of this kind.",
                    self(), 2);
            // Taken as it is now: a folder pasted into itself is copied once, without the copy.
            aState.bHasSource = true;
            aState.xSourceDocument = rSource.xDocument;
            aState.pSourceDocument = rSource.xDocument.get();
            aState.aSource = *pDefinition;
        }
        if (bFolder)
            return static_cast<ucb::XContent*>(new FolderElement(std::move(aState)));
        return static_cast<ucb::XContent*>(new DocumentElement(std::move(aState)));
    }
    orv::Sequence<OUString> getAvailableServiceNames() override
    {
        return {OUString(DOCUMENT_SERVICE), folderService()};
    }

    // XComponentLoader
    orv::Reference<lang::XComponent>
    loadComponentFromURL(const OUString& rURL, const OUString&, sal_Int32,
                         const orv::Sequence<beans::PropertyValue>& rArguments) override
    {
        const DocumentDefinition* pElement =
            m_aState.bAttached ? m_aState.tree().find(below(rURL)) : nullptr;
        if (!pElement || pElement->IsFolder)
            throw lang::IllegalArgumentException(u"There is no document \"" + rURL + u"\".", self(),
                                                 1);
        if (!m_aState.pOpener || !*m_aState.pOpener)
            return {};
        return (*m_aState.pOpener)(below(rURL), rArguments);
    }

private:
    OUString folderService() const
    {
        return OUString(m_aState.eContainer == DefinitionContainer::Forms ? FORMS_SERVICE
                                                                          : REPORTS_SERVICE);
    }
    OUString folderPath() const
    {
        if (!m_aState.bAttached)
            throw lang::IllegalArgumentException(u"The folder is not in a document yet.",
                                                 orv::Reference<orv::XInterface>(), 0);
        if (!m_aState.aPath.isEmpty())
            attached();
        return m_aState.aPath;
    }
    OUString below(const OUString& rName) const { return childPath(m_aState.aPath, rName); }
    const std::vector<DocumentDefinition>& content() const
    {
        if (!m_aState.bAttached)
            return m_aState.aSource.Children;
        return m_aState.aPath.isEmpty() ? m_aState.tree().elements() : attached().Children;
    }
    rtl::Reference<FolderElement> folderAt(const OUString& rRelative)
    {
        if (rRelative.isEmpty())
            return this;
        const orv::Reference<orv::XInterface> xFolder(getByHierarchicalName(rRelative), orv::QUERY);
        FolderElement* pFolder = dynamic_cast<FolderElement*>(xFolder.get());
        if (!pFolder)
            noSuchElement(rRelative);
        return pFolder;
    }
    /** A new element of this document, not yet inserted. */
    ElementBase* newElementOf(const orv::Any& rElement)
    {
        const orv::Reference<orv::XInterface> xElement(rElement, orv::QUERY);
        ElementBase* pNew = elementOf(xElement);
        if (!pNew || pNew->state().bAttached || pNew->state().xDocument != m_aState.xDocument ||
            pNew->state().eContainer != m_aState.eContainer)
            throw lang::IllegalArgumentException(
                u"Only a new element made by this container's factory can be inserted.", self(), 1);
        return pNew;
    }
};

orv::Reference<orv::XInterface> ElementBase::parentFolder() const
{
    if (!m_aState.bAttached || m_aState.aPath.isEmpty())
        return {};
    ElementState aState;
    aState.xDocument = m_aState.xDocument;
    aState.eContainer = m_aState.eContainer;
    aState.bFolder = true;
    aState.aPath = parentOf(m_aState.aPath);
    aState.pOpener = m_aState.pOpener;
    return static_cast<ucb::XContent*>(new FolderElement(std::move(aState)));
}

} // namespace docobj
} // namespace

orv::Reference<container::XNameAccess>
createDocumentContainer(const rtl::Reference<ODatabaseDocument>& xDocument,
                        DefinitionContainer eContainer, SubDocumentOpener aOpener)
{
    if (!xDocument.is())
        return {};
    docobj::ElementState aState;
    aState.xDocument = xDocument;
    aState.eContainer = eContainer;
    aState.bFolder = true;
    aState.pOpener = std::make_shared<const SubDocumentOpener>(std::move(aOpener));
    return new docobj::FolderElement(std::move(aState));
}

void copyDefinition(const ODatabaseDocument& rFrom, ODatabaseDocument& rTo,
                    DefinitionContainer eContainer, const DocumentDefinition& rElement,
                    const OUString& rFolder, const OUString& rName, std::vector<OUString>& rMade)
{
    DocumentDefinitions& rTree = rTo.getDefinitions(eContainer);
    if (rElement.IsFolder)
    {
        rTree.insertFolder(rFolder, rName);
        for (const DocumentDefinition& rChild : rElement.Children)
            copyDefinition(rFrom, rTo, eContainer, rChild, docobj::childPath(rFolder, rName),
                           rChild.Name, rMade);
        return;
    }
    const OUString aStorage = rTree.insertDocument(rFolder, rName);
    rMade.push_back(aStorage);
    const orv::Reference<embed::XStorage> xSource =
        rFrom.getDefinitionStorage(eContainer, rElement.PersistentName, embed::ElementModes::READ);
    if (!xSource.is())
        return;
    const orv::Reference<embed::XStorage> xContainer = rTo.getDocumentSubStorage(
        OUString(docobj::storageNameOf(eContainer)), embed::ElementModes::READWRITE);
    const orv::Reference<embed::XStorage> xTarget =
        xContainer->openStorageElement(aStorage, embed::ElementModes::READWRITE);
    comphelper::CopyStorageContents(xSource, xTarget);
    orv::Reference<embed::XTransactedObject>(xTarget, orv::QUERY_THROW)->commit();
    orv::Reference<embed::XTransactedObject>(xContainer, orv::QUERY_THROW)->commit();
}

} // namespace dataaccess
