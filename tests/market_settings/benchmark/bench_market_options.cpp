// Growth of the shop options dialog with the number of shop countries, each
// with its own tax and extra shipping: opening it, and adding or removing a
// country (both per-country lists refilled). Run with -tickcounter or
// -median for figures; the default pass keeps each case short.

#include "../../dialogs/DialogTestHome.h"
#include "ScriptedAnswerer.h"
#include "core/locale/CountryNames.h"
#include "core/locale/Translators.h"
#include "market_settings/UIMarketOptions.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"

#include <QListWidget>

namespace {

MarketSettings shopWith(int count)
{
    const QStringList codes = countryCodes().mid(0, count);
    MarketSettings settings;
    settings.setPriorityCountries(codes);
    settings.setPreferredCountries(codes);
    settings.tvaType = {codes.join(QLatin1Char('|')) + QStringLiteral("=1")};
    settings.tva = {codes.join(QLatin1Char('|')) + QStringLiteral("=19.6")};
    QStringList extra;
    for (int i = 0; i < codes.size(); ++i)
        extra << codes.at(i) + QStringLiteral("=0=%1:100=%2").arg(i + 1).arg(i);
    settings.shippingExtraCountries = extra;
    settings.shippingMode = 1;
    settings.emailMarketNotification = QStringLiteral("orders@example.com");
    return settings;
}

} // namespace

class BenchMarketOptions : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    WebProject m_project;

    void prepare(int count)
    {
        MarketSettings settings = shopWith(count);
        settings.saveFile(m_dir.path() + QStringLiteral("/market_settings.xml"), MarketSettings::rootName());
    }

private slots:
    void initTestCase()
    {
        setCurrentLanguage(QStringLiteral("en"));
        ApplicationSettings::setCustomDataFolder(m_dir.path() + QStringLiteral("/data"));
        m_project.open(m_dir.path() + QLatin1Char('/'), true);
    }

    void cleanupTestCase()
    {
    }

    void opening_data()
    {
        QTest::addColumn<int>("countries");
        QTest::newRow("10") << 10;
        QTest::newRow("100") << 100;
        QTest::newRow("all") << int(countryCodes().size());
    }
    void opening()
    {
        QFETCH(int, countries);
        prepare(countries);
        ScriptedAnswerer answers;
        QBENCHMARK {
            UIMarketOptions dialog(nullptr, &m_project);
            Q_UNUSED(dialog)
        }
    }

    void addingAndRemovingACountry_data()
    {
        opening_data();
    }
    void addingAndRemovingACountry()
    {
        QFETCH(int, countries);
        prepare(countries);
        ScriptedAnswerer answers;
        UIMarketOptions dialog(nullptr, &m_project);
        auto *all = dialog.findChild<QListWidget *>(QStringLiteral("lwPCAll"));
        auto *priority = dialog.findChild<QListWidget *>(QStringLiteral("lwPCPriority"));
        const QString code = countryCodes().last();
        QBENCHMARK {
            all->clearSelection();
            for (int row = 0; row < all->count(); ++row) {
                if (all->item(row)->data(Qt::UserRole).toString() == code)
                    all->item(row)->setSelected(true);
            }
            QMetaObject::invokeMethod(&dialog, "onPCPriorityAdd");
            priority->clearSelection();
            priority->item(priority->count() - 1)->setSelected(true);
            QMetaObject::invokeMethod(&dialog, "onPCPriorityRemove");
        }
        QCOMPARE(dialog.shopCountries().size(), countries);
    }
};

int main(int argc, char **argv)
{
    return DialogTestHome::run<BenchMarketOptions>(argc, argv);
}

#include "bench_market_options.moc"
