/*
 * Checks two shared services from outside: how InstallationData turns relative names into
 * installed paths, and how ModalSeam routes a question to whoever may answer it. The modal tests
 * build a ScriptedAnswerer on the stack, ask through the seam, then compare both the returned code
 * and what the answerer recorded. Data root and window answerer are process-wide settings, so a
 * test that changes one puts it back before the next test runs.
 */
#include "core/installation/InstallationData.h"
#include "core/modal/ModalSeam.h"
#include "ScriptedAnswerer.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QtConcurrent>
#include <QtTest>

class TestFoundation : public QObject
{
    Q_OBJECT
private slots:
    void dataPathsResolveBesideTheProgram_data();
    void dataPathsResolveBesideTheProgram();
    void builtCatalogueIsInstalled();
    void scriptedAnswersAreTakenInOrder();
    void unscriptedQuestionIsCancelledNotShown();
    void dialogRunsThroughTheSeam();
    void questionFromWorkerThreadIsNeverShown();
    void realWindowsOnlyThroughTheInstalledAnswerer();
};

void TestFoundation::dataPathsResolveBesideTheProgram_data()
{
    // Names under "datas" go to the data root, other relative names to the program's folder, and
    // an absolute path comes back unchanged. The bare "datas" gains a closing slash, so callers
    // can append a file name to it.
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected");
    QTest::newRow("datas file") << "datas/languages/app_en.qm" << "/inst/datas/languages/app_en.qm";
    QTest::newRow("datas root") << "datas" << "/inst/datas/";
    QTest::newRow("program file") << "custom_settings.xml"
                                  << InstallationData::programFolder() + "custom_settings.xml";
    QTest::newRow("absolute") << "/etc/x.xml" << "/etc/x.xml";
}

void TestFoundation::dataPathsResolveBesideTheProgram()
{
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    InstallationData::setDataRoot("/inst/datas");
    QCOMPARE(InstallationData::path(relative), expected);
    // The null string drops the made-up root; builtCatalogueIsInstalled runs later in the same
    // process and needs the built one.
    InstallationData::setDataRoot(QString());
}

void TestFoundation::builtCatalogueIsInstalled()
{
    // The build compiles the English interface catalogue into the data root.
    QVERIFY(QFile::exists(InstallationData::path("datas/languages/app_en.qm")));
}

void TestFoundation::scriptedAnswersAreTakenInOrder()
{
    ScriptedAnswerer answers;
    // The scripted No differs from the Yes given as default below, so a seam that ignored the
    // script would be noticed.
    answers.pushCode(QMessageBox::No);
    answers.pushFiles({"/tmp/a.xml"});
    QCOMPARE(ModalSeam::message(nullptr, ModalQuestion::Question, "t", "Delete?",
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, "ctx"),
             int(QMessageBox::No));
    QCOMPARE(ModalSeam::openFileName(nullptr, "Open", "/tmp", "*.xml"), QString("/tmp/a.xml"));
    QCOMPARE(answers.asked().size(), 2);
    QCOMPARE(answers.asked().at(0).text, QString("Delete?"));
    QCOMPARE(answers.asked().at(0).id, QString("ctx"));
    QCOMPARE(answers.unanswered(), 0);
}

void TestFoundation::unscriptedQuestionIsCancelledNotShown()
{
    ScriptedAnswerer answers;
    QCOMPARE(ModalSeam::message(nullptr, ModalQuestion::Warning, "t", "x",
                                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel),
             int(QMessageBox::Cancel));
    QVERIFY(ModalSeam::saveFileName(nullptr, "Save", "", "").isEmpty());
    QCOMPARE(answers.unanswered(), 2);
}

void TestFoundation::dialogRunsThroughTheSeam()
{
    ScriptedAnswerer answers;
    answers.push([](const ModalQuestion &q) {
        ModalAnswer a;
        // The code -1 is neither Accepted nor Rejected, so the comparison below fails if the seam
        // passes no dialog or the wrong one.
        a.code = q.dialog && q.dialog->windowTitle() == "Chooser" ? QDialog::Accepted : -1;
        return a;
    });
    QDialog dialog;
    dialog.setWindowTitle("Chooser");
    QCOMPARE(ModalSeam::exec(&dialog), int(QDialog::Accepted));
}

void TestFoundation::questionFromWorkerThreadIsNeverShown()
{
    ScriptedAnswerer answers;
    // result() blocks this thread until the worker has returned, so the seam must answer without
    // any help from the main thread's event loop. Even the scripted answerer must not be asked;
    // the default No comes back directly.
    const int code = QtConcurrent::run([] {
        return ModalSeam::message(nullptr, ModalQuestion::Question, "t", "from worker",
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    }).result();
    QCOMPARE(code, int(QMessageBox::No));
    QVERIFY(answers.asked().isEmpty());
}

namespace {
// Stands for the program's real-window answerer.
struct RecordingWindows : ModalAnswerer
{
    QList<ModalQuestion> asked;
    ModalAnswer answer(const ModalQuestion &question) override
    {
        asked << question;
        ModalAnswer a;
        // Yes is not the default used in the test below, so receiving it proves that this object
        // gave the answer.
        a.code = QMessageBox::Yes;
        return a;
    }
};
} // namespace

void TestFoundation::realWindowsOnlyThroughTheInstalledAnswerer()
{
    const auto ask = [](QWidget *parent) {
        return ModalSeam::message(parent, ModalQuestion::Question, "t", "Replace?",
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No, "ctx");
    };
    // Nothing installed: never shown, the default answers.
    QCOMPARE(ask(nullptr), int(QMessageBox::No));

    RecordingWindows windows;
    ModalSeam::setWindowAnswerer(&windows);
    QWidget parent;
    QCOMPARE(ask(&parent), int(QMessageBox::Yes));
    QCOMPARE(windows.asked.size(), 1);
    QCOMPARE(windows.asked.first().parent, &parent);
    QCOMPARE(windows.asked.first().text, QString("Replace?"));
    {
        // A test's answerer comes first: no real window.
        ScriptedAnswerer answers;
        // The script's No equals the default No, so the code alone proves little; the count of
        // asked questions shows that the script was used.
        answers.pushCode(QMessageBox::No);
        QCOMPARE(ask(&parent), int(QMessageBox::No));
        QCOMPARE(answers.asked().size(), 1);
    }
    QCOMPARE(windows.asked.size(), 1);
    // The seam was given the address of a local object, so it has to be withdrawn before this
    // function returns.
    ModalSeam::setWindowAnswerer(nullptr);
    QCOMPARE(ask(&parent), int(QMessageBox::No));
    QCOMPARE(windows.asked.size(), 1);
}

// The dialog and widgets created above need a QApplication, which QTEST_MAIN supplies when the
// program is built with Qt Widgets.
QTEST_MAIN(TestFoundation)
#include "test_foundation.moc"
