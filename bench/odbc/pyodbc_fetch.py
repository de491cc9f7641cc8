#!/usr/bin/python3
"""Fetches every row of the SQL text through pyodbc, reading each value; prints the seconds
the fetch took, the row count and a checksum. Usage: pyodbc_fetch.py CONNECT-STRING SQL
A password comes in the environment (ODBC_PEER_PASSWORD), never on the command line."""
import os
import sys
import time

import pyodbc

connect = sys.argv[1]
password = os.environ.get("ODBC_PEER_PASSWORD")
if password is not None:
    connect += ";PWD={" + password.replace("}", "}}") + "}"
connection = pyodbc.connect(connect, autocommit=True)
connection.setdecoding(pyodbc.SQL_CHAR, encoding="utf-8")
connection.setdecoding(pyodbc.SQL_WCHAR, encoding="utf-8")
cursor = connection.cursor()
start = time.perf_counter()
cursor.execute(sys.argv[2])
rows = 0
checksum = 0
while True:
    batch = cursor.fetchmany(10000)
    if not batch:
        break
    for row in batch:
        checksum += row[0] + len(row[1]) + int(row[2]) + len(row[3]) + row[4]
        rows += 1
elapsed = time.perf_counter() - start
print("%.6f %d %d" % (elapsed, rows, checksum))
