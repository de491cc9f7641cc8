// The forms or reports of a database document as a tree of folders and documents.
#include <dataaccess/documentdefinitions.hxx>

#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <algorithm>
#include <set>

namespace dataaccess
{

namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// Cuts at each slash: "a/b" gives "a" and "b". An empty path gives no parts and a closing slash
// adds none, while a doubled slash as in "a//b" leaves an empty part in the middle.
std::vector<OUString> splitPath(const OUString& rPath)
{
    std::vector<OUString> aParts;
    sal_Int32 nStart = 0;
    while (nStart < rPath.getLength())
    {
        sal_Int32 nEnd = rPath.indexOf('/', nStart);
        if (nEnd < 0)
            nEnd = rPath.getLength();
        aParts.push_back(rPath.copy(nStart, nEnd - nStart));
        // Steps over the slash. After the last part this lands beyond the length, which ends the
        // loop.
        nStart = nEnd + 1;
    }
    return aParts;
}

// Compares names exactly, so "Form" and "form" are two elements. The returned pointer goes into
// the vector and holds only until elements are added to or erased from it.
DocumentDefinition* childNamed(std::vector<DocumentDefinition>& rContent, const OUString& rName)
{
    const auto it = std::find_if(rContent.begin(), rContent.end(),
                                 [&](const DocumentDefinition& r) { return r.Name == rName; });
    return it == rContent.end() ? nullptr : &*it;
}

[[noreturn]] void noSuchElement(const OUString& rPath)
{
    throw container::NoSuchElementException(u"There is no \"" + rPath + u"\".",
                                            orv::Reference<orv::XInterface>());
}

// Looks only at the one folder's direct content, so the same name may be used again in another
// folder. Throws before anything is changed.
void checkNewName(std::vector<DocumentDefinition>& rContent, const OUString& rName)
{
    if (!DocumentDefinitions::isValidName(rName))
        throw lang::IllegalArgumentException(u"\"" + rName + u"\" cannot be a name here.",
                                             orv::Reference<orv::XInterface>(), 1);
    if (childNamed(rContent, rName))
        throw container::ElementExistException(rName, orv::Reference<orv::XInterface>());
}

// Lists a folder before what it contains: a folder "a" holding "b" yields "a", then "a/b".
void collectPaths(const std::vector<DocumentDefinition>& rContent, const OUString& rPrefix,
                  std::vector<OUString>& rPaths)
{
    for (const DocumentDefinition& r : rContent)
    {
        rPaths.push_back(rPrefix + r.Name);
        collectPaths(r.Children, rPrefix + r.Name + u"/", rPaths);
    }
}

// Gathers the storage names of an element and of everything below it. Elements with an empty
// PersistentName add nothing themselves, but their children are still visited.
void collectStorages(const DocumentDefinition& r, std::vector<OUString>& rNames)
{
    if (!r.PersistentName.isEmpty())
        rNames.push_back(r.PersistentName);
    for (const DocumentDefinition& rChild : r.Children)
        collectStorages(rChild, rNames);
}

// Counts the levels down to the path: 0 for the root, 2 for "a/b".
int depthOf(const OUString& rPath)
{
    return rPath.isEmpty() ? 0 : int(splitPath(rPath).size());
}

// Counts the levels an element takes up, itself included: 1 for a document or an empty folder, 2
// for a folder holding one document. Added to the depth of the parent folder it gives the deepest
// level after an insertion.
int heightOf(const DocumentDefinition& r)
{
    int nHeight = 1;
    for (const DocumentDefinition& rChild : r.Children)
        nHeight = std::max(nHeight, 1 + heightOf(rChild));
    return nHeight;
}
} // namespace

// The slash is barred because it separates the parts of a path. Trimming serves only the test for
// blank names; outer blanks in an accepted name are kept.
bool DocumentDefinitions::isValidName(const OUString& rName)
{
    return !rName.trim().isEmpty() && rName.indexOf('/') < 0;
}

OUString DocumentDefinitions::pathIn(const OUString& rFolder, const OUString& rName)
{
    return rFolder.isEmpty() ? rName : rFolder + u"/" + rName;
}

// An element at the top level has the empty path as its folder, which folderContent takes as the
// root.
OUString DocumentDefinitions::folderOf(const OUString& rPath)
{
    const sal_Int32 nSlash = rPath.lastIndexOf('/');
    return nSlash < 0 ? OUString() : rPath.copy(0, nSlash);
}

OUString DocumentDefinitions::nameOf(const OUString& rPath)
{
    // Without a slash lastIndexOf gives -1, so the copy starts at 0 and returns the whole path.
    return rPath.copy(rPath.lastIndexOf('/') + 1);
}

// Walks down one part at a time. The root is not an element itself, so an empty path finds
// nothing. The result points into the tree and must not be kept across an insertion or removal.
DocumentDefinition* DocumentDefinitions::findMutable(const OUString& rPath)
{
    if (rPath.isEmpty())
        return nullptr;
    std::vector<DocumentDefinition>* pContent = &m_aRoot;
    DocumentDefinition* pFound = nullptr;
    for (const OUString& rName : splitPath(rPath))
    {
        if (!pContent)
            return nullptr;
        pFound = childNamed(*pContent, rName);
        if (!pFound)
            return nullptr;
        // A document has no content to descend into, so a further part below it, as in
        // "document/x", ends in nullptr on the next round.
        pContent = pFound->IsFolder ? &pFound->Children : nullptr;
    }
    return pFound;
}

const DocumentDefinition* DocumentDefinitions::find(const OUString& rPath) const
{
    // The cast is only there to share the walk: findMutable changes nothing, and the result is
    // const again.
    return const_cast<DocumentDefinitions*>(this)->findMutable(rPath);
}

// Throws for a path that is missing or names a document, so callers can use the reference
// unchecked. It becomes stale when a vector further up the tree shifts or reallocates its
// elements.
std::vector<DocumentDefinition>& DocumentDefinitions::folderContent(const OUString& rParentPath)
{
    if (rParentPath.isEmpty())
        return m_aRoot;
    DocumentDefinition* pFolder = findMutable(rParentPath);
    if (!pFolder || !pFolder->IsFolder)
        noSuchElement(rParentPath);
    return pFolder->Children;
}

std::vector<OUString> DocumentDefinitions::allPaths() const
{
    std::vector<OUString> aPaths;
    collectPaths(m_aRoot, OUString(), aPaths);
    return aPaths;
}

// Searches the whole tree, since storage names are shared by all folders. With Obj11 and Obj13 in
// use the result is Obj12. The name is not reserved: it counts as used only once its document is
// in the tree.
OUString DocumentDefinitions::newPersistentName() const
{
    std::set<OUString> aUsed;
    for (const DocumentDefinition& r : m_aRoot)
    {
        std::vector<OUString> aNames;
        collectStorages(r, aNames);
        aUsed.insert(aNames.begin(), aNames.end());
    }
    // The first free number from 11 on, as other programs number their objects.
    for (sal_Int32 n = 11;; ++n)
        if (OUString aName = u"Obj" + OUString::number(n); !aUsed.count(aName))
            return aName;
}

void DocumentDefinitions::insertFolder(const OUString& rParentPath, const OUString& rName)
{
    DocumentDefinition aFolder;
    aFolder.Name = rName;
    aFolder.IsFolder = true;
    insert(rParentPath, std::move(aFolder));
}

OUString DocumentDefinitions::insertDocument(const OUString& rParentPath, const OUString& rName)
{
    DocumentDefinition aDocument;
    aDocument.Name = rName;
    aDocument.PersistentName = newPersistentName();
    // Kept aside because the document is moved away in the next step.
    const OUString aStorage = aDocument.PersistentName;
    insert(rParentPath, std::move(aDocument));
    return aStorage;
}

// Every check comes before the push_back, so a refused element leaves the tree as it was. A folder
// may bring children along; listeners then get one event, for the folder's own path.
void DocumentDefinitions::insert(const OUString& rParentPath, DocumentDefinition aElement)
{
    std::vector<DocumentDefinition>& rContent = folderContent(rParentPath);
    checkNewName(rContent, aElement.Name);
    // A folder holding one document, put into "a/b", needs 2 + 2 = 4 levels.
    if (depthOf(rParentPath) + heightOf(aElement) > MAX_DEPTH)
        throw lang::IllegalArgumentException(u"Folders cannot be nested deeper than " +
                                                 OUString::number(MAX_DEPTH) + u" levels.",
                                             orv::Reference<orv::XInterface>(), 1);
    if (!aElement.IsFolder && aElement.PersistentName.isEmpty())
        throw lang::IllegalArgumentException(u"The document \"" + aElement.Name +
                                                 u"\" names no storage.",
                                             orv::Reference<orv::XInterface>(), 1);
    const OUString aPath = pathIn(rParentPath, aElement.Name);
    rContent.push_back(std::move(aElement));
    notify(Change::Inserted, aPath);
}

void DocumentDefinitions::rename(const OUString& rPath, const OUString& rNewName)
{
    DocumentDefinition* pElement = findMutable(rPath);
    if (!pElement)
        noSuchElement(rPath);
    // Must come before checkNewName, which would find the element itself and report the name as
    // taken.
    if (pElement->Name == rNewName)
        return;
    const OUString aParent = folderOf(rPath);
    checkNewName(folderContent(aParent), rNewName);
    pElement->Name = rNewName;
    // Renaming a folder changes the paths of everything below it too, but only the folder is
    // announced.
    notify(Change::Replaced, pathIn(aParent, rNewName), rPath);
}

OUString DocumentDefinitions::move(const OUString& rPath, const OUString& rNewParentPath)
{
    if (!findMutable(rPath))
        noSuchElement(rPath);
    // The slash is added so that only real descendants match: "a" cannot go into "a/b", but it can
    // go into "ab".
    if (rNewParentPath == rPath || rNewParentPath.startsWith(rPath + u"/"))
        throw lang::IllegalArgumentException(u"\"" + rPath + u"\" cannot go into itself.",
                                             orv::Reference<orv::XInterface>(), 2);
    // Already there: without this return checkNewName would take the element for its own
    // duplicate.
    if (folderOf(rPath) == rNewParentPath)
        return rPath;
    std::vector<DocumentDefinition>& rTarget = folderContent(rNewParentPath);
    // The whole subtree is copied while the source is still in place, so the checks below can
    // throw without losing anything.
    DocumentDefinition aCopy = *findMutable(rPath);
    checkNewName(rTarget, aCopy.Name);
    if (depthOf(rNewParentPath) + heightOf(aCopy) > MAX_DEPTH)
        throw lang::IllegalArgumentException(u"Folders cannot be nested deeper than " +
                                                 OUString::number(MAX_DEPTH) + u" levels.",
                                             orv::Reference<orv::XInterface>(), 2);
    // For example, with "a" and "b" at the root, moving "a" into "b" shifts "b" to the front when
    // "a" is erased, and rTarget no longer refers to its children. The path "b" still leads there.
    std::vector<DocumentDefinition>& rSource = folderContent(folderOf(rPath));
    const OUString aName = nameOf(rPath);
    rSource.erase(std::find_if(rSource.begin(), rSource.end(),
                               [&](const DocumentDefinition& r) { return r.Name == aName; }));
    // The source's removal may have moved the target's vector: look it up again.
    folderContent(rNewParentPath).push_back(std::move(aCopy));
    const OUString aNewPath = pathIn(rNewParentPath, aName);
    // Both events go out after the tree has its final shape, so a listener hearing of the removal
    // can already find the element at its new path.
    notify(Change::Removed, rPath);
    notify(Change::Inserted, aNewPath);
    return aNewPath;
}

std::vector<OUString> DocumentDefinitions::remove(const OUString& rPath)
{
    if (!findMutable(rPath))
        noSuchElement(rPath);
    std::vector<DocumentDefinition>& rContent = folderContent(folderOf(rPath));
    const OUString aName = nameOf(rPath);
    const auto it = std::find_if(rContent.begin(), rContent.end(),
                                 [&](const DocumentDefinition& r) { return r.Name == aName; });
    std::vector<OUString> aStorages;
    // Has to run before the erase, which destroys the subtree. For a folder the result names the
    // storages of all documents below it.
    collectStorages(*it, aStorages);
    rContent.erase(it);
    notify(Change::Removed, rPath);
    return aStorages;
}

void DocumentDefinitions::addListener(
    const orv::Reference<container::XContainerListener>& xListener)
{
    if (xListener.is())
        m_aListeners.aList.push_back(xListener);
}

void DocumentDefinitions::removeListener(
    const orv::Reference<container::XContainerListener>& xListener)
{
    // Drops every entry for this listener, even if it was added more than once.
    std::erase(m_aListeners.aList, xListener);
}

void DocumentDefinitions::notify(Change eChange, const OUString& rPath,
                                 const OUString& rOldPath) const
{
    if (m_aListeners.aList.empty())
        return;
    container::ContainerEvent aEvent;
    // The accessor is the full path from the root, not the bare name. For a rename it is the new
    // path, with the old one in ReplacedElement.
    aEvent.Accessor = orv::Any(rPath);
    if (eChange == Change::Replaced)
        aEvent.ReplacedElement = orv::Any(rOldPath);
    // A listener may go while it hears (its window closed): walk a copy.
    const auto aListeners = m_aListeners.aList;
    // A listener removed during this walk is still called in this round, and one added during it
    // first hears the next change.
    for (const auto& xListener : aListeners)
        switch (eChange)
        {
        case Change::Inserted:
            xListener->elementInserted(aEvent);
            break;
        case Change::Removed:
            xListener->elementRemoved(aEvent);
            break;
        case Change::Replaced:
            xListener->elementReplaced(aEvent);
            break;
        }
}

} // namespace dataaccess
