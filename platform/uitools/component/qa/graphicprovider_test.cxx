// The graphic provider as the office's service manager makes it: format and natural size of
// pictures python3-pil wrote, their bytes in the graphic, and files that are no pictures
// described with empty sizes.
#include <office/bootstrap.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/graphic/GraphicType.hxx>
#include <com/tav/quor/graphic/XGraphic.hxx>
#include <com/tav/quor/graphic/XGraphicProvider.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <cppo/implbase.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <osl/file.hxx>

#include <runcommand.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <iterator>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace graphic = com::tav::quor::graphic;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// The context is a static, so the first call sets up the office and later calls reuse it, while
// each call asks the service manager for the provider again. QUERY_THROW turns a missing interface
// into an exception here instead of a null reference that would only crash later in a test.
orv::Reference<graphic::XGraphicProvider> provider()
{
    office::OfficeSetup aSetup;
    aSetup.components = {u"libgraphicprovider.so"};
    static const orv::Reference<orv::XComponentContext> xContext =
        office::createOfficeContext(aSetup);
    orv::Reference<lang::XMultiServiceFactory> xFactory(xContext->getServiceManager(),
                                                        orv::QUERY_THROW);
    return orv::Reference<graphic::XGraphicProvider>(
        xFactory->createInstance(u"com.tav.quor.graphic.GraphicProvider"), orv::QUERY_THROW);
}

OUString fileUrl(const std::string& rPath)
{
    OUString aURL;
    osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(rPath.c_str()), aURL);
    return aURL;
}

// The smallest media description the provider gets in these tests: one property that names the
// place to read from.
orv::Sequence<beans::PropertyValue> media(const OUString& rURL)
{
    return {beans::PropertyValue(u"URL", 0, orv::Any(rURL), beans::PropertyState_DIRECT_VALUE)};
}

// An Any that holds no awt::Size leaves the default-constructed size in place, so a property of
// another type shows up as an empty size and not as an error.
awt::Size sizeOf(const orv::Reference<beans::XPropertySet>& x, const char16_t* pName)
{
    awt::Size a;
    x->getPropertyValue(pName) >>= a;
    return a;
}

TEST(GraphicProvider, DescribesPicturesByTheirHeaders)
{
    quortest::TempDir aDir;
    struct Case
    {
        // The extension matters: python3-pil chooses the format to write from it.
        const char* pFile;
        const char* pSave; // python3-pil's save arguments
        const char16_t* pType;
        sal_Int32 nWidth, nHeight; // 1/100 mm
    };
    // The natural size is pixels * 2540 / dpi, rounded to the nearest unit. The unequal resolution
    // of dense.png keeps the axes apart: 40 * 2540 / 200 = 508 and 30 * 2540 / 100 = 762. At 300
    // dpi, 338.67 becomes 339 and 254 is exact. Rows without save arguments are expected as at 96
    // dpi, where 1058.33 becomes 1058 and 793.75 becomes 794.
    const Case aCases[] = {
        {"plain.png", "", u"image/png", 1058, 794},              // 40x30 at 96 dpi
        {"dense.png", "dpi=(200, 100)", u"image/png", 508, 762}, // 40x30
        {"photo.jpg", "dpi=(300, 300)", u"image/jpeg", 339, 254},
        {"anim.gif", "", u"image/gif", 1058, 794},
        {"old.bmp", "", u"image/bmp", 1058, 794},
    };
    const orv::Reference<graphic::XGraphicProvider> xProvider = provider();
    for (const Case& r : aCases)
    {
        SCOPED_TRACE(r.pFile);
        const std::string aPath = aDir.file(r.pFile);
        std::string aErr;
        // The path goes in as sys.argv[1] and not as part of the script, so it needs no Python
        // quoting. The comma is added only with save arguments: dense.png gives
        // ".save(sys.argv[1], dpi=(200, 100))", plain.png just ".save(sys.argv[1])".
        ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                    std::string("import sys\nfrom PIL import Image\n"
                                                "Image.new('RGB', (40, 30), (0, 128, 255))"
                                                ".save(sys.argv[1]") +
                                        (*r.pSave ? std::string(", ") + r.pSave : "") + ")",
                                    aPath},
                                   nullptr, {}, &aErr))
            << "python3-pil cannot write the picture: " << aErr;
        const auto xDescriptor = xProvider->queryGraphicDescriptor(media(fileUrl(aPath)));
        EXPECT_EQ(OUString(r.pType), xDescriptor->getPropertyValue(u"MimeType").get<OUString>());
        EXPECT_EQ(awt::Size(40, 30), sizeOf(xDescriptor, u"SizePixel"));
        EXPECT_EQ(awt::Size(r.nWidth, r.nHeight), sizeOf(xDescriptor, u"Size100thMM"));
        // The graphic is queried separately from the descriptor, with a media description of its
        // own, so neither result depends on the other.
        const auto xGraphic = xProvider->queryGraphic(media(fileUrl(aPath)));
        EXPECT_EQ(graphic::GraphicType::PIXEL, xGraphic->getType());
        std::ifstream aIn(aPath, std::ios::binary);
        const std::string aBytes((std::istreambuf_iterator<char>(aIn)), {});
        orv::Sequence<sal_Int8> aGiven;
        orv::Reference<beans::XPropertySet>(xGraphic, orv::QUERY_THROW)
            ->getPropertyValue(u"Bytes") >>= aGiven;
        // The length is passed explicitly because picture files contain zero bytes, at which a
        // string built from the pointer alone would end.
        EXPECT_EQ(aBytes, std::string(reinterpret_cast<const char*>(aGiven.getConstArray()),
                                      std::size_t(aGiven.getLength())));
    }
}

TEST(GraphicProvider, WhatIsNoReadablePictureIsDescribedWithEmptySizes)
{
    quortest::TempDir aDir;
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the provider opens it.
    std::ofstream(aDir.file("text.png")) << "not a picture";
    // Eighteen bytes: 8 of signature, 4 of chunk length (13), 4 of chunk name and only 2 of the 13
    // header bytes, so the signature matches but the width is incomplete.
    const char aCut[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0"; // ends within the header
    // write() with a length is needed because operator<< would stop at the first zero byte; the
    // subtracted 1 is the literal's own terminator.
    std::ofstream(aDir.file("cut.png"), std::ios::binary).write(aCut, sizeof aCut - 1);
    // Only files are read: a pipe would hold the reader until someone writes.
    ASSERT_EQ(0, ::mkfifo(aDir.file("pipe.png").c_str(), 0600));
    // /dev/zero can be opened but never reaches an end, so a provider that read it whole would not
    // return. The last three entries are a URL that names no file, an empty one and one without a
    // scheme.
    const OUString aURLs[] = {fileUrl(aDir.file("missing.png")),
                              fileUrl(aDir.file("text.png")),
                              fileUrl(aDir.file("cut.png")),
                              fileUrl(aDir.file("")),
                              fileUrl(aDir.file("pipe.png")),
                              u"file:///dev/zero",
                              u"http://127.0.0.1:9/picture.png",
                              u"",
                              u"relative.png"};
    const orv::Reference<graphic::XGraphicProvider> xProvider = provider();
    for (const OUString& rURL : aURLs)
    {
        SCOPED_TRACE(rURL.toUtf8().getStr());
        // Even for these URLs the provider must return a descriptor object, which is used here
        // without a null check; failure shows in its values, not in an exception.
        const auto xDescriptor = xProvider->queryGraphicDescriptor(media(rURL));
        EXPECT_EQ(awt::Size(0, 0), sizeOf(xDescriptor, u"Size100thMM"));
        EXPECT_EQ(u"", xDescriptor->getPropertyValue(u"MimeType").get<OUString>());
        EXPECT_EQ(graphic::GraphicType::EMPTY, xProvider->queryGraphic(media(rURL))->getType());
    }
    // A media description with no properties at all is a caller's error and throws, unlike the
    // empty URL above, which just yields an empty graphic.
    EXPECT_THROW(xProvider->queryGraphic({}), lang::IllegalArgumentException);
}

// A file that cannot be opened gives an empty string, so comparing a missing copy with a picture
// that has content fails as it should.
std::string fileBytes(const std::string& rPath)
{
    std::ifstream aIn(rPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(aIn)), {});
}

orv::Sequence<beans::PropertyValue> target(const OUString& rURL, const char16_t* pType)
{
    return {beans::PropertyValue(u"URL", 0, orv::Any(rURL), beans::PropertyState_DIRECT_VALUE),
            beans::PropertyValue(u"MimeType", 0, orv::Any(OUString(pType)),
                                 beans::PropertyState_DIRECT_VALUE)};
}

// ImageMagick's peak signal-to-noise ratio in dB of a lossy picture against its original.
double signalToNoise(const std::string& rOriginal, const std::string& rLossy)
{
    std::string aErr;
    // compare writes the metric to stderr, hence the capture of that stream. Its exit status is
    // not looked at because it is also nonzero when the pictures merely differ. "null:" discards
    // the difference image.
    quortest::run({"/usr/bin/compare", "-metric", "PSNR", rOriginal, rLossy, "null:"}, nullptr, {},
                  &aErr);
    // No output gives -1, and atof gives 0 for text that does not start with a number, so a caller
    // takes only values above 0 as a measurement.
    return aErr.empty() ? -1 : std::atof(aErr.c_str());
}

TEST(GraphicProvider, StoresAGraphicAsItsOwnBytesOrConvertedByTheGraphicFilter)
{
    quortest::TempDir aDir;
    const std::string aSource = aDir.file("source.png");
    std::string aErr;
    // The red quarter gives the JPEG encoders an edge to lose quality at, and the text chunk is
    // something a PNG rebuilt from the pixels alone would lack. The second file is the yardstick
    // for the provider's own JPEG.
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys\nfrom PIL import Image, PngImagePlugin\n"
                                "i = Image.new('RGB', (40, 30), (0, 128, 255))\n"
                                "i.paste((255, 0, 0), (0, 0, 20, 15))\n"
                                "m = PngImagePlugin.PngInfo(); m.add_text('Comment', 'kept')\n"
                                "i.save(sys.argv[1], pnginfo=m)\n"
                                "i.save(sys.argv[2], quality=75)",
                                aSource, aDir.file("pil.jpg")},
                               nullptr, {}, &aErr))
        << "python3-pil cannot write the picture: " << aErr;
    const orv::Reference<graphic::XGraphicProvider> xProvider = provider();
    const auto xGraphic = xProvider->queryGraphic(media(fileUrl(aSource)));

    // The target type equals the type of the source, so the stored file must match it byte for
    // byte, text chunk included.
    xProvider->storeGraphic(xGraphic, target(fileUrl(aDir.file("same.png")), u"image/png"));
    EXPECT_EQ(fileBytes(aSource), fileBytes(aDir.file("same.png"))) << "its own bytes";

    xProvider->storeGraphic(xGraphic, target(fileUrl(aDir.file("photo.jpg")), u"image/jpeg"));
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/identify", "-format", "%m %w %h", aDir.file("photo.jpg")},
                               &aOut))
        << "ImageMagick's identify (imagemagick) cannot read the picture: " << aOut;
    EXPECT_EQ("JPEG 40 30", aOut);
    // As near the picture as python3-pil's JPEG of the same quality.
    ASSERT_GT(signalToNoise(aSource, aDir.file("pil.jpg")), 0) << "ImageMagick cannot compare";
    // Higher is better, and both values are measured against the same source. The provider may
    // fall at most 1 dB behind: if python3-pil reached 35 dB, 34 would still pass.
    EXPECT_GE(signalToNoise(aSource, aDir.file("photo.jpg")),
              signalToNoise(aSource, aDir.file("pil.jpg")) - 1.0);

    // What cannot be stored is refused, and no file is left.
    const char16_t* const aRefused[][2] = {
        {u"image/x-qvm", u"vector.qvm"}, {u"", u"untyped.png"}, {u"image/png", u""}};
    // Each pair is a MIME type and a file name: a type that is refused, an empty type, and a good
    // type whose empty name selects the http URL, a target that is no file.
    for (const auto& r : aRefused)
        EXPECT_THROW(
            xProvider->storeGraphic(
                xGraphic, target(*r[1] ? fileUrl(aDir.file(OUString(r[1]).toUtf8().getStr()))
                                       : OUString(u"http://127.0.0.1:9/x.png"),
                                 r[0])),
            lang::IllegalArgumentException);
    // The arguments are acceptable here, but the directory "none" was never created, so the
    // failure is one of writing and has a different exception.
    EXPECT_THROW(
        xProvider->storeGraphic(xGraphic, target(fileUrl(aDir.file("none/x.png")), u"image/png")),
        com::tav::quor::io::IOException);
    EXPECT_FALSE(std::ifstream(aDir.file("vector.qvm")).good());
    EXPECT_FALSE(std::ifstream(aDir.file("untyped.png")).good());
    EXPECT_THROW(xProvider->storeGraphic({}, target(fileUrl(aDir.file("empty.png")), u"image/png")),
                 lang::IllegalArgumentException);
}

// The bytes of a string as a stream, handed out in chunks of at most three bytes.
struct ChunkedStream : cppo::WeakImplHelper<com::tav::quor::io::XInputStream>
{
    explicit ChunkedStream(std::string aBytes) : maBytes(std::move(aBytes)) {}
    // A short read does not mean the end; only 0 does. Eight bytes asked for in one go arrive as
    // 3, 3, 2 and then 0, so a reader that trusts its first call sees just the start of the
    // picture.
    sal_Int32 readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nCount) override
    {
        // The casts give std::min one common type. The subtraction cannot wrap, since mnAt grows
        // only by what was left to hand out.
        const std::size_t n =
            std::min({std::size_t(nCount), std::size_t(3), maBytes.size() - mnAt});
        rData = orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(maBytes.data() + mnAt),
                                        sal_Int32(n));
        mnAt += n;
        return sal_Int32(n);
    }
    sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nMax) override
    {
        return readBytes(rData, nMax);
    }
    void skipBytes(sal_Int32) override {}
    // This counts everything left, which can be more than the next read returns.
    sal_Int32 available() override { return sal_Int32(maBytes.size() - mnAt); }
    void closeInput() override {}
    std::string maBytes;
    // Offset of the next byte to hand out, from 0 to the size of maBytes; it only moves forward,
    // so an instance can be read through once.
    std::size_t mnAt = 0;
};

TEST(GraphicProvider, AnInputStreamIsReadInsteadOfTheURL)
{
    quortest::TempDir aDir;
    std::string aErr;
    ASSERT_EQ(0, quortest::run({"/usr/bin/python3", "-c",
                                "import sys\nfrom PIL import Image\n"
                                "Image.new('RGB', (40, 30), (0, 128, 255)).save(sys.argv[1])",
                                aDir.file("stream.gif")},
                               nullptr, {}, &aErr))
        << "python3-pil cannot write the picture: " << aErr;
    // The URL leads to a file that would be described with an empty type, so the GIF result below
    // can only come from the stream.
    std::ofstream(aDir.file("other.png")) << "not a picture";
    const orv::Reference<graphic::XGraphicProvider> xProvider = provider();
    const orv::Sequence<beans::PropertyValue> aMedia = {
        beans::PropertyValue(u"URL", 0, orv::Any(fileUrl(aDir.file("other.png"))),
                             beans::PropertyState_DIRECT_VALUE),
        beans::PropertyValue(u"InputStream", 0,
                             orv::Any(orv::Reference<com::tav::quor::io::XInputStream>(
                                 new ChunkedStream(fileBytes(aDir.file("stream.gif"))))),
                             beans::PropertyState_DIRECT_VALUE)};
    const auto xDescriptor = xProvider->queryGraphicDescriptor(aMedia);
    EXPECT_EQ(u"image/gif", xDescriptor->getPropertyValue(u"MimeType").get<OUString>());
    EXPECT_EQ(awt::Size(40, 30), sizeOf(xDescriptor, u"SizePixel"));
}

} // namespace
