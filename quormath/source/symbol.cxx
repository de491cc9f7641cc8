// Symbol definitions, symbol sets and the manager's hash table of symbols by name.
#include <symbol.hxx>

QmSymbolDef::QmSymbolDef() : maName(u"unknown"), maExportName(u"unknown"), maSetName(u"unknown") {}

// The export name starts equal to the name.
QmSymbolDef::QmSymbolDef(const rtl::OUString& rName, const Font& rFont, sal_Unicode cChar,
                         const rtl::OUString& rSetName, bool bPredefined)
    : maFace(rFont), maName(rName), maExportName(rName), maSetName(rSetName), mcChar(cChar),
      mbPredefined(bPredefined)
{
}

// The manager is left out on purpose of the copied members: a copy belongs to no manager until a
// set takes it in with AddSymbol().
QmSymbolDef::QmSymbolDef(const QmSymbolDef& r)
    : maFace(r.maFace), maName(r.maName), maExportName(r.maExportName), maSetName(r.maSetName),
      mcChar(r.mcChar), mbPredefined(r.mbPredefined), mbDocSymbol(r.mbDocSymbol)
{
}

// Copies the contents but keeps this symbol's own manager, which is told of the change. A new name
// does not move the symbol in the manager's hash table, so the caller must have the table refilled
// through ChangeSymbolSet().
QmSymbolDef& QmSymbolDef::operator=(const QmSymbolDef& r)
{
    maName = r.maName;
    maFace = r.maFace;
    mcChar = r.mcChar;
    maSetName = r.maSetName;
    mbPredefined = r.mbPredefined;
    mbDocSymbol = r.mbDocSymbol;
    maExportName = r.maExportName;
    if (mpManager)
        mpManager->SetModified(true);
    return *this;
}

QmSymbolSet& QmSymbolSet::operator=(const QmSymbolSet& r)
{
    if (this == &r)
        return *this;
    maSymbols.clear();
    // The name must be set before the loop, because AddSymbol() stamps it on every copy.
    maName = r.maName;
    for (const auto& p : r.maSymbols)
        AddSymbol(std::make_unique<QmSymbolDef>(*p));
    return *this;
}

// Takes ownership and returns the symbol's position. The hash table is not updated here, so
// SymbolByName() misses the symbol until the caller enters it or calls ChangeSymbolSet().
sal_uInt16 QmSymbolSet::AddSymbol(std::unique_ptr<QmSymbolDef> pSymbol)
{
    pSymbol->SetSetName(maName);
    pSymbol->SetManager(mpManager);
    maSymbols.push_back(std::move(pSymbol));
    if (mpManager)
        mpManager->SetModified(true);
    return sal_uInt16(maSymbols.size() - 1);
}

std::unique_ptr<QmSymbolDef> QmSymbolSet::RemoveSymbol(sal_uInt16 n)
{
    if (n >= maSymbols.size())
        return nullptr;
    std::unique_ptr<QmSymbolDef> p = std::move(maSymbols[n]);
    // The symbol must leave the vector before ChangeSymbolSet(), which refills the table from what
    // the sets still hold.
    maSymbols.erase(maSymbols.begin() + n);
    if (mpManager)
    {
        mpManager->SetModified(true);
        // The manager's table must not keep the removed symbol.
        mpManager->ChangeSymbolSet(this);
    }
    // The symbol now belongs to the caller, and later changes to it must not mark the manager as
    // modified.
    p->SetManager(nullptr);
    return p;
}

// Returns 0xFFFF when no symbol has the name; of equal names the first counts.
sal_uInt16 QmSymbolSet::SymbolIndex(const rtl::OUString& rName) const
{
    for (size_t i = 0; i < maSymbols.size(); ++i)
        if (maSymbols[i]->GetName() == rName)
            return sal_uInt16(i);
    return 0xFFFF;
}

// At least one bucket is needed, as the hash is taken modulo the bucket count.
QmSymSetManager::QmSymSetManager(sal_uInt16 nHashSize) : maHash(nHashSize ? nHashSize : 1) {}

QmSymSetManager::QmSymSetManager(const QmSymSetManager& r) : maHash(r.maHash.size())
{
    *this = r;
}

QmSymSetManager& QmSymSetManager::operator=(const QmSymSetManager& r)
{
    if (this == &r)
        return *this;
    // The bucket count is taken over as well. The sets are copied, so both managers own separate
    // symbols and the table here points to the new ones.
    maSets.clear();
    maHash.assign(r.maHash.size(), {});
    for (const auto& pSet : r.maSets)
        AddSymbolSet(std::make_unique<QmSymbolSet>(*pSet));
    mbModified = true;
    return *this;
}

QmSymSetManager::~QmSymSetManager() = default;

// The sum wraps at 32 bits, which does no harm to a hash. "ab" gives 98 and then 1 + 98 * 99 =
// 9703, which is bucket 113 of 137. "ba" gives 9703 too, so a lookup must still compare names.
sal_uInt32 QmSymSetManager::HashName(const rtl::OUString& rName)
{
    sal_uInt32 h = 1;
    for (sal_Int32 i = 0; i < rName.getLength(); ++i)
        h = sal_uInt32(i) + h * (sal_uInt32(rName[i]) + 1);
    return h;
}

void QmSymSetManager::EnterHashTable(QmSymbolDef* p)
{
    maHash[HashName(p->GetName()) % maHash.size()].push_back(p);
}

// The table holds plain pointers to symbols owned by the sets. It must be rebuilt whenever symbols
// are removed or renamed, or lookups would follow stale entries.
void QmSymSetManager::FillHashTable()
{
    for (auto& rBucket : maHash)
        rBucket.clear();
    for (const auto& pSet : maSets)
        for (auto& pSym : pSet->maSymbols)
            EnterHashTable(pSym.get());
}

sal_uInt16 QmSymSetManager::AddSymbolSet(std::unique_ptr<QmSymbolSet> pSet)
{
    // The set and the symbols it already holds must know the manager, so that later changes to
    // them reach its modified flag.
    pSet->mpManager = this;
    for (auto& p : pSet->maSymbols)
        p->SetManager(this);
    maSets.push_back(std::move(pSet));
    FillHashTable();
    mbModified = true;
    return sal_uInt16(maSets.size() - 1);
}

void QmSymSetManager::ChangeSymbolSet(QmSymbolSet* pSet)
{
    if (!pSet)
        return;
    FillHashTable();
    mbModified = true;
}

void QmSymSetManager::DeleteSymbolSet(sal_uInt16 n)
{
    if (n >= maSets.size())
        return;
    maSets.erase(maSets.begin() + n);
    FillHashTable();
    mbModified = true;
}

int QmSymSetManager::SymbolSetIndex(const rtl::OUString& rName) const
{
    for (size_t i = 0; i < maSets.size(); ++i)
        if (maSets[i]->GetName() == rName)
            return int(i);
    return -1;
}

const QmSymbolDef* QmSymSetManager::SymbolByName(const rtl::OUString& rName) const
{
    for (const QmSymbolDef* p : maHash[HashName(rName) % maHash.size()])
        if (p->GetName() == rName)
            return p;
    return nullptr;
}

sal_uInt16 QmSymSetManager::SymbolCount() const
{
    size_t n = 0;
    for (const auto& pSet : maSets)
        n += pSet->GetCount();
    return sal_uInt16(std::min<size_t>(n, 0xFFFF));
}

// Counts through the sets in order. With sets of 3 and 4 symbols, position 5 becomes 2 in the
// second set; position 7 gives null.
const QmSymbolDef* QmSymSetManager::SymbolByPosition(sal_uInt16 n) const
{
    for (const auto& pSet : maSets)
    {
        if (n < pSet->GetCount())
            return &pSet->GetSymbol(n);
        n = sal_uInt16(n - pSet->GetCount());
    }
    return nullptr;
}

QmSymbolSet* QmSymSetManager::FindOrAddSet(const rtl::OUString& rName)
{
    int n = SymbolSetIndex(rName);
    if (n < 0)
        n = AddSymbolSet(std::make_unique<QmSymbolSet>(rName));
    return maSets[size_t(n)].get();
}

void QmSymSetManager::AddReplaceSymbol(const QmSymbolDef& rSymbol)
{
    // The replaced symbol has the same name, so its place in the hash table stays right. A new
    // symbol has to be entered by hand, as AddSymbol() does not do it.
    if (const QmSymbolDef* p = SymbolByName(rSymbol.GetName()))
        *const_cast<QmSymbolDef*>(p) = rSymbol;
    else
    {
        QmSymbolSet* pSet = FindOrAddSet(rSymbol.GetSetName());
        sal_uInt16 n = pSet->AddSymbol(std::make_unique<QmSymbolDef>(rSymbol));
        EnterHashTable(&pSet->GetSymbol(n));
    }
    mbModified = true;
}

void QmSymSetManager::GetSymbols(std::vector<QmSymbolDef>& rList) const
{
    rList.clear();
    for (const auto& pSet : maSets)
        for (const auto& p : pSet->maSymbols)
            rList.push_back(*p);
}

void QmSymSetManager::Load(const std::vector<QmSymbolDef>& rSymbols)
{
    for (const QmSymbolDef& r : rSymbols)
    {
        // Symbols without a name are skipped. The others are added without touching the table,
        // which the ChangeSymbolSet() calls after the loop bring up to date.
        if (r.GetName().isEmpty())
            continue;
        FindOrAddSet(r.GetSetName())->AddSymbol(std::make_unique<QmSymbolDef>(r));
    }
    for (const auto& pSet : maSets)
        ChangeSymbolSet(pSet.get());
    if (rSymbols.empty())
        mbModified = false;
}

std::vector<QmSymbolDef> QmSymSetManager::SymbolsToSave() const
{
    std::vector<QmSymbolDef> aList;
    for (const auto& pSet : maSets)
        for (const auto& p : pSet->maSymbols)
            if (!p->IsDocSymbol())
                aList.push_back(*p);
    return aList;
}
