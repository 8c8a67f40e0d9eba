#pragma once

#include <QDialog>

class QDialogButtonBox;
class QFrame;
class QLabel;

// The about box: the banner, the product's name, the installed version and a
// notice, on a white area above the band of the Close button.
class UIAbout : public QDialog
{
    Q_OBJECT

public:
    explicit UIAbout(QWidget *parent = nullptr);

    QLabel *versionLabel() const { return m_lVersion; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_lLogo = nullptr;
    QFrame *m_fBackground = nullptr;
    QLabel *m_lLicense = nullptr;
    QLabel *m_lVersion = nullptr;
    QLabel *m_lAttentionInformations = nullptr;
    QDialogButtonBox *m_dbbButtons = nullptr;
};
