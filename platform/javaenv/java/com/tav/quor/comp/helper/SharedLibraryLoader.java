package com.tav.quor.comp.helper;

import com.tav.quor.bridge.jni.NativeLibrary;

/** Registers and activates native component libraries from Java (natives in javahelper). */
public final class SharedLibraryLoader {
    static {
        NativeLibrary.load("javahelper");
    }

    private SharedLibraryLoader() {}

    public static native boolean component_writeInfo(String libraryName, Object serviceManager,
                                                     Object registryKey, ClassLoader loader);

    public static native Object component_getFactory(String libraryName, String implementationName,
                                                     Object serviceManager, Object registryKey,
                                                     ClassLoader loader);
}
