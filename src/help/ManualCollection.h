#pragma once

#include <QString>
#include <QStringList>

// Builds the help collection over every help file of the manual's
// "generated/" folder with Qt's help generator, and installs help files and
// collection where the help window reads them.
class ManualCollection
{
public:
    ManualCollection(const QString &helpFolder, const QString &collectionGenerator);

    // Writes "manual.qhcp" and runs the generator on it; true on success.
    bool build();
    // Copies every help file and the collection into targetFolder. Each file
    // is written beside its destination and renamed over it, so an installed
    // file is never half-written.
    bool install(const QString &targetFolder);
    QString collectionFile() const;

    // The whole compile command: every language of languages that has a source
    // folder in documentationSourceFolder, then the collection, then the
    // installation into installationFolder. False at the first failure.
    static bool compileManual(const QString &documentationSourceFolder,
                              const QString &installationFolder, const QStringList &languages);

private:
    QStringList helpFiles() const;

    QString m_helpFolder;
    QString m_collectionGenerator;
};
