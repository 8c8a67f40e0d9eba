// The help entry points on a real two-language collection: filter choice by
// interface language, the shared window's life, modal topic windows through
// the modal seam, missing settings, and the help service the windows call.
#include "ManualFixture.h"
#include "ScriptedAnswerer.h"
#include "core/installation/InstallationData.h"
#include "help/HelpSettings.h"
#include "help/HelpWindow.h"
#include "help/ManualCollection.h"
#include "help/TamsorelHelp.h"
#include "project/settings/ApplicationSettings.h"
#include "widgets/help/HelpService.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QTemporaryDir>
#include <QtTest>

// Exercises the help entry points against a manual that is compiled once, in English and French,
// into a temporary data folder. Before each test init() registers the help service and sets the
// interface language to German; afterwards cleanup() removes the shared window and the service, so
// window state does not carry over. Tests act through TamsorelHelp or the Help service, then look
// at the single shared HelpWindow and at the dialogs recorded by a ScriptedAnswerer. Several tests
// clear the settings pointer and leave it so, relying on the next init() for usable settings.
class TestTamsorelHelp : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Pavoline"));
        // The paths expected in settingsRecord() hang on this root: its doc/ sub-folder is also
        // where the manual is compiled below, so the windows find the collection there.
        InstallationData::setDataRoot(m_dir.path() + "/datas/");
        const QString sources = m_dir.path() + "/dochelpx/";
        QVERIFY(ManualFixture::copyTo(sources));
        QVERIFY(ManualCollection::compileManual(sources, m_dir.path() + "/datas/doc/", {"en", "fr"}));
    }

    void init()
    {
        TamsorelHelp::registerService();
        // German has no compiled manual, which is what makes the windows below fall back to the
        // "pavoline en" filter.
        ApplicationSettings::instance().setApplicationLanguage("de");
    }

    void cleanup()
    {
        // Qt Test runs cleanup() even after a failed check has left a test early, so a window is
        // not passed on to the next test.
        TamsorelHelp::destroyHelpWindow();
        TamsorelHelp::unregisterService();
    }

    void settingsRecord()
    {
        const HelpSettings settings;
        QCOMPARE(settings.installationFolder, m_dir.path() + "/datas/doc/");
        QCOMPARE(settings.collectionFile, m_dir.path() + "/datas/doc/manual.qhc");
        QVERIFY(settings.documentationSourceFolder.endsWith("/dochelpx/"));
        QCOMPARE(settings.language, QString("de"));
        HelpSettings::setApplicationSettings(nullptr);
        QVERIFY(HelpSettings().isMissing());
    }

    void languageFilter()
    {
        // The filter is the application name from initTestCase() in lower case, a blank and the
        // language code.
        QCOMPARE(TamsorelHelp::languageFilter("fr"), QString("pavoline fr"));
    }

    void unknownLanguageFallsBackToEnglish()
    {
        TamsorelHelp::showHelpWindow();
        QVERIFY(HelpWindow::hasInstance());
        HelpWindow *window = HelpWindow::instance(QString(), nullptr);
        QVERIFY(window->isVisible());
        QCOMPARE(window->currentFilter(), QString("pavoline en"));
        QCOMPARE(TamsorelHelp::currentLanguage(), QString("en"));
        // Qt::Tool is made of several bits, and testFlag() asks for all of them, so a plain window
        // or dialog does not pass.
        QVERIFY(window->windowFlags().testFlag(Qt::Tool));

        TamsorelHelp::setLanguage("fr");
        QCOMPARE(TamsorelHelp::currentLanguage(), QString("fr"));
    }

    void secondShowReadsNoSettings()
    {
        ScriptedAnswerer answers;
        TamsorelHelp::showHelpWindow();
        HelpWindow *window = HelpWindow::instance(QString(), nullptr);
        TamsorelHelp::closeHelpWindow();
        QVERIFY(!window->isVisible());
        QVERIFY(HelpWindow::hasInstance());

        // Settings gone and the language changed: the existing window is only shown again.
        ApplicationSettings::instance().setApplicationLanguage("fr");
        // Either change would show if the settings were read again: a French filter, or a message
        // recorded in answers.
        HelpSettings::setApplicationSettings(nullptr);
        TamsorelHelp::showHelpWindow();
        QCOMPARE(HelpWindow::instance(QString(), nullptr), window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->currentFilter(), QString("pavoline en"));
        QVERIFY(answers.asked().isEmpty());

        TamsorelHelp::destroyHelpWindow();
        QVERIFY(!HelpWindow::hasInstance());
        QCOMPARE(TamsorelHelp::currentLanguage(), QString());
        QVERIFY(!TamsorelHelp::showMinimalTopic("install"));
    }

    void withoutWindowNothingHappens()
    {
        // None of these calls may create the window as a side effect.
        TamsorelHelp::setLanguage("fr");
        TamsorelHelp::closeHelpWindow();
        TamsorelHelp::destroyHelpWindow();
        QVERIFY(!HelpWindow::hasInstance());
    }

    void topicRunsModallyThroughTheSeam()
    {
        TamsorelHelp::showHelpWindow();
        HelpWindow *shared = HelpWindow::instance(QString(), nullptr);
        ScriptedAnswerer answers;
        QUrl pending;
        QString filter;
        bool modalFlags = false;
        // The topic window is gone once showTopic() returns, so its state is copied out while the
        // modal call is being answered. The comparison with shared keeps the shared window from
        // being taken for it.
        answers.push([&](const ModalQuestion &q) {
            auto *window = qobject_cast<HelpWindow *>(q.dialog);
            if (q.kind == ModalQuestion::Dialog && window && window != shared) {
                pending = window->pendingUrl();
                filter = window->currentFilter();
                modalFlags = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            }
            ModalAnswer a;
            a.code = QDialog::Rejected;
            return a;
        });
        // The dialog is answered with Rejected, yet the result is true: it tells that the topic
        // was shown, not how the window was closed.
        QVERIFY(TamsorelHelp::showTopic("general#hosting"));
        QCOMPARE(answers.asked().size(), 1);
        QCOMPARE(answers.asked().first().id, QString("TamsorelHelp"));
        QCOMPARE(pending, QUrl("general.html#hosting"));
        QCOMPARE(filter, QString("pavoline en"));
        QVERIFY(modalFlags);
        // The shared window is untouched, and the topic window is gone.
        QCOMPARE(HelpWindow::instance(QString(), nullptr), shared);
        QVERIFY(shared->pendingUrl().isEmpty());
        const QList<QWidget *> windows = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](QWidget *w) { return qobject_cast<HelpWindow *>(w) != nullptr; }),
                 1);
    }

    void missingSettingsShowTheMessage()
    {
        HelpSettings::setApplicationSettings(nullptr);
        ScriptedAnswerer answers;
        answers.pushCode(QDialogButtonBox::Ok);
        QVERIFY(!TamsorelHelp::showTopic("ebusiness"));
        QCOMPARE(answers.asked().size(), 1);
        const ModalQuestion &q = answers.asked().first();
        QCOMPARE(q.id, QString("StylizedMessageBox"));
        QCOMPARE(q.text, QString("Can't get application settings"));
        QCOMPARE(q.informativeText, QString("The help system will not be available."));
        QCOMPARE(q.buttons, int(QDialogButtonBox::Ok));

        // showHelpWindow() raises its own message, so it needs a second answer; the count then
        // goes from 1 to 2.
        answers.pushCode(QDialogButtonBox::Ok);
        TamsorelHelp::showHelpWindow();
        QVERIFY(!HelpWindow::hasInstance());
        QCOMPARE(answers.asked().size(), 2);
    }

    void helpServiceRoutesToTamsorelHelp()
    {
        QVERIFY(Help::available());
        Help::showHelpWindow();
        QVERIFY(HelpWindow::hasInstance());
        Help::setLanguage("fr");
        QCOMPARE(TamsorelHelp::currentLanguage(), QString("fr"));
        Help::destroyHelpWindow();
        QVERIFY(!HelpWindow::hasInstance());

        // cleanup() unregisters once more after this test, so a second call has to be harmless.
        TamsorelHelp::unregisterService();
        QVERIFY(!Help::available());
        QVERIFY(!Help::showTopic("ebusiness"));
        Help::showHelpWindow();
        QVERIFY(!HelpWindow::hasInstance());
    }
};

QTEST_MAIN(TestTamsorelHelp)
#include "test_tamsorelhelp.moc"
