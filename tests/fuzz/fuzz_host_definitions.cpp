// Definitions of hosts from elsewhere (installed by a packager, edited by hand
// or damaged): the hosting-provider catalogue, read as the program reads it
// at start-up, and the visit counter's definitions, enciphered as installed
// and read as a page with a counter reads them.
#include "FuzzTarget.h"

#include "components/counter/CounterPluginDefinition.h"
#include "components/counter/CounterPluginProperties.h"
#include "core/crypto/Rijndael.h"
#include "project/hosting/HostConfig.h"

#include <QDomDocument>
#include <QFile>

// Feeds one input to two readers through one scratch file: the bytes are parsed as they stand as a
// catalogue, then that file is enciphered beside itself and loaded as counter definitions. What
// the readers return is not looked at, since only the reading is exercised. The seed writer reads
// short XML texts with the program's own classes and saves them again, so that the seeds have the
// form the program writes.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzSupport::writeInput(HostConfig::fileName(), data, size);
    // With no file on disk neither reader has anything to read, so the input ends here as an
    // ordinary run.
    if (path.isEmpty())
        return 0;
    HostConfig catalogue;
    QString error;
    catalogue.readFile(path, &error);
    const QString ciphered = path + QStringLiteral(".custom");
    // Whatever an earlier run left at this path goes first, so the file loaded below can only hold
    // this input.
    QFile::remove(ciphered);
    // The input is enciphered here, so mutations act on the plain text; mutated cipher text would
    // mostly decipher to noise.
    if (Rijndael(CounterPluginDefinition::cipherKey()).encryptFile(path, ciphered)) {
        CounterPluginDefinition definition;
        // "ftpco" is the code the seed definition carries, so inputs grown from it can match a
        // host. Both loads fill the same object, the second on top of what the first left.
        for (const char *host : {"ftpco", ""})
            CounterPluginDefinition::loadForHost(ciphered, QLatin1String(host), &definition);
    }
    return 0;
}

// A catalogue of two providers (a server and a local folder), written again
// by the program.
extern "C" bool pavolineFuzzWriteSeeds(const char *folder)
{
    // The first provider fills many fields, with placeholders and a nested block; the second has
    // just a code and a local path.
    const QByteArray text = "<host_config><host_items>\n"
                            "  <p>\n"
                            "    <code val=\"ftpco\"/>\n"
                            "    <url_root_publication_server val=\"ftp://ftp.($login_replacing_arroba_by_dot).test\"/>\n"
                            "    <url_root_publication_path val=\"/www/($short_login)\"/>\n"
                            "    <url_root_internet_adress val=\"http://($custom_path).ftpco.test\"/>\n"
                            "    <ftp_login_composition val=\"u-($login)\"/>\n"
                            "    <ftp_passive_mode val=\"true\"/>\n"
                            "    <web_site_root_filename val=\"index.php\"/>\n"
                            "    <dynamic_page_config>\n"
                            "      <enabled val=\"true\"/>\n"
                            "      <sql_host val=\"sql.($short_login).test\"/>\n"
                            "      <sql_database val=\"db_($short_login)\"/>\n"
                            "    </dynamic_page_config>\n"
                            "  </p>\n"
                            "  <p>\n"
                            "    <code val=\"localco\"/>\n"
                            "    <url_root_publication_server val=\"/srv/($login)\"/>\n"
                            "  </p>\n"
                            "</host_items></host_config>\n";
    const QString path = FuzzSupport::writeInput(HostConfig::fileName(), reinterpret_cast<const uint8_t *>(text.constData()),
                                                 size_t(text.size()));
    HostConfig catalogue;
    // Requiring both hosts stops a text that was only partly understood from becoming a seed.
    if (path.isEmpty() || !catalogue.readFile(path) || catalogue.hosts().size() != 2
        || !catalogue.saveFile(QFile::decodeName(folder) + QStringLiteral("/seed-") + HostConfig::fileName(),
                               HostConfig::rootTagName()))
        return false;
    // The counter's definitions, as the file holds them once deciphered.
    QDomDocument document;
    CounterPluginProperties counters;
    // The seed is saved in plain form because the target enciphers its input itself.
    return document.setContent(QByteArray("<plugin_definition><counter_plugin_properties>"
                                          "<p><fai_code val=\"ftpco\"/>"
                                          "<url_counter_preview val=\"http://counter.test/($counter_aspect).png\"/>"
                                          "<url_counter_publication val=\"http://counter.test/c.php?site=($key_site)"
                                          "&amp;login=($login)&amp;border=($counter_border_size)\"/></p>"
                                          "</counter_plugin_properties></plugin_definition>"))
           && counters.readDocument(document, QStringLiteral("plugin_definition")) && counters.definitions().size() == 1
           && counters.saveFile(QFile::decodeName(folder) + QStringLiteral("/seed-visit_counter.xml"),
                                QStringLiteral("plugin_definition"));
}
