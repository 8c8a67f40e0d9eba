/*
 * Generates the PHP script that mails a posted form and checks its text against expected lines and
 * a golden file, its syntax with php -l, and its behaviour on a PHP server. For the last,
 * makeForm() builds the form, formMailScriptText() and formMailScriptValues() give the script and
 * its private values, and MailSite writes them into a temporary site. A request to that site's
 * server brings the reply over HTTP, while the mail lands in files written by a fake sendmail and
 * read by the MailSite accessors. setUp() has to succeed before the server starts, and the message
 * is read after the reply.
 */
#include "components/form/FormMailScript.h"
#include "components/form/TmsrlDataForm.h"
#include "core/web/PhpMailFunction.h"
#include "core/web/PhpText.h"
#include "RuntimeSite.h"
#include "TestTools.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

namespace {

// A field's place in the list is its number in the post: the entry at index 1 is posted as
// "field1", even when index 0 is a label that posts nothing.
struct Field
{
    // 0 is a plain label, 1 an edit text, 2 a list and 3 a text area. The other numbers used here
    // put no line in the script but still take up an index.
    int type;
    QString label;
    // The script cuts a longer posted value to this length and still sends the mail.
    int maxChar = 512;
    bool mandatory = false;
};

std::unique_ptr<TmsrlDataForm> makeForm(const QList<Field> &fields, const QString &email,
                                        const QString &title)
{
    auto form = std::make_unique<TmsrlDataForm>();
    QStringList labels;
    for (const Field &f : fields) {
        FormFieldProperties record;
        record.type = f.type;
        record.maxChar = f.maxChar;
        record.isMandatory = f.mandatory;
        form->formItems.append(record);
        labels << f.label;
    }
    form->nbFormFields = int(fields.size());
    form->formEmail = email;
    form->formEmailTitle = title;
    // Labels go to "en" alone, so the tests generate their scripts for that language.
    form->languageData(QStringLiteral("en"))->setLabels(labels);
    return form;
}

// A file that is not there reads as empty. MailSite relies on this: before the first mail,
// message() is empty and mailsSent() is 0.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the parent folders first, and counts a short write as a failure. If mkpath() fails,
// opening the file fails too.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A published site holding one form script, the site's private settings
// with the mail function and the script's private values, and a stand-in
// sendmail that keeps its arguments and the message beside itself.
struct MailSite
{
    // Deleted with its contents when the MailSite goes. The tests declare their server after the
    // site, so the server is destroyed first and keeps its folder while it runs.
    QTemporaryDir dir;
    // A folder below dir, so the fake sendmail and the files it writes lie outside what the server
    // publishes.
    QString root() const { return dir.filePath(QStringLiteral("site")); }
    QString sendmail() const { return dir.filePath(QStringLiteral("sendmail")); }
    // Overwritten by each mail, as the arguments are, so both tell of the latest one.
    QByteArray message() const { return readAll(dir.filePath(QStringLiteral("message"))); }
    QByteArray arguments() const { return readAll(dir.filePath(QStringLiteral("args"))); }
    // How many mails the stand-in was given.
    int mailsSent() const { return int(readAll(dir.filePath(QStringLiteral("sent"))).size()); }

    bool setUp(const TmsrlDataForm &form, const QString &script)
    {
        // The script finds its folder from $0, because whoever starts it may have another working
        // directory. Arguments are written one to a line.
        const QByteArray stand_in = "#!/bin/sh\nd=\"$(dirname \"$0\")\"\n"
                                    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/args\"\n"
                                    "cat > \"$d/message\"\n"
                                    "printf x >> \"$d/sent\"\n";
        if (!writeAll(sendmail(), stand_in))
            return false;
        // mail() runs sendmail_path as a command, so the file needs the right to be executed.
        QFile(sendmail()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        RuntimeSite::PrivateSettings settings;
        settings.mailFunction = phpMailFunctionText(QString(), false);
        const QList<QPair<QString, QString>> values = formMailScriptValues(form);
        // The chain stops at the first write that fails. A form without private values gets no
        // values file, and that has to count as success for the script itself still to be written.
        return writeAll(root() + QStringLiteral("/tamsorel_private/connexion.inc.php"),
                        RuntimeSite::privateSettingsFile(settings))
               && (values.isEmpty()
                   || writeAll(root() + QStringLiteral("/tamsorel_private/form.values.php"),
                               phpValuesFileText(values).toUtf8()))
               && writeAll(root() + QStringLiteral("/form.php"), script.toUtf8());
    }
};

// Takes off one final CR LF and no more, so the body's own line feeds stay: "To:
// a\r\n\r\nHi\n\n\r\n" gives "Hi\n\n". Without a blank line after the headers the result is a null
// string.
QString mailBody(const QByteArray &message)
{
    // mail() ends the headers with CR LF CR LF and the body with CR LF.
    const QString text = QString::fromUtf8(message);
    const qsizetype end = text.indexOf(QStringLiteral("\r\n\r\n"));
    if (end < 0)
        return QString();
    QString body = text.mid(end + 4);
    if (body.endsWith(QStringLiteral("\r\n")))
        body.chop(2);
    return body;
}

// Splits at a bare line feed as well as at CR LF, so a header brought in with either shows up as a
// line of its own. Without a blank line indexOf() gives -1, and left(-1) returns the whole text.
QStringList mailHeaders(const QByteArray &message)
{
    const QString text = QString::fromUtf8(message);
    return text.left(text.indexOf(QStringLiteral("\r\n\r\n"))).split(QRegularExpression(QStringLiteral("\r?\n")));
}

} // namespace

class TestFormMail : public QObject
{
    Q_OBJECT
private slots:
    void literalReadsBackInPhp_data();
    void literalReadsBackInPhp();
    void scriptMatchesGolden();
    void fieldLines_data();
    void fieldLines();
    void recipientsAndSender_data();
    void recipientsAndSender();
    void hostileFormValuesStayText();
    void postedFormIsMailed();
    void hostilePostsReachOnlyTheBody();
    void formWithoutRecipientAnswersEmpty();
    void controlCharactersNeverStopTheMail();
    void siteWithoutPrivateSettingsSaysSo();
    void onlyTheFormsOwnPostMails_data();
    void onlyTheFormsOwnPostMails();
    void floodFromOneClientIsLimited();
};

void TestFormMail::literalReadsBackInPhp_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("variable") << "Price in $US";
    QTest::newRow("complex expression") << "{${phpinfo()}}";
    QTest::newRow("braced variable") << "${x} {$x}";
    QTest::newRow("backslash escapes") << "C:\\new\\x41\\u{41}\\";
    QTest::newRow("double quote") << "say \"hi\"";
    QTest::newRow("trailing backslash") << "end\\";
    QTest::newRow("accents and line end") << QString::fromUtf8("caf\xc3\xa9\nsecond");
}

// php itself decides what the literal means: it must read back as the text.
void TestFormMail::literalReadsBackInPhp()
{
    QFETCH(QString, text);
    REQUIRE_TOOL("php");
    // phpDoubleQuotedText() gives the inside of the literal, so the quotes are added here. $x is
    // defined so that a variable left unescaped shows: "${x} {$x}" would print "X X".
    const QByteArray program = "<?php $x='X'; echo \"" + phpDoubleQuotedText(text).toUtf8() + "\";";
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("p.php"), program));
    const TestTools::RunResult r = TestTools::run("php", { dir.filePath("p.php") });
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(QString::fromUtf8(r.out), text);
}

// The comparison is byte for byte, so a wanted change in the script's wording or line order needs
// a new golden file as well.
void TestFormMail::scriptMatchesGolden()
{
    REQUIRE_TOOL("php");
    auto form = makeForm({ { 0, "Contact us" }, { 1, "Your \"name\"" }, { 2, "Topic" },
                           { 3, QString() }, { 9, "never shown" } },
                         "owner@example.com,;copy@example.org", "Message from \"site\"");
    const QString script = formMailScriptText(*form, QStringLiteral("en"));
    const QByteArray golden = readAll(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/golden_form_post.php"));
    QCOMPARE(script.toUtf8(), golden);
    QVERIFY(!script.contains(QLatin1Char('\r')));

    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("s.php"), script.toUtf8()));
    // php -l parses the file without running it, so neither the private settings nor a server is
    // needed here.
    const TestTools::RunResult lint = TestTools::run("php", { "-l", dir.filePath("s.php") });
    QVERIFY2(lint.exitCode == 0, lint.out + lint.err);
}

// Edit text and list give the same line. A text area leaves its label out and passes true; its
// values keep their line ends in the posting tests below. 40 is the field's maxChar.
void TestFormMail::fieldLines_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("line");
    QTest::newRow("label") << 0 << "$text.= \"L\\n\\n\";";
    QTest::newRow("edit text") << 1 << "$text.= \"L\\n\".postParameter('field1',40).\"\\n\\n\";";
    QTest::newRow("list") << 2 << "$text.= \"L\\n\".postParameter('field1',40).\"\\n\\n\";";
    QTest::newRow("text area") << 3 << "$text.= postParameter('field1',40,true).\"\\n\\n\";";
    QTest::newRow("unknown type") << 4 << QString();
}

// The field after a label always reads its own index, whatever came before.
void TestFormMail::fieldLines()
{
    QFETCH(int, type);
    QFETCH(QString, line);
    // The first field's type 7 writes nothing but keeps index 0, so the field under test must
    // still read "field1".
    auto form = makeForm({ { 7, "skipped" }, { type, "L", 40 } }, QString(), QString());
    const QStringList lines = formMailScriptText(*form, "en").split(QLatin1Char('\n'));
    const qsizetype text = lines.indexOf(QStringLiteral("$text=\"\";"));
    QVERIFY(text > 0);
    const QString next = lines.at(text + 1);
    // An unknown type leaves no field line, and as this form has no recipient, the closing echo
    // follows at once.
    if (line.isEmpty())
        QCOMPARE(next, QStringLiteral("echo \"END_QV_PHP\";"));
    else
        QCOMPARE(next, line);
}

// The sender is the text up to the first ",;" pair; a comma alone separates nothing. Line ends and
// NUL are dropped, which makes an added header part of the same line, while "$" and braces stay.
// The NUL row passes its length of 8, because fromUtf8() would otherwise stop at the NUL.
void TestFormMail::recipientsAndSender_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("recipients");
    QTest::newRow("one address") << "a@x.org" << "a@x.org" << "a@x.org";
    QTest::newRow("comma-semicolon pair") << "a@x.org,;b@y.org" << "a@x.org" << "a@x.org,;b@y.org";
    QTest::newRow("comma alone") << "a@x.org,b@y.org" << "a@x.org,b@y.org" << "a@x.org,b@y.org";
    QTest::newRow("header injection") << "a@x.org\r\nBcc: v@z.org" << "a@x.orgBcc: v@z.org"
                                      << "a@x.orgBcc: v@z.org";
    QTest::newRow("variable in address") << "$x@{$y}.org" << "$x@{$y}.org" << "$x@{$y}.org";
    QTest::newRow("NUL in address") << QString::fromUtf8("a@x.org\0", 8) << "a@x.org" << "a@x.org";
}

// The addresses are the script's private values, never part of its text.
void TestFormMail::recipientsAndSender()
{
    QFETCH(QString, email);
    QFETCH(QString, sender);
    QFETCH(QString, recipients);
    // The title's 20 bytes are 5 for Title, 2 for the line end, 12 for the Bcc text and 1 for the
    // NUL. Unlike the addresses it is written into the script, where it has to stay on one line.
    auto form = makeForm({ { 1, "Name" } }, email, QString::fromUtf8("Title\r\nBcc: w@z.org\0", 20));
    const QString script = formMailScriptText(*form, "en");
    const QStringList lines = script.split(QLatin1Char('\n'));
    QVERIFY(!script.contains(sender) && !script.contains(recipients));
    QVERIFY(lines.contains("$title=\"TitleBcc: w@z.org\";"));
    const QList<QPair<QString, QString>> values{{"sender", sender}, {"recipients", recipients}};
    QCOMPARE(formMailScriptValues(*form), values);
}

// Values typed in the editor (or written into a page file by hand) reach
// the script as text: php -l passes and nothing of them runs.
void TestFormMail::hostileFormValuesStayText()
{
    REQUIRE_TOOL("php");
    // If PHP evaluated these texts, system() would leave a file behind, exit() would cut the reply
    // short before END_QV_PHP, and $US would vanish from the mail.
    auto form = makeForm({ { 0, "{${system('touch pwned')}}" }, { 1, "Price $US \\" } },
                         "me@example.com", "{${exit()}} \\\" $title");
    const QString script = formMailScriptText(*form, "en");
    MailSite site;
    QVERIFY(site.setUp(*form, script));
    const TestTools::RunResult lint = TestTools::run("php", { "-l", site.root() + "/form.php" });
    QVERIFY2(lint.exitCode == 0, lint.out + lint.err);

    // mail() hands its message to sendmail_path, so with this setting the mail ends in the site's
    // own files.
    RuntimeSite::PhpServer server(site.root(), { "-d", "sendmail_path=" + site.sendmail() });
    QVERIFY(server.isRunning());
    const RuntimeSite::Reply reply = RuntimeSite::httpPost(server.url("form.php"), "field1=42");
    QCOMPARE(reply.body, QByteArray("BEGIN_QV_PHP=1\nmail_sended=1\nEND_QV_PHP"));
    QVERIFY(!QFile::exists(site.root() + "/pwned"));
    const QString body = mailBody(site.message());
    QVERIFY2(body.startsWith("{${system('touch pwned')}}\n\nPrice $US \\\n42\n\n"), qPrintable(body));
    // The title's double quote arrives as a single quote; the backslash, the braces and "$" arrive
    // unchanged.
    QVERIFY2(mailHeaders(site.message()).contains("Subject: {${exit()}} \\' $title"),
             site.message().constData());
}

void TestFormMail::postedFormIsMailed()
{
    REQUIRE_TOOL("php");
    // The label at index 0 posts nothing, so the inputs are field1 to field3.
    auto form = makeForm({ { 0, "Write to us" }, { 1, "Name" }, { 2, "Topic" }, { 3, QString() } },
                         "owner@example.com", "Contact");
    MailSite site;
    QVERIFY(site.setUp(*form, formMailScriptText(*form, "en")));
    RuntimeSite::PhpServer server(site.root(), { "-d", "sendmail_path=" + site.sendmail() });
    QVERIFY(server.isRunning());

    QUrlQuery post;
    post.addQueryItem("field1", QString::fromUtf8("Zo\xc3\xa9"));
    post.addQueryItem("field2", "Sales");
    post.addQueryItem("field3", "Hello,\nsecond line");
    const RuntimeSite::Reply reply =
        RuntimeSite::httpPost(server.url("form.php"), post.toString(QUrl::FullyEncoded).toUtf8());
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, QByteArray("BEGIN_QV_PHP=1\nmail_sended=1\nEND_QV_PHP"));
    QCOMPARE(mailBody(site.message()),
             QString::fromUtf8("Write to us\n\nName\nZo\xc3\xa9\n\nTopic\nSales\n\nHello,\nsecond line\n\n"));
    const QStringList headers = mailHeaders(site.message());
    QVERIFY(headers.contains("To: owner@example.com"));
    QVERIFY(headers.contains("Subject: Contact"));
    // -f gives sendmail the envelope sender, which is the form's own address and not something
    // from the post.
    QVERIFY(site.arguments().contains("-fowner@example.com"));
    QVERIFY2(!server.log().contains("Warning"), server.log().constData());
}

// Arrays, line ends with headers, quotes and a megabyte: the answer stays
// exact, no header is added and each value is cut to its field's length.
void TestFormMail::hostilePostsReachOnlyTheBody()
{
    REQUIRE_TOOL("php");
    // The maximum lengths are 20, 512 and 1000; of the values posted below only the last exceeds
    // its own.
    auto form = makeForm({ { 1, "Name", 20 }, { 1, "Mail", 512 }, { 3, QString(), 1000 } }, "owner@example.com",
                         "Contact");
    MailSite site;
    QVERIFY(site.setUp(*form, formMailScriptText(*form, "en")));
    RuntimeSite::PhpServer server(site.root(), { "-d", "sendmail_path=" + site.sendmail() });
    QVERIFY(server.isRunning());

    QUrlQuery post;
    // A name ending in [] makes PHP build an array where a text is expected. The body then shows
    // Name with an empty value.
    post.addQueryItem("field0[]", "a");
    post.addQueryItem("field0[]", "b");
    // In an edit text each CR LF becomes a single space, so the Bcc text ends up inside the second
    // value of the body.
    post.addQueryItem("field1", "x@y.org\r\nBcc: victim@example.org\r\n\"$_SERVER\" {${phpinfo()}} \\");
    post.addQueryItem("field2", QString(1024 * 1024, QLatin1Char('w')));
    const RuntimeSite::Reply reply =
        RuntimeSite::httpPost(server.url("form.php"), post.toString(QUrl::FullyEncoded).toUtf8());
    QCOMPARE(reply.body, QByteArray("BEGIN_QV_PHP=1\nmail_sended=1\nEND_QV_PHP"));

    const QStringList headers = mailHeaders(site.message());
    for (const QString &h : headers)
        QVERIFY2(!h.startsWith("Bcc", Qt::CaseInsensitive), qPrintable(h));
    // Three in total, a number that a repeated To, From or Subject line would exceed.
    QCOMPARE(headers.filter(QRegularExpression("^(To|From|Subject):")).size(), 3);
    const QString body = mailBody(site.message());
    QVERIFY2(body.startsWith("Name\n\n\nMail\nx@y.org Bcc: victim@example.org \"$_SERVER\" {${phpinfo()}} \\\n\n"),
             qPrintable(body.left(300)));
    // Together with the next check this pins the cut at exactly 1000: that many letters stand at
    // the end, and 1001 in a row occur nowhere.
    QVERIFY(body.endsWith(QString(1000, QLatin1Char('w')) + "\n\n"));
    QVERIFY(!body.contains(QString(1001, QLatin1Char('w'))));
    // phpinfo() prints "PHP Version", so finding it would show that the posted text had been
    // evaluated.
    QVERIFY(!body.contains("PHP Version"));
    QVERIFY2(!server.log().contains("Warning"), server.log().constData());
}

// With no recipient the script answers with neither a sent line nor an error, and the empty
// message shows that sendmail was not given one.
void TestFormMail::formWithoutRecipientAnswersEmpty()
{
    REQUIRE_TOOL("php");
    auto form = makeForm({ { 1, "Name" } }, QString(), "Contact");
    MailSite site;
    QVERIFY(site.setUp(*form, formMailScriptText(*form, "en")));
    RuntimeSite::PhpServer server(site.root(), { "-d", "sendmail_path=" + site.sendmail() });
    QVERIFY(server.isRunning());
    const RuntimeSite::Reply reply = RuntimeSite::httpPost(server.url("form.php"), "field0=x");
    QCOMPARE(reply.body, QByteArray("BEGIN_QV_PHP=1\nEND_QV_PHP"));
    QVERIFY(site.message().isEmpty());
}

// A NUL makes PHP's mail() throw: in any posted field, and in the owner's
// own subject, the mail still goes, without it, and the answer is the
// runtime's own, even where the server displays PHP's errors.
void TestFormMail::controlCharactersNeverStopTheMail()
{
    REQUIRE_TOOL("php");
    // The title's 9 bytes are Con, a NUL, tact and an escape character; the explicit length keeps
    // the NUL from ending the text. The subject must come out as Contact.
    auto form = makeForm({ { 1, "Name" }, { 2, "Topic" }, { 3, QString() } }, "owner@example.com",
                         QString::fromUtf8("Con\0tact\x1b", 9));
    MailSite site;
    QVERIFY(site.setUp(*form, formMailScriptText(*form, "en")));
    // Displayed errors are printed into the reply, so the exact comparison below catches them too.
    RuntimeSite::PhpServer server(site.root(), { "-d", "sendmail_path=" + site.sendmail(), "-d", "display_errors=1",
                                                 "-d", "error_reporting=-1" });
    QVERIFY(server.isRunning());
    // Control characters are taken out, not replaced: "A%00nn" becomes "Ann". In the text area CR
    // LF becomes one line feed, while the NUL and the vertical tab go. field7 is no field of this
    // form and leaves no trace in the mail.
    const RuntimeSite::Reply reply = RuntimeSite::httpPost(
        server.url("form.php"), "field0=A%00nn&field1=Sales%00%01&field2=one%00%0D%0Atwo%0B&field7=%00");
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, QByteArray("BEGIN_QV_PHP=1\nmail_sended=1\nEND_QV_PHP"));
    QVERIFY(!site.message().contains('\0'));
    QVERIFY2(mailHeaders(site.message()).contains("Subject: Contact"), site.message().constData());
    QCOMPARE(mailBody(site.message()), QString("Name\nAnn\n\nTopic\nSales\n\none\ntwo\n\n"));
    QVERIFY2(!server.log().contains("Warning") && !server.log().contains("Uncaught"), server.log().constData());
}

// A script published without the site's private folder answers that it
// cannot mail, and names no folder of the server.
void TestFormMail::siteWithoutPrivateSettingsSaysSo()
{
    REQUIRE_TOOL("php");
    auto form = makeForm({ { 1, "Name" } }, "owner@example.com", "Contact");
    // The script stands alone in the served folder, so it finds no private settings. With errors
    // displayed, a failed include would print its path into the reply and break the exact
    // comparison.
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("form.php"), formMailScriptText(*form, "en").toUtf8()));
    RuntimeSite::PhpServer server(dir.path(), { "-d", "display_errors=1", "-d", "error_reporting=-1" });
    QVERIFY(server.isRunning());
    const RuntimeSite::Reply reply = RuntimeSite::httpPost(server.url("form.php"), "field0=x%00");
    QCOMPARE(reply.body,
             QByteArray("BEGIN_QV_PHP=1\nerror_string=the site's private settings are missing\nEND_QV_PHP"));
}

// The form has a label at 0, a mandatory field1 and an optional field2. An absent input means that
// the form was not sent, even if that input is optional; one that is present but empty is accepted
// when optional. A mandatory value counts as empty if only blanks or control characters are in it,
// or if it is an array.
void TestFormMail::onlyTheFormsOwnPostMails_data()
{
    QTest::addColumn<bool>("post");
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<QByteArray>("answer");
    const QByteArray sent = "mail_sended=1";
    QTest::newRow("plain GET") << false << QByteArray() << QByteArray("error_string=the form is sent with POST");
    // Both fields are filled, so the method alone is the reason for the refusal.
    QTest::newRow("GET with the fields") << false << QByteArray("field1=Ann&field2=hi")
                                         << QByteArray("error_string=the form is sent with POST");
    QTest::newRow("empty POST") << true << QByteArray() << QByteArray("error_string=the form was not sent");
    QTest::newRow("a field left out") << true << QByteArray("field1=Ann") << QByteArray("error_string=the form was not sent");
    QTest::newRow("mandatory field blank") << true << QByteArray("field1=%20%09%0A&field2=hi")
                                           << QByteArray("error_string=a mandatory field is empty");
    QTest::newRow("mandatory field only control characters") << true << QByteArray("field1=%00%1B&field2=hi")
                                                             << QByteArray("error_string=a mandatory field is empty");
    QTest::newRow("mandatory field as a list") << true << QByteArray("field1[]=Ann&field2=hi")
                                               << QByteArray("error_string=a mandatory field is empty");
    QTest::newRow("mandatory field filled, other empty") << true << QByteArray("field1=Ann&field2=") << sent;
}

// A mail goes only for a POST that carries the form with its mandatory
// fields filled, whatever the page would have checked: a GET (a crawler,
// a picture on another site) or a hand-made post mails no one.
void TestFormMail::onlyTheFormsOwnPostMails()
{
    QFETCH(bool, post);
    QFETCH(QByteArray, fields);
    QFETCH(QByteArray, answer);
    REQUIRE_TOOL("php");
    auto form = makeForm({ { 0, "Write to us" }, { 1, "Name", 512, true }, { 3, QString() } }, "owner@example.com",
                         "Contact");
    MailSite site;
    QVERIFY(site.setUp(*form, formMailScriptText(*form, "en")));
    RuntimeSite::PhpServer server(site.root(), { "-d", "sendmail_path=" + site.sendmail() });
    QVERIFY(server.isRunning());
    const RuntimeSite::Reply reply = post ? RuntimeSite::httpPost(server.url("form.php"), fields)
                                          : RuntimeSite::httpGet(server.url("form.php?" + QString::fromLatin1(fields)));
    QCOMPARE(reply.body, "BEGIN_QV_PHP=1\n" + answer + "\nEND_QV_PHP");
    // A GET answers 405, whereas a refused POST still answers 200 and gives its reason in the
    // body.
    QCOMPARE(reply.status, post ? 200 : 405);
    QCOMPARE(site.mailsSent(), answer.startsWith("mail_sended") ? 1 : 0);
    QVERIFY2(!server.log().contains("Warning"), server.log().constData());
}

// One client posting the form again and again: a few mails go, then the
// script answers that too many were sent, and mails no one.
void TestFormMail::floodFromOneClientIsLimited()
{
    REQUIRE_TOOL("php");
    auto form = makeForm({ { 1, "Name", 512, true } }, "owner@example.com", "Contact");
    MailSite site;
    QVERIFY(site.setUp(*form, formMailScriptText(*form, "en")));
    RuntimeSite::PhpServer server(site.root(), { "-d", "sendmail_path=" + site.sendmail() });
    QVERIFY(server.isRunning());
    QList<QByteArray> answers;
    // The escape "%20" ends after two digits, so the number behind it stays whole: the last post
    // reads "Ann 29".
    for (int i = 0; i < 30; ++i)
        answers << RuntimeSite::httpPost(server.url("form.php"), "field0=Ann%20" + QByteArray::number(i)).body;
    const QByteArray sent("BEGIN_QV_PHP=1\nmail_sended=1\nEND_QV_PHP");
    const QByteArray limited(
        "BEGIN_QV_PHP=1\nerror_string=too many messages were sent from your address; please try again later\nEND_QV_PHP");
    // Five mails go, and the other 25 of the 30 posts are refused. A new limit has to be entered
    // in both of these lines, in the count and in the last name below.
    QCOMPARE(answers.mid(0, 5), QList<QByteArray>(5, sent));
    QCOMPARE(answers.mid(5), QList<QByteArray>(25, limited));
    QCOMPARE(site.mailsSent(), 5);
    // Counting starts at 0, so the fifth and last mail is from "Ann 4"; a refused post must not
    // have replaced it.
    QCOMPARE(mailBody(site.message()), QStringLiteral("Name\nAnn 4\n\n"));
}

// A QCoreApplication is enough for these tests, so they need no display.
QTEST_GUILESS_MAIN(TestFormMail)
#include "test_form_mail.moc"
