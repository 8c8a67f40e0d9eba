#pragma once

#include <QString>

// Application-wide settings.
class ApplicationSettings
{
public:
    // The name of a site's folder of user files.
    static QString dataFilesFolderName();
};
