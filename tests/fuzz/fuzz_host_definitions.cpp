// A hosting-provider catalogue from elsewhere (installed by a packager,
// edited by hand or damaged), read as the program reads it at start-up.
#include "FuzzTarget.h"

#include "project/hosting/HostConfig.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzSupport::writeInput(HostConfig::fileName(), data, size);
    if (path.isEmpty())
        return 0;
    HostConfig catalogue;
    QString error;
    catalogue.readFile(path, &error);
    return 0;
}

// A catalogue of two providers (a server and a local folder), written again
// by the program.
extern "C" bool pavolineFuzzWriteSeeds(const char *folder)
{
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
    return !path.isEmpty() && catalogue.readFile(path) && catalogue.hosts().size() == 2
           && catalogue.saveFile(QFile::decodeName(folder) + QStringLiteral("/seed-") + HostConfig::fileName(),
                                 HostConfig::rootTagName());
}
