package com.tav.quor.qdbcx.comp.hsqldb;

import java.io.EOFException;
import java.io.IOException;

/** The engine's random access file, kept as an element of the document storage. */
public final class StorageAccess implements org.hsqldb.lib.Storage {
    // Element open modes of the storage.
    private static final int READ = 1;
    private static final int SEEKABLE = 2;
    private static final int WRITE = 4;

    private final NativeStorageAccess access;
    private final boolean readOnly;

    public StorageAccess(String name, Boolean readonly, Object key) throws IOException {
        readOnly = readonly.booleanValue();
        access = new NativeStorageAccess(name, (String) key, readOnly ? READ | SEEKABLE
                                                                      : READ | SEEKABLE | WRITE);
    }

    public long length() throws IOException {
        return access.length(access.name(), access.key());
    }

    public void seek(long position) throws IOException {
        access.seek(access.name(), access.key(), position);
    }

    public long getFilePointer() throws IOException {
        return access.getFilePointer(access.name(), access.key());
    }

    public int read() throws IOException {
        return access.read(access.name(), access.key());
    }

    /** Reads exactly len bytes, as RandomAccessFile.readFully. */
    public void read(byte[] b, int off, int len) throws IOException {
        while (len > 0) {
            int n = access.read(access.name(), access.key(), b, off, len);
            if (n <= 0)
                throw new EOFException();
            off += n;
            len -= n;
        }
    }

    public void write(byte[] b, int off, int len) throws IOException {
        access.write(access.name(), access.key(), b, off, len);
    }

    public int readInt() throws IOException {
        return access.readInt(access.name(), access.key());
    }

    public void writeInt(int v) throws IOException {
        access.writeInt(access.name(), access.key(), v);
    }

    public long readLong() throws IOException {
        long high = readInt();
        long low = readInt();
        return (high << 32) | (low & 0xffffffffL);
    }

    public void writeLong(long v) throws IOException {
        writeInt((int) (v >>> 32));
        writeInt((int) v);
    }

    public void close() throws IOException {
        access.close(access.name(), access.key());
    }

    public boolean isReadOnly() {
        return readOnly;
    }

    public boolean wasNio() {
        return false;
    }
}
