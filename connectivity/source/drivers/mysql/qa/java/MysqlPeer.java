// A plain JDBC client of MariaDB Connector/J: what a query gives, read by Java alone.

import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.ResultSet;
import java.sql.ResultSetMetaData;
import java.sql.Statement;

public final class MysqlPeer {
    private MysqlPeer() {}

    /** A header line of "label:type:type name" per column, then one line per row of the
        values by getString, "|" between them, NULL for null. */
    public static String dump(String url, String user, String password, String sql)
            throws Exception {
        Class.forName("org.mariadb.jdbc.Driver");
        try (Connection c = DriverManager.getConnection(url, user, password);
             Statement s = c.createStatement(); ResultSet r = s.executeQuery(sql)) {
            ResultSetMetaData m = r.getMetaData();
            StringBuilder out = new StringBuilder();
            for (int i = 1; i <= m.getColumnCount(); ++i)
                out.append(i > 1 ? "|" : "").append(m.getColumnLabel(i)).append(':')
                    .append(m.getColumnType(i)).append(':').append(m.getColumnTypeName(i));
            out.append('\n');
            while (r.next()) {
                for (int i = 1; i <= m.getColumnCount(); ++i) {
                    String v = r.getString(i);
                    out.append(i > 1 ? "|" : "").append(r.wasNull() ? "NULL" : v);
                }
                out.append('\n');
            }
            return out.toString();
        }
    }
}
