package org.example.helper;

import com.tav.quor.comp.helper.Bootstrap;
import com.tav.quor.comp.helper.RegistryServiceFactory;
import com.tav.quor.comp.helper.SharedLibraryLoader;

/** Calls each native of the Java helper classes and gives back what each answered. */
public final class HelperCalls {
    private HelperCalls() {}

    public static String[] run() {
        ClassLoader loader = HelperCalls.class.getClassLoader();
        return new String[] {
            String.valueOf(SharedLibraryLoader.component_writeInfo("libthing.so", "manager", "key", loader)),
            String.valueOf(SharedLibraryLoader.component_writeInfo("", null, null, null)),
            (String) SharedLibraryLoader.component_getFactory("libthing.so", "org.example.Thing",
                                                             "manager", "key", null),
            (String) RegistryServiceFactory.createRegistryServiceFactory("write.rdb", null, true, null),
            (String) Bootstrap.cppohelper_bootstrap("office.ini", new String[] {"A=1", "B=2"}, null),
        };
    }
}
