#pragma once

#include <QDialog>
#include <QList>
#include <QUrl>

class QDialogButtonBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;
struct QHelpLink;

// The widgets of the topic chooser.
class Ui_UITopicChooser
{
public:
    QVBoxLayout *vboxLayout = nullptr;
    QLabel *lInformations = nullptr;
    QListWidget *lwTopics = nullptr;
    QHBoxLayout *hboxLayout = nullptr;
    QPushButton *pbDisplay = nullptr;
    QDialogButtonBox *dbbButtons = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// Lets the user pick one page when an index keyword leads to several. Every
// page is listed, sorted by title (pages that share a title keep the index's
// order); the first is preselected.
class UITopicChooser : public QDialog
{
    Q_OBJECT

public:
    UITopicChooser(const QList<QHelpLink> &links, const QString &keyword, QWidget *parent = nullptr);
    ~UITopicChooser() override;

    // The address of the selected page; empty when no row is selected.
    QUrl link() const;

private slots:
    void on_lwTopics_itemDoubleClicked(QListWidgetItem *item);

private:
    Ui_UITopicChooser ui;
};
