// The XML package filter: reads and writes documents as packages of meta.xml, settings.xml,
// styles.xml and content.xml through the XML import and export services.
#pragma once

#include <filter/qdfilter.hxx>

#include <basetools/errcode.hxx>

#include <functional>
#include <string>

namespace odfio
{
class InfoPropertySet;
class ServiceFactory;
struct PresentationDocument;
} // namespace odfio

class QotZipStorage;

inline constexpr ErrCode ERRCODE_QD_GENERAL_READ = 0x000004D2;   // 1234
inline constexpr ErrCode ERRCODE_QD_BROKEN_PACKAGE = 0x00000F26; // 3878
inline constexpr ErrCode ERRCODE_QD_WRONG_PASSWORD = 0x00004B0B;
inline constexpr ErrCode ERRCODE_QD_FORMAT_AT_POSITION = 0x00050B01;
inline constexpr ErrCode ERRCODE_QD_FORMAT_IN_STREAM = 0x00050B02;
inline constexpr ErrCode ERRCODE_QD_FORMAT_WARNING_IN_STREAM = 0x80050B64;
/** Bit 31 marks a warning. */
inline constexpr ErrCode ERRCODE_QD_WARNING_MASK = 0x80000000;

enum QdXMLFilterMode : sal_Int32
{
    QDXMLMODE_Normal = 0,
    QDXMLMODE_Organizer = 2 // only the styles of a document
};

/** The older XML vocabulary's file format version; every other version reads the current one. */
inline constexpr sal_uInt32 QDXML_VERSION_OLD = 6200;
inline constexpr sal_uInt32 QDXML_VERSION_8 = 6800;

namespace qd
{

/** An error the filter reports: its code with the stream name and the position "line,column"
    (each empty when not known) and what went wrong. */
struct FilterErrorInfo
{
    ErrCode nCode = ERRCODE_NONE;
    std::string aStreamName;
    std::string aPosition;
    std::string aMessage;
};

/** Where the filter hands errors the user is to see; the document shell installs its handler.
    Returns the previous one. */
using FilterErrorHandler = std::function<void(const FilterErrorInfo&)>;
FilterErrorHandler SetFilterErrorHandler(FilterErrorHandler aHandler);
const FilterErrorHandler& GetFilterErrorHandler();

} // namespace qd

class QdXMLFilter : public QdFilter
{
public:
    QdXMLFilter(qd::FilterMedium& rMedium, qd::FilterShell& rDocShell, bool bShowProgress,
                QdXMLFilterMode eFilterMode = QDXMLMODE_Normal, sal_uInt32 nStoreVer = 0);
    ~QdXMLFilter() override;

    /** True when the document was read; a damaged package also sets rError to 3878. */
    bool ImportDocument(ErrCode& rError);
    /** True when every stream was written to the medium's output storage. */
    bool ExportDocument() override;

    /** The last error the filter reported (code 0 when none). */
    const qd::FilterErrorInfo& GetLastError() const { return maLastError; }

    /** The service names of the meta, styles, content and settings streams. */
    struct ServiceNames
    {
        const char* pMeta;
        const char* pStyles;
        const char* pContent;
        const char* pSettings;
    };
    static ServiceNames SelectServiceNames(bool bOldVersion, bool bImport, bool bDraw);
    /** Whether a document with this build id (or, without one, read with this filter type)
        needs the numbering transform. */
    static bool NeedsNumberingTransform(const std::string& rBuildId,
                                        const rtl::OUString& rFilterTypeName);
    /** Whether a package of that media type holds a presentation or a drawing. */
    static bool IsPackageOfOurKind(const rtl::OUString& rMediaType);

private:
    ErrCode ReadStream(QotZipStorage& rStorage, const char* pStreamName, const char* pOldStreamName,
                       odfio::ServiceFactory& rFactory, const char* pServiceName,
                       odfio::InfoPropertySet& rInfo, odfio::PresentationDocument& rContent,
                       bool bMustSucceed);
    ErrCode ParseStream(const std::vector<sal_uInt8>& rData, const std::string& rStreamName,
                        odfio::ServiceFactory& rFactory, const char* pServiceName,
                        odfio::InfoPropertySet& rInfo, odfio::PresentationDocument& rContent,
                        bool bMustSucceed, bool bEncrypted);
    void ReportError(const qd::FilterErrorInfo& rInfo);
    void StartProgress(sal_uInt16 nTextId, odfio::InfoPropertySet& rInfo);

    QdXMLFilterMode meFilterMode;
    sal_uInt32 mnFilterVersion;
    qd::FilterErrorInfo maLastError;
};
