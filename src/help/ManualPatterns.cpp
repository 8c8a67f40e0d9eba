/*
 * Holds the regular expressions that recognise the manual's markup and the two text skeletons its
 * output is filled into. Each pattern is a local static, built on the first call and shared by
 * reference afterwards, so callers must not expect a copy of their own. The templates are returned
 * by value, and a caller may replace the "$$" marks in its copy freely.
 */
#include "help/ManualPatterns.h"

namespace ManualPatterns {

namespace {

// The markup runs across line breaks, so "." takes every character; "\w" knows
// accented letters.
constexpr auto shortest = QRegularExpression::InvertedGreedinessOption
    | QRegularExpression::DotMatchesEverythingOption
    | QRegularExpression::UseUnicodePropertiesOption;

} // namespace

const QRegularExpression &rubrique()
{
    static const QRegularExpression re(QStringLiteral("<rubrique.*</rubrique>"), shortest);
    return re;
}

const QRegularExpression &keyword()
{
    // "[^>]+" keeps the match inside one tag, so an attribute value containing ">" prevents a
    // match.
    static const QRegularExpression re(QStringLiteral("<keyword[^>]+/>"), shortest);
    return re;
}

const QRegularExpression &image()
{
    // After the closing quote "[^>]+" must take at least one character, hence the blank before
    // "/>": '<image alias="F" />' captures "F".
    static const QRegularExpression re(QStringLiteral("<image alias=\"(.*)\"[^>]+/>"), shortest);
    return re;
}

const QRegularExpression &link()
{
    // The text may be empty: a link without text must not run on into the next link.
    static const QRegularExpression re(QStringLiteral("<link alias=\"([^\"]+)\">(.*)</link>"),
                                       shortest);
    return re;
}

const QRegularExpression &comment()
{
    // Without "shortest" on purpose: inverted greediness would end "[^\n]+" after one character,
    // and "@@abc" would capture "a" instead of "abc".
    static const QRegularExpression re(QStringLiteral("(@@([^\\n]+))"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// "$$title" stands here twice, in the head and in the visible heading, so a replacement has to
// cover both places.
QString pageTemplate()
{
    return QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
        "<html>\n"
        "\t<head>\n"
        "\t\t<meta content=\"text/html; charset=$$charset\" http-equiv=\"content-type\">\n"
        "\t\t<title>$$title</title>\n"
        "\t</head>\n"
        "\t<body>\n"
        "\t<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">\n"
        "\t\t<tr height=\"30\" background=\"header.png\">\n"
        "\t\t\t<td><h2>$$title</h2></td>\n"
        "\t\t\t<td width=\"30\"><img src=\"headerright.png\" width=\"30\" height=\"30\"></td>\n"
        "\t\t</tr>\n"
        "\t</table>\n"
        "\t<table border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" width=\"98%\">\n"
        "\t\t<tr>\n"
        "\t\t\t<td><br /><br />$$body</td>\n"
        "\t\t</tr>\n"
        "\t</table>\n"
        "\t</body>\n"
        "</html>");
}

QString collectionTemplate()
{
    // "$$FILES" is followed directly by the closing tag's indentation, so the inserted lines bring
    // their own tabs and final line break.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                          "<QHelpCollectionProject version=\"1.0\">\n"
                          "\t<docFiles>\n"
                          "\t\t<register>\n"
                          "$$FILES\t\t</register>\n"
                          "\t</docFiles>\n"
                          "</QHelpCollectionProject>\n");
}

} // namespace ManualPatterns
