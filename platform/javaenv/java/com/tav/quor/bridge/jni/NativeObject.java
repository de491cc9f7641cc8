package com.tav.quor.bridge.jni;

import java.lang.ref.Cleaner;

/** A component object of the native side, seen from Java as one of its interface types. Its
 *  members are called by name; the native reference is released when the object is collected. */
public final class NativeObject {
    private static final Cleaner CLEANER = Cleaner.create();

    private final long handle;
    private final String typeName;

    NativeObject(long handle, String typeName) {
        this.handle = handle;
        this.typeName = typeName;
        CLEANER.register(this, new Release(handle));
    }

    public String getTypeName() {
        return typeName;
    }

    /** Calls the member (a method, or an attribute read as "getName" and written as "setName"). */
    public Object invoke(String member, Object... args) {
        return call(handle, typeName, member, args == null ? new Object[0] : args);
    }

    /** The same object as another interface type, or null when it does not offer it. */
    public NativeObject queryInterface(String type) {
        return (NativeObject) query(handle, type);
    }

    @Override
    public boolean equals(Object other) {
        return other instanceof NativeObject && same(handle, ((NativeObject) other).handle);
    }

    @Override
    public int hashCode() {
        return 0; // identity is the native object's, which Java cannot hash
    }

    private static final class Release implements Runnable {
        private final long handle;

        Release(long handle) {
            this.handle = handle;
        }

        @Override
        public void run() {
            release(handle);
        }
    }

    private static native Object call(long handle, String typeName, String member, Object[] args);

    private static native Object query(long handle, String typeName);

    private static native boolean same(long first, long second);

    private static native void release(long handle);
}
