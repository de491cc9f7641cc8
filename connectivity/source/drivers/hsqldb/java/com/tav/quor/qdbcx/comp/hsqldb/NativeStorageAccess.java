package com.tav.quor.qdbcx.comp.hsqldb;

/** Random access to one element of a registered document storage. */
final class NativeStorageAccess {
    static {
        NativeLibraries.load();
    }

    private final String name;
    private final String key;

    NativeStorageAccess(String name, String key, int mode) throws java.io.IOException {
        this.name = name;
        this.key = key;
        openStream(name, key, mode);
    }

    String name() { return name; }
    String key() { return key; }

    native void openStream(String name, String key, int mode) throws java.io.IOException;
    native void close(String name, String key) throws java.io.IOException;
    native long getFilePointer(String name, String key) throws java.io.IOException;
    native long length(String name, String key) throws java.io.IOException;
    native int read(String name, String key) throws java.io.IOException;
    native int read(String name, String key, byte[] b, int off, int len) throws java.io.IOException;
    native void seek(String name, String key, long position) throws java.io.IOException;
    native void write(String name, String key, byte[] b, int off, int len) throws java.io.IOException;
    native void writeInt(String name, String key, int v) throws java.io.IOException;
    native int readInt(String name, String key) throws java.io.IOException;
}
