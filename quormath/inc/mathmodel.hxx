#pragma once

#include <basetools/gen.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

#include <vector>

class QmDocShell;

// What a property of the formula document stands for.
enum class QmPropertyKind
{
    Formula,
    FontName,
    FontItalic,
    FontBold,
    BaseFontHeight,
    RelativeSize,
    Distance,
    TextMode,
    ScaleAllBrackets,
    Alignment,
    PrinterName,
    PrinterSetup,
    Symbols,
    BasicLibraries,
    DialogLibraries,
    RuntimeUID,
    LoadReadonly
};

enum class QmPropertyType
{
    Short,
    Boolean,
    String,
    Bytes,
    Symbols,
    LibraryContainer
};

struct QmPropertyEntry
{
    rtl::OUString maName;
    QmPropertyType meType;
    bool mbReadOnly;
    QmPropertyKind meKind;
    sal_uInt16 mnMember; // font, relative size or distance index
};

// The component-model face of a formula document: the formula text and every setting of its
// format as named properties, service information, the tunnel identity and the page size for
// rendering. Every value lives in the document shell.
class QmModel
{
public:
    explicit QmModel(QmDocShell* pDocShell);

    QmDocShell* GetDocShell() const { return mpDocShell; }
    // The document was closed: every property access fails from now on.
    void ReleaseDocShell() { mpDocShell = nullptr; }

    // The 62 properties, built once per process.
    static const std::vector<QmPropertyEntry>& PropertyTable();
    static const QmPropertyEntry* FindProperty(const rtl::OUString& rName);

    // By name: an unknown name raises UnknownPropertyException before anything is set.
    void setPropertyValue(const rtl::OUString& rName, const com::tav::quor::orv::Any& rValue);
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName);
    void setPropertyValues(const com::tav::quor::orv::Sequence<rtl::OUString>& rNames,
                           const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rValues);
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>
    getPropertyValues(const com::tav::quor::orv::Sequence<rtl::OUString>& rNames);

    // The format entries work on a copy of the format that reaches the document only when
    // every entry succeeded.
    void ApplyPropertyValues(const std::vector<const QmPropertyEntry*>& rEntries,
                             const com::tav::quor::orv::Any* pValues);
    void ReadPropertyValues(const std::vector<const QmPropertyEntry*>& rEntries,
                            com::tav::quor::orv::Any* pValues);

    static rtl::OUString getImplementationName();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames();
    static bool supportsService(const rtl::OUString& rName);

    // 16 bytes, made once per process.
    static const com::tav::quor::orv::Sequence<sal_Int8>& ModelTunnelId();
    // This model's address for the tunnel identifier, else 0.
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) const;

    sal_Int32 getRendererCount() const { return 1; }
    // The printer's page in 1/100 mm; the guessed paper without a real printer.
    Size GetRendererPageSize(sal_Int32 nRenderer);
    // A4 for a metric locale, Letter otherwise, in 1/100 mm.
    static Size GuessPaperSize();

private:
    QmDocShell* mpDocShell;
    rtl::OUString maRuntimeUID;
};
