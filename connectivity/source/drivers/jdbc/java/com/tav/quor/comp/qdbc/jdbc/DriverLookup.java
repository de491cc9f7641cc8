// The driver manager asked from Java: it gives only the drivers its caller's class loader sees,
// and a call from native code has no caller.
package com.tav.quor.comp.qdbc.jdbc;

import java.sql.Driver;
import java.sql.DriverManager;
import java.sql.SQLException;

public final class DriverLookup {
    private DriverLookup() {}

    /** The registered driver that takes the URL; SQLException when none does. */
    public static Driver driverFor(String url) throws SQLException {
        return DriverManager.getDriver(url);
    }
}
