// Sorting row positions by key values, and the key set of positions it produces.

#pragma once

#include <dbcommon/rowvalue.hxx>

#include <rtl/ref.hxx>
#include <sal/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace connectivity
{

enum class OKeyType : sal_Int32
{
    None = 0,   ///< not compared: such keys count as equal
    Double = 1, ///< compared by numeric reading
    String = 2  ///< compared code unit by code unit
};

enum class TAscendingOrder : sal_Int32
{
    ASC = 1,
    DESC = -1
};

/** The positions of a result, in cursor order; frozen once complete.

    A sorted key set may hold only its first positions in order at first (a person who opens a
    sorted table sees its first page): the rest is sorted when anything asks for more than
    those, through get() or settled(). Its count is known from the start. */
class OKeySet : public ORefVector<sal_Int32>
{
public:
    OKeySet() = default;
    explicit OKeySet(std::size_t n) : ORefVector<sal_Int32>(n) {}
    bool isFrozen() const { return m_bFrozen; }
    void setFrozen(bool b = true) { m_bFrozen = b; }

    /** Every position in cursor order (the rest sorted first where it was not yet). */
    Vector& get()
    {
        settleAll();
        return ORefVector<sal_Int32>::get();
    }
    const Vector& get() const
    {
        settleAll();
        return ORefVector<sal_Int32>::get();
    }
    /** The number of positions, without sorting any. */
    std::size_t count() const { return ORefVector<sal_Int32>::get().size(); }
    /** The positions, of which the first nUpTo are in cursor order (sorting the rest first when
        fewer are). */
    const sal_Int32* settled(std::size_t nUpTo) const
    {
        if (nUpTo > settledCount())
            settleAll();
        return ORefVector<sal_Int32>::get().data();
    }
    /** How many of the first positions are in cursor order now. */
    std::size_t settledCount() const { return m_aSortRest ? m_nSettled : count(); }

    using SortRest = std::function<void(Vector& rPositions)>;
    /** The first nSettled positions are in order; aSortRest puts the others in order. */
    void sortRestLater(std::size_t nSettled, SortRest aSortRest)
    {
        m_nSettled = nSettled;
        m_aSortRest = std::move(aSortRest);
    }

private:
    void settleAll() const
    {
        if (!m_aSortRest)
            return;
        const SortRest aSortRest = std::move(m_aSortRest);
        m_aSortRest = nullptr;
        // The order is the key set's from the start: sorting the rest changes no meaning.
        aSortRest(const_cast<OKeySet*>(this)->ORefVector<sal_Int32>::get());
    }

    bool m_bFrozen = false;
    mutable SortRest m_aSortRest;
    mutable std::size_t m_nSettled = 0;
};

/** One sort key of a row as a driver reads it from its storage, without a row value: a number,
    a text (its code units, valid while the row is added) or a null key. */
struct OSortKey
{
    enum class Kind
    {
        Null,
        Number,
        Text
    };
    Kind eKind = Kind::Null;
    double fNumber = 0.0;
    std::u16string_view aText;

    static OSortKey number(double f) { return {Kind::Number, f, {}}; }
    static OSortKey text(std::u16string_view a) { return {Kind::Text, 0.0, a}; }
};

/** A row position with its sort keys (copies of the row's values, in key order). */
class OKeyValue
{
public:
    static std::unique_ptr<OKeyValue> createKeyValue(sal_Int32 nPos);
    explicit OKeyValue(sal_Int32 nPos) : m_nValue(nPos) {}

    void pushKey(const ORowSetValueDecoratorRef& rValue);
    void pushKey(const ORowSetValue& rValue);
    const ORowSetValue& getKeyValue(std::size_t i) const { return m_aKeys[i]; }
    std::size_t getKeyCount() const { return m_aKeys.size(); }
    sal_Int32 getValue() const { return m_nValue; }

private:
    std::vector<ORowSetValue> m_aKeys;
    sal_Int32 m_nValue;
};

/** Collects key values and sorts their positions. The sort is stable: rows with equal keys
    keep the order in which they were added. Null keys sort before every other value
    (so they come first ascending and last descending); "no key" columns compare equal.

    The index keeps each key in the form it is compared in, column by column: a number as its
    double, a text as its code units, one byte each while every code unit of the column's texts
    is below 256. A row so costs its key bytes and two 32-bit numbers (position and text start),
    and sorting reads no row values. When the only key is such a text, each row is one 12-byte
    entry holding the text's first 8 code units (longer texts keep the rest aside) that sorts
    without following pointers; while the rows come in the order of their positions and no
    text is longer, the entry holds the position too. */
class OSortIndex
{
public:
    OSortIndex(std::vector<OKeyType> aKeyTypes, std::vector<TAscendingOrder> aAscending);
    ~OSortIndex();

    OSortIndex(const OSortIndex&) = delete;
    OSortIndex& operator=(const OSortIndex&) = delete;

    /** Takes ownership; a key value with fewer keys than key types compares as null there. */
    void AddKeyValue(std::unique_ptr<OKeyValue> pKeyValue);
    /** The same without a key value object: the keys are read from the values given (a null
        pointer, or fewer values than key types, is a null key) and nothing is kept of them. */
    void AddKeys(sal_Int32 nPos, std::span<const ORowSetValue* const> aKeys);
    /** The same for an index of one key, a text: the text's code units, or a null key
        (nullopt). A driver that reads the text from its storage so makes no row value. */
    void AddText(sal_Int32 nPos, std::optional<std::u16string_view> aText);
    /** The same for an index of one key, a number: the number, or a null key (nullopt). */
    void AddNumber(sal_Int32 nPos, std::optional<double> fNumber);
    /** The same for an index of any keys, one given for each key type (missing ones are null
        keys): a number key reads a text by its numeric reading, a text key a number as its
        text. The order is the one AddKeys gives for the same values. */
    void AddRow(sal_Int32 nPos, std::span<const OSortKey> aKeys);
    /** Reads the keys after the first of the row added as nRow into aKeys (numbers or null
        keys), as they were when the row was added. */
    using LaterKeys = std::function<void(std::size_t nRow, std::span<OSortKey> aKeys)>;
    /** For an index of two or more number keys, before any row is added: rows may come with
        their first key only (AddFirstNumber), and aRead gives their other keys when the order
        needs them (for the first rows, those whose first key ties with theirs; for any other
        order, every row's). The order is the one AddRow gives. A driver so reads the later keys
        of the few rows a first page needs. */
    void readLaterKeysThrough(LaterKeys aRead);
    /** Whether rows may still come with their first key only. */
    bool readsLaterKeys() const { return bool(m_aReadLater); }
    /** Adds a row of such an index by its first key; false when it was not added (a NaN key,
        which orders with nothing): the later keys of the rows so far were read, and rows come
        with all their keys (AddRow) from now on. */
    bool AddFirstNumber(sal_Int32 nPos, std::optional<double> fFirst);
    /** Reads the later keys of every row added, and takes all keys of every row from now on. */
    void readLaterKeysNow();
    /** Room for this many rows, taken before they are added. */
    void reserve(std::size_t nRows);
    std::size_t Count() const { return m_nRows; }

    /** The positions of all added key values in sort order, frozen. The index keeps its values
        and may be asked again. */
    rtl::Reference<OKeySet> CreateKeySet();
    /** The same key set, of which only the first nFirst positions are put in order now; the
        rest when the key set is asked for more. The index moves into the key set until then.
        Small results are sorted at once. */
    static rtl::Reference<OKeySet> CreateKeySet(std::unique_ptr<OSortIndex> pIndex,
                                                std::size_t nFirst);

    /** Negative, zero or positive as a sorts before, with or after b by the keys. */
    sal_Int32 compare(const OKeyValue& a, const OKeyValue& b) const;

    struct ShortKeys; // the entries of a single text or number key (public for the sort's helpers)

private:
    struct KeyColumn;
    // compare() for the rows added as nA and nB, from the key columns.
    sal_Int32 compareRows(sal_uInt32 nA, sal_uInt32 nB) const;
    // A key set sorted in two steps: rSet receives every row, the first nFirst in order, then
    // the rest is put in order.
    void settleFirst(std::vector<sal_Int32>& rSet, std::size_t nFirst);
    void settleRest(std::vector<sal_Int32>& rSet, std::size_t nFirst);
    // Moves the entries into their key column (a key they cannot hold came).
    void leaveShortKeys();
    // The entries then name rows by the order they came in, with m_aPositions beside them.
    void keepPositionsApart();
    // Adds a row's text or number to the entries; false when it left them for the key column.
    bool addShortText(sal_Int32 nPos, std::optional<std::u16string_view> aText);
    bool addShortNumber(sal_Int32 nPos, std::optional<double> fNumber);
    // The row number the next entry holds (its position while the entries hold positions).
    sal_uInt32 nextEntryRow(sal_Int32 nPos, bool bLongText);
    void addPosition(sal_Int32 nPos);
    void checkRoom() const;
    // The keys of a row into the key columns (each of its column's kind).
    void pushColumns(std::span<const OSortKey> aKeys);
    // settleFirst while the later keys are unread: by the first keys, then the later keys of
    // the rows that tie with the first rows'; false when those cannot decide (a NaN).
    bool settleFirstByFirstKeys(std::vector<sal_Int32>& rSet, std::size_t nFirst);

    std::vector<OKeyType> m_aKeyTypes;
    std::vector<TAscendingOrder> m_aAscending;
    std::vector<KeyColumn> m_aColumns;
    // The position of each row added; empty while the text entries hold the positions
    // themselves (they came in ascending order and every text fits an entry).
    std::vector<sal_Int32> m_aPositions;
    std::size_t m_nRows = 0;
    sal_Int32 m_nLastPosition = 0;
    bool m_bPositionsInEntries = false;
    // The only key, while it is a text of byte-sized code units or a number (not NaN); its
    // column then stays empty.
    std::unique_ptr<ShortKeys> m_pShortKeys;
    std::size_t m_nShortKey = 0;
    // While rows come with their first key only: those keys, flipped so that they order as
    // unsigned integers as the numbers do (a null key 0, below them all), and the reader of
    // the others.
    LaterKeys m_aReadLater;
    std::vector<sal_uInt64> m_aFirstKeys;
};

} // namespace connectivity
