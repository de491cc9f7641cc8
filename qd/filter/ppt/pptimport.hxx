#pragma once
// The binary presentation import: the compound file's streams read by the record reader and
// the slides, their titles, outlines, text boxes and notes made in the document.

#include <filter/qdfilter.hxx>

#include <rtl/ustring.hxx>

#include <vector>

namespace qd
{
namespace ppt
{
struct Document;
}

/** The error of an encrypted presentation, which the import cannot read. */
inline constexpr sal_uInt32 ERR_PRESENTATION_ENCRYPTED = 0x10B11;
/** Any other failure of the import. */
inline constexpr sal_uInt32 ERR_PRESENTATION_IMPORT_FAILED = 0xE14;

class QdPPTFilter : public QdFilter
{
public:
    QdPPTFilter(FilterMedium& rMedium, FilterShell& rDocShell, bool bShowProgress);
    ~QdPPTFilter() override;

    /** Reads the medium's file; false with GetError and GetFailure set when it cannot, the
        document then holds no pages. */
    bool ImportDocument();
    /** Writing the format is the outside export library's; it is not installed here. */
    bool ExportDocument() override;

    sal_uInt32 GetError() const { return mnError; }
    const rtl::OUString& GetFailure() const { return maFailure; }

    /** The same import over compound file bytes (the fuzz target's way in). */
    bool ImportFromBytes(const std::vector<sal_uInt8>& rFile);

private:
    bool Fail(sal_uInt32 nError, const rtl::OUString& rWhy);
    void FillDocument(const ppt::Document& rSource);

    sal_uInt32 mnError = 0;
    rtl::OUString maFailure;
};

} // namespace qd
