// The framework's printer and its stored form:
//   "QFXP" (4 bytes), version (u16 = 1), printer name (u16 byte count + UTF-8),
//   orientation (u16), paper bin (u16), paper width and height in 1/100 mm (i32 each),
// little-endian. The options are the caller's, not stored.

#include <appframe/printer.hxx>

#include <basetools/stream.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/wintypes.hxx>

#include <cstring>

namespace
{
// Extends the printer with an owned set of options, a question before the job, and a stored form.
// Store writes the job setup behind this mark and a version, and Create reads the fields back in
// the same order, so the two must change together. Create checks what it reads before building a
// printer and returns null for data it cannot accept. Clone and SetOptions use the option set
// without a check, so it must not be null for them.
constexpr char MAGIC[4] = {'Q', 'F', 'X', 'P'};
constexpr sal_uInt16 VERSION = 1;
constexpr long MAX_PAPER = 10000000; // 100 m: beyond that a stored size is garbage
} // namespace

QfxPrinter::QfxPrinter(std::unique_ptr<QfxItemSet> pOptions) : mpOptions(std::move(pOptions)) {}

QfxPrinter::QfxPrinter(std::unique_ptr<QfxItemSet> pOptions, const rtl::OUString& rPrinterName)
    : Printer(rPrinterName), mpOptions(std::move(pOptions))
{
}

QfxPrinter::QfxPrinter(std::unique_ptr<QfxItemSet> pOptions, const JobSetup& rSetup)
    : Printer(rSetup), mpOptions(std::move(pOptions))
{
}

bool QfxPrinter::InitJob(Window* pUIParent, const rtl::OUString& rJobName,
                         bool bAskAboutTransparentObjects)
{
    if (bAskAboutTransparentObjects)
    {
        QueryBox aBox(pUIParent, WB_YES_NO_CANCEL | WB_DEF_YES,
                      rtl::OUString(u"The pages to print contain transparent objects, which "
                                    u"some printers print slowly or not at all. Reduce the "
                                    u"transparency, printing these objects opaque?"));
        const short nAnswer = aBox.Execute();
        // Cancelling returns before the printer options are touched, and no job is started.
        if (nAnswer == RET_CANCEL)
            return false;
        PrinterOptions aOptions = GetPrinterOptions();
        // The answer is written either way, so No also turns off a reduction that was set earlier.
        aOptions.SetReduceTransparency(nAnswer == RET_YES);
        SetPrinterOptions(aOptions);
    }
    return StartJob(rJobName);
}

void QfxPrinter::SetOptions(const QfxItemSet& rNewOptions)
{
    mpOptions->Put(rNewOptions);
}

std::unique_ptr<QfxPrinter> QfxPrinter::Clone() const
{
    // The option set is cloned too, so later SetOptions calls on one printer do not reach the
    // other.
    return std::make_unique<QfxPrinter>(std::unique_ptr<QfxItemSet>(mpOptions->Clone()),
                                        GetJobSetup());
}

QvStream& QfxPrinter::Store(QvStream& rStream) const
{
    const JobSetup& r = GetJobSetup();
    rtl::OString aName = rtl::OUStringToOString(r.aPrinterName, RTL_TEXTENCODING_UTF8);
    // The count has 16 bits, so a name is cut at 65535 bytes. It counts UTF-8 bytes and not
    // characters: "Büro" is stored with 5.
    sal_uInt16 nLen = sal_uInt16(std::min<sal_Int32>(aName.getLength(), 0xFFFF));
    rStream.Write(MAGIC, 4);
    rStream << VERSION << nLen;
    rStream.Write(aName.getStr(), nLen);
    // The casts fix the stored widths, since the size of long differs between platforms. With a
    // name of 5 bytes the whole record has 4 + 2 + 2 + 5 + 2 + 2 + 4 + 4 = 25 bytes.
    rStream << sal_uInt16(r.eOrientation) << r.nPaperBin << sal_Int32(r.nPaperWidth100thMM)
            << sal_Int32(r.nPaperHeight100thMM);
    return rStream;
}

// Takes over pOptions in every case; when null is returned, the options are gone as well.
std::unique_ptr<QfxPrinter> QfxPrinter::Create(QvStream& rStream,
                                               std::unique_ptr<QfxItemSet> pOptions)
{
    char aMagic[4] = {};
    if (rStream.Read(aMagic, 4) != 4 || std::memcmp(aMagic, MAGIC, 4) != 0)
        return nullptr;
    sal_uInt16 nVersion = 0, nLen = 0, nOrientation = 0, nBin = 0;
    rStream >> nVersion >> nLen;
    // The length comes from the stream, so it is compared with what is left before a buffer of
    // that size is made.
    if (!rStream.good() || nVersion != VERSION || nLen > rStream.remainingSize())
        return nullptr;
    std::string aName(nLen, '\0');
    if (rStream.Read(aName.data(), nLen) != nLen)
        return nullptr;
    sal_Int32 nWidth = 0, nHeight = 0;
    rStream >> nOrientation >> nBin >> nWidth >> nHeight;
    // Orientation must be 0 or 1 before it is cast to the enum, and both paper sizes must lie
    // between 1 and MAX_PAPER.
    if (rStream.bad() || rStream.IsEof() || nOrientation > 1 || nWidth <= 0 || nHeight <= 0 ||
        nWidth > MAX_PAPER || nHeight > MAX_PAPER)
        return nullptr;
    JobSetup aSetup;
    aSetup.aPrinterName =
        rtl::OStringToOUString(rtl::OString(aName.data(), nLen), RTL_TEXTENCODING_UTF8);
    aSetup.eOrientation = Orientation(nOrientation);
    aSetup.nPaperBin = nBin;
    aSetup.nPaperWidth100thMM = nWidth;
    aSetup.nPaperHeight100thMM = nHeight;
    auto pPrinter = std::make_unique<QfxPrinter>(std::move(pOptions), aSetup);
    // The number of bins is known only once the printer exists. A stored bin 3 on a printer with 2
    // bins falls back to bin 0 instead of failing the load.
    if (nBin >= pPrinter->GetPaperBinCount())
        pPrinter->SetPaperBin(0);
    return pPrinter;
}
