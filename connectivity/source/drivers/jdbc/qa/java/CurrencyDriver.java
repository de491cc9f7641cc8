// A driver over H2 whose result set metadata calls DECIMAL and NUMERIC columns currency, as
// some drivers do for money columns (H2 calls none so), and whose table privileges are the rows
// of the table DRIVER_PRIVILEGES, in columns of their own as some drivers answer:
// "jdbc:currency:" and H2's URL rest.

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Proxy;
import java.sql.Connection;
import java.sql.DatabaseMetaData;
import java.sql.Driver;
import java.sql.DriverManager;
import java.sql.DriverPropertyInfo;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.ResultSetMetaData;
import java.sql.SQLException;
import java.sql.SQLFeatureNotSupportedException;
import java.sql.Statement;
import java.sql.Types;
import java.util.Properties;
import java.util.logging.Logger;

public final class CurrencyDriver implements Driver {
    private static final String PREFIX = "jdbc:currency:";
    private static final Class<?>[] WRAPPED = {Connection.class, PreparedStatement.class,
                                               Statement.class, ResultSet.class,
                                               ResultSetMetaData.class, DatabaseMetaData.class};

    @Override public Connection connect(String url, Properties info) throws SQLException {
        if (!acceptsURL(url))
            return null;
        Connection c = DriverManager.getConnection("jdbc:h2:" + url.substring(PREFIX.length()), info);
        return (Connection) wrap(Connection.class, c);
    }

    // The object behind an interface whose results of the wrapped interfaces are wrapped too.
    private static Object wrap(Class<?> type, Object target) {
        return Proxy.newProxyInstance(CurrencyDriver.class.getClassLoader(), new Class<?>[] {type},
            (proxy, method, args) -> {
                if (type == ResultSetMetaData.class && method.getName().equals("isCurrency")) {
                    int t = ((ResultSetMetaData) target).getColumnType((Integer) args[0]);
                    return t == Types.DECIMAL || t == Types.NUMERIC;
                }
                if (type == DatabaseMetaData.class && method.getName().equals("getTablePrivileges")) {
                    // The answer the test put into the table DRIVER_PRIVILEGES, as it is.
                    PreparedStatement s = ((DatabaseMetaData) target).getConnection().prepareStatement(
                        "SELECT * FROM DRIVER_PRIVILEGES WHERE TABLE_NAME LIKE ? ORDER BY PRIVILEGE");
                    s.setString(1, (String) args[2]);
                    return s.executeQuery();
                }
                Object result;
                try {
                    result = method.invoke(target, args);
                } catch (InvocationTargetException e) {
                    throw e.getCause();
                }
                for (Class<?> w : WRAPPED)
                    if (result != null && method.getReturnType() == w)
                        return wrap(w, result);
                return result;
            });
    }

    @Override public boolean acceptsURL(String url) { return url.startsWith(PREFIX); }
    @Override public DriverPropertyInfo[] getPropertyInfo(String url, Properties info) {
        return new DriverPropertyInfo[0];
    }
    @Override public int getMajorVersion() { return 1; }
    @Override public int getMinorVersion() { return 0; }
    @Override public boolean jdbcCompliant() { return false; }
    @Override public Logger getParentLogger() throws SQLFeatureNotSupportedException {
        throw new SQLFeatureNotSupportedException();
    }
}
