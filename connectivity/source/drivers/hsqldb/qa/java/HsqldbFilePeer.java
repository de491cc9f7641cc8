// Stock HSQLDB 1.8 on files of its own: writes databases for our driver to read and reads what
// our driver wrote, with no storage of ours in between.

import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.ResultSet;
import java.sql.Statement;

public final class HsqldbFilePeer {
    private HsqldbFilePeer() {}

    private static Connection open(String location) throws Exception {
        Class.forName("org.hsqldb.jdbcDriver");
        return DriverManager.getConnection("jdbc:hsqldb:file:" + location, "sa", "");
    }

    /** The rows of a query, one line each, values by getString separated by "|", NULL for null.
        The database is shut down afterwards, so its files are complete and closed. */
    public static String rows(String location, String sql) throws Exception {
        try (Connection c = open(location); Statement s = c.createStatement()) {
            StringBuilder out = new StringBuilder();
            try (ResultSet r = s.executeQuery(sql)) {
                int n = r.getMetaData().getColumnCount();
                while (r.next()) {
                    for (int i = 1; i <= n; ++i) {
                        String v = r.getString(i);
                        out.append(i > 1 ? "|" : "").append(r.wasNull() ? "NULL" : v);
                    }
                    out.append('\n');
                }
            }
            s.execute("SHUTDOWN");
            return out.toString();
        }
    }

    /** Runs statements separated by ";\n", then shuts the database down. */
    public static String run(String location, String sql) throws Exception {
        try (Connection c = open(location); Statement s = c.createStatement()) {
            for (String one : sql.split(";\n"))
                s.execute(one);
            s.execute("SHUTDOWN");
        }
        return "ok";
    }
}
