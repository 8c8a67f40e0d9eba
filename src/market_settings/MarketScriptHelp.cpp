/*
 * Assembles the help texts as plain strings from the links given. Both builders share one plan:
 * title, optional lines for the attached files, then the common PHP variables. They differ in the
 * file lines: the bank script includes each path, while the payment form chooses a line by file
 * suffix.
 */
#include "market_settings/MarketScriptHelp.h"

#include "project/settings/ApplicationSettings.h"

namespace {

const QString helpStars = QStringLiteral("*************************************\n");

// The lines are meant to be pasted into PHP or HTML strings.
QString quotedPath(const QString &path)
{
    QString text = path;
    // Backslashes must be doubled before quotes are escaped. For a"b this gives a\"b; in the other
    // order the backslash added for the quote would be doubled too, and the quote would end the
    // string early.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return text;
}

QString commonVariables()
{
    return QStringLiteral("PHP VARIABLES:\n\n"
                          "$pv_market_total_price;\n$pv_market_currency;\n$pv_market_id_order;\n\n"
                          "$pv_market_lang;\n$pv_market_email_notification;\n$pv_market_email_buyer;\n\n");
}

} // namespace

QStringList MarketScriptHelp::attachmentPaths(const QList<HyperLink> &links)
{
    QStringList paths;
    for (const HyperLink &link : links) {
        // An undefined link has no target to name, so it adds no path, and a list of such links
        // counts as empty for the callers.
        if (link.isDefined())
            paths.append(ApplicationSettings::dataFilesFolderName() + QLatin1Char('/') + link.url());
    }
    return paths;
}

QString MarketScriptHelp::bankScriptHelp(const QList<HyperLink> &links)
{
    QString help = QStringLiteral("PAVOLINE PHP SCRIPT HELP\n") + helpStars;
    const QStringList paths = attachmentPaths(links);
    // Without paths the heading and its closing row of stars are left out too.
    if (!paths.isEmpty()) {
        help += QStringLiteral("You can include this file(s) in your payment script : \n\n");
        for (const QString &path : paths)
            help += QStringLiteral("include(\"") + quotedPath(path) + QStringLiteral("\");\n");
        help += QLatin1Char('\n') + helpStars;
    }
    help += commonVariables();
    help += QStringLiteral("Following php variables match payment form information\n\n"
                           "$pv_market_first_name;\n$pv_market_last_name;\n$pv_market_company;\n"
                           "$pv_market_address1;\n$pv_market_address2;\n$pv_market_city;\n$pv_market_zip;\n"
                           "$pv_market_state;\n$pv_market_country;\n$pv_market_fiscal_code;\n$pv_market_tva\n"
                           "$pv_market_phone;\n$pv_market_fax;\n");
    return help;
}

QString MarketScriptHelp::paymentFormHelp(const QList<HyperLink> &links, const QStringList &imageFormats)
{
    QString help = QStringLiteral("PAVOLINE PHP SCRIPT HELP\n") + helpStars;
    const QStringList paths = attachmentPaths(links);
    if (!paths.isEmpty()) {
        help += QStringLiteral("You can use this resource(s) in your form code : \n\n");
        for (const QString &path : paths) {
            // The folder is cut off first, so a dot in it cannot pass for the start of a suffix.
            // "tamsorel_files/Logo.PNG" gives the name "Logo.PNG" and the suffix "png", which
            // matches the lower-case entries of imageFormats. A name without a dot gives an empty
            // suffix.
            const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
            const int dot = name.lastIndexOf(QLatin1Char('.'));
            const QString suffix = dot < 0 ? QString() : name.mid(dot + 1).toLower();
            // PHP files become include lines and readable images become IMG tags; a file of
            // another kind, or without a suffix, gets no line.
            if (suffix == QLatin1String("php"))
                help += QStringLiteral("include(\"") + quotedPath(path) + QStringLiteral("\");\n");
            else if (!suffix.isEmpty() && imageFormats.contains(suffix))
                help += QStringLiteral("<IMG SRC=\"") + quotedPath(path)
                        + QStringLiteral("\" width='100px' height='100px'>\n");
        }
        help += QLatin1Char('\n') + helpStars;
    }
    help += commonVariables();
    return help;
}
