package com.tav.quor.comp.helper;

import com.tav.quor.bridge.jni.NativeLibrary;

/** Bootstraps a native component context from Java (javahelper). */
public final class Bootstrap {
    static {
        NativeLibrary.load("javahelper");
    }

    private Bootstrap() {}

    public static native Object cppohelper_bootstrap(String iniFile, String[] bootstrapParameters,
                                                     ClassLoader loader);
}
