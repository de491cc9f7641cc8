package org.example;

/** The registration class the jar's manifest names. */
public final class Registration {
    private Registration() {}

    public static Object[][] getImplementations() {
        return new Object[][] {
            {JavaNamingService.class, JavaNamingService.IMPLEMENTATION_NAME,
             new String[] {JavaNamingService.SERVICE_NAME}},
        };
    }
}
