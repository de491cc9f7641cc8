package com.tav.quor.qdbcx.comp.hsqldb;

/** Loads the natives of the storage classes once: from the path the driver names in the system
    property "com.tav.quor.hsqldb.nativelib", else by library name from java.library.path. */
final class NativeLibraries {
    private static boolean loaded;

    private NativeLibraries() {}

    static synchronized void load() {
        if (loaded)
            return;
        String path = System.getProperty("com.tav.quor.hsqldb.nativelib");
        if (path != null && !path.isEmpty())
            System.load(path);
        else
            System.loadLibrary("hsqlnative");
        loaded = true;
    }
}
