package com.tav.quor.qdbcx.comp.hsqldb;

import java.io.IOException;
import java.io.OutputStream;

/** Sequential writing of one element of a registered document storage. */
final class StorageNativeOutputStream extends OutputStream {
    static {
        NativeLibraries.load();
    }

    private final String key;
    private final String name;

    StorageNativeOutputStream(String name, String key, int mode) throws IOException {
        this.key = key;
        this.name = name;
        openStream(name, key, mode);
    }

    native void openStream(String name, String key, int mode) throws IOException;
    native void write(String key, String name, byte[] b, int off, int len) throws IOException;
    native void write(String key, String name, byte[] b) throws IOException;
    native void write(String key, String name, int b) throws IOException;
    native void flush(String key, String name) throws IOException;
    native void close(String key, String name) throws IOException;
    native void sync(String key, String name) throws IOException;

    public void write(byte[] b, int off, int len) throws IOException {
        write(key, name, b, off, len);
    }

    public void write(byte[] b) throws IOException {
        write(key, name, b);
    }

    /** One byte, as OutputStream promises (the native int write puts four). */
    public void write(int b) throws IOException {
        write(key, name, new byte[] {(byte) b}, 0, 1);
    }

    public void flush() throws IOException {
        flush(key, name);
    }

    public void close() throws IOException {
        close(key, name);
    }

    void sync() throws IOException {
        sync(key, name);
    }
}
