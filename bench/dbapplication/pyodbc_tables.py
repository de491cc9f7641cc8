#!/usr/bin/python3
"""Lists the tables of an ODBC data source through pyodbc's tables(), as often as asked; prints
the median milliseconds of a listing and the tables of the last. Usage: pyodbc_tables.py DSN RUNS"""
import statistics
import sys
import time

import pyodbc

connection = pyodbc.connect("DSN=" + sys.argv[1], autocommit=True)
times = []
names = []
for _ in range(int(sys.argv[2])):
    start = time.perf_counter()
    names = [row.table_name for row in connection.cursor().tables(tableType="TABLE")]
    times.append((time.perf_counter() - start) * 1000)
print("%.3f %d" % (statistics.median(times), len(names)))
