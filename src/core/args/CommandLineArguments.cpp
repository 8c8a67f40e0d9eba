/*
 * Builds a lower-cased argument list and searches it with lower-cased options. Values lose their
 * letter case too, so a path read through valueOf() comes back in lower case.
 */
#include "core/args/CommandLineArguments.h"

CommandLineArguments::CommandLineArguments(int argc, char **argv)
{
    for (int i = 1; i < argc && argv; ++i) {
        if (argv[i])
            append(QString::fromLatin1(argv[i]).toLower());
    }
}

bool CommandLineArguments::contains(const QString &option) const
{
    return QStringList::contains(option.toLower());
}

QString CommandLineArguments::valueOf(const QString &option) const
{
    const qsizetype at = indexOf(option.toLower());
    // With "-lang de", "-lang" is at 0 and gives "de".
    if (at < 0 || at + 1 >= size())
        return QString();
    return value(at + 1);
}
