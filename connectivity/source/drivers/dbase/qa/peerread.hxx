// Reading a table file through the peers, dbfread and python-dbf, as the tests compare it.
#pragma once

#include "dbasetest.hxx"

namespace dbasetest
{

inline const char* const PYTHON = "/usr/bin/python3";

// Prints each record as the peers read it: NULL, ISO dates, %g numbers, texts without blanks.
inline const char* const PEERS_SCRIPT = R"(
import sys, datetime, decimal, dbfread, dbf
def show(v):
    if v is None or (isinstance(v, str) and v.strip() == ''): return 'NULL'
    if isinstance(v, bool): return 'true' if v else 'false'
    if isinstance(v, datetime.datetime): return v.isoformat()
    if isinstance(v, datetime.date): return v.isoformat()
    if isinstance(v, (int, float, decimal.Decimal)): return '%g' % float(v)
    return str(v).rstrip(' ')
path = sys.argv[1]
for r in dbfread.DBF(path, char_decode_errors='strict', ignore_missing_memofile=True).records:
    print('|'.join(show(x) for x in r.values()))
print('--')
t = dbf.Table(path)
t.open(dbf.READ_ONLY)
for r in t:
    if not dbf.is_deleted(r):
        print('|'.join(show(r[i]) for i in range(len(t.field_names))))
t.close()
)";

// What both peers read from the table, dbfread's rows, "--", python-dbf's rows.
inline std::string readByPeers(const std::string& file)
{
    std::string out;
    EXPECT_EQ(run({PYTHON, "-c", PEERS_SCRIPT, file}, &out), 0)
        << "install python3-dbfread and python3-dbf\n"
        << out;
    return out;
}

inline std::string both(const std::string& rows)
{
    return rows + "--\n" + rows;
}

} // namespace dbasetest
