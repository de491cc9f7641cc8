// The forms or the reports of a database document as component objects: containers by name and
// by path, a factory for new elements, and the elements themselves.

#pragma once

#include <dataaccess/databasedocument.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <rtl/ref.hxx>

#include <functional>

namespace dataaccess
{

/** The container of one kind (forms or reports) of the document. Its folders and documents are
    objects over the document's tree, each the same object while anyone holds it: a listener
    registered on one hears of it whoever renames it (the object, another one's caller, or the
    tree itself), and one whose element is removed names nothing any more.

    Every element gives "Name" (its last name; setting it renames), is a content (`ucb::XContent`,
    identified by its path) and a child (`container::XChild`: its folder, the container itself at
    the top), and is renamed through `qdbcx::XRename`; a rename tells the object's "Name"
    listeners. A document also gives "PersistentName", its sub-storage. A folder, and the
    container, is a `container::XNameContainer` of its content, a
    `container::XHierarchicalNameContainer` of everything below it ("Sales/2024/Summary"), and a
    `lang::XMultiServiceFactory` of new elements: "com.tav.quor.qdb.DocumentDefinition" for a
    document, "com.tav.quor.qdb.Forms" or "com.tav.quor.qdb.Reports" (the container's own kind)
    for a folder, with the arguments (property values or named values) "Name" and
    "EmbeddedObject": an element of any database document, whose copy the new element becomes
    (a document with a copy of its files, a folder with copies of all it holds). With "Move"
    true the new element stands for the embedded element of this same container instead: once
    inserted, that element is where it was inserted, with its own sub-storage (so a designer
    open on it goes on saving into it) and still the same object. A new element joins the tree
    when inserted into a folder of its own document, under the name it is inserted with; one
    inserted twice, or into another document, is refused with `lang::IllegalArgumentException`.
    Replacing keeps the old element until the new one stands. The document is not stored: its
    owner stores it when the change should be kept.

    Documents are opened through the folder's `frame::XComponentLoader`, the URL being the
    document's path below the folder: the opener (the window that shows the database document,
    which knows the designers and engines; the last one given to this function for the
    document) gets the path from the container's top and the arguments ("OpenMode" "open" or
    "openDesign", "ActiveConnection", ...) and gives the opened component; without an opener
    nothing is opened. A path that names no document is a `lang::IllegalArgumentException`. A
    document runs the commands "open" and "openDesign" (`ucb::XCommandProcessor`) through the
    opener too; one made by the factory and not inserted yet gives the empty path, the
    arguments it was made with and itself as "NewDefinition". */
using SubDocumentOpener = std::function<orv::Reference<com::tav::quor::lang::XComponent>(
    const rtl::OUString& rPath,
    const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArguments)>;
orv::Reference<com::tav::quor::container::XNameAccess>
createDocumentContainer(const rtl::Reference<ODatabaseDocument>& xDocument,
                        DefinitionContainer eContainer, SubDocumentOpener aOpener = {});

/** Copies rElement of rFrom into the folder rFolder of rTo as rName: a document with a new
    sub-storage holding its files (one whose files were never written stays without), a folder
    with copies of all it holds. A failure halfway leaves what was copied so far in rTo. */
void copyDefinition(const ODatabaseDocument& rFrom, ODatabaseDocument& rTo,
                    DefinitionContainer eContainer, const DocumentDefinition& rElement,
                    const rtl::OUString& rFolder, const rtl::OUString& rName);

} // namespace dataaccess
