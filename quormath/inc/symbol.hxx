// Symbols (a named character in a font), symbol sets and the manager of both.
#pragma once

#include <face.hxx>

#include <rtl/ustring.hxx>

#include <algorithm>
#include <memory>
#include <vector>

// Holds named characters in three levels: the manager owns the sets, each set owns its symbols,
// and the manager's hash table points at those same symbols for the search by name. Symbols and
// sets carry a plain pointer back to their manager, which owns nothing. Removing or replacing a
// symbol therefore concerns both its set and the hash table.
class QmSymSetManager;

// A named character in a given font, used as "%name" in formulas.
class QmSymbolDef
{
public:
    QmSymbolDef();
    QmSymbolDef(const rtl::OUString& rName, const Font& rFont, sal_Unicode cChar,
                const rtl::OUString& rSetName, bool bPredefined = false);
    // A copy has no manager.
    QmSymbolDef(const QmSymbolDef& r);
    // Keeps this symbol's manager and tells it about the change.
    QmSymbolDef& operator=(const QmSymbolDef& r);

    const QmFace& GetFace() const { return maFace; }
    const rtl::OUString& GetName() const { return maName; }
    const rtl::OUString& GetExportName() const { return maExportName; }
    void SetExportName(const rtl::OUString& r) { maExportName = r; }
    const rtl::OUString& GetSetName() const { return maSetName; }
    // Changes the stored text only; the symbol is not moved to another set by this.
    void SetSetName(const rtl::OUString& r) { maSetName = r; }
    sal_Unicode GetCharacter() const { return mcChar; }
    bool IsPredefined() const { return mbPredefined; }
    bool IsDocSymbol() const { return mbDocSymbol; }
    void SetDocSymbol(bool b) { mbDocSymbol = b; }
    void SetManager(QmSymSetManager* p) { mpManager = p; }

private:
    QmFace maFace;
    rtl::OUString maName;
    rtl::OUString maExportName;
    rtl::OUString maSetName;
    QmSymSetManager* mpManager = nullptr;
    // One UTF-16 unit, so a character above 0xFFFF does not fit.
    sal_Unicode mcChar = 0;
    bool mbPredefined = false;
    bool mbDocSymbol = false;
};

class QmSymbolSet
{
public:
    QmSymbolSet() : maName(u"unknown") {}
    explicit QmSymbolSet(const rtl::OUString& rName) : maName(rName) {}
    // The members get their defaults first, so the assignment finds an empty set without a
    // manager.
    QmSymbolSet(const QmSymbolSet& r) { *this = r; }
    QmSymbolSet& operator=(const QmSymbolSet& r);

    const rtl::OUString& GetName() const { return maName; }
    sal_uInt16 GetCount() const { return sal_uInt16(maSymbols.size()); }
    // The index is not checked and must be below GetCount(); sort out the 0xFFFF of SymbolIndex
    // before calling.
    const QmSymbolDef& GetSymbol(sal_uInt16 n) const { return *maSymbols[n]; }
    QmSymbolDef& GetSymbol(sal_uInt16 n) { return *maSymbols[n]; }

    sal_uInt16 AddSymbol(std::unique_ptr<QmSymbolDef> pSymbol);
    std::unique_ptr<QmSymbolDef> RemoveSymbol(sal_uInt16 n);
    // The returned owner is dropped at once, which destroys the symbol and ends the life of
    // references got from GetSymbol.
    void DeleteSymbol(sal_uInt16 n) { RemoveSymbol(n); }
    // 0xFFFF when there is none.
    sal_uInt16 SymbolIndex(const rtl::OUString& rName) const;

private:
    // The set has no public setter for its manager pointer; friendship lets the manager reach it.
    friend class QmSymSetManager;
    std::vector<std::unique_ptr<QmSymbolDef>> maSymbols;
    rtl::OUString maName;
    QmSymSetManager* mpManager = nullptr;
};

class QmMathConfig;

// Owns the symbol sets and finds symbols by name.
class QmSymSetManager
{
public:
    explicit QmSymSetManager(sal_uInt16 nHashSize = 137);
    // A copy needs hash entries for its own symbols, since pointers taken over from r would lead
    // into the sets r owns.
    QmSymSetManager(const QmSymSetManager& r);
    QmSymSetManager& operator=(const QmSymSetManager& r);
    ~QmSymSetManager();

    sal_uInt16 AddSymbolSet(std::unique_ptr<QmSymbolSet> pSet);
    void ChangeSymbolSet(QmSymbolSet* pSet);
    void DeleteSymbolSet(sal_uInt16 n);
    sal_uInt16 GetSymbolSetCount() const { return sal_uInt16(maSets.size()); }
    // The manager keeps ownership. A -1 from SymbolSetIndex arrives here as 65535 and gives null
    // as long as there are fewer than 65536 sets.
    QmSymbolSet* GetSymbolSet(sal_uInt16 n) const
    {
        return n < maSets.size() ? maSets[n].get() : nullptr;
    }
    // -1 when there is none.
    int SymbolSetIndex(const rtl::OUString& rName) const;

    const QmSymbolDef* SymbolByName(const rtl::OUString& rName) const;
    sal_uInt16 SymbolCount() const;
    const QmSymbolDef* SymbolByPosition(sal_uInt16 n) const;
    void AddReplaceSymbol(const QmSymbolDef& rSymbol);
    // The list holds separate symbol objects, so editing an entry leaves the manager's own symbol
    // unchanged.
    void GetSymbols(std::vector<QmSymbolDef>& rList) const;

    bool IsModified() const { return mbModified; }
    void SetModified(bool b) { mbModified = b; }

    void Load(const std::vector<QmSymbolDef>& rSymbols);
    std::vector<QmSymbolDef> SymbolsToSave() const;

    static sal_uInt32 HashName(const rtl::OUString& rName);

private:
    void FillHashTable();
    void EnterHashTable(QmSymbolDef* p);
    QmSymbolSet* FindOrAddSet(const rtl::OUString& rName);

    std::vector<std::unique_ptr<QmSymbolSet>> maSets;
    // Buckets of borrowed pointers. Symbols are allocated singly, so these stay valid while a
    // set's vector grows, but not once the symbol itself is destroyed.
    std::vector<std::vector<QmSymbolDef*>> maHash;
    bool mbModified = false;
};
