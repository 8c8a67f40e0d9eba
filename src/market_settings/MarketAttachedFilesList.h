#pragma once

#include "model/link/HyperLink.h"

#include <QList>
#include <QObject>

class QListWidget;
class QListWidgetItem;
class StylizedButton;

// The files attached to a shop script: at most five file links of the site's
// file library in a list with add, remove and edit buttons.
class MarketAttachedFilesList : public QObject
{
    Q_OBJECT

public:
    static constexpr int maximumFiles = 5;

    MarketAttachedFilesList(QListWidget *list, StylizedButton *add, StylizedButton *remove, StylizedButton *edit,
                            QWidget *dialog);

    void setLinks(const QList<HyperLink> &links);
    QList<HyperLink> links() const;

    void add();
    void remove();
    void edit();
    void selectionChanged();

signals:
    void linksChanged();

private:
    void fill(QListWidgetItem *item, const HyperLink &link) const;
    void updateAddButton();

    QListWidget *m_list;
    StylizedButton *m_add;
    StylizedButton *m_remove;
    StylizedButton *m_edit;
    QWidget *m_dialog;
};
