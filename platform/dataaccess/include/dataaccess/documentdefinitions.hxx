// The forms or reports a database document keeps, in folders: names and the sub-storages that
// hold each document's files.

#pragma once

#include <com/tav/quor/container/XContainerListener.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <vector>

namespace dataaccess
{

namespace orv = com::tav::quor::orv;

/** A form or report of the document, or a folder of them. */
struct DocumentDefinition
{
    rtl::OUString Name;
    /** The sub-storage of the container's storage ("Obj11"); empty for a folder. */
    rtl::OUString PersistentName;
    bool IsFolder = false;
    std::vector<DocumentDefinition> Children;
};

/** One container (forms or reports) as a tree. Paths name an element through its folders,
    separated by "/" ("Sales/2024/Summary"); the empty path is the container itself. A name is
    never empty and holds no "/"; names are unique within a folder. Failures raise
    `container::NoSuchElementException` (a path that names nothing, or no folder where one is
    needed), `container::ElementExistException` (a name taken) or
    `lang::IllegalArgumentException` (a name that cannot be one) and change nothing. */
class DocumentDefinitions
{
public:
    /** Folders may hold folders this deep at most, so a file cannot nest without bound. */
    static constexpr int MAX_DEPTH = 32;

    const std::vector<DocumentDefinition>& elements() const { return m_aRoot; }
    bool empty() const { return m_aRoot.empty(); }

    /** Null when the path names nothing. */
    const DocumentDefinition* find(const rtl::OUString& rPath) const;
    bool has(const rtl::OUString& rPath) const { return find(rPath) != nullptr; }
    /** Every path, each folder before its content, names in the order they were made. */
    std::vector<rtl::OUString> allPaths() const;

    void insertFolder(const rtl::OUString& rParentPath, const rtl::OUString& rName);
    /** A new document under the folder, kept in a sub-storage whose name no other element
        uses ("Obj" and a number); that name is returned. */
    rtl::OUString insertDocument(const rtl::OUString& rParentPath, const rtl::OUString& rName);
    /** An element read from a file, with the sub-storage it names. */
    void insert(const rtl::OUString& rParentPath, DocumentDefinition aElement);
    void rename(const rtl::OUString& rPath, const rtl::OUString& rNewName);
    /** Moves an element into another folder (the empty path: the top); a folder never goes
        into itself or into one of its own folders. The element's new path is returned. */
    rtl::OUString move(const rtl::OUString& rPath, const rtl::OUString& rNewParentPath);
    /** Takes the element out; the sub-storages of the documents it held are returned, so the
        caller can remove them. */
    std::vector<rtl::OUString> remove(const rtl::OUString& rPath);

    /** Whether a text can be an element's name. */
    static bool isValidName(const rtl::OUString& rName);
    /** The path of a name in a folder (the empty path: the top). */
    static rtl::OUString pathIn(const rtl::OUString& rFolder, const rtl::OUString& rName);
    /** The folder a path is in (the empty path: the top). */
    static rtl::OUString folderOf(const rtl::OUString& rPath);
    /** The last name of a path. */
    static rtl::OUString nameOf(const rtl::OUString& rPath);

    /** Those who show the tree hear of each change, whoever made it; the accessor is the
        element's path. A rename is a replacement whose replaced element is the old path, a
        move a removal and an insertion. Listeners stay with this tree, never with a copy. */
    void
    addListener(const orv::Reference<com::tav::quor::container::XContainerListener>& xListener);
    void
    removeListener(const orv::Reference<com::tav::quor::container::XContainerListener>& xListener);

private:
    enum class Change
    {
        Inserted,
        Removed,
        Replaced
    };
    void notify(Change eChange, const rtl::OUString& rPath,
                const rtl::OUString& rOldPath = rtl::OUString()) const;

    // Not copied: a copy of the tree (a file read aside, a test's fixture) tells no one.
    struct Listeners
    {
        Listeners() = default;
        Listeners(const Listeners&) {}
        Listeners& operator=(const Listeners&) { return *this; }
        std::vector<orv::Reference<com::tav::quor::container::XContainerListener>> aList;
    };

    DocumentDefinition* findMutable(const rtl::OUString& rPath);
    std::vector<DocumentDefinition>& folderContent(const rtl::OUString& rParentPath);
    rtl::OUString newPersistentName() const;

    std::vector<DocumentDefinition> m_aRoot;
    Listeners m_aListeners;
};

} // namespace dataaccess
