/*
 * Builds the topic dialog in code and fills it from the links it is given. Each row keeps its
 * page's address as item data, so link() can read the choice back from the selection without a
 * list beside it. The Display button and a double click both accept the dialog, and Close rejects
 * it. The caller should therefore look at the dialog's result before using link(), since a row
 * stays selected after Close too.
 */
#include "help/UITopicChooser.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHelpLink>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

void Ui_UITopicChooser::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("UITopicChooser"));
    dialog->resize(382, 228);
    vboxLayout = new QVBoxLayout(dialog);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    lInformations = new QLabel(dialog);
    lInformations->setObjectName(QStringLiteral("lInformations"));
    vboxLayout->addWidget(lInformations);
    lwTopics = new QListWidget(dialog);
    lwTopics->setObjectName(QStringLiteral("lwTopics"));
    vboxLayout->addWidget(lwTopics);
    hboxLayout = new QHBoxLayout();
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    // The expanding spacer takes the spare width and pushes both buttons to the right.
    hboxLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pbDisplay = new QPushButton(dialog);
    pbDisplay->setObjectName(QStringLiteral("pbDisplay"));
    hboxLayout->addWidget(pbDisplay);
    dbbButtons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    dbbButtons->setObjectName(QStringLiteral("dbbButtons"));
    dbbButtons->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    hboxLayout->addWidget(dbbButtons);
    vboxLayout->addLayout(hboxLayout);
    // The texts are set last, since this needs the widgets created above.
    retranslateUi(dialog);
    QObject::connect(dbbButtons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(pbDisplay, &QPushButton::clicked, dialog, &QDialog::accept);
}

void Ui_UITopicChooser::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("UITopicChooser", "Choose Topic"));
    lInformations->setText(QCoreApplication::translate("UITopicChooser", "Choose a topic for <b>%1</b>:"));
    pbDisplay->setText(QCoreApplication::translate("UITopicChooser", "Display"));
}

UITopicChooser::UITopicChooser(const QList<QHelpLink> &links, const QString &keyword, QWidget *parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    // Connected by hand: setupUi() does not call connectSlotsByName(), so the slot's name alone
    // links nothing. Adding that call would make the slot run twice.
    connect(ui.lwTopics, &QListWidget::itemDoubleClicked, this,
            &UITopicChooser::on_lwTopics_itemDoubleClicked);

    // Fills the "%1" that retranslateUi() put into the label; calling retranslateUi() again would
    // bring the mark back. The label shows rich text, so a keyword such as "a<b>" must be escaped
    // to appear literally.
    ui.lInformations->setText(ui.lInformations->text().arg(keyword.toHtmlEscaped()));

    QList<QHelpLink> sorted = links;
    // QString's "<" compares character codes, so "Zoo" comes before "apple".
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QHelpLink &a, const QHelpLink &b) { return a.title < b.title; });
    for (const QHelpLink &link : std::as_const(sorted)) {
        auto *item = new QListWidgetItem(link.title, ui.lwTopics);
        item->setData(Qt::UserRole, link.url);
    }
    // With a row selected from the start, Display gives an address at once; an empty list leaves
    // link() empty.
    if (ui.lwTopics->count() > 0)
        ui.lwTopics->setCurrentRow(0);
}

UITopicChooser::~UITopicChooser() = default;

QUrl UITopicChooser::link() const
{
    const QList<QListWidgetItem *> selected = ui.lwTopics->selectedItems();
    if (selected.isEmpty())
        return QUrl();
    return selected.first()->data(Qt::UserRole).toUrl();
}

void UITopicChooser::on_lwTopics_itemDoubleClicked(QListWidgetItem *item)
{
    Q_UNUSED(item);
    accept();
}

#include "moc_UITopicChooser.cpp"
