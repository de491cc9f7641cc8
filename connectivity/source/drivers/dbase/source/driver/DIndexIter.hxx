// Walks one NDX index in key order, for all keys or for the keys a condition on the indexed
// column can hold for.
#pragma once

#include <dbase/ndxfile.hxx>

#include <file/fcode.hxx>

#include <rtl/ref.hxx>

#include <memory>

namespace connectivity::dbase
{

class ODbaseIndex;

class OIndexIterator
{
public:
    // Record numbers start at 1, so 0 marks the end without taking a record number away
    // (an end mark inside the range would lose every record from it on).
    static constexpr sal_uInt32 NODE_NOTFOUND = 0;

    // Without an operator every key is delivered. With one, the keys delivered are a superset
    // of those for which the operator holds against the operand; the caller evaluates the
    // condition on each row again.
    OIndexIterator(ODbaseIndex* pIndex, std::shared_ptr<NdxFile> pFile, file::OBoolOperator* pOp,
                   const file::OOperand* pOperand);
    virtual ~OIndexIterator();

    sal_uInt32 First() { return Find(true); }
    sal_uInt32 Next() { return Find(false); }

    const NdxFile::Header& header() const { return m_pFile->header(); }
    // The key of the record last delivered.
    const NdxKey& currentKey() const { return m_aCursor.key(); }
    // False when the condition cannot be answered from this index: the caller reads every row.
    bool isUsable() const { return m_bUsable; }

private:
    enum class Stop
    {
        None,
        AboveNumber,
        AtOrAboveNumber,
        NotPrefix,
        FirstNotNull
    };

    sal_uInt32 Find(bool bFirst);
    // Positions on the first key of the current range.
    bool startRange();
    bool accepts(const NdxKey& rKey) const;
    bool pastEnd(const NdxKey& rKey) const;
    // Chooses the keys to read and the stop for the operator and its value.
    void plan();
    void planIsNull();
    void planLike(const file::OOp_LIKE& rLike, const ORowSetValue& rValue);
    void planCompare(sal_Int32 nType, const ORowSetValue& rValue);

    rtl::Reference<ODbaseIndex> m_xIndex;
    // Often the table's own file, which stays open between statements.
    std::shared_ptr<NdxFile> m_pFile;
    NdxFile::Cursor m_aCursor;
    file::OBoolOperator* m_pOperator;
    const file::OOperand* m_pOperand;

    bool m_bUsable = true;
    bool m_bStartAtKey = false;
    NdxKey m_aStart;
    Stop m_eStop = Stop::None;
    double m_fBound = 0;
    // Text ranges, walked in this (ascending) order: the keys that start with each prefix.
    std::vector<rtl::OUString> m_aPrefixes;
    std::size_t m_nPrefix = 0;
    // Whether the operator decides on each key; otherwise the range alone does.
    bool m_bTest = false;
    bool m_bEnd = false;
};

} // namespace connectivity::dbase
