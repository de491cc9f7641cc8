// Document storages through the office's storage factory, and the document service of a package's
// media type.
#include <comphelper/storagehelper.hxx>

#include <com/tav/quor/orv/RuntimeException.hxx>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace embed = com::tav::quor::embed;

namespace comphelper
{
// Opens storages through a storage factory obtained from the service factory, and separately maps
// a package's media type to the document service that handles it. Both ways of opening a storage
// go through GetStorageFactory first, so a missing factory is reported before a storage is asked
// for. Failure to get a storage is a RuntimeException, never an empty reference, whereas an
// unknown media type is an ordinary answer, given as an empty string.
orv::Reference<lang::XSingleServiceFactory>
OStorageHelper::GetStorageFactory(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    if (!xFactory.is())
        throw orv::RuntimeException(u"no service factory to create the storage factory", {});
    // The query yields an empty reference both when nothing was created and when the object lacks
    // the interface, so the one test below covers both.
    orv::Reference<lang::XSingleServiceFactory> xStorageFactory(
        xFactory->createInstance(rtl::OUString(u"com.tav.quor.embed.StorageFactory")), orv::QUERY);
    if (!xStorageFactory.is())
        throw orv::RuntimeException(u"the service factory has no storage factory", {});
    return xStorageFactory;
}

orv::Reference<embed::XStorage>
OStorageHelper::GetTemporaryStorage(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    // Creating without arguments is what asks the storage factory for a temporary storage; a URL
    // and a mode would name an existing place.
    orv::Reference<embed::XStorage> xStorage(GetStorageFactory(xFactory)->createInstance(),
                                             orv::QUERY);
    if (!xStorage.is())
        throw orv::RuntimeException(u"the storage factory made no temporary storage", {});
    return xStorage;
}

orv::Reference<embed::XStorage>
OStorageHelper::GetStorageFromURL(const rtl::OUString& rURL, sal_Int32 nMode,
                                  const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    // The arguments are told apart by position: the URL first, then the open mode.
    orv::Reference<embed::XStorage> xStorage(
        GetStorageFactory(xFactory)->createInstanceWithArguments({orv::Any(rURL), orv::Any(nMode)}),
        orv::QUERY);
    if (!xStorage.is())
        throw orv::RuntimeException(u"the storage factory made no storage of " + rURL, {});
    return xStorage;
}
// The office's own document kinds: the media types of their packages.
rtl::OUString
MimeConfigurationHelper::GetDocServiceNameFromMediaType(const rtl::OUString& rMediaType)
{
    static const struct
    {
        const char16_t* pMediaType;
        const char16_t* pService;
    } aKinds[] = {
        {u"application/vnd.oasis.opendocument.text", u"com.tav.quor.text.TextDocument"},
        {u"application/vnd.oasis.opendocument.text-template", u"com.tav.quor.text.TextDocument"},
        {u"application/vnd.oasis.opendocument.spreadsheet",
         u"com.tav.quor.sheet.SpreadsheetDocument"},
        {u"application/vnd.oasis.opendocument.graphics", u"com.tav.quor.drawing.DrawingDocument"},
    };
    // The whole string has to match, case included. A text template therefore needs its own row
    // although it shares the service of the text document, and a media type with parameters
    // appended finds none.
    for (const auto& rKind : aKinds)
        if (rMediaType == rKind.pMediaType)
            return rKind.pService;
    return rtl::OUString();
}
} // namespace comphelper
