// Row changes of a table together with its NDX indexes, taken back whole when a step fails.
#include <dbase/indexedtable.hxx>

#include <cppo/exception.hxx>
#include <rtl/string.hxx>

namespace connectivity::dbase
{

namespace
{
// Days from 1899-12-30, the null date of the office's date numbers.
double dayNumber(const DbfDate& d)
{
    // Counts days on a calendar whose years start in March. Only the difference of two calls
    // matters: 1900-01-01 gives 693901 and 1899-12-30 gives 693899, so dayNumber returns 2.
    auto days = [](sal_Int64 y, sal_Int64 m, sal_Int64 day)
    {
        // January and February count to the year before, which puts a leap day at the very end of
        // the shifted year.
        y -= m <= 2;
        // Division rounds toward zero, so negative years are lowered by 399 first; this keeps yoe
        // within 0 to 399. For y = -1 the era is -1 and yoe is 399.
        const sal_Int64 era = (y >= 0 ? y : y - 399) / 400;
        const sal_Int64 yoe = y - era * 400;
        const sal_Int64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + day - 1;
        return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
    };
    return double(days(d.year, d.month, d.day) - days(1899, 12, 30));
}
} // namespace

// Later methods use index.field and index.file unchecked, so both are verified here. The loop
// reads m_aIndexes because the parameter has already been moved from.
IndexedTable::IndexedTable(DbfTable& table, std::vector<Index> indexes)
    : m_rTable(table), m_aIndexes(std::move(indexes))
{
    for (const auto& i : m_aIndexes)
        if (i.field >= m_rTable.fields().size() || !i.file)
            throw std::logic_error("IndexedTable: index on a field the table does not have");
}

// The index's type, not the value's kind, decides whether the key is a number or text. Searching,
// inserting and removing all build their keys here, so the same value and record give the same key
// each time.
NdxKey IndexedTable::keyOf(const NdxFile& index, const DbfValue& value, sal_uInt32 record)
{
    using K = DbfValue::Kind;
    if (index.numeric())
    {
        switch (value.kind)
        {
        case K::Null:
            return NdxKey::ofNumber(0, record);
        case K::Number:
            return NdxKey::ofNumber(value.number, record);
        case K::Bool:
            return NdxKey::ofNumber(value.flag ? 1 : 0, record);
        case K::Date:
            return NdxKey::ofNumber(dayNumber(value.date), record);
        case K::Text:
            // Text that does not start with a number becomes 0.
            return NdxKey::ofNumber(value.text.toDouble(), record);
        }
    }
    switch (value.kind)
    {
    case K::Null:
        return NdxKey::ofText(rtl::OUString(), record);
    case K::Number:
        // The value's own text is preferred; the number is formatted only when that text is empty.
        return NdxKey::ofText(
            value.text.isEmpty() ? rtl::OUString::number(value.number) : value.text, record);
    case K::Bool:
        return NdxKey::ofText(value.flag ? rtl::OUString("T") : rtl::OUString("F"), record);
    case K::Date:
    {
        char digits[32];
        // Zero padding makes text order agree with date order: 5 March 2024 becomes "20240305".
        std::snprintf(digits, sizeof digits, "%04d%02d%02d", int(value.date.year),
                      int(value.date.month), int(value.date.day));
        return NdxKey::ofText(rtl::OUString::createFromAscii(digits), record);
    }
    case K::Text:
        return NdxKey::ofText(value.text, record);
    }
    return NdxKey();
}

// Always throws, so callers need no return after it.
void IndexedTable::duplicate(const Index& index) const
{
    throw DbaseFileError(DbaseFileError::Kind::DuplicateKey, index.file->path(),
                         "field " +
                             std::string(m_rTable.fields()[index.field].name.toUtf8().getStr()));
}

// Seeks the first equal key and walks on while keys stay equal, looking for a record other than
// exceptRecord. If only record 7 holds the value, the answer is false for an update of record 7
// and true for record 9.
bool IndexedTable::valueTaken(const Index& index, const DbfValue& value,
                              sal_uInt32 exceptRecord) const
{
    NdxFile::Cursor c(*index.file);
    const NdxKey wanted = keyOf(*index.file, value, 0);
    for (bool ok = c.seek(wanted); ok && c.key().compareTo(wanted) == 0; ok = c.next())
        if (c.record() != exceptRecord)
            return true;
    return false;
}

void IndexedTable::refresh()
{
    m_rTable.refresh();
    for (const auto& index : m_aIndexes)
        index.file->refresh();
}

// The record is committed before its keys are inserted, because the keys need the record number
// that commit returns.
sal_uInt32 IndexedTable::insert(const Row& row)
{
    if (row.size() != m_rTable.fields().size())
        throw std::logic_error("IndexedTable::insert: one entry per field");
    refresh();
    // Runs before anything is written, so a duplicate found here needs no undo. The new row has no
    // number yet, hence the 0; an entry left out is checked as a default DbfValue.
    for (const auto& index : m_aIndexes)
        if (index.file->unique() && valueTaken(index, row[index.field].value_or(DbfValue()), 0))
            duplicate(index);
    m_rTable.beginAppend();
    try
    {
        for (std::size_t f = 0; f < row.size(); ++f)
            if (row[f])
                m_rTable.setValue(f, *row[f]);
    }
    catch (...)
    {
        // No index has been touched yet, so dropping the pending append is enough.
        m_rTable.abandon();
        throw;
    }
    const sal_uInt32 record = m_rTable.commit();
    // Counts the keys that went in. If the third insert fails, done is 2 and the undo removes keys
    // 0 and 1 only.
    std::size_t done = 0;
    try
    {
        for (; done < m_aIndexes.size(); ++done)
        {
            const Index& index = m_aIndexes[done];
            if (!index.file->insert(
                    keyOf(*index.file, row[index.field].value_or(DbfValue()), record)))
                duplicate(index);
        }
    }
    catch (...)
    {
        // Take back the keys and the record, so that no index names a row that is not there.
        for (std::size_t i = 0; i < done; ++i)
        {
            // Each removal has its own try, so one that fails does not keep the others from being
            // undone.
            try
            {
                const Index& index = m_aIndexes[i];
                index.file->remove(
                    keyOf(*index.file, row[index.field].value_or(DbfValue()), record));
            }
            catch (const DbaseFileError&)
            {
                // The undo failed too: the error that started it is the one to report.
                cppo::logDroppedException();
            }
        }
        try
        {
            m_rTable.undoAppend(record);
        }
        catch (const DbaseFileError&)
        {
            // As above: report the first error.
            cppo::logDroppedException();
        }
        throw;
    }
    return record;
}

// Checks the unique indexes, writes the record, then moves each changed key; a failure on the
// way puts the old keys and values back before the error goes on.
void IndexedTable::update(sal_uInt32 record, const Row& row)
{
    if (row.size() != m_rTable.fields().size())
        throw std::logic_error("IndexedTable::update: one entry per field");
    refresh();
    if (!m_rTable.readRecord(record))
        throw DbaseFileError(DbaseFileError::Kind::InvalidFormat, m_rTable.path(),
                             "record " + std::to_string(record) + " does not exist");
    // Holds old values only for the fields that row sets; the rest stay empty and are skipped
    // below and in the undo.
    Row old(row.size());
    for (std::size_t f = 0; f < row.size(); ++f)
        if (row[f])
            old[f] = m_rTable.value(f);
    struct Change
    {
        // Points into m_aIndexes, which must not be resized while the changes are in use.
        const Index* index;
        NdxKey before, after;
    };
    std::vector<Change> changes;
    for (const auto& index : m_aIndexes)
    {
        if (!row[index.field])
            continue;
        NdxKey before = keyOf(*index.file, *old[index.field], record);
        NdxKey after = keyOf(*index.file, *row[index.field], record);
        // Different values can give equal keys: the texts "12" and "12.0" both become 12 in a
        // numeric index, which then needs no work.
        if (before.compareTo(after) == 0 && before.null == after.null)
            continue;
        if (index.file->unique() && valueTaken(index, *row[index.field], record))
            duplicate(index);
        changes.push_back({&index, before, after});
    }
    m_rTable.beginUpdate(record);
    try
    {
        for (std::size_t f = 0; f < row.size(); ++f)
            if (row[f])
                m_rTable.setValue(f, *row[f]);
    }
    catch (...)
    {
        m_rTable.abandon();
        throw;
    }
    m_rTable.commit();
    std::size_t done = 0;
    // Tells whether the change at position done has already lost its old key.
    bool removed = false;
    try
    {
        for (; done < changes.size(); ++done)
        {
            // Must be reset before each remove; a true left from the previous round would make the
            // undo insert an old key that was never taken out.
            removed = false;
            changes[done].index->file->remove(changes[done].before);
            removed = true;
            changes[done].index->file->insert(changes[done].after);
        }
    }
    catch (...)
    {
        // Restore the old keys and the old values.
        try
        {
            // With done = 1 and removed true, change 1 gets its old key back here, and the loop
            // below then reverses change 0.
            if (removed)
                changes[done].index->file->insert(changes[done].before);
            for (std::size_t i = 0; i < done; ++i)
            {
                changes[i].index->file->remove(changes[i].after);
                changes[i].index->file->insert(changes[i].before);
            }
            // The new values were already committed, so the old ones go back through a second
            // update.
            m_rTable.beginUpdate(record);
            for (std::size_t f = 0; f < old.size(); ++f)
                if (old[f])
                    m_rTable.setValue(f, *old[f]);
            m_rTable.commit();
        }
        catch (const DbaseFileError&)
        {
            // The undo failed too: drop its pending write and report the first error.
            m_rTable.abandon();
        }
        throw;
    }
}

void IndexedTable::remove(sal_uInt32 record)
{
    refresh();
    if (!m_rTable.readRecord(record))
        throw DbaseFileError(DbaseFileError::Kind::InvalidFormat, m_rTable.path(),
                             "record " + std::to_string(record) + " does not exist");
    // A row already marked deleted is left as it is, and its indexes are not touched.
    if (m_rTable.isDeleted())
        return;
    // Keys are built from the record just read, before it is marked. keys[i] belongs to
    // m_aIndexes[i], which the removal and the undo both rely on.
    std::vector<NdxKey> keys;
    for (const auto& index : m_aIndexes)
        keys.push_back(keyOf(*index.file, m_rTable.value(index.field), record));
    m_rTable.setDeleted(record, true);
    std::size_t done = 0;
    try
    {
        // A key that is missing already is no reason to keep the row.
        for (; done < m_aIndexes.size(); ++done)
            m_aIndexes[done].file->remove(keys[done]);
    }
    catch (...)
    {
        try
        {
            // Only the indexes before done have lost their key; the deletion mark is cleared after
            // those keys are back.
            for (std::size_t i = 0; i < done; ++i)
                m_aIndexes[i].file->insert(keys[i]);
            m_rTable.setDeleted(record, false);
        }
        catch (const DbaseFileError&)
        {
            // The undo failed too: the error that started it is the one to report.
            cppo::logDroppedException();
        }
        throw;
    }
}

} // namespace connectivity::dbase
