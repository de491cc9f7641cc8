// The database and the statements the query design tests read into the design and make again:
// the same tables on SQLite and on the servers, each statement run before and after by the
// database's own client.

#pragma once

#include <random>
#include <string>
#include <vector>

namespace querysqlcases
{

// Customers, their orders and the cities' regions; NULLs where outer joins and tests of NULL
// tell them apart.
inline constexpr char SCHEMA[] = R"(
CREATE TABLE cust(id INTEGER PRIMARY KEY, name TEXT, city TEXT);
CREATE TABLE orders(oid INTEGER PRIMARY KEY, cid INTEGER, amount INTEGER, item TEXT);
CREATE TABLE city(city TEXT, region TEXT);
INSERT INTO cust VALUES (1,'Ann','Oslo'),(2,'Bob','Rome'),(3,'Cid','Oslo'),(4,'Dee',NULL),
  (5,'Eve','Lima');
INSERT INTO orders VALUES (10,1,50,'pen'),(11,1,70,'ink'),(12,2,20,'pen'),(13,3,90,'cap'),
  (14,9,15,'pen'),(15,3,35,NULL),(16,1,5,'pen');
INSERT INTO city VALUES ('Oslo','North'),('Rome','South'),('Bern','Alps');
CREATE TABLE "price list"("item name" TEXT, "unit price" INTEGER);
INSERT INTO "price list" VALUES ('pen',2),('ink',7),('cap',4);
)";

// An empty pDesign switches off the comparison of the design alone; the statement itself still
// belongs to the list. Both members point to string literals, so nothing has to be freed.
struct RoundTrip
{
    // May hold parameters, unnamed as in "id = ?" or named as in "id = :wanted", which need values
    // before the statement can run.
    const char* pSql;
    // The design the statement gives (describe()); empty: not compared.
    const char* pDesign;
};

// In a design, T:c=cust is the table cust under the alias c, with tables in alias order. J gives
// the join kind, both windows and the column pair: 5 for INNER, 1 for LEFT, 2 for RIGHT, 4 for
// CROSS, 5n for NATURAL. F is a field, ~ precedes its alias, and - marks one used by a criterion
// but not selected. [1:5] is a criterion in row 1. Rows are joined by OR and fields within a row
// by AND, so city = 'Oslo' AND (id = 1 OR name = 'Bob') repeats 'Oslo' in rows 0 and 1.
inline const RoundTrip ROUND_TRIPS[] = {
    {"SELECT * FROM cust", "T:cust=cust F:cust.*"},
    {"SELECT name, city FROM cust WHERE id > 2",
     "T:cust=cust F:cust.name F:cust.city F:cust.id-[0:> 2]"},
    {"SELECT DISTINCT city FROM cust", "T:cust=cust F:cust.city DISTINCT"},
    {"SELECT c.name AS who, o.amount FROM cust c INNER JOIN orders o ON c.id = o.cid",
     "T:c=cust T:o=orders J5:c>o,id=cid F:c.name~who F:o.amount"},
    {"SELECT o.*, c.name FROM cust c INNER JOIN orders o ON c.id = o.cid",
     "T:c=cust T:o=orders J5:c>o,id=cid F:o.* F:c.name"},
    {"SELECT c.name, o.amount FROM cust c LEFT JOIN orders o ON o.cid = c.id",
     "T:c=cust T:o=orders J1:c>o,id=cid F:c.name F:o.amount"},
    {"SELECT c.name, o.amount FROM cust c RIGHT OUTER JOIN orders o ON c.id = o.cid",
     "T:c=cust T:o=orders J2:c>o,id=cid F:c.name F:o.amount"},
    {"SELECT c.name, o.oid FROM cust c FULL OUTER JOIN orders o ON c.id = o.cid", ""},
    {"SELECT name, region FROM cust NATURAL JOIN city",
     "T:city=city T:cust=cust J5n:cust>city,city=city F:cust.name F:city.region"},
    {"SELECT cust.name, city.region FROM cust CROSS JOIN city",
     "T:city=city T:cust=cust J4:cust>city F:cust.name F:city.region"},
    {"SELECT c.name, o.item FROM cust c, orders o WHERE c.id = o.cid AND o.amount >= 50",
     "T:c=cust T:o=orders J5:c>o,id=cid F:c.name F:o.item F:o.amount-[0:>= 50]"},
    {"SELECT name FROM cust WHERE city = 'Oslo' OR id = 5",
     "T:cust=cust F:cust.name F:cust.city-[0:'Oslo'] F:cust.id-[1:5]"},
    {"SELECT name FROM cust WHERE (id = 1 OR id = 4) AND name LIKE '%e%'",
     "T:cust=cust F:cust.name[0:LIKE '%e%'] F:cust.id-[0:(1 OR 4)]"},
    {"SELECT name FROM cust WHERE city IS NULL OR (id BETWEEN 2 AND 3 AND city IN ('Rome', "
     "'Lima'))",
     ""},
    {"SELECT name FROM cust WHERE city = 'Oslo' AND (id = 1 OR name = 'Bob')",
     "T:cust=cust F:cust.name[1:'Bob'] F:cust.city-[0:'Oslo'][1:'Oslo'] F:cust.id-[0:1]"},
    // Negations are resolved into criteria the grid can hold.
    {"SELECT name FROM cust WHERE NOT (id = 1)", "T:cust=cust F:cust.name F:cust.id-[0:<> 1]"},
    {"SELECT name FROM cust WHERE NOT (id = 1 OR city LIKE 'O%')",
     "T:cust=cust F:cust.name F:cust.id-[0:<> 1] F:cust.city-[0:NOT LIKE 'O%']"},
    {"SELECT name FROM cust WHERE 3 < id", "T:cust=cust F:cust.name F:cust.id-[0:> 3]"},
    {"SELECT cid, SUM(amount) AS total, COUNT(*) FROM orders GROUP BY cid HAVING SUM(amount) > 40",
     "T:orders=orders F:orders.cidG F:orders.amount@SUM#2~total[0:> 40] F:.*@COUNT#2"},
    {"SELECT item, MAX(amount) FROM orders WHERE amount < 80 GROUP BY item ORDER BY item DESC", ""},
    {"SELECT UPPER(name) AS big, id FROM cust ORDER BY id DESC", ""},
    {"SELECT name, amount * 2 AS twice FROM cust, orders WHERE id = cid AND amount * 2 > 100", ""},
    {"SELECT name FROM cust ORDER BY city, name DESC", ""},
    {"SELECT c.name, o.amount FROM cust c LEFT JOIN orders o ON c.id = o.cid WHERE o.amount IS "
     "NULL",
     ""},
    {"SELECT c.name, y.region FROM cust c LEFT JOIN city y ON c.city = y.city INNER JOIN orders o "
     "ON o.cid = c.id",
     ""},
    {"SELECT c.name, c2.name FROM cust c, cust c2 WHERE c.city = c2.city AND c.id < c2.id",
     "T:c=cust T:c2=cust J5:c>c2,city=city F:c.name F:c2.name F:c.id-[0:< c2.id]"},
    {"SELECT \"name\" FROM \"cust\" WHERE \"id\" = 3", ""},
    {"SELECT cid, COUNT(DISTINCT item) FROM orders GROUP BY cid", ""},
    {"SELECT cid, SUM(amount) FROM orders GROUP BY cid ORDER BY SUM(amount) DESC", ""},
    {"SELECT name AS n FROM cust ORDER BY n DESC", ""},
    {"SELECT \"item name\", \"unit price\" * 2 AS \"twice price\" FROM \"price list\" "
     "WHERE \"unit price\" > 3 ORDER BY \"item name\"",
     ""},
    {"SELECT o.item, p.\"unit price\" FROM orders o LEFT JOIN \"price list\" p ON o.item = "
     "p.\"item name\" WHERE o.amount BETWEEN 20 AND 70 OR p.\"unit price\" IS NULL",
     ""},
    {"SELECT name FROM cust WHERE id = ?", "T:cust=cust F:cust.name F:cust.id-[0:?]"},
    {"SELECT c.name FROM cust c WHERE EXISTS (SELECT * FROM orders o WHERE o.cid = c.id) AND "
     "c.id > 1",
     ""},
    {"SELECT name FROM cust WHERE id = :wanted OR city LIKE :place", ""},
};

/** Statements put together from pieces over cust (c) and orders (o) by a fixed sequence of
    choices: joins of five kinds, criteria with AND, OR, brackets and NOT, sorting, DISTINCT,
    and in a third of them grouping with aggregates and HAVING. */
inline std::vector<std::string> randomStatements(unsigned nSeed, int nCount)
{
    // The order matters, because the code below picks from the front part of this list: the first
    // three are the customer columns a statement may group by, and the first six are the plain
    // columns it may sort by. The two entries with AS must stay last, since "UPPER(c.name) AS big"
    // is not valid in GROUP BY or ORDER BY.
    const char* const COLUMNS[] = {"c.id",
                                   "c.name",
                                   "c.city",
                                   "o.amount",
                                   "o.item",
                                   "o.cid",
                                   "UPPER(c.name) AS big",
                                   "o.amount * 2 AS twice"};
    // Each condition is complete in itself and names its columns through c or o, so it can stand
    // anywhere in a WHERE clause. An entry with a bare OR would need its own brackets here, or a
    // neighbouring AND would split it.
    const char* const CONDITIONS[] = {"c.id > 2",
                                      "o.amount < 60",
                                      "c.city = 'Oslo'",
                                      "o.item IS NULL",
                                      "c.name LIKE '%e%'",
                                      "o.cid IN (1, 3)",
                                      "o.amount BETWEEN 20 AND 80",
                                      "c.id = o.cid",
                                      "NOT (c.id = 1)",
                                      "3 < c.id",
                                      "UPPER(c.name) = 'ANN'",
                                      "o.amount * 2 > 100",
                                      "c.city <> 'Rome'",
                                      "o.item LIKE 'p%'",
                                      "c.city IS NOT NULL",
                                      "o.amount NOT BETWEEN 30 AND 60"};
    // Every entry has to define both aliases, c for cust and o for orders, because the column and
    // condition lists use them without knowing which join was picked. The comma form has no join
    // condition of its own; "c.id = o.cid" may or may not arrive through the WHERE clause.
    const char* const JOINS[] = {"cust c INNER JOIN orders o ON c.id = o.cid",
                                 "cust c LEFT JOIN orders o ON o.cid = c.id",
                                 "orders o RIGHT JOIN cust c ON c.id = o.cid", "cust c, orders o",
                                 "cust c CROSS JOIN orders o"};
    const char* const AGGREGATES[] = {"COUNT(*)", "SUM(o.amount)", "MAX(o.item) AS top",
                                      "COUNT(DISTINCT o.item)", "MIN(o.amount) + 1"};
    // One entry is the whole HAVING clause, so the OR in the third needs no brackets.
    const char* const HAVINGS[] = {"COUNT(*) > 1", "SUM(o.amount) >= 50",
                                   "MAX(o.amount) < 80 OR COUNT(*) = 1", "c.id > 1"};
    // The C++ standard fixes the number sequence of this engine, while the results of its
    // distribution classes may differ between libraries; that is why the plain remainder in pick
    // matters. Seeds 0 and 1 give the same statements, as this engine replaces a state of 0 by 1.
    std::minstd_rand aChoice(nSeed);
    // Gives 0 to n - 1 and takes one number from the engine, so n must not be 0. Adding, removing
    // or moving a call changes the statements that follow it for the same seed.
    auto pick = [&](size_t n) { return size_t(aChoice() % n); };
    std::vector<std::string> aStatements;
    // The engine runs on from one statement to the next, so a larger nCount only appends to the
    // list a smaller one gives. A count of zero or less returns an empty list.
    for (int nCase = 0; nCase < nCount; ++nCase)
    {
        // A third of them group by a column and aggregate the orders.
        const bool bGrouped = pick(3) == 0;
        // Drawn for ungrouped statements too, just as nColumns is drawn for grouped ones, so both
        // kinds use up the same numbers to this point.
        const char* pGroup = COLUMNS[pick(3)];
        std::string aSql = pick(4) == 0 ? "SELECT DISTINCT " : "SELECT ";
        const size_t nColumns = 1 + pick(3);
        // A grouped statement selects its group column and one aggregate, such as "c.city,
        // COUNT(*)". The others select one to three columns, and the same column may come up
        // twice.
        if (bGrouped)
            aSql += std::string(pGroup) + ", " + AGGREGATES[pick(std::size(AGGREGATES))];
        else
            for (size_t i = 0; i < nColumns; ++i)
                aSql += std::string(i ? ", " : "") + COLUMNS[pick(std::size(COLUMNS))];
        aSql += std::string(" FROM ") + JOINS[pick(std::size(JOINS))];
        // Zero is one result in three, so about two thirds of the statements get a WHERE clause.
        if (pick(3))
        {
            aSql += " WHERE ";
            const size_t nTerms = 1 + pick(4);
            for (size_t i = 0; i < nTerms; ++i)
            {
                // No brackets are set around the chain, so AND binds before OR: a OR b AND c means
                // a OR (b AND c).
                if (i)
                    aSql += pick(2) ? " AND " : " OR ";
                // About one term in four becomes a bracketed pair such as "(c.id > 2 OR o.amount <
                // 60)". Next to an AND, the brackets keep the pair together as one operand.
                const bool bBracket = pick(4) == 0;
                aSql += std::string(bBracket ? "(" : "") + CONDITIONS[pick(std::size(CONDITIONS))];
                if (bBracket)
                    aSql += std::string(" OR ") + CONDITIONS[pick(std::size(CONDITIONS))] + ")";
            }
        }
        // Grouped statements can sort only by their group column. Ungrouped ones are sorted in a
        // third of the cases and always end with c.id and o.oid, the two primary keys, so rows
        // with equal sort values still have one definite order.
        if (bGrouped)
        {
            aSql += std::string(" GROUP BY ") + pGroup;
            if (pick(2))
                aSql += std::string(" HAVING ") + HAVINGS[pick(std::size(HAVINGS))];
            if (pick(2))
                aSql += std::string(" ORDER BY ") + pGroup;
        }
        else if (pick(3) == 0)
            aSql += std::string(" ORDER BY ") + COLUMNS[pick(6)] + (pick(2) ? " DESC" : "") +
                    ", c.id, o.oid";
        aStatements.push_back(aSql);
    }
    return aStatements;
}

} // namespace querysqlcases
