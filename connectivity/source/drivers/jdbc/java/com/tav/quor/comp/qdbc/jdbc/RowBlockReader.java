// The Java side of the bridge's block reads: moves a result set on and reads the values a caller
// asked for on earlier rows, so that native code crosses into Java once per block, not per value.
package com.tav.quor.comp.qdbc.jdbc;

import java.sql.ResultSet;

public final class RowBlockReader {
    // Getter kinds, as the native side numbers them.
    static final int BOOLEAN = 0;
    static final int BYTE = 1;
    static final int SHORT = 2;
    static final int INT = 3;
    static final int LONG = 4;
    static final int FLOAT = 5;
    static final int DOUBLE = 6;
    static final int STRING = 7;

    // Why a read stopped: the block was full, there were no more rows, next() threw (the error
    // is kept), or a getter threw on the row the cursor now stands on (its values are not kept).
    static final int FULL = 0;
    static final int END = 1;
    static final int NEXT_FAILED = 2;
    static final int VALUE_FAILED = 3;

    static final int HEADER = 3;

    private final ResultSet rs;
    /** Whether rows may be read ahead of the caller: the cursor can come back to them and they
        do not change under it. Otherwise a block is one row. */
    private boolean scrolling;
    private int[] columns = new int[0];
    private int[] kinds = new int[0];
    /** [0] stop reason, [1] characters used, [2] the row number before the block (scrolling
        only), then two longs a value: its bits, and the end of its characters shifted left by
        one with the null flag in bit 0. */
    long[] data = new long[HEADER];
    char[] chars = new char[256];
    Throwable error;

    public RowBlockReader(ResultSet rs) {
        this.rs = rs;
        boolean b = false;
        try {
            b = rs.getType() == ResultSet.TYPE_SCROLL_INSENSITIVE
                && rs.getConcurrency() == ResultSet.CONCUR_READ_ONLY;
        } catch (Throwable t) {
            // A driver that cannot say reads one row a block.
        }
        scrolling = b;
    }

    /** The getters to call on every row, in order. */
    void setPattern(int[] columns, int[] kinds) {
        this.columns = columns;
        this.kinds = kinds;
    }

    /** Moves on up to maxRows rows; answers how many rows were read whole. */
    int read(int maxRows) {
        if (!scrolling)
            maxRows = 1;
        final int perRow = columns.length;
        final int need = HEADER + 2 * perRow * maxRows;
        if (data.length < need)
            data = new long[need];
        if (scrolling) {
            try {
                data[2] = rs.getRow();
            } catch (Throwable t) {
                // Without row numbers the cursor cannot come back: one row a block.
                scrolling = false;
                maxRows = 1;
            }
        }
        error = null;
        int rows = 0;
        int used = 0;
        int stop = FULL;
        while (rows < maxRows) {
            try {
                if (!rs.next()) {
                    stop = END;
                    break;
                }
            } catch (Throwable t) {
                error = t;
                stop = NEXT_FAILED;
                break;
            }
            try {
                used = readRow(HEADER + 2 * perRow * rows, used);
            } catch (Throwable t) {
                stop = VALUE_FAILED;
                break;
            }
            ++rows;
        }
        data[0] = stop;
        data[1] = used;
        return rows;
    }

    private int readRow(int at, int used) throws Exception {
        for (int i = 0; i < columns.length; ++i, at += 2) {
            final int c = columns[i];
            long v = 0;
            switch (kinds[i]) {
                case BOOLEAN: v = rs.getBoolean(c) ? 1 : 0; break;
                case BYTE: v = rs.getByte(c); break;
                case SHORT: v = rs.getShort(c); break;
                case INT: v = rs.getInt(c); break;
                case LONG: v = rs.getLong(c); break;
                case FLOAT: v = Double.doubleToRawLongBits(rs.getFloat(c)); break;
                case DOUBLE: v = Double.doubleToRawLongBits(rs.getDouble(c)); break;
                case STRING: {
                    String s = rs.getString(c);
                    if (s != null) {
                        final int n = s.length();
                        if (used + n > chars.length)
                            chars = java.util.Arrays.copyOf(chars, Math.max(2 * chars.length, used + n));
                        s.getChars(0, n, chars, used);
                        used += n;
                    }
                    break;
                }
                default: throw new IllegalArgumentException("getter kind " + kinds[i]);
            }
            data[at] = v;
            data[at + 1] = ((long) used << 1) | (rs.wasNull() ? 1 : 0);
        }
        return used;
    }
}
