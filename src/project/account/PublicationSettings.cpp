/*
 * Stores a publication account as XML, works out how its host is reached and fills the account's
 * data into text patterns. Both accessKind() and expand() look the host code up in a catalogue,
 * the caller's or the program's own, and treat a custom or empty code as needing no entry there.
 * Reading also moves database data from the older custom fields into the SQL settings.
 */
#include "project/account/PublicationSettings.h"

#include "core/xml/XmlRangedFields.h"
#include "model/sync/StampText.h"
#include "project/hosting/HostConfig.h"

#include <QDebug>
#include <QRegularExpression>
#include <QUrl>

namespace {

const HostConfig &catalogueOrDefault(const HostConfig *catalogue)
{
    return catalogue ? *catalogue : HostConfig::instance();
}

} // namespace

void PublicationSettings::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("dynamic_page_id_modification"), m_dynamicPageStamp);
    mapString(ctx, QStringLiteral("host_code"), m_hostCode);
    mapString(ctx, QStringLiteral("extended_site_path"), m_extendedSitePath);
    // Every site becomes an entry of the publication profile.
    mapInt(ctx, QStringLiteral("nb_sites"), m_siteCount, 0, maxSiteCount);
    mapBool(ctx, QStringLiteral("enabled_multisite"), m_multisite);
    XmlRanged::mapChoice(ctx, QStringLiteral("type_publication"), m_publicationType, 0, 2, 0);
    mapString(ctx, QStringLiteral("local_path"), m_localPath);
    mapObject(ctx, QStringLiteral("ftp_settings"), m_ftp);
    mapString(ctx, QStringLiteral("internet_adress"), m_internetAddress);
    mapObject(ctx, QStringLiteral("sql_settings"), m_sql);
    mapBool(ctx, QStringLiteral("use_custom_mail_function"), m_useCustomMail);
    mapString(ctx, QStringLiteral("custom_mail_function"), m_customMail);
    mapString(ctx, QStringLiteral("encoding_mail"), m_mailEncoding);
    // Runs after the host code and SQL settings are mapped: the first decides what the old fields
    // mean, and the second would otherwise overwrite the values taken from them. Writing never
    // produces the old map.
    if (ctx.isReading()) {
        // Older files kept the database data in a map of custom fields.
        QMap<QString, QString> legacy;
        mapStringMap(ctx, QStringLiteral("custom_fields_values"), legacy);
        if (!legacy.isEmpty())
            takeLegacySqlFields(legacy);
    }
}

void PublicationSettings::takeLegacySqlFields(const QMap<QString, QString> &values)
{
    auto take = [&values](int digit, auto setter) {
        const QString value = values.value(QStringLiteral("custom_sql_%1").arg(digit));
        // An absent or empty field leaves the value already read from the SQL settings.
        if (!value.isEmpty())
            setter(value);
    };
    // For this host code, field 0 is the database name; for the others it is the server, followed
    // by login, password and database in fields 1 to 3.
    if (m_hostCode == QLatin1String("wanadoo")) {
        take(0, [this](const QString &v) { m_sql.setDatabase(v); });
        return;
    }
    take(0, [this](const QString &v) { m_sql.setHost(v); });
    take(1, [this](const QString &v) { m_sql.setLogin(v); });
    take(2, [this](const QString &v) { m_sql.setPassword(v); });
    take(3, [this](const QString &v) { m_sql.setDatabase(v); });
}

void PublicationSettings::renewDynamicPageStamp()
{
    // Static, so the owner id is taken once, at the first renewal, and shared by all accounts of
    // the running program.
    static const quint32 owner = StampText::nextOwnerId();
    m_dynamicPageStamp = StampText::newStamp(owner);
}

int PublicationSettings::hostAccessKind(const QString &code, const HostConfig *catalogue)
{
    HostDefinition host;
    if (!catalogueOrDefault(catalogue).findHost(code, &host))
        return -1;
    // The server's scheme is tested before the code, so an FTP server gives 2 whatever the host is
    // called.
    if (QUrl(host.publicationServer()).scheme().toLower() == QLatin1String("ftp"))
        return 2;
    if (code == QLatin1String("apple_dot_mac"))
        return 1;
    return 0;
}

int PublicationSettings::accessKind(const HostConfig *catalogue) const
{
    const int kind = hostAccessKind(m_hostCode, catalogue);
    // A custom or empty code missing from the catalogue counts as FTP; a predefined host that is
    // missing stays -1.
    if (kind == -1 && !hasPredefinedHost())
        return 2;
    return kind;
}

QString PublicationSettings::shortLogin(const QString &login)
{
    const qsizetype at = login.lastIndexOf(QLatin1Char('@'));
    // The last "@" counts: "a@b@c" gives "a@b", while "@b" and a login without "@" come back
    // whole.
    return at > 0 ? login.left(at) : login;
}

QString PublicationSettings::expand(const QString &pattern, const HostConfig *catalogue) const
{
    if (hasPredefinedHost() && !catalogueOrDefault(catalogue).findHost(m_hostCode))
        return QString();

    const QString login = m_ftp.login();
    QString dotted = login;
    dotted.replace(QLatin1Char('@'), QLatin1Char('.'));
    const QMap<QString, QString> values{
        {QStringLiteral("($login)"), login},
        {QStringLiteral("($custom_path)"), m_internetAddress},
        {QStringLiteral("($password)"), m_ftp.password()},
        {QStringLiteral("($login_replacing_arroba_by_dot)"), dotted},
        {QStringLiteral("($sql_host)"), m_sql.host()},
        {QStringLiteral("($sql_database)"), m_sql.database()},
        {QStringLiteral("($sql_login)"), m_sql.login()},
        {QStringLiteral("($sql_password)"), m_sql.password()},
        {QStringLiteral("($short_login)"), shortLogin(login)},
    };

    // Matches lower-case letters and underscores only; a name with digits or capitals stays
    // ordinary text.
    static const QRegularExpression placeholder(QStringLiteral("\\(\\$[a-z_]+\\)"));
    QString result;
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const auto found = values.constFind(match.captured());
        // An unknown placeholder leaves "from" where it is, so its text is copied with the next
        // piece. With login "joe", "a($login)b($foo)c" first yields "ajoe" with "from" at 9, and
        // the tail then adds "b($foo)c".
        if (found == values.cend())
            continue;
        result += QStringView(pattern).mid(from, match.capturedStart() - from);
        result += found.value();
        from = match.capturedEnd();
    }
    result += QStringView(pattern).mid(from);
    return result;
}
