#pragma once

#include <QString>

class ApplicationSettings;

// Where the help lives, read afresh by every help entry point: the folder the
// compiled manual is installed into, the folder of the manual's sources and
// tools, the installed collection and the interface language. All four stay
// empty while no application settings are registered, which the entry points
// take as "no help available".
struct HelpSettings
{
    HelpSettings();

    QString installationFolder;
    QString documentationSourceFolder;
    QString collectionFile;
    QString language;

    bool isMissing() const;

    // The settings the record is read from; registered at start-up. Null (the
    // state before registration) leaves every record empty.
    static void setApplicationSettings(const ApplicationSettings *settings);
    static const ApplicationSettings *applicationSettings();
};
