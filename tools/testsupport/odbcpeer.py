#!/usr/bin/python3
"""Independent ODBC client for the driver tests: runs one SQL text through pyodbc on a data
source and prints each row, one line per row, cells separated by tabs in a typed canonical
form: n (NULL), i:<int>, f:<float repr>, s:<utf-8 hex>, b:<hex>, d:<yyyy-mm-dd>,
t:<hh:mm:ss>, ts:<yyyy-mm-dd hh:mm:ss.hundredths>, x:<decimal text>.

Usage: odbcpeer.py CONNECT-STRING SQL [all]
With "all", every result of the text in turn: "rows:", its rows and "end" for a result with
rows, "count:<n>" for one without.
A password comes in the environment (ODBC_PEER_PASSWORD), never on the command line.
"""
import os
import datetime
import decimal
import sys

import pyodbc


def cell(value):
    if value is None:
        return "n"
    if isinstance(value, bool):
        return "i:%d" % int(value)
    if isinstance(value, int):
        return "i:%d" % value
    if isinstance(value, float):
        return "f:%r" % value
    if isinstance(value, decimal.Decimal):
        return "x:%s" % format(value, "f")
    if isinstance(value, str):
        return "s:" + value.encode("utf-8").hex()
    if isinstance(value, (bytes, bytearray)):
        return "b:" + bytes(value).hex()
    if isinstance(value, datetime.datetime):
        return "ts:%04d-%02d-%02d %02d:%02d:%02d.%02d" % (
            value.year, value.month, value.day, value.hour, value.minute, value.second,
            value.microsecond // 10000)
    if isinstance(value, datetime.date):
        return "d:%04d-%02d-%02d" % (value.year, value.month, value.day)
    if isinstance(value, datetime.time):
        return "t:%02d:%02d:%02d" % (value.hour, value.minute, value.second)
    return "?:" + repr(value)


def main():
    connect = sys.argv[1]
    password = os.environ.get("ODBC_PEER_PASSWORD")
    if password is not None:
        connect += ";PWD={" + password.replace("}", "}}") + "}"
    connection = pyodbc.connect(connect, autocommit=True)
    # Narrow text is UTF-8 on these data sources; ask for it as such.
    connection.setdecoding(pyodbc.SQL_CHAR, encoding="utf-8")
    connection.setdecoding(pyodbc.SQL_WCHAR, encoding="utf-8")
    connection.setencoding(encoding="utf-8")
    cursor = connection.cursor()
    cursor.execute(sys.argv[2])
    if len(sys.argv) > 3 and sys.argv[3] == "all":
        print_all_results(cursor)
    else:
        for row in cursor.fetchall():
            print("\t".join(cell(v) for v in row))
    connection.close()


def print_all_results(cursor):
    while True:
        if cursor.description:
            sys.stdout.write("rows:")
            for row in cursor.fetchall():
                print("\t".join(cell(v) for v in row))
            print("end")
        else:
            print("count:%d" % cursor.rowcount)
        if not cursor.nextset():
            break


if __name__ == "__main__":
    main()
