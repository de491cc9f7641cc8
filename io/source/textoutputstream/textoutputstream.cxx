// The text output stream: encodes text in any encoding the system layer knows by its MIME name
// and writes the bytes to an attached output stream, one write per text.

#include <office/componentlibrary.hxx>

#include <com/tav/quor/io/BufferSizeExceededException.hxx>
#include <com/tav/quor/io/NotConnectedException.hxx>
#include <com/tav/quor/io/XActiveDataSource.hxx>
#include <com/tav/quor/io/XTextOutputStream.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/mutex.hxx>
#include <rtl/textcvt.h>

#include <algorithm>
#include <cassert>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace io = com::tav::quor::io;
using rtl::OUString;

namespace io_TextOutputStream
{
namespace
{

// Every stream holds a count, as the objects of the other runtime libraries do: a library
// that says it may go while a stream's code is in use would be unloaded under it.
cppo::ModuleCount g_moduleCount;

// A UTF-16 unit needs at most 3 bytes in UTF-8, and a pair needs 4 for its two units. The guess
// can still fall short: a text of just the low surrogate that completes a held high one yields 4
// bytes from one unit, and encode then grows the buffer.
constexpr sal_Int32 BYTES_PER_CHAR_GUESS = 3; // enough for UTF-8
constexpr char DEFAULT_ENCODING[] = "utf8";

OUString implementationName()
{
    return u"com.tav.quor.comp.io.TextOutputStream";
}

orv::Sequence<OUString> serviceNames()
{
    // Built once, on the first call; later calls return the same sequence.
    static const orv::Sequence<OUString> s_aNames = []
    {
        osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
        return orv::Sequence<OUString>{OUString(u"com.tav.quor.io.TextOutputStream")};
    }();
    return s_aNames;
}

} // namespace

// Text goes through the converter and bytes go around it, both to the same sink. The converter and
// its context are created and destroyed as a pair, and m_bEncodingInitialized is true exactly when
// they exist. The context holds state between texts, so the order of the writeText calls matters.
class OTextOutputStream
    : public cppo::WeakImplHelper3<io::XTextOutputStream, io::XActiveDataSource, lang::XServiceInfo>
{
public:
    OTextOutputStream() { g_moduleCount.acquire(); }
    ~OTextOutputStream() override;

    // XTextOutputStream
    void SAL_CALL writeText(const OUString& rText) override;
    void SAL_CALL chooseEncoding(const OUString& rEncoding) override;

    // XOutputStream: straight to the sink
    void SAL_CALL writeBytes(const orv::Sequence<sal_Int8>& rData) override
    {
        // Neither uses nor changes the converter's state: a high surrogate held from an earlier
        // text stays held across these bytes.
        sink().writeBytes(rData);
    }
    void SAL_CALL flush() override { sink().flush(); }
    void SAL_CALL closeOutput() override { sink().closeOutput(); }

    // XActiveDataSource
    void SAL_CALL attachSink(const orv::Reference<io::XOutputStream>& xStream) override
    {
        // Changes the sink alone; the encoding and the converter's state carry on. After an empty
        // reference is attached, the operations that need a sink throw again.
        m_xSink = xStream;
    }
    orv::Reference<io::XOutputStream> SAL_CALL querySink() override { return m_xSink; }

    // XServiceInfo
    OUString SAL_CALL getImplementationName() override { return implementationName(); }
    bool SAL_CALL supportsService(const OUString& rServiceName) override
    {
        return cppo::supportsService(this, rServiceName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }

private:
    // The reference is borrowed from m_xSink, which keeps the object alive, so use it at once and
    // do not store it.
    io::XOutputStream& sink();
    orv::Sequence<sal_Int8> encode(const OUString& rText);

    orv::Reference<io::XOutputStream> m_xSink;
    OUString m_aEncoding;
    bool m_bEncodingInitialized = false;
    rtl_UnicodeToTextConverter m_pConverter = nullptr;
    rtl_UnicodeToTextContext m_pContext = nullptr;
};

OTextOutputStream::~OTextOutputStream()
{
    if (m_pConverter)
    {
        // The context goes first, because destroying it takes the converter it was made for.
        rtl_destroyUnicodeToTextContext(m_pConverter, m_pContext);
        rtl_destroyUnicodeToTextConverter(m_pConverter);
    }
    // Comes after the converter calls, so that the library's count still covers them.
    g_moduleCount.release();
}

io::XOutputStream& OTextOutputStream::sink()
{
    if (!m_xSink.is())
        throw io::NotConnectedException(u"TextOutputStream: no sink attached",
                                        static_cast<cppo::OWeakObject*>(this));
    return *m_xSink.get();
}

// The new converter is made before the old one is touched, so a name that is unknown or has no
// converter returns silently and leaves the stream as it was. On success the old context goes with
// its converter, along with any surrogate or shift state it held, even when the same encoding is
// chosen again.
void OTextOutputStream::chooseEncoding(const OUString& rEncoding)
{
    const rtl::OString aName = rtl::OUStringToOString(rEncoding, RTL_TEXTENCODING_ASCII_US);
    const rtl_TextEncoding eEncoding = rtl_getTextEncodingFromMimeCharset(aName.getStr());
    if (eEncoding == RTL_TEXTENCODING_DONTKNOW)
        return;
    rtl_UnicodeToTextConverter pConverter = rtl_createUnicodeToTextConverter(eEncoding);
    if (!pConverter)
        return;
    if (m_pConverter)
    {
        rtl_destroyUnicodeToTextContext(m_pConverter, m_pContext);
        rtl_destroyUnicodeToTextConverter(m_pConverter);
    }
    m_pConverter = pConverter;
    m_pContext = rtl_createUnicodeToTextContext(pConverter);
    m_aEncoding = rEncoding;
    m_bEncodingInitialized = true;
}

void OTextOutputStream::writeText(const OUString& rText)
{
    if (!m_bEncodingInitialized)
        chooseEncoding(DEFAULT_ENCODING);
    // Without even the default encoding nothing is written, and a missing sink is not reported
    // either.
    if (!m_bEncodingInitialized)
        return;
    // Fetched before encoding: with no sink this throws before the converter's context has taken
    // in any of the text, so the same text can be written again once a sink is attached.
    io::XOutputStream& rSink = sink();
    rSink.writeBytes(encode(rText));
}

// Three bytes per character first, doubled as often as the converter runs out of room; the
// context carries a surrogate or shift state the text ends in over to the next text.
orv::Sequence<sal_Int8> OTextOutputStream::encode(const OUString& rText)
{
    const sal_Int32 nChars = rText.getLength();
    // Computed in 64 bits because the product can exceed sal_Int32: 1,000,000,000 characters give
    // 3,000,000,000, which is cut to 2,147,483,647 below.
    const sal_Int64 nGuess = sal_Int64(nChars) * BYTES_PER_CHAR_GUESS;
    orv::Sequence<sal_Int8> aBytes(sal_Int32(std::min<sal_Int64>(nGuess, SAL_MAX_INT32)));
    sal_Int32 nDoneChars = 0;
    sal_Int32 nDoneBytes = 0;
    // Each pass goes on where the last one stopped, in the text and in the bytes, and the context
    // carries the state between them. The array pointer is fetched anew each time because realloc
    // may move the bytes.
    for (;;)
    {
        sal_uInt32 nInfo = 0;
        sal_Size nConverted = 0;
        const sal_Size nProduced = rtl_convertUnicodeToText(
            m_pConverter, m_pContext, rText.getStr() + nDoneChars, sal_Size(nChars - nDoneChars),
            reinterpret_cast<char*>(aBytes.getArray()) + nDoneBytes,
            sal_Size(aBytes.getLength() - nDoneBytes), RTL_UNICODETOTEXT_FLAGS_DEFAULTS, &nInfo,
            &nConverted);
        assert(nConverted <= sal_Size(nChars - nDoneChars));
        nDoneChars += sal_Int32(nConverted);
        nDoneBytes += sal_Int32(nProduced);
        // Only lack of room calls for another pass; other information, such as replaced
        // characters, does not.
        if (!(nInfo & RTL_UNICODETOTEXT_INFO_DESTBUFFERTOOSMALL))
            break;
        // At the largest length a sequence can have, doubling would gain nothing and the loop
        // would never end. Nothing of this text has reached the sink by then.
        if (aBytes.getLength() == SAL_MAX_INT32)
            throw io::BufferSizeExceededException(
                u"TextOutputStream: the encoded text does not fit into one byte sequence",
                static_cast<cppo::OWeakObject*>(this));
        assert(aBytes.getLength() > 0); // a text of no characters never runs out of room
        aBytes.realloc(
            sal_Int32(std::min<sal_Int64>(sal_Int64(aBytes.getLength()) * 2, SAL_MAX_INT32)));
    }
    // Cuts off the unused room, since the sink writes the whole sequence. A text of only a high
    // surrogate leaves no bytes yet, and an empty sequence is written for it.
    aBytes.realloc(nDoneBytes);
    return aBytes;
}

namespace
{

orv::Reference<orv::XInterface>
createTextOutputStream(const orv::Reference<orv::XComponentContext>&)
{
    // A new stream for every call. The returned reference takes hold of the object, which starts
    // out with no owner; the component context is not used.
    return static_cast<cppo::OWeakObject*>(new OTextOutputStream);
}

// The entry with null pointers ends the table and has to stay last.
const cppo::ImplementationEntry g_entries[] = {
    {createTextOutputStream, implementationName, serviceNames, cppo::createSingleComponentFactory,
     &g_moduleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace
} // namespace io_TextOutputStream

// Passes on the same counter that the streams acquire and release, so the library's answer on
// unloading follows the streams that are alive.
OFFICE_UNLOADABLE_COMPONENT_LIBRARY(io_TextOutputStream::g_entries,
                                    io_TextOutputStream::g_moduleCount)
