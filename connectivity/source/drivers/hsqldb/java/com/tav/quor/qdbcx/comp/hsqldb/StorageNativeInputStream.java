package com.tav.quor.qdbcx.comp.hsqldb;

import java.io.IOException;
import java.io.InputStream;

/** Sequential reading of one element of a registered document storage. */
final class StorageNativeInputStream extends InputStream {
    static {
        NativeLibraries.load();
    }

    private final String key;
    private final String name;

    StorageNativeInputStream(String key, String name, int mode) throws IOException {
        this.key = key;
        this.name = name;
        openStream(key, name, mode);
    }

    native void openStream(String key, String name, int mode) throws IOException;
    native int read(String key, String name) throws IOException;
    native int read(String key, String name, byte[] b) throws IOException;
    native int read(String key, String name, byte[] b, int off, int len) throws IOException;
    native long skip(String key, String name, long n) throws IOException;
    native int available(String key, String name) throws IOException;
    native void close(String key, String name) throws IOException;

    public int read() throws IOException {
        return read(key, name);
    }

    public int read(byte[] b) throws IOException {
        return read(key, name, b);
    }

    public int read(byte[] b, int off, int len) throws IOException {
        return read(key, name, b, off, len);
    }

    public long skip(long n) throws IOException {
        return skip(key, name, n);
    }

    public int available() throws IOException {
        return available(key, name);
    }

    public void close() throws IOException {
        close(key, name);
    }
}
