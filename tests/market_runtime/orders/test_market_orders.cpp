// The shop's order script on PHP's own server, with a small published shop
// (tests/market_runtime/site) and the print form as the program builds it:
// each payment type's page and mails, and hostile posts that must neither
// change the charge, nor add a mail header, nor raise a PHP warning.
#include "core/web/PhpMailFunction.h"
#include "core/web/PhpText.h"
#include "generation/sitefiles/MarketPrintFormWriter.h"

#include "RuntimeSite.h"
#include "TestTools.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

namespace {

const QString fixture = QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../site");

bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// The order the tests start from: two large blue mugs (15.00 each, their
// combination price) and a poster (7.25), to France: sub total 37.25,
// shipping 5.00, tax 20 % added 8.45, total 50.70.
QList<QPair<QString, QString>> baseOrder()
{
    return {{"lang", "en"}, {"lang_file", ""}, {"payment", "check"}, {"country", "FR"}, {"promo", ""},
            {"f_firstname", "Ann"}, {"f_lastname", "<b>Lee</b>"}, {"f_address1", "1 Road"}, {"f_zip", "75001"},
            {"f_city", "Paris"}, {"f_email", "ann@example.net"}, {"nb_lines", "2"},
            {"l0", "pv-id-s1|tmsrl_market_index_s1|k1mq3a2b|0|1/-1/-1|2"},
            {"l1", "pv-id-s1|tmsrl_market_index_s1|k1mq3a2b|2|-1/-1/-1|1"}};
}

// The base order with fields replaced (an empty value removes the field)
// and raw "name=value" pieces added.
QByteArray body(const QMap<QString, QString> &changes, const QByteArray &extra = QByteArray())
{
    QUrlQuery query;
    QList<QPair<QString, QString>> fields = baseOrder();
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        bool found = false;
        for (auto &f : fields) {
            if (f.first == it.key()) {
                f.second = it.value();
                found = true;
            }
        }
        if (!found)
            fields.append({it.key(), it.value()});
    }
    QByteArray out;
    for (const auto &f : fields) {
        if (f.second == QLatin1String("<removed>"))
            continue;
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(f.first) + '=' + QUrl::toPercentEncoding(f.second);
    }
    if (!extra.isEmpty())
        out += '&' + extra;
    return out;
}

// The charged total of a print page, in cents; -1 when the page has none.
int chargedCents(const QByteArray &page)
{
    static const QRegularExpression total(QStringLiteral("class=\"pv-market-total\"><td[^>]*>[^<]*</td><td data-cents=\"(-?[0-9]+)\""));
    const QRegularExpressionMatch m = total.match(QString::fromUtf8(page));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

bool hasPhpDiagnostic(const QByteArray &text)
{
    for (const char *word : {"Warning:", "Notice:", "Deprecated:", "Fatal error", "Parse error", "Uncaught"}) {
        if (text.contains(word))
            return true;
    }
    return false;
}

} // namespace

class TestMarketOrders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { RuntimeSite::clearRequestLimits(m_site.path()); }
    void onlyPostsAreTaken();
    void eachPaymentTypeGivesItsPage_data();
    void eachPaymentTypeGivesItsPage();
    void sellerAndBuyerGetTheOrder();
    void refusedMailIsSaidSo();
    void shopWithoutAddressSaysItTakesNoOrders();
    void hostilePostsNeverChangeTheCharge_data();
    void hostilePostsNeverChangeTheCharge();
    void buyerCopyIsTheOrderOnlyOncePerAddress();
    void buyerCopyVariantsCountAsOneAddress_data();
    void buyerCopyVariantsCountAsOneAddress();
    void controlCharactersInEveryField_data();
    void controlCharactersInEveryField();
    void ordersPerClientAreLimited();
    void promotionCodeQuestionsPerClientAreLimited();

private:
    RuntimeSite::Reply post(const QByteArray &data) { return RuntimeSite::httpPost(m_server->url("tmsrl_market_print_form.php"), data); }
    QByteArray mails() const
    {
        QFile f(m_mailFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_site;
    QTemporaryDir m_work;
    QString m_mailFile;
    QString m_refuseFlag;
    std::unique_ptr<RuntimeSite::PhpServer> m_server;
};

void TestMarketOrders::initTestCase()
{
    REQUIRE_TOOL("php");
    RuntimeSite::PrivateSettings settings;
    settings.mailFunction = phpMailFunctionText(QString(), false);
    QString error;
    QVERIFY2(RuntimeSite::publishRuntime(m_site.path(), settings, &error), qPrintable(error));
    QVERIFY(copyTree(fixture, m_site.path()));

    PrintFormValues values;
    values.paypalEmail = "pay@example.com";
    values.notificationEmail = "shop@example.com";
    values.paymentTypes = {"check", "wire", "paypal", "custom"};
    values.bankScript = "<div id=\"bank\">pay <?php echo $pv_market_total_price . ' ' . $pv_market_currency . ' for '"
                        " . $pv_market_id_order . ' by ' . htmlspecialchars($pv_market_last_name); ?></div>";
    bool pageOk = false, formOk = false;
    const QString folder = RuntimeSite::installationFolder() + "../market_print_form/";
    const QString page = MarketPrintFormWriter::readTemplate(folder + "tmsrl_market_print_form.php", &pageOk);
    const QString form = MarketPrintFormWriter::readTemplate(folder + "templates/market_global_form.html", &formOk);
    QVERIFY(pageOk && formOk);
    QFile out(m_site.filePath("tmsrl_market_print_form.php"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(MarketPrintFormWriter::pageText(page, form, values).toUtf8());
    out.close();
    // The addresses, as the build keeps them in the private folder.
    QFile kept(m_site.filePath("tamsorel_private/tmsrl_market_print_form.values.php"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write(phpValuesFileText(MarketPrintFormWriter::privateValues(values)).toUtf8());
    kept.close();
    // The same shop whose options give no address to send orders to.
    PrintFormValues unaddressed = values;
    unaddressed.paypalEmail.clear();
    unaddressed.notificationEmail.clear();
    QVERIFY(MarketPrintFormWriter::notificationAddress(unaddressed).isEmpty());
    QFile other(m_site.filePath("tmsrl_market_print_form_unaddressed.php"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write(MarketPrintFormWriter::pageText(page, form, unaddressed).toUtf8());
    other.close();
    QFile otherKept(m_site.filePath("tamsorel_private/tmsrl_market_print_form_unaddressed.values.php"));
    QVERIFY(otherKept.open(QIODevice::WriteOnly));
    otherKept.write(phpValuesFileText(MarketPrintFormWriter::privateValues(unaddressed)).toUtf8());
    otherKept.close();

    // A stand-in sendmail keeps what the site mails.
    m_mailFile = m_work.filePath("mail.txt");
    QFile stub(m_work.filePath("sendmail"));
    QVERIFY(stub.open(QIODevice::WriteOnly));
    // While the flag file exists the mail is refused, as a host's mail
    // service may refuse it.
    m_refuseFlag = m_work.filePath("refuse");
    stub.write("#!/bin/sh\n[ -e '" + m_refuseFlag.toUtf8() + "' ] && { cat > /dev/null; exit 1; }\n"
               "{ cat; printf '\\n----END----\\n\\036'; } >> '" + m_mailFile.toUtf8() + "'\n");
    stub.close();
    stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_server = std::make_unique<RuntimeSite::PhpServer>(
        m_site.path(), QStringList{"-d", "sendmail_path=" + stub.fileName(), "-d", "display_errors=1", "-d",
                                   "error_reporting=-1", "-d", "short_open_tag=0"});
    QVERIFY(m_server->isRunning());
}

void TestMarketOrders::onlyPostsAreTaken()
{
    const RuntimeSite::Reply r = RuntimeSite::httpGet(m_server->url("tmsrl_market_print_form.php?nb_lines=1"));
    QCOMPARE(r.status, 405);
    QVERIFY(!hasPhpDiagnostic(r.body));
}

void TestMarketOrders::eachPaymentTypeGivesItsPage_data()
{
    QTest::addColumn<QString>("payment");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("check") << "check" << QStringList{"Please send your check to:", "Shop &amp; Co<br>\n1 Main street"}
                           << QStringList{"IBAN", "pv-market-paypal", "id=\"bank\""};
    QTest::newRow("wire") << "wire" << QStringList{"Please wire the amount to:", "IBAN: FR76 0000"}
                          << QStringList{"Main street", "pv-market-paypal", "id=\"bank\""};
    // PayPal's own cart, filled from the server's figures only.
    QTest::newRow("paypal") << "paypal"
                            << QStringList{"action=\"https://www.paypal.com/cgi-bin/webscr\"",
                                           "name=\"business\" value=\"pay@example.com\"",
                                           "name=\"cmd\" value=\"_cart\"", "name=\"amount_1\" value=\"15.00\"",
                                           "name=\"quantity_1\" value=\"2\"", "name=\"amount_2\" value=\"7.25\"",
                                           "name=\"handling_cart\" value=\"5.00\"", "name=\"tax_cart\" value=\"8.45\"",
                                           "name=\"currency_code\" value=\"EUR\""}
                            << QStringList{"id=\"bank\"", "0.01"};
    QTest::newRow("custom") << "custom" << QStringList{"<div id=\"bank\">pay 50.70 EUR for ", "by &lt;b&gt;Lee&lt;/b&gt;"}
                            << QStringList{"pv-market-paypal", "$$MARKET_CUSTOM_BUTTON_CODE"};
}

void TestMarketOrders::eachPaymentTypeGivesItsPage()
{
    QFETCH(QString, payment);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, absent);
    const RuntimeSite::Reply r = post(body({{"payment", payment}}, "amount_1=0.01&total=0.01"));
    QCOMPARE(r.status, 200);
    QVERIFY2(!hasPhpDiagnostic(r.body), r.body.constData());
    QCOMPARE(chargedCents(r.body), 5070);
    const QString page = QString::fromUtf8(r.body);
    for (const QString &s : shown)
        QVERIFY2(page.contains(s), qPrintable(s + " not in\n" + page));
    for (const QString &s : absent)
        QVERIFY2(!page.contains(s), qPrintable(s));
    // Buyer and product texts are shown as text.
    QVERIFY(page.contains("&lt;b&gt;Lee&lt;/b&gt;"));
    QVERIFY(page.contains("&lt;script&gt;alert(1)&lt;/script&gt; poster"));
    QVERIFY(!page.contains("<script>"));
    QVERIFY(QRegularExpression("Order number <b>[0-9A-F]{10}</b>").match(page).hasMatch());
}

void TestMarketOrders::sellerAndBuyerGetTheOrder()
{
    const qsizetype before = mails().size();
    const RuntimeSite::Reply r = post(body({}));
    QCOMPARE(r.status, 200);
    const QString sent = QString::fromUtf8(mails().mid(before));
    QStringList messages;
    for (const QString &m : sent.split(QChar(0x1e))) {
        if (m.contains("To: "))
            messages.append(m);
    }
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages.at(0).contains("To: shop@example.com"), qPrintable(messages.at(0)));
    QVERIFY(messages.at(1).contains("To: ann@example.net"));
    for (const QString &m : messages) {
        QVERIFY(m.contains("From:shop@example.com"));
        QVERIFY(m.contains("2 x Blue mug (Size: Large) [MUG-1]"));
        QVERIFY(m.contains("Total: 50.70"));
    }
    // Two orders never share a number.
    const RuntimeSite::Reply again = post(body({}));
    static const QRegularExpression number(QStringLiteral("Order number <b>([0-9A-F]{10})</b>"));
    QVERIFY(number.match(QString::fromUtf8(r.body)).captured(1) != number.match(QString::fromUtf8(again.body)).captured(1));
}

// The server answered but its mail service refused the seller's mail: the
// page says the mail was not sent, not that the server is out of reach.
void TestMarketOrders::refusedMailIsSaidSo()
{
    QFile flag(m_refuseFlag);
    QVERIFY(flag.open(QIODevice::WriteOnly));
    flag.close();
    const RuntimeSite::Reply r = post(body({}));
    QFile::remove(m_refuseFlag);
    QCOMPARE(r.status, 200);
    static const QRegularExpression notice(QStringLiteral("<p class=\"pv-market-mail-notice[^\"]*\">([^<]*)</p>"));
    const QString said = notice.match(QString::fromUtf8(r.body)).captured(1);
    QVERIFY2(said == QLatin1String("Error:Mail not sent") || said == QLatin1String("Your message could not be sent"),
             qPrintable(said));
    // With the service back, the order goes without a notice.
    const RuntimeSite::Reply ok = post(body({}));
    QVERIFY(!notice.match(QString::fromUtf8(ok.body)).hasMatch());
}

// The host runs PHP: the buyer reads that the shop takes no orders yet, and
// nothing is mailed.
void TestMarketOrders::shopWithoutAddressSaysItTakesNoOrders()
{
    const qsizetype before = mails().size();
    const RuntimeSite::Reply r =
        RuntimeSite::httpPost(m_server->url("tmsrl_market_print_form_unaddressed.php"), body({}));
    QCOMPARE(r.status, 200);
    QVERIFY2(!hasPhpDiagnostic(r.body), r.body.constData());
    QVERIFY(!r.body.contains("PHP"));
    QVERIFY2(r.body.contains("no orders yet"), r.body.constData());
    QCOMPARE(mails().size(), before);
}

void TestMarketOrders::hostilePostsNeverChangeTheCharge_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("status"); // 200: taken at the true charge
    QTest::addColumn<int>("mailsSent");
    const QString line = "pv-id-s1|tmsrl_market_index_s1|k1mq3a2b|";
    QTest::newRow("forged price and totals") << body({}, "price=0.01&total=1&l0_price=0&unit=0") << 200 << 2;
    QTest::newRow("forged promotion code") << body({{"promo", "SUMMER"}}) << 200 << 2;
    QTest::newRow("messages of another folder") << body({{"lang", "../tamsorel_private/x"}}) << 200 << 2;
    QTest::newRow("quantity 0") << body({{"l0", line + "0|1/-1/-1|0"}}) << 400 << 0;
    QTest::newRow("negative quantity") << body({{"l0", line + "0|1/-1/-1|-2"}}) << 400 << 0;
    QTest::newRow("fractional quantity") << body({{"l0", line + "0|1/-1/-1|1.5"}}) << 400 << 0;
    QTest::newRow("quantity over 999") << body({{"l0", line + "0|1/-1/-1|1000"}}) << 400 << 0;
    QTest::newRow("quantity as text") << body({{"l0", line + "0|1/-1/-1|two"}}) << 400 << 0;
    QTest::newRow("extra piece in a line") << body({{"l0", line + "0|1/-1/-1|2|0.01"}}) << 400 << 0;
    QTest::newRow("unknown product") << body({{"l0", line + "99|-1/-1/-1|1"}}) << 409 << 0;
    QTest::newRow("unavailable product") << body({{"l0", line + "1|-1/-1/-1|1"}}) << 409 << 0;
    QTest::newRow("option value not offered") << body({{"l0", line + "0|5/-1/-1|1"}}) << 409 << 0;
    QTest::newRow("option the product lacks") << body({{"l1", line + "2|0/-1/-1|1"}}) << 409 << 0;
    QTest::newRow("stale product list") << body({{"l0", "pv-id-s1|tmsrl_market_index_s1|old|0|1/-1/-1|2"}}) << 409 << 0;
    QTest::newRow("folder outside the site") << body({{"l0", "pv-id-s1|../tmsrl_market_index_s1|k1mq3a2b|0|1/-1/-1|2"}}) << 400 << 0;
    QTest::newRow("folder path") << body({{"l0", "pv-id-s1|tamsorel_private/x|k1mq3a2b|0|1/-1/-1|2"}}) << 400 << 0;
    QTest::newRow("unknown shop in a folder") << body({{"l0", "pv-id-zz|tmsrl_market_index_s1|k1mq3a2b|0|1/-1/-1|2"}}) << 404 << 0;
    QTest::newRow("definition language path") << body({{"lang_file", "../../etc/x"}}) << 400 << 0;
    QTest::newRow("line count beyond the lines") << body({{"nb_lines", "3"}}) << 400 << 0;
    QTest::newRow("line count as text") << body({{"nb_lines", "2abc"}}) << 400 << 0;
    QTest::newRow("no line") << body({{"nb_lines", "0"}}) << 400 << 0;
    QTest::newRow("payment not offered") << body({{"payment", "bitcoin"}}) << 400 << 0;
    QTest::newRow("country not served") << body({{"country", "US"}}) << 400 << 0;
    QTest::newRow("array for a line") << body({}, "l0[]=x") << 400 << 0;
    QTest::newRow("array for the address") << body({{"f_email", "<removed>"}}, "f_email[]=ann@example.net") << 400 << 0;
    QTest::newRow("array for the payment") << body({{"payment", "<removed>"}}, "payment[]=check") << 400 << 0;
    QTest::newRow("field over 1000 characters") << body({{"f_comment", QString(1001, 'x')}}) << 413 << 0;
    QString lines;
    for (int i = 0; i < 201; ++i)
        lines += QStringLiteral("&l%1=").arg(i) + QUrl::toPercentEncoding(line + "2|-1/-1/-1|1");
    QTest::newRow("201 lines") << body({{"nb_lines", "201"}, {"l0", "<removed>"}, {"l1", "<removed>"}}, lines.mid(1).toUtf8())
                               << 413 << 0;
    QByteArray large;
    for (int i = 0; i < 70; ++i)
        large += "&x" + QByteArray::number(i) + '=' + QByteArray(990, 'y');
    QTest::newRow("post over 64 KB") << body({}, large.mid(1)) << 413 << 0;
    // The buyer's address goes to a header only when it is one valid address.
    QTest::newRow("header in the buyer's address") << body({{"f_email", "ann@example.net\r\nBcc: spy@example.org"}}) << 200 << 1;
    // The shop makes the names, the address and the e-mail mandatory: the
    // script checks them as the cart does; a field it does not ask may be
    // left out.
    QTest::newRow("mandatory name left out") << body({{"f_firstname", "<removed>"}}) << 400 << 0;
    QTest::newRow("mandatory city blank") << body({{"f_city", " \t "}}) << 400 << 0;
    QTest::newRow("mandatory address only control characters") << body({{"f_address1", "\x01\x7f"}}) << 400 << 0;
    QTest::newRow("mandatory e-mail left out") << body({{"f_email", "<removed>"}}) << 400 << 0;
    QTest::newRow("optional second address line and state left out")
        << body({{"f_address2", "<removed>"}, {"f_state", "<removed>"}}) << 200 << 2;
    QTest::newRow("two addresses for the copy") << body({{"f_email", "ann@example.net, spy@example.org"}}) << 200 << 1;
}

void TestMarketOrders::hostilePostsNeverChangeTheCharge()
{
    QFETCH(QByteArray, data);
    QFETCH(int, status);
    QFETCH(int, mailsSent);
    const qsizetype before = mails().size();
    const RuntimeSite::Reply r = post(data);
    QCOMPARE(r.status, status);
    QVERIFY2(!hasPhpDiagnostic(r.body), r.body.left(2000).constData());
    if (status == 200)
        QCOMPARE(chargedCents(r.body), 5070);
    else
        QVERIFY(r.body.contains("pv-market-refused"));
    const QByteArray sent = mails().mid(before);
    QCOMPARE(int(sent.count("----END----")), mailsSent);
    // Whatever the buyer typed stays in the mail's text, never in its headers.
    for (const QByteArray &mail : sent.split('\x1e')) {
        const QByteArray headers = mail.left(mail.indexOf("\n\n"));
        QVERIFY2(!headers.contains("spy@example.org"), headers.constData());
    }
    QVERIFY(!hasPhpDiagnostic(m_server->log()));
}

// The buyer's copy goes from the shop's address to whatever address the
// poster typed: it carries the order as priced, none of the poster's text,
// and one address gets one copy in a while, whoever posts.
void TestMarketOrders::buyerCopyIsTheOrderOnlyOncePerAddress()
{
    const QMap<QString, QString> spam{{"f_email", "victim@example.org"},
                                      {"f_firstname", "Cheap pills at http://spam.example/"},
                                      {"f_comment", "Visit http://spam.example/ now"}};
    QStringList copies;
    for (int i = 0; i < 3; ++i) {
        const qsizetype before = mails().size();
        const RuntimeSite::Reply r = post(body(spam));
        QCOMPARE(r.status, 200);
        QCOMPARE(chargedCents(r.body), 5070);
        for (const QString &m : QString::fromUtf8(mails().mid(before)).split(QChar(0x1e))) {
            if (m.contains("To: victim@example.org"))
                copies << m;
            else if (m.contains("To: shop@example.com"))
                QVERIFY2(m.contains("spam.example"), qPrintable(m)); // the seller reads what the buyer wrote
        }
    }
    QCOMPARE(copies.size(), 1);
    QVERIFY2(copies.at(0).contains("2 x Blue mug (Size: Large) [MUG-1]") && copies.at(0).contains("Total: 50.70"),
             qPrintable(copies.at(0)));
    QVERIFY2(!copies.at(0).contains("spam.example") && !copies.at(0).contains("Cheap pills"), qPrintable(copies.at(0)));

    // Another address gets its copy.
    const qsizetype before = mails().size();
    QCOMPARE(post(body({{"f_email", "other@example.org"}})).status, 200);
    QCOMPARE(int(mails().mid(before).count("To: other@example.org")), 1);
}

// The address as its mail host delivers it: the case of the domain and of
// the name, a "+tag", quotes around the name and, for the hosts that ignore
// them, dots all reach one mailbox, which gets one copy in a while.
void TestMarketOrders::buyerCopyVariantsCountAsOneAddress_data()
{
    QTest::addColumn<QStringList>("variants");
    QTest::newRow("any host") << QStringList{"victim@example.org", "VICTIM@example.org", "victim@EXAMPLE.ORG",
                                             "victim+1@example.org", "\"victim\"@example.org", "Victim+x@Example.Org"};
    QTest::newRow("host ignoring dots") << QStringList{"victim@gmail.com", "vic.tim@gmail.com", "v.i.c.t.i.m+2@gmail.com",
                                                       "Vic.Tim@googlemail.com"};
}

void TestMarketOrders::buyerCopyVariantsCountAsOneAddress()
{
    QFETCH(QStringList, variants);
    const qsizetype before = mails().size();
    for (const QString &address : variants)
        QCOMPARE(post(body({{"f_email", address}})).status, 200);
    const QString sent = QString::fromUtf8(mails().mid(before));
    int copies = 0;
    for (const QString &m : sent.split(QChar(0x1e))) {
        if (m.contains("To: ") && !m.contains("To: shop@example.com"))
            ++copies;
    }
    QCOMPARE(copies, 1);
}

// A NUL in any field of the order: the order is taken and mailed without
// it, or refused with the shop's own words; PHP's never show.
void TestMarketOrders::controlCharactersInEveryField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("status");
    for (const auto &f : baseOrder()) {
        const bool structural = !f.first.startsWith("f_") && f.first != "promo" && f.first != "lang";
        QTest::newRow(qPrintable(f.first)) << f.first << (structural ? 400 : 200);
    }
    for (const char *field : {"f_company", "f_phone", "f_comment", "f_state"})
        QTest::newRow(field) << QString::fromLatin1(field) << 200;
}

void TestMarketOrders::controlCharactersInEveryField()
{
    QFETCH(QString, field);
    QFETCH(int, status);
    QString value;
    for (const auto &f : baseOrder()) {
        if (f.first == field)
            value = f.second;
    }
    value.insert(value.size() / 2, QChar(0));
    value += QChar(0x1b);
    const qsizetype before = mails().size();
    const RuntimeSite::Reply r = post(body({{field, value}}));
    QCOMPARE(r.status, status);
    QVERIFY2(!hasPhpDiagnostic(r.body) && !r.body.contains("tamsorel_private"), r.body.left(2000).constData());
    const QByteArray sent = mails().mid(before);
    QVERIFY(!sent.contains('\0'));
    if (status == 200) {
        QCOMPARE(chargedCents(r.body), 5070);
        QVERIFY(!r.body.contains("pv-market-mail-notice"));
        QVERIFY(sent.contains("To: shop@example.com"));
    } else {
        QVERIFY(r.body.contains("pv-market-refused"));
        QVERIFY(sent.isEmpty());
    }
    QVERIFY(!hasPhpDiagnostic(m_server->log()));
}

// A client that keeps posting orders is refused after a while: each order
// mails the seller.
void TestMarketOrders::ordersPerClientAreLimited()
{
    QList<int> statuses;
    for (int i = 0; i < 22; ++i)
        statuses << post(body({{"f_email", "flood@example.net"}})).status;
    QCOMPARE(statuses.count(200), 20);
    QCOMPARE(statuses.mid(20), (QList<int>{429, 429}));
    const RuntimeSite::Reply refused = post(body({}));
    QVERIFY(refused.body.contains("pv-market-refused"));
    QVERIFY(!hasPhpDiagnostic(m_server->log()));
}

// The cart asks what a code is worth: a client that keeps asking (trying
// codes) is refused after a while, and a GET tells nothing.
void TestMarketOrders::promotionCodeQuestionsPerClientAreLimited()
{
    const RuntimeSite::Reply viaGet = RuntimeSite::httpGet(m_server->url("tmsrl_market_print_form.php?promo_check=X"));
    QCOMPARE(viaGet.status, 405);
    QList<int> statuses;
    for (int i = 0; i < 32; ++i)
        statuses << post("promo_check=GUESS" + QByteArray::number(i)).status;
    QCOMPARE(statuses.count(200), 30);
    QCOMPARE(statuses.mid(30), (QList<int>{429, 429}));
    // Orders are counted apart: the buyer who tried codes still orders.
    QCOMPARE(post(body({})).status, 200);
    QVERIFY(!hasPhpDiagnostic(m_server->log()));
}

QTEST_GUILESS_MAIN(TestMarketOrders)
#include "test_market_orders.moc"
