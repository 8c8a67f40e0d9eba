#pragma once

#include <QString>
#include <QStringList>

// The program's arguments (without the program name), lower-cased, so that
// start-up code can ask for options without caring about letter case.
class CommandLineArguments : public QStringList
{
public:
    CommandLineArguments() = default;
    // Arguments are taken as Latin-1 text.
    CommandLineArguments(int argc, char **argv);

    // Whether the option (lower-cased) is one of the arguments.
    bool contains(const QString &option) const;
    // The argument right after the first occurrence of the option; a null text
    // when the option is absent or is the last argument.
    QString valueOf(const QString &option) const;
};
