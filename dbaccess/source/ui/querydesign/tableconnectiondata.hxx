// What a join or relation between two tables is made of: the two table windows' data (the
// table, its names, where its window lies) and the pairs of fields that join them.

#pragma once

#include <basetools/gen.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <orv/Reference.hxx>
#include <osl/mutex.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <mutex>
#include <vector>

namespace dared
{

/** One pair of joined fields: a field of the referencing table and one of the referenced. */
class OConnectionLineData
{
public:
    OConnectionLineData() = default;
    OConnectionLineData(const rtl::OUString& rSource, const rtl::OUString& rDestination)
        : m_aSourceFieldName(rSource), m_aDestFieldName(rDestination)
    {
    }
    rtl::OUString sourceFieldName() const { return m_aSourceFieldName; }
    rtl::OUString destinationFieldName() const { return m_aDestFieldName; }
    void setSourceFieldName(const rtl::OUString& rName) { m_aSourceFieldName = rName; }
    void setDestinationFieldName(const rtl::OUString& rName) { m_aDestFieldName = rName; }
    void clearFieldNames();
    /** Side 0 the source field, side 1 the destination field. */
    rtl::OUString fieldNameOfSide(sal_Int32 nSide) const
    {
        return nSide == 0 ? m_aSourceFieldName : m_aDestFieldName;
    }
    bool operator==(const OConnectionLineData& r) const
    {
        return m_aSourceFieldName == r.m_aSourceFieldName && m_aDestFieldName == r.m_aDestFieldName;
    }

private:
    rtl::OUString m_aSourceFieldName;
    rtl::OUString m_aDestFieldName;
};
typedef std::shared_ptr<OConnectionLineData> OConnectionLineDataRef;
typedef std::vector<OConnectionLineDataRef> OConnectionLineDataVec;

/** The data of a table window: the table (or query) object, its names, and where its window
    lies. Positions are independent of the view's scrolling; (-1, -1) is "not set". A table
    object disposed by the database layer is let go with its columns and keys; the names,
    position and size stay. */
class OTableWindowData
{
public:
    OTableWindowData(const OTableWindowData&) = delete;
    OTableWindowData& operator=(const OTableWindowData&) = delete;
    /** The window name also serves as table and composed name. */
    OTableWindowData(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xTable,
        const rtl::OUString& rWindowName);
    /** An empty window name becomes the table name. */
    OTableWindowData(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xTable,
        const rtl::OUString& rComposedName, const rtl::OUString& rTableName,
        const rtl::OUString& rWindowName);
    virtual ~OTableWindowData();

    /** Binds the data to the stored query (when allowed) or else the table of its composed
        name on the connection; whether it has a column. An unknown name marks the data not
        valid. */
    bool initialize(const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConn,
                    bool bAllowQueries);

    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> tableObject() const;
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess> getColumns() const;
    com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess> getKeys() const;
    const rtl::OUString& windowName() const { return m_aWindowName; }
    const rtl::OUString& tableName() const { return m_aTableName; }
    const rtl::OUString& composedName() const { return m_aComposedName; }

    Point position() const { return m_aPosition; }
    Size size() const { return m_aSize; }
    void setPosition(const Point& rPos) { m_aPosition = rPos; }
    void setSize(const Size& rSize) { m_aSize = rSize; }
    bool positionSet() const { return m_aPosition.X() != -1 && m_aPosition.Y() != -1; }
    bool sizeSet() const { return m_aSize.Width() != -1 && m_aSize.Height() != -1; }
    bool showAll() const { return m_bShowAll; }
    void setShowAll(bool b) { m_bShowAll = b; }
    bool isQuery() const { return m_bIsQuery; }
    bool isValid() const { return m_bIsValid; }

private:
    class DisposalListener;
    void attach();
    void tableDisposed();

    rtl::Reference<DisposalListener> m_xListener;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XComponent> m_xWatched;
    mutable osl::Mutex m_aMutex;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> m_xTable;
    com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess> m_xKeys;
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess> m_xColumns;
    rtl::OUString m_aTableName;
    rtl::OUString m_aWindowName;
    rtl::OUString m_aComposedName;
    Point m_aPosition{-1, -1};
    Size m_aSize{-1, -1};
    bool m_bShowAll = true;
    bool m_bIsQuery = false;
    bool m_bIsValid = true;
};
typedef std::shared_ptr<OTableWindowData> TTableWindowData;

/** The data of one connection between two table windows. */
class OTableConnectionData
{
public:
    OTableConnectionData() = default;
    OTableConnectionData(const TTableWindowData& pReferencing, const TTableWindowData& pReferenced);
    virtual ~OTableConnectionData();

    /** Becomes a copy of the other connection's data: both tables, the name and all lines
        (copied, never shared). */
    virtual void copyConnectionData(const OTableConnectionData& rSource);
    /** A new empty object of the same kind. */
    virtual std::shared_ptr<OTableConnectionData> makeEmptyOfSameKind() const;
    /** Writes the connection where it belongs (the relation design: the database); true here. */
    virtual bool update() { return true; }

    /** Appends the pair unless it is there already. */
    bool addLine(const rtl::OUString& rSource, const rtl::OUString& rDest);
    /** Overwrites line nIndex; at the end appends; beyond it refuses. */
    bool setLine(sal_uInt16 nIndex, const rtl::OUString& rSource, const rtl::OUString& rDest);
    void clearLines() { m_vConnLineData.clear(); }
    const rtl::OUString& connectionName() const { return m_aConnName; }
    void setConnectionName(const rtl::OUString& rName) { m_aConnName = rName; }

    const TTableWindowData& referencingTableData() const { return m_pReferencingTable; }
    const TTableWindowData& referencedTableData() const { return m_pReferencedTable; }
    void setReferencingTableData(const TTableWindowData& p) { m_pReferencingTable = p; }
    void setReferencedTableData(const TTableWindowData& p) { m_pReferencedTable = p; }

    OConnectionLineDataVec& lineDataList() { return m_vConnLineData; }
    const OConnectionLineDataVec& lineDataList() const { return m_vConnLineData; }

private:
    TTableWindowData m_pReferencingTable;
    TTableWindowData m_pReferencedTable;
    rtl::OUString m_aConnName;
    OConnectionLineDataVec m_vConnLineData;
};
typedef std::shared_ptr<OTableConnectionData> TTableConnectionData;

/** The kinds of join a query connection makes. */
enum class EJoinType : sal_Int32
{
    FullOuter = 0,
    LeftOuter = 1,
    RightOuter = 2,
    Union = 3,
    Cross = 4,
    Inner = 5
};

/** A join of the query design: the fields' positions and kinds, the kind of join. */
/** A join field's kind: a column of its table's primary key. */
inline constexpr sal_Int32 FIELD_KIND_PRIMARY_KEY = 1;

class OQueryTableConnectionData : public OTableConnectionData
{
public:
    using OTableConnectionData::OTableConnectionData;

    void copyConnectionData(const OTableConnectionData& rSource) override;
    std::shared_ptr<OTableConnectionData> makeEmptyOfSameKind() const override;

    EJoinType joinType() const { return m_eJoinType; }
    void setJoinType(EJoinType e) { m_eJoinType = e; }
    bool isNatural() const { return m_bNatural; }
    void setNatural(bool b) { m_bNatural = b; }
    sal_Int32 fieldIndex(sal_Int32 nSide) const { return nSide == 0 ? m_nFromEntry : m_nDestEntry; }
    void setFieldIndex(sal_Int32 nSide, sal_Int32 n)
    {
        (nSide == 0 ? m_nFromEntry : m_nDestEntry) = n;
    }
    /** 0, or FIELD_KIND_PRIMARY_KEY when the side's field is a column of its primary key. */
    sal_Int32 fieldType(sal_Int32 nSide) const { return nSide == 0 ? m_nFromType : m_nDestType; }
    void setFieldType(sal_Int32 nSide, sal_Int32 n)
    {
        (nSide == 0 ? m_nFromType : m_nDestType) = n;
    }

private:
    sal_Int32 m_nFromEntry = 0;
    sal_Int32 m_nDestEntry = 0;
    EJoinType m_eJoinType = EJoinType::Inner;
    bool m_bNatural = false;
    sal_Int32 m_nFromType = 0;
    sal_Int32 m_nDestType = 0;
};

/** How many rows of each side a relation joins, by which side's fields are its primary key. */
enum class ERelationCardinality : sal_Int32
{
    Undefined = 0,
    OneMany = 1,
    ManyOne = 2,
    ManyMany = 3,
    OneOne = 4
};

/** A relation: a foreign key of the referencing table on the referenced one. The rules are
    those of the keys (0 cascade, 1 restrict, 2 set null, 3 no action, 4 set default). */
class ORelationTableConnectionData : public OTableConnectionData
{
public:
    using OTableConnectionData::OTableConnectionData;
    ORelationTableConnectionData() = default;
    /** A named relation knows its cardinality at once. */
    ORelationTableConnectionData(const TTableWindowData& pReferencing,
                                 const TTableWindowData& pReferenced, const rtl::OUString& rName);

    void copyConnectionData(const OTableConnectionData& rSource) override;
    std::shared_ptr<OTableConnectionData> makeEmptyOfSameKind() const override;

    /** Stores the relation as a foreign key of the referencing table (a key of the same name
        goes first; a relation drawn from a primary key is turned round), then takes the name
        the database gave the key, or, when no stored key holds exactly its pairs, the columns
        of the last key on the referenced table. The database's refusal is thrown, with the
        key of the same name stored again as it was. */
    bool update() override;
    /** Moves the lines with an empty field name behind the complete ones, which keep their
        order. */
    void moveIncompleteLinesToEnd();
    /** Drops the referencing table's foreign key of the connection's name, when there is one;
        the database's refusal is thrown. */
    bool dropForeignKey();
    /** Whether the referencing table holds a foreign key of the connection's name. */
    bool isStored();
    void computeCardinality();
    /** Whether the side's fields are the table's only primary key, which has one column. */
    bool coversPrimaryKey(
        const com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>& xKeys,
        sal_Int32 nSide) const;
    /** Same tables (the same data objects), name, rules, cardinality and pairs in order. */
    static bool sameRelation(const ORelationTableConnectionData& a,
                             const ORelationTableConnectionData& b);

    sal_Int32 updateRules() const { return m_nUpdateRules; }
    sal_Int32 deleteRules() const { return m_nDeleteRules; }
    void setUpdateRules(sal_Int32 n) { m_nUpdateRules = n; }
    void setDeleteRules(sal_Int32 n) { m_nDeleteRules = n; }
    ERelationCardinality cardinality() const { return m_eCardinality; }
    void setCardinality(ERelationCardinality e) { m_eCardinality = e; }

private:
    bool appendForeignKey();
    void orientTowardsPrimaryKey();
    void swapSides();
    /** Finds the stored key of the relation's pairs; false with the columns of the last key on
        the referenced table in rxOther. */
    bool findStoredKey(
        const com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>& xKeys,
        com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess>& rxOther);

    std::recursive_mutex m_aMutex;
    sal_Int32 m_nUpdateRules = 3;
    sal_Int32 m_nDeleteRules = 3;
    ERelationCardinality m_eCardinality = ERelationCardinality::Undefined;
};

} // namespace dared
