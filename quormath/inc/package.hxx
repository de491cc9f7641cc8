// Loads and saves formula documents as packages or flat MathML, a failed load changing nothing.
#pragma once

#include <rtl/string.hxx>
#include <rtl/ustring.hxx>

#include <vector>

class QmModel;
class QotZipStorage;

// Error codes of loading, as the office reports them.
constexpr sal_uInt32 QM_LOAD_OK = 0;
constexpr sal_uInt32 QM_LOAD_GENERAL_ERROR = 0x4B04;
constexpr sal_uInt32 QM_LOAD_WRONG_PASSWORD = 0x4B0B;
constexpr sal_uInt32 QM_LOAD_BROKEN_PACKAGE = 0x0F26;

constexpr char16_t QM_FORMULA_MEDIA_TYPE[] = u"application/vnd.oasis.opendocument.formula";

struct QmLoadResult
{
    sal_uInt32 nCode = QM_LOAD_GENERAL_ERROR;
    rtl::OUString aMessage; // why it failed; empty on success
};

// Far beyond any formula file; a larger one is refused before it is read.
constexpr sal_uInt64 QM_MAX_FILE_SIZE = sal_uInt64(256) << 20;

// The file's bytes, read whole when it is a regular file of at most QM_MAX_FILE_SIZE bytes (a
// FIFO or device might never end, or not in memory); false with the reason in rMessage.
bool QmReadFile(const rtl::OUString& rSystemPath, std::vector<sal_uInt8>& rBytes,
                rtl::OUString& rMessage);

// Loads and saves a formula document: as a package ("meta.xml", "settings.xml", "content.xml")
// or, flat, as one MathML stream. Loading reads and checks every stream before anything
// reaches the document, so a failed load changes nothing; saving writes a temporary file and
// renames it over the target only when it is complete.
// The streams of a formula package; the XML filter components work on one each.
enum class QmXMLStream
{
    Meta,
    Settings,
    Content
};

// One stream of the document, as the package holds it.
rtl::OString QmWriteXMLStream(QmModel& rModel, QmXMLStream eStream);
// Reads one stream into the document: meta data set the document's title, description and
// the other meta data it keeps, settings the saved properties and the view area, content the
// formula text. False with the reason in rError,
// and then the document is as it was.
bool QmReadXMLStream(QmModel& rModel, QmXMLStream eStream, const std::vector<sal_uInt8>& rData,
                     rtl::OUString& rError);

class QmFormulaPackage
{
public:
    explicit QmFormulaPackage(QmModel& rModel) : mrModel(rModel) {}

    void SetFlat(bool b) { mbFlat = b; }
    bool IsFlat() const { return mbFlat; }

    // A package or a plain MathML file, told apart by their first bytes.
    QmLoadResult ReadFromFile(const rtl::OUString& rSystemPath);
    QmLoadResult ReadFromBytes(const std::vector<sal_uInt8>& rBytes);
    // False with the reason in rMessage; the target stays as it was.
    bool WriteToFile(const rtl::OUString& rSystemPath, rtl::OUString& rMessage);
    // The package or flat stream's bytes.
    std::vector<sal_uInt8> WriteToBytes();

private:
    QmLoadResult ReadStorage(QotZipStorage& rStorage);

    QmModel& mrModel;
    bool mbFlat = false;
};
