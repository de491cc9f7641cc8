// The forms or reports of a database document as component objects over its tree.
#include <dataaccess/documentcontainer.hxx>

#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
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
#include <comphelper/propertysethelper.hxx>
#include <cppo/implbase.hxx>
#include <orv/WeakReference.hxx>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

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

// Service names the factory answers to. DOCUMENT_SERVICE makes a document in either kind of
// container; of the other two, a container accepts just the one folderService() picks for its
// kind.
constexpr char16_t DOCUMENT_SERVICE[] = u"com.tav.quor.qdb.DocumentDefinition";
constexpr char16_t FORMS_SERVICE[] = u"com.tav.quor.qdb.Forms";
constexpr char16_t REPORTS_SERVICE[] = u"com.tav.quor.qdb.Reports";

using Tree = DocumentDefinitions;

// Being [[noreturn]] lets callers such as attached() use a pointer right after the check, with no
// return of their own on the failing path.
[[noreturn]] void noSuchElement(const OUString& rPath)
{
    throw container::NoSuchElementException(u"There is no \"" + rPath + u"\".",
                                            orv::Reference<orv::XInterface>());
}

// The slash keeps siblings with a common beginning apart: for rTop "a" both "a" and "a/b" match,
// but "ab" does not. follow() and forget() rely on this to touch one subtree and nothing beside
// it.
bool isAtOrBelow(const OUString& rPath, const OUString& rTop)
{
    return rPath == rTop || rPath.startsWith(rTop + u"/");
}

// Holds a copy of the path as it was when asked for, so an identifier handed out earlier does not
// change when the element is renamed or moved.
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

/** The live elements of one kind of one document by path, so that an element is the same object
    while anyone holds it. It follows the tree's renames and removals, whoever makes them; the
    containers' own moves and replacements it is told of instead. */
class Registry : public std::enable_shared_from_this<Registry>
{
public:
    // Leaves the registry without its tree listener, because the listener needs a weak pointer to
    // a registry already owned by a shared_ptr. Registry::of() does that second step, so
    // registries are to be had from there.
    Registry(rtl::Reference<ODatabaseDocument> xDocument, DefinitionContainer eContainer)
        : m_xDocument(std::move(xDocument)), m_eContainer(eContainer)
    {
    }
    ~Registry();

    static std::shared_ptr<Registry> of(const rtl::Reference<ODatabaseDocument>& xDocument,
                                        DefinitionContainer eContainer);

    // These references last as long as the registry, which owns a reference to the document.
    ODatabaseDocument& document() const { return *m_xDocument; }
    const rtl::Reference<ODatabaseDocument>& documentRef() const { return m_xDocument; }
    DefinitionContainer container() const { return m_eContainer; }
    Tree& tree() const { return m_xDocument->getDefinitions(m_eContainer); }

    /** The object of the element at the path (the empty path: the container itself). */
    orv::Reference<ucb::XContent> element(const OUString& rPath);
    /** A new element that now stands at the path. */
    void adopt(const OUString& rPath, ElementBase& rElement, orv::XInterface* pObject);
    // The path alone does not decide it: after a move by insertByName() two objects can name the
    // same element, the moved one and the new one that carried the move, and just one of them is
    // the registry's.
    bool holds(const OUString& rPath, const ElementBase& rElement) const
    {
        std::lock_guard aGuard(m_aMutex);
        const auto it = m_aLive.find(rPath);
        return it != m_aLive.end() && it->second.pElement == &rElement;
    }
    void dropDead(const OUString& rPath, const ElementBase& rElement)
    {
        std::lock_guard aGuard(m_aMutex);
        // holds() locks the same mutex again, which is one reason for it to be recursive. The
        // check matters because element() may already have put a fresh object at this path after
        // the old one's last reference went; that entry must stay.
        if (holds(rPath, rElement))
            m_aLive.erase(rPath);
    }
    /** The element at rOld and all below it are now at rNew; with bTell the element's "Name"
        listeners hear of a new last name. */
    void follow(const OUString& rOld, const OUString& rNew, bool bTell);
    /** The element at the path and all below it are gone. */
    void forget(const OUString& rPath);

    // Asked by TreeFollower before it passes on a change of the tree.
    bool quiet() const { return m_nQuiet > 0; }
    /** While one lives the tree's changes are a container's own, which it follows itself. */
    class Quiet
    {
    public:
        // A count and not a flag, so that guards may overlap; following resumes when the last one
        // ends, also when an exception ends it.
        explicit Quiet(Registry& rRegistry) : m_rRegistry(rRegistry) { ++m_rRegistry.m_nQuiet; }
        ~Quiet() { --m_rRegistry.m_nQuiet; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        Registry& m_rRegistry;
    };

    // Shared by the elements of this registry and read at the moment a document is opened, so a
    // new opener also serves objects handed out before. It may be empty; opening then yields
    // nothing.
    SubDocumentOpener aOpener;

private:
    // The weak reference lets an unused element die; pElement is the same object seen as
    // ElementBase and may be used only while xObject still resolves.
    struct Live
    {
        orv::WeakReference<orv::XInterface> xObject;
        ElementBase* pElement = nullptr;
    };
    // Expects m_aMutex to be held by the caller, as element() and adopt() do.
    ElementBase* alive(const OUString& rPath, orv::Reference<orv::XInterface>* pHold = nullptr);

    // Owned, so the document lives at least as long as any element object, each of which owns the
    // registry through its state.
    rtl::Reference<ODatabaseDocument> m_xDocument;
    DefinitionContainer m_eContainer;
    // An element may go on any thread that let go of it last.
    mutable std::recursive_mutex m_aMutex;
    // The key equals the path in the element's own state. Whatever changes one must change the
    // other under the mutex, or the destructor's dropDead() and the path arithmetic in follow() go
    // wrong.
    std::map<OUString, Live> m_aLive;
    // Kept so that the destructor can take the same listener off the tree again.
    orv::Reference<container::XContainerListener> m_xFollower;
    int m_nQuiet = 0;
};

/** What an element is: where it is in the tree, or, for one made by a factory and not yet
    inserted, what it is to become; or that its element was removed. */
struct ElementState
{
    // An element goes from New to InTree by insertByName(), and from InTree to Gone when forget()
    // removes it or adopt() puts another in its place. Nothing leads back, so an object once Gone
    // stays so, even if its name is used again.
    enum class Place
    {
        New,
        InTree,
        Gone
    };
    // A strong reference: the registry, its opener and the document stay while any element exists.
    // The registry in turn knows elements only weakly, so there is no cycle.
    std::shared_ptr<Registry> pRegistry;
    bool bFolder = false;
    Place ePlace = Place::InTree;
    /** The path in the tree; the name asked for while new; the last path once gone. */
    OUString aPath;
    /** For a new copy: the document and the element it copies, as it was when made. */
    rtl::Reference<ODatabaseDocument> xSourceDocument;
    DocumentDefinition aSource;
    /** For a new element that moves one of this container: that element. */
    orv::Reference<orv::XInterface> xMoved;
    std::vector<orv::Reference<beans::XPropertyChangeListener>> aNameListeners;
    /** What a new element was made with, handed on when it is opened. */
    comphelper::NamedValueCollection aArguments;

    bool inTree() const { return ePlace == Place::InTree; }
    Tree& tree() const { return pRegistry->tree(); }
    // Null for a new or removed element, for the container itself, which has no definition of its
    // own, and when the tree has nothing at the path. The pointer leads into the tree, so use it
    // before the tree is changed.
    const DocumentDefinition* definition() const
    {
        return inTree() && !aPath.isEmpty() ? tree().find(aPath) : nullptr;
    }
};

// The part of an element that does not depend on its interfaces. It lets the registry and the
// factory treat folders and documents alike through one pointer type, with self() leading back to
// the component object.
class ElementBase
{
public:
    explicit ElementBase(ElementState aState) : m_aState(std::move(aState)) {}
    virtual ~ElementBase()
    {
        // New and Gone elements are not in the registry. For one in the tree dropDead() compares
        // the object too, so the object that carried a move removes nothing that belongs to the
        // moved element.
        if (m_aState.inTree())
            m_aState.pRegistry->dropDead(m_aState.aPath, *this);
    }
    ElementState& state() { return m_aState; }

    // Does nothing if the name is unchanged, as when a folder moves elsewhere under its old name.
    // The caller must keep the object alive, since a listener may let go of it.
    void tellNameListeners(orv::XInterface* pSelf, const OUString& rOld, const OUString& rNew)
    {
        if (rOld == rNew)
            return;
        const beans::PropertyChangeEvent aEvent(pSelf, u"Name", false, -1, orv::Any(rOld),
                                                orv::Any(rNew));
        // A copy, because a listener may add or remove listeners while it is being told, which
        // would invalidate an iteration over the member.
        const auto aListeners = m_aState.aNameListeners;
        for (const auto& xListener : aListeners)
            xListener->propertyChange(aEvent);
    }
    virtual orv::XInterface* self() = 0;

protected:
    // The definition, or NoSuchElementException where definition() has none. That includes the
    // container itself, so callers that may stand for it have to test for the empty path first.
    const DocumentDefinition& attached() const
    {
        const DocumentDefinition* pElement = m_aState.definition();
        if (!pElement)
            noSuchElement(m_aState.aPath);
        return *pElement;
    }

    // While new, aPath is the bare name asked for; later it is a path whose last part is the name.
    // A removed element still answers with its last name.
    OUString name() const
    {
        return m_aState.ePlace == ElementState::Place::New ? m_aState.aPath
                                                           : Tree::nameOf(m_aState.aPath);
    }

    // Three cases by place: in the tree the tree is renamed and the objects follow; a removed
    // element refuses; a new one merely notes the name, which is checked for form but not against
    // names in use.
    void renameTo(const OUString& rNewName)
    {
        const OUString aOld = name();
        if (m_aState.inTree())
        {
            // Called for its exception: a path the tree no longer has is refused here, and so is
            // the container itself.
            attached();
            // Copied because the rename below reaches follow() through the tree's listener, and
            // that rewrites m_aState.aPath before the call returns. The new path must be built
            // from the old folder: "a/b" renamed to "c" gives "a/c".
            const OUString aPath = m_aState.aPath;
            m_aState.tree().rename(aPath, rNewName);
            // The tree tells the registry, which tells the element it holds at the path.
            if (m_aState.pRegistry->holds(Tree::pathIn(Tree::folderOf(aPath), rNewName), *this))
                return;
            // Reached by an object that is not the registry's for this element, such as the new
            // one that carried a move. Nobody has updated it, so it corrects its own path and
            // tells its own listeners below.
            m_aState.aPath = Tree::pathIn(Tree::folderOf(aPath), rNewName);
        }
        else if (m_aState.ePlace == ElementState::Place::Gone)
            noSuchElement(m_aState.aPath);
        else
        {
            if (!Tree::isValidName(rNewName))
                throw lang::IllegalArgumentException(u"\"" + rNewName + u"\" cannot be a name.",
                                                     self(), 1);
            m_aState.aPath = rNewName;
        }
        tellNameListeners(self(), aOld, rNewName);
    }

    // Unknown names throw, which setPropertyValue() uses as its test for whether a property
    // exists.
    orv::Any property(const OUString& rName) const
    {
        if (rName == u"Name")
            return orv::Any(name());
        // A new document has no storage yet and answers with an empty string; a removed one throws
        // from attached(). For folders the property is unknown.
        if (rName == u"PersistentName" && !m_aState.bFolder)
            return orv::Any(m_aState.ePlace == ElementState::Place::New
                                ? OUString()
                                : attached().PersistentName);
        throw beans::UnknownPropertyException(rName, const_cast<ElementBase*>(this)->self());
    }

    // None for the container, for a new element and for a removed one. For "a/b" it is the object
    // at "a"; for "b" at the top the folder path is empty, which element() answers with the
    // container itself.
    orv::Reference<orv::XInterface> parentFolder() const
    {
        if (!m_aState.inTree() || m_aState.aPath.isEmpty())
            return {};
        return m_aState.pRegistry->element(Tree::folderOf(m_aState.aPath));
    }

    ElementState m_aState;
};

// Null for a null reference and for objects that are not elements of this implementation, so
// callers can test the result instead of asking beforehand.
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

    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        // A folder has a name; a document also the name of its storage.
        static const comphelper::PropertyMapEntry aEntries[] = {
            {u"Name", 0, orv::typeOf<OUString>(), 0, 0},
            {u"PersistentName", 1, orv::typeOf<OUString>(), beans::PropertyAttribute::READONLY, 0}};
        // Folders are given just the first entry, so "Name" has to stay at the head of the table.
        return new comphelper::PropertySetInfo(aEntries, m_aState.bFolder ? 1 : 2);
    }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        OUString aName;
        if (rName != u"Name")
        {
            // Called for its exception: an unknown property is reported as unknown, and only a
            // known one goes on to the read only error.
            property(rName);
            throw lang::IllegalArgumentException(u"\"" + rName + u"\" is read only.", self(), 0);
        }
        if (!(rValue >>= aName))
            throw lang::IllegalArgumentException(u"A name is a string.", self(), 1);
        renameTo(aName);
    }
    orv::Any getPropertyValue(const OUString& rName) override { return property(rName); }
    void
    addPropertyChangeListener(const OUString& rName,
                              const orv::Reference<beans::XPropertyChangeListener>& xL) override
    {
        // An empty name stands for all properties, and "Name" is the one whose changes are told.
        // Other names are accepted without effect. A listener added twice is told twice.
        if (xL.is() && (rName.isEmpty() || rName == u"Name"))
            m_aState.aNameListeners.push_back(xL);
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>& xL) override
    {
        // Takes out each registration of this listener, whatever property name is given.
        std::erase(m_aState.aNameListeners, xL);
    }
    // Accepted and not kept: renameTo() asks nobody for consent.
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
        // While the element is new this is the name it was made with, not yet a path in the tree.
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

    void rename(const OUString& rNewName) override { renameTo(rNewName); }

    // Several bases lead to XInterface, so the conversion has to name one of them. The pointer
    // chosen here is the source in events and exceptions and the one the registry keeps weakly.
    orv::XInterface* self() override { return static_cast<beans::XPropertySet*>(this); }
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
        if (m_aState.ePlace == ElementState::Place::Gone)
            noSuchElement(m_aState.aPath);
        // Copied so that this call finishes with the opener it began with, even if
        // createDocumentContainer() sets another in the meantime.
        const SubDocumentOpener aOpener = m_aState.pRegistry->aOpener;
        if (!aOpener)
            return {};
        // Also a copy: "OpenMode" and "NewDefinition" belong to this one call and must not turn up
        // in the next. The stored arguments outlive insertion, so a document made by the factory
        // hands them on later too, while one made by the registry has none.
        comphelper::NamedValueCollection aArguments = m_aState.aArguments;
        aArguments.put(u"OpenMode", rCommand.Name);
        // Without a path the opener could not tell which document is meant, so it receives the
        // object itself.
        if (!m_aState.inTree())
            aArguments.put(u"NewDefinition", orv::Reference<ucb::XContent>(this));
        return orv::Any(aOpener(m_aState.inTree() ? m_aState.aPath : OUString(),
                                aArguments.getPropertyValues()));
    }
    // execute() does its work before it returns, so there is no running command to stop.
    void abort(sal_Int32) override {}

    void dispose() override
    {
        const lang::EventObject aEvent(self());
        // Moving the list out empties the member, so a second dispose() tells nobody, and a
        // listener that removes itself while being told does not disturb the loop. The element's
        // place in the tree is unaffected.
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
        // hasByName() first requires a valid single name; paths are for getByHierarchicalName().
        if (!hasByName(rName))
            noSuchElement(rName);
        return getByHierarchicalName(rName);
    }
    orv::Sequence<OUString> getElementNames() override
    {
        // A reference into the tree or into this element's state, good only until either changes;
        // the names are copied out at once.
        const std::vector<DocumentDefinition>& rContent = content();
        orv::Sequence<OUString> aNames(sal_Int32(rContent.size()));
        for (size_t i = 0; i < rContent.size(); ++i)
            aNames[sal_Int32(i)] = rContent[i].Name;
        return aNames;
    }
    bool hasByName(const OUString& rName) override
    {
        return Tree::isValidName(rName) && hasByHierarchicalName(rName);
    }

    // XHierarchicalNameAccess
    orv::Any getByHierarchicalName(const OUString& rName) override
    {
        if (!hasByHierarchicalName(rName))
            noSuchElement(rName);
        return orv::Any(m_aState.pRegistry->element(below(rName)));
    }
    bool hasByHierarchicalName(const OUString& rName) override
    {
        // The empty name would mean this folder itself and is refused. Names are looked up only
        // for a folder in the tree; a new or removed one has nothing by name, even where content()
        // lists something.
        return !rName.isEmpty() && m_aState.inTree() && m_aState.tree().has(below(rName));
    }

    // XNameContainer
    void insertByName(const OUString& rName, const orv::Any& rElement) override
    {
        // Checks the element before anything is changed. What follows depends on how the factory
        // made it: a move, a copy, or an empty folder or document.
        ElementBase* pNew = newElementOf(rElement);
        const OUString aFolder = folderPath();
        const OUString aPath = Tree::pathIn(aFolder, rName);
        ElementState& rNew = pNew->state();
        if (rNew.xMoved.is())
        {
            // The moved element keeps its object and its storage; the tree and the registry's
            // paths change, no content is copied.
            moveHere(*elementOf(rNew.xMoved), rName);
            // This one names the moved element too; the element itself stays the registry's.
            rNew.ePlace = ElementState::Place::InTree;
            rNew.aPath = aPath;
            rNew.xMoved.clear();
            return;
        }
        Tree& rTree = m_aState.tree();
        // Noted before the attempt, since afterwards an element at the path could be either the
        // one that was there or the half made one.
        const bool bTaken = rTree.has(aPath);
        try
        {
            // The source may belong to another document. The snapshot in rNew.aSource is passed
            // and not a definition inside a tree, because the insertions change the tree while the
            // copy still reads its source.
            if (rNew.xSourceDocument.is())
                copyDefinition(*rNew.xSourceDocument, m_aState.pRegistry->document(),
                               m_aState.pRegistry->container(), rNew.aSource, aFolder, rName);
            else if (rNew.bFolder)
                rTree.insertFolder(aFolder, rName);
            else
                rTree.insertDocument(aFolder, rName);
        }
        catch (...)
        {
            // Nothing half copied stays behind; an element of the name before is not touched.
            if (!bTaken && rTree.has(aPath))
                m_aState.pRegistry->document().removeDefinitionStorages(
                    m_aState.pRegistry->container(), rTree.remove(aPath));
            throw;
        }
        // From here on aPath is a path and no longer the name asked for: the name given to this
        // call counts, whatever the element was made with. Being InTree, it can also not be
        // inserted a second time.
        rNew.ePlace = ElementState::Place::InTree;
        rNew.aPath = aPath;
        // Lets go of the source document, which this reference kept alive until the copy was made.
        rNew.xSourceDocument.clear();
        rNew.aSource = DocumentDefinition();
        // Makes this very object the one later lookups return. Any other object still registered
        // at the path becomes Gone, which is how replaceByName() retires the old one.
        m_aState.pRegistry->adopt(aPath, *pNew, pNew->self());
    }
    void removeByName(const OUString& rName) override
    {
        if (!hasByName(rName))
            noSuchElement(rName);
        removeByHierarchicalName(rName);
    }
    // Works in three steps: set the old element aside, insert the new one under the free name,
    // then remove the old one with its storages.
    void replaceByName(const OUString& rName, const orv::Any& rElement) override
    {
        if (!hasByName(rName))
            noSuchElement(rName);
        // Only the check is wanted here; the result is not used. An unsuitable element is refused
        // before the old one has been renamed.
        newElementOf(rElement);
        // The old element stays, under a name of its own, until the new one stands; its object
        // does not hear of that name.
        OUString aAside;
        // For "Orders" the first pass sets "Orders~1"; if that name is taken the next sets
        // "Orders~2", and so on until one is free. The empty start value forces the first pass.
        for (sal_Int32 n = 1; aAside.isEmpty() || hasByName(aAside); ++n)
            aAside = rName + u"~" + OUString::number(n);
        const OUString aFolder = folderPath();
        {
            // Without the guard the follower would carry the old object to the aside name and tell
            // its listeners. The scope ends before the insertion, so that the tree's changes are
            // followed again there.
            Registry::Quiet aQuiet(*m_aState.pRegistry);
            m_aState.tree().rename(Tree::pathIn(aFolder, rName), aAside);
        }
        try
        {
            insertByName(rName, rElement);
        }
        catch (...)
        {
            // The old definition gets its name back, again without an announcement, before the
            // failure goes on to the caller.
            Registry::Quiet aQuiet(*m_aState.pRegistry);
            m_aState.tree().rename(Tree::pathIn(aFolder, aAside), rName);
            throw;
        }
        removeByHierarchicalName(aAside);
    }

    // XHierarchicalNameContainer
    void insertByHierarchicalName(const OUString& rName, const orv::Any& rElement) override
    {
        // "a/b/c" is inserted as "c" by the folder at "a/b". That folder must exist already;
        // missing ones are not created.
        folderAt(Tree::folderOf(rName))->insertByName(Tree::nameOf(rName), rElement);
    }
    void removeByHierarchicalName(const OUString& rName) override
    {
        if (!hasByHierarchicalName(rName))
            noSuchElement(rName);
        // The tree's remove() runs first, as it supplies the argument. Its notice makes the
        // registry mark the objects at and below the path as Gone, and only then are the storages
        // of the removed definitions deleted.
        m_aState.pRegistry->document().removeDefinitionStorages(
            m_aState.pRegistry->container(), m_aState.tree().remove(below(rName)));
    }
    void replaceByHierarchicalName(const OUString& rName, const orv::Any& rElement) override
    {
        folderAt(Tree::folderOf(rName))->replaceByName(Tree::nameOf(rName), rElement);
    }

    // XMultiServiceFactory
    orv::Reference<orv::XInterface> createInstance(const OUString& rService) override
    {
        return createInstanceWithArguments(rService, {});
    }
    // Makes an element that is not yet in the tree; insertByName() puts it there. "Name" suggests
    // a name, "EmbeddedObject" names a source, and "Move" decides between moving that source and
    // copying it. An unknown service yields null.
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const OUString& rService,
                                const orv::Sequence<orv::Any>& rArguments) override
    {
        const bool bFolder = rService == folderService();
        if (!bFolder && rService != DOCUMENT_SERVICE)
            return {};
        const comphelper::NamedValueCollection aArguments(rArguments);
        ElementState aState;
        // Ties the element to this registry: newElementOf() refuses it in a container with another
        // one.
        aState.pRegistry = m_aState.pRegistry;
        aState.bFolder = bFolder;
        aState.ePlace = ElementState::Place::New;
        aState.aPath = aArguments.getOrDefault(u"Name", OUString());
        aState.aArguments = aArguments;
        const bool bMove = aArguments.getOrDefault(u"Move", false);
        const orv::Reference<orv::XInterface> xSource(aArguments.get(u"EmbeddedObject"),
                                                      orv::QUERY);
        // Null also when the source is an object of some other implementation; without "Move" that
        // counts as no source, and the new element is empty.
        ElementBase* pSource = elementOf(xSource);
        if (pSource || bMove)
        {
            const ElementState* pFrom = pSource ? &pSource->state() : nullptr;
            const DocumentDefinition* pDefinition = pFrom ? pFrom->definition() : nullptr;
            // The source must be in a tree, of the same kind of container and a folder exactly if
            // a folder is asked for. A copy may come from another document, a move may not, since
            // follow() works within one registry. The container itself has no definition and so
            // cannot be a source.
            if (!pDefinition || pFrom->pRegistry->container() != m_aState.pRegistry->container() ||
                pDefinition->IsFolder != bFolder ||
                (bMove && pFrom->pRegistry != m_aState.pRegistry))
                throw lang::IllegalArgumentException(
                    u"The element to " + OUString(bMove ? u"move" : u"copy") + u" is no " +
                        OUString(bFolder ? u"folder" : u"document") + u" of this " +
                        OUString(bMove ? u"container." : u"kind."),
                    self(), 2);
            // The object is held, not its path, so renames between now and the insertion are
            // followed by its own state.
            if (bMove)
                aState.xMoved = xSource;
            else
            {
                // Taken as it is now: a folder pasted into itself is copied once, without the
                // copy.
                aState.xSourceDocument = pFrom->pRegistry->documentRef();
                aState.aSource = *pDefinition;
            }
        }
        if (bFolder)
            return static_cast<ucb::XContent*>(new FolderElement(std::move(aState)));
        // Not registered yet: until it is inserted the caller's reference is what keeps it alive,
        // and no lookup finds it.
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
        // rURL is read as a path relative to this folder: "b" loaded from the folder "a" opens
        // "a/b". Frame name and search flags are ignored.
        const DocumentDefinition* pElement =
            m_aState.inTree() ? m_aState.tree().find(below(rURL)) : nullptr;
        if (!pElement || pElement->IsFolder)
            throw lang::IllegalArgumentException(u"There is no document \"" + rURL + u"\".", self(),
                                                 1);
        const SubDocumentOpener aOpener = m_aState.pRegistry->aOpener;
        if (!aOpener)
            return {};
        // The arguments go on as given; unlike execute(), this adds no "OpenMode".
        return aOpener(below(rURL), rArguments);
    }

private:
    // Forms and reports differ in the service name of their folders, while documents share one.
    OUString folderService() const
    {
        return OUString(m_aState.pRegistry->container() == DefinitionContainer::Forms
                            ? FORMS_SERVICE
                            : REPORTS_SERVICE);
    }
    // The folder that insertions go into. Throws for a folder that is new or removed, so nothing
    // can be put into a folder before it is itself inserted.
    OUString folderPath() const
    {
        if (!m_aState.inTree())
            throw lang::IllegalArgumentException(u"The folder is not in a document.",
                                                 orv::Reference<orv::XInterface>(), 0);
        // The container has the empty path and no definition to look for, so just the folders
        // below it are checked.
        if (!m_aState.aPath.isEmpty())
            attached();
        return m_aState.aPath;
    }
    OUString below(const OUString& rName) const { return Tree::pathIn(m_aState.aPath, rName); }
    // What the folder lists. A new one shows in advance what it will hold: the present children of
    // the element it moves, or those of the snapshot it copies, which is empty for a plain new
    // folder.
    const std::vector<DocumentDefinition>& content() const
    {
        // Static because a reference is returned, which has to outlast the call.
        static const std::vector<DocumentDefinition> aNothing;
        switch (m_aState.ePlace)
        {
        case ElementState::Place::New:
            if (m_aState.xMoved.is())
                if (const DocumentDefinition* pMoved =
                        elementOf(m_aState.xMoved)->state().definition())
                    return pMoved->Children;
            return m_aState.aSource.Children;
        case ElementState::Place::Gone:
            return aNothing;
        case ElementState::Place::InTree:
            break;
        }
        return m_aState.aPath.isEmpty() ? m_aState.tree().elements() : attached().Children;
    }
    // Returns an owning reference, since otherwise nothing might hold the folder object while the
    // caller works on it. A document in the place of the folder counts as not found.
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
        // Being New ensures that an element is inserted at most once, and the same registry
        // ensures that its state refers to this document and kind.
        if (!pNew || pNew->state().ePlace != ElementState::Place::New ||
            pNew->state().pRegistry != m_aState.pRegistry)
            throw lang::IllegalArgumentException(
                u"Only a new element made by this container's factory can be inserted.", self(), 1);
        return pNew;
    }
    /** The element, with its sub-storages and all it holds, goes into this folder as rName. */
    void moveHere(ElementBase& rMoved, const OUString& rName)
    {
        const ElementState& rFrom = rMoved.state();
        if (!rFrom.definition())
            noSuchElement(rFrom.aPath);
        if (!Tree::isValidName(rName))
            throw lang::IllegalArgumentException(u"\"" + rName + u"\" cannot be a name here.",
                                                 self(), 1);
        // Copied, as follow() takes the old path by reference and rewrites the element's own path
        // while still comparing with it.
        const OUString aFrom = rFrom.aPath;
        const OUString aFolder = folderPath();
        const OUString aPath = Tree::pathIn(aFolder, rName);
        Tree& rTree = m_aState.tree();
        // An element moved to where it already stands does not clash with itself.
        if (aPath != aFrom && rTree.has(aPath))
            throw container::ElementExistException(rName, self());
        {
            // The tree needs two steps where the objects should see one. Moving "a/b" into "c" as
            // "d" may pass through "c/b"; with the guard that stop goes unannounced, and the
            // follow() at the end takes the objects straight from "a/b" to "c/d".
            Registry::Quiet aQuiet(*m_aState.pRegistry);
            const OUString aThere = rTree.move(aFrom, aFolder);
            try
            {
                rTree.rename(aThere, rName);
            }
            catch (...)
            {
                // The move had succeeded and the new name was refused: the element goes back to
                // the folder it came from, and the objects still have their old paths.
                rTree.move(aThere, Tree::folderOf(aFrom));
                throw;
            }
        }
        // Needed because the follower ignored both steps. It also brings along the live objects
        // below the moved element.
        m_aState.pRegistry->follow(aFrom, aPath, true);
    }
};

// Weak pointers, so the map keeps no registry alive. To be used with registriesMutex() held. An
// address can serve as key because a living registry owns its document, so no other document can
// have the same address.
std::map<std::pair<const ODatabaseDocument*, DefinitionContainer>, std::weak_ptr<Registry>>&
registries()
{
    static std::map<std::pair<const ODatabaseDocument*, DefinitionContainer>,
                    std::weak_ptr<Registry>>
        aRegistries;
    return aRegistries;
}

std::mutex& registriesMutex()
{
    static std::mutex aMutex;
    return aMutex;
}

/** Hands the tree's changes to its registry while that lives. */
class TreeFollower : public cppo::WeakImplHelper<container::XContainerListener>
{
public:
    // Weak, or the follower in the tree would keep its own registry alive and the registry's
    // destructor, which removes it, would never run.
    explicit TreeFollower(std::weak_ptr<Registry> pRegistry) : m_pRegistry(std::move(pRegistry)) {}
    // Nothing to do: an object for an inserted element is made when it is first asked for, or
    // adopted by insertByName().
    void elementInserted(const container::ContainerEvent&) override {}
    void elementRemoved(const container::ContainerEvent& rEvent) override
    {
        OUString aPath;
        // Ignores the change when the registry has died, when a container handles it itself, or
        // when the accessor is not a string path.
        if (const auto pRegistry = m_pRegistry.lock();
            pRegistry && !pRegistry->quiet() && (rEvent.Accessor >>= aPath))
            pRegistry->forget(aPath);
    }
    void elementReplaced(const container::ContainerEvent& rEvent) override
    {
        OUString aPath;
        OUString aOld;
        // For a rename or move the accessor is the new path and the replaced element the old one.
        // Both are needed to shift the paths below.
        if (const auto pRegistry = m_pRegistry.lock(); pRegistry && !pRegistry->quiet() &&
                                                       (rEvent.Accessor >>= aPath) &&
                                                       (rEvent.ReplacedElement >>= aOld))
            pRegistry->follow(aOld, aPath, true);
    }
    void disposing(const lang::EventObject&) override {}

private:
    std::weak_ptr<Registry> m_pRegistry;
};

// One registry for each document and kind while anyone holds it, which is what makes two
// containers of the same document share their element objects. The lock covers both the lookup and
// the creation, so two threads cannot make one each.
std::shared_ptr<Registry> Registry::of(const rtl::Reference<ODatabaseDocument>& xDocument,
                                       DefinitionContainer eContainer)
{
    std::lock_guard aGuard(registriesMutex());
    std::weak_ptr<Registry>& rKnown = registries()[{xDocument.get(), eContainer}];
    // Fails for a new entry and for one whose registry has died; the entry is then filled below.
    if (std::shared_ptr<Registry> pKnown = rKnown.lock())
        return pKnown;
    auto pNew = std::make_shared<Registry>(xDocument, eContainer);
    pNew->m_xFollower = new TreeFollower(pNew);
    pNew->tree().addListener(pNew->m_xFollower);
    rKnown = pNew;
    return pNew;
}

Registry::~Registry()
{
    // tree() is reached through the document, which is still owned here because members are
    // destroyed after this body.
    tree().removeListener(m_xFollower);
    std::lock_guard aGuard(registriesMutex());
    // Another may have taken the place since this one's last holder let go.
    const auto it = registries().find({m_xDocument.get(), m_eContainer});
    if (it != registries().end() && it->second.expired())
        registries().erase(it);
}

// An entry can be there with its object already dying, so the weak reference is resolved before
// pElement is given out. With pHold the caller receives the strong reference and the object cannot
// go while it is used.
ElementBase* Registry::alive(const OUString& rPath, orv::Reference<orv::XInterface>* pHold)
{
    const auto it = m_aLive.find(rPath);
    if (it == m_aLive.end())
        return nullptr;
    orv::Reference<orv::XInterface> xObject = it->second.xObject;
    if (!xObject.is())
        return nullptr;
    if (pHold)
        *pHold = xObject;
    return it->second.pElement;
}

// Returns the live object at the path or makes one. The mutex is held throughout, so two callers
// asking at the same time receive the same object.
orv::Reference<ucb::XContent> Registry::element(const OUString& rPath)
{
    std::lock_guard aGuard(m_aMutex);
    orv::Reference<orv::XInterface> xHeld;
    if (alive(rPath, &xHeld))
        return orv::Reference<ucb::XContent>(xHeld, orv::QUERY);
    const DocumentDefinition* pElement = rPath.isEmpty() ? nullptr : tree().find(rPath);
    if (!rPath.isEmpty() && !pElement)
        noSuchElement(rPath);
    ElementState aState;
    aState.pRegistry = shared_from_this();
    // With no definition this is the empty path, the container itself, which is a folder too.
    aState.bFolder = !pElement || pElement->IsFolder;
    aState.aPath = rPath;
    ElementBase* pNew = nullptr;
    orv::Reference<ucb::XContent> xNew;
    if (aState.bFolder)
    {
        auto* pFolder = new FolderElement(std::move(aState));
        // The counted reference is taken before the object is used further: an object starts with
        // a count of zero, and the temporary reference made for the weak one below would otherwise
        // destroy it on release.
        xNew = pFolder;
        pNew = pFolder;
    }
    else
    {
        auto* pDocument = new DocumentElement(std::move(aState));
        xNew = pDocument;
        pNew = pDocument;
    }
    m_aLive[rPath] = Live{
        orv::WeakReference<orv::XInterface>(orv::Reference<orv::XInterface>(pNew->self())), pNew};
    return xNew;
}

void Registry::adopt(const OUString& rPath, ElementBase& rElement, orv::XInterface* pObject)
{
    std::lock_guard aGuard(m_aMutex);
    // The object that stood here before learns that its element is gone; without this it would go
    // on speaking for the new one.
    if (ElementBase* pOld = alive(rPath))
        if (pOld != &rElement)
            pOld->state().ePlace = ElementState::Place::Gone;
    m_aLive[rPath] = Live{
        orv::WeakReference<orv::XInterface>(orv::Reference<orv::XInterface>(pObject)), &rElement};
}

// Takes the live objects at and below rOld to rNew in two passes: collect and unregister, then
// change the paths and register again. Equal paths and the empty path of the container are left
// alone.
void Registry::follow(const OUString& rOld, const OUString& rNew, bool bTell)
{
    if (rOld == rNew || rOld.isEmpty())
        return;
    std::vector<std::pair<orv::Reference<orv::XInterface>, ElementBase*>> aMoved;
    ElementBase* pTop = nullptr;
    std::unique_lock aGuard(m_aMutex);
    for (auto it = m_aLive.begin(); it != m_aLive.end();)
    {
        if (!isAtOrBelow(it->first, rOld))
        {
            ++it;
            continue;
        }
        orv::Reference<orv::XInterface> xObject = it->second.xObject;
        // Dying objects are dropped. The others are held strongly, so none can be destroyed
        // between the two passes.
        if (xObject.is())
            aMoved.emplace_back(xObject, it->second.pElement);
        it = m_aLive.erase(it);
    }
    for (const auto& [xObject, pElement] : aMoved)
    {
        ElementState& rState = pElement->state();
        // Keeps what follows the old path: from "a/b" to "c/d", an element at "a/b/x" keeps "/x"
        // and becomes "c/d/x", and the top one keeps nothing and becomes "c/d". This needs each
        // state's path to start with rOld.
        const OUString aPath = rNew + rState.aPath.copy(rOld.getLength());
        if (rState.aPath == rOld)
            pTop = pElement;
        rState.aPath = aPath;
        adopt(aPath, *pElement, xObject.get());
    }
    aGuard.unlock();
    // Told outside the lock: a listener may reach the container again. aMoved holds it.
    if (pTop && bTell)
        pTop->tellNameListeners(pTop->self(), Tree::nameOf(rOld), Tree::nameOf(rNew));
}

// Also covers what lies below a removed folder. The objects stay usable for whoever holds them,
// but as Gone elements that keep their last path.
void Registry::forget(const OUString& rPath)
{
    std::lock_guard aGuard(m_aMutex);
    for (auto it = m_aLive.begin(); it != m_aLive.end();)
    {
        if (!isAtOrBelow(it->first, rPath))
        {
            ++it;
            continue;
        }
        // Held while the state is written, since another thread may be releasing the object.
        const orv::Reference<orv::XInterface> xObject = it->second.xObject;
        if (xObject.is())
            it->second.pElement->state().ePlace = ElementState::Place::Gone;
        it = m_aLive.erase(it);
    }
}

} // namespace docobj
} // namespace

// Entry point for callers. Repeated calls for one document and kind return the same container
// object while it is held. A null document yields null.
orv::Reference<container::XNameAccess>
createDocumentContainer(const rtl::Reference<ODatabaseDocument>& xDocument,
                        DefinitionContainer eContainer, SubDocumentOpener aOpener)
{
    if (!xDocument.is())
        return {};
    const std::shared_ptr<docobj::Registry> pRegistry = docobj::Registry::of(xDocument, eContainer);
    // An empty opener leaves the one already set in place; any other replaces it for the
    // containers and elements already handed out as well.
    if (aOpener)
        pRegistry->aOpener = std::move(aOpener);
    // The container's state owns the registry, so it stays after the local pointer here is gone.
    return orv::Reference<container::XNameAccess>(pRegistry->element(OUString()), orv::QUERY);
}

// Undoes nothing when it fails partway; insertByName() removes what was begun. rElement must not
// lie in the tree that is written to, because inserting there can move the definitions it refers
// to.
void copyDefinition(const ODatabaseDocument& rFrom, ODatabaseDocument& rTo,
                    DefinitionContainer eContainer, const DocumentDefinition& rElement,
                    const OUString& rFolder, const OUString& rName)
{
    DocumentDefinitions& rTree = rTo.getDefinitions(eContainer);
    if (rElement.IsFolder)
    {
        // The folder comes first, since its children are inserted below it. Copying a folder with
        // child "x" to the top as "b" makes "b" and then calls this again for "x" in "b".
        rTree.insertFolder(rFolder, rName);
        for (const DocumentDefinition& rChild : rElement.Children)
            copyDefinition(rFrom, rTo, eContainer, rChild,
                           DocumentDefinitions::pathIn(rFolder, rName), rChild.Name);
        return;
    }
    // The tree assigns the storage name of the copy; the source's PersistentName serves only for
    // reading.
    const OUString aStorage = rTree.insertDocument(rFolder, rName);
    const orv::Reference<embed::XStorage> xSource =
        rFrom.getDefinitionStorage(eContainer, rElement.PersistentName, embed::ElementModes::READ);
    // A source without a storage still gives a definition, just one with no content copied.
    if (!xSource.is())
        return;
    const orv::Reference<embed::XStorage> xContainer =
        rTo.getDefinitionsStorage(eContainer, embed::ElementModes::READWRITE);
    const orv::Reference<embed::XStorage> xTarget =
        xContainer->openStorageElement(aStorage, embed::ElementModes::READWRITE);
    comphelper::CopyStorageContents(xSource, xTarget);
    // The inner storage is committed before the one around it: a commit hands changes to the
    // parent, so in the reverse order the container's commit would miss the copied content.
    orv::Reference<embed::XTransactedObject>(xTarget, orv::QUERY_THROW)->commit();
    orv::Reference<embed::XTransactedObject>(xContainer, orv::QUERY_THROW)->commit();
}

} // namespace dataaccess
