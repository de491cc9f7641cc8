// The embedded-object resolver of XML imports and exports (xmleohlp.hxx).

#include <shapekit/xmleohlp.hxx>

#include "packageresolver.hxx"

#include <shapekit/svdmodel.hxx>

#include <basetools/weakbase.hxx>
#include <comphelper/embeddedobjectcontainer.hxx>
#include <guikit/svapp.hxx>

#include <com/tav/quor/document/XEmbeddedObjectResolver.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <mutex>

namespace orv = com::tav::quor::orv;
namespace document = com::tav::quor::document;
namespace embed = com::tav::quor::embed;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// Translates between the URLs a document uses for its embedded objects and the "./NAME" form used
// inside a package. A reading helper checks that the package has the object and answers with the
// internal URL; any other mode goes the opposite way and copies the object's storage into the
// package. Every call finds the container anew through the model, which the helper holds only
// weakly, and does so under the solar mutex followed by the helper's own mutex.
comphelper::EmbeddedObjectContainer* containerOf(const QdrModel* pModel)
{
    comphelper::IEmbeddedHelper* pPersist = pModel ? pModel->GetPersist() : nullptr;
    return pPersist ? &pPersist->getEmbeddedObjectContainer() : nullptr;
}

// An object's name is one storage element's name.
bool isObjectName(const OUString& s)
{
    // Separators and dot names are refused, so a name always means one direct child of the
    // storage: "Object 1" passes, "a/b" and ".." do not.
    return !s.isEmpty() && s != u"." && s != u".." && s.indexOf(u'/') < 0 && s.indexOf(u'\\') < 0;
}

// The container holds the object, or its storage holds the object's data.
bool containerHas(const comphelper::EmbeddedObjectContainer& rContainer, const OUString& rName)
{
    const orv::Reference<embed::XStorage>& xStorage = rContainer.GetStorage();
    // Either place is enough, so an object that so far exists only as a storage element is found
    // as well.
    return rContainer.HasEmbeddedObject(rName) ||
           (xStorage.is() && xStorage->hasByName(rName) && xStorage->isStorageElement(rName));
}

class EmbeddedObjectHelper : public qvx::PackageResolver<document::XEmbeddedObjectResolver>
{
public:
    EmbeddedObjectHelper(QvXMLEmbeddedObjectHelperMode eMode, QdrModel& rModel,
                         const orv::Reference<embed::XStorage>& xStorage)
        : PackageResolver(eMode == QvXMLEmbeddedObjectHelperMode::Read,
                          u"QvXMLEmbeddedObjectHelper",
                          u"com.tav.quor.document.ImportEmbeddedObjectResolver",
                          u"com.tav.quor.document.ExportEmbeddedObjectResolver", xStorage),
          mxModel(&rModel)
    {
    }

    OUString resolveEmbeddedObjectURL(const OUString& rURL) override
    {
        // The solar mutex is taken first and held to the end, as the container reached through the
        // model is used throughout the call. Taking the two locks the other way round could
        // deadlock with a thread that follows this order.
        SolarMutexGuard aSolar;
        std::lock_guard aGuard(maMutex);
        comphelper::EmbeddedObjectContainer* pContainer = containerOf(mxModel.get());
        if (!pContainer)
            throw lang::DisposedException(u"the document of the resolver is gone", self());
        return mbRead ? readObject(rURL, *pContainer) : writeObject(rURL, *pContainer);
    }

private:
    // "./NAME" of the package (or of the document's own storage without one).
    OUString readObject(const OUString& rURL, comphelper::EmbeddedObjectContainer& rContainer)
    {
        // The leading "./" is optional: "./Object 1" and "Object 1" both give the name "Object 1".
        const OUString aName = rURL.startsWith(u"./") ? rURL.copy(2) : rURL;
        if (!isObjectName(aName))
            refuse(u"\"" + rURL + u"\" is no object of a package");
        // With a package only the package is asked; the document's container counts only when no
        // storage was given.
        const bool bThere = mxStorage.is()
                                ? mxStorage->hasByName(aName) && mxStorage->isStorageElement(aName)
                                : containerHas(rContainer, aName);
        if (!bThere)
            refuse(u"the package has no object \"" + aName + u"\"");
        return qvx::EMBEDDED_OBJECT_URL_PREFIX + aName;
    }

    // The container's object, its data copied into the package when there is one.
    OUString writeObject(const OUString& rURL, comphelper::EmbeddedObjectContainer& rContainer)
    {
        if (!rURL.startsWith(qvx::EMBEDDED_OBJECT_URL_PREFIX))
            refuse(u"\"" + rURL + u"\" names no embedded object");
        // Cuts off the prefix checked above, so the prefix followed by "Object 1" leaves "Object
        // 1", which is returned as "./Object 1".
        const OUString aName = rURL.copy(
            sal_Int32(std::char_traits<char16_t>::length(qvx::EMBEDDED_OBJECT_URL_PREFIX)));
        if (!isObjectName(aName) || !containerHas(rContainer, aName))
            refuse(u"the document has no embedded object \"" + aName + u"\"");
        const orv::Reference<embed::XStorage>& xSource = rContainer.GetStorage();
        // Without a package, or when the package is the container's own storage, there is nothing
        // to copy and only the URL is translated.
        if (mxStorage.is() && xSource.is() && mxStorage != xSource)
        {
            try
            {
                // The children are stored first, because the copy below reads the storage and not
                // the live objects.
                rContainer.StoreChildren();
                comphelper::CopyStorageContents(
                    xSource->openStorageElement(aName, embed::ElementModes::READ),
                    mxStorage->openStorageElement(aName, embed::ElementModes::WRITE));
            }
            catch (const io::IOException& e)
            {
                refuse(u"the object \"" + aName + u"\" cannot be written: " + e.Message);
            }
        }
        return u"./" + aName;
    }

    tools::WeakReference<QdrModel> mxModel; // read under the solar mutex
};
} // namespace

orv::Reference<orv::XInterface>
QvXMLEmbeddedObjectHelper_createInstance(QvXMLEmbeddedObjectHelperMode eMode, QdrModel& rModel,
                                         const orv::Reference<embed::XStorage>& xStorage)
{
    // A model without a container is turned down here already; resolveEmbeddedObjectURL checks
    // again, since the model can go away while the helper lives.
    if (!containerOf(&rModel))
        throw lang::DisposedException(OUString(), orv::Reference<orv::XInterface>());
    // The cast names one base explicitly, as the way to XInterface would otherwise be ambiguous;
    // the returned reference keeps the helper alive.
    return static_cast<cppo::OWeakObject*>(new EmbeddedObjectHelper(eMode, rModel, xStorage));
}
