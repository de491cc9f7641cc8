// One row of the table design: an optional column description with the row's position (where
// it was copied from; -1 otherwise) and whether it may be edited; and the stream form in which
// rows travel through the clipboard.

#pragma once

#include <misc/tablefielddesc.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <orv/Reference.hxx>

#include <memory>
#include <vector>

class QvStream;

namespace dared
{

class OTableRow
{
public:
    /** An empty row: no description, position -1, not read-only. */
    OTableRow();
    /** A row whose description copies the column's values (the row owns the copy; later changes
        to the column do not reach it). */
    explicit OTableRow(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xColumn);
    /** A copy at a new position: the description is cloned (a bound one stays bound to the
        same column) and owned; the read-only flag is kept. */
    OTableRow(const OTableRow& rRow, sal_Int32 nPosition);

    /** The description; null for an empty row. */
    TableFieldDescription* GetActFieldDescr() const { return m_pDescription.get(); }
    /** Without a type the description goes and the row is empty; otherwise the row gets a
        description if it has none and adopts the type (bForce adjusts the sizes also when the
        data type stays). */
    void SetFieldType(const TOTypeInfoSP& pType, bool bForce = false);
    void SetPrimaryKey(bool bSet);
    bool IsPrimaryKey() const { return m_pDescription && m_pDescription->IsPrimaryKey(); }
    sal_Int32 GetPos() const { return m_nPos; }
    void SetPos(sal_Int32 nPos) { m_nPos = nPos; }
    bool IsReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(bool bReadOnly) { m_bReadOnly = bReadOnly; }

    /** Writes the row in the clipboard's stream form: position, whether a description follows,
        then its name, description, control default (1 and a double for a number, 2 and its
        text otherwise), type, precision, scale, nullability, format key, alignment (0 standard,
        1 left, 2 centre, 3 right) and the auto increment, primary key and currency flags. */
    void Write(QvStream& rStream) const;
    /** Reads what Write wrote into this row; a key column read back takes no nulls. */
    void Read(QvStream& rStream);

private:
    std::unique_ptr<TableFieldDescription> m_pDescription;
    sal_Int32 m_nPos = -1;
    bool m_bReadOnly = false;
};

using OTableRowSP = std::shared_ptr<OTableRow>;

} // namespace dared
