#pragma once

// A private home for dialog tests: HOME, the per-user settings store and the
// Documents folder point into a temporary folder before the application
// object exists, so profiles, "settings.xml" and "custom_data_folder" are the
// test's own.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace DialogTestHome {

inline QTemporaryDir &home()
{
    static QTemporaryDir dir;
    return dir;
}

inline QString documents()
{
    return home().path() + QStringLiteral("/Documents/");
}

template<typename Test>
int run(int argc, char **argv)
{
    QTemporaryDir &dir = home();
    qputenv("HOME", dir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", (dir.path() + "/Documents").toLocal8Bit());
    QDir().mkpath(dir.path() + "/Documents");
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("PavolineTest");
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace DialogTestHome
