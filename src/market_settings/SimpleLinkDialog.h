#pragma once

#include "model/link/HyperLink.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

// The least link dialog: the kind of link among the allowed ones and its
// target (a file of the site's file library, a page id or a web address).
class SimpleLinkDialog : public QDialog
{
    Q_OBJECT

public:
    SimpleLinkDialog(QWidget *parent, const HyperLink &link, int allowedTypes);

    // The edited link.
    HyperLink link() const;

    QComboBox *typeBox() const { return m_type; }
    QLineEdit *targetEdit() const { return m_target; }

private:
    HyperLink m_link;
    QComboBox *m_type = nullptr;
    QLineEdit *m_target = nullptr;
};
