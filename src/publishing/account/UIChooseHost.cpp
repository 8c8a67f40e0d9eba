/*
 * Builds a dialog with two alternative boxes: an automatic one with country and provider lists,
 * and a manual one. Picking a country rebuilds the provider list behind a sorting proxy; picking a
 * provider stores its code in m_chosen and enables OK. Ticking a box unticks the other and sets OK
 * anew. On closing, accept() puts "custom" in place of the code when the manual box is ticked, and
 * reject() clears it, so the caller reads the result after the dialog has ended.
 */
#include "publishing/account/UIChooseHost.h"

#include "core/locale/LanguageNames.h"
#include "project/hosting/HostConfig.h"
#include "project/settings/ApplicationSettings.h"
#include "publishing/account/HostListModel.h"
#include "widgets/help/HelpService.h"
#include "widgets/help/HelpTopics.h"
#include "widgets/styled/ScaledIcon.h"
#include "widgets/styled/WidgetUtils.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

// The catalogue is not owned and is read again at each change of country, so it must outlive the
// dialog; null stands for HostConfig::instance().
UIChooseHost::UIChooseHost(QWidget *parent, const QString &currentHostCode, const HostConfig *hosts)
    : QDialog(parent)
    , m_catalogue(hosts)
    , m_current(currentHostCode)
{
    setObjectName(QStringLiteral("UIChooseHost"));
    setWindowTitle(tr("Choose a host"));
    resize(625, 316);

    auto *grid = new QGridLayout(this);
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("lLogo"));
    setScaledPixmap(logo, QStringLiteral(":/mod_users_management/host.png"));
    logo->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    grid->addWidget(logo, 0, 0, 2, 1);
    auto *big = new QLabel(tr("Choose the configuration type to be able to publish your site on Internet and made it visible to everybody."), this);
    big->setObjectName(QStringLiteral("lBigInformations"));
    big->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:13px;font-weight:bold;}")));
    big->setWordWrap(true);
    grid->addWidget(big, 0, 1);
    auto *small = new QLabel(tr("You need own the acces codes of your Web space to continue."), this);
    small->setObjectName(QStringLiteral("lSmallInformations"));
    small->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight: normal}")));
    small->setWordWrap(true);
    grid->addWidget(small, 1, 1);
    grid->setColumnStretch(1, 1);

    const QString normal = followSystemFont(QStringLiteral("*{font-size:11px;font-weight: normal}"));
    auto *boxes = new QHBoxLayout;
    m_gbAutomatic = new QGroupBox(tr("AUTOMATIC CONFIGURATION"), this);
    m_gbAutomatic->setObjectName(QStringLiteral("gbAutomatic"));
    m_gbAutomatic->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:13px;font-weight:bold;}")));
    m_gbAutomatic->setCheckable(true);
    // Both boxes start unticked. A checkable group box disables its contents while unticked, so
    // the lists cannot be used before this box is ticked.
    m_gbAutomatic->setChecked(false);
    auto *automatic = new QVBoxLayout(m_gbAutomatic);
    m_cbCountries = new QComboBox(m_gbAutomatic);
    m_cbCountries->setObjectName(QStringLiteral("cbCountries"));
    m_cbCountries->setStyleSheet(followSystemFont(normal));
    automatic->addWidget(m_cbCountries);
    m_cbProviders = new QComboBox(m_gbAutomatic);
    m_cbProviders->setObjectName(QStringLiteral("cbProviders"));
    m_cbProviders->setStyleSheet(followSystemFont(normal));
    automatic->addWidget(m_cbProviders);
    auto *automaticText = new QLabel(tr("Choose here your country and your ( integrate host from your prodiver or third party one)."), m_gbAutomatic);
    automaticText->setObjectName(QStringLiteral("lAutomaticInformations"));
    automaticText->setStyleSheet(followSystemFont(normal));
    automaticText->setWordWrap(true);
    automatic->addWidget(automaticText);
    boxes->addWidget(m_gbAutomatic, 1);
    boxes->addSpacing(10);
    m_gbManual = new QGroupBox(tr("MANUAL CONFIGURATION"), this);
    m_gbManual->setObjectName(QStringLiteral("gbManual"));
    m_gbManual->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:13px;font-weight: bold}")));
    m_gbManual->setCheckable(true);
    m_gbManual->setChecked(false);
    auto *manual = new QVBoxLayout(m_gbManual);
    auto *manualText = new QLabel(tr("Ticks this box to configure yourself your publication parameters (if by example your provider is not available in the left part)."), m_gbManual);
    manualText->setObjectName(QStringLiteral("lManualInformations"));
    manualText->setStyleSheet(followSystemFont(normal));
    manualText->setWordWrap(true);
    manual->addWidget(manualText);
    boxes->addWidget(m_gbManual, 1);
    grid->addLayout(boxes, 2, 0, 1, 2);

    m_dbbButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    m_dbbButtons->setObjectName(QStringLiteral("dbbButtons"));
    grid->addWidget(m_dbbButtons, 3, 0, 1, 2);
    connect(m_dbbButtons, &QDialogButtonBox::accepted, this, &UIChooseHost::accept);
    connect(m_dbbButtons, &QDialogButtonBox::rejected, this, &UIChooseHost::reject);
    connect(m_dbbButtons, &QDialogButtonBox::helpRequested, this, &UIChooseHost::on_dbbButtons_helpRequested);

    // The countries in the order of their first use in the catalogue.
    m_cbCountries->addItem(tr("Display all hosts"), QStringLiteral("all"));
    for (const HostDefinition &host : catalogue().hosts()) {
        if (!host.isEnabled())
            continue;
        for (const QString &part : host.categoryText().split(QLatin1Char(','))) {
            // Each category is listed once: after a host with "fr,ca", a host with "ca" adds
            // nothing. A category "all" is found as well, since the first item already carries
            // that code.
            if (m_cbCountries->findData(part, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
                continue;
            m_cbCountries->addItem(countryDisplayName(part), part);
        }
    }

    // activated() is emitted for a choice by the user, not for setCurrentIndex(), which is why the
    // provider list is filled by a direct call further down.
    connect(m_cbCountries, qOverload<int>(&QComboBox::activated), this,
            qOverload<int>(&UIChooseHost::onChangeCountries));
    connect(m_cbProviders, qOverload<int>(&QComboBox::activated), this, &UIChooseHost::onChangeProviders);
    // clicked() rather than toggled(): the setChecked() calls in onGbClicked() do not emit it, so
    // the two boxes cannot set each other off in turn.
    connect(m_gbAutomatic, &QGroupBox::clicked, this, &UIChooseHost::onGbClicked);
    connect(m_gbManual, &QGroupBox::clicked, this, &UIChooseHost::onGbClicked);

    // The language "fr" starts with the category "fr"; any other language starts with "ca".
    const QString defaultCountry = ApplicationSettings::instance().applicationLanguage() == QLatin1String("fr")
                                       ? QStringLiteral("fr")
                                       : QStringLiteral("ca");
    const int defaultIndex = m_cbCountries->findData(defaultCountry, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (defaultIndex >= 0)
        m_cbCountries->setCurrentIndex(defaultIndex);
    // Also leaves OK disabled, as the new list stands on its prompt row.
    onChangeCountries(defaultCountry);

    fixDialogSize(this);
    for (QGroupBox *box : findChildren<QGroupBox *>())
        setWidgetFont(box, 11, true);
}

const HostConfig &UIChooseHost::catalogue() const
{
    return m_catalogue ? *m_catalogue : HostConfig::instance();
}

bool UIChooseHost::isOkEnabled() const
{
    return m_dbbButtons->button(QDialogButtonBox::Ok)->isEnabled();
}

void UIChooseHost::setOkEnabled(bool enabled)
{
    m_dbbButtons->button(QDialogButtonBox::Ok)->setEnabled(enabled);
}

// Gives the other box the opposite state, so after the first click exactly one box is ticked:
// unticking one ticks the other.
void UIChooseHost::onGbClicked(bool clicked)
{
    if (sender() == m_gbAutomatic)
        m_gbManual->setChecked(!clicked);
    else if (sender() == m_gbManual)
        m_gbAutomatic->setChecked(!clicked);
    // The manual way needs no further choice, so OK is available at once. Going back to the
    // automatic box disables OK until a provider is activated again, even one picked before.
    setOkEnabled(m_gbManual->isChecked());
}

void UIChooseHost::onChangeCountries(int n)
{
    // The item's data holds the category code; its text is a display name and would match no host.
    onChangeCountries(m_cbCountries->itemData(n, Qt::UserRole).toString());
}

void UIChooseHost::onChangeCountries(const QString &cat)
{
    // Moves the combo box to an empty model before the old proxy is deleted. As a child of the
    // combo box, this placeholder is deleted by it when the next model is set.
    m_cbProviders->setModel(new QStandardItemModel(m_cbProviders));
    // Takes the old host list along, which is a child of the proxy; on the first call the pointer
    // is null and nothing happens.
    delete m_proxy;
    m_proxy = new QSortFilterProxyModel(this);
    auto *model = new HostListModel(m_proxy);
    // The prompt has an empty code and priority 0. Its key starts with "0_" and the hosts' keys
    // with "4_", so it sorts to row 0, which onChangeProviders() relies on.
    model->addHost(QString(), tr("combo_box_select your Internet host"), 0);
    for (const HostDefinition &host : catalogue().hosts()) {
        if (!host.isEnabled() || host.code() == QLatin1String("apple_dot_mac"))
            continue;
        // A host without any category is not offered, not even under "all".
        const QStringList parts = host.categoryText().split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        // A host in "fr" shows under "fr" and "all"; a host in "all" shows under every country.
        const bool belongs = cat == QLatin1String("all") || parts.contains(QStringLiteral("all")) || parts.contains(cat);
        if (!belongs)
            continue;
        // This one name is looked up by a key made from the code, "Display name free_adsl".
        const QString name = host.code() == translatedProviderCode()
                                 ? tr(QStringLiteral("Display name %1").arg(host.code()).toUtf8().constData())
                                 : host.displayName();
        model->addHost(host.code(), name, 4);
    }
    m_proxy->setSourceModel(model);
    m_proxy->setSortCaseSensitivity(Qt::CaseSensitive);
    // Column 2 holds the sort key, while the combo box shows column 0. With equal priorities the
    // hosts come out by name.
    m_proxy->sort(2, Qt::AscendingOrder);
    m_cbProviders->setModel(m_proxy);
    m_cbProviders->setModelColumn(0);
    onChangeProviders(0);
}

void UIChooseHost::onChangeProviders(int row)
{
    // Row 0 is the prompt, not a host.
    setOkEnabled(row != 0);
    if (!m_proxy)
        return;
    // The row counts in sorted order, so the code is read through the proxy; the same row of the
    // source model may be another host.
    const QString code = m_proxy->data(m_proxy->index(row, 1)).toString();
    // The prompt's empty code leaves an earlier choice in place, but OK is disabled at that point.
    if (!code.isEmpty())
        m_chosen = code;
}

void UIChooseHost::on_dbbButtons_helpRequested()
{
    Help::showTopic(HelpTopics::hostChooser());
}

void UIChooseHost::reject()
{
    // A provider's code is stored as soon as it is picked, so cancelling has to drop it.
    m_chosen = QString();
    QDialog::reject();
}

void UIChooseHost::accept()
{
    // Takes precedence over a provider picked earlier in the automatic box.
    if (m_gbManual->isChecked())
        m_chosen = QStringLiteral("custom");
    QDialog::accept();
}

#include "moc_UIChooseHost.cpp"
