// Asked when a language is added to a site: which of the site's languages
// its texts start as a copy of. A language that starts empty publishes a
// blank menu and unlabelled forms until every text is typed again, so the
// answer a user gives by pressing Enter is a copy of the main language; the
// last choice leaves the new language's texts empty.
#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QDialogButtonBox;
class QLabel;

class LanguageStartDialog : public QDialog
{
    Q_OBJECT

public:
    // sources: the site's languages that already hold texts, the main one
    // first (offered first).
    LanguageStartDialog(QWidget *parent, const QString &language, const QStringList &sources);

    // The language chosen to copy; empty when the new one starts empty.
    QString source() const;

    QComboBox *sourceBox() const { return m_sources; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    QLabel *m_label = nullptr;
    QComboBox *m_sources = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
