// The Java side of the bridge's block reads: moves a result set on and reads the values a caller
// asked for on earlier rows, so that native code crosses into Java once per block, not per value.
package com.tav.quor.comp.qdbc.jdbc;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.CharBuffer;
import java.sql.ResultSet;
import java.util.Arrays;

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

    /** Longs before the values: the stop reason, the characters used, the row number before
        the block (scrolling results only). */
    static final int HEADER = 3;
    /** Added to read's answer when the data buffer or the text array was replaced (the native
        side takes them anew). */
    static final int NEW_BUFFERS = 1 << 30;
    /** Added to read's answer when the strings' characters are in the text array, not in the
        direct text buffer. */
    static final int TEXT_IN_ARRAY = 1 << 29;

    private final ResultSet rs;
    /** Whether rows may be read ahead of the caller: the cursor can come back to them and they
        do not change under it. Otherwise a block is one row. */
    private boolean scrolling;
    private int[] columns = new int[0];
    private int[] kinds = new int[0];
    /** A native-order buffer the native side reads in place: after the header two longs a value,
        its bits and the end of its characters shifted left by one with the null flag in bit 0. */
    ByteBuffer data = ByteBuffer.allocateDirect(8 * HEADER).order(ByteOrder.nativeOrder());
    /** The strings' characters of a block of rows, copied out by the native side once a read: a
        string's getChars writes them here at once, where a direct buffer takes a second copy. */
    char[] text = new char[1024];
    /** Those of a read of one row, read in place: copying them out would be a second call into
        Java a row. */
    ByteBuffer textBytes = ByteBuffer.allocateDirect(2 * 1024).order(ByteOrder.nativeOrder());
    private CharBuffer textView = textBytes.asCharBuffer();
    private char[] scratch = new char[64];
    private boolean replaced = true;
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

    /** Moves on up to maxRows rows; answers how many rows were read whole (plus NEW_BUFFERS). */
    int read(int maxRows) {
        if (!scrolling)
            maxRows = 1;
        final int perRow = columns.length;
        final int need = 8 * (HEADER + 2 * perRow * maxRows);
        if (data.capacity() < need) {
            data = ByteBuffer.allocateDirect(need).order(ByteOrder.nativeOrder());
            replaced = true;
        }
        if (scrolling) {
            try {
                data.putLong(16, rs.getRow());
            } catch (Throwable t) {
                // Without row numbers the cursor cannot come back: one row a block.
                scrolling = false;
                maxRows = 1;
            }
        }
        final boolean inArray = maxRows > 1;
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
                used = readRow(8 * (HEADER + 2 * perRow * rows), used, inArray);
            } catch (Throwable t) {
                stop = VALUE_FAILED;
                break;
            }
            ++rows;
        }
        data.putLong(0, stop);
        data.putLong(8, used);
        if (inArray)
            rows += TEXT_IN_ARRAY;
        if (replaced) {
            replaced = false;
            return rows + NEW_BUFFERS;
        }
        return rows;
    }

    private void ensureText(int used, int n) {
        if (used + n <= text.length)
            return;
        text = Arrays.copyOf(text, Math.max(2 * text.length, used + n));
        replaced = true;
    }

    private void ensureTextBytes(int used, int n) {
        if (used + n <= textView.capacity())
            return;
        ByteBuffer b = ByteBuffer.allocateDirect(2 * Math.max(2 * textView.capacity(), used + n))
            .order(ByteOrder.nativeOrder());
        CharBuffer c = b.asCharBuffer();
        c.put(0, textView, 0, used);
        textBytes = b;
        textView = c;
        replaced = true;
    }

    // A getter answers 0 (false) for an SQL null, so only a zero needs wasNull to tell.
    private int readRow(int at, int used, boolean inArray) throws Exception {
        for (int i = 0; i < columns.length; ++i, at += 16) {
            final int c = columns[i];
            long v = 0;
            boolean isNull;
            switch (kinds[i]) {
                case BOOLEAN: v = rs.getBoolean(c) ? 1 : 0; isNull = v == 0 && rs.wasNull(); break;
                case BYTE: v = rs.getByte(c); isNull = v == 0 && rs.wasNull(); break;
                case SHORT: v = rs.getShort(c); isNull = v == 0 && rs.wasNull(); break;
                case INT: v = rs.getInt(c); isNull = v == 0 && rs.wasNull(); break;
                case LONG: v = rs.getLong(c); isNull = v == 0 && rs.wasNull(); break;
                case FLOAT: {
                    final double d = rs.getFloat(c);
                    v = Double.doubleToRawLongBits(d);
                    isNull = d == 0 && rs.wasNull();
                    break;
                }
                case DOUBLE: {
                    final double d = rs.getDouble(c);
                    v = Double.doubleToRawLongBits(d);
                    isNull = d == 0 && rs.wasNull();
                    break;
                }
                case STRING: {
                    String s = rs.getString(c);
                    isNull = s == null;
                    if (s != null) {
                        final int n = s.length();
                        if (inArray) {
                            ensureText(used, n);
                            s.getChars(0, n, text, used);
                        } else {
                            ensureTextBytes(used, n);
                            if (scratch.length < n)
                                scratch = new char[Math.max(2 * scratch.length, n)];
                            s.getChars(0, n, scratch, 0);
                            textView.put(used, scratch, 0, n);
                        }
                        used += n;
                    }
                    break;
                }
                default: throw new IllegalArgumentException("getter kind " + kinds[i]);
            }
            data.putLong(at, v);
            data.putLong(at + 8, ((long) used << 1) | (isNull ? 1 : 0));
        }
        return used;
    }
}
