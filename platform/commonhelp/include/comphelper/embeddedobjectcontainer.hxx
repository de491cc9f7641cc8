// The embedded objects of a document: each keeps its data in an element of the document's
// storage, known by its persist name ("Object 1", "Object 2", ...): a sub-storage for a document
// of this office's kinds, a stream for another program's object (an OLE compound file).

#pragma once

#include <com/tav/quor/embed/XEmbeddedObject.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <map>
#include <vector>

namespace comphelper
{
class EmbeddedObjectContainer;

/** What a drawing model asks of the document that owns its embedded objects. */
class IEmbeddedHelper
{
public:
    virtual EmbeddedObjectContainer& getEmbeddedObjectContainer() const = 0;
    virtual com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> getStorage() const = 0;

protected:
    ~IEmbeddedHelper() = default;
};

/** The folder of the document storage holding each embedded object's replacement picture under
    the object's persist name. */
inline constexpr char16_t OBJECT_REPLACEMENTS[] = u"ObjectReplacements";

/** The chart document's class identifier, as text and as the 16 bytes of a class id. */
inline constexpr char16_t CHART_CLASSID[] = u"80243D39-6741-46C5-926E-069164FF87BB";
/** The formula document's class identifier. */
inline constexpr char16_t FORMULA_CLASSID[] = u"078B7ABA-54FC-457F-8551-6147E776A997";
/** A floating frame's class: a frame inside the document that shows another document or
    address. It runs no document of its own; its description is one stream of the storage, of
    the media type below. */
inline constexpr char16_t FLOATING_FRAME_CLASSID[] = u"6458A47B-9E4F-46D7-8752-66FE6441C9C0";
inline constexpr char16_t FLOATING_FRAME_MEDIA_TYPE[] = u"application/vnd.tav.quor.floating-frame";
/** An applet's class: a program of the Java runtime shown in the document, kept as one stream
    of the storage (its code, code base, name and parameters) of the media type below. */
inline constexpr char16_t APPLET_CLASSID[] = u"970B1E81-CF2D-11CF-89CA-008029E4B0B1";
inline constexpr char16_t APPLET_MEDIA_TYPE[] = u"application/vnd.tav.quor.applet";
/** What runs an applet object: made with the stream's bytes (lang::XInitialization), it shows
    the applet in place. */
inline constexpr char16_t APPLET_DOCUMENT_SERVICE[] = u"com.tav.quor.embed.AppletDocument";
com::tav::quor::orv::Sequence<sal_Int8> GetSequenceClassID(const rtl::OUString& rClassId);
/** The media type of a document class ("application/vnd.oasis.opendocument.chart" for the
    chart, "…formula" for the formula); empty for a class this office does not know. */
rtl::OUString GetMediaTypeOfClassID(const com::tav::quor::orv::Sequence<sal_Int8>& rClassId);
/** The service of the document that runs an object of the class ("com.tav.quor.chart2.
    ChartDocument" for the chart, "com.tav.quor.formula.FormulaProperties" for the formula);
    empty for a class that does not run here. */
rtl::OUString GetDocumentServiceOfClassID(const com::tav::quor::orv::Sequence<sal_Int8>& rClassId);

/** Copies every element of the source storage into the target (streams byte for byte with
    their media type and compression, sub-storages with their media type), replacing elements of
    the same name. */
void CopyStorageContents(
    const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xSource,
    const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xTarget);

/** Copies one stream element byte for byte with its media type and compression. */
void CopyStreamElement(
    const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xSource,
    const rtl::OUString& rName,
    const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xTarget,
    const rtl::OUString& rNewName);

class EmbeddedObjectContainer
{
public:
    /** xFactory gives the temporary storage that keeps a removed object's data (for undo) and
        the documents of the objects that run; without one a removed object's entry stays where
        it is and no object runs. */
    explicit EmbeddedObjectContainer(
        const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xStorage,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory =
            {});
    EmbeddedObjectContainer(const EmbeddedObjectContainer&) = delete;
    EmbeddedObjectContainer& operator=(const EmbeddedObjectContainer&) = delete;

    const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& GetStorage() const
    {
        return m_xStorage;
    }
    /** The factory of the documents the objects run, for a container that keeps removed
        objects' data where it is (no factory at construction); objects made from now on run
        with it. */
    void SetDocumentFactory(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& x)
    {
        m_xDocumentFactory = x;
    }
    /** Adopts another document storage; the objects' data goes along when the new storage
        lacks it. */
    void SwitchPersistence(
        const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xStorage);

    /** "Object N" with the least N that neither the container nor the storage uses. */
    rtl::OUString CreateUniqueObjectName() const;
    std::vector<rtl::OUString> GetObjectNames() const;
    bool HasEmbeddedObject(const rtl::OUString& rName) const;
    /** The object of that persist name: the one the container holds, else one made for the
        storage's sub-storage of that name; empty when there is none. */
    com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject>
    GetEmbeddedObject(const rtl::OUString& rName);
    /** The persist name of an object the container holds; empty otherwise. */
    rtl::OUString GetEmbeddedObjectName(
        const com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject>& xObj) const;

    /** A new object of the class in a new sub-storage; rName receives its persist name. */
    com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject>
    CreateEmbeddedObject(const com::tav::quor::orv::Sequence<sal_Int8>& rClassId,
                         rtl::OUString& rName);
    /** Takes the object in under rName (a new name when rName is empty or in use, written back);
        its data is copied into the document storage when it lives elsewhere. */
    bool InsertEmbeddedObject(
        const com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject>& xObj,
        rtl::OUString& rName);
    /** A new object of the same class with a copy of the object's data; rName receives its
        persist name. */
    com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject> CopyAndGetEmbeddedObject(
        const com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject>& xObj,
        rtl::OUString& rName);
    /** The container lets go of the object; its data moves to a temporary storage (when the
        container has a factory), so that inserting it again brings it back unchanged. */
    bool RemoveEmbeddedObject(const rtl::OUString& rName);

    /** Every object's data into the document storage (objects that cannot run already keep it
        there). */
    bool StoreChildren();
    /** Every object's data into the target under its persist name. */
    bool
    StoreAsChildren(const com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage>& xTarget);

private:
    com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> m_xStorage;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xFactory;
    std::map<rtl::OUString, com::tav::quor::orv::Reference<com::tav::quor::embed::XEmbeddedObject>>
        m_aObjects;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xDocumentFactory;
};

} // namespace comphelper
