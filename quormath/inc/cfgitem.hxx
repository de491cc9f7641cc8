// The formula editor's settings below "Office.Math": fonts, formats, symbols and the general
// settings.
#pragma once

#include <format.hxx>
#include <symbol.hxx>

#include <utilkit/configitem.hxx>

#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

// A font description of the configuration: name and five enumeration values of the font.
struct QmFontFormat
{
    rtl::OUString aName = rtl::OUString(u"QuorSymbol");
    sal_Int16 nCharSet = -1; // the Unicode encoding
    sal_Int16 nFamily = 0;
    sal_Int16 nPitch = 0;
    sal_Int16 nWeight = 0;
    sal_Int16 nItalic = 0;

    QmFontFormat() = default;
    explicit QmFontFormat(const Font& rFont);
    Font GetFont() const;
    // Compares all six members, so two descriptions that differ only in nItalic are unequal and
    // count as different formats.
    bool operator==(const QmFontFormat& r) const = default;
};

// Find and FormatAt hand out raw pointers while the entries lie by value in a vector: Add can move
// them to a larger block, and Remove or Clear can destroy them. Don't hold such a pointer across
// these calls.
class QmFontFormatList
{
public:
    // Room for eight entries up front, so the first eight additions don't reallocate; this is no
    // upper limit.
    QmFontFormatList() { maEntries.reserve(8); }

    void Clear();
    void Add(const rtl::OUString& rId, const QmFontFormat& rFormat);
    void Remove(const rtl::OUString& rId);
    const QmFontFormat* Find(const rtl::OUString& rId) const;
    const QmFontFormat* FormatAt(sal_uInt16 nPos) const;
    rtl::OUString IdAt(sal_uInt16 nPos) const;
    rtl::OUString IdFor(const QmFontFormat& rFormat) const;
    rtl::OUString IdForOrAdd(const QmFontFormat& rFormat, bool bAdd);
    rtl::OUString MakeNewId() const;
    // Positions are 16 bits wide, so the count is exact up to 65535 entries; the cast would turn
    // 65536 into 0.
    sal_uInt16 GetCount() const { return sal_uInt16(maEntries.size()); }

    // The same lookups under the names the font format list record uses.
    const QmFontFormat* findFormat(const rtl::OUString& rId) const { return Find(rId); }
    const QmFontFormat* formatAt(sal_uInt16 nPos) const { return FormatAt(nPos); }
    rtl::OUString findId(const QmFontFormat& rFormat) const { return IdFor(rFormat); }
    rtl::OUString idAt(sal_uInt16 nPos) const { return IdAt(nPos); }
    rtl::OUString newId() const { return MakeNewId(); }
    bool IsModified() const { return mbModified; }
    void SetModified(bool b) { mbModified = b; }

private:
    // The container keeps neither ids nor formats unique; that is up to the code that adds
    // entries.
    std::vector<std::pair<rtl::OUString, QmFontFormat>> maEntries;
    bool mbModified = false;
};

// The initialisers are the values a new record has before anything is read into it.
struct QmGeneralSettings
{
    sal_Int32 nPrintSize = 0;
    sal_uInt16 nPrintZoomFactor = 100;
    bool bPrintTitle = true;
    bool bPrintFormulaText = true;
    bool bPrintFrame = true;
    bool bIgnoreSpacesRight = true;
    bool bToolboxVisible = true;
    bool bAutoRedraw = true;
    bool bFormulaCursor = true;
};

// The options record is also known by this name.
using QmMiscSettings = QmGeneralSettings;

inline sal_Int32 pointsToHundredthMM(sal_Int32 nPoints)
{
    return sal_Int32(QmPtsTo100thMm(nPoints));
}

// The formula editor's settings below "Office.Math": print and view settings, the standard
// format, the font format list and the user's symbols, each read on first use.
class QmMathConfig : public utl::ConfigItem
{
public:
    QmMathConfig();
    ~QmMathConfig() override;

    void Commit() override { WriteAll(); }

    // The getters aren't const because the first one called may have to read the record.
    sal_Int32 GetPrintSize();
    void SetPrintSize(sal_Int32 n);
    sal_uInt16 GetPrintZoomFactor();
    void SetPrintZoomFactor(sal_uInt16 n);
    bool GetPrintTitle();
    void SetPrintTitle(bool b);
    bool GetPrintFormulaText();
    void SetPrintFormulaText(bool b);
    bool GetPrintFrame();
    void SetPrintFrame(bool b);
    bool GetIgnoreSpacesRight();
    void SetIgnoreSpacesRight(bool b);
    bool GetToolboxVisible();
    void SetToolboxVisible(bool b);
    bool GetAutoRedraw();
    void SetAutoRedraw(bool b);
    bool GetFormulaCursor();
    void SetFormulaCursor(bool b);

    const QmFormat& StandardFormat();
    void ChangeStandardFormat(const QmFormat& rFormat, bool bSaveFontFormatList = false);
    QmFontFormatList& FontFormatList();
    QmSymSetManager& SymbolSetManager();
    // Goes through SymbolSetManager(), so merely asking for the count can trigger the first read
    // of the symbols.
    sal_uInt16 SymbolCount() { return SymbolSetManager().SymbolCount(); }
    const QmSymbolDef* SymbolAt(sal_uInt16 n) { return SymbolSetManager().SymbolByPosition(n); }

    // The symbol set manager read again from the configuration, or written to it.
    void LoadSymbols();
    void SaveSymbols();
    void ReadSymbolList(std::vector<QmSymbolDef>& rSymbols);
    void WriteSymbolList(const std::vector<QmSymbolDef>& rSymbols);
    void WriteGeneralSettings();
    void WriteAll();

    void MarkGeneralModified(bool b) { mbGeneralModified = b; }
    void MarkFormatModified(bool b) { mbFormatModified = b; }
    void MarkFontFormatListModified(bool b)
    {
        // Without a list there is no flag to set and the call has no effect: it doesn't cause the
        // list to be read. The two marks above are stored in any case.
        if (mpFontFormatList)
            mpFontFormatList->SetModified(b);
    }

private:
    QmGeneralSettings& General();
    // One template serves the bool, 16-bit and 32-bit fields through a pointer to member. T is
    // deduced from both arguments, so the value must have exactly the field's type: a plain int
    // for nPrintZoomFactor doesn't compile.
    template <class T> void SetGeneral(T QmGeneralSettings::*pField, T aValue);
    void ReadGeneralSettings();
    void ReadStandardFormat();
    void WriteStandardFormat();
    void ReadFontFormatList();
    void WriteFontFormatList();
    bool ReadFontFormatEntry(const rtl::OUString& rNode, QmFontFormat& rFormat);
    void PruneFontFormatList(const std::vector<QmSymbolDef>& rSymbols);

    // These four stay null until their part is first needed, so test a pointer before using it
    // directly.
    std::unique_ptr<QmFormat> mpFormat;
    std::unique_ptr<QmGeneralSettings> mpGeneral;
    std::unique_ptr<QmFontFormatList> mpFontFormatList;
    std::unique_ptr<QmSymSetManager> mpSymbols;
    // Only the general settings and the standard format have their flag here; the font format list
    // carries its own.
    bool mbGeneralModified = false;
    bool mbFormatModified = false;
};
