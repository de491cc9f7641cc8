package com.tav.quor.comp.helper;

import com.tav.quor.bridge.jni.NativeLibrary;

/** A service manager over registry files, made natively (javahelper). */
public final class RegistryServiceFactory {
    static {
        NativeLibrary.load("javahelper");
    }

    private RegistryServiceFactory() {}

    public static native Object createRegistryServiceFactory(String writeRegistryFile,
                                                             String readRegistryFile,
                                                             boolean readOnly, ClassLoader loader);
}
