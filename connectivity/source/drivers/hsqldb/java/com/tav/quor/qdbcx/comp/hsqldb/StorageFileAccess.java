package com.tav.quor.qdbcx.comp.hsqldb;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/** The engine's file operations on the elements of a registered document storage. */
public final class StorageFileAccess implements org.hsqldb.lib.FileAccess {
    static {
        NativeLibraries.load();
    }

    private final String key;

    public StorageFileAccess(Object key) {
        this.key = (String) key;
    }

    public InputStream openInputStreamElement(String name) throws IOException {
        return new StorageNativeInputStream(key, name, ELEMENT_READ);
    }

    public OutputStream openOutputStreamElement(String name) throws IOException {
        return new StorageNativeOutputStream(name, key, ELEMENT_WRITE | ELEMENT_TRUNCATE);
    }

    public boolean isStreamElement(String name) {
        return isStreamElement(key, name);
    }

    public void createParentDirs(String name) {
        // Elements have no folders.
    }

    public void removeElement(String name) {
        try {
            removeElement(key, name);
        } catch (IOException e) {
            // The interface gives no way to report it; the engine checks for the file again.
        }
    }

    /** Replaces newName, as the engine expects when it puts a new script in place. */
    public void renameElement(String oldName, String newName) {
        try {
            if (isStreamElement(key, oldName) && isStreamElement(key, newName))
                removeElement(key, newName);
            renameElement(key, oldName, newName);
        } catch (IOException e) {
            // As above: the engine finds the file under its old name.
        }
    }

    public FileSync getFileSync(OutputStream os) throws IOException {
        final StorageNativeOutputStream out = (StorageNativeOutputStream) os;
        return new FileSync() {
            public void sync() throws IOException {
                out.sync();
            }
        };
    }

    native void removeElement(String key, String name) throws IOException;
    native void renameElement(String key, String oldName, String newName) throws IOException;
    native boolean isStreamElement(String key, String name);
}
